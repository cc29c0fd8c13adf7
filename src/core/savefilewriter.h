#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QUrl>

// A file that is replaced whole or not at all: the content goes to a save
// file beside the target, which takes the target's place only at commit(),
// and only when every write and the last flush reached the disk. Qt 6.4's
// QSaveFile::commit() alone reports success after a short write (a full
// disk) and then replaces the target with a truncated file.
//
// Text can be gathered in text() and goes out as UTF-8 (no byte-order mark,
// half a surrogate pair without its other half as U+FFFD) in pieces; a failed write makes every later step fail, and a writer that is
// not committed leaves the target as it was.
class SaveFileWriter
{
public:
    // The URL's local path; a URL that is not a local file does not open.
    // `textMode` opens with QIODevice::Text (the platform's line ends).
    SaveFileWriter(const QUrl &url, bool textMode);

    SaveFileWriter(const SaveFileWriter &) = delete;
    SaveFileWriter &operator=(const SaveFileWriter &) = delete;

    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }

    // Text waiting to be written; append to it, then call writeText().
    QString &text() { return m_text; }
    // Writes the waiting text once it has grown past a chunk (`force`: all of
    // it). False once anything failed.
    bool writeText(bool force = false);
    bool write(QByteArrayView bytes);
    // Writes what is waiting, flushes, and replaces the target. False when
    // any step failed, the target then untouched.
    bool commit();

private:
    QString m_path;
    QSaveFile m_file;
    QString m_text;
    bool m_open = false;
    bool m_ok = false;
};
