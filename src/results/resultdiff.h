#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The comparison of a baseline result with the current one, behind
// ResultModel::diffAgainst.
//
// Cells compare in one "diff form" that keeps its meaning through QML and
// JSON: a null cell is a real null (QVariant::fromValue(nullptr)), bytes are
// "\x" + lower-case hex, every other value its QVariant::toString(). So a
// 64-bit integer, a date or a blob kept in a QML property or in the snapshot
// store compares equal to the value it was taken from.
//
// Report: {columns, keyColumn, columnsMatch, summary {added, removed, changed,
// same}, differs, rows}; each row {status, key (keyed only), cells, before,
// changedCols}. Current rows come first in their order, then the removed
// baseline rows in baseline order.
class ResultDiff
{
public:
    // A cell in the diff form.
    static QVariant diffValue(const QVariant &value);
    static bool isNullCell(const QVariant &value);
    // "\u0001n" for a null cell, "\u0001v" + the diff text otherwise.
    static QString diffCellKey(const QVariant &value);
    // "(null)" for a null cell, the diff text otherwise; one per cell.
    static QStringList diffCellTexts(const QVariantList &row);

    // A key column outside 0 … current columns − 1 compares whole rows.
    // With a cap of 0 or more, the report's rows are the first cap + 1 and
    // the differing ones after them until cap + 1 rows differ (the summary
    // still counts every row); a negative cap lists every row.
    static QVariantMap compare(const QStringList &baselineColumns, const QVariantList &baselineRows,
                               const QStringList &currentColumns, const QList<QVariantList> &currentRows,
                               int keyColumn, int cap = -1);
};
