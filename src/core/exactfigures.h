#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// The sum, mean, min and max of integers and plain decimals (see
// ExactNumber::isPlainDecimal), worked out on their digits at any length:
// no figure passes through a double, so a numeric(38,20) column or a sum of
// bigints past 2^63 keeps every digit. Integers are added as they are (the
// common case costs no text); decimals at the largest scale met.
class ExactFigures
{
public:
    void addInteger(std::int64_t value);
    void addUnsigned(std::uint64_t value);
    // False, adding nothing, for a text that is no plain decimal.
    bool addDecimal(QStringView text);

    // The numbers added.
    std::int64_t count() const { return m_count; }
    // The sum at the largest scale met: "25.00" for 12.50 and 12.50; "0"
    // for none.
    QString sum() const;
    // The mean to `places` more places than the largest scale met, halves
    // away from zero; empty without numbers.
    QString mean(int places = 6) const;
    // The least and the greatest number as written (an integer in its
    // shortest form); empty without numbers.
    QString low() const;
    QString high() const;

private:
    // A magnitude in base 10^9, least significant limb first.
    using Limbs = std::vector<std::uint32_t>;

    void addWhole(__int128 value);
    void rescaleTo(int scale);
    static void addLimbs(Limbs &to, const Limbs &from);
    static void multiplyBy(Limbs &limbs, std::uint32_t factor);
    static Limbs limbsOf(QStringView whole, QStringView fraction, int scale);
    static Limbs limbsOf(unsigned __int128 value);
    // to - from, both magnitudes; false when from > to (then nothing changed).
    static bool subtract(Limbs &to, const Limbs &from);
    static int compareLimbs(const Limbs &a, const Limbs &b);
    static QString text(const Limbs &limbs, bool negative, int scale);
    // The signed total at the largest scale met: its magnitude and sign.
    Limbs total(bool *negative) const;
    QString pick(int direction) const;

    // The decimals' positive and negative parts, apart so that the loop only
    // adds; the integers' sum in a wide integer (no 64-bit values overflow it
    // within any row count).
    Limbs m_positive;
    Limbs m_negative;
    int m_scale = 0;
    __int128 m_integerSum = 0;
    std::int64_t m_count = 0;
    bool m_anyInteger = false;
    bool m_anyDecimal = false;
    __int128 m_lowInteger = 0;
    __int128 m_highInteger = 0;
    QString m_lowDecimal;
    QString m_highDecimal;
};
