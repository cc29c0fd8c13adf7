#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

// The rows of a result, held by column: integers, doubles, booleans, dates
// and times in plain arrays, texts and exact decimals in one UTF-16 arena per
// block of rows, a bit per cell for NULL, and a QVariant only for the kinds
// that have no array of their own (date-times, byte arrays, ...). A QVariant
// of a cell is made when it is asked for.
//
// A column keeps the value type of the first value it was given (the one the
// driver reports); a later value of another type (SQLite types each value on
// its own) and every edit are kept beside the arrays as they came, so no cell
// ever changes its type or its text by being stored here.
//
// Rows are appended cell by cell in column order, each row closed by endRow.
// Blocks of rows that are full are never written again: a copy of the store
// shares them, and shares the edits until one side edits. A copy made on one
// thread may be read on another while the original is edited or appended to.
class CellStore
{
public:
    // How a cell is held: kindAt says which reader to use.
    enum class Kind : quint8 {
        Null,   // SQL NULL
        Int64,  // int64At; an int, uint or qlonglong value
        Double, // doubleAt
        Bool,   // boolAt
        Text,   // textAt; a QString value
        Exact,  // textAt; an exact decimal (ExactNumber) as the server's digits
        Date,   // dateAt (a valid date)
        Time,   // timeAt (a valid time)
        Other,  // otherAt: the value as it came
    };

    CellStore() = default;
    explicit CellStore(int columns);
    // The store of value rows (one value per column; a row with fewer values
    // keeps its width, see rowWidth; one with more is cut).
    static CellStore fromRows(int columns, const QList<QVariantList> &rows);

    int columnCount() const { return int(m_columns.size()); }
    qsizetype rowCount() const { return m_rows; }
    qsizetype size() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }

    // The type of the column's values, given before its first cell: a NULL
    // then reads as a null of that type, and a typed append is read back as
    // that type (appendText into an ExactNumber column keeps an exact decimal).
    void setColumnType(int column, QMetaType type);
    // The driver's own code of the column's type (a PostgreSQL type OID, a
    // MySQL field type), kept for readers that convert on demand; -1 unset.
    void setDriverType(int column, int type);
    int driverType(int column) const;
    // The QMetaType id of the values the column's arrays hold (its declared
    // type, or its first value's), 0 before it has either.
    int valueType(int column) const
    {
        return column >= 0 && column < columnCount() ? col(column).valueType : 0;
    }

    // One cell of the row being appended, in column order.
    void appendNull();
    void appendInt64(qint64 value);
    void appendDouble(double value);
    void appendBool(bool value);
    void appendText(QStringView text);
    void appendUtf8(QByteArrayView text);
    void append(const QVariant &value);
    // The same cell as append(QVariant(value)) of that type keeps, made
    // without the value object: a reader hands the driver's values on
    // exactly as the driver would, type for type.
    void appendNullOf(QMetaType type);
    void appendIntValue(int value);
    void appendLongLongValue(qint64 value);
    void appendULongLongValue(quint64 value);
    void appendUIntValue(uint value);
    void appendStringValue(QStringView text);
    // A QString value of UTF-8 (or Latin-1) text.
    void appendUtf8Value(QByteArrayView text);
    void appendLatin1Value(QByteArrayView text);
    // An ExactNumber value of the server's digits (ASCII).
    void appendExactValue(QByteArrayView digits);
    void appendDateValue(QDate date);
    void appendTimeValue(QTime time);
    void appendDateTimeValue(const QDateTime &dateTime);
    // Closes the row; cells not given are NULL.
    void endRow();
    // Appends and closes a whole row; a row of fewer values than columns
    // keeps its width (its missing cells read as NULL).
    void appendRow(const QVariantList &values);
    void removeLastRow();
    // Gives back what the arrays hold beyond their cells.
    void squeeze();

    Kind kindAt(qsizetype row, int column) const;
    // What a column's cells are held as, without reading each cell (a
    // column's kinds over half a million rows, on the GUI thread): the kind
    // the column's arrays give (Null for a column of NULLs alone), whether
    // any cell not NULL reads from them, and the rows of the cells kept
    // beside them (their kinds are kindAt's). Every cell that is not NULL is
    // one of the two.
    Kind arrayKind(int column) const;
    bool arraysHoldValue(int column) const;
    QList<qsizetype> rowsBeside(int column) const;
    qint64 int64At(qsizetype row, int column) const;
    double doubleAt(qsizetype row, int column) const;
    bool boolAt(qsizetype row, int column) const;
    QStringView textAt(qsizetype row, int column) const;
    QDate dateAt(qsizetype row, int column) const;
    QTime timeAt(qsizetype row, int column) const;
    const QVariant &otherAt(qsizetype row, int column) const;
    // The cell as a value: what was appended (a NULL as a null value of the
    // type of the column's first NULL, or of its declared type).
    QVariant value(qsizetype row, int column) const;
    // The values a row was given: the columns, or fewer for a short row.
    int rowWidth(qsizetype row) const
    {
        return m_widths.isEmpty() ? columnCount() : m_widths.value(row, columnCount());
    }
    QVariantList rowValues(qsizetype row) const;
    QList<QVariantList> toRows() const;

    // Replaces one stored cell; the other copies keep theirs.
    void setValue(qsizetype row, int column, const QVariant &value);

    // The bytes the store holds in its arrays, its values and its edits.
    qsizetype heldBytes() const;
    // What the cells take, kept as they are appended and removed: their
    // places in the arrays, their texts, their value objects and what
    // those hold, the bits of NULL; not the arrays' spare room nor the
    // fixed cost of a block. What a result's byte budget charges.
    qsizetype cellBytes() const { return m_bytes + (m_rows * qsizetype(m_columns.size())) / 8; }

private:
    static constexpr int kBlockBits = 16;
    static constexpr qsizetype kBlockRows = qsizetype(1) << kBlockBits;
    // A cell kept beside the arrays: a hash node of its row and value.
    static constexpr qsizetype kOtherNodeBytes = qsizetype(sizeof(qsizetype) + sizeof(QVariant) + 16);

    enum class Storage : quint8 { Empty, Int64, Double, Bool, Text, Exact, Date, Time, Variant };

    struct Block
    {
        int size = 0;
        std::vector<quint64> nulls;
        std::vector<qint64> ints;     // Int64, Date (Julian day), Time (ms of the day)
        std::vector<double> doubles;
        std::vector<quint8> bools;
        std::vector<char16_t> text;   // Text, Exact
        std::vector<quint32> ends;    // end of each cell's text in `text`
        std::vector<QVariant> values; // Variant
    };

    struct Column
    {
        Storage storage = Storage::Empty;
        int valueType = 0; // QMetaType id of the values in the arrays
        int nullType = 0;  // QMetaType id of a NULL
        int driverType = -1;
        std::vector<std::shared_ptr<Block>> blocks;
        // Cells that the arrays do not hold: values of another type than the
        // column's, and edits. Ahead of the arrays.
        QHash<qsizetype, QVariant> others;
    };

    static Storage storageOf(int typeId);
    // What a cell of the arrays of `storage` reads as, not NULL.
    static Kind kindOf(Storage storage);
    // What a value object and the data it points to take.
    static qsizetype variantBytes(const QVariant &value);
    // What a cell that is held takes (see cellBytes).
    qsizetype cellCost(qsizetype row, int column) const;
    // The column of the next cell when its arrays hold values of `storage`
    // of type `typeId` (started on the column's first value); otherwise the
    // value `make` gives is kept as append() keeps it, and null.
    template <typename Make>
    Column *arrayFor(Storage storage, int typeId, Make make);
    void pushText(Column &c, QStringView text);
    void pushInt(Column &c, qint64 value);
    // A cell of another type than the column's arrays: in the values of a
    // column of value objects, else beside the arrays.
    void keepValue(Column &c, const QVariant &value);
    void pushLatin1(Column &c, QByteArrayView text);
    static const QVariant &noValue();
    const Column &col(int column) const { return m_columns[size_t(column)]; }
    const Block &block(const Column &c, qsizetype row) const { return *c.blocks[size_t(row >> kBlockBits)]; }
    static int slot(qsizetype row) { return int(row & (kBlockRows - 1)); }

    // The block the next cell of column `column` goes into, owned by this store.
    Block &openBlock(Column &c);
    // Room for a whole block of cells of `storage` in `b`'s arrays.
    static void reserveBlock(Storage storage, Block &b);
    void startStorage(Column &c, Storage storage, int valueType);
    // Pushes a cell that the arrays do not hold as such (NULL or another).
    void pushPlaceholder(Column &c, Block &b, bool null);
    void pushOther(Column &c, const QVariant &value);
    Column &next();
    static void finishBlock(Block &b);

    std::vector<Column> m_columns;
    qsizetype m_rows = 0;
    int m_next = 0; // column of the next cell of the open row
    qsizetype m_bytes = 0; // cellBytes() but the NULL bits
    QHash<qsizetype, int> m_widths; // rows narrower than the columns
};

// The readers are inline: the grid, the sort, the filter and the exports
// call them for every cell.
inline CellStore::Kind CellStore::kindAt(qsizetype row, int column) const
{
    const Column &c = col(column);
    if (!c.others.isEmpty()) {
        const auto it = c.others.constFind(row);
        if (it != c.others.cend())
            return it->isValid() && !it->isNull() ? Kind::Other : Kind::Null;
    }
    const Block &b = block(c, row);
    const int i = slot(row);
    if ((b.nulls[size_t(i >> 6)] >> (i & 63)) & 1)
        return Kind::Null;
    return kindOf(c.storage);
}

inline CellStore::Kind CellStore::kindOf(Storage storage)
{
    switch (storage) {
    case Storage::Int64:
        return Kind::Int64;
    case Storage::Double:
        return Kind::Double;
    case Storage::Bool:
        return Kind::Bool;
    case Storage::Text:
        return Kind::Text;
    case Storage::Exact:
        return Kind::Exact;
    case Storage::Date:
        return Kind::Date;
    case Storage::Time:
        return Kind::Time;
    case Storage::Variant:
        return Kind::Other;
    case Storage::Empty:
        break;
    }
    return Kind::Null;
}

inline qint64 CellStore::int64At(qsizetype row, int column) const
{
    return block(col(column), row).ints[size_t(slot(row))];
}

inline double CellStore::doubleAt(qsizetype row, int column) const
{
    return block(col(column), row).doubles[size_t(slot(row))];
}

inline bool CellStore::boolAt(qsizetype row, int column) const
{
    return block(col(column), row).bools[size_t(slot(row))] != 0;
}

inline QStringView CellStore::textAt(qsizetype row, int column) const
{
    const Block &b = block(col(column), row);
    const int i = slot(row);
    const quint32 begin = i ? b.ends[size_t(i - 1)] : 0;
    return QStringView(b.text.data() + begin, qsizetype(b.ends[size_t(i)] - begin));
}

inline const QVariant &CellStore::otherAt(qsizetype row, int column) const
{
    const Column &c = col(column);
    if (!c.others.isEmpty()) {
        const auto it = c.others.constFind(row);
        if (it != c.others.cend())
            return *it;
    }
    if (c.storage == Storage::Variant)
        return block(c, row).values[size_t(slot(row))];
    return noValue();
}

Q_DECLARE_METATYPE(CellStore)
