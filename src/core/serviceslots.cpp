#include "serviceslots.h"

ProfileManager *ServiceSlots::profileManager = nullptr;
LogManager *ServiceSlots::logManager = nullptr;
HistoryManager *ServiceSlots::historyManager = nullptr;
WorkspaceManager *ServiceSlots::workspaceManager = nullptr;
Startup *ServiceSlots::startup = nullptr;
