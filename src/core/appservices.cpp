#include "appservices.h"

#include "serviceslots.h"

AppServices::AppServices(const QStringList &arguments)
{
    // Links between services are made here, before any QML object exists, so
    // that services hear these signals before any QML handler does.

    m_startup.setSql(Startup::sqlFromArguments(arguments));

    ServiceSlots::logManager = &m_logManager;
    ServiceSlots::startup = &m_startup;
}

AppServices::~AppServices()
{
    ServiceSlots::logManager = nullptr;
    ServiceSlots::startup = nullptr;
}
