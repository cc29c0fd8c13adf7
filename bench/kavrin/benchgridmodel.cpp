/*
 * Answers a view by arithmetic alone: data() drops indexes outside the size fixed at construction,
 * asks isNull() first, and calls text() just for the display role of a cell that is not NULL.
 */
#include "benchgridmodel.h"

BenchGridModel::BenchGridModel(int rows, int columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
    , m_columns(columns)
{
}

int BenchGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int BenchGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

bool BenchGridModel::isNull(int row, int column) const
{
    // Cells are numbered row by row: with 10 columns, row 1 column 4 is cell 14, hence NULL. The
    // qint64 keeps the product from overflowing int in large grids.
    return (qint64(row) * m_columns + column) % 7 == 0;
}

QString BenchGridModel::text(int row, int column) const
{
    if (column % 5 == 3) {
        // 200 characters: a prefix that varies with the row, then padding.
        QString s = QStringLiteral("row %1 long value ").arg(row);
        // For row 27 the prefix takes 18 characters, so 182 times 'b' follow (27 % 26 = 1).
        s += QString(200 - s.size(), QLatin1Char('a' + row % 26));
        return s;
    }
    return QStringLiteral("r%1c%2").arg(row).arg(column);
}

QVariant BenchGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns)
        return QVariant();
    const bool null = isNull(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return null ? QString() : text(index.row(), index.column());
    if (role == IsNullRole)
        return null;
    return QVariant();
}

QVariant BenchGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns)
        return QStringLiteral("column_%1").arg(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QHash<int, QByteArray> BenchGridModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {IsNullRole, "isNull"}};
}
