// ctest-labels: unit pg mariadb
#include "executorfixture.h"
#include "sqltext.h"
#include "testmain.h"

#include <QTemporaryDir>

// A password set in the clear never reaches the activity log: the executor's
// QUERY entry records the text with the literal masked, on success and on
// failure, and the run's reading of the text (the one that keeps such a text
// out of the history) finds it. Each server reads the text in its own
// dialect.
class TestExecutorSecrets : public ExecutorTestBase
{
    Q_OBJECT

private:
    // Holds one database file per SQLite row. Each file gets a unique name, so the CREATE TABLE
    // that seeds it does not meet a table from an earlier row.
    QTemporaryDir m_dir;
    // Statements that undo what a row made on its server. They are queued as soon as the role or
    // user is known and run by cleanup() over m_admin, so a row that fails halfway still leaves
    // the server as it was.
    QStringList m_cleanup;
    // The session that creates and drops roles beside the executor under test. It stays null on
    // the SQLite rows, which is why cleanup() checks it.
    std::unique_ptr<SecondSession> m_admin;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_log = std::make_unique<LogManager>();
    }

    void cleanup()
    {
        // The rig ends before the drops run, so the executor's side is finished with the role or
        // user before it goes.
        endRig(m_rig);
        if (m_admin) {
            for (const QString &s : std::as_const(m_cleanup))
                m_admin->exec(s);
        }
        // Emptied for the next data row, which would otherwise repeat these drops.
        m_cleanup.clear();
        m_admin.reset();
    }

    void logAndHistory_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<bool>("secret");

        // One name serves the server rows below. The two PostgreSQL rows that succeed both create
        // it, which works only because cleanup() drops it in between.
        const QString role = uniqueName("vr");
        QTest::newRow("sqlite: compared with a password column")
            << "sqlite" << "SELECT name FROM users WHERE password = 'hunter2'" << true
            << "SELECT name FROM users WHERE password = '***'" << true;
        QTest::newRow("sqlite: the word in a literal")
            << "sqlite" << "SELECT 'PASSWORD' AS w, 'x' AS v" << true << "SELECT 'PASSWORD' AS w, 'x' AS v" << false;
        QTest::newRow("sqlite: the word in a comment")
            << "sqlite" << "SELECT name FROM users -- PASSWORD 'x'\n" << true
            << "SELECT name FROM users -- PASSWORD 'x'\n" << false;
        // The doubled quote belongs to the literal. A scan that ended at the first inner quote
        // would leave the tail et' in the log.
        QTest::newRow("pg: alter role")
            << "pg" << QStringLiteral("ALTER ROLE %1 PASSWORD 's3cr''et'").arg(role) << true
            << QStringLiteral("ALTER ROLE %1 PASSWORD '***'").arg(role) << true;
        // The semicolon sits inside the dollar quotes, so it must not end the statement. The mask
        // is an ordinary quoted '***' whatever the delimiters of the secret were.
        QTest::newRow("pg: dollar-quoted secret")
            << "pg" << QStringLiteral("ALTER ROLE %1 WITH PASSWORD $$s3;cret$$ LOGIN").arg(role) << true
            << QStringLiteral("ALTER ROLE %1 WITH PASSWORD '***' LOGIN").arg(role) << true;
        QTest::newRow("pg: failed run masked too")
            << "pg" << QStringLiteral("ALTER ROLE %1_missing PASSWORD 'x'").arg(role) << false
            << QStringLiteral("ALTER ROLE %1_missing PASSWORD '***'").arg(role) << true;
        // The server receives 's3\'cret': here the backslash escapes the quote, so the literal
        // ends only after cret.
        QTest::newRow("mariadb: create user")
            << "mariadb" << QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 's3\\'cret'").arg(role) << true
            << QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY '***'").arg(role) << true;
        QTest::newRow("mariadb: the word in a hash comment")
            << "mariadb" << "SELECT 1 # PASSWORD 'x'\n" << true << "SELECT 1 # PASSWORD 'x'\n" << false;
    }

    void logAndHistory()
    {
        QFETCH(QString, target);
        QFETCH(QString, sql);
        QFETCH(bool, success);
        QFETCH(QString, logged);
        QFETCH(bool, secret);

        if (target == QLatin1String("sqlite")) {
            m_params = ConnectionParams();
            m_params.name = QStringLiteral("local");
            m_params.driver = QStringLiteral("QSQLITE");
            m_params.database = m_dir.filePath(uniqueName("secrets") + QStringLiteral(".db"));
            SecondSession seed(m_params);
            QVERIFY(seed.exec(QStringLiteral("CREATE TABLE users (name TEXT, password TEXT)")));
            QVERIFY(seed.exec(QStringLiteral("INSERT INTO users VALUES ('ann', 'hunter2')")));
        } else if (target == QLatin1String("pg")) {
            VORLA_REQUIRE_SERVICE("pg");
            m_params = pgParams(QStringLiteral("pg"));
            m_admin = std::make_unique<SecondSession>(pgParams(QStringLiteral("admin")));
            // The third word of the text is the role, as in ALTER ROLE name PASSWORD. The _missing
            // role is left uncreated, so that its ALTER fails.
            const QString role = sql.section(QLatin1Char(' '), 2, 2);
            if (!role.endsWith(QLatin1String("_missing"))) {
                QVERIFY(m_admin->exec(QStringLiteral("CREATE ROLE %1").arg(role)));
                m_cleanup << QStringLiteral("DROP ROLE IF EXISTS %1").arg(role);
            }
        } else {
            VORLA_REQUIRE_SERVICE("mariadb");
            m_params = mariadbParams(QStringLiteral("maria"));
            m_admin = std::make_unique<SecondSession>(mariadbParams(QStringLiteral("admin")));
            // The tested statement creates the user itself, so only the drop is queued. The third
            // word is already the quoted 'name'@'localhost' and fits DROP USER as it stands.
            if (sql.startsWith(QLatin1String("CREATE USER")))
                m_cleanup << QStringLiteral("DROP USER IF EXISTS %1").arg(sql.section(QLatin1Char(' '), 2, 2));
        }
        startRig();

        // The driver is looked up by connection name, so this check stands after startRig(). It
        // reads the text directly, apart from the log entry checked below.
        QCOMPARE(SqlText(sql, m_ex->openDriver(m_params.name)).secrets().found, secret);
        const RunOutcome out = runToEnd(*m_ex, -1, m_params.name, sql);
        QVERIFY(out.finished);
        QVERIFY2(out.success == success, qPrintable(out.errors.join(QLatin1Char('\n'))));
        const QVariantMap entry = lastLogEntry();
        QCOMPARE(entry.value("category").toString(), QStringLiteral("QUERY"));
        QCOMPARE(entry.value("level").toString(), success ? QStringLiteral("info") : QStringLiteral("error"));
        QCOMPARE(entry.value("detail").toMap().value("sql").toString(), logged);
    }
};

VORLA_TEST_MAIN(TestExecutorSecrets)
#include "tst_executorsecrets.moc"
