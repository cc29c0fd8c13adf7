// The workspace's run pipeline in the whole window: the Run button, the
// row-limit clause, parameters, guard and confirmation, the executor's
// outcome in the tab's model, gutter marks, toasts, history and activity log,
// stop, reconnect and retry, on a SQLite file, PostgreSQL, MariaDB and
// Firebird.
// ctest-labels: qml pg mariadb fb keyring ssh
#include "apphost.h"
#include "databaseadapter.h"
#include "testmain.h"
#include "testservices.h"
#include "../connections/firebirdfixture.h"
#include "../connections/serverfixture.h"
#include "../connections/sshfixture.h"
#include "../query/writingobjects.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

using namespace apphost;

namespace {

// Drives the application's real window with clicks and keys, then reads the outcome from the
// workspace's per-tab maps, the executor's result models, the toaster, the history and the log; on
// a server, a session of the fixture confirms what was stored. A case opens connections through
// addConnection, takes the tab's id, puts text in the editor and runs it, with signal spies made
// before the click that they watch. The window, the workspace pointer and one SQLite file are
// shared state: the file lasts for the whole class, while init and cleanup give each case a window
// of its own. Tab ids key the stored outcomes, so a case can still check a tab that is no longer
// shown.
enum ToastType { Info = 0, Success = 1, Warning = 2, Error = 3 };

// A copy of one row of the toaster's model, so that a check can go on comparing after the model
// has changed. The defaults of -1 lie outside ToastType, where 0 already means Info, so a field
// that was never filled cannot pass for a real type.
struct Toast
{
    QString message;
    int type = -1;
    int duration = -1;
};

// The shop file of the end-to-end suites plus an orders table that points at
// items, so that the run has a foreign key to find.
QString makeShop(const QTemporaryDir &dir)
{
    const QString path = makeSqlite(dir);
    {
        // The inner block ends the lives of the handle and the query before removeDatabase is
        // called with the same name. Qt warns that a connection is still in use when a handle
        // outlives it, and open queries on it stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shopfix"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        // This reference to items(id) is the single foreign key in the file. The checks that
        // expect one entry in _fkList count on it, so another REFERENCES here would change those
        // numbers.
        q.exec(QStringLiteral("CREATE TABLE orders (id INTEGER PRIMARY KEY, item_id INTEGER REFERENCES items(id))"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shopfix"));
    return path;
}

// Turns the fixture's parameters into the map that addConnection takes. The result is returned by
// value, and several cases add keys to their copy before connecting: ssl, sslCaCert and schema for
// the PostgreSQL runs, profileId for the guarded connection, sshConfigId for the tunnel.
QVariantMap serverParams(ServerFixture &fx, const QString &name, const QString &driver)
{
    const ConnectionParams p = fx.params(driver);
    return {{"name", name}, {"driver", p.driver}, {"host", p.host}, {"port", p.port},
            {"database", p.database}, {"username", p.username}, {"password", p.password}, {"timeout", 10}};
}

} // namespace

// Qt Test calls the private slots: initTestCase once, then init, the case and cleanup for each
// case and for each row of its _data slot. A row of a table therefore gets a new window and reset
// items too, and no case may count on what an earlier one left open.
class TestPipeline : public QObject
{
    Q_OBJECT

    std::unique_ptr<App> m_app;
    // Borrowed from the running window, not owned. startApp sets it and cleanup clears it before
    // the application is destroyed, so it is valid only between those two calls.
    QObject *m_ws = nullptr;
    // Lives as long as the test object and takes the shop file with it when it is destroyed. It is
    // separate from the application's data folder, which init removes before each case.
    QTemporaryDir m_dir;
    // Path of the one SQLite file, set in initTestCase. Connections with different names, such as
    // shop and shop2, open this same file, so a write through one is seen through the other.
    QString m_shop;

    // Both accessors go through m_app at each call, because the services belong to the window of
    // the current case. A reference or model kept from here must not outlive cleanup.
    QueryExecutor &executor() { return m_app->services->queryExecutor(); }
    ConnectionManager &connections() { return m_app->services->connectionManager(); }

    // A fresh window on the workspace page.
    void startApp()
    {
        // The assignment builds the new App before it would destroy an old one, so two would exist
        // for a moment if cleanup had not already emptied the pointer. The workspace is looked up
        // after start has succeeded, since the rest of the case works through it.
        m_app = std::make_unique<App>();
        QVERIFY(m_app->start());
        m_ws = m_app->workspace();
        QVERIFY(m_ws);
        m_app->clickNamed(QStringLiteral("homeWorkspaceButton"));
        // Waits for the page rather than comparing at once, so the event loop can finish the
        // change that the click began. Later clicks look for the workspace's own controls and need
        // page 1 to be in front.
        QTRY_COMPARE(m_app->page(), 1);
    }

    // Adds a connection (the loaded workspace takes it, on a tab of its own
    // unless the active tab has none) and waits until it is open.
    void addConnection(const QVariantMap &params)
    {
        // The manager is called directly, without the connection dialog, and the opening is
        // awaited by name for up to 20 seconds. A connection that is not meant to open has to be
        // added through connections() instead, as the ODBC case does, or this wait would fail.
        connections().addConnection(params);
        const QString name = params.value("name").toString();
        QTRY_VERIFY_WITH_TIMEOUT(connections().isConnected(name), 20000);
        // Makes sure that the new connection is the active tab's before the case goes on. Cases
        // call tabId() right after this and take the answer as the tab of the connection they have
        // just added.
        QCOMPARE(m_ws->property("activeConnection").toString(), name);
    }

    // With the default an empty profileId is passed along, which stands for a shop without rules.
    // Calls with other names add further connections to the same file, in the order that
    // _switchQueryTab later counts from 0.
    void addShop(const QString &name = QStringLiteral("shop"), const QString &profileId = QString())
    {
        addConnection({{"name", name}, {"driver", "QSQLITE"}, {"database", m_shop}, {"profileId", profileId}});
    }

    // The id is read back from the last entry of the list after adding, so this depends on new
    // profiles being appended at the end. The id is what a connection's profileId refers to; the
    // name plays no part, and one case leaves it empty.
    QString addProfile(const QVariantMap &rules)
    {
        auto &pm = m_app->services->profileManager();
        pm.addProfile(rules);
        return pm.profiles().constLast().toMap().value("id").toString();
    }

    QObject *editor() const { return m_ws->property("queryEditor").value<QObject *>(); }

    // Replaces the text of the current tab's editor in one step, without key events. A case that
    // works with two tabs has to switch first and set the text afterwards, or the text lands in
    // the wrong tab.
    void setSql(const QString &sql) { call(wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql); }

    // Sets the editor text, clicks Run and waits for the run to end.
    void runAndWait(const QString &sql)
    {
        setSql(sql);
        // The spy exists before the click so that a run which ends quickly is still counted, and
        // it is new for each call, so the expected count is 1 whatever ran before.
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 20000);
        // The signal and the running flag are awaited separately, so the next run in a case does
        // not meet one that is still winding down. Use this helper just for runs that reach the
        // executor: a refused run, or one that stops at a dialog, emits no executionFinished and
        // would use up the 20 seconds above.
        QTRY_VERIFY(!executor().running());
    }

    // Follows the tab in front. Cases copy the id into a constant before they add a connection or
    // switch, because afterwards this names another tab.
    int tabId() const { return m_ws->property("_currentTabId").toInt(); }
    // The map's keys are tab ids written as decimal strings. A tab that has never run yields an
    // empty map, from which toInt gives 0 and toBool gives false; a check that must tell "no run"
    // from "failed" asks for isEmpty or contains instead.
    QVariantMap state(int tab) const { return m_ws->property("_tabStateMap").toMap().value(QString::number(tab)).toMap(); }
    // An empty list means that the gutter shows nothing for the tab, which is the expected end of
    // a cancelled run. A finished run leaves one entry with its line and icon.
    QVariantList marks(int tab) const
    {
        return m_ws->property("_tabDecorationMap").toMap().value(QString::number(tab)).toList();
    }
    QString markIcon(const QVariant &mark) const { return mark.toMap().value("icon").toString(); }

    QStringList column(int tab, int col)
    {
        // The executor hands out the model by tab id, so this also reads a tab in the background.
        // The values come as text from the first row to the last; comparing the whole list
        // therefore checks the number of rows and their order as well as their content.
        ResultModel *model = executor().tabResultModel(tab);
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->cellValue(r, col);
        return out;
    }

    QVariantList history() const { return m_app->services->historyManager().entries(); }
    QVariantMap newestHistory() const
    {
        // The history keeps its newest entry first, the opposite of the log below. With no entries
        // an empty map comes back, so a field compared against it reads as an empty string, 0 or
        // false.
        const QVariantList all = history();
        return all.isEmpty() ? QVariantMap() : all.constFirst().toMap();
    }
    QVariantMap newestLog() const
    {
        // The activity log grows at its end, hence constLast here where the history takes
        // constFirst.
        const QVariantList all = m_app->services->logManager().entries();
        return all.isEmpty() ? QVariantMap() : all.constLast().toMap();
    }

    // Takes a snapshot of the toasts that are in the toaster's model at this moment. A missing
    // toaster or model gives an empty list, so a check then fails with an empty dump and does not
    // touch a null pointer.
    QList<Toast> toasts() const
    {
        QList<Toast> out;
        auto *toaster = m_app->find<QObject>(QStringLiteral("workspaceToaster"));
        auto *model = toaster ? toaster->property("_model").value<QAbstractItemModel *>() : nullptr;
        if (!model)
            return out;
        // Role numbers belong to the model and are looked up by name on each call, not written
        // down as constants. On a model without rows the numbers found here are never used.
        const QHash<int, QByteArray> roles = model->roleNames();
        const int message = roles.key("message");
        const int type = roles.key("toastType");
        const int duration = roles.key("duration");
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex i = model->index(r, 0);
            out << Toast{model->data(i, message).toString(), model->data(i, type).toInt(),
                         model->data(i, duration).toInt()};
        }
        return out;
    }
    // Compares text, type and duration together, so a message shown with the wrong colour or for
    // the wrong time does not pass. The cases expect 4000 for Info and Warning, 3500 for Success
    // and 6000 for Error. The whole model is searched; where it matters which toast came last, a
    // case looks at toasts().constLast() itself.
    bool hasToast(const QString &message, int type, int duration) const
    {
        for (const Toast &t : toasts())
            if (t.message == message && t.type == type && t.duration == duration)
                return true;
        return false;
    }
    // For messages whose full wording includes text from the database or its driver. Type and
    // duration must still match exactly; the part of the message may stand anywhere in it.
    bool hasToastWith(const QString &part, int type, int duration) const
    {
        for (const Toast &t : toasts())
            if (t.message.contains(part) && t.type == type && t.duration == duration)
                return true;
        return false;
    }
    // The text that a failed toast check prints, one line per toast, for example "Query cancelled.
    // [0, 4000]" for an Info toast.
    QString toastDump() const
    {
        QStringList out;
        for (const Toast &t : toasts())
            out << QStringLiteral("%1 [%2, %3]").arg(t.message).arg(t.type).arg(t.duration);
        return out.join(QLatin1Char('\n'));
    }

    static QString limited(const QString &sql, int limit = 1000)
    {
        // Builds the text expected after the clause is added: for the default of 1000 it ends in
        // LIMIT 1001. The one row beyond the limit is what can tell a result that just fills the
        // limit from one that was cut. The line break matters as well: behind a text that ends in
        // a "--" comment, a clause on the same line would be part of the comment.
        return sql + QStringLiteral("\nLIMIT %1 /* vorla:limit */").arg(limit + 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The file and its tables are made once for the whole class. init puts the rows of items
        // back before each case, but it creates no tables, so a case that dropped one would break
        // those after it.
        m_shop = makeShop(m_dir);
    }

    // Every case starts from an empty data folder and the shop's three items.
    void init()
    {
        // The folder has to be gone before startApp, the last step here, because the new window
        // loads what it finds there. Checks such as history().isEmpty() and history().size() == 1
        // count on this empty start.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
        // Profiles are kept in the settings and not in the data folder, so they need a removal of
        // their own. A profile left behind could otherwise meet the ids and the last-entry lookup
        // of addProfile.
        QSettings().remove(QStringLiteral("profiles"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reset"));
        db.setDatabaseName(m_shop);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Deleting and inserting with fixed ids undoes whatever the last case did to the rows:
        // changed names, removed rows or the extra row 49 of the stopped run.
        q.exec(QStringLiteral("DELETE FROM items"));
        // The doubled quote is SQL for the value b's. That name and the one that looks like markup
        // are there to show that the grid's model returns text unchanged.
        q.exec(QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'a'), (2, 'b''s'), (3, '<img src=x>')"));
        db.close();
        // Assigning an empty handle lets go of the connection, so that removeDatabase on the next
        // line does not find this variable still holding it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reset"));
        startApp();
    }

    void cleanup()
    {
        // Qt Test runs this after a failed case too. The borrowed pointer goes first, then the
        // window with its services, so that nothing still has the shop file or the data folder in
        // use when the next init resets them.
        m_ws = nullptr;
        m_app.reset();
    }

    // The main road on SQLite: rows and columns in the tab's model, the state,
    // the success mark, the table name, the foreign keys, the history entry
    // with the clause and the QUERY log entry.
    void sqliteRunStoresTheOutcome()
    {
        addShop();
        const int tab = tabId();
        const QString sql = QStringLiteral("SELECT id, name FROM items ORDER BY id");
        runAndWait(sql);

        ResultModel *model = executor().tabResultModel(tab);
        QCOMPARE(model->columnNames(), (QStringList{"id", "name"}));
        QCOMPARE(column(tab, 1), (QStringList{"a", "b's", "<img src=x>"}));
        // _executingSql holds the text as it was sent, with LIMIT 1001 at its end. The history
        // below must show the text as written, so the two are compared with different values on
        // purpose.
        QCOMPARE(m_ws->property("_executingSql").toString(), limited(sql));
        const QVariantMap st = state(tab);
        QCOMPARE(st.value("success").toBool(), true);
        QCOMPARE(st.value("rowCount").toInt(), 3);
        QCOMPARE(st.value("error").toString(), QString());
        // Three rows are far below the limit of 1000, so the result counts as complete.
        QCOMPARE(st.value("truncated").toBool(), false);
        QCOMPARE(m_ws->property("_rowCount").toInt(), 3);

        const QVariantList decs = marks(tab);
        QCOMPARE(decs.size(), 1);
        QCOMPARE(decs.at(0).toMap().value("line").toInt(), 1);
        QCOMPARE(markIcon(decs.at(0)), QStringLiteral("\ue184")); // check circle
        QCOMPARE(m_ws->property("_tabTableMap").toMap().value(QString::number(tab)).toString(), QStringLiteral("items"));

        // The foreign keys are kept for one connection at a time, under its name. The single entry
        // is the reference from orders to items made in makeShop.
        QCOMPARE(m_ws->property("_fkConn").toString(), QStringLiteral("shop"));
        QCOMPARE(m_ws->property("_fkList").toList().size(), 1);

        const QVariantMap h = newestHistory();
        QCOMPARE(h.value("connectionName").toString(), QStringLiteral("shop"));
        // The text as written: the program's clause is no part of it.
        QCOMPARE(h.value("sql").toString(), sql);
        QCOMPARE(h.value("success").toBool(), true);
        QCOMPARE(h.value("rowCount").toInt(), 3);

        const QVariantMap log = newestLog();
        QCOMPARE(log.value("category").toString(), QStringLiteral("QUERY"));
        QCOMPARE(log.value("level").toString(), QStringLiteral("info"));
        // The durations differ from run to run, so the pattern fixes just the wording, the row
        // count and the two parts of the time.
        QVERIFY2(QRegularExpression(QStringLiteral("^3 rows retrieved in .+ \\(execution: .+, fetching: .+\\)$"))
                     .match(log.value("message").toString()).hasMatch(),
                 qPrintable(log.value("message").toString()));
        QCOMPARE(log.value("detail").toMap().value("sql").toString(), limited(sql));

        // A write: rows affected in the history; the foreign keys are not fetched again.
        m_ws->setProperty("_fkList", QVariantList{QStringLiteral("kept")});
        // The condition matches ids 1 and 2, hence the 2 in the history: for a write, rowCount is
        // the number of rows changed. The table name remembered for the tab also becomes empty,
        // because an UPDATE names no table whose rows are on show.
        runAndWait(QStringLiteral("UPDATE items SET name = name || '!' WHERE id < 3"));
        QCOMPARE(newestHistory().value("rowCount").toInt(), 2);
        QCOMPARE(newestHistory().value("sql").toString(), QStringLiteral("UPDATE items SET name = name || '!' WHERE id < 3"));
        QCOMPARE(m_ws->property("_fkList").toList(), QVariantList{QStringLiteral("kept")});
        QCOMPARE(m_ws->property("_tabTableMap").toMap().value(QString::number(tab)).toString(), QString());

        // A failed run: error toast, state, failure mark on the start line, a failed history entry.
        runAndWait(QStringLiteral("SELECT nope FROM items"));
        QVERIFY2(hasToastWith(QStringLiteral("no such column: nope"), Error, 6000), qPrintable(toastDump()));
        QCOMPARE(state(tab).value("success").toBool(), false);
        QVERIFY(state(tab).value("error").toString().contains("no such column"));
        QCOMPARE(m_ws->property("_lastError").toString(), state(tab).value("error").toString());
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue4f8")); // x circle
        QCOMPARE(marks(tab).at(0).toMap().value("line").toInt(), 1);
        QCOMPARE(newestHistory().value("success").toBool(), false);

        // A second connection: its own foreign keys.
        addShop(QStringLiteral("shop2"));
        // shop2 has a tab of its own, and its name differs from the one in _fkConn, which makes
        // this run fetch the keys again. The planted "kept" gives way to a list with one real
        // entry.
        runAndWait(QStringLiteral("SELECT 1"));
        QCOMPARE(m_ws->property("_fkConn").toString(), QStringLiteral("shop2"));
        QCOMPARE(m_ws->property("_fkList").toList().size(), 1);
    }

    void rowLimitClause_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("sent");
        // Stands for "sent exactly as written" and is turned back into the row's own text in
        // rowLimitClause. It saves repeating the statement in the rows that must stay untouched.
        const QString same = QStringLiteral("<same>");
        // Trailing semicolons have to go, since a LIMIT placed behind one would no longer belong
        // to the SELECT.
        QTest::newRow("semicolons dropped") << "SELECT * FROM t;;" << 1000 << limited("SELECT * FROM t");
        QTest::newRow("lower case") << "select 1" << 1000 << limited("select 1");
        // The white space around the text is trimmed before the clause is added, and a picked
        // limit of 50 is sent as LIMIT 51.
        QTest::newRow("picked limit") << "  SELECT 1  \n" << 50 << limited("SELECT 1", 50);
        QTest::newRow("with select") << "WITH a AS (SELECT 1) SELECT * FROM a" << 1000
                                     << limited("WITH a AS (SELECT 1) SELECT * FROM a");
        QTest::newRow("with delete, no select") << "WITH a AS (DELETE FROM t RETURNING id) DELETE FROM u" << 1000 << same;
        // A text that opens with WITH and writes anywhere inside is left alone, even when it ends
        // in a SELECT: the clause is for reads, and the row before and the row after this one show
        // the same rule for DELETE and INSERT.
        QTest::newRow("with delete, select") << "WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d" << 1000 << same;
        QTest::newRow("with insert select") << "WITH s AS (SELECT 1 AS x) INSERT INTO t SELECT x FROM s" << 1000 << same;
        // SELECT INTO fills a new table. A clause here would cut the copy short instead of
        // limiting what the grid shows.
        QTest::newRow("select into") << "SELECT * INTO backup FROM t" << 1000 << same;
        // The opening word and a LIMIT of the text's own are read from its
        // code: a comment before the SELECT, and a LIMIT inside a literal or a
        // comment, leave it a read to cap.
        QTest::newRow("leading comment") << "-- top\nSELECT 1" << 1000 << limited("-- top\nSELECT 1");
        QTest::newRow("own limit") << "SELECT * FROM t LIMIT 5" << 1000 << same;
        QTest::newRow("own limit offset") << "SELECT * FROM t limit 5 offset 10" << 1000 << same;
        // The statement's own LIMIT counts even when its number is still a parameter, in the named
        // form here and in the positional form of the next row.
        QTest::newRow("limit parameter") << "SELECT * FROM t LIMIT :n" << 1000 << same;
        QTest::newRow("limit positional") << "SELECT * FROM t LIMIT $1" << 1000 << same;
        QTest::newRow("limit in a literal") << "SELECT 'LIMIT 5'" << 1000 << limited("SELECT 'LIMIT 5'");
        QTest::newRow("limit in a comment") << "SELECT 1 -- LIMIT 5\nFROM t" << 1000
                                            << limited("SELECT 1 -- LIMIT 5\nFROM t");
        QTest::newRow("select in a comment") << "/* SELECT */ SHOW TABLES" << 1000 << same;
        QTest::newRow("no limit") << "SELECT * FROM t" << 0 << same;
        QTest::newRow("two statements") << "SELECT 1; SELECT 2" << 1000 << same;
        QTest::newRow("insert") << "INSERT INTO t VALUES (1)" << 1000 << same;
        // A text that already carries the program's clause gets a new one in its place, not a
        // second one: LIMIT 51 goes and LIMIT 1001 comes.
        QTest::newRow("marked again") << limited("SELECT 1", 50) << 1000 << limited("SELECT 1");
        // Limits of 5 and 7 give a text that ends in LIMIT 6 and LIMIT 8, each with the marker.
        // Both are taken off, together with the spaces behind them, before LIMIT 101 is added for
        // the picked 100.
        QTest::newRow("stacked marks") << limited(limited("SELECT 1", 5), 7) + "  " << 100 << limited("SELECT 1", 100);
        // With a limit of 0 no clause is added, but an old marked one is still removed.
        QTest::newRow("marked, no limit") << limited("SELECT 1") << 0 << "SELECT 1";
        // The marker counts as the program's own clause only at the end of the text and behind a
        // LIMIT. In the middle it is an ordinary comment and stays.
        QTest::newRow("marker mid-text") << "SELECT 1 /* vorla:limit */ FROM t" << 1000
                                         << limited("SELECT 1 /* vorla:limit */ FROM t");
    }

    // The clause the sending step adds, for a SQLite connection.
    void rowLimitClause()
    {
        QFETCH(QString, sql);
        QFETCH(int, limit);
        QFETCH(QString, sent);
        addShop();
        // The limit is picked first because _applyLimit takes it from the pipeline and not as an
        // argument. The connection's name is passed so that the driver can decide about the
        // clause. Nothing is run; the table names in the rows need not exist.
        call(wsPart(m_ws, "pipeline"), "pickLimit", limit);
        QCOMPARE(call(m_ws, "_applyLimit", sql, QStringLiteral("shop")).toString(), sent == "<same>" ? sql : sent);
    }

    // Other drivers get no clause: the executor's cap alone applies.
    void rowLimitClauseOnlyForKnownDialects()
    {
        addShop();
        // Added through the manager and not through addConnection, which would wait for a
        // connection that leads nowhere. The check needs just the entry and its driver name. The
        // second comparison shows that the result depends on the connection named in the call and
        // not on the active tab.
        connections().addConnection({{"name", "odbc"}, {"driver", "QODBC"}, {"database", "DSN=nowhere"}});
        QCOMPARE(call(m_ws, "_applyLimit", QStringLiteral("SELECT 1"), QStringLiteral("odbc")).toString(),
                 QStringLiteral("SELECT 1"));
        QCOMPARE(call(m_ws, "_applyLimit", QStringLiteral("SELECT 1"), QStringLiteral("shop")).toString(),
                 limited("SELECT 1"));
    }

    void tableAndErrorLine_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("plain") << "SELECT * FROM users WHERE id = 1" << "users";
        // The program's clause at the end must not hide the table, since the text that was sent
        // carries it, and the quotes around the name are not part of the answer.
        QTest::newRow("backticks with clause") << limited("select * from `users`") << "users";
        QTest::newRow("double quotes") << "SELECT * FROM \"users\"\n" << "users";
        // An empty answer means that no table is inferred. A name with a schema in front falls
        // under that, as do a text that still has its semicolon and a statement that is no SELECT.
        QTest::newRow("qualified") << "SELECT * FROM public.users" << "";
        QTest::newRow("semicolon") << "SELECT * FROM users;" << "";
        QTest::newRow("not a select") << "DELETE FROM users" << "";
        // The inner SELECT has no FROM of its own, so the first FROM in the text is already the
        // outer one and gives orders.
        QTest::newRow("later from") << "SELECT (SELECT 1) AS a FROM orders" << "orders";
    }

    // Checks the inferred table alone; the line number of an error has its own table of rows in
    // errorLineOfAMessage. The function works on text and is called without a connection.
    void tableAndErrorLine()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QCOMPARE(call(m_ws, "_inferTable", sql).toString(), table);
    }

    void errorLineOfAMessage_data()
    {
        QTest::addColumn<QString>("message");
        // The column is a QVariant and not an int so that a row can say "no line" with an invalid
        // value, which no number could express.
        QTest::addColumn<QVariant>("line");
        QTest::newRow("sqlite style") << "syntax error at line 2" << QVariant(2);
        // The word is found in capitals too, and the number is taken whole: 12, not 1.
        QTest::newRow("postgres style") << "ERROR:  column \"x\" does not exist\nLINE 12: x" << QVariant(12);
        // Any white space may stand between the word and its number, here a tab, and the first
        // match wins: 7 is returned although 9 follows.
        QTest::newRow("tab") << "near line\t7 and line 9" << QVariant(7);
        QTest::newRow("no line") << "no such table: t" << QVariant();
        // The letters "line" inside "pipeline" do not count, so the 3 behind them is not mistaken
        // for a line.
        QTest::newRow("word inside another") << "pipeline 3 failed" << QVariant();
    }

    void errorLineOfAMessage()
    {
        QFETCH(QString, message);
        QFETCH(QVariant, line);
        const QVariant got = call(m_ws, "_parseErrorLine", message);
        // A JavaScript function can answer with null or with undefined, and they reach C++ as a
        // null and as an invalid QVariant. Both are accepted as "no line".
        if (line.isValid())
            QCOMPARE(got.toInt(), line.toInt());
        else
            QVERIFY2(got.isNull() || !got.isValid(), qPrintable(got.toString()));
    }

    // Runs that do not succeed, on SQLite, say what happened: an error at
    // the 500th row of a result shows the error and no row count beside it;
    // Stop interrupts a statement that would never end by itself, and the
    // run reads as cancelled, with the INSERT before it done.
    void unfinishedRunsSayWhatHappened()
    {
        addShop();
        const int tab = tabId();
        QObject *status = m_app->find<QObject>(QStringLiteral("workspaceStatusBar"));
        // Reads the status bar at the time of the call, so the same helper serves after the failed
        // run and after the cancelled one.
        auto centre = [&] {
            QStringList texts;
            for (const QVariant &item : status->property("centerItems").toList())
                texts << item.toMap().value("text").toString();
            return texts;
        };
        // SQLite's abs has no positive counterpart for the smallest 64-bit integer and raises
        // "integer overflow". The CASE reaches it at i = 500, after 499 rows have been produced,
        // so a row count of 0 in the state proves that the rows read before the error are not
        // reported as a result.
        runAndWait(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                  "SELECT i, CASE WHEN i = 500 THEN abs(-9223372036854775808) ELSE i END AS v FROM n"));
        QCOMPARE(state(tab).value("success").toBool(), false);
        QCOMPARE(state(tab).value("rowCount").toInt(), 0);
        QVERIFY2(state(tab).value("error").toString().contains(QStringLiteral("integer overflow")),
                 qPrintable(state(tab).value("error").toString()));
        QVERIFY(m_app->find(QStringLiteral("errorState"))->isVisible());
        QVERIFY(!m_app->find(QStringLiteral("summaryRows"))->isVisible());
        QVERIFY2(!centre().join(' ').contains(QStringLiteral("row")), qPrintable(centre().join(' ')));

        // Two statements, so no row-limit clause is added. The INSERT ends at once; the recursion
        // has no WHERE to end it and count(*) returns no row before it does, so only Stop can
        // finish the run.
        setSql(QStringLiteral("INSERT INTO items (id, name) VALUES (49, 'begun'); "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n"));
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        m_app->clickNamed(QStringLiteral("runButton"));
        QVERIFY(executor().running());
        // A connection of the test's own, separate from the application's, so that it sees just
        // what the run has committed to the file.
        QSqlDatabase peek = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        peek.setDatabaseName(m_shop);
        QVERIFY(peek.open());
        auto begun = [&] {
            QSqlQuery q(peek);
            return q.exec(QStringLiteral("SELECT count(*) FROM items WHERE id = 49")) && q.next() && q.value(0).toInt() == 1;
        };
        // Row 49 becomes visible to the second connection once the INSERT is done. Waiting for it
        // makes sure that Stop comes after the first statement has taken effect, and not before
        // the run has begun its work.
        QTRY_VERIFY_WITH_TIMEOUT(begun(), 10000);
        m_app->clickNamed(QStringLiteral("runButton")); // Stop
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 30000);
        // Each query in begun is a local that is gone when the lambda returns, so closing the
        // connection and dropping the handle are enough before the name is removed.
        peek.close();
        peek = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        // A cancelled run has its own flag and an empty error. That is what keeps the error view
        // hidden, leaves the gutter without a mark and makes the closing toast an Info.
        QCOMPARE(state(tab).value("cancelled").toBool(), true);
        QCOMPARE(state(tab).value("error").toString(), QString());
        QCOMPARE(centre(), QStringList{QStringLiteral("Cancelled")});
        QVERIFY(!m_app->find(QStringLiteral("errorState"))->isVisible());
        QCOMPARE(m_app->find(QStringLiteral("emptyTitle"))->property("text").toString(), QStringLiteral("Query cancelled."));
        QCOMPARE(marks(tab), QVariantList());
        QVERIFY2(hasToast(QStringLiteral("Query cancelled."), Info, 4000), qPrintable(toastDump()));
    }

    // Refused runs: a toast each, nothing sent.
    void refusalsShowTheirToasts()
    {
        // A tab without a connection.
        QCOMPARE(m_ws->property("activeConnection").toString(), QString());
        // Covers the whole case: the count is still 0 at its end, so none of the refusals in
        // between reached the executor.
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
        call(m_ws, "_runQuery");
        QVERIFY2(hasToast(QStringLiteral("This tab has no connection."), Warning, 4000), qPrintable(toastDump()));

        // A tab whose connection is not in the workspace.
        addShop();
        // Opens a tab for a name that was never added as a connection. The message therefore
        // differs from that of a tab with no connection at all.
        call(m_ws, "_newQueryTab", QStringLiteral("prod"));
        call(m_ws, "_runQuery");
        QVERIFY2(hasToast(QStringLiteral("'prod' is not available in this workspace."), Warning, 4000),
                 qPrintable(toastDump()));

        // The guard: a read-only profile refuses a write with its message.
        const QString readOnly = addProfile({{"name", ""}, {"readOnly", true}});
        addShop(QStringLiteral("guarded"), readOnly);
        // The write stands behind a SELECT, so the guard has to look at the whole text and not
        // just at its first statement.
        setSql(QStringLiteral("SELECT 1;\nDELETE FROM items"));
        // _executingSql is set when a text is sent. Comparing it with its value from before the
        // click shows that the refusal came before that step.
        const QString before = m_ws->property("_executingSql").toString();
        m_app->clickNamed(QStringLiteral("runButton"));
        QVERIFY2(hasToast(QStringLiteral("This connection is in read-only mode. Write operations are not permitted."),
                          Error, 6000),
                 qPrintable(toastDump()));
        QCOMPARE(m_ws->property("_executingSql").toString(), before);
        QCOMPARE(started.size(), 0);
        QVERIFY(history().isEmpty());

        // An empty editor: marks cleared, nothing else.
        const QVariantMap stale{{QString::number(tabId()), QVariantList{QVariantMap{{"line", 3}}}}};
        QMetaObject::invokeMethod(wsPart(m_ws, "workspaceTabs"), "setView",
                                  Q_ARG(QVariant, QStringLiteral("decorations")), Q_ARG(QVariant, stale));
        setSql(QStringLiteral("  \n "));
        m_app->clickNamed(QStringLiteral("runButton"));
        QCOMPARE(marks(tabId()).size(), 0);
        QVERIFY(!state(tabId()).contains("success"));
        QCOMPARE(started.size(), 0);
        QVERIFY(history().isEmpty());
    }

    // A profile's confirmation: the dialog with the guard's messages; cancel
    // sends nothing; a double click on "Run anyway" sends one run.
    void confirmationSendsOnce()
    {
        const QString careful = addProfile({{"name", "careful"}, {"confirmDelete", true},
                                            {"confirmUpdateWithoutWhere", true}});
        addShop(QStringLiteral("shop"), careful);
        // Each rule of the profile is met by one statement. The DELETE asks for confirmation
        // although it has a WHERE; the UPDATE asks because it has none. The dialog shows both
        // messages, one per line, in the order of the statements.
        setSql(QStringLiteral("DELETE FROM items WHERE id = 1; UPDATE items SET name = 'x'"));
        m_app->clickNamed(QStringLiteral("runButton"));
        auto *dialog = m_app->find<QObject>(QStringLiteral("confirmDialog"));
        QVERIFY(dialog);
        QVERIFY(dialog->property("isOpen").toBool());
        QCOMPARE(dialog->property("dialogTitle").toString(), QStringLiteral("Confirm action"));
        QCOMPARE(dialog->property("confirmText").toString(), QStringLiteral("Run anyway"));
        QCOMPARE(dialog->property("isDestructive").toBool(), true);
        QCOMPARE(dialog->property("dialogMessage").toString(),
                 QStringLiteral("You are about to run a DELETE statement. This may permanently remove rows.\n"
                                "This UPDATE has no WHERE clause and will affect every row in the table."));
        m_app->click(App::findItem(qobject_cast<QQuickItem *>(dialog), QStringLiteral("_cancelButton")));
        QVERIFY(!dialog->property("isOpen").toBool());
        // Nothing signals that a run did not happen, so the case gives a late one a moment to
        // appear before it looks at the history.
        QTest::qWait(100);
        QVERIFY(history().isEmpty());

        setSql(QStringLiteral("DELETE FROM items WHERE id = 1"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY(dialog->property("isOpen").toBool());
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        auto *confirm = App::findItem(qobject_cast<QQuickItem *>(dialog), QStringLiteral("_confirmButton"));
        QVERIFY(confirm);
        // The simulated mouse event takes a position in the window, so the middle of the button is
        // converted from the button's own coordinates.
        const QPoint at = confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint();
        QTest::mouseDClick(m_app->window, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // The first run has ended by now; the extra wait gives a second run from the other click
        // time to show itself. It would raise the count to 2 and add a history entry with 0 rows,
        // since row 1 is already gone.
        QTest::qWait(300);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(history().size(), 1);
        QCOMPARE(newestHistory().value("rowCount").toInt(), 1);
    }

    // Reconnect and retry: a closed connection reopens and the read runs; so
    // does a write that never reached the server, once; an error that only
    // looks like a lost connection is shown at once.
    void retryRules()
    {
        addShop();
        const int tab = tabId();
        // Made after addShop, so the first opening is not counted. From here the number stands for
        // reopenings: 1 after the read, 2 after the write.
        QSignalSpy opened(&connections(), &ConnectionManager::connectionOpened);
        connections().closeConnection(QStringLiteral("shop"));
        QVERIFY(!connections().isConnected(QStringLiteral("shop")));
        setSql(QStringLiteral("SELECT name FROM items ORDER BY id"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QVERIFY2(hasToast(QStringLiteral("Connection lost — reconnecting…"), Warning, 4000), qPrintable(toastDump()));
        QTRY_VERIFY_WITH_TIMEOUT(opened.size() == 1, 10000);
        QVERIFY2(hasToast(QStringLiteral("Reconnected. Retrying query…"), Success, 3500), qPrintable(toastDump()));
        // The finished retry is recognised by its history entry. The run that found the connection
        // closed leaves none, so the count goes from 0 straight to 1.
        QTRY_VERIFY_WITH_TIMEOUT(history().size() == 1, 10000);
        QCOMPARE(newestHistory().value("success").toBool(), true);
        QCOMPARE(column(tab, 0), (QStringList{"a", "b's", "<img src=x>"}));
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue184"));
        QVERIFY(!m_ws->property("_reconnectRetryPending").toBool());

        // A write on a closed connection never reached the server: the
        // connection opens first and the write runs once.
        connections().closeConnection(QStringLiteral("shop"));
        // Appending a sign makes a repeated write visible: sent once, the name a becomes a+, sent
        // twice it would be a++. The SELECT below reads it back.
        setSql(QStringLiteral("UPDATE items SET name = name || '+' WHERE id = 1"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QVERIFY2(hasToast(QStringLiteral("Connection lost — reconnecting…"), Warning, 4000), qPrintable(toastDump()));
        QTRY_VERIFY_WITH_TIMEOUT(opened.size() == 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(history().size() == 2, 10000);
        QCOMPARE(newestHistory().value("success").toBool(), true);
        QCOMPARE(newestHistory().value("rowCount").toInt(), 1);
        QVERIFY(!m_ws->property("_reconnectRetryPending").toBool());
        runAndWait(QStringLiteral("SELECT name FROM items WHERE id = 1"));
        QCOMPARE(column(tab, 0), QStringList{QStringLiteral("a+")});

        // "connections_log" holds "connect", but the connection is open: shown at once.
        connections().reconnect(QStringLiteral("shop"));
        QTRY_VERIFY_WITH_TIMEOUT(connections().isConnected(QStringLiteral("shop")), 10000);
        runAndWait(QStringLiteral("SELECT * FROM connections_log"));
        QVERIFY2(hasToastWith(QStringLiteral("no such table: connections_log"), Error, 6000), qPrintable(toastDump()));
        QVERIFY(!m_ws->property("_reconnectRetryPending").toBool());
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue4f8"));
        QCOMPARE(newestHistory().value("success").toBool(), false);

        // With auto-reconnect off a lost connection is an ordinary error.
        m_app->services->appSettings().setAutoReconnect(false);
        connections().closeConnection(QStringLiteral("shop"));
        setSql(QStringLiteral("SELECT 1"));
        m_app->clickNamed(QStringLiteral("runButton"));
        // With auto-reconnect off there is no event to wait for, so a fixed pause gives an
        // unwanted reopening time to happen. The count of openings must still be 2.
        QTest::qWait(200);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(toasts().constLast().message, QStringLiteral("No active connection: shop"));
        QCOMPARE(toasts().constLast().type, int(Error));
        QVERIFY(!m_ws->property("_reconnectRetryPending").toBool());
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue4f8"));
        // The four entries are the retried read, the retried write, the SELECT that checked it and
        // the failed read of connections_log.
        QCOMPARE(history().size(), 4); // no executionFinished, no entry
        // Switched on again because the next step depends on a retry being pending.
        m_app->services->appSettings().setAutoReconnect(true);

        // A refused run while a retry is pending leaves the retry as it was.
        const QString readOnly = addProfile({{"name", "ro"}, {"readOnly", true}});
        addShop(QStringLiteral("guarded"), readOnly);
        connections().closeConnection(QStringLiteral("guarded"));
        setSql(QStringLiteral("SELECT 42 AS answer"));
        m_app->clickNamed(QStringLiteral("runButton"));
        // The flag is up as soon as the click returns. The DELETE below is clicked without waiting
        // for the reconnect, so that it meets the pending retry.
        QVERIFY(m_ws->property("_reconnectRetryPending").toBool());
        setSql(QStringLiteral("DELETE FROM items"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QVERIFY2(hasToast(QStringLiteral("This connection is in read-only mode. Write operations are not permitted."),
                          Error, 6000),
                 qPrintable(toastDump()));
        // The fifth entry must be the SELECT, although the editor held the DELETE when the
        // connection came back. The retry uses the text and the connection kept from its own run
        // and does not read the editor again.
        QTRY_VERIFY_WITH_TIMEOUT(history().size() == 5, 10000);
        QCOMPARE(newestHistory().value("sql").toString(), QStringLiteral("SELECT 42 AS answer"));
        QCOMPARE(newestHistory().value("connectionName").toString(), QStringLiteral("guarded"));
    }

    // A reconnect that fails: its toast, and the running mark gives way.
    void reconnectFailureEndsTheRun()
    {
        addConnection({{"name", "shop"}, {"driver", "QSQLITE"}, {"database", m_shop}});
        // The file goes away and its folder cannot be written: the reopen fails.
        QTemporaryDir gone;
        // The folder "sub" is never created. SQLite creates a missing file but no missing folder,
        // so opening this path fails on any system.
        const QString path = gone.filePath(QStringLiteral("sub/none.sqlite"));
        // The entry keeps its name, so the tab still points at it. The wait on the next line is
        // needed because the run below has to find the connection closed.
        connections().updateConnection(QStringLiteral("shop"), {{"name", "shop"}, {"driver", "QSQLITE"},
                                                                {"database", path}});
        QTRY_VERIFY_WITH_TIMEOUT(!connections().isConnected(QStringLiteral("shop")), 10000);
        const int tab = tabId();
        setSql(QStringLiteral("SELECT 1"));
        m_app->clickNamed(QStringLiteral("runButton"));
        // The pending flag falls when the attempt is over, whichever way it ended. Neither
        // executionFinished nor connectionOpened can be awaited here.
        QTRY_VERIFY_WITH_TIMEOUT(!m_ws->property("_reconnectRetryPending").toBool(), 10000);
        bool found = false;
        // The reason behind the prefix comes from the driver, so just the start of the message is
        // fixed. hasToastWith would also accept the words in the middle of a message, which is why
        // the list is searched here.
        for (const Toast &t : toasts())
            found = found || (t.message.startsWith(QStringLiteral("Reconnect failed: ")) && t.type == Error
                              && t.duration == 6000);
        QVERIFY2(found, qPrintable(toastDump()));
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue4f8"));
        // Where the rows would be, the reason there are none.
        QVERIFY2(state(tab).value("error").toString().startsWith(QStringLiteral("Reconnect failed: ")),
                 qPrintable(state(tab).value("error").toString()));
        QVERIFY(m_app->find(QStringLiteral("errorState"))->isVisible());
    }

    // PostgreSQL: stop, the running refusal, the error line of a selection,
    // ssl, the default schema, a transaction left open, a password kept out
    // of the history, and the outcome of a run whose tab is no longer shown.
    void postgresRuns()
    {
        VORLA_REQUIRE_SERVICE("pg");
        ServerFixture fx("pg");
        QVERIFY2(fx.create(), qPrintable(fx.error()));
        // The table lies in the schema app, so the unqualified name t in the runs below resolves
        // only when the connection's schema setting works. Roles belong to the whole PostgreSQL
        // server and not to one database, so one left by an aborted run is dropped before it is
        // created.
        QVERIFY2(fx.run({QStringLiteral("CREATE SCHEMA app"),
                         QStringLiteral("CREATE TABLE app.t (id int PRIMARY KEY, v text)"),
                         QStringLiteral("INSERT INTO app.t VALUES (1, 'one')"),
                         QStringLiteral("DROP ROLE IF EXISTS pipeline_tmp"),
                         QStringLiteral("CREATE ROLE pipeline_tmp")}),
                 qPrintable(fx.error()));
        QVariantMap params = serverParams(fx, QStringLiteral("pg"), QStringLiteral("QPSQL"));
        params.insert("ssl", true);
        params.insert("sslCaCert", TestServices::value("CA"));
        params.insert("schema", "app");
        addConnection(params);
        const int tab = tabId();

        // Asks the server about the application's own session, so the answer shows that the
        // connection is really encrypted and not just configured to be.
        runAndWait(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
        QCOMPARE(column(tab, 0), QStringList{QStringLiteral("true")});
        runAndWait(QStringLiteral("SELECT current_schema()"));
        QCOMPARE(column(tab, 0), QStringList{QStringLiteral("app")});

        // A transaction left open is rolled back and the run fails.
        runAndWait(QStringLiteral("BEGIN; UPDATE t SET v = 'changed' WHERE id = 1"));
        const QString rollback = QStringLiteral("The transaction left open by this run was rolled back. "
                                                "Finish it with COMMIT or ROLLBACK in the same run.");
        QVERIFY2(hasToast(rollback, Error, 6000), qPrintable(toastDump()));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT v FROM app.t WHERE id = 1")).toString(), QStringLiteral("one"));

        // Stop: the info toast at once; the server cancels the statement at
        // once, and the run reads as cancelled, not as failed.
        const QString marker = QStringLiteral("vorla_stop_") + QString::number(tab);
        const QString stopped = QStringLiteral("SELECT pg_sleep(20) AS %1; SELECT 1").arg(marker);
        setSql(stopped);
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        m_app->clickNamed(QStringLiteral("runButton"));
        QVERIFY(executor().running());
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue66a")); // spinner
        QVERIFY(marks(tab).at(0).toMap().value("spin").toBool());
        // Called directly because the button now means Stop and a click would end the run instead
        // of asking for a second one.
        call(m_ws, "_runQuery");
        QVERIFY2(hasToast(QStringLiteral("A query is already running — stop it or wait for it to finish."), Warning, 4000),
                 qPrintable(toastDump()));
        const auto activeRuns = [&] {
            // The counting session is left out, because its own query contains the marker and
            // would otherwise always be found.
            return fx.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                            "AND state = 'active' AND position('%1' IN query) > 0").arg(marker)).toInt();
        };
        // Stop is pressed after the server reports the statement as active. Pressed earlier, it
        // could end the run before anything had reached the server, and the cancellation would not
        // be tested.
        QTRY_COMPARE_WITH_TIMEOUT(activeRuns(), 1, 10000);
        m_app->clickNamed(QStringLiteral("runButton")); // shows Stop now
        QVERIFY2(hasToast(QStringLiteral("Stopping — the server is asked to cancel the statement."), Info, 4000),
                 qPrintable(toastDump()));
        QTRY_COMPARE_WITH_TIMEOUT(activeRuns(), 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 15000);
        QVERIFY2(hasToast(QStringLiteral("Query cancelled."), Info, 4000), qPrintable(toastDump()));
        // The same words with the Error type would mean that the cancelled statement had been
        // treated as a failure as well.
        QVERIFY2(!hasToast(QStringLiteral("Query cancelled."), Error, 6000), qPrintable(toastDump()));
        QCOMPARE(marks(tab), QVariantList());
        QCOMPARE(state(tab).value("success").toBool(), false);
        QCOMPARE(state(tab).value("cancelled").toBool(), true);
        QCOMPARE(state(tab).value("error").toString(), QString());
        const QVariantList centre = m_app->find<QObject>(QStringLiteral("workspaceStatusBar"))->property("centerItems").toList();
        QCOMPARE(centre.size(), 1);
        QCOMPARE(centre.at(0).toMap().value("text").toString(), QStringLiteral("Cancelled"));
        QCOMPARE(m_app->find(QStringLiteral("emptyTitle"))->property("text").toString(), QStringLiteral("Query cancelled."));
        QVERIFY(!m_app->find(QStringLiteral("errorState"))->isVisible());
        QCOMPARE(newestHistory().value("success").toBool(), false);
        QCOMPARE(newestHistory().value("sql").toString(), stopped);

        // An UPDATE stopped in time changes nothing.
        setSql(QStringLiteral("UPDATE t SET v = '%1' WHERE id = 1 AND (SELECT true FROM pg_sleep(20))").arg(marker));
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_COMPARE_WITH_TIMEOUT(activeRuns(), 1, 10000);
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_COMPARE_WITH_TIMEOUT(activeRuns(), 0, 10000);
        // The spy is still the one from the first stopped run, so the second end brings it to 2.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 2, 15000);
        QCOMPARE(state(tab).value("cancelled").toBool(), true);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT v FROM app.t WHERE id = 1")).toString(), QStringLiteral("one"));

        // Secrets: no history entry, the log's text masked; a quoted word is not a secret.
        const int before = history().size();
        runAndWait(QStringLiteral("ALTER ROLE pipeline_tmp PASSWORD 'x'"));
        QCOMPARE(state(tab).value("success").toBool(), true);
        QCOMPARE(history().size(), before);
        const QString masked = newestLog().value("detail").toMap().value("sql").toString();
        QVERIFY2(masked.contains("'***'") && !masked.contains("'x'"), qPrintable(masked));
        // Here the word stands inside a literal and sets no password, so the statement is kept in
        // the history unmasked.
        runAndWait(QStringLiteral("SELECT 'PASSWORD'"));
        QCOMPARE(newestHistory().value("sql").toString(), QStringLiteral("SELECT 'PASSWORD'"));
        fx.run({QStringLiteral("DROP ROLE IF EXISTS pipeline_tmp")});

        // A run keeps its own tab: switching away while it runs changes nothing.
        addShop();
        // _switchQueryTab takes the position of a tab and not its id. addShop has put the second
        // tab in front, so position 0 leads back to the PostgreSQL tab, as the next line confirms.
        call(m_ws, "_switchQueryTab", 0);
        QCOMPARE(tabId(), tab);
        const int other = m_ws->property("_queryTabs").toList().at(1).toMap().value("id").toInt();
        // The half second keeps the run alive while the tab is switched. The 7 is in column 1,
        // behind the column of the sleep.
        setSql(QStringLiteral("SELECT pg_sleep(0.5), 7 AS seven"));
        QSignalSpy again(&executor(), &QueryExecutor::executionFinished);
        m_app->clickNamed(QStringLiteral("runButton"));
        call(m_ws, "_switchQueryTab", 1);
        QCOMPARE(tabId(), other);
        QTRY_VERIFY_WITH_TIMEOUT(again.size() == 1, 10000);
        QCOMPARE(column(tab, 1), QStringList{QStringLiteral("7")});
        QCOMPARE(state(tab).value("rowCount").toInt(), 1);
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue184"));
        // The tab in front during the end of the run must have received nothing: no state and no
        // mark. The grid shows that tab's own model, while the rows went to the model of the tab
        // that started the run.
        QVERIFY(state(other).isEmpty());
        QVERIFY(marks(other).isEmpty());
        QCOMPARE(newestHistory().value("connectionName").toString(), QStringLiteral("pg"));
        QCOMPARE(m_app->find<QObject>(QStringLiteral("resultsTable"))->property("model").value<QObject *>(),
                 executor().tabResultModel(other));
    }

    // The selection's start line carries the marks; an error's line counts
    // from there; the editor shows the stored marks.
    void marksFollowTheSelection()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QObject *ed = editor();
        QVERIFY(ed);
        ServerFixture fx("pg");
        QVERIFY2(fx.create(), qPrintable(fx.error()));
        addConnection(serverParams(fx, QStringLiteral("pg"), QStringLiteral("QPSQL")));
        const int tab = tabId();
        QStringList lines;
        for (int i = 1; i <= 9; ++i)
            lines << QStringLiteral("-- line %1").arg(i);
        lines << QStringLiteral("SELECT 1,") << QStringLiteral("  nosuch") << QStringLiteral("  AS x");
        const QString text = lines.join(QLatin1Char('\n'));
        setSql(text);
        const int from = text.indexOf(QStringLiteral("SELECT 1,"));
        auto *edit = App::findItem(qobject_cast<QQuickItem *>(ed), QStringLiteral("_edit"));
        QVERIFY(edit);
        QVERIFY(QMetaObject::invokeMethod(edit, "select", Q_ARG(int, from), Q_ARG(int, int(text.size()))));
        QCOMPARE(ed->property("selectionStartLine").toInt(), 10);
        m_app->clickNamed(QStringLiteral("runButton"));
        QCOMPARE(marks(tab).at(0).toMap().value("line").toInt(), 10);
        QTRY_VERIFY_WITH_TIMEOUT(!executor().running(), 10000);
        QCOMPARE(markIcon(marks(tab).at(0)), QStringLiteral("\ue4f8"));
        QCOMPARE(marks(tab).at(0).toMap().value("line").toInt(), 11);
        // The stored marks and those in the editor must be the same list, so the gutter shows what
        // the tab's map holds.
        QCOMPARE(ed->property("lineDecorations").toList(), marks(tab));
    }

    // The parameter dialog on MariaDB: labels, Return only in the last
    // field, per-tab memory, nothing kept from a cancel, and a hostile value
    // that arrives exactly as typed.
    void parametersOnMariaDb()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        ServerFixture fx("mariadb");
        QVERIFY2(fx.create(), qPrintable(fx.error()));
        // Row 3 holds the same value that is typed below. After C++ has read the string, the SQL
        // literal has two backslashes and two quotes, which MariaDB stores as one of each: x\' OR
        // 1=1 -- with a space at its end. Users belong to the whole server, so one left by an
        // aborted run is dropped first.
        QVERIFY2(fx.run({QStringLiteral("CREATE TABLE people (id INT PRIMARY KEY, name VARCHAR(100))"),
                         QStringLiteral("INSERT INTO people VALUES (1, 'x'), (2, 'y'), (3, 'x\\\\'' OR 1=1 -- ')"),
                         QStringLiteral("DROP USER IF EXISTS pipeline_u@'127.0.0.1'")}),
                 qPrintable(fx.error()));
        addConnection(serverParams(fx, QStringLiteral("maria"), QStringLiteral("QMARIADB")));
        const int tab = tabId();
        setSql(QStringLiteral("SELECT :v AS v, :w AS w"));
        m_app->clickNamed(QStringLiteral("runButton"));
        auto *dialog = m_app->find<QQuickItem>(QStringLiteral("queryParamsDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Query Parameters"));
        QCOMPARE(dialog->property("subtitle").toString(), QStringLiteral("2 parameters detected"));
        QCOMPARE(dialog->property("preferredWidth").toInt(), 420);
        auto *v = m_app->find(QStringLiteral("paramField::v"));
        auto *w = m_app->find(QStringLiteral("paramField::w"));
        QVERIFY(v && w);
        QCOMPARE(v->property("label").toString(), QStringLiteral(":v"));
        QCOMPARE(v->property("placeholderText").toString(), QStringLiteral("Value for :v"));
        // The value has a backslash right before its quote. If the quote were doubled but the
        // backslash left single, MariaDB would read \' as a quote inside the literal and let the
        // next quote end it, and OR 1=1 would become part of the statement.
        const QString hostile = QStringLiteral("x\\' OR 1=1 -- ");
        m_app->type(QStringLiteral("paramField::v"), hostile);
        QTest::keyClick(m_app->window, Qt::Key_Return);
        QVERIFY(dialog->isVisible()); // Return in the first field does nothing
        m_app->type(QStringLiteral("paramField::w"), QStringLiteral("after"));
        // Made before the key press, since Return in the last field sends the run.
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        QTest::keyClick(m_app->window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 10000);
        QCOMPARE(column(tab, 0), QStringList{hostile});
        QCOMPARE(column(tab, 1), QStringList{QStringLiteral("after")});
        // The history holds the statement with its values filled in. Both the backslash and the
        // quote are doubled, so the server reads back exactly what was typed, which the column
        // check above confirms.
        QCOMPARE(newestHistory().value("sql").toString(),
                 QStringLiteral("SELECT 'x\\\\'' OR 1=1 -- ' AS v, 'after' AS w"));

        // A DELETE with the value removes its own row only.
        QTRY_VERIFY(!dialog->isVisible());
        setSql(QStringLiteral("DELETE FROM people WHERE name = :v"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY(dialog->isVisible());
        // Remembered for the tab.
        QCOMPARE(m_app->find(QStringLiteral("paramField::v"))->property("text").toString(), hostile);
        QSignalSpy deleted(&executor(), &QueryExecutor::executionFinished);
        m_app->clickNamed(QStringLiteral("paramsConfirm"));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.size() == 1, 10000);
        // Rows 1 and 2 must remain. Had the value broken out of its literal, the condition would
        // be true for every row and the table would be empty.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM people")).toString(),
                 QStringLiteral("1,2"));

        // Cancel sends nothing and keeps nothing.
        QTRY_VERIFY(!dialog->isVisible());
        setSql(QStringLiteral("SELECT :z"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY(dialog->isVisible());
        m_app->type(QStringLiteral("paramField::z"), QStringLiteral("typed"));
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
        m_app->clickNamed(QStringLiteral("paramsCancel"));
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(started.size(), 0);
        // The remembered values are kept by tab id and then by parameter name. The cancelled
        // dialog leaves v as it was and adds no z, although a text had been typed for it.
        const QVariantMap remembered = m_ws->property("_tabParamValuesMap").toMap().value(QString::number(tab)).toMap();
        QCOMPARE(remembered.value("v").toString(), hostile);
        QVERIFY(!remembered.contains("z"));

        // A password set in the clear: no history entry, the log's text masked.
        const int entries = history().size();
        runAndWait(QStringLiteral("CREATE USER pipeline_u@'127.0.0.1' IDENTIFIED BY 'x'"));
        QCOMPARE(state(tab).value("success").toBool(), true);
        QCOMPARE(history().size(), entries);
        const QString masked = newestLog().value("detail").toMap().value("sql").toString();
        QVERIFY2(masked.contains("'***'") && !masked.contains("'x'"), qPrintable(masked));
        fx.run({QStringLiteral("DROP USER IF EXISTS pipeline_u@'127.0.0.1'")});
    }

    // A read-only profile holds on the server: texts that read by their first
    // word and write through a function, a sequence or a trigger fail with
    // the profile's message and the server's words, and a second session
    // finds nothing written; on a connection without the profile they write.
    // Explain's ANALYZE of such a text is refused as well.
    void readOnlyProfileHoldsOnTheServer_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("pg") << "pg";
        QTest::newRow("mariadb") << "mariadb";
    }
    void readOnlyProfileHoldsOnTheServer()
    {
        QFETCH(QString, service);
        const bool pg = service == QLatin1String("pg");
        if (pg)
            VORLA_REQUIRE_SERVICE("pg");
        else
            VORLA_REQUIRE_SERVICE("mariadb");
        ServerFixture fx(pg ? "pg" : "mariadb");
        // Sets up the tables and functions that the texts from writingTexts write through. They
        // differ by server, which is why the helpers take the pg flag.
        QVERIFY2(fx.run(writingObjects(pg)), qPrintable(fx.error()));
        const QString driver = pg ? QStringLiteral("QPSQL") : QStringLiteral("QMARIADB");
        QVariantMap guarded = serverParams(fx, QStringLiteral("guarded"), driver);
        guarded.insert("profileId", addProfile({{"name", "Production"}, {"readOnly", true}}));
        // The order of these two calls fixes the positions used below: the guarded connection is
        // on tab 0, the one without a profile on tab 1.
        addConnection(guarded);
        addConnection(serverParams(fx, QStringLiteral("open"), driver));
        const QString readOnly = QStringLiteral("This connection is in read-only mode. Write operations are not permitted.");

        for (const WritingText &text : writingTexts(pg)) {
            // Read again in each round, because the run on the open connection has changed the
            // state since the last one.
            const QString before = fx.scalar(writtenState(pg)).toString();
            QVERIFY(!before.isEmpty());
            call(m_ws, "_switchQueryTab", 0);
            runAndWait(text.sql);
            // The profile's own sentence comes first and the server's words follow in brackets.
            // They show that the text passed the check on its wording and was stopped by the
            // server.
            const QString message = readOnly + QStringLiteral(" (server: ") + text.server + QLatin1Char(')');
            QVERIFY2(hasToast(message, Error, 6000), qPrintable(toastDump()));
            QCOMPARE(state(tabId()).value("error").toString(), message);
            QCOMPARE(state(tabId()).value("success").toBool(), false);
            QCOMPARE(markIcon(marks(tabId()).at(0)), QStringLiteral("\ue4f8")); // x circle
            QVERIFY(connections().isConnected(QStringLiteral("guarded"))); // not taken for a lost connection
            QCOMPARE(fx.scalar(writtenState(pg)).toString(), before);

            call(m_ws, "_switchQueryTab", 1);
            runAndWait(text.sql);
            QVERIFY2(state(tabId()).value("success").toBool(), qPrintable(state(tabId()).value("error").toString()));
            // The same text does write on the open connection. Without this, an unchanged state on
            // the guarded one might just mean that the text writes nothing.
            QVERIFY(fx.scalar(writtenState(pg)).toString() != before);
        }

        // The part on Explain below is written for PostgreSQL, with its function call and its
        // wording of the error.
        if (!pg)
            return;
        const QString before = fx.scalar(writtenState(pg)).toString();
        call(m_ws, "_switchQueryTab", 0);
        setSql(QStringLiteral("SELECT f()"));
        // The argument asks for ANALYZE, which executes the statement to measure it. A function
        // that writes would therefore really write, and the read-only session has to refuse it
        // here as it does in a run.
        call(m_ws, "_runExplain", true);
        QTRY_VERIFY(!m_ws->property("_explaining").toBool());
        QVariantMap plan = m_ws->property("_tabExplainMap").toMap().value(QString::number(tabId())).toMap();
        QCOMPARE(plan.value("success").toBool(), false);
        QVERIFY2(plan.value("error").toString().contains(QStringLiteral("read-only transaction")),
                 qPrintable(plan.value("error").toString()));
        call(m_ws, "_switchQueryTab", 1);
        setSql(QStringLiteral("SELECT f()"));
        call(m_ws, "_runExplain", true);
        QTRY_VERIFY(!m_ws->property("_explaining").toBool());
        plan = m_ws->property("_tabExplainMap").toMap().value(QString::number(tabId())).toMap();
        QVERIFY2(plan.value("success").toBool(), qPrintable(plan.value("error").toString()));
        QCOMPARE(plan.value("analyzed").toBool(), true);
        QCOMPARE(fx.scalar(writtenState(pg)).toString(), before); // ANALYZE is rolled back
    }

    // The tunnel of an open connection dies: with auto-reconnect on, a read
    // sent right after reconnects once and returns its rows, whichever of its
    // error and the tunnel's end arrives first; so does a write that never
    // reached the server, and one that did is never sent again: it is
    // written once at most.
    void lostTunnelRetriesWhatWasNotSent()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        VORLA_REQUIRE_SERVICE("pg");
        // The server's key and the tunnel's settings have to be known before the connection is
        // added. The id of the settings is then read from the last entry of the list, in the same
        // way as addProfile does it.
        QVERIFY(SshFixture::trustServer());
        auto &ssh = m_app->services->sshManager();
        QVERIFY(ssh.addConfig(SshFixture::config()));
        ServerFixture fx("pg");
        QVERIFY2(fx.run({QStringLiteral("CREATE TABLE t (id int)")}), qPrintable(fx.error()));
        QVariantMap params = serverParams(fx, QStringLiteral("tunnelled"), QStringLiteral("QPSQL"));
        params.insert("sshConfigId", ssh.configs().constLast().toMap().value("id"));
        addConnection(params);
        const int tab = tabId();
        // Both spies start after the first opening, so they count just the reconnects and the
        // sends that follow the end of the tunnel.
        QSignalSpy opened(&connections(), &ConnectionManager::connectionOpened);
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);

        // SIGKILL gives the tunnel's process no chance to close anything in order. A result of 0
        // also confirms that there was such a process to end.
        QCOMPARE(::kill(pid_t(ssh.tunnelProcessId(QStringLiteral("tunnelled"))), SIGKILL), 0);
        setSql(QStringLiteral("SELECT 7 AS seven"));
        m_app->clickNamed(QStringLiteral("runButton"));
        QTRY_VERIFY_WITH_TIMEOUT(opened.size() == 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(state(tab).value("success").toBool(), 30000);
        QCOMPARE(column(tab, 0), QStringList{QStringLiteral("7")});
        QVERIFY2(hasToast(QStringLiteral("Reconnected. Retrying query…"), Success, 3500), qPrintable(toastDump()));
        QVERIFY(!m_ws->property("_reconnectRetryPending").toBool());

        const int sends = started.size();
        // The process id is asked for again, because the reconnect has started a new tunnel with a
        // process of its own.
        QCOMPARE(::kill(pid_t(ssh.tunnelProcessId(QStringLiteral("tunnelled"))), SIGKILL), 0);
        const int entries = history().size();
        setSql(QStringLiteral("INSERT INTO t VALUES (1)"));
        m_app->clickNamed(QStringLiteral("runButton"));
        // Ended: written (after a reconnect), or failed with its error.
        QTRY_VERIFY_WITH_TIMEOUT(history().size() > entries || !state(tab).value("error").toString().isEmpty(),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_ws->property("_reconnectRetryPending").toBool() && !executor().running(),
                                 30000);
        // The table has to agree with what the user is told: one row when no error is shown, none
        // when there is one. The count comes from the fixture's session, which does not use the
        // tunnel.
        const bool written = state(tab).value("error").toString().isEmpty();
        QCOMPARE(fx.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), written ? 1 : 0);
        // Allows the first send and one retry, so a loop of retries would be noticed.
        QVERIFY(started.size() <= sends + 2);
    }

    // A session that the server ends (pg_terminate_backend, KILL): ended
    // under a running statement, the run fails with the server's words and
    // is never sent again (a sequence counts the sends), and with
    // auto-reconnect on the connection opens again for the next run; found
    // dead before the statement began (the connection's own session, on
    // PostgreSQL), a read is sent once more after the reconnect. With
    // auto-reconnect off the run fails saying so and the connection counts as
    // closed.
    void serverEndedSessionIsALostConnection_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("runsSession");
        QTest::addColumn<bool>("autoReconnect");
        QTest::newRow("PostgreSQL, run's session, auto-reconnect on") << "pg" << true << true;
        QTest::newRow("PostgreSQL, run's session, auto-reconnect off") << "pg" << true << false;
        QTest::newRow("PostgreSQL, connection's session, auto-reconnect on") << "pg" << false << true;
        QTest::newRow("PostgreSQL, connection's session, auto-reconnect off") << "pg" << false << false;
        QTest::newRow("MariaDB, run's session, auto-reconnect on") << "mariadb" << true << true;
        QTest::newRow("MariaDB, run's session, auto-reconnect off") << "mariadb" << true << false;
    }
    void serverEndedSessionIsALostConnection()
    {
        QFETCH(QString, service);
        QFETCH(bool, runsSession);
        QFETCH(bool, autoReconnect);
        // Kept in a variable because constData points into it, and the pointer is used by the
        // macro and again by the fixture below.
        const QByteArray svc = service.toLatin1();
        VORLA_REQUIRE_SERVICE(svc.constData());
        const bool pg = service == QLatin1String("pg");
        ServerFixture fx(svc.constData());
        QVERIFY2(fx.create(), qPrintable(fx.error()));
        QVERIFY2(fx.run({QStringLiteral("CREATE SEQUENCE sends")}), qPrintable(fx.error()));
        // Set before the connection is opened, so the setting is in force by the time the session
        // is ended.
        m_app->services->appSettings().setAutoReconnect(autoReconnect);
        const QString name = QStringLiteral("ended");
        addConnection(serverParams(fx, name, pg ? QStringLiteral("QPSQL") : QStringLiteral("QMARIADB")));
        const int tab = tabId();
        QSignalSpy opened(&connections(), &ConnectionManager::connectionOpened);
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
        const QString marker = QStringLiteral("vorla-ended-read");
        // The other sessions running the read, or the one of `id`; ending one.
        auto count = [&](const QString &which) {
            return fx.scalar(pg ? QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND ")
                                      + which
                                : QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST "
                                                 "WHERE ID <> CONNECTION_ID() AND ")
                                      + which)
                .toInt();
        };
        // For PostgreSQL this gives state = 'active' AND query LIKE '%vorla-ended-read%';
        // MariaDB's process list needs just its INFO column.
        const QString running = (pg ? QStringLiteral("state = 'active' AND query LIKE '%") : QStringLiteral("INFO LIKE '%"))
            + marker + QStringLiteral("%'");
        // True only if there was a session to end. PostgreSQL ends the matching sessions within
        // the query itself, and the count of 1 shows that it was a single one; MariaDB has no such
        // function, so the id is fetched first and put into a KILL.
        auto end = [&](const QString &which) {
            if (pg)
                return fx.scalar(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                "WHERE pid <> pg_backend_pid() AND ")
                                 + which)
                           .toInt()
                    == 1;
            const QString id = fx.scalar(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST "
                                                        "WHERE ID <> CONNECTION_ID() AND ")
                                         + which)
                                   .toString();
            return !id.isEmpty() && fx.run({QStringLiteral("KILL ") + id});
        };
        // A read in the guard's eyes that takes a number of the sequence
        // (which no rollback gives back) before it sleeps: each send counts.
        const QString read = pg ? QStringLiteral("SELECT n, pg_sleep(3), '%1' AS tag FROM (SELECT nextval('sends') AS n) AS s")
                                : QStringLiteral("SELECT n, SLEEP(3) AS slept, '%1' AS tag FROM (SELECT NEXTVAL(sends) AS n) AS s");
        setSql(read.arg(marker));
        if (runsSession) {
            m_app->clickNamed(QStringLiteral("runButton"));
            // The session must be running the statement when it is ended. This is the case in
            // which the program cannot know how much was done, and so must not send it again.
            QTRY_VERIFY_WITH_TIMEOUT(count(running) == 1, 10000);
            QVERIFY(end(running));
        } else {
            // Asks for the process id on the connection's own adapter, since the session to be
            // ended here is the idle one of the connection. Just the PostgreSQL rows reach this
            // branch, and pg_backend_pid exists there alone.
            const QueryResult pid = connections().adapter(name)->execute(QStringLiteral("SELECT pg_backend_pid()"));
            QVERIFY(pid.success && !pid.rows.isEmpty());
            const QString own = QStringLiteral("pid = ") + pid.rows.first().value(0).toString();
            QVERIFY(end(own));
            // The server ends a session with a slight delay. The click waits until it is gone, so
            // the run finds it dead before its statement is sent.
            QTRY_COMPARE_WITH_TIMEOUT(count(own), 0, 10000);
            m_app->clickNamed(QStringLiteral("runButton"));
        }
        const QString lostPrefix = runsSession ? QStringLiteral("The server ended the session while the statement ran: ")
                                               : QStringLiteral("Connection lost: ");
        if (autoReconnect) {
            QTRY_VERIFY_WITH_TIMEOUT(opened.size() == 1, 20000);
            QTRY_VERIFY(!executor().running());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!state(tab).value("error").toString().isEmpty(), 20000);
            QVERIFY(!connections().isConnected(name));
            QCOMPARE(opened.size(), 0);
        }
        QVERIFY(!m_ws->property("_reconnectRetryPending").toBool());
        const QString error = state(tab).value("error").toString();
        if (runsSession || !autoReconnect) {
            // Said in the server's words, where the grid would be.
            QVERIFY2(error.startsWith(lostPrefix), qPrintable(error));
            // The missing first letter lets the MariaDB message match with a capital or a small
            // "c".
            if (runsSession)
                QVERIFY2(error.contains(pg ? QStringLiteral("terminating connection due to administrator command")
                                           : QStringLiteral("onnection")),
                         qPrintable(error));
            QVERIFY2(hasToast(error, Error, 6000), qPrintable(toastDump()));
            QVERIFY(m_app->find(QStringLiteral("errorState"))->isVisible());
            QCOMPARE(m_app->find(QStringLiteral("errorText"))->property("text").toString(), error);
            QVERIFY2(!hasToast(QStringLiteral("Reconnected. Retrying query…"), Success, 3500), qPrintable(toastDump()));
            // A run cut off while its statement ran was started once and not again. One that found
            // the session dead, with auto-reconnect off, never started.
            QCOMPARE(started.size(), runsSession ? 1 : 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(state(tab).value("success").toBool(), 20000);
            QCOMPARE(column(tab, 2), QStringList{marker});
            QVERIFY2(hasToast(QStringLiteral("Connection lost — reconnecting…"), Warning, 4000), qPrintable(toastDump()));
            QVERIFY2(hasToast(QStringLiteral("Reconnected. Retrying query…"), Success, 3500), qPrintable(toastDump()));
        }
        // The read was sent once (the sequence's next number is the second),
        // or never, when it found the session dead and was not retried.
        QCOMPARE(fx.scalar(pg ? QStringLiteral("SELECT nextval('sends')") : QStringLiteral("SELECT NEXTVAL(sends)")).toInt(),
                 runsSession || autoReconnect ? 2 : 1);

        // The next run works, on the reconnected session.
        if (!autoReconnect) {
            // With the setting off nothing reopens the connection by itself, so the case does it
            // by hand before it checks that the tab can be used again.
            connections().reconnect(name);
            QTRY_VERIFY_WITH_TIMEOUT(connections().isConnected(name), 20000);
        }
        QVERIFY(connections().isConnected(name));
        runAndWait(QStringLiteral("SELECT 'after' AS tag"));
        QCOMPARE(state(tab).value("success").toBool(), true);
        QCOMPARE(column(tab, 0), QStringList{QStringLiteral("after")});
        // Back to on, the value that the other cases about reconnecting count on.
        m_app->services->appSettings().setAutoReconnect(true);
    }

    // Firebird through the window: no LIMIT clause (the executor's cap
    // holds), exact numbers and UTF8 text in the grid, a PSQL body run
    // whole, the server's error text, an in-place edit of a result whose
    // columns the server described, the schema tree, and a read-only
    // profile, which on Firebird is the guard alone: the server has no
    // session setting that would hold it.
    void firebirdThroughTheWindow()
    {
        VORLA_REQUIRE_SERVICE("fb");
        FirebirdFixture fx;
        const QString items = fx.name("items");
        // The block inserts seven rows with ids 1 to 7. The price of each is 12345678901234.5678
        // less its id, so row 1 has ...233.5678. That is 18 digits, more than a double can hold,
        // so an exact text in the grid shows that the number never passed through one.
        QVERIFY2(fx.run({QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(20), "
                                        "price NUMERIC(18,4))").arg(items),
                         QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 7) DO BEGIN "
                                        "i = i + 1; INSERT INTO %1 VALUES (:i, 'žluť ' || :i, "
                                        "12345678901234.5678 - :i); END END").arg(items)}),
                 qPrintable(fx.error()));
        const ConnectionParams p = fx.params();
        const QVariantMap fb{{"name", "fb"}, {"driver", p.driver}, {"host", p.host}, {"port", p.port},
                             {"database", p.database}, {"username", p.username}, {"password", p.password},
                             {"timeout", 10}};
        addConnection(fb);
        QCOMPARE(call(m_ws, "_applyLimit", QStringLiteral("SELECT 1 FROM RDB$DATABASE"), QStringLiteral("fb")).toString(),
                 QStringLiteral("SELECT 1 FROM RDB$DATABASE"));

        call(wsPart(m_ws, "pipeline"), "pickLimit", 5);
        const int tab = tabId();
        // The name is sent in lower case without quotes. Firebird folds such names to upper case,
        // so it finds the same table.
        const QString sql = QStringLiteral("SELECT id, name, price FROM %1 ORDER BY id").arg(items.toLower());
        runAndWait(sql);
        QCOMPARE(m_ws->property("_executingSql").toString(), sql);
        QVERIFY2(state(tab).value("success").toBool(), qPrintable(state(tab).value("error").toString()));
        // Seven rows are stored and five are shown. As the text went out without a clause, the cap
        // was applied while reading, and truncated reports that there was more.
        QCOMPARE(state(tab).value("rowCount").toInt(), 5);
        QCOMPARE(state(tab).value("truncated").toBool(), true);
        QCOMPARE(column(tab, 1), (QStringList{"žluť 1", "žluť 2", "žluť 3", "žluť 4", "žluť 5"}));
        QCOMPARE(column(tab, 2).first(), QStringLiteral("12345678901233.5678"));

        // The key from the catalogue, the other columns the table's own.
        QTRY_COMPARE(wsPart(m_ws, "cellEdits")->property("editableColumns").toList(),
                     (QVariantList{false, true, true}));
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        // Calls the workspace as the grid would. Row and column count from 0, so edit(1, 1, ...)
        // changes the NAME of the row with id 2, and edit(2, 2, ...) the PRICE of the row with id
        // 3.
        auto edit = [this](int row, int col, const QString &name, const QString &value) {
            QVERIFY(QMetaObject::invokeMethod(m_ws, "_applyInlineEdit", Q_ARG(QVariant, row), Q_ARG(QVariant, col),
                                              Q_ARG(QVariant, name), Q_ARG(QVariant, value)));
        };
        // The semicolon in the value must not be taken for the end of a statement, and the letter
        // behind it checks the encoding on the way to the server.
        edit(1, 1, QStringLiteral("NAME"), QStringLiteral("new; ž"));
        // Waits for the end of the first edit, since the second is a run of its own and would be
        // refused while one is still going.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1 && !executor().running(), 20000);
        edit(2, 2, QStringLiteral("PRICE"), QStringLiteral("-0.0001"));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 2 && !executor().running(), 20000);
        // Read through the fixture to see what is stored and not just what the grid shows. The
        // price of id 2 is still 12345678901234.5678 - 2 and the name of id 3 is as before, so
        // each edit changed its one column.
        QCOMPARE(fx.column(QStringLiteral("SELECT name || ' ' || price FROM %1 WHERE id IN (2, 3) ORDER BY id").arg(items)),
                 (QStringList{"new; ž 12345678901232.5678", "žluť 3 -0.0001"}));
        QCOMPARE(column(tab, 1).at(1), QStringLiteral("new; ž"));
        QCOMPARE(column(tab, 2).at(2), QStringLiteral("-0.0001"));

        // The schema tree: the database's tables, their keys marked.
        QVariantMap found;
        for (const QVariant &schema : connections().schemas(QStringLiteral("fb"))) {
            // The tree has its tables under an entry named after the database file.
            QCOMPARE(schema.toMap().value("name").toString(), QFileInfo(p.database).fileName());
            for (const QVariant &table : schema.toMap().value("tables").toList())
                if (table.toMap().value("name").toString() == items)
                    found = table.toMap();
        }
        QStringList columns;
        // A star marks a key column, so one list of strings checks the names, their order and the
        // key together.
        for (const QVariant &c : found.value("columns").toList())
            columns << c.toMap().value("name").toString() + (c.toMap().value("pk").toBool() ? "*" : "");
        QCOMPARE(columns, (QStringList{"ID*", "NAME", "PRICE"}));

        // The semicolons belong to the body of the block, so the text must not be split at them.
        // SUSPEND hands out one row per round, which gives 1, 2 and 3.
        runAndWait(QStringLiteral("EXECUTE BLOCK RETURNS (n INTEGER) AS DECLARE i INTEGER = 0; BEGIN "
                                  "WHILE (i < 3) DO BEGIN i = i + 1; n = i; SUSPEND; END END"));
        QVERIFY2(state(tab).value("success").toBool(), qPrintable(state(tab).value("error").toString()));
        QCOMPARE(column(tab, 0), (QStringList{"1", "2", "3"}));
        runAndWait(QStringLiteral("SELECT nope FROM %1").arg(items));
        QVERIFY2(hasToastWith(QStringLiteral("Column unknown"), Error, 6000), qPrintable(toastDump()));
        QVERIFY(state(tab).value("error").toString().contains(QStringLiteral("NOPE")));

        QVariantMap guarded = fb;
        guarded.insert("name", "fb guarded");
        guarded.insert("profileId", addProfile({{"name", "Production"}, {"readOnly", true}}));
        addConnection(guarded);
        // Count and sum of the ids in one text, "7 28" for the ids 1 to 7. An added row, a deleted
        // row or shifted ids would each change it.
        const QString before = fx.column(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(id) FROM %1").arg(items)).value(0);
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
        // A plain write, a write inside a block, and one behind a harmless SELECT. The last has
        // the table's name twice, and arg replaces both places.
        for (const QString &write : {QStringLiteral("INSERT INTO %1 (id) VALUES (99)"),
                                     QStringLiteral("EXECUTE BLOCK AS BEGIN DELETE FROM %1; END"),
                                     QStringLiteral("SELECT id FROM %1;\nUPDATE %1 SET id = id + 10")}) {
            setSql(write.arg(items));
            m_app->clickNamed(QStringLiteral("runButton"));
            QVERIFY2(hasToast(QStringLiteral("This connection is in read-only mode. Write operations are not "
                                             "permitted."), Error, 6000),
                     qPrintable(toastDump()));
        }
        QCOMPARE(started.size(), 0);
        // The guard stops writes and not the connection: a read on the same tab still works.
        runAndWait(QStringLiteral("SELECT COUNT(*) FROM %1").arg(items));
        QCOMPARE(column(tabId(), 0), QStringList{"7"});
        QCOMPARE(fx.column(QStringLiteral("SELECT COUNT(*) || ' ' || SUM(id) FROM %1").arg(items)).value(0), before);
    }

    // SQLite: a pragma that sets a value by a call writes the file; the
    // guard refuses it as it refuses the "=" form, and nothing is written.
    void readOnlyProfileHoldsOnSqlite()
    {
        // Opens and closes a connection of its own at each call, so the value comes from the file
        // and not from a session of the application. The query is emptied and the handle dropped
        // before the name is removed, which lets the name "peek" be used again. A failed read
        // gives -1, which no check takes for the expected value.
        auto userVersion = [this] {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(m_shop);
            db.open();
            QSqlQuery q(db);
            const int version = q.exec(QStringLiteral("PRAGMA user_version")) && q.next() ? q.value(0).toInt() : -1;
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("peek"));
            return version;
        };
        addShop(QStringLiteral("guarded"), addProfile({{"name", "Production"}, {"readOnly", true}}));
        addShop(QStringLiteral("open"));
        const int before = userVersion();
        const QString next = QStringLiteral("PRAGMA user_version(%1)").arg(before + 1);

        // Position 0 is the guarded connection and position 1 the open one, in the order in which
        // they were added.
        call(m_ws, "_switchQueryTab", 0);
        setSql(next);
        QSignalSpy started(&executor(), &QueryExecutor::executionStarted);
        m_app->clickNamed(QStringLiteral("runButton"));
        const QString message = QStringLiteral("This connection is in read-only mode. Write operations are not "
                                               "permitted.");
        QVERIFY2(hasToast(message, Error, 6000), qPrintable(toastDump()));
        QCOMPARE(started.size(), 0);
        QCOMPARE(userVersion(), before);
        // Reading goes on as before.
        runAndWait(QStringLiteral("SELECT count(*) FROM items"));
        QCOMPARE(column(tabId(), 0), QStringList{QStringLiteral("3")});

        call(m_ws, "_switchQueryTab", 1);
        // The very text that was refused above now goes through and raises the number by one. This
        // shows that it does write, so the unchanged value before was the guard's doing.
        runAndWait(next);
        QVERIFY2(state(tabId()).value("success").toBool(), qPrintable(state(tabId()).value("error").toString()));
        QCOMPARE(userVersion(), before + 1);
    }
};

VORLA_TEST_MAIN(TestPipeline)
#include "tst_pipeline.moc"
