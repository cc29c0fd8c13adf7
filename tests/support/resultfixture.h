#pragma once

#include "queryresult.h"

// A successful result of the given columns and rows, as a run hands it over.
inline QueryResult resultOf(const QStringList &columns, const QList<QVariantList> &rows)
{
    QueryResult r;
    r.success = true;
    r.columns = columns;
    r.rows = rows;
    return r;
}
