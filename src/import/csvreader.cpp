/*
 * Turns pieces of raw bytes into records in two stages: decode() makes text of each piece, then
 * parse() runs a character state machine over it. Whatever a piece leaves open, such as a cut
 * character, an open quote or a CR that may precede a LF, stays in members, so the result does not
 * depend on where the pieces are cut. finish() must follow the last piece, because it settles the
 * held bytes, an unclosed quote and a last record without a line end. Once an error is set, the
 * records are dropped and further bytes are ignored.
 */
#include "csvreader.h"

#include <QFile>

namespace {

// Also sets how often readFile() asks its goOn callback, which is once per piece.
constexpr qsizetype kPieceBytes = 1 << 20;

} // namespace

// Latin-1 is settled from the start, so decode() looks for no byte-order mark there. UTF-8 starts
// undecided, since the first bytes may still switch it to UTF-16.
CsvReader::CsvReader(QChar delimiter, Encoding encoding)
    : m_delimiter(delimiter)
    , m_decoding(encoding == Encoding::Latin1 ? Decoding::Latin1 : Decoding::Undecided)
{
}

// Case and outer spaces do not matter. Any name not listed here, the empty one included, gives
// UTF-8.
CsvReader::Encoding CsvReader::encodingFromName(const QString &name)
{
    const QString n = name.trimmed().toLower();
    return n == QLatin1String("latin-1") || n == QLatin1String("latin1") || n == QLatin1String("iso-8859-1")
               ? Encoding::Latin1
               : Encoding::Utf8;
}

QString CsvReader::encodingName() const
{
    // A reader that has not yet seen enough bytes to decide falls under the default and reports
    // UTF-8.
    switch (m_decoding) {
    case Decoding::Latin1:
        return QStringLiteral("Latin-1");
    case Decoding::Utf16Le:
    case Decoding::Utf16Be:
        return QStringLiteral("UTF-16");
    default:
        return QStringLiteral("UTF-8");
    }
}

QChar CsvReader::detectDelimiter(QStringView line)
{
    static const QChar candidates[] = {QLatin1Char(','), QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char('|')};
    int counts[4] = {0, 0, 0, 0};
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            // A doubled quote flips this twice and so leaves the state as it was. In "a,b";c;d the
            // comma is skipped and the semicolon counts two.
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        for (int i = 0; i < 4; ++i)
            if (c == candidates[i])
                ++counts[i];
    }
    int best = 0;
    // The strict comparison keeps the earlier candidate on a tie.
    for (int i = 1; i < 4; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

void CsvReader::decode(const char *data, qsizetype size, bool last, QString &out)
{
    out.resize(0);
    // Declared at this level because p may point into it until the function returns.
    QByteArray joined;
    const uchar *p = reinterpret_cast<const uchar *>(data);
    qsizetype n = size;
    // Bytes held back from the previous piece go in front of the new ones, so the decoders below
    // see whole characters.
    if (!m_carry.isEmpty()) {
        joined = m_carry;
        joined.append(data, size);
        m_carry.clear();
        p = reinterpret_cast<const uchar *>(joined.constData());
        n = joined.size();
    }
    if (m_decoding == Decoding::Undecided) {
        // A UTF-8 mark takes three bytes, so fewer wait for more. With EF alone in the first piece
        // and BB BF 61 in the second, the joined four bytes lose the mark and give "a". At the end
        // of the input the choice is made with what is there.
        if (n < 3 && !last) {
            m_carry = QByteArray(reinterpret_cast<const char *>(p), n);
            return;
        }
        m_decoding = Decoding::Utf8;
        if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
            p += 3;
            n -= 3;
        } else if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
            m_decoding = p[0] == 0xFF ? Decoding::Utf16Le : Decoding::Utf16Be;
            p += 2;
            n -= 2;
        }
    }
    switch (m_decoding) {
    case Decoding::Latin1:
        out = QString::fromLatin1(reinterpret_cast<const char *>(p), n);
        break;
    case Decoding::Utf16Le:
    case Decoding::Utf16Be:
        decodeUtf16(p, n, last, out);
        break;
    default:
        decodeUtf8(p, n, last, out);
        break;
    }
}

// Valid runs go through Qt's decoder; each byte that does not belong to a
// well-formed sequence (overlong forms, surrogates and values past U+10FFFF
// included) becomes one U+FFFD and is counted. A sequence cut by the end of
// the piece waits for the next one.
void CsvReader::decodeUtf8(const uchar *p, qsizetype n, bool last, QString &out)
{
    // Bytes from run up to i are checked and valid but not yet decoded; flush() turns them into
    // text, and only whole sequences reach it.
    qsizetype i = 0;
    qsizetype run = 0;
    // Every valid run through a decoder that keeps a U+FEFF at its start
    // (QString::fromUtf8 drops one).
    const auto flush = [&](qsizetype end) {
        if (end <= run)
            return;
        const qsizetype before = out.size();
        // One UTF-16 unit per byte is enough room, as even a four-byte sequence gives just two.
        // The surplus is cut off afterwards.
        out.resize(before + (end - run));
        QChar *last = m_utf8.appendToBuffer(out.data() + before,
                                            QByteArrayView(reinterpret_cast<const char *>(p) + run, end - run));
        out.resize(last - out.constData());
    };
    while (i < n) {
        const uchar b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // These bounds hold for the second byte only; later ones may be 80 to BF. ED A0 80, an
        // encoded surrogate, fails because A0 is above 9F. The A0 and 80 then fail as lead bytes,
        // so three replacements are counted.
        uchar low = 0x80;
        uchar high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        }
        // A length of zero marks a byte that cannot start a sequence: a stray continuation byte,
        // C0, C1, or F5 and above.
        bool ok = length > 0;
        for (int k = 1; ok && k < length; ++k) {
            if (i + k >= n) {
                // All bytes present so far fit, so the sequence may be completed by the next
                // piece. At the end of the input it is invalid instead.
                if (!last) {
                    flush(i);
                    m_carry = QByteArray(reinterpret_cast<const char *>(p) + i, n - i);
                    return;
                }
                ok = false;
                break;
            }
            const uchar c = p[i + k];
            ok = c >= (k == 1 ? low : 0x80) && c <= (k == 1 ? high : 0xBF);
        }
        if (ok) {
            i += length;
            continue;
        }
        flush(i);
        out.append(QChar(QChar::ReplacementCharacter));
        ++m_invalidBytes;
        // Only the lead byte is given up and the next one is examined afresh: C3 41 gives U+FFFD
        // and then "A", so a delimiter or line end after a broken byte is not swallowed.
        run = ++i;
    }
    flush(n);
}

void CsvReader::decodeUtf16(const uchar *p, qsizetype n, bool last, QString &out)
{
    const bool le = m_decoding == Decoding::Utf16Le;
    const auto unit = [&](qsizetype at) -> char16_t {
        return le ? char16_t(p[at] | (p[at + 1] << 8)) : char16_t((p[at] << 8) | p[at + 1]);
    };
    out.reserve(n / 2);
    qsizetype i = 0;
    // A unit needs two bytes; an odd last one is left to the code after the loop.
    while (i + 1 < n) {
        const char16_t u = unit(i);
        if (QChar::isHighSurrogate(u)) {
            if (i + 3 < n) {
                const char16_t v = unit(i + 2);
                if (QChar::isLowSurrogate(v)) {
                    out.append(QChar(u));
                    out.append(QChar(v));
                    i += 4;
                    continue;
                }
            } else if (!last) {
                break; // its partner may come with the next piece
            }
        }
        // Reached by a low surrogate on its own or a high one without its partner. Only this unit
        // is skipped, so the one after it is read normally, and both its bytes count as invalid.
        if (QChar::isSurrogate(u)) {
            out.append(QChar(QChar::ReplacementCharacter));
            m_invalidBytes += 2;
        } else {
            out.append(QChar(u));
        }
        i += 2;
    }
    // Between pieces this holds half a unit, or a high surrogate with up to one byte after it. At
    // the end of the input only a single odd byte can remain.
    if (i < n) {
        if (!last) {
            m_carry = QByteArray(reinterpret_cast<const char *>(p) + i, n - i);
        } else {
            out.append(QChar(QChar::ReplacementCharacter));
            m_invalidBytes += n - i;
        }
    }
}

void CsvReader::fail(const QString &what, qsizetype line, qsizetype column)
{
    // The first error is the one kept.
    if (failed())
        return;
    m_error = QStringLiteral("Line %1, column %2: %3").arg(line).arg(column).arg(what);
    m_records.clear();
    m_record.clear();
    m_field.clear();
}

void CsvReader::endField()
{
    // The field grows in a buffer that keeps its capacity; each finished
    // field is copied out at its exact size, which keeps a large file's
    // records close to the size of its text.
    m_record.append(QString(m_field.constData(), m_field.size()));
    m_field.resize(0);
    // endRecord() needs to know about quoting after the field's own flag is cleared, to tell a
    // line holding "" from a blank one.
    m_recordQuoted = m_recordQuoted || m_fieldQuoted;
    m_fieldQuoted = false;
}

void CsvReader::endRecord()
{
    endField();
    const qsizetype size = m_record.size();
    // A blank line: no field, not even a quoted empty one. In a file of one
    // column it is a row (an empty value); in a wider one it is no record.
    // Until the first record tells the width, blank lines wait.
    const bool blank = size == 1 && m_record.constFirst().isEmpty() && !m_recordQuoted;
    if (blank && m_width < 0) {
        // Only line numbers are stored. If the input ends before a record with content, these
        // lines give no records at all.
        m_blankLines.append(m_recordLine);
    } else if (!blank || m_width == 1) {
        if (m_width < 0) {
            m_width = size;
            // With two blank lines and then "name", the width becomes 1 and two empty rows go in
            // ahead of it, with m_leadingBlanks at 2. Had the line been "a,b", both would be
            // dropped.
            if (m_width == 1) {
                for (qsizetype i = 0; i < m_blankLines.size(); ++i)
                    m_records.append(QStringList{QString()});
                m_leadingBlanks = m_blankLines.size();
            }
            m_blankLines.clear();
        } else if (size > m_width) {
            ++m_longRecords;
            if (m_longLines.size() < kLinesKept)
                m_longLines.append(m_recordLine);
        } else if (size < m_width) {
            ++m_shortRecords;
            if (m_shortLines.size() < kLinesKept)
                m_shortLines.append(m_recordLine);
        }
        m_records.append(m_record);
    }
    // The list just stored shares its data with m_record, so the next record starts with a new
    // one.
    m_record = QStringList();
    if (m_width > 0)
        m_record.reserve(m_width);
    m_recordOpen = false;
    m_recordQuoted = false;
}

void CsvReader::step(QChar c)
{
    // Taken before the counters move on, so an error names the character itself. Columns count
    // UTF-16 units of the decoded text, from 1.
    const qsizetype line = m_line;
    const qsizetype column = m_pos - m_lineStart + 1;
    // CR LF counts as one line: the CR advances the number and the LF only moves the line start.
    // m_prevCr does this inside quotes too, whereas m_afterCr is set only where a CR ended a
    // record.
    if (c == u'\r') {
        ++m_line;
        m_lineStart = m_pos + 1;
        m_prevCr = true;
    } else if (c == u'\n') {
        if (!m_prevCr)
            ++m_line;
        m_lineStart = m_pos + 1;
        m_prevCr = false;
    } else {
        m_prevCr = false;
    }
    ++m_pos;

    if (c.unicode() == 0) {
        fail(QStringLiteral("the file holds a NUL byte, which no text has: it is binary or in another encoding."),
             line, column);
        return;
    }
    // The LF of a CR LF is dropped before it can open a record; otherwise each such line end would
    // add a blank line.
    if (m_afterCr) {
        m_afterCr = false;
        if (c == u'\n')
            return;
    }
    // A line end can open a record too, which gives a blank line its own number.
    if (!m_recordOpen) {
        m_recordOpen = true;
        m_recordLine = line;
    }
    if (m_inQuotes) {
        if (!m_quoteSeen) {
            // Inside quotes every character is data, CR and LF included.
            if (c == u'"')
                m_quoteSeen = true;
            else
                m_field.append(c);
            return;
        }
        // The character after a quote decides what the quote was. In "a""b",c the second of the
        // doubled quotes is added to the field, while the comma shows that the quote before it
        // closed the field.
        m_quoteSeen = false;
        if (c == u'"') {
            m_field.append(c);
            return;
        }
        m_inQuotes = false; // the quote closed; this character is read outside
    }
    // A quote opens quoting only as a field's first character; inside an
    // unquoted field (5" screen) it is a character of the field.
    if (c == u'"' && m_field.isEmpty() && !m_fieldQuoted) {
        m_inQuotes = true;
        m_fieldQuoted = true;
        // Remembered because only finish() can tell that the quote was never closed, and it
        // reports where it opened.
        m_quoteLine = line;
        m_quoteColumn = column;
    } else if (c == m_delimiter) {
        endField();
    } else if (c == u'\n') {
        endRecord();
    } else if (c == u'\r') {
        endRecord();
        m_afterCr = true;
    } else {
        m_field.append(c);
    }
}

void CsvReader::parse(QStringView text)
{
    const QChar *p = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n && !failed();) {
        // A run of plain characters goes into the field at once; the
        // characters that change the state (or the line) go through step().
        if (!m_afterCr && !m_quoteSeen) {
            // Skipped while the meaning of the next character depends on the one before it. Inside
            // quotes the delimiter counts as plain; outside, a quote stops the run even in
            // mid-field and step() decides what it is.
            qsizetype j = i;
            if (m_inQuotes) {
                while (j < n && p[j] != u'"' && p[j] != u'\r' && p[j] != u'\n' && p[j].unicode() != 0)
                    ++j;
            } else {
                while (j < n && p[j] != u'"' && p[j] != m_delimiter && p[j] != u'\n' && p[j] != u'\r'
                       && p[j].unicode() != 0)
                    ++j;
            }
            if (j > i) {
                if (!m_recordOpen) {
                    m_recordOpen = true;
                    m_recordLine = m_line;
                }
                m_field.append(p + i, j - i);
                // A run holds no line end, so moving the position is enough to keep lines and
                // columns right.
                m_pos += j - i;
                m_prevCr = false;
                i = j;
                continue;
            }
        }
        step(p[i]);
        ++i;
    }
}

void CsvReader::addBytes(const char *data, qsizetype size)
{
    if (failed() || m_finished)
        return;
    decode(data, size, false, m_text);
    parse(m_text);
}

void CsvReader::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!failed()) {
        // An empty last piece makes the decoder settle the bytes it still holds. Input shorter
        // than three bytes gets its encoding and its text only here.
        decode(nullptr, 0, true, m_text);
        parse(m_text);
    }
    m_text = QString();
    if (failed())
        return;
    // With m_quoteSeen set, the last character was a quote that closes the field, so text ending
    // in "a" in quotes is complete.
    if (m_inQuotes && !m_quoteSeen) {
        fail(QStringLiteral("this double quote is never closed, so the rest of the file would be one field."),
             m_quoteLine, m_quoteColumn);
        return;
    }
    // Adds a last record that has no line end: "a," gives two fields, the second empty, and a lone
    // "" counts through m_fieldQuoted. After a final line end all three tests are false and no
    // extra record appears.
    if (!m_field.isEmpty() || !m_record.isEmpty() || m_fieldQuoted)
        endRecord();
}

bool CsvReader::readFile(const QString &path, const std::function<bool()> &goOn)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Set directly, not through fail(), as the message has no line or column.
        m_error = QStringLiteral("Could not open file: %1").arg(file.errorString());
        m_finished = true;
        return false;
    }
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    while (!failed()) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0) {
            m_error = QStringLiteral("Could not read file: %1").arg(file.errorString());
            m_records.clear();
            m_finished = true;
            return false;
        }
        if (got == 0)
            break;
        addBytes(buffer.constData(), got);
        // Not asked once parsing has failed, so the stop message cannot replace the parse error.
        if (goOn && !failed() && !goOn()) {
            m_error = QStringLiteral("The reading was stopped.");
            m_records.clear();
            m_finished = true;
            return false;
        }
    }
    finish();
    return !failed();
}

bool CsvReader::firstLine(const QString &path, Encoding encoding, QString &line, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Could not open file: %1").arg(file.errorString());
        return false;
    }
    // Used only for its decoding and the bytes it carries between pieces; no records are parsed,
    // so the delimiter has no effect.
    CsvReader reader(QLatin1Char(','), encoding);
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    QString text;
    line.clear();
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        const bool last = got <= 0;
        reader.decode(buffer.constData(), last ? 0 : got, last, text);
        for (const QChar c : std::as_const(text)) {
            if (c == u'\n' || c == u'\r') {
                // Line ends before any text are passed over, so an empty line followed by "a,b"
                // gives "a,b". A line made of spaces is not empty and is returned.
                if (!line.isEmpty())
                    return true;
            } else {
                line.append(c);
            }
        }
        if (last)
            return true;
    }
}
