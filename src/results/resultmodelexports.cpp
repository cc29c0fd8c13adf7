// The exports of ResultModel: CSV, TSV, JSON, XLSX and SQL files, and SQL and
// Markdown texts, all over the rows in view in display order.
#include "resultmodel.h"

#include "csvtext.h"
#include "resultcells_p.h"
#include "databaseadapter.h"
#include "exactnumber.h"
#include "jsontext.h"
#include "savefilewriter.h"
#include "sqlliteral.h"
#include "resulttask.h"
#include "xlsxworkbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace resultcells;

namespace {

// A variant without a type and a typed variant that holds no value both count as SQL NULL here.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// A binary value in a text format: its bytes as text when they are UTF-8,
// else "\\x" and their hexadecimal digits (the text form PostgreSQL reads
// back into bytea), never the replacement characters the grid shows.
QString bytesText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of state kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder's call yields a lazy proxy, and the decoding runs when it is turned into the
    // QString. hasError below is meaningful only after that, so the result must not be held as
    // `auto`.
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // The bytes FF 0A are not UTF-8 and come out as \xff0a.
    return QStringLiteral("\\x") + QString::fromLatin1(bytes.toHex());
}

// The text of a value the store keeps as it came, for a text export.
QString exportText(const QVariant &value)
{
    // The type is matched before the cast, so the bytes are read in place. A null byte array skips
    // this branch and becomes displayText's empty text.
    if (value.typeId() == QMetaType::QByteArray && !value.isNull())
        return bytesText(*static_cast<const QByteArray *>(value.constData()));
    return ResultModel::displayText(value);
}

// "INSERT INTO t (a, b) VALUES (" for every row of one export.
QString insertPrefix(const QString &tableName, const QStringList &columns, const QString &driver)
{
    // Built once per export; appendInsert then adds only the values of each row.
    const QString table = tableName.trimmed().isEmpty() ? QStringLiteral("table_name") : tableName.trimmed();
    QString prefix = QStringLiteral("INSERT INTO ") + DatabaseAdapter::quoteIdentifier(driver, table)
        + QStringLiteral(" (");
    for (int c = 0; c < columns.size(); ++c) {
        if (c)
            prefix += QLatin1String(", ");
        prefix += DatabaseAdapter::quoteIdentifier(driver, columns.at(c));
    }
    return prefix + QStringLiteral(") VALUES (");
}

// A template because it is handed ResultModel::Row, a private class that a free function cannot
// name but can deduce. It needs only size() and at().
template<typename Row>
void appendInsert(QString &out, const QString &prefix, qsizetype columns, const Row &values,
                  const QString &driver)
{
    out += prefix;
    for (qsizetype c = 0; c < columns; ++c) {
        if (c)
            out += QLatin1String(", ");
        // Every statement lists exactly `columns` values, to match the names in the prefix: with 3
        // columns, a row of 2 values gets NULL as its third, and values past the third are left
        // out.
        out += c < values.size() ? sqlLiteral(values.at(c), driver) : QStringLiteral("NULL");
    }
    out += QLatin1String(");\n");
}

// A bare pipe would end the cell and a line break would end the table row. "a|b", a line feed and
// "c" become "a\|b c"; a carriage return with a line feed leaves two blanks.
QString markdownCell(QString text)
{
    text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// Has the signature writeDelimited expects of `cell`. The blanks go in before the guard, so that
// guardFormula judges the text as it will be written.
QString tsvValue(const QString &value)
{
    QString text = value;
    for (QChar &c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return CsvText::guardFormula(text);
}

// JSON's number grammar without the exponent: -?(0|[1-9][0-9]*)(\.[0-9]+)?
bool isJsonNumber(QStringView text)
{
    // `i` walks the text once: an optional minus, the whole digits, then a point with its digits.
    // "-0.50" passes, while "1e5" stops at the e and is refused.
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const qsizetype wholeStart = i;
    // isDigit also accepts digits of other scripts, which JSON does not; the limit of 128 keeps
    // ASCII digits only.
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    const qsizetype whole = i - wholeStart;
    // Refuses ".5", which has no whole digits, and "007", but lets "0" and "0.7" through.
    if (whole == 0 || (whole > 1 && text.at(wholeStart) == u'0'))
        return false;
    if (i == text.size())
        return true;
    // The increment runs only when a point was found. It steps over the point and refuses "5.",
    // where no digit follows.
    if (text.at(i) != u'.' || ++i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A value as QJsonDocument writes it (after QJsonValue::fromVariant).
void appendJsonValue(QByteArray &out, const QVariant &value)
{
    // Tested before the type, since a typed null would otherwise be written as 0, false or an
    // empty string.
    if (isNull(value)) {
        out += "null";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        out += QByteArray::number(value.toLongLong());
        return;
    case QMetaType::ULongLong:
        // Digit for digit also above the signed range, where Qt's own
        // conversion would make it a double.
        out += QByteArray::number(value.toULongLong());
        return;
    case QMetaType::Double: {
        const double d = *static_cast<const double *>(value.constData());
        // Negative zero equals 0 in a comparison, so only the sign bit tells it apart; it keeps
        // its sign as in displayText. The shortest form below writes the fewest digits that read
        // back as the same double. A NaN or infinite double becomes null, whereas an exact
        // decimal's goes out as a string.
        if (d == 0 && std::signbit(d))
            out += "-0";
        else
            out += std::isfinite(d) ? QByteArray::number(d, 'g', QLocale::FloatingPointShortest) : QByteArray("null");
        return;
    }
    case QMetaType::QString:
        JsonText::appendString(out, *static_cast<const QString *>(value.constData()));
        return;
    case QMetaType::QByteArray:
        JsonText::appendString(out, bytesText(*static_cast<const QByteArray *>(value.constData())));
        return;
    default:
        break;
    }
    // An exact decimal goes out digit for digit as a JSON number; NaN and the
    // infinities, which JSON has no number for, as their text.
    if (const QString *exact = ExactNumber::textOf(value)) {
        if (isJsonNumber(*exact))
            out += exact->toLatin1();
        else
            JsonText::appendString(out, *exact);
        return;
    }
    // Any other kind through Qt's own conversion and writer.
    const QByteArray one = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    // The value was wrapped in an array to make a document of it; this drops the two brackets. For
    // [true], 6 bytes, it appends the 4 from offset 1.
    out.append(one.constData() + 1, one.size() - 2);
}

// appendJsonValue of a store's cell: numbers and texts straight from the
// store, the other kinds through their value.
void appendJsonCell(QByteArray &out, const CellStore &cells, qsizetype row, int column)
{
    switch (cells.kindAt(row, column)) {
    case CellStore::Kind::Null:
        out += "null";
        return;
    case CellStore::Kind::Bool:
        out += cells.boolAt(row, column) ? "true" : "false";
        return;
    case CellStore::Kind::Int64: {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room. It writes no terminator; the length comes from the returned end.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, cells.int64At(row, column)).ptr;
        out.append(buffer, end - buffer);
        return;
    }
    case CellStore::Kind::Text:
        JsonText::appendString(out, cells.textAt(row, column));
        return;
    case CellStore::Kind::Exact: {
        const QStringView exact = cells.textAt(row, column);
        // toLatin1 loses nothing here, as isJsonNumber lets only ASCII digits, a minus and a point
        // through.
        if (isJsonNumber(exact))
            out += exact.toLatin1();
        else
            JsonText::appendString(out, exact);
        return;
    }
    case CellStore::Kind::Other:
        appendJsonValue(out, cells.otherAt(row, column));
        return;
    // A kind without a case of its own still gets exported, through its variant.
    default:
        appendJsonValue(out, cells.value(row, column));
        return;
    }
}

// With a maxRows of 100, 40 rows give 40 and 250 give 100; 0 or less gives them all.
int rowLimit(int rows, int maxRows)
{
    return maxRows <= 0 || rows < maxRows ? rows : maxRows;
}

} // namespace

// Shared by CSV and TSV. The header arrives already in its final form, while each value passes
// through `cell`, which does the format's escaping. Each return before commit leaves an existing
// file as it was.
bool ResultModel::writeDelimited(const QUrl &fileUrl, const QString &header, QChar delimiter,
                                 QString (*cell)(const QString &)) const
{
    SaveFileWriter file(fileUrl, true);
    if (!file.isOpen())
        return false;
    QString &out = file.text();
    out += header;
    out += QLatin1Char('\n');
    const int rows = rowCount();
    // Each text goes through one buffer, which keeps its capacity.
    QString buffer;
    for (int r = 0; r < rows; ++r) {
        const qsizetype source = sourceRow(r);
        // The row's own width counts, not the number of columns: a short row gives a shorter line,
        // without padding.
        const int columns = m_cells.rowWidth(source);
        for (int c = 0; c < columns; ++c) {
            if (c)
                out += delimiter;
            // Values kept as they came may be binary, so they take exportText for its UTF-8 or
            // hexadecimal form.
            if (m_cells.kindAt(source, c) == CellStore::Kind::Other) {
                out += cell(exportText(m_cells.otherAt(source, c)));
                continue;
            }
            // `text` has to stay alive while its view is copied into the buffer.
            const CellText text(m_cells, source, c);
            buffer.setUnicode(reinterpret_cast<const QChar *>(text.view().utf16()), text.view().size());
            out += cell(buffer);
        }
        out += QLatin1Char('\n');
        if (!file.writeText() || !keepGoing(r))
            return false;
    }
    // keepGoing looks at the cancel flag only at rows 0, 1024, 2048 and so on. In an export of
    // 1,500 rows, a cancel after row 1024 is noticed only here, and must be noticed before commit
    // replaces the file.
    return !cancelRequested() && file.commit();
}

bool ResultModel::exportCsv(const QUrl &fileUrl) const
{
    QStringList header;
    for (const QString &name : m_columns)
        header << CsvText::field(name);
    return writeDelimited(fileUrl, header.join(QLatin1Char(',')), QLatin1Char(','), &CsvText::field);
}

bool ResultModel::exportTsv(const QUrl &fileUrl) const
{
    return writeDelimited(fileUrl, m_columns.join(QLatin1Char('\t')), QLatin1Char('\t'), &tsvValue);
}

bool ResultModel::exportJson(const QUrl &fileUrl) const
{
    // The bytes of QJsonDocument(array).toJson(Indented), written directly:
    // a QJsonArray of 500,000 objects costs several times the time and
    // memory. Members come sorted by name; of two columns with one name the
    // later value is written.
    QStringList names = m_columns;
    names.sort();
    names.removeDuplicates();
    // For each sorted name, the source columns that carry it, in ascending order. Columns b, a, b
    // give the names a, b and the lists [1] and [0, 2]. The binary search relies on the order made
    // by sort() above, and finds every name because `names` was copied from the same columns.
    QList<QList<qsizetype>> columnsOf(names.size());
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        columnsOf[std::lower_bound(names.cbegin(), names.cend(), m_columns.at(c)) - names.cbegin()] << c;
    QList<QByteArray> keys;
    for (const QString &name : std::as_const(names)) {
        QByteArray key("        ");
        JsonText::appendString(key, name);
        keys << key + ": ";
    }

    // The whole document is built in memory before the file is opened, so a cancel in the loop
    // ends the export without touching the file.
    QByteArray out("[\n");
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const qsizetype source = sourceRow(r);
        const qsizetype members = std::min(qsizetype(m_cells.rowWidth(source)), m_columns.size());
        out += "    {\n";
        bool first = true;
        for (qsizetype n = 0; n < names.size(); ++n) {
            const QList<qsizetype> &candidates = columnsOf.at(n);
            // The last candidate inside the row wins. With candidates [0, 2], a row of 3 values
            // uses column 2 and a row of 2 values falls back to column 0. Without a candidate the
            // member is left out, not written as null.
            qsizetype column = -1;
            for (qsizetype c : candidates) {
                if (c < members)
                    column = c;
            }
            if (column < 0)
                continue;
            // Members can be skipped, so `n` being 0 does not tell whether a comma is due; `first`
            // does.
            if (!first)
                out += ",\n";
            first = false;
            out += keys.at(n);
            appendJsonCell(out, m_cells, source, int(column));
        }
        // An object without members has its line end already, from the opening brace.
        out += first ? "    }" : "\n    }";
        out += r + 1 < rows ? ",\n" : "\n";
        if (!keepGoing(r))
            return false;
    }
    out += "]\n";
    SaveFileWriter file(fileUrl, true);
    // The order matters: commit comes last, so a failed write or a late cancel keeps it from
    // running.
    return file.isOpen() && file.write(out) && !cancelRequested() && file.commit();
}

bool ResultModel::exportXlsx(const QUrl &fileUrl) const
{
    QByteArray archive;
    {
        // The inner block destroys the workbook once the archive exists, so its memory is not held
        // while the file is written.
        XlsxWorkbook workbook(m_columns);
        const int rows = rowCount();
        for (int r = 0; r < rows; ++r) {
            workbook.addRow(viewRow(r).values());
            if (!keepGoing(r))
                return false;
        }
        archive = workbook.finish();
    }
    // A null archive means that no workbook could be made; the file is not opened then.
    if (archive.isNull() || cancelRequested())
        return false;
    SaveFileWriter file(fileUrl, false);
    return file.isOpen() && file.write(archive) && !cancelRequested() && file.commit();
}

bool ResultModel::exportSql(const QUrl &fileUrl, const QString &tableName, const QString &driver) const
{
    SaveFileWriter file(fileUrl, true);
    if (!file.isOpen())
        return false;
    QString &out = file.text();
    // With the setting off, a server reads a backslash in '…' as an escape,
    // so data ending in \' would close the literal and run as SQL.
    if (driver == QLatin1String("QPSQL"))
        out += QLatin1String("SET standard_conforming_strings = on;\n");
    const QString prefix = insertPrefix(tableName, m_columns, driver);
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        // The width is the number of columns, not the row's, so short rows are padded with NULL.
        appendInsert(out, prefix, m_columns.size(), viewRow(r), driver);
        if (!file.writeText() || !keepGoing(r))
            return false;
    }
    return !cancelRequested() && file.commit();
}

// Format names match exactly, case included. The table name and driver matter to "sql" alone.
bool ResultModel::exportAs(const QString &format, const QUrl &fileUrl, const QString &tableName,
                           const QString &driver) const
{
    if (format == QLatin1String("csv"))
        return exportCsv(fileUrl);
    if (format == QLatin1String("tsv"))
        return exportTsv(fileUrl);
    if (format == QLatin1String("json"))
        return exportJson(fileUrl);
    if (format == QLatin1String("xlsx"))
        return exportXlsx(fileUrl);
    if (format == QLatin1String("sql"))
        return exportSql(fileUrl, tableName, driver);
    return false;
}

bool ResultModel::startExport(const QString &format, const QUrl &fileUrl, const QString &tableName,
                              const QString &driver)
{
    if (m_exportTask->running())
        return false;
    // view() is taken on the calling thread, so later edits, sorts or filters do not reach the
    // export. The lambda runs after this method has returned: it holds copies of its arguments and
    // works on the model it is handed, not on `this`.
    m_exportTask->start(view(), [format, fileUrl, tableName, driver](const ResultModel &rows) {
        return rows.exportOutcome(format, fileUrl, tableName, driver);
    });
    return true;
}

// Success is tested before the cancel flag, so a cancel that comes after the commit still reports
// the file as written.
QVariant ResultModel::exportOutcome(const QString &format, const QUrl &fileUrl, const QString &tableName,
                                    const QString &driver) const
{
    // True when written, nothing when cancelled, else the writer's message
    // (read here: the writer keeps it for the thread that wrote).
    if (exportAs(format, fileUrl, tableName, driver))
        return true;
    if (cancelRequested())
        return QVariant();
    const QString why = SaveFileWriter::lastFailure();
    return why.isEmpty() ? QStringLiteral("Could not write file.") : why;
}

// Uses the same helpers as exportSql, so the INSERT statements read alike, but the text is
// returned whole and stops at maxRows.
QString ResultModel::toSqlInserts(const QString &tableName, const QString &driver, int maxRows) const
{
    if (m_columns.isEmpty())
        return QString();
    const QString prefix = insertPrefix(tableName, m_columns, driver);
    const int limit = rowLimit(rowCount(), maxRows);
    QString out;
    for (int r = 0; r < limit; ++r)
        appendInsert(out, prefix, m_columns.size(), viewRow(r), driver);
    return out;
}

QString ResultModel::toMarkdown(int maxRows) const
{
    if (m_columns.isEmpty())
        return QString();
    QString out = QStringLiteral("| ");
    for (int c = 0; c < m_columns.size(); ++c) {
        if (c)
            out += QLatin1String(" | ");
        out += markdownCell(m_columns.at(c));
    }
    out += QLatin1String(" |\n| ");
    // Two columns give "| --- | --- |", the line that makes the one above it a header.
    for (int c = 0; c < m_columns.size(); ++c)
        out += c ? QLatin1String(" | ---") : QLatin1String("---");
    out += QLatin1String(" |\n");
    const int rows = rowCount();
    const int limit = rowLimit(rows, maxRows);
    for (int r = 0; r < limit; ++r) {
        const qsizetype source = sourceRow(r);
        out += QLatin1String("| ");
        const int width = m_cells.rowWidth(source);
        for (int c = 0; c < width; ++c) {
            if (c)
                out += QLatin1String(" | ");
            out += markdownCell(cellString(m_cells, source, c));
        }
        out += QLatin1String(" |\n");
    }
    // The leading line feed makes a blank line, which ends the table; without it the note would be
    // read as another row. With 250 rows and a maxRows of 100 it counts 150.
    if (limit < rows)
        out += QStringLiteral("\n_\u2026 %1 more rows not shown_\n").arg(rows - limit);
    return out;
}
