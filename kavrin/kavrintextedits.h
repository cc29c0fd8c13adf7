#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickTextDocument;

// Edits of a text area's document that go through its undo history as one
// step. Assigning a text area's whole text empties that history; a change
// made here is undone with a single undo, as a typed edit is.
class KavrinTextEdits : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KavrinTextEdits(QObject *parent = nullptr);

    // Replaces the `length` characters at each of `starts` (positions in the
    // document's text, ascending, not overlapping) by `text`, all in one edit
    // block. Returns the number of ranges replaced: 0, and no edit at all,
    // when the list is empty, out of order or runs past the end of the text.
    Q_INVOKABLE int replaceRanges(QQuickTextDocument *document, const QList<int> &starts, int length,
                                  const QString &text);

    // Gives every link of the document the colour `colour` (the Markdown
    // reader paints links in the platform palette's blue, which is
    // unreadable on a dark surface). Only links of another colour are
    // touched, so a second call changes nothing. Returns the number of
    // link pieces recoloured.
    Q_INVOKABLE int colourLinks(QQuickTextDocument *document, const QColor &colour);

    // The number of characters of the longest line of `text`.
    Q_INVOKABLE int longestLine(const QString &text) const;
};
