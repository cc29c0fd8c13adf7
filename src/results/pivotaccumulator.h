#pragma once

#include "exactfigures.h"

#include <QString>
#include <QVariant>

// One cell, row, column or grand total of ResultModel::pivot. Its figures
// are kept as doubles and, while every number is an integer or a plain
// decimal, on the digits as well: a cell holding an exact decimal or an
// integer past 2^53 gives its sum, mean, min and max as their exact texts.
struct PivotAccumulator
{
    double sum = 0;
    double min = 0;
    double max = 0;
    int rows = 0;    // result rows that fell into it
    int numeric = 0; // finite numbers among their values
    ExactFigures exact;
    bool exactPossible = true; // no number but integers and plain decimals
    bool exactWanted = false;  // an exact decimal or a wide integer among them

    // A finite number, `value` as a double, read from `source` (a cell of
    // the result: an integer, an exact decimal, a double or a text).
    void addNumber(double value, const QVariant &source = QVariant());
};

// The aggregate of an accumulator: "count" its rows as an int; "sum", "avg",
// "min", "max" a double, or the exact text where the accumulator holds one
// (see above), or null (QVariant::fromValue(nullptr)) without a number; any
// other name null. Names compare exactly.
QVariant pivotAggregate(const PivotAccumulator &accumulator, const QString &agg);

// The order of pivot keys: texts that read as finite numbers first, by value,
// then the others (with "(null)", "nan" and "inf") by UTF-16 code units.
bool pivotKeyLess(const QString &a, const QString &b);
