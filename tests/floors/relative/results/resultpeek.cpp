// A floor reaching into the one above it by relative path, which the
// include folders alone would not stop.
#include "../query/queryexecutor.h"
#include "resultmodel.h"
