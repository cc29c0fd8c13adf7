// libFuzzer target of the CSV reader (CsvReader), with property checks.
//
// The first byte picks the check; the rest is its material.
// - Even first byte: the rest is a file. Its delimiter and encoding come from
//   the first byte. Read at once and read in small pieces (sizes from the
//   first byte), the outcome is the same; the counts agree with the records;
//   a failure leaves no records and names a line and column; no field holds
//   a NUL; only bytes that are not valid UTF-8 are replaced, and Latin-1
//   replaces none; one more blank line at the end is one more row (of one
//   empty field) in a one-column file and changes nothing in a wider one.
// - Odd first byte: the rest draws a table of texts (two to five columns,
//   or with the first byte's top bit one column under a header, as the
//   result export writes it; characters from a hostile alphabet, and empty
//   and NULL cells), which the program's own CSV writer (CsvText::field,
//   rows ended by LF as the result export writes them) turns into UTF-8;
//   reading it back gives the table again, each cell as the writer guards
//   it against formulas, every empty row of a one-column table included,
//   with nothing counted or replaced. The same file followed by a field
//   whose opening quote is never closed fails at that quote.
// Any broken property aborts with the input described on standard error.
#include "csvreader.h"
#include "csvtext.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

const QChar kDelimiters[] = {QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char('|')};

[[noreturn]] void fail(const char *property, const QByteArray &bytes, const QString &detail = QString())
{
    std::fprintf(stderr, "broken: %s\nbytes (hex): %s\n%s\n", property, bytes.toHex().constData(),
                 detail.toUtf8().constData());
    std::abort();
}

struct Outcome
{
    CsvReader::Records records;
    QString error;
    qsizetype invalid = 0;
    qsizetype longRecords = 0;
    qsizetype shortRecords = 0;
    QList<qsizetype> longLines;
    QList<qsizetype> shortLines;

    bool operator==(const Outcome &o) const
    {
        // After a failure the counts say nothing (reading stopped there).
        if (!error.isEmpty() || !o.error.isEmpty())
            return error == o.error && records == o.records;
        return records == o.records && invalid == o.invalid && longRecords == o.longRecords
            && shortRecords == o.shortRecords && longLines == o.longLines && shortLines == o.shortLines;
    }
};

// Pieces of `piece` bytes, or the whole when 0.
Outcome read(const QByteArray &bytes, QChar delimiter, CsvReader::Encoding encoding, int piece)
{
    CsvReader reader(delimiter, encoding);
    if (piece <= 0) {
        reader.addBytes(bytes.constData(), bytes.size());
    } else {
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            reader.addBytes(bytes.constData() + at, qMin<qsizetype>(piece, bytes.size() - at));
    }
    reader.finish();
    Outcome out;
    out.records = reader.takeRecords();
    out.error = reader.error();
    out.invalid = reader.invalidBytes();
    out.longRecords = reader.longRecords();
    out.shortRecords = reader.shortRecords();
    out.longLines = reader.longLines();
    out.shortLines = reader.shortLines();
    return out;
}

void checkLines(const QList<qsizetype> &lines, qsizetype count, const QByteArray &bytes)
{
    if (lines.size() != qMin<qsizetype>(count, CsvReader::kLinesKept))
        fail("as many lines kept as counted, at most kLinesKept", bytes);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i) < 2 || (i > 0 && lines.at(i) <= lines.at(i - 1)))
            fail("lines of ragged records follow the first record, in order", bytes);
}

bool utf16(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

void checkFile(uchar pick, const QByteArray &bytes)
{
    const QChar delimiter = kDelimiters[(pick >> 1) & 3];
    const CsvReader::Encoding encoding = (pick & 8) ? CsvReader::Encoding::Latin1 : CsvReader::Encoding::Utf8;
    const int piece = 1 + ((pick >> 4) & 7);

    const Outcome whole = read(bytes, delimiter, encoding, 0);
    if (!(read(bytes, delimiter, encoding, piece) == whole))
        fail("pieces of any size read as the whole", bytes, QStringLiteral("piece %1").arg(piece));

    if (!whole.error.isEmpty()) {
        if (!whole.records.isEmpty())
            fail("a failed read keeps no records", bytes);
        if (!whole.error.startsWith(QLatin1String("Line ")) || !whole.error.contains(QLatin1String(", column ")))
            fail("a failed read names a line and a column", bytes, whole.error);
    } else {
        qsizetype longer = 0;
        qsizetype shorter = 0;
        for (const QStringList &record : whole.records) {
            const qsizetype width = whole.records.first().size();
            // A quoted empty line is a record of one empty field in any file;
            // blank lines are judged on their own below.
            if (record.isEmpty())
                fail("no record is empty", bytes);
            longer += record.size() > width;
            shorter += record.size() < width;
            for (const QString &field : record)
                if (field.contains(QChar(0)))
                    fail("no field holds a NUL", bytes);
        }
        if (longer != whole.longRecords || shorter != whole.shortRecords)
            fail("ragged counts agree with the records", bytes,
                 QStringLiteral("%1/%2 counted %3/%4").arg(longer).arg(shorter).arg(whole.longRecords).arg(whole.shortRecords));
        checkLines(whole.longLines, whole.longRecords, bytes);
        checkLines(whole.shortLines, whole.shortRecords, bytes);
    }

    // One more blank line at the end (after a line end that closes what was
    // open): no record in a file wider than one column, and a row of one
    // empty field in a one-column file, where every line is a row.
    if (!utf16(bytes)) {
        const QByteArray closed = bytes + '\n';
        const Outcome before = read(closed, delimiter, encoding, 0);
        Outcome after = read(closed + '\n', delimiter, encoding, 0);
        if (before.error.isEmpty() && !before.records.isEmpty() && before.records.first().size() == 1) {
            if (after.records.isEmpty() || after.records.takeLast() != QStringList{QString()})
                fail("a blank line ending a one-column file is a row of one empty field", bytes);
        }
        if (!(after == before))
            fail("a blank line adds no record to a file wider than one column", bytes, after.error);
    }

    if (whole.invalid < 0 || whole.invalid > bytes.size())
        fail("replaced bytes are bytes of the input", bytes);
    if (encoding == CsvReader::Encoding::Latin1 && whole.invalid != 0)
        fail("Latin-1 replaces nothing", bytes);
    if (encoding == CsvReader::Encoding::Utf8 && !utf16(bytes) && whole.error.isEmpty()) {
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = strict(bytes);
        Q_UNUSED(decoded);
        if (strict.hasError() != (whole.invalid > 0))
            fail("bytes are replaced exactly when the text is not valid UTF-8", bytes);
    }
}

const char16_t kAlphabet[] = {u'a', u'"', u',', u'\r', u'\n', u' ', u'=', u'\u00e9', u'\t', u';',
                              u'+', u'-', u'@', u'1', u'.', u'\ufeff', u'\u2028', u'\u00a0', u'\''};

// One character of the hostile alphabet for a byte of 0x10 or more.
QString drawn(uchar u)
{
    if (u >= 0xF0)
        return QString::fromUcs4(U"\U0001F600", 1);
    return QString(QChar(kAlphabet[u % (sizeof(kAlphabet) / sizeof(kAlphabet[0]))]));
}

// A table drawn from the bytes: each byte one character of the hostile
// alphabet, 0x00-0x0F ending the cell instead (0x00 ending an empty cell
// makes it NULL, which the result export writes as it writes '').
void checkRoundTrip(uchar pick, const QByteArray &bytes)
{
    const bool oneColumn = pick & 0x80;
    const int columns = oneColumn ? 1 : 2 + (pick >> 1) % 4;
    QList<QStringList> table;
    QStringList row;
    QString cell;
    const auto endCell = [&](bool null) {
        row << (null && cell.isEmpty() ? QString() : cell);
        cell.clear();
        if (row.size() == columns) {
            table << row;
            row.clear();
        }
    };
    for (const char b : bytes) {
        const uchar u = uchar(b);
        if (u < 0x10)
            endCell(u == 0);
        else
            cell += drawn(u);
    }
    endCell(false);
    while (!row.isEmpty())
        endCell(false);
    // The export's header: a column has a name, so the file's first line
    // is never blank (nor a byte-order mark alone).
    if (oneColumn)
        table.first().first().prepend(QLatin1Char('v'));

    QString text;
    CsvReader::Records expected;
    for (const QStringList &r : table) {
        QStringList fields;
        QStringList guarded;
        for (const QString &c : r) {
            fields << CsvText::field(c);
            guarded << CsvText::guardFormula(c);
        }
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        expected << guarded;
    }
    // A U+FEFF that opens the file reads as a byte-order mark, as in any
    // reader of UTF-8.
    const QByteArray file = text.toUtf8();
    if (file.startsWith("\xEF\xBB\xBF"))
        expected.first().first().remove(0, 1);

    const Outcome back = read(file, QLatin1Char(','), CsvReader::Encoding::Utf8, 1 + (pick >> 3) % 5);
    if (!back.error.isEmpty())
        fail("the writer's CSV reads without error", file, back.error);
    if (back.records != expected)
        fail("the writer's CSV reads back as the table", file);
    if (back.invalid != 0 || back.longRecords != 0 || back.shortRecords != 0)
        fail("the writer's CSV reads with nothing counted", file);

    // One more line whose field opens a quote that nothing closes (the rest
    // of the material, without its quotes, inside it): the read fails at
    // that quote, the first character of the line after the writer's last.
    QString open = QStringLiteral("\"");
    for (const char b : bytes)
        if (uchar(b) >= 0x10 && drawn(uchar(b)) != QLatin1String("\""))
            open += drawn(uchar(b));
    qsizetype line = 1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\n') || (text.at(i) == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))))
            ++line;
    const QByteArray unclosed = (text + open).toUtf8();
    const Outcome broken = read(unclosed, QLatin1Char(','), CsvReader::Encoding::Utf8, 1 + (pick >> 3) % 5);
    if (!broken.error.startsWith(QStringLiteral("Line %1, column 1: ").arg(line)) || !broken.records.isEmpty())
        fail("a quote that is never closed fails at that quote", unclosed, broken.error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uchar pick = data[0];
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    if (pick & 1)
        checkRoundTrip(pick, rest);
    else
        checkFile(pick, rest);
    return 0;
}
