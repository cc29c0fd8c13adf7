#include "appservices.h"

#include "serviceslots.h"

AppServices::AppServices(const QStringList &arguments)
    : m_workspaceManager(QString())
{
    // Links between services are made here, before any QML object exists, so
    // that services hear these signals before any QML handler does.

    m_startup.setSql(Startup::sqlFromArguments(arguments));

    ServiceSlots::appSettings = &m_appSettings;
    ServiceSlots::profileManager = &m_profileManager;
    ServiceSlots::logManager = &m_logManager;
    ServiceSlots::historyManager = &m_historyManager;
    ServiceSlots::workspaceManager = &m_workspaceManager;
    ServiceSlots::appearance = &m_appearance;
    ServiceSlots::startup = &m_startup;
}

AppServices::~AppServices()
{
    ServiceSlots::appSettings = nullptr;
    ServiceSlots::profileManager = nullptr;
    ServiceSlots::logManager = nullptr;
    ServiceSlots::historyManager = nullptr;
    ServiceSlots::workspaceManager = nullptr;
    ServiceSlots::appearance = nullptr;
    ServiceSlots::startup = nullptr;
}
