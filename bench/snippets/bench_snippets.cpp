// Snippet library benchmarks on the project's disk (never tmpfs), on a
// write-ahead-journal store file as the program's vorla.db is. Each figure is
// printed beside the sqlite3 shell doing the same work on the same file (or a
// copy of it) in the same run.
//
//   build/bench/snippets/bench_snippets               both
//   build/bench/snippets/bench_snippets snippetsRead  one of them
#include "benchsupport.h"
#include "snippetmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QtTest>

#include <algorithm>

namespace {
QString g_root;

void removeFile(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

void makeWalFile(const QString &file)
{
    removeFile(file);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("wal"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("wal"));
}

// 1,000 snippets in 20 folders, each with a few lines of SQL.
QString sqlOf(int i)
{
    return QStringLiteral("SELECT o.id, o.total, c.name\nFROM orders o\nJOIN customers c ON c.id = o.customer_id\n"
                          "WHERE o.total > %1\nORDER BY o.created_at DESC;")
        .arg(i);
}

// The shell's user + sys CPU time of each timed statement (".timer on"
// prints them to the microsecond, the real time only to the millisecond).
QList<double> sqliteCpuTimes(const QString &file, const QString &script)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(600000);
    QList<double> out;
    static const QRegularExpression re(QStringLiteral("Run Time: real [0-9.]+ user ([0-9.]+) sys ([0-9.]+)"));
    auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        out << (m.captured(1).toDouble() + m.captured(2).toDouble()) * 1000;
    }
    return out;
}

}

class BenchSnippets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QStorageInfo disk(g_root);
        qInfo().noquote() << "data folder" << g_root << "on" << disk.fileSystemType() << disk.device();
        QVERIFY(disk.fileSystemType() != "tmpfs");
    }

    // The list is read again on every `changed`: 1,000 snippets in 20
    // folders, against the sqlite3 shell running the same SELECT.
    void snippetsRead()
    {
        const QString file = g_root + QStringLiteral("/read.db");
        makeWalFile(file);
        SnippetManager store(file);
        for (int i = 0; i < 1000; ++i)
            QVERIFY(store.save(QStringLiteral("Snippet %1").arg(i), QStringLiteral("Folder %1").arg(i % 20), sqlOf(i))
                    > 0);
        QList<double> ours, oursCpu;
        for (int run = 0; run < 40; ++run) {
            QElapsedTimer t;
            t.start();
            const double cpu0 = threadCpuMs();
            const QVariantList list = store.snippets();
            oursCpu << threadCpuMs() - cpu0;
            ours << t.nsecsElapsed() / 1e6;
            QCOMPARE(list.size(), 1000);
        }
        QString script = QStringLiteral(".timer on\n");
        for (int run = 0; run < 40; ++run)
            script += QStringLiteral("SELECT id, name, folder, sql, created_at, updated_at FROM snippets "
                                     "ORDER BY folder, name COLLATE NOCASE;\n");
        const QList<double> peer = sqliteTimes(file, script, nullptr);
        const QList<double> peerCpu = sqliteCpuTimes(file, script);
        QCOMPARE(peer.size(), 40);
        QCOMPARE(peerCpu.size(), 40);
        const Stats o = statsOf(ours), p = statsOf(peer), oc = statsOf(oursCpu), pc = statsOf(peerCpu);
        // The ratio compares CPU time, which a loaded machine blurs less and
        // the shell reports finer than its wall time.
        const double ratio = pc.median > 0 ? oc.median / pc.median : 0.0;
        const double best = *std::min_element(oursCpu.begin(), oursCpu.end());
        const double peerBest = *std::min_element(peerCpu.begin(), peerCpu.end());
        qInfo("snippets with 1,000 in 20 folders x40: median %.2f ms wall (p90 %.2f), %.2f ms CPU (best %.2f), "
              "target < 10 ms: %s; sqlite3 the same SELECT (printing the rows): median %.2f ms wall (1 ms timer), "
              "%.2f ms CPU (best %.2f); CPU ratio of medians %.2f (of bests %.2f), target <= 2: %s",
              o.median, o.p90, oc.median, best, metOrMissed(o.median < 10), p.median, pc.median, peerBest, ratio,
              peerBest > 0 ? best / peerBest : 0.0, metOrMissed(pc.median > 0 && ratio <= 2));
        removeFile(file);
    }

    // 1,000 new snippets from one file, against the shell inserting the same
    // rows one statement at a time on a copy of the same store file.
    void importNew()
    {
        QJsonArray entries;
        QString body;
        for (int i = 0; i < 1000; ++i) {
            const QString name = QStringLiteral("Imported %1").arg(i);
            const QString folder = QStringLiteral("Folder %1").arg(i % 20);
            entries.append(QJsonObject{{"name", name}, {"folder", folder}, {"sql", sqlOf(i)}});
            QString sql = sqlOf(i);
            sql.replace(QLatin1Char('\''), QStringLiteral("''"));
            body += QStringLiteral("INSERT INTO snippets (name, folder, sql, created_at, updated_at) VALUES "
                                   "('%1', '%2', '%3', '2024-05-01T12:00:00', '2024-05-01T12:00:00');\n")
                        .arg(name, folder, sql);
        }
        const QString json = g_root + QStringLiteral("/import.json");
        {
            QFile f(json);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject{{"version", 1}, {"snippets", entries}}).toJson());
        }
        QList<double> ours, peer;
        for (int run = 0; run < 5; ++run) {
            const QString file = g_root + QStringLiteral("/import.db");
            const QString copy = g_root + QStringLiteral("/import-peer.db");
            makeWalFile(file);
            { SnippetManager make(file); }
            removeFile(copy);
            QFile::copy(file, copy);
            {
                SnippetManager store(file);
                QElapsedTimer t;
                t.start();
                const QVariantMap r = store.importSnippets(QUrl::fromLocalFile(json));
                ours << t.nsecsElapsed() / 1e6;
                QCOMPARE(r.value("message").toString(), QStringLiteral("Imported 1000 snippet(s)."));
            }
            // The shell's wall time for the single-row statements, each its
            // own transaction as the store's are (its 1 ms timer cannot
            // time one insert).
            double wall = 0;
            sqliteTimes(copy, body, &wall);
            QCOMPARE(QSqlDatabase::isDriverAvailable("QSQLITE"), true);
            peer << wall;
            removeFile(file);
            removeFile(copy);
        }
        const Stats o = statsOf(ours), p = statsOf(peer);
        const double ratio = p.median > 0 ? o.median / p.median : 0.0;
        qInfo("import of 1,000 new snippets x5: median %.0f ms (max %.0f), target < 1000 ms: %s; sqlite3 1,000 "
              "single-row INSERTs: median %.0f ms (the shell's wall time); ratio %.2f",
              o.median, o.max, metOrMissed(o.median < 1000), p.median, ratio);
        QFile::remove(json);
    }
};

int main(int argc, char **argv)
{
    return runBench<BenchSnippets>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("snippets"), &g_root);
}

#include "bench_snippets.moc"
