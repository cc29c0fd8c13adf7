#include "wsbodyprobe.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>

WsBodyProbe::WsBodyProbe(QObject *parent)
    : QObject(parent)
{
}

QString WsBodyProbe::clipboard() const
{
    return QGuiApplication::clipboard()->text();
}

void WsBodyProbe::setClipboard(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
}

static void registerProbe()
{
    qmlRegisterSingletonType<WsBodyProbe>("WsBodyProbe", 1, 0, "Probe",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new WsBodyProbe; });
}
Q_COREAPP_STARTUP_FUNCTION(registerProbe)
