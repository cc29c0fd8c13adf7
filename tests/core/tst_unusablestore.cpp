// ctest-labels: unit
// A local store whose file cannot be used — held locked by another process,
// not a database, cut short — is never written to, costs start-up one short
// wait at most, says what failed, and still gives the user a workspace.
#include "smalltmpfs.h"
#include "storeconnection.h"
#include "testmain.h"
#include "testservices.h"
#include "workspacemanager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A real store file with rows on many pages.
void makeStore(const QString &path)
{
    // QVERIFY returns only from this helper, not from the test that calls it, so callers check
    // QTest::currentTestFailed() afterwards. The inner block destroys the database handle and the
    // query before removeDatabase(), which otherwise warns that the connection is still in use.
    const QString name = QStringLiteral("tst_maker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE history (id INTEGER PRIMARY KEY, sql TEXT)")));
        // Writes 2000 rows, each with 100 random bytes as 200 hexadecimal digits, so the texts
        // alone exceed 2000 * 200 = 400000 bytes. The doubled quotes are SQL's way of writing one
        // quote inside a string.
        QVERIFY(q.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000) "
                                      "INSERT INTO history (sql) SELECT printf('SELECT %d, ''%s''', x, "
                                      "hex(randomblob(100))) FROM c")));
        // The index holds the texts a second time, which adds many more pages for the cut at half
        // the size to remove.
        QVERIFY(q.exec(QStringLiteral("CREATE INDEX idx_history_sql ON history(sql)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Another process holding the file under an exclusive lock until it is
// stopped, as the sqlite3 shell does after BEGIN EXCLUSIVE.
class LockHolder
{
public:
    explicit LockHolder(const QString &path)
    {
        m_shell.start(QStringLiteral("sqlite3"), {path});
        if (!m_shell.waitForStarted())
            return;
        // The shell's input stays open, so it keeps waiting for commands with the transaction
        // open. The write returns before the shell has acted on it, so the lock is not yet certain
        // when the constructor ends.
        m_shell.write("PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n");
    }
    ~LockHolder()
    {
        // End of input makes the shell quit, which releases the lock. If it has not quit after 5
        // seconds it is killed, and the last wait makes sure the process is gone before the
        // destructor returns.
        m_shell.closeWriteChannel();
        if (!m_shell.waitForFinished(5000))
            m_shell.kill();
        m_shell.waitForFinished();
    }
    bool started() const { return m_shell.state() == QProcess::Running; }

private:
    QProcess m_shell;
};

// Whether a read of the file is refused for its lock right now.
bool lockedNow(const QString &path)
{
    const QString name = QStringLiteral("tst_lockprobe");
    bool locked = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Without this, Qt's SQLite driver would wait for the lock for several seconds before
        // reporting it; the probe wants the answer at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            // SQLite touches the file only when a statement needs it, so a successful open()
            // proves nothing and a real read is required. Other errors do not count as locked.
            locked = !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))
                && q.lastError().databaseText().contains(QLatin1String("locked"));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return locked;
}
} // namespace

class TestUnusableStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The recorded problem is static and outlives the connections, so it has to be cleared before
    // each row.
    void init() { StoreConnection::forgetProblems(); }

    void unusableFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("garbage") << "garbage" << "file is not a database";
        QTest::newRow("cut short") << "cut short" << "database disk image is malformed";
        QTest::newRow("locked by another process") << "locked" << "database is locked";
    }
    void unusableFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // The directory is shared by all rows, so the kind gives each its own file; the problem
        // text is later expected to contain that name.
        const QString path = m_dir.filePath(kind + QStringLiteral(".db"));
        if (kind == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray junk;
            // Gives the same bytes on each run, starting 0, 138, 25, which is not the header of an
            // SQLite file. The largest product, 39999 * 7919, still fits an int.
            for (int i = 0; i < 40000; ++i)
                junk.append(char((i * 7919) % 251));
            f.write(junk);
        } else {
            makeStore(path);
            if (QTest::currentTestFailed())
                return;
            // The first half still carries a valid header, so the file is recognised as a database
            // and fails only because pages are missing.
            if (kind == QLatin1String("cut short"))
                QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
        }
        std::unique_ptr<LockHolder> lock;
        if (kind == QLatin1String("locked")) {
            lock = std::make_unique<LockHolder>(path);
            QVERIFY2(lock->started(), "the sqlite3 shell is needed for this test");
            // Polls until the shell has really taken the lock; otherwise the stores below could
            // open the file before it.
            QTRY_VERIFY(lockedNow(path));
        }
        const QByteArray before = bytesOf(path);

        QElapsedTimer timer;
        timer.start();
        // Has to be set up before the stores are opened. It also fails the test if no matching
        // warning arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: .*") + reason));
        {
            // Five stores of the file together wait once, not five times.
            WorkspaceManager workspaces(path);
            std::vector<std::unique_ptr<StoreConnection>> others;
            for (int i = 0; i < 4; ++i)
                others.push_back(std::make_unique<StoreConnection>(QStringLiteral("tst_other_%1").arg(i), path));
            // Allows two waits plus one second of slack for slow machines; five waits in a row
            // would come to 5 * BusyBudgetMs.
            QVERIFY2(timer.elapsed() < 2 * StoreConnection::BusyBudgetMs + 1000,
                     qPrintable(QString::number(timer.elapsed())));
            for (const auto &store : others)
                QVERIFY(store->inMemory());

            const QString problem = StoreConnection::problem();
            QVERIFY2(problem.startsWith(QStringLiteral("History, the activity log and workspaces are not saved")),
                     qPrintable(problem));
            QVERIFY2(problem.contains(kind + QStringLiteral(".db cannot be used: ") + reason), qPrintable(problem));

            // The user still has the default workspace, and it works.
            const QVariantList list = workspaces.workspaces();
            QCOMPARE(list.size(), 1);
            const QVariantMap only = list.first().toMap();
            QCOMPARE(only.value(QStringLiteral("name")).toString(), QStringLiteral("Default"));
            QCOMPARE(workspaces.activeWorkspaceId(), only.value(QStringLiteral("id")).toInt());
            QVERIFY(workspaces.saveTabs(only.value(QStringLiteral("id")).toInt(),
                                        {QVariantMap{{QStringLiteral("sql"), QStringLiteral("SELECT 1")},
                                                     {QStringLiteral("title"), QStringLiteral("one")}}}));
            QVERIFY(workspaces.createWorkspace(QStringLiteral("second"), {}) > 0);
        }
        // Ends the shell first, so the final comparison covers the time in which the lock was held
        // and its release.
        lock.reset();
        QCOMPARE(bytesOf(path), before);
    }

    // A store on a read-only or full disk is known at start, by its reason,
    // not by a failed save every few seconds: one message, and the session
    // works in memory. (On a full disk SQLite cannot make the WAL index and
    // says "disk I/O error".)
    void brokenDiskIsKnownAtStart_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only disk") << false << "ro.db is read-only";
        QTest::newRow("full disk") << true << "the disk is full";
    }
    void brokenDiskIsKnownAtStart()
    {
        QFETCH(bool, full);
        QFETCH(QString, reason);
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs disk(4096);
        QVERIFY2(disk.isMounted(), qPrintable(disk.error()));
        const QString path = disk.path() + QStringLiteral("/ro.db");
        makeStore(path);
        if (QTest::currentTestFailed())
            return;
        {
            // The WAL mode is recorded in the database file itself, so it still applies when the
            // manager opens the file later. The block closes this connection before the bytes are
            // taken as the reference.
            StoreConnection wal(QStringLiteral("tst_wal"), path);
            QSqlQuery q(wal.database());
            QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        }
        StoreConnection::forgetProblems();
        const QByteArray before = bytesOf(path);
        // The disk is filled or locked against writing only now, because the store had to be
        // created on it first.
        if (full) {
            QVERIFY(disk.fill());
        } else {
            QVERIFY2(disk.setReadOnly(true), qPrintable(disk.error()));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: .*") + reason));
        {
            WorkspaceManager workspaces(path);
            QSignalSpy failed(&workspaces, &WorkspaceManager::writeFailed);
            // Compares the whole text, so a second reason appended to the first would fail; the
            // read-only row ends with "ro.db cannot be used: ro.db is read-only."
            QCOMPARE(StoreConnection::problem(),
                     QStringLiteral("History, the activity log and workspaces are not saved in this session "
                                    "because ro.db cannot be used: ")
                         + reason + QLatin1Char('.'));
            const int id = workspaces.activeWorkspaceId();
            QVERIFY(workspaces.saveTabs(id, {QVariantMap{{QStringLiteral("sql"), QStringLiteral("SELECT 1")}}}));
            QCOMPARE(failed.count(), 0);
        }
        if (!full)
            QVERIFY(disk.setReadOnly(false));
        QCOMPARE(bytesOf(path), before);
    }

    void soundFileSaysNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("sound.db"));
        makeStore(path);
        // Must precede the two connections, since it catches only warnings that are printed after
        // it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("vorla:")));
        StoreConnection a(QStringLiteral("tst_sound_a"), path);
        StoreConnection b(QStringLiteral("tst_sound_b"), path);
        QVERIFY(!a.inMemory());
        QVERIFY(!b.inMemory());
        QCOMPARE(StoreConnection::problem(), QString());
        QSqlQuery q(a.database());
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM history")) && q.next());
        // Finding the 2000 rows shows that the connection reads the real file and not an empty
        // database in memory.
        QCOMPARE(q.value(0).toInt(), 2000);
    }
};

VORLA_TEST_MAIN(TestUnusableStore)
#include "tst_unusablestore.moc"
