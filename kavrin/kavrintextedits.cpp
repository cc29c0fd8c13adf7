#include "kavrintextedits.h"

#include "kavrinlongtextview.h"

#include <QQuickTextDocument>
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
    if (!doc || starts.isEmpty() || length < 0)
        return 0;
    // The document counts its final block end as one more position.
    const int size = doc->characterCount() - 1;
    int previousEnd = 0;
    for (int start : starts) {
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

int KavrinTextEdits::longestLine(const QString &text) const
{
    return KavrinLongTextView::longestLineOf(text);
}
