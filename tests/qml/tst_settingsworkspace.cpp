// The settings page's effect on the workspace, in the whole window: a safety
// profile made on the page and given to a SQLite connection in the
// connection form guards that connection's runs until it is deleted, and the
// default result limit set on the page reaches the next run.
// ctest-labels: qml
#include "settingspage.h"
#include "testmain.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtQuickTest>

using namespace apphost;

namespace {

const QString ReadOnlyMessage =
    QStringLiteral("This connection is in read-only mode. Write operations are not permitted.");

// A SQLite file with one table t of one row.
QString makeTable(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("t.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tfix"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"));
        q.exec(QStringLiteral("INSERT INTO t (name) VALUES ('kept')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tfix"));
    return path;
}

// Rows of t, counted through a connection of the test's own.
int rowsOf(const QString &path)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tcount"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM t")) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tcount"));
    return n;
}

} // namespace

class TestSettingsWorkspace : public QObject
{
    Q_OBJECT

    std::unique_ptr<App> m_app;

    // Lays out what is pending, then scrolls the settings page so that an
    // item of it is on screen, and clicks it.
    void press(const QString &name, QQuickItem *within = nullptr) { pressNamed(*m_app, name, within); }

    void openSettings() { openSettingsPage(*m_app); }

    QQuickItem *row(int i) { return m_app->find(QStringLiteral("profileRow:%1").arg(i)); }

    // Runs `sql` in the active tab with the Run button.
    void run(const QString &sql)
    {
        if (m_app->page() != 1)
            press(QStringLiteral("homeWorkspaceButton"));
        QTRY_COMPARE(m_app->page(), 1);
        QObject *ws = m_app->workspace();
        call(wsPart(ws, "workspaceTabs"), "editorSetSql", sql);
        press(QStringLiteral("runButton"));
    }

    // Saves a SQLite connection on `file` with the first profile in the form.
    void addGuardedConnection(const QString &file)
    {
        QVERIFY(m_app->openNewForm());
        m_app->type(QStringLiteral("connName"), QStringLiteral("guarded"));
        m_app->setDriver(QStringLiteral("QSQLITE"));
        m_app->chooseFile(QStringLiteral("connDatabaseFile"), file);
        // Index 0 is "no profile".
        m_app->find(QStringLiteral("connProfile"))->setProperty("currentIndex", 1);
        press(QStringLiteral("connSaveConnect"));
        QTRY_COMPARE_WITH_TIMEOUT(m_app->page(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->services->connectionManager().isConnected(QStringLiteral("guarded")), 10000);
        QCOMPARE(m_app->workspace()->property("activeConnection").toString(), QStringLiteral("guarded"));
        // The form's dialog covers the home screen until its closing fade ends.
        QObject *dialog = m_app->find<QObject>(QStringLiteral("homeConnectionDialog"));
        QTRY_VERIFY(!dialog->property("_closing").toBool());
    }

private slots:
    void init()
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        QSettings().remove(QStringLiteral("profiles"));
        QSettings().remove(QStringLiteral("queryLimit"));
        m_app = std::make_unique<App>();
        QVERIFY(m_app->start());
    }

    void cleanup() { m_app.reset(); }

    void profileFromThePageGuardsUntilDeleted()
    {
        QTemporaryDir dir;
        const QString file = makeTable(dir);

        // A read-only profile made on the page.
        openSettings();
        press(QStringLiteral("_addProfile"));
        m_app->type(QStringLiteral("_profNameInput"), QStringLiteral("Prod"));
        press(QStringLiteral("rule:_newReadOnly"));
        press(QStringLiteral("_profileSave"));
        const QVariantList profiles = m_app->services->profileManager().profiles();
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles.at(0).toMap().value("readOnly").toBool(), true);

        addGuardedConnection(file);
        run(QStringLiteral("DELETE FROM t"));
        QTRY_VERIFY2(toastMessages(*m_app, QStringLiteral("workspaceToaster")).contains(ReadOnlyMessage),
                     qPrintable(toastMessages(*m_app, QStringLiteral("workspaceToaster")).join('\n')));
        QCOMPARE(rowsOf(file), 1);

        // Only "Confirm DELETE" left on: the run asks first.
        openSettings();
        press(QStringLiteral("_editProfile"), row(0));
        for (const char *rule : {"rule:_newReadOnly", "rule:_newConfDrop", "rule:_newConfTrunc",
                                 "rule:_newConfUpdNoWh", "rule:_newAllowShare"})
            press(QString::fromLatin1(rule));
        press(QStringLiteral("_profileSave"));
        const QVariantMap edited = m_app->services->profileManager().profiles().at(0).toMap();
        QCOMPARE(edited.value("readOnly").toBool(), false);
        QCOMPARE(edited.value("confirmDelete").toBool(), true);
        QCOMPARE(edited.value("confirmDrop").toBool(), false);
        run(QStringLiteral("DELETE FROM t"));
        auto *confirm = m_app->find(QStringLiteral("confirmDialog"));
        QVERIFY(confirm);
        QTRY_VERIFY(confirm->property("isOpen").toBool());
        QCOMPARE(confirm->property("dialogTitle").toString(), QStringLiteral("Confirm action"));
        press(QStringLiteral("_cancelButton"), confirm);
        QVERIFY(!confirm->property("isOpen").toBool());
        QCOMPARE(rowsOf(file), 1);

        // Deleted on the page: the connection runs with no rules.
        openSettings();
        press(QStringLiteral("_deleteProfile"), row(0));
        auto *ask = m_app->find(QStringLiteral("_profileDeleteConfirm"));
        QVERIFY(ask->property("isOpen").toBool());
        press(QStringLiteral("_confirmButton"), ask);
        QCOMPARE(m_app->services->profileManager().profiles().size(), 0);
        QSignalSpy finished(&m_app->services->queryExecutor(), &QueryExecutor::executionFinished);
        run(QStringLiteral("DELETE FROM t"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QVERIFY(!confirm->property("isOpen").toBool());
        QCOMPARE(rowsOf(file), 0);
    }

    void resultLimitFromThePageReachesTheNextRun()
    {
        QTemporaryDir dir;
        const QString file = makeTable(dir);
        m_app->services->connectionManager().addConnection(
            {{"name", "plain"}, {"driver", "QSQLITE"}, {"database", file}});
        QTRY_VERIFY_WITH_TIMEOUT(m_app->services->connectionManager().isConnected(QStringLiteral("plain")), 10000);

        openSettings();
        auto *limit = m_app->find(QStringLiteral("_queryLimit"));
        QVERIFY(limit);
        auto *field = App::findItem(limit, QStringLiteral("_field"));
        press(QStringLiteral("_field"), limit);
        QTest::keyClick(m_app->window, Qt::Key_A, Qt::ControlModifier);
        for (const char c : QByteArray("250"))
            QTest::keyClick(m_app->window, c);
        QTest::keyClick(m_app->window, Qt::Key_Return);
        QCOMPARE(field->property("text").toString(), QStringLiteral("250"));
        QCOMPARE(m_app->services->appSettings().queryLimit(), 250);

        QSignalSpy finished(&m_app->services->queryExecutor(), &QueryExecutor::executionFinished);
        run(QStringLiteral("SELECT * FROM t"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QObject *ws = m_app->workspace();
        QCOMPARE(ws->property("activeConnection").toString(), QStringLiteral("plain"));
        QVERIFY2(ws->property("_executingSql").toString().endsWith(QStringLiteral("LIMIT 251 /* vorla:limit */")),
                 qPrintable(ws->property("_executingSql").toString()));
    }
};

VORLA_TEST_MAIN(TestSettingsWorkspace)
#include "tst_settingsworkspace.moc"
