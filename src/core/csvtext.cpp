/*
 * Turns a text into one CSV cell: a text that starts like a spreadsheet formula first gets a
 * leading apostrophe, then quotes are doubled and the cell is enclosed.
 */
#include "csvtext.h"

#include <algorithm>

QString CsvText::guardFormula(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    if (first != QLatin1Char('=') && first != QLatin1Char('+') && first != QLatin1Char('-')
        && first != QLatin1Char('@') && first != QLatin1Char('\t') && first != QLatin1Char('\r'))
        return text;
    bool isNumber = false;
    // Signed numbers must stay numbers: "-5" passes unchanged, while "-5+A1" does not parse and
    // becomes "'-5+A1".
    text.toDouble(&isNumber);
    // PostgreSQL's name of a negative infinite number is a number too: an
    // apostrophe would keep it from reading back into its column.
    isNumber = isNumber
        || ((first == QLatin1Char('-') || first == QLatin1Char('+'))
            && QStringView(text).mid(1).compare(u"Infinity", Qt::CaseInsensitive) == 0);
    return isNumber ? text : QLatin1Char('\'') + text;
}

QString CsvText::quotedCell(const QString &text)
{
    // Encloses even an empty text, which field() leaves bare.
    QString cell = guardFormula(text);
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QString CsvText::field(const QString &text)
{
    QString cell = guardFormula(text);
    const bool quote = std::any_of(cell.cbegin(), cell.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    });
    if (!quote)
        return cell;
    // Doubling comes before enclosing, or the outer quotes would double too: a"b becomes "a""b".
    cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}
