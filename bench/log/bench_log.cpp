// Activity log and settings benchmarks, on the project's disk (never tmpfs):
// the data folder is a fresh folder below the build directory. Figures are
// printed with the sqlite3 command-line shell as the peer, in the same run.
//
//   build/bench/log/bench_log            all of them
//   build/bench/log/bench_log appends    one of them
#include "appsettings.h"
#include "benchsupport.h"
#include "logmanager.h"
#include "storeconnection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {
// Folder for the seeded databases and the peer's files. Nothing here assigns it: main passes its
// address to runBench, and the tests rely on it being filled before they run.
QString g_root;

QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Has to name the very file LogManager opens: loadOf2000 seeds this path and then expects the log
// to come up with 2000 entries.
QString dbPath()
{
    return dataDir() + QStringLiteral("/vorla.db");
}

// Gives the next log an empty start. The folder is created too, because SQLite does not create
// missing directories when seed() opens a file in it.
void removeStore()
{
    QDir().mkpath(dataDir());
    // The side files must go with the database: a write-ahead log or rollback journal left from an
    // earlier run could otherwise be applied to a new file of the same name.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(dbPath() + QLatin1String(suffix));
}

const char *TableSql = "CREATE TABLE IF NOT EXISTS logs (id INTEGER PRIMARY KEY, epoch INTEGER NOT NULL, "
                       "level TEXT NOT NULL, category TEXT NOT NULL, connection TEXT NOT NULL, "
                       "message TEXT NOT NULL, detail TEXT NOT NULL DEFAULT '{}')";

// Writes fresh + old rows with ids from 0 into `file`, bypassing LogManager so that the ages can
// be chosen. The file must not hold these ids yet, since id is the primary key.
void seed(const QString &file, int fresh, int old)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
    db.setDatabaseName(file);
    db.open();
    QSqlQuery(db).exec(QString::fromLatin1(TableSql));
    // One transaction around all the inserts; a commit to disk for each of up to 200,000 rows
    // would make seeding far slower than the benchmarks.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO logs VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 week = 7LL * 24 * 3600 * 1000;
    // Old and fresh rows interleave by id, as a long-running log's would not,
    // so the DELETE cannot stop early.
    for (int i = 0; i < fresh + old; ++i) {
        // Even ids are old until `old` is used up, and ids from 2 * fresh on are old as well. With
        // fresh 2 and old 4, ids 0, 2, 4 and 5 are old, 1 and 3 fresh; with old 0 every row is
        // fresh.
        const bool isOld = (i % 2 == 0 && i / 2 < old) || i >= 2 * fresh;
        q.addBindValue(i);
        // Old rows start an hour beyond a week and go back 1 ms per id; fresh ones start an hour
        // ago and go forward. 200,000 ids span just 200 s, so fresh rows stay in the past and well
        // inside the week.
        q.addBindValue(isOld ? now - week - 3600000 - i : now - 3600000 + i);
        q.addBindValue(i % 10 == 0 ? QStringLiteral("error") : QStringLiteral("info"));
        q.addBindValue(QStringLiteral("QUERY"));
        q.addBindValue(QStringLiteral("main db"));
        q.addBindValue(QStringLiteral("SELECT * FROM orders WHERE id = %1").arg(i));
        q.addBindValue(QStringLiteral("{\"ms\":%1,\"rows\":3}").arg(i % 500));
        q.exec();
    }
    db.commit();
    db.close();
    // This handle counts as a use of the connection, so it is emptied before the name is removed.
    // The name can then be added again by the next call.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
}
}

// Each test that opens a LogManager first calls removeStore(), so it can run alone or after any
// other. Scopes around the logs end them before the next step touches or reopens the files.
class BenchLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QStorageInfo disk(g_root);
        qInfo().noquote() << "data folder" << dataDir() << "on" << disk.fileSystemType()
                          << disk.device();
        // On tmpfs a commit never reaches a disk, which would make the append figures meaningless.
        // A failure in initTestCase keeps Qt Test from running the other tests.
        QVERIFY(disk.fileSystemType() != "tmpfs");
    }

    void appends()
    {
        removeStore();
        QList<double> ms;
        {
            LogManager log;
            for (int i = 0; i < 1000; ++i) {
                const QVariantMap detail{{QStringLiteral("ms"), i},
                                         {QStringLiteral("rows"), 3},
                                         {QStringLiteral("sql"), QStringLiteral("SELECT 1")}};
                // The timer starts after the detail map is built, so the sample covers the append
                // and the formatting of its short message.
                QElapsedTimer t;
                t.start();
                log.append(QStringLiteral("info"), QStringLiteral("QUERY"), QStringLiteral("main db"),
                           QStringLiteral("SELECT %1").arg(i), detail);
                ms << t.nsecsElapsed() / 1e6;
                // Runs whatever the append left to the event loop outside the measured span, so it
                // neither piles up nor counts towards a later sample.
                QCoreApplication::processEvents();
            }
        }
        const Stats ours = statsOf(ms);

        const QString peerFile = g_root + QStringLiteral("/peer-appends.db");
        QFile::remove(peerFile);
        // The table is created before the timer is switched on, so its time does not mix with
        // those of the INSERTs. Without a BEGIN, the shell commits every INSERT by itself.
        QString script = QString::fromLatin1(TableSql) + QStringLiteral(";\n.timer on\n");
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (int i = 0; i < 1000; ++i)
            script += QStringLiteral("INSERT INTO logs (id, epoch, level, category, connection, message, detail) "
                                     "VALUES (%1, %2, 'info', 'QUERY', 'main db', 'SELECT %1', "
                                     "'{\"ms\":%1,\"rows\":3,\"sql\":\"SELECT 1\"}');\n")
                          .arg(i)
                          .arg(now + i);
        double wall = 0;
        const Stats peer = statsOf(sqliteTimes(peerFile, script, &wall));
        QFile::remove(peerFile);

        qInfo("append x1000: median %.3f ms, p90 %.3f ms, max %.3f ms, mean %.3f ms",
              ours.median, ours.p90, ours.max, ours.mean);
        qInfo("sqlite3 x1000 INSERT: median %.3f ms, p90 %.3f ms, max %.3f ms (shell wall %.1f ms, %.3f ms each)",
              peer.median, peer.p90, peer.max, wall, wall / 1000);
        // A median below the shell's resolution can read 0, in which case the ratio prints as
        // 0.00. The wall time divided by 1000 gives a mean that does not depend on that
        // resolution.
        qInfo("ratio of medians: %.2f (shell timer resolution 1 ms; ratio of means %.2f)",
              peer.median > 0 ? ours.median / peer.median : 0.0, ours.mean / (wall / 1000));
    }

    void readBack()
    {
        removeStore();
        const QString seeded = g_root + QStringLiteral("/seeded.db");
        QFile::remove(seeded);
        // Seeded once and copied for each contestant: the DELETE changes its file, so the Qt
        // statements, the log and the shell each need their own copy of the same 200,000 rows.
        seed(seeded, 100000, 100000);

        // The same statements as the log runs at start, one by one.
        const QString copy = g_root + QStringLiteral("/seeded-qt.db");
        // QFile::copy does not overwrite, so a leftover file would be measured in place of the new
        // copy.
        QFile::remove(copy);
        QFile::copy(seeded, copy);
        double retentionMs = 0, selectMs = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("qt"));
            db.setDatabaseName(copy);
            db.open();
            QElapsedTimer t;
            t.start();
            QSqlQuery del(db);
            del.prepare(QStringLiteral("DELETE FROM logs WHERE epoch < ?"));
            del.addBindValue(QDateTime::currentDateTime().addDays(-7).toMSecsSinceEpoch());
            del.exec();
            retentionMs = t.nsecsElapsed() / 1e6;
            t.restart();
            QSqlQuery sel(db);
            sel.setForwardOnly(true);
            // The inner query takes the newest 2000 by id, the outer one puts them back in
            // ascending order. After the DELETE just odd ids remain, so the result runs from
            // 196001 to 199999.
            sel.prepare(QStringLiteral("SELECT id, epoch, level, category, connection, message, detail FROM ("
                                       "SELECT id, epoch, level, category, connection, message, detail "
                                       "FROM logs ORDER BY id DESC LIMIT ?) ORDER BY id ASC"));
            sel.addBindValue(2000);
            sel.exec();
            int n = 0;
            // SQLite produces rows as they are stepped through, so the loop is part of the load
            // and has to end before the time is taken.
            while (sel.next())
                ++n;
            selectMs = t.nsecsElapsed() / 1e6;
            QCOMPARE(n, 2000);
            // Both queries let go of their statements before the connection closes, and the block
            // ends the last handle before removeDatabase is called.
            del = QSqlQuery();
            sel = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("qt"));
        QFile::remove(copy);

        // The log itself: first start (retention deletes 100,000 rows, then
        // the load), then a second start on what is left (retention finds
        // nothing to delete; the load dominates).
        QFile::copy(seeded, dbPath());
        QElapsedTimer t;
        t.start();
        double firstMs = 0, secondMs = 0;
        {
            LogManager log;
            // Read as soon as the constructor returns, so the check below and the log's
            // destruction stay out of the figure; the restart after the block does the same for
            // the second start.
            firstMs = t.nsecsElapsed() / 1e6;
            QCOMPARE(log.entries().size(), 2000);
        }
        t.restart();
        {
            LogManager log;
            secondMs = t.nsecsElapsed() / 1e6;
        }

        const QString peerFile = g_root + QStringLiteral("/seeded-peer.db");
        QFile::remove(peerFile);
        QFile::copy(seeded, peerFile);
        const qint64 cutoff = QDateTime::currentDateTime().addDays(-7).toMSecsSinceEpoch();
        const QList<double> peer = sqliteTimes(
            peerFile,
            QStringLiteral(".output /dev/null\n.timer on\nDELETE FROM logs WHERE epoch < %1;\n"
                           "SELECT id, epoch, level, category, connection, message, detail FROM ("
                           "SELECT id, epoch, level, category, connection, message, detail "
                           "FROM logs ORDER BY id DESC LIMIT 2000) ORDER BY id ASC;\n")
                .arg(cutoff),
            nullptr);
        QFile::remove(peerFile);
        QFile::remove(seeded);
        // One time for the DELETE and one for the SELECT, in script order. The check also guards
        // peer[0] and peer[1] below, as a failed QCOMPARE leaves the test.
        QCOMPARE(peer.size(), 2);

        qInfo("LogManager start on 100,000 fresh + 100,000 old rows: %.1f ms; again on what is left: %.1f ms",
              firstMs, secondMs);
        qInfo("retention DELETE: %.1f ms through Qt, %.1f ms in sqlite3 (ratio %.2f)", retentionMs, peer[0],
              peer[0] > 0 ? retentionMs / peer[0] : 0.0);
        qInfo("load of the newest 2000: %.1f ms through Qt, %.1f ms in sqlite3 (ratio %.2f)", selectMs, peer[1],
              peer[1] > 0 ? selectMs / peer[1] : 0.0);
    }

    // The start of a log whose table holds just the 2000 rows it loads: the
    // cost of turning rows into entries.
    void loadOf2000()
    {
        removeStore();
        seed(dbPath(), 2000, 0);
        int n = 0;
        // The block may run many times, and each pass builds and destroys a whole log. With no old
        // rows seeded, retention has nothing to delete and each pass finds the same 2000 rows.
        QBENCHMARK {
            LogManager log;
            n = log.entries().size();
        }
        QCOMPARE(n, 2000);
    }

    void exportCsv()
    {
        removeStore();
        seed(dbPath(), 2000, 0);
        // Built outside the measured block, so the load from disk is not charged to the export.
        LogManager log;
        QCOMPARE(log.entries().size(), 2000);
        QString out;
        QBENCHMARK {
            out = log.exportCsv();
        }
        QVERIFY(out.size() > 2000 * 40);
    }

    void exportJson()
    {
        removeStore();
        seed(dbPath(), 2000, 0);
        LogManager log;
        QString out;
        QBENCHMARK {
            out = log.exportJson();
        }
        // A floor of 200,000 characters, 100 per entry on average, catches an export that came out
        // empty or cut short.
        QVERIFY(out.size() > 2000 * 100);
    }

    void settingsReads()
    {
        AppSettings settings;
        // Values are set first so that the reads return known, non-empty data, including a list
        // with two names.
        settings.setFontSize(14);
        settings.setHiddenResultTabs({QStringLiteral("chart"), QStringLiteral("plan")});
        qint64 sum = 0;
        QBENCHMARK {
            for (int i = 0; i < 2500; ++i) {
                // Summing the results gives each read a visible use, so the compiler cannot drop
                // it. One pass makes 10,000 reads: 2500 rounds of four getters.
                sum += settings.fontSize();
                sum += settings.fontWeight();
                sum += settings.themeMode().size();
                sum += settings.hiddenResultTabs().size();
            }
        }
        QVERIFY(sum > 0);
    }
};

int main(int argc, char **argv)
{
    // The project's disk, not /tmp: a fresh folder below the build directory.
    return runBench<BenchLog>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("log"), &g_root);
}

#include "bench_log.moc"
