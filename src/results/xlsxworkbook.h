#pragma once

#include "textcounter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// A one-sheet SpreadsheetML workbook (transitional Office Open XML), built in
// memory row by row: column names as a bold header row 1, then one row per
// added row. Finite doubles and floats, and integers and exact decimals
// whose text a double gives back unchanged, are numeric cells; every other
// value (9007199254740993, an exact "12.50") a shared-string cell of its
// display text; a null value writes no cell. The seven parts are stored in a
// ZIP archive of their own (see ziparchive.h).
//
// Texts are escaped as XlsxText has it.
class XlsxWorkbook
{
public:
    explicit XlsxWorkbook(const QStringList &columns);

    void addRow(const QVariantList &values);
    // The archive, or a null array when it would not fit ZIP's 32-bit sizes.
    QByteArray finish();

    // Bijective base 26 of a 1-based column number: 1 A, 27 AA, 703 AAA.
    static QByteArray columnLetters(int column);
    // Parts 1 to 5, the same for every workbook.
    static QByteArray contentTypesPart();
    static QByteArray packageRelsPart();
    static QByteArray workbookPart();
    static QByteArray workbookRelsPart();
    static QByteArray stylesPart();

private:
    void appendCellRef(int column);

    TextCounter m_strings; // the shared-string table, in order of first use
    QList<QByteArray> m_letters;
    QByteArray m_sheet;
    int m_row = 1; // the last row written
    QByteArray m_rowText;
};
