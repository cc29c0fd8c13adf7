#include "serviceslots.h"

AppSettings *ServiceSlots::appSettings = nullptr;
LogManager *ServiceSlots::logManager = nullptr;
Startup *ServiceSlots::startup = nullptr;
