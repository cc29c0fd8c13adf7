#pragma once

class ConnectionManager;
class LogManager;
class Startup;

// Process-wide addresses of the services that QML reaches as singletons.
// Filled by AppServices before any QML engine exists and cleared when the
// services go away; read by the singletons' providers.
struct ServiceSlots
{
    static LogManager *logManager;
    static ConnectionManager *connectionManager;
    static Startup *startup;
};
