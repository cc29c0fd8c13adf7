#include "historymanager.h"
#include "logmanager.h"
#include "smalltmpfs.h"
#include "storeconnection.h"
#include "snippetmanager.h"
#include "storepeer.h"
#include "testmain.h"
#include "testservices.h"
#include "workspacemanager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// SnippetManager on real SQLite files in a temporary folder, checked through
// a second connection on the same file; write failures come from a lock that
// the second connection holds and from a full tmpfs.
namespace {
const QString Hostile = QStringLiteral("SELECT 'it''s', \"q\", `b`, '\\\\' -- <img src=\"http://127.0.0.1:9/x\">\n")
    + QString::fromUcs4(U"\U0001F600");

QStringList keys(const QVariantList &snippets, const char *key)
{
    QStringList out;
    for (const QVariant &s : snippets)
        out << s.toMap().value(QLatin1String(key)).toString();
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

QString parseErrorOf(const QByteArray &bytes)
{
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError ? QStringLiteral("<parses>") : error.errorString();
}

const QRegularExpression Timestamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
}

class TestSnippetManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

    std::unique_ptr<SnippetManager> open() { return std::make_unique<SnippetManager>(m_path); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath("store.db");
    }

    void tableAndConnectionFollowTheStoreRules()
    {
        const QRegularExpression pattern("^vorla_snippets_\\d+$");
        const auto ours = [&] {
            QStringList out;
            for (const QString &name : QSqlDatabase::connectionNames())
                if (pattern.match(name).hasMatch())
                    out << name;
            return out;
        };
        {
            QTest::failOnWarning(QRegularExpression("still in use"));
            auto a = open();
            SnippetManager b(m_dir->filePath("other.db"));
            QCOMPARE(ours().size(), 2);
            a->save("x", "", "SELECT 1");
            QCOMPARE(a->snippets().size(), 1);
        }
        QCOMPARE(ours(), QStringList());

        StorePeer peer(m_path);
        const QList<QVariantList> columns = peer.rows("PRAGMA table_info(snippets)");
        QStringList described;
        for (const QVariantList &c : columns)
            described << QStringLiteral("%1 %2 %3 %4 %5").arg(c.at(1).toString(), c.at(2).toString(),
                                                              c.at(3).toString(), c.at(4).toString(),
                                                              c.at(5).toString());
        QCOMPARE(described, (QStringList{"id INTEGER 0  1", "name TEXT 1  0", "folder TEXT 1 '' 0",
                                         "sql TEXT 1  0", "created_at TEXT 1  0", "updated_at TEXT 1  0"}));
        QVERIFY(peer.scalar("SELECT sql FROM sqlite_master WHERE name = 'snippets'")
                    .toString()
                    .contains("AUTOINCREMENT"));
        QCOMPARE(peer.scalar("PRAGMA user_version").toInt(), 1);
    }

    void emptyPathMeansTheSharedStore()
    {
        const QString shared =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vorla.db");
        // Beside the other stores of the same file, as the program has them.
        LogManager log;
        HistoryManager history;
        WorkspaceManager workspaces{QString()};
        SnippetManager m{QString()};
        history.add("lite", "SELECT 1", true, 1, 1);
        const qlonglong id = m.save("shared", "", "SELECT 2");
        QVERIFY(id > 0);
        StorePeer peer(shared);
        QCOMPARE(peer.scalar("SELECT sql FROM snippets WHERE id = ?", {id}).toString(), QString("SELECT 2"));
        QCOMPARE(peer.scalar("SELECT count(*) FROM history").toInt(), 1);
        QVERIFY(peer.scalar("SELECT count(*) FROM workspaces").toInt() >= 1);
        QCOMPARE(peer.scalar("PRAGMA journal_mode").toString(), QString("wal"));
        QVERIFY(m.remove(id));
    }

    void saveTrimsAndRefusesTakenNames()
    {
        auto m = open();
        QSignalSpy changed(m.get(), &SnippetManager::changed);
        const qlonglong id = m->save("  Daily Report \t", " Reports ", Hostile);
        QVERIFY(id > 0);
        QCOMPARE(changed.size(), 1);

        StorePeer peer(m_path);
        const QList<QVariantList> rows =
            peer.rows("SELECT name, folder, sql, created_at, updated_at FROM snippets WHERE id = ?", {id});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toString(), QString("Daily Report"));
        QCOMPARE(rows.at(0).at(1).toString(), QString("Reports"));
        QCOMPARE(rows.at(0).at(2).toString(), Hostile);
        QVERIFY(Timestamp.match(rows.at(0).at(3).toString()).hasMatch());
        QVERIFY(Timestamp.match(rows.at(0).at(4).toString()).hasMatch());

        // Taken in any ASCII case and padding, in the same folder only.
        QCOMPARE(m->save("daily REPORT", "reports  ", "x"), -1);
        QVERIFY(m->nameInUse(" DAILY report", "REPORTS"));
        QVERIFY(!m->nameInUse("daily report", "reports", id));
        const qlonglong other = m->save("daily report", "Archive", "x");
        QVERIFY(other > id);
        QVERIFY(m->save("Daily Report", "", "x") > other);
        // Blank names never reach the table.
        QCOMPARE(m->save(" \t ", "Reports", "x"), -1);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(peer.scalar("SELECT count(*) FROM snippets").toInt(), 3);
    }

    void updateKeepsCreationAndChecksNames()
    {
        auto m = open();
        const qlonglong a = m->save("Alpha", "F", "SELECT 1");
        const qlonglong b = m->save("Beta", "F", "SELECT 2");
        StorePeer peer(m_path);
        QCOMPARE(peer.exec("UPDATE snippets SET created_at = '2020-01-01T00:00:00', "
                           "updated_at = '2020-01-01T00:00:00'"),
                 QString());
        QSignalSpy changed(m.get(), &SnippetManager::changed);

        QVERIFY(m->update(a, " ALPHA ", " F ", "SELECT 10"));
        QCOMPARE(changed.size(), 1);
        QList<QVariantList> row =
            peer.rows("SELECT name, folder, sql, created_at, updated_at FROM snippets WHERE id = ?", {a});
        QCOMPARE(row.at(0).at(0).toString(), QString("ALPHA"));
        QCOMPARE(row.at(0).at(1).toString(), QString("F"));
        QCOMPARE(row.at(0).at(2).toString(), QString("SELECT 10"));
        QCOMPARE(row.at(0).at(3).toString(), QString("2020-01-01T00:00:00"));
        const QDateTime updated = QDateTime::fromString(row.at(0).at(4).toString(), Qt::ISODate);
        QVERIFY(updated.secsTo(QDateTime::currentDateTime()) < 120);

        QVERIFY(!m->update(a, "beta", "f", "x"));   // another snippet's name
        QVERIFY(!m->update(a, "   ", "F", "x"));    // blank
        QVERIFY(!m->update(9999, "New", "F", "x")); // unknown id
        QVERIFY(!m->remove(9999));
        QCOMPARE(changed.size(), 1);
        QVERIFY(m->update(b, "beta", "Elsewhere", "x")); // free in the other folder
        QVERIFY(m->remove(a));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(peer.scalar("SELECT count(*) FROM snippets").toInt(), 1);
    }

    void listOrderIsFoldersByteWiseThenNamesFolded()
    {
        auto m = open();
        for (const auto &[name, folder] : QList<QPair<QString, QString>>{
                 {"b second", "a"}, {"A first", "a"}, {"zed", "B"}, {"top b", ""}, {"Top A", ""},
                 {"c", "B"}, {"_x", "a"}}) {
            QVERIFY(m->save(name, folder, "SELECT 1") > 0);
        }
        const QVariantList list = m->snippets();
        QCOMPARE(keys(list, "folder"), (QStringList{"", "", "B", "B", "a", "a", "a"}));
        // NOCASE folds to lower case, so "_" (0x5F) sorts before letters.
        QCOMPARE(keys(list, "name"), (QStringList{"Top A", "top b", "c", "zed", "_x", "A first", "b second"}));
        const QVariantMap first = list.first().toMap();
        QCOMPARE(first.keys(), (QStringList{"createdAt", "folder", "id", "name", "sql", "updatedAt"}));
        QCOMPARE(first.value("id").typeId(), QMetaType::LongLong);
    }

    // The bytes of an export: indented, keys ascending, list order, no ids
    // or timestamps.
    void exportWritesTheLibraryInListOrder()
    {
        auto m = open();
        m->save("b", "", "SELECT 'b'");
        m->save("A", "", "SELECT \"a\"\nFROM t");
        m->save("z", "Q", "x");
        const QString path = m_dir->filePath("out.json");
        QVERIFY(m->exportSnippets(QUrl::fromLocalFile(path)));
        QCOMPARE(bytesOf(path), QByteArray("{\n"
                                           "    \"snippets\": [\n"
                                           "        {\n"
                                           "            \"folder\": \"\",\n"
                                           "            \"name\": \"A\",\n"
                                           "            \"sql\": \"SELECT \\\"a\\\"\\nFROM t\"\n"
                                           "        },\n"
                                           "        {\n"
                                           "            \"folder\": \"\",\n"
                                           "            \"name\": \"b\",\n"
                                           "            \"sql\": \"SELECT 'b'\"\n"
                                           "        },\n"
                                           "        {\n"
                                           "            \"folder\": \"Q\",\n"
                                           "            \"name\": \"z\",\n"
                                           "            \"sql\": \"x\"\n"
                                           "        }\n"
                                           "    ],\n"
                                           "    \"version\": 1\n"
                                           "}\n"));
        QVERIFY(!m->exportSnippets(QUrl::fromLocalFile(m_dir->filePath("no/such/folder/x.json"))));
        QVERIFY(!m->exportSnippets(QUrl("http://127.0.0.1:9/x.json")));
    }

    void exportOnAFullDiskKeepsTheOldFile()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs tmpfs(64);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        const QString path = tmpfs.path() + "/snippets.json";
        writeFile(path, "old");
        auto m = open();
        QVERIFY(m->save("big", "", QString(200 * 1024, QLatin1Char('x'))) > 0);
        QVERIFY(!m->exportSnippets(QUrl::fromLocalFile(path)));
        QCOMPARE(bytesOf(path), QByteArray("old"));
        QCOMPARE(QDir(tmpfs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"snippets.json"});
    }

    void importMessages_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QStringList>("stored"); // folder/name after the import

        const QStringList before{"/Present", "Work/Other"};
        QTest::newRow("missing file") << QByteArray() << "Could not open file." << false << before;
        QTest::newRow("not JSON") << QByteArray("{\"snippets\": [")
                                  << "Invalid file: " + parseErrorOf("{\"snippets\": [")
                                  << false << before;
        QTest::newRow("three new, two present")
            << QByteArray("{\"version\":1,\"snippets\":["
                          "{\"name\":\"n1\",\"folder\":\"\",\"sql\":\"1\"},"
                          "{\"name\":\" present \",\"folder\":\"\",\"sql\":\"2\"},"
                          "{\"name\":\"n2\",\"folder\":\"Work\",\"sql\":\"3\"},"
                          "{\"name\":\"OTHER\",\"folder\":\" work \",\"sql\":\"4\"},"
                          "{\"name\":\"n3\",\"folder\":\"New\",\"sql\":\"5\"}]}")
            << "Imported 3 snippet(s). Skipped 2 duplicate(s)." << true
            << QStringList{"/n1", "/Present", "New/n3", "Work/n2", "Work/Other"};
        QTest::newRow("all new")
            << QByteArray("{\"snippets\":[{\"name\":\"n1\",\"folder\":\"\",\"sql\":\"1\"}]}")
            << "Imported 1 snippet(s)." << true << QStringList{"/n1", "/Present", "Work/Other"};
        QTest::newRow("an equal pair in one file")
            << QByteArray("{\"snippets\":[{\"name\":\"Twin\",\"folder\":\"\",\"sql\":\"1\"},"
                          "{\"name\":\"twin\",\"folder\":\"\",\"sql\":\"2\"}]}")
            << "Imported 1 snippet(s). Skipped 1 duplicate(s)." << true
            << QStringList{"/Present", "/Twin", "Work/Other"};
        QTest::newRow("all present")
            << QByteArray("{\"snippets\":[{\"name\":\"present\",\"folder\":\"\",\"sql\":\"1\"}]}")
            << "All snippets already exist. Nothing imported." << false << before;
        QTest::newRow("no snippets array") << QByteArray("{\"version\":1}") << "No valid snippets found in file."
                                           << false << before;
        QTest::newRow("snippets not an array")
            << QByteArray("{\"snippets\":{\"name\":\"x\"}}") << "No valid snippets found in file." << false << before;
        QTest::newRow("top-level array")
            << QByteArray("[{\"name\":\"x\",\"folder\":\"\",\"sql\":\"1\"}]") << "No valid snippets found in file."
            << false << before;
        // Missing or non-string folder or SQL count neither way, even where
        // the name would be a duplicate at the top level.
        QTest::newRow("bad elements")
            << QByteArray("{\"snippets\":[1, \"x\", null, {\"name\":\"  \",\"folder\":\"\",\"sql\":\"1\"},"
                          "{\"name\":5,\"folder\":\"\",\"sql\":\"1\"},"
                          "{\"name\":\"nosql\",\"folder\":\"\"},"
                          "{\"name\":\"nullsql\",\"folder\":\"\",\"sql\":null},"
                          "{\"name\":\"Present\",\"sql\":\"1\"},"
                          "{\"name\":\"numfolder\",\"folder\":3,\"sql\":\"1\"}]}")
            << "No valid snippets found in file. Skipped 9 malformed entries." << false << before;
        // Malformed entries among good ones are counted, never passed over
        // in silence: 2,006 entries, two of them malformed.
        QByteArray bulk = "{\"snippets\":[";
        QStringList bulkStored;
        for (int i = 1; i <= 2004; ++i) {
            const QByteArray name = "bulk" + QByteArray::number(i).rightJustified(5, '0');
            bulk += "{\"name\":\"" + name + "\",\"folder\":\"\",\"sql\":\"SELECT " + QByteArray::number(i) + "\"},";
            bulkStored << "/" + QString::fromLatin1(name);
            if (i == 17)
                bulk += "{\"name\":\"no sql\",\"folder\":\"\"},";
        }
        bulk += "[\"not\", \"an object\"]]}";
        bulkStored << "/Present" << "Work/Other";
        QTest::newRow("2,006 entries, two malformed")
            << bulk << "Imported 2004 snippet(s). Skipped 2 malformed entries." << true << bulkStored;
        QTest::newRow("one malformed beside a duplicate")
            << QByteArray("{\"snippets\":[{\"name\":\"present\",\"folder\":\"\",\"sql\":\"1\"},{\"name\":\"\"}]}")
            << "All snippets already exist. Nothing imported. Skipped 1 malformed entry." << false << before;
    }

    void importMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, success);
        QFETCH(QStringList, stored);
        auto m = open();
        QVERIFY(m->save("Present", "", "SELECT 0") > 0);
        QVERIFY(m->save("Other", "Work", "SELECT 0") > 0);
        const QString path = m_dir->filePath("in.json");
        if (!content.isEmpty())
            writeFile(path, content);

        QSignalSpy changed(m.get(), &SnippetManager::changed);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QVariantMap r = m->importSnippets(QUrl::fromLocalFile(path));
        QCOMPARE(r.value("message").toString(), message);
        QCOMPARE(r.value("success").toBool(), success);
        QCOMPARE(changed.size(), success ? 1 : 0);

        StorePeer peer(m_path);
        QStringList seen;
        for (const QVariantList &row : peer.rows("SELECT folder, name FROM snippets ORDER BY folder, name COLLATE NOCASE"))
            seen << row.at(0).toString() + "/" + row.at(1).toString();
        QCOMPARE(seen, stored);
        // Imported rows carry the import time.
        for (const QVariantList &row : peer.rows("SELECT created_at, updated_at FROM snippets WHERE id > 2")) {
            QVERIFY(QDateTime::fromString(row.at(0).toString(), Qt::ISODate) >= before);
            QVERIFY(QDateTime::fromString(row.at(1).toString(), Qt::ISODate) >= before);
        }
    }

    void exportThenImportFindsEverythingPresent()
    {
        auto m = open();
        m->save("one", "", "1");
        m->save("two", "F", Hostile);
        const QUrl url = QUrl::fromLocalFile(m_dir->filePath("round.json"));
        QVERIFY(m->exportSnippets(url));
        QCOMPARE(m->importSnippets(url).value("message").toString(),
                 QString("All snippets already exist. Nothing imported."));

        QTemporaryDir other;
        SnippetManager fresh(other.filePath("fresh.db"));
        const QVariantMap r = fresh.importSnippets(url);
        QCOMPARE(r.value("message").toString(), QString("Imported 2 snippet(s)."));
        QCOMPARE(keys(fresh.snippets(), "sql"), (QStringList{"1", Hostile}));
    }

    // Another connection holds an exclusive lock: every write fails and
    // nothing is signalled.
    void aLockedStoreRefusesWrites()
    {
        auto m = open();
        const qlonglong id = m->save("kept", "", "SELECT 1");
        const QUrl file = QUrl::fromLocalFile(m_dir->filePath("in.json"));
        writeFile(file.toLocalFile(), "{\"snippets\":[{\"name\":\"n\",\"folder\":\"\",\"sql\":\"1\"}]}");
        StorePeer peer(m_path);
        QCOMPARE(peer.exec("BEGIN EXCLUSIVE"), QString());
        QSignalSpy changed(m.get(), &SnippetManager::changed);
        QCOMPARE(m->save("new", "", "x"), -1);
        QVERIFY(!m->update(id, "renamed", "", "x"));
        QVERIFY(!m->remove(id));
        // Said as a store failure, not as a file without snippets.
        QCOMPARE(m->importSnippets(file).value("message").toString(),
                 QString("Could not store 1 snippet(s). Nothing imported."));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(peer.exec("ROLLBACK"), QString());
        QCOMPARE(keys(m->snippets(), "name"), QStringList{"kept"});
    }

    // A full disk: the insert fails, the library stays as it was.
    void aFullDiskRefusesWrites()
    {
        VORLA_REQUIRE_TMPFS();
        SmallTmpfs tmpfs(160);
        QVERIFY2(tmpfs.isMounted(), qPrintable(tmpfs.error()));
        SnippetManager m(tmpfs.path() + "/store.db");
        QVERIFY(m.save("small", "", "SELECT 1") > 0);
        QFile filler(tmpfs.path() + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
        filler.close();
        QSignalSpy changed(&m, &SnippetManager::changed);
        QCOMPARE(m.save("big", "", QString(64 * 1024, QLatin1Char('x'))), -1);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(keys(m.snippets(), "name"), QStringList{"small"});
    }

    // A store that cannot use its file keeps the session's snippets in
    // memory and leaves the file's place as it found it.
    void anUnopenableStoreWorksInMemory()
    {
        QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^vorla: ")));
        {
            auto m = open();
            QSignalSpy changed(m.get(), &SnippetManager::changed);
            QCOMPARE(m->snippets(), QVariantList());
            const qlonglong id = m->save("x", "", "1");
            QVERIFY(id > 0);
            QVERIFY(m->nameInUse("x", ""));
            QVERIFY(m->remove(id));
            QCOMPARE(changed.size(), 2);
        }
        QVERIFY(QFileInfo(m_path).isDir());
        QVERIFY(QDir(m_path).isEmpty());
        QDir(m_path).removeRecursively();
        StoreConnection::forgetProblems();
    }
};

VORLA_TEST_MAIN(TestSnippetManager)
#include "tst_snippetmanager.moc"
