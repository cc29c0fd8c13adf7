#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

#include <functional>

// Reads delimited text into records, byte for byte, and says what it could
// not read. The bytes come in pieces of any size (addBytes), then finish();
// or readFile() does both for a file. Decoding: UTF-8 (a leading byte-order
// mark dropped; a UTF-16 mark switches to UTF-16) or Latin-1; every byte that
// is not valid in the encoding becomes one U+FFFD and is counted.
// Records: a double quote that begins a field groups (and "" inside is one
// quote), and inside every character stays as it is, line ends and runs of
// CR included; a quote inside a field that did not begin with one is a
// character of it. Outside quotes, LF, CR LF and a lone CR end a record. A
// blank line is a record of one empty field in a file of one column (each of
// its lines is a row), and no record in a wider file.
// The first record sets the width; longer and shorter records are kept as
// read and counted, with the lines they start on.
// A quote that is never closed and a NUL byte are errors: the records are
// then cleared and error() names the line and column.
class CsvReader
{
public:
    enum class Encoding { Utf8, Latin1 };
    using Records = QList<QStringList>;

    explicit CsvReader(QChar delimiter, Encoding encoding = Encoding::Utf8);

    void addBytes(const char *data, qsizetype size);
    void finish();
    // Opens and reads the whole file; false with "Could not open file: ..."
    // (or the reader's own error) otherwise. `goOn`, when given, is asked
    // after each piece: false stops the reading, clears the records and
    // fails with "The reading was stopped.".
    bool readFile(const QString &path, const std::function<bool()> &goOn = {});

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const Records &records() const { return m_records; }
    Records takeRecords() { return std::move(m_records); }
    // The records at the front that are blank lines before the first line
    // with a field (only a file of one column has them): no header, should
    // the file have one.
    qsizetype leadingBlankRecords() const { return m_leadingBlanks; }

    // Bytes replaced by U+FFFD, and the name of the encoding they broke.
    // (This and the counts below mean nothing once the reader failed.)
    qsizetype invalidBytes() const { return m_invalidBytes; }
    QString encodingName() const;
    // Records after the first with more or fewer fields than it, and the
    // first lines (from 1) they start on, at most kLinesKept of each.
    static constexpr int kLinesKept = 5;
    qsizetype longRecords() const { return m_longRecords; }
    qsizetype shortRecords() const { return m_shortRecords; }
    const QList<qsizetype> &longLines() const { return m_longLines; }
    const QList<qsizetype> &shortLines() const { return m_shortLines; }

    // Comma, tab, semicolon or bar: the one found most often outside double
    // quotes; ties go to that order, so the comma when there is none.
    static QChar detectDelimiter(QStringView line);
    // The first line of the file that is not empty (blanks count), decoded,
    // without its line end; the empty text when there is none.
    static bool firstLine(const QString &path, Encoding encoding, QString &line, QString &error);
    static Encoding encodingFromName(const QString &name);

private:
    enum class Decoding { Undecided, Utf8, Utf16Le, Utf16Be, Latin1 };

    void decode(const char *data, qsizetype size, bool last, QString &out);
    void decodeUtf8(const uchar *p, qsizetype n, bool last, QString &out);
    void decodeUtf16(const uchar *p, qsizetype n, bool last, QString &out);
    void parse(QStringView text);
    void step(QChar c);
    void endField();
    void endRecord();
    void fail(const QString &what, qsizetype line, qsizetype column);

    QChar m_delimiter;
    Decoding m_decoding;
    QStringDecoder m_utf8{QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
    QByteArray m_carry; // bytes of a character cut at the end of a piece
    QString m_text;     // the decoded piece, reused
    qsizetype m_invalidBytes = 0;

    Records m_records;
    QString m_field;
    QStringList m_record;
    qsizetype m_width = -1;
    bool m_inQuotes = false;
    bool m_quoteSeen = false; // a quote inside quotes, not yet known to be doubled
    bool m_afterCr = false;   // outside quotes: a LF right after a CR is part of that line end
    bool m_recordOpen = false; // the current record has its first character
    bool m_fieldQuoted = false;  // the current field began with a quote
    bool m_recordQuoted = false; // a field of the current record did
    QList<qsizetype> m_blankLines; // blank lines before the first record
    qsizetype m_leadingBlanks = 0;
    qsizetype m_recordLine = 0;

    // Where the character being read is: line from 1, and the offset of
    // the line's first character among all characters.
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
    qsizetype m_lineStart = 0;
    bool m_prevCr = false;
    qsizetype m_quoteLine = 0;
    qsizetype m_quoteColumn = 0;

    qsizetype m_longRecords = 0;
    qsizetype m_shortRecords = 0;
    QList<qsizetype> m_longLines;
    QList<qsizetype> m_shortLines;
    QString m_error;
    bool m_finished = false;
};
