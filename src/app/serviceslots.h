#pragma once

class AiClient;
class Appearance;
class AppSettings;
class ConnectionManager;
class CsvImporter;
class DatabaseInspector;
class DockerDiscovery;
class HealthAlertManager;
class HelpManager;
class HistoryManager;
class LiveShareServer;
class LogManager;
class MarkdownDoc;
class ProfileManager;
class QueryExecutor;
class QueryRun;
class ResultSnapshotManager;
class SchemaSnapshotManager;
class SnippetManager;
class SshManager;
class Startup;
class ThemeManager;
class WorkspaceManager;

// Process-wide addresses of the services that QML reaches as singletons.
// Filled by AppServices before any QML engine exists and cleared when the
// services go away; read by the singletons' providers.
struct ServiceSlots
{
    static AppSettings *appSettings;
    static ProfileManager *profileManager;
    static SshManager *sshManager;
    static ThemeManager *themeManager;
    static LogManager *logManager;
    static ConnectionManager *connectionManager;
    static QueryExecutor *queryExecutor;
    static QueryRun *queryRun;
    static HistoryManager *historyManager;
    static HelpManager *helpManager;
    static SnippetManager *snippetManager;
    static SchemaSnapshotManager *schemaSnapshotManager;
    static HealthAlertManager *healthAlertManager;
    static ResultSnapshotManager *resultSnapshotManager;
    static WorkspaceManager *workspaceManager;
    static LiveShareServer *liveShareServer;
    static AiClient *aiClient;
    static DatabaseInspector *databaseInspector;
    static MarkdownDoc *markdownDoc;
    static CsvImporter *csvImporter;
    static DockerDiscovery *dockerDiscovery;
    static Appearance *appearance;
    static Startup *startup;
};
