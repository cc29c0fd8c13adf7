// ctest-labels: unit
#include "connectionsfile.h"
#include "databaseadapter.h"
#include "managerfixture.h"
#include "testmain.h"
#include "testservices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
// The smallest map the add and edit calls need for an SQLite connection. Fields left out take
// their defaults, such as port 0, timeout 30 and no SSL. The database file need not exist, since
// SQLite creates it on opening, but its folder must.
QVariantMap sqliteMap(const QString &name, const QString &path)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
            {QStringLiteral("database"), path}};
}

// Wraps the records into a whole connections file of version 1, ready for
// ManagerFixture::writeFile(). Used where connections have to be there when the manager starts,
// not added to it later.
QByteArray fileWith(const QJsonArray &records)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("connections"), records}})
        .toJson();
}

// The JSON twin of sqliteMap(), for records that the manager loads from its file.
QJsonObject sqliteRecord(const QString &name, const QString &path)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
            {QStringLiteral("database"), path}};
}

// Keeps the order and the duplicates of the list, so one comparison with a QStringList checks both
// along with the names.
QStringList names(const QVariantList &entries)
{
    QStringList out;
    for (const QVariant &e : entries)
        out << e.toMap().value(QStringLiteral("name")).toString();
    return out;
}

// Returns the first entry with exactly this name. Of two entries sharing a name, the second cannot
// be reached this way. Without a match the map is empty, and a value looked up in it is invalid,
// which reads as false or as an empty text.
QVariantMap entryOf(ConnectionManager &m, const QString &name)
{
    for (const QVariant &e : m.connections()) {
        if (e.toMap().value(QStringLiteral("name")) == name)
            return e.toMap();
    }
    return {};
}

// Signal names in the order they arrived.
class SignalOrder : public QObject
{
public:
    // One text per signal with its arguments, such as "renamed:A>B" or "error:bad:reason". Tests
    // clear the list between steps, so that a comparison sees the signals of the last step and
    // nothing earlier.
    QStringList seen;
    explicit SignalOrder(ConnectionManager &m)
    {
        // The lambdas run while the manager emits, so signals sent inside a call are already in
        // the list when that call returns. With this object as the context, the links end when it
        // is destroyed.
        connect(&m, &ConnectionManager::connectionsChanged, this, [this] { seen << QStringLiteral("changed"); });
        connect(&m, &ConnectionManager::connectionAdded, this, [this](const QString &n) { seen << "added:" + n; });
        connect(&m, &ConnectionManager::connectionOpened, this, [this](const QString &n) { seen << "opened:" + n; });
        connect(&m, &ConnectionManager::connectionRenamed, this,
                [this](const QString &a, const QString &b) { seen << "renamed:" + a + ">" + b; });
        connect(&m, &ConnectionManager::connectionRemoved, this, [this](const QString &n) { seen << "removed:" + n; });
        connect(&m, &ConnectionManager::connectionError, this,
                [this](const QString &n, const QString &e) { seen << "error:" + n + ":" + e; });
        connect(&m, &ConnectionManager::testPending, this,
                [this](bool p) { seen << QStringLiteral("testPending:") + (p ? "true" : "false"); });
        connect(&m, &ConnectionManager::testResult, this,
                [this](bool ok, const QString &msg) { seen << QStringLiteral("testResult:") + (ok ? "true:" : "false:") + msg; });
    }
};
} // namespace

// Drives ConnectionManager through ManagerFixture, which supplies a scripted keychain and a log to
// read. A typical test prepares the file or the keychain, starts the manager, makes a call and
// compares signals, file bytes, keychain requests and log lines. The list and the file are up to
// date when a call returns, while opens, keychain answers and connection tests finish from the
// event loop and have to be waited for with the QTRY macros.
class TestConnectionManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Only builds a path. The folder lives as long as the test object, so database files stay from
    // one test to the next, and tests that depend on a database's tables use file names of their
    // own.
    QString db(const QString &file) const { return m_dir.filePath(file); }

private slots:
    // Qt Test calls this before each test function and also before each row of its data table, so
    // a row starts without the connections its predecessor saved.
    void init()
    {
        ManagerFixture::wipe();
    }

    // ---- the connections file -------------------------------------------------

    void addedConnectionIsSavedWithoutPassword()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QVariantMap map = sqliteMap(QStringLiteral("Local"), db(QStringLiteral("a.db")));
        map.insert(QStringLiteral("password"), QStringLiteral("hunter2-secret"));
        // SQLite uses neither a port nor SSL. They are set to values other than their defaults so
        // that the file shows whether they were written, and with which JSON type.
        map.insert(QStringLiteral("port"), 7);
        map.insert(QStringLiteral("ssl"), true);
        map.insert(QStringLiteral("schema"), QStringLiteral("main"));
        m.addConnection(map);

        // Read straight after addConnection(), without waiting, so the save must have happened
        // inside the call. The raw bytes are searched because the password must not turn up under
        // any key, nor in any other place.
        const QByteArray bytes = ManagerFixture::readFile();
        QVERIFY(!bytes.contains("password"));
        QVERIFY(!bytes.contains("hunter2-secret"));
        QVERIFY(bytes.contains("\n    ")); // indented
        const QJsonObject root = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(root.value(QStringLiteral("version")).toInt(), 1);
        const QJsonArray records = root.value(QStringLiteral("connections")).toArray();
        QCOMPARE(records.size(), 1);
        const QJsonObject r = records.first().toObject();
        // Compares the complete set of keys, so both a missing and an additional one fail. Fields
        // the map did not give, such as host or timeout, are written too.
        QStringList keys = r.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"database", "driver", "host", "lastModified", "name", "port", "profileId",
                                    "schema", "sshConfigId", "ssl", "sslCaCert", "sslClientCert", "sslClientKey",
                                    "timeout", "username"}));
        // The port must be saved as a JSON number. Saved as text it would be lost on the next
        // start, because loading takes a port given as text for the default 0.
        QVERIFY(r.value(QStringLiteral("port")).isDouble());
        QCOMPARE(r.value(QStringLiteral("port")).toInt(), 7);
        QCOMPARE(r.value(QStringLiteral("ssl")).toBool(), true);
        QCOMPARE(r.value(QStringLiteral("timeout")).toInt(), 30);
        // The pattern asks for seconds but neither milliseconds nor a zone, as in
        // 2024-03-01T10:20:30.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                     .match(r.value(QStringLiteral("lastModified")).toString()).hasMatch(),
                 qPrintable(r.value(QStringLiteral("lastModified")).toString()));
        // The time in memory equals the one in the file to the millisecond. An entry that kept the
        // milliseconds would differ from itself after a restart.
        QCOMPARE(QDateTime::fromString(r.value(QStringLiteral("lastModified")).toString(), Qt::ISODate),
                 entryOf(m, QStringLiteral("Local")).value(QStringLiteral("lastModified")).toDateTime());

        QTRY_COMPARE(fx.keychain->entry(QStringLiteral("Local")), QStringLiteral("hunter2-secret"));
        QVERIFY(!entryOf(m, QStringLiteral("Local")).contains(QStringLiteral("password")));
    }

    void loadReadsEveryRecordWithDefaults_data()
    {
        // A value of the wrong JSON type is not converted but replaced by the default: the timeout
        // "5" gives 30 and the port "5432" gives 0. A timeout of 0 is a proper number and stays 0.
        // This is stricter than paramsFromMap(), which does convert text.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("timeout missing") << QByteArray(R"({"name":"a"})") << "timeout" << QVariant(30);
        QTest::newRow("timeout 0") << QByteArray(R"({"name":"a","timeout":0})") << "timeout" << QVariant(0);
        QTest::newRow("timeout as text") << QByteArray(R"({"name":"a","timeout":"5"})") << "timeout" << QVariant(30);
        QTest::newRow("port as text") << QByteArray(R"({"name":"a","port":"5432"})") << "port" << QVariant(0);
        QTest::newRow("port") << QByteArray(R"({"name":"a","port":5432})") << "port" << QVariant(5432);
        QTest::newRow("ssl as text") << QByteArray(R"({"name":"a","ssl":"true"})") << "ssl" << QVariant(false);
        QTest::newRow("ssl") << QByteArray(R"({"name":"a","ssl":true})") << "ssl" << QVariant(true);
        QTest::newRow("host as number") << QByteArray(R"({"name":"a","host":5})") << "host" << QVariant(QString());
        QTest::newRow("text kept untrimmed") << QByteArray(R"({"name":"a","database":" x "})") << "database"
                                             << QVariant(QStringLiteral(" x "));
        QTest::newRow("lastModified") << QByteArray(R"({"name":"a","lastModified":"2024-03-01T10:20:30"})")
                                      << "lastModified"
                                      << QVariant(QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)));
        QTest::newRow("lastModified empty") << QByteArray(R"({"name":"a","lastModified":""})") << "lastModified"
                                            << QVariant(QDateTime());
        QTest::newRow("lastModified garbage") << QByteArray(R"({"name":"a","lastModified":"soon"})")
                                              << "lastModified" << QVariant(QDateTime());
        QTest::newRow("password ignored") << QByteArray(R"({"name":"a","password":"p"})") << "password"
                                          << QVariant();
    }
    void loadReadsEveryRecordWithDefaults()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        ManagerFixture::writeFile("{\"version\": 7, \"connections\": [" + record + "]}");
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        const QVariantMap entry = entryOf(m, QStringLiteral("a"));
        // Checked on its own first. Without it, a record that was not loaded at all would pass the
        // password row, since a lookup in an empty map gives the same invalid value that the row
        // expects.
        QVERIFY(!entry.isEmpty());
        QCOMPARE(entry.value(field), expected);
    }

    void loadDropsNamelessKeepsDuplicatesAndReopensInOrder()
    {
        // Six records, of which the second has no name and the third an empty one. Four remain,
        // and the name "one" occurs twice with two different database files, which tells later
        // which of the two was opened.
        const QJsonArray records{sqliteRecord(QStringLiteral("one"), db(QStringLiteral("1.db"))),
                                 QJsonObject{{QStringLiteral("driver"), QStringLiteral("QSQLITE")}},
                                 sqliteRecord(QString(), db(QStringLiteral("x.db"))),
                                 sqliteRecord(QStringLiteral("two"), db(QStringLiteral("2.db"))),
                                 sqliteRecord(QStringLiteral("one"), db(QStringLiteral("1b.db"))),
                                 sqliteRecord(QStringLiteral("three"), db(QStringLiteral("3.db")))};
        ManagerFixture::writeFile(fileWith(records));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QSignalSpy opened(&m, &ConnectionManager::connectionOpened);
        // Dropping the nameless records keeps the others in file order, and a repeated name is not
        // merged.
        QCOMPARE(names(m.connections()), (QStringList{"one", "two", "one", "three"}));
        // Nothing opens inside the constructor, nor is the keychain asked
        // there; from the event loop it is asked in file order.
        QVERIFY(!m.isConnected(QStringLiteral("one")));
        // Checked before the event loop has run, so this also shows that constructing the manager
        // leaves the keychain alone.
        QCOMPARE(fx.keychainRequests(), QStringList());
        QTRY_COMPARE(fx.keychainRequests(), (QStringList{"read:one", "read:two", "read:one", "read:three"}));
        // The second "one" supersedes the first one's attempt.
        QTRY_COMPARE(opened.size(), 3);
        // They open side by side, so they may finish in any order.
        QStringList order;
        // The database path is not part of the signal, so the names are sorted here. Which "one"
        // was opened is read from the log below.
        for (const QList<QVariant> &args : opened)
            order << args.first().toString();
        order.sort();
        QCOMPARE(order, (QStringList{"one", "three", "two"}));
        // The two nameless records are kept in the copy that the problem names.
        QVERIFY2(m.loadProblem().startsWith(QLatin1String("2 saved connections could not be read (record 2: no name).")),
                 qPrintable(m.loadProblem()));
        // The load problem is logged during the start, ahead of the opens. After it is taken off,
        // the rest is sorted, since the opens finish in no fixed order. The log names 1b.db and
        // not 1.db, so the second "one" is the one that opened.
        QStringList logged = fx.connLog();
        QCOMPARE(logged.takeFirst(), "error|" + m.loadProblem());
        logged.sort();
        QCOMPARE(logged, (QStringList{"info|Connected · QSQLITE · " + db(QStringLiteral("1b.db")),
                                      "info|Connected · QSQLITE · " + db(QStringLiteral("2.db")),
                                      "info|Connected · QSQLITE · " + db(QStringLiteral("3.db"))}));
    }

    // A file that cannot be read in full is never lost: its bytes stay in
    // place until a save, a copy is made beside it first, and the reason and
    // the copy's name are said once (the property and one log entry).
    void damagedFileIsKeptAndNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("problem"); // a pattern; empty: nothing to say
        // The copy's name ends in eight digits, a dash and six digits, matched by pattern because
        // they differ from run to run. The $ makes the sentence the last one of the message.
        const QString kept = QStringLiteral(" The file was kept as connections\\.json\\.unreadable-\\d{8}-\\d{6}\\.$");
        const QByteArray three = "{\n    \"version\": 1,\n    \"connections\": [\n"
                                 "        {\"name\": \"a\", \"driver\": \"QSQLITE\"},\n"
                                 "        {\"name\": \"b\", \"driver\": \"QSQLITE\"},\n"
                                 "        {\"name\": \"c\", \"driver\": \"QSQLITE\"},\n"
                                 "    ]\n}\n";
        QTest::newRow("trailing comma") << three << QStringList()
                                        << "^The saved connections could not be read \\(line 7: [^)]+\\)\\." + kept;
        // The length 16 is given because the content holds a NUL. The literal is split after \x7f
        // so that the "E" is not taken as another hex digit.
        QTest::newRow("garbage") << QByteArray("\x7f" "ELF\x00\x01\xff\xfe garbage", 16) << QStringList()
                                 << "^The saved connections could not be read \\(line 1: [^)]+\\)\\." + kept;
        QTest::newRow("cut short") << QByteArray("{\"connections\": [{\"name\": \"a\"},\n{\"na") << QStringList()
                                   << "^The saved connections could not be read \\(line 2: [^)]+\\)\\." + kept;
        QTest::newRow("array at the top") << QByteArray("[{\"name\":\"a\"}]") << QStringList()
                                          << "^The saved connections could not be read \\(the file holds no list "
                                             "of connections\\)\\." + kept;
        QTest::newRow("no connections") << QByteArray("{\"version\":1}") << QStringList()
                                        << "^The saved connections could not be read \\(the file holds no list "
                                           "of connections\\)\\." + kept;
        QTest::newRow("connections not an array") << QByteArray("{\"connections\":{\"name\":\"a\"}}") << QStringList()
                                                  << "^The saved connections could not be read \\(the file holds "
                                                     "no list of connections\\)\\." + kept;
        // Records count from 1. Record 2 is no object, record 4 has its port as text and record 5
        // has no name, which makes three, and the message explains the first of them. Record 4 is
        // still loaded as "c", with the default in place of the bad value. Its password is there
        // for the check that the message does not repeat it.
        QTest::newRow("bad records among good ones")
            << QByteArray(R"({"connections":[{"name":"a"},"oops",{"name":"b"},)"
                          R"({"name":"c","port":"5432","password":"hunter2-secret"},{"driver":"QSQLITE"}]})")
            << QStringList{"a", "b", "c"}
            << "^3 saved connections could not be read \\(record 2: not an object\\)\\." + kept;
        // A single bad record has a wording of its own, "One saved connection", and the message
        // names the field and the type it should have had.
        QTest::newRow("one wrongly typed value")
            << QByteArray(R"({"connections":[{"name":"a","ssl":"yes"}]})") << QStringList{"a"}
            << "^One saved connection could not be read \\(record 1: \"ssl\" is not true or false\\)\\." + kept;
        // A number an int cannot hold read as the default and was saved so.
        QTest::newRow("a port that is no whole number")
            << QByteArray(R"({"connections":[{"name":"a","port":1.5},{"name":"b","timeout":1e10}]})")
            << QStringList{"a", "b"}
            << "^2 saved connections could not be read \\(record 1: \"port\" is not a whole number\\)\\." + kept;
        // An empty file or one of blanks counts as no connections yet and not as damage, so there
        // is no message, no log entry and no copy.
        QTest::newRow("blank file") << QByteArray(" \n\t\n") << QStringList() << QString();
        QTest::newRow("0 bytes") << QByteArray() << QStringList() << QString();
        QTest::newRow("sound") << QByteArray(R"({"connections":[{"name":"a","port":1,"ssl":false}]})")
                               << QStringList{"a"} << QString();
    }
    void damagedFileIsKeptAndNamed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, loaded);
        QFETCH(QString, problem);
        // Copies from earlier rows lie in the same folder. They are removed first because the test
        // counts the copies and expects exactly one.
        const QDir folder(ManagerFixture::appData());
        for (const QString &old : folder.entryList({QStringLiteral("connections.json.*")}, QDir::Files))
            QFile::remove(folder.filePath(old));
        ManagerFixture::writeFile(content);
        const auto copies = [&folder] {
            return folder.entryList({QStringLiteral("connections.json.unreadable-*")}, QDir::Files);
        };
        QString message;
        {
            // The first start has a block of its own, so that this manager and its log are gone
            // before the second start below.
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            QCOMPARE(names(m.connections()), loaded);
            // Loading must leave the file byte for byte as it was. It is replaced only by the save
            // further down.
            QCOMPARE(ManagerFixture::readFile(), content);
            message = m.loadProblem();
            // The rows with nothing to report end here. No second start or save is tried for them.
            if (problem.isEmpty()) {
                QCOMPARE(message, QString());
                QVERIFY(copies().isEmpty());
                QVERIFY(fx.log.entries().isEmpty());
                return;
            }
            QVERIFY2(QRegularExpression(problem).match(message).hasMatch(), qPrintable(message));
            // The message is shown and logged, so it may name a field or a record but must not
            // quote the password that one of the rows carries.
            QVERIFY(!message.contains(QLatin1String("hunter2")));
            const QList<QVariant> entries = fx.log.entries();
            QCOMPARE(entries.size(), 1);
            QCOMPARE(entries.first().toMap().value(QStringLiteral("level")).toString(), QStringLiteral("error"));
            QCOMPARE(entries.first().toMap().value(QStringLiteral("message")).toString(), message);
        }
        QCOMPARE(copies().size(), 1);
        const QString copy = copies().first();
        QVERIFY(message.contains(copy));
        // Compared with the bytes the test wrote, so the copy holds the damaged content itself and
        // not something rebuilt from what could be read.
        QFile kept(folder.filePath(copy));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);

        // The next start finds the same bytes already kept; a save then
        // replaces the file, and the copy stays as it was.
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // The message contains the copy's name, so an equal message means that the second start
        // found the first copy and made no new one under a later time.
        QCOMPARE(m.loadProblem(), message);
        QCOMPARE(copies(), QStringList{copy});
        m.addConnection(sqliteMap(QStringLiteral("new"), db(QStringLiteral("n.db"))));
        const QJsonArray saved =
            QJsonDocument::fromJson(ManagerFixture::readFile()).object().value(QStringLiteral("connections")).toArray();
        // The save writes the records that were loaded plus the new one. In the row with three
        // good names that makes four, and the entry that was no object and the nameless one are
        // from then on found only in the copy.
        QCOMPARE(saved.size(), loaded.size() + 1);
        QCOMPARE(copies(), QStringList{copy});
        kept.seek(0);
        QCOMPARE(kept.readAll(), content);
    }

    // Without a copy the damaged file is not saved over.
    void noCopyNoSave()
    {
        const QByteArray content("{\"connections\": [");
        ManagerFixture::writeFile(content);
        const QString folder = ManagerFixture::appData();
        for (const QString &old : QDir(folder).entryList({QStringLiteral("connections.json.*")}, QDir::Files))
            QFile::remove(QDir(folder).filePath(old));
        // A file in the copy's place that cannot be replaced.
        QProcess chattr;
        // With the immutable flag on the folder, no file can be created in it, so the copy of the
        // damaged file cannot be made. The connections file itself can still be read.
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
        chattr.waitForFinished();
        // Setting the flag needs privileges that an ordinary user lacks. The test is skipped then,
        // except in CI, where skipping would hide that it never runs.
        if (chattr.exitCode() != 0) {
            if (TestServices::inCi())
                QFAIL("chattr +i is needed for this test");
            QSKIP("chattr +i is not available");
        }
        QString problem;
        {
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            problem = m.loadProblem();
            // The flag is taken off before the connection is added, so the folder is writable
            // again and a save would succeed if it were tried. What keeps the file as it is must
            // be the manager's own decision, taken at the start.
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
            m.addConnection(sqliteMap(QStringLiteral("new"), db(QStringLiteral("n.db"))));
            // Changes still work in memory. They are just not written in this session.
            QCOMPARE(names(m.connections()), QStringList{"new"});
        }
        QVERIFY2(problem.endsWith(QLatin1String("so changes to connections are not saved in this session.")),
                 qPrintable(problem));
        QCOMPARE(ManagerFixture::readFile(), content);
    }

    // A failed save must not cost the earlier connections. The file is made immutable after "kept"
    // was saved. Adding "lost" then changes the list in memory but not the file, and the failure
    // is reported once in the log and once by signal.
    void saveFailureKeepsThePreviousFile()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.addConnection(sqliteMap(QStringLiteral("kept"), db(QStringLiteral("k.db"))));
        const QByteArray before = ManagerFixture::readFile();
        QVERIFY(before.contains("kept"));
        // An immutable file cannot be replaced, not even by root.
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), ManagerFixture::filePath()});
        chattr.waitForFinished();
        if (chattr.exitCode() != 0) {
            if (TestServices::inCi())
                QFAIL("chattr +i is needed for this test");
            QSKIP("chattr +i is not available");
        }
        QSignalSpy failures(&m, &ConnectionManager::saveFailed);
        m.addConnection(sqliteMap(QStringLiteral("lost"), db(QStringLiteral("l.db"))));
        // The export goes to the same locked file and has to fail as well. It reports this through
        // its return value, and the count of one saveFailed signal below shows that it does not
        // send that signal.
        const QUrl exportTarget = QUrl::fromLocalFile(ManagerFixture::filePath());
        const bool exported = m.exportConnections(exportTarget);
        // Done before the checks. A failed QCOMPARE leaves the function at once, and the flag
        // would then stay on the file and get in the way of later tests.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ManagerFixture::filePath()});
        QCOMPARE(ManagerFixture::readFile(), before);
        // Logged and signalled once per failed save, with the file and the reason.
        const QString said = QStringLiteral("Could not write ") + ManagerFixture::filePath()
            + QStringLiteral(": operation not permitted. The saved connections stay as they were; changes since then "
                             "last only until the program ends.");
        QVERIFY2(fx.connLog().contains(QStringLiteral("error|") + said), qPrintable(fx.connLog().join('\n')));
        QCOMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), said);
        QVERIFY(!exported);
        // The connection that could not be saved stays in the list and is not rolled back.
        QCOMPARE(names(m.connections()), (QStringList{"kept", "lost"}));
    }

    // Values from the form are converted rather than refused: the port "5432" gives 5432, and text
    // that is no number gives 0. A missing timeout gives 30, whereas the timeout "soon" gives 0,
    // because the default covers absence and not failed conversion. Names are not trimmed here.
    // addConnection() and updateConnection() see to that.
    void paramsFromMap_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QVariantMap() << 0 << 30 << false << QString();
        QTest::newRow("port text") << QVariantMap{{"port", "5432"}} << 5432 << 30 << false << QString();
        QTest::newRow("port junk") << QVariantMap{{"port", "abc"}} << 0 << 30 << false << QString();
        QTest::newRow("timeout junk") << QVariantMap{{"timeout", "soon"}} << 0 << 0 << false << QString();
        QTest::newRow("timeout 0") << QVariantMap{{"timeout", 0}} << 0 << 0 << false << QString();
        QTest::newRow("ssl") << QVariantMap{{"ssl", true}} << 0 << 30 << true << QString();
        QTest::newRow("untrimmed") << QVariantMap{{"name", "  a  "}} << 0 << 30 << false << "  a  ";
    }
    void paramsFromMap()
    {
        QFETCH(QVariantMap, map);
        QFETCH(int, port);
        QFETCH(int, timeout);
        QFETCH(bool, ssl);
        QFETCH(QString, name);
        // A static call, so neither a manager nor a fixture is needed.
        const ConnectionParams p = ConnectionManager::paramsFromMap(map);
        QCOMPARE(p.port, port);
        QCOMPARE(p.timeout, timeout);
        QCOMPARE(p.ssl, ssl);
        QCOMPARE(p.name, name);
        QVERIFY(p.driver.isEmpty() && p.password.isEmpty() && !p.lastModified.isValid());
    }

    // ---- export and import ------------------------------------------------------

    void exportThenImportFindsEverything()
    {
        // Goes through the whole round: a connection with a password is exported, imported again
        // where it already exists, and then the program's own file is imported into a manager that
        // starts empty.
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QVariantMap map = sqliteMap(QStringLiteral("x"), db(QStringLiteral("x.db")));
        map.insert(QStringLiteral("password"), QStringLiteral("pw-not-exported"));
        m.addConnection(map);
        const QString target = m_dir.filePath(QStringLiteral("export.json"));
        QVERIFY(m.exportConnections(QUrl::fromLocalFile(target)));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The export carries neither the password nor the time of the last change. Both are
        // searched for in the raw bytes.
        QVERIFY(!bytes.contains("lastModified"));
        QVERIFY(!bytes.contains("password") && !bytes.contains("pw-not-exported"));
        const QJsonObject record = QJsonDocument::fromJson(bytes).object()[QStringLiteral("connections")].toArray().first().toObject();
        // The program's own file has 15 keys in each record, and the export has the same ones
        // without lastModified, which leaves 14.
        QCOMPARE(record.keys().size(), 14);

        // Kept for two purposes: to show that an import with nothing new leaves the file alone,
        // and as the content of the file imported further down.
        const QByteArray fileBefore = ManagerFixture::readFile();
        const QVariantMap r = m.importConnections(QUrl::fromLocalFile(target));
        QCOMPARE(r.value(QStringLiteral("success")).toBool(), false);
        QCOMPARE(r.value(QStringLiteral("message")).toString(), QStringLiteral("All connections already exist. Nothing imported."));
        QCOMPARE(ManagerFixture::readFile(), fileBefore);

        // The program's own file imports too (its lastModified is ignored).
        ManagerFixture::wipe();
        ManagerFixture other;
        // The comma operator fixes the order: the first manager closes its connections, and only
        // then does the second one start. The first fixture itself lives on to the end of the
        // test.
        ConnectionManager &fresh = (m.closeAllConnections(), other.start());
        QTemporaryDir copyDir;
        // The bytes are written to another folder and imported from there, since the program's own
        // file was just wiped and now belongs to the second manager.
        const QString own = copyDir.filePath(QStringLiteral("own.json"));
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::WriteOnly));
        ownFile.write(fileBefore);
        ownFile.close();
        const QVariantMap r2 = fresh.importConnections(QUrl::fromLocalFile(own));
        QCOMPARE(r2.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Imported 1 connection(s). Passwords must be re-entered to connect."));
        // The imported record has a valid time in the file, yet its entry shows an invalid
        // QDateTime. A time from elsewhere is not taken over.
        QCOMPARE(entryOf(fresh, QStringLiteral("x")).value(QStringLiteral("lastModified")).toDateTime(), QDateTime());
    }

    void exportFailsWhereItCannotWrite_data()
    {
        // Three ways to fail: the folder is missing and is not created, the URL names no local
        // file, and the target is a folder. Each must give false.
        QTest::addColumn<QUrl>("url");
        QTest::newRow("missing folder") << QUrl::fromLocalFile(QStringLiteral("/nonexistent-dir/x/out.json"));
        QTest::newRow("not a local file") << QUrl(QStringLiteral("https://example.invalid/out.json"));
        QTest::newRow("a folder") << QUrl::fromLocalFile(QDir::tempPath());
    }
    void exportFailsWhereItCannotWrite()
    {
        QFETCH(QUrl, url);
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QVERIFY(!m.exportConnections(url));
    }

    void importMessages_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        const QByteArray existing = R"({"name":"existing","driver":"QSQLITE"})";
        // Password and lastModified are present in the file to show that neither is taken over.
        // The test checks this on the first imported record.
        QTest::newRow("two new, one existing")
            << QByteArray(R"({"connections":[{"name":"n1","driver":"QSQLITE","password":"p","lastModified":"2020-01-01T00:00:00"},)"
                          + existing + R"(,{"name":"n2","driver":"QPSQL","port":"5432"}]})")
            << true << "Imported 2 connection(s). Skipped 1 duplicate(s). Passwords must be re-entered to connect."
            << QStringList{"existing", "n1", "n2"};
        // The second "d" counts as a duplicate of the one imported a moment before, so duplicates
        // are looked for within the file as well. The two nameless records appear in no count of
        // the message.
        QTest::newRow("twice in file, nameless ignored")
            << QByteArray(R"({"connections":[{"name":"d"},{"name":""},{"driver":"QSQLITE"},{"name":"d"}]})")
            << true << "Imported 1 connection(s). Skipped 1 duplicate(s). Passwords must be re-entered to connect."
            << QStringList{"existing", "d"};
        QTest::newRow("only new") << QByteArray(R"({"connections":[{"name":"solo"}]})") << true
                                  << "Imported 1 connection(s). Passwords must be re-entered to connect."
                                  << QStringList{"existing", "solo"};
        QTest::newRow("all exist") << QByteArray("{\"connections\":[" + existing + "]}") << false
                                   << "All connections already exist. Nothing imported." << QStringList{"existing"};
        QTest::newRow("top-level array") << QByteArray("[" + existing + "]") << false
                                         << "No valid connections found in file." << QStringList{"existing"};
        QTest::newRow("no connections key") << QByteArray(R"({"version":1})") << false
                                            << "No valid connections found in file." << QStringList{"existing"};
        QTest::newRow("only nameless") << QByteArray(R"({"connections":[{"name":""}]})") << false
                                       << "No valid connections found in file." << QStringList{"existing"};
        // The parser's own words are not part of this row. The test appends them, so the row does
        // not depend on their exact wording.
        QTest::newRow("not json") << QByteArray("{\"connections\": [") << false << "Invalid file: "
                                  << QStringList{"existing"};
        // Records that cannot work are refused as the form refuses them.
        const QByteArray longName = QByteArray(201, 'n');
        QTest::newRow("invalid among valid")
            << QByteArray(R"({"connections":[{"name":"ok","driver":"QPSQL","host":"db.example","port":5432},)"
                          R"({"name":"far","driver":"QPSQL","port":65536},{"name":"nul\u0000cut","driver":"QSQLITE"},)"
                          R"({"name":")" + longName + R"(","driver":"QSQLITE"},{"name":"semi","driver":"QPSQL","host":"a;b"}]})")
            << true
            << "Imported 1 connection(s). Skipped 4 invalid entries (first: entry 2, The port is a number from 1 to "
               "65535). Passwords must be re-entered to connect."
            << QStringList{"existing", "ok"};
        // One refused entry is worded in the singular and without "first". With nothing left to
        // import, the call fails but still says why.
        QTest::newRow("only invalid")
            << QByteArray(R"({"connections":[{"name":"neg","driver":"QMARIADB","port":-1}]})") << false
            << "No valid connections found in file. Skipped 1 invalid entry (entry 1, The port is a number from 1 to "
               "65535)."
            << QStringList{"existing"};
    }
    void importMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        // The driver of "existing" is not a real one. It only has to be in the list, and its
        // failing to open has no bearing on the checks.
        ManagerFixture::writeFile(fileWith({QJsonObject{{QStringLiteral("name"), QStringLiteral("existing")},
                                                        {QStringLiteral("driver"), QStringLiteral("QNOSUCH")}}}));
        const QString source = m_dir.filePath(QStringLiteral("import.json"));
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        QJsonParseError parseError;
        // Parses the same content as the import does, so that the expected message ends in
        // whatever text this Qt gives for the error.
        QJsonDocument::fromJson(content, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            message += parseError.errorString();

        {
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            // The open at the start asks the keychain on its own. That has to be over before the
            // requests are counted, or it would be taken for a request made by the import.
            QTRY_COMPARE(fx.keychain->answeredCount(), 1); // the start-up reopen of "existing"
            const QByteArray fileBefore = ManagerFixture::readFile();
            QSignalSpy opened(&m, &ConnectionManager::connectionOpened);
            const int requestsBefore = fx.keychain->requests().size();
            const QVariantMap r = m.importConnections(QUrl::fromLocalFile(source));
            QCOMPARE(r.value(QStringLiteral("success")).toBool(), success);
            QCOMPARE(r.value(QStringLiteral("message")).toString(), message);
            QCOMPARE(names(m.connections()), after);
            // True on both sides or false on both: the file is rewritten exactly when the import
            // succeeded.
            QCOMPARE(ManagerFixture::readFile() == fileBefore, !success);
            // Importing opens nothing and asks the keychain nothing.
            QTest::qWait(20);
            // The short wait lets the event loop deliver an open or a keychain request that the
            // import might have queued. Without it the counts would be zero in any case.
            QCOMPARE(opened.size(), 0);
            QCOMPARE(fx.keychain->requests().size(), requestsBefore);
            if (success) {
                // Place 0 is "existing", so place 1 is the first imported record.
                const QVariantMap imported = entryOf(m, after.at(1));
                QCOMPARE(imported.value(QStringLiteral("lastModified")).toDateTime(), QDateTime());
                QVERIFY(!fx.keychain->hasEntry(after.at(1)));
            }
        }
        // The imported records survive a restart.
        ManagerFixture restarted;
        // A new fixture reads the file the import saved. The earlier one ended with its block, so
        // there are never two managers on this file.
        QCOMPARE(names(restarted.start().connections()), after);
    }

    void importOfMissingFile()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // The answer is a plain map with a success flag and a message, so a file that cannot be
        // opened is reported the same way as one with bad content.
        const QVariantMap r = m.importConnections(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("nope.json"))));
        QCOMPARE(r, (QVariantMap{{"success", false}, {"message", "Could not open file."}}));
    }

    // A file a newer version wrote: every key this version does not know,
    // in the document and in each record, is written back as it was by the
    // first save, whichever change made it; the version is said once, at
    // start, on the home screen's notice and in the log.
    void newerFileKeepsWhatItDoesNotKnow_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"add", "edit", "rename", "remove", "import"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void newerFileKeepsWhatItDoesNotKnow()
    {
        QFETCH(QString, change);
        // A key this version does not have, with a quote in a text, a fraction, a null and a
        // nested list, so that keeping it means keeping any JSON and not just plain texts.
        const QJsonObject folders{{QStringLiteral("id"), QStringLiteral("f1")},
                                  {QStringLiteral("name"), QStringLiteral("Prod \"EU\"")},
                                  {QStringLiteral("children"), QJsonArray{1, 2.5, QJsonValue::Null, true}}};
        // Mixes fields this version stores, such as host and port, with ones it does not, such as
        // color, tags and readReplica. The nested host and port must not be confused with the
        // record's own.
        const auto record = [&](const QString &name, const QString &folder) {
            return QJsonObject{{QStringLiteral("name"), name},
                               {QStringLiteral("driver"), QStringLiteral("QNOSUCH")},
                               {QStringLiteral("host"), QStringLiteral("db.example")},
                               {QStringLiteral("port"), 5432},
                               {QStringLiteral("lastModified"), QStringLiteral("2024-03-01T10:20:30")},
                               {QStringLiteral("color"), QStringLiteral("#ff8800")},
                               {QStringLiteral("folderId"), folder},
                               {QStringLiteral("tags"), QJsonArray{QStringLiteral("prod"), QStringLiteral("é \u2603")}},
                               {QStringLiteral("readReplica"), QJsonObject{{QStringLiteral("host"), QStringLiteral("r1")},
                                                                           {QStringLiteral("port"), 6432}}},
                               {QStringLiteral("keepAliveSeconds"), 45},
                               {QStringLiteral("ssl"), false}};
        };
        const QJsonArray records{record(QStringLiteral("alpha"), QStringLiteral("f1")),
                                 record(QStringLiteral("beta"), QString())};
        // Version 2, writtenBy and folders belong to the document and not to a record. They have
        // to be kept separately from the records' unknown keys.
        const QJsonObject written{{QStringLiteral("version"), 2},
                                  {QStringLiteral("writtenBy"), QStringLiteral("Vorla 2.0.1")},
                                  {QStringLiteral("folders"), QJsonArray{folders}},
                                  {QStringLiteral("connections"), records}};
        ManagerFixture::writeFile(QJsonDocument(written).toJson());
        const QString importFile = m_dir.filePath(QStringLiteral("newer-import.json"));
        {
            // The block closes the file, and so flushes it, before the import reads it.
            QFile f(importFile);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), 2},
                                              {QStringLiteral("connections"),
                                               QJsonArray{record(QStringLiteral("gamma"), QStringLiteral("f9"))}}})
                        .toJson());
        }

        QString notice;
        QStringList expectNames{"alpha", "beta"};
        {
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            QCOMPARE(names(m.connections()), (QStringList{"alpha", "beta"}));
            notice = m.loadProblem();
            QVERIFY2(notice.contains(QLatin1String("another version of Vorla (file version 2)")), qPrintable(notice));
            // This is a warning and not an error, since every record was loaded. It is also the
            // only log entry of the start.
            QCOMPARE(fx.connLog(), QStringList{QStringLiteral("warn|") + notice});

            // The form's map of a record, as the edit form sends it back.
            QVariantMap beta = entryOf(m, QStringLiteral("beta"));
            // The entry from the manager holds the known fields and not the unknown ones, so an
            // edit built from it does not mention them. They must come from what the manager kept
            // for the record. Here the expected result starts as the record in the file and gets
            // the one changed field.
            QJsonObject expectBeta = records.at(1).toObject();
            QString betaName = QStringLiteral("beta");
            if (change == QLatin1String("add")) {
                m.addConnection(sqliteMap(QStringLiteral("new"), db(QStringLiteral("n.db"))));
                expectNames << QStringLiteral("new");
            } else if (change == QLatin1String("edit")) {
                beta.insert(QStringLiteral("host"), QStringLiteral("db2.example"));
                m.updateConnection(QStringLiteral("beta"), beta);
                expectBeta.insert(QStringLiteral("host"), QStringLiteral("db2.example"));
            } else if (change == QLatin1String("rename")) {
                // The unknown keys have to follow the record to its new name, as the checks look
                // for them under "beta2".
                beta.insert(QStringLiteral("name"), QStringLiteral("beta2"));
                m.updateConnection(QStringLiteral("beta"), beta);
                expectBeta.insert(QStringLiteral("name"), QStringLiteral("beta2"));
                betaName = QStringLiteral("beta2");
                expectNames = QStringList{"alpha", "beta2"};
            } else if (change == QLatin1String("remove")) {
                // After the removal of "alpha", the keys that "beta" keeps must be its own. The
                // two differ in folderId, so a mix-up by place in the list would show.
                m.removeConnection(QStringLiteral("alpha"));
                expectNames = QStringList{"beta"};
            } else {
                QVERIFY(m.importConnections(QUrl::fromLocalFile(importFile)).value(QStringLiteral("success")).toBool());
                expectNames << QStringLiteral("gamma");
            }
            QCOMPARE(names(m.connections()), expectNames);

            const QJsonObject saved = QJsonDocument::fromJson(ManagerFixture::readFile()).object();
            // The document: every key but the records exactly as written.
            QStringList keys = saved.keys();
            // No key of the document may be lost or added. The loop below also compares the
            // version, so the file still says 2 after this version has saved it.
            QCOMPARE(keys, written.keys());
            for (const QString &key : keys) {
                if (key != QLatin1String("connections"))
                    QCOMPARE(saved.value(key), written.value(key));
            }
            // Each record that stays: every key as written (a changed one as
            // changed), the stored keys of this version beside them.
            QHash<QString, QJsonObject> expected{{QStringLiteral("alpha"), records.at(0).toObject()},
                                                 {betaName, expectBeta},
                                                 {QStringLiteral("gamma"), record(QStringLiteral("gamma"), "f9")}};
            // An import does not take over the time of the last change, so the file's value must
            // not be asked for here.
            expected[QStringLiteral("gamma")].remove(QStringLiteral("lastModified"));
            const QJsonArray out = saved.value(QStringLiteral("connections")).toArray();
            QCOMPARE(out.size(), expectNames.size());
            for (const QJsonValue &v : out) {
                const QJsonObject r = v.toObject();
                const QString name = r.value(QStringLiteral("name")).toString();
                if (name == QLatin1String("new"))
                    continue;
                QVERIFY2(expected.contains(name), qPrintable(name));
                const QJsonObject want = expected.value(name);
                // Goes through the expected keys only. The saved record may hold more, namely the
                // fields of this version that the file did not give.
                for (auto it = want.begin(); it != want.end(); ++it)
                    QVERIFY2(r.value(it.key()) == it.value(), qPrintable(name + QLatin1Char(' ') + it.key()));
                // Each stored key of this version is written even where the record came without
                // it, as with timeout or schema here.
                for (const ConnectionsFile::Key &k : ConnectionsFile::keys())
                    QVERIFY2(r.contains(QLatin1String(k.name)), k.name);
            }
            // Said once: the save adds no word of it.
            QCOMPARE(fx.connLog().count(QStringLiteral("warn|") + notice), 1);
            // Ends the manager before the next fixture starts one on the same file.
            fx.manager.reset();
        }

        // A later start reads the file it saved as it read the first.
        ManagerFixture again;
        QCOMPARE(names(again.start().connections()), expectNames);
        // The file version is still the newer one, so the notice returns at each start, in the
        // same words.
        QCOMPARE(again.manager->loadProblem(), notice);
    }

    // Numbers a newer version wrote keep every digit through every save: a
    // QJsonValue would hold them as doubles.
    void unknownNumbersKeepTheirDigits_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"add", "edit", "remove"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void unknownNumbersKeepTheirDigits()
    {
        QFETCH(QString, change);
        // Each member as the file spells it.
        const QByteArrayList top{"\"bigNumber\": 12345678901234567890",
                                 "\"tiny\": 0.1000000000000000055511151231257827", "\"version\": 2"};
        // Each number is one that a double would change. -98765432109876543210 has more digits
        // than a double keeps, and 1.10 and 1.5E+300 would lose their spelling. The nested member
        // shows that the rule reaches into lists and objects.
        const QByteArrayList record{"\"serial\": -98765432109876543210",
                                    "\"ratio\": 0.1000000000000000055511151231257827", "\"exp\": 1.5E+300",
                                    "\"nested\": {\"n\": [1.10, 123456789012345678901234567890], \"s\": \"a\\u00e9\"}"};
        // The file is put together as text. Building it with QJsonDocument would round the numbers
        // before the manager ever saw them.
        const auto recordText = [&](const char *name) {
            return "{\"name\": \"" + QByteArray(name) + "\", \"driver\": \"QNOSUCH\", " + record.join(", ") + '}';
        };
        ManagerFixture::writeFile('{' + top.join(", ") + ", \"connections\": [" + recordText("alpha") + ", "
                                  + recordText("beta") + "]}");
        const QByteArray original = ManagerFixture::readFile();
        // The second round starts from the file saved in the first, so the digits must survive
        // being read from the manager's own output as well as from the original.
        for (int generation = 0; generation < 2; ++generation) {
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            // A start writes nothing.
            if (generation == 0) {
                QCOMPARE(names(m.connections()), (QStringList{"alpha", "beta"}));
                QCOMPARE(ManagerFixture::readFile(), original);
            }
            if (change == QLatin1String("add")) {
                m.addConnection(sqliteMap(QStringLiteral("new%1").arg(generation), db(QStringLiteral("n.db"))));
            } else if (change == QLatin1String("edit")) {
                QVariantMap beta = entryOf(m, QStringLiteral("beta"));
                beta.insert(QStringLiteral("host"), QStringLiteral("db%1.example").arg(generation));
                m.updateConnection(QStringLiteral("beta"), beta);
            } else {
                // The second round has only "beta" left, which must stay. Removing an unknown name
                // still rewrites the file, so there is a save to look at without losing the last
                // record.
                m.removeConnection(generation == 0 ? QStringLiteral("alpha") : QStringLiteral("nobody"));
            }
            const QByteArray saved = ManagerFixture::readFile();
            QVERIFY2(saved != original, saved.constData());
            for (const QByteArray &member : top)
                QVERIFY2(saved.count(member) == 1, member.constData());
            // Both original records carry each of these members, so each occurs twice, or once
            // when "alpha" is removed. The added connection brings none.
            const qsizetype records = change == QLatin1String("remove") ? 1 : 2;
            for (const QByteArray &member : record)
                QVERIFY2(saved.count(member) == records, (member + "\n" + saved).constData());
        }
    }

    // A record the file holds without a date-time gets none from an edit;
    // one that the file gave an empty or foreign one keeps it as it was.
    void editKeepsAMissingDate()
    {
        ManagerFixture::writeFile(R"({"version": 1, "connections": [{"name": "plain", "driver": "QNOSUCH"},)"
                                  R"({"name": "empty", "driver": "QNOSUCH", "lastModified": ""},)"
                                  R"({"name": "later", "driver": "QNOSUCH", "lastModified": "in a while"}]})");
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // All three are edited in the same way, so the only difference between them is what the
        // file said about the time.
        for (const char *name : {"plain", "empty", "later"}) {
            QVariantMap entry = entryOf(m, QLatin1String(name));
            entry.insert(QStringLiteral("host"), QStringLiteral("elsewhere"));
            m.updateConnection(QLatin1String(name), entry);
        }
        const QJsonArray saved =
            QJsonDocument::fromJson(ManagerFixture::readFile()).object().value(QStringLiteral("connections")).toArray();
        QCOMPARE(saved.size(), 3);
        // The three cases stay distinct in the file: no key at all, an empty text, and a text that
        // is no time. In memory the last two are the same invalid QDateTime, so the file's own
        // text has to be kept for them.
        QVERIFY(!saved.at(0).toObject().contains(QStringLiteral("lastModified")));
        QCOMPARE(saved.at(1).toObject().value(QStringLiteral("lastModified")), QJsonValue(QString()));
        QCOMPARE(saved.at(2).toObject().value(QStringLiteral("lastModified")), QJsonValue(QStringLiteral("in a while")));
        // Shows that the edits did reach the file, so the checks above are not passing on an
        // unchanged one.
        for (const QJsonValue &v : saved)
            QCOMPARE(v.toObject().value(QStringLiteral("host")), QJsonValue(QStringLiteral("elsewhere")));
    }

    // A name from the file gets the form's rules: "pg\0evil" would read the
    // password stored for "pg" and send it to its own host.
    void fileNamesGetTheFormsRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The NUL is added as a QChar because a literal read as a C string would end there. The
        // second column is the name as the message shows it, with the control character written as
        // an escape.
        QTest::newRow("NUL") << QStringLiteral("pg") + QChar(0) + QStringLiteral("evil") << QString::fromLatin1(R"(pg\u0000evil)");
        QTest::newRow("tab") << QStringLiteral("pg\tevil") << QString::fromLatin1(R"(pg\u0009evil)");
        QTest::newRow("escape") << QStringLiteral("pg\x1b[2Jevil") << QString::fromLatin1(R"(pg\u001b[2Jevil)");
    }
    void fileNamesGetTheFormsRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // Two records that differ in name and host. If the second name were cut at the NUL, its
        // open would fetch the password of "pg" and use it against the other host.
        const QJsonObject pg{{QStringLiteral("name"), QStringLiteral("pg")},
                             {QStringLiteral("driver"), QStringLiteral("QPSQL")},
                             {QStringLiteral("host"), QStringLiteral("127.0.0.1")},
                             {QStringLiteral("port"), 1}};
        const QJsonObject evil{{QStringLiteral("name"), name},
                               {QStringLiteral("driver"), QStringLiteral("QPSQL")},
                               {QStringLiteral("host"), QStringLiteral("127.0.0.2")},
                               {QStringLiteral("port"), 1},
                               {QStringLiteral("lastModified"), QStringLiteral("2024-03-01T10:20:30")},
                               {QStringLiteral("color"), QStringLiteral("red")}};
        const QJsonObject after{{QStringLiteral("name"), QStringLiteral("after")},
                                {QStringLiteral("driver"), QStringLiteral("QNOSUCH")}};
        const QByteArray original = QJsonDocument(QJsonObject{{QStringLiteral("version"), 1},
                                                              {QStringLiteral("connections"), QJsonArray{pg, evil, after}}})
                                        .toJson();
        ManagerFixture::writeFile(original);
        {
            ManagerFixture fx;
            fx.keychain->setEntry(QStringLiteral("pg"), QStringLiteral("pg-secret"));
            ConnectionManager &m = fx.start();
            QCOMPARE(names(m.connections()), (QStringList{"pg", "after"}));
            const QString problem = m.loadProblem();
            QVERIFY2(problem.contains(QDir::toNativeSeparators(ManagerFixture::filePath())), qPrintable(problem));
            QVERIFY2(problem.contains(QStringLiteral("Record 2 (\"") + shown + QStringLiteral("\") was not loaded. "
                                                                                           "A connection name cannot hold "
                                                                                           "control characters.")),
                     qPrintable(problem));
            QVERIFY(fx.connLog().contains(QStringLiteral("error|") + problem));
            // The refused record stays in the file, which is not touched at the start.
            QCOMPARE(ManagerFixture::readFile(), original);
            // Only pg's own open asks for pg's password.
            QTRY_VERIFY(!fx.keychainRequests().isEmpty());
            // filter() looks for a part of the text, so it would also catch a request for the
            // longer name that begins with "pg". One hit therefore covers both.
            QCOMPARE(fx.keychainRequests().filter(QStringLiteral("read:pg")).size(), 1);
            QVERIFY(!fx.keychainRequests().contains(QStringLiteral("read:") + name));

            m.addConnection(sqliteMap(QStringLiteral("new"), db(QStringLiteral("n.db"))));
            const QJsonArray saved = QJsonDocument::fromJson(ManagerFixture::readFile())
                                         .object()
                                         .value(QStringLiteral("connections"))
                                         .toArray();
            // Four records are saved although three are listed. The refused one is written back at
            // its old place, between "pg" and "after", and the new one goes last.
            QCOMPARE(saved.size(), 4);
            for (auto it = evil.begin(); it != evil.end(); ++it)
                QVERIFY2(saved.at(1).toObject().value(it.key()) == it.value(), qPrintable(it.key()));
            QCOMPARE(saved.at(3).toObject().value(QStringLiteral("name")), QJsonValue(QStringLiteral("new")));
        }
        // The next start refuses it again, with nothing lost.
        ManagerFixture again;
        QCOMPARE(names(again.start().connections()), (QStringList{"pg", "after", "new"}));
        QVERIFY(again.manager->loadProblem().contains(shown));
    }

    // What cannot work is refused on save, beside the field's name, with
    // nothing stored; a stored record with such a value stays as it is.
    void recordsThatCannotWorkAreRefused_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("problem");
        const QVariantMap pg{{"name", "pg"}, {"driver", "QPSQL"}, {"host", "db.example"}, {"port", 5432}};
        // Changes one field of a record that is otherwise fine, so a refusal can only come from
        // that field.
        const auto with = [&pg](const char *key, const QVariant &value) {
            QVariantMap m = pg;
            m.insert(QLatin1String(key), value);
            return m;
        };
        const QString port = QStringLiteral("The port is a number from 1 to 65535.");
        const QString host = QStringLiteral("A host name cannot hold blanks, \";\" or control characters.");
        const QString control = QStringLiteral("A connection name cannot hold control characters.");
        // The edges of the range: 65535 passes and 65536 does not. 0 passes although the message
        // speaks of 1 to 65535, because it stands for the default port.
        QTest::newRow("port 65536") << with("port", 65536) << "port" << port;
        QTest::newRow("port -1") << with("port", -1) << "port" << port;
        QTest::newRow("port 65535") << with("port", 65535) << "" << "";
        QTest::newRow("port 0 is the default") << with("port", 0) << "" << "";
        QTest::newRow("host with a blank") << with("host", "db example") << "host" << host;
        QTest::newRow("host with ;") << with("host", "db;rm -rf") << "host" << host;
        QTest::newRow("host with a tab") << with("host", "db\texample") << "host" << host;
        QTest::newRow("host with a line feed") << with("host", "db\n") << "host" << host;
        QTest::newRow("empty host") << with("host", "") << "" << "";
        QTest::newRow("IPv6 host") << with("host", "::1") << "" << "";
        // The host rule depends on the driver. SQLite opens a file and uses no host, so the same
        // text that is refused elsewhere is accepted.
        QTest::newRow("SQLite keeps any host") << QVariantMap{{"name", "lite"}, {"driver", "QSQLITE"},
                                                              {"host", "a b;c"}, {"database", "/tmp/x.db"}}
                                               << "" << "";
        QTest::newRow("name with NUL") << with("name", QStringLiteral("pg") + QChar(0) + QStringLiteral("cut"))
                                       << "name" << control;
        QTest::newRow("name with a line feed") << with("name", "two\nlines") << "name" << control;
        QTest::newRow("name with DEL") << with("name", QStringLiteral("del\x7f")) << "name" << control;
        // The limit counts characters and not bytes: 200 of these letters take 400 bytes in UTF-8
        // and still pass, while 201 plain letters do not.
        QTest::newRow("name of 200") << with("name", QString(200, QChar(0x00e9))) << "" << "";
        QTest::newRow("name of 201") << with("name", QString(201, QLatin1Char('n'))) << "name"
                                     << "A connection name has at most 200 characters.";
        QTest::newRow("name of 10240") << with("name", QString(10240, QLatin1Char('n'))) << "name"
                                       << "A connection name has at most 200 characters.";
        QTest::newRow("name with a blank inside") << with("name", "my db") << "" << "";
    }
    void recordsThatCannotWorkAreRefused()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, field);
        QFETCH(QString, problem);
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        const QVariantMap problems = m.recordProblems(record);
        const QVariantMap expected = field.isEmpty() ? QVariantMap() : QVariantMap{{field, problem}};
        // Compared as a whole map, so there must be exactly one problem, under the name of its
        // field, or none at all.
        QCOMPARE(problems, expected);

        QVariantMap typed = record;
        // The password is given so that the keychain check below means something: a refused record
        // must not leave its password stored.
        typed.insert(QStringLiteral("password"), QStringLiteral("secret"));
        SignalOrder order(m);
        m.addConnection(typed);
        const QString name = record.value(QStringLiteral("name")).toString();
        // The rows with a good record only need to show that adding works. The rest of the test is
        // about refusals.
        if (field.isEmpty()) {
            QCOMPARE(names(m.connections()), QStringList{name});
            m.removeConnection(name);
            return;
        }
        // The error is the only signal. Neither "added" nor "changed" may come, since nothing
        // changed.
        QCOMPARE(order.seen, QStringList{QStringLiteral("error:") + name + QLatin1Char(':') + problem});
        QVERIFY(m.connections().isEmpty());
        QVERIFY(!QFile::exists(ManagerFixture::filePath()) || !ManagerFixture::readFile().contains("\"pg"));
        QCOMPARE(fx.keychainRequests(), QStringList());

        // An edit to such a value is refused and changes nothing.
        m.addConnection({{"name", "kept"}, {"driver", "QPSQL"}, {"host", "db.example"}, {"port", 5432}});
        const QByteArray before = ManagerFixture::readFile();
        // Where the name is the bad field, the edit is a rename to it. In the other rows the name
        // stays "kept", so that no rename is mixed in.
        typed.insert(QStringLiteral("name"), field == QLatin1String("name") ? name : QStringLiteral("kept"));
        order.seen.clear();
        m.updateConnection(QStringLiteral("kept"), typed);
        // The error is reported under the current name "kept", even where the edit tried another
        // one, because that is the name the list still shows.
        QCOMPARE(order.seen, QStringList{QStringLiteral("error:kept:") + problem});
        QCOMPARE(ManagerFixture::readFile(), before);
        QCOMPARE(names(m.connections()), QStringList{"kept"});
    }

    // ---- adding, opening, failing -------------------------------------------------

    void addConnectionValidatesTrimsAndOpens()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        SignalOrder order(m);
        m.addConnection(sqliteMap(QStringLiteral("  Local  "), db(QStringLiteral("add.db"))));
        // The record is announced before its open begins, so both signals are there when the call
        // returns, under the trimmed name.
        QCOMPARE(order.seen, (QStringList{"added:Local", "changed"}));
        QTRY_VERIFY(m.isConnected(QStringLiteral("Local")));
        QCOMPARE(order.seen, (QStringList{"added:Local", "changed", "opened:Local", "changed"}));
        const QVariantMap entry = fx.lastEntry();
        QCOMPARE(entry.value(QStringLiteral("message")).toString(),
                 QStringLiteral("Connected · QSQLITE · ") + db(QStringLiteral("add.db")));
        QCOMPARE(entry.value(QStringLiteral("connection")).toString(), QStringLiteral("Local"));
        // The detail map is compared in full, which also shows that it has no entry for a
        // password.
        QCOMPARE(entry.value(QStringLiteral("detail")).toMap(),
                 (QVariantMap{{"driver", "QSQLITE"}, {"host", ""}, {"port", 0}, {"database", db(QStringLiteral("add.db"))},
                              {"user", ""}, {"ssl", false}}));

        order.seen.clear();
        // Two refused names: the first is taken, the second is nothing but blanks and is empty
        // after trimming, so its error carries an empty name.
        m.addConnection(sqliteMap(QStringLiteral("Local"), db(QStringLiteral("other.db"))));
        m.addConnection(sqliteMap(QStringLiteral("   "), db(QStringLiteral("other.db"))));
        QCOMPARE(order.seen, (QStringList{"error:Local:A connection named \"Local\" already exists.",
                                          "error::Give the connection a name."}));
        // Names compare exactly: another case is another connection.
        m.addConnection(sqliteMap(QStringLiteral("local"), db(QStringLiteral("other.db"))));
        QCOMPARE(names(m.connections()), (QStringList{"Local", "local"}));
        // The failed attempt to add "Local" again must not have replaced the database of the
        // existing record.
        QCOMPARE(entryOf(m, QStringLiteral("Local")).value(QStringLiteral("database")).toString(), db(QStringLiteral("add.db")));
    }

    void failedOpenLogsAndSignalsOnce_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("error");
        QTest::newRow("driver not loadable") << "QOCI" << "x"
                                             << "The QOCI driver could not be loaded. Make sure Oracle Instant Client is installed.";
        // The expected text is left empty because it comes from the database driver. The test then
        // only asks that there is one, and that the log and the signal agree on it.
        QTest::newRow("file cannot be opened") << "QSQLITE" << "/nonexistent-dir/sub/x.db" << "";
    }
    void failedOpenLogsAndSignalsOnce()
    {
        QFETCH(QString, driver);
        QFETCH(QString, database);
        QFETCH(QString, error);
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QSignalSpy errors(&m, &ConnectionManager::connectionError);
        QVariantMap map = sqliteMap(QStringLiteral("bad"), database);
        map.insert(QStringLiteral("driver"), driver);
        m.addConnection(map);
        QTRY_COMPARE(errors.size(), 1);
        const QString text = errors.first().at(1).toString();
        if (!error.isEmpty())
            QCOMPARE(text, error);
        QVERIFY(!text.isEmpty());
        QCOMPARE(fx.connLog(), QStringList{QStringLiteral("error|Connection error: ") + text});
        QCOMPARE(fx.lastEntry().value(QStringLiteral("detail")).toMap(), (QVariantMap{{"error", text}}));
        // Gives a second attempt time to start. The count of one below means that a failed open is
        // left at that until someone asks again.
        QTest::qWait(50);
        QCOMPARE(errors.size(), 1); // nothing retries
        // The record stays after a failed open, so it can be corrected or tried again. Only the
        // adapter is missing.
        QCOMPARE(names(m.connections()), QStringList{"bad"});
        QVERIFY(!m.adapter(QStringLiteral("bad")));
        QVERIFY(!entryOf(m, QStringLiteral("bad")).value(QStringLiteral("connected")).toBool());
    }

    void connectionEntries()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.addConnection(sqliteMap(QStringLiteral("e"), db(QStringLiteral("e.db"))));
        QVariantMap entry = entryOf(m, QStringLiteral("e"));
        QStringList keys = entry.keys();
        keys.sort();
        // These are the 15 keys of the file plus "connected" and "pending", which describe the
        // present state and are not saved. There is no key for a password.
        QCOMPARE(keys, (QStringList{"connected", "database", "driver", "host", "lastModified", "name", "pending", "port",
                                    "profileId", "schema", "sshConfigId", "ssl", "sslCaCert", "sslClientCert",
                                    "sslClientKey", "timeout", "username"}));
        QCOMPARE(entry.value(QStringLiteral("connected")).toBool(), false);
        QTRY_VERIFY(entryOf(m, QStringLiteral("e")).value(QStringLiteral("connected")).toBool());
        QCOMPARE(entryOf(m, QStringLiteral("e")).value(QStringLiteral("pending")).toBool(), false);
        QCOMPARE(m.availableDrivers(), QSqlDatabase::drivers());
        QVERIFY(m.inherits("ConnectionManager"));
        // The manager is used as an AdapterProvider elsewhere. qobject_cast gives null if the
        // class does not announce the interface, which a static_cast would not notice.
        QVERIFY(qobject_cast<AdapterProvider *>(&m) == static_cast<AdapterProvider *>(&m));
    }

    // A view that reads the rows it shows, one by one, sees what the whole
    // list holds: the same records in the same order, each with its state
    // as it changes, and nothing outside the list.
    void entriesByPlace()
    {
        // A name with markup, both kinds of quotes, a backslash and a character outside the basic
        // plane. It has to pass through file, list and calls unchanged.
        const QString hostile = QStringLiteral("<b>'\"\\ \U0001F600");
        ManagerFixture::writeFile(fileWith({sqliteRecord(QStringLiteral("first"), db(QStringLiteral("p1.db"))),
                                            sqliteRecord(hostile, db(QStringLiteral("p2.db"))),
                                            sqliteRecord(QStringLiteral("last"), db(QStringLiteral("p3.db")))}));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QSignalSpy changed(&m, &ConnectionManager::connectionsChanged);
        QCOMPARE(m.connectionCount(), 3);
        const QStringList order{QStringLiteral("first"), hostile, QStringLiteral("last")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m.connection(i).value(QStringLiteral("name")).toString(), order.at(i));
            QCOMPARE(m.connection(i).value(QStringLiteral("connected")).toBool(), false);
        }
        // Both sides just outside the list give an empty map, so a view that asks with an outdated
        // place gets no record instead of a wrong one.
        QVERIFY(m.connection(-1).isEmpty());
        QVERIFY(m.connection(3).isEmpty());
        // Read one by one, without the whole list in between: each row
        // follows the opens.
        QTRY_VERIFY_WITH_TIMEOUT(m.connection(0).value(QStringLiteral("connected")).toBool()
                                     && m.connection(1).value(QStringLiteral("connected")).toBool()
                                     && m.connection(2).value(QStringLiteral("connected")).toBool(),
                                 10000);
        // At least one change signal for each of the three opens. More are allowed, so the exact
        // number is left open.
        QVERIFY(changed.size() >= 3);
        const QVariantList all = m.connections();
        QCOMPARE(all.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(m.connection(i), all.at(i).toMap());
        // Closing touches one place in the list. The neighbour is checked too, since its state is
        // looked up in the same way.
        m.closeConnection(hostile);
        QCOMPARE(m.connection(1).value(QStringLiteral("connected")).toBool(), false);
        QCOMPARE(m.connection(0).value(QStringLiteral("connected")).toBool(), true);
        // Places are not fixed to records: with "first" gone, the second record moves to place 0,
        // and place 2 lies outside the list.
        m.removeConnection(QStringLiteral("first"));
        QCOMPARE(m.connectionCount(), 2);
        QCOMPARE(m.connection(0).value(QStringLiteral("name")).toString(), hostile);
        QVERIFY(m.connection(2).isEmpty());
    }

    void redactSecretsForDisplay()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // Both forms of a connection text are masked, the PWD= value up to the semicolon and the
        // part of a URL between the colon and the @. A text without a secret comes back unchanged.
        QCOMPARE(m.redactSecrets(QStringLiteral("Driver={x};Server=h;PWD=s3cr;UID=u")),
                 QStringLiteral("Driver={x};Server=h;PWD=***;UID=u"));
        QCOMPARE(m.redactSecrets(QStringLiteral("postgresql://u:p@h/db")), QStringLiteral("postgresql://u:***@h/db"));
        QCOMPARE(m.redactSecrets(QStringLiteral("/home/me/data.db")), QStringLiteral("/home/me/data.db"));
        // A long text is masked before it is cut: no part of the secret is left.
        const QString longText = QString(ConnectionManager::ShownTextLength - 10, QLatin1Char('a'))
            + QStringLiteral(";PWD=hunter2-secret;") + QString(5000000, QLatin1Char('b'));
        // The 10 places left before the limit hold ";PWD=***;", which is 9 characters, and one
        // "b". The ellipsis comes on top, hence the length plus 1. If the text were cut before it
        // was masked, the end would read ";PWD=hunte".
        const QString shown = m.redactSecrets(longText);
        QCOMPARE(shown.size(), ConnectionManager::ShownTextLength + 1);
        QVERIFY(shown.endsWith(QStringLiteral(";PWD=***;b") + QChar(0x2026)));
    }

    // ---- update, remove, close, reconnect -------------------------------------------

    void updateToTakenNameChangesNothing()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.addConnection(sqliteMap(QStringLiteral("A"), db(QStringLiteral("ua.db"))));
        m.addConnection(sqliteMap(QStringLiteral("B"), db(QStringLiteral("ub.db"))));
        QTRY_VERIFY(m.isConnected(QStringLiteral("A")) && m.isConnected(QStringLiteral("B")));
        // The pointer is kept to tell an adapter that stayed from one that was closed and opened
        // again under the same name.
        DatabaseAdapter *before = m.adapter(QStringLiteral("A"));
        const QVariantList entriesBefore = m.connections();
        const QByteArray fileBefore = ManagerFixture::readFile();
        SignalOrder order(m);
        // The blanks around the name are trimmed before the comparison, so " B " meets the
        // existing "B". Both errors are reported under "A", the connection being edited.
        m.updateConnection(QStringLiteral("A"), sqliteMap(QStringLiteral(" B "), db(QStringLiteral("new.db"))));
        m.updateConnection(QStringLiteral("A"), sqliteMap(QStringLiteral(""), db(QStringLiteral("new.db"))));
        QCOMPARE(order.seen, (QStringList{"error:A:A connection named \"B\" already exists.",
                                          "error:A:Give the connection a name."}));
        QCOMPARE(m.adapter(QStringLiteral("A")), before);
        QVERIFY(m.isConnected(QStringLiteral("A")));
        // The whole list is compared, so the new database path from the refused edits must not
        // show up either.
        QCOMPARE(m.connections(), entriesBefore);
        QCOMPARE(ManagerFixture::readFile(), fileBefore);
    }

    void updateSameNameReopensAndKeepsLastModified()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // Stored before the connection exists, so it is the password that both the first open and
        // the reopen find.
        fx.keychain->setEntry(QStringLiteral("A"), QStringLiteral("stored"));
        m.addConnection(sqliteMap(QStringLiteral("A"), db(QStringLiteral("s1.db"))));
        QTRY_VERIFY(m.isConnected(QStringLiteral("A")));
        const QDateTime added = entryOf(m, QStringLiteral("A")).value(QStringLiteral("lastModified")).toDateTime();
        // The name of the SQL connection is noted because the adapter that knows it will be gone
        // after the update.
        const QString oldSqlName = m.adapter(QStringLiteral("A"))->sqlConnectionName();
        QSignalSpy opened(&m, &ConnectionManager::connectionOpened);
        const int requestsBefore = fx.keychain->requests().size();
        m.updateConnection(QStringLiteral("A"), sqliteMap(QStringLiteral("A"), db(QStringLiteral("s2.db"))));
        QVERIFY(!m.adapter(QStringLiteral("A"))); // the old adapter is gone at once
        // The SQL connection must be gone as well as the adapter. One left registered would keep
        // the old database open.
        QVERIFY(!QSqlDatabase::connectionNames().contains(oldSqlName));
        QTRY_COMPARE(opened.size(), 1);
        // An edit does not renew the time. It stays the one set when the connection was added.
        QCOMPARE(entryOf(m, QStringLiteral("A")).value(QStringLiteral("lastModified")).toDateTime(), added);
        QCOMPARE(entryOf(m, QStringLiteral("A")).value(QStringLiteral("database")).toString(), db(QStringLiteral("s2.db")));
        // The stored password is left alone: the only request is the reopen's read.
        QCOMPARE(fx.keychainRequests().mid(requestsBefore), QStringList{"read:A"});
        QCOMPARE(fx.keychain->entry(QStringLiteral("A")), QStringLiteral("stored"));
    }

    void renameMovesTheStoredPassword_data()
    {
        QTest::addColumn<int>("situation"); // 0 stored, 1 none stored, 2 keychain fails, 3 typed
        QTest::newRow("stored password") << 0;
        QTest::newRow("nothing stored") << 1;
        QTest::newRow("keychain fails") << 2;
        QTest::newRow("typed password") << 3;
    }
    void renameMovesTheStoredPassword()
    {
        QFETCH(int, situation);
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.addConnection(sqliteMap(QStringLiteral("A"), db(QStringLiteral("r.db"))));
        QTRY_VERIFY(m.isConnected(QStringLiteral("A")));
        if (situation != 1)
            fx.keychain->setEntry(QStringLiteral("A"), QStringLiteral("pw-a"));
        // Set after the first open, so that the scripted failure meets the requests of the rename
        // and not the one of the open.
        if (situation == 2)
            fx.keychain->script(FakeCredentialBackend::lockedCollection());
        QVariantMap map = sqliteMap(QStringLiteral("B"), db(QStringLiteral("r.db")));
        if (situation == 3)
            map.insert(QStringLiteral("password"), QStringLiteral("typed"));

        SignalOrder order(m);
        QStringList keychainAtRename;
        // Looks at the keychain at the moment the signal is sent. The stored entries come first,
        // followed by the removal request if there was one by then, which gives the order of the
        // steps.
        connect(&m, &ConnectionManager::connectionRenamed, this, [&] {
            keychainAtRename = fx.keychain->entries().keys();
            keychainAtRename.sort();
            // Whatever the keychain does next, the old key has been asked to go.
            keychainAtRename << fx.keychainRequests().filter(QStringLiteral("remove:A"));
        });
        m.updateConnection(QStringLiteral("A"), map);
        QVERIFY(!m.adapter(QStringLiteral("A")));
        QTRY_VERIFY(m.isConnected(QStringLiteral("B")));
        // The removal of the old entry may still be running when "B" is open. The contents are
        // compared once it is done.
        QTRY_COMPARE(fx.keychain->pendingCount(), 0);

        QCOMPARE(names(m.connections()), QStringList{"B"});
        switch (situation) {
        // The password moves with the name. At the time of the signal "A" may still be stored,
        // with its removal already asked for, so at no point is the password under neither name.
        case 0:
            QCOMPARE(order.seen, (QStringList{"renamed:A>B", "changed", "opened:B", "changed"}));
            QCOMPARE(fx.keychain->entries(), (QHash<QString, QString>{{"B", "pw-a"}}));
            // B is written before A is asked to go, and both before the signal.
            QCOMPARE(keychainAtRename, (QStringList{"A", "B", "remove:A"}));
            break;
        case 1:
            QCOMPARE(order.seen, (QStringList{"renamed:A>B", "changed", "opened:B", "changed"}));
            QVERIFY(fx.keychain->entries().isEmpty());
            break;
        case 2:
            // A keychain that refuses does not stop the rename. The error comes first, under the
            // new name, and the password stays stored under "A", because an entry that could not
            // be moved is not deleted.
            QCOMPARE(order.seen,
                     (QStringList{"error:B:The saved password could not be moved to the new name: "
                                      + FakeCredentialBackend::LockedText,
                                  "renamed:A>B", "changed", "opened:B", "changed"}));
            QCOMPARE(fx.keychain->entries(), (QHash<QString, QString>{{"A", "pw-a"}}));
            break;
        case 3:
            // A typed password takes the place of the stored one: "B" gets the typed text and the
            // entry "pw-a" under "A" goes.
            QCOMPARE(order.seen, (QStringList{"renamed:A>B", "changed", "opened:B", "changed"}));
            QCOMPARE(fx.keychain->entries(), (QHash<QString, QString>{{"B", "typed"}}));
            break;
        }
    }

    void removeForgetsEverything()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        fx.keychain->setEntry(QStringLiteral("gone"), QStringLiteral("pw"));
        m.addConnection(sqliteMap(QStringLiteral("gone"), db(QStringLiteral("gone.db"))));
        QTRY_VERIFY(m.isConnected(QStringLiteral("gone")));
        SignalOrder order(m);
        // The spy is attached while the adapter exists. It keeps its count after the adapter is
        // destroyed, so it can be read after the removal.
        QSignalSpy closed(m.adapter(QStringLiteral("gone")), &DatabaseAdapter::closed);
        m.removeConnection(QStringLiteral("gone"));
        QCOMPARE(closed.size(), 1);
        // The removal is announced before the changed list, and both signals come within the call.
        QCOMPARE(order.seen, (QStringList{"removed:gone", "changed"}));
        QVERIFY(!m.adapter(QStringLiteral("gone")));
        QVERIFY(m.connections().isEmpty());
        QCOMPARE(fx.lastEntry().value(QStringLiteral("message")).toString(), QStringLiteral("Connection removed"));
        QCOMPARE(fx.lastEntry().value(QStringLiteral("detail")).toMap(), QVariantMap());
        // The list and the file are done at once, while the keychain answers later and has to be
        // waited for.
        QTRY_VERIFY(!fx.keychain->hasEntry(QStringLiteral("gone")));
        QVERIFY(QFile::exists(db(QStringLiteral("gone.db")))); // not an imported file

        // An unknown name still rewrites the file, logs and signals.
        QFile::remove(ManagerFixture::filePath());
        // With the file deleted, its presence after the next call proves that the call wrote it.
        order.seen.clear();
        m.removeConnection(QStringLiteral("never"));
        QVERIFY(QFile::exists(ManagerFixture::filePath()));
        QCOMPARE(order.seen, (QStringList{"removed:never", "changed"}));
        QCOMPARE(fx.connLog().last(), QStringLiteral("info|Connection removed"));
        QVERIFY(fx.keychainRequests().contains(QStringLiteral("remove:never")));
    }

    void onlyImportedFilesAreDeleted_data()
    {
        // The driver and the real place of the file both count: only an SQLite file lying directly
        // in the imports folder belongs to the program. Paths that merely start with that folder,
        // through "..", a link or a subfolder, do not qualify.
        QTest::addColumn<QString>("layout"); // how the connection's path reaches its file
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("owned");
        QTest::newRow("directly in imports") << "direct" << "QSQLITE" << true;
        QTest::newRow("imports/../file") << "dotdot" << "QSQLITE" << false;
        QTest::newRow("link in imports to outside") << "symlink" << "QSQLITE" << false;
        QTest::newRow("imports/sub/file") << "sub" << "QSQLITE" << false;
        QTest::newRow("other driver") << "direct" << "QPSQL" << false;
        QTest::newRow("elsewhere") << "outside" << "QSQLITE" << false;
    }
    void onlyImportedFilesAreDeleted()
    {
        QFETCH(QString, layout);
        QFETCH(QString, driver);
        QFETCH(bool, owned);
        const QString imports = ConnectionManager::importsFolderPath();
        QVERIFY(QDir().mkpath(imports + QStringLiteral("/sub")));
        const auto touch = [](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        };
        QString path;
        QString file; // the file that must go or stay
        if (layout == QLatin1String("direct")) {
            path = file = imports + QStringLiteral("/made.sqlite");
        } else if (layout == QLatin1String("dotdot")) {
            // Seen as text the path starts with the imports folder, but it leads to a file outside
            // it, which must stay.
            file = ManagerFixture::appData() + QStringLiteral("/precious.db");
            path = imports + QStringLiteral("/../precious.db");
        } else if (layout == QLatin1String("symlink")) {
            // The target is created before the link, so the link points to a real file that
            // following it would delete.
            file = db(QStringLiteral("target.db"));
            path = imports + QStringLiteral("/link.sqlite");
            QVERIFY(touch(file));
            QVERIFY(QFile::link(file, path));
        } else if (layout == QLatin1String("sub")) {
            path = file = imports + QStringLiteral("/sub/x.sqlite");
        } else {
            path = file = db(QStringLiteral("mine.db"));
        }
        QVERIFY(touch(file));

        // The record is put into the file and not added through the manager, so the path arrives
        // as written and the ownership check is made on exactly this text.
        ManagerFixture::writeFile(fileWith({QJsonObject{{QStringLiteral("name"), QStringLiteral("imp")},
                                                        {QStringLiteral("driver"), driver},
                                                        {QStringLiteral("database"), path}}}));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QCOMPARE(m.ownsDatabaseFile(QStringLiteral("imp")), owned);
        // The same question asked by connection name and by driver and path. An unknown name owns
        // nothing.
        QCOMPARE(ConnectionManager::ownsImportFile(driver, path), owned);
        QVERIFY(!m.ownsDatabaseFile(QStringLiteral("unknown")));
        m.removeConnection(QStringLiteral("imp"));
        // The file goes with its connection exactly when the program owns it, and stays in the
        // other rows.
        QCOMPARE(QFile::exists(file), !owned);
        // The link itself lies in the imports folder and still has to stay, as neither it nor its
        // target is deleted.
        if (layout == QLatin1String("symlink"))
            QVERIFY(QFileInfo(path).isSymLink());
        // The imports folder is shared by the rows, and a file or a link left in it could stand in
        // the way of the next one.
        QFile::remove(file);
        QFile::remove(path);
    }

    void closeReconnectAndCloseAll()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.addConnection(sqliteMap(QStringLiteral("c1"), db(QStringLiteral("c1.db"))));
        m.addConnection(sqliteMap(QStringLiteral("c2"), db(QStringLiteral("c2.db"))));
        QTRY_VERIFY(m.isConnected(QStringLiteral("c1")) && m.isConnected(QStringLiteral("c2")));
        // Clears the entries of the two opens, so that the counts below start from zero.
        fx.log.clear();

        SignalOrder order(m);
        // Open: reconnect does nothing.
        m.reconnect(QStringLiteral("c1"));
        // An open connection and an unknown name are both left alone. The wait gives a wrongly
        // started open time to show itself.
        m.reconnect(QStringLiteral("unknown"));
        QTest::qWait(20);
        QVERIFY(order.seen.isEmpty());

        m.closeConnection(QStringLiteral("c1"));
        QCOMPARE(order.seen, QStringList{"changed"});
        QCOMPARE(fx.connLog(), QStringList{"info|Disconnected"});
        // Closing a single connection also drops its adapter, unlike closeAllConnections() below.
        QVERIFY(!m.adapter(QStringLiteral("c1")));
        // Neither open nor pending: nothing at all.
        order.seen.clear();
        m.closeConnection(QStringLiteral("c1"));
        m.closeConnection(QStringLiteral("unknown"));
        QVERIFY(order.seen.isEmpty());
        QCOMPARE(fx.connLog().size(), 1);

        m.reconnect(QStringLiteral("c1"));
        QTRY_VERIFY(m.isConnected(QStringLiteral("c1")));
        fx.log.clear();
        order.seen.clear();

        // The pointers are valid here because both connections are open. They are used again after
        // the closing, which leaves the adapters registered.
        DatabaseAdapter *a1 = m.adapter(QStringLiteral("c1"));
        DatabaseAdapter *a2 = m.adapter(QStringLiteral("c2"));
        QSignalSpy closed1(a1, &DatabaseAdapter::closed);
        QSignalSpy closed2(a2, &DatabaseAdapter::closed);
        m.closeAllConnections();
        QCOMPARE(closed1.size(), 1);
        QCOMPARE(closed2.size(), 1);
        // One change signal covers both connections, and nothing is logged, whereas
        // closeConnection() logs "Disconnected".
        QCOMPARE(order.seen, QStringList{"changed"});
        QVERIFY(fx.log.entries().isEmpty());
        QVERIFY(!m.isConnected(QStringLiteral("c1")));
        QCOMPARE(m.adapter(QStringLiteral("c1")), a1); // still registered, closed
        QVERIFY(!a1->isOpen());
        QVERIFY(!entryOf(m, QStringLiteral("c1")).value(QStringLiteral("connected")).toBool());

        // The adapter of "c1" is still registered but closed. reconnect() must go by whether the
        // connection is open and not by whether an adapter exists, or it would do nothing here.
        m.reconnect(QStringLiteral("c1"));
        QTRY_VERIFY(m.isConnected(QStringLiteral("c1")));
        QVERIFY(m.adapter(QStringLiteral("c1")) != nullptr);
        // The list was not cleared after closeAllConnections(), so the first "changed" is from
        // there and the other two signals are from the reopen.
        QCOMPARE(order.seen, (QStringList{"changed", "opened:c1", "changed"}));
    }

    // ---- late completions ---------------------------------------------------------

    void lateCompletionsRegisterNothing_data()
    {
        // What happens to the connection while its first open still waits for the keychain. In
        // each case the answer to that open arrives too late and must have no effect.
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("removed") << "remove";
        QTest::newRow("renamed") << "rename";
        QTest::newRow("superseded") << "reconnect";
    }
    void lateCompletionsRegisterNothing()
    {
        QFETCH(QString, meanwhile);
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // The answer to the next request is held back until releaseHeld(), which keeps the open
        // waiting between the keychain and the database.
        fx.keychain->script(FakeCredentialBackend::never());
        m.addConnection(sqliteMap(QStringLiteral("late"), db(QStringLiteral("late.db"))));
        QCOMPARE(fx.keychain->pendingCount(), 1);
        QSignalSpy opened(&m, &ConnectionManager::connectionOpened);
        if (meanwhile == QLatin1String("remove"))
            m.removeConnection(QStringLiteral("late"));
        else if (meanwhile == QLatin1String("rename"))
            m.updateConnection(QStringLiteral("late"), sqliteMap(QStringLiteral("other"), db(QStringLiteral("late.db"))));
        else
            m.reconnect(QStringLiteral("late"));
        // Now the answer to the outdated attempt arrives. Without a check that the attempt is
        // still wanted, it would open and register a connection that was removed or replaced.
        fx.keychain->releaseHeld();
        QTRY_COMPARE(fx.keychain->pendingCount(), 0);
        QTest::qWait(30);

        // After a reconnect the name "late" rightly has an adapter. After a removal or a rename it
        // must have none.
        QVERIFY(!m.adapter(QStringLiteral("late")) || meanwhile == QLatin1String("reconnect"));
        const QStringList connected = fx.connLog().filter(QStringLiteral("Connected"));
        // A removal leaves no attempt that may open. A rename or a reconnect starts a new one, and
        // exactly that one may log and signal, not both.
        if (meanwhile == QLatin1String("remove")) {
            QVERIFY(connected.isEmpty());
            QCOMPARE(opened.size(), 0);
        } else {
            // Only the newer attempt opens.
            QCOMPARE(connected.size(), 1);
            QCOMPARE(opened.size(), 1);
        }
    }

    void keychainAnswerAfterTheManagerIsGone()
    {
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        // Two answers are held back, one for the open that addConnection() starts and one for the
        // connection test.
        fx.keychain->script(FakeCredentialBackend::never());
        fx.keychain->script(FakeCredentialBackend::never());
        m.addConnection(sqliteMap(QStringLiteral("orphan"), db(QStringLiteral("orphan.db"))));
        m.testConnection(sqliteMap(QStringLiteral("orphan"), db(QStringLiteral("orphan.db"))));
        QTRY_COMPARE(fx.keychain->pendingCount(), 2);
        // The manager is destroyed with both requests unanswered. An answer that still used it
        // would reach a destroyed object.
        fx.manager.reset();
        // The store outlives the manager; its late answers must find nothing.
        fx.keychain->releaseHeld();
        QTRY_COMPARE(fx.keychain->pendingCount(), 0);
        QTest::qWait(20);
        // Neither the open nor the test may have logged anything, since there is no manager left
        // to do so.
        QVERIFY(fx.connLog().isEmpty());
    }

    // ---- tests --------------------------------------------------------------------

    void testConnectionReportsOnThePool_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        // One test that succeeds and one whose driver cannot be loaded. The second fails before a
        // database is reached, which is why its database is empty.
        QTest::newRow("sqlite") << "QSQLITE" << db(QStringLiteral("t.db")) << true << "Connection successful.";
        QTest::newRow("unloadable driver") << "QOCI" << "" << false
                                           << "The QOCI driver could not be loaded. Make sure Oracle Instant Client is installed.";
    }
    void testConnectionReportsOnThePool()
    {
        QFETCH(QString, driver);
        QFETCH(QString, database);
        QFETCH(bool, success);
        QFETCH(QString, message);
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        SignalOrder order(m);
        // Noted so that a connection left behind by the test can be seen at the end.
        const QStringList sqlNamesBefore = QSqlDatabase::connectionNames();
        QVariantMap map = sqliteMap(QStringLiteral("probe"), database);
        map.insert(QStringLiteral("driver"), driver);
        m.testConnection(map);
        QCOMPARE(order.seen, QStringList{"testPending:true"});
        QTRY_COMPARE(order.seen.size(), 3);
        // The pending state ends before the result is given, so whoever receives the result no
        // longer finds the test marked as running.
        QCOMPARE(order.seen, (QStringList{"testPending:true", "testPending:false",
                                          QStringLiteral("testResult:") + (success ? "true:" : "false:") + message}));
        QVERIFY(fx.log.entries().isEmpty());
        // A test is only a probe. It writes nothing to the log, adds nothing to the list and
        // registers no adapter under the name.
        QVERIFY(!m.adapter(QStringLiteral("probe")));
        QVERIFY(m.connections().isEmpty());
        QCOMPARE(QSqlDatabase::connectionNames(), sqlNamesBefore);
    }

    // ---- schema cache -------------------------------------------------------------

    void schemaCacheAsksOnceUntilInvalidated()
    {
        const QString file = db(QStringLiteral("cache.db"));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        QVERIFY(m.tables(QStringLiteral("cache")).isEmpty()); // no adapter: nothing
        m.addConnection(sqliteMap(QStringLiteral("cache"), file));
        QTRY_VERIFY(m.isConnected(QStringLiteral("cache")));

        // An empty answer is cached too.
        QVERIFY(m.tables(QStringLiteral("cache")).isEmpty());
        // These calls fill the cache while the database has no tables. The answers are empty, and
        // an empty answer must count as known, or the checks after the change below would already
        // see the new table.
        QVERIFY(m.schema(QStringLiteral("cache")).isEmpty());
        QCOMPARE(m.schemas(QStringLiteral("cache")).size(), 1);
        QVERIFY(m.columns(QStringLiteral("cache"), QStringLiteral("t")).isEmpty());
        QVERIFY(m.primaryKeys(QStringLiteral("cache"), QStringLiteral("t")).isEmpty());
        // Changed behind the cache's back, through a connection of its own.
        {
            // The block ends the life of the QSqlDatabase before removeDatabase() is called. Qt
            // warns about a connection that is still in use at that point.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("behind"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("behind"));
        // The table exists by now, so an empty answer shows that the cache was used and the
        // database was not asked.
        QVERIFY(m.tables(QStringLiteral("cache")).isEmpty());
        QVERIFY(m.schema(QStringLiteral("cache")).isEmpty());
        QVERIFY(m.columns(QStringLiteral("cache"), QStringLiteral("t")).isEmpty());

        QSignalSpy changed(&m, &ConnectionManager::connectionsChanged);
        // Drops the cached answers and signals the change once. The next calls ask the database
        // again and find the table "t" with its key.
        m.refreshSchema(QStringLiteral("cache"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m.tables(QStringLiteral("cache")), QStringList{"t"});
        QCOMPARE(m.schema(QStringLiteral("cache")).size(), 1);
        QCOMPARE(m.primaryKeys(QStringLiteral("cache"), QStringLiteral("t")), QStringList{"id"});
        QCOMPARE(m.columns(QStringLiteral("cache"), QStringLiteral("t")).size(), 1);

        // The executor's notice and closing drop the entry as well.
        QVERIFY(QSqlQuery(QSqlDatabase::database(m.adapter(QStringLiteral("cache"))->sqlConnectionName()))
                    .exec(QStringLiteral("CREATE TABLE u (x)")));
        // Table "u" was created on the manager's own connection but past its methods, so the cache
        // does not know of it and still gives one table.
        QCOMPARE(m.tables(QStringLiteral("cache")).size(), 1);
        // Called through the AdapterProvider interface. It drops the entry just as refreshSchema()
        // does, and the next call sees both tables.
        static_cast<AdapterProvider &>(m).invalidateSchema(QStringLiteral("cache"));
        QCOMPARE(m.tables(QStringLiteral("cache")).size(), 2);
        m.closeConnection(QStringLiteral("cache"));
        // Without an adapter there is nothing to ask, and the answers from before the closing must
        // not be given either.
        QVERIFY(m.tables(QStringLiteral("cache")).isEmpty());
        QVERIFY(m.schemas(QStringLiteral("cache")).isEmpty());
    }

    // The AI summary: built on the pool on a connection of its own, kept
    // until the schema is dropped; a build that a drop overtakes is not kept.
    void schemaSummaryIsBuiltOnThePoolAndKept()
    {
        const QString file = db(QStringLiteral("summary.db"));
        {
            // Prepares a table and a view on a connection of its own, which is closed and removed
            // before the manager opens the same file.
            QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            seed.setDatabaseName(file);
            QVERIFY(seed.open());
            QSqlQuery q(seed);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT)")));
            QVERIFY(q.exec(QStringLiteral("CREATE VIEW names AS SELECT name FROM users")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        const QString name = QStringLiteral("sum");
        // Two kinds of empty answer have to be told apart: a valid empty text means there is
        // nothing to summarise, while an invalid variant, as below, means the summary is being
        // built.
        QCOMPARE(m.schemaSummary(name), QVariant(QString())); // no connection: an empty text
        m.addConnection(sqliteMap(name, file));
        QTRY_VERIFY(m.isConnected(name));
        // Taken once the connection is open, so the list includes the manager's own connection and
        // can later show whether the one used for reading was removed.
        const QStringList sqlNames = QSqlDatabase::connectionNames();

        QSignalSpy ready(&m, &ConnectionManager::schemaSummaryReady);
        // The first call starts the build and returns at once without a value. The caller asks
        // again after schemaSummaryReady.
        QVERIFY(!m.schemaSummary(name).isValid());
        QVERIFY(!m.schemaSummary(name).isValid()); // one build at a time
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(ready.at(0).at(0).toString(), name);
        // One line for each table or view, with the columns in brackets and the primary key
        // marked. The table comes before the view.
        const QString expected = QStringLiteral("users(id INTEGER PRIMARY KEY, name TEXT)\nnames(name TEXT)");
        QCOMPARE(m.schemaSummary(name).toString(), expected);
        // The kept summary, the one built on the spot and the one made from the schema must all be
        // the same text.
        QCOMPARE(m.schemaSummaryNow(name), expected);
        QCOMPARE(ConnectionManager::summaryOf(m.schema(name)), expected);
        // The reading connection is gone again.
        QCOMPARE(QSqlDatabase::connectionNames(), sqlNames);

        // A drop while a build runs: that build is not kept, the next is new.
        QVERIFY(QSqlQuery(QSqlDatabase::database(m.adapter(name)->sqlConnectionName()))
                    .exec(QStringLiteral("CREATE TABLE extra (x INTEGER)")));
        // Drops the kept summary, so the next call starts a build. The second drop comes while
        // that build runs, so its result is outdated, and the call after it must again return no
        // value and start anew.
        m.refreshSchema(name);
        QVERIFY(!m.schemaSummary(name).isValid());
        m.refreshSchema(name);
        QVERIFY(!m.schemaSummary(name).isValid());
        QTRY_VERIFY(m.schemaSummary(name).isValid());
        // The summary that is finally kept includes the table "extra", so it was read after that
        // table was created.
        QVERIFY(m.schemaSummary(name).toString().contains(QStringLiteral("extra(x INTEGER)")));
        // Both builds used a connection of their own. The overtaken one may end later, so its
        // removal is waited for.
        QTRY_COMPARE(QSqlDatabase::connectionNames(), sqlNames);
    }

    void perTableCacheHoldsAtMost512Tables_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::newRow("columns") << false;
        QTest::newRow("primaryKeys") << true;
    }
    void perTableCacheHoldsAtMost512Tables()
    {
        QFETCH(bool, keys);
        // A file for each row. The test needs "t0" to be missing at first, and the other row's
        // file would already contain it.
        const QString file = db(keys ? QStringLiteral("lru-k.db") : QStringLiteral("lru-c.db"));
        ManagerFixture fx;
        ConnectionManager &m = fx.start();
        m.addConnection(sqliteMap(QStringLiteral("lru"), file));
        QTRY_VERIFY(m.isConnected(QStringLiteral("lru")));
        // Asks for the columns or for the primary keys, depending on the row, and reduces both to
        // a count: 0 for a table that does not exist.
        const auto ask = [&](const QString &table) {
            return keys ? m.primaryKeys(QStringLiteral("lru"), table).size()
                        : m.columns(QStringLiteral("lru"), table).size();
        };
        for (int i = 0; i < 512; ++i)
            QCOMPARE(ask(QStringLiteral("t%1").arg(i)), 0);
        // Creates the table on the manager's SQL connection without going through the manager, so
        // the cached answer for "t0" is now outdated, and 0 or 1 tells whether it came from the
        // cache.
        QVERIFY(QSqlQuery(QSqlDatabase::database(m.adapter(QStringLiteral("lru"))->sqlConnectionName()))
                    .exec(QStringLiteral("CREATE TABLE t0 (id INTEGER PRIMARY KEY)")));
        QCOMPARE(ask(QStringLiteral("t0")), 0);  // still the cached answer
        QCOMPARE(ask(QStringLiteral("t511")), 0);
        QCOMPARE(ask(QStringLiteral("t512")), 0); // the 513th table clears the 512 first
        // The request for "t512" found the cache full with t0 to t511 and emptied it. So "t0" is
        // asked for anew, and its one column, which is also its key, gives 1.
        QCOMPARE(ask(QStringLiteral("t0")), 1);
    }

    void destructionClosesEveryAdapter()
    {
        QString sqlName;
        // Held by pointer because it has to be created inside the block, while the adapter exists,
        // and read after the block has ended.
        QSignalSpy *closed = nullptr;
        {
            ManagerFixture fx;
            ConnectionManager &m = fx.start();
            m.addConnection(sqliteMap(QStringLiteral("d"), db(QStringLiteral("d.db"))));
            QTRY_VERIFY(m.isConnected(QStringLiteral("d")));
            sqlName = m.adapter(QStringLiteral("d"))->sqlConnectionName();
            closed = new QSignalSpy(m.adapter(QStringLiteral("d")), &DatabaseAdapter::closed);
            // Destroying the manager must not write the file, so its bytes are compared before and
            // after.
            const QByteArray file = ManagerFixture::readFile();
            fx.manager.reset();
            QCOMPARE(ManagerFixture::readFile(), file);
        }
        QCOMPARE(closed->size(), 1);
        delete closed;
        // The SQL connection must be unregistered along with its adapter, or its name would stay
        // behind in Qt's global list.
        QVERIFY(!QSqlDatabase::connectionNames().contains(sqlName));
    }
};

VORLA_TEST_MAIN(TestConnectionManager)
#include "tst_connectionmanager.moc"
