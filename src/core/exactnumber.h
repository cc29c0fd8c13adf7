#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

// A value of an exact numeric type (PostgreSQL numeric, MySQL/MariaDB
// DECIMAL) as the server wrote it, digit for digit: "12.50", "0.000001",
// "12345678901234.123456", and PostgreSQL's "NaN", "Infinity" and
// "-Infinity". Held in a QVariant it says "this is a number" without ever
// passing through a double; QVariant::toString() gives the text and
// QVariant::toDouble() the nearest double (for charts and averages only).
class ExactNumber
{
public:
    ExactNumber() = default;
    explicit ExactNumber(QString text)
        : m_text(std::move(text))
    {
    }

    const QString &text() const { return m_text; }
    bool operator==(const ExactNumber &other) const { return m_text == other.m_text; }

    // The value in a QVariant; converters to QString and double are in place
    // before the first one exists.
    static QVariant variant(QString text);
    // The text of an ExactNumber held in `value`, or nullptr for any other value.
    static const QString *textOf(const QVariant &value);

    // "[+-]digits[.digits]" or "[+-].digits": a finite number in plain
    // decimal form, no exponent.
    static bool isPlainDecimal(QStringView text);
    // The order of two plain decimals by value (-1, 0, 1): "-0" equals "0",
    // "12.50" equals "12.5".
    static int compare(QStringView a, QStringView b);
    // The nearest double; NaN and the infinities by their PostgreSQL names
    // (and any form QString::toDouble reads); *ok false for anything else.
    static double toDouble(QStringView text, bool *ok = nullptr);
    // True when the text reads as a double whose shortest plain text is this
    // text again, character for character: "12.5" and "0.000001" do, "12.50",
    // "007" and 9007199254740993 do not.
    static bool survivesDouble(QStringView text);

private:
    QString m_text;
};

Q_DECLARE_METATYPE(ExactNumber)
