// ctest-labels: process pg
// The program ends while a run is under way on PostgreSQL (SIGTERM, or its
// window closed): the server stops the run's statement at once instead of
// running it on after the program has gone, and the program still ends
// normally.
#include "childprocess.h"
#include "testmain.h"
#include "testservices.h"

#include <QElapsedTimer>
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

    void cleanupTestCase() { QSqlDatabase::removeDatabase(QStringLiteral("watch")); }

    void endingTheProgramCancelsTheRun_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("SIGTERM") << "SIGTERM";
        QTest::newRow("window closed") << "close";
    }
    void endingTheProgramCancelsTheRun()
    {
        QFETCH(QString, end);
        const QString marker = QStringLiteral("vorla_quit_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        ChildProcess program;
        // No keychain in the child: libpq takes the password from here.
        program.setEnv(QStringLiteral("PGPASSWORD"), TestServices::value("PG_PASSWORD"));
        program.setEnv(QStringLiteral("VORLA_PROBE_SQL"), QStringLiteral("SELECT pg_sleep(60) AS ") + marker);
        const QJsonObject connection{{"name", "pg"},
                                     {"driver", "QPSQL"},
                                     {"host", TestServices::value("PG_HOST")},
                                     {"port", TestServices::value("PG_PORT").toInt()},
                                     {"database", TestServices::value("PG_DATABASE")},
                                     {"username", TestServices::value("PG_USER")},
                                     {"timeout", 10}};
        QVERIFY(QDir().mkpath(program.dataDir()));
        QFile file(program.dataDir() + QStringLiteral("/connections.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"version", 1}, {"connections", QJsonArray{connection}}}).toJson());
        file.close();

        program.start(QStringLiteral(VORLA_QUIT_PROBE));
        QVERIFY(program.waitStarted());
        QVERIFY2(program.waitForLine(QStringLiteral("vorla-probe sent 1"), 60000), qPrintable(program.allText()));
        QTRY_COMPARE_WITH_TIMEOUT(running(marker), 1, 30000);

        QElapsedTimer ending;
        ending.start();
        if (end == QLatin1String("SIGTERM"))
            QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
        else
            program.write("close\n");
        // Far sooner than the minute the statement would sleep.
        QTRY_COMPARE_WITH_TIMEOUT(running(marker), 0, 10000);
        qInfo("the server's statement ended %lld ms after the program was told to end", ending.elapsed());
        QVERIFY2(program.waitEnded(30000), qPrintable(program.allText()));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(program.allText()));
        QCOMPARE(program.exitCode(), 0);
    }
};

VORLA_TEST_MAIN(TestQuitDuringRun)
#include "tst_quitduringrun.moc"
