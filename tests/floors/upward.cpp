// Built against the ground floor's include folders only: naming a header of
// a floor above must not compile.
#include "queryexecutor.h"
