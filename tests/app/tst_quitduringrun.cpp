// ctest-labels: process pg fb
// The program ends while a run is under way on PostgreSQL or Firebird
// (SIGTERM, or its window closed): the server stops the run's statement at
// once instead of running it on after the program has gone, and the program
// still ends normally.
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
    int running(const QString &driver, const QString &marker)
    {
        QSqlQuery q(QSqlDatabase::database(driver));
        if (driver == QLatin1String("QPSQL"))
            q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() "
                                     "AND state = 'active' AND position(? IN query) > 0"));
        else
            q.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS s WHERE s.MON$STATE = 1 "
                                     "AND s.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                     "AND POSITION(CAST(? AS VARCHAR(60)) IN s.MON$SQL_TEXT) > 0"));
        q.addBindValue(marker);
        if (!q.exec() || !q.next()) {
            qWarning().noquote() << q.lastError().text();
            return -1;
        }
        return q.value(0).toInt();
    }

    // The session that watches the server of `service`, named by its driver.
    static bool watch(const QString &driver, const char *service)
    {
        const QByteArray prefix(service);
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, driver);
        db.setHostName(TestServices::value(prefix + "_HOST"));
        db.setPort(TestServices::value(prefix + "_PORT").toInt());
        db.setDatabaseName(TestServices::value(prefix + "_DATABASE"));
        db.setUserName(TestServices::value(prefix + "_USER"));
        db.setPassword(TestServices::value(prefix + "_PASSWORD"));
        if (!db.open())
            qWarning().noquote() << db.lastError().text();
        return db.isOpen();
    }

private slots:
    void initTestCase()
    {
        VORLA_REQUIRE_SERVICE("pg");
        VORLA_REQUIRE_SERVICE("fb");
        QVERIFY(watch(QStringLiteral("QPSQL"), "PG"));
        QVERIFY(watch(QStringLiteral("QIBASE"), "FB"));
    }

    void cleanupTestCase()
    {
        QSqlDatabase::removeDatabase(QStringLiteral("QPSQL"));
        QSqlDatabase::removeDatabase(QStringLiteral("QIBASE"));
    }

    void endingTheProgramCancelsTheRun_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("end");
        QTest::newRow("PostgreSQL, SIGTERM") << "QPSQL" << "SIGTERM";
        QTest::newRow("PostgreSQL, window closed") << "QPSQL" << "close";
        QTest::newRow("Firebird, SIGTERM") << "QIBASE" << "SIGTERM";
        QTest::newRow("Firebird, window closed") << "QIBASE" << "close";
    }
    void endingTheProgramCancelsTheRun()
    {
        QFETCH(QString, driver);
        QFETCH(QString, end);
        const QString marker = QStringLiteral("vorla_quit_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        const bool pg = driver == QLatin1String("QPSQL");
        const QByteArray prefix = pg ? "PG" : "FB";
        ChildProcess program;
        // No keychain in the child: libpq and fbclient take the password
        // from here.
        program.setEnv(pg ? QStringLiteral("PGPASSWORD") : QStringLiteral("ISC_PASSWORD"),
                       TestServices::value(prefix + "_PASSWORD"));
        // A statement that runs for minutes without a row to show.
        program.setEnv(QStringLiteral("VORLA_PROBE_SQL"),
                       pg ? QStringLiteral("SELECT pg_sleep(60) AS ") + marker
                          : QStringLiteral("EXECUTE BLOCK RETURNS (%1 BIGINT) AS DECLARE i BIGINT = 0; BEGIN "
                                           "WHILE (i < 4000000000) DO i = i + 1; %1 = i; SUSPEND; END")
                                .arg(marker));
        const QJsonObject connection{{"name", "server"},
                                     {"driver", driver},
                                     {"host", TestServices::value(prefix + "_HOST")},
                                     {"port", TestServices::value(prefix + "_PORT").toInt()},
                                     {"database", TestServices::value(prefix + "_DATABASE")},
                                     {"username", TestServices::value(prefix + "_USER")},
                                     {"timeout", 10}};
        QVERIFY(QDir().mkpath(program.dataDir()));
        QFile file(program.dataDir() + QStringLiteral("/connections.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"version", 1}, {"connections", QJsonArray{connection}}}).toJson());
        file.close();

        program.start(QStringLiteral(VORLA_QUIT_PROBE));
        QVERIFY(program.waitStarted());
        QVERIFY2(program.waitForLine(QStringLiteral("vorla-probe sent 1"), 60000), qPrintable(program.allText()));
        QTRY_COMPARE_WITH_TIMEOUT(running(driver, marker), 1, 30000);

        QElapsedTimer ending;
        ending.start();
        if (end == QLatin1String("SIGTERM"))
            QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
        else
            program.write("close\n");
        // Far sooner than the minute the statement would sleep.
        QTRY_COMPARE_WITH_TIMEOUT(running(driver, marker), 0, 10000);
        qInfo("the server's statement ended %lld ms after the program was told to end", ending.elapsed());
        QVERIFY2(program.waitEnded(30000), qPrintable(program.allText()));
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(program.allText()));
        QCOMPARE(program.exitCode(), 0);
    }
};

VORLA_TEST_MAIN(TestQuitDuringRun)
#include "tst_quitduringrun.moc"
