#include "serviceslots.h"

Startup *ServiceSlots::startup = nullptr;
