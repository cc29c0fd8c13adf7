#pragma once

#include "runoutcomes.h"

#include <QtQml/qqmlregistration.h>

// QML type "RunOutcomes": each workspace's tabs keep one.
struct RunOutcomesForeign
{
    Q_GADGET
    QML_FOREIGN(RunOutcomes)
    QML_NAMED_ELEMENT(RunOutcomes)
};
