#include "kavrinlineheight.h"

#include <QAbstractTextDocumentLayout>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

KavrinLineHeight::KavrinLineHeight(QObject *parent)
    : QObject(parent)
{
}

QQuickTextDocument *KavrinLineHeight::document() const
{
    return m_document;
}

void KavrinLineHeight::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    if (m_text) {
        disconnect(m_text, nullptr, this, nullptr);
        if (QAbstractTextDocumentLayout *layout = m_text->documentLayout())
            disconnect(layout, nullptr, this, nullptr);
    }
    m_document = document;
    m_text = document ? document->textDocument() : nullptr;
    m_pendingFrom = m_pendingTo = -1;
    if (m_text) {
        connect(m_text, &QTextDocument::contentsChange, this, &KavrinLineHeight::onContentsChange);
        connect(m_text, &QTextDocument::contentsChanged, this, &KavrinLineHeight::onContentsChanged);
        if (QAbstractTextDocumentLayout *layout = m_text->documentLayout())
            connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, this, &KavrinLineHeight::updatePitch);
    }
    emit documentChanged();
    applyAll();
    updatePitch();
}

void KavrinLineHeight::setLineHeight(qreal lineHeight)
{
    if (m_lineHeight == lineHeight)
        return;
    m_lineHeight = lineHeight;
    emit lineHeightChanged();
    applyAll();
    updatePitch();
}

QTextDocument *KavrinLineHeight::textDocument() const
{
    return m_text;
}

// A factor that is not a positive number means the font's own spacing.
bool KavrinLineHeight::proportional() const
{
    return std::isfinite(m_lineHeight) && m_lineHeight > 0 && std::abs(m_lineHeight - 1.0) > 1e-9;
}

bool KavrinLineHeight::blockMatches(int position) const
{
    const QTextBlock block = m_text->findBlock(position);
    // A line too long to lay out twice keeps the spacing it came with.
    if (block.length() > MaxSpacedLine)
        return true;
    const QTextBlockFormat format = block.blockFormat();
    if (!proportional())
        return format.lineHeightType() == QTextBlockFormat::SingleHeight;
    return format.lineHeightType() == QTextBlockFormat::ProportionalHeight
        && std::abs(format.lineHeight() - m_lineHeight * 100) < 1e-6;
}

// The block format that carries the spacing: the factor as a proportional
// line height, or the font's own spacing.
QTextBlockFormat KavrinLineHeight::spacingFormat() const
{
    QTextBlockFormat format;
    if (proportional())
        format.setLineHeight(m_lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    else
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
    return format;
}

// Gives every block the line height. The undo history cannot hold this step
// (undoing it would take the spacing back without a change of text), so the
// pass runs with undo switched off, which empties the history: it runs when a
// document is attached and when the factor changes, not on edits.
void KavrinLineHeight::applyAll()
{
    QTextDocument *doc = textDocument();
    if (!doc)
        return;
    bool all = true;
    for (QTextBlock b = doc->begin(); b.isValid() && all; b = b.next())
        all = blockMatches(b.position());
    if (all)
        return;
    const QTextBlockFormat format = spacingFormat();
    m_applying = true;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    mergeSpacing(cursor, 0, doc->characterCount() - 1, format);
    doc->setUndoRedoEnabled(undo);
    m_applying = false;
    m_pendingFrom = m_pendingTo = -1;
}

// Text that an edit brings in mostly carries the format of the block it went
// into (typing, Return, insert()); text from elsewhere (a new document text, a
// pasted fragment) may not. Only the stretch that the edit touched is looked
// at, so a keystroke costs one block.
void KavrinLineHeight::onContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_applying || added <= 0 || !m_text)
        return;
    const int end = qMin(position + added, m_text->characterCount() - 1);
    bool all = true;
    QTextBlock last = m_text->findBlock(end);
    for (QTextBlock b = m_text->findBlock(position); b.isValid() && all; b = b.next()) {
        all = blockMatches(b.position());
        if (b == last)
            break;
    }
    if (all)
        return;
    m_pendingFrom = m_pendingFrom < 0 ? position : qMin(m_pendingFrom, position);
    m_pendingTo = qMax(m_pendingTo, end);
}

// Runs once the edit is complete. After a new document text the history is
// empty and stays so; after an edit the step joins that edit, so that one
// undo takes both back.
void KavrinLineHeight::onContentsChanged()
{
    if (m_applying || m_pendingFrom < 0 || !m_text)
        return;
    QTextDocument *doc = m_text;
    const int last = doc->characterCount() - 1;
    const int from = qBound(0, m_pendingFrom, last);
    const int to = qBound(from, m_pendingTo, last);
    m_pendingFrom = m_pendingTo = -1;
    const QTextBlockFormat format = spacingFormat();
    m_applying = true;
    QTextCursor cursor(doc);
    if (doc->availableUndoSteps() == 0) {
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        mergeSpacing(cursor, from, to, format);
        doc->setUndoRedoEnabled(undo);
    } else {
        cursor.joinPreviousEditBlock();
        mergeSpacing(cursor, from, to, format);
        cursor.endEditBlock();
    }
    m_applying = false;
}

// Gives the blocks from `from` to `to` the format, one stretch of short
// blocks at a time: a block longer than MaxSpacedLine is left as it is, since
// a new block format lays its line out again, and a line of millions of
// characters takes seconds to lay out.
void KavrinLineHeight::mergeSpacing(QTextCursor &cursor, int from, int to, const QTextBlockFormat &format)
{
    QTextDocument *doc = cursor.document();
    const QTextBlock last = doc->findBlock(to);
    int runStart = -1;
    int runEnd = -1;
    const auto flush = [&] {
        if (runStart < 0)
            return;
        cursor.setPosition(runStart);
        cursor.setPosition(runEnd, QTextCursor::KeepAnchor);
        cursor.mergeBlockFormat(format);
        runStart = -1;
    };
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        if (b.length() > MaxSpacedLine) {
            flush();
        } else {
            if (runStart < 0)
                runStart = b.position();
            runEnd = b.position() + b.length() - 1;
        }
        if (b == last)
            break;
    }
    flush();
}

// The distance from the first line's top to the second's; a document of
// one line gives its own height scaled by its line height.
void KavrinLineHeight::updatePitch()
{
    qreal pitch = 0;
    if (m_text) {
        if (QAbstractTextDocumentLayout *layout = m_text->documentLayout()) {
            const QTextBlock first = m_text->firstBlock();
            const QTextBlock second = first.next();
            const QRectF firstRect = layout->blockBoundingRect(first);
            if (second.isValid())
                pitch = layout->blockBoundingRect(second).top() - firstRect.top();
            else
                pitch = first.blockFormat().lineHeight(firstRect.height(), 1.0);
        }
    }
    if (pitch != m_pitch) {
        m_pitch = pitch;
        emit pitchChanged();
    }
}
