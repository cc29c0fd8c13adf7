#pragma once

// Shared by the Qt Quick benchmarks: items made from source, and the time
// from creating an item to the frame that shows it.

#include "benchsupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QEventLoop>

#include <functional>
#include <memory>

// The frame may already have been drawn while an event was handled; wait for
// one only when it was not.
inline bool frameCame(QSignalSpy &frame)
{
    return frame.count() > 0 || frame.wait(5000);
}

// Runs what the last step posted (deferred deletions included), so that the
// next measurement starts on a quiet event loop.
inline void settleEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Three frames drawn on request and the events they posted run: the window
// is at rest before a measurement.
inline void settleFrames(QQuickWindow *window)
{
    for (int i = 0; i < 3; ++i) {
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        window->update();
        frame.wait(200);
    }
    QCoreApplication::processEvents();
}

// An item of `source` in `window`, owned by the caller; null with a warning
// when the source does not load.
inline QQuickItem *makeItem(QQmlEngine &engine, QQuickWindow *window, const QString &source)
{
    QQmlComponent component(&engine);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("file:///bench-item.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        qWarning() << component.errorString();
        return nullptr;
    }
    item->setParentItem(window->contentItem());
    return item;
}

// A shown and active 900 x 700 window of `engine`; null when it does not
// come up.
inline std::unique_ptr<QQuickWindow> makeBenchWindow(QQmlEngine &engine)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nWindow { width: 900; height: 700; visible: true }",
                      QUrl(QStringLiteral("file:///bench-window.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window || !QTest::qWaitForWindowExposed(window.get()))
        return {};
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window.get()))
        return {};
    return window;
}

// From the call of `act` to the first frame of `window` that follows it,
// in ms (1e9 when none comes within 10 s). QTest's key clicks run the event
// loop themselves, so that frame may come inside the call already. The GUI
// thread's CPU time over the same stretch goes to `cpuMs` when given: the
// basic render loop of the offscreen platform renders on that thread, so it
// covers the frame too and swings less with the machine's load.
inline double frameAfter(QQuickWindow *window, const std::function<void()> &act, double *cpuMs = nullptr)
{
    QElapsedTimer t;
    qint64 at = -1;
    double cpuAt = 0;
    const QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (at < 0) {
            at = t.nsecsElapsed();
            cpuAt = threadCpuMs();
        }
    });
    const double cpu0 = threadCpuMs();
    t.start();
    act();
    QDeadlineTimer deadline(10000);
    while (at < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(c);
    if (cpuMs)
        *cpuMs = at < 0 ? 1e9 : cpuAt - cpu0;
    return at < 0 ? 1e9 : at / 1e6;
}

// What a window costs while nothing is done to it: over `ms` of an event
// loop left alone, the frames it drew and the CPU time of all the process's
// threads (render threads and the rasteriser's included) as a share of one
// core, in per cent.
struct IdleCost
{
    int frames = 0;
    double percentOfCore = 0;
};

inline IdleCost idleCost(QQuickWindow *window, int ms)
{
    IdleCost out;
    const QMetaObject::Connection c =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&out] { ++out.frames; }, Qt::DirectConnection);
    const double cpu0 = processCpuMs();
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    out.percentOfCore = 100.0 * (processCpuMs() - cpu0) / double(t.elapsed());
    QObject::disconnect(c);
    return out;
}

struct FirstFrame
{
    double ms = -1;    // median wall-clock time, -1 on failure
    double cpuMs = -1; // median GUI thread CPU time
};

// Creates an item of `source` in `window` `runs` times, each time until the
// frame that shows it, and deletes it again outside the measured time.
inline FirstFrame firstFrame(QQmlEngine &engine, QQuickWindow *window, const QByteArray &source, int runs)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl(QStringLiteral("file:///bench-first-frame.qml")));
    QList<double> times;
    QList<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        const double cpu0 = threadCpuMs();
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        if (!item) {
            qWarning() << component.errorString();
            return {};
        }
        item->setParentItem(window->contentItem());
        if (!frameCame(frame))
            return {};
        times << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - cpu0;
        item.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return { statsOf(times).median, statsOf(cpu).median };
}

// The median interval between frames over 120 frames of `window`, whose
// "spin" property turns something on screen a little before each frame.
inline double spinFrameTime(QQuickWindow *window)
{
    window->setProperty("spin", 0);
    QList<double> intervals;
    QElapsedTimer t;
    t.start();
    qint64 last = -1;
    int frames = 0;
    const QMetaObject::Connection c = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const qint64 now = t.nsecsElapsed();
        if (last >= 0)
            intervals << (now - last) / 1e6;
        last = now;
        ++frames;
    });
    while (frames < 120 && t.elapsed() < 10000) {
        window->setProperty("spin", (frames % 360) / 360.0);
        window->update();
        QTest::qWait(1);
    }
    QObject::disconnect(c);
    return statsOf(intervals).median;
}

// The first item in the tree under `item` whose objectName is `name`.
inline QQuickItem *namedItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = namedItem(child, name))
            return found;
    }
    return nullptr;
}

// `expression` evaluated in the scope of `scope`, as a binding there would
// read it (its ids among the names); a warning names an error.
inline QVariant evalIn(QObject *scope, const QString &expression)
{
    QQmlExpression e(qmlContext(scope), scope, expression);
    const QVariant v = e.evaluate();
    if (e.hasError())
        qWarning().noquote() << expression << e.error().toString();
    return v;
}

// The peer of the workspace's query editor: a bare TextEdit with the
// editor's font, no wrapping and no colours, in a Flickable of `size` laid
// over everything else in `window` (z 1000) on the theme's surface. Its
// `edit` is the TextEdit; `replaceAll(text)` puts a new text in place of its
// whole text in one edit, as the editor's replacement does.
inline std::unique_ptr<QQuickItem> bareTextEditOver(QQmlEngine &engine, QQuickWindow *window, const QSizeF &size,
                                                    QString *error = nullptr)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kavrin\nFlickable { clip: true; z: 1000\n"
                      "  contentWidth: _e.contentWidth; contentHeight: _e.contentHeight\n"
                      "  property alias edit: _e\n"
                      "  function replaceAll(text) { KavrinTextEdits.replaceRanges(_e.textDocument, [0], _e.length, text) }\n"
                      "  Rectangle { anchors.fill: parent; color: Theme.surface }\n"
                      "  TextEdit { id: _e; width: 16384; focus: true; textFormat: TextEdit.PlainText;"
                      " wrapMode: TextEdit.NoWrap\n"
                      "    font.family: Theme.fontFamilyMono; font.pixelSize: Theme.textSm } }",
                      QUrl(QStringLiteral("file:///bench-bare-textedit.qml")));
    std::unique_ptr<QQuickItem> bare(qobject_cast<QQuickItem *>(component.create()));
    if (!bare) {
        if (error)
            *error = component.errorString();
        return bare;
    }
    bare->setSize(size);
    bare->setParentItem(window->contentItem());
    return bare;
}
