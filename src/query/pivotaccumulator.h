#pragma once

#include <QString>
#include <QVariant>

// One cell, row, column or grand total of ResultModel::pivot.
struct PivotAccumulator
{
    double sum = 0;
    double min = 0;
    double max = 0;
    int rows = 0;    // result rows that fell into it
    int numeric = 0; // finite numbers among their values

    void addNumber(double value);
};

// The aggregate of an accumulator: "count" its rows as an int; "sum", "avg",
// "min", "max" a double, or null (QVariant::fromValue(nullptr)) without a
// number; any other name null. Names compare exactly.
QVariant pivotAggregate(const PivotAccumulator &accumulator, const QString &agg);

// The order of pivot keys: texts that read as finite numbers first, by value,
// then the others (with "(null)", "nan" and "inf") by UTF-16 code units.
bool pivotKeyLess(const QString &a, const QString &b);
