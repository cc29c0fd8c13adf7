/*
 * Keeps the running figures of one pivot cell or total, reads an aggregate out of them, and orders
 * the pivot's keys. Each number goes into double totals and, while its type allows, into exact
 * ones; two flags set on the way decide which of them an aggregate reports.
 */
#include "pivotaccumulator.h"

#include "resultcells_p.h"

#include <cmath>

using namespace resultcells;

void PivotAccumulator::addNumber(double value, const QVariant &source)
{
    sum += value;
    if (numeric == 0) {
        // The first number seeds both bounds; their initial 0 would otherwise be the minimum of 5
        // and 7.
        min = max = value;
    } else {
        min = std::min(min, value);
        max = std::max(max, value);
    }
    ++numeric;
    // Once a number could not be added exactly, the digits lack it, so only the doubles go on.
    if (!exactPossible)
        return;
    switch (source.typeId()) {
    case QMetaType::Int:
        exact.addInteger(*static_cast<const int *>(source.constData()));
        return;
    case QMetaType::UInt:
        exact.addUnsigned(*static_cast<const uint *>(source.constData()));
        return;
    case QMetaType::LongLong:
        exact.addInteger(*static_cast<const qlonglong *>(source.constData()));
        exactWanted = exactWanted || isWideInteger(source);
        return;
    case QMetaType::ULongLong:
        exact.addUnsigned(*static_cast<const qulonglong *>(source.constData()));
        exactWanted = exactWanted || isWideInteger(source);
        return;
    case QMetaType::QString:
        exactPossible = exact.addDecimal(*static_cast<const QString *>(source.constData()));
        return;
    default:
        break;
    }
    if (const QString *text = ExactNumber::textOf(source)) {
        exactPossible = exact.addDecimal(*text);
        exactWanted = true;
        return;
    }
    exactPossible = false;
}

QVariant pivotAggregate(const PivotAccumulator &a, const QString &agg)
{
    if (agg == QLatin1String("count"))
        return a.rows;
    if (a.numeric == 0)
        return QVariant::fromValue(nullptr);
    // Texts, so that no double (a script number included) rounds them.
    const bool exact = a.exactPossible && a.exactWanted;
    if (agg == QLatin1String("sum"))
        return exact ? QVariant(a.exact.sum()) : QVariant(a.sum);
    // The double mean divides by the numbers, not the rows: 4, 8 and a NULL give 6.
    if (agg == QLatin1String("avg"))
        return exact ? QVariant(a.exact.mean()) : QVariant(a.sum / a.numeric);
    if (agg == QLatin1String("min"))
        return exact ? QVariant(a.exact.low()) : QVariant(a.min);
    if (agg == QLatin1String("max"))
        return exact ? QVariant(a.exact.high()) : QVariant(a.max);
    return QVariant::fromValue(nullptr);
}

bool pivotKeyLess(const QString &a, const QString &b)
{
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    // A NaN compares false with everything, which would break the strict order a sort needs.
    aNumber = aNumber && std::isfinite(x);
    bNumber = bNumber && std::isfinite(y);
    // By value "9" precedes "10", and "1" and "1.0" tie.
    if (aNumber && bNumber)
        return x < y;
    if (aNumber != bNumber)
        return aNumber;
    return a < b;
}
