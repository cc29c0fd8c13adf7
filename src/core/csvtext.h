#pragma once

#include <QString>

// Cells of the CSV that the program writes. A text that a spreadsheet would
// take for a formula (it begins with =, +, -, @, a tab or a carriage return
// and is not a number as a whole; "-Infinity" is one) gets a leading
// apostrophe.
class CsvText
{
public:
    static QString guardFormula(const QString &text);
    // The guarded text, quotes doubled, wrapped in double quotes.
    static QString quotedCell(const QString &text);
    // The guarded text as one CSV field: quoted, with its quotes doubled,
    // only when it holds a comma, a double quote, a line feed or a carriage
    // return (a lone carriage return splits records in spreadsheets too).
    static QString field(const QString &text);
};
