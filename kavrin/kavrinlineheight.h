#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

// Line spacing for a text area's document. Qt Quick's TextEdit has no line
// height of its own, so this sets a proportional line height on every block
// of the document and on every block that later edits bring in, and reports
// the resulting distance between two lines (`pitch`) for items that line up
// with the text. A line height of 1 leaves the blocks at the font's own
// spacing. Lines longer than MaxSpacedLine are left as they are.
class KavrinLineHeight : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(qreal pitch READ pitch NOTIFY pitchChanged)

public:
    explicit KavrinLineHeight(QObject *parent = nullptr);

    // Longer lines keep the spacing they came with: giving one a new
    // spacing lays it out again, seconds for a line of millions of
    // characters.
    static constexpr int MaxSpacedLine = 100000;

    QQuickTextDocument *document() const;
    void setDocument(QQuickTextDocument *document);

    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal lineHeight);

    // The top-to-top distance of two lines as laid out; 0 before the first
    // layout.
    qreal pitch() const { return m_pitch; }

signals:
    void documentChanged();
    void lineHeightChanged();
    void pitchChanged();

private:
    QTextDocument *textDocument() const;
    bool proportional() const;
    bool blockMatches(int position) const;
    QTextBlockFormat spacingFormat() const;
    void applyAll();
    void onContentsChange(int position, int removed, int added);
    void onContentsChanged();
    void updatePitch();
    void mergeSpacing(QTextCursor &cursor, int from, int to, const QTextBlockFormat &format);

    QPointer<QQuickTextDocument> m_document;
    QPointer<QTextDocument> m_text;
    qreal m_lineHeight = 1.0;
    qreal m_pitch = 0;
    // The stretch of the document that the last edit brought in, still to be
    // given the line height; -1 when nothing waits.
    int m_pendingFrom = -1;
    int m_pendingTo = -1;
    bool m_applying = false;
};
