// The Live Share controls in the whole window: real browser-side WebSocket
// viewers counted in the link bar and the stop confirmation, the copied link,
// and the connections whose profile forbids sharing kept out of the broadcast.
// ctest-labels: qml keyring
#include "apphost.h"
#include "testmain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebSocket>

#include <memory>
#include <vector>

using namespace apphost;

namespace {

// A viewer as a browser is one: a WebSocket on the share's socket path, with
// every text frame it received.
struct Viewer
{
    QWebSocket socket;
    QStringList frames;
    int closeCode = -1;

    explicit Viewer(const QString &shareUrl)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString &m) { frames << m; });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket,
                         [this] { closeCode = int(socket.closeCode()); });
        const QUrl page(shareUrl);
        QUrl ws;
        ws.setScheme(QStringLiteral("ws"));
        ws.setHost(QStringLiteral("127.0.0.1"));
        ws.setPort(page.port());
        ws.setPath(QStringLiteral("/live/ws"));
        ws.setQuery(page.query());
        socket.open(ws);
    }

    QStringList types() const
    {
        QStringList out;
        for (const QString &f : frames)
            out << QJsonDocument::fromJson(f.toUtf8()).object().value(QStringLiteral("type")).toString();
        return out;
    }
};

struct Share
{
    App app;
    QTemporaryDir dir;
    QObject *ws = nullptr;

    QVariant eval(const QString &expression, QObject *scope = nullptr) const
    {
        if (!scope)
            scope = ws;
        QQmlExpression e(qmlContext(scope), scope, expression);
        const QVariant v = e.evaluate();
        if (e.hasError())
            qWarning() << e.error().toString();
        return v;
    }

    QString profileId(const QString &name) const
    {
        const QVariantList list = app.services->profileManager().profiles();
        for (const QVariant &p : list)
            if (p.toMap().value(QStringLiteral("name")).toString() == name)
                return p.toMap().value(QStringLiteral("id")).toString();
        return {};
    }

    // Two SQLite connections in the loaded workspace: "dev" under a profile
    // that allows sharing, "prod" under one that forbids it.
    bool open()
    {
        if (!app.start())
            return false;
        auto &pm = app.services->profileManager();
        pm.addProfile({{"name", "Dev"}, {"allowLiveShare", true}});
        pm.addProfile({{"name", "Prod"}, {"allowLiveShare", false}});
        for (const QString &name : {QStringLiteral("dev"), QStringLiteral("prod")}) {
            const QString file = dir.filePath(name + QStringLiteral(".sqlite"));
            cm().addConnection({{"name", name}, {"driver", "QSQLITE"}, {"database", file},
                              {"profileId", profileId(name == QLatin1String("dev") ? "Dev" : "Prod")}});
        }
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        if (!QTest::qWaitFor([this] { return app.page() == 1; }))
            return false;
        ws = app.workspace();
        return ws && QTest::qWaitFor([this] {
            return cm().isConnected(QStringLiteral("dev")) && cm().isConnected(QStringLiteral("prod"))
                && labels(ws).size() >= 2;
        });
    }
    ConnectionManager &cm() const { return app.services->connectionManager(); }

    void showTab(const QString &connection)
    {
        const QVariantList tabs = ws->property("_queryTabs").toList();
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs.at(i).toMap().value(QStringLiteral("connectionName")).toString() == connection)
                call(ws, "_switchQueryTab", i);
        QCOMPARE(ws->property("activeConnection").toString(), connection);
    }

    bool active() const { return eval(QStringLiteral("LiveShareServer.active")).toBool(); }
    QString url() const { return eval(QStringLiteral("LiveShareServer.url")).toString(); }

    QQuickItem *inPopup(const char *popup, const QString &name) const
    {
        auto *p = app.find<QObject>(QString::fromLatin1(popup));
        auto *content = p ? p->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? App::findItem(content, name) : nullptr;
    }
    bool popupOpen(const char *popup) const
    {
        auto *p = app.find<QObject>(QString::fromLatin1(popup));
        return p && p->property("opened").toBool();
    }
    QVariantMap lastToast() const
    {
        return eval(QStringLiteral("(function(m) { return m ? { message: m.message, toastType: m.toastType, "
                                   "duration: m.duration, copyable: m.copyable } : {} })"
                                   "(_model.count > 0 ? _model.get(_model.count - 1) : null)"),
                    app.find<QObject>(QStringLiteral("workspaceToaster")))
            .toMap();
    }
};

} // namespace

class TestLiveShareUi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        QSettings settings;
        for (const QString &key : settings.allKeys())
            settings.remove(key);
    }

    // The viewer count in the bar and in the stop confirmation follows the
    // viewers as they come and go; "Stop" closes every one normally.
    void viewersShowInBarAndStopConfirmation()
    {
        Share s;
        QVERIFY(s.open());
        s.showTab(QStringLiteral("dev"));
        s.app.services->appSettings().setLiveShareWarnOnStart(false);
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.active());
        auto *count = s.app.find(QStringLiteral("liveShareViewers"));
        QVERIFY(count);
        const QColor primary = s.eval(QStringLiteral("Theme.textPrimary")).value<QColor>();
        const QColor disabled = s.eval(QStringLiteral("Theme.textDisabled")).value<QColor>();
        QCOMPARE(count->property("text").toString(), QStringLiteral("0 viewers"));
        QCOMPARE(count->property("color").value<QColor>(), disabled);

        std::vector<std::unique_ptr<Viewer>> viewers;
        viewers.push_back(std::make_unique<Viewer>(s.url()));
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 viewer"));
        QCOMPARE(count->property("color").value<QColor>(), primary);
        QCOMPARE(s.app.find(QStringLiteral("liveShareViewersIcon"))->property("color").value<QColor>(), primary);

        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.popupOpen("liveShareStopPopup"));
        auto points = [&s] {
            auto *p = s.app.find<QObject>(QStringLiteral("liveShareStopPopup"));
            return p->property("points").toStringList().value(0);
        };
        QCOMPARE(points(), QStringLiteral("Disconnect all 1 active viewer"));
        auto *content = s.app.find<QObject>(QStringLiteral("liveShareStopPopup"))->property("contentItem")
                            .value<QQuickItem *>();
        QVERIFY(App::hasText(content, QStringLiteral("Disconnect all 1 active viewer")));
        viewers.push_back(std::make_unique<Viewer>(s.url()));
        viewers.push_back(std::make_unique<Viewer>(s.url()));
        QTRY_COMPARE(points(), QStringLiteral("Disconnect all 3 active viewers"));
        QVERIFY(App::hasText(content, QStringLiteral("Disconnect all 3 active viewers")));
        QCOMPARE(count->property("text").toString(), QStringLiteral("3 viewers"));
        viewers.back()->socket.close();
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("2 viewers"));
        QCOMPARE(points(), QStringLiteral("Disconnect all 2 active viewers"));

        s.app.click(s.inPopup("liveShareStopPopup", QStringLiteral("liveShareGoAhead")));
        QTRY_VERIFY(!s.active());
        QTRY_VERIFY(!s.popupOpen("liveShareStopPopup"));
        QTRY_COMPARE(viewers[0]->closeCode, 1000);
        QTRY_COMPARE(viewers[1]->closeCode, 1000);
        QVERIFY(!s.app.find(QStringLiteral("liveShareBar"))->isVisible());
        // Nothing ticked: the confirmation stays on.
        QVERIFY(s.app.services->appSettings().liveShareWarnOnStop());
    }

    // The copy button copies exactly the link the bar shows, whichever the
    // picker chose, and says so.
    void copyCopiesTheShownLink()
    {
        Share s;
        QVERIFY(s.open());
        s.showTab(QStringLiteral("dev"));
        s.app.services->appSettings().setLiveShareWarnOnStart(false);
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.active());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        s.app.clickNamed(QStringLiteral("liveShareCopyLink"));
        QCOMPARE(QGuiApplication::clipboard()->text(), s.url());
        const QVariantMap toast = s.lastToast();
        QCOMPARE(toast.value(QStringLiteral("message")).toString(), QStringLiteral("Link copied."));
        QCOMPARE(toast.value(QStringLiteral("toastType")).toInt(), 1);
        QCOMPARE(toast.value(QStringLiteral("duration")).toInt(), 3500);
        QCOMPARE(toast.value(QStringLiteral("copyable")).toBool(), false);

        // A chosen link is shown and copied; the check mark moves to it.
        const QString chosen = s.url() + QStringLiteral("&chosen");
        call(s.ws, "_liveShareLinkPicked", QVariantMap{{"_url", chosen}});
        QCOMPARE(s.app.find(QStringLiteral("liveShareLink"))->property("text").toString(), chosen);
        s.app.clickNamed(QStringLiteral("liveShareCopyLink"));
        QCOMPARE(QGuiApplication::clipboard()->text(), chosen);
        QVERIFY(!s.eval(QStringLiteral("_liveShareLinkItems[0].checked")).toBool());
        // An item without a link (the unavailable public one) changes nothing.
        call(s.ws, "_liveShareLinkPicked", QVariantMap{{"label", "Public internet"}, {"disabled", true}});
        QCOMPARE(s.ws->property("_liveShareSelectedUrl").toString(), chosen);
    }

    // A run on the connection whose profile forbids sharing never reaches a
    // viewer, also when it started before the share on another tab.
    void forbiddenConnectionRunsStayPrivate()
    {
        Share s;
        QVERIFY(s.open());
        auto &exec = s.app.services->queryExecutor();
        s.showTab(QStringLiteral("dev"));
        s.app.services->appSettings().setLiveShareWarnOnStart(false);
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.active());
        Viewer viewer(s.url());
        QTRY_COMPARE(viewer.types(), QStringList{QStringLiteral("init")});

        QSignalSpy finished(&exec, &QueryExecutor::executionFinished);
        exec.execute(QStringLiteral("prod"), QStringLiteral("SELECT 'secret' AS s"));
        QTRY_COMPARE(finished.size(), 1);
        exec.execute(QStringLiteral("dev"), QStringLiteral("SELECT 1 AS a"));
        QTRY_COMPARE(finished.size(), 2);
        QTRY_COMPARE(viewer.types(), (QStringList{"init", "query", "columns", "rows", "done"}));
        QVERIFY(!viewer.frames.join(QString()).contains(QStringLiteral("secret")));
        QVERIFY(viewer.frames.at(1).contains(QStringLiteral("SELECT 1 AS a")));
    }
};

VORLA_TEST_MAIN(TestLiveShareUi)

#include "tst_liveshareui.moc"
