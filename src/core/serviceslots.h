#pragma once

class Appearance;
class AppSettings;
class HistoryManager;
class LogManager;
class ProfileManager;
class Startup;
class WorkspaceManager;

// Process-wide addresses of the services that QML reaches as singletons.
// Filled by AppServices before any QML engine exists and cleared when the
// services go away; read by the singletons' providers.
struct ServiceSlots
{
    static AppSettings *appSettings;
    static ProfileManager *profileManager;
    static LogManager *logManager;
    static HistoryManager *historyManager;
    static WorkspaceManager *workspaceManager;
    static Appearance *appearance;
    static Startup *startup;
};
