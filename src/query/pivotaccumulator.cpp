/*
 * Keeps running totals of numbers, from which an aggregate is read without revisiting the values,
 * and orders pivot keys.
 */
#include "pivotaccumulator.h"

#include <cmath>

void PivotAccumulator::addNumber(double value)
{
    sum += value;
    // The first number replaces the initial zeros; otherwise 5 and 7 would give a minimum of 0.
    if (numeric == 0) {
        min = max = value;
    } else {
        min = std::min(min, value);
        max = std::max(max, value);
    }
    ++numeric;
}

QVariant pivotAggregate(const PivotAccumulator &a, const QString &agg)
{
    if (agg == QLatin1String("count"))
        return a.rows;
    if (a.numeric == 0)
        return QVariant::fromValue(nullptr);
    if (agg == QLatin1String("sum"))
        return a.sum;
    // Per number, not per row: 2 and 4 among three rows average 3.
    if (agg == QLatin1String("avg"))
        return a.sum / a.numeric;
    if (agg == QLatin1String("min"))
        return a.min;
    if (agg == QLatin1String("max"))
        return a.max;
    return QVariant::fromValue(nullptr);
}

bool pivotKeyLess(const QString &a, const QString &b)
{
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    aNumber = aNumber && std::isfinite(x);
    bNumber = bNumber && std::isfinite(y);
    if (aNumber && bNumber)
        return x < y;
    if (aNumber != bNumber)
        return aNumber;
    return a < b;
}
