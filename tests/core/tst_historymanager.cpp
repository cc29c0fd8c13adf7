/*
 * Runs HistoryManager against a real SQLite file and compares what its own calls return with what
 * a second connection, StorePeer, finds in that file. Before each test the file is removed, so
 * every count and id starts from an empty store. Tests record runs through add, then read them
 * back as lists of maps with the newest first, while the peer's raw rows are read oldest first by
 * id. Signal spies count the notifications, usually created after the setup runs so that those are
 * not counted. Other tests cover grouping of similar statements, caps stored by older versions, a
 * full disk, a locked file and a path that cannot be opened.
 */
#include "historymanager.h"
#include "smalltmpfs.h"
#include "storeconnection.h"
#include "storepeer.h"
#include "testmain.h"
#include "testservices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>

// HistoryManager on the real vorla.db of the test's private data folder,
// checked through a second connection on the same file.
namespace {
// Has to name the same file a default-constructed HistoryManager opens; otherwise the peer would
// be looking at another database than the one under test.
QString dbPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
}

// Keeps the order of the entries it is given, so results from entries() or search() come out
// newest first.
QStringList sqlTexts(const QVariantList &entries)
{
    QStringList out;
    for (const QVariant &e : entries)
        out << e.toMap().value("sql").toString();
    return out;
}

// Reads the column past the manager, oldest first and exactly as stored, so a change the manager
// makes only on reading does not show here.
QStringList storedSql(StorePeer &peer)
{
    QStringList out;
    for (const QVariantList &row : peer.rows("SELECT sql FROM history ORDER BY id"))
        out << row.first().toString();
    return out;
}

// Numbers run from 1 for the oldest to count for the newest, and each run's row count and elapsed
// time equal its number. With count 3 the newest is "SELECT 3", 3 rows, 3 ms.
void addNumbered(HistoryManager &history, int count, const QString &connection = QStringLiteral("db"))
{
    for (int i = 1; i <= count; ++i)
        history.add(connection, QStringLiteral("SELECT %1").arg(i), true, i, i);
}
}

// QTest runs each private slot as a test. A slot whose name ends in _data fills the table of cases
// for the slot of the same name, which then runs once per row and picks up its values with QFETCH.
class TestHistoryManager : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before every test and again before each data row, so no case sees rows left
    // by the one before.
    void init()
    {
        QDir().mkpath(QFileInfo(dbPath()).path());
        // QFile::remove deletes only a file. The path can also be a folder, left by
        // unusableStoreKeepsTheSessionInMemory if it stopped at a failed check, and the recursive
        // removal below clears that; when nothing is there both calls do nothing.
        QFile::remove(dbPath());
        QDir(dbPath()).removeRecursively();
    }

    // Pins the schema column by column, since files already on disk have to keep matching the
    // statements that use it.
    void createsItsTableOnTheSharedFile()
    {
        {
            // The inner scope ends the manager's life before the next check: its named connection
            // has to be gone from QSqlDatabase's global list once it is destroyed.
            HistoryManager history;
            QVERIFY(QSqlDatabase::contains(QStringLiteral("vorla_history")));
        }
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("vorla_history")));

        StorePeer peer(dbPath());
        QCOMPARE(peer.scalar("PRAGMA user_version").toInt(), 1);
        QStringList columns;
        // "notnull" is quoted because NOTNULL is an SQLite keyword. Each row becomes name, type,
        // not-null flag, default and key position, with "-" for no default: "success INTEGER 1 1
        // 0" is a required column that defaults to 1 and is not part of the key.
        for (const QVariantList &row : peer.rows("SELECT name, type, \"notnull\", dflt_value, pk "
                                                 "FROM pragma_table_info('history') ORDER BY cid")) {
            QStringList fields;
            for (const QVariant &v : row)
                fields << (v.isNull() ? QStringLiteral("-") : v.toString());
            columns << fields.join(' ');
        }
        QCOMPARE(columns, (QStringList{
                              "id INTEGER 0 - 1",
                              "connection_name TEXT 1 - 0",
                              "sql TEXT 1 - 0",
                              "executed_at TEXT 1 - 0",
                              "success INTEGER 1 1 0",
                              "row_count INTEGER 1 0 0",
                              "elapsed_ms INTEGER 1 0 0",
                          }));
        // AUTOINCREMENT: ids are never reused.
        QCOMPARE(peer.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'").toInt(), 1);
    }

    void addRecordsOneRowPerRun()
    {
        HistoryManager history;
        QSignalSpy changed(&history, &HistoryManager::changed);
        // Stamps hold whole seconds, so a run at 10:00:05.700 is stored as 10:00:05, earlier than
        // the moment it was added. Going back one second keeps the lower bound below the stamp.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The quotes, markup, newline and backslash must come back unchanged, and the elapsed time
        // is too large for 32 bits, so a narrowing anywhere on the way would show.
        history.add("pg \"main\"", "SELECT '<img src=x>'\n\\", false, 7, 1234567890123LL);
        // A null name must not lose the row to the NOT NULL column.
        history.add(QString(), "SELECT 2", true, 0, 0);
        QCOMPARE(changed.count(), 2);

        const QVariantList entries = history.entries();
        QCOMPARE(entries.size(), 2);
        const QVariantMap newest = entries.at(0).toMap();
        QCOMPARE(newest.value("connectionName"), QVariant(QString("")));
        QCOMPARE(newest.value("success"), QVariant(true));
        const QVariantMap first = entries.at(1).toMap();
        // QVariantMap keeps its keys sorted, so this list is alphabetical. It is also complete: an
        // added or renamed key fails here.
        QCOMPARE(first.keys(), (QStringList{"connectionName", "elapsedMs", "executedAt", "id", "rowCount",
                                            "sql", "success"}));
        QCOMPARE(first.value("connectionName").toString(), QString("pg \"main\""));
        QCOMPARE(first.value("sql").toString(), QString("SELECT '<img src=x>'\n\\"));
        // SQLite has no boolean type and stores 0 or 1, so the type is checked apart from the
        // value: the entry must carry a real bool.
        QCOMPARE(first.value("success").typeId(), QMetaType::Bool);
        QCOMPARE(first.value("success").toBool(), false);
        QCOMPARE(first.value("rowCount").toLongLong(), 7);
        QCOMPARE(first.value("elapsedMs").toLongLong(), 1234567890123LL);
        QVERIFY(newest.value("id").toLongLong() > first.value("id").toLongLong());

        const QString at = first.value("executedAt").toString();
        // The stamp has no zone or fraction, so QDateTime reads it back as local time, comparable
        // with the bounds taken above.
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(at).hasMatch(),
                 qPrintable(at));
        const QDateTime stamped = QDateTime::fromString(at, Qt::ISODate);
        QVERIFY(stamped >= before && stamped <= QDateTime::currentDateTime().addSecs(1));

        StorePeer peer(dbPath());
        QCOMPARE(peer.rows("SELECT success, row_count FROM history ORDER BY id"),
                 (QList<QVariantList>{{0, 7}, {1, 0}}));
    }

    void addTrimsToTheNewestRows_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("adds");
        QTest::addColumn<QStringList>("kept");
        // Four runs against a limit of 3 push out the oldest, "SELECT 1"; what remains is listed
        // oldest first, as storedSql returns it.
        QTest::newRow("limit 3, four runs") << 3 << 4 << QStringList{"SELECT 2", "SELECT 3", "SELECT 4"};
        QTest::newRow("limit 1") << 1 << 3 << QStringList{"SELECT 3"};
        // Zero and negative limits act as 1: the run just added always survives its own trim, and
        // no value turns the trimming off.
        QTest::newRow("limit 0 keeps one") << 0 << 3 << QStringList{"SELECT 3"};
        QTest::newRow("negative keeps one") << -5 << 3 << QStringList{"SELECT 3"};
    }

    void addTrimsToTheNewestRows()
    {
        QFETCH(int, limit);
        QFETCH(int, adds);
        QFETCH(QStringList, kept);
        HistoryManager history;
        history.setLimit(limit);
        addNumbered(history, adds);
        StorePeer peer(dbPath());
        QCOMPARE(storedSql(peer), kept);
    }

    void loweringTheLimitWaitsForTheNextAdd()
    {
        HistoryManager history;
        QSignalSpy limitChanged(&history, &HistoryManager::limitChanged);
        QCOMPARE(history.limit(), 500);
        addNumbered(history, 20);
        StorePeer peer(dbPath());

        // The second call sets the value already in force and must not signal again, hence one
        // limitChanged for two calls.
        history.setLimit(10);
        history.setLimit(10);
        QCOMPARE(limitChanged.count(), 1);
        // Setting the limit deletes nothing by itself; all 20 rows are still in the file.
        QCOMPARE(peer.scalar("SELECT count(*) FROM history").toInt(), 20);

        // This add makes 21 rows and then trims to 10, so "SELECT 12" to "SELECT 21" are left.
        history.add("db", "SELECT 21", true, 0, 0);
        QStringList newest;
        for (int i = 12; i <= 21; ++i)
            newest << QStringLiteral("SELECT %1").arg(i);
        QCOMPARE(storedSql(peer), newest);
    }

    void entriesAreNewestFirst()
    {
        HistoryManager history;
        // Five more than the default list length of 200, so the default and the unlimited read
        // give different counts.
        addNumbered(history, 205);
        const struct
        {
            QVariantList entries;
            int count;
        } cases[] = {
            {history.entries(), 200},   // the default
            {history.entries(-1), 205}, // negative: every row
            {history.entries(0), 0},
            {history.entries(3), 3},
        };
        // Row i must be number 205 - i: the default list runs from "SELECT 205" down to "SELECT
        // 6", which shows that the cut drops the oldest.
        for (const auto &c : cases) {
            QCOMPARE(c.entries.size(), c.count);
            for (int i = 0; i < c.entries.size(); ++i)
                QCOMPARE(c.entries.at(i).toMap().value("sql").toString(), QStringLiteral("SELECT %1").arg(205 - i));
        }
    }

    // The list reads only the head of a long statement; the whole text comes
    // from sqlOf, as written, with a cap an older version stored taken off.
    void listedHoldsTheHeadOfALongText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("listedSql");
        QTest::addColumn<QString>("asWritten");
        const int n = HistoryManager::headLength;
        // "SELECT " is 7 characters, so n - 7 more make a text of exactly n, the longest that is
        // still listed whole.
        const QString exact = QStringLiteral("SELECT ") + QString(n - 7, QLatin1Char('x'));
        // Four white space characters come before the S, which is why the expected head is mid(4,
        // n): for a long text the head starts at the first visible character, while sqlOf still
        // returns the leading space.
        const QString past = QStringLiteral("\n\t  SELECT '") + QString(n, QLatin1Char('y')) + QStringLiteral("'");
        // é takes two bytes in UTF-8. With n of them and one "!", the text is n + 1 characters, so
        // the head must hold n characters, not half as many.
        const QString wide = QString(n, QChar(0x00E9)) + QStringLiteral("!");
        QTest::newRow("short, leading space kept") << "  SELECT 1" << true << "  SELECT 1" << "  SELECT 1";
        QTest::newRow("short, older cap") << "SELECT 1\nLIMIT 1001 /* vorla:limit */" << true << "SELECT 1"
                                          << "SELECT 1";
        QTest::newRow("exactly the head") << exact << true << exact << exact;
        QTest::newRow("one past, from its first letter")
            << past << false << past.mid(4, n) << past;
        // The cap must come off the end of the full text, although the listed head never reaches
        // that far.
        QTest::newRow("long, older cap") << past + QStringLiteral("\nLIMIT 5 /* vorla:limit */") << false
                                         << past.mid(4, n) << past;
        QTest::newRow("characters, not bytes") << wide << false << wide.left(n) << wide;
    }

    void listedHoldsTheHeadOfALongText()
    {
        QFETCH(QString, stored);
        QFETCH(bool, whole);
        QFETCH(QString, listedSql);
        QFETCH(QString, asWritten);
        HistoryManager history;
        // A short older row, to show that the long one beside it does not disturb its neighbour in
        // the list.
        history.add("db", "SELECT 0", true, 0, 0);
        history.add("db", stored, false, 2, 9);
        const QVariantList listed = history.listed(5);
        QCOMPARE(listed.size(), 2);
        const QVariantMap entry = listed.first().toMap();
        QCOMPARE(entry.value("whole").toBool(), whole);
        QCOMPARE(entry.value("sql").toString(), listedSql);
        QCOMPARE(entry.value("connectionName").toString(), QString("db"));
        QCOMPARE(entry.value("success").toBool(), false);
        QCOMPARE(entry.value("rowCount").toLongLong(), 2LL);
        QCOMPARE(entry.value("elapsedMs").toLongLong(), 9LL);
        QCOMPARE(history.sqlOf(entry.value("id").toLongLong()), asWritten);
        QCOMPARE(listed.at(1).toMap().value("sql").toString(), QString("SELECT 0"));
        QCOMPARE(history.listed(1).size(), 1);
        // An id that no row has gives an empty text, not an error.
        QCOMPARE(history.sqlOf(entry.value("id").toLongLong() + 100), QString());
    }

    // The list is kept between reads and brought up to date by each change:
    // after every step it reads as the store does (a list of a different
    // length is read from the store afresh).
    void listedFollowsEveryChange()
    {
        HistoryManager history;
        history.setLimit(10);
        const QString longText = QStringLiteral("\n  INSERT INTO t VALUES ('") + QString(HistoryManager::headLength, u'z')
            + QStringLiteral("')");
        // Used only for the warning below, to show which rows differ when a step fails.
        const auto ids = [](const QVariantList &list) {
            QList<qlonglong> out;
            for (const QVariant &e : list)
                out << e.toMap().value("id").toLongLong();
            return out;
        };
        int step = 0;
        // Compares the kept list of 4 with one read from the store. The order matters: the kept
        // list has to be taken first, since asking for 5 replaces it, and the last call puts a
        // list of 4 back for the next change to update.
        const auto same = [&]() {
            // Counts the calls, so the warning tells which change in the sequence went wrong.
            ++step;
            const QVariantList kept = history.listed(4);
            const QVariantList read = history.listed(5).mid(0, 4);
            history.listed(4); // kept again from here
            if (kept != read) {
                qWarning() << "step" << step << ids(kept) << ids(read);
                return false;
            }
            return true;
        };
        // Asks for the list while the store is empty, so the first add already has a kept list to
        // update.
        QVERIFY(history.listed(4).isEmpty());
        history.add("db", "SELECT 1", true, 1, 2);
        QVERIFY(same());
        history.add("db", longText, false, 0, 7);
        QVERIFY(same());
        history.add("other", "SELECT 2\nLIMIT 1001 /* vorla:limit */", true, 3, 4);
        QVERIFY(same());
        // Together with the three rows before, this makes 7, so older entries must fall off the
        // end of a list of 4.
        for (int i = 0; i < 4; ++i)
            history.add("db", QStringLiteral("SELECT %1").arg(10 + i), true, i, i);
        QVERIFY(same());
        // A limit below the list's length: the oldest go from both.
        history.setLimit(3);
        // The store is trimmed to 3 rows, "SELECT 12", "SELECT 13" and "SELECT 20", so the kept
        // list of 4 has to shrink as well instead of holding on to a deleted row.
        history.add("db", "SELECT 20", true, 0, 0);
        QVERIFY(same());
        QCOMPARE(history.listed(4).size(), 3);
        history.setLimit(10);
        // With the limit raised again the store grows to 4 rows, and the new entry must enter the
        // kept list as a head with whole false, just as a fresh read gives it.
        history.add("db", longText, true, 0, 0);
        QVERIFY(same());
        QCOMPARE(history.listed(4).constFirst().toMap().value("whole").toBool(), false);
        // Index 1 is "SELECT 20", right below the long text: a removal from the middle, not from
        // either end.
        history.remove(history.listed(4).at(1).toMap().value("id").toLongLong());
        QVERIFY(same());
        QVERIFY(history.clear());
        QVERIFY(same());
        QVERIFY(history.listed(4).isEmpty());
        history.add("db", "SELECT 30", true, 0, 0);
        QVERIFY(same());
        QCOMPARE(history.listed(4).size(), 1);
    }

    void searchMatchesTheTextLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Newest first, so the reverse of the order in which the test adds them.
        const QStringList all{"SELECT needle", "SELECT 'C:\\dir'", "SELECT axb", "SELECT a_b",
                              "SELECT 100", "SELECT 100%", QString::fromUtf8("SELECT 'Äpfel'")};
        // As a LIKE wildcard, % would let "0%" match "SELECT 100" too.
        QTest::newRow("percent is no wildcard") << "0%" << QStringList{"SELECT 100%"};
        // As a LIKE wildcard, _ would stand for any one character and also find "SELECT axb".
        QTest::newRow("underscore is no wildcard") << "a_b" << QStringList{"SELECT a_b"};
        QTest::newRow("backslash") << "C:\\d" << QStringList{"SELECT 'C:\\dir'"};
        QTest::newRow("ASCII case ignored") << "select A_B" << QStringList{"SELECT a_b"};
        // Case is folded for A to Z only, so a small ä does not find "Äpfel".
        QTest::newRow("other letters keep their case") << QString::fromUtf8("äpfel") << QStringList{};
        // Every row is added under the connection "conn", yet none is found, because only the
        // statement's text is compared.
        QTest::newRow("connection name is not searched") << "conn" << QStringList{};
        QTest::newRow("empty matches all") << "" << all;
    }

    void searchMatchesTheTextLiterally()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        HistoryManager history;
        const QStringList texts{QString::fromUtf8("SELECT 'Äpfel'"), "SELECT 100%", "SELECT 100", "SELECT a_b",
                                "SELECT axb", "SELECT 'C:\\dir'", "SELECT needle"};
        for (const QString &sql : texts)
            history.add("conn", sql, true, 0, 0);
        QCOMPARE(sqlTexts(history.search(text)), found);
    }

    void searchStopsAtItsLimit()
    {
        HistoryManager history;
        addNumbered(history, 60);
        // 60 rows match, and without a second argument the search stops at 50.
        QCOMPARE(history.search("SELECT").size(), 50);
        QCOMPARE(sqlTexts(history.search("SELECT", 2)), (QStringList{"SELECT 60", "SELECT 59"}));
    }

    // Pairs of a statement and the form used to group similar runs. Literals and free-standing
    // numbers become ?, white space shrinks to one space, and one closing semicolon goes.
    void normalizeSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("literal") << "SELECT * FROM t WHERE a = 'x'" << "SELECT * FROM t WHERE a = ?";
        // The doubled quote belongs to the literal, so 'it''s' becomes one ? and not two.
        QTest::newRow("doubled quote stays inside") << "SELECT 'it''s', 'b'" << "SELECT ?, ?";
        // 1.5 is one number and gives one ?; the space before the semicolon goes with it.
        QTest::newRow("numbers and white space") << "SELECT  1.5,\n\t 42 ;" << "SELECT ?, ?";
        // A number counts only when it stands alone. Otherwise t1 and t2 would become the same
        // table, and statements on different tables would share a group.
        QTest::newRow("digits inside words") << "SELECT col1 FROM t2, 0x1F" << "SELECT col1 FROM t2, 0x1F";
        QTest::newRow("sign stays") << "SELECT -5" << "SELECT -?";
        QTest::newRow("one semicolon only") << "SELECT 1;;" << "SELECT ?;";
        QTest::newRow("trimmed around the semicolon") << "  SELECT 1 ;  " << "SELECT ?";
        // Quoted identifiers and comments are not recognised as such: a number standing alone
        // inside them is replaced too.
        QTest::newRow("case, identifiers, comments kept")
            << "select \"Col 1\" -- 5 rows" << "select \"Col ?\" -- ? rows";
        QTest::newRow("unterminated quote left") << "SELECT 'abc" << "SELECT 'abc";
    }

    // On a full disk the history says so once, with the reason, not at every
    // run; again only after an entry was stored in between.
    void aFullDiskIsSaidOnce()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(256);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        StoreConnection::forgetProblems();
        // Given its own path, so that only the small disk fills up and not the one holding the
        // private data folder.
        HistoryManager m(disk.path() + QStringLiteral("/history.db"));
        m.add("pg", "SELECT 1", true, 1, 1);
        QCOMPARE(m.entries().size(), 1);
        // Created after the first successful add, so it counts only failures from here on.
        QSignalSpy failed(&m, &HistoryManager::writeFailed);
        const QString big(64 * 1024, QLatin1Char('x'));
        QVERIFY(disk.fill());
        // Three failed writes in a row must give a single signal, whose first argument is the
        // message.
        for (int i = 0; i < 3; ++i)
            m.add("pg", big, true, 1, 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("The query history could not be saved: the disk is full."));
        // Once there is room, the next add succeeds, and that is what lets a later failure be
        // reported again.
        QVERIFY(disk.unfill());
        m.add("pg", "SELECT 2", true, 1, 1);
        QVERIFY(disk.fill());
        m.add("pg", big, true, 1, 1);
        QCOMPARE(failed.count(), 2);
        // None of the big texts was stored, so only the two short runs remain.
        QCOMPARE(sqlTexts(m.entries()), (QStringList{"SELECT 2", "SELECT 1"}));
    }

    void normalizeSql()
    {
        QFETCH(QString, sql);
        QFETCH(QString, normalized);
        QCOMPARE(HistoryManager::normalizeSql(sql), normalized);
    }

    // Runs share a group when both the connection and the normalized text agree, and the groups
    // are ranked by total time, the largest first.
    void slowQueriesGroupAndRank()
    {
        HistoryManager history;
        history.add("A", "SELECT * FROM t WHERE id = 1", true, 1, 100);
        // Normalizes to the same text as the run before: the spaces collapse, 'two' and 1 both
        // become ?, and the semicolon goes. It failed, and its time still counts in the total.
        history.add("A", "SELECT *  FROM t\nWHERE id = 'two';", false, 0, 300);
        history.add("B", "SELECT * FROM t WHERE id = 3", true, 1, 50);
        // Differs only in case: its own group, tied at 400 ms with the first,
        // and ranked above it because its run is newer.
        history.add("A", "select * from t where id = 4", true, 1, 400);
        // Newest first, so index 2 is the 'two' run, the later of the pair.
        const QString newestOfFirst = history.entries().at(2).toMap().value("executedAt").toString();

        const QVariantList stats = history.slowQueries();
        QCOMPARE(stats.size(), 3);
        QCOMPARE(stats.at(0).toMap().value("sql").toString(), QString("select * from t where id = 4"));
        const QVariantMap grouped = stats.at(1).toMap();
        // 100 + 300 ms over 2 calls gives a total of 400, an average of 200 and a maximum of 300.
        // The sql shown is the text of the group's latest run as written, not the normalized form.
        const QVariantMap expected{
            {"sql", "SELECT *  FROM t\nWHERE id = 'two';"},
            {"connectionName", "A"},
            {"calls", 2},
            {"totalMs", 400LL},
            {"avgMs", 200.0},
            {"maxMs", 300LL},
            {"failures", 1},
            {"lastExecutedAt", newestOfFirst},
        };
        QCOMPARE(grouped, expected);
        // QVariant compares numbers by value, so an integer 200 would have passed the comparison
        // above; the type needs its own check.
        QCOMPARE(grouped.value("avgMs").typeId(), QMetaType::Double);
        QCOMPARE(stats.at(2).toMap().value("connectionName").toString(), QString("B"));

        QCOMPARE(history.slowQueries(1).size(), 1);
        // Zero returns every group here, whereas entries(0) returns nothing.
        QCOMPARE(history.slowQueries(0).size(), 3);
        const QVariantList onlyB = history.slowQueries(20, "B");
        QCOMPARE(onlyB.size(), 1);
        QCOMPARE(onlyB.at(0).toMap().value("calls").toInt(), 1);
        // The connection filter is case-sensitive: "b" does not find "B".
        QCOMPARE(history.slowQueries(20, "b").size(), 0);
    }

    // Rows as an earlier version stored them, written beneath the manager
    // into the file: the clause it added comes off when they are read, what
    // the user wrote stays, and the file keeps every row as it was.
    void olderEntriesLoseOnlyTheProgramsCap_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("capped read") << "SELECT * FROM t\nLIMIT 1001 /* vorla:limit */"
                                     << "SELECT * FROM t";
        // White space after the marker does not hide the cap, and it is taken off along with it.
        QTest::newRow("cap with a newline after it") << "SELECT a\nFROM t\nLIMIT 100001 /* vorla:limit */\n"
                                                     << "SELECT a\nFROM t";
        QTest::newRow("user's own limit") << "SELECT * FROM t LIMIT 5" << "SELECT * FROM t LIMIT 5";
        // Only the last clause goes, so the user's own LIMIT 5 stays.
        QTest::newRow("user's limit before the cap") << "SELECT * FROM t LIMIT 5\nLIMIT 6 /* vorla:limit */"
                                                     << "SELECT * FROM t LIMIT 5";
        QTest::newRow("marker not at the end") << "SELECT 1\nLIMIT 2 /* vorla:limit */ FROM t"
                                               << "SELECT 1\nLIMIT 2 /* vorla:limit */ FROM t";
        // The text ends with the closing quote, not with the marker, so this is the user's own
        // data and stays.
        QTest::newRow("marker in a literal") << "SELECT '\nLIMIT 2 /* vorla:limit */'"
                                             << "SELECT '\nLIMIT 2 /* vorla:limit */'";
        QTest::newRow("marker without its clause") << "SELECT 1 /* vorla:limit */"
                                                   << "SELECT 1 /* vorla:limit */";
        QTest::newRow("another comment") << "SELECT 1\nLIMIT 2 /* mine */" << "SELECT 1\nLIMIT 2 /* mine */";
    }

    void olderEntriesLoseOnlyTheProgramsCap()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        {
            // Destroyed at the end of its scope, so the rows below go in while no manager has the
            // file open.
            HistoryManager created; // makes the table the older version had
        }
        {
            StorePeer peer(dbPath());
            const QString insert = QStringLiteral("INSERT INTO history (connection_name, sql, executed_at, success, "
                                                  "row_count, elapsed_ms) VALUES ('db', ?, '2026-01-02T03:04:05', 1, 3, ?)");
            // exec returns the error text, so an empty string means the row was stored.
            QCOMPARE(peer.exec(insert, {stored, 70}), QString());
            // The same query run since, stored as written.
            QCOMPARE(peer.exec(insert, {shown, 30}), QString());
        }
        HistoryManager history;
        QCOMPARE(sqlTexts(history.entries()), (QStringList{shown, shown}));
        QCOMPARE(sqlTexts(history.search(QStringLiteral("SELECT"))), (QStringList{shown, shown}));
        const QVariantList slow = history.slowQueries();
        // The cap has to come off before the statements are grouped; otherwise the capped and the
        // plain run would form two groups instead of one with 2 calls and 70 + 30 = 100 ms.
        QCOMPARE(slow.size(), 1);
        QCOMPARE(slow.first().toMap().value("sql").toString(), shown);
        QCOMPARE(slow.first().toMap().value("calls").toInt(), 2);
        QCOMPARE(slow.first().toMap().value("totalMs").toLongLong(), 100LL);

        StorePeer peer(dbPath());
        // Reading must not rewrite the file: the older row still has its cap.
        QCOMPARE(storedSql(peer), (QStringList{stored, shown}));
    }

    void slowQueriesDefaultToTwentyGroups()
    {
        HistoryManager history;
        // The digits are part of the table name and survive normalizing, so these are 25 separate
        // groups. Each one's time is its number, which puts t24 first and leaves the five fastest
        // out.
        for (int i = 0; i < 25; ++i)
            history.add("db", QStringLiteral("SELECT * FROM t%1").arg(i), true, 0, i);
        const QVariantList stats = history.slowQueries();
        QCOMPARE(stats.size(), 20);
        QCOMPARE(stats.first().toMap().value("sql").toString(), QString("SELECT * FROM t24"));
    }

    void removeAndClear()
    {
        HistoryManager history;
        addNumbered(history, 3);
        QSignalSpy changed(&history, &HistoryManager::changed);
        StorePeer peer(dbPath());

        history.remove(history.entries().at(1).toMap().value("id").toLongLong());
        QCOMPARE(storedSql(peer), (QStringList{"SELECT 1", "SELECT 3"}));
        // No row has this id, so nothing is deleted, but changed is still emitted, which makes two
        // signals for two calls.
        history.remove(987654);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(storedSql(peer).size(), 2);

        QVERIFY(history.clear());
        QCOMPARE(changed.count(), 3);
        QCOMPARE(peer.scalar("SELECT count(*) FROM history").toInt(), 0);
        QCOMPARE(history.slowQueries().size(), 0);
    }

    void clearReportsAFailedDelete()
    {
        HistoryManager history;
        addNumbered(history, 20);
        QSignalSpy changed(&history, &HistoryManager::changed);
        StorePeer peer(dbPath());
        // Holds SQLite's write lock on the file from the other connection, so the manager's delete
        // cannot go through.
        QCOMPARE(peer.exec("BEGIN EXCLUSIVE"), QString());

        QVERIFY(!history.clear());
        // The signal comes even though the delete failed, so a listener cannot take changed as
        // proof that the rows are gone; the return value tells that.
        QCOMPARE(changed.count(), 1);
        // Gives the lock back; both connections must then still see all 20 rows.
        QCOMPARE(peer.exec("ROLLBACK"), QString());
        QCOMPARE(peer.scalar("SELECT count(*) FROM history").toInt(), 20);
        QCOMPARE(history.entries().size(), 20);
    }

    // A store that cannot use its file keeps the session's history in
    // memory and leaves the file's place as it found it.
    void unusableStoreKeepsTheSessionInMemory()
    {
        QVERIFY(QDir().mkpath(dbPath())); // a folder where the file should be
        // The warning is expected. QTest also fails the test if no message starting this way
        // arrives, so this checks that the fallback is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: History, the activity log")));
        {
            HistoryManager history;
            QSignalSpy changed(&history, &HistoryManager::changed);
            history.add("db", "SELECT 1", true, 1, 1);
            QCOMPARE(history.entries().size(), 1);
            QCOMPARE(history.search("SELECT").size(), 1);
            QVERIFY(history.clear());
            // One signal for the add and one for the clear, the same as with a working file.
            QCOMPARE(changed.count(), 2);
            QCOMPARE(history.entries(), QVariantList());
        }
        // The folder was neither replaced by a database nor had anything written into it.
        QVERIFY(QFileInfo(dbPath()).isDir());
        QVERIFY(QDir(dbPath()).isEmpty());
        QDir(dbPath()).removeRecursively();
        StoreConnection::forgetProblems();
    }
};

// The include after this line is moc's output. A class with Q_OBJECT declared in a .cpp file needs
// it compiled into that same file, and QTest finds the slots to run through it.
VORLA_TEST_MAIN(TestHistoryManager)
#include "tst_historymanager.moc"
