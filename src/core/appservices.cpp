#include "appservices.h"

#include "serviceslots.h"

AppServices::AppServices(const QStringList &arguments)
    // The SSH service (row 4) joins here once it exists; until then every
    // connection opens directly.
    : m_connectionManager(&m_credentialStore, nullptr, &m_logManager)
{
    // Links between services are made here, before any QML object exists, so
    // that services hear these signals before any QML handler does.

    m_startup.setSql(Startup::sqlFromArguments(arguments));

    ServiceSlots::logManager = &m_logManager;
    ServiceSlots::connectionManager = &m_connectionManager;
    ServiceSlots::startup = &m_startup;
}

AppServices::~AppServices()
{
    ServiceSlots::logManager = nullptr;
    ServiceSlots::connectionManager = nullptr;
    ServiceSlots::startup = nullptr;
}
