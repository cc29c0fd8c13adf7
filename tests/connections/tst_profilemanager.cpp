#include "profilemanager.h"
#include "testmain.h"

#include <QFile>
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

    void emptyRecordIsWrittenBackAsEmptyObject()
    {
        store(R"([7, {"id":"a"}])");
        OnDisk disk;
        ProfileManager manager;
        manager.addProfile({{"name", "n"}});
        const QJsonArray written = disk.array();
        QCOMPARE(written.size(), 3);
        QCOMPARE(written.at(0), QJsonValue(QJsonObject()));
        QCOMPARE(written.at(1), QJsonValue(QJsonObject{{"id", "a"}}));
        QCOMPARE(written.at(2).toObject().value("name"), QJsonValue("n"));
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
