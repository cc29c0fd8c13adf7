// Outside input reaching the workspace screen: a vorla:// start-up link as
// the program receives it on its command line (the workspace asks before its
// SQL reaches the editor, names the characters that would hide or reorder
// text, and never runs it), and workspace and connection names that are
// markup (drawn as text: a listener on the loopback address sees nothing).
// ctest-labels: qml
#include "apphost.h"
#include "smalltmpfs.h"
#include "testservices.h"
#include "testmain.h"

#include <QDir>
#include <QTcpServer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

using namespace apphost;

class TestWorkspaceOutside : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void linkAsksFirstAndInsertsWhole()
    {
        // 700 characters with a right-to-left override and a zero-width space.
        QString sql = QStringLiteral("SELECT 'safe' /* \u202e */;\nSELECT 2;\u200b\n");
        while (sql.size() < 700)
            sql += QLatin1Char('x');
        const QString link = QStringLiteral("vorla://query?sql=")
            + QString::fromLatin1(QUrl::toPercentEncoding(sql));

        App app;
        QVERIFY(app.start({QStringLiteral("vorla"), link}));
        QObject *ws = app.workspace();
        QVERIFY(ws);
        QCOMPARE(ws->property("initialSql").toString(), sql);
        QTRY_VERIFY(ws->property("_externalSqlDialog").value<QObject *>());
        QObject *ask = ws->property("_externalSqlDialog").value<QObject *>();
        QTRY_VERIFY(ask->property("isOpen").toBool());
        const QString message = ask->property("dialogMessage").toString();
        QVERIFY(message.startsWith(QStringLiteral("vorla was opened through a vorla:// link that wants to place this SQL "
                                                  "in the editor. It will not run automatically — review it before "
                                                  "executing:\n\nSELECT 'safe' /* \u27e8U+202E\u27e9 */;")));
        QVERIFY(message.contains(QStringLiteral("SELECT 2;\u27e8U+200B\u27e9\n")));
        QVERIFY(!message.contains(QChar(0x202e)));
        QVERIFY(message.endsWith(QStringLiteral("\n…\n\n(700 characters in 3 statements; only the first 600 are shown.)")));

        const QString before = ws->property("currentSql").toString();
        const int tabs = ws->property("_queryTabs").toList().size();
        QSignalSpy started(&app.services->queryExecutor(), &QueryExecutor::executionStarted);
        QMetaObject::invokeMethod(ask, "confirmed");
        QCOMPARE(ws->property("_queryTabs").toList().size(), tabs + 1);
        QCOMPARE(ws->property("currentSql").toString(), sql);
        QCOMPARE(started.size(), 0);
        QMetaObject::invokeMethod(ws, "_switchQueryTab", Q_ARG(QVariant, 0));
        QCOMPARE(ws->property("currentSql").toString(), before);
    }

    void hostileNamesStayText()
    {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        const QString evil = QStringLiteral("<img src=\"http://127.0.0.1:%1/x\">").arg(listener.serverPort());
        QTemporaryDir dir;
        App app;
        QVERIFY(app.start());
        auto &cm = app.services->connectionManager();
        cm.addConnection({{"name", evil}, {"driver", "QSQLITE"}, {"database", dir.filePath("evil.sqlite")}});
        QTRY_VERIFY(cm.isConnected(evil));
        auto &wm = app.services->workspaceManager();
        const int id = wm.createWorkspace(evil, {evil});
        QVERIFY(id >= 0);
        QObject *ws = app.workspace();
        QVERIFY(ws);
        QMetaObject::invokeMethod(ws, "loadWorkspace", Q_ARG(QVariant, id));
        QTRY_COMPARE(ws->property("workspaceName").toString(), evil);
        QMetaObject::invokeMethod(ws, "_setActiveTabConnection", Q_ARG(QVariant, evil));
        app.clickNamed(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(app.page(), 1);
        // The top bar's buttons, a menu of both lists, the status bar and a toast.
        QTRY_VERIFY(App::hasText(app.find(QStringLiteral("workspaceButton")), evil));
        QVERIFY(App::hasText(app.find(QStringLiteral("connectionButton")), evil));
        app.clickNamed(QStringLiteral("workspaceButton"));
        QMetaObject::invokeMethod(ws, "toast", Q_ARG(QVariant, evil), Q_ARG(QVariant, 0), Q_ARG(QVariant, 4000));
        QMetaObject::invokeMethod(ws, "_setActiveTabConnection", Q_ARG(QVariant, evil + QStringLiteral("!")));
        QTRY_VERIFY(App::hasText(app.find(QStringLiteral("workspaceStatusBar")), evil + QStringLiteral("! — not in workspace")));
        QTest::qWait(300);
        QVERIFY(!listener.waitForNewConnection(300));
        QVERIFY(!listener.hasPendingConnections());
    }

    // A full disk: the save reports the failure and the tab stays bound to
    // the file it had; the file there is not cut short.
    void fullDiskKeepsTheBinding()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(64);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        QVERIFY(ws);
        const QUrl small = QUrl::fromLocalFile(disk.path() + QStringLiteral("/small.sql"));
        call(wsPart(ws, "workspaceTabs"), "editorSetSql", QStringLiteral("SELECT 1"));
        call(ws, "_writeTabFile", small);
        const int tab = ws->property("_currentTabId").toInt();
        QVariantMap bound = ws->property("_tabFileMap").toMap().value(QString::number(tab)).toMap();
        QCOMPARE(bound.value("path").toString(), small.toString());

        const QString big(100 * 1024, QLatin1Char('x'));
        call(wsPart(ws, "workspaceTabs"), "editorSetSql", big);
        call(ws, "_saveTabFile");
        // Said with the file and the reason.
        QTRY_VERIFY(App::hasText(app.find(QStringLiteral("workspaceToaster")),
                                 QStringLiteral("Could not write ") + disk.path() + QStringLiteral("/small.sql: the disk is full.")));
        bound = ws->property("_tabFileMap").toMap().value(QString::number(tab)).toMap();
        QCOMPARE(bound.value("path").toString(), small.toString());
        QCOMPARE(bound.value("savedSql").toString(), QStringLiteral("SELECT 1"));
        QCOMPARE(app.services->appSettings().readFile(small), QStringLiteral("SELECT 1"));
    }

    // The data folder on a full disk: saving a connection keeps the old
    // connections.json, and the window says so with the reason, whichever
    // page is open; the autosave's failures are said once, not every 15 s.
    void fullDataDiskIsSaidOnce()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(8192);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QByteArray home = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path()));
        {
            App app;
            QVERIFY(app.start());
            const QString file =
                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/connections.json");
            QVERIFY(file.startsWith(disk.path()));
            app.services->connectionManager().addConnection(
                {{"name", "kept"}, {"driver", "QSQLITE"}, {"database", disk.path() + "/kept.db"}});
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray before = saved.readAll();
            saved.close();
            QVERIFY(before.contains("kept"));
            QVERIFY(disk.fill());
            QObject *ws = app.workspace();
            QSignalSpy failed(&app.services->workspaceManager(), &WorkspaceManager::writeFailed);
            app.services->connectionManager().addConnection(
                {{"name", "full"}, {"driver", "QSQLITE"}, {"database", disk.path() + "/none.db"}});
            QTRY_VERIFY(App::hasText(app.find(QStringLiteral("healthToaster")),
                                     QStringLiteral("Could not write ") + file
                                         + QStringLiteral(": the disk is full. The saved connections stay as they "
                                                          "were; changes since then last only until the program ends.")));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), before);
            saved.close();
            // The new connection's place in the workspace could not be
            // stored either: that is said at once, on its own.
            QTRY_VERIFY(failed.count() >= 1);
            QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("Could not add 'full' to the workspace")));
            const int afterAdd = failed.count();
            call(wsPart(ws, "workspaceTabs"), "editorSetSql", QString(256 * 1024, QLatin1Char('x')));
            for (int i = 0; i < 3; ++i)
                call(ws, "flushWorkspace");
            QCOMPARE(failed.count(), afterAdd + 1);
            QTRY_VERIFY(App::hasText(app.find(QStringLiteral("healthToaster")),
                                     QStringLiteral("The workspace's tabs could not be saved: the disk is full.")));
        }
        qputenv("XDG_DATA_HOME", home);
    }

    void noLinkNoQuestion()
    {
        App app;
        QVERIFY(app.start());
        QObject *ws = app.workspace();
        QVERIFY(ws);
        QTest::qWait(50);
        QVERIFY(!ws->property("_externalSqlDialog").value<QObject *>());
    }
};

VORLA_TEST_MAIN(TestWorkspaceOutside)
#include "tst_wsoutside.moc"
