// ctest-labels: unit
#include "databaseinspector.h"
#include "planrecords.h"
#include "scriptedadapter.h"
#include "testmain.h"

#include <QSignalSpy>

#include <memory>

using Answers = QList<QPair<QString, QueryResult>>;
// QTest keeps the cells of its data tables by metatype, so a column of QueryResult or Answers
// needs these declarations. They stay at global scope and ahead of the first addColumn or QFETCH
// that uses the types.
Q_DECLARE_METATYPE(QueryResult)
Q_DECLARE_METATYPE(Answers)

// The inspector's frame against scripted adapters: how it reaches a
// connection, the families, the reading rules for failed and short answers,
// Oracle's context, and the order of explain's checks and statements.
using PlanRecords::sortedKeys;

namespace {
// Answers by the first scripted fragment that the statement contains.
ScriptedAdapter::Script byFragment(const Answers &answers)
{
    return [answers](const QString &sql, const QVariantList &) {
        for (const auto &a : answers) {
            if (sql.contains(a.first))
                return a.second;
        }
        // An unmatched statement fails instead of returning no rows, so an empty Answers stands
        // for a connection where every statement fails. Tests that need success without rows
        // script rows({}).
        return ScriptedAdapter::failed(QStringLiteral("not scripted"));
    };
}

// Wraps one row into a successful answer. one({}) is a single row without columns, unlike
// rows({}), a success with no row at all; the tests for short answers rely on that difference.
QueryResult one(const QVariantList &row)
{
    return ScriptedAdapter::rows({row});
}

// One inspector wired to one scripted adapter. The member order matters: the inspector is built
// from the provider's address, so the provider is declared first, and destruction in reverse order
// ends the inspector before the adapter and the provider.
struct Rig
{
    FakeProvider provider;
    std::unique_ptr<ScriptedAdapter> adapter;
    DatabaseInspector inspector{&provider};

    explicit Rig(const QString &driver, bool open = true)
        : adapter(std::make_unique<ScriptedAdapter>(driver, open))
    {
        // The provider gets a plain pointer while the unique_ptr keeps ownership, so a test can
        // clear the provider and still read the adapter's statements. Tests reach this connection
        // under the name "db".
        provider.adapters.insert(QStringLiteral("db"), adapter.get());
    }
    // The overview with the signals seen during the call, as
    // "loadingChanged:true" etc., and what resultReady carried.
    QStringList inspect(QVariantMap *info = nullptr)
    {
        QStringList seen;
        // loading() is read inside the slot, so an entry holds the state at the moment of the
        // signal. arg() prints the bool as a number, which gives "loadingChanged:1" and
        // "loadingChanged:0".
        QObject::connect(&inspector, &DatabaseInspector::loadingChanged, &inspector,
                         [&] { seen << QStringLiteral("loadingChanged:%1").arg(inspector.loading()); });
        QObject::connect(&inspector, &DatabaseInspector::resultReady, &inspector, [&](const QVariantMap &m) {
            seen << QStringLiteral("resultReady");
            if (info)
                *info = m;
        });
        QObject::connect(&inspector, &DatabaseInspector::errorOccurred, &inspector,
                         [&](const QString &message) { seen << QStringLiteral("errorOccurred:") + message; });
        inspector.inspect(QStringLiteral("db"));
        // The slots hold references to this function's locals, so they must be disconnected before
        // it returns; a later signal would otherwise write to a dead frame. As a result only
        // signals sent during the call are seen, and the tests hold inspect() to finishing its
        // work before it returns.
        QObject::disconnect(&inspector, nullptr, &inspector, nullptr);
        return seen;
    }
};
} // namespace

// Mostly table-driven tests: a slot ending in _data fills the rows, and QTest runs the slot of the
// same name once for each row. Tests that need a connection build their own adapters, so the
// recorded statements start out empty and one row can't disturb the next.
class TestDatabaseInspector : public QObject
{
    Q_OBJECT

    // The overview against scripted answers: the map, which of its values are
    // invalid (not merely null), and that every statement ran.
    static void checkOverview(const QString &driver, const Answers &answers, const QVariantMap &expected,
                              int statements)
    {
        Rig rig(driver);
        rig.adapter->answer = byFragment(answers);
        QVariantMap info;
        rig.inspect(&info);
        // A failing check in here returns from this helper only, not from the test that called it.
        // Both callers make this their last call, so nothing runs on after a failure.
        QCOMPARE(info, expected);
        // Validity is compared key by key on top of map equality, so that an invalid value and a
        // null one can't pass for each other. The maps have the same keys by now, so looping over
        // one of them covers both.
        for (auto it = info.cbegin(); it != info.cend(); ++it)
            QVERIFY2(expected.value(it.key()).isValid() == it.value().isValid(), qPrintable(it.key()));
        QCOMPARE(int(rig.adapter->statements.size()), statements);
    }

private slots:
    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << qint64(-1) << QStringLiteral("\u2014");
        // The lowest qint64 has no positive counterpart, so a version that negated the number
        // before testing its sign would overflow here.
        QTest::newRow("far negative") << std::numeric_limits<qint64>::min() << QStringLiteral("\u2014");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("below a KB") << qint64(1023) << "1023 B";
        QTest::newRow("one KB") << qint64(1024) << "1.0 KB";
        QTest::newRow("one and a half KB") << qint64(1536) << "1.5 KB";
        // 1048575 / 1024 is 1023.999, which rounds to 1024.0. The unit is chosen from the byte
        // count before rounding, so the text stays in KB; the row below a GB shows the same at the
        // next limit.
        QTest::newRow("below a MB") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("one MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("below a GB") << qint64(1073741823) << "1024.0 MB";
        QTest::newRow("one GB") << qint64(1073741824) << "1.00 GB";
        // The cast on the first factor makes the product 64 bits wide; 5000 * 1073741824 is
        // 5368709120000, far beyond an int. GB is the largest unit here, so the number just grows,
        // with two decimals where KB and MB have one.
        QTest::newRow("thousands of GB, no grouping") << qint64(5000) * 1073741824 << "5000.00 GB";
    }
    void formatBytes()
    {
        QFETCH(qint64, bytes);
        // Another locale must not change the point or add grouping.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // With German rules 1536 would read "1,5 KB" and the last row "5.000,00 GB", so both the
        // decimal point and the missing grouping are tested.
        QTEST(DatabaseInspector::formatBytes(bytes), "text");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // No adapter, or one that is closed: nothing runs and every member says so
    // in its own way.
    void unusableConnection_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("unknown name") << false;
        QTest::newRow("closed") << true;
    }
    void unusableConnection()
    {
        QFETCH(bool, registered);
        // Both rows start from a closed adapter. For the unknown name the provider is emptied as
        // well, so its lookup returns a null pointer and the inspector has to cope with that
        // instead of with a closed connection.
        Rig rig(QStringLiteral("QPSQL"), false);
        if (!registered)
            rig.provider.adapters.clear();
        // The error is the only signal: loading must not switch on and off for a connection that
        // can't be used. The signal's text has no full stop, while the error that explain returns
        // below has one.
        QCOMPARE(rig.inspect(), QStringList{"errorOccurred:Not connected"});
        QCOMPARE(rig.inspector.loading(), false);
        QCOMPARE(rig.inspector.foreignKeys("db"), QVariantList());
        QCOMPARE(rig.inspector.currentContext("db"), QVariantMap());
        const QVariantMap notConnected{{"success", false}, {"error", "Not connected."}};
        QCOMPARE(rig.inspector.explain("db", "SELECT 1"), notConnected);
        // The connection is checked before the text.
        QCOMPARE(rig.inspector.explain("db", "  "), notConnected);
        QCOMPARE(rig.adapter->statements, QStringList());
    }

    void overviewSignalsInOrderBeforeReturning()
    {
        Rig rig(QStringLiteral("QODBC"));
        QVariantMap info;
        // loading drops to false before resultReady goes out, so a receiver of the result that
        // asks loading() already gets false.
        QCOMPARE(rig.inspect(&info), (QStringList{"loadingChanged:1", "loadingChanged:0", "resultReady"}));
        // A driver outside the families: its key alone, and no SQL at all.
        QCOMPARE(info, (QVariantMap{{"driver", "QODBC"}}));
        QCOMPARE(rig.adapter->statements, QStringList());
    }

    void postgresOverview_data()
    {
        QTest::addColumn<QueryResult>("answer");
        QTest::addColumn<QVariantMap>("expected");
        // The values c0 to c10 carry their own column number, so the expected map shows which
        // position feeds which key: column 3 becomes tableCount, column 10 collation. Swapping two
        // columns in the query or in the reading makes this row fail.
        QVariantList eleven;
        for (int i = 0; i < 11; ++i)
            eleven << QStringLiteral("c%1").arg(i);
        QTest::newRow("eleven columns")
            << one(eleven)
            << QVariantMap{{"driver", "postgres"}, {"version", "c0"}, {"databaseName", "c1"}, {"size", "c2"},
                           {"tableCount", "c3"}, {"viewCount", "c4"}, {"indexCount", "c5"},
                           {"triggerCount", "c6"}, {"functionCount", "c7"}, {"activeConnections", "c8"},
                           {"encoding", "c9"}, {"collation", "c10"}};
        QTest::newRow("failed") << ScriptedAdapter::failed() << QVariantMap{{"driver", "postgres"}};
        QTest::newRow("no row") << ScriptedAdapter::rows({}) << QVariantMap{{"driver", "postgres"}};
        // One row is enough to set all the keys. The two columns that exist are taken over, and
        // the other nine keys are present with invalid values, unlike the two rows above, where
        // only the driver key remains.
        QTest::newRow("too few columns")
            << one({"v", "db"})
            << QVariantMap{{"driver", "postgres"}, {"version", "v"}, {"databaseName", "db"}, {"size", {}},
                           {"tableCount", {}}, {"viewCount", {}}, {"indexCount", {}}, {"triggerCount", {}},
                           {"functionCount", {}}, {"activeConnections", {}}, {"encoding", {}}, {"collation", {}}};
    }
    void postgresOverview()
    {
        QFETCH(QueryResult, answer);
        QFETCH(QVariantMap, expected);
        Rig rig(QStringLiteral("QPSQL"));
        rig.adapter->answer = [answer](const QString &, const QVariantList &) { return answer; };
        QVariantMap info;
        // resultReady comes last even when the only statement failed; a failed read shortens the
        // map but isn't reported as an error.
        QCOMPARE(rig.inspect(&info).last(), QStringLiteral("resultReady"));
        QCOMPARE(info, expected);
        QCOMPARE(rig.adapter->statements.size(), 1);
        QVERIFY(rig.adapter->statements.first().contains("pg_size_pretty(pg_database_size(current_database()))"));
    }

    // MySQL: the first two statements set their keys only with a row, the last
    // three always; missing values are invalid, never null.
    void mysqlOverview_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QVariantMap>("expected");
        // The size arrives as text, "16384", and must still be read as a number: 16384 / 1024
        // gives "16.0 KB". The same row supplies the table and view counts in its second and third
        // columns.
        const Answers all{
            {"SELECT VERSION()", one({"10.11.6-MariaDB", "app", "utf8mb4", "utf8mb4_general_ci"})},
            {"ROUND(COALESCE", one({"16384", 3, 1})},
            {"COUNT(DISTINCT TABLE_NAME, INDEX_NAME)", one({2})},
            {"TRIGGERS", one({1})},
            {"ROUTINES", one({4})}};
        const QVariantMap full{{"driver", "mysql"}, {"version", "10.11.6-MariaDB"}, {"databaseName", "app"},
                               {"encoding", "utf8mb4"}, {"collation", "utf8mb4_general_ci"}, {"size", "16.0 KB"},
                               {"tableCount", 3}, {"viewCount", 1}, {"indexCount", 2}, {"triggerCount", 1},
                               {"functionCount", 4}};
        for (const char *driver : {"QMYSQL", "QMARIADB"}) {
            QTest::addRow("%s all answered", driver) << driver << all << full;
            QTest::addRow("%s nothing answered", driver)
                << driver << Answers()
                << QVariantMap{{"driver", "mysql"}, {"indexCount", {}}, {"triggerCount", {}}, {"functionCount", {}}};
        }
        // Three kinds of gap in one run: a version row with one column, a size row with no
        // columns, and a trigger answer with no row, while the other two statements fail. A
        // missing size becomes "0 B", but missing counts stay invalid.
        QTest::newRow("short rows")
            << "QMYSQL"
            << Answers{{"SELECT VERSION()", one({"8.0"})},
                                                  {"ROUND(COALESCE", one({})},
                                                  {"TRIGGERS", ScriptedAdapter::rows({})}}
            << QVariantMap{{"driver", "mysql"}, {"version", "8.0"}, {"databaseName", {}}, {"encoding", {}},
                           {"collation", {}}, {"size", "0 B"}, {"tableCount", {}}, {"viewCount", {}},
                           {"indexCount", {}}, {"triggerCount", {}}, {"functionCount", {}}};
    }
    void mysqlOverview()
    {
        QFETCH(QString, driver);
        QFETCH(Answers, answers);
        QFETCH(QVariantMap, expected);
        // Five statements are expected in every row, even where all of them fail, so an early
        // failure must not stop the later reads.
        checkOverview(driver, answers, expected, 5);
    }

    // SQLite: ten statements, each on its own; failures leave their keys
    // invalid and the size falls back to "0 B".
    void sqliteOverview_data()
    {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("all answered")
            << Answers{
                   {"sqlite_version()", one({"3.40.1"})}, {"pragma_database_list", one({"main"})},
                   {"PRAGMA encoding", one({"UTF-8"})},   {"type='table'", one({7})},
                   {"type='view'", one({1})},             {"type='index'", one({2})},
                   {"type='trigger'", one({3})},          {"PRAGMA page_count", one({5})},
                   {"PRAGMA page_size", one({4096})},     {"PRAGMA database_list", one({0, "main", "/x/a.db"})}}
            << QVariantMap{{"driver", "sqlite"}, {"version", "SQLite 3.40.1"}, {"databaseName", "main"},
                           {"encoding", "UTF-8"},  {"tableCount", 7},  {"viewCount", 1},
                           {"indexCount", 2},      {"triggerCount", 3}, {"size", "20.0 KB"},
                           {"filePath", "/x/a.db"}};
        // The "SQLite " prefix stays even without a version behind it. filePath is the exception
        // among the failed reads: its key is left out of the map instead of being set to an
        // invalid value.
        QTest::newRow("nothing answered")
            << Answers()
            << QVariantMap{{"driver", "sqlite"}, {"version", "SQLite "}, {"databaseName", {}}, {"encoding", {}},
                           {"tableCount", {}},   {"viewCount", {}},      {"indexCount", {}},   {"triggerCount", {}},
                           {"size", "0 B"}};
        // The page count alone is not enough: with the page size failing, the size is "0 B" and
        // not something made from 5. The database list has two columns here, so there is no third
        // one to give a filePath.
        QTest::newRow("one of the size pragmas fails, short database list")
            << Answers{{"PRAGMA page_count", one({5})},
                                                  {"PRAGMA database_list", one({0, "main"})}}
            << QVariantMap{{"driver", "sqlite"}, {"version", "SQLite "}, {"databaseName", {}}, {"encoding", {}},
                           {"tableCount", {}},   {"viewCount", {}},      {"indexCount", {}},   {"triggerCount", {}},
                           {"size", "0 B"}};
    }
    void sqliteOverview()
    {
        QFETCH(Answers, answers);
        QFETCH(QVariantMap, expected);
        checkOverview(QStringLiteral("QSQLITE"), answers, expected, 10);
    }

    void contextByDriver_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<int>("statements");
        QTest::newRow("oracle")
            << "QOCI"
            << Answers{{"'DB_NAME'", one({"ORCL"})}, {"'CURRENT_SCHEMA'", one({"APP"})}}
            << QVariantMap{{"database", "ORCL"}, {"schema", "APP"}} << 2;
        // Failed reads leave both keys in place with empty text, and the second statement is still
        // sent after the first has failed.
        QTest::newRow("oracle, both fail")
            << "QOCI" << Answers() << QVariantMap{{"database", ""}, {"schema", ""}} << 2;
        QTest::newRow("postgres, both fail")
            << "QPSQL" << Answers() << QVariantMap{{"database", ""}, {"schema", ""}} << 2;
        // The read succeeds here but its value is null, which gives the same empty text as a
        // failure would. MySQL's context has no schema key.
        QTest::newRow("mysql, no database selected")
            << "QMARIADB" << Answers{{"SELECT DATABASE()", one({QVariant()})}}
            << QVariantMap{{"database", ""}} << 1;
        // SQLite is the one family that doesn't fall back to empty text: without a file to name,
        // the database is shown as ":memory:". With a file, the next row expects the name without
        // its folders, "/a/b/c.sqlite" becoming "c.sqlite".
        QTest::newRow("sqlite, failing") << "QSQLITE" << Answers()
                                         << QVariantMap{{"database", ":memory:"}} << 1;
        QTest::newRow("sqlite, file") << "QSQLITE"
                                      << Answers{{"pragma_database_list",
                                                                             one({"/a/b/c.sqlite"})}}
                                      << QVariantMap{{"database", "c.sqlite"}} << 1;
        QTest::newRow("odbc") << "QODBC" << Answers() << QVariantMap() << 0;
        QTest::newRow("firebird") << "QIBASE" << Answers() << QVariantMap() << 0;
    }
    void contextByDriver()
    {
        QFETCH(QString, driver);
        QFETCH(Answers, answers);
        Rig rig(driver);
        rig.adapter->answer = byFragment(answers);
        QTEST(rig.inspector.currentContext("db"), "expected");
        // QTEST reads the expected value with the type of its first argument, so the size is cast
        // to match the int column.
        QTEST(int(rig.adapter->statements.size()), "statements");
    }

    void foreignKeysOutsideTheFamilies()
    {
        for (const char *driver : {"QOCI", "QODBC", "QIBASE"}) {
            Rig rig(QString::fromLatin1(driver));
            QCOMPARE(rig.inspector.foreignKeys("db"), QVariantList());
            QCOMPARE(rig.adapter->statements, QStringList());
        }
    }

    // SQLite reads each table's keys with the name bound; a table whose read
    // fails adds nothing, and the next one follows.
    void sqliteForeignKeysSurviveAFailingTable()
    {
        Rig rig(QStringLiteral("QSQLITE"));
        rig.adapter->answer = [](const QString &sql, const QVariantList &values) {
            // The list of tables comes first and has no bound value. Every later statement is told
            // apart by the table name bound to it.
            if (sql.startsWith(QLatin1String("SELECT name FROM sqlite_master")))
                return ScriptedAdapter::rows({{"a"}, {"b"}, {"c"}});
            const QString table = values.value(0).toString();
            if (table == QLatin1String("b"))
                return ScriptedAdapter::failed();
            return ScriptedAdapter::rows({{0, 0, "p", table + "_id", "id", "NO ACTION", "NO ACTION", "NONE"}});
        };
        const QVariantList links = rig.inspector.foreignKeys("db");
        QCOMPARE(links.size(), 2);
        QCOMPARE(links.at(0).toMap().value("fromTable").toString(), QStringLiteral("a"));
        QCOMPARE(links.at(1).toMap(),
                 (QVariantMap{{"fromSchema", "main"}, {"fromTable", "c"}, {"toSchema", "main"}, {"toTable", "p"},
                              {"fromColumn", "c_id"}, {"toColumn", "id"}}));
        // The first entry, the table list, is skipped. The recorder adds bound values after " | ",
        // so these entries prove that the name went in as a value and that "c" was still read
        // after "b" failed.
        QCOMPARE(rig.adapter->statements.mid(1),
                 (QStringList{"SELECT * FROM pragma_foreign_key_list(?) | a",
                              "SELECT * FROM pragma_foreign_key_list(?) | b",
                              "SELECT * FROM pragma_foreign_key_list(?) | c"}));
    }

    // A server's answer with fewer columns than a link needs: the missing ones
    // are invalid.
    void serverForeignKeysFromShortRows()
    {
        Rig rig(QStringLiteral("QPSQL"));
        rig.adapter->answer = [](const QString &, const QVariantList &) {
            return ScriptedAdapter::rows({{"public", "orders", "public", "users"}});
        };
        const QVariantMap link = rig.inspector.foreignKeys("db").value(0).toMap();
        // The key list is checked first, because value() on a missing key is also invalid; the
        // isValid checks below couldn't tell an absent key from one set to an invalid value. If
        // there were no link at all, the map would be empty and fail here.
        QCOMPARE(sortedKeys(link),
                 (QStringList{"fromColumn", "fromSchema", "fromTable", "toColumn", "toSchema", "toTable"}));
        QCOMPARE(link.value("toTable").toString(), QStringLiteral("users"));
        QVERIFY(!link.value("fromColumn").isValid());
        QVERIFY(!link.value("toColumn").isValid());
    }

    // ---- table statistics, DDL, metrics and comparison --------------------------

    void columnStatsTexts_data()
    {
        QTest::addColumn<QVariant>("distinct");
        QTest::addColumn<QVariant>("nullFrac");
        QTest::addColumn<QVariant>("correlation");
        QTest::addColumn<QString>("distinctText");
        QTest::addColumn<QString>("nullText");
        QTest::addColumn<QString>("correlationText");
        // A valid QVariant that holds a null, as opposed to the invalid QVariant() in the
        // "missing" row. For the correlation both must give the dash.
        const QVariant null = QVariant::fromValue(nullptr);
        // The distinct value follows PostgreSQL's statistics: a negative number is minus the share
        // of distinct rows, so -1 means all unique and -0.25 means "25% unique", while a positive
        // number is a plain count.
        QTest::newRow("all unique, no correlation") << QVariant(-1.0) << QVariant(0.125) << null << "All unique" << "12.5%" << "\u2014";
        QTest::newRow("quarter") << QVariant(-0.25) << QVariant(0.0) << QVariant(1.0) << "25% unique" << "0.0%" << "1.00 \u2191";
        QTest::newRow("half") << QVariant(-0.5) << QVariant(1.0) << QVariant(0.5) << "50% unique" << "100.0%" << "0.50";
        // 0.989 is printed as "0.99" but gets no arrow, while -0.99 in the next row gets one. The
        // arrow goes by the value before rounding, not by the printed text.
        QTest::newRow("count") << QVariant(1500.0) << QVariant(0.0) << QVariant(0.989) << "1500" << "0.0%" << "0.99";
        QTest::newRow("small count") << QVariant(42.0) << QVariant(0.0) << QVariant(-0.99) << "42" << "0.0%" << "-0.99 \u2193";
        // 0.4 percent is less than one whole percent, and the result is a plain "0", not "0%
        // unique".
        QTest::newRow("tiny fraction truncates") << QVariant(-0.004) << QVariant(0.0) << QVariant(0.0) << "0" << "0.0%" << "0.00";
        QTest::newRow("missing") << QVariant() << QVariant() << QVariant() << "0" << "0.0%" << "\u2014";
    }
    void columnStatsTexts()
    {
        QFETCH(QVariant, distinct);
        QFETCH(QVariant, nullFrac);
        QFETCH(QVariant, correlation);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // never "," or grouping
        // The row is read by position: name, distinct, null fraction, average width, correlation.
        // The function is static, so no adapter or provider is needed.
        const QVariantMap stats = DatabaseInspector::columnStats({"c", distinct, nullFrac, 4, correlation});
        // The locale is put back before the checks, because a failing check leaves the function at
        // once and later tests would then run with German number formats.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(stats.value("column").toString(), QStringLiteral("c"));
        QTEST(stats.value("distinct").toString(), "distinctText");
        QTEST(stats.value("nullFrac").toString(), "nullText");
        QTEST(stats.value("correlation").toString(), "correlationText");
        QCOMPARE(stats.value("avgWidth").toString(), QStringLiteral("4 B"));
    }

    // The reading rules no real server shows on demand.
    void metricsScripted_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QVariantMap>("expected");
        // These two keys don't depend on any answer, so they must survive a failed statement and
        // an empty result.
        const QVariantMap pgBase{{"driver", "postgres"}, {"serverMetrics", true}};
        QTest::newRow("pg fails") << "QPSQL" << Answers() << pgBase;
        QTest::newRow("pg no row") << "QPSQL" << Answers{{"pg_stat_database", ScriptedAdapter::rows({})}} << pgBase;
        // Two columns fill the first two keys by position; the other six are present but invalid.
        // A row that is short is thus told apart from no row, which adds no keys.
        QVariantMap pgShort = pgBase;
        pgShort.insert({{"connections", 3}, {"commits", 10}});
        for (const char *key : {"rollbacks", "blksRead", "blksHit", "tuples", "dbSize", "blocked"})
            pgShort.insert(key, QVariant());
        QTest::newRow("pg short row") << "QPSQL" << Answers{{"pg_stat_database", one({3, 10})}} << pgShort;

        const QVariantMap myBase{{"driver", "mysql"}, {"serverMetrics", true}};
        // The rows are name and value pairs as text. "THREADS_CONNECTED" repeats the first name in
        // other letters, so names must match regardless of case, with 5 replacing 4. The last row
        // has a name but no value and must do no harm.
        const QueryResult status = ScriptedAdapter::rows({{"Threads_connected", "4"}, {"Queries", "900"}, {"Questions", "800"},
                                                          {"Com_commit", "12"}, {"Innodb_rows_read", "5000"},
                                                          {"Innodb_buffer_pool_read_requests", "700"},
                                                          {"Innodb_buffer_pool_reads", "7"}, {"THREADS_CONNECTED", "5"},
                                                          {"odd"}});
        QVariantMap full = myBase;
        // Counters are turned from text into doubles, while dbSize keeps the int it was answered
        // with. Queries gives 900 although Questions is there too with 800.
        full.insert({{"connections", 5.0}, {"queries", 900.0}, {"commits", 12.0}, {"rowsRead", 5000.0},
                     {"bpReadReq", 700.0}, {"bpReads", 7.0}, {"dbSize", 16384}});
        QTest::newRow("mysql full, later duplicate wins")
            << "QMYSQL" << Answers{{"SHOW GLOBAL STATUS", status}, {"COALESCE(SUM", one({16384})}} << full;
        // Without Queries, the count falls back to Questions. A value that is no number, "x",
        // counts as 0.0, whereas counters the server didn't list, and the size whose statement
        // fails, have no key at all.
        QVariantMap questionsOnly = myBase;
        questionsOnly.insert({{"queries", 800.0}, {"connections", 0.0}});
        QTest::newRow("questions, no InnoDB, size fails")
            << "QMARIADB"
            << Answers{{"SHOW GLOBAL STATUS", ScriptedAdapter::rows({{"Questions", "800"}, {"threads_connected", "x"}})}}
            << questionsOnly;
        // A size of 0 that was really read is kept as a value; only the counters from the failed
        // statement are missing.
        QVariantMap statusFails = myBase;
        statusFails.insert("dbSize", 0);
        QTest::newRow("status fails: counters left out")
            << "QMYSQL" << Answers{{"COALESCE(SUM", one({0})}} << statusFails;

        QTest::newRow("sqlite 10 pages") << "QSQLITE"
                                         << Answers{{"page_count", one({10})}, {"page_size", one({4096})}}
                                         << QVariantMap{{"driver", "sqlite"}, {"serverMetrics", false}, {"dbSize", qint64(40960)}};
        // Here a missing page size leaves dbSize out altogether, unlike the overview, which shows
        // "0 B" in the same case.
        QTest::newRow("sqlite pragma fails") << "QSQLITE" << Answers{{"page_count", one({10})}}
                                             << QVariantMap{{"driver", "sqlite"}, {"serverMetrics", false}};
        QTest::newRow("odbc") << "QODBC" << Answers() << QVariantMap{{"driver", "QODBC"}, {"serverMetrics", false}};
    }
    void metricsScripted()
    {
        QFETCH(QString, driver);
        QFETCH(Answers, answers);
        QFETCH(QVariantMap, expected);
        Rig rig(driver);
        rig.adapter->answer = byFragment(answers);
        const QVariantMap sample = rig.inspector.metrics("db");
        QCOMPARE(sample, expected);
        // QVariant compares numbers across types, so 5 and 5.0 pass as equal in the check above.
        // The type is compared separately to hold counters to double and the SQLite size to
        // qint64.
        for (auto it = sample.cbegin(); it != sample.cend(); ++it)
            QVERIFY2(expected.value(it.key()).isValid() == it.value().isValid()
                         && expected.value(it.key()).typeId() == it.value().typeId(),
                     qPrintable(it.key()));
    }

    void closedConnectionsAnswerEmpty()
    {
        Rig rig(QStringLiteral("QPSQL"), false);
        // The answers are plain empty values of each return type, with no error text as explain
        // would give.
        QCOMPARE(rig.inspector.tableStats("db", "t"), QVariantMap());
        QCOMPARE(rig.inspector.tableDdl("db", "t"), QString());
        QCOMPARE(rig.inspector.metrics("db"), QVariantMap());
        QCOMPARE(rig.inspector.metrics("unknown"), QVariantMap());
        QCOMPARE(rig.adapter->statements, QStringList());
    }

    // Other drivers: the two keys, and the DDL from information_schema with
    // the name bound and every identifier quoted; no columns, no DDL.
    void odbcStatisticsAndDdl()
    {
        Rig rig(QStringLiteral("QODBC"));
        // The apostrophe in the name would end a string literal early if it were pasted into the
        // SQL, so it shows whether the name is bound. Table statistics for such a driver only echo
        // the two keys and send nothing.
        QCOMPARE(rig.inspector.tableStats("db", "t'x"), (QVariantMap{{"driver", "QODBC"}, {"tableName", "t'x"}}));
        QCOMPARE(rig.adapter->statements, QStringList());
        rig.adapter->answer = [](const QString &sql, const QVariantList &values) {
            // Any statement that doesn't bind the exact name as its first value fails, so the DDL
            // below can only come out right through binding.
            if (values.value(0).toString() != QLatin1String("t'x"))
                return ScriptedAdapter::failed();
            // Column rows are name, type, default and nullable. A null default adds no clause,
            // while the text '' is a real default and gives DEFAULT ''. The quote inside n"ote
            // must come out doubled.
            if (sql.contains(QLatin1String("information_schema.columns")))
                return ScriptedAdapter::rows({{"id", "INTEGER", QVariant(), "NO"}, {"n\"ote", "TEXT", "''", "YES"}});
            // The key column is reported twice on purpose; the DDL must list it once, as PRIMARY
            // KEY ("id").
            return ScriptedAdapter::rows({{"id"}, {"id"}});
        };
        QCOMPARE(rig.inspector.tableDdl("db", "t'x"),
                 QStringLiteral("CREATE TABLE \"t'x\" (\n    \"id\" INTEGER NOT NULL,\n    \"n\"\"ote\" TEXT DEFAULT '',\n"
                                "    PRIMARY KEY (\"id\")\n);"));
        QCOMPARE(rig.adapter->statements.size(), 2);
        for (const QString &statement : rig.adapter->statements)
            QVERIFY2(statement.endsWith(QLatin1String("| t'x")) && !statement.contains(QLatin1String("'t'x'")),
                     qPrintable(statement));
        rig.adapter->answer = [](const QString &, const QVariantList &) { return ScriptedAdapter::rows({}); };
        QCOMPARE(rig.inspector.tableDdl("db", "gone"), QString());
    }

    // Both sides must be open; both caches are dropped and read afresh, the
    // compared side first; A is the left side.
    void schemaDiffReadsBothSidesAfresh()
    {
        FakeProvider provider;
        ScriptedAdapter a(QStringLiteral("QPSQL"));
        ScriptedAdapter b(QStringLiteral("QSQLITE"));
        ScriptedAdapter closed(QStringLiteral("QPSQL"), false);
        // The provider stores bare pointers to these local adapters. The inspector is declared
        // after them, so it is destroyed first.
        provider.adapters = {{"a", &a}, {"b", &b}, {"closed", &closed}};
        a.schemaList = {QVariantMap{{"name", "s"}, {"tables", QVariantList{QVariantMap{{"name", "old"}}}}}};
        b.schemaList = {QVariantMap{{"name", "s"}, {"tables", QVariantList{QVariantMap{{"name", "new"}}}}}};
        // Both sessions are alive: each answers the trivial query first.
        a.answer = b.answer = [](const QString &, const QVariantList &) { return ScriptedAdapter::rows({{1}}); };
        DatabaseInspector inspector(&provider);
        // One side is closed, then one is unknown. Both give an empty map, and neither cache is
        // dropped: the checks on both sides come before any invalidation.
        QCOMPARE(inspector.schemaDiff("a", "closed"), QVariantMap());
        QCOMPARE(inspector.schemaDiff("missing", "b"), QVariantMap());
        QCOMPARE(provider.invalidated, QStringList());

        const QVariantMap report = inspector.schemaDiff("a", "b");
        QCOMPARE(provider.invalidated, (QStringList{"b", "a"}));
        const QVariantMap summary = report.value("summary").toMap();
        // "old" exists only in a and "new" only in b, so going from a to b removes one table and
        // adds one. Swapped sides would give the same two counts; the order of invalidation above
        // is what tells them apart.
        QCOMPARE(summary.value("tablesRemoved").toInt(), 1);
        QCOMPARE(summary.value("tablesAdded").toInt(), 1);
        QCOMPARE(report.value("differs").toBool(), true);
    }

    // explain: the first failing check decides; failures carry exactly
    // success and error, and nothing runs before the dispatch.
    void explainChecks_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank") << "QPSQL" << " \n\t " << "Nothing to explain.";
        // Separators with nothing between them count as no statement, not as several empty ones.
        QTest::newRow("only a separator") << "QSQLITE" << " ; ;" << "Nothing to explain.";
        QTest::newRow("two statements, postgres") << "QPSQL" << "SELECT 1; DROP TABLE t" << "Explain takes one statement.";
        QTest::newRow("two statements, mysql") << "QMYSQL" << "SELECT 1;DROP TABLE t;" << "Explain takes one statement.";
        // An unsupported driver with two statements gets the message about the statements, which
        // fixes the order: the text is checked before the driver.
        QTest::newRow("two statements before the driver check")
            << "QODBC" << "SELECT 1; SELECT 2" << "Explain takes one statement.";
        QTest::newRow("odbc") << "QODBC" << "SELECT 1" << "EXPLAIN isn't supported for this driver yet.";
        QTest::newRow("oracle") << "QOCI" << "SELECT 1 FROM dual" << "EXPLAIN isn't supported for this driver yet.";
        // The driver key is compared with its exact case, so "qpsql" is not taken for PostgreSQL.
        QTest::newRow("lower-case key") << "qpsql" << "SELECT 1" << "EXPLAIN isn't supported for this driver yet.";
    }
    void explainChecks()
    {
        QFETCH(QString, driver);
        QFETCH(QString, sql);
        QFETCH(QString, error);
        Rig rig(driver);
        // The script accepts every statement, so an error in the result can only come from
        // explain's own checks and not from the adapter.
        rig.adapter->answer = [](const QString &, const QVariantList &) { return ScriptedAdapter::rows({}); };
        for (bool analyze : {false, true})
            QCOMPARE(rig.inspector.explain("db", sql, analyze), (QVariantMap{{"success", false}, {"error", error}}));
        QCOMPARE(rig.adapter->statements, QStringList());
    }

    // What reaches the database, as typed: trimmed only, the semicolon kept, a
    // "%1" of the user's text untouched; analysis only on PostgreSQL, always
    // inside a transaction that is rolled back.
    void explainStatements_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("analyze");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("analyzed");
        // The "%1" and "%2" would be replaced if the statement were put together with QString::arg
        // and the user's text went through it. The adapter records simplified text, so the
        // expected statements have single spaces.
        const QString text = QStringLiteral("\n  SELECT '%1', '%2' FROM t;  \n");
        QTest::newRow("postgres") << "QPSQL" << text << false
                                  << QStringList{"EXPLAIN (FORMAT JSON) SELECT '%1', '%2' FROM t;"} << false;
        // ANALYZE really runs the statement, so the rollback is what undoes any change it made.
        // All three statements must appear in this order.
        QTest::newRow("postgres analysed")
            << "QPSQL" << text << true
            << QStringList{"BEGIN", "EXPLAIN (ANALYZE, BUFFERS, FORMAT JSON) SELECT '%1', '%2' FROM t;", "ROLLBACK"}
            << true;
        // Asking for analysis changes nothing for these drivers: the same single statement is
        // sent, without a transaction, and the result says it was not analysed.
        for (const char *driver : {"QMYSQL", "QMARIADB"}) {
            for (bool analyze : {false, true})
                QTest::addRow("%s analyze=%d", driver, analyze)
                    << driver << text << analyze << QStringList{"EXPLAIN SELECT '%1', '%2' FROM t;"} << false;
        }
        for (bool analyze : {false, true})
            QTest::addRow("sqlite analyze=%d", analyze)
                << "QSQLITE" << text << analyze << QStringList{"EXPLAIN QUERY PLAN SELECT '%1', '%2' FROM t;"} << false;
    }
    void explainStatements()
    {
        QFETCH(QString, driver);
        QFETCH(QString, sql);
        QFETCH(bool, analyze);
        Rig rig(driver);
        rig.adapter->answer = [](const QString &statement, const QVariantList &) {
            // Only PostgreSQL's form has the parenthesis, so only it gets a JSON plan. BEGIN,
            // ROLLBACK and the other drivers' EXPLAIN succeed without rows, and for MySQL and
            // SQLite that still counts as a successful explain.
            if (statement.startsWith(QLatin1String("EXPLAIN (")))
                return one({"[{\"Plan\": {\"Node Type\": \"Result\", \"Total Cost\": 0.01}}]"});
            return ScriptedAdapter::rows({});
        };
        const QVariantMap result = rig.inspector.explain("db", sql, analyze);
        QCOMPARE(result.value("success").toBool(), true);
        QTEST(result.value("analyzed").toBool(), "analyzed");
        QTEST(rig.adapter->statements, "statements");
    }

    // A failing EXPLAIN hands back the database's text unchanged; with
    // analysis the transaction is rolled back all the same.
    void explainFailures_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("analyze");
        QTest::addColumn<QueryResult>("begin");
        QTest::addColumn<QueryResult>("answer");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("statements");
        const QueryResult fine = ScriptedAdapter::rows({});
        // The double space, the quotes and the line break are there to show any trimming or
        // reformatting of the message on its way to the caller.
        const QString dbError = QStringLiteral("ERROR:  relation \"nope\" does not exist\nLINE 1: ... (42P01)");
        QTest::newRow("postgres") << "QPSQL" << false << fine << ScriptedAdapter::failed(dbError) << dbError
                                  << QStringList{"EXPLAIN (FORMAT JSON) SELECT * FROM nope"};
        QTest::newRow("postgres analysed")
            << "QPSQL" << true << fine << ScriptedAdapter::failed(dbError) << dbError
            << QStringList{"BEGIN", "EXPLAIN (ANALYZE, BUFFERS, FORMAT JSON) SELECT * FROM nope", "ROLLBACK"};
        // When BEGIN fails, its own error is returned and nothing follows: no EXPLAIN outside a
        // transaction, and no ROLLBACK for one that was not opened.
        QTest::newRow("postgres analysed, no transaction")
            << "QPSQL" << true << ScriptedAdapter::failed(QStringLiteral("server closed the connection")) << fine
            << "server closed the connection" << QStringList{"BEGIN"};
        QTest::newRow("mysql") << "QMYSQL" << true << fine << ScriptedAdapter::failed(dbError) << dbError
                               << QStringList{"EXPLAIN SELECT * FROM nope"};
        QTest::newRow("sqlite") << "QSQLITE" << false << fine << ScriptedAdapter::failed(dbError) << dbError
                                << QStringList{"EXPLAIN QUERY PLAN SELECT * FROM nope"};
        // The plan must be a JSON array with an entry in it. An object, an empty array and a
        // missing row all end in the same message, and in the analysed case the rollback is still
        // sent although the statement itself succeeded.
        QTest::newRow("postgres, not an array")
            << "QPSQL" << false << fine << one({"{\"Plan\": {}}"}) << "Could not parse the plan."
            << QStringList{"EXPLAIN (FORMAT JSON) SELECT * FROM nope"};
        QTest::newRow("postgres, empty array")
            << "QPSQL" << true << fine << one({"[]"}) << "Could not parse the plan."
            << QStringList{"BEGIN", "EXPLAIN (ANALYZE, BUFFERS, FORMAT JSON) SELECT * FROM nope", "ROLLBACK"};
        QTest::newRow("postgres, no row") << "QPSQL" << false << fine << fine << "Could not parse the plan."
                                          << QStringList{"EXPLAIN (FORMAT JSON) SELECT * FROM nope"};
    }
    void explainFailures()
    {
        QFETCH(QString, driver);
        QFETCH(bool, analyze);
        QFETCH(QueryResult, begin);
        QFETCH(QueryResult, answer);
        QFETCH(QString, error);
        Rig rig(driver);
        rig.adapter->answer = [begin, answer](const QString &sql, const QVariantList &) {
            // BEGIN has its own answer so that a row can fail the transaction and the EXPLAIN
            // separately. ROLLBACK succeeds throughout, so the error that comes back belongs to
            // one of the other two.
            if (sql == QLatin1String("BEGIN"))
                return begin;
            if (sql == QLatin1String("ROLLBACK"))
                return ScriptedAdapter::rows({});
            return answer;
        };
        // The whole map is compared, so a failure that carried an extra key, such as a half-read
        // plan, would not pass.
        QCOMPARE(rig.inspector.explain("db", "SELECT * FROM nope", analyze),
                 (QVariantMap{{"success", false}, {"error", error}}));
        QTEST(rig.adapter->statements, "statements");
    }
};


// The test class has Q_OBJECT and is defined in a source file, so the moc output has to be
// included here, after the class it refers to; without it the class's meta-object code would be
// missing at link time.
VORLA_TEST_MAIN(TestDatabaseInspector)
#include "tst_databaseinspector.moc"
