#include "serviceslots.h"

LogManager *ServiceSlots::logManager = nullptr;
Startup *ServiceSlots::startup = nullptr;
