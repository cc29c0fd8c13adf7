#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The library's one way to the system clipboard. A hidden text editor would
// do the copying too, but it turns non-breaking spaces into spaces and every
// line end into a line feed, so components copy through this object instead.
class KavrinClipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KavrinClipboard(QObject *parent = nullptr);

    // Puts exactly `text` on the clipboard; an empty text leaves it as it is.
    Q_INVOKABLE void setText(const QString &text);
    // The clipboard's plain text; empty when it holds none.
    Q_INVOKABLE QString text() const;
};
