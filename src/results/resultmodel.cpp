#include "resultmodel.h"

#include "exactfigures.h"

#include "releaselater.h"
#include "resultcells_p.h"
#include "resulttask.h"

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

    // mayMatch of a store's cell, by the way the store holds it.
    bool mayMatch(const CellStore &cells, qsizetype row, int column) const
    {
        switch (cells.kindAt(row, column)) {
        case CellStore::Kind::Null:
            return false;
        case CellStore::Kind::Int64:
        case CellStore::Kind::Double:
            return m_numberText;
        case CellStore::Kind::Date:
        case CellStore::Kind::Time:
            return m_dateText;
        case CellStore::Kind::Other:
            return mayMatch(cells.otherAt(row, column));
        default:
            return true;
        }
    }

    bool mayMatch(const QVariant &value) const
    {
        // PostgreSQL writes an exact NaN or Infinity in letters of its own.
        if (ExactNumber::textOf(value))
            return true;
        if (isNumber(value))
            return m_numberText;
        if (isDateOrTime(value))
            return m_dateText;
        return true;
    }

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

// In a worker's loop, every 1,024 rows: reports the row and tells whether to
// go on (always without work to report to).
bool goOn(ResultModel::Work *work, int row)
{
    if (!work || (row & 1023))
        return true;
    work->rowsDone.store(row, std::memory_order_relaxed);
    return !work->cancelled.load(std::memory_order_relaxed);
}

} // namespace

ResultModel::ResultModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_exportTask(new ResultTask(this))
    , m_statsTask(new ResultTask(this))
    , m_viewTask(new ResultTask(this))
{
    connect(m_viewTask, &ResultTask::finished, this, &ResultModel::landViewOrder);
    // Stopped from the task itself (its own Cancel): the view stays as it is.
    connect(m_viewTask, &ResultTask::cancelled, this, &ResultModel::cancelViewChange);
}

ResultModel::ResultModel(const View &view, std::shared_ptr<Work> work)
    : m_columns(view.columns)
    , m_cells(view.rows)
    , m_truncated(view.truncated)
    , m_viewIndex(view.viewIndex)
    , m_viewActive(view.viewActive)
    , m_work(std::move(work))
{
}

ResultModel::View ResultModel::view() const
{
    return View{m_columns, m_cells, m_viewIndex, m_viewActive, m_truncated};
}

ResultModel::~ResultModel()
{
    releaseLater(std::move(m_cells));
}

int ResultModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_viewActive ? int(m_viewIndex.size()) : int(m_cells.rowCount());
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return QVariant();
    const int source = sourceRow(index.row());
    if (source < 0)
        return QVariant();
    const bool null = index.column() >= m_cells.columnCount()
        || m_cells.kindAt(source, index.column()) == CellStore::Kind::Null;
    switch (role) {
    case Qt::DisplayRole:
        // A cell's text is laid out whole, however wide its column: a value of
        // megabytes would hold the window for seconds, and hundreds of them
        // exhaust the text engine.
        if (null)
            return QString();
        if (m_cells.kindAt(source, index.column()) == CellStore::Kind::Other)
            return shownText(cellString(m_cells, source, index.column()));
        return shownText(CellText(m_cells, source, index.column()).view());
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
    m_cutForMemory = result.truncated && result.cutForMemory;
    m_origins = result.origins;
    replaceContent(result.columns, result.cellStore(), result.truncated);
}

void ResultModel::clear()
{
    m_cutForMemory = false;
    m_origins.clear();
    replaceContent({}, CellStore(), false);
}

QVariantList ResultModel::columnOrigins() const
{
    QVariantList list;
    list.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const ColumnOrigin origin = m_origins.value(i);
        list.append(QVariantMap{{QStringLiteral("schema"), origin.schema},
                                {QStringLiteral("table"), origin.table},
                                {QStringLiteral("column"), origin.column}});
    }
    return list;
}

void ResultModel::replaceContent(const QStringList &columns, const CellStore &cells, bool truncated)
{
    if (m_viewBusy) {
        m_viewTask->cancel();
        setViewBusy(false, m_viewChange);
    }
    beginResetModel();
    CellStore old = std::exchange(m_cells, cells);
    m_columns = columns;
    m_truncated = truncated;
    m_filterText.clear();
    m_sortColumn = -1;
    m_appliedFilter.clear();
    m_appliedSortColumn = -1;
    m_appliedSortOrder = m_sortOrder;
    QList<int> oldView = std::exchange(m_viewIndex, {});
    m_viewActive = false;
    m_columnKinds.clear();
    m_columnKindsKnown = false;
    endResetModel();
    releaseLater(std::move(old));
    releaseLater(std::move(oldView));

    emit truncatedChanged();
    emit columnNamesChanged();
    emit filterTextChanged();
    emit sortColumnChanged();
    emit totalRowCountChanged();
    emit countChanged();
}

void ResultModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size())
        return;
    const int oldColumn = m_sortColumn;
    m_sortColumn = column;
    m_sortOrder = int(order);
    reorder(ViewChange::Sort);
    if (column != oldColumn)
        emit sortColumnChanged();
    emit sortOrderChanged();
}

void ResultModel::clearSort()
{
    if (m_sortColumn == -1)
        return;
    m_sortColumn = -1;
    reorder(ViewChange::Sort);
    emit sortColumnChanged();
}

void ResultModel::setFilterText(const QString &text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    const bool pooled = reorder(ViewChange::Filter);
    emit filterTextChanged();
    if (!pooled)
        emit countChanged();
}

void ResultModel::setPoolFromRows(int rows)
{
    if (m_poolFromRows == rows)
        return;
    m_poolFromRows = rows;
    emit poolFromRowsChanged();
}

bool ResultModel::reorder(ViewChange change)
{
    const bool work = !m_filterText.isEmpty() || sortIsValid();
    if (!m_viewTask || m_poolFromRows <= 0 || m_cells.rowCount() < m_poolFromRows || !work) {
        if (m_viewBusy) {
            m_viewTask->cancel();
            setViewBusy(false, m_viewChange);
        }
        beginResetModel();
        applyFilterAndSort();
        endResetModel();
        return false;
    }
    // The order is worked out from the rows as they are now; the view keeps
    // the old one until it lands, and a newer request (or an edit) starts
    // over in its place.
    const QString filter = m_filterText;
    const int column = sortIsValid() ? m_sortColumn : -1;
    const int order = m_sortOrder;
    const View rows{m_columns, m_cells, {}, false, m_truncated};
    m_viewTask->startReporting(rows, [filter, column, order](const ResultModel &model, Work &progress) -> QVariant {
        QList<int> view = viewOrder(model.m_cells, filter, column, order, &progress);
        if (progress.cancelled.load())
            return {};
        return QVariant::fromValue(std::move(view));
    });
    setViewBusy(true, change == ViewChange::Keep ? m_viewChange : change);
    return true;
}

void ResultModel::landViewOrder(const QVariant &order)
{
    if (!m_viewBusy)
        return;
    const bool countMoves = m_appliedFilter != m_filterText;
    beginResetModel();
    QList<int> old = std::exchange(m_viewIndex, order.value<QList<int>>());
    m_viewActive = true;
    m_appliedFilter = m_filterText;
    m_appliedSortColumn = m_sortColumn;
    m_appliedSortOrder = m_sortOrder;
    endResetModel();
    releaseLater(std::move(old));
    setViewBusy(false, m_viewChange);
    if (countMoves)
        emit countChanged();
}

void ResultModel::cancelViewChange()
{
    if (!m_viewBusy)
        return;
    m_viewTask->cancel();
    setViewBusy(false, m_viewChange);
    // Back to what the view shows.
    const bool column = m_sortColumn != m_appliedSortColumn;
    const bool order = m_sortOrder != m_appliedSortOrder;
    const bool filter = m_filterText != m_appliedFilter;
    m_sortColumn = m_appliedSortColumn;
    m_sortOrder = m_appliedSortOrder;
    m_filterText = m_appliedFilter;
    // The same rows in the same order, so that a grid that reads the sort
    // only on a reset shows the order it has again.
    if (column || order) {
        beginResetModel();
        endResetModel();
    }
    if (column)
        emit sortColumnChanged();
    if (order)
        emit sortOrderChanged();
    if (filter)
        emit filterTextChanged();
}

void ResultModel::setViewBusy(bool busy, ViewChange change)
{
    const bool changed = busy != m_viewBusy || change != m_viewChange;
    m_viewBusy = busy;
    m_viewChange = change;
    if (changed)
        emit viewBusyChanged();
}

QString ResultModel::viewChange() const
{
    return m_viewChange == ViewChange::Filter ? QStringLiteral("filter") : QStringLiteral("sort");
}

namespace {
// A plain decimal as PostgreSQL and MySQL write it back: no "+", no leading
// zeros, "0" before a bare fraction, no sign on a zero; the fraction's digits
// as typed (the column's scale, which only the server knows, may pad them).
QString storedDecimal(QString text)
{
    bool negative = false;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        negative = text.at(0) == QLatin1Char('-');
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const QString digits = whole + fraction;
    bool zero = true;
    for (const QChar c : digits)
        zero = zero && (c == QLatin1Char('0') || c == QLatin1Char('.'));
    return (negative && !zero ? QStringLiteral("-") : QString()) + digits;
}

// A typed edit as the server stored it: in the column's own type when the
// text reads as one (an integer, a double as the double it reads as, an exact
// decimal digit for digit, a truth value), so that the grid, the sort and
// the exports take the cell like its neighbours. Other text stays text.
QVariant asStored(const CellStore &cells, int column, const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    const int type = cells.valueType(column);
    bool ok = false;
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        const qlonglong n = text.toLongLong(&ok);
        return ok ? QVariant(n) : value;
    }
    case QMetaType::Double: {
        const double d = text.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    case QMetaType::Bool: {
        const QString t = text.toLower();
        for (const char *yes : {"t", "true", "yes", "on", "1"})
            if (t == QLatin1String(yes))
                return QVariant(true);
        for (const char *no : {"f", "false", "no", "off", "0"})
            if (t == QLatin1String(no))
                return QVariant(false);
        return value;
    }
    default:
        if (type == QMetaType::fromType<ExactNumber>().id() && ExactNumber::isPlainDecimal(text))
            return ExactNumber::variant(storedDecimal(text));
        return value;
    }
}
} // namespace

void ResultModel::setCellValue(int displayRow, int col, const QVariant &value)
{
    if (col < 0 || col >= m_columns.size())
        return;
    const int source = sourceRow(displayRow);
    if (source < 0 || col >= m_cells.columnCount())
        return;
    m_cells.setValue(source, col, asStored(m_cells, col, value));
    const QModelIndex cell = index(displayRow, col);
    emit dataChanged(cell, cell, {Qt::DisplayRole, IsNullRole});
    rerunAfterEdit();
}

void ResultModel::rerunAfterEdit()
{
    // An order being worked out read the value before the edit: it starts
    // again from the rows with the edit, so what lands is consistent.
    if (m_viewBusy)
        reorder(ViewChange::Keep);
}

void ResultModel::setSourceCellValue(int sourceRow, int col, const QVariant &value)
{
    if (sourceRow < 0 || sourceRow >= m_cells.rowCount() || col < 0 || col >= m_columns.size()
        || col >= m_cells.columnCount())
        return;
    m_cells.setValue(sourceRow, col, asStored(m_cells, col, value));
    const int displayRow = m_viewActive ? int(m_viewIndex.indexOf(sourceRow)) : sourceRow;
    if (displayRow >= 0) {
        const QModelIndex cell = index(displayRow, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole, IsNullRole});
    }
    rerunAfterEdit();
}

QStringList ResultModel::columnKinds() const
{
    if (m_columnKindsKnown)
        return m_columnKinds;
    QStringList kinds;
    kinds.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        bool any = false;
        bool numeric = c < m_cells.columnCount();
        const auto cell = [&](qsizetype r) {
            if (m_cells.kindAt(r, c) == CellStore::Kind::Null)
                return;
            numeric = numeric && isNumberAt(m_cells, r, c);
            any = true;
        };
        if (numeric && m_cells.arrayKind(c) == CellStore::Kind::Other) {
            // Value objects: each is asked what it holds.
            for (qsizetype r = 0; r < m_cells.rowCount() && numeric; ++r)
                cell(r);
        } else if (numeric) {
            // Asked when a result lands, so read from how the column is held
            // rather than cell by cell: half a million rows would hold the
            // window past a frame.
            if (m_cells.arraysHoldValue(c)) {
                const CellStore::Kind k = m_cells.arrayKind(c);
                numeric = k == CellStore::Kind::Int64 || k == CellStore::Kind::Double || k == CellStore::Kind::Exact;
                any = true;
            }
            const QList<qsizetype> beside = numeric ? m_cells.rowsBeside(c) : QList<qsizetype>();
            for (qsizetype i = 0; i < beside.size() && numeric; ++i)
                cell(beside.at(i));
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
    return column >= 0 && column < m_cells.columnCount() ? cellString(m_cells, source, column) : QString();
}

QString ResultModel::rowAsTsv(int row) const
{
    const int source = sourceRow(row);
    if (source < 0)
        return QString();
    QString text;
    const int width = m_cells.rowWidth(source);
    for (int c = 0; c < width; ++c) {
        if (c)
            text += QLatin1Char('\t');
        text += CellText(m_cells, source, c).view();
    }
    return text;
}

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
    // While every number is an integer or an exact decimal (or a text of
    // one), the sum, min and max are kept digit for digit as well.
    bool exact = true;
    ExactFigures figures;
    // Counted where the store holds the texts: a copy of a cell of
    // hundreds of megabytes, made and freed on the pool, held up the window.
    TextCounter distinct;
    for (int r = 0; r < rows; ++r) {
        if (!keepGoing(r))
            return {};
        const qsizetype source = sourceRow(r);
        const CellStore::Kind kind = column < m_cells.columnCount() ? m_cells.kindAt(source, column)
                                                                     : CellStore::Kind::Null;
        if (kind == CellStore::Kind::Null) {
            ++nulls;
            continue;
        }
        ++count;
        const resultcells::CellText cell(m_cells, source, column);
        const QStringView text = cell.view();
        distinct.add(text, cell.lasting());
        if (!numeric)
            continue;
        bool ok = false;
        const bool typedNumber = isNumberAt(m_cells, source, column);
        const double number = typedNumber ? numberAt(m_cells, source, column) : textToDouble(text, &ok);
        ok = (typedNumber || ok) && std::isfinite(number);
        if (!ok) {
            numeric = false;
            continue;
        }
        if (exact && kind == CellStore::Kind::Int64) {
            figures.addInteger(m_cells.int64At(source, column));
        } else if (exact && kind == CellStore::Kind::Double) {
            exact = false;
        } else if (exact && kind != CellStore::Kind::Other) {
            exact = ExactNumber::isPlainDecimal(text);
            if (exact)
                figures.addDecimal(text);
        } else if (exact) {
            const QVariant &value = m_cells.otherAt(source, column);
            switch (value.typeId()) {
            case QMetaType::Int:
                figures.addInteger(*static_cast<const int *>(value.constData()));
                break;
            case QMetaType::UInt:
                figures.addUnsigned(*static_cast<const uint *>(value.constData()));
                break;
            case QMetaType::LongLong:
                figures.addInteger(*static_cast<const qlonglong *>(value.constData()));
                break;
            case QMetaType::ULongLong:
                figures.addUnsigned(*static_cast<const qulonglong *>(value.constData()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                exact = false;
                break;
            default:
                exact = ExactNumber::isPlainDecimal(text);
                if (exact)
                    figures.addDecimal(text);
            }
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
    if (numeric && exact) {
        // Texts, so that QML's numbers (doubles) never round them; the bar
        // lays them out, so they keep the grid's bound.
        stats.insert(QStringLiteral("sum"), shownText(figures.sum()));
        stats.insert(QStringLiteral("avg"), shownText(figures.mean()));
        stats.insert(QStringLiteral("min"), shownText(figures.low()));
        stats.insert(QStringLiteral("max"), shownText(figures.high()));
    } else if (numeric) {
        stats.insert(QStringLiteral("sum"), sum);
        stats.insert(QStringLiteral("avg"), sum / count);
        stats.insert(QStringLiteral("min"), low);
        stats.insert(QStringLiteral("max"), high);
    }
    return stats;
}

bool ResultModel::cellsFitInline() const
{
    return m_cells.cellBytes() <= kInlineCellBytes;
}

void ResultModel::startColumnStats(int column)
{
    m_statsTask->analyse(this, QStringLiteral("stats"), {column});
}

QString ResultModel::shownText(QStringView text)
{
    if (text.size() <= kShownChars)
        return text.toString();
    qsizetype end = kShownChars;
    for (qsizetype i = 0; i < end; ++i) {
        if (text.at(i) == u'\n' || text.at(i) == u'\r') {
            end = i;
            break;
        }
    }
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    QString shown = text.first(end).toString();
    shown += QChar(0x2026);
    return shown;
}

QString ResultModel::displayText(const QVariant &value)
{
    // Qt's drivers hand a NULL as a null value of the column's type, and a
    // null number would otherwise read as "0".
    if (value.isNull())
        return QString();
    if (const QString *exact = ExactNumber::textOf(value))
        return *exact;
    char16_t buffer[kFastTextSize];
    const int n = fastText(value, buffer);
    if (n >= 0)
        return QString(reinterpret_cast<const QChar *>(buffer), n);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Qt's conversion drops the sign of a negative zero; the server
        // writes "-0".
        if (value.toDouble() == 0 && std::signbit(value.toDouble()))
            return QStringLiteral("-0");
        return value.toString();
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime: {
        QString text = value.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz");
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

int ResultModel::sourceRow(int displayRow) const
{
    if (displayRow < 0 || displayRow >= rowCount())
        return -1;
    return m_viewActive ? m_viewIndex.at(displayRow) : displayRow;
}

void ResultModel::applyFilterAndSort()
{
    const bool sortValid = sortIsValid();
    QList<int> old = std::exchange(m_viewIndex, {});
    m_viewActive = !m_filterText.isEmpty() || sortValid;
    if (m_viewActive)
        m_viewIndex = viewOrder(m_cells, m_filterText, sortValid ? m_sortColumn : -1, m_sortOrder, nullptr);
    m_appliedFilter = m_filterText;
    m_appliedSortColumn = m_sortColumn;
    m_appliedSortOrder = m_sortOrder;
    releaseLater(std::move(old));
}

QList<int> ResultModel::viewOrder(const CellStore &cells, const QString &filter, int sortColumn, int sortOrder,
                                  Work *work)
{
    QList<int> rows;
    const int count = int(cells.rowCount());
    rows.reserve(count);
    if (filter.isEmpty()) {
        for (int r = 0; r < count; ++r)
            rows.append(r);
    } else {
        const FoldedNeedle needle(filter);
        const int columns = cells.columnCount();
        for (int r = 0; r < count; ++r) {
            if (!goOn(work, r))
                return {};
            for (int c = 0; c < columns; ++c) {
                if (needle.mayMatch(cells, r, c) && needle.foundIn(CellText(cells, r, c).view())) {
                    rows.append(r);
                    break;
                }
            }
        }
    }
    if (sortColumn >= 0)
        sortRows(cells, sortColumn, sortOrder, rows, work);
    return rows;
}

void ResultModel::sortRows(const CellStore &cells, int column, int sortOrder, QList<int> &rows, Work *work)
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
        quint64 head[2];
        size_t offset;
        size_t length;
        int row;
    };
    // A number's key is its double, then its exact value. Only exact decimals
    // and integers past 2^53 may differ from a number of the same double:
    // they carry their text, and a tie that involves one compares the
    // decimal texts (a double's own shortest text for a double).
    struct NumberKey
    {
        double value;
        int row;
        int exactText; // index into exactTexts, kWideInteger, or -1
    };
    // An integer past 2^53: its text is made only when a tie needs it.
    constexpr int kWideInteger = -2;
    std::vector<NumberKey> numbers;
    std::vector<QStringView> exactTexts;
    std::vector<TextKey> texts;
    std::u16string folded;
    const bool inStore = column < cells.columnCount();
    int done = 0;
    for (const int r : std::as_const(rows)) {
        if (!goOn(work, done++))
            return;
        double number = 0;
        bool numeric = false;
        const size_t offset = folded.size();
        int exactText = -1;
        if (inStore && isNumberAt(cells, r, column)) {
            // The number that its text reads back as, without the text.
            number = numberAt(cells, r, column);
            numeric = !std::isnan(number);
            const QStringView exact = exactTextAt(cells, r, column);
            if (!numeric) {
                appendFolded(folded, CellText(cells, r, column).view());
            } else if (!exact.isEmpty()) {
                // A finite one is a plain decimal (the infinities never tie
                // with a finite number).
                if (std::isfinite(number)) {
                    exactText = int(exactTexts.size());
                    exactTexts.push_back(exact);
                }
            } else if (isWideIntegerAt(cells, r, column)) {
                exactText = kWideInteger;
            }
        } else if (inStore) {
            const CellText text(cells, r, column);
            number = textToDouble(text.view(), &numeric);
            numeric = numeric && !std::isnan(number);
            if (!numeric)
                appendFolded(folded, text.view());
        }
        if (numeric) {
            numbers.push_back({number, r, exactText});
            continue;
        }
        TextKey key{{0, 0}, offset, folded.size() - offset, r};
        for (size_t i = 0; i < 8 && i < key.length; ++i)
            key.head[i / 4] |= quint64(folded[offset + i]) << (48 - 16 * (i % 4));
        texts.push_back(key);
    }

    const bool ascending = sortOrder == Qt::AscendingOrder;
    auto exactText = [&cells, &exactTexts, column](const NumberKey &key) {
        if (key.exactText >= 0)
            return exactTexts[size_t(key.exactText)].toString();
        const CellStore::Kind kind = cells.kindAt(key.row, column);
        const int type = kind == CellStore::Kind::Other ? cells.otherAt(key.row, column).typeId() : 0;
        if (kind == CellStore::Kind::Double || type == QMetaType::Double || type == QMetaType::Float) {
            char buffer[400];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, key.value, std::chars_format::fixed).ptr;
            return QString::fromLatin1(buffer, end - buffer);
        }
        return cellString(cells, key.row, column);
    };
    auto numberLess = [&exactText](const NumberKey &a, const NumberKey &b) {
        if (a.value != b.value)
            return a.value < b.value;
        if (a.exactText == -1 && b.exactText == -1)
            return false;
        return ExactNumber::compare(exactText(a), exactText(b)) < 0;
    };
    std::stable_sort(numbers.begin(), numbers.end(), [ascending, &numberLess](const NumberKey &a, const NumberKey &b) {
        return ascending ? numberLess(a, b) : numberLess(b, a);
    });
    const std::u16string_view all(folded);
    auto compareTexts = [all](const TextKey &a, const TextKey &b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0] ? -1 : 1;
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1] ? -1 : 1;
        return all.substr(a.offset, a.length).compare(all.substr(b.offset, b.length));
    };
    std::stable_sort(texts.begin(), texts.end(), [ascending, &compareTexts](const TextKey &a, const TextKey &b) {
        const int order = compareTexts(a, b);
        return ascending ? order < 0 : order > 0;
    });

    if (work && work->cancelled.load(std::memory_order_relaxed))
        return;
    rows.clear();
    auto appendNumbers = [&rows, &numbers] {
        for (const NumberKey &n : numbers)
            rows.append(n.row);
    };
    auto appendTexts = [&rows, &texts] {
        for (const TextKey &t : texts)
            rows.append(t.row);
    };
    if (ascending) {
        appendNumbers();
        appendTexts();
    } else {
        appendTexts();
        appendNumbers();
    }
}
