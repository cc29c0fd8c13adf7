/*
 * Turns one pivot answer map into a table by copying it into flat lists and deriving each cell
 * from its row and column position. A change of request, or a new result from it, goes through
 * setAnswer, which replaces all the lists together and tells the view either that values changed
 * or that the grid was reset. The counts and data() read those same lists, so they must be changed
 * only there.
 */
#include "pivotgrid.h"

PivotGrid::PivotGrid(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void PivotGrid::setRequest(AnalysisRequest *request)
{
    if (m_request == request)
        return;
    // Cut the old request's link first, or its later results would still overwrite the grid.
    disconnect(m_resultLink);
    m_request = request;
    if (request)
        m_resultLink = connect(request, &AnalysisRequest::resultChanged, this,
                               [this] { setAnswer(m_request ? m_request->result() : QVariant()); });
    // Take over the result the new request already holds, since its signal only tells of later
    // ones. This comes before requestChanged, so listeners to that signal find the grid already
    // matching.
    setAnswer(request ? request->result() : QVariant());
    emit requestChanged();
}

void PivotGrid::setAnswer(const QVariant &answer)
{
    const QVariantMap map = answer.toMap();
    const bool ready = map.contains(QStringLiteral("rowField"));
    // An empty grid given another non-answer stays as it is, with no reset and no signal.
    if (!ready && !m_ready)
        return;
    QStringList rowKeys;
    QVariantList rowTotals;
    QList<QVariantList> cells;
    if (ready) {
        const QVariantList rows = map.value(QStringLiteral("rows")).toList();
        // One key, one total and one list of figures are added per row, so the three lists stay
        // equally long and data() can index them by the same number.
        rowKeys.reserve(rows.size());
        rowTotals.reserve(rows.size());
        cells.reserve(rows.size());
        for (const QVariant &row : rows) {
            const QVariantMap r = row.toMap();
            rowKeys << r.value(QStringLiteral("key")).toString();
            rowTotals << r.value(QStringLiteral("total"));
            cells << r.value(QStringLiteral("cells")).toList();
        }
    }
    const QStringList colKeys = ready ? map.value(QStringLiteral("colKeys")).toStringList() : QStringList();
    // The same shape keeps the view's cells and changes only their values.
    const bool sameShape = ready && m_ready && rowKeys.size() == m_rowKeys.size() && colKeys.size() == m_colKeys.size();
    // The reset must open before any member changes, because rowCount() and columnCount() are
    // computed from them.
    if (!sameShape)
        beginResetModel();
    m_ready = ready;
    m_rowField = map.value(QStringLiteral("rowField")).toString();
    m_grandTotal = map.value(QStringLiteral("grandTotal"));
    m_rowsTruncated = map.value(QStringLiteral("rowsTruncated")).toBool();
    m_colsTruncated = map.value(QStringLiteral("colsTruncated")).toBool();
    m_rowKeys = std::move(rowKeys);
    m_colKeys = colKeys;
    m_rowTotals = std::move(rowTotals);
    m_colTotals = ready ? map.value(QStringLiteral("colTotals")).toList() : QVariantList();
    m_cells = std::move(cells);
    // The range covers the whole grid, headers and footer included, as the keys may differ even
    // when their number does not.
    if (sameShape)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    else
        endResetModel();
    emit answerChanged();
}

int PivotGrid::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, hence 0 under a valid parent. An answer without row keys still
    // gives 2, the header and the footer.
    return parent.isValid() || !m_ready ? 0 : int(m_rowKeys.size()) + 2;
}

int PivotGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_ready ? 0 : int(m_colKeys.size()) + 2;
}

QVariant PivotGrid::data(const QModelIndex &index, int role) const
{
    // Other roles, the display role among them, get an empty value, as does an index outside the
    // grid.
    if (!m_ready || !checkIndex(index, CheckIndexOption::IndexIsValid) || (role != ValueRole && role != PartRole))
        return {};
    // With 3 row keys and 2 column keys the grid is 5 by 4: lastRow is 4 and lastColumn is 3. Keys
    // and figures start at 1, hence the "- 1" in the lookups below.
    const int lastRow = rowCount() - 1;
    const int lastColumn = columnCount() - 1;
    const int r = index.row();
    const int c = index.column();
    const bool part = role == PartRole;
    const QString total = QStringLiteral("Total");
    if (r == 0) {
        if (c == 0)
            return part ? QStringLiteral("corner") : QVariant(m_rowField);
        if (c == lastColumn)
            return part ? QStringLiteral("totalHead") : QVariant(total);
        return part ? QStringLiteral("colKey") : QVariant(m_colKeys.at(c - 1));
    }
    if (r == lastRow) {
        if (c == 0)
            return part ? QStringLiteral("footHead") : QVariant(total);
        if (c == lastColumn)
            return part ? QStringLiteral("grandTotal") : m_grandTotal;
        // value() yields an empty QVariant when the answer has fewer totals than column keys,
        // where at() would be out of range.
        return part ? QStringLiteral("colTotal") : m_colTotals.value(c - 1);
    }
    if (c == 0)
        return part ? QStringLiteral("rowKey") : QVariant(m_rowKeys.at(r - 1));
    if (c == lastColumn)
        return part ? QStringLiteral("rowTotal") : m_rowTotals.at(r - 1);
    // In that 5 by 4 grid, row 2 and column 1 read m_cells.at(1).value(0). A row with too few
    // figures shows empty cells at its end.
    return part ? QStringLiteral("cell") : m_cells.at(r - 1).value(c - 1);
}

QHash<int, QByteArray> PivotGrid::roleNames() const
{
    return {{ValueRole, "value"}, {PartRole, "part"}};
}
