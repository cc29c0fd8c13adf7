// One Live Share countdown tick on the GUI thread, in the whole window on the
// workspace page: the server's tick, the link bar's countdown and the
// controller's handler, then the frame that shows the new countdown. The ticks
// are the server's own timer events, delivered at once instead of a second
// apart (the real timer may add one or two of its own); the last ones cross
// the one-minute mark, so the warning colour and its toast are among the
// measured ticks.
//
//   build/bench/liveshare/bench_liveshare_tick
#include "apphost.h"
#include "benchsupport.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QTimerEvent>

#include <cstdio>

namespace {

QVariant eval(QObject *ws, const QString &expression)
{
    QQmlExpression e(qmlContext(ws), ws, expression);
    return e.evaluate();
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnv::prepare();
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vorla"));
    QCoreApplication::setApplicationName(QStringLiteral("vorla"));

    apphost::App host;
    if (!host.start()) {
        std::fprintf(stderr, "the window did not start\n");
        return 1;
    }
    host.window->setProperty("_page", 1);
    QObject *ws = host.workspace();
    QObject *server = eval(ws, QStringLiteral("LiveShareServer")).value<QObject *>();
    if (!server) {
        std::fprintf(stderr, "no Live Share server\n");
        return 1;
    }
    constexpr int kTicks = 300;
    // Ends near 60 s left, so the last ticks reach the last minute.
    QMetaObject::invokeMethod(server, "start", Q_ARG(bool, false), Q_ARG(QString, QString()),
                              Q_ARG(QString, QString()), Q_ARG(bool, false), Q_ARG(int, 61 + kTicks));
    if (!server->property("active").toBool()) {
        std::fprintf(stderr, "the share did not start\n");
        return 1;
    }
    QTimer *timer = nullptr;
    for (QTimer *t : server->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (t->isActive() && t->interval() == 1000)
            timer = t;
    if (!timer) {
        std::fprintf(stderr, "no countdown timer\n");
        return 1;
    }
    QQuickItem *countdown = host.find(QStringLiteral("liveShareCountdown"));
    QTest::qWait(200);

    QList<double> tick, tickCpu, toFrame;
    for (int i = 0; i < kTicks; ++i) {
        QSignalSpy frame(host.window, &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        const double cpu0 = threadCpuMs();
        QTimerEvent ev(timer->timerId());
        QCoreApplication::sendEvent(timer, &ev);
        tick << t.nsecsElapsed() / 1e6;
        tickCpu << threadCpuMs() - cpu0;
        if (!frame.wait(2000)) {
            std::fprintf(stderr, "no frame after tick %d\n", i);
            return 1;
        }
        toFrame << t.nsecsElapsed() / 1e6;
    }
    const QString last = countdown ? countdown->property("text").toString() : QString();
    const Stats s = statsOf(tick), c = statsOf(tickCpu), f = statsOf(toFrame);
    std::printf("countdown tick, %d ticks (countdown now %s)\n", kTicks, qPrintable(last));
    std::printf("  tick handled (server, bar, controller): median %.3f ms, p95 %.3f ms, max %.3f ms; "
                "GUI thread CPU median %.3f ms — target < 2 ms: %s\n",
                s.median, s.p95, s.max, c.median, s.p95 < 2.0 ? "met" : "MISSED");
    std::printf("  tick to the frame that shows it: median %.3f ms, p95 %.3f ms\n", f.median, f.p95);
    QMetaObject::invokeMethod(server, "stop");
    return 0;
}
