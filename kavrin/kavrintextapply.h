#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickTextDocument;
class QQuickWindow;
class QTextDocument;

// Puts a whole new text into a text area's document over several frames, as
// one step of its undo history. A text area lays out and builds the drawing
// of every line it is given before the window draws again: a megabyte given
// in one edit holds the window for a second. Here the lines go in a few
// hundred at a time, one piece a frame, each replacing the matching stretch
// of the old lines, and only what differs is written; the undo history joins
// every piece to the first, so that one undo gives the old text back whole.
//
// While it runs, any input the text area is about to take (a key, a typed
// character from an input method, a middle-button paste) first puts the
// rest in at once, so that the input lands on the whole new text. A change
// made to the document by anyone else meanwhile stops it where it is
// (interrupted()), without writing over that change.
class KavrinTextApply : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit KavrinTextApply(QObject *parent = nullptr);
    ~KavrinTextApply() override;

    bool running() const { return m_running; }

    // Starts putting `text` in place of the whole text of `document`; the
    // first piece goes in now. False, and nothing done, without a document.
    // One still running is first completed.
    Q_INVOKABLE bool start(QQuickTextDocument *document, const QString &text);
    // Puts all that is left in now, in the same undo step. False when
    // nothing was running.
    Q_INVOKABLE bool finish();
    // Stops where it is, the document as it stands: for an owner about to
    // give the document a whole new text of its own.
    Q_INVOKABLE void abandon();

signals:
    void runningChanged();
    // The document holds the whole new text.
    void finished();
    // The document was changed by someone else: stopped, the pieces already
    // in stay (in their undo step), the rest is not written.
    void interrupted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One piece, or all that is left; true while more is left to come.
    bool step(bool all);
    void scheduleNext();
    void onFrame();
    void stop();
    void done();
    void lost();
    bool intact() const;
    // The document's characters without its last block end, lines joined by "\n".
    static QString plainOf(QTextDocument *document);

    QPointer<QTextDocument> m_document;
    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frame;
    QTimer m_next;
    QTimer m_fallback;
    // What is left: from the document's position m_at on, the old
    // characters of m_old from m_oldFrom give way to those of m_new from
    // m_newFrom; after them come m_tail old characters that stay as they are.
    QString m_old;
    QString m_new;
    qsizetype m_oldFrom = 0;
    qsizetype m_newFrom = 0;
    int m_at = 0;
    int m_tail = 0;
    // The document's undo steps after the last piece, and whether a piece
    // has opened the step the others join.
    int m_undoSteps = 0;
    bool m_opened = false;
    bool m_running = false;
    bool m_stepping = false;
    // Characters per piece, tuned to the time each one takes, and kept for
    // the next text.
    qsizetype m_pieceChars = 16384;
};
