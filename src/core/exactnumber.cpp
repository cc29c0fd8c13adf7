#include "exactnumber.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

void registerExactNumber()
{
    QMetaType::registerConverter<ExactNumber, QString>([](const ExactNumber &number) { return number.text(); });
    QMetaType::registerConverter<ExactNumber, double>(
        [](const ExactNumber &number) { return ExactNumber::toDouble(number.text()); });
}

// Before main, so that every QVariant of the type already converts.
Q_CONSTRUCTOR_FUNCTION(registerExactNumber)

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The parts of a plain decimal: its sign, the integer digits without leading
// zeros and the fraction digits without trailing zeros.
struct Parts
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

// Expects what isPlainDecimal() accepts. The parts are views into the caller's text and live no
// longer than it. "-007.50" gives negative, "7" and "5"; "0.00" gives two empty parts.
Parts split(QStringView text)
{
    Parts p;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        p.negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    QStringView whole = point < 0 ? text : text.left(point);
    QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    p.whole = whole;
    p.fraction = fraction;
    return p;
}

int compareMagnitude(const Parts &a, const Parts &b)
{
    // Without leading zeros the longer whole part is the larger number, as 100 is over 99; at
    // equal length, text order is number order.
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    const int whole = a.whole.compare(b.whole);
    if (whole != 0)
        return whole < 0 ? -1 : 1;
    // Same length of digits after the point on both sides compare as texts;
    // the shorter one is padded with zeros, which a prefix compare does.
    const int fraction = a.fraction.compare(b.fraction);
    return fraction < 0 ? -1 : fraction > 0 ? 1 : 0;
}

} // namespace

QVariant ExactNumber::variant(QString text)
{
    return QVariant::fromValue(ExactNumber(std::move(text)));
}

const QString *ExactNumber::textOf(const QVariant &value)
{
    // The exact type match is what makes the cast below valid. The pointer leads into the
    // variant's own storage, so it must not outlive the variant or a change to it.
    if (value.metaType() != QMetaType::fromType<ExactNumber>())
        return nullptr;
    return &static_cast<const ExactNumber *>(value.constData())->m_text;
}

bool ExactNumber::isPlainDecimal(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (isDigit(c))
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    // Refuses a lone sign or point and the empty text, which get through the loop without a digit;
    // "5." and ".5" pass.
    return digits;
}

int ExactNumber::compare(QStringView a, QStringView b)
{
    const Parts x = split(a);
    const Parts y = split(b);
    // A minus counts only on a value other than zero, so "-0.00" and "0" both reach the magnitude
    // compare with empty parts and come out equal.
    const bool xNegative = x.negative && !x.isZero();
    const bool yNegative = y.negative && !y.isZero();
    if (xNegative != yNegative)
        return xNegative ? -1 : 1;
    const int magnitude = compareMagnitude(x, y);
    // Between negatives the larger magnitude is the lesser number: -3 against -2 compares as 1 and
    // returns -1.
    return xNegative ? -magnitude : magnitude;
}

double ExactNumber::toDouble(QStringView text, bool *ok)
{
    bool dummy = false;
    bool &good = ok ? *ok : dummy;
    good = true;
    char ascii[512];
    const qsizetype n = text.size();
    bool plain = n > 0 && n < qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        plain = (c >= u'0' && c <= u'9') || c == u'.' || ((c == u'-' || c == u'+') && i == 0);
        ascii[i] = char(c);
    }
    if (plain) {
        // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over.
        const char *begin = ascii[0] == '+' ? ascii + 1 : ascii;
        double value = 0;
        const auto [end, error] = std::from_chars(begin, ascii + n, value);
        // Out of range reads as strtod gives it: too large the infinity of
        // its sign, too small a zero of its sign.
        if (error == std::errc::result_out_of_range && end == ascii + n) {
            // One error code covers both ends of the range. Without an exponent, a value too small
            // has no whole digits and one too large must have them, which tells the two apart.
            const double sign = ascii[0] == '-' ? -1.0 : 1.0;
            return split(text).whole.isEmpty() ? std::copysign(0.0, sign)
                                               : sign * std::numeric_limits<double>::infinity();
        }
        // The end is checked because a text such as "1.2.3" passes the character test above but is
        // read only up to its second point.
        if (error == std::errc() && end == ascii + n)
            return value;
    }
    if (text == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == u"Infinity")
        return std::numeric_limits<double>::infinity();
    if (text == u"-Infinity")
        return -std::numeric_limits<double>::infinity();
    return text.toDouble(&good);
}

bool ExactNumber::survivesDouble(QStringView text)
{
    // A finite double in its shortest fixed form stays under 400 characters, so a longer text
    // could not match it.
    if (!isPlainDecimal(text) || text.size() > 400)
        return false;
    bool ok = false;
    const double value = toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return false;
    char buffer[512];
    // Without a precision, to_chars writes the fewest digits that read back as the same double. A
    // text with a plus sign fails too, as "+5" comes back as "5".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return false;
    return text == QLatin1String(buffer, int(end - buffer));
}
