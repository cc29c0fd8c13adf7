/*
 * Builds an XLSX package in memory. The constructor writes the header row into the sheet's XML,
 * addRow appends one row a call, and finish closes the XML and passes seven parts to writeZip. A
 * text cell holds only the index that m_strings gave its text, so the string table is written
 * after the last cell. appendCellRef reads the row number from m_rowText, which has to be set
 * before a row's first cell. finish empties both the sheet and the table, so a workbook is
 * finished once.
 */
#include "xlsxworkbook.h"

#include "exactnumber.h"
#include "resultcells_p.h"
#include "xlsxtext.h"
#include "ziparchive.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMainNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Puts the XML declaration before the body. An empty body gives just the declaration, which the
// sheet and the string table start from and then grow by appending.
QByteArray part(const char *body)
{
    return QByteArray(kDeclaration) + body;
}

// Chooses between a number cell and a shared string. A type accepted here must also be one that
// appendNumber can write. A bool falls to the default and goes in as its display text.
bool isNumericType(const QVariant &value)
{
    // A spreadsheet holds a number as a double: an integer or an exact
    // decimal is a number cell only when the double gives back its text
    // unchanged, else the cell is its text (9007199254740993, "12.50").
    if (const QString *exact = ExactNumber::textOf(value))
        return ExactNumber::survivesDouble(*exact);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
        return true;
    // The text is built only for a wide integer, because the first test already settles the
    // others.
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return !resultcells::isWideInteger(value)
            || ExactNumber::survivesDouble(resultcells::CellText(value).view());
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN and the infinities are no SpreadsheetML number: they go in as
        // the text the grid shows.
        return std::isfinite(value.toDouble());
    default:
        return false;
    }
}

template<typename Integer>
void appendInteger(QByteArray &out, Integer value)
{
    // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20
    // characters, so 24 are enough. to_chars writes no terminator, hence the length taken from its
    // end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

// Expects a value that isNumericType accepted. The branches read the stored bytes through
// constData, so each cast must be exactly the type its case names. A float has no case and is
// written from its display text.
void appendNumber(QByteArray &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        appendInteger(out, *static_cast<const int *>(value.constData()));
        break;
    case QMetaType::UInt:
        appendInteger(out, *static_cast<const uint *>(value.constData()));
        break;
    case QMetaType::LongLong:
        appendInteger(out, *static_cast<const qlonglong *>(value.constData()));
        break;
    case QMetaType::ULongLong:
        appendInteger(out, *static_cast<const qulonglong *>(value.constData()));
        break;
    case QMetaType::Double:
        // The shortest digits that read back as the same double: 0.1 is written as 0.1, not with
        // the 17 digits that would also identify it.
        out += QByteArray::number(*static_cast<const double *>(value.constData()), 'g',
                                  QLocale::FloatingPointShortest);
        break;
    default:
        // An exact decimal that survives a double: its own text.
        out += resultcells::CellText(value).view().toLatin1();
    }
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QStringList &columns)
{
    m_letters.reserve(columns.size());
    // Made once, since each row needs the same letters. The count starts at 1 because
    // columnLetters is 1-based, while m_letters is read from 0.
    for (int c = 1; c <= columns.size(); ++c)
        m_letters << columnLetters(c);
    m_sheet = part("");
    m_sheet += "<worksheet xmlns=\"";
    m_sheet += kMainNs;
    m_sheet += "\"><sheetData><row r=\"1\">";
    m_rowText = QByteArrayLiteral("1");
    for (int c = 0; c < columns.size(); ++c) {
        appendCellRef(c);
        // The first quote closes the reference that appendCellRef leaves open. Style 1 is the
        // second entry of cellXfs in stylesPart, the bold one.
        m_sheet += "\" t=\"s\" s=\"1\"><v>";
        // Header names share the table with the cells, so columns "id", "name", "id" get the
        // indexes 0, 1, 0.
        appendInteger(m_sheet, m_strings.add(columns.at(c)));
        m_sheet += "</v></c>";
    }
    m_sheet += "</row>";
}

// Takes a 0-based column and writes, for column 1 in row 7, a cell opened up to B7 with its quote
// still open, so that the caller can add type and style. A row wider than the header gets its
// letters computed on the spot.
void XlsxWorkbook::appendCellRef(int column)
{
    m_sheet += "<c r=\"";
    m_sheet += column < m_letters.size() ? m_letters.at(column) : columnLetters(column + 1);
    m_sheet += m_rowText;
}

void XlsxWorkbook::addRow(const QVariantList &values)
{
    // m_row starts at 1, the header, so the first added row is row 2.
    ++m_row;
    m_rowText = QByteArray::number(m_row);
    m_sheet += "<row r=\"";
    m_sheet += m_rowText;
    m_sheet += "\">";
    for (int c = 0; c < values.size(); ++c) {
        const QVariant &value = values.at(c);
        // A gap is allowed because each cell carries its own reference: the values 1, null, 3 in
        // row 2 give A2 and C2.
        if (!value.isValid() || value.isNull())
            continue;
        appendCellRef(c);
        if (isNumericType(value)) {
            m_sheet += "\"><v>";
            appendNumber(m_sheet, value);
        } else {
            m_sheet += "\" t=\"s\"><v>";
            // The view points into a temporary that lasts until the end of this statement. That
            // suffices, as add copies a new text unless told that it is lasting.
            appendInteger(m_sheet, m_strings.add(resultcells::CellText(value).view()));
        }
        m_sheet += "</v></c>";
    }
    m_sheet += "</row>";
}

QByteArray XlsxWorkbook::finish()
{
    m_sheet += "</sheetData></worksheet>";
    QByteArray strings = part("");
    const QByteArray count = QByteArray::number(m_strings.size());
    strings += "<sst xmlns=\"";
    strings += kMainNs;
    strings += "\" count=\"" + count + "\" uniqueCount=\"" + count + "\">\n";
    // Entries come in the order in which they were first added, so the position of an item here is
    // the index that the cells already hold. Sorting them would give cells other texts.
    for (const TextCounter::Entry &entry : m_strings.entries()) {
        strings += "  <si><t>";
        strings += XlsxText::escape(m_strings.text(entry)).toUtf8();
        strings += "</t></si>\n";
    }
    strings += "</sst>";
    // Frees the table before the archive is built, so that its texts are not held beside the
    // finished part and the ZIP.
    m_strings = TextCounter();

    QList<ZipEntry> entries;
    entries.append({QByteArrayLiteral("[Content_Types].xml"), contentTypesPart()});
    entries.append({QByteArrayLiteral("_rels/.rels"), packageRelsPart()});
    entries.append({QByteArrayLiteral("xl/workbook.xml"), workbookPart()});
    entries.append({QByteArrayLiteral("xl/_rels/workbook.xml.rels"), workbookRelsPart()});
    entries.append({QByteArrayLiteral("xl/styles.xml"), stylesPart()});
    entries.append({QByteArrayLiteral("xl/sharedStrings.xml"), std::move(strings)});
    entries.append({QByteArrayLiteral("xl/worksheets/sheet1.xml"), std::exchange(m_sheet, QByteArray())});
    return writeZip(entries);
}

// The 1 is taken off before both the remainder and the division because there is no zero digit.
// For 28, 27 % 26 is 1, a B, and 27 / 26 leaves 1, an A: AB. For 26, 25 gives Z and leaves 0. Zero
// or less gives an empty array.
QByteArray XlsxWorkbook::columnLetters(int column)
{
    QByteArray letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(char('A' + (n - 1) % 26));
    return letters;
}

// The part names must match the entry names in finish, apart from the leading slash. A further
// part needs its type here as well as its ZIP entry.
QByteArray XlsxWorkbook::contentTypesPart()
{
    return part(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>");
}

QByteArray XlsxWorkbook::packageRelsPart()
{
    return part(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/>"
        "</Relationships>");
}

QByteArray XlsxWorkbook::workbookPart()
{
    return part(
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "</workbook>");
}

// The targets are relative to xl/, the folder of workbook.xml. rId1 is the id by which
// workbookPart names its sheet, so the two must change together.
QByteArray XlsxWorkbook::workbookRelsPart()
{
    return part(
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>"
        "</Relationships>");
}

// Cells refer to cellXfs by position: 0, the default for a cell without a style, is plain, and 1
// is bold through fontId 1. A format put before them would change the header's look. Each count
// has to equal the number of its elements.
QByteArray XlsxWorkbook::stylesPart()
{
    return part(
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"2\">"
        "<font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
        "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font>"
        "</fonts>"
        "<fills count=\"2\">"
        "<fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill>"
        "</fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"2\">"
        "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
        "</cellXfs>"
        "</styleSheet>");
}
