/*
 * Opens a workspace manager on a store file that init() gives a fresh path, drives it through its
 * public methods, and checks three things: what those methods read back, which signals came and in
 * what order, and which rows were stored. SignalLog records the signals and is attached after the
 * set-up calls, so that only the calls under test are compared. Failures are provoked from outside
 * the manager, by an SQL trigger, an exclusive lock, a full disk or a folder in place of the file.
 * Opening a second manager on the same path stands for a restart of the program.
 */
#include "smalltmpfs.h"
#include "storeconnection.h"
#include "storepeer.h"
#include "testmain.h"
#include "testservices.h"
#include "workspacemanager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// WorkspaceManager on a real SQLite file in a temporary folder, checked
// through a second connection on the same file.
namespace {
// A row of the workspaces table as the tests seed it.
struct Seed
{
    QString name;
    // Fixed-width ISO text, so that the order of the strings is also the order of the times.
    QString lastOpenedAt;
    int isActive;
};

// Records the order of the manager's signals.
class SignalLog
{
public:
    // The lambdas hold `this` and are tied to no receiver object, so the log must stay where it is
    // and must exist whenever the manager emits.
    explicit SignalLog(WorkspaceManager &m)
    {
        QObject::connect(&m, &WorkspaceManager::workspacesChanged, [this] { m_events << "workspaces"; });
        QObject::connect(&m, &WorkspaceManager::activeWorkspaceIdChanged, [this] { m_events << "active"; });
        QObject::connect(&m, &WorkspaceManager::workspaceDeleted,
                         [this](int id) { m_events << QStringLiteral("deleted %1").arg(id); });
    }
    // Hands over the recorded events and leaves the log empty, so a comparison covers only the
    // signals since the previous take(). An empty result therefore shows that the calls in between
    // emitted none of the three signals.
    QStringList take() { return std::exchange(m_events, {}); }

private:
    QStringList m_events;
};

// Keeps the order of the summaries, which lets the callers check the sorting as well as the names.
QStringList names(const QVariantList &summaries)
{
    QStringList out;
    for (const QVariant &s : summaries)
        out << s.toMap().value("name").toString();
    return out;
}

// Builds a tab with the full set of six keys. The same maps serve as input and as expected output,
// so a key added to what the manager returns has to be added here too.
QVariantMap tab(const QString &connection, const QString &sql, int cursor, const QString &title, bool active,
                const QString &file)
{
    return {{"connectionName", connection}, {"sql", sql},       {"cursorPosition", cursor},
            {"title", title},               {"isActive", active}, {"filePath", file}};
}

// A store whose writes can be made to fail: on a small tmpfs of its own that
// is then filled, or at `path` with a trigger that refuses the inserts into
// `table`.
struct BreakableStore
{
    // With `fullDisk` the given path is ignored and the store goes onto the new disk. The mount
    // can fail, so ask problem() before the path is used.
    BreakableStore(bool fullDisk, const QString &path, const QString &table)
        : table(table)
    {
        if (fullDisk) {
            disk = std::make_unique<SmallTmpfs>(256);
            this->path = disk->path() + QStringLiteral("/store.db");
        } else {
            this->path = path;
        }
    }
    // Empty means usable. The trigger way has no disk and so nothing to report here.
    QString problem() const { return disk && !disk->isMounted() ? disk->error() : QString(); }
    // Returns an empty string on success. The trigger needs its table to exist, so a manager must
    // have opened the store before this is called. The trigger is part of the database file, which
    // is why one made through the peer's connection also stops the manager's inserts.
    QString breakIt()
    {
        if (disk)
            return disk->fill() ? QString() : QStringLiteral("could not fill the disk");
        // A table name cannot be a bound parameter in SQLite, so it is joined into the statement.
        // The text given to RAISE is what the expected failure messages end with.
        return StorePeer(path).exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ") + table
                                    + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // Undoes breakIt() and must alternate with it: a second CREATE TRIGGER under the same name
    // would fail, and so would a DROP without a trigger.
    QString mend()
    {
        if (disk)
            return disk->unfill() ? QString() : QStringLiteral("could not free the disk");
        return StorePeer(path).exec(QStringLiteral("DROP TRIGGER refuse"));
    }

    QString table;
    // Null when the store is broken by a trigger; the other methods choose their way by this
    // pointer. It owns the disk, so the store must not be used after this object is gone.
    std::unique_ptr<SmallTmpfs> disk;
    QString path;
};

// Text that breaks careless quoting or escaping: both kinds of quotes, a backtick, backslashes, an
// SQL comment, markup, a line break and a character beyond 16 bits, which takes two QChars and
// four UTF-8 bytes.
const QString Hostile = QStringLiteral("SELECT 'it''s', \"q\", `b`, '\\\\' -- <img src=\"http://127.0.0.1:9/x\">\n")
    + QString::fromUcs4(U"\U0001F600");
}

class TestWorkspaceManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

    // A new manager on the current path at every call. Whatever an earlier one stored in the file
    // is what this one starts from.
    std::unique_ptr<WorkspaceManager> open() { return std::make_unique<WorkspaceManager>(m_path); }

    // Makes the tables, then replaces the workspaces with the seeded rows
    // (ids 1, 2, ... in order).
    void seed(const QList<Seed> &rows)
    {
        // The manager is destroyed at once: it is needed only to create the tables, and its own
        // connection must be gone before the rows are changed behind its back.
        open().reset();
        StorePeer peer(m_path);
        QCOMPARE(peer.exec("DELETE FROM workspaces"), QString());
        // SQLite keeps the highest AUTOINCREMENT id in this table even after the rows are deleted.
        // Without the reset the first seeded row would get id 2, after the default workspace, and
        // the tests that name ids 1, 2 and 3 would address the wrong rows.
        QCOMPARE(peer.exec("DELETE FROM sqlite_sequence WHERE name = 'workspaces'"), QString());
        for (const Seed &s : rows)
            QCOMPARE(peer.exec("INSERT INTO workspaces (name, created_at, last_opened_at, is_active) "
                               "VALUES (?, '2024-01-01T00:00:00', ?, ?)",
                               {s.name, s.lastOpenedAt, s.isActive}),
                     QString());
    }

private slots:
    // Qt Test calls this before every test function and every data row. Replacing the pointer also
    // deletes the previous temporary folder, so no test sees the store of another.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath("store.db");
    }

    void firstStartMakesTheDefaultWorkspace()
    {
        auto m = open();
        const QVariantList list = m->workspaces();
        QCOMPARE(list.size(), 1);
        const QVariantMap summary = list.first().toMap();
        QCOMPARE(summary.value("name").toString(), QString("Default"));
        QCOMPARE(summary.value("tabCount").toInt(), 0);
        QCOMPARE(summary.value("connections").toStringList(), QStringList());
        QCOMPARE(m->activeWorkspaceId(), summary.value("id").toInt());
        const QVariantMap detail = m->workspace(m->activeWorkspaceId());
        QCOMPARE(detail.value("name").toString(), QString("Default"));
        QCOMPARE(detail.value("tabs").toList(), QVariantList());

        StorePeer peer(m_path);
        QCOMPARE(peer.scalar("PRAGMA user_version").toInt(), 1);
        const QString opened = peer.scalar("SELECT last_opened_at FROM workspaces").toString();
        // Whole seconds, without a fraction or a zone suffix. The switching test depends on this
        // precision when it compares times.
        QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(opened).hasMatch(),
                 qPrintable(opened));
        QCOMPARE(summary.value("lastOpenedAt").toString(), opened);
    }

    // Qt's database connections are registered by name for the whole process, so two managers with
    // the same name would take each other's connection away. The number at the end of the name
    // keeps them apart.
    void eachInstanceHasItsOwnConnection()
    {
        const QRegularExpression pattern("^vorla_workspaces_(\\d+)$");
        // Picks out the managers' connections only, since other connections may be registered too,
        // and sorts the numbers because connectionNames() promises no order.
        const auto numbers = [&] {
            QList<int> out;
            for (const QString &name : QSqlDatabase::connectionNames()) {
                const auto match = pattern.match(name);
                if (match.hasMatch())
                    out << match.captured(1).toInt();
            }
            std::sort(out.begin(), out.end());
            return out;
        };
        int first;
        {
            auto a = open();
            QTemporaryDir other;
            // Declared after its folder, so it is destroyed first and has closed the file by the
            // time the folder is removed.
            WorkspaceManager b(other.filePath("other.db"));
            const QList<int> both = numbers();
            QCOMPARE(both.size(), 2);
            QCOMPARE(both.at(1), both.at(0) + 1);
            first = both.at(0);
        }
        // Both managers are gone, and each must have taken its connection out of Qt's registry.
        QCOMPARE(numbers(), QList<int>());
        auto c = open();
        // Numbers are not used again: if the first two managers had 5 and 6, this one has 7,
        // although both earlier names are free.
        QCOMPARE(numbers(), QList<int>{first + 2});
    }

    void emptyPathMeansTheSharedStore()
    {
        const QString shared =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
        // Removes what an earlier run may have left, so that the single row read below comes from
        // this start. The result is not checked because the file need not exist.
        QFile::remove(shared);
        WorkspaceManager m{QString()};
        QVERIFY(m.activeWorkspaceId() > 0);
        StorePeer peer(shared);
        QCOMPARE(peer.scalar("SELECT name FROM workspaces").toString(), QString("Default"));
    }

    void startRepairsTheActiveFlag_data()
    {
        QTest::addColumn<QList<Seed>>("rows");
        QTest::addColumn<QString>("active");
        // Among several active rows the one opened last keeps the flag: b, opened on 2 March,
        // beats a, opened on 1 March. The inactive c plays no part.
        QTest::newRow("two active") << QList<Seed>{{"a", "2024-03-01T10:00:00", 1},
                                                   {"b", "2024-03-02T10:00:00", 1},
                                                   {"c", "2024-02-01T10:00:00", 0}}
                                    << "b";
        // Without an active row the choice is made among all of them, again by the latest time.
        QTest::newRow("none active") << QList<Seed>{{"a", "2024-03-05T10:00:00", 0},
                                                    {"b", "2024-03-02T10:00:00", 0}}
                                     << "a";
        QTest::newRow("tie goes to the higher id") << QList<Seed>{{"a", "2024-03-05T10:00:00", 0},
                                                                  {"b", "2024-03-05T10:00:00", 0},
                                                                  {"c", "2024-01-01T10:00:00", 0}}
                                                   << "b";
        // A single active row is left alone even though a was opened two months later; the times
        // count only when the flag is missing or doubled.
        QTest::newRow("one active stays") << QList<Seed>{{"a", "2024-03-05T10:00:00", 0},
                                                         {"b", "2024-01-01T10:00:00", 1}}
                                          << "b";
    }

    void startRepairsTheActiveFlag()
    {
        QFETCH(QList<Seed>, rows);
        QFETCH(QString, active);
        seed(rows);
        auto m = open();
        QCOMPARE(m->workspace(m->activeWorkspaceId()).value("name").toString(), active);
        StorePeer peer(m_path);
        // The repair must reach the file and not only the manager's memory, and it must neither
        // add nor remove rows.
        QCOMPARE(peer.scalar("SELECT count(*) FROM workspaces WHERE is_active = 1").toInt(), 1);
        QCOMPARE(peer.scalar("SELECT count(*) FROM workspaces").toInt(), rows.size());
    }

    void createWorkspace_data()
    {
        QTest::addColumn<QString>("name");
        // The name expected in the store; empty means that the call must be refused.
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << "  Reports 2 " << "Reports 2";
        // Starts with a letter and ends with the emoji, so trimming takes nothing off and the line
        // break inside stays.
        QTest::newRow("hostile") << Hostile << Hostile.trimmed();
        QTest::newRow("taken in other case") << "reports" << "";
        QTest::newRow("taken with blanks") << " Reports " << "";
        QTest::newRow("blank") << "  \t" << "";
    }

    void createWorkspace()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        auto m = open();
        // Takes the name that the "taken" rows collide with. Together with the default workspace
        // it makes the two that must remain after a refusal.
        const int reports = m->createWorkspace("Reports", {});
        QVERIFY(reports > 0);
        const int active = m->activeWorkspaceId();
        SignalLog log(*m);

        // The repeated "b" must be stored once, while "B" counts as another name.
        const int id = m->createWorkspace(name, {"b", "a", "b", "B"});
        if (stored.isEmpty()) {
            // A refusal is silent: the only answer is -1, with no signal and no new row.
            QCOMPARE(id, -1);
            QCOMPARE(log.take(), QStringList());
            QCOMPARE(m->workspaces().size(), 2);
            return;
        }
        QVERIFY(id > reports);
        QCOMPARE(log.take(), QStringList{"workspaces"});
        QCOMPARE(m->activeWorkspaceId(), active); // not made active
        const QVariantMap detail = m->workspace(id);
        QCOMPARE(detail.value("id").toInt(), id);
        QCOMPARE(detail.value("name").toString(), stored);
        // A set, in byte order: "B" before "a".
        QCOMPARE(detail.value("connections").toStringList(), (QStringList{"B", "a", "b"}));
    }

    void renameWorkspace_data()
    {
        QTest::addColumn<QString>("target"); // "own", "other" or "unknown"
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("new name, trimmed") << "own" << " Sales " << true;
        // The check for a taken name has to leave out the workspace being renamed, otherwise
        // changing only the letter case would be refused.
        QTest::newRow("own name in other case") << "own" << "REPORTS" << true;
        // Collides with the "Default" workspace that the first start made.
        QTest::newRow("another's name in other case") << "own" << "default" << false;
        QTest::newRow("blank") << "own" << "   " << false;
        QTest::newRow("unknown id") << "unknown" << "Sales" << false;
    }

    void renameWorkspace()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(bool, renamed);
        auto m = open();
        const int id = m->createWorkspace("Reports", {});
        SignalLog log(*m);
        // 9999 is an id that no row has.
        const int asked = target == "own" ? id : 9999;
        QCOMPARE(m->renameWorkspace(asked, name), renamed);
        QCOMPARE(log.take(), renamed ? QStringList{"workspaces"} : QStringList());
        // Looks at the real workspace even when the unknown id was asked for, so a rename that hit
        // the wrong row would show.
        QCOMPARE(m->workspace(id).value("name").toString(), renamed ? name.trimmed() : QString("Reports"));
    }

    // What a form asks before it calls create or rename, which answer -1 or
    // false for a taken name and for a failed write alike.
    void nameTakenTellsATakenName()
    {
        auto m = open();
        const int reports = m->createWorkspace("Reports", {});
        QVERIFY(m->nameTaken("DEFAULT"));
        QVERIFY(m->nameTaken("  reports "));
        // The second argument is the id of a workspace whose own name does not count as taken.
        QVERIFY(!m->nameTaken("reports", reports)); // its own name
        QVERIFY(m->nameTaken("default", reports));
        QVERIFY(!m->nameTaken("Sales"));

        // A locked store: the write fails although the name is free.
        StorePeer peer(m_path);
        // An exclusive transaction on the peer's connection keeps the manager from writing until
        // the ROLLBACK.
        QCOMPARE(peer.exec("BEGIN EXCLUSIVE"), QString());
        QCOMPARE(m->createWorkspace("Sales", {}), -1);
        QCOMPARE(peer.exec("ROLLBACK"), QString());
        // Still free, so the failed create left no row behind. Asking this after a -1 is how a
        // form can tell a failed write from a taken name.
        QVERIFY(!m->nameTaken("Sales"));
    }

    void deletingTheActiveWorkspaceActivatesTheMostRecent()
    {
        // The rows get ids 1, 2 and 3. Once 2 is deleted, 3 (February) is more recent than 1
        // (January), so both the highest id and the latest time point to it.
        seed({{"old", "2024-01-01T00:00:00", 0}, {"current", "2024-03-01T00:00:00", 1},
              {"recent", "2024-02-01T00:00:00", 0}});
        auto m = open();
        QVERIFY(m->saveTabs(2, {tab("pg", "SELECT 1", 0, "Query 1", true, "")}));
        m->setConnections(2, {"pg", "lite"});
        SignalLog log(*m);

        m->deleteWorkspace(2);
        // The order matters to listeners: they hear which workspace went before the list changes,
        // and the new active id comes last.
        QCOMPARE(log.take(), (QStringList{"deleted 2", "workspaces", "active"}));
        QCOMPARE(m->activeWorkspaceId(), 3);
        QCOMPARE(m->workspace(2), QVariantMap());
        StorePeer peer(m_path);
        // The rows that belong to a workspace must go with it, or they would stay in the file
        // without an owner.
        QCOMPARE(peer.scalar("SELECT count(*) FROM workspace_tabs WHERE workspace_id = 2").toInt(), 0);
        QCOMPARE(peer.scalar("SELECT count(*) FROM workspace_connections WHERE workspace_id = 2").toInt(), 0);

        m->deleteWorkspace(1);
        // Deleting an inactive workspace leaves the active id as it is, so there is no "active"
        // event.
        QCOMPARE(log.take(), (QStringList{"deleted 1", "workspaces"}));
        // An id that is already gone and one that never existed change nothing and emit nothing.
        m->deleteWorkspace(1);
        m->deleteWorkspace(-1);
        QCOMPARE(log.take(), QStringList());

        // The last one goes: a new "Default" takes its place, under a new id.
        m->deleteWorkspace(3);
        QCOMPARE(log.take(), (QStringList{"deleted 3", "workspaces", "active"}));
        QCOMPARE(names(m->workspaces()), QStringList{"Default"});
        // Seeding used up ids 1 to 3. The table was empty for a moment, but the id still goes on
        // to 4, so an old id cannot come to mean the new workspace.
        QCOMPARE(m->activeWorkspaceId(), 4);
    }

    void savedTabsComeBackAsSaved()
    {
        auto m = open();
        const int id = m->activeWorkspaceId();
        SignalLog log(*m);
        // Covers a complete tab, one with nearly every key missing, and one with an invalid
        // QVariant as text and the cursor position given as a string.
        const QVariantList tabs{
            tab("pg \"main\"", Hostile, 42, "Query 1", false, "/tmp/a b/q.sql"),
            QVariantMap{{"isActive", true}}, // every text missing
            QVariantMap{{"sql", QVariant()}, {"title", "Query 3"}, {"cursorPosition", "17"}},
        };
        QVERIFY(m->saveTabs(id, tabs));
        QCOMPARE(log.take(), QStringList{"workspaces"});

        // Missing and invalid texts come back as empty strings, a missing position as 0, and the
        // string "17" as the number 17. All six keys are present again, whatever was left out on
        // saving.
        const QVariantList expected{
            tab("pg \"main\"", Hostile, 42, "Query 1", false, "/tmp/a b/q.sql"),
            tab("", "", 0, "", true, ""),
            tab("", "", 17, "Query 3", false, ""),
        };
        const QVariantList loaded = m->workspace(id).value("tabs").toList();
        QCOMPARE(loaded.size(), expected.size());
        for (int i = 0; i < loaded.size(); ++i) {
            const QVariantMap got = loaded.at(i).toMap();
            const QVariantMap want = expected.at(i).toMap();
            QCOMPARE(got.keys(), want.keys());
            // Compared as strings, so that the number type of the cursor position does not matter.
            // The flag's type is checked separately below, because SQLite stores it as an integer
            // and the reader must get a real bool.
            for (const QString &key : want.keys())
                QCOMPARE(got.value(key).toString(), want.value(key).toString());
            QCOMPARE(got.value("isActive").typeId(), QMetaType::Bool);
        }
        QCOMPARE(m->workspaces().first().toMap().value("tabCount").toInt(), 3);
        StorePeer peer(m_path);
        // The order comes from the position in the saved list, starting at 0.
        QCOMPARE(peer.rows("SELECT tab_order, is_active FROM workspace_tabs ORDER BY tab_order"),
                 (QList<QVariantList>{{0, 0}, {1, 1}, {2, 0}}));
        // The text goes in as its UTF-8 bytes and is stored as text, as a
        // reader of the store sees it.
        QCOMPARE(peer.rows("SELECT typeof(sql), sql FROM workspace_tabs WHERE tab_order = 0"),
                 (QList<QVariantList>{{QStringLiteral("text"), Hostile}}));

        // A new set replaces the old one as a whole.
        QVERIFY(m->saveTabs(id, {}));
        QCOMPARE(m->workspace(id).value("tabs").toList(), QVariantList());
        QCOMPARE(m->workspaces().first().toMap().value("tabCount").toInt(), 0);
        // Drops the event of the emptying save, so that the next comparison sees only the refused
        // one.
        log.take();

        // An unknown workspace is refused before any row can stay in the table; the count below
        // covers the tabs of all workspaces.
        QVERIFY(!m->saveTabs(9999, tabs));
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(peer.scalar("SELECT count(*) FROM workspace_tabs").toInt(), 0);
    }

    void aFailedSaveKeepsThePreviousTabs()
    {
        auto m = open();
        const int id = m->activeWorkspaceId();
        const QVariantList before{tab("pg", "SELECT 1", 3, "Query 1", true, "")};
        QVERIFY(m->saveTabs(id, before));
        {
            // The second insert of the next save fails after the old rows
            // were already deleted in the same transaction.
            StorePeer peer(m_path);
            // The WHEN clause lets the first tab through and stops the second. ABORT undoes only
            // the failing statement, so the old tabs come back only if the manager rolls back the
            // whole transaction, with its DELETE and the first INSERT.
            QCOMPARE(peer.exec("CREATE TRIGGER refuse BEFORE INSERT ON workspace_tabs "
                               "WHEN NEW.title = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                     QString());
        }
        SignalLog log(*m);
        QVERIFY(!m->saveTabs(id, {tab("pg", "SELECT 2", 0, "Query 2", true, ""),
                                  tab("pg", "SELECT 3", 0, "refused", false, "")}));
        QCOMPARE(log.take(), QStringList());
        const QVariantList kept = m->workspace(id).value("tabs").toList();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().toMap().value("sql").toString(), QString("SELECT 1"));

        // A store locked by another process: the save fails, nothing is lost.
        StorePeer peer(m_path);
        QCOMPARE(peer.exec("BEGIN EXCLUSIVE"), QString());
        // Even an empty set has to delete rows, so it needs the write lock and fails here.
        QVERIFY(!m->saveTabs(id, {}));
        QCOMPARE(peer.exec("ROLLBACK"), QString());
        QCOMPARE(m->workspace(id).value("tabs").toList().size(), 1);
    }

    // The autosave retries every 15 s: a save that keeps failing is said
    // once, with the reason, and again only after a save worked in between.
    void failedSavesAreSaidOncePerRun_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("message");
        QTest::newRow("a refusing store") << false << "The workspace's tabs could not be saved: refused.";
        QTest::newRow("a full disk") << true << "The workspace's tabs could not be saved: the disk is full.";
    }
    void failedSavesAreSaidOncePerRun()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, message);
        if (fullDisk)
            VORLA_REQUIRE_TMPFS();
        // Made before the manager, which needs its path, and destroyed after it, so the disk is
        // still there when the manager closes the file.
        BreakableStore store(fullDisk, m_path, QStringLiteral("workspace_tabs"));
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        const QString path = store.path;
        // Creates the tables, which breakIt() relies on for its trigger.
        WorkspaceManager m(path);
        const int id = m.activeWorkspaceId();
        QVERIFY(id > 0);
        const auto breakIt = [&] { QCOMPARE(store.breakIt(), QString()); };
        const auto mend = [&] { QCOMPARE(store.mend(), QString()); };
        // 64 Ki characters of SQL need far more room than a small row, so the save cannot fit into
        // space left over in the file once the disk is full.
        const QVariantList big{tab("pg", QString(64 * 1024, QLatin1Char('x')), 0, "Query 1", true, "")};
        QSignalSpy failed(&m, &WorkspaceManager::writeFailed);
        breakIt();
        // Three failures in a row make one run and give one message, though saveTabs() still
        // answers false each time.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!m.saveTabs(id, big));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), message);
        mend();
        // A save that works ends the run without a message of its own.
        QVERIFY(m.saveTabs(id, big));
        QCOMPARE(failed.count(), 1);
        QVERIFY(m.saveTabs(id, {}));
        breakIt();
        QVERIFY(!m.saveTabs(id, big));
        QVERIFY(!m.saveTabs(id, big));
        // The second run adds exactly one message, with the same text as the first; two failed
        // saves in it do not make two.
        QCOMPARE(failed.count(), 2);
        QCOMPARE(failed.at(1).at(0).toString(), message);
        mend();
    }

    // A connection the store cannot add to a workspace (a full disk, a
    // store that refuses) is said every time, and is in the workspace until
    // the program ends, everywhere the workspace's connections are read;
    // the next start has only what the store holds.
    void aMembershipTheStoreCannotTakeLastsTheSession_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a refusing store") << false << "refused";
        QTest::newRow("a full disk") << true << "the disk is full";
    }
    void aMembershipTheStoreCannotTakeLastsTheSession()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        if (fullDisk)
            VORLA_REQUIRE_TMPFS();
        BreakableStore store(fullDisk, m_path, QStringLiteral("workspace_connections"));
        QVERIFY2(store.problem().isEmpty(), qPrintable(store.problem()));
        auto m = std::make_unique<WorkspaceManager>(store.path);
        const int id = m->activeWorkspaceId();
        // Stored while the store still works. It is the one membership that must survive the
        // restart at the end.
        m->addConnection(id, QStringLiteral("pg"));
        QCOMPARE(store.breakIt(), QString());
        QSignalSpy failed(m.get(), &WorkspaceManager::writeFailed);
        SignalLog log(*m);
        const QString name = QStringLiteral("lite 'it''s' \U0001F600");
        const QString message = QStringLiteral("Could not add '") + name + QStringLiteral("' to the workspace: ")
            + reason + QStringLiteral(". It stays in the workspace until the program ends.");
        // Adding the same name again is not treated as a duplicate while the store lacks it: both
        // rounds report the failure and emit the signal, unlike a repeated add of a stored name.
        for (int i = 1; i <= 2; ++i) {
            m->addConnection(id, name);
            QCOMPARE(failed.count(), i);
            QCOMPARE(failed.at(i - 1).at(0).toString(), message);
            QCOMPARE(log.take(), QStringList{"workspaces"});
        }
        // Stored and unstored names are merged into one list in byte order, so "lite" comes before
        // "pg".
        const QStringList both{name, QStringLiteral("pg")};
        QCOMPARE(m->connections(id), both);
        QCOMPARE(m->workspace(id).value("connections").toStringList(), both);
        QCOMPARE(m->workspaces().first().toMap().value("connections").toStringList(), both);
        // Removed, it goes; added again, it is there again.
        m->removeConnection(id, name);
        QCOMPARE(m->connections(id), QStringList{"pg"});
        QCOMPARE(log.take(), QStringList{"workspaces"});
        m->addConnection(id, name);
        QCOMPARE(m->connections(id), both);

        QCOMPARE(store.mend(), QString());
        // The first manager must be gone before the restart, since the unstored name lives only in
        // its memory. The store is mended by then, yet the name must not be written late.
        m.reset();
        WorkspaceManager restarted(store.path);
        QCOMPARE(restarted.connections(id), QStringList{"pg"});
    }

    void membershipsAreASetOfExactNames()
    {
        auto m = open();
        const int id = m->activeWorkspaceId();
        SignalLog log(*m);

        // Of these five calls only the first and third change something: the second repeats a
        // name, the fourth is empty and the fifth has an unknown id. Hence the two signals.
        m->addConnection(id, "pg");
        m->addConnection(id, "pg");
        m->addConnection(id, "PG");
        m->addConnection(id, "");
        m->addConnection(9999, "pg");
        QCOMPARE(log.take(), (QStringList{"workspaces", "workspaces"}));
        QCOMPARE(m->connections(id), (QStringList{"PG", "pg"}));

        QVERIFY(m->saveTabs(id, {tab("pg", "SELECT 1", 0, "Query 1", true, "")}));
        log.take();
        m->removeConnection(id, "pg");
        // The second removal finds nothing, so there is one signal for the pair.
        m->removeConnection(id, "pg");
        QCOMPARE(log.take(), QStringList{"workspaces"});
        QCOMPARE(m->connections(id), QStringList{"PG"});
        // The tab keeps its connection.
        QCOMPARE(m->workspace(id).value("tabs").toList().first().toMap().value("connectionName").toString(),
                 QString("pg"));

        m->setConnections(id, {"z", "a", "z"});
        QCOMPARE(m->connections(id), (QStringList{"a", "z"}));
        m->setConnections(id, {});
        QCOMPARE(m->connections(id), QStringList());
        // An unknown id still emits the signal, which makes three for the three calls, but no row
        // may be stored for it. This differs from addConnection(), which stays silent.
        m->setConnections(9999, {"x"});
        QCOMPARE(log.take(), (QStringList{"workspaces", "workspaces", "workspaces"}));
        StorePeer peer(m_path);
        QCOMPARE(peer.scalar("SELECT count(*) FROM workspace_connections").toInt(), 0);
    }

    void aFailedSetConnectionsKeepsTheOldSet()
    {
        auto m = open();
        const int id = m->activeWorkspaceId();
        m->setConnections(id, {"a", "b"});
        {
            StorePeer peer(m_path);
            QCOMPARE(peer.exec("CREATE TRIGGER refuse BEFORE INSERT ON workspace_connections "
                               "WHEN NEW.connection_name = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                     QString());
        }
        // Replacing the set deletes the old names first, so a failed insert must roll everything
        // back. The method returns nothing, and only reading the set shows the outcome.
        m->setConnections(id, {"c", "refused"});
        QCOMPARE(m->connections(id), (QStringList{"a", "b"}));
    }

    void renamedConnectionsFollowEverywhere()
    {
        auto m = open();
        const int one = m->activeWorkspaceId();
        // Holds both the old and the new name, so the rename meets a name that is already in the
        // set and must end with one entry.
        const int two = m->createWorkspace("Two", {"old", "new"});
        const int three = m->createWorkspace("Three", {"other"});
        m->setConnections(one, {"old", "keep"});
        QVERIFY(m->saveTabs(one, {tab("old", "SELECT 1", 0, "Query 1", true, ""),
                                  tab("keep", "SELECT 2", 0, "Query 2", false, "")}));
        QVERIFY(m->saveTabs(two, {tab("old", "SELECT 3", 0, "Query 1", true, "")}));
        SignalLog log(*m);

        // Both names are trimmed before use. One signal covers the change in all workspaces, in
        // memberships and tabs alike.
        m->renameConnectionReferences(" old ", "new ");
        QCOMPARE(log.take(), QStringList{"workspaces"});
        QCOMPARE(m->connections(one), (QStringList{"keep", "new"}));
        QCOMPARE(m->connections(two), QStringList{"new"});
        QCOMPARE(m->connections(three), QStringList{"other"});
        const auto tabConnections = [&](int id) {
            QStringList out;
            for (const QVariant &t : m->workspace(id).value("tabs").toList())
                out << t.toMap().value("connectionName").toString();
            return out;
        };
        QCOMPARE(tabConnections(one), (QStringList{"new", "keep"}));
        QCOMPARE(tabConnections(two), QStringList{"new"});

        // A change of letter case alone is a rename too.
        m->renameConnectionReferences("new", "New");
        QCOMPARE(m->connections(two), QStringList{"New"});
        QCOMPARE(tabConnections(two), QStringList{"New"});
        // No match still tells the views.
        m->renameConnectionReferences("absent", "x");
        QCOMPARE(log.take(), (QStringList{"workspaces", "workspaces"}));

        // The names are equal once trimmed, and the next two calls have an empty or blank name.
        // None of them is a rename, so no signal comes.
        m->renameConnectionReferences("New", " New ");
        m->renameConnectionReferences("", "x");
        m->renameConnectionReferences("New", "  ");
        QCOMPARE(log.take(), QStringList());
    }

    void switchingTheActiveWorkspace()
    {
        seed({{"a", "2024-01-01T00:00:00", 0}, {"b", "2024-01-02T00:00:00", 1}});
        auto m = open();
        QCOMPARE(names(m->workspaces()), (QStringList{"b", "a"}));
        SignalLog log(*m);
        StorePeer peer(m_path);

        m->setActiveWorkspaceId(2); // already active: not even its time changes
        m->setActiveWorkspaceId(77);
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(peer.scalar("SELECT last_opened_at FROM workspaces WHERE id = 2").toString(),
                 QString("2024-01-02T00:00:00"));

        // Stored times have whole seconds: a switch at 10:00:05.400 is stored as 10:00:05, which
        // is earlier than the moment just before it. One second of slack keeps the comparison
        // true.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        m->setActiveWorkspaceId(1);
        // Here the active id is announced first and the list after it, the reverse of the order
        // when the active workspace is deleted.
        QCOMPARE(log.take(), (QStringList{"active", "workspaces"}));
        QCOMPARE(m->activeWorkspaceId(), 1);
        // The flag has moved: the old row lost it and the new one is the only row that has it.
        QCOMPARE(peer.rows("SELECT id FROM workspaces WHERE is_active = 1"), QList<QVariantList>{{1}});
        const QDateTime opened =
            QDateTime::fromString(peer.scalar("SELECT last_opened_at FROM workspaces WHERE id = 1").toString(),
                                  Qt::ISODate);
        QVERIFY(opened >= before);
        QCOMPARE(names(m->workspaces()), (QStringList{"a", "b"}));
    }

    // A store that cannot use its file still gives the user the default
    // workspace, in memory, and leaves the file's place as it found it.
    void unusableStoreWorksInMemory()
    {
        QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
        // Has to be set before the manager is opened. It also makes the warning a requirement,
        // since Qt Test fails a test whose expected message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: History, the activity log")));
        {
            auto m = open();
            QCOMPARE(names(m->workspaces()), QStringList{"Default"});
            const int id = m->activeWorkspaceId();
            QVERIFY(id > 0);
            QVERIFY(m->saveTabs(id, {QVariantMap{{"title", "t"}, {"sql", "SELECT 1"}}}));
            QVERIFY(m->createWorkspace("x", {}) > 0);
            QCOMPARE(names(m->workspaces()).size(), 2);
        }
        // Checked after the manager is gone, so that anything it might write or remove on closing
        // would show as well.
        QVERIFY(QFileInfo(m_path).isDir());
        QVERIFY(QDir(m_path).isEmpty());
        QDir(m_path).removeRecursively();
        StoreConnection::forgetProblems();
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
VORLA_TEST_MAIN(TestWorkspaceManager)
#include "tst_workspacemanager.moc"
