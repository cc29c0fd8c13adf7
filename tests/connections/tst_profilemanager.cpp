#include "appsettings.h"
#include "profilemanager.h"
#include "sshmanager.h"
#include "thememanager.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

// ProfileManager against the real native settings store (an INI file under
// the test's private XDG_CONFIG_HOME). What reached the file is read from a
// copy of it: QSettings objects of one process share a cache, so reading the
// file itself through QSettings would only show that cache.
namespace {
const QString Key = QStringLiteral("profiles");

// A name that carries every hostile form a profile name may have.
const QString HostileName = QStringLiteral("Prod \"eu\" 'x' \\ <b>b</b> <img src=\"http://127.0.0.1:9/x\"> ")
    + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("\nline");

class OnDisk
{
public:
    // The "profiles" text as the settings file holds it now.
    QString text()
    {
        QSettings().sync();
        const QString copy = m_dir.filePath(QStringLiteral("copy%1.conf").arg(++m_reads));
        if (!QFile::copy(QSettings().fileName(), copy))
            return QStringLiteral("<no settings file>");
        return QSettings(copy, QSettings::IniFormat).value(Key).toString();
    }

    QJsonArray array()
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text().toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray())
            return QJsonArray{QStringLiteral("<not a JSON array>")};
        return doc.array();
    }

private:
    QTemporaryDir m_dir;
    int m_reads = 0;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void store(const QVariant &value)
{
    QSettings settings;
    if (value.isValid())
        settings.setValue(Key, value);
    else
        settings.remove(Key);
    settings.sync();
}

QVariantMap map(const char *json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

QVariantList list(const char *json)
{
    return QJsonDocument::fromJson(json).array().toVariantList();
}
}

class TestProfileManager : public QObject
{
    Q_OBJECT

private slots:
    void init() { store(QVariant()); }

    void loadsWhatIsStored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariantList>("profiles");

        QTest::newRow("absent") << QVariant() << QVariantList();
        QTest::newRow("empty array") << QVariant("[]") << QVariantList();
        QTest::newRow("empty value") << QVariant("") << QVariantList();
        QTest::newRow("not JSON") << QVariant("[{\"id\": \"a\",") << QVariantList();
        QTest::newRow("object, not array") << QVariant(R"({"id":"a","name":"P"})") << QVariantList();
        QTest::newRow("number element is an empty record")
            << QVariant(R"([1, {"id":"a","name":"P","readOnly":true,"extra":{"k":[1,2]}}])")
            << list(R"([{}, {"id":"a","name":"P","readOnly":true,"extra":{"k":[1,2]}}])");
    }

    void loadsWhatIsStored()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariantList, profiles);
        store(stored);
        ProfileManager manager;
        QCOMPARE(manager.profiles(), profiles);
    }

    // An entry that is not a record may be a profile that lost its shape:
    // the stored text is not saved over (it was rewritten with the entry as
    // an empty record before).
    void entryThatIsNoRecordIsNeverSavedOver()
    {
        const QString stored = QStringLiteral(R"([7, {"id":"a"}])");
        store(stored);
        OnDisk disk;
        ProfileManager manager;
        manager.addProfile({{"name", "n"}});
        QCOMPARE(disk.text(), stored);
        QVERIFY(!manager.loadProblem().isEmpty());
    }

    // A stored profiles text that cannot be read: the settings file's bytes
    // are kept beside it, byte for byte, under a dated name the problem
    // names; the text is never saved over; a connection naming a profile
    // the manager cannot find gets every rule at its safest.
    void unreadableProfilesFailClosed_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reason");
        const QString whole = QStringLiteral(
            R"([{"id":"p1","name":"Prod","readOnly":true,"confirmDelete":true},{"id":"p2","name":"Dev"}])");
        QTest::newRow("cut short by two characters") << whole.left(whole.size() - 2) << "at character";
        QTest::newRow("garbage") << QStringLiteral("\u00ff\u0001{{[[not json") << "at character";
        QTest::newRow("an object, not a list") << QStringLiteral(R"({"id":"p1"})") << "it is not a list";
        QTest::newRow("an entry that is no record")
            << QStringLiteral(R"([{"id":"p2","name":"Dev"},"p1"])") << "entry 2 is not a record";
    }
    void unreadableProfilesFailClosed()
    {
        QFETCH(QString, stored);
        QFETCH(QString, reason);
        store(stored);
        const QString settingsPath = QSettings().fileName();
        const QByteArray before = fileBytes(settingsPath);
        QVERIFY(!before.isEmpty());
        OnDisk disk;

        ProfileManager manager;
        const QString problem = manager.loadProblem();
        QVERIFY2(problem.startsWith(QStringLiteral("The safety profiles could not be read (")), qPrintable(problem));
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        const QRegularExpressionMatch copy =
            QRegularExpression(QStringLiteral("kept as (vorla\\.conf\\.unreadable-\\d{8}-\\d{6}(-\\d+)?) beside "))
                .match(problem);
        QVERIFY2(copy.hasMatch(), qPrintable(problem));
        const QString copyPath = QFileInfo(settingsPath).dir().filePath(copy.captured(1));
        QCOMPARE(fileBytes(copyPath), before);

        const QVariantMap closed = manager.profile(QStringLiteral("p1"));
        QCOMPARE(closed.value("id"), QVariant("p1"));
        for (const char *rule : {"readOnly", "confirmDelete", "confirmDrop", "confirmTruncate",
                                 "confirmUpdateWithoutWhere", "unreadable"})
            QVERIFY2(closed.value(rule).toBool(), rule);
        QCOMPARE(closed.value("allowLiveShare"), QVariant(false));
        QCOMPARE(manager.profile(QString()), QVariantMap());
        // A profile that could be read keeps its own rules.
        if (stored.contains(QLatin1String(R"({"id":"p2","name":"Dev"})")))
            QCOMPARE(manager.profile("p2"), map(R"({"id":"p2","name":"Dev"})"));

        manager.addProfile({{"name", "new"}});
        manager.removeProfile("p2");
        QCOMPARE(disk.text(), stored);

        // A second start finds the same bytes and keeps no second copy.
        ProfileManager again;
        QVERIFY(again.loadProblem().contains(copy.captured(1)));
        QFile::remove(copyPath);
    }

    // A settings file QSettings cannot read drops its unreadable lines at
    // its next save: the original bytes are kept first and named, and with
    // the profiles line among the lost ones the profiles fail closed.
    void garbageSettingsFileIsKept()
    {
        const QString settingsPath = QSettings().fileName();
        QByteArray garbage("\x01\x02 not a settings file \xff\xfe\n");
        for (int i = 0; i < 64; ++i)
            garbage.append(char((i * 37 + 11) & 0xff));
        garbage.append("\nfontSize=13\n");
        writeBytes(settingsPath, garbage);

        AppSettings settings;
        const QString problem = settings.loadProblem();
        QVERIFY2(problem.startsWith(QStringLiteral("The settings file could not be read in full")), qPrintable(problem));
        const QRegularExpressionMatch copy =
            QRegularExpression(QStringLiteral("kept as (vorla\\.conf\\.unreadable-[0-9-]+) beside ")).match(problem);
        QVERIFY2(copy.hasMatch(), qPrintable(problem));
        const QString copyPath = QFileInfo(settingsPath).dir().filePath(copy.captured(1));
        QCOMPARE(fileBytes(copyPath), garbage);

        ProfileManager manager;
        QVERIFY2(manager.loadProblem().contains(copy.captured(1)), qPrintable(manager.loadProblem()));
        QVERIFY(manager.profile("any").value("readOnly").toBool());
        QFile::remove(copyPath);

        // A file that reads whole raises nothing.
        store(R"([{"id":"p1"}])");
        AppSettings readable;
        QCOMPARE(readable.loadProblem(), QString());
        ProfileManager intact;
        QCOMPARE(intact.loadProblem(), QString());
        QCOMPARE(intact.profile("any"), QVariantMap());
    }

    // The other record lists: an unreadable text is kept, named and never
    // saved over, also by a change that would save.
    void otherRecordListsKeepTheirText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("SSH configurations") << QStringLiteral("sshConfigs");
        QTest::newRow("custom themes") << QStringLiteral("themes");
    }
    void otherRecordListsKeepTheirText()
    {
        QFETCH(QString, key);
        // (Plain quotes: moc misreads a raw string with an odd count of them.)
        const QString stored = QStringLiteral("[{\"id\":\"x\",\"name\":\"cut");
        QSettings().setValue(key, stored);
        QSettings().sync();
        QString problem;
        if (key == QLatin1String("sshConfigs")) {
            SshManager ssh;
            problem = ssh.loadProblem();
            ssh.addConfig({{"name", "b"}, {"host", "h"}, {"username", "u"}});
        } else {
            ThemeManager themes;
            problem = themes.loadProblem();
            QVariantMap theme = themes.themes().constFirst().toMap();
            theme.remove("id");
            theme.insert("name", "Mine");
            themes.addTheme(theme);
        }
        QSettings().sync();
        QVERIFY2(problem.contains(QStringLiteral("could not be read")), qPrintable(problem));
        QVERIFY2(problem.contains(QStringLiteral("vorla.conf.unreadable-")), qPrintable(problem));
        QCOMPARE(QSettings().value(key).toString(), stored);
        QSettings().remove(key);
        for (const QFileInfo &info : QFileInfo(QSettings().fileName())
                                         .dir()
                                         .entryInfoList({QStringLiteral("*.unreadable-*")}, QDir::Files))
            QFile::remove(info.filePath());
    }

    void addStoresCopiesUnderNewIds()
    {
        OnDisk disk;
        const QVariantMap data{{"id", "given"},
                               {"name", HostileName},
                               {"color", "#EF4444"},
                               {"readOnly", true},
                               {"confirmDelete", false},
                               {"allowLiveShare", true}};
        ProfileManager manager;
        QSignalSpy changed(&manager, &ProfileManager::profilesChanged);
        manager.addProfile(data);
        manager.addProfile(data);
        QCOMPARE(changed.count(), 2);

        const QVariantList profiles = manager.profiles();
        QCOMPARE(profiles.size(), 2);
        const QRegularExpression uuid(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
        QStringList ids;
        for (const QVariant &p : profiles) {
            QVariantMap record = p.toMap();
            const QString id = record.take("id").toString();
            QVERIFY2(uuid.match(id).hasMatch(), qPrintable(id));
            ids << id;
            QVariantMap expected = data;
            expected.remove("id");
            QCOMPARE(record, expected);
        }
        QVERIFY(ids.at(0) != ids.at(1));

        // One compact array of objects with exactly the records' keys; the
        // rules stay JSON booleans.
        const QString text = disk.text();
        QCOMPARE(text, QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(profiles))
                                             .toJson(QJsonDocument::Compact)));
        const QJsonArray written = disk.array();
        QCOMPARE(written.at(0).toObject().value("id"), QJsonValue(ids.at(0)));
        QCOMPARE(written.at(1).toObject().value("name"), QJsonValue(HostileName));
        QVERIFY(written.at(1).toObject().value("readOnly").isBool());
        QCOMPARE(written.at(1).toObject().keys().size(), data.size());

        // A new manager reads back the same records.
        ProfileManager reread;
        QCOMPARE(reread.profiles(), profiles);
    }

    void updateReplacesTheWholeRecord()
    {
        // (A "#" in a raw string literal throws moc off: plain quotes here.)
        store("[{\"id\":\"p1\",\"name\":\"A\",\"color\":\"#111111\",\"readOnly\":true},"
              "{\"id\":\"p2\",\"name\":\"B\"}]");
        OnDisk disk;
        ProfileManager manager;
        QSignalSpy changed(&manager, &ProfileManager::profilesChanged);

        manager.updateProfile("p1", {{"name", "Only"}, {"id", "smuggled"}});
        QCOMPARE(changed.count(), 1);
        const QVariantList expected = list(R"([{"id":"p1","name":"Only"},{"id":"p2","name":"B"}])");
        QCOMPARE(manager.profiles(), expected);
        QCOMPARE(disk.array().toVariantList(), expected);
        QCOMPARE(manager.profile("smuggled"), QVariantMap());
    }

    void updateOfUnknownIdChangesNothing()
    {
        // Stored with blanks: any save would rewrite it compactly.
        const QString stored = QStringLiteral("[ {\"id\": \"p1\", \"name\": \"A\"} ]");
        store(stored);
        OnDisk disk;
        ProfileManager manager;
        QSignalSpy changed(&manager, &ProfileManager::profilesChanged);
        manager.updateProfile("P1", {{"name", "case differs"}});
        manager.updateProfile("", {{"name", "empty id"}});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(manager.profiles(), list(R"([{"id":"p1","name":"A"}])"));
        QCOMPARE(disk.text(), stored);
    }

    void removeSavesAndSignalsEvenWhenNothingMatched()
    {
        store(QStringLiteral("[ {\"id\": \"d\", \"name\": \"1\"}, {\"id\": \"k\"}, {\"id\": \"d\", \"name\": \"2\"} ]"));
        OnDisk disk;
        ProfileManager manager;
        QSignalSpy changed(&manager, &ProfileManager::profilesChanged);

        manager.removeProfile("nope");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(disk.text(), QStringLiteral(R"([{"id":"d","name":"1"},{"id":"k"},{"id":"d","name":"2"}])"));

        manager.removeProfile("d");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(manager.profiles(), list(R"([{"id":"k"}])"));
        QCOMPARE(disk.text(), QStringLiteral(R"([{"id":"k"}])"));
    }

    void profileLooksUpExactIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariantMap>("found");
        QTest::newRow("first of two with the id") << "x" << map(R"({"id":"x","name":"first"})");
        QTest::newRow("case-sensitive") << "X" << QVariantMap();
        QTest::newRow("unknown") << "missing" << QVariantMap();
        QTest::newRow("empty id, although a record has one") << "" << QVariantMap();
    }

    void profileLooksUpExactIds()
    {
        QFETCH(QString, id);
        QFETCH(QVariantMap, found);
        store(R"([{"name":"no id"},{"id":"","name":"empty id"},)"
              R"({"id":"x","name":"first"},{"id":"x","name":"second"}])");
        ProfileManager manager;
        QCOMPARE(manager.profile(id), found);
    }
};

VORLA_TEST_MAIN(TestProfileManager)
#include "tst_profilemanager.moc"
