// The analyses of ResultModel: column values and texts, numeric columns, the
// column profile, the pivot, the data-quality checks, and the snapshot and
// diff, all over the rows in view.
#include "resultmodel.h"

#include "exactfigures.h"
#include "pivotaccumulator.h"
#include "resultcells_p.h"
#include "resultdiff.h"
#include "textcounter.h"
#include "workpool.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

using namespace resultcells;

namespace {

const QString kNullKey = QStringLiteral("(null)");
// Backtracking steps one value of a "matches" check may take.
constexpr int kMatchStepLimit = 100000;
// From this many cells in view the profile's columns are worked out in
// parallel.
constexpr qint64 kParallelProfileCells = 200000;

QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

bool isNullCell(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// A finite number read from a text.
bool finiteNumber(QStringView text, double *number)
{
    bool ok = false;
    *number = textToDouble(text, &ok);
    return ok && std::isfinite(*number);
}

// The display text as a QString, shared where the value holds one.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    return ResultModel::displayText(value);
}

// The number of QVariant::toString() (not the display text), as the pivot
// and numericColumns read values.
bool stringNumber(const QVariant &value, double *number)
{
    if (isNumber(value)) {
        *number = numberOf(value);
        return std::isfinite(*number);
    }
    if (value.typeId() == QMetaType::QString)
        return finiteNumber(*static_cast<const QString *>(value.constData()), number);
    return finiteNumber(value.toString(), number);
}

} // namespace

QVariantList ResultModel::columnValues(int column) const
{
    QVariantList values;
    if (column < 0 || column >= m_columns.size())
        return values;
    const int rows = rowCount();
    values.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const Row row = viewRow(r);
        const QVariant value = column < row.size() ? row.at(column) : QVariant();
        // QML cannot read an exact decimal's own type; its text it can.
        if (const QString *exact = ExactNumber::textOf(value))
            values << *exact;
        else
            values << (isNullCell(value) ? nullValue() : value);
    }
    return values;
}

QStringList ResultModel::columnTexts(int column) const
{
    QStringList texts;
    if (column < 0 || column >= m_columns.size())
        return texts;
    const int rows = rowCount();
    texts.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        texts << (column < m_cells.columnCount() ? cellString(m_cells, sourceRow(r), column) : QString());
    }
    return texts;
}

QVariantList ResultModel::numericColumns() const
{
    const qsizetype columns = m_columns.size();
    std::vector<char> candidate(columns, 1);
    std::vector<char> seen(columns, 0);
    qsizetype left = columns;
    const int rows = rowCount();
    for (int r = 0; r < rows && left > 0; ++r) {
        const Row row = viewRow(r);
        const qsizetype source = sourceRow(r);
        for (qsizetype c = 0; c < columns && c < row.size(); ++c) {
            if (!candidate[c])
                continue;
            // Integers, doubles and texts read in the store: a QVariant a
            // cell made this the slowest step of a chart of many rows.
            const CellStore::Kind kind = m_cells.kindAt(source, int(c));
            if (kind == CellStore::Kind::Null)
                continue;
            double number = 0;
            bool isNum = false;
            if (kind == CellStore::Kind::Int64) {
                isNum = true;
            } else if (kind == CellStore::Kind::Double) {
                isNum = std::isfinite(m_cells.doubleAt(source, int(c)));
            } else if (kind == CellStore::Kind::Text) {
                isNum = finiteNumber(m_cells.textAt(source, int(c)), &number);
            } else {
                const QVariant value = row.at(c);
                if (isNullCell(value))
                    continue;
                isNum = stringNumber(value, &number);
            }
            if (isNum) {
                seen[c] = 1;
            } else {
                candidate[c] = 0;
                --left;
            }
        }
    }
    QVariantList out;
    out.reserve(columns);
    for (qsizetype c = 0; c < columns; ++c)
        out << bool(candidate[c] && seen[c]);
    return out;
}

QVariantList ResultModel::profile() const
{
    struct Column
    {
        int count = 0;
        int nulls = 0;
        TextCounter texts;
        std::vector<double> numbers;
        double sum = 0;
        bool numeric = true;
        // The figures on the digits, and the rows of the numbers, for a
        // column of exact decimals or integers past 2^53 (see
        // PivotAccumulator).
        PivotAccumulator exact;
        std::vector<qsizetype> sources;
    };
    const qsizetype columns = m_columns.size();
    const int rows = rowCount();
    // The rows done of all the columns' passes, in rows, and whether one of
    // them was told to stop.
    std::atomic<qint64> done{0};
    std::atomic<bool> stopped{false};
    const auto passed = [&](int more) {
        const qint64 all = done.fetch_add(more, std::memory_order_relaxed) + more;
        if (stopped.load(std::memory_order_relaxed) || !keepGoing(int(all / qMax<qsizetype>(columns, 1)) & ~1023)) {
            stopped.store(true, std::memory_order_relaxed);
            return false;
        }
        return true;
    };
    std::vector<QVariantMap> maps(static_cast<size_t>(columns));
    // One column's figures, reading the store column by column: it keeps
    // each column's values together, so a column's pass reads its memory in
    // order. False once told to stop.
    const auto profileColumn = [&](qsizetype c) -> bool {
        Column s;
        const bool stored = c < m_cells.columnCount();
        if (stored)
            s.numbers.reserve(size_t(rows));
        else
            s.nulls = rows;
        for (int r = 0; stored && r < rows; ++r) {
            if (!(r & 1023) && r && !passed(1024))
                return false;
            const qsizetype source = sourceRow(r);
            if (m_cells.kindAt(source, int(c)) == CellStore::Kind::Null) {
                ++s.nulls;
                continue;
            }
            ++s.count;
            const CellText text(m_cells, source, int(c));
            s.texts.add(text.view(), text.lasting());
            if (!s.numeric)
                continue;
            double number = 0;
            bool isNumber = false;
            if (isNumberAt(m_cells, source, int(c))) {
                number = numberAt(m_cells, source, int(c));
                isNumber = std::isfinite(number);
            } else {
                isNumber = finiteNumber(text.view(), &number);
            }
            if (isNumber) {
                s.numbers.push_back(number);
                s.sum += number;
                if (s.exact.exactPossible) {
                    const CellStore::Kind kind = m_cells.kindAt(source, int(c));
                    s.exact.addNumber(number, kind == CellStore::Kind::Int64 ? QVariant(m_cells.int64At(source, int(c)))
                                              : kind == CellStore::Kind::Double ? QVariant(number)
                                                                                : m_cells.value(source, int(c)));
                    s.sources.push_back(source);
                }
            } else {
                s.numeric = false;
                s.numbers = {};
            }
        }
        QVariantMap &map = maps[size_t(c)];
        map = QVariantMap{{QStringLiteral("column"), m_columns.at(c)},
                          {QStringLiteral("count"), s.count},
                          {QStringLiteral("nulls"), s.nulls},
                          {QStringLiteral("distinct"), qlonglong(s.texts.size())}};
        if (s.count == 0) {
            map.insert(QStringLiteral("type"), QStringLiteral("empty"));
        } else if (s.numeric && !s.numbers.empty() && s.exact.exactPossible && s.exact.exactWanted) {
            // Sorted by value: by the double, and by the digits where
            // doubles tie (rounding keeps the order otherwise).
            std::vector<qsizetype> &order = s.sources;
            std::vector<QString> texts(order.size());
            std::vector<double> values(order.size());
            std::vector<size_t> at(order.size());
            for (size_t i = 0; i < order.size(); ++i) {
                texts[i] = CellText(m_cells, order[i], int(c)).view().toString();
                bool ok = false;
                values[i] = textToDouble(texts[i], &ok);
                at[i] = i;
            }
            std::sort(at.begin(), at.end(), [&](size_t a, size_t b) {
                if (values[a] != values[b])
                    return values[a] < values[b];
                return ExactNumber::compare(texts[a], texts[b]) < 0;
            });
            const size_t m = at.size();
            QString median = texts[at[m / 2]];
            if (m % 2 == 0) {
                ExactFigures middle;
                middle.addDecimal(texts[at[m / 2 - 1]]);
                middle.addDecimal(texts[at[m / 2]]);
                median = middle.mean(1);
            }
            map.insert(QStringLiteral("type"), QStringLiteral("numeric"));
            map.insert(QStringLiteral("min"), s.exact.exact.low());
            map.insert(QStringLiteral("max"), s.exact.exact.high());
            map.insert(QStringLiteral("mean"), s.exact.exact.mean());
            map.insert(QStringLiteral("median"), median);
        } else if (s.numeric && !s.numbers.empty()) {
            std::vector<double> &n = s.numbers;
            std::sort(n.begin(), n.end());
            const size_t m = n.size();
            map.insert(QStringLiteral("type"), QStringLiteral("numeric"));
            map.insert(QStringLiteral("min"), n.front());
            map.insert(QStringLiteral("max"), n.back());
            map.insert(QStringLiteral("mean"), s.sum / s.count);
            map.insert(QStringLiteral("median"), m % 2 ? n[m / 2] : (n[m / 2 - 1] + n[m / 2]) * 0.5);
        } else {
            map.insert(QStringLiteral("type"), QStringLiteral("text"));
            std::vector<TextCounter::Entry> top = s.texts.entries();
            const size_t keep = std::min<size_t>(5, top.size());
            std::partial_sort(top.begin(), top.begin() + keep, top.end(),
                              [](const auto &a, const auto &b) { return a.count > b.count; });
            QVariantList values;
            for (size_t i = 0; i < keep; ++i)
                values << QVariantMap{{QStringLiteral("value"), shownText(s.texts.view(top[i]))},
                                      {QStringLiteral("count"), top[i].count}};
            map.insert(QStringLiteral("topValues"), values);
        }
        return true;
    };
    // The columns are independent: many cells are profiled a column to each
    // of the pool's threads (this thread among them), a column's figures
    // being the same whichever thread worked them out.
    std::vector<qsizetype> order(static_cast<size_t>(columns));
    std::iota(order.begin(), order.end(), 0);
    if (qint64(rows) * columns >= kParallelProfileCells && columns > 1)
        QtConcurrent::blockingMap(WorkPool::instance(), order, [&](qsizetype c) {
            WorkPool::standBack();
            if (!stopped.load(std::memory_order_relaxed))
                profileColumn(c);
        });
    else
        for (qsizetype c : order)
            if (!profileColumn(c))
                break;
    if (stopped.load())
        return {};
    QVariantList out;
    out.reserve(columns);
    for (QVariantMap &map : maps)
        out << std::move(map);
    return out;
}

QVariantMap ResultModel::pivot(int rowCol, int colCol, int valueCol, const QString &agg) const
{
    const qsizetype columns = m_columns.size();
    const bool count = agg == QLatin1String("count");
    if (rowCol < 0 || rowCol >= columns || colCol < 0 || colCol >= columns)
        return {};
    if (!count && (valueCol < 0 || valueCol >= columns))
        return {};
    constexpr qsizetype kMaxRowKeys = 200;
    constexpr qsizetype kMaxColKeys = 50;

    // The keys are read where the store holds them and kept in two
    // counters, in order of first appearance, without a copy of a cell that
    // lies in the store: the cells and totals are found by the keys'
    // positions.
    TextCounter rowKeys, colKeys;
    QHash<quint64, PivotAccumulator> cells;
    std::vector<PivotAccumulator> rowTotals, colTotals;
    PivotAccumulator grand;
    bool rowsTruncated = false, colsTruncated = false;

    // A NULL and a missing cell share the key "(null)"; any other cell's key
    // is its display text.
    const auto isNullKey = [this](qsizetype source, int column) {
        if (column >= m_cells.rowWidth(source))
            return true;
        switch (m_cells.kindAt(source, column)) {
        case CellStore::Kind::Null:
            return true;
        case CellStore::Kind::Other:
            return isNullCell(m_cells.otherAt(source, column));
        default:
            return false;
        }
    };
    // The position of the cell's key among `keys`, added when new and there
    // is room for it; -1 when there is none.
    const auto keyIndex = [&](qsizetype source, int column, TextCounter &keys, qsizetype most,
                              std::vector<PivotAccumulator> &totals, bool &truncated) -> qsizetype {
        const auto place = [&](QStringView key, TextCounter::Lasting lasting) -> qsizetype {
            const qsizetype at = keys.indexOf(key);
            if (at >= 0)
                return at;
            if (keys.size() >= most) {
                truncated = true;
                return -1;
            }
            totals.emplace_back();
            return keys.add(key, lasting);
        };
        if (isNullKey(source, column))
            return place(kNullKey, TextCounter::Lasting::Yes);
        const CellText text(m_cells, source, column);
        return place(text.view(), text.lasting());
    };
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const qsizetype source = sourceRow(r);
        const qsizetype rowAt = keyIndex(source, rowCol, rowKeys, kMaxRowKeys, rowTotals, rowsTruncated);
        if (rowAt < 0)
            continue;
        const qsizetype colAt = keyIndex(source, colCol, colKeys, kMaxColKeys, colTotals, colsTruncated);
        if (colAt < 0)
            continue;
        PivotAccumulator &cell = cells[(quint64(rowAt) << 32) | quint64(colAt)];
        PivotAccumulator *all[] = {&cell, &rowTotals[size_t(rowAt)], &colTotals[size_t(colAt)], &grand};
        for (PivotAccumulator *a : all)
            ++a->rows;
        if (count || valueCol >= m_cells.rowWidth(source))
            continue;
        // A text is a number only when its characters read as one: a long
        // one is not made into a value to find that out.
        double number = 0;
        if (m_cells.kindAt(source, valueCol) == CellStore::Kind::Text
            && !finiteNumber(m_cells.textAt(source, valueCol), &number))
            continue;
        const QVariant value = m_cells.value(source, valueCol);
        if (!isNullCell(value) && stringNumber(value, &number)) {
            for (PivotAccumulator *a : all)
                a->addNumber(number, value);
        }
    }

    // Each key converted once; the order is pivotKeyLess's. The positions
    // of the keys, in that order.
    auto sorted = [](const TextCounter &keys) {
        struct Key
        {
            bool number;
            double value;
            QStringView text;
            qsizetype at;
        };
        std::vector<Key> order;
        order.reserve(size_t(keys.size()));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QStringView k = keys.view(keys.entries()[size_t(i)]);
            double v = 0;
            const bool n = finiteNumber(k, &v);
            order.push_back({n, v, k, i});
        }
        std::sort(order.begin(), order.end(), [](const Key &a, const Key &b) {
            if (a.number && b.number)
                return a.value < b.value;
            if (a.number != b.number)
                return a.number;
            return a.text < b.text;
        });
        std::vector<qsizetype> out;
        out.reserve(order.size());
        for (const Key &k : order)
            out.push_back(k.at);
        return out;
    };
    const std::vector<qsizetype> sortedRows = sorted(rowKeys);
    const std::vector<qsizetype> sortedCols = sorted(colKeys);
    const auto keyText = [](const TextCounter &keys, qsizetype at) { return keys.view(keys.entries()[size_t(at)]); };

    QVariantList rowList;
    rowList.reserve(qsizetype(sortedRows.size()));
    for (const qsizetype rowAt : sortedRows) {
        QVariantList values;
        values.reserve(qsizetype(sortedCols.size()));
        for (const qsizetype colAt : sortedCols) {
            const auto it = cells.constFind((quint64(rowAt) << 32) | quint64(colAt));
            values << (it == cells.cend() ? nullValue() : pivotAggregate(it.value(), agg));
        }
        rowList << QVariantMap{{QStringLiteral("key"), shownText(keyText(rowKeys, rowAt))},
                               {QStringLiteral("cells"), values},
                               {QStringLiteral("total"), pivotAggregate(rowTotals[size_t(rowAt)], agg)}};
    }
    // The keys are grouped and ordered whole; the grid is handed their
    // labels.
    QStringList colLabels;
    colLabels.reserve(qsizetype(sortedCols.size()));
    for (const qsizetype colAt : sortedCols)
        colLabels << shownText(keyText(colKeys, colAt));
    QVariantList totals;
    totals.reserve(qsizetype(sortedCols.size()));
    for (const qsizetype colAt : sortedCols)
        totals << pivotAggregate(colTotals[size_t(colAt)], agg);

    return {{QStringLiteral("rowField"), m_columns.at(rowCol)},
            {QStringLiteral("colField"), m_columns.at(colCol)},
            {QStringLiteral("valueField"), count ? QString() : m_columns.at(valueCol)},
            {QStringLiteral("agg"), agg},
            {QStringLiteral("colKeys"), colLabels},
            {QStringLiteral("rows"), rowList},
            {QStringLiteral("colTotals"), totals},
            {QStringLiteral("grandTotal"), pivotAggregate(grand, agg)},
            {QStringLiteral("rowsTruncated"), rowsTruncated},
            {QStringLiteral("colsTruncated"), colsTruncated}};
}

QVariantList ResultModel::checkExpectations(const QVariantList &rules) const
{
    QVariantList results;
    results.reserve(rules.size());
    const int rows = rowCount();
    for (const QVariant &item : rules) {
        const QVariantMap rule = item.toMap();
        const QString column = rule.value(QStringLiteral("column")).toString();
        const QString check = rule.value(QStringLiteral("check")).toString();
        const QString arg = rule.value(QStringLiteral("arg")).toString();
        QVariantMap result{{QStringLiteral("column"), column},
                           {QStringLiteral("check"), check},
                           {QStringLiteral("arg"), arg}};
        const int c = int(m_columns.indexOf(column));
        auto failWith = [&](const QString &error, int checked) {
            result.insert(QStringLiteral("error"), error);
            result.insert(QStringLiteral("passed"), false);
            result.insert(QStringLiteral("violations"), 0);
            result.insert(QStringLiteral("checked"), checked);
            results << result;
        };
        if (c < 0) {
            failWith(QStringLiteral("Unknown column"), 0);
            continue;
        }

        int violations = 0;
        QString sample;
        auto cellAt = [this, c](int r) { return viewRow(r).at(c); };
        auto violate = [&](const QVariant &value) {
            if (violations++ == 0)
                sample = isNullCell(value) ? kNullKey : textOf(value);
        };
        // Runs `violates(value)` over the non-null cells in view; a null cell
        // violates when `nullViolates`.
        auto scan = [&](bool nullViolates, auto &&violates) {
            for (int r = 0; r < rows; ++r) {
                const QVariant &value = cellAt(r);
                if (isNullCell(value) ? nullViolates : violates(value))
                    violate(value);
            }
        };
        // Not a number, or a number that fails `test`; a typed number is
        // read without its text.
        auto notNumberOr = [](auto &&test) {
            return [test](const QVariant &value) {
                double n = 0;
                if (isNumber(value)) {
                    n = numberOf(value);
                    return !std::isfinite(n) || test(n);
                }
                return !finiteNumber(CellText(value).view(), &n) || test(n);
            };
        };

        if (check == QLatin1String("not_null")) {
            scan(true, [](const QVariant &) { return false; });
        } else if (check == QLatin1String("not_empty")) {
            scan(true, [](const QVariant &value) { return CellText(value).view().trimmed().isEmpty(); });
        } else if (check == QLatin1String("unique")) {
            // All null cells share one key that no text can be.
            const QString nullKey = QStringLiteral("\u0001__vorla_null__");
            TextCounter seen;
            for (int r = 0; r < rows; ++r) {
                const QVariant &value = cellAt(r);
                seen.add(isNullCell(value) ? QStringView(nullKey) : CellText(value).view());
            }
            for (int r = 0; r < rows; ++r) {
                const QVariant &value = cellAt(r);
                if (seen.count(isNullCell(value) ? QStringView(nullKey) : CellText(value).view()) > 1)
                    violate(value);
            }
        } else if (check == QLatin1String("positive")) {
            scan(true, notNumberOr([](double n) { return !(n > 0); }));
        } else if (check == QLatin1String("non_negative")) {
            scan(true, notNumberOr([](double n) { return n < 0; }));
        } else if (check == QLatin1String("range")) {
            const QStringList parts = arg.split(QLatin1Char(','));
            double low = 0, high = 0;
            if (parts.size() != 2 || !finiteNumber(parts.at(0).trimmed(), &low)
                || !finiteNumber(parts.at(1).trimmed(), &high)) {
                failWith(QStringLiteral("Range needs min,max"), rows);
                continue;
            }
            // An exact decimal or a wide integer is held against bounds
            // written as plain decimals on the digits: a double of either
            // may fall on the other side of a bound.
            const QString lowText = parts.at(0).trimmed();
            const QString highText = parts.at(1).trimmed();
            const bool plainBounds = ExactNumber::isPlainDecimal(lowText) && ExactNumber::isPlainDecimal(highText);
            const auto byDouble = notNumberOr([low, high](double n) { return n < low || n > high; });
            scan(true, [&](const QVariant &value) {
                if (plainBounds && isExactNumber(value)) {
                    const CellText text(value);
                    if (ExactNumber::isPlainDecimal(text.view()))
                        return ExactNumber::compare(text.view(), lowText) < 0
                            || ExactNumber::compare(text.view(), highText) > 0;
                }
                return byDouble(value);
            });
        } else if (check == QLatin1String("max_length")) {
            bool ok = false;
            const int limit = arg.trimmed().toInt(&ok);
            if (!ok || limit < 0) {
                failWith(QStringLiteral("Length needs a number"), rows);
                continue;
            }
            scan(false, [limit](const QVariant &value) { return CellText(value).view().size() > limit; });
        } else if (check == QLatin1String("matches")) {
            // The engine's own step limit (ten million) lets a nested
            // repetition such as ^(a+)+$ take seconds per value; a far lower
            // one keeps a whole column to a fraction of a second. A match
            // that fails on the limit reports no match: a violation.
            const QRegularExpression pattern(QStringLiteral("(*LIMIT_MATCH=%1)").arg(kMatchStepLimit)
                                             + QRegularExpression::anchoredPattern(arg));
            if (arg.isEmpty() || !pattern.isValid()) {
                failWith(QStringLiteral("Invalid pattern"), rows);
                continue;
            }
            scan(true, [&pattern](const QVariant &value) { return !pattern.match(CellText(value).view()).hasMatch(); });
        }
        result.insert(QStringLiteral("passed"), violations == 0);
        result.insert(QStringLiteral("violations"), violations);
        result.insert(QStringLiteral("checked"), rows);
        if (violations > 0)
            result.insert(QStringLiteral("sample"), shownText(sample));
        results << result;
    }
    return results;
}

QVariantMap ResultModel::snapshot() const
{
    const int rows = rowCount();
    QVariantList list;
    list.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        if (!keepGoing(r))
            return {};
        const Row row = viewRow(r);
        QVariantList cells;
        cells.reserve(row.size());
        for (qsizetype c = 0; c < row.size(); ++c)
            cells << ResultDiff::diffValue(row.at(c));
        list << QVariant(std::move(cells));
    }
    return {{QStringLiteral("columns"), m_columns}, {QStringLiteral("rows"), list}, {QStringLiteral("rowCount"), rows}};
}

QVariantMap ResultModel::diffAgainst(const QVariantMap &baseline, int keyColumn, int cap) const
{
    const int rows = rowCount();
    QList<QVariantList> current;
    current.reserve(rows);
    for (int r = 0; r < rows; ++r)
        current << viewRow(r).values();
    return ResultDiff::compare(baseline.value(QStringLiteral("columns")).toStringList(),
                               baseline.value(QStringLiteral("rows")).toList(), m_columns, current, keyColumn, cap);
}

QVariant ResultModel::analyse(const QString &kind, const QVariantList &args) const
{
    QVariant out;
    if (kind == QLatin1String("profile"))
        out = profile();
    else if (kind == QLatin1String("checks"))
        out = checkExpectations(args.value(0).toList());
    else if (kind == QLatin1String("pivot"))
        out = pivot(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(), args.value(3).toString());
    else if (kind == QLatin1String("diff"))
        out = diffAgainst(args.value(0).toMap(), args.value(1).toInt(), args.size() > 2 ? args.value(2).toInt() : -1);
    else if (kind == QLatin1String("stats"))
        out = columnStats(args.value(0).toInt());
    return cancelRequested() ? QVariant() : out;
}
