/*
 * Hands text straight to and from the clipboard that QGuiApplication owns, keeping no copy or
 * state of its own.
 */
#include "kavrinclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

KavrinClipboard::KavrinClipboard(QObject *parent)
    : QObject(parent)
{
}

void KavrinClipboard::setText(const QString &text)
{
    if (text.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString KavrinClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}
