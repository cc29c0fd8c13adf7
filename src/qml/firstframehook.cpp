/*
 * Marks the window's first swapped frame in the trace and then quits the application if the trace
 * says so.
 */
#include "firstframehook.h"

#include "startuptrace.h"

#include <QCoreApplication>
#include <QQuickWindow>

void FirstFrameHook::attach(QQuickWindow *window, StartupTrace *trace)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [trace, app = QCoreApplication::instance()]() {
            // frameSwapped comes with each frame; the later ones end here.
            if (!trace->takeFirstFrame())
                return;
            trace->mark("firstframe");
            // The direct connection may run this on the render thread, so quit is queued to the
            // application's thread.
            if (trace->quitAfterFirstFrame())
                QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}
