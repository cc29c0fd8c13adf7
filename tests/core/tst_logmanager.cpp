/*
 * Runs LogManager on a real SQLite file and checks it from two sides: through its own list,
 * counts, signals and exports, and through a Peer, a second connection that reads or prepares the
 * same table. init() removes the store before each test, so a test starts either with no file or
 * with what its own Peer has seeded. Seeding happens in an inner scope that ends before the
 * LogManager is made. Seeded times are relative to now, because the age of a row decides whether
 * it is loaded.
 */
#include "logmanager.h"
#include "storeconnection.h"
#include "storepeer.h"
#include "testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>

#include <functional>

namespace {
QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Peer and LogManager have to agree on this path: rows seeded here are expected to turn up in the
// log.
QString dbPath()
{
    return dataDir() + QStringLiteral("/vorla.db");
}

// The path, once the data folder exists.
QString madeFolder(const QString &path)
{
    // SQLite creates a missing file but not a missing folder, so the folder has to exist before
    // the connection is opened.
    QDir().mkpath(dataDir());
    return path;
}

// One row to place in the logs table. Category and connection are not fields, because seed()
// writes the same ones for every row.
struct SeedRow
{
    qlonglong id;
    // Milliseconds since the epoch, as agoMs() returns them.
    qlonglong epoch;
    QString level;
    QString message;
    // An empty JSON object, the same as the column's default, so only tests that look at the
    // detail need to give one.
    QString detail = QStringLiteral("{}");
};

// A second connection on the store file, as another process would see it.
class Peer : public StorePeer
{
public:
    // The folder is made while the base class argument is evaluated, which is before StorePeer's
    // constructor runs.
    Peer()
        : StorePeer(madeFolder(dbPath()))
    {
    }

    // Has to come before seed() when no LogManager has made the table yet. It leaves user_version
    // at 0, which lets a test tell a file prepared here from one LogManager set up.
    void createTable()
    {
        QCOMPARE(exec(QStringLiteral("CREATE TABLE logs (id INTEGER PRIMARY KEY, epoch INTEGER NOT NULL, "
                                     "level TEXT NOT NULL, category TEXT NOT NULL, connection TEXT NOT NULL, "
                                     "message TEXT NOT NULL, detail TEXT NOT NULL DEFAULT '{}')")),
                 QString());
    }

    void seed(const QList<SeedRow> &rows)
    {
        QSqlDatabase db = database();
        // One transaction for all rows: without it SQLite would commit each insert separately,
        // which is slow for the two thousand rows some tests seed.
        db.transaction();
        QSqlQuery q(db);
        // The values go in by column position, so they must keep the order of createTable(). The
        // fixed 'CONN' and 'db' are what the JSON export test expects to read back.
        q.prepare(QStringLiteral("INSERT INTO logs VALUES (?, ?, ?, 'CONN', 'db', ?, ?)"));
        for (const SeedRow &r : rows) {
            q.addBindValue(r.id);
            q.addBindValue(r.epoch);
            q.addBindValue(r.level);
            q.addBindValue(r.message);
            q.addBindValue(r.detail);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        db.commit();
    }
};

// A moment in the past, in milliseconds since the epoch. The seconds are added to the age:
// agoMs(7, 60) lies one minute beyond a week, agoMs(6, 23 * 3600) one hour within it.
qlonglong agoMs(qint64 days, qint64 seconds = 0)
{
    return QDateTime::currentDateTime().addDays(-days).addSecs(-seconds).toMSecsSinceEpoch();
}

// The index must be within the list, since at() does not tolerate one outside it.
QVariantMap entryAt(const LogManager &log, int i)
{
    return log.entries().at(i).toMap();
}
}

class TestLogManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so rows of
    // one table do not see each other's entries.
    void init()
    {
        // SQLite's side files go with the database; a leftover journal or write-ahead log could
        // otherwise be applied to the next file of that name.
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(dbPath() + QLatin1String(suffix));
        // keepsWorkingWithoutTheFile() leaves a folder at this path, which QFile::remove() cannot
        // delete. Where nothing exists the call does no harm.
        QDir(dbPath()).removeRecursively();
    }

    void createsTableOnNewFile()
    {
        {
            LogManager log;
            // The list is used before the connection is looked up, because the table is read only
            // at first use.
            QCOMPARE(log.entries().size(), 0);
            QVERIFY(QSqlDatabase::contains(StoreConnection::LogsConnectionName));
        }
        // The named connection must disappear together with the log, or the next LogManager would
        // meet a name already in use.
        QVERIFY(!QSqlDatabase::contains(StoreConnection::LogsConnectionName));

        Peer peer;
        // A file LogManager creates itself is marked with version 1.
        QCOMPARE(peer.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
        // "notnull" is quoted because NOTNULL is an SQL keyword; ordering by cid gives the columns
        // as they were declared.
        const QList<QVariantList> columns =
            peer.rows(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                     "FROM pragma_table_info('logs') ORDER BY cid"));
        // Name, type, not-null flag, default and primary key flag. The id shows 0 for not-null
        // because the primary key is declared without NOT NULL, and the default is SQL text, so
        // its quotes belong to it.
        const QList<QVariantList> expected = {
            {"id", "INTEGER", 0, QVariant(), 1},
            {"epoch", "INTEGER", 1, QVariant(), 0},
            {"level", "TEXT", 1, QVariant(), 0},
            {"category", "TEXT", 1, QVariant(), 0},
            {"connection", "TEXT", 1, QVariant(), 0},
            {"message", "TEXT", 1, QVariant(), 0},
            {"detail", "TEXT", 1, "'{}'", 0},
        };
        QCOMPARE(columns.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            // Comparing as strings makes a NULL default equal to the empty QVariant and hides
            // differences in integer type.
            for (int c = 0; c < 5; ++c)
                QCOMPARE(columns[i][c].toString(), expected[i][c].toString());
        }
        // An INTEGER PRIMARY KEY is the table's rowid and needs no index of its own, so none may
        // be listed.
        QCOMPARE(peer.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'"))
                     .toInt(),
                 0);
    }

    void appendWritesRowAndSignalsInOrder()
    {
        LogManager log;
        QStringList order;
        QVariantMap added;
        // The handler overwrites `added` on each signal, so after two appends it holds the second
        // entry, the one with id 1.
        connect(&log, &LogManager::entryAdded, this, [&](const QVariantMap &e) {
            order << QStringLiteral("entryAdded");
            added = e;
            // The list already holds the entry when the signal arrives.
            QCOMPARE(log.entries().constLast().toMap(), e);
        });
        connect(&log, &LogManager::entriesChanged, this,
                [&]() { order << QStringLiteral("entriesChanged"); });

        // The clock is read before and after the appends, so the entry's time can be checked
        // against a range instead of an exact value.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        log.append(QStringLiteral("info"), QStringLiteral("CONN"), QStringLiteral("main db"),
                   QStringLiteral("Connected\nsecond line"),
                   {{QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                    {QStringLiteral("ms"), 12},
                    {QStringLiteral("nested"), QVariantMap{{QStringLiteral("ok"), true}}}});
        log.append(QStringLiteral("error"), QStringLiteral("QUERY"), QString(),
                   QStringLiteral("failed"), {});
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        // Each append emits its own pair, with entryAdded first; two appends are not merged into
        // one entriesChanged.
        QCOMPARE(order, (QStringList{"entryAdded", "entriesChanged", "entryAdded", "entriesChanged"}));
        QCOMPARE(log.entries().size(), 2);
        const QVariantMap first = entryAt(log, 0);
        // A QVariantMap keeps its keys sorted, so this list is alphabetical and also fails if a
        // key is added or missing.
        QCOMPARE(first.keys(), (QStringList{"category", "connection", "detail", "epoch", "id",
                                            "level", "message", "timestamp"}));
        QCOMPARE(first.value("id").toLongLong(), 0);
        QCOMPARE(entryAt(log, 1).value("id").toLongLong(), 1);
        QCOMPARE(added.value("id").toLongLong(), 1);
        const qint64 epoch = first.value("epoch").toLongLong();
        QVERIFY(epoch >= before && epoch <= after);
        const QString ts = first.value("timestamp").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                     .match(ts)
                     .hasMatch(),
                 qPrintable(ts));
        // The text carries no zone and is parsed as local time. Getting the same epoch back shows
        // that the timestamp is local and keeps its milliseconds.
        QCOMPARE(QDateTime::fromString(ts, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toMSecsSinceEpoch(),
                 epoch);
        QCOMPARE(first.value("detail").toMap().value("ms").toInt(), 12);
        QCOMPARE(log.errorCount(), 1);
        QCOMPARE(log.warnCount(), 0);

        // The log is still alive here, so the rows must already be committed for a second
        // connection to see them.
        Peer peer;
        const QList<QVariantList> rows = peer.rows(QStringLiteral(
            "SELECT id, epoch, level, category, connection, message, detail, typeof(detail) "
            "FROM logs ORDER BY id"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toLongLong(), 0);
        QCOMPARE(rows[0][1].toLongLong(), epoch);
        QCOMPARE(rows[0][2].toString(), QStringLiteral("info"));
        QCOMPARE(rows[0][3].toString(), QStringLiteral("CONN"));
        QCOMPARE(rows[0][4].toString(), QStringLiteral("main db"));
        QCOMPARE(rows[0][5].toString(), QStringLiteral("Connected\nsecond line"));
        // The detail is stored as compact JSON with sorted keys, nested maps included.
        QCOMPARE(rows[0][6].toString(),
                 QStringLiteral("{\"driver\":\"QSQLITE\",\"ms\":12,\"nested\":{\"ok\":true}}"));
        // The detail has to be stored as text; a byte array bound as it is would become a blob.
        QCOMPARE(rows[0][7].toString(), QStringLiteral("text"));
        // The connection column is NOT NULL, so an empty name has to be stored as an empty string
        // and not as NULL.
        QCOMPARE(rows[1][4].toString(), QString());
        QCOMPARE(rows[1][6].toString(), QStringLiteral("{}"));
    }

    void countsCompareLevelsExactly_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("warnings");
        // Two "error" and one "warn" are counted; the "info" entry adds to neither. The rows below
        // show near misses that must not count.
        QTest::newRow("exact") << QStringList{"error", "warn", "error", "info"} << 2 << 1;
        QTest::newRow("letter case") << QStringList{"Error", "ERROR", "Warn", "WARN"} << 0 << 0;
        QTest::newRow("spelled out") << QStringList{"warning", "errors", "err"} << 0 << 0;
        QTest::newRow("blank and empty") << QStringList{"error ", "", " warn"} << 0 << 0;
    }

    // Checks the counts twice: as they build up through append(), then as a second LogManager
    // works them out from the stored rows.
    void countsCompareLevelsExactly()
    {
        QFETCH(QStringList, levels);
        QFETCH(int, errors);
        QFETCH(int, warnings);
        {
            LogManager log;
            for (const QString &level : levels)
                log.append(level, QStringLiteral("CONN"), QString(), QStringLiteral("m"), {});
            QCOMPARE(log.errorCount(), errors);
            QCOMPARE(log.warnCount(), warnings);
        }
        // The counts after a reload are computed the same way.
        LogManager reloaded;
        // Entries with unknown or empty levels are still stored and loaded; they are only left out
        // of the counts.
        QCOMPARE(reloaded.entries().size(), levels.size());
        QCOMPARE(reloaded.errorCount(), errors);
        QCOMPARE(reloaded.warnCount(), warnings);
    }

    void loadsNewestRowsOfTheLastWeek()
    {
        {
            Peer peer;
            peer.createTable();
            // Ids 2012 down to 10 make 2003 rows, each aged one day plus as many seconds as its
            // id. The level follows the remainder by three: 12 is an error, 10 a warning, 11 an
            // info.
            QList<SeedRow> rows;
            // Inserted newest id first, so the file order differs from id order.
            for (qlonglong id = 2012; id >= 10; --id)
                rows << SeedRow{id, agoMs(1, id), id % 3 == 0 ? "error" : (id % 3 == 1 ? "warn" : "info"),
                                QStringLiteral("row %1").arg(id)};
            // This row has the largest id of all, so if its age were ignored it would end up last
            // in the list and push the next id to 5001.
            rows << SeedRow{5000, agoMs(7, 60), "error", "older than a week"};
            rows << SeedRow{4000, agoMs(6, 23 * 3600), "warn", "inside the week",
                            QStringLiteral("{\"n\":5,\"s\":\"x\",\"list\":[1,2]}")};
            // Valid JSON, but not an object; the next row's detail is not JSON at all. Both must
            // load with an empty detail and not be skipped.
            rows << SeedRow{3000, agoMs(0, 5), "info", "array detail", QStringLiteral("[1]")};
            rows << SeedRow{3001, agoMs(0, 4), "info", "broken detail", QStringLiteral("oops")};
            peer.seed(rows);
        }

        LogManager log;
        Peer peer;
        // Nothing has used the list yet, so the row older than a week must leave the table without
        // waiting for the first read.
        QCOMPARE(peer.scalar(QStringLiteral("SELECT count(*) FROM logs WHERE id = 5000")).toInt(), 0);
        // The 2003 numbered rows plus 3000, 3001 and 4000. The limit on the list does not delete
        // rows from the table.
        QCOMPARE(peer.scalar(QStringLiteral("SELECT count(*) FROM logs")).toInt(), 2003 + 3);
        // user_version is left alone on a file that already has tables.
        QCOMPARE(peer.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 0);

        const QVariantList entries = log.entries();
        // Of the 2006 remaining rows the six with the smallest ids, 10 to 15, do not fit in the
        // list.
        QCOMPARE(entries.size(), 2000);
        // Ids 10..2012, 3000, 3001, 4000: the newest 2000 by id start at 16.
        QCOMPARE(entries.constFirst().toMap().value("id").toLongLong(), 16);
        QCOMPARE(entries.constLast().toMap().value("id").toLongLong(), 4000);
        // Entries must be in rising id order, although the rows were inserted mostly from the
        // highest id down.
        for (int i = 1; i < entries.size(); ++i)
            QVERIFY(entries[i - 1].toMap().value("id").toLongLong()
                    < entries[i].toMap().value("id").toLongLong());

        // The list ends with ids 3000, 3001 and 4000, so the third from the end is the row with
        // the array detail.
        const QVariantMap arrayDetail = entries[entries.size() - 3].toMap();
        QCOMPARE(arrayDetail.value("message").toString(), QStringLiteral("array detail"));
        QCOMPARE(arrayDetail.value("detail").typeId(), QMetaType::QVariantMap);
        QVERIFY(arrayDetail.value("detail").toMap().isEmpty());
        QVERIFY(entries[entries.size() - 2].toMap().value("detail").toMap().isEmpty());
        const QVariantMap detail = entries.constLast().toMap().value("detail").toMap();
        // Numbers inside a detail load as doubles, even the whole 5 and those within a list, while
        // the entry's own id stays a 64-bit integer.
        QCOMPARE(detail.value("n").typeId(), QMetaType::Double);
        QCOMPARE(detail.value("n").toDouble(), 5.0);
        QCOMPARE(detail.value("s").toString(), QStringLiteral("x"));
        QCOMPARE(detail.value("list").toList().value(1).typeId(), QMetaType::Double);
        QCOMPARE(entries.constLast().toMap().value("id").typeId(), QMetaType::LongLong);

        // The expected counts come from the loaded entries, not from the seeded rows, because rows
        // that did not fit in the list must not be counted.
        int errors = 0, warnings = 0;
        for (const QVariant &e : entries) {
            const QString level = e.toMap().value("level").toString();
            errors += level == QLatin1String("error");
            warnings += level == QLatin1String("warn");
        }
        QCOMPARE(log.errorCount(), errors);
        QCOMPARE(log.warnCount(), warnings);

        log.append(QStringLiteral("info"), QStringLiteral("CONN"), QString(), QStringLiteral("next"), {});
        // Numbering goes on from 4000, the largest id left, not from the deleted 5000.
        QCOMPARE(log.entries().constLast().toMap().value("id").toLongLong(), 4001);
    }

    void nextIdAfterLoad_data()
    {
        QTest::addColumn<QList<qlonglong>>("freshIds");
        QTest::addColumn<QList<qlonglong>>("oldIds");
        QTest::addColumn<qlonglong>("nextId");
        QTest::newRow("empty table") << QList<qlonglong>{} << QList<qlonglong>{} << 0LL;
        // The larger id comes first, so taking the last row inserted would give 6 instead of 10.
        QTest::newRow("largest plus one") << QList<qlonglong>{9, 5} << QList<qlonglong>{} << 10LL;
        // The row with id 70 is eight days old and is dropped, so the next id is 3 + 1 = 4. With
        // only such rows the numbering starts at 0 again.
        QTest::newRow("old rows do not count") << QList<qlonglong>{3} << QList<qlonglong>{70} << 4LL;
        QTest::newRow("only old rows") << QList<qlonglong>{} << QList<qlonglong>{70} << 0LL;
    }

    void nextIdAfterLoad()
    {
        QFETCH(QList<qlonglong>, freshIds);
        QFETCH(QList<qlonglong>, oldIds);
        QFETCH(qlonglong, nextId);
        {
            Peer peer;
            peer.createTable();
            QList<SeedRow> rows;
            for (qlonglong id : freshIds)
                rows << SeedRow{id, agoMs(0, 60), "info", "fresh"};
            for (qlonglong id : oldIds)
                rows << SeedRow{id, agoMs(8), "info", "old"};
            peer.seed(rows);
        }
        LogManager log;
        // This append is also the log's first use, so the id is right only if the table is read
        // before the number is given out.
        log.append(QStringLiteral("info"), QStringLiteral("AI"), QString(), QStringLiteral("x"), {});
        QCOMPARE(log.entries().constLast().toMap().value("id").toLongLong(), nextId);
    }

    // The list is read from the table at its first use, whichever call that
    // is: a write or a clear before any read still numbers on after the
    // table's largest id, and no call sees an unread, empty log.
    void firstUseReadsTheTable_data()
    {
        // `entries` is the size of the list after the first call; `nextId` is the id given to one
        // more append after that.
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("entries");
        QTest::addColumn<qlonglong>("nextId");
        // Rows 7 and 8 are loaded and the first append takes 9, so there are three entries and the
        // next id is 10.
        QTest::newRow("append") << QStringLiteral("append") << 3 << 10LL;
        // Clearing still has to read the table first: the list ends up empty, yet numbering goes
        // on at 9 and not at 0.
        QTest::newRow("clear") << QStringLiteral("clear") << 0 << 9LL;
        QTest::newRow("error count") << QStringLiteral("errorCount") << 2 << 9LL;
        QTest::newRow("csv export") << QStringLiteral("exportCsv") << 2 << 9LL;
        QTest::newRow("json export") << QStringLiteral("exportJson") << 2 << 9LL;
    }

    void firstUseReadsTheTable()
    {
        QFETCH(QString, first);
        QFETCH(int, entries);
        QFETCH(qlonglong, nextId);
        {
            Peer peer;
            peer.createTable();
            peer.seed({SeedRow{7, agoMs(0, 60), "error", "first"}, SeedRow{8, agoMs(0, 30), "warn", "second"}});
        }
        LogManager log;
        if (first == QLatin1String("append")) {
            log.append(QStringLiteral("info"), QStringLiteral("CONN"), QString(), QStringLiteral("third"), {});
            QCOMPARE(log.entries().constLast().toMap().value("id").toLongLong(), 9);
        } else if (first == QLatin1String("clear")) {
            log.clear();
        } else if (first == QLatin1String("errorCount")) {
            QCOMPARE(log.errorCount(), 1);
        } else if (first == QLatin1String("exportCsv")) {
            // One line break ends the header and one ends each of the two seeded rows.
            QCOMPARE(log.exportCsv().count(QLatin1Char('\n')), 3);
        } else {
            const QJsonArray array = QJsonDocument::fromJson(log.exportJson().toUtf8()).array();
            QCOMPARE(array.size(), 2);
            QCOMPARE(array.at(1).toObject().value("message").toString(), QStringLiteral("second"));
        }
        QCOMPARE(log.entries().size(), entries);
        // The only warning is seeded row 8, which is gone after a clear; the entry appended in the
        // "append" row is an info.
        QCOMPARE(log.warnCount(), entries > 0 ? 1 : 0);
        log.append(QStringLiteral("info"), QStringLiteral("AI"), QString(), QStringLiteral("next"), {});
        QCOMPARE(log.entries().constLast().toMap().value("id").toLongLong(), nextId);
    }

    void dropsOldestEntryAtTheCap()
    {
        {
            Peer peer;
            peer.createTable();
            QList<SeedRow> rows;
            // Ids 0 to 1999 fill the list exactly to its limit. Only id 0 is an error, so its
            // removal shows in the error count.
            for (qlonglong id = 0; id < LogManager::MaxEntries; ++id)
                rows << SeedRow{id, agoMs(0, 100), id == 0 ? "error" : "info", "seeded"};
            peer.seed(rows);
        }
        LogManager log;
        QCOMPARE(log.entries().size(), 2000);
        QCOMPARE(log.errorCount(), 1);

        // The new entry gets id 2000 and pushes out id 0, which takes the error count from 1 to 0.
        // A count that only ever grew would fail here.
        log.append(QStringLiteral("warn"), QStringLiteral("HEALTH"), QStringLiteral("db"),
                   QStringLiteral("breach"), {});
        QCOMPARE(log.entries().size(), 2000);
        QCOMPARE(entryAt(log, 0).value("id").toLongLong(), 1);
        QCOMPARE(log.entries().constLast().toMap().value("id").toLongLong(), 2000);
        QCOMPARE(log.errorCount(), 0);
        QCOMPARE(log.warnCount(), 1);

        // This one pushes out id 1, an info, so the error count rises to 1 with nothing taken
        // away.
        log.append(QStringLiteral("error"), QStringLiteral("HEALTH"), QStringLiteral("db"),
                   QStringLiteral("breach"), {});
        QCOMPARE(log.entries().size(), 2000);
        QCOMPARE(log.errorCount(), 1);
        // The table keeps what the list dropped.
        Peer peer;
        // The 2000 seeded rows and the two appended ones, with id 0 still among them.
        QCOMPARE(peer.scalar(QStringLiteral("SELECT count(*) FROM logs")).toInt(), 2002);
        QCOMPARE(peer.scalar(QStringLiteral("SELECT min(id) FROM logs")).toInt(), 0);
    }

    void clearEmptiesTableAndListButKeepsIds()
    {
        LogManager log;
        log.append(QStringLiteral("error"), QStringLiteral("CONN"), QString(), QStringLiteral("a"), {});
        log.append(QStringLiteral("warn"), QStringLiteral("SSH"), QString(), QStringLiteral("b"), {});
        // The spies are attached after the two appends, so they record only what clear() emits.
        QSignalSpy added(&log, &LogManager::entryAdded);
        QSignalSpy changed(&log, &LogManager::entriesChanged);

        log.clear();
        QCOMPARE(added.count(), 0);
        QCOMPARE(changed.count(), 1);
        QVERIFY(log.entries().isEmpty());
        QCOMPARE(log.errorCount(), 0);
        QCOMPARE(log.warnCount(), 0);
        {
            Peer peer;
            QCOMPARE(peer.scalar(QStringLiteral("SELECT count(*) FROM logs")).toInt(), 0);
        }
        // An empty log still exports the header line.
        QCOMPARE(log.exportCsv(), QStringLiteral("timestamp,level,category,connection,summary\n"));

        log.append(QStringLiteral("info"), QStringLiteral("CONN"), QString(), QStringLiteral("c"), {});
        // Ids 0 and 1 were used before the clear, so the same LogManager goes on with 2 although
        // its table is empty.
        QCOMPARE(entryAt(log, 0).value("id").toLongLong(), 2);
    }

    void exportJsonBytes()
    {
        LogManager empty;
        // An empty array spans two lines and ends with a line break, as in Qt's indented output.
        QCOMPARE(empty.exportJson(), QStringLiteral("[\n]\n"));
    }

    void exportJsonOfTwoEntries()
    {
        // Both times are fixed before seeding, 7 ms apart, so the complete expected text can be
        // built from them.
        const qlonglong e1 = agoMs(0, 30);
        const qlonglong e2 = e1 + 7;
        {
            Peer peer;
            peer.createTable();
            peer.seed({SeedRow{0, e1, "info", "Connected"},
                       SeedRow{1, e2, "error", "say \"hi\"\nbye",
                               QStringLiteral("{\"sql\":\"SELECT 1\",\"rows\":3,\"ratio\":0.5}")}});
        }
        LogManager log;
        const auto ts = [](qlonglong epoch) {
            return QDateTime::fromMSecsSinceEpoch(epoch).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        };
        // Keys come out sorted, so the second detail is written as ratio, rows, sql although it
        // was seeded in another order. An empty object still takes two lines.
        const QString expected = QStringLiteral(
            "[\n"
            "    {\n"
            "        \"category\": \"CONN\",\n"
            "        \"connection\": \"db\",\n"
            "        \"detail\": {\n"
            "        },\n"
            "        \"epoch\": %1,\n"
            "        \"id\": 0,\n"
            "        \"level\": \"info\",\n"
            "        \"message\": \"Connected\",\n"
            "        \"timestamp\": \"%2\"\n"
            "    },\n"
            "    {\n"
            "        \"category\": \"CONN\",\n"
            "        \"connection\": \"db\",\n"
            "        \"detail\": {\n"
            "            \"ratio\": 0.5,\n"
            "            \"rows\": 3,\n"
            "            \"sql\": \"SELECT 1\"\n"
            "        },\n"
            "        \"epoch\": %3,\n"
            "        \"id\": 1,\n"
            "        \"level\": \"error\",\n"
            "        \"message\": \"say \\\"hi\\\"\\nbye\",\n"
            "        \"timestamp\": \"%4\"\n"
            "    }\n"
            "]\n")
                                     .arg(e1)
                                     .arg(ts(e1))
                                     .arg(e2)
                                     .arg(ts(e2));
        QCOMPARE(log.exportJson(), expected);
    }

    // The export writes its text itself for speed; it must stay byte for
    // byte what Qt's indented writer makes of the same entries.
    void exportJsonMatchesQtsWriter()
    {
        LogManager log;
        // Mixes characters JSON must escape with ones that need no escape. The "x" between the two
        // surrogates keeps them from forming a valid pair, so each stands alone.
        const QString hostile = QString::fromUtf8("q\"b\\s/ \b\f\n\r\t\x01\x1f\x7f é € 😀 \u2028 <img src=x>")
                                + QChar(0xd800) + QStringLiteral("x") + QChar(0xdc00);
        // The details cover each kind of JSON value, empty containers and a key that itself needs
        // escaping. 9007199254740993 is 2^53 + 1, which a double cannot hold, so writing it
        // through a double would change its last digit.
        log.append(QStringLiteral("error"), QStringLiteral("QUERY"), hostile, hostile,
                   {{QStringLiteral("sql"), hostile},
                    {QStringLiteral("ratio"), 0.1},
                    {QStringLiteral("big"), 1e300},
                    {QStringLiteral("negative"), -42},
                    {QStringLiteral("huge"), qlonglong(9007199254740993LL)},
                    {QStringLiteral("ok"), true},
                    {QStringLiteral("none"), QVariant()},
                    {QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), QVariantList{}, QVariantMap{}}},
                    {QStringLiteral("nested"), QVariantMap{{QStringLiteral("deeper"), QVariantMap{{QStringLiteral("k"), 1}}}}},
                    {QString::fromUtf8("ключ \""), QStringLiteral("v")}});
        log.append(QStringLiteral("info"), QStringLiteral("CONN"), QString(), QString(), {});
        log.append(QStringLiteral("warn"), QStringLiteral("SSH"), QStringLiteral("h"), QStringLiteral("m"),
                   {{QStringLiteral("empty"), QVariantMap{}}});

        // The reference is built from the same entries() the export covers, so a difference can
        // only come from how the text is written.
        QJsonArray reference;
        for (const QVariant &entry : log.entries())
            reference.append(QJsonObject::fromVariantMap(entry.toMap()));
        QCOMPARE(log.exportJson().toUtf8(), QJsonDocument(reference).toJson(QJsonDocument::Indented));
    }

    void csvCells_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cell");
        // A cell starting with =, +, -, @, a tab or a carriage return gets a leading apostrophe,
        // so that a spreadsheet takes it as text and not as a formula.
        QTest::newRow("formula") << "=1+1" << "\"'=1+1\"";
        // Text that reads as a number stays as it is despite its sign: "-5" passes, while "-abc"
        // and a lone "-" get the apostrophe.
        QTest::newRow("negative number") << "-5" << "\"-5\"";
        QTest::newRow("signed decimal") << "+1.5" << "\"+1.5\"";
        QTest::newRow("minus letters") << "-abc" << "\"'-abc\"";
        QTest::newRow("at sign") << "@SUM(A1)" << "\"'@SUM(A1)\"";
        QTest::newRow("lone minus") << "-" << "\"'-\"";
        // Quotes inside a cell are doubled; the comma needs nothing more, because every cell is
        // quoted.
        QTest::newRow("quotes and comma") << "say \"hi\", ok" << "\"say \"\"hi\"\", ok\"";
        QTest::newRow("tab") << "\tcmd" << "\"'\tcmd\"";
        QTest::newRow("carriage return") << "\r=x" << "\"'\r=x\"";
        // A trailing blank does not stop the text from counting as a number, and the blank is
        // kept.
        QTest::newRow("number with blanks") << "-5 " << "\"-5 \"";
        QTest::newRow("infinity") << "-inf" << "\"-inf\"";
        QTest::newRow("plain") << "Connected" << "\"Connected\"";
        QTest::newRow("multi-line") << "line 1\nline 2" << "\"line 1\nline 2\"";
        // Both rules apply together: the apostrophe goes inside the opening quote, and the cell's
        // own quotes are doubled.
        QTest::newRow("formula with quote") << "=\"x\"" << "\"'=\"\"x\"\"\"";
    }

    void csvCells()
    {
        QFETCH(QString, message);
        QFETCH(QString, cell);
        LogManager log;
        log.append(QStringLiteral("info"), QStringLiteral("CONN"), QString(), message, {});
        // The time of the append is not known beforehand, so it is read back from the entry.
        const QString ts = entryAt(log, 0).value("timestamp").toString();
        QCOMPARE(log.exportCsv(),
                 QStringLiteral("timestamp,level,category,connection,summary\n\"%1\",\"info\",\"CONN\",\"\",%2\n")
                     .arg(ts, cell));
    }

    void csvGuardsEveryDataCell()
    {
        LogManager log;
        // Each text argument starts with a different guarded character. The detail has one as
        // well, but it has no column in the CSV.
        log.append(QStringLiteral("=lvl"), QStringLiteral("+cat"), QStringLiteral("@conn"),
                   QStringLiteral("-m"), {{QStringLiteral("k"), QStringLiteral("=not exported")}});
        const QString ts = entryAt(log, 0).value("timestamp").toString();
        QCOMPARE(log.exportCsv(),
                 QStringLiteral("timestamp,level,category,connection,summary\n"
                                "\"%1\",\"'=lvl\",\"'+cat\",\"'@conn\",\"'-m\"\n")
                     .arg(ts));
    }

    void keepsWorkingWithoutTheFile()
    {
        // A folder where the file should be: the store cannot open it.
        QDir().mkpath(dbPath());
        LogManager log;
        QSignalSpy added(&log, &LogManager::entryAdded);
        log.append(QStringLiteral("error"), QStringLiteral("CONN"), QString(), QStringLiteral("a"), {});
        log.append(QStringLiteral("warn"), QStringLiteral("CONN"), QString(), QStringLiteral("b"), {});
        // Signals, list, counts and both exports have to work from memory alone when nothing can
        // be stored.
        QCOMPARE(added.count(), 2);
        QCOMPARE(log.entries().size(), 2);
        QCOMPARE(log.errorCount(), 1);
        QCOMPARE(log.warnCount(), 1);
        QVERIFY(log.exportJson().contains(QLatin1String("\"message\": \"b\"")));
        QCOMPARE(log.exportCsv().count(QLatin1Char('\n')), 3);
        log.clear();
        QVERIFY(log.entries().isEmpty());
        // Neither the appends nor the clear may replace the folder with a file.
        QVERIFY(QFileInfo(dbPath()).isDir());
    }

    void masksPasswordsOutsideQueries()
    {
        LogManager log;
        // Three forms of password: a PWD key in a connection string, the user part of a URL, and a
        // quoted value with a blank inside a nested list.
        log.append(QStringLiteral("error"), QStringLiteral("CONN"), QStringLiteral("odbc"),
                   QStringLiteral("Cannot open Driver={X};PWD=s3cr;UID=u"),
                   {{QStringLiteral("database"), QStringLiteral("postgresql://u:hunter2@h/db")},
                    {QStringLiteral("nested"),
                     QVariantMap{{QStringLiteral("list"), QVariantList{QStringLiteral("password='a b'"), 3}}}}});
        // Entries of the QUERY category keep their text word for word, even where it looks like a
        // password setting.
        log.append(QStringLiteral("info"), QStringLiteral("QUERY"), QStringLiteral("odbc"),
                   QStringLiteral("ALTER ROLE x PASSWORD='kept'"),
                   {{QStringLiteral("sql"), QStringLiteral("SELECT 'PWD=kept'")}});

        const QVariantMap conn = entryAt(log, 0);
        QCOMPARE(conn.value("message").toString(), QStringLiteral("Cannot open Driver={X};PWD=***;UID=u"));
        const QVariantMap detail = conn.value("detail").toMap();
        QCOMPARE(detail.value("database").toString(), QStringLiteral("postgresql://u:***@h/db"));
        // Masking reaches into nested maps and lists. The quoted value is replaced whole, blank
        // and quotes included, and the number beside it stays a number.
        QCOMPARE(detail.value("nested").toMap().value("list").toList(),
                 (QVariantList{QStringLiteral("password=***"), 3}));
        const QVariantMap query = entryAt(log, 1);
        QCOMPARE(query.value("message").toString(), QStringLiteral("ALTER ROLE x PASSWORD='kept'"));
        QCOMPARE(query.value("detail").toMap().value("sql").toString(), QStringLiteral("SELECT 'PWD=kept'"));

        Peer peer;
        // Joins message and detail of the CONN rows into one string, so a password left in either
        // column would be found. The QUERY row is left out because its text is kept on purpose.
        const QString stored = peer.scalar(QStringLiteral(
            "SELECT group_concat(message || detail, '|') FROM logs WHERE category = 'CONN'")).toString();
        QVERIFY(!stored.contains(QLatin1String("s3cr")));
        QVERIFY(!stored.contains(QLatin1String("hunter2")));
        QVERIFY(!stored.contains(QLatin1String("a b")));
    }
};

VORLA_TEST_MAIN(TestLogManager)
#include "tst_logmanager.moc"
