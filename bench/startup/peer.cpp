// The start-up benchmark's peer: the least a Qt Quick program does to show a
// window of the program's size, traced with the program's own origin rule
// and first-frame hook (VORLA_STARTUP_TRACE, VORLA_STARTUP_T0).
#include "firstframehook.h"
#include "startuptrace.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

int main(int argc, char **argv)
{
    StartupTrace trace = StartupTrace::fromEnvironment();
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/StartupPeer/Peer.qml")));
    if (engine.rootObjects().isEmpty())
        return -1;
    if (trace.enabled()) {
        if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()))
            FirstFrameHook::attach(window, &trace);
    }
    return app.exec();
}
