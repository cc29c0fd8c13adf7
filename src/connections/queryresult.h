#pragma once

#include "cellstore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Where a result column comes from, as the driver reports it: a column of a
// table (schema only on PostgreSQL), or all empty for an expression, a view's
// column, or a driver that does not say.
struct ColumnOrigin
{
    QString schema;
    QString table;
    QString column;
};

// The outcome of one SQL run: of a single statement on an adapter, or of a
// whole text on a query worker (which also fills execMs and fetchMs). Carried
// by value, also through QFuture.
//
// An adapter hands its (small) rows as value lists in `rows`; a query worker
// holds its rows in `cells`, compactly, and leaves `rows` empty (valueRows
// builds the lists from either).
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
    QList<ColumnOrigin> origins; // per column on a query worker's result, else empty
    bool connectionLost = false; // failed because the server ended the session
    bool cancelled = false;      // stopped on request: the flag, or the server's answer to a cancel
    CellStore cells;

    qsizetype rowCount() const { return cells.rowCount() ? cells.rowCount() : rows.size(); }
    QList<QVariantList> valueRows() const { return cells.rowCount() ? cells.toRows() : rows; }
    // The rows as a store: `cells`, or one made from `rows`.
    CellStore cellStore() const
    {
        return cells.columnCount() ? cells : CellStore::fromRows(int(columns.size()), rows);
    }
};
