#pragma once

#include "queryresult.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <memory>

class ResultTask;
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
    // Per column {schema, table, column}: the table column it was read from,
    // all empty for an expression or where the driver does not say (see
    // ColumnOrigins); empty without a result.
    Q_PROPERTY(QVariantList columnOrigins READ columnOrigins NOTIFY columnNamesChanged)
    Q_PROPERTY(QString filterText READ filterText NOTIFY filterTextChanged)
    Q_PROPERTY(int totalRowCount READ totalRowCount NOTIFY totalRowCountChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // kShownChars, for the views that decide between the cut and the whole.
    Q_PROPERTY(int shownChars READ shownChars CONSTANT)
    // The file export of the rows in view running on the thread pool.
    Q_PROPERTY(ResultTask *exportTask READ exportTask CONSTANT)
    // The status bar's figures of a column over many rows, on the pool.
    Q_PROPERTY(ResultTask *statsTask READ statsTask CONSTANT)
    // The order of a sort or filter of many rows being worked out on the
    // pool (see poolFromRows): meanwhile the view shows the order before it,
    // sortColumn, sortOrder and filterText already say the one asked for.
    Q_PROPERTY(ResultTask *viewTask READ viewTask CONSTANT)
    Q_PROPERTY(bool viewBusy READ viewBusy NOTIFY viewBusyChanged)
    // What the order being worked out changes: "sort" or "filter".
    Q_PROPERTY(QString viewChange READ viewChange NOTIFY viewBusyChanged)
    Q_PROPERTY(int poolFromRows READ poolFromRows WRITE setPoolFromRows NOTIFY poolFromRowsChanged)
    Q_MOC_INCLUDE("resulttask.h")

public:
    static constexpr int IsNullRole = Qt::UserRole + 1;

    // The rows as they are at one moment: the shared cell store and view
    // index, so that a later edit, sort or filter of the model detaches from
    // them instead of changing what a worker reads.
    struct View
    {
        QStringList columns;
        CellStore rows;
        QList<int> viewIndex;
        bool viewActive = false;
        bool truncated = false;
    };
    // What a worker and the thread that waits for it share: how many rows the
    // work has done, and whether it should stop.
    struct Work
    {
        std::atomic<int> rowsDone{0};
        std::atomic_bool cancelled{false};
    };

    explicit ResultModel(QObject *parent = nullptr);
    // A model of a view for a worker: its loops report to `work` and stop
    // early (with a result to be thrown away) once it is cancelled.
    ResultModel(const View &view, std::shared_ptr<Work> work);
    ~ResultModel() override;

    View view() const;
    // On a worker's model: the work was asked to stop.
    bool cancelRequested() const { return m_work && m_work->cancelled.load(); }
    ResultTask *exportTask() const { return m_exportTask; }
    ResultTask *statsTask() const { return m_statsTask; }
    ResultTask *viewTask() const { return m_viewTask; }
    bool viewBusy() const { return m_viewBusy; }
    QString viewChange() const;

    // The rows from which a sort or filter is worked out on the thread pool
    // rather than at once (0 or less: always at once, the default). The
    // grid's models take kPoolFromRows: below it the order takes well under
    // a frame.
    static constexpr int kPoolFromRows = 50000;
    int poolFromRows() const { return m_poolFromRows; }
    void setPoolFromRows(int rows);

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
    QVariantList columnOrigins() const;
    QString filterText() const { return m_filterText; }
    int totalRowCount() const { return int(m_cells.rowCount()); }
    int count() const { return rowCount(); }

    // Replaces the whole content (shared with the result, not copied) and
    // drops the filter and the sort column; the sort order stays.
    void setResult(const QueryResult &result);

    Q_INVOKABLE void clear();
    // A stable sort in one total order: texts that read as numbers (not NaN)
    // first, by value, then all other texts without regard to case. A NULL
    // reads as the empty text. Exact decimals and integers past 2^53 compare
    // by their digits. Descending is the reverse order with ties still in
    // source order. A column that does not exist is ignored.
    Q_INVOKABLE void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    Q_INVOKABLE void clearSort();
    // Rows in view: those with a value whose text holds `text`, compared
    // without regard to case; the text is used as typed.
    Q_INVOKABLE void setFilterText(const QString &text);
    // The sort or filter being worked out on the pool is dropped: the view
    // stays as it is, and sortColumn, sortOrder and filterText go back to
    // what it shows.
    Q_INVOKABLE void cancelViewChange();
    // The source rows in view, in order, for `filter` (all rows when empty)
    // and a sort by `sortColumn` (none when -1) in `sortOrder`, as sort and
    // setFilterText order them. Reports to `work` when given, and returns
    // early, with an order to be thrown away, once it is cancelled.
    static QList<int> viewOrder(const CellStore &cells, const QString &filter, int sortColumn, int sortOrder,
                                Work *work);
    // Stores one value after an in-place edit; the row keeps its place in the
    // view until the next filter, sort or result.
    Q_INVOKABLE void setCellValue(int displayRow, int col, const QVariant &value);
    // The source row behind a display row (-1 outside the view): an edit in
    // flight keeps it, so a sort or filter meanwhile cannot move it to
    // another row.
    Q_INVOKABLE int sourceRowAt(int displayRow) const { return sourceRow(displayRow); }
    // setCellValue by source row; a row outside the result is ignored.
    Q_INVOKABLE void setSourceCellValue(int sourceRow, int col, const QVariant &value);
    // Per column "number" when every non-NULL value has an integer, floating
    // or exact decimal type and there is at least one, else "text". Worked out once
    // per result: an edit stores text and does not make a column text.
    Q_INVOKABLE QStringList columnKinds() const;

    // Exports of the rows in view, in display order, to the local file of
    // `fileUrl` (UTF-8 without a byte-order mark). An existing file is
    // replaced only when the whole export reached the disk: false, with the
    // old file whole, when the file cannot be opened or a write fails.
    // CSV: header and cells formula-guarded, a field quoted when it holds a
    // comma, a double quote, a line feed or a carriage return.
    Q_INVOKABLE bool exportCsv(const QUrl &fileUrl) const;
    // TSV: the header as it is; in values tab, line feed and carriage return
    // become blanks, then the formula guard; no quoting.
    Q_INVOKABLE bool exportTsv(const QUrl &fileUrl) const;
    // An indented JSON array of one object per row, members sorted by name,
    // SQL NULL as null, an exact decimal as a JSON number of its own digits
    // (its NaN or Infinity as a string).
    Q_INVOKABLE bool exportJson(const QUrl &fileUrl) const;
    // A one-sheet workbook (see XlsxWorkbook); false as well when it would
    // pass ZIP's 4 GiB.
    Q_INVOKABLE bool exportXlsx(const QUrl &fileUrl) const;
    // One INSERT per row into `tableName` (trimmed; "table_name" when blank),
    // nothing else; for QPSQL the file begins with
    // "SET standard_conforming_strings = on;" so its literals read as written.
    Q_INVOKABLE bool exportSql(const QUrl &fileUrl, const QString &tableName, const QString &driver) const;
    // One of the exports above by format ("csv", "tsv", "json", "xlsx",
    // "sql"); false for another format.
    bool exportAs(const QString &format, const QUrl &fileUrl, const QString &tableName, const QString &driver) const;
    // exportAs on a worker's model as a task's value: true when the file was
    // written, nothing when a cancel stopped it, else the message that names
    // the file and the reason.
    QVariant exportOutcome(const QString &format, const QUrl &fileUrl, const QString &tableName,
                           const QString &driver) const;
    // The same export of the rows in view as they are now, written on the
    // thread pool: exportTask reports its rows and its outcome (true when the
    // file was written, else the failure's message), and a cancel leaves the old file whole. False, with
    // nothing started, while another export runs.
    Q_INVOKABLE bool startExport(const QString &format, const QUrl &fileUrl, const QString &tableName,
                                 const QString &driver);
    // The INSERT statements of the first maxRows rows in view (all for 0 or
    // less); empty without columns.
    Q_INVOKABLE QString toSqlInserts(const QString &tableName, const QString &driver, int maxRows = -1) const;
    Q_INVOKABLE QString cellValue(int row, int column) const;
    // The row's texts joined by tabs, unescaped, with no line end.
    Q_INVOKABLE QString rowAsTsv(int row) const;
    // A Markdown table of the first maxRows rows in view (all for 0 or less),
    // then a note of the rows left out; empty without columns.
    Q_INVOKABLE QString toMarkdown(int maxRows = 100) const;
    // Figures of one column over the rows in view: column (its name), count
    // (values that are not NULL), nulls, distinct (different texts among the
    // values), numeric (rows in view, and every value reads as a number) and,
    // only when numeric, sum, avg, min and max. While every number is an
    // integer or an exact decimal (and the sum has at most 37 digits), sum,
    // min and max are their exact decimal texts and avg the mean's text to
    // six more places; else all four are doubles. Empty for a
    // column the result does not have.
    Q_INVOKABLE QVariantMap columnStats(int column) const;
    // The most bytes of cells that figures over few rows are worked out for
    // at once on the calling thread: a few values of hundreds of megabytes
    // take as long to count as millions of rows, and go on the pool.
    static constexpr qsizetype kInlineCellBytes = 16 * 1024 * 1024;
    // Whether the result's cells are within kInlineCellBytes.
    Q_INVOKABLE bool cellsFitInline() const;
    // columnStats of the rows in view as they are now, worked out on the
    // pool: statsTask hands the figures over; a newer start supersedes an
    // older one.
    Q_INVOKABLE void startColumnStats(int column);

    // The analyses below read the rows in view, in view order, and hand QML
    // real nulls (QVariant::fromValue(nullptr)). A text is a number when it
    // converts with QString::toDouble to a finite value: NaN and the
    // infinities count as texts everywhere.
    //
    // The column's values as stored (an exact decimal as its text), NULL cells
    // as null; empty out of range.
    Q_INVOKABLE QVariantList columnValues(int column) const;
    // Per column: it has a value in view and every value's toString() is a
    // number.
    Q_INVOKABLE QVariantList numericColumns() const;
    // Per column {column, count, nulls, distinct, type ("empty", "numeric",
    // "text")}, with min, max, mean, median for "numeric" and topValues
    // (at most 5 {value, count}, most frequent first) for "text".
    Q_INVOKABLE QVariantList profile() const;
    // Rows of rowCol's keys against columns of colCol's keys (display texts,
    // "(null)"; at most 200 and 50, the first met), aggregating valueCol by
    // "count", "sum", "avg", "min" or "max": {rowField, colField, valueField,
    // agg, colKeys, rows [{key, cells, total}], colTotals, grandTotal,
    // rowsTruncated, colsTruncated}. Empty for invalid columns.
    Q_INVOKABLE QVariantMap pivot(int rowCol, int colCol, int valueCol, const QString &agg) const;
    // One {column, check, arg, passed, violations, checked, sample?, error?}
    // per rule {column, check, arg}, in order.
    Q_INVOKABLE QVariantList checkExpectations(const QVariantList &rules) const;
    // {columns, rows, rowCount} of the rows in view, cells in the diff form
    // of ResultDiff.
    Q_INVOKABLE QVariantMap snapshot() const;
    // ResultDiff::compare of a snapshot against the rows in view; keyColumn
    // outside the columns compares whole rows, and a cap of 0 or more lists
    // only the rows a listing of that many reads.
    Q_INVOKABLE QVariantMap diffAgainst(const QVariantMap &baseline, int keyColumn, int cap = -1) const;
    // One of the analyses above by its name with its arguments: "profile",
    // "checks" [rules], "pivot" [rowCol, colCol, valueCol, agg], "diff"
    // [baseline, keyColumn, cap (optional)] or "stats" [column] (columnStats). Nothing for
    // another name, or on a worker's model once cancelled.
    Q_INVOKABLE QVariant analyse(const QString &kind, const QVariantList &args) const;
    // The column's display texts ("" for NULL); empty out of range. The
    // chart's labels: a date handed to QML as a value loses the grid's text.
    Q_INVOKABLE QStringList columnTexts(int column) const;

    // The one text form of a result value: a date as yyyy-MM-dd, a time as
    // HH:mm:ss, a date-time as yyyy-MM-dd HH:mm:ss (.zzz only when the
    // milliseconds are not 0), an exact decimal as the server's digits, a
    // negative zero as "-0", anything else converted to text; a NULL of any
    // type is the empty text.
    static QString displayText(const QVariant &value);
    // The most characters of a value the grid is handed to lay out (the
    // display role); copies, exports and the inspector read the whole value
    // through cellValue and the rest.
    static constexpr qsizetype kShownChars = 1000;
    static int shownChars() { return int(kShownChars); }
    // `text` as a grid cell shows it: a text longer than kShownChars is cut
    // to its first line within them, never inside a surrogate pair, and ends
    // with an ellipsis to say that there is more.
    static QString shownText(QStringView text);

signals:
    void truncatedChanged();
    void sortColumnChanged();
    void sortOrderChanged();
    void columnNamesChanged();
    void filterTextChanged();
    void totalRowCountChanged();
    void countChanged();
    void viewBusyChanged();
    void poolFromRowsChanged();

private:
    // One source row's values, each made when it is read.
    class Row
    {
    public:
        Row(const CellStore &cells, qsizetype row)
            : m_cells(&cells)
            , m_row(row)
        {
        }
        qsizetype size() const { return m_cells->rowWidth(m_row); }
        QVariant at(qsizetype column) const { return m_cells->value(m_row, int(column)); }
        QVariantList values() const { return m_cells->rowValues(m_row); }

    private:
        const CellStore *m_cells;
        qsizetype m_row;
    };

    void replaceContent(const QStringList &columns, const CellStore &cells, bool truncated);
    enum class ViewChange { Sort, Filter, Keep };

    void applyFilterAndSort();
    // Applies the asked filter and sort at once, or starts working out their
    // order on the pool (true).
    bool reorder(ViewChange change);
    void landViewOrder(const QVariant &order);
    void rerunAfterEdit();
    void setViewBusy(bool busy, ViewChange change);
    static void sortRows(const CellStore &cells, int column, int sortOrder, QList<int> &rows, Work *work);
    bool sortIsValid() const;
    // The source row shown at a display row, or -1 outside the view.
    int sourceRow(int displayRow) const;
    // Header, then one line per row in view of each value's display text
    // through `cell`, joined by `delimiter`.
    bool writeDelimited(const QUrl &fileUrl, const QString &header, QChar delimiter,
                        QString (*cell)(const QString &)) const;
    // The stored values of the row at a display row inside the view.
    Row viewRow(int displayRow) const { return Row(m_cells, sourceRow(displayRow)); }
    // In a worker's loops, every 1,024 rows: reports the row and tells
    // whether to go on (always on the model of the grid).
    bool keepGoing(int row) const
    {
        if (!m_work || (row & 1023))
            return true;
        m_work->rowsDone.store(row, std::memory_order_relaxed);
        return !m_work->cancelled.load(std::memory_order_relaxed);
    }

    QStringList m_columns;
    QList<ColumnOrigin> m_origins;
    CellStore m_cells;
    bool m_truncated = false;
    bool m_cutForMemory = false;
    int m_sortColumn = -1;
    int m_sortOrder = Qt::AscendingOrder;
    QString m_filterText;
    QList<int> m_viewIndex;
    bool m_viewActive = false;
    // What the view index shows; sortColumn, sortOrder and filterText differ
    // while the order they ask for is worked out on the pool.
    QString m_appliedFilter;
    int m_appliedSortColumn = -1;
    int m_appliedSortOrder = Qt::AscendingOrder;
    int m_poolFromRows = 0;
    bool m_viewBusy = false;
    ViewChange m_viewChange = ViewChange::Sort;
    mutable QStringList m_columnKinds;
    mutable bool m_columnKindsKnown = false;
    const std::shared_ptr<Work> m_work;
    ResultTask *m_exportTask = nullptr;
    ResultTask *m_statsTask = nullptr;
    ResultTask *m_viewTask = nullptr;
};
