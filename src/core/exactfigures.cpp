/*
 * Integers gather in one 128-bit sum, decimals in two vectors of base 10^9 limbs, one for each
 * sign, held at m_scale digits after the point. addDecimal() raises that scale before it adds a
 * text with more fraction digits, so the limbs line up. total() brings the integer sum to the same
 * scale and takes the smaller side from the larger; sum() prints the result and mean() divides it
 * first. The extremes are kept apart for integers and decimals, and pick() compares the two when
 * they are read.
 */
#include "exactfigures.h"

#include "exactnumber.h"

#include <algorithm>

namespace {

// This must stay 10 to the power of kLimbDigits: limbsOf() cuts texts into groups of that length
// and text() pads each lower limb to it.
constexpr std::uint32_t kBase = 1000000000u;
constexpr int kLimbDigits = 9;

QString integerText(__int128 value)
{
    const bool negative = value < 0;
    // The lowest __int128 has no positive counterpart, so one is added before the negation and
    // given back as unsigned: -5 becomes -(-4) + 1 = 5.
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(value + 1)) + 1 : (unsigned __int128)value;
    char digits[48];
    int n = 0;
    // Digits come out last first and are reversed below; the test at the end lets 0 still write
    // one digit.
    do {
        digits[n++] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude);
    QString out;
    out.reserve(n + 1);
    if (negative)
        out += QLatin1Char('-');
    while (n > 0)
        out += QLatin1Char(digits[--n]);
    return out;
}

// Zero is the empty vector after this. text() and the length test in compareLimbs() rely on there
// being no zero limbs at the top.
void trim(std::vector<std::uint32_t> &limbs)
{
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
}

} // namespace

void ExactFigures::addInteger(std::int64_t value)
{
    addWhole(value);
}

void ExactFigures::addUnsigned(std::uint64_t value)
{
    addWhole(value);
}

void ExactFigures::addWhole(__int128 value)
{
    m_integerSum += value;
    // The flag makes the first value count whatever it is; without it the initial 0 would stay the
    // minimum of a set of positive numbers.
    if (!m_anyInteger || value < m_lowInteger)
        m_lowInteger = value;
    if (!m_anyInteger || value > m_highInteger)
        m_highInteger = value;
    m_anyInteger = true;
    ++m_count;
}

bool ExactFigures::addDecimal(QStringView text)
{
    // Past this check there is at least one ASCII digit and at most one point, so front() is valid
    // and limbsOf() may subtract '0' from each character.
    if (!ExactNumber::isPlainDecimal(text))
        return false;
    bool negative = false;
    QStringView digits = text;
    if (digits.front() == u'-' || digits.front() == u'+') {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.left(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);
    // The scale only grows, and before the new limbs are built: after 1.5 (limb 15, scale 1),
    // adding 0.25 first makes 150 at scale 2, then 175.
    if (int(fraction.size()) > m_scale)
        rescaleTo(int(fraction.size()));
    addLimbs(negative ? m_negative : m_positive, limbsOf(whole, fraction, m_scale));
    // The text itself is compared and kept, so the extreme reads as it was written. An equal value
    // does not replace it: 12.5 after 12.50 leaves 12.50.
    if (!m_anyDecimal || ExactNumber::compare(text, m_lowDecimal) < 0)
        m_lowDecimal = text.toString();
    if (!m_anyDecimal || ExactNumber::compare(text, m_highDecimal) > 0)
        m_highDecimal = text.toString();
    m_anyDecimal = true;
    ++m_count;
    return true;
}

void ExactFigures::rescaleTo(int scale)
{
    for (int from = m_scale; from < scale;) {
        // 10^9 is the largest power of ten that fits the 32-bit factor, so going from scale 2 to
        // 14 multiplies by 10^9 and then by 10^3.
        const int step = std::min(kLimbDigits, scale - from);
        std::uint32_t factor = 1;
        for (int i = 0; i < step; ++i)
            factor *= 10;
        multiplyBy(m_positive, factor);
        multiplyBy(m_negative, factor);
        from += step;
    }
    m_scale = scale;
}

void ExactFigures::addLimbs(Limbs &to, const Limbs &from)
{
    if (to.size() < from.size())
        to.resize(from.size(), 0);
    std::uint32_t carry = 0;
    for (size_t i = 0; i < to.size(); ++i) {
        // Beyond the shorter number only a carry can change a limb, so the loop ends early. The
        // carry is at most 1, as two full limbs and a carry make 1999999999.
        if (i >= from.size() && carry == 0)
            break;
        const std::uint64_t v = std::uint64_t(to[i]) + (i < from.size() ? from[i] : 0) + carry;
        to[i] = std::uint32_t(v % kBase);
        carry = std::uint32_t(v / kBase);
    }
    if (carry)
        to.push_back(carry);
}

void ExactFigures::multiplyBy(Limbs &limbs, std::uint32_t factor)
{
    // With a factor of at most 10^9 the product stays below 10^18, and the carry stays below the
    // factor, so one more limb is enough at the end.
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs) {
        const std::uint64_t v = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(v % kBase);
        carry = v / kBase;
    }
    if (carry)
        limbs.push_back(std::uint32_t(carry));
}

// The digits of whole and fraction, the fraction padded with zeros to
// `scale` places, read as one integer.
ExactFigures::Limbs ExactFigures::limbsOf(QStringView whole, QStringView fraction, int scale)
{
    const qsizetype length = whole.size() + scale;
    const auto digitAt = [&](qsizetype i) -> std::uint32_t {
        if (i < whole.size())
            return whole.at(i).unicode() - u'0';
        // Positions run on from the whole part into the fraction, then into padding zeros. The
        // scale must be no less than the fraction's length, or its last digits would be dropped.
        i -= whole.size();
        return i < fraction.size() ? fraction.at(i).unicode() - u'0' : 0;
    };
    Limbs out;
    out.reserve(size_t(length / kLimbDigits + 1));
    // Groups are cut from the right, so the leftmost may be short: 1234567890.5 at scale 2 is read
    // as 123456789050 and gives the limbs 456789050 and 123.
    for (qsizetype end = length; end > 0; end -= kLimbDigits) {
        const qsizetype begin = std::max<qsizetype>(0, end - kLimbDigits);
        std::uint32_t limb = 0;
        for (qsizetype i = begin; i < end; ++i)
            limb = limb * 10 + digitAt(i);
        out.push_back(limb);
    }
    trim(out);
    return out;
}

ExactFigures::Limbs ExactFigures::limbsOf(unsigned __int128 value)
{
    Limbs out;
    while (value) {
        out.push_back(std::uint32_t(value % kBase));
        value /= kBase;
    }
    return out;
}

bool ExactFigures::subtract(Limbs &to, const Limbs &from)
{
    // Knowing that `to` is not the smaller one guarantees that no borrow is left after the top
    // limb.
    if (compareLimbs(to, from) < 0)
        return false;
    std::int64_t borrow = 0;
    for (size_t i = 0; i < to.size(); ++i) {
        std::int64_t v = std::int64_t(to[i]) - (i < from.size() ? from[i] : 0) - borrow;
        borrow = v < 0 ? 1 : 0;
        if (v < 0)
            v += kBase;
        to[i] = std::uint32_t(v);
    }
    trim(to);
    return true;
}

int ExactFigures::compareLimbs(const Limbs &a, const Limbs &b)
{
    // Trimmed copies are compared, since a zero limb at the top would make a smaller number look
    // longer.
    Limbs x = a, y = b;
    trim(x);
    trim(y);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    for (size_t i = x.size(); i-- > 0;) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return 0;
}

QString ExactFigures::text(const Limbs &limbs, bool negative, int scale)
{
    QString digits;
    if (limbs.empty()) {
        digits = QStringLiteral("0");
    } else {
        digits = QString::number(limbs.back());
        // Lower limbs need their leading zeros: the limbs 5 and 1 stand for 1000000005, not 15.
        for (size_t i = limbs.size() - 1; i-- > 0;)
            digits += QStringLiteral("%1").arg(limbs[i], kLimbDigits, 10, QLatin1Char('0'));
    }
    if (scale > 0) {
        // Keeps a digit before the point: 5 at scale 2 becomes 005, then 0.05.
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    const bool zero = limbs.empty();
    return negative && !zero ? QLatin1Char('-') + digits : digits;
}

ExactFigures::Limbs ExactFigures::total(bool *negative) const
{
    // The integers at the decimals' scale, by their sign.
    const bool integersNegative = m_integerSum < 0;
    const unsigned __int128 integerMagnitude = integersNegative ? (unsigned __int128)(-(m_integerSum + 1)) + 1
                                                                : (unsigned __int128)m_integerSum;
    Limbs integers = limbsOf(integerMagnitude);
    for (int from = 0; from < m_scale;) {
        const int step = std::min(kLimbDigits, m_scale - from);
        std::uint32_t factor = 1;
        for (int i = 0; i < step; ++i)
            factor *= 10;
        multiplyBy(integers, factor);
        from += step;
    }
    Limbs positive = m_positive;
    Limbs negativePart = m_negative;
    addLimbs(integersNegative ? negativePart : positive, integers);
    trim(positive);
    trim(negativePart);
    // Equal sides subtract to the empty vector here, so a total of zero is not negative.
    if (subtract(positive, negativePart)) {
        *negative = false;
        return positive;
    }
    subtract(negativePart, positive);
    *negative = true;
    return negativePart;
}

QString ExactFigures::sum() const
{
    bool negative = false;
    const Limbs magnitude = total(&negative);
    return text(magnitude, negative, m_scale);
}

QString ExactFigures::mean(int places) const
{
    if (m_count <= 0)
        return QString();
    bool negative = false;
    Limbs magnitude = total(&negative);
    for (int i = 0; i < places; ++i)
        multiplyBy(magnitude, 10);
    // Long division by the count, from the most significant limb down.
    const std::uint64_t divisor = std::uint64_t(m_count);
    Limbs quotient(magnitude.size(), 0);
    unsigned __int128 remainder = 0;
    for (size_t i = magnitude.size(); i-- > 0;) {
        // The remainder is below the divisor, so each quotient digit is below kBase, and the
        // 128-bit value has ample room for a 64-bit remainder times 10^9.
        const unsigned __int128 v = remainder * kBase + magnitude[i];
        quotient[i] = std::uint32_t(v / divisor);
        remainder = v % divisor;
    }
    // Rounding works on the magnitude, which moves halves away from zero: 5 over 2 at no places
    // leaves remainder 1 and gives 3, and -5 gives -3.
    if (remainder * 2 >= divisor)
        addLimbs(quotient, Limbs{1});
    trim(quotient);
    return text(quotient, negative, m_scale + places);
}

QString ExactFigures::pick(int direction) const
{
    if (m_count == 0)
        return QString();
    const QString integer = m_anyInteger ? integerText(direction < 0 ? m_lowInteger : m_highInteger) : QString();
    const QString &decimal = direction < 0 ? m_lowDecimal : m_highDecimal;
    if (!m_anyDecimal)
        return integer;
    if (!m_anyInteger)
        return decimal;
    // Multiplying by the direction turns the one test into "less" for -1 and "greater" for 1. On a
    // tie the decimal's text is returned.
    return ExactNumber::compare(integer, decimal) * direction > 0 ? integer : decimal;
}

QString ExactFigures::low() const
{
    return pick(-1);
}

QString ExactFigures::high() const
{
    return pick(1);
}
