#include "savefilewriter.h"

namespace {
// Text is encoded and written in pieces of about this many UTF-16 units:
// small enough to keep memory flat, large enough to keep writes few.
constexpr qsizetype kChunk = 1 << 16;
}

SaveFileWriter::SaveFileWriter(const QUrl &url, bool textMode)
    : m_path(url.toLocalFile())
{
    if (m_path.isEmpty())
        return;
    m_file.setFileName(m_path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (textMode)
        mode |= QIODevice::Text;
    m_open = m_file.open(mode);
    m_ok = m_open;
    if (m_open)
        m_text.reserve(kChunk + kChunk / 4);
}

namespace {

// UTF-8 of the text, with each half of a surrogate pair that lacks its other
// half written as U+FFFD (Qt's own encoder writes "?"), as every text file
// the program writes has it.
QByteArray utf8(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !QChar::isSurrogate(p[i]))
        ++i;
    if (i == n)
        return text.toUtf8();
    QString mended = text;
    for (; i < n; ++i) {
        if (QChar::isHighSurrogate(p[i]) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            ++i;
        else if (QChar::isSurrogate(p[i]))
            mended[i] = QChar::ReplacementCharacter;
    }
    return mended.toUtf8();
}

} // namespace

bool SaveFileWriter::writeText(bool force)
{
    if (!m_ok)
        return false;
    if (m_text.isEmpty() || (!force && m_text.size() < kChunk))
        return true;
    const bool ok = write(utf8(m_text));
    m_text.resize(0);
    return ok;
}

bool SaveFileWriter::write(QByteArrayView bytes)
{
    if (!m_ok)
        return false;
    if (!bytes.isEmpty() && m_file.write(bytes.data(), bytes.size()) != bytes.size())
        m_ok = false;
    return m_ok;
}

bool SaveFileWriter::commit()
{
    if (!writeText(true) || !m_file.flush()) {
        m_ok = false;
        m_file.cancelWriting();
        return false;
    }
    m_ok = false;
    return m_file.commit();
}
