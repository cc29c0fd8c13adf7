#pragma once

#include "aiclient.h"
#include "appearance.h"
#include "appsettings.h"
#include "connectionmanager.h"
#include "credentialstore.h"
#include "csvimporter.h"
#include "databaseinspector.h"
#include "dockerdiscovery.h"
#include "healthalertmanager.h"
#include "helpmanager.h"
#include "historymanager.h"
#include "livesharesrv.h"
#include "logmanager.h"
#include "markdowndoc.h"
#include "profilemanager.h"
#include "queryexecutor.h"
#include "queryrun.h"
#include "resultsnapshotmanager.h"
#include "schemasnapshotmanager.h"
#include "snippetmanager.h"
#include "sshmanager.h"
#include "thememanager.h"
#include "startup.h"
#include "workspacemanager.h"

#include <QStringList>

#include <functional>

// Every back-end service, created once in a fixed order (each receiver after
// what it is given) and destroyed in the reverse order. Start-up and the
// end-to-end tests both build the application through this object, so the
// links between services and the singleton slots are made in one place.
class AppServices
{
public:
    explicit AppServices(const QStringList &arguments);

    // The executor's run signals to the Live Share server, as the program
    // links them; also used by suites that build the two on their own.
    static void linkLiveShare(QueryExecutor &executor, LiveShareServer &server);
    // The names of the connections whose safety profile forbids Live Share;
    // `profileOf` gives a connection's profile by id.
    using ProfileLookup = std::function<QVariantMap(const QString &)>;
    static QStringList shareBlockedConnections(const ProfileLookup &profileOf,
                                               const QList<ConnectionParams> &connections);
    ~AppServices();

    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    CredentialStore &credentialStore() { return m_credentialStore; }
    AppSettings &appSettings() { return m_appSettings; }
    ProfileManager &profileManager() { return m_profileManager; }
    SshManager &sshManager() { return m_sshManager; }
    ThemeManager &themeManager() { return m_themeManager; }
    LogManager &logManager() { return m_logManager; }
    ConnectionManager &connectionManager() { return m_connectionManager; }
    QueryExecutor &queryExecutor() { return m_queryExecutor; }
    HistoryManager &historyManager() { return m_historyManager; }
    QueryRun &queryRun() { return m_queryRun; }
    HelpManager &helpManager() { return m_helpManager; }
    SnippetManager &snippetManager() { return m_snippetManager; }
    SchemaSnapshotManager &schemaSnapshotManager() { return m_schemaSnapshotManager; }
    HealthAlertManager &healthAlertManager() { return m_healthAlertManager; }
    ResultSnapshotManager &resultSnapshotManager() { return m_resultSnapshotManager; }
    WorkspaceManager &workspaceManager() { return m_workspaceManager; }
    LiveShareServer &liveShareServer() { return m_liveShareServer; }
    AiClient &aiClient() { return m_aiClient; }
    DatabaseInspector &databaseInspector() { return m_databaseInspector; }
    MarkdownDoc &markdownDoc() { return m_markdownDoc; }
    CsvImporter &csvImporter() { return m_csvImporter; }
    DockerDiscovery &dockerDiscovery() { return m_dockerDiscovery; }
    Appearance &appearance() { return m_appearance; }
    Startup &startup() { return m_startup; }

private:
    void linkSettings();

    // Members are constructed in declaration order and destroyed in reverse:
    // keep them in the order of creation.
    CredentialStore m_credentialStore;     // 1: stays inside the back end
    AppSettings m_appSettings;             // 2
    ProfileManager m_profileManager;       // 3
    SshManager m_sshManager;               // 4: given the credential store
    ThemeManager m_themeManager;           // 5
    LogManager m_logManager;               // 6
    ConnectionManager m_connectionManager; // 7
    QueryExecutor m_queryExecutor;         // 8
    HistoryManager m_historyManager;       // 9
    // Not numbered either: the run of a tab's text, given the executor, the
    // connections, the profiles, the history and the settings.
    QueryRun m_queryRun;
    HelpManager m_helpManager;             // 10
    SnippetManager m_snippetManager;       // 11
    SchemaSnapshotManager m_schemaSnapshotManager; // 12
    HealthAlertManager m_healthAlertManager;       // 13: given the log
    ResultSnapshotManager m_resultSnapshotManager; // 14
    WorkspaceManager m_workspaceManager;   // 15
    LiveShareServer m_liveShareServer;     // 16
    AiClient m_aiClient;                   // 17: given the credential store and the log
    DatabaseInspector m_databaseInspector; // 18
    MarkdownDoc m_markdownDoc;             // 19
    CsvImporter m_csvImporter;             // 20
    DockerDiscovery m_dockerDiscovery;     // 21
    // Not one of the numbered services: the desktop colour scheme for the
    // window, made just before Startup, which stays the last.
    Appearance m_appearance;
    Startup m_startup;                     // 22
};
