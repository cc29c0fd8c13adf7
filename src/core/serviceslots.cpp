/*
 * Defines the slots as null constants, so a read before they are filled yields null, not garbage.
 */
#include "serviceslots.h"

AppSettings *ServiceSlots::appSettings = nullptr;
ProfileManager *ServiceSlots::profileManager = nullptr;
LogManager *ServiceSlots::logManager = nullptr;
HistoryManager *ServiceSlots::historyManager = nullptr;
WorkspaceManager *ServiceSlots::workspaceManager = nullptr;
Appearance *ServiceSlots::appearance = nullptr;
Startup *ServiceSlots::startup = nullptr;
