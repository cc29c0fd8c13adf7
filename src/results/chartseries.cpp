#include "chartseries.h"

#include "exactnumber.h"
#include "resultcells_p.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every 1,024 rows: reports the row to the waiting thread and tells whether
// to go on (always, without work: on the GUI thread).
bool keepGoing(ResultModel::Work *work, int row)
{
    if (!work || (row & 1023))
        return true;
    work->rowsDone.store(row, std::memory_order_relaxed);
    return !work->cancelled.load(std::memory_order_relaxed);
}

// The script engine's white space, which Number() trims: QChar's spaces
// (U+0085 among them, U+FEFF not), as the engine reads them.
bool scriptSpace(QChar c)
{
    return c.isSpace();
}

int digitOf(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// "0x1F", "0o17", "0b11": the digits after the prefix in `radix`.
double radixNumber(QStringView digits, int radix)
{
    if (digits.isEmpty())
        return kNaN;
    double n = 0;
    for (const QChar c : digits) {
        const int d = digitOf(c.unicode());
        if (d >= radix)
            return kNaN;
        n = n * radix + d;
    }
    return n;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal literal with its sign: digits with an optional point (at least
// one digit on either side) and an optional exponent, or "Infinity".
double decimalNumber(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    double sign = 1;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        sign = s[i] == u'-' ? -1 : 1;
        ++i;
    }
    // The engine reads "inf" as well, lower case only.
    if (s.mid(i) == u"Infinity" || s.mid(i) == u"inf")
        return sign * std::numeric_limits<double>::infinity();
    const qsizetype start = i;
    qsizetype digits = 0;
    bool negativeExponent = false;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return kNaN;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        qsizetype exp = 0;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++exp;
        }
        if (exp == 0)
            return kNaN;
        negativeExponent = s[i - exp - 1] == u'-';
    }
    if (i != n)
        return kNaN;
    bool ok = false;
    // Checked above, so the conversion (which ignores the locale) only reads;
    // it fails only out of range: too large is infinite, too small 0.
    const double v = s.mid(start).toLatin1().toDouble(&ok);
    if (!ok)
        return negativeExponent ? sign * 0.0 : sign * std::numeric_limits<double>::infinity();
    return sign * v;
}

double textNumber(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && scriptSpace(text[b]))
        ++b;
    while (e > b && scriptSpace(text[e - 1]))
        --e;
    const QStringView s = text.mid(b, e - b);
    if (s.isEmpty())
        return 0;
    if (s.size() > 2 && s[0] == u'0') {
        const char16_t p = s[1].unicode();
        if (p == 'x' || p == 'X')
            return radixNumber(s.mid(2), 16);
        if (p == 'o' || p == 'O')
            return radixNumber(s.mid(2), 8);
        if (p == 'b' || p == 'B')
            return radixNumber(s.mid(2), 2);
    }
    return decimalNumber(s);
}

// A bar or line value: the number, or 0 where there is none.
double plotNumber(double n)
{
    return std::isfinite(n) ? n : 0;
}

bool whole(double v)
{
    return std::isfinite(v) && std::floor(v) == v;
}

bool allWhole(const std::vector<double> &values)
{
    return std::all_of(values.begin(), values.end(), whole);
}

QVariantList numberList(const std::vector<double> &values)
{
    QVariantList out;
    out.reserve(qsizetype(values.size()));
    for (const double v : values)
        out.append(v);
    return out;
}

// One column of the rows in view, read straight from the result's store: a
// QVariant made for every cell (as columnValues hands them to QML) cost more
// than all the rest of a chart over 500,000 rows. It reads what
// columnValues and columnTexts give, and the view keeps the store's blocks
// alive for the texts it hands out.
class StoreColumn
{
public:
    StoreColumn(const ResultModel::View &view, int column)
        : m_view(view)
        , m_column(column)
        , m_valid(column >= 0 && column < view.columns.size())
        , m_rows(m_valid ? (view.viewActive ? int(view.viewIndex.size()) : int(view.rows.rowCount())) : 0)
    {
    }

    // Rows, 0 for a column out of range (columnValues gives no values).
    int rows() const { return m_rows; }

    // Number(v) of the cell as columnValues gives it; `null` is set for a
    // NULL or missing cell (which reads as 0).
    double number(int r, bool *null = nullptr) const
    {
        const CellStore &cells = m_view.rows;
        const qsizetype s = source(r);
        if (null)
            *null = false;
        if (m_column >= cells.rowWidth(s)) {
            if (null)
                *null = true;
            return 0;
        }
        switch (cells.kindAt(s, m_column)) {
        case CellStore::Kind::Null:
            if (null)
                *null = true;
            return 0;
        case CellStore::Kind::Int64:
            return double(cells.int64At(s, m_column));
        case CellStore::Kind::Double:
            return cells.doubleAt(s, m_column);
        case CellStore::Kind::Bool:
            return cells.boolAt(s, m_column) ? 1 : 0;
        case CellStore::Kind::Text:
        case CellStore::Kind::Exact:
            return textNumber(cells.textAt(s, m_column));
        default: {
            const QVariant v = cells.value(s, m_column);
            if (const QString *exact = ExactNumber::textOf(v))
                return textNumber(*exact);
            if (null && (!v.isValid() || v.isNull()))
                *null = true;
            return ChartSeries::scriptNumber(v);
        }
        }
    }

    // The cell's text as columnTexts gives it (the grid's), read in place
    // where the store holds it.
    // `use` is given the text and whether it lies in the store, which the
    // view keeps alive while it lives.
    template<typename Use>
    void withText(int r, const Use &use) const
    {
        if (m_column >= m_view.rows.columnCount()) {
            use(QStringView(), TextCounter::Lasting::No);
            return;
        }
        const resultcells::CellText text(m_view.rows, source(r), m_column);
        use(text.view(), text.lasting());
    }
    // The cell's text as a label shows it: the grid's bound.
    QString label(int r) const
    {
        QString out;
        withText(r, [&out](QStringView t, TextCounter::Lasting) { out = ResultModel::shownText(t); });
        return out;
    }

private:
    qsizetype source(int r) const { return m_view.viewActive ? m_view.viewIndex.at(r) : r; }

    const ResultModel::View &m_view;
    const int m_column;
    const bool m_valid;
    const int m_rows;
};

// Bars per distinct label, first appearance first, their values summed. The
// labels are hashed where they lie and copied once per distinct label into
// one buffer, so that a bar a row costs no string of its own; a label that
// lasts longer than the sums (it lies in the result's store) is not copied
// at all.
class BarSums
{
public:
    void add(QStringView label, double value, TextCounter::Lasting lasting = TextCounter::Lasting::No)
    {
        if (2 * (m_values.size() + 1) > m_slots.size())
            grow();
        const size_t h = spread(qHash(label));
        const size_t mask = m_slots.size() - 1;
        // A slot holds the bar and the top bits of its hash, so that a probe
        // reads the label of a bar only when those match.
        const quint32 tag = quint32(h >> 32);
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.bar < 0) {
                slot = {int(m_values.size()), tag};
                m_hashes.push_back(h);
                m_values.push_back(value);
                const char16_t *chars = reinterpret_cast<const char16_t *>(label.utf16());
                if (lasting == TextCounter::Lasting::Yes && !label.isEmpty()) {
                    m_labels.push_back({chars, label.size()});
                } else {
                    m_labels.push_back({nullptr, label.size(), m_chars.size()});
                    m_chars.insert(m_chars.end(), chars, chars + label.size());
                }
                return;
            }
            if (slot.tag == tag && this->label(slot.bar) == label) {
                m_values[size_t(slot.bar)] += value;
                return;
            }
        }
    }
    qsizetype size() const { return qsizetype(m_values.size()); }
    const std::vector<double> &values() const { return m_values; }
    std::vector<double> takeValues() { return std::move(m_values); }
    QStringView label(qsizetype b) const
    {
        const Label &l = m_labels[size_t(b)];
        return QStringView(l.kept ? l.kept : m_chars.data() + l.offset, l.length);
    }

private:
    // Texts that differ in a digit or two hash to near values, which the
    // table's linear probing would crowd into runs: the bits are mixed.
    static size_t spread(size_t h)
    {
        quint64 x = quint64(h);
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        x ^= x >> 31;
        return size_t(x);
    }
    void grow()
    {
        std::vector<Slot> table(std::max<size_t>(64, 2 * m_slots.size()));
        const size_t mask = table.size() - 1;
        for (size_t b = 0; b < m_values.size(); ++b) {
            size_t i = m_hashes[b] & mask;
            while (table[i].bar >= 0)
                i = (i + 1) & mask;
            table[i] = {int(b), quint32(m_hashes[b] >> 32)};
        }
        m_slots.swap(table);
    }

    struct Slot
    {
        int bar = -1;
        quint32 tag = 0;
    };
    std::vector<Slot> m_slots;
    std::vector<size_t> m_hashes;
    std::vector<double> m_values;
    struct Label
    {
        const char16_t *kept; // in place, or in m_chars from offset
        qsizetype length;
        size_t offset = 0;
    };
    std::vector<char16_t> m_chars;
    std::vector<Label> m_labels;
};

// The bars kept over `columns` pixel columns of `n` bars, valueAt(i) bar i's
// value: empty while there are no more than two a column (all are drawn),
// else every column's highest and lowest, in column order.
template<typename ValueAt>
std::vector<qsizetype> keptBars(qsizetype n, int columns, bool wholeValues, const ValueAt &valueAt)
{
    columns = std::max(1, columns);
    if (n <= 2 * qsizetype(columns))
        return {};
    std::vector<qsizetype> hi(size_t(columns), -1), lo(size_t(columns), -1);
    for (qsizetype i = 0; i < n; ++i) {
        const size_t c = size_t(std::min<qsizetype>(columns - 1, i * columns / n));
        if (hi[c] < 0 || valueAt(i) > valueAt(hi[c]))
            hi[c] = i;
        if (lo[c] < 0 || valueAt(i) < valueAt(lo[c]))
            lo[c] = i;
    }
    // A dropped fraction would turn the axis to whole steps: it takes a slot
    // whose bar the other one of its column hides (both on one side of 0).
    if (!wholeValues) {
        bool keptFraction = false;
        for (int c = 0; c < columns && !keptFraction; ++c)
            keptFraction = !whole(valueAt(hi[size_t(c)])) || !whole(valueAt(lo[size_t(c)]));
        for (qsizetype i = 0; i < n && !keptFraction; ++i) {
            const double v = valueAt(i);
            if (whole(v))
                continue;
            const size_t c = size_t(std::min<qsizetype>(columns - 1, i * columns / n));
            if (valueAt(lo[c]) >= 0 && v >= 0) {
                lo[c] = i;
                keptFraction = true;
            } else if (valueAt(hi[c]) <= 0 && v <= 0) {
                hi[c] = i;
                keptFraction = true;
            }
        }
    }
    // Highest first in every column: drawn by a chart of fewer columns, any
    // two neighbours hold a highest bar, so no column falls short.
    std::vector<qsizetype> out;
    out.reserve(size_t(2 * columns));
    for (int c = 0; c < columns; ++c) {
        out.push_back(hi[size_t(c)]);
        out.push_back(lo[size_t(c)]);
    }
    return out;
}

QVariant chart(const ResultModel &rows, const QVariantList &args, ResultModel::Work *work)
{
    if (args.size() < 5)
        return {};
    const QString type = args.at(0).toString();
    const int xCol = args.at(1).toInt();
    const int yCol = args.at(2).toInt();
    const double plotWidth = args.at(3).toDouble();
    const double plotHeight = args.at(4).toDouble();
    const int columns = std::max(1, int(std::ceil(plotWidth)));

    const ResultModel::View view = rows.view();
    const StoreColumn xs(view, xCol), ys(view, yCol);
    if (type == QLatin1String("scatter")) {
        const int n = std::min(xs.rows(), ys.rows());
        std::vector<QPointF> points;
        points.reserve(size_t(n));
        // A scatter places rows by the number of X: a column whose every X
        // is text has none to give, which the pane says.
        bool anyNumberX = false;
        bool anyTextX = false;
        for (int i = 0; i < n; ++i) {
            if (!keepGoing(work, i))
                return {};
            bool xNull = false;
            const double x = xs.number(i, &xNull);
            if (!xNull) {
                anyNumberX = anyNumberX || !std::isnan(x);
                anyTextX = anyTextX || std::isnan(x);
            }
            const double y = ys.number(i);
            if (std::isfinite(x) && std::isfinite(y))
                points.emplace_back(x, y);
        }
        if (anyTextX && !anyNumberX)
            return QVariantMap{{QStringLiteral("points"), QVariantList()}, {QStringLiteral("xNotNumeric"), true}};
        QVariantList out;
        for (const ChartSeries::Dot &d : ChartSeries::scatterDots(points, plotWidth, plotHeight)) {
            QVariantMap p;
            p.insert(QStringLiteral("x"), d.x);
            p.insert(QStringLiteral("y"), d.y);
            if (d.size > 0)
                p.insert(QStringLiteral("size"), d.size);
            out.append(p);
        }
        return QVariantMap{{QStringLiteral("points"), out}};
    }

    if (type == QLatin1String("bar")) {
        if (xs.rows() == 0) {
            // Rows without an X column (it is out of range) keep a bar each.
            ChartSeries::Bars bars;
            bars.values.reserve(size_t(ys.rows()));
            for (int i = 0; i < ys.rows(); ++i) {
                if (!keepGoing(work, i))
                    return {};
                bars.values.push_back(plotNumber(ys.number(i)));
            }
            const ChartSeries::Bars shown = ChartSeries::reduceBars(bars, columns);
            return QVariantMap{{QStringLiteral("labels"), shown.labels},
                               {QStringLiteral("values"), numberList(shown.values)}};
        }
        // A Y column out of range leaves the categories without bars.
        BarSums sums;
        for (int i = 0; i < xs.rows(); ++i) {
            if (!keepGoing(work, i))
                return {};
            const double v = i < ys.rows() ? plotNumber(ys.number(i)) : 0;
            xs.withText(i, [&](QStringView t, TextCounter::Lasting lasting) { sums.add(t, v, lasting); });
        }
        if (work && work->cancelled.load())
            return {};
        const std::vector<double> &sum = sums.values();
        const std::vector<qsizetype> kept = keptBars(sums.size(), columns, allWhole(sum),
                                                     [&sum](qsizetype i) { return sum[size_t(i)]; });
        QStringList labels;
        std::vector<double> values;
        if (kept.empty()) {
            for (qsizetype b = 0; b < sums.size(); ++b)
                labels.append(ResultModel::shownText(sums.label(b)));
            values = sums.takeValues();
        } else {
            // The second bar of a column has no label: the chart shows one a
            // column.
            for (size_t k = 0; k < kept.size(); ++k) {
                labels.append(k % 2 ? QString() : ResultModel::shownText(sums.label(kept[k])));
                values.push_back(sum[size_t(kept[k])]);
            }
        }
        if (ys.rows() == 0)
            values.clear();
        return QVariantMap{{QStringLiteral("labels"), labels}, {QStringLiteral("values"), numberList(values)}};
    }
    if (type != QLatin1String("line"))
        return {};
    std::vector<double> values;
    values.reserve(size_t(ys.rows()));
    for (int i = 0; i < ys.rows(); ++i) {
        if (!keepGoing(work, i))
            return {};
        values.push_back(plotNumber(ys.number(i)));
    }
    if (work && work->cancelled.load())
        return {};
    const std::vector<int> kept = ChartSeries::lineIndexes(values, columns);
    const int n = xs.rows();
    QStringList labels;
    if (kept.size() == values.size()) {
        labels.reserve(n);
        for (int i = 0; i < n; ++i)
            labels.append(xs.label(i));
        return QVariantMap{{QStringLiteral("labels"), labels}, {QStringLiteral("values"), numberList(values)}};
    }
    std::vector<double> shown;
    shown.reserve(kept.size());
    for (const int i : kept)
        shown.push_back(values[size_t(i)]);
    // The labels spread by their own count: one a pixel column, the first
    // of the rows in it.
    int last = -1;
    for (int i = 0; i < n; ++i) {
        const int c = n > 1 ? std::min(columns - 1, int(double(i) / double(n - 1) * columns)) : 0;
        if (c != last) {
            labels.append(xs.label(i));
            last = c;
        }
    }
    return QVariantMap{{QStringLiteral("labels"), labels}, {QStringLiteral("values"), numberList(shown)}};
}

QVariant histogram(const ResultModel &rows, const QVariantList &args, ResultModel::Work *work)
{
    if (args.size() < 2)
        return {};
    const ResultModel::View view = rows.view();
    const StoreColumn cells(view, args.at(0).toInt());
    const int bins = std::max(1, args.at(1).toInt());
    std::vector<double> values;
    values.reserve(size_t(cells.rows()));
    for (int i = 0; i < cells.rows(); ++i) {
        if (!keepGoing(work, i))
            return {};
        bool null = false;
        const double n = cells.number(i, &null);
        if (!null && std::isfinite(n))
            values.push_back(n);
    }
    if (values.size() <= size_t(ChartSeries::kHistogramValues))
        return QVariantMap{{QStringLiteral("values"), numberList(values)}};
    // The histogram's own counting, step by step, so that the bins are the
    // ones the values would give.
    double min = values[0], max = min;
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] < min)
            min = values[i];
        else if (values[i] > max)
            max = values[i];
    }
    double width = (max - min) / bins;
    if (width == 0)
        width = 1;
    std::vector<int> counts(size_t(bins), 0);
    for (const double v : values) {
        double b = std::floor((v - min) / width);
        if (b > bins - 1)
            b = bins - 1;
        else if (b < 0)
            b = 0;
        ++counts[size_t(b)];
    }
    QVariantList out;
    for (int b = 0; b < bins; ++b) {
        out.append(QVariantMap{{QStringLiteral("lo"), min + b * width},
                               {QStringLiteral("hi"), min + (b + 1) * width},
                               {QStringLiteral("count"), counts[size_t(b)]}});
    }
    return QVariantMap{{QStringLiteral("bins"), out}};
}

} // namespace

bool ChartSeries::handles(const QString &kind)
{
    return kind == QLatin1String("chart") || kind == QLatin1String("histogram")
           || kind == QLatin1String("numericColumns");
}

QVariant ChartSeries::analyse(const ResultModel &rows, const QString &kind, const QVariantList &args,
                              ResultModel::Work *work)
{
    QVariant out = kind == QLatin1String("chart")            ? chart(rows, args, work)
                   : kind == QLatin1String("histogram")      ? histogram(rows, args, work)
                   : kind == QLatin1String("numericColumns") ? QVariant(rows.numericColumns())
                                                             : QVariant();
    if (work && work->cancelled.load())
        return {};
    return out;
}

double ChartSeries::scriptNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toDouble();
    case QMetaType::QString:
        return textNumber(*static_cast<const QString *>(value.constData()));
    case QMetaType::QDateTime: {
        // A Date reads as its milliseconds since the epoch.
        const QDateTime t = value.toDateTime();
        return t.isValid() ? double(t.toMSecsSinceEpoch()) : kNaN;
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? double(d.startOfDay(Qt::UTC).toMSecsSinceEpoch()) : kNaN;
    }
    default:
        return kNaN;
    }
}

ChartSeries::Bars ChartSeries::aggregate(const QStringList &labels, const std::vector<double> &values)
{
    BarSums sums;
    const qsizetype n = std::min(labels.size(), qsizetype(values.size()));
    for (qsizetype i = 0; i < n; ++i)
        sums.add(labels.at(i), values[size_t(i)]);
    Bars out;
    for (qsizetype b = 0; b < sums.size(); ++b)
        out.labels.append(ResultModel::shownText(sums.label(b)));
    out.values = sums.takeValues();
    return out;
}

ChartSeries::Bars ChartSeries::reduceBars(const Bars &bars, int columns)
{
    const qsizetype n = qsizetype(std::max(bars.values.size(), size_t(bars.labels.size())));
    // Categories past the values have the value 0.
    const auto valueAt = [&bars](qsizetype i) { return size_t(i) < bars.values.size() ? bars.values[size_t(i)] : 0.0; };
    const std::vector<qsizetype> kept = keptBars(n, columns, allWhole(bars.values), valueAt);
    if (kept.empty())
        return bars;
    Bars out;
    const bool valued = !bars.values.empty();
    const bool labelled = !bars.labels.isEmpty();
    for (size_t k = 0; k < kept.size(); ++k) {
        const qsizetype i = kept[k];
        if (valued)
            out.values.push_back(valueAt(i));
        if (labelled)
            out.labels.append(k % 2 == 0 && i < bars.labels.size() ? bars.labels.at(i) : QString());
    }
    return out;
}

std::vector<int> ChartSeries::lineIndexes(const std::vector<double> &values, int columns)
{
    const int n = int(values.size());
    columns = std::max(1, columns);
    std::vector<int> out;
    if (n <= 4 * columns) {
        out.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            out[size_t(i)] = i;
        return out;
    }
    struct Column
    {
        int first = -1, lo = -1, hi = -1, last = -1;
    };
    std::vector<Column> cols(static_cast<size_t>(columns));
    const int lastIndex = n - 1;
    const auto columnOf = [&](int i) { return std::min(columns - 1, int(double(i) / lastIndex * columns)); };
    for (int i = 0; i < n; ++i) {
        Column &c = cols[size_t(columnOf(i))];
        const double v = values[size_t(i)];
        if (c.first < 0) {
            c.first = c.lo = c.hi = i;
        } else {
            if (v < values[size_t(c.lo)])
                c.lo = i;
            if (v > values[size_t(c.hi)])
                c.hi = i;
        }
        c.last = i;
    }
    std::vector<std::array<int, 4>> picks;
    picks.reserve(cols.size());
    for (const Column &c : cols) {
        if (c.first < 0) {
            // Only where there are fewer values than columns, which does not
            // come here; the slot repeats its neighbour for safety.
            picks.push_back(picks.empty() ? std::array<int, 4>{0, 0, 0, 0} : picks.back());
            continue;
        }
        std::array<int, 4> p{c.first, c.lo, c.hi, c.last};
        std::sort(p.begin(), p.end());
        picks.push_back(p);
    }
    // A dropped fraction would turn the axis to whole steps: it takes the
    // place of a repeat in its column, else of the column's first value.
    if (!allWhole(values)) {
        bool kept = false;
        for (const auto &p : picks)
            for (const int i : p)
                kept = kept || !whole(values[size_t(i)]);
        int fallback = -1;
        for (int i = 0; i < n && !kept; ++i) {
            if (whole(values[size_t(i)]))
                continue;
            auto &p = picks[size_t(columnOf(i))];
            int slot = -1;
            for (int k = 1; k < 4 && slot < 0; ++k)
                if (p[size_t(k)] == p[size_t(k - 1)])
                    slot = k;
            if (slot >= 0) {
                p[size_t(slot)] = i;
                std::sort(p.begin(), p.end());
                kept = true;
            } else if (fallback < 0) {
                fallback = i;
            }
        }
        if (!kept && fallback >= 0) {
            auto &p = picks[size_t(columnOf(fallback))];
            p[0] = fallback;
            std::sort(p.begin(), p.end());
        }
    }
    out.reserve(picks.size() * 4);
    for (const auto &p : picks)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<int> ChartSeries::scatterSample(const std::vector<QPointF> &points, double plotWidth, double plotHeight,
                                            int cap, double *cellSize)
{
    if (cellSize)
        *cellSize = 1;
    const int n = int(points.size());
    std::vector<int> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        all[size_t(i)] = i;
    if (n <= cap)
        return all;
    // The axes are fitted to the extremes, so those four points stay.
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (int i = 1; i < n; ++i) {
        const QPointF &p = points[size_t(i)];
        if (p.x() < points[size_t(xMin)].x())
            xMin = i;
        if (p.x() > points[size_t(xMax)].x())
            xMax = i;
        if (p.y() < points[size_t(yMin)].y())
            yMin = i;
        if (p.y() > points[size_t(yMax)].y())
            yMax = i;
    }
    const double x0 = points[size_t(xMin)].x(), x1 = points[size_t(xMax)].x();
    const double y0 = points[size_t(yMin)].y(), y1 = points[size_t(yMax)].y();
    // The plot's own mapping: a tenth of each range on either side, or 1.
    const double mx = x1 - x0 == 0 ? 1 : (x1 - x0) / 10;
    const double my = y1 - y0 == 0 ? 1 : (y1 - y0) / 10;
    const double ax = x0 - mx, sx = x1 - x0 + 2 * mx;
    const double ay = y0 - my, sy = y1 - y0 + 2 * my;
    const double w = std::max(1.0, plotWidth), h = std::max(1.0, plotHeight);

    std::vector<int> kept = all;
    for (double cell = 1;; cell *= 2) {
        const int gw = int(std::ceil(w / cell)) + 1, gh = int(std::ceil(h / cell)) + 1;
        std::vector<char> taken(size_t(gw) * size_t(gh), 0);
        const auto take = [&](int i) {
            const QPointF &p = points[size_t(i)];
            const int cx = std::clamp(int((p.x() - ax) / sx * w / cell), 0, gw - 1);
            const int cy = std::clamp(int((p.y() - ay) / sy * h / cell), 0, gh - 1);
            char &t = taken[size_t(cy) * size_t(gw) + size_t(cx)];
            const bool fresh = !t;
            t = 1;
            return fresh;
        };
        std::vector<char> keep(size_t(n), 0);
        for (const int i : {xMin, xMax, yMin, yMax}) {
            take(i);
            keep[size_t(i)] = 1;
        }
        std::vector<int> next;
        for (const int i : kept)
            if (keep[size_t(i)] || take(i))
                next.push_back(i);
        kept.swap(next);
        if (cellSize)
            *cellSize = cell;
        if (int(kept.size()) <= cap || cell >= std::max(w, h))
            return kept;
    }
}

std::vector<ChartSeries::Dot> ChartSeries::scatterDots(const std::vector<QPointF> &points, double plotWidth,
                                                       double plotHeight, int cap)
{
    double cell = 1;
    const std::vector<int> kept = scatterSample(points, plotWidth, plotHeight, cap, &cell);
    std::vector<Dot> out;
    out.reserve(kept.size());
    for (const int i : kept)
        out.push_back({points[size_t(i)].x(), points[size_t(i)].y(), 0});
    if (cell < 2 || points.empty())
        return out;
    // Cells of more than a dot's width: one whose four quarters all hold a
    // point is covered in the full drawing, so its dot moves to the centre
    // and grows to cover it (the points at the axes' ends stay as they are).
    double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
    for (const QPointF &p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    const double mx = x1 - x0 == 0 ? 1 : (x1 - x0) / 10;
    const double my = y1 - y0 == 0 ? 1 : (y1 - y0) / 10;
    const double ax = x0 - mx, sx = x1 - x0 + 2 * mx;
    const double ay = y0 - my, sy = y1 - y0 + 2 * my;
    const double w = std::max(1.0, plotWidth), h = std::max(1.0, plotHeight);
    const int gw = int(std::ceil(w / cell)) + 1, gh = int(std::ceil(h / cell)) + 1;
    const auto pixel = [&](const QPointF &p) {
        return QPointF((p.x() - ax) / sx * w, (p.y() - ay) / sy * h);
    };
    const auto cellOf = [&](const QPointF &px) {
        const int cx = std::clamp(int(px.x() / cell), 0, gw - 1);
        const int cy = std::clamp(int(px.y() / cell), 0, gh - 1);
        return size_t(cy) * size_t(gw) + size_t(cx);
    };
    std::vector<unsigned char> quarters(size_t(gw) * size_t(gh), 0);
    for (const QPointF &p : points) {
        const QPointF px = pixel(p);
        const int qx = int(px.x() / (cell / 2)) & 1, qy = int(px.y() / (cell / 2)) & 1;
        quarters[cellOf(px)] |= (unsigned char)(1 << (qy * 2 + qx));
    }
    const double size = cell * std::sqrt(2.0);
    for (Dot &d : out) {
        if (d.x == x0 || d.x == x1 || d.y == y0 || d.y == y1)
            continue;
        const QPointF px = pixel(QPointF(d.x, d.y));
        if (quarters[cellOf(px)] != 15 || size <= 8)
            continue;
        const double cx = (std::floor(px.x() / cell) + 0.5) * cell, cy = (std::floor(px.y() / cell) + 0.5) * cell;
        d.x = ax + cx / w * sx;
        d.y = ay + cy / h * sy;
        d.size = size;
    }
    return out;
}
