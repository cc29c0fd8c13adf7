#pragma once

#include <QString>

// A text as the content of a SpreadsheetML string (<t>…</t>), from which a
// reader that follows the format gets the text back unit for unit: escaped
// for XML; characters that XML 1.0 cannot hold, and half a surrogate pair
// without its other half (which UTF-8 cannot carry), written as _xHHHH_; a
// "_" that would begin such a sequence in the written text as _x005F_; a
// carriage return as a character reference, which XML's line-end rule keeps.
class XlsxText
{
public:
    static QString escape(const QString &text);
};
