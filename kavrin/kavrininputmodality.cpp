#include "kavrininputmodality.h"

#include <QCoreApplication>
#include <QKeyEvent>

KavrinInputModality::KavrinInputModality(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool KavrinInputModality::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A key that a shortcut takes never arrives as a KeyPress: the focus
    // object is only asked through ShortcutOverride first. Tab moving focus
    // through a shortcut is the commonest keyboard move there is.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            break;
        default:
            setKeyboard(true);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setKeyboard(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KavrinInputModality::setKeyboard(bool on)
{
    if (m_keyboard == on)
        return;
    m_keyboard = on;
    emit keyboardChanged();
}
