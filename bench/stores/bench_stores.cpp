// History, workspace and safety-profile store benchmarks, on the project's
// disk (never tmpfs): the data and config folders are fresh folders below the
// build directory, and the store files run on a write-ahead journal as the
// program's does. Store figures are printed next to the sqlite3 shell running
// the same statements on a copy of the same file, in the same run.
//
//   build/bench/stores/bench_stores              all of them
//   build/bench/stores/bench_stores historyClear one of them
#include "benchsupport.h"
#include "historymanager.h"
#include "profilemanager.h"
#include "workspacemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QtTest>

namespace {
QString g_root;

QString dbPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
}

void removeFile(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

void copyFile(const QString &from, const QString &to)
{
    removeFile(to);
    QDir().mkpath(QFileInfo(to).path());
    QFile::copy(from, to);
}

// An empty store file on a write-ahead journal, as the program's vorla.db is
// (the activity log, created first, switches the file to it).
void makeWalFile(const QString &file)
{
    removeFile(file);
    QDir().mkpath(QFileInfo(file).path());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wal"));
}

// A history table of `rows` runs over 40 statement shapes and 3 connections.
QString seededHistory(int rows)
{
    const QString file = g_root + QStringLiteral("/history-%1.db").arg(rows);
    removeFile(file);
    {
        // The store makes its own table, exactly as it would.
        makeWalFile(dbPath());
        HistoryManager history;
    }
    QFile::rename(dbPath(), file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
    db.setDatabaseName(file);
    db.open();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO history (connection_name, sql, executed_at, success, row_count, "
                             "elapsed_ms) VALUES (?, ?, '2024-05-01T12:00:00', ?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(QStringLiteral("conn %1").arg(i % 3));
        q.addBindValue(QStringLiteral("SELECT o.id, o.total FROM orders_%2 o WHERE o.customer_id = %1 "
                                      "AND o.status = 'open' ORDER BY o.id")
                           .arg(i)
                           .arg(i % 40));
        q.addBindValue(i % 17 ? 1 : 0);
        q.addBindValue(i % 1000);
        q.addBindValue(i % 997);
        q.exec();
    }
    db.commit();
    q = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return file;
}
}

class BenchStores : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QStorageInfo disk(g_root);
        qInfo().noquote() << "data folder" << g_root << "on" << disk.fileSystemType() << disk.device();
        QVERIFY(disk.fileSystemType() != "tmpfs");
    }

    // Clearing the history from the settings page, against the sqlite3 shell
    // deleting the same rows from a copy of the same file.
    void historyClear()
    {
        const QString seeded = seededHistory(100000);
        QList<double> ours, peer;
        for (int run = 0; run < 5; ++run) {
            copyFile(seeded, dbPath());
            {
                HistoryManager history;
                QElapsedTimer t;
                t.start();
                QVERIFY(history.clear());
                ours << t.nsecsElapsed() / 1e6;
                QCOMPARE(history.entries(1).size(), 0);
            }
            const QString copy = g_root + QStringLiteral("/peer.db");
            copyFile(seeded, copy);
            const QList<double> times = sqliteTimes(copy, QStringLiteral(".timer on\nDELETE FROM history;\n"), nullptr);
            QCOMPARE(times.size(), 1);
            peer << times.first();
            removeFile(copy);
        }
        removeFile(seeded);
        const Stats o = statsOf(ours), p = statsOf(peer);
        qInfo("clear of 100,000 rows x5: median %.1f ms (max %.1f); sqlite3 DELETE FROM history: median %.1f ms "
              "(max %.1f); ratio of medians %.2f",
              o.median, o.max, p.median, p.max, p.median > 0 ? o.median / p.median : 0.0);
    }

    // One recorded run on a full table at the default limit: insert, trim,
    // signal; the sqlite3 shell runs the same two statements.
    void historyAddAtLimit()
    {
        copyFile(seededHistory(500), dbPath());
        QList<double> ours;
        {
            HistoryManager history;
            for (int i = 0; i < 300; ++i) {
                QElapsedTimer t;
                t.start();
                history.add(QStringLiteral("conn 1"), QStringLiteral("SELECT %1 FROM orders").arg(i), true, 3, 12);
                ours << t.nsecsElapsed() / 1e6;
            }
            QCOMPARE(history.entries(-1).size(), 500);
        }
        const QString copy = g_root + QStringLiteral("/peer.db");
        copyFile(dbPath(), copy);
        QString script = QStringLiteral(".timer on\n");
        for (int i = 0; i < 300; ++i)
            script += QStringLiteral("INSERT INTO history (connection_name, sql, executed_at, success, row_count, "
                                     "elapsed_ms) VALUES ('conn 1', 'SELECT %1 FROM orders', "
                                     "'2024-05-01T12:00:00', 1, 3, 12);\n"
                                     "DELETE FROM history WHERE id NOT IN "
                                     "(SELECT id FROM history ORDER BY id DESC LIMIT 500);\n")
                          .arg(i);
        const QList<double> times = sqliteTimes(copy, script, nullptr);
        removeFile(copy);
        QList<double> pairs;
        for (int i = 0; i + 1 < times.size(); i += 2)
            pairs << times.at(i) + times.at(i + 1);
        const Stats o = statsOf(ours), p = statsOf(pairs);
        qInfo("add at limit 500 x300: median %.2f ms, p90 %.2f ms, max %.2f ms; sqlite3 INSERT + trim: median "
              "%.2f ms, p90 %.2f ms (shell timer resolution 1 ms)",
              o.median, o.p90, o.max, p.median, p.p90);
    }

    // The slow-query view's refresh after each recorded run: the connection
    // list (500 groups) and the rows (50) over a table at the largest
    // history limit the settings offer.
    void slowQueriesOf1000()
    {
        copyFile(seededHistory(1000), dbPath());
        HistoryManager history;
        int groups = 0;
        QBENCHMARK {
            groups = history.slowQueries(500).size() + history.slowQueries(50, QStringLiteral("conn 1")).size();
        }
        QCOMPARE(groups, 120 + 40);
    }

    // Saving a workspace of 50 tabs of 100 KB each, as the window's close
    // and the autosave do.
    void saveTabs50x100KB()
    {
        const QString file = g_root + QStringLiteral("/workspaces.db");
        makeWalFile(file);
        WorkspaceManager workspaces(file);
        const int id = workspaces.activeWorkspaceId();
        QVariantList tabs;
        for (int i = 0; i < 50; ++i) {
            QString sql;
            while (sql.size() < 100 * 1024)
                sql += QStringLiteral("SELECT id, name, total FROM orders WHERE id = %1;\n").arg(i);
            tabs << QVariantMap{{"connectionName", QStringLiteral("conn %1").arg(i % 3)},
                                {"sql", sql},
                                {"cursorPosition", i},
                                {"title", QStringLiteral("Query %1").arg(i + 1)},
                                {"isActive", i == 7},
                                {"filePath", QString()}};
        }
        QList<double> ms;
        for (int run = 0; run < 20; ++run) {
            QElapsedTimer t;
            t.start();
            QVERIFY(workspaces.saveTabs(id, tabs));
            ms << t.nsecsElapsed() / 1e6;
        }

        // The same transaction through the sqlite3 shell on a copy.
        const QString copy = g_root + QStringLiteral("/workspaces-peer.db");
        copyFile(file, copy);
        QString script = QStringLiteral(".timer on\n");
        for (int run = 0; run < 20; ++run) {
            script += QStringLiteral("BEGIN;\nDELETE FROM workspace_tabs WHERE workspace_id = %1;\n").arg(id);
            for (int i = 0; i < tabs.size(); ++i) {
                const QVariantMap tab = tabs.at(i).toMap();
                script += QStringLiteral("INSERT INTO workspace_tabs (workspace_id, tab_order, connection_name, "
                                         "sql, cursor_position, title, is_active, file_path) "
                                         "VALUES (%1, %2, '%3', '%4', %5, '%6', %7, '');\n")
                              .arg(id)
                              .arg(i)
                              .arg(tab.value("connectionName").toString(), tab.value("sql").toString())
                              .arg(i)
                              .arg(tab.value("title").toString())
                              .arg(tab.value("isActive").toBool() ? 1 : 0);
            }
            script += QStringLiteral("COMMIT;\n");
        }
        const QList<double> times = sqliteTimes(copy, script, nullptr);
        removeFile(copy);
        QCOMPARE(times.size(), 20 * (tabs.size() + 3));
        QList<double> peer;
        for (int run = 0; run < 20; ++run) {
            double sum = 0;
            for (int i = 0; i < tabs.size() + 3; ++i)
                sum += times.at(run * (tabs.size() + 3) + i);
            peer << sum;
        }
        const Stats s = statsOf(ms), p = statsOf(peer);
        qInfo("saveTabs 50 x 100 KB x20: median %.1f ms, p90 %.1f ms, max %.1f ms; sqlite3 the same transaction: "
              "median %.1f ms, p90 %.1f ms; ratio of medians %.2f",
              s.median, s.p90, s.max, p.median, p.p90, p.median > 0 ? s.median / p.median : 0.0);
    }

    // One profile edit with 500 profiles stored, including the JSON save to
    // the settings file.
    void updateProfileOf500()
    {
        QSettings().remove(QStringLiteral("profiles"));
        ProfileManager profiles;
        for (int i = 0; i < 500; ++i)
            profiles.addProfile({{"name", QStringLiteral("Profile %1").arg(i)},
                                 {"color", "#EF4444"},
                                 {"readOnly", i % 2 == 0},
                                 {"confirmDelete", true},
                                 {"confirmDrop", true},
                                 {"confirmTruncate", true},
                                 {"confirmUpdateWithoutWhere", true},
                                 {"allowLiveShare", true}});
        const QString id = profiles.profiles().at(250).toMap().value("id").toString();
        QList<double> ms;
        for (int i = 0; i < 200; ++i) {
            QVariantMap data = profiles.profile(id);
            data.insert("name", QStringLiteral("Edited %1").arg(i));
            QElapsedTimer t;
            t.start();
            profiles.updateProfile(id, data);
            ms << t.nsecsElapsed() / 1e6;
        }
        QCOMPARE(ProfileManager().profile(id).value("name").toString(), QStringLiteral("Edited 199"));

        // The floor the settings store sets: writing the same text through a
        // fresh QSettings, which saves the file atomically (and syncs it).
        const QString text = QSettings().value(QStringLiteral("profiles")).toString();
        QList<double> floor;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            QSettings().setValue(QStringLiteral("probe"), text + QString::number(i));
            floor << t.nsecsElapsed() / 1e6;
        }
        const Stats s = statsOf(ms), f = statsOf(floor);
        qInfo("updateProfile with 500 profiles (%lld KB of JSON) x200: median %.2f ms, p90 %.2f ms, max %.2f ms; "
              "a bare QSettings write of the same text: median %.2f ms, p90 %.2f ms",
              qlonglong(text.size() / 1024), s.median, s.p90, s.max, f.median, f.p90);
    }
};

int main(int argc, char **argv)
{
    return runBench<BenchStores>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("stores"), &g_root);
}

#include "bench_stores.moc"
