// The settings that configure a service reach it from the composition root,
// with no screen or QML engine made: what the settings page writes is what
// the history, the AI client, the executor and the Live Share server use.
#include "appservices.h"
#include "testmain.h"

#include <QSettings>
#include <QTemporaryDir>

// Changes settings, profiles and connections through the managers of a real AppServices and reads
// the effect back from the services that depend on them. The first case covers plain settings. The
// next two follow a profile's allowLiveShare flag to the Live Share server's list of blocked
// connections, once with readable profiles and once with a broken store. The table-driven case
// calls the function that computes such a list directly, with no services built. Settings and
// connections may persist between cases, so the checks avoid relying on an empty store.
class TestServiceLinks : public QObject
{
    Q_OBJECT

private slots:
    void settingsReachServicesWithoutScreens()
    {
        AppServices services({QStringLiteral("vorla")});
        AppSettings &settings = services.appSettings();

        // Start-up values are applied before anything changes.
        QCOMPARE(services.historyManager().limit(), settings.historyLimit());
        QCOMPARE(services.queryExecutor().rowLimit(), settings.queryLimit());
        QCOMPARE(services.aiClient().provider(), settings.aiProvider());
        QCOMPARE(services.liveShareServer().allowDownload(), settings.liveShareAllowDownload());

        // Each setter is followed at once by its check with no event loop in between, so the links
        // must deliver the value before the setter returns.
        settings.setHistoryLimit(37);
        QCOMPARE(services.historyManager().limit(), 37);
        settings.setQueryLimit(4321);
        QCOMPARE(services.queryExecutor().rowLimit(), 4321);
        settings.setAiProvider(QStringLiteral("ollama"));
        settings.setAiModel(QStringLiteral("llama3"));
        settings.setAiOllamaUrl(QStringLiteral("http://127.0.0.1:11434"));
        QCOMPARE(services.aiClient().provider(), QStringLiteral("ollama"));
        QCOMPARE(services.aiClient().model(), QStringLiteral("llama3"));
        QCOMPARE(services.aiClient().ollamaUrl(), QStringLiteral("http://127.0.0.1:11434"));
        // Inverts whatever value is stored, so the setter makes a real change on each run.
        const bool allow = !settings.liveShareAllowDownload();
        settings.setLiveShareAllowDownload(allow);
        QCOMPARE(services.liveShareServer().allowDownload(), allow);
    }

    // Three connections differ only in their profile: one that forbids sharing, one that allows
    // it, and none. Only the first may be blocked.
    void sharingForbiddenByProfileBlocksItsConnections()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AppServices services({QStringLiteral("vorla")});
        ProfileManager &profiles = services.profileManager();
        profiles.addProfile({{QStringLiteral("name"), QStringLiteral("No sharing")},
                             {QStringLiteral("allowLiveShare"), false}});
        profiles.addProfile({{QStringLiteral("name"), QStringLiteral("Sharing")},
                             {QStringLiteral("allowLiveShare"), true}});
        // The manager's own ids are read back here. Earlier profiles may already be stored, so the
        // two new ones are found from the end: the forbidding one is second to last, the allowing
        // one last.
        const QString closedId = profiles.profiles().at(profiles.profiles().size() - 2).toMap().value("id").toString();
        const QString openId = profiles.profiles().last().toMap().value("id").toString();

        const auto add = [&](const QString &name, const QString &profileId) {
            services.connectionManager().addConnection({{QStringLiteral("name"), name},
                                                        {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                                        {QStringLiteral("database"), dir.filePath(name + ".db")},
                                                        {QStringLiteral("profileId"), profileId}});
        };
        add(QStringLiteral("closed"), closedId);
        add(QStringLiteral("open"), openId);
        add(QStringLiteral("plain"), QString());
        // Retried because the list may settle only after events have run. Comparing the whole list
        // also proves that "open" and "plain" are absent.
        QTRY_COMPARE(services.liveShareServer().blockedConnections(), QStringList{QStringLiteral("closed")});

        // Allowing it again unblocks the connection at once.
        profiles.updateProfile(closedId, {{QStringLiteral("name"), QStringLiteral("No sharing")},
                                          {QStringLiteral("allowLiveShare"), true}});
        // No retry here: the list has to be empty as soon as updateProfile() returns.
        QCOMPARE(services.liveShareServer().blockedConnections(), QStringList{});
    }

    // A profile that cannot be read fails closed: its connections are kept
    // out of Live Share from start-up on.
    void unreadableProfileBlocksSharing()
    {
        {
            // Written and synced before AppServices is built, so the broken text is already in the
            // store at start-up.
            QSettings settings;
            // The closing bracket of the array is missing, so the text does not parse. The profile
            // inside would allow sharing, which shows that the block comes from the failed read
            // and not from the flag.
            settings.setValue(QStringLiteral("profiles"), QStringLiteral(R"([{"id":"p1","allowLiveShare":true})"));
            settings.sync();
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AppServices services({QStringLiteral("vorla")});
        services.connectionManager().addConnection({{QStringLiteral("name"), QStringLiteral("prod")},
                                                    {QStringLiteral("driver"), QStringLiteral("QSQLITE")},
                                                    {QStringLiteral("database"), dir.filePath("p.db")},
                                                    {QStringLiteral("profileId"), QStringLiteral("p1")}});
        // Every connection with a profile is blocked (the store may hold some
        // from the cases before); one without a profile is not.
        QTRY_VERIFY(services.liveShareServer().blockedConnections().contains(QStringLiteral("prod")));
        QVERIFY(!services.liveShareServer().blockedConnections().contains(QStringLiteral("plain")));
        // Takes the broken text out of the store again, so that it does not affect whatever reads
        // the profiles next.
        QSettings().remove(QStringLiteral("profiles"));
    }

    void blockedNames_data()
    {
        QTest::addColumn<QVariantList>("profiles");
        QTest::addColumn<QVariantList>("connections");
        QTest::addColumn<QStringList>("blocked");
        // An invalid QVariant leaves the key out altogether, which is a different case from a
        // stored false.
        const auto profile = [](const QString &id, const QVariant &allow) {
            QVariantMap p{{QStringLiteral("id"), id}};
            if (allow.isValid())
                p.insert(QStringLiteral("allowLiveShare"), allow);
            return QVariant(p);
        };
        const auto conn = [](const QString &name, const QString &profileId) {
            return QVariant(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("profileId"), profileId}});
        };
        QTest::newRow("no profiles") << QVariantList{} << QVariantList{conn("a", "")} << QStringList{};
        QTest::newRow("profile without the key allows")
            << QVariantList{profile("p", QVariant())} << QVariantList{conn("a", "p")} << QStringList{};
        // a and c use p, which forbids; b uses q, which allows. The result is a, c, in the order
        // of the connections.
        QTest::newRow("forbidding profile")
            << QVariantList{profile("p", false), profile("q", true)}
            << QVariantList{conn("a", "p"), conn("b", "q"), conn("c", "p")} << QStringList{"a", "c"};
        // An id that matches no profile gives an empty map from the lookup, and that counts as
        // allowed, unlike a store that cannot be read.
        QTest::newRow("unknown profile id") << QVariantList{profile("p", false)} << QVariantList{conn("a", "x")}
                                            << QStringList{};
        // The lookup below would find this forbidding profile for an empty id, so the function
        // must pass over connections without a profile id before it trusts a lookup.
        QTest::newRow("empty ids never match") << QVariantList{profile("", false)} << QVariantList{conn("a", "")}
                                               << QStringList{};
    }

    void blockedNames()
    {
        QFETCH(QVariantList, profiles);
        QFETCH(QVariantList, connections);
        QFETCH(QStringList, blocked);
        // Stands in for the profile manager: the first profile with the id, or an empty map when
        // there is none.
        const auto lookup = [&](const QString &id) {
            for (const QVariant &p : profiles)
                if (p.toMap().value(QStringLiteral("id")).toString() == id)
                    return p.toMap();
            return QVariantMap();
        };
        // The maps go through ConnectionManager's own conversion, so the cases also depend on its
        // reading of the name and profileId keys.
        QList<ConnectionParams> records;
        for (const QVariant &c : std::as_const(connections))
            records << ConnectionManager::paramsFromMap(c.toMap());
        QCOMPARE(AppServices::shareBlockedConnections(lookup, records), blocked);
    }
};

VORLA_TEST_MAIN(TestServiceLinks)
#include "tst_servicelinks.moc"
