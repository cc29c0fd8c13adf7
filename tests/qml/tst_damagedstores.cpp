// The whole program on damaged or unusable files: what it says on the home
// screen, that the user still gets a workspace to query in, and that the
// files it could not read are left exactly as they were.
// ctest-labels: qml
#include "apphost.h"
#include "storeconnection.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace apphost;

namespace {
QString dataPath(const QString &file)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + file;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The home screen's start-up notice, or "" when none shows.
QString startupNotice(const App &app)
{
    QQuickItem *notice = app.find(QStringLiteral("homeStartupNotice"));
    return notice && notice->isVisible() ? notice->property("message").toString() : QString();
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestDamagedStores : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        StoreConnection::forgetProblems();
        QSettings().remove(QStringLiteral("profiles"));
        QSettings().sync();
    }

    void damagedFilesAreNamedAndTheWorkspaceStillRuns()
    {
        const QByteArray connections("{\"version\": 1, \"connections\": [{\"name\": \"kept\"},]}");
        QByteArray store("SQLite format 2\0garbage that is no database", 44);
        store.append(QByteArray(8192, '\x5a'));
        writeBytes(dataPath(QStringLiteral("connections.json")), connections);
        writeBytes(dataPath(QStringLiteral("vorla.db")), store);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: .*file is not a database")));
        {
            App app;
            QVERIFY(app.start());
            QQuickItem *notice = app.find(QStringLiteral("homeStartupNotice"));
            QVERIFY(notice);
            QVERIFY(notice->isVisible());
            const QString message = notice->property("message").toString();
            const QString storeProblem = StoreConnection::problem();
            const QString fileProblem = app.services->connectionManager().loadProblem();
            QVERIFY(storeProblem.contains(QLatin1String("vorla.db cannot be used: file is not a database")));
            QVERIFY(fileProblem.startsWith(QLatin1String("The saved connections could not be read (line 1: ")));
            QCOMPARE(message, storeProblem + QLatin1Char('\n') + fileProblem);

            // The workspace screen works on the default workspace in memory:
            // a new connection opens and a query runs.
            app.clickNamed(QStringLiteral("homeWorkspaceButton"));
            QTRY_COMPARE(app.page(), 1);
            QCOMPARE(app.workspace()->property("workspaceName").toString(), QStringLiteral("Default"));
            ConnectionManager &cm = app.services->connectionManager();
            QSignalSpy opened(&cm, &ConnectionManager::connectionOpened);
            cm.addConnection({{QStringLiteral("name"), QStringLiteral("scratch")},
                              {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                              {QStringLiteral("database"), m_dir.filePath(QStringLiteral("scratch.db"))}});
            QTRY_COMPARE(opened.size(), 1);
            QueryRun &run = app.services->queryRun();
            QSignalSpy finished(&run, &QueryRun::finished);
            QVERIFY(run.start(app.workspace()->property("_currentTabId").toInt(), QStringLiteral("scratch"),
                              QStringLiteral("SELECT 40 + 2"), 1) > 0);
            QTRY_COMPARE(finished.size(), 1);
            QVERIFY(finished.first().at(2).toMap().value("success").toBool());
            QTRY_COMPARE(app.services->historyManager().entries(10).size(), 1);

            notice = app.find(QStringLiteral("homeStartupNotice"));
            QVERIFY(notice);
        }
        QCOMPARE(bytesOf(dataPath(QStringLiteral("vorla.db"))), store);
        QVERIFY(!QFile::exists(dataPath(QStringLiteral("vorla.db-wal"))));
        // The connections file was saved over only after its copy was made.
        const QStringList copies = QDir(dataPath(QString()))
                                       .entryList({QStringLiteral("connections.json.unreadable-*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(bytesOf(dataPath(copies.first())), connections);
        QVERIFY(bytesOf(dataPath(QStringLiteral("connections.json"))).contains("scratch"));
    }

    // A profiles value cut short by two characters: the home screen names
    // the copy of the settings file; the connection whose profile was
    // read-only with a DELETE question refuses DELETE (the rows stay), its
    // status bar says the profile could not be read, an edit of the
    // connection keeps the profile, and the damaged text stays as it was.
    void unreadableProfileFailsClosed()
    {
        const QString whole = QStringLiteral(
            R"([{"id":"p1","name":"Prod","color":"#EF4444","readOnly":true,"confirmDelete":true}])");
        const QString damaged = whole.left(whole.size() - 2);
        QSettings().setValue(QStringLiteral("profiles"), damaged);
        QSettings().sync();
        const QString settingsPath = QSettings().fileName();
        const QByteArray settingsBytes = bytesOf(settingsPath);
        const QString db = makeSqlite(m_dir);
        {
            App app;
            QVERIFY(app.start());
            const QString message = startupNotice(app);
            QVERIFY2(message.startsWith(QLatin1String("The safety profiles could not be read (")), qPrintable(message));
            const QRegularExpressionMatch copy =
                QRegularExpression(QStringLiteral("kept as (vorla\\.conf\\.unreadable-[0-9-]+) ")).match(message);
            QVERIFY2(copy.hasMatch(), qPrintable(message));
            QCOMPARE(bytesOf(QFileInfo(settingsPath).dir().filePath(copy.captured(1))), settingsBytes);

            app.clickNamed(QStringLiteral("homeWorkspaceButton"));
            QTRY_COMPARE(app.page(), 1);
            QObject *ws = app.workspace();
            const QVariantMap params{{QStringLiteral("name"), QStringLiteral("shop")},
                                     {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                     {QStringLiteral("database"), db},
                                     {QStringLiteral("profileId"), QStringLiteral("p1")}};
            QVERIFY(connectInWorkspace(app, ws, params));
            QMetaObject::invokeMethod(wsPart(ws, "workspaceTabs"), "editorSetSql", Q_ARG(QVariant, QStringLiteral("DELETE FROM items")));
            QSignalSpy started(&app.services->queryExecutor(), &QueryExecutor::executionStarted);
            app.clickNamed(QStringLiteral("runButton"));
            QTRY_VERIFY(toastMessages(app, QStringLiteral("workspaceToaster"))
                            .contains(QStringLiteral("This connection is in read-only mode. Write operations are "
                                                     "not permitted.")));
            QCOMPARE(started.size(), 0);
            QVERIFY(App::hasText(app.window->contentItem(), QStringLiteral("Profile unreadable: read-only")));

            // The connection form shows "None" for a profile it cannot
            // list; saving the edit keeps the profile.
            QObject *home = nullptr;
            for (QObject *item : app.window->findChildren<QObject *>())
                if (item->metaObject()->indexOfMethod("editConnection(QVariant)") >= 0)
                    home = item;
            QVERIFY(home);
            call(home, "editConnection", QStringLiteral("shop"));
            QObject *form = app.form();
            QVERIFY(form);
            QCOMPARE(call(form, "params").toMap().value(QStringLiteral("profileId")).toString(), QStringLiteral("p1"));
            QCOMPARE(call(form, "params").toMap().value(QStringLiteral("database")).toString(), db);
        }
        {
            QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            check.setDatabaseName(db);
            QVERIFY(check.open());
            QSqlQuery q(check);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM items")) && q.next());
            QCOMPARE(q.value(0).toInt(), 3);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        QCOMPARE(QSettings().value(QStringLiteral("profiles")).toString(), damaged);
    }

    void soundFilesSayNothing()
    {
        App app;
        QVERIFY(app.start());
        QQuickItem *notice = app.find(QStringLiteral("homeStartupNotice"));
        QVERIFY(notice);
        QVERIFY(!notice->isVisible());
        QCOMPARE(notice->property("message").toString(), QString());
    }
};

VORLA_TEST_MAIN(TestDamagedStores)
#include "tst_damagedstores.moc"
