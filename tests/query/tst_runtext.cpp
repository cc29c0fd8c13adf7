// ctest-labels: pg mariadb fb
#include "executorfixture.h"
#include "testmain.h"

#include "historymanager.h"
#include "queryrun.h"
#include "resultmodel.h"

#include <QTemporaryDir>

// A text reaches each real server as written: a comment after the last ";"
// is not sent (the run before it commits and succeeds), a routine's source
// asks for no parameter and is stored as typed (read back from the
// catalogue), a name or an array slice is no parameter, and a locking read
// gets no row-limit clause after its locking clause, its rows cut by the
// reader. The history keeps each text as written.
class TestRunText : public ExecutorTestBase
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each row's objects: "%T" in a text is a table, "%P" a routine, made
    // for this process.
    QString m_table;
    QString m_routine;

    ConnectionParams paramsOf(const QString &service)
    {
        if (service == QLatin1String("sqlite")) {
            ConnectionParams p;
            p.name = QStringLiteral("lite");
            p.driver = QStringLiteral("QSQLITE");
            p.database = m_dir.filePath(uniqueName("runtext") + QStringLiteral(".db"));
            return p;
        }
        if (service == QLatin1String("pg"))
            return pgParams(QStringLiteral("pg"));
        if (service == QLatin1String("mariadb"))
            return mariadbParams(QStringLiteral("maria"));
        return serverParams("FB", QStringLiteral("QIBASE"), QStringLiteral("fb"));
    }

    QString named(QString text) const
    {
        return text.replace(QLatin1String("%T"), m_table).replace(QLatin1String("%P"), m_routine);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    void cleanup() { endRig(m_rig); }

    void runsAsWritten_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");       // rows shown (the cap is 2)
        QTest::addColumn<QString>("cell");   // the first cell, or "" for no check
        QTest::addColumn<QString>("check");  // read by a second session afterwards
        QTest::addColumn<QString>("holds");  // what the check's first value holds
        const QString update = QStringLiteral("UPDATE %T SET a = a + 1 WHERE id = 1;\n-- done");
        const QString read = QStringLiteral("SELECT a FROM %T WHERE id = 1");
        for (const char *service : {"sqlite", "pg", "mariadb", "fb"}) {
            const QString s = QString::fromLatin1(service);
            QTest::addRow("%s: an update, then a comment", service) << s << update << 0 << "" << read << "2";
            QTest::addRow("%s: a read, then a comment", service)
                << s << "SELECT a FROM %T WHERE id = 1;\n-- done\n/* really */" << 1 << "1" << "" << "";
        }
        // Locking reads: all the server's rows, cut at the cap by the reader.
        for (const char *service : {"pg", "mariadb"}) {
            const QString s = QString::fromLatin1(service);
            QTest::addRow("%s: for update", service) << s << "SELECT id FROM %T ORDER BY id FOR UPDATE" << 2 << "1"
                                                    << "" << "";
            QTest::addRow("%s: for update nowait", service)
                << s << "SELECT id FROM %T ORDER BY id FOR UPDATE NOWAIT" << 2 << "1" << "" << "";
        }
        QTest::newRow("fb: with lock") << "fb" << "SELECT id FROM %T WHERE id = 3 WITH LOCK" << 1 << "3" << "" << "";
        QTest::newRow("pg: for share") << "pg" << "SELECT id FROM %T ORDER BY id FOR SHARE" << 2 << "1" << ""
                                       << "";
        QTest::newRow("pg: for update skip locked")
            << "pg" << "SELECT id FROM %T ORDER BY id FOR UPDATE SKIP LOCKED" << 2 << "1" << "" << "";
        QTest::newRow("mariadb: lock in share mode")
            << "mariadb" << "SELECT id FROM %T ORDER BY id LOCK IN SHARE MODE" << 2 << "1" << "" << "";
        QTest::newRow("mariadb: a one-row locking read") << "mariadb" << "SELECT id FROM %T WHERE id = 3 FOR UPDATE"
                                                         << 1 << "3" << "" << "";
        // Names and slices are no parameters.
        QTest::newRow("pg: a$1 is a name") << "pg" << "SELECT 7 AS a$1" << 1 << "7" << "" << "";
        QTest::newRow("pg: an array slice") << "pg" << "SELECT (ARRAY[1,2,3,4])[lo:hi] FROM (SELECT 2 AS lo, 3 AS hi) s"
                                            << 1 << "{2,3}" << "" << "";
        // Routines: stored as typed, their variables untouched.
        QTest::newRow("pg: a function's dollar body")
            << "pg" << "CREATE FUNCTION %P(integer) RETURNS integer AS $$ SELECT $1 + 1 $$ LANGUAGE sql" << 0 << ""
            << "SELECT prosrc FROM pg_proc WHERE proname = '%P'" << " SELECT $1 + 1 ";
        QTest::newRow("mariadb: a procedure with a label")
            << "mariadb"
            << "CREATE PROCEDURE %P(IN x INT) BEGIN lbl:LOOP LEAVE lbl; END LOOP lbl; SELECT x; END" << 0 << ""
            << "SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_NAME = '%P' "
               "AND ROUTINE_SCHEMA = DATABASE()"
            << "lbl:LOOP";
        QTest::newRow("fb: a procedure's PSQL variable")
            << "fb" << "CREATE PROCEDURE %P (X INTEGER) AS BEGIN UPDATE %T SET a = :X WHERE id = 2; END" << 0 << ""
            << "SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = UPPER('%P')"
            << "SET a = :X WHERE";
        QTest::newRow("fb: execute block")
            << "fb" << "EXECUTE BLOCK AS DECLARE I INTEGER = 5; BEGIN UPDATE %T SET a = :I + 1 WHERE id = 2; END" << 0
            << "" << "SELECT a FROM %T WHERE id = 2" << "6";
    }
    void runsAsWritten()
    {
        QFETCH(QString, service);
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(QString, cell);
        QFETCH(QString, check);
        QFETCH(QString, holds);
        const QByteArray svc = service.toLatin1();
        if (service != QLatin1String("sqlite"))
            VORLA_REQUIRE_SERVICE(svc.constData());
        m_params = paramsOf(service);
        m_table = uniqueName("rt");
        m_routine = uniqueName("rp");
        SecondSession admin(m_params);
        QVERIFY(admin.exec(named(QStringLiteral("CREATE TABLE %T (id INTEGER PRIMARY KEY, a INTEGER)"))));
        for (int id = 1; id <= 3; ++id)
            QVERIFY(admin.exec(named(QStringLiteral("INSERT INTO %T VALUES (%1, %1)").arg(id))));
        startRig();
        HistoryManager history(m_dir.filePath(uniqueName("history") + QStringLiteral(".db")));
        QueryRun run(m_ex, m_connections->manager(), nullptr, &history, nullptr);
        QSignalSpy asked(&run, &QueryRun::parametersWanted);
        QSignalSpy finished(&run, &QueryRun::finished);
        QSignalSpy failed(&run, &QueryRun::failed);
        QSignalSpy sent(&run, &QueryRun::sent);

        const QString text = named(sql);
        QVERIFY(run.start(3, m_params.name, text, 1, {{"rowLimit", 2}}) > 0);
        QCOMPARE(asked.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, 60000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(2).toString()));
        QVERIFY(finished.first().at(2).toMap().value("success").toBool());
        const QString sentText = sent.first().at(2).toMap().value("text").toString();
        // Only a plain read gets the clause, after its one statement, where
        // the server takes one; anything else goes as written.
        const bool locks = sql.contains(QLatin1String(" FOR ")) || sql.contains(QLatin1String(" LOCK "));
        if (sql.startsWith(QLatin1String("SELECT")) && !locks && service != QLatin1String("fb"))
            QVERIFY2(sentText.endsWith(QLatin1String("\nLIMIT 3 /* vorla:limit */")), qPrintable(sentText));
        else
            QCOMPARE(sentText, text);
        ResultModel *model = m_ex->tabResultModel(3);
        QCOMPARE(model->rowCount(), rows);
        if (!cell.isEmpty())
            QCOMPARE(model->cellValue(0, 0), cell);
        if (!check.isEmpty()) {
            const QString value = admin.value(named(check));
            QVERIFY2(value.contains(named(holds)), qPrintable(value));
        }
        QCOMPARE(history.entries().constFirst().toMap().value("sql").toString(), text);

        endRig(m_rig);
        if (sql.startsWith(QLatin1String("CREATE FUNCTION")))
            admin.exec(named(QStringLiteral("DROP FUNCTION %P(integer)")));
        else if (sql.startsWith(QLatin1String("CREATE PROCEDURE")))
            admin.exec(named(QStringLiteral("DROP PROCEDURE %P")));
        admin.exec(named(QStringLiteral("DROP TABLE %T")));
    }
};

VORLA_TEST_MAIN(TestRunText)
#include "tst_runtext.moc"
