// ctest-labels: qml
#include "appservices.h"
#include "../sharing/livesharefixture.h"
#include "testmain.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>

// The program's live-share server as QML reaches it: the singleton
// LiveShareServer is the services' own instance, started, configured and
// stopped from QML, and fed by the executor's runs over the program's links.
class TestLiveShareSrvQml : public QObject
{
    Q_OBJECT

private slots:
    void singletonMirrorsTheProgramsRuns()
    {
        // Declared before the services, so it is destroyed after them and the folder outlasts the
        // connections to the files in it.
        QTemporaryDir dir;
        AppServices services({QStringLiteral("vorla")});
        // Attached before the connections are added, so that neither signal can be missed.
        QSignalSpy opened(&services.connectionManager(), &ConnectionManager::connectionOpened);
        for (const char *name : {"local", "Prod"}) {
            services.connectionManager().addConnection(
                {{QStringLiteral("name"), QString::fromLatin1(name)},
                 {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                 {QStringLiteral("database"), dir.filePath(QString::fromLatin1(name) + QStringLiteral(".db"))}});
        }
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 30000);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The binding of bound reads allow, so each change of allow runs it again and writes
        // allowDownload to the server. The active, url and viewers properties follow the server
        // through its change signals.
        component.setData(R"(
            import QtQml
            import Vorla
            QtObject {
                property var server: LiveShareServer
                property bool active: LiveShareServer.active
                property string url: LiveShareServer.url
                property int viewers: LiveShareServer.clientCount
                property bool allow: false
                property var blocked: ["Prod"]
                property bool bound: { LiveShareServer.allowDownload = allow; return true }
                Component.onCompleted: LiveShareServer.blockedConnections = blocked
                function begin() { LiveShareServer.start(false, "", "", false, 0) }
                function end() { LiveShareServer.stop() }
                function run(connection, sql) { QueryExecutor.execute(-1, connection, sql) }
            }
        )", QUrl(QStringLiteral("qrc:/test/Probe.qml")));
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        LiveShareServer &server = services.liveShareServer();
        QCOMPARE(probe->property("server").value<QObject *>(), &server);
        QCOMPARE(QQmlEngine::objectOwnership(&server), QQmlEngine::CppOwnership);
        // Component.onCompleted has run by the time create() returns, so the JavaScript array is
        // already on the server as a string list.
        QCOMPARE(server.blockedConnections(), QStringList{"Prod"});

        QMetaObject::invokeMethod(probe.get(), "begin");
        QVERIFY(probe->property("active").toBool());
        QCOMPARE(probe->property("url").toString(), server.url());
        QVERIFY(probe->property("url").toString().startsWith("http://localhost:"));

        Viewer viewer;
        QVERIFY(viewer.open(socketUrl(server, shareToken(server))));
        // The viewer has to be counted before allow changes: it then gets allowDownload false in
        // its init frame and the new value in a separate config frame.
        QTRY_COMPARE(probe->property("viewers").toInt(), 1);
        probe->setProperty("allow", true);
        QVERIFY(server.allowDownload());

        // Each wait() below needs a new signal, so the Prod run has ended before the local one
        // begins. Frames from Prod would therefore come ahead of those of SELECT 1.
        QSignalSpy finished(&services.queryExecutor(), &QueryExecutor::executionFinished);
        QMetaObject::invokeMethod(probe.get(), "run", Q_ARG(QVariant, QStringLiteral("Prod")),
                                  Q_ARG(QVariant, QStringLiteral("SELECT 'hidden' AS h")));
        QVERIFY(finished.wait(30000));
        QMetaObject::invokeMethod(probe.get(), "run", Q_ARG(QVariant, QStringLiteral("local")),
                                  Q_ARG(QVariant, QStringLiteral("SELECT 1 AS a")));
        QVERIFY(finished.wait(30000));
        QVERIFY(viewer.waitFrames(6));
        // Gives a surplus frame time to arrive; without the pause the exact count below could pass
        // too early.
        QTest::qWait(100);
        // The order is init with false, config with true, then query, columns and rows of the
        // local run. Keys appear sorted within each frame, and the strings are compared literally,
        // so a new field in a frame breaks this check.
        QCOMPARE(viewer.frames.mid(0, 5),
                 (QStringList{R"({"allowDownload":false,"type":"init"})", R"({"allowDownload":true,"type":"config"})",
                              R"({"sql":"SELECT 1 AS a","type":"query"})", R"({"columns":["a"],"type":"columns"})",
                              R"({"rows":[[1]],"truncated":false,"type":"rows"})"}));
        // The sixth frame counts only by its presence. A frame from the blocked Prod connection
        // would raise the total or shift the five compared above.
        QCOMPARE(viewer.frames.size(), 6);

        QMetaObject::invokeMethod(probe.get(), "end");
        QVERIFY(!probe->property("active").toBool());
        // The url binding is read right after end(), so stop() has to clear the address and signal
        // the change before it returns.
        QCOMPARE(probe->property("url").toString(), QString());
        QVERIFY(viewer.waitClosed());
        // The viewer sees an orderly WebSocket close rather than a dropped connection.
        QCOMPARE(viewer.closeCode, QWebSocketProtocol::CloseCodeNormal);
    }
};

VORLA_TEST_MAIN(TestLiveShareSrvQml)
#include "tst_livesharesrvqml.moc"
