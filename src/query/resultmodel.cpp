#include "resultmodel.h"

#include <QDate>
#include <QDateTime>
#include <QThreadPool>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Freeing a few hundred thousand rows takes long enough to stall the
// interface; big row lists are released on a pool thread instead (the values
// are implicitly shared with atomic counts, so that is safe).
constexpr qsizetype kReleaseOffThread = 20000;

void releaseRows(QList<QVariantList> &&rows)
{
    if (rows.size() < kReleaseOffThread) {
        rows = {};
        return;
    }
    QThreadPool::globalInstance()->start([doomed = std::move(rows)]() mutable { doomed = {}; });
}

// One value's place in the sort order, computed once per sort.
struct SortKey
{
    bool numeric = false;
    double number = 0;
    QString text;
};

SortKey sortKey(const QVariant &value)
{
    SortKey key;
    key.text = ResultModel::displayText(value);
    bool ok = false;
    const double number = key.text.toDouble(&ok);
    if (ok && !std::isnan(number)) {
        key.numeric = true;
        key.number = number;
    }
    return key;
}

// Numbers before texts, numbers by value, texts without regard to case.
bool keyLess(const SortKey &a, const SortKey &b)
{
    if (a.numeric != b.numeric)
        return a.numeric;
    if (a.numeric)
        return a.number < b.number;
    return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
}

} // namespace

ResultModel::ResultModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ResultModel::~ResultModel()
{
    releaseRows(std::move(m_rows));
}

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
    replaceContent(result.columns, result.rows, result.truncated);
}

void ResultModel::clear()
{
    replaceContent({}, {}, false);
}

void ResultModel::replaceContent(const QStringList &columns, const QList<QVariantList> &rows,
                                 bool truncated)
{
    beginResetModel();
    QList<QVariantList> old = std::exchange(m_rows, rows);
    m_columns = columns;
    m_truncated = truncated;
    m_filterText.clear();
    m_sortColumn = -1;
    m_viewIndex = {};
    m_viewActive = false;
    endResetModel();
    releaseRows(std::move(old));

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
    beginResetModel();
    applyFilterAndSort();
    endResetModel();
    if (column != oldColumn)
        emit sortColumnChanged();
    emit sortOrderChanged();
}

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

QString ResultModel::displayText(const QVariant &value)
{
    // Qt's drivers hand a NULL as a null value of the column's type, and a
    // null number would otherwise read as "0".
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QTime:
        return value.toTime().toString(u"HH:mm:ss");
    case QMetaType::QDateTime: {
        // One conversion to local time; the milliseconds go when they are 0.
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
        for (int r = 0; r < rows; ++r) {
            const QVariantList &values = m_rows.at(r);
            const bool match = std::any_of(values.cbegin(), values.cend(), [this](const QVariant &v) {
                return displayText(v).contains(m_filterText, Qt::CaseInsensitive);
            });
            if (match)
                m_viewIndex.append(r);
        }
    }

    if (!sortValid)
        return;
    std::vector<SortKey> keys(m_rows.size());
    for (const int r : std::as_const(m_viewIndex)) {
        const QVariantList &values = m_rows.at(r);
        keys[r] = sortKey(m_sortColumn < values.size() ? values.at(m_sortColumn) : QVariant());
    }
    if (m_sortOrder == Qt::AscendingOrder) {
        std::stable_sort(m_viewIndex.begin(), m_viewIndex.end(),
                         [&keys](int a, int b) { return keyLess(keys[a], keys[b]); });
    } else {
        std::stable_sort(m_viewIndex.begin(), m_viewIndex.end(),
                         [&keys](int a, int b) { return keyLess(keys[b], keys[a]); });
    }
}
