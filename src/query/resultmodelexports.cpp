// The exports of ResultModel: CSV, TSV, JSON, XLSX and SQL files, and SQL and
// Markdown texts, all over the rows in view in display order.
#include "resultmodel.h"

#include "csvtext.h"
#include "databaseadapter.h"
#include "savefilewriter.h"
#include "sqlliteral.h"
#include "xlsxworkbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// An invalid variant and a typed null both count as NULL here. exportJson needs the question
// because JSON tells null from empty text; the CSV, TSV and Markdown writers go through
// displayText, where the two look the same.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// "INSERT INTO t (a, b) VALUES (" for every row of one export.
QString insertPrefix(const QString &tableName, const QStringList &columns, const QString &driver)
{
    // A name of nothing but spaces falls back to table_name, so the statement still names a table.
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

// The column count, not the row's own length, decides how many values are written, so the VALUES
// list matches the column list in the prefix. With three columns, a row of two values gets NULL as
// its third, and a fourth value would be left out.
void appendInsert(QString &out, const QString &prefix, qsizetype columns, const QVariantList &values,
                  const QString &driver)
{
    out += prefix;
    for (qsizetype c = 0; c < columns; ++c) {
        if (c)
            out += QLatin1String(", ");
        out += c < values.size() ? sqlLiteral(values.at(c), driver) : QStringLiteral("NULL");
    }
    out += QLatin1String(");\n");
}

// A bare pipe would end the cell and a line break would end the table row, so a|b becomes a\|b and
// breaks become spaces. Each character is replaced by itself: a CR LF pair leaves two spaces.
QString markdownCell(QString text)
{
    text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// This form of TSV has no quoting, so a tab or line break inside a value would shift the columns
// or split the row. Each becomes one space, which turns a, tab, b into "a b"; the guard then gets
// the text as it will stand in the file.
QString tsvValue(const QString &value)
{
    QString text = value;
    for (QChar &c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return CsvText::guardFormula(text);
}

// Zero or a negative maxRows means no limit. For 10 rows, a maxRows of 3 gives 3, and 0 gives 10;
// for 2 rows, 3 gives 2.
int rowLimit(int rows, int maxRows)
{
    return maxRows <= 0 || rows < maxRows ? rows : maxRows;
}

} // namespace

// The header arrives as one finished line, and `cell` encodes each value's display text. A row
// gets as many fields as it has values. A false result means that opening, writing or committing
// failed.
bool ResultModel::writeDelimited(const QUrl &fileUrl, const QString &header, QChar delimiter,
                                 QString (*cell)(const QString &)) const
{
    SaveFileWriter file(fileUrl, true);
    if (!file.isOpen())
        return false;
    // Must stay a reference: rows appended to a copy would never reach the writer.
    QString &out = file.text();
    out += header;
    out += QLatin1Char('\n');
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const QVariantList &values = viewRow(r);
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (c)
                out += delimiter;
            out += cell(displayText(values.at(c)));
        }
        out += QLatin1Char('\n');
        // Called once per row, the first time with the header and the first row together. A
        // failure returns before commit().
        if (!file.writeText())
            return false;
    }
    return file.commit();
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
    QJsonArray array;
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const QVariantList &values = viewRow(r);
        QJsonObject object;
        // Bounds both lists: a value without a column has no key, and a column without a value
        // gets no member. Three names and two values give an object of two members.
        const qsizetype members = std::min(values.size(), m_columns.size());
        for (qsizetype c = 0; c < members; ++c) {
            const QVariant &value = values.at(c);
            // A NULL is written as an explicit null, so it stays apart from a missing member and
            // from empty text. QJsonObject sorts its members by key, so they do not follow the
            // column order.
            object.insert(m_columns.at(c), isNull(value) ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(value));
        }
        array.append(object);
    }
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // Frees the array before the file is written, so that it and the serialized bytes are not both
    // held during the write.
    array = QJsonArray();
    SaveFileWriter file(fileUrl, true);
    return file.isOpen() && file.write(bytes) && file.commit();
}

bool ResultModel::exportXlsx(const QUrl &fileUrl) const
{
    QByteArray archive;
    {
        // The inner scope ends the workbook's life before the file is written; only the finished
        // archive outlives it.
        XlsxWorkbook workbook(m_columns);
        const int rows = rowCount();
        for (int r = 0; r < rows; ++r)
            workbook.addRow(viewRow(r));
        archive = workbook.finish();
    }
    // A null archive is taken as a failed build, and checking it here means the target is not
    // opened for one.
    if (archive.isNull())
        return false;
    SaveFileWriter file(fileUrl, false);
    return file.isOpen() && file.write(archive) && file.commit();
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
        appendInsert(out, prefix, m_columns.size(), viewRow(r), driver);
        if (!file.writeText())
            return false;
    }
    return file.commit();
}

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
    // The line's opening "| " was already added with the end of the header row, so the first
    // column adds only the dashes. Two columns give "| --- | --- |".
    for (int c = 0; c < m_columns.size(); ++c)
        out += c ? QLatin1String(" | ---") : QLatin1String("---");
    out += QLatin1String(" |\n");
    const int rows = rowCount();
    const int limit = rowLimit(rows, maxRows);
    for (int r = 0; r < limit; ++r) {
        const QVariantList &values = viewRow(r);
        out += QLatin1String("| ");
        for (qsizetype c = 0; c < values.size(); ++c) {
            if (c)
                out += QLatin1String(" | ");
            out += markdownCell(displayText(values.at(c)));
        }
        out += QLatin1String(" |\n");
    }
    // The leading line break makes an empty line, which ends the table, so the note is not read as
    // another row. With 120 rows and a maxRows of 100 it reports 20.
    if (limit < rows)
        out += QStringLiteral("\n_\u2026 %1 more rows not shown_\n").arg(rows - limit);
    return out;
}
