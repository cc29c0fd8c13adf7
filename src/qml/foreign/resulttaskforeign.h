#pragma once

#include "resulttask.h"

#include <QQmlEngine>

// A pane makes its own task, so that the analyses of two panes never
// supersede each other.
struct ResultTaskForeign
{
    Q_GADGET
    QML_FOREIGN(ResultTask)
    QML_NAMED_ELEMENT(ResultTask)
};
