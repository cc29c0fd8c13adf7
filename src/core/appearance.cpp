/*
 * Keeps one flag in step with the desktop: the constructor installs an event filter and takes a
 * first reading, and later events lead through eventFilter() to refresh(), which signals only a
 * real change.
 */
#include "appearance.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <qpa/qplatformtheme.h>
#include <private/qguiapplication_p.h>

Appearance::Appearance(QObject *parent)
    : Appearance(Reader(&Appearance::platformScheme), parent)
{
}

Appearance::Appearance(Reader reader, QObject *parent)
    : QObject(parent)
    , m_reader(std::move(reader))
{
    // Theme changes reach the windows and palette changes the application
    // object; a filter on the application sees both.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    // Set without a signal, as nothing can be connected yet. An empty reader counts as light.
    m_dark = m_reader && m_reader() == Scheme::Dark;
}

Appearance::~Appearance()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void Appearance::refresh()
{
    const bool dark = m_reader && m_reader() == Scheme::Dark;
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
}

Appearance::Scheme Appearance::platformScheme()
{
    // The platform theme and the palette need a GUI application; under a plain QCoreApplication
    // there is nothing to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Scheme::Unknown;
    if (const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme()) {
        switch (theme->appearance()) {
        case QPlatformTheme::Appearance::Dark:
            return Scheme::Dark;
        case QPlatformTheme::Appearance::Light:
            return Scheme::Light;
        case QPlatformTheme::Appearance::Unknown:
            break;
        }
    }
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? Scheme::Dark : Scheme::Light;
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ThemeChange || type == QEvent::ApplicationPaletteChange)
        refresh();
    // The event is passed on, not consumed. One change may arrive here several times; the
    // comparison in refresh() drops the repeats.
    return QObject::eventFilter(watched, event);
}
