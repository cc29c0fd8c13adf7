// Built against the ground floor's include folders: its own headers compile.
#include "appsettings.h"
