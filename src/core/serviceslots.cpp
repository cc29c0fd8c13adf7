#include "serviceslots.h"

LogManager *ServiceSlots::logManager = nullptr;
ConnectionManager *ServiceSlots::connectionManager = nullptr;
Startup *ServiceSlots::startup = nullptr;
