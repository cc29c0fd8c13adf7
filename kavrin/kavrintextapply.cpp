#include "kavrintextapply.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
// A piece never gets smaller or larger than this, whatever the times say.
constexpr qsizetype MinPiece = 2048;
constexpr qsizetype MaxPiece = 1 << 20;
// The time one piece aims to take. The frame after it also pays for the
// text area's own walks over every line and for drawing the window
// (measured: 40 to 60 ms with 20,000 lines under the software renderer), so
// this leaves room for both under 100 ms.
constexpr double PieceMs = 20;
// How long a piece waits for the frame after it when no frame comes (a
// hidden or minimised window draws none).
constexpr int FrameWait = 100;

// The end of the line `from` stands in, its "\n" included; the text's end
// when no line end follows.
qsizetype lineEndFrom(const QString &text, qsizetype from)
{
    if (from >= text.size())
        return text.size();
    const qsizetype nl = text.indexOf(QLatin1Char('\n'), from);
    return nl < 0 ? text.size() : nl + 1;
}

qsizetype commonPrefix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Never reaching back into the first `keep` characters of either.
qsizetype commonSuffix(QStringView a, QStringView b, qsizetype keep)
{
    const qsizetype n = std::min(a.size(), b.size()) - keep;
    qsizetype i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}
} // namespace

KavrinTextApply::KavrinTextApply(QObject *parent)
    : QObject(parent)
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, [this] {
        if (!m_running)
            return;
        if (step(false))
            scheduleNext();
    });
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(FrameWait);
    connect(&m_fallback, &QTimer::timeout, this, &KavrinTextApply::onFrame);
}

KavrinTextApply::~KavrinTextApply()
{
    if (m_item)
        m_item->removeEventFilter(this);
    QObject::disconnect(m_frame);
}

QString KavrinTextApply::plainOf(QTextDocument *document)
{
    // The characters themselves, not toPlainText(), which turns a no-break
    // space into a plain one: what is compared is what the document holds.
    QTextCursor all(document);
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QString text = all.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool KavrinTextApply::start(QQuickTextDocument *document, const QString &text)
{
    QTextDocument *doc = document ? document->textDocument() : nullptr;
    if (!doc)
        return false;
    if (m_running)
        finish();
    const QString old = plainOf(doc);
    const qsizetype pre = commonPrefix(old, text);
    const qsizetype post = commonSuffix(old, text, pre);
    m_document = doc;
    m_item = qobject_cast<QQuickItem *>(document->parent());
    m_window = m_item ? m_item->window() : nullptr;
    m_old = old.mid(pre, old.size() - pre - post);
    m_new = text.mid(pre, text.size() - pre - post);
    m_oldFrom = 0;
    m_newFrom = 0;
    m_at = int(pre);
    m_tail = int(post);
    m_opened = false;
    m_undoSteps = doc->availableUndoSteps();
    if (m_item)
        m_item->installEventFilter(this);
    m_running = true;
    emit runningChanged();
    if (step(false))
        scheduleNext();
    return true;
}

bool KavrinTextApply::finish()
{
    if (!m_running)
        return false;
    step(true);
    return true;
}

void KavrinTextApply::abandon()
{
    if (m_running)
        stop();
}

// Whether the document is still the one the pieces were counted on: its
// length, and no step of its history but the one the pieces make.
bool KavrinTextApply::intact() const
{
    if (!m_document)
        return false;
    const qsizetype expected = m_at + (m_old.size() - m_oldFrom) + m_tail;
    return m_document->characterCount() - 1 == expected && m_document->availableUndoSteps() == m_undoSteps;
}

bool KavrinTextApply::step(bool all)
{

    if (m_stepping)
        return false;
    if (!intact()) {
        lost();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const qsizetype oldLeft = m_old.size() - m_oldFrom;
    const qsizetype newLeft = m_new.size() - m_newFrom;
    qsizetype newEnd = m_new.size();
    qsizetype oldEnd = m_old.size();
    if (!all) {
        // So many new lines, and as large a share of the old ones as of the
        // new; the last new lines take all the old ones left. Old lines that
        // run out first leave the rest of the new ones to go in piece by piece.
        newEnd = lineEndFrom(m_new, m_newFrom + m_pieceChars);
        if (newEnd < m_new.size()) {
            const double share = double(newEnd - m_newFrom) / double(newLeft) * double(oldLeft);
            oldEnd = lineEndFrom(m_old, m_oldFrom + qsizetype(share));
        }
    }
    const QStringView oldPiece = QStringView(m_old).mid(m_oldFrom, oldEnd - m_oldFrom);
    const QStringView newPiece = QStringView(m_new).mid(m_newFrom, newEnd - m_newFrom);
    QTextCursor cursor(m_document);
    // The stretch still holds the old text it was counted with; anything
    // else there is someone's edit, which stays.
    cursor.setPosition(m_at);
    cursor.setPosition(m_at + int(oldPiece.size()), QTextCursor::KeepAnchor);
    QString there = cursor.selectedText();
    there.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (there != oldPiece) {
        lost();
        return false;
    }
    const qsizetype pre = commonPrefix(oldPiece, newPiece);
    const qsizetype post = commonSuffix(oldPiece, newPiece, pre);
    if (pre + post < oldPiece.size() || pre + post < newPiece.size()) {
        m_stepping = true;
        if (m_opened)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        m_opened = true;
        cursor.setPosition(m_at + int(pre));
        cursor.setPosition(m_at + int(oldPiece.size() - post), QTextCursor::KeepAnchor);
        cursor.insertText(newPiece.mid(pre, newPiece.size() - pre - post).toString());
        cursor.endEditBlock();
        m_stepping = false;
        if (!m_document)
            return false;
        m_undoSteps = m_document->availableUndoSteps();
    }
    m_at += int(newPiece.size());
    m_oldFrom = oldEnd;
    m_newFrom = newEnd;
    if (m_newFrom >= m_new.size() && m_oldFrom >= m_old.size()) {
        done();
        return false;
    }
    // The next piece as large as this frame's time allows.
    const double ms = std::max(0.5, clock.nsecsElapsed() / 1e6);

    const double factor = std::clamp(double(PieceMs) / ms, 0.5, 2.0);
    m_pieceChars = std::clamp(qsizetype(double(m_pieceChars) * factor), MinPiece, MaxPiece);
    return true;
}

// The next piece after the window has drawn this one.
void KavrinTextApply::scheduleNext()
{
    if (!m_running)
        return;
    if (m_item)
        m_window = m_item->window();
    if (m_window && m_window->isExposed()) {
        QObject::disconnect(m_frame);
        m_frame = connect(m_window, &QQuickWindow::frameSwapped, this, &KavrinTextApply::onFrame,
                          Qt::QueuedConnection);
        m_window->update();
        m_fallback.start();
    } else {
        m_next.start();
    }
}

void KavrinTextApply::onFrame()
{
    QObject::disconnect(m_frame);
    m_frame = {};
    m_fallback.stop();
    if (m_running && !m_next.isActive())
        m_next.start();
}

void KavrinTextApply::stop()
{
    QObject::disconnect(m_frame);
    m_frame = {};
    m_next.stop();
    m_fallback.stop();
    if (m_item)
        m_item->removeEventFilter(this);
    m_item = nullptr;
    m_window = nullptr;
    m_document = nullptr;
    m_old.clear();
    m_new.clear();
    m_running = false;
    emit runningChanged();
}

void KavrinTextApply::done()
{
    stop();
    emit finished();
}

void KavrinTextApply::lost()
{
    stop();
    emit interrupted();
}

bool KavrinTextApply::eventFilter(QObject *watched, QEvent *event)
{
    if (m_running && watched == m_item) {
        bool input = false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
            input = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            input = static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton;
            break;
        default:
            break;
        }
        if (input)
            finish();
    }
    return QObject::eventFilter(watched, event);
}
