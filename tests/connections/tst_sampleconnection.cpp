// ctest-labels: unit
#include "managerfixture.h"
#include "testmain.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

// scripts/sample-connection, which start-app runs: the first start finds a
// saved "Sample (SQLite)" on the sample database, written in the program's
// own file format and never twice.
class TestSampleConnection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives the script's exit code, or a negative value if bash cannot start or crashes. The path
    // goes in an argument list, not a command string, so the quote and blanks in "it's a
    // sample.db" reach the script unsplit.
    static int runScript(const QString &sample)
    {
        return QProcess::execute(QStringLiteral("bash"),
                                 {QStringLiteral(VORLA_SOURCE_DIR "/scripts/sample-connection"), sample});
    }

private slots:
    void firstStartHasTheSample()
    {
        // The sample database as start-app builds it.
        const QString sample = m_dir.filePath(QStringLiteral("it's a sample.db"));
        QProcess sqlite;
        // sqlite3 reads the SQL from standard input, which must be set before start().
        sqlite.setStandardInputFile(QStringLiteral(VORLA_SOURCE_DIR "/scripts/sample.sql"));
        sqlite.start(QStringLiteral("sqlite3"), {sample});
        QVERIFY(sqlite.waitForFinished(30000));
        QCOMPARE(sqlite.exitCode(), 0);

        ManagerFixture::wipe();
        QCOMPARE(runScript(sample), 0);
        // The second run with the same path must find the entry of the first: the list below holds
        // one connection, not two.
        QCOMPARE(runScript(sample), 0);

        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QCOMPARE(m.connections().size(), 1);
        const QVariantMap entry = m.connections().first().toMap();
        QCOMPARE(entry.value(QStringLiteral("name")).toString(), QStringLiteral("Sample (SQLite)"));
        QCOMPARE(entry.value(QStringLiteral("driver")).toString(), QStringLiteral("QSQLITE"));
        QCOMPARE(entry.value(QStringLiteral("database")).toString(), sample);
        QCOMPARE(entry.value(QStringLiteral("timeout")).toInt(), 30);
        QVERIFY(entry.value(QStringLiteral("lastModified")).toDateTime().isValid());
        QTRY_VERIFY(m.isConnected(QStringLiteral("Sample (SQLite)")));
        QVERIFY(!m.tables(QStringLiteral("Sample (SQLite)")).isEmpty());

        // Saved connections of the user's own stay; a moved sample is repointed.
        m.addConnection({{QStringLiteral("name"), QStringLiteral("mine")},
                         {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                         {QStringLiteral("database"), m_dir.filePath(QStringLiteral("mine.db"))}});
        // The manager goes before the script runs, so the list after the next start() comes from
        // the saved file and not from memory.
        fx.manager.reset();
        const QString moved = m_dir.filePath(QStringLiteral("moved.db"));
        QVERIFY(QFile::copy(sample, moved));
        QCOMPARE(runScript(moved), 0);
        ConnectionManager &again = fx.start();
        // Two entries, not three: the sample keeps index 0 and gets the new path, and "mine" stays
        // behind it at index 1.
        QCOMPARE(again.connections().size(), 2);
        QCOMPARE(again.connections().at(0).toMap().value(QStringLiteral("database")).toString(), moved);
        QCOMPARE(again.connections().at(1).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("mine"));
    }

    void unreadableFileIsLeftAlone()
    {
        // The JSON breaks off after the opening bracket and cannot be parsed. The script must
        // still exit with 0, so that a start goes on, and keep the bytes as they were.
        ManagerFixture::writeFile("{\"connections\": [");
        QCOMPARE(runScript(m_dir.filePath(QStringLiteral("x.db"))), 0);
        QCOMPARE(ManagerFixture::readFile(), QByteArray("{\"connections\": ["));
    }
};

VORLA_TEST_MAIN(TestSampleConnection)
#include "tst_sampleconnection.moc"
