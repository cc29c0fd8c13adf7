#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QUrl>

// The program's one way of rewriting a file: replaced whole or not at all.
// The content goes to a save file beside the target, which takes the
// target's place only at commit(), and only when every write, the last flush
// and the sync to the disk succeeded. Qt 6.4's QSaveFile::commit() alone
// reports success after a short write (a full disk), ignores a failed sync,
// and then replaces the target with a truncated file.
//
// Text can be gathered in text() and goes out as UTF-8 (no byte-order mark,
// half a surrogate pair without its other half as U+FFFD) in pieces; a failed write makes every later step fail, and a writer that is
// not committed leaves the target as it was. A symbolic link at the path is
// followed (its target is replaced), as Qt 6.4's save file does.
//
// A failure is kept with its reason, for the message that tells the user:
// failureMessage() names the file and why ("the disk is full" for ENOSPC,
// the system's own text otherwise).
class SaveFileWriter
{
public:
    // `textMode` opens with QIODevice::Text (the platform's line ends).
    SaveFileWriter(const QString &path, bool textMode);
    // The URL's local path (localPath()); a URL that names no local file
    // does not open.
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
    // Narrows the file to its owner (read and write) before anything is
    // written: a secret never sits in a file others can read, and the target
    // has that mode once committed, whatever it had before.
    bool restrictToOwner();
    // Writes what is waiting, flushes and syncs to the disk, and leaves the
    // target as it is: files that are replaced together each learn first
    // that they fit, and are then committed one after the other. False once
    // anything failed.
    bool sync();
    // Syncs, and replaces the target. False when any step failed, the target
    // then untouched.
    bool commit();

    // Why the first failed step failed; empty while nothing failed.
    QString reason() const { return m_reason; }
    // "Could not write <path>: <reason>." once something failed.
    QString failureMessage() const;
    // The failure message of the latest writer on this thread that failed,
    // or empty when the latest writer that opened or failed succeeded. A
    // caller that only gets a false from a service reads it here.
    static QString lastFailure();
    // The reason for an errno value: "the disk is full" for ENOSPC, else the
    // system's text.
    static QString reasonFor(int errorNumber);

private:
    void fail(int errorNumber);

    QString m_path;
    QSaveFile m_file;
    QString m_text;
    QString m_reason;
    bool m_open = false;
    bool m_ok = false;
};
