// ctest-labels: ssh process
// SSH configurations: storage without passwords, the keychain entries, import
// and export, the login test with its host-key confirmation against the
// loopback sshd, and the tunnels the manager holds.
#include "credentialstore.h"
#include "fakecredentialbackend.h"
#include "sshfixture.h"
#include "sshmanager.h"
#include "sshtunnel.h"
#include "testmain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

namespace {
// The tests read and write this key directly, past the manager. It has to match the key SshManager
// uses: otherwise a prepared text would not be loaded, and storedText() would look at a value the
// manager does not write.
const QString kKey = QStringLiteral("sshConfigs");

// QSettings objects of one application share their values within the process, so a write by the
// manager shows here at once. An absent key gives a null string.
QString storedText()
{
    return QSettings().value(kKey).toString();
}

void setStoredText(const QString &text)
{
    QSettings().setValue(kKey, text);
}

// Text that does not parse, or that holds an object at the top, gives an empty array here, so a
// damaged store shows up as size 0 in the tests.
QJsonArray storedArray()
{
    return QJsonDocument::fromJson(storedText().toUtf8()).array();
}

// Every signal of the manager, in order of arrival.
class Events
{
public:
    // The connections end with the manager, but the lambdas write through this object, so it must
    // stay alive and in place while signals can arrive.
    explicit Events(SshManager &m)
    {
        // One bool signal becomes two words. A finished test therefore reads "pending", "done",
        // "result", and one that stops to ask reads "pending", "done", "hostkey".
        QObject::connect(&m, &SshManager::testPending, &m, [this](bool p) {
            list << (p ? QStringLiteral("pending") : QStringLiteral("done"));
        });
        QObject::connect(&m, &SshManager::testResult, &m, [this](bool ok, const QString &msg) {
            list << QStringLiteral("result");
            success = ok;
            message = msg;
        });
        QObject::connect(&m, &SshManager::hostKeyConfirmationRequired, &m,
                         [this](const QString &h, const QString &f) {
                             list << QStringLiteral("hostkey");
                             // Hosts are collected while the fingerprints, like success and
                             // message, keep the latest value. laterPromptReplacesTheEarlier needs
                             // both host strings to tell the accepted prompt from the replaced
                             // one.
                             hosts << h;
                             fingerprints = f;
                         });
    }

    QStringList list;
    bool success = false;
    QString message;
    QStringList hosts;
    QString fingerprints;
};

// The local QFile closes when the function returns, so the content is flushed before the caller
// uses the URL. The file lives as long as `dir`, which the caller must keep.
QUrl writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return QUrl::fromLocalFile(f.fileName());
}
} // namespace

class TestSshManager : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeCredentialBackend> m_keychain;
    // Built on m_keychain and handed to the managers as a plain pointer. A manager must therefore
    // be gone before cleanup() resets the store; as locals of the test functions they are.
    std::unique_ptr<CredentialStore> m_store;

private slots:
    // QtTest runs this before each data row too, so a row starts with no stored configurations, no
    // known hosts and an empty keychain, and cannot see what an earlier row left.
    void init()
    {
        QSettings().remove(kKey);
        SshFixture::forgetHosts();
        m_keychain = std::make_shared<FakeCredentialBackend>();
        m_store = std::make_unique<CredentialStore>(m_keychain);
    }
    void cleanup()
    {
        // Reverse order of init(): the store goes before the test drops its own reference to the
        // backend the store was made from.
        m_store.reset();
        m_keychain.reset();
    }

    // A password found in the stored text moves out of it; with an id and a
    // store it goes to the keychain, else it lives in memory only.
    void storedPasswordMovesOut_data()
    {
        // The two columns select the route. With both true the password ends up in the keychain;
        // with either one missing there is no key to file it under or no store to hand it to.
        QTest::addColumn<bool>("withId");
        QTest::addColumn<bool>("withStore");
        QTest::newRow("id and store") << true << true;
        QTest::newRow("no id") << false << true;
        QTest::newRow("no store") << true << false;
    }
    void storedPasswordMovesOut()
    {
        QFETCH(bool, withId);
        QFETCH(bool, withStore);
        const QString id = withId ? QStringLiteral("c0ffee00-0000-4000-8000-000000000001") : QString();
        QJsonObject record{{"name", "bastion"}, {"host", "jump"}, {"password", "s3cret"}};
        if (withId)
            record.insert("id", id);
        // The record is written as an older text with the password still in it, before the manager
        // exists, because the constructor is what loads and rewrites it.
        setStoredText(QString::fromUtf8(QJsonDocument(QJsonArray{record}).toJson()));

        SshManager manager(withStore ? m_store.get() : nullptr);
        // No event loop has run since the constructor, so these checks also show that the rewrite
        // is finished when the constructor returns.
        QVERIFY(!storedText().contains(QLatin1String("password")));
        QVERIFY(!storedText().contains(QLatin1String("s3cret")));
        QCOMPARE(storedArray().size(), 1);
        QCOMPARE(storedArray().at(0).toObject().value("host").toString(), QStringLiteral("jump"));
        // configById() carries the password and configs() leaves it out. A list shown to a user
        // can thus come from configs(), while code that logs in needs configById().
        QCOMPARE(manager.configById(id).value("password").toString(), QStringLiteral("s3cret"));
        QVERIFY(!manager.configs().at(0).toMap().contains(QStringLiteral("password")));
        // The keychain write lands later, so its arrival is polled. An absence cannot be polled
        // for: the other rows wait 50 ms to give a stray write time to show up before the entries
        // are counted.
        if (withId && withStore)
            QTRY_COMPARE(m_keychain->entry(QStringLiteral("ssh_") + id), QStringLiteral("s3cret"));
        else
            QTest::qWait(50);
        // Counting all entries also catches a write under a different key, such as a bare "ssh_"
        // for the record that has no id.
        QCOMPARE(m_keychain->entries().size(), withId && withStore ? 1 : 0);
    }

    void keychainPasswordIsReadIntoMemory()
    {
        const QString id = QStringLiteral("c0ffee00-0000-4000-8000-000000000002");
        m_keychain->setEntry(QStringLiteral("ssh_") + id, QStringLiteral("from-keychain"));
        // Two records but one keychain entry: the read for the first id succeeds, the read for
        // "other" finds nothing.
        setStoredText(QStringLiteral("[{\"id\":\"%1\",\"name\":\"a\"},{\"id\":\"other\",\"name\":\"b\"}]").arg(id));

        SshManager manager(m_store.get());
        // Attaching the spy after construction is early enough, because the answer comes through
        // the event loop. The next line relies on the same thing when it still finds no password.
        QSignalSpy changed(&manager, &SshManager::configsChanged);
        QVERIFY(manager.configById(id).value("password").toString().isEmpty());
        QTRY_COMPARE(manager.configById(id).value("password").toString(), QStringLiteral("from-keychain"));
        QCOMPARE(changed.size(), 1); // the missing entry of "other" changes nothing
        for (const QVariant &v : manager.configs())
            QVERIFY(!v.toMap().contains(QStringLiteral("password")));
        // Nothing was rewritten: the stored text had no password.
        QVERIFY(!storedText().contains(QLatin1String("from-keychain")));
    }

    // The keychain may answer after the manager is gone; the answer must not
    // reach it.
    void lateKeychainAnswerAfterDestruction()
    {
        m_keychain->setEntry(QStringLiteral("ssh_x"), QStringLiteral("pw"));
        setStoredText(QStringLiteral("[{\"id\":\"x\",\"name\":\"a\"}]"));
        // With the answer held back, the read begun by the constructor is still open when the
        // block ends and the manager dies. The pending count of 1 proves that there is such a
        // read; without it the test could pass with nothing in flight.
        m_keychain->script(FakeCredentialBackend::never());
        {
            SshManager manager(m_store.get());
            QCOMPARE(m_keychain->pendingCount(), 1);
        }
        // The store outlives the manager, so the released answer still has somewhere to go. The
        // answered count shows it was really given; a callback into the dead manager would be
        // undefined behaviour rather than a failed comparison.
        m_keychain->releaseHeld();
        QCoreApplication::processEvents();
        QCOMPARE(m_keychain->answeredCount(), 1);
    }

    void unusableStoredTextLoadsEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // A null string marks the row in which the key is not written at all. The test checks
        // isNull(), so an empty string would be stored instead.
        QTest::newRow("absent") << QString() << 0;
        QTest::newRow("not json") << "[{\"id\":" << 0;
        QTest::newRow("object") << "{\"id\":\"a\"}" << 0;
        // An element that is no object is not dropped: the 1 loads as an empty map at index 0, the
        // record after it keeps index 1, and the count is 2.
        QTest::newRow("non-object element") << "[1,{\"id\":\"a\",\"name\":\"n\"}]" << 2;
    }
    void unusableStoredTextLoadsEmpty()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        if (!text.isNull())
            setStoredText(text);
        SshManager manager(m_store.get());
        QCOMPARE(manager.configs().size(), count);
        // The count also selects the extra checks, since 2 occurs in the last row alone.
        if (count == 2) {
            QVERIFY(manager.configs().at(0).toMap().isEmpty());
            QCOMPARE(manager.configById("a").value("name").toString(), QStringLiteral("n"));
        }
    }

    void addStoresWithoutPasswordAndSurvivesReload()
    {
        // Kept outside the block so that the id made by the first manager can be compared with the
        // one the second manager loads.
        QString firstId;
        {
            SshManager manager(m_store.get());
            QSignalSpy changed(&manager, &SshManager::configsChanged);
            // The id in the map is not taken over: addConfig() makes its own, so a caller must
            // read it back from configs().
            manager.addConfig({{"id", "mine"}, {"name", "one"}, {"host", "h1"}, {"username", "u"}, {"password", "pw1"}});
            manager.addConfig({{"name", "two"}, {"host", "h2"}, {"username", "u"}, {"port", 2222}});
            QCOMPARE(changed.size(), 2);
            const QVariantList configs = manager.configs();
            QCOMPARE(configs.size(), 2);
            firstId = configs.at(0).toMap().value("id").toString();
            // A UUID without braces has 32 hex digits and 4 hyphens, which makes 36 characters;
            // with braces it would be 38.
            QCOMPARE(firstId.size(), 36);
            QVERIFY(firstId != QLatin1String("mine"));
            QVERIFY(!firstId.startsWith(QLatin1Char('{')));
            QCOMPARE(manager.configById(firstId).value("password").toString(), QStringLiteral("pw1"));
            QVERIFY(!storedText().contains(QLatin1String("pw1")));
            // The password must have reached the keychain before the block ends, because the
            // reloaded manager below has no other place to get it from.
            QTRY_COMPARE(m_keychain->entry("ssh_" + firstId), QStringLiteral("pw1"));
            // An add without password clears what the keychain may hold for it.
            const QString secondId = configs.at(1).toMap().value("id").toString();
            const auto requests = m_keychain->requests();
            // The add of the second record is the last call made, so its request stands last in
            // the fake's log.
            QCOMPARE(requests.last().operation, CredentialBackend::Operation::Remove);
            QCOMPARE(requests.last().key, "ssh_" + secondId);
        }
        // This manager shares nothing with the first but the settings and the keychain. Ids and
        // port are there right after construction, while the password needs the keychain's answer
        // and is polled for.
        SshManager reloaded(m_store.get());
        const QVariantList configs = reloaded.configs();
        QCOMPARE(configs.size(), 2);
        QCOMPARE(configs.at(0).toMap().value("id").toString(), firstId);
        QCOMPARE(configs.at(1).toMap().value("port").toInt(), 2222);
        QTRY_COMPARE(reloaded.configById(firstId).value("password").toString(), QStringLiteral("pw1"));
    }

    void updateReplacesTheRecordAndItsPassword()
    {
        SshManager manager(m_store.get());
        manager.addConfig({{"name", "a"}, {"host", "h"}, {"username", "u"}, {"keyPath", "/k"}, {"password", "pw"}});
        const QString id = manager.configs().at(0).toMap().value("id").toString();
        // Wait until the entry exists. Otherwise the later check that it is gone could pass before
        // the first write had even landed.
        QTRY_VERIFY(m_keychain->hasEntry("ssh_" + id));

        QSignalSpy changed(&manager, &SshManager::configsChanged);
        // The form sends no password: the stored one goes.
        manager.updateConfig(id, {{"id", "ignored"}, {"name", "b"}, {"host", "h2"}, {"username", "u"}});
        QCOMPARE(changed.size(), 1);
        const QVariantMap record = manager.configById(id);
        // The update replaces the record and does not merge into it: keyPath is missing from the
        // new map and so disappears too. The id in the map is ignored in favour of the argument,
        // which the last check confirms in the stored text.
        QCOMPARE(record.value("name").toString(), QStringLiteral("b"));
        QVERIFY(!record.contains("keyPath"));
        QVERIFY(!record.contains("password"));
        QTRY_VERIFY(!m_keychain->hasEntry("ssh_" + id));
        QCOMPARE(storedArray().at(0).toObject().value("id").toString(), id);
    }

    // A refused map is neither stored nor signalled, and no password of it
    // reaches the keychain.
    void refusedConfigsChangeNothing_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<QString>("error");
        // ssh reads a destination that begins with a hyphen as an option, so such a host must be
        // refused before it gets near a command line.
        QTest::newRow("option as host")
            << QVariantMap{{"name", "x"}, {"host", "-oProxyCommand=x"}, {"username", "u"}, {"password", "pw"}}
            << "The SSH host name is not valid: it must not begin with \"-\" or contain white space or control "
               "characters.";
        QTest::newRow("blank in user")
            << QVariantMap{{"name", "x"}, {"host", "h"}, {"username", "a b"}, {"password", "pw"}}
            << "The SSH user name is not valid: it must not begin with \"-\" or contain white space or control "
               "characters.";
        // A missing user has its own text and is not reported as an invalid name.
        QTest::newRow("no user") << QVariantMap{{"name", "x"}, {"host", "h"}, {"password", "pw"}}
                                 << "SSH config has no user name set.";
    }
    void refusedConfigsChangeNothing()
    {
        QFETCH(QVariantMap, data);
        QFETCH(QString, error);
        SshManager manager(m_store.get());
        // One valid record gives updateConfig() a real id to work on, so its refusal below comes
        // from the data and not from an unknown id.
        QVERIFY(manager.addConfig({{"name", "ok"}, {"host", "h"}, {"username", "u"}}));
        const QString id = manager.configs().at(0).toMap().value("id").toString();
        const QString stored = storedText();
        // Taken after the valid add, which makes a keychain request of its own. From here on the
        // number must stand still.
        const int requests = m_keychain->requests().size();
        QSignalSpy changed(&manager, &SshManager::configsChanged);

        // validateConfig() gives the reason, while addConfig() and updateConfig() only return
        // false; the three must agree on the same map. A form can therefore fetch the text
        // separately.
        QCOMPARE(manager.validateConfig(data), error);
        QVERIFY(!manager.addConfig(data));
        QVERIFY(!manager.updateConfig(id, data));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(storedText(), stored);
        QCOMPARE(manager.configs().size(), 1);
        QCOMPARE(manager.configById(id).value("host").toString(), QStringLiteral("h"));
        QCOMPARE(m_keychain->requests().size(), requests);
    }

    void updateOfUnknownIdDoesNothing()
    {
        SshManager manager(m_store.get());
        manager.addConfig({{"name", "a"}, {"host", "h"}, {"username", "u"}});
        const QString before = storedText();
        // The marker makes a save visible. Had the manager written its unchanged list again, the
        // text would equal `before`, and a comparison with that could not tell a save from none.
        setStoredText(QStringLiteral("marker"));
        const int requests = m_keychain->requests().size();
        QSignalSpy changed(&manager, &SshManager::configsChanged);
        QVERIFY(!manager.updateConfig(QStringLiteral("nope"), {{"name", "b"}, {"host", "h"}, {"username", "u"}, {"password", "x"}}));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(storedText(), QStringLiteral("marker"));
        QCOMPARE(m_keychain->requests().size(), requests);
        // Shows that the add did save, so the marker took the place of a real text.
        QVERIFY(!before.isEmpty());
    }

    void removeAlwaysSavesAndSignals()
    {
        SshManager manager(m_store.get());
        manager.addConfig({{"name", "a"}, {"host", "h"}, {"username", "u"}, {"password", "pw"}});
        manager.addConfig({{"name", "b"}, {"host", "h"}, {"username", "u"}});
        const QString id = manager.configs().at(0).toMap().value("id").toString();
        // The removal can be observed only once the entry is there.
        QTRY_VERIFY(m_keychain->hasEntry("ssh_" + id));
        QSignalSpy changed(&manager, &SshManager::configsChanged);

        manager.removeConfig(id);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(manager.configs().size(), 1);
        QVERIFY(manager.configById(id).isEmpty());
        QTRY_VERIFY(!m_keychain->hasEntry("ssh_" + id));

        setStoredText(QStringLiteral("marker"));
        // An unknown id still runs the whole removal, unlike updateConfig(), which leaves the
        // marker alone. The marker is replaced by the list in memory, which holds one record, the
        // signal comes a second time, and the keychain is asked about "ssh_unknown".
        manager.removeConfig(QStringLiteral("unknown"));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(storedArray().size(), 1);
        QCOMPARE(m_keychain->requests().last().key, QStringLiteral("ssh_unknown"));
    }

    void exportThenImportRestoresRecordsWithoutPasswords()
    {
        QTemporaryDir dir;
        const QUrl url = QUrl::fromLocalFile(dir.filePath("ssh.json"));
        QVariantList original;
        {
            SshManager manager(m_store.get());
            manager.addConfig({{"name", "a"}, {"host", "h"}, {"username", "u"}, {"password", "pw"}});
            // Markup, a line break and quotes in a name must survive the way out to JSON and back;
            // the comparison with `original` further down covers that.
            manager.addConfig({{"name", "<img src=x>\n\"q\""}, {"host", "h"}, {"username", "u"}});
            QVERIFY(manager.exportConfigs(url));
            original = manager.configs();
        }
        QFile file(url.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The ids consist of hex digits and hyphens, so "pw" cannot appear in the file by chance.
        QVERIFY(!bytes.contains("pw"));
        const QJsonObject root = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(root.value("version").toInt(), 1);
        QVERIFY(bytes.contains("\n    ")); // indented

        // With the settings cleared and a second, empty keychain, the import meets no existing
        // record, and every request logged there comes from this manager.
        QSettings().remove(kKey);
        auto keychain = std::make_shared<FakeCredentialBackend>();
        CredentialStore store(keychain);
        SshManager fresh(&store);
        QSignalSpy changed(&fresh, &SshManager::configsChanged);
        const QVariantMap first = fresh.importConfigs(url);
        QCOMPARE(first.value("success").toBool(), true);
        QCOMPARE(first.value("message").toString(),
                 QStringLiteral("Imported 2 SSH config(s). Passwords must be re-entered."));
        QCOMPARE(changed.size(), 1);
        // The lists match in order and in ids: an import keeps the ids of the file, where
        // addConfig() makes new ones. This is what lets the second import recognise both records
        // as duplicates.
        QCOMPARE(fresh.configs(), original);
        QCOMPARE(storedArray().size(), 2);
        // Gives a stray keychain request time to appear. Even a removal, as addConfig() makes for
        // a record without password, would count here.
        QTest::qWait(20);
        QVERIFY(keychain->requests().isEmpty());

        const QVariantMap second = fresh.importConfigs(url);
        QCOMPARE(second.value("success").toBool(), false);
        QCOMPARE(second.value("message").toString(),
                 QStringLiteral("All SSH configs already exist. Nothing imported."));
        // Still 1 from the first import: an import that adds nothing sends no signal.
        QCOMPARE(changed.size(), 1);
    }

    void importMessages_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        // The first two entries are imported, the second with an id made for it. Entry 3 has no
        // name and entry 6 a refused host: two invalid, the first one named. Entry 4 repeats an id
        // from the same file and entry 5 the stored "pre": two duplicates. With "pre" itself the
        // list holds 3.
        QTest::newRow("mixed")
            << QByteArray(R"({"sshConfigs":[{"id":"k1","name":"a","host":"h","username":"u","password":"pw"},)"
                          R"({"name":"b","host":"h","username":"u"},{"id":"k2","host":"h","username":"u"},)"
                          R"({"id":"k1","name":"again","host":"h","username":"u"},)"
                          R"({"id":"pre","name":"dup","host":"h","username":"u"},)"
                          R"({"id":"k3","name":"refused","host":"-oProxyCommand=x","username":"u"}]})")
            << true
            << "Imported 2 SSH config(s). Skipped 2 duplicate(s). Skipped 2 invalid entries (first: entry 3, no name). "
               "Passwords must be re-entered."
            << 3;
        // A single invalid entry is worded in the singular and without "first:". Entries are
        // numbered from 1.
        QTest::newRow("only nameless")
            << QByteArray(R"({"sshConfigs":[{"id":"k1","host":"h","username":"u"}]})") << false
            << "No valid SSH configs found in file. Skipped 1 invalid entry (entry 1, no name)." << 1;
        // A refused name is not counted, not even as a duplicate.
        QTest::newRow("only a refused host")
            << QByteArray(R"({"sshConfigs":[{"id":"pre","name":"a","host":"db host","username":"u"}]})") << false
            << "No valid SSH configs found in file. Skipped 1 invalid entry (entry 1, The SSH host name is not valid: "
               "it must not begin with \"-\" or contain white space or control characters)." << 1;
        // The reason is the text validateConfig() gives, less its full stop, since it sits inside
        // the brackets.
        QTest::newRow("only a refused user")
            << QByteArray(R"({"sshConfigs":[{"name":"a","host":"h"}]})") << false
            << "No valid SSH configs found in file. Skipped 1 invalid entry (entry 1, SSH config has no user name set)."
            << 1;
        // The skipped elements are numbers 1, 2 and 4. The duplicate at 3 decides the opening
        // sentence: with one valid but known record the file counts as already imported, not as
        // holding nothing valid.
        QTest::newRow("elements that are not objects, beside a duplicate")
            << QByteArray(R"({"sshConfigs":[1, "x", {"id":"pre","name":"dup","host":"h","username":"u"}, null]})")
            << false << "All SSH configs already exist. Nothing imported. Skipped 3 invalid entries (first: entry 1, "
                        "not an object)." << 1;
        // Records are looked for under "sshConfigs" and not in a bare array, so this entry is not
        // even counted as skipped.
        QTest::newRow("array at top") << QByteArray(R"([{"id":"k1","name":"a"}])") << false
                                      << "No valid SSH configs found in file." << 1;
        QTest::newRow("no key") << QByteArray(R"({"version":1})") << false
                                << "No valid SSH configs found in file." << 1;
        // The expected text stops at the colon because the rest is the parser's own message.
        // importMessages() then compares the beginning and requires that something follows.
        QTest::newRow("broken") << QByteArray("{\"sshConfigs\": [") << false << "Invalid file: " << 1;
    }
    void importMessages()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(int, count);
        // This record has neither host nor user, and still it loads and counts: the checks applied
        // to imported entries are not applied to stored ones.
        setStoredText(QStringLiteral("[{\"id\":\"pre\",\"name\":\"existing\"}]"));
        SshManager manager(m_store.get());
        QTemporaryDir dir;
        const QVariantMap result = manager.importConfigs(writeFile(dir, "in.json", content));
        QCOMPARE(result.value("success").toBool(), success);
        QVERIFY2(result.value("message").toString().startsWith(message),
                 qPrintable(result.value("message").toString()));
        if (message.endsWith(QLatin1String(": ")))
            QVERIFY(result.value("message").toString().size() > message.size());
        else
            QCOMPARE(result.value("message").toString(), message);
        QCOMPARE(manager.configs().size(), count);
        for (const QVariant &v : manager.configs()) {
            const QVariantMap r = v.toMap();
            QVERIFY(!r.contains("password"));
            // The entry "b" came without an id, so this shows that one was made for it.
            QVERIFY(!r.value("id").toString().isEmpty());
        }
        // "k1" carried a password in the mixed row, which must not be taken over even into memory.
        // Where "k1" was not imported, the empty map gives a null value as well.
        QVERIFY(manager.configById("k1").value("password").isNull());
    }

    void importAndExportOfUnusablePaths()
    {
        SshManager manager(m_store.get());
        manager.addConfig({{"name", "a"}, {"host", "h"}, {"username", "u"}});
        QTemporaryDir dir;
        const QVariantMap missing = manager.importConfigs(QUrl::fromLocalFile(dir.filePath("none.json")));
        QCOMPARE(missing.value("success").toBool(), false);
        QCOMPARE(missing.value("message").toString(), QStringLiteral("Could not open file."));
        QVERIFY(!manager.exportConfigs(QUrl::fromLocalFile(dir.filePath("no/such/dir/out.json"))));
        // An http URL has no local path, so there is no file to write to.
        QVERIFY(!manager.exportConfigs(QUrl(QStringLiteral("http://127.0.0.1/out.json"))));
    }

    // ---- login test with host-key confirmation, against the real sshd ----

    void testOfAKnownHostOnlyLogsIn()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        // The key is entered beforehand, so the manager has no reason to ask and "hostkey" must
        // not appear in the list.
        QVERIFY(SshFixture::trustServer());
        const QString before = SshFixture::knownHostsText();
        SshManager manager(m_store.get());
        Events events(manager);
        manager.testConfig(SshFixture::config());
        // "pending" is sent before testConfig() returns. The login runs on and reports later
        // through the event loop, which QTRY keeps turning.
        QCOMPARE(events.list, QStringList{"pending"});
        QTRY_COMPARE_WITH_TIMEOUT(events.list, (QStringList{"pending", "done", "result"}), 30000);
        QVERIFY2(events.success, qPrintable(events.message));
        // User and host go in through one arg() call, so a percent sign in the user name cannot be
        // taken for a place marker.
        QCOMPARE(events.message, QStringLiteral("Authenticated to %1@%2 on port %3.")
                                     .arg(TestServices::value("SSH_USER"), SshFixture::host())
                                     .arg(SshFixture::port()));
        QCOMPARE(SshFixture::knownHostsText(), before);
    }

    void unknownHostAsksThenAcceptTrustsAndTestsAgain()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        SshManager manager(m_store.get());
        Events events(manager);
        QVariantMap config = SshFixture::config();
        // A test needs no name, so a form can run it before the user has entered one.
        config.remove(QStringLiteral("name"));
        manager.testConfig(config);
        QTRY_COMPARE_WITH_TIMEOUT(events.list, (QStringList{"pending", "done", "hostkey"}), 30000);
        QCOMPARE(events.hosts, QStringList{SshFixture::host() + ":" + QString::number(SshFixture::port())});
        QVERIFY2(events.fingerprints.contains(TestServices::value("SSH_HOSTKEY_SHA256")),
                 qPrintable(events.fingerprints));
        // Asking must not write anything: the key is saved on acceptance and not before.
        QVERIFY(SshFixture::knownHostsText().isEmpty());

        manager.acceptTestHostKey();
        // Checked without waiting, so the key must be in the file when acceptTestHostKey()
        // returns. The repeated login needs it there.
        QVERIFY(isHostKnown(SshFixture::host(), SshFixture::port()));
        // Three events of the first round and three of the second, which the manager starts by
        // itself with the config it kept.
        QTRY_COMPARE_WITH_TIMEOUT(events.list.size(), 6, 30000);
        QCOMPARE(events.list.mid(3), (QStringList{"pending", "done", "result"}));
        QVERIFY2(events.success, qPrintable(events.message));

        // Nothing is pending any more.
        manager.acceptTestHostKey();
        manager.rejectTestHostKey();
        QTest::qWait(50);
        QCOMPARE(events.list.size(), 6);
        // One line break means one saved line; the extra accept did not add the key again.
        QCOMPARE(SshFixture::knownHostsText().count(QLatin1Char('\n')), 1);
    }

    void rejectCancelsOnce()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        SshManager manager(m_store.get());
        Events events(manager);
        manager.testConfig(SshFixture::config());
        QTRY_COMPARE_WITH_TIMEOUT(events.list, (QStringList{"pending", "done", "hostkey"}), 30000);
        manager.rejectTestHostKey();
        // The rejection answers at once, with no event loop in between, and no second login is
        // started.
        QCOMPARE(events.list.last(), QStringLiteral("result"));
        QVERIFY(!events.success);
        QCOMPARE(events.message, QStringLiteral("SSH host key was not trusted — test cancelled."));
        manager.rejectTestHostKey();
        manager.acceptTestHostKey();
        QTest::qWait(50);
        // Three events up to the prompt and one result. The later reject and accept find no prompt
        // and add nothing.
        QCOMPARE(events.list.size(), 4);
        QVERIFY(!isHostKnown(SshFixture::host(), SshFixture::port()));
    }

    void laterPromptReplacesTheEarlier()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        SshManager manager(m_store.get());
        Events events(manager);
        // Both configs reach the same sshd under two names, and known_hosts keeps an entry per
        // name, so each of the two tests has to ask.
        QVariantMap viaName = SshFixture::config();
        viaName.insert(QStringLiteral("host"), QStringLiteral("localhost"));
        manager.testConfig(SshFixture::config());
        manager.testConfig(viaName);
        QTRY_COMPARE_WITH_TIMEOUT(events.hosts.size(), 2, 30000);
        QCOMPARE(events.list.count("result"), 0);

        manager.acceptTestHostKey();
        // The order in which the two prompts arrive is not fixed, so the names are taken from the
        // events. The last prompt is the one an accept applies to; section() cuts the port from
        // "host:port".
        const QString trusted = events.hosts.last().section(QLatin1Char(':'), 0, 0);
        const QString other = events.hosts.first().section(QLatin1Char(':'), 0, 0);
        QVERIFY(trusted != other);
        QVERIFY(isHostKnown(trusted, SshFixture::port()));
        QVERIFY(!isHostKnown(other, SshFixture::port()));
        QTRY_COMPARE_WITH_TIMEOUT(events.list.count("result"), 1, 30000);
        QVERIFY2(events.success, qPrintable(events.message));
        // The earlier prompt is gone with the accepted one.
        manager.acceptTestHostKey();
        QTest::qWait(50);
        // Two tests and the repeat after the first accept make 3. A fourth would mean that the
        // replaced prompt was still waiting.
        QCOMPARE(events.list.count("pending"), 3);
    }

    void acceptThatCannotSaveReportsIt()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        SshManager manager(m_store.get());
        Events events(manager);
        manager.testConfig(SshFixture::config());
        QTRY_COMPARE_WITH_TIMEOUT(events.list.size(), 3, 30000);
        QVERIFY(QDir().mkpath(knownHostsPath())); // a folder where the file goes
        manager.acceptTestHostKey();
        QCOMPARE(events.list.last(), QStringLiteral("result"));
        QVERIFY(!events.success);
        QCOMPARE(events.message, QStringLiteral("Could not save the host key to ~/.ssh/known_hosts."));
        QTest::qWait(50);
        // The failed save ends the test: a repeated login would have sent "pending" a second time.
        QCOMPARE(events.list.count("pending"), 1);
    }

    void testFailuresArriveAsResults_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QString>("message");
        const int closed = SshFixture::closedPort();
        // A config that cannot be tested still goes through "pending", "done" and "result", so a
        // listener needs no separate path for early errors.
        QTest::newRow("no host") << QVariantMap{{"name", "x"}, {"port", 22}}
                                 << "SSH config has no host set.";
        // With nobody listening, the attempt already ends at fetching the host key, before any
        // login, and no prompt appears.
        QTest::newRow("no server") << QVariantMap{{"host", "127.0.0.1"}, {"port", closed}, {"username", "u"}}
                                   << QStringLiteral("Could not fetch the host key from 127.0.0.1:%1.").arg(closed);
    }
    void testFailuresArriveAsResults()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QString, message);
        SshManager manager(m_store.get());
        Events events(manager);
        manager.testConfig(config);
        QTRY_COMPARE_WITH_TIMEOUT(events.list, (QStringList{"pending", "done", "result"}), 30000);
        QVERIFY(!events.success);
        QCOMPARE(events.message, message);
    }

    // ---- tunnels held for connections ----

    void heldTunnelsAreReplacedStoppedAndEndWithTheManager()
    {
        VORLA_REQUIRE_SERVICE("ssh");
        QVERIFY(SshFixture::trustServer());
        // The forward leads back to sshd's own port, a target known to accept connections, so no
        // database is needed. A failed start is only logged here; the port check below then stops
        // the test.
        auto startTunnel = [] {
            auto *t = new SshTunnel;
            QString error;
            if (t->start(SshFixture::config(), QString(), SshFixture::port(), error) < 0)
                qWarning() << error;
            return t;
        };
        auto manager = std::make_unique<SshManager>(m_store.get());
        // A QPointer turns null when its object is deleted, which makes the deletions by the
        // manager visible.
        QPointer<SshTunnel> first = startTunnel();
        QPointer<SshTunnel> second = startTunnel();
        QPointer<SshTunnel> other = startTunnel();
        const int firstPort = first->localPort();
        const int secondPort = second->localPort();
        const int otherPort = other->localPort();
        QVERIFY(firstPort > 0 && secondPort > 0 && otherPort > 0);

        manager->adoptTunnel("db", first);
        QCOMPARE(first->parent(), manager.get());
        // The same name holds one tunnel. The earlier one is deleted within the call and not later
        // through the event loop, and its port is closed by then.
        manager->adoptTunnel("db", second);
        QVERIFY(first.isNull());
        QVERIFY(!SshFixture::acceptsConnections(firstPort));
        QVERIFY(SshFixture::acceptsConnections(secondPort));
        manager->adoptTunnel("other", other);

        manager->stopTunnel("db");
        QVERIFY(second.isNull());
        QVERIFY(!SshFixture::acceptsConnections(secondPort));
        // Stopping a name that holds nothing, whether used before or not, must do nothing.
        manager->stopTunnel("db");
        manager->stopTunnel("never held");

        // The third tunnel has to be working still, untouched by the stops above; otherwise its
        // end after reset() would say nothing about the manager's destructor.
        QVERIFY(SshFixture::acceptsConnections(otherPort));
        manager.reset();
        QVERIFY(other.isNull());
        QVERIFY(!SshFixture::acceptsConnections(otherPort));
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
VORLA_TEST_MAIN(TestSshManager)
#include "tst_sshmanager.moc"
