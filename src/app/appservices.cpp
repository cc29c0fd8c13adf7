/*
 * Creates the back-end services as members, joins them by signals and puts their addresses into
 * the ServiceSlots pointers. The constructor builds the services from one another, makes the
 * links, hands the start-up SQL and load problems to m_startup and fills the slots last.
 * linkSettings pushes settings into the services once and again at each change, and feeds the
 * server the names found by shareBlockedConnections. The destructor empties the slots before any
 * member goes.
 */
#include "appservices.h"

#include "databaseadapter.h"
#include "serviceslots.h"
#include "storeconnection.h"


// Call it once per pair: a second call would connect the signals again and the server would handle
// each event twice. The server is also the context of the cancellation lambda, so Qt drops that
// link when the server is destroyed.
void AppServices::linkLiveShare(QueryExecutor &executor, LiveShareServer &server)
{
    QObject::connect(&executor, &QueryExecutor::executionStarted, &server, &LiveShareServer::onExecutionStarted);
    QObject::connect(&executor, &QueryExecutor::executionFinished, &server, &LiveShareServer::onExecutionFinished);
    QObject::connect(&executor, &QueryExecutor::executionError, &server, &LiveShareServer::onExecutionError);
    // Viewers are told of a stopped run as before, in the executor's words.
    QObject::connect(&executor, &QueryExecutor::executionCancelled, &server,
                     [&server] { server.onExecutionError(QStringLiteral("Query cancelled.")); });
    QObject::connect(&executor, &QueryExecutor::resultsReady, &server, &LiveShareServer::onResultsReady);
}

QStringList AppServices::shareBlockedConnections(const ProfileLookup &profileOf,
                                                 const QList<ConnectionParams> &connections)
{
    // Looked up per connection, so that a profile that could not be read
    // (which forbids sharing) counts too; a profile without the key allows it.
    QStringList blocked;
    for (const ConnectionParams &connection : connections) {
        if (connection.profileId.isEmpty())
            continue;
        const QVariantMap profile = profileOf(connection.profileId);
        // Sharing is forbidden only by a key that is there and reads false. Of A with no profile,
        // B with false and C without the key, the result is just B, by name.
        if (profile.contains(QStringLiteral("allowLiveShare")) && !profile.value(QStringLiteral("allowLiveShare")).toBool())
            blocked << connection.name;
    }
    return blocked;
}

void AppServices::linkSettings()
{
    // Settings that configure a service hold from start-up on, whichever
    // screen is open (or none): the screens only read and write the settings.
    const auto historyLimit = [this] { m_historyManager.setLimit(m_appSettings.historyLimit()); };
    const auto rowLimit = [this] { m_queryExecutor.setRowLimit(m_appSettings.queryLimit()); };
    // A change of one AI setting hands over all three, so one function serves the three signals.
    const auto ai = [this] {
        m_aiClient.setProvider(m_appSettings.aiProvider());
        m_aiClient.setModel(m_appSettings.aiModel());
        m_aiClient.setOllamaUrl(m_appSettings.aiOllamaUrl());
    };
    const auto allowDownload = [this] { m_liveShareServer.setAllowDownload(m_appSettings.liveShareAllowDownload()); };
    // Rebuilt in full from the current profiles and connections at each change of either, so a
    // lifted ban or a removed connection drops out without extra bookkeeping.
    const auto blocked = [this] {
        m_liveShareServer.setBlockedConnections(
            shareBlockedConnections([this](const QString &id) { return m_profileManager.profile(id); },
                                    m_connectionManager.records()));
    };
    // The change signals tell only of later changes, so each value is handed over once here.
    historyLimit();
    rowLimit();
    ai();
    allowDownload();
    blocked();
    QObject::connect(&m_appSettings, &AppSettings::historyLimitChanged, &m_historyManager, historyLimit);
    QObject::connect(&m_appSettings, &AppSettings::queryLimitChanged, &m_queryExecutor, rowLimit);
    QObject::connect(&m_appSettings, &AppSettings::aiProviderChanged, &m_aiClient, ai);
    QObject::connect(&m_appSettings, &AppSettings::aiModelChanged, &m_aiClient, ai);
    QObject::connect(&m_appSettings, &AppSettings::aiOllamaUrlChanged, &m_aiClient, ai);
    QObject::connect(&m_appSettings, &AppSettings::liveShareAllowDownloadChanged, &m_liveShareServer, allowDownload);
    // The server is the context object and is declared after both managers, so it is destroyed
    // first and this link ends before the managers the lambda reads are gone.
    QObject::connect(&m_profileManager, &ProfileManager::profilesChanged, &m_liveShareServer, blocked);
    QObject::connect(&m_connectionManager, &ConnectionManager::connectionsChanged, &m_liveShareServer, blocked);
}

// Members are built in the header's order, whatever the order of this list. A service whose
// address is passed on must be declared above its receiver, or the receiver's constructor would
// get a pointer to an object not yet built.
AppServices::AppServices(const QStringList &arguments)
    : m_sshManager(&m_credentialStore)
    , m_connectionManager(&m_credentialStore, &m_sshManager, &m_logManager)
    , m_queryExecutor(&m_connectionManager, &m_logManager)
    , m_queryRun(&m_queryExecutor, &m_connectionManager, &m_profileManager, &m_historyManager, &m_appSettings)
    , m_snippetManager(QString())
    , m_schemaSnapshotManager(QString())
    , m_healthAlertManager(&m_logManager, QString())
    , m_resultSnapshotManager(QString())
    , m_workspaceManager(QString())
    , m_aiClient(&m_credentialStore, &m_logManager)
    , m_databaseInspector(&m_connectionManager)
{
    // Links between services are made here, before any QML object exists, so
    // that services hear these signals before any QML handler does.

    linkLiveShare(m_queryExecutor, m_liveShareServer);
    // The viewers' copy of a run's SQL is masked in its connection's dialect.
    m_liveShareServer.setDriverLookup([this](const QString &connectionName) {
        // The adapter is looked up at each call and not kept; a connection without one gives an
        // empty driver name.
        DatabaseAdapter *adapter = m_connectionManager.adapter(connectionName);
        return adapter ? adapter->driverName() : QString();
    });
    // The viewer limit follows its setting.
    m_liveShareServer.setMaxViewers(m_appSettings.liveShareMaxViewers());
    QObject::connect(&m_appSettings, &AppSettings::liveShareMaxViewersChanged, &m_liveShareServer,
                     [this] { m_liveShareServer.setMaxViewers(m_appSettings.liveShareMaxViewers()); });
    QObject::connect(&m_connectionManager, &ConnectionManager::connectionRenamed, &m_workspaceManager,
                     &WorkspaceManager::renameConnectionReferences);
    linkSettings();

    m_startup.setSql(Startup::sqlFromArguments(arguments));
    QStringList notices;
    // The order of this list is the order of the notices. If only the profiles and the themes
    // report a problem, two notices result, the profiles' first.
    for (const QString &problem : {StoreConnection::problem(), m_appSettings.loadProblem(),
                                   m_profileManager.loadProblem(), m_sshManager.loadProblem(),
                                   m_themeManager.loadProblem(), m_connectionManager.loadProblem()}) {
        if (!problem.isEmpty())
            notices << problem;
    }
    m_startup.setNotices(notices);

    // Plain pointers to members, without ownership, set once every link is made. A second
    // AppServices would redirect them, and the first of the two to be destroyed would clear them
    // for both.
    ServiceSlots::appSettings = &m_appSettings;
    ServiceSlots::profileManager = &m_profileManager;
    ServiceSlots::sshManager = &m_sshManager;
    ServiceSlots::themeManager = &m_themeManager;
    ServiceSlots::logManager = &m_logManager;
    ServiceSlots::connectionManager = &m_connectionManager;
    ServiceSlots::queryExecutor = &m_queryExecutor;
    ServiceSlots::queryRun = &m_queryRun;
    ServiceSlots::historyManager = &m_historyManager;
    ServiceSlots::helpManager = &m_helpManager;
    ServiceSlots::snippetManager = &m_snippetManager;
    ServiceSlots::schemaSnapshotManager = &m_schemaSnapshotManager;
    ServiceSlots::healthAlertManager = &m_healthAlertManager;
    ServiceSlots::resultSnapshotManager = &m_resultSnapshotManager;
    ServiceSlots::workspaceManager = &m_workspaceManager;
    ServiceSlots::liveShareServer = &m_liveShareServer;
    ServiceSlots::aiClient = &m_aiClient;
    ServiceSlots::databaseInspector = &m_databaseInspector;
    ServiceSlots::markdownDoc = &m_markdownDoc;
    ServiceSlots::csvImporter = &m_csvImporter;
    ServiceSlots::dockerDiscovery = &m_dockerDiscovery;
    ServiceSlots::appearance = &m_appearance;
    ServiceSlots::startup = &m_startup;
}

AppServices::~AppServices()
{
    // This body runs before the members are destroyed, so a late reader finds null and not a
    // dangling pointer. A slot added in the constructor must be cleared here too.
    ServiceSlots::appSettings = nullptr;
    ServiceSlots::profileManager = nullptr;
    ServiceSlots::sshManager = nullptr;
    ServiceSlots::themeManager = nullptr;
    ServiceSlots::logManager = nullptr;
    ServiceSlots::connectionManager = nullptr;
    ServiceSlots::queryExecutor = nullptr;
    ServiceSlots::queryRun = nullptr;
    ServiceSlots::historyManager = nullptr;
    ServiceSlots::helpManager = nullptr;
    ServiceSlots::snippetManager = nullptr;
    ServiceSlots::schemaSnapshotManager = nullptr;
    ServiceSlots::healthAlertManager = nullptr;
    ServiceSlots::resultSnapshotManager = nullptr;
    ServiceSlots::workspaceManager = nullptr;
    ServiceSlots::liveShareServer = nullptr;
    ServiceSlots::aiClient = nullptr;
    ServiceSlots::databaseInspector = nullptr;
    ServiceSlots::markdownDoc = nullptr;
    ServiceSlots::csvImporter = nullptr;
    ServiceSlots::dockerDiscovery = nullptr;
    ServiceSlots::appearance = nullptr;
    ServiceSlots::startup = nullptr;
}
