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
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebSocket>

#include "livesharesrv.h"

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
    // Stays -1 until the socket disconnects. No WebSocket close code is negative, so a test can
    // tell "still open" from each way of closing.
    int closeCode = -1;

    explicit Viewer(const QString &shareUrl)
    {
        // Both handlers are connected before open(), so no early frame is missed. They capture
        // `this`, which ties a Viewer to its address: it must not be moved once built.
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

    // The "type" field of each frame in order of arrival. A frame that is no JSON object, or has
    // no type, adds an empty string, so it still shows up as a difference in a comparison.
    QStringList types() const
    {
        QStringList out;
        for (const QString &f : frames)
            out << QJsonDocument::fromJson(f.toUtf8()).object().value(QStringLiteral("type")).toString();
        return out;
    }
};

// The public-address lookup's far end on the loopback address: answers every
// request with `body` after `delayMs`, so an answer can arrive while the
// picker's menu is open.
struct AddressStub
{
    QTcpServer server;
    // Read when the answer is sent, not when the request arrives. The value is from a range
    // reserved for documentation, so it belongs to no actual host.
    QByteArray body = "203.0.113.7";
    int delayMs = 0;
    int requests = 0;

    bool listen()
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One newConnection signal can stand for several waiting sockets; the loop takes them
            // until nextPendingConnection() returns null.
            while (QTcpSocket *c = server.nextPendingConnection()) {
                QObject::connect(c, &QTcpSocket::readyRead, c, [this, c] {
                    // readyRead can fire more than once on a connection. The "answered" mark,
                    // which reads as false while unset, keeps it to one answer and one count.
                    if (!c->readAll().contains("\r\n\r\n") || c->property("answered").toBool())
                        return;
                    c->setProperty("answered", true);
                    // Counted on arrival, before the delay, so a test sees the request while its
                    // answer is still outstanding.
                    ++requests;
                    // The socket is the timer's context object: if it is destroyed during the
                    // delay, the answer is dropped and the lambda never touches a dead pointer.
                    QTimer::singleShot(delayMs, c, [this, c] {
                        c->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                        // Bytes still waiting to be written are sent before the connection closes,
                        // so the body arrives whole.
                        c->disconnectFromHost();
                    });
                });
            }
        });
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. url()
        // has a usable port only after this has succeeded.
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/ip").arg(server.serverPort())); }
};

// Interfaces as the system would list them; their addresses are never
// contacted, they only appear in the links.
QList<LiveShareServer::Interface> lanInterfaces(const QStringList &addresses)
{
    QList<LiveShareServer::Interface> out;
    // The loopback entry is there to be passed over: the picker test expects as many local-network
    // links as `addresses` has entries, although this list is one longer.
    LiveShareServer::Interface lo;
    lo.up = lo.running = lo.loopback = true;
    lo.addresses = {QHostAddress(QStringLiteral("127.0.0.1"))};
    out << lo;
    for (const QString &a : addresses) {
        LiveShareServer::Interface i;
        i.up = i.running = true;
        i.addresses = {QHostAddress(a)};
        out << i;
    }
    return out;
}

// The application under test with its workspace and the helpers to drive it. open() must succeed
// before the other helpers are used: `ws` is null until then, and eval() falls back on it as its
// scope.
struct Share
{
    App app;
    QTemporaryDir dir;
    QObject *ws = nullptr;

    // Evaluates QML as if it were written inside `scope`, so the names visible to that component
    // resolve, private properties included. An expression that fails logs a warning and still
    // returns a value, which typically reads as false or empty in the caller.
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

    // The id of the first profile with this name, or an empty string if there is none.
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
        // The profiles come before the connections, because each connection is stored with the id
        // that profileId() looks up here.
        pm.addProfile({{"name", "Dev"}, {"allowLiveShare", true}});
        pm.addProfile({{"name", "Prod"}, {"allowLiveShare", false}});
        for (const QString &name : {QStringLiteral("dev"), QStringLiteral("prod")}) {
            // Each connection gets a database file of its own in the temporary directory,
            // dev.sqlite and prod.sqlite, which goes away with the Share.
            const QString file = dir.filePath(name + QStringLiteral(".sqlite"));
            cm().addConnection({{"name", name}, {"driver", "QSQLITE"}, {"database", file},
                              {"profileId", profileId(name == QLatin1String("dev") ? "Dev" : "Prod")}});
        }
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        if (!QTest::qWaitFor([this] { return app.page() == 1; }))
            return false;
        // Fetched only once the workspace page shows; the remaining helpers work through this
        // pointer.
        ws = app.workspace();
        // Connecting is asynchronous. Returning before both connections are up and the workspace
        // shows its labels would let a test act on a half-built window; on a timeout the result is
        // false.
        return ws && QTest::qWaitFor([this] {
            return cm().isConnected(QStringLiteral("dev")) && cm().isConnected(QStringLiteral("prod"))
                && labels(ws).size() >= 2;
        });
    }
    ConnectionManager &cm() const { return app.services->connectionManager(); }

    // Switches to the tab of a connection by its index in `_queryTabs`. The loop does not stop at
    // a match, so among several tabs of one connection the last becomes current. The closing check
    // fails if the connection has no tab and was not already active.
    void showTab(const QString &connection)
    {
        const QVariantList tabs = ws->property("_queryTabs").toList();
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs.at(i).toMap().value(QStringLiteral("connectionName")).toString() == connection)
                call(ws, "_switchQueryTab", i);
        QCOMPARE(ws->property("activeConnection").toString(), connection);
    }

    // Asked through QML, like the link below, so the tests see the state that the window's own
    // bindings see.
    bool active() const { return eval(QStringLiteral("LiveShareServer.active")).toBool(); }
    QString url() const { return eval(QStringLiteral("LiveShareServer.url")).toString(); }

    // A popup is not itself an item, so the search starts at its contentItem. Returns null if the
    // popup, its content or the named item is absent.
    QQuickItem *inPopup(const char *popup, const QString &name) const
    {
        auto *p = app.find<QObject>(QString::fromLatin1(popup));
        auto *content = p ? p->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? App::findItem(content, name) : nullptr;
    }
    // `opened` is true only when the popup is fully open, with no enter or exit transition
    // running. False can therefore also mean that it is still closing.
    bool popupOpen(const char *popup) const
    {
        auto *p = app.find<QObject>(QString::fromLatin1(popup));
        return p && p->property("opened").toBool();
    }
    QVariantMap lastToast() const
    {
        // Evaluated in the toaster's context, where `_model` resolves. The fields are copied into
        // a plain object, so the result does not depend on the model's row afterwards. With no
        // toast the map is empty, which also avoids asking for row -1.
        return eval(QStringLiteral("(function(m) { return m ? { message: m.message, toastType: m.toastType, "
                                   "duration: m.duration, copyable: m.copyable } : {} })"
                                   "(_model.count > 0 ? _model.get(_model.count - 1) : null)"),
                    app.find<QObject>(QStringLiteral("workspaceToaster")))
            .toMap();
    }
};

} // namespace

// Each case builds its own Share and so starts a fresh application. What outlives that, stored
// files and settings, is cleared by init().
class TestLiveShareUi : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every case and every data row. It has to come before the application starts, as
    // leftovers would be loaded with it: an older profile named "Dev", for instance, could be the
    // one profileId() finds first.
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
        // Without the start confirmation the click begins the share at once. The stop confirmation
        // is left on, since this case is about it.
        s.app.services->appSettings().setLiveShareWarnOnStart(false);
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.active());
        auto *count = s.app.find(QStringLiteral("liveShareViewers"));
        QVERIFY(count);
        // The expected colours are read from the theme, so a changed palette does not break the
        // test. No viewers means the disabled colour, one or more the primary one.
        const QColor primary = s.eval(QStringLiteral("Theme.textPrimary")).value<QColor>();
        const QColor disabled = s.eval(QStringLiteral("Theme.textDisabled")).value<QColor>();
        QCOMPARE(count->property("text").toString(), QStringLiteral("0 viewers"));
        QCOMPARE(count->property("color").value<QColor>(), disabled);

        // Held by pointer because the handlers in a Viewer keep its address: the vector may
        // reallocate as it grows while the viewers stay where they are.
        std::vector<std::unique_ptr<Viewer>> viewers;
        viewers.push_back(std::make_unique<Viewer>(s.url()));
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("1 viewer"));
        QCOMPARE(count->property("color").value<QColor>(), primary);
        QCOMPARE(s.app.find(QStringLiteral("liveShareViewersIcon"))->property("color").value<QColor>(), primary);

        // While a share is active, the same button asks for confirmation to stop instead of
        // starting one.
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.popupOpen("liveShareStopPopup"));
        // Reads the popup's first point anew on each call, as the text changes with the viewer
        // count. An empty list gives an empty string.
        auto points = [&s] {
            auto *p = s.app.find<QObject>(QStringLiteral("liveShareStopPopup"));
            return p->property("points").toStringList().value(0);
        };
        QCOMPARE(points(), QStringLiteral("Disconnect all 1 active viewer"));
        // The drawn text is checked besides the property, so a popup that updates its data but not
        // its display fails too.
        auto *content = s.app.find<QObject>(QStringLiteral("liveShareStopPopup"))->property("contentItem")
                            .value<QQuickItem *>();
        QVERIFY(App::hasText(content, QStringLiteral("Disconnect all 1 active viewer")));
        // Two more join while the confirmation is open: 1 + 2 = 3, and the wording changes from
        // "viewer" to "viewers".
        viewers.push_back(std::make_unique<Viewer>(s.url()));
        viewers.push_back(std::make_unique<Viewer>(s.url()));
        QTRY_COMPARE(points(), QStringLiteral("Disconnect all 3 active viewers"));
        QVERIFY(App::hasText(content, QStringLiteral("Disconnect all 3 active viewers")));
        QCOMPARE(count->property("text").toString(), QStringLiteral("3 viewers"));
        // The third viewer leaves from its own side. The first two stay connected, and their close
        // codes are checked after the stop.
        viewers.back()->socket.close();
        QTRY_COMPARE(count->property("text").toString(), QStringLiteral("2 viewers"));
        QCOMPARE(points(), QStringLiteral("Disconnect all 2 active viewers"));

        s.app.click(s.inPopup("liveShareStopPopup", QStringLiteral("liveShareGoAhead")));
        QTRY_VERIFY(!s.active());
        QTRY_VERIFY(!s.popupOpen("liveShareStopPopup"));
        // 1000 is WebSocket's normal closure. The code arrives with the disconnect, after the
        // share is already inactive, hence the wait.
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
        // A known text beforehand, so the comparison after the click cannot pass on something the
        // clipboard already held.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        s.app.clickNamed(QStringLiteral("liveShareCopyLink"));
        QCOMPARE(QGuiApplication::clipboard()->text(), s.url());
        const QVariantMap toast = s.lastToast();
        QCOMPARE(toast.value(QStringLiteral("message")).toString(), QStringLiteral("Link copied."));
        // 1 is Success in the order Info, Success, Warning, Error.
        QCOMPARE(toast.value(QStringLiteral("toastType")).toInt(), 1);
        QCOMPARE(toast.value(QStringLiteral("duration")).toInt(), 3500);
        QCOMPARE(toast.value(QStringLiteral("copyable")).toBool(), false);

        // A chosen link is shown and copied; the check mark moves to it.
        const QString chosen = s.url() + QStringLiteral("&chosen");
        // Calls the menu's handler directly with a link the share never offers, so the text in the
        // bar can only come from this pick.
        call(s.ws, "_liveShareLinkPicked", QVariantMap{{"_url", chosen}});
        QCOMPARE(s.app.find(QStringLiteral("liveShareLink"))->property("text").toString(), chosen);
        s.app.clickNamed(QStringLiteral("liveShareCopyLink"));
        QCOMPARE(QGuiApplication::clipboard()->text(), chosen);
        // Item 0 is the link to this machine, which was checked by default and no longer matches
        // the chosen one.
        QVERIFY(!s.eval(QStringLiteral("_liveShareLinkItems[0].checked")).toBool());
        // An item without a link (the unavailable public one) changes nothing.
        call(s.ws, "_liveShareLinkPicked", QVariantMap{{"label", "Public internet"}, {"disabled", true}});
        QCOMPARE(s.ws->property("_liveShareSelectedUrl").toString(), chosen);
    }

    // The picker lists this machine, each local-network address and, once
    // the lookup answers (here while the menu is open), the public address;
    // the chosen link is the one shown, checked and copied.
    void linkPickerChoosesAmongTheLinks_data()
    {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("lanLabels");
        // A single address needs no number; from two on, the labels are counted from 1.
        QTest::newRow("one address") << QStringList{"192.0.2.10"} << QStringList{"Local network"};
        QTest::newRow("two addresses") << QStringList{"192.0.2.10", "192.0.2.11"}
                                       << QStringList{"Local network 1", "Local network 2"};
    }
    void linkPickerChoosesAmongTheLinks()
    {
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, lanLabels);
        Share s;
        QVERIFY(s.open());
        s.showTab(QStringLiteral("dev"));
        AddressStub stub;
        // Long enough for the menu to open and the public item to be seen disabled before the
        // answer arrives. With no delay the checks on the waiting state would race the answer.
        stub.delayMs = 500;
        QVERIFY(stub.listen());
        LiveShareServer &server = s.app.services->liveShareServer();
        // The stub and the made-up interfaces are in place before the share starts, so the links
        // do not depend on the machine's network. The lambda holds its own copy of the addresses.
        server.setPublicIpUrl(stub.url());
        server.setInterfaceSource([addresses] { return lanInterfaces(addresses); });
        auto &settings = s.app.services->appSettings();
        settings.setLiveShareWarnOnStart(false);
        settings.setLiveShareUseTls(true);
        settings.setLiveShareLanVisible(true);
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.active());
        QCOMPARE(server.lanUrls().size(), addresses.size());

        auto *menu = s.app.find<QObject>(QStringLiteral("liveShareUrlMenu"));
        QVERIFY(menu);
        auto *popup = menu->property("_popup").value<QObject *>();
        // Both helpers read the items again on each call, because the lookup's answer and each
        // pick change them. A row out of range gives an empty map.
        auto rows = [&s] { return s.ws->property("_liveShareLinkItems").toList(); };
        auto row = [&rows](int i) { return rows().value(i).toMap(); };
        s.app.clickNamed(QStringLiteral("liveShareUrlPicker"));
        QTRY_VERIFY(popup->property("opened").toBool());
        // This machine, the local-network addresses and the public link: 3 rows for one address, 4
        // for two.
        QCOMPARE(rows().size(), 2 + addresses.size());
        QCOMPARE(row(0).value("label").toString(), QStringLiteral("Same machine"));
        QVERIFY(row(0).value("checked").toBool());
        for (int i = 0; i < addresses.size(); ++i) {
            QCOMPARE(row(1 + i).value("label").toString(), lanLabels.at(i));
            QCOMPARE(row(1 + i).value("_url").toString(), server.lanUrls().at(i));
            QVERIFY(row(1 + i).value("_url").toString().startsWith("https://" + addresses.at(i) + ":"));
            QVERIFY(!row(1 + i).value("checked").toBool());
        }
        // The public link is the last row: index 2 with one address, 3 with two.
        const int pub = 1 + int(addresses.size());
        QCOMPARE(row(pub).value("label").toString(), QStringLiteral("Public internet"));
        QVERIFY(row(pub).value("disabled").toBool());
        // The answer enables the public item in the open menu.
        QTRY_VERIFY(!row(pub).value("disabled").toBool());
        // The item must change in place; a menu that closed to refresh itself would fail here.
        QVERIFY(popup->property("opened").toBool());
        QCOMPARE(stub.requests, 1);
        const QString publicUrl = row(pub).value("_url").toString();
        QCOMPARE(publicUrl, server.publicUrl());
        QVERIFY(publicUrl.startsWith(QStringLiteral("https://203.0.113.7:")));

        // Asks the list for the row's item at the moment of the click, since a model update may
        // have replaced an earlier one. The list returns null for a row it has not created.
        auto clickRow = [&](int index) {
            auto *content = popup->property("contentItem").value<QQuickItem *>();
            auto *list = App::findItem(content, QStringLiteral("_list"));
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
            s.app.click(item);
        };
        // The last local-network link, then the public one.
        for (int pick : {pub - 1, pub}) {
            // On the first pass the menu is still open from above, so only the second pass clicks
            // the picker again. That makes two clicks in all, matching the two requests expected
            // after the loop.
            if (!popup->property("opened").toBool()) {
                s.app.clickNamed(QStringLiteral("liveShareUrlPicker"));
                QTRY_VERIFY(popup->property("opened").toBool());
            }
            clickRow(pick);
            // Waits on `visible`, which turns false only after the exit transition, whereas
            // `opened` drops as soon as it begins. The next click on the picker then does not meet
            // a menu that is still closing.
            QTRY_VERIFY(!popup->property("visible").toBool());
            const QString chosen = row(pick).value("_url").toString();
            QCOMPARE(s.ws->property("_liveShareSelectedUrl").toString(), chosen);
            QCOMPARE(s.app.find(QStringLiteral("liveShareLink"))->property("text").toString(), chosen);
            // Exactly one row may be checked: the pick itself is, and the previous one has lost
            // its mark.
            for (int i = 0; i < rows().size(); ++i)
                QCOMPARE(row(i).value("checked").toBool(), i == pick);
            s.app.clickNamed(QStringLiteral("liveShareCopyLink"));
            QCOMPARE(QGuiApplication::clipboard()->text(), chosen);
        }
        // Every click on the picker asks again.
        QTRY_COMPARE(stub.requests, 2);

        // The next share starts on this machine again, without a public link.
        server.stop();
        // The server was stopped directly, past the confirmation, so this click starts a new
        // share.
        s.app.clickNamed(QStringLiteral("liveShareButton"));
        QTRY_VERIFY(s.active());
        QCOMPARE(s.app.find(QStringLiteral("liveShareLink"))->property("text").toString(), s.url());
        QVERIFY(row(0).value("checked").toBool());
        QVERIFY(row(pub).value("disabled").toBool());
        server.stop();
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
        // The viewer must have joined before anything runs; otherwise the missing frames of the
        // first run would prove nothing.
        QTRY_COMPARE(viewer.types(), QStringList{QStringLiteral("init")});

        QSignalSpy finished(&exec, &QueryExecutor::executionFinished);
        // Run straight on the executor under the connection's name, while the tab in view is still
        // the shared "dev".
        exec.execute(-1, QStringLiteral("prod"), QStringLiteral("SELECT 'secret' AS s"));
        QTRY_COMPARE(finished.size(), 1);
        // This permitted run marks the end. Frames keep their order on a WebSocket, so once its
        // "done" is here, frames sent during the earlier run would have arrived too, and no
        // arbitrary wait is needed.
        exec.execute(-1, QStringLiteral("dev"), QStringLiteral("SELECT 1 AS a"));
        QTRY_COMPARE(finished.size(), 2);
        QTRY_COMPARE(viewer.types(), (QStringList{"init", "query", "columns", "rows", "done"}));
        // Searches the text of all frames, "init" included, so the value is found wherever it
        // might be carried.
        QVERIFY(!viewer.frames.join(QString()).contains(QStringLiteral("secret")));
        QVERIFY(viewer.frames.at(1).contains(QStringLiteral("SELECT 1 AS a")));
    }
};

VORLA_TEST_MAIN(TestLiveShareUi)

#include "tst_liveshareui.moc"
