#include "savefilewriter.h"

#include "localpath.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {
// Text is encoded and written in pieces of about this many UTF-16 units:
// small enough to keep memory flat, large enough to keep writes few.
constexpr qsizetype kChunk = 1 << 16;

thread_local QString t_lastFailure;
}

SaveFileWriter::SaveFileWriter(const QString &path, bool textMode)
    : m_path(path)
{
    t_lastFailure.clear();
    if (m_path.isEmpty()) {
        m_reason = QStringLiteral("no file was named");
        t_lastFailure = failureMessage();
        return;
    }
    m_file.setFileName(m_path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (textMode)
        mode |= QIODevice::Text;
    errno = 0;
    m_open = m_file.open(mode);
    m_ok = m_open;
    if (!m_open)
        fail(errno);
    else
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

SaveFileWriter::SaveFileWriter(const QUrl &url, bool textMode)
    : SaveFileWriter(localPath(url), textMode)
{
}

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
    errno = 0;
    if (!bytes.isEmpty() && m_file.write(bytes.data(), bytes.size()) != bytes.size())
        fail(errno);
    return m_ok;
}

bool SaveFileWriter::restrictToOwner()
{
    if (!m_ok)
        return false;
    errno = 0;
    if (!m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(errno);
    return m_ok;
}

bool SaveFileWriter::sync()
{
    if (!writeText(true))
        return false;
    errno = 0;
    if (!m_file.flush()) {
        fail(errno);
        return false;
    }
    // Some file systems report a full disk only when the data is synced;
    // QSaveFile::commit() syncs too, but ignores the answer.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        fail(errno);
        return false;
    }
    return true;
}

bool SaveFileWriter::commit()
{
    if (!sync())
        return false;
    m_ok = false;
    errno = 0;
    if (!m_file.commit()) {
        m_open = false;
        fail(errno);
        return false;
    }
    return true;
}

void SaveFileWriter::fail(int errorNumber)
{
    if (m_reason.isEmpty()) {
        m_reason = errorNumber != 0 ? reasonFor(errorNumber) : m_file.errorString();
        if (m_reason.isEmpty())
            m_reason = QStringLiteral("the write failed");
    }
    t_lastFailure = failureMessage();
    if (m_ok || m_open)
        m_file.cancelWriting();
    m_ok = false;
}

QString SaveFileWriter::failureMessage() const
{
    if (m_reason.isEmpty())
        return QString();
    return QStringLiteral("Could not write ") + (m_path.isEmpty() ? QStringLiteral("the file") : m_path)
        + QStringLiteral(": ") + m_reason + QLatin1Char('.');
}

QString SaveFileWriter::lastFailure()
{
    return t_lastFailure;
}

QString SaveFileWriter::reasonFor(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    default:
        break;
    }
    QString text = QString::fromLocal8Bit(std::strerror(errorNumber));
    if (text.size() > 1 && text.at(0).isUpper() && text.at(1).isLower())
        text[0] = text.at(0).toLower();
    return text;
}
