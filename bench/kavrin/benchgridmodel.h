#pragma once

#include <QAbstractTableModel>

// A result-sized table that stores nothing: every text is computed from its
// row and column when asked. Every 7th cell is NULL, and one column in five
// holds 200-character values, so that eliding and long values are part of
// every frame.
class BenchGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles { IsNullRole = Qt::UserRole + 1 };

    BenchGridModel(int rows, int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;

    int m_rows;
    int m_columns;
};
