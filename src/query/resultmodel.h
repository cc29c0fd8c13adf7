#pragma once

#include "queryresult.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The result of one run as the table model of the result grid: roles
// "display" (the cell text, never null) and "isNull", column titles from
// headerData, and a client-side filter and stable sort that only reorder an
// index of source rows, never the rows themselves.
//
// Row numbers taken from the interface are display rows (positions in the
// view); they are mapped to source rows through the view index.
class ResultModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged)
    // The rows were cut because the rest would not fit in memory.
    Q_PROPERTY(bool cutForMemory READ cutForMemory NOTIFY truncatedChanged)
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortColumnChanged)
    Q_PROPERTY(int sortOrder READ sortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(QStringList columnNames READ columnNames NOTIFY columnNamesChanged)
    Q_PROPERTY(QString filterText READ filterText NOTIFY filterTextChanged)
    Q_PROPERTY(int totalRowCount READ totalRowCount NOTIFY totalRowCountChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int IsNullRole = Qt::UserRole + 1;

    explicit ResultModel(QObject *parent = nullptr);
    ~ResultModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool truncated() const { return m_truncated; }
    bool cutForMemory() const { return m_cutForMemory; }
    int sortColumn() const { return m_sortColumn; }
    int sortOrder() const { return m_sortOrder; }
    QStringList columnNames() const { return m_columns; }
    QString filterText() const { return m_filterText; }
    int totalRowCount() const { return int(m_rows.size()); }
    int count() const { return rowCount(); }

    // Replaces the whole content (shared with the result, not copied) and
    // drops the filter and the sort column; the sort order stays.
    void setResult(const QueryResult &result);

    Q_INVOKABLE void clear();
    // A stable sort in one total order: texts that read as numbers (not NaN)
    // first, by value, then all other texts without regard to case. A NULL
    // reads as the empty text. Descending is the reverse order with ties
    // still in source order. A column that does not exist is ignored.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    Q_INVOKABLE void clearSort();
    // Rows in view: those with a value whose text holds `text`, compared
    // without regard to case; the text is used as typed.
    Q_INVOKABLE void setFilterText(const QString &text);
    // Stores one value after an in-place edit; the row keeps its place in the
    // view until the next filter, sort or result.
    Q_INVOKABLE void setCellValue(int displayRow, int col, const QVariant &value);
    Q_INVOKABLE QString cellValue(int row, int column) const;
    // The row's texts joined by tabs, unescaped, with no line end.
    Q_INVOKABLE QString rowAsTsv(int row) const;
    // Figures of one column over the rows in view: column (its name), count
    // (values that are not NULL), nulls, distinct (different texts among the
    // values), numeric (rows in view, and every value reads as a number) and,
    // only when numeric, sum, avg, min and max. Empty for a column the result
    // does not have.
    Q_INVOKABLE QVariantMap columnStats(int column) const;

    // The one text form of a result value: a date as yyyy-MM-dd, a time as
    // HH:mm:ss, a date-time as yyyy-MM-dd HH:mm:ss (.zzz only when the
    // milliseconds are not 0), anything else converted to text; a NULL of any
    // type is the empty text.
    static QString displayText(const QVariant &value);

signals:
    void truncatedChanged();
    void sortColumnChanged();
    void sortOrderChanged();
    void columnNamesChanged();
    void filterTextChanged();
    void totalRowCountChanged();
    void countChanged();

private:
    void replaceContent(const QStringList &columns, const QList<QVariantList> &rows, bool truncated);
    void applyFilterAndSort();
    void sortView();
    bool sortIsValid() const;
    // The source row shown at a display row, or -1 outside the view.
    int sourceRow(int displayRow) const;

    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_truncated = false;
    bool m_cutForMemory = false;
    int m_sortColumn = -1;
    int m_sortOrder = Qt::AscendingOrder;
    QString m_filterText;
    QList<int> m_viewIndex;
    bool m_viewActive = false;
};
