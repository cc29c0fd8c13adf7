// ctest-labels: pg mariadb process
#include "executorfixture.h"
#include "../connections/serverfixture.h"
#include "testmain.h"

#include <QProcess>
#include <QTemporaryDir>

// SQL exports executed for real: a table of awkward values is read through
// the program's executor and its real drivers, written as INSERT statements,
// run back into the server by its own command-line client, and compared with
// the source there. The value kinds each driver hands over are pinned too.
class TestExportRoundTrip : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LogManager> m_log;
    QTemporaryDir m_dir;

    // The model filled by a real run of `sql` over `p`, and the type names of
    // its first row.
    struct Read
    {
        std::unique_ptr<ExecutorRig> rig;
        ResultModel *model = nullptr;
        QStringList types;
    };
    Read readThrough(const ConnectionParams &p, const QString &sql)
    {
        Read read;
        read.rig = std::make_unique<ExecutorRig>(m_log.get());
        if (!read.rig->connections().open(p))
            return read;
        QStringList *types = &read.types;
        QObject context;
        QObject::connect(&read.rig->executor(), &QueryExecutor::resultsReady, &context,
                         [types](const QStringList &, const QVariantList &rows, bool) {
                             for (const QVariant &v : rows.value(0).toList())
                                 *types << QString::fromLatin1(v.metaType().name());
                         });
        const RunOutcome out = runToEnd(read.rig->executor(), p.name, sql);
        if (!out.success) {
            qWarning().noquote() << out.errors;
            return read;
        }
        read.model = read.rig->executor().tabResultModel(-1);
        return read;
    }

    static int runClient(const QString &program, const QStringList &args, const QString &inputFile,
                         const QProcessEnvironment &env, QByteArray *errors)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        if (!inputFile.isEmpty())
            p.setStandardInputFile(inputFile);
        p.start(program, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        *errors = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static QStringList awkwardTexts()
    {
        return {QStringLiteral("O'Brien\\x"), QStringLiteral("\\'"), QStringLiteral("trailing\\"),
                QStringLiteral("'); DROP TABLE src; --"), QStringLiteral("a,b;\nc\rd\te"),
                QStringLiteral("\U0001F600 non-BMP \u00e9")};
    }

    // The copy holds exactly the source's rows.
    static void verifySameTables(const ConnectionParams &p, int rows, const char *alias)
    {
        SecondSession check(p);
        QCOMPARE(check.value(QStringLiteral("SELECT count(*) FROM dst")), QString::number(rows));
        for (const char *sql : {"SELECT count(*) FROM (SELECT * FROM src EXCEPT SELECT * FROM dst) %1",
                                "SELECT count(*) FROM (SELECT * FROM dst EXCEPT SELECT * FROM src) %1"})
            QCOMPARE(check.value(QString::fromLatin1(sql).arg(QLatin1String(alias))), QStringLiteral("0"));
    }

    // Statements that make src and dst of the given columns and fill src
    // with one row per awkward text, from an INSERT pattern (%1 the row
    // number, %2 the text as a literal's inside), and one row of NULLs.
    static QStringList fixture(const QString &columns, const QString &insert, bool backslashEscapes)
    {
        QStringList statements{QStringLiteral("CREATE TABLE src (%1)").arg(columns),
                               QStringLiteral("CREATE TABLE dst (%1)").arg(columns)};
        const QStringList texts = awkwardTexts();
        for (int i = 0; i < texts.size(); ++i) {
            QString text = texts.at(i);
            if (backslashEscapes)
                text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            text.replace(QLatin1Char('\''), QLatin1String("''"));
            statements << insert.arg(i).arg(text);
        }
        statements << QStringLiteral("INSERT INTO src (id) VALUES (100)");
        return statements;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    void postgres()
    {
        VORLA_REQUIRE_SERVICE("pg");
        ServerFixture server("pg");
        const QStringList statements = fixture(
            QStringLiteral("id int PRIMARY KEY, t text, big bigint, num numeric(12,3), d date, tm time, ts timestamp(3), "
                           "tz timestamptz(3), b bytea, f boolean, dbl double precision, ni int"),
            QStringLiteral("INSERT INTO src VALUES (%1, '%2', 9007199254740993 + %1, 1234.5 + %1 / 8.0, "
                           "'2024-05-01'::date + %1, '13:45:00', '2024-01-01 10:00:00.123'::timestamp + %1 * interval '1 day', "
                           "'2024-01-01 10:00:00.123+00'::timestamptz + %1 * interval '100 days', "
                           "'\\x0aff00'::bytea || %1::text::bytea, %1 % 2 = 0, 2.5 * %1, NULL)"),
            false);
        const int texts = int(awkwardTexts().size());
        QVERIFY2(server.run(statements), qPrintable(server.error()));

        ConnectionParams p = server.params();
        p.name = QStringLiteral("pg export");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        QCOMPARE(read.model->count(), texts + 1);
        const QString file = m_dir.filePath(QStringLiteral("pg.sql"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(file), QStringLiteral("dst"), QStringLiteral("QPSQL")));

        // Once as a plain session, once with backslash escapes in literals on
        // and in another time zone: the script's SET line and the offsets of
        // its date-times keep every value.
        const QStringList options{QString(), QStringLiteral("-c standard_conforming_strings=off -c TimeZone=America/New_York")};
        for (const QString &option : options) {
            QVERIFY(server.run({QStringLiteral("TRUNCATE dst")}));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PGPASSWORD"), p.password);
            if (!option.isEmpty())
                env.insert(QStringLiteral("PGOPTIONS"), option);
            QByteArray errors;
            const int code = runClient(QStringLiteral("psql"),
                                       {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                                        QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), p.host,
                                        QStringLiteral("-p"), QString::number(p.port), QStringLiteral("-U"), p.username,
                                        QStringLiteral("-d"), p.database, QStringLiteral("-f"), file},
                                       QString(), env, &errors);
            QVERIFY2(code == 0, errors.constData());
            verifySameTables(p, texts + 1, "x");
        }
        // What QPSQL hands over: int8 as a 64-bit integer, numeric as a double
        // (the default precision policy), bytea as bytes, timestamptz as a
        // local date-time.
        QCOMPARE(read.types, QStringList({"int", "QString", "qulonglong", "double", "QDate", "QTime", "QDateTime",
                                          "QDateTime", "QByteArray", "bool", "double", "int"}));
        read.rig.reset();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    }

    void mariadb()
    {
        VORLA_REQUIRE_SERVICE("mariadb");
        ServerFixture server("mariadb");
        const QStringList statements = fixture(
            QStringLiteral("id int PRIMARY KEY, t text, big bigint, num decimal(12,3), d date, tm time, ts datetime(3), "
                           "b blob, f tinyint, dbl double, ni int"),
            QStringLiteral("INSERT INTO src VALUES (%1, '%2', 9007199254740993 + %1, 1234.5 + %1 / 8.0, "
                           "'2024-05-01' + INTERVAL %1 DAY, '13:45:00', '2024-01-01 10:00:00.123' + INTERVAL %1 DAY, "
                           "CONCAT(X'0aff00', %1), %1 % 2, 2.5 * %1, NULL)"),
            true);
        const int texts = int(awkwardTexts().size());
        QVERIFY2(server.run(statements), qPrintable(server.error()));

        ConnectionParams p = server.params(QStringLiteral("QMARIADB"));
        p.name = QStringLiteral("mariadb export");
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        QCOMPARE(read.model->count(), texts + 1);
        const QString file = m_dir.filePath(QStringLiteral("maria.sql"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(file), QStringLiteral("dst"), QStringLiteral("QMARIADB")));
        // What QMARIADB hands over: TINYINT as int, DECIMAL as a double, TIME
        // as text.
        QCOMPARE(read.types, QStringList({"int", "QString", "qlonglong", "double", "QDate", "QString", "QDateTime",
                                          "QByteArray", "int", "double", "int"}));

        QByteArray errors;
        const int code = runClient(QStringLiteral("mariadb"),
                                   {QStringLiteral("--protocol=TCP"), QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-h"), p.host, QStringLiteral("-P"),
                                    QString::number(p.port), QStringLiteral("-u"), p.username,
                                    QStringLiteral("-p") + p.password, p.database},
                                   file, QProcessEnvironment::systemEnvironment(), &errors);
        QVERIFY2(code == 0, errors.constData());
        verifySameTables(p, texts + 1, "x");
        read.rig.reset();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    }

    void sqlite()
    {
        const QString db = m_dir.filePath(QStringLiteral("round.db"));
        {
            QSqlDatabase setup = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            setup.setDatabaseName(db);
            QVERIFY(setup.open());
            QSqlQuery q(setup);
            const QString columns = QStringLiteral("id INTEGER PRIMARY KEY, t TEXT, big INTEGER, r REAL, b BLOB, n INTEGER");
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE src (%1)").arg(columns)));
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE dst (%1)").arg(columns)));
            const QStringList texts = awkwardTexts();
            for (int i = 0; i < texts.size(); ++i) {
                QVERIFY(q.prepare(QStringLiteral("INSERT INTO src VALUES (?, ?, ?, ?, ?, NULL)")));
                q.addBindValue(i);
                q.addBindValue(texts.at(i));
                q.addBindValue(qlonglong(9007199254740993LL) + i);
                q.addBindValue(0.1 * i - 3);
                q.addBindValue(QByteArray::fromHex("0aff00") + QByteArray::number(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            QVERIFY(q.exec(QStringLiteral("INSERT INTO src (id) VALUES (100)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));

        ConnectionParams p;
        p.name = QStringLiteral("sqlite export");
        p.driver = QStringLiteral("QSQLITE");
        p.database = db;
        Read read = readThrough(p, QStringLiteral("SELECT * FROM src ORDER BY id"));
        QVERIFY(read.model);
        const QString file = m_dir.filePath(QStringLiteral("lite.sql"));
        QVERIFY(read.model->exportSql(QUrl::fromLocalFile(file), QStringLiteral("dst"), QStringLiteral("QSQLITE")));
        read.rig.reset();
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));

        QByteArray errors;
        const int code = runClient(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), db}, file,
                                   QProcessEnvironment::systemEnvironment(), &errors);
        QVERIFY2(code == 0, errors.constData());
        verifySameTables(p, int(awkwardTexts().size()) + 1, "");
        SecondSession check(p);
        QCOMPARE(check.value(QStringLiteral("SELECT typeof(b) || typeof(big) || typeof(r) FROM dst WHERE id = 1")),
                 QStringLiteral("blobintegerreal"));
    }
};

VORLA_TEST_MAIN(TestExportRoundTrip)
#include "tst_exportroundtrip.moc"
