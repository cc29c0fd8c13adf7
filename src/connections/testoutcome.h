#pragma once

#include <QString>

// The outcome of one connection test, carried from the pool thread through a
// QFuture.
struct TestOutcome
{
    bool success = false;
    QString message; // "Connection successful." or the driver's error text
};
