/*
 * Stores typed cells in column arrays and gives them back as values. An append takes the next
 * column with next() or arrayFor(), lets the first value choose the storage, gets a writable block
 * from openBlock() and pushes one place there, even for a value that goes into `others`. That one
 * place per cell keeps rows and slots in step, so the readers find a cell by shifting and masking
 * its row number. m_next and m_rows mark the open row, which endRow() closes. m_bytes grows as
 * cells are pushed and shrinks in removeLastRow() by what cellCost() reports.
 */
#include "cellstore.h"

#include "exactnumber.h"

#include <QtAlgorithms>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace {


// Only ever shortens: the arrays a column does not use are empty, and a plain resize to the row
// count would fill them.
template<typename T>
void cut(std::vector<T> &v, size_t size)
{
    if (v.size() > size)
        v.resize(size);
}

} // namespace

CellStore::CellStore(int columns)
    : m_columns(size_t(qMax(columns, 0)))
{
}

CellStore CellStore::fromRows(int columns, const QList<QVariantList> &rows)
{
    CellStore store(columns);
    for (const QVariantList &row : rows)
        store.appendRow(row);
    store.squeeze();
    return store;
}

// otherAt() returns a reference, so the empty value needs an object that outlives the call.
const QVariant &CellStore::noValue()
{
    static const QVariant none;
    return none;
}

// The four integer types share one qint64 array, and the column's valueType tells value() which of
// them to give back. Types without an array of their own fall to Variant.
CellStore::Storage CellStore::storageOf(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Storage::Int64;
    case QMetaType::Double:
        return Storage::Double;
    case QMetaType::Bool:
        return Storage::Bool;
    case QMetaType::QString:
        return Storage::Text;
    case QMetaType::QDate:
        return Storage::Date;
    case QMetaType::QTime:
        return Storage::Time;
    default:
        return typeId == QMetaType::fromType<ExactNumber>().id() ? Storage::Exact : Storage::Variant;
    }
}

// The NULL type is replaced on each call, but the storage is chosen once: a column that a value
// has already started keeps its arrays. An invalid type sets the NULL type to 0 and starts
// nothing.
void CellStore::setColumnType(int column, QMetaType type)
{
    if (column < 0 || column >= columnCount())
        return;
    Column &c = m_columns[size_t(column)];
    c.nullType = type.id();
    if (c.storage == Storage::Empty && type.isValid())
        startStorage(c, storageOf(type.id()), type.id());
}

void CellStore::setDriverType(int column, int type)
{
    if (column >= 0 && column < columnCount())
        m_columns[size_t(column)].driverType = type;
}

int CellStore::driverType(int column) const
{
    return column >= 0 && column < columnCount() ? col(column).driverType : -1;
}

// Hands out the column of the next cell and moves on, so an append must call it once per cell. A
// second call would leave a column one cell short and shift its later rows.
CellStore::Column &CellStore::next()
{
    // A cell past the last column is a caller's fault (appendRow cuts a
    // long row before it gets here).
    if (m_next >= columnCount())
        throw std::out_of_range("CellStore: more cells than columns in a row");
    return m_columns[size_t(m_next++)];
}

// Must run before a column is written to. The reference stays good when more blocks are added, as
// the vector holds pointers to them.
CellStore::Block &CellStore::openBlock(Column &c)
{
    // Row 65535 takes the last slot of block 0, and row 65536 opens block 1 at slot 0. A full
    // block is left alone even when shared, since the cell goes into a fresh one.
    if (c.blocks.empty() || c.blocks.back()->size == kBlockRows) {
        const bool large = !c.blocks.empty();
        c.blocks.push_back(std::make_shared<Block>());
        // A result that filled a block is likely to fill the next: its
        // array gets a whole block's room at once rather than growing (and
        // being copied) step by step. A smaller one grows as it comes.
        if (large)
            reserveBlock(c.storage, *c.blocks.back());
    } else if (c.blocks.back().use_count() > 1) {
        // A copy of the store reads this block: it keeps the old one.
        c.blocks.back() = std::make_shared<Block>(*c.blocks.back());
    }
    return *c.blocks.back();
}

// The text arena gets no room here, since its length does not follow from the number of rows. The
// NULL bits take 65536 / 64 = 1024 words.
void CellStore::reserveBlock(Storage storage, Block &b)
{
    b.nulls.reserve(size_t(kBlockRows / 64));
    switch (storage) {
    case Storage::Empty:
        break;
    case Storage::Int64:
    case Storage::Date:
    case Storage::Time:
        b.ints.reserve(size_t(kBlockRows));
        break;
    case Storage::Double:
        b.doubles.reserve(size_t(kBlockRows));
        break;
    case Storage::Bool:
        b.bools.reserve(size_t(kBlockRows));
        break;
    case Storage::Text:
    case Storage::Exact:
        b.ends.reserve(size_t(kBlockRows));
        break;
    case Storage::Variant:
        b.values.reserve(size_t(kBlockRows));
        break;
    }
}

void CellStore::startStorage(Column &c, Storage storage, int valueType)
{
    // Set before openBlock() and pushPlaceholder() run, because both choose their arrays by it.
    c.storage = storage;
    c.valueType = valueType;
    if (c.blocks.empty())
        return;
    // The open block's cells so far are NULLs: they get their places in the
    // new arrays. Earlier blocks are all NULL and never read past their bits.
    Block &b = openBlock(c);
    // Replaying from size 0 gives each earlier cell its array entry: after three NULLs and a first
    // integer, `ints` holds 0, 0, 0 before the integer is pushed at slot 3. Each bit is read
    // before it is written again.
    const int n = b.size;
    b.size = 0;
    for (int i = 0; i < n; ++i) {
        const bool null = (b.nulls[size_t(i >> 6)] >> (i & 63)) & 1;
        pushPlaceholder(c, b, null);
    }
}

// Pushes one cell with a zero or empty value, which the callers overwrite through back() when they
// have a real one. The NULL bit and the size move together with the array, so entry i is slot i of
// the block.
void CellStore::pushPlaceholder(Column &c, Block &b, bool null)
{
    switch (c.storage) {
    case Storage::Empty:
        break;
    case Storage::Int64:
    case Storage::Date:
    case Storage::Time:
        b.ints.push_back(0);
        m_bytes += qsizetype(sizeof(qint64));
        break;
    case Storage::Double:
        b.doubles.push_back(0);
        m_bytes += qsizetype(sizeof(double));
        break;
    case Storage::Bool:
        b.bools.push_back(0);
        m_bytes += 1;
        break;
    case Storage::Text:
    case Storage::Exact:
        // Repeating the last end gives an empty text: "ab", NULL, "c" leave the ends 2, 2, 3, and
        // textAt() reads the third cell from 2 to 3.
        b.ends.push_back(b.ends.empty() ? 0 : b.ends.back());
        m_bytes += qsizetype(sizeof(quint32));
        break;
    case Storage::Variant:
        b.values.emplace_back();
        m_bytes += qsizetype(sizeof(QVariant));
        break;
    }
    // Slot 70 is bit 6 of word 1. The word may still hold a bit of a row that removeLastRow() took
    // away, so a cell that is not NULL clears its bit explicitly.
    const int i = b.size;
    if (size_t(i >> 6) >= b.nulls.size())
        b.nulls.push_back(0);
    if (null)
        b.nulls[size_t(i >> 6)] |= quint64(1) << (i & 63);
    else
        b.nulls[size_t(i >> 6)] &= ~(quint64(1) << (i & 63));
    // Shrinking may move the arrays but not the block, so the callers can still write through
    // back() afterwards.
    if (++b.size == kBlockRows)
        finishBlock(b);
}

// The value is filed under m_rows, the index of the open row. Its place in the arrays is pushed as
// not NULL, and arraysHoldValue() counts on that when it takes such cells off again.
void CellStore::pushOther(Column &c, const QVariant &value)
{
    Block &b = openBlock(c);
    c.others.insert(m_rows, value);
    m_bytes += kOtherNodeBytes + variantBytes(value);
    pushPlaceholder(c, b, false);
}

void CellStore::keepValue(Column &c, const QVariant &value)
{
    if (c.storage != Storage::Variant) {
        pushOther(c, value);
        return;
    }
    Block &b = openBlock(c);
    pushPlaceholder(c, b, false);
    b.values.back() = value;
    m_bytes += variantBytes(value);
}

// An estimate: the text "abc" counts 2 * 3 + 32 = 38 bytes. The QVariant itself is left out, as
// the callers count it with the array place or the hash node.
qsizetype CellStore::variantBytes(const QVariant &value)
{
    // The data a value points to, with its shared header.
    switch (value.typeId()) {
    case QMetaType::QString:
        return 2 * static_cast<const QString *>(value.constData())->size() + 32;
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->size() + 32;
    default:
        if (value.typeId() >= QMetaType::User) {
            if (const QString *exact = ExactNumber::textOf(value))
                return 2 * exact->size() + 32 + 32;
        }
        return 0;
    }
}

// Adds up the parts that the push functions charge for a cell, so a new storage kind needs its
// case both here and in pushPlaceholder(). The row may be m_rows, for cells of the open row.
qsizetype CellStore::cellCost(qsizetype row, int column) const
{
    const Column &c = col(column);
    qsizetype bytes = 0;
    const auto other = c.others.constFind(row);
    if (other != c.others.cend())
        bytes += kOtherNodeBytes + variantBytes(*other);
    if (size_t(row >> kBlockBits) >= c.blocks.size())
        return bytes;
    const Block &b = block(c, row);
    const size_t i = size_t(slot(row));
    switch (c.storage) {
    case Storage::Empty:
        break;
    case Storage::Int64:
    case Storage::Date:
    case Storage::Time:
        // Blocks filled with NULLs before the column had a storage have no array entries, so the
        // index is checked and such cells cost nothing.
        bytes += i < b.ints.size() ? qsizetype(sizeof(qint64)) : 0;
        break;
    case Storage::Double:
        bytes += i < b.doubles.size() ? qsizetype(sizeof(double)) : 0;
        break;
    case Storage::Bool:
        bytes += i < b.bools.size() ? 1 : 0;
        break;
    case Storage::Text:
    case Storage::Exact:
        // A text takes 4 bytes for its end and 2 for each UTF-16 unit: with the ends 2 and 5, the
        // second cell costs 4 + 2 * 3 = 10 bytes.
        if (i < b.ends.size())
            bytes += qsizetype(sizeof(quint32)) + 2 * qsizetype(b.ends[i] - (i ? b.ends[i - 1] : 0));
        break;
    case Storage::Variant:
        if (i < b.values.size())
            bytes += qsizetype(sizeof(QVariant)) + variantBytes(b.values[i]);
        break;
    }
    return bytes;
}

void CellStore::finishBlock(Block &b)
{
    b.nulls.shrink_to_fit();
    b.ints.shrink_to_fit();
    b.doubles.shrink_to_fit();
    b.bools.shrink_to_fit();
    b.text.shrink_to_fit();
    b.ends.shrink_to_fit();
    b.values.shrink_to_fit();
}

void CellStore::appendNull()
{
    Column &c = next();
    pushPlaceholder(c, openBlock(c), true);
}

// Takes any integer column whose type can hold the number, where appendLongLongValue() insists on
// the same type. In an int column 5 is stored and reads back as an int, while 3000000000 is over
// 2147483647 and is kept beside as a qlonglong.
void CellStore::appendInt64(qint64 value)
{
    Column &c = next();
    if (c.storage == Storage::Empty)
        startStorage(c, Storage::Int64, QMetaType::LongLong);
    const bool fits = c.storage == Storage::Int64
        && (c.valueType == QMetaType::LongLong || (c.valueType == QMetaType::ULongLong && value >= 0)
            || (c.valueType == QMetaType::Int && value >= std::numeric_limits<int>::min()
                && value <= std::numeric_limits<int>::max())
            || (c.valueType == QMetaType::UInt && value >= 0 && value <= std::numeric_limits<uint>::max()));
    if (!fits) {
        pushOther(c, QVariant(qlonglong(value)));
        return;
    }
    Block &b = openBlock(c);
    pushPlaceholder(c, b, false);
    b.ints.back() = value;
}

void CellStore::appendDouble(double value)
{
    Column &c = next();
    if (c.storage == Storage::Empty)
        startStorage(c, Storage::Double, QMetaType::Double);
    // Under another storage the double stays a QVariant: in place in a Variant column, beside the
    // arrays otherwise.
    if (c.storage != Storage::Double) {
        keepValue(c, QVariant(value));
        return;
    }
    Block &b = openBlock(c);
    pushPlaceholder(c, b, false);
    b.doubles.back() = value;
}

void CellStore::appendBool(bool value)
{
    Column &c = next();
    if (c.storage == Storage::Empty)
        startStorage(c, Storage::Bool, QMetaType::Bool);
    if (c.storage != Storage::Bool) {
        keepValue(c, QVariant(value));
        return;
    }
    Block &b = openBlock(c);
    pushPlaceholder(c, b, false);
    b.bools.back() = value ? 1 : 0;
}

void CellStore::appendText(QStringView text)
{
    Column &c = next();
    if (c.storage == Storage::Empty)
        startStorage(c, Storage::Text, QMetaType::QString);
    if (c.storage != Storage::Text && c.storage != Storage::Exact) {
        pushOther(c, QVariant(text.toString()));
        return;
    }
    pushText(c, text);
}

void CellStore::pushText(Column &c, QStringView text)
{
    Block &b = openBlock(c);
    // Ends are 32-bit offsets, so the texts of one block may hold at most 4294967295 UTF-16 units
    // together. The test comes before the arena is written, so a throw leaves no text there
    // without an end.
    if (b.text.size() + size_t(text.size()) > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    b.text.insert(b.text.end(), text.utf16(), text.utf16() + text.size());
    // The placeholder repeats the previous end; it is then moved past the text just added.
    pushPlaceholder(c, b, false);
    b.ends.back() = quint32(b.text.size());
    m_bytes += 2 * text.size();
}

// One byte becomes one UTF-16 unit, which is exact for Latin-1, so UTF-8 may come here only when
// it is ASCII. The bytes are read unsigned, as a signed 0xE9 would widen to 0xFFE9.
void CellStore::pushLatin1(Column &c, QByteArrayView text)
{
    Block &b = openBlock(c);
    const size_t begin = b.text.size();
    if (begin + size_t(text.size()) > std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    // Widened as it is copied: resizing first would clear the room before
    // it is written.
    const uchar *bytes = reinterpret_cast<const uchar *>(text.data());
    b.text.insert(b.text.end(), bytes, bytes + text.size());
    pushPlaceholder(c, b, false);
    b.ends.back() = quint32(b.text.size());
    m_bytes += 2 * text.size();
}

namespace {

// Stops at the first byte of 0x80 or more, which in UTF-8 belongs to a longer sequence. An empty
// text passes.
bool isAscii(QByteArrayView text)
{
    for (const char ch : text) {
        if (uchar(ch) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

void CellStore::appendUtf8(QByteArrayView text)
{
    // Looks at the column without taking it, because appendText() takes it itself. Past the last
    // column, Variant leads to appendText(), whose next() throws.
    const Storage storage = m_next < columnCount() ? col(m_next).storage : Storage::Variant;
    const bool arena = storage == Storage::Empty || storage == Storage::Text || storage == Storage::Exact;
    if (!arena || !isAscii(text)) {
        appendText(QString::fromUtf8(text));
        return;
    }
    // ASCII bytes mean the same in UTF-8 and Latin-1, so they reach the arena without a QString in
    // between.
    Column &own = next();
    if (own.storage == Storage::Empty)
        startStorage(own, Storage::Text, QMetaType::QString);
    pushLatin1(own, text);
}

// The cell is taken in both cases. On null it is already stored, and a caller that pushed it again
// would put the column one row ahead. `make` runs here only on a mismatch, so a matching cell
// needs no QVariant from it.
template <typename Make>
CellStore::Column *CellStore::arrayFor(Storage storage, int typeId, Make make)
{
    Column &c = next();
    if (c.storage == Storage::Empty)
        startStorage(c, storage, typeId);
    // The storage alone is not enough: an int given to a qlonglong column has the same array but
    // another type, and is kept beside so that it reads back as an int.
    if (c.storage == storage && c.valueType == typeId)
        return &c;
    keepValue(c, make());
    return nullptr;
}

void CellStore::pushInt(Column &c, qint64 value)
{
    Block &b = openBlock(c);
    pushPlaceholder(c, b, false);
    b.ints.back() = value;
}

void CellStore::appendNullOf(QMetaType type)
{
    // Noted before appendNull() moves m_next on; a type that is already known stays.
    if (m_next < columnCount()) {
        Column &c = m_columns[size_t(m_next)];
        if (!c.nullType)
            c.nullType = type.id();
    }
    appendNull();
}

void CellStore::appendIntValue(int value)
{
    if (Column *c = arrayFor(Storage::Int64, QMetaType::Int, [value] { return QVariant(value); }))
        pushInt(*c, value);
}

void CellStore::appendUIntValue(uint value)
{
    if (Column *c = arrayFor(Storage::Int64, QMetaType::UInt, [value] { return QVariant(value); }))
        pushInt(*c, value);
}

void CellStore::appendLongLongValue(qint64 value)
{
    if (Column *c = arrayFor(Storage::Int64, QMetaType::LongLong, [value] { return QVariant(qlonglong(value)); }))
        pushInt(*c, value);
}

void CellStore::appendULongLongValue(quint64 value)
{
    const auto make = [value] { return QVariant(qulonglong(value)); };
    // arrayFor() has taken the cell, so both branches push straight to the column.
    // 9223372036854775807 still goes into the array, and one more goes beside it.
    if (Column *c = arrayFor(Storage::Int64, QMetaType::ULongLong, make)) {
        // Past the array's range: kept beside it, still unsigned.
        if (value > quint64(std::numeric_limits<qint64>::max()))
            pushOther(*c, make());
        else
            pushInt(*c, qint64(value));
    }
}

void CellStore::appendStringValue(QStringView text)
{
    if (Column *c = arrayFor(Storage::Text, QMetaType::QString, [text] { return QVariant(text.toString()); }))
        pushText(*c, text);
}

void CellStore::appendUtf8Value(QByteArrayView text)
{
    if (!isAscii(text)) {
        // The temporary QString lives until the call returns, and its text is copied before that.
        appendStringValue(QString::fromUtf8(text));
        return;
    }
    appendLatin1Value(text);
}

void CellStore::appendLatin1Value(QByteArrayView text)
{
    const auto make = [text] { return QVariant(QString::fromLatin1(text)); };
    if (Column *c = arrayFor(Storage::Text, QMetaType::QString, make))
        pushLatin1(*c, text);
}

void CellStore::appendExactValue(QByteArrayView digits)
{
    static const int exactType = QMetaType::fromType<ExactNumber>().id();
    const auto make = [digits] { return ExactNumber::variant(QString::fromLatin1(digits)); };
    if (Column *c = arrayFor(Storage::Exact, exactType, make))
        pushLatin1(*c, digits);
}

void CellStore::appendDateValue(QDate date)
{
    // An invalid date has no Julian day to store, so append() decides how it is kept.
    if (!date.isValid()) {
        append(QVariant(date));
        return;
    }
    if (Column *c = arrayFor(Storage::Date, QMetaType::QDate, [date] { return QVariant(date); }))
        pushInt(*c, date.toJulianDay());
}

void CellStore::appendTimeValue(QTime time)
{
    if (!time.isValid()) {
        append(QVariant(time));
        return;
    }
    // Stored as milliseconds since midnight: 01:00:01 becomes 3601000.
    if (Column *c = arrayFor(Storage::Time, QMetaType::QTime, [time] { return QVariant(time); }))
        pushInt(*c, time.msecsSinceStartOfDay());
}

void CellStore::appendDateTimeValue(const QDateTime &dateTime)
{
    // Date-times have no array: the value object is made in its place
    // rather than copied there.
    const auto make = [&dateTime] { return QVariant(dateTime); };
    if (Column *c = arrayFor(Storage::Variant, QMetaType::QDateTime, make)) {
        Block &b = openBlock(*c);
        pushPlaceholder(*c, b, false);
        // m_bytes needs nothing more, since the placeholder charged the QVariant and
        // variantBytes() counts 0 for a date-time.
        b.values.back() = make();
    }
}

// Sends a value down the typed path of its type. m_next is only looked at, because the typed
// appends take the cell themselves; the branches that push directly step it on first.
void CellStore::append(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        if (m_next < columnCount()) {
            Column &c = m_columns[size_t(m_next)];
            if (!c.nullType)
                c.nullType = value.typeId();
        }
        appendNull();
        return;
    }
    const int type = value.typeId();
    const Storage storage = storageOf(type);
    if (m_next >= columnCount())
        next(); // throws
    Column &c = m_columns[size_t(m_next)];
    if (c.storage == Storage::Empty)
        startStorage(c, storage, type);
    if (c.storage == Storage::Variant) {
        ++m_next;
        keepValue(c, value);
        return;
    }
    if (c.storage != storage || c.valueType != type) {
        ++m_next;
        pushOther(c, value);
        return;
    }
    switch (storage) {
    case Storage::Int64:
        // toLongLong() cannot carry a qulonglong above the qint64 range, so these go to the
        // function that keeps such numbers beside the array.
        if (type == QMetaType::ULongLong) {
            appendULongLongValue(*static_cast<const qulonglong *>(value.constData()));
            return;
        }
        appendInt64(value.toLongLong());
        return;
    case Storage::Double:
        appendDouble(*static_cast<const double *>(value.constData()));
        return;
    case Storage::Bool:
        appendBool(*static_cast<const bool *>(value.constData()));
        return;
    case Storage::Text:
        appendText(*static_cast<const QString *>(value.constData()));
        return;
    case Storage::Exact:
        appendText(*ExactNumber::textOf(value));
        return;
    case Storage::Date:
    case Storage::Time: {
        const bool date = storage == Storage::Date;
        const QDate d = date ? *static_cast<const QDate *>(value.constData()) : QDate();
        const QTime t = date ? QTime() : *static_cast<const QTime *>(value.constData());
        ++m_next;
        // The type is right, but no number in the array could stand for an invalid date or time,
        // so the value itself is kept.
        if (date ? !d.isValid() : !t.isValid()) {
            pushOther(c, value);
            return;
        }
        Block &b = openBlock(c);
        pushPlaceholder(c, b, false);
        b.ints.back() = date ? d.toJulianDay() : t.msecsSinceStartOfDay();
        return;
    }
    case Storage::Empty:
    case Storage::Variant:
        break;
    }
}

// Afterwards each column holds exactly m_rows cells. The readers rely on this, as they work out
// block and slot from the row number alone.
void CellStore::endRow()
{
    while (m_next < columnCount())
        appendNull();
    m_next = 0;
    ++m_rows;
}

// Expects no open row, since its values go to the columns from m_next on.
void CellStore::appendRow(const QVariantList &values)
{
    const int n = int(qMin(values.size(), qsizetype(columnCount())));
    for (int c = 0; c < n; ++c)
        append(values.at(c));
    // Noted before endRow() raises m_rows, while that is still this row's index. Two values in
    // four columns store the width 2; a full row needs no entry.
    if (n < columnCount())
        m_widths.insert(m_rows, n);
    endRow();
}

void CellStore::removeLastRow()
{
    if (m_rows == 0)
        return;
    // Cells of an open row go as well.
    const qsizetype last = m_rows - 1;
    // The costs come off first, while cellCost() can still read the cells.
    for (int c = 0; c < columnCount(); ++c)
        m_bytes -= cellCost(last, c);
    for (int c = 0; c < m_next; ++c)
        m_bytes -= cellCost(m_rows, c);
    m_next = 0;
    m_widths.remove(last);
    for (Column &c : m_columns) {
        c.others.remove(last);
        c.others.remove(m_rows);
        // Runs while the last block reaches past row `last`. With 65536 closed rows and an open
        // row begun in block 1, `last` is 65535: block 1 gets keep = -1 and is dropped, then block
        // 0 is cut to 65535 cells.
        while (!c.blocks.empty() && (qsizetype(c.blocks.size() - 1) << kBlockBits) + c.blocks.back()->size > last) {
            // A copy of the store that shares the block must keep its row, so the cut is made on a
            // block of our own.
            if (c.blocks.back().use_count() > 1)
                c.blocks.back() = std::make_shared<Block>(*c.blocks.back());
            Block &b = *c.blocks.back();
            const int keep = int(last - (qsizetype(c.blocks.size() - 1) << kBlockBits));
            if (keep <= 0) {
                c.blocks.pop_back();
                continue;
            }
            b.size = keep;
            const size_t k = size_t(keep);
            cut(b.ints, k);
            cut(b.doubles, k);
            cut(b.bools, k);
            cut(b.values, k);
            // Cut before the text, since the last end left says how much of the arena is still in
            // use.
            cut(b.ends, k);
            cut(b.text, b.ends.empty() ? 0 : size_t(b.ends.back()));
            // Rounds up to whole words: 65 cells keep 2. Bits past the last cell may stay set, so
            // whoever counts bits must mask them.
            cut(b.nulls, (k + 63) / 64);
        }
    }
    m_rows = last;
}

// Only the last block is treated, as finishBlock() ran on the others when they filled up. A shared
// one is copied first, because shrinking may move arrays that another store is reading.
void CellStore::squeeze()
{
    for (Column &c : m_columns) {
        if (c.blocks.empty())
            continue;
        if (c.blocks.back().use_count() > 1)
            c.blocks.back() = std::make_shared<Block>(*c.blocks.back());
        finishBlock(*c.blocks.back());
    }
}

QDate CellStore::dateAt(qsizetype row, int column) const
{
    return QDate::fromJulianDay(int64At(row, column));
}

QTime CellStore::timeAt(qsizetype row, int column) const
{
    // The cast loses nothing, since a day has 86400000 milliseconds.
    return QTime::fromMSecsSinceStartOfDay(int(int64At(row, column)));
}

QVariant CellStore::value(qsizetype row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return QVariant();
    const Column &c = col(column);
    switch (kindAt(row, column)) {
    case Kind::Null: {
        // A cell edited to NULL returns the edit with its own type. A NULL from the bits takes the
        // column's NULL type, or is an invalid QVariant when none is known.
        const auto it = c.others.constFind(row);
        if (it != c.others.cend())
            return *it;
        return c.nullType ? QVariant(QMetaType(c.nullType)) : QVariant();
    }
    case Kind::Int64: {
        const qint64 v = int64At(row, column);
        // The narrowing casts are exact, because the appends let only numbers within the range of
        // valueType into the array.
        if (c.valueType == QMetaType::Int)
            return QVariant(int(v));
        if (c.valueType == QMetaType::UInt)
            return QVariant(uint(v));
        if (c.valueType == QMetaType::ULongLong)
            return QVariant(qulonglong(v));
        return QVariant(qlonglong(v));
    }
    case Kind::Double:
        return QVariant(doubleAt(row, column));
    case Kind::Bool:
        return QVariant(boolAt(row, column));
    case Kind::Text:
        return QVariant(textAt(row, column).toString());
    case Kind::Exact:
        return ExactNumber::variant(textAt(row, column).toString());
    case Kind::Date:
        return QVariant(dateAt(row, column));
    case Kind::Time:
        return QVariant(timeAt(row, column));
    case Kind::Other:
        return otherAt(row, column);
    }
    return QVariant();
}

// A short row gives just its own values, so passing the result to appendRow() keeps the width.
QVariantList CellStore::rowValues(qsizetype row) const
{
    QVariantList values;
    const int width = rowWidth(row);
    values.reserve(width);
    for (int c = 0; c < width; ++c)
        values.append(value(row, c));
    return values;
}

QList<QVariantList> CellStore::toRows() const
{
    QList<QVariantList> rows;
    rows.reserve(m_rows);
    for (qsizetype r = 0; r < m_rows; ++r)
        rows.append(rowValues(r));
    return rows;
}

void CellStore::setValue(qsizetype row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= columnCount())
        return;
    // The arrays stay untouched, so blocks shared with a copy need no copying. kindAt() looks here
    // first, so the edit also wins over a set NULL bit.
    m_columns[size_t(column)].others.insert(row, value);
}

// Counts capacity rather than cells, so spare room is included, and a block shared by two stores
// is counted in full by both.
qsizetype CellStore::heldBytes() const
{
    qsizetype bytes = qsizetype(sizeof(CellStore) + m_columns.capacity() * sizeof(Column));
    for (const Column &c : m_columns) {
        bytes += qsizetype(c.blocks.capacity() * sizeof(std::shared_ptr<Block>));
        for (const std::shared_ptr<Block> &b : c.blocks) {
            bytes += qsizetype(sizeof(Block) + b->nulls.capacity() * sizeof(quint64)
                               + b->ints.capacity() * sizeof(qint64) + b->doubles.capacity() * sizeof(double)
                               + b->bools.capacity() + b->text.capacity() * sizeof(char16_t)
                               + b->ends.capacity() * sizeof(quint32) + b->values.capacity() * sizeof(QVariant));
        }
        // A hash node: the key, the value and the bucket's share.
        bytes += c.others.size() * qsizetype(sizeof(qsizetype) + sizeof(QVariant) + 16);
    }
    return bytes;
}

CellStore::Kind CellStore::arrayKind(int column) const
{
    return kindOf(col(column).storage);
}

// Works by counting: three cells, one NULL by its bit and one kept beside, leave 3 - 1 - 1 = 1, so
// the arrays hold a value.
bool CellStore::arraysHoldValue(int column) const
{
    const Column &c = col(column);
    if (c.storage == Storage::Empty)
        return false;
    // The cells not NULL by their bits, less those of them kept beside.
    qsizetype notNull = 0;
    for (const std::shared_ptr<Block> &b : c.blocks) {
        notNull += b->size;
        for (int w = 0; w * 64 < b->size; ++w) {
            const int bits = std::min(64, b->size - w * 64);
            // Shifting a 64-bit number by 64 is undefined, so a full word has its own mask. In a
            // partial word the mask hides stale bits past the last cell.
            const quint64 mask = bits == 64 ? ~quint64(0) : (quint64(1) << bits) - 1;
            notNull -= qPopulationCount(b->nulls[size_t(w)] & mask);
        }
    }
    for (auto it = c.others.cbegin(); it != c.others.cend() && notNull > 0; ++it) {
        if (it.key() >= m_rows)
            continue;
        const Block &b = block(c, it.key());
        const int i = slot(it.key());
        // An edit over a NULL was already taken off by its bit and must not be taken off twice.
        if (!((b.nulls[size_t(i >> 6)] >> (i & 63)) & 1))
            --notNull;
    }
    return notNull > 0;
}

// The rows come in the hash's order, not sorted, and include cells edited to NULL. Entries of the
// open row are left out.
QList<qsizetype> CellStore::rowsBeside(int column) const
{
    QList<qsizetype> rows;
    const Column &c = col(column);
    rows.reserve(c.others.size());
    for (auto it = c.others.cbegin(); it != c.others.cend(); ++it)
        if (it.key() < m_rows)
            rows.append(it.key());
    return rows;
}
