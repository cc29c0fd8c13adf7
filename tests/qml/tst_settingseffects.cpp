// What the settings page's APPEARANCE, EDITOR and SHARING sections do to the
// rest of the whole window: the colour mode through the main window, the
// workspace's query editor following each editor setting at once, and a Live
// Share started with what the page stored (the listening address read from
// /proc/net/tcp, real WebSocket viewers, the served certificate).
// ctest-labels: qml pg
#include "settingspage.h"
#include "testmain.h"
#include "testservices.h"
#include "../connections/serverfixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QQmlComponent>
#include <QSettings>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebSocket>
#include <QtQuickTest>

#include <functional>

#include "livesharesrv.h"

using namespace apphost;

namespace {

// The local addresses listening on `port`, as the kernel lists them
// ("127.0.0.1", "0.0.0.0", "::", …).
QStringList listeningAddresses(quint16 port)
{
    // Reading the kernel's tables shows what the socket is really bound to, independent of what
    // the server says about itself. The result is empty when nothing listens on the port.
    QStringList out;
    // IPv4 and IPv6 sockets are listed separately. A table that cannot be opened is passed over,
    // as on a system without IPv6.
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Starts at 1 because the first line holds the column titles.
        for (int i = 1; i < lines.size(); ++i) {
            // The columns are padded with blanks, so they are collapsed before splitting. Column 1
            // is then the local address and column 3 the state, where 0A means listening. The
            // empty piece after the last line break has too few columns and is skipped.
            const QList<QByteArray> cols = lines.at(i).simplified().split(' ');
            if (cols.size() < 4 || cols.at(3) != "0A")
                continue;
            const QList<QByteArray> local = cols.at(1).split(':');
            // The port is written in hexadecimal, so 1F90 stands for 8080.
            if (local.size() != 2 || local.at(1).toUInt(nullptr, 16) != port)
                continue;
            const QByteArray hex = local.at(0);
            if (hex.size() == 8) {
                const quint32 a = hex.toUInt(nullptr, 16);
                out << QStringLiteral("%1.%2.%3.%4").arg(a & 0xff).arg((a >> 8) & 0xff).arg((a >> 16) & 0xff).arg(a >> 24);
            } else {
                // Only the IPv6 wildcard, 32 zeros, is translated. Any other IPv6 address stays as
                // raw hex, which is enough for a caller that checks whether the list is exactly
                // 127.0.0.1.
                out << (hex == QByteArray(32, '0') ? QStringLiteral("::") : QString::fromLatin1(hex));
            }
        }
    }
    return out;
}

// Makes an object whose property is bound to the theme's dark flag, so C++ can read the current
// mode. It has to be created in the app's own engine to see the same Theme as the window, and must
// be released before that engine. The result is null if the QML does not load.
std::unique_ptr<QObject> themeProbe(QQmlEngine *engine)
{
    QQmlComponent probe(engine);
    probe.setData("import QtQuick\nimport Kavrin\nQtObject { property bool dark: Theme.dark }", QUrl());
    return std::unique_ptr<QObject>(probe.create());
}

} // namespace

// Each test function and data row works on an app of its own, built in init() and destroyed in
// cleanup(). The helpers go through m_app without checking it, so they can only be used in
// between.
class TestSettingsEffects : public QObject
{
    Q_OBJECT

    std::unique_ptr<App> m_app;

    void press(const QString &name, QQuickItem *within = nullptr) { pressNamed(*m_app, name, within); }

    void openSettings() { openSettingsPage(*m_app); }

    // The i-th item named `name` below `from`, in tree order.
    static QQuickItem *nth(QQuickItem *from, const QString &name, int i)
    {
        // Depth first with the parent before its children, and the starting item counts as well. A
        // null start or an index past the last match gives null.
        QList<QQuickItem *> found;
        // A std::function, because a lambda held in an auto variable cannot name itself for the
        // recursion.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *it) {
            if (it->objectName() == name)
                found << it;
            for (QQuickItem *c : it->childItems())
                walk(c);
        };
        if (from)
            walk(from);
        return i < found.size() ? found.at(i) : nullptr;
    }

    // The colour mode's choices by position: 0 is light, 1 is dark and 2 follows the system.
    QQuickItem *segment(int i) { return nth(m_app->find(QStringLiteral("_themeMode")), QStringLiteral("_segment"), i); }

    QQuickItem *option(const QString &group, int i) { return nth(m_app->find(group), QStringLiteral("_item"), i); }

    // Null when there is no workspace item or it has no editor, so callers check the result before
    // reading properties.
    QObject *editor()
    {
        auto *ws = qobject_cast<QQuickItem *>(m_app->workspace());
        return ws ? App::findItem(ws, QStringLiteral("_editor")) : nullptr;
    }

    // Chooses `path` in one of the sharing section's file dialogs, as its
    // accept handler takes a choice.
    void chooseFile(const char *dialogFunction, const QString &picker, const QString &path)
    {
        // The press goes through the real button, and the section's function then hands out the
        // dialog object. A failed check in here only leaves this helper, not the test, which is
        // why the caller compares the stored paths afterwards.
        press(QStringLiteral("_browseMouse"), m_app->find(picker));
        QVariant dialog;
        QVERIFY(QMetaObject::invokeMethod(m_app->find(QStringLiteral("_secSharing")), dialogFunction,
                                          Q_RETURN_ARG(QVariant, dialog)));
        QObject *d = dialog.value<QObject *>();
        QVERIFY(d);
        // The file has to be set before accepted is emitted, since the handler runs on that signal
        // and takes the choice from the dialog.
        d->setProperty("selectedFile", QUrl::fromLocalFile(path));
        QVERIFY(QMetaObject::invokeMethod(d, "accepted"));
        QMetaObject::invokeMethod(d, "close");
    }

    LiveShareServer &server() { return m_app->services->liveShareServer(); }

    // Starts sharing through the workspace's own function and waits until the server reports that
    // it is active. Callers can read its port and URL only after that.
    void startShare()
    {
        QObject *ws = m_app->workspace();
        QVERIFY(ws);
        QVERIFY(QMetaObject::invokeMethod(ws, "_startLiveShare"));
        QTRY_VERIFY_WITH_TIMEOUT(server().active(), 20000);
    }

private slots:
    void init()
    {
        // The stored values must be gone before the app is created, so that it starts from the
        // defaults. Otherwise the tab width of 8 chosen in one test would break the check for 4 at
        // the start of another run.
        QSettings settings;
        for (const char *key : {"themeMode", "autoReconnect", "fontSize", "fontWeight", "tabSize", "lineHeight", "highlightCurrentLine",
                                "insertSpacesForTab", "liveShareLanVisible", "liveShareUseTls",
                                "liveShareCertPath", "liveShareKeyPath"})
            settings.remove(QString::fromLatin1(key));
        m_app = std::make_unique<App>();
        QVERIFY(m_app->start());
    }

    void cleanup()
    {
        // The server belongs to the app's services, so it is stopped while they still exist; after
        // the reset the reference from server() would dangle.
        if (m_app)
            server().stop();
        m_app.reset();
    }

    // The application palette stands in for the desktop's colour scheme. The test needs a light
    // palette at the start, and the one it saves here is also what it restores at the end.
    void appearanceFromThePage()
    {
        const std::unique_ptr<QObject> theme = themeProbe(m_app->engine.get());
        QVERIFY(theme);
        const QPalette light = QGuiApplication::palette();
        QPalette dark = light;
        // Only the window colour changes, to a dark grey. That alone must be enough for System to
        // count the desktop as dark.
        dark.setColor(QPalette::Window, QColor("#202020"));
        openSettings();
        // Fresh: System, on a light desktop.
        QCOMPARE(m_app->find(QStringLiteral("_themeMode"))->property("currentIndex").toInt(), 2);
        QCOMPARE(theme->property("dark").toBool(), false);
        QGuiApplication::setPalette(dark);
        // The palette change may reach the theme through the event loop, so this check retries.
        // The checks after a click on a mode compare at once.
        QTRY_COMPARE(theme->property("dark").toBool(), true);
        m_app->click(segment(0));
        QCOMPARE(m_app->services->appSettings().themeMode(), QStringLiteral("light"));
        QCOMPARE(theme->property("dark").toBool(), false);
        m_app->click(segment(1));
        QCOMPARE(theme->property("dark").toBool(), true);
        // Dark stays dark whatever the desktop says.
        QGuiApplication::setPalette(light);
        // Lets pending events run first. Without it the check could pass merely because the
        // palette change had not been handled yet.
        QTest::qWait(0);
        QCOMPARE(theme->property("dark").toBool(), true);
        m_app->click(segment(2));
        QCOMPARE(theme->property("dark").toBool(), false);
        QVERIFY(m_app->find(QStringLiteral("_systemNote"))->isVisible());
        // The desktop switching by itself switches the window.
        QGuiApplication::setPalette(dark);
        QTRY_COMPARE(theme->property("dark").toBool(), true);
        // Besides checking the way back, this leaves the palette light. It belongs to the process,
        // not to the app object, so a dark one would carry over into the next test.
        QGuiApplication::setPalette(light);
        QTRY_COMPARE(theme->property("dark").toBool(), false);
    }

    // The editor is looked up once, before the settings page opens, and the same object is read
    // after each change. This shows that the running editor follows the settings without being
    // created again.
    void editorSettingsReachTheEditor()
    {
        QObject *ed = editor();
        QVERIFY(ed);
        QCOMPARE(ed->property("tabWidth").toInt(), 4);
        openSettings();
        press(QStringLiteral("tabSize:8"));
        QCOMPARE(ed->property("tabWidth").toInt(), 8);
        press(QStringLiteral("lineHeight:Compact"));
        QCOMPARE(ed->property("lineHeight").toReal(), 1.0);
        press(QStringLiteral("_incMouse"), m_app->find(QStringLiteral("_fontSize")));
        QCOMPARE(ed->property("fontSize").toInt(), 14);
        // init() cleared the stored values, so this and the next switch start on and a single
        // press turns them off.
        press(QStringLiteral("_highlightLineToggle"));
        QCOMPARE(ed->property("highlightCurrentLine").toBool(), false);
        press(QStringLiteral("_insertSpacesToggle"));
        QCOMPARE(ed->property("insertSpacesForTab").toBool(), false);
        // A weight picked in the open list.
        auto *picker = m_app->find(QStringLiteral("_fontWeightPicker"));
        press(QStringLiteral("_fontWeightPicker"));
        QObject *popup = picker->property("popup").value<QObject *>();
        // The rows can only be clicked once the popup is fully open and its list has been laid
        // out, hence the two waits before the click. The sixth row, _row5, must stand for weight
        // 700.
        QTRY_VERIFY(popup->property("opened").toBool());
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(QQuickTest::qWaitForPolish(list));
        m_app->click(App::findItem(list, QStringLiteral("_row5")));
        QTRY_COMPARE(ed->property("fontWeight").toInt(), 700);
    }

    // "how" selects the steps to take; the other two columns are expected results. In the second
    // row TLS is off in the store but still expected on, because a share visible on the LAN has to
    // use it.
    void shareStartsWithWhatThePageStored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("onlyLoopback");
        QTest::newRow("LAN switched on the page") << "lan-click" << true << false;
        QTest::newRow("LAN on, TLS off in the store") << "lan-store" << true << false;
        QTest::newRow("both off") << "off" << false << true;
        QTest::newRow("TLS only") << "tls-click" << true << true;
    }

    void shareStartsWithWhatThePageStored()
    {
        QFETCH(QString, how);
        QFETCH(bool, tls);
        QFETCH(bool, onlyLoopback);
        AppSettings &settings = m_app->services->appSettings();
        // Written before the page opens, so the page has to show a combination it did not produce
        // itself.
        if (how == QLatin1String("lan-store")) {
            settings.setLiveShareLanVisible(true);
            settings.setLiveShareUseTls(false);
        }
        openSettings();
        if (how == QLatin1String("lan-click"))
            press(QStringLiteral("_lanToggle"));
        if (how == QLatin1String("tls-click"))
            press(QStringLiteral("_tlsToggle"));
        auto *tlsToggle = m_app->find(QStringLiteral("_tlsToggle"));
        QCOMPARE(tlsToggle->property("checked").toBool(), tls);
        // The switch shows on because of the LAN setting, yet the user's stored choice must stay
        // off. Only the effective value differs.
        if (how == QLatin1String("lan-store"))
            QCOMPARE(settings.liveShareUseTls(), false);

        startShare();
        QCOMPARE(server().usingTls(), tls);
        QVERIFY2(server().url().startsWith(tls ? QStringLiteral("https://") : QStringLiteral("http://")),
                 qPrintable(server().url()));
        const QStringList addresses = listeningAddresses(server().port());
        QVERIFY2(!addresses.isEmpty(), "nothing listens on the share's port");
        if (onlyLoopback)
            QCOMPARE(addresses, QStringList{QStringLiteral("127.0.0.1")});
        else
            QVERIFY2(addresses != QStringList{QStringLiteral("127.0.0.1")}, qPrintable(addresses.join(',')));

        // A viewer connects over the scheme the share serves.
        QWebSocket viewer;
        // Connected before open(), because certificate errors are raised during the handshake. If
        // they were not ignored, a certificate the viewer cannot verify would end the connection
        // before connected fires.
        connect(&viewer, &QWebSocket::sslErrors, &viewer, [&viewer](const QList<QSslError> &) {
            viewer.ignoreSslErrors();
        });
        QSignalSpy connected(&viewer, &QWebSocket::connected);
        QUrl ws;
        ws.setScheme(tls ? QStringLiteral("wss") : QStringLiteral("ws"));
        ws.setHost(QStringLiteral("127.0.0.1"));
        ws.setPort(server().port());
        ws.setPath(QStringLiteral("/live/ws"));
        // The viewer uses a different scheme and path but takes over the query string of the
        // share's own URL, so the server receives the same parameters as from someone following
        // that link.
        ws.setQuery(QUrl(server().url()).query());
        viewer.open(ws);
        QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
        // Both ends are checked: the viewer's signal alone does not show that the server has
        // counted it, which can happen a little later.
        QTRY_COMPARE(server().clientCount(), 1);
    }

    void customCertificatePickedOnThePageIsServed()
    {
        QTemporaryDir dir;
        // The blanks in the file names make sure the paths survive the way through a file URL and
        // the settings unchanged.
        const QString cert = dir.filePath(QStringLiteral("my cert.pem"));
        const QString key = dir.filePath(QStringLiteral("my key.pem"));
        QProcess openssl;
        // Creates a self-signed certificate with a new key. -nodes leaves the key without a
        // passphrase, so nothing has to ask for one. The openssl program must be on the path; if
        // it cannot start, waitForFinished() returns false and the test fails there.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=vorla-settings-test")});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);

        openSettings();
        press(QStringLiteral("_tlsToggle"));
        // The second option switches to the user's own files and has to be chosen before the
        // pickers are used.
        m_app->click(option(QStringLiteral("_certSourceGroup"), 1));
        chooseFile("_certDialog", QStringLiteral("_certPicker"), cert);
        chooseFile("_keyDialog", QStringLiteral("_keyPicker"), key);
        QCOMPARE(m_app->services->appSettings().liveShareCertPath(), cert);
        QCOMPARE(m_app->services->appSettings().liveShareKeyPath(), key);

        startShare();
        QVERIFY(server().usingTls());
        QSslSocket socket;
        // The certificate is self-signed, so verification would fail. The peer's certificate can
        // still be read and is compared with the file below.
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        // The server answers on this thread: wait in the event loop.
        QSignalSpy encrypted(&socket, &QSslSocket::encrypted);
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server().port());
        QTRY_VERIFY2_WITH_TIMEOUT(encrypted.size() == 1, qPrintable(socket.errorString()), 10000);
        const QList<QSslCertificate> fromFile = QSslCertificate::fromPath(cert);
        QCOMPARE(fromFile.size(), 1);
        // Equal digests mean the server presents this very certificate and not one of its own
        // making.
        QCOMPARE(socket.peerCertificate().digest(QCryptographicHash::Sha256),
                 fromFile.first().digest(QCryptographicHash::Sha256));
    }

    // With the switch turned off on the page, a PostgreSQL run whose backend
    // was terminated reports its error and nothing reconnects.
    void reconnectSwitchedOffOnThePage()
    {
        VORLA_REQUIRE_SERVICE("pg");
        ServerFixture fx("pg");
        QVERIFY2(fx.create(), qPrintable(fx.error()));
        const ConnectionParams p = fx.params(QStringLiteral("QPSQL"));
        ConnectionManager &connections = m_app->services->connectionManager();
        connections.addConnection({{"name", "pg"}, {"driver", p.driver}, {"host", p.host}, {"port", p.port},
                                   {"database", p.database}, {"username", p.username},
                                   {"password", p.password}, {"timeout", 10}});
        // Adding the connection also starts to open it, so the test waits here. The later count of
        // opened connections relies on this one being complete.
        QTRY_VERIFY_WITH_TIMEOUT(connections.isConnected(QStringLiteral("pg")), 20000);

        openSettings();
        // The switch must be on first; otherwise the press would turn it on and the test would
        // check the opposite case.
        QVERIFY(m_app->find(QStringLiteral("_autoReconnectToggle"))->property("checked").toBool());
        press(QStringLiteral("_autoReconnectToggle"));
        QCOMPARE(m_app->services->appSettings().autoReconnect(), false);

        press(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(m_app->page(), 1);
        QObject *ws = m_app->workspace();
        QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("pg"));
        // The backend running the statement is terminated under it.
        QSignalSpy opened(&connections, &ConnectionManager::connectionOpened);
        QSignalSpy finished(&m_app->services->queryExecutor(), &QueryExecutor::executionFinished);
        QMetaObject::invokeMethod(wsPart(ws, "workspaceTabs"), "editorSetSql", Q_ARG(QVariant, QStringLiteral("SELECT pg_sleep(30)")));
        press(QStringLiteral("runButton"));
        // The pattern matches only statements that begin with the sleep. This query begins
        // differently, so it does not count itself although it contains the same text.
        const QString busy = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                            "AND query LIKE 'SELECT pg_sleep(30)%'");
        // The backend may only be terminated once the server shows the statement running. Done
        // earlier, it would hit an idle connection and test another case.
        QTRY_VERIFY_WITH_TIMEOUT(fx.scalar(busy).toInt() == 1, 20000);
        // Ends the other backends of this test database. Its own is left out so that the statement
        // can still return its result.
        QVERIFY2(fx.run({QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                        "WHERE datname = current_database() AND pid <> pg_backend_pid()")}),
                 qPrintable(fx.error()));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 20000);
        // The signal's first argument tells whether the run succeeded. It must be false, so a
        // sleep that simply ran to its end does not pass.
        QCOMPARE(finished.first().first().toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(!toastMessages(*m_app, QStringLiteral("workspaceToaster")).isEmpty(), 20000);
        const QStringList toasts = toastMessages(*m_app, QStringLiteral("workspaceToaster"));
        QVERIFY2(!toasts.contains(QStringLiteral("Connection lost \u2014 reconnecting\u2026")), qPrintable(toasts.join('\n')));
        // The wording depends on which message reaches the client, so either part is accepted.
        // "terminat" covers both "terminating" and "terminated".
        QVERIFY2(toasts.first().contains(QStringLiteral("terminat"), Qt::CaseInsensitive)
                     || toasts.first().contains(QStringLiteral("connection"), Qt::CaseInsensitive),
                 qPrintable(toasts.join('\n')));
        // Checked after the error toast has appeared, when the failure has been handled: no retry
        // is waiting and no connection has been opened since the spy was created.
        QVERIFY(!ws->property("_reconnectRetryPending").toBool());
        QCOMPARE(opened.size(), 0);
    }
};

VORLA_TEST_MAIN(TestSettingsEffects)
#include "tst_settingseffects.moc"
