#pragma once

// Readers of result cells shared by the result model's files: the fast text
// forms, the number test and the cell text without copies. Private to
// src/results.

#include "exactnumber.h"
#include "resultmodel.h"
#include "textcounter.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QVariant>

#include <charconv>

namespace resultcells {

// The text form of the types that results hold most, written into a small
// buffer without the detours of QVariant's and QDateTime's generic
// conversions: the filter and the sort read it for every cell. The forms are
// exactly those of QString::number and of the date and time formats of
// displayText; any other value has none here (-1).
inline constexpr int kFastTextSize = 40;

inline int putDigits(char16_t *out, qulonglong value)
{
    char16_t digits[20];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return n;
}

inline int putSigned(char16_t *out, qlonglong value)
{
    if (value >= 0)
        return putDigits(out, qulonglong(value));
    out[0] = u'-';
    return 1 + putDigits(out + 1, 0 - qulonglong(value));
}

inline void putPadded(char16_t *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

inline int putDate(char16_t *out, QDate date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return -1;
    putPadded(out, y, 4);
    out[4] = u'-';
    putPadded(out + 5, m, 2);
    out[7] = u'-';
    putPadded(out + 8, d, 2);
    return 10;
}

inline int putTime(char16_t *out, QTime time, bool withMilliseconds)
{
    const int ms = time.msecsSinceStartOfDay();
    putPadded(out, ms / 3600000, 2);
    out[2] = u':';
    putPadded(out + 3, ms / 60000 % 60, 2);
    out[5] = u':';
    putPadded(out + 6, ms / 1000 % 60, 2);
    if (!withMilliseconds || ms % 1000 == 0)
        return 8;
    out[8] = u'.';
    putPadded(out + 9, ms % 1000, 3);
    return 12;
}

inline int fastText(const QVariant &value, char16_t *out)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return putSigned(out, *static_cast<const int *>(value.constData()));
    case QMetaType::UInt:
        return putDigits(out, *static_cast<const uint *>(value.constData()));
    case QMetaType::LongLong:
        return putSigned(out, *static_cast<const qlonglong *>(value.constData()));
    case QMetaType::ULongLong:
        return putDigits(out, *static_cast<const qulonglong *>(value.constData()));
    case QMetaType::QDate: {
        const QDate date = *static_cast<const QDate *>(value.constData());
        return date.isValid() ? putDate(out, date) : 0;
    }
    case QMetaType::QTime: {
        const QTime time = *static_cast<const QTime *>(value.constData());
        return time.isValid() ? putTime(out, time, true) : 0;
    }
    case QMetaType::QDateTime: {
        const QDateTime &dateTime = *static_cast<const QDateTime *>(value.constData());
        if (!dateTime.isValid())
            return 0;
        const int n = putDate(out, dateTime.date());
        if (n < 0)
            return -1;
        out[n] = u' ';
        return n + 1 + putTime(out + n + 1, dateTime.time(), true);
    }
    default:
        return -1;
    }
}

inline bool isNumber(const QVariant &value)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return ExactNumber::textOf(value) != nullptr;
    }
}

// An integer that a double cannot hold: its text, not its double, tells it
// apart from its neighbours.
inline bool isWideInteger(const QVariant &value)
{
    constexpr qlonglong kExactInDouble = qlonglong(1) << 53;
    switch (value.typeId()) {
    case QMetaType::LongLong: {
        const qlonglong v = *static_cast<const qlonglong *>(value.constData());
        return v > kExactInDouble || v < -kExactInDouble;
    }
    case QMetaType::ULongLong:
        return *static_cast<const qulonglong *>(value.constData()) > qulonglong(kExactInDouble);
    default:
        return false;
    }
}

// A number (isNumber) whose value a double may not hold: an exact decimal or
// a wide integer. Those are compared and summed by their digits.
inline bool isExactNumber(const QVariant &value)
{
    return ExactNumber::textOf(value) != nullptr || isWideInteger(value);
}

inline bool isDateOrTime(const QVariant &value)
{
    const int type = value.typeId();
    return !value.isNull()
        && (type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime);
}


// QStringView::toDouble, quicker for the common cases: plain decimal numbers
// are read with std::from_chars (correctly rounded, as Qt's reader is), and
// texts that cannot be numbers at all are turned down at their first
// character; everything else is left to Qt.
inline double textToDouble(QStringView text, bool *ok)
{
    const QStringView t = text.trimmed();
    char buffer[64];
    qsizetype length = 0;
    bool plain = !t.isEmpty() && t.size() < qsizetype(sizeof buffer);
    bool digits = false;
    bool exponent = false;
    bool point = false;
    for (qsizetype i = 0; plain && i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if ((c == '+' || c == '-') && (i == 0 || t.at(i - 1) == u'e' || t.at(i - 1) == u'E')) {
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            digits = false;
        } else {
            plain = false;
        }
        buffer[length++] = char(c);
    }
    if (plain && digits) {
        const char *begin = buffer[0] == '+' ? buffer + 1 : buffer;
        double value = 0;
        const auto [end, error] = std::from_chars(begin, buffer + length, value);
        if (error == std::errc() && end == buffer + length) {
            *ok = true;
            return value;
        }
    }
    if (!t.isEmpty()) {
        const char16_t first = t.at(0).unicode();
        const bool asciiLetter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
        const bool wordNumber = t.compare(u"nan", Qt::CaseInsensitive) == 0
            || t.compare(u"inf", Qt::CaseInsensitive) == 0 || t.compare(u"infinity", Qt::CaseInsensitive) == 0;
        const bool numberStart = (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.';
        if ((asciiLetter && !wordNumber) || (first < 128 && !asciiLetter && !numberStart)) {
            *ok = false;
            return 0;
        }
    }
    return text.toDouble(ok);
}

// The nearest double of a number (isNumber): an exact decimal read from its
// text, without the variant's converter lookup.
inline double numberOf(const QVariant &value)
{
    if (const QString *text = ExactNumber::textOf(value))
        return ExactNumber::toDouble(*text);
    return value.toDouble();
}

// A cell's text without a copy where that is possible: a text value is used
// in place, the fast forms go into the buffer, anything else is converted.
class CellText
{
public:
    explicit CellText(const QVariant &value) { read(value); }
    // A cell of a store: texts and exact decimals are read in the store's
    // arena, integers, dates and times written into the buffer.
    CellText(const CellStore &cells, qsizetype row, int column)
    {
        int n = -1;
        switch (cells.kindAt(row, column)) {
        case CellStore::Kind::Null:
            return;
        case CellStore::Kind::Text:
        case CellStore::Kind::Exact:
            m_view = cells.textAt(row, column);
            m_inStore = true;
            return;
        case CellStore::Kind::Int64:
            n = putSigned(m_buffer, cells.int64At(row, column));
            break;
        case CellStore::Kind::Date:
            n = putDate(m_buffer, cells.dateAt(row, column));
            break;
        case CellStore::Kind::Time:
            n = putTime(m_buffer, cells.timeAt(row, column), true);
            break;
        case CellStore::Kind::Other:
            read(cells.otherAt(row, column));
            // The store's own value object holds a text it read in place.
            m_inStore = !m_view.isEmpty() && m_view.utf16() != m_buffer && m_owned.isNull();
            return;
        case CellStore::Kind::Double:
        case CellStore::Kind::Bool:
            break;
        }
        if (n >= 0) {
            m_view = QStringView(m_buffer, n);
            return;
        }
        m_owned = ResultModel::displayText(cells.value(row, column));
        m_view = m_owned;
    }
    CellText(const CellText &) = delete;
    CellText &operator=(const CellText &) = delete;

    QStringView view() const { return m_view; }
    // Whether the view lies in the store itself, and so lasts as long as the
    // store (a copy of it) does, rather than in this object.
    bool inStore() const { return m_inStore; }
    TextCounter::Lasting lasting() const { return m_inStore ? TextCounter::Lasting::Yes : TextCounter::Lasting::No; }

private:
    void read(const QVariant &value)
    {
        if (value.isNull())
            return;
        if (value.typeId() == QMetaType::QString) {
            m_view = *static_cast<const QString *>(value.constData());
            return;
        }
        if (const QString *exact = ExactNumber::textOf(value)) {
            m_view = *exact;
            return;
        }
        const int n = fastText(value, m_buffer);
        if (n >= 0) {
            m_view = QStringView(m_buffer, n);
            return;
        }
        m_owned = ResultModel::displayText(value);
        m_view = m_owned;
    }

    char16_t m_buffer[kFastTextSize];
    QString m_owned;
    QStringView m_view;
    bool m_inStore = false;
};

// ResultModel::displayText of a store's cell, shared where the store holds
// the value itself.
inline QString cellString(const CellStore &cells, qsizetype row, int column)
{
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Null:
        return QString();
    case CellStore::Kind::Other:
        return ResultModel::displayText(cells.otherAt(row, column));
    default:
        return CellText(cells, row, column).view().toString();
    }
}

// isNumber, numberOf and isWideInteger of a store's cell, without its value.
inline bool isNumberAt(const CellStore &cells, qsizetype row, int column)
{
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Int64:
    case CellStore::Kind::Double:
    case CellStore::Kind::Exact:
        return true;
    case CellStore::Kind::Other:
        return isNumber(cells.otherAt(row, column));
    default:
        return false;
    }
}

inline double numberAt(const CellStore &cells, qsizetype row, int column)
{
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Int64:
        return double(cells.int64At(row, column));
    case CellStore::Kind::Double:
        return cells.doubleAt(row, column);
    case CellStore::Kind::Exact:
        return ExactNumber::toDouble(cells.textAt(row, column));
    case CellStore::Kind::Other:
        return numberOf(cells.otherAt(row, column));
    default:
        return 0;
    }
}

inline bool isWideIntegerAt(const CellStore &cells, qsizetype row, int column)
{
    constexpr qint64 kExactInDouble = qint64(1) << 53;
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Int64: {
        const qint64 v = cells.int64At(row, column);
        return v > kExactInDouble || v < -kExactInDouble;
    }
    case CellStore::Kind::Other:
        return isWideInteger(cells.otherAt(row, column));
    default:
        return false;
    }
}

// The exact decimal's digits of a store's cell, or an empty view when it is
// none; valid while the store is.
inline QStringView exactTextAt(const CellStore &cells, qsizetype row, int column)
{
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Exact:
        return cells.textAt(row, column);
    case CellStore::Kind::Other:
        if (const QString *exact = ExactNumber::textOf(cells.otherAt(row, column)))
            return *exact;
        return {};
    default:
        return {};
    }
}

} // namespace resultcells
