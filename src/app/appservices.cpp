#include "appservices.h"

#include "databaseadapter.h"
#include "serviceslots.h"
#include "storeconnection.h"

void AppServices::linkLiveShare(QueryExecutor &executor, LiveShareServer &server)
{
    QObject::connect(&executor, &QueryExecutor::executionStarted, &server, &LiveShareServer::onExecutionStarted);
    QObject::connect(&executor, &QueryExecutor::executionFinished, &server, &LiveShareServer::onExecutionFinished);
    QObject::connect(&executor, &QueryExecutor::executionError, &server, &LiveShareServer::onExecutionError);
    QObject::connect(&executor, &QueryExecutor::resultsReady, &server, &LiveShareServer::onResultsReady);
}

AppServices::AppServices(const QStringList &arguments)
    : m_sshManager(&m_credentialStore)
    , m_connectionManager(&m_credentialStore, &m_sshManager, &m_logManager)
    , m_queryExecutor(&m_connectionManager, &m_logManager)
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
        DatabaseAdapter *adapter = m_connectionManager.adapter(connectionName);
        return adapter ? adapter->driverName() : QString();
    });
    // The viewer limit follows its setting.
    m_liveShareServer.setMaxViewers(m_appSettings.liveShareMaxViewers());
    QObject::connect(&m_appSettings, &AppSettings::liveShareMaxViewersChanged, &m_liveShareServer,
                     [this] { m_liveShareServer.setMaxViewers(m_appSettings.liveShareMaxViewers()); });
    QObject::connect(&m_connectionManager, &ConnectionManager::connectionRenamed, &m_workspaceManager,
                     &WorkspaceManager::renameConnectionReferences);

    m_startup.setSql(Startup::sqlFromArguments(arguments));
    QStringList notices;
    for (const QString &problem : {StoreConnection::problem(), m_connectionManager.loadProblem()}) {
        if (!problem.isEmpty())
            notices << problem;
    }
    m_startup.setNotices(notices);

    ServiceSlots::appSettings = &m_appSettings;
    ServiceSlots::profileManager = &m_profileManager;
    ServiceSlots::sshManager = &m_sshManager;
    ServiceSlots::themeManager = &m_themeManager;
    ServiceSlots::logManager = &m_logManager;
    ServiceSlots::connectionManager = &m_connectionManager;
    ServiceSlots::queryExecutor = &m_queryExecutor;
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
    ServiceSlots::appSettings = nullptr;
    ServiceSlots::profileManager = nullptr;
    ServiceSlots::sshManager = nullptr;
    ServiceSlots::themeManager = nullptr;
    ServiceSlots::logManager = nullptr;
    ServiceSlots::connectionManager = nullptr;
    ServiceSlots::queryExecutor = nullptr;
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
