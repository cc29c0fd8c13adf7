/*
 * Holds a query result as a table model and shows it filtered and sorted without moving the stored
 * rows. The rows stay in source order in m_rows; while a filter or sort is set, m_viewIndex lists
 * the source rows to show, and sourceRow translates a displayed row into a stored one. Filter and
 * sort changes run applyFilterAndSort inside a model reset, so attached views read the index
 * afresh. replaceContent swaps in a new result, drops the filter and sort column and passes the
 * old rows to releaseLater.
 */
#include "resultmodel.h"

#include "releaselater.h"
#include "resultcells_p.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace resultcells;

namespace {

// The ASCII branch skips the Unicode table lookup. Filter and sort both fold through here, so they
// agree on which letters are equal.
char32_t foldCase(char32_t c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// Appends the text case folded, code point by code point.
void appendFolded(std::u16string &out, QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++i]);
        c = foldCase(c);
        if (QChar::requiresSurrogates(c)) {
            out.push_back(QChar::highSurrogate(c));
            out.push_back(QChar::lowSurrogate(c));
        } else {
            out.push_back(char16_t(c));
        }
    }
}

// The filter's case-insensitive substring test: what QString's
// Qt::CaseInsensitive search does (simple case folding of each code point),
// without its per-call set-up, which dominates on short cell texts.
class FoldedNeedle
{
public:
    // The character sets are tested against the folded needle, which is why they list small
    // letters: 1E5 folds to 1e5 and can still match a number, but no date, as e is not in the
    // second set.
    explicit FoldedNeedle(QStringView text)
    {
        for (const char32_t c : text.toUcs4())
            m_folded.push_back(foldCase(c));
        // Which kinds of values can hold it at all: the text of a number
        // has only these characters, and that of a date or time these.
        const auto only = [this](std::u32string_view allowed) {
            return std::all_of(m_folded.cbegin(), m_folded.cend(),
                               [allowed](char32_t c) { return allowed.find(c) != allowed.npos; });
        };
        m_numberText = only(U"0123456789+-.einfa");
        m_dateText = only(U"0123456789-: .");
    }

    // Lets the filter skip making a cell's text when the needle has a character that such text
    // cannot contain. True means only that the text must still be searched.
    bool mayMatch(const QVariant &value) const
    {
        if (isNumber(value))
            return m_numberText;
        if (isDateOrTime(value))
            return m_dateText;
        return true;
    }

    // Compares by code point but moves the start by one code unit. A code point takes at least one
    // unit, so the search ends once fewer units are left than the needle has code points: ab in
    // xAB fails at start 0 and is found at start 1, the last one possible.
    bool foundIn(QStringView hay) const
    {
        if (m_folded.empty())
            return true;
        const char16_t *h = hay.utf16();
        const qsizetype n = hay.size();
        const qsizetype needed = qsizetype(m_folded.size());
        for (qsizetype start = 0; n - start >= needed; ++start) {
            qsizetype i = start;
            size_t k = 0;
            while (k < m_folded.size() && i < n) {
                char32_t c = h[i++];
                if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(h[i]))
                    c = QChar::surrogateToUcs4(char16_t(c), h[i++]);
                if (foldCase(c) != m_folded[k])
                    break;
                ++k;
            }
            if (k == m_folded.size())
                return true;
        }
        return false;
    }

private:
    std::u32string m_folded;
    bool m_numberText = true;
    bool m_dateText = true;
};

} // namespace

ResultModel::ResultModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ResultModel::~ResultModel()
{
    releaseLater(std::move(m_rows));
}

// A table has no child rows, so a valid parent gives 0. Otherwise the count is that of the view
// and shrinks under a filter.
int ResultModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_viewActive ? int(m_viewIndex.size()) : int(m_rows.size());
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The index holds a displayed row, which must pass through sourceRow before m_rows is read. A cell
// missing from a short row is reported as null. IsNullRole tells a NULL from an empty text, since
// both display as an empty string.
QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return QVariant();
    const int source = sourceRow(index.row());
    if (source < 0)
        return QVariant();
    const QVariantList &row = m_rows.at(source);
    const QVariant value = index.column() < row.size() ? row.at(index.column()) : QVariant();
    const bool null = !value.isValid() || value.isNull();
    switch (role) {
    case Qt::DisplayRole:
        return null ? QString() : displayText(value);
    case IsNullRole:
        return null;
    default:
        return QVariant();
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_columns.size() ? QVariant(m_columns.at(section)) : QVariant();
    return section + 1;
}

QHash<int, QByteArray> ResultModel::roleNames() const
{
    return {{Qt::DisplayRole, QByteArrayLiteral("display")}, {IsNullRole, QByteArrayLiteral("isNull")}};
}

void ResultModel::setResult(const QueryResult &result)
{
    // Set before replaceContent, whose signals may make listeners read these fields at once.
    m_cutForMemory = result.truncated && result.cutForMemory;
    m_origins = result.origins;
    replaceContent(result.columns, result.rows, result.truncated);
}

void ResultModel::clear()
{
    m_cutForMemory = false;
    m_origins.clear();
    replaceContent({}, {}, false);
}

QVariantList ResultModel::columnOrigins() const
{
    QVariantList list;
    list.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // value gives a default origin where none is stored, so the list keeps one entry per
        // column.
        const ColumnOrigin origin = m_origins.value(i);
        list.append(QVariantMap{{QStringLiteral("schema"), origin.schema},
                                {QStringLiteral("table"), origin.table},
                                {QStringLiteral("column"), origin.column}});
    }
    return list;
}

void ResultModel::replaceContent(const QStringList &columns, const QList<QVariantList> &rows,
                                 bool truncated)
{
    beginResetModel();
    // The old rows are held aside so that freeing them waits until the reset is over.
    QList<QVariantList> old = std::exchange(m_rows, rows);
    m_columns = columns;
    m_truncated = truncated;
    m_filterText.clear();
    m_sortColumn = -1;
    m_viewIndex = {};
    m_viewActive = false;
    m_columnKinds.clear();
    m_columnKindsKnown = false;
    endResetModel();
    releaseLater(std::move(old));

    // Sent after endResetModel, when the fields agree with each other, so a slot that reads the
    // model back sees the new result.
    emit truncatedChanged();
    emit columnNamesChanged();
    emit filterTextChanged();
    emit sortColumnChanged();
    emit totalRowCountChanged();
    emit countChanged();
}

// An invalid column is ignored, not taken as a request for no sort; clearSort does that. Sorting
// cannot change the number of shown rows, hence no countChanged.
void ResultModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    const int oldColumn = m_sortColumn;
    m_sortColumn = column;
    m_sortOrder = int(order);
    beginResetModel();
    applyFilterAndSort();
    endResetModel();
    if (column != oldColumn)
        emit sortColumnChanged();
    emit sortOrderChanged();
}

// The filter stays in force; without one, the rows return to source order.
void ResultModel::clearSort()
{
    if (m_sortColumn == -1)
        return;
    m_sortColumn = -1;
    beginResetModel();
    applyFilterAndSort();
    endResetModel();
    emit sortColumnChanged();
}

void ResultModel::setFilterText(const QString &text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    beginResetModel();
    applyFilterAndSort();
    endResetModel();
    emit filterTextChanged();
    emit countChanged();
}

// Takes a displayed row. Filter and sort are not run again, so an edited row keeps its place until
// the view is next rebuilt. Cells missing from a short row are not created.
void ResultModel::setCellValue(int displayRow, int col, const QVariant &value)
{
    if (col < 0 || col >= m_columns.size())
        return;
    const int source = sourceRow(displayRow);
    if (source < 0 || col >= m_rows.at(source).size())
        return;
    m_rows[source][col] = value;
    const QModelIndex cell = index(displayRow, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole, IsNullRole});
}

void ResultModel::setSourceCellValue(int sourceRow, int col, const QVariant &value)
{
    if (sourceRow < 0 || sourceRow >= m_rows.size() || col < 0 || col >= m_columns.size()
        || col >= m_rows.at(sourceRow).size())
        return;
    m_rows[sourceRow][col] = value;
    // indexOf gives -1 for a row the filter hides; its value is then stored without a signal,
    // since no displayed cell changed.
    const int displayRow = m_viewActive ? int(m_viewIndex.indexOf(sourceRow)) : sourceRow;
    if (displayRow < 0)
        return;
    const QModelIndex cell = index(displayRow, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole, IsNullRole});
}

QStringList ResultModel::columnKinds() const
{
    if (m_columnKindsKnown)
        return m_columnKinds;
    QStringList kinds;
    kinds.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        bool any = false;
        bool numeric = true;
        for (const QVariantList &row : m_rows) {
            const QVariant value = c < row.size() ? row.at(c) : QVariant();
            if (!value.isValid() || value.isNull())
                continue;
            if (!isNumber(value)) {
                numeric = false;
                break;
            }
            any = true;
        }
        kinds << (numeric && any ? QStringLiteral("number") : QStringLiteral("text"));
    }
    m_columnKinds = kinds;
    m_columnKindsKnown = true;
    return kinds;
}

QString ResultModel::cellValue(int row, int column) const
{
    const int source = sourceRow(row);
    if (source < 0)
        return QString();
    const QVariantList &values = m_rows.at(source);
    return column >= 0 && column < values.size() ? displayText(values.at(column)) : QString();
}

QString ResultModel::rowAsTsv(int row) const
{
    const int source = sourceRow(row);
    if (source < 0)
        return QString();
    QStringList texts;
    for (const QVariant &value : m_rows.at(source))
        texts << displayText(value);
    return texts.join(QLatin1Char('\t'));
}

// Covers the displayed rows, so a filter narrows the figures. An invalid column gives an empty
// map, and sum, avg, min and max are present only when numeric is true. For 2, NULL, 4 the count
// is 2, nulls 1, sum 6, avg 3, min 2 and max 4.
QVariantMap ResultModel::columnStats(int column) const
{
    QVariantMap stats;
    if (column < 0 || column >= m_columns.size())
        return stats;
    const int rows = rowCount();
    int count = 0;
    int nulls = 0;
    bool numeric = rows > 0;
    bool anyNumber = false;
    double sum = 0;
    double low = 0;
    double high = 0;
    QSet<QString> distinct;
    for (int r = 0; r < rows; ++r) {
        const QVariantList &values = m_rows.at(sourceRow(r));
        const QVariant value = column < values.size() ? values.at(column) : QVariant();
        if (value.isNull()) {
            ++nulls;
            continue;
        }
        ++count;
        const QString text = displayText(value);
        distinct.insert(text);
        if (!numeric)
            continue;
        bool ok = false;
        const double number = isNumber(value) ? value.toDouble() : textToDouble(text, &ok);
        // ok is set only by textToDouble, so a real number is let through by its type. Infinities
        // and NaN fail either way and make the column non-numeric.
        ok = (isNumber(value) || ok) && std::isfinite(number);
        if (!ok) {
            numeric = false;
            continue;
        }
        low = anyNumber ? std::min(low, number) : number;
        high = anyNumber ? std::max(high, number) : number;
        anyNumber = true;
        sum += number;
    }
    numeric = numeric && anyNumber;
    stats.insert(QStringLiteral("column"), m_columns.at(column));
    stats.insert(QStringLiteral("count"), count);
    stats.insert(QStringLiteral("nulls"), nulls);
    stats.insert(QStringLiteral("distinct"), int(distinct.size()));
    stats.insert(QStringLiteral("numeric"), numeric);
    if (numeric) {
        stats.insert(QStringLiteral("sum"), sum);
        // In a numeric column each counted value was summed and there is at least one, so count is
        // not zero here.
        stats.insert(QStringLiteral("avg"), sum / count);
        stats.insert(QStringLiteral("min"), low);
        stats.insert(QStringLiteral("max"), high);
    }
    return stats;
}

QString ResultModel::displayText(const QVariant &value)
{
    // Qt's drivers hand a NULL as a null value of the column's type, and a
    // null number would otherwise read as "0".
    if (value.isNull())
        return QString();
    char16_t buffer[kFastTextSize];
    const int n = fastText(value, buffer);
    if (n >= 0)
        return QString(reinterpret_cast<const QChar *>(buffer), n);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime: {
        QString text = value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
        // Whole seconds lose their fraction: 10:20:30.000 becomes 10:20:30, while 10:20:30.500
        // stays.
        if (text.endsWith(QLatin1String(".000")))
            text.chop(4);
        return text;
    }
    default:
        return value.toString();
    }
}

bool ResultModel::sortIsValid() const
{
    return m_sortColumn >= 0 && m_sortColumn < m_columns.size();
}

// Gives -1 for a row outside the view, which callers with an unchecked row must test before
// indexing m_rows.
int ResultModel::sourceRow(int displayRow) const
{
    if (displayRow < 0 || displayRow >= rowCount())
        return -1;
    return m_viewActive ? m_viewIndex.at(displayRow) : displayRow;
}

// Must run inside a model reset, as it replaces the index that rowCount and data rely on. The kept
// rows are listed in source order first; sortView reorders that list and depends on this order for
// ties.
void ResultModel::applyFilterAndSort()
{
    const bool sortValid = sortIsValid();
    if (m_filterText.isEmpty() && !sortValid) {
        m_viewActive = false;
        m_viewIndex = {};
        return;
    }
    m_viewActive = true;
    m_viewIndex.clear();
    m_viewIndex.reserve(m_rows.size());
    const int rows = int(m_rows.size());
    if (m_filterText.isEmpty()) {
        for (int r = 0; r < rows; ++r)
            m_viewIndex.append(r);
    } else {
        const FoldedNeedle needle(m_filterText);
        for (int r = 0; r < rows; ++r) {
            const QVariantList &values = m_rows.at(r);
            // One matching cell keeps the row. mayMatch comes first because it is cheaper than
            // making the text.
            const bool match = std::any_of(values.cbegin(), values.cend(), [&needle](const QVariant &v) {
                return needle.mayMatch(v) && needle.foundIn(CellText(v).view());
            });
            if (match)
                m_viewIndex.append(r);
        }
    }
    if (sortValid)
        sortView();
}

void ResultModel::sortView()
{
    // The order is total: texts that read as numbers (NaN aside) come first,
    // by value, then all other texts without regard to case (compared case
    // folded, code unit by code unit, as QString's case-insensitive compare
    // does). Each key is computed once; the two groups are sorted apart and
    // stably, so ties keep their source order in both directions. The folded
    // texts share one buffer.
    // The first eight folded code units, packed so that comparing the
    // numbers compares those units; most pairs differ there, and the texts
    // themselves are only read for the rest.
    struct TextKey
    {
        // Four units per number, the first in the highest bits: abc gives 0061 0062 0063 0000 in
        // hex. Unused places stay 0, so ab sorts before abc, just as in the full comparison.
        quint64 head[2];
        // A position rather than a pointer, because the shared buffer may move while it grows.
        size_t offset;
        size_t length;
        int row;
    };
    std::vector<std::pair<double, int>> numbers;
    std::vector<TextKey> texts;
    std::u16string folded;
    for (const int r : std::as_const(m_viewIndex)) {
        const QVariantList &values = m_rows.at(r);
        const QVariant value = m_sortColumn < values.size() ? values.at(m_sortColumn) : QVariant();
        double number = 0;
        bool numeric = false;
        const size_t offset = folded.size();
        if (isNumber(value)) {
            // The number that its text reads back as, without the text.
            number = value.toDouble();
            // A NaN would break the strict ordering that std::stable_sort needs, so it joins the
            // texts under its display text.
            numeric = !std::isnan(number);
            if (!numeric)
                appendFolded(folded, displayText(value));
        } else {
            const CellText text(value);
            number = textToDouble(text.view(), &numeric);
            numeric = numeric && !std::isnan(number);
            if (!numeric)
                appendFolded(folded, text.view());
        }
        if (numeric) {
            numbers.emplace_back(number, r);
            continue;
        }
        TextKey key{{0, 0}, offset, folded.size() - offset, r};
        for (size_t i = 0; i < 8 && i < key.length; ++i)
            key.head[i / 4] |= quint64(folded[offset + i]) << (48 - 16 * (i % 4));
        texts.push_back(key);
    }

    const bool ascending = m_sortOrder == Qt::AscendingOrder;
    std::stable_sort(numbers.begin(), numbers.end(), [ascending](const auto &a, const auto &b) {
        // Descending swaps the operands instead of reversing the sorted list, which would reverse
        // the ties too.
        return ascending ? a.first < b.first : b.first < a.first;
    });
    const std::u16string_view all(folded);
    auto compareTexts = [all](const TextKey &a, const TextKey &b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0] ? -1 : 1;
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1] ? -1 : 1;
        // Reached when the first eight units agree, as for sortable1 and sortable2.
        return all.substr(a.offset, a.length).compare(all.substr(b.offset, b.length));
    };
    std::stable_sort(texts.begin(), texts.end(), [ascending, &compareTexts](const TextKey &a, const TextKey &b) {
        const int order = compareTexts(a, b);
        return ascending ? order < 0 : order > 0;
    });

    // Refills the index with the same rows in their new order. Descending also swaps the two
    // groups: 10, b, 9, A gives 9, 10, A, b ascending and b, A, 10, 9 descending.
    m_viewIndex.clear();
    auto appendNumbers = [this, &numbers] {
        for (const auto &n : numbers)
            m_viewIndex.append(n.second);
    };
    auto appendTexts = [this, &texts] {
        for (const TextKey &t : texts)
            m_viewIndex.append(t.row);
    };
    if (ascending) {
        appendNumbers();
        appendTexts();
    } else {
        appendTexts();
        appendNumbers();
    }
}
