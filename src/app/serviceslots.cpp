/*
 * Gives the process-wide service pointers their storage, one definition for each slot the struct
 * declares. They are plain pointers, so nothing here creates or deletes a service.
 */
#include "serviceslots.h"

// A null constant is set before any constructor of a static object runs, so code that early reads
// null; the order of these lines doesn't matter.
AppSettings *ServiceSlots::appSettings = nullptr;
ProfileManager *ServiceSlots::profileManager = nullptr;
SshManager *ServiceSlots::sshManager = nullptr;
ThemeManager *ServiceSlots::themeManager = nullptr;
LogManager *ServiceSlots::logManager = nullptr;
ConnectionManager *ServiceSlots::connectionManager = nullptr;
QueryExecutor *ServiceSlots::queryExecutor = nullptr;
QueryRun *ServiceSlots::queryRun = nullptr;
HistoryManager *ServiceSlots::historyManager = nullptr;
HelpManager *ServiceSlots::helpManager = nullptr;
SnippetManager *ServiceSlots::snippetManager = nullptr;
SchemaSnapshotManager *ServiceSlots::schemaSnapshotManager = nullptr;
HealthAlertManager *ServiceSlots::healthAlertManager = nullptr;
ResultSnapshotManager *ServiceSlots::resultSnapshotManager = nullptr;
WorkspaceManager *ServiceSlots::workspaceManager = nullptr;
LiveShareServer *ServiceSlots::liveShareServer = nullptr;
AiClient *ServiceSlots::aiClient = nullptr;
DatabaseInspector *ServiceSlots::databaseInspector = nullptr;
MarkdownDoc *ServiceSlots::markdownDoc = nullptr;
CsvImporter *ServiceSlots::csvImporter = nullptr;
DockerDiscovery *ServiceSlots::dockerDiscovery = nullptr;
Appearance *ServiceSlots::appearance = nullptr;
// A slot added to the struct needs a definition here too, or code that uses it fails to link.
Startup *ServiceSlots::startup = nullptr;
