/*
 * Edits a text document through a cursor, each call's changes held in one edit block. Both editing
 * methods look first and write after: all ranges are checked, or all link pieces gathered, before
 * the first change, so a refused call leaves the document as it was. The line measure touches no
 * document and passes its text on to the long text view.
 */
#include "kavrintextedits.h"

#include "kavrinlongtextview.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

KavrinTextEdits::KavrinTextEdits(QObject *parent)
    : QObject(parent)
{
}

int KavrinTextEdits::replaceRanges(QQuickTextDocument *document, const QList<int> &starts, int length,
                                   const QString &text)
{
    QTextDocument *doc = document ? document->textDocument() : nullptr;
    // A length of 0 is accepted: the text is then inserted at each start and nothing is removed.
    if (!doc || starts.isEmpty() || length < 0)
        return 0;
    // The document counts its final block end as one more position.
    const int size = doc->characterCount() - 1;
    int previousEnd = 0;
    for (int start : starts) {
        // Starting previousEnd at 0 also refuses a negative start. Ranges may touch but not
        // overlap: with length 3, starts 0 and 3 pass, while 0 and 2 fail as 2 < 3.
        if (start < previousEnd || start + length > size)
            return 0;
        previousEnd = start + length;
    }
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // From the end backwards, so that every earlier position stays valid.
    for (qsizetype i = starts.size() - 1; i >= 0; --i) {
        cursor.setPosition(starts.at(i));
        cursor.setPosition(starts.at(i) + length, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    return int(starts.size());
}

int KavrinTextEdits::colourLinks(QQuickTextDocument *document, const QColor &colour)
{
    QTextDocument *doc = document ? document->textDocument() : nullptr;
    if (!doc || !colour.isValid())
        return 0;
    // The pieces first, then the changes: a change splits and merges the
    // fragments being walked.
    QList<QPair<int, int>> pieces;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (fragment.isValid() && format.isAnchor() && format.foreground().color() != colour)
                pieces.append({fragment.position(), fragment.length()});
        }
    }
    // Returning before the edit block opens keeps a call with nothing to recolour out of the undo
    // history.
    if (pieces.isEmpty())
        return 0;
    QTextCharFormat paint;
    paint.setForeground(colour);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // Forward order is fine here: a format change moves no characters, so the gathered positions
    // stay valid. Merging sets the foreground alone and keeps the link's other properties.
    for (const auto &piece : pieces) {
        cursor.setPosition(piece.first);
        cursor.setPosition(piece.first + piece.second, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(paint);
    }
    cursor.endEditBlock();
    return int(pieces.size());
}

int KavrinTextEdits::longestLine(const QString &text) const
{
    return KavrinLongTextView::longestLineOf(text);
}
