#pragma once

#include "resultmodel.h"

#include <QQmlEngine>

// A tab's result model reaches QML only as the pointer that
// QueryExecutor.tabResultModel returns; compiled QML still knows its
// properties and methods through this anonymous registration.
struct ResultModelForeign
{
    Q_GADGET
    QML_FOREIGN(ResultModel)
    QML_ANONYMOUS
};
