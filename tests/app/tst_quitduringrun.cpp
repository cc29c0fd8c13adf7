// ctest-labels: process pg
// The program ends while a run, or an Explain under ANALYZE, is under way on
// PostgreSQL (SIGTERM, or its window closed): the server stops the statement
// at once instead of running it on after the program has gone, and the
// program still ends normally. A server that does not answer the cancel
// (its session's process stopped, as a hung server or a lost network leaves
// it) keeps the program from ending for a grace period only.
#include "childprocess.h"
#include "testmain.h"
#include "testservices.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <csignal>

class TestQuitDuringRun : public QObject
{
    Q_OBJECT

    // The sessions other than the test's own that run a text holding `marker`.
    int running(const QString &marker)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("watch")));
        q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                 "AND state = 'active' AND position(? IN query) > 0"));
        q.addBindValue(marker);
        if (!q.exec() || !q.next()) {
            qWarning().noquote() << q.lastError().text();
            return -1;
        }
        return q.value(0).toInt();
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("watch"));
        db.setHostName(TestServices::value("PG_HOST"));
        db.setPort(TestServices::value("PG_PORT").toInt());
        db.setDatabaseName(TestServices::value("PG_DATABASE"));
        db.setUserName(TestServices::value("PG_USER"));
        db.setPassword(TestServices::value("PG_PASSWORD"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    }

    // The server's process of the session that runs a text holding
    // `marker`, or 0.
    qint64 backendOf(const QString &marker)
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("watch")));
        q.prepare(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                 "AND state = 'active' AND position(? IN query) > 0"));
        q.addBindValue(marker);
        if (!q.exec() || !q.next())
            return 0;
        return q.value(0).toLongLong();
    }

    // Starts the program on the test server with a run of `sql` under way,
    // or an Explain ANALYZE of it.
    bool startWithRun(ChildProcess &program, const QString &sql, const QString &marker, bool explain)
    {
        // No keychain in the child: libpq takes the password from here.
        program.setEnv(QStringLiteral("PGPASSWORD"), TestServices::value("PG_PASSWORD"));
        program.setEnv(QStringLiteral("VORLA_PROBE_SQL"), sql);
        if (explain)
            program.setEnv(QStringLiteral("VORLA_PROBE_EXPLAIN"), QStringLiteral("1"));
        const QJsonObject connection{{"name", "pg"},
                                     {"driver", "QPSQL"},
                                     {"host", TestServices::value("PG_HOST")},
                                     {"port", TestServices::value("PG_PORT").toInt()},
                                     {"database", TestServices::value("PG_DATABASE")},
                                     {"username", TestServices::value("PG_USER")},
                                     {"timeout", 10}};
        if (!QDir().mkpath(program.dataDir()))
            return false;
        QFile file(program.dataDir() + QStringLiteral("/connections.json"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QJsonDocument(QJsonObject{{"version", 1}, {"connections", QJsonArray{connection}}}).toJson());
        file.close();

        program.start(QStringLiteral(VORLA_QUIT_PROBE));
        if (!program.waitStarted() || !program.waitForLine(QStringLiteral("vorla-probe sent 1"), 60000)) {
            qWarning().noquote() << program.allText();
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (running(marker) != 1) {
            if (waited.hasExpired(30000))
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    static bool tellToEnd(ChildProcess &program, const QString &end)
    {
        if (end == QLatin1String("SIGTERM"))
            return ::kill(pid_t(program.pid()), SIGTERM) == 0;
        program.write("close\n");
        return true;
    }

    void cleanupTestCase() { QSqlDatabase::removeDatabase(QStringLiteral("watch")); }

    void endingTheProgramCancelsTheRun_data()
    {
        QTest::addColumn<bool>("explain");
        QTest::addColumn<QString>("end");
        for (const bool explain : {false, true}) {
            const char *what = explain ? "Explain ANALYZE" : "run";
            QTest::addRow("%s, SIGTERM", what) << explain << "SIGTERM";
            QTest::addRow("%s, window closed", what) << explain << "close";
        }
    }
    void endingTheProgramCancelsTheRun()
    {
        QFETCH(bool, explain);
        QFETCH(QString, end);
        const QString marker = QStringLiteral("vorla_quit_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        ChildProcess program;
        QVERIFY(startWithRun(program, QStringLiteral("SELECT pg_sleep(60) AS ") + marker, marker, explain));

        QElapsedTimer ending;
        ending.start();
        QVERIFY(tellToEnd(program, end));
        // Far sooner than the minute the statement would sleep.
        QTRY_COMPARE_WITH_TIMEOUT(running(marker), 0, 10000);
        qInfo("the server's statement ended %lld ms after the program was told to end", ending.elapsed());
        QVERIFY2(program.waitEnded(30000), qPrintable(program.allText()));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(program.allText()));
        QCOMPARE(program.exitCode(), 0);
    }

    void aServerThatDoesNotAnswerKeepsTheEndBounded_data() { endingTheProgramCancelsTheRun_data(); }
    void aServerThatDoesNotAnswerKeepsTheEndBounded()
    {
        QFETCH(bool, explain);
        QFETCH(QString, end);
        const QString marker = QStringLiteral("vorla_hung_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        ChildProcess program;
        QVERIFY(startWithRun(program, QStringLiteral("SELECT pg_sleep(600) AS ") + marker, marker, explain));
        const qint64 backend = backendOf(marker);
        QVERIFY(backend > 0);
        // The session's server process stops: the cancel is taken by the
        // server's listener but nothing acts on it, and the run's worker
        // waits for an answer that does not come.
        QCOMPARE(::kill(pid_t(backend), SIGSTOP), 0);
        auto resume = qScopeGuard([backend] { ::kill(pid_t(backend), SIGCONT); });

        QElapsedTimer ending;
        ending.start();
        QVERIFY(tellToEnd(program, end));
        // Unbounded, the program waits as long as the process is stopped.
        QVERIFY2(program.waitEnded(60000), qPrintable(program.allText()));
        qInfo("the program ended %lld ms after it was told to, its server not answering", ending.elapsed());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(program.allText()));
        QCOMPARE(program.exitCode(), 0);

        // Going on, the server's process finds the cancel the program sent.
        resume.dismiss();
        QCOMPARE(::kill(pid_t(backend), SIGCONT), 0);
        QTRY_COMPARE_WITH_TIMEOUT(running(marker), 0, 10000);
    }
};

VORLA_TEST_MAIN(TestQuitDuringRun)
#include "tst_quitduringrun.moc"
