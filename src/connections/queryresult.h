#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The outcome of one SQL run: of a single statement on an adapter, or of a
// whole text on a query worker (which also fills execMs and fetchMs). Carried
// by value, also through QFuture.
struct QueryResult
{
    bool success = false;
    QString error;
    QStringList columns;
    QList<QVariantList> rows; // SQL NULL as a null QVariant
    int rowsAffected = 0;     // -1 where the driver cannot tell
    qint64 elapsedMs = 0;
    qint64 execMs = 0;
    qint64 fetchMs = 0;
    bool truncated = false;   // more rows existed than were kept
    bool cutForMemory = false; // truncated because the rest would not fit in memory
};
