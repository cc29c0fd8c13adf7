// Benchmarks of the docking, resizing and canvas components under the
// offscreen platform with the software scene graph, the set-up of the
// library's tests. Every figure stands beside a peer measured in the same
// run: wall time and the GUI thread's CPU time, the ratio, the target and
// "met" or "MISSED". Pointer events are sent straight to the window, so a
// measured step holds the event's delivery and the bindings it sets off and
// no frame; where a frame is part of the figure it says so.
//
//   build/bench/kavrin/bench_kavrin_canvas            all of them
//   build/bench/kavrin/bench_kavrin_canvas dock       one of them
#include "quickbench.h"
#include "quickbenchmain.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Measures docking, resizing and canvas components against hand-written QML peers and prints the
// means, medians or 95th percentiles with their ratios. QtTest runs the slots of BenchCanvas in
// one shared window; a slot makes its items with item(), drives them by synthetic events or
// property writes, and reduces the samples to a Timing. Except in ruler(), where both stand side
// by side, the component is destroyed before its peer is made, so that the peer can take the same
// place and input. A missed target is only printed, while failed checks of the resulting state
// fail the slot.
struct Timing
{
    Stats wall;
    Stats cpu;
};

// Wall and GUI-thread CPU time of each call of `step(i)`.
Timing timeEach(int n, const std::function<void(int)> &step)
{
    // The samples are kept one by one, since statsOf() needs them all for the median and the 95th
    // percentile.
    QList<double> wall;
    QList<double> cpu;
    wall.reserve(n);
    cpu.reserve(n);
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        // The CPU clock is read outside the wall timer at both ends, so the cost of reading it
        // does not count as wall time.
        const double c0 = threadCpuMs();
        t.start();
        step(i);
        wall << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - c0;
    }
    return { statsOf(wall), statsOf(cpu) };
}

// The position is in window coordinates and serves as both the local and the scene position.
// sendEvent() returns only when the handlers have run, which is what lets a caller time the
// delivery. For a move, `button` is NoButton and `buttons` tells whether a drag is going on.
void sendMouse(QQuickWindow *w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, pos, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

// `dy` is an angle delta in eighths of a degree, so 120 is one notch of an ordinary wheel; the
// pixel delta is left empty.
void sendWheel(QQuickWindow *w, QPointF pos, int dy)
{
    QWheelEvent ev(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &ev);
}

// Returns a JavaScript expression, a function called on the spot, to be pasted in as a property
// value. Odd entries get a colour and even ones an empty string, so both cases are present.
QByteArray apps(int n)
{
    return QStringLiteral("(function () { const a = []; for (let i = 0; i < %1; ++i) "
                          "a.push({ label: 'App ' + i, icon: 'A', color: i % 2 ? '#336699' : '' }); return a })()")
        .arg(n)
        .toUtf8();
}

// The ruler's drawing without the component: the same walk, lines and labels.
const char *kBareRuler = R"(
import QtQuick
Canvas {
    objectName: '_canvas'
    width: 1600; height: 24
    property real rulerOffset: 0
    onRulerOffsetChanged: requestPaint()
    onPaint: {
        const ctx = getContext('2d')
        const w = width, h = height
        ctx.reset()
        ctx.clearRect(0, 0, w, h)
        ctx.fillStyle = '#e8e8ee'
        ctx.fillRect(0, 0, w, h)
        ctx.fillStyle = '#E2E5F0'
        ctx.fillRect(0, h - 1, w, 1)
        ctx.strokeStyle = '#E2E5F0'
        ctx.lineWidth = 1
        ctx.fillStyle = '#697180'
        ctx.font = "10px 'Inter'"
        const minor = 10, major = 100
        const start = Math.floor(rulerOffset / minor) * minor
        const end = rulerOffset + w + minor
        const labels = []
        ctx.beginPath()
        for (let u = start; u <= end; u += minor) {
            const px = u - rulerOffset
            if (px < 0 || px > w)
                continue
            const r = u % major
            const isMajor = Math.abs(r) < 0.001 || Math.abs(r - major) < 0.001 || Math.abs(r + major) < 0.001
            ctx.moveTo(px, h)
            ctx.lineTo(px, h - (isMajor ? 0.55 : 0.3) * h)
            if (isMajor)
                labels.push(u, px)
        }
        ctx.stroke()
        for (let i = 0; i < labels.length; i += 2)
            ctx.fillText(String(Math.round(labels[i])), labels[i + 1] + 2, 10)
    }
}
)";
} // namespace

// The slots share the window, so whatever one leaves behind would be drawn and hit-tested in the
// next. The items are therefore held in unique_ptrs that end with the slot at the latest.
class BenchCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without this path the engine would not find modules stored in the resources under
        // /qt/qml.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nWindow { width: 1700; height: 900; visible: true }",
                          QUrl(QStringLiteral("file:///bench-window.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY(m_window);
        // Frames are rendered only for an exposed window, so measurements that wait for a frame
        // depend on this.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Drops the window while the engine that created it still exists.
    void cleanupTestCase() { m_window.reset(); }

    // 200 hover moves across a dock of 30 tiles, each to the frame that
    // shows it (the magnification's animations run on in that frame).
    void dock()
    {
        // Only the width is given, and the pointer height of 160 used below is 60 px under the
        // dock's top edge.
        std::unique_ptr<QQuickItem> dock(item("import QtQuick\nimport Kavrin\nDock { y: 100; width: 1600; apps: " + apps(30) + " }"));
        QVERIFY(dock);
        const Timing kavrin = hoverAcross(dock.get(), 100 + 60);
        const Timing kavrinMove = hoverMoves(dock.get(), 100 + 60);
        // The peer takes the same place, so the dock has to go first or both would be drawn and
        // receive the moves.
        dock.reset();
        // The peer's tiles are 52 px wide and grow by up to 28 px within 100 px of the pointer, so
        // the one directly under it is 80 px. At rest the row needs 30 * 52 + 29 * 8 = 1792 px and
        // starts at -96; tile 0 thus has its centre at -70. The -999 for no pointer is over 100 px
        // from any centre and leaves all tiles at 52.
        std::unique_ptr<QQuickItem> peer(item(
            "import QtQuick\nItem { id: p; y: 100; width: 1600; height: 136; property real mx: -999\n"
            "HoverHandler { onPointChanged: p.mx = point.position.x; onHoveredChanged: if (!hovered) p.mx = -999 }\n"
            "Row { id: row; anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom; spacing: 8\n"
            "Repeater { model: 30; Rectangle { required property int index; "
            "width: 52 + 28 * Math.max(0, 1 - Math.abs((1600 - 30 * 52 - 29 * 8) / 2 + index * 60 + 26 - p.mx) / 100); "
            "height: width; color: '#336699'; radius: width * 0.22; anchors.bottom: parent.bottom } } } }"));
        QVERIFY(peer);
        // The peer is 136 px high with its tiles standing on the bottom edge, so a resting tile
        // covers 84 to 136 and a pointer at 100 is over the row.
        const Timing bare = hoverAcross(peer.get(), 100 + 100);
        const Timing bareMove = hoverMoves(peer.get(), 100 + 100);
        // The means are divisors in the ratios printed below.
        QVERIFY(kavrin.wall.mean > 0 && bare.wall.mean > 0);
        qInfo("Dock, 30 tiles, 200 hover moves, the move's delivery and bindings: mean %.3f ms wall, %.3f ms GUI CPU "
              "(target <= 2 ms): %s",
              kavrinMove.wall.mean, kavrinMove.cpu.mean, metOrMissed(kavrinMove.wall.mean <= 2));
        qInfo("  peer, a Row of 30 Rectangles sized from the pointer by a binding: mean %.3f ms wall, %.3f ms GUI CPU; "
              "ratio %.2f wall, %.2f CPU",
              bareMove.wall.mean, bareMove.cpu.mean, kavrinMove.wall.mean / bareMove.wall.mean, kavrinMove.cpu.mean / bareMove.cpu.mean);
        qInfo("  each move to its frame (1700 x 900, the animations running on): mean %.3f ms wall, %.3f ms GUI CPU; "
              "peer %.3f ms wall, %.3f ms GUI CPU; ratio %.2f wall",
              kavrin.wall.mean, kavrin.cpu.mean, bare.wall.mean, bare.cpu.mean, kavrin.wall.mean / bare.wall.mean);
    }

    // 1,000 offset changes of a 1600 x 24 ruler, each followed by one run
    // of its paint handler, emitted here as a frame's polish emits it so that
    // the handler is timed alone; the peer's paint right after each, in
    // turns, so that a change of the machine's load meets both alike.
    void ruler()
    {
        std::unique_ptr<QQuickItem> ruler(item("import QtQuick\nimport Kavrin\nRulerBar { width: 1600; guidePos: 700 }"));
        std::unique_ptr<QQuickItem> peer(item(kBareRuler));
        QVERIFY(ruler && peer);
        // Moves the peer below the 24 px ruler, as both stay in the window for the whole slot.
        peer->setY(40);
        // The component paints through an inner Canvas, whereas the peer is itself a Canvas; this
        // is why paint() below takes the owner of the offset and the canvas separately.
        QQuickItem *canvas = namedItem(ruler.get(), QStringLiteral("_canvas"));
        QVERIFY(canvas);
        const QRect all(0, 0, 1600, 24);
        QList<double> kWall, kCpu, pWall, pCpu;
        const auto paint = [&](QQuickItem *owner, QQuickItem *c, double offset, QList<double> &wall, QList<double> &cpu) {
            // The write happens before the clocks start, so bindings and the paint request it
            // causes are not counted. No event loop runs in between, so the requested frame cannot
            // slip into the sample.
            owner->setProperty("rulerOffset", offset);
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            // Invoking a signal by name emits it, and the handler runs before invokeMethod()
            // returns.
            QMetaObject::invokeMethod(c, "paint", Q_ARG(QRect, all));
            wall << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - c0;
        };
        for (int i = 0; i < 1000; ++i) {
            // A step of 7.3 px is no multiple of the peer's 10 px tick spacing, so the lines keep
            // shifting and labels enter and leave as the offset climbs to 7292.7.
            paint(ruler.get(), canvas, i * 7.3, kWall, kCpu);
            paint(peer.get(), peer.get(), i * 7.3, pWall, pCpu);
        }
        const Timing kavrin { statsOf(kWall), statsOf(kCpu) };
        const Timing bare { statsOf(pWall), statsOf(pCpu) };
        const Stats kavrinFrame = offsetFrames(ruler.get(), 100);
        const Stats bareFrame = offsetFrames(peer.get(), 100);
        QVERIFY(kavrin.wall.mean > 0 && bare.wall.mean > 0);
        // Medians are compared here so that a few slow samples on one side do not decide the
        // ratio.
        const double ratio = kavrin.wall.median / bare.wall.median;
        qInfo("RulerBar 1600 x 24, 1,000 rulerOffset changes: paint handler mean %.3f ms, median %.3f ms wall, "
              "mean %.3f ms GUI CPU (target: mean <= 1 ms): %s",
              kavrin.wall.mean, kavrin.wall.median, kavrin.cpu.mean, metOrMissed(kavrin.wall.mean <= 1));
        qInfo("  peer, a bare Canvas drawing the same lines and labels: mean %.3f ms, median %.3f ms wall, mean %.3f ms GUI CPU; "
              "ratio of the medians %.2f wall, %.2f CPU (target <= 1.3): %s",
              bare.wall.mean, bare.wall.median, bare.cpu.mean, ratio, kavrin.cpu.median / bare.cpu.median, metOrMissed(ratio <= 1.3));
        qInfo("  the change to its frame, median: %.2f ms (peer %.2f ms, ratio %.2f)",
              kavrinFrame.median, bareFrame.median, kavrinFrame.median / bareFrame.median);
    }

    // 1,000 wheel steps over 2,000 rectangles: the step alone (the event, the
    // three writes, the transforms they move); the frame after each step is
    // reported beside it.
    void zoomPan()
    {
        // 50 columns and 40 rows at a pitch of 24 px cover 1200 x 960, a little more than the 800
        // px height of the view. The same text goes into the peer, so both carry identical
        // content.
        const QByteArray content = "Repeater { model: 2000; Rectangle { x: (index % 50) * 24; y: Math.floor(index / 50) * 24; "
                                   "width: 20; height: 20; color: index % 3 ? '#5B8DF6' : '#E15759' } }";
        std::unique_ptr<QQuickItem> view(item("import QtQuick\nimport Kavrin\nZoomPan { width: 1200; height: 800\n" + content + " }"));
        QVERIFY(view);
        settleFrames(m_window.get());
        // One notch up must give a zoom of 1.12, which proves that the events arrive before
        // anything is timed; a notch down follows.
        sendWheel(m_window.get(), QPointF(400, 300), 120);
        QVERIFY2(qAbs(view->property("zoomLevel").toDouble() - 1.12) < 1e-9, "the wheel reaches the view");
        sendWheel(m_window.get(), QPointF(400, 300), -120);
        // Ten notches up alternate with ten down. At 1.12 a notch the zoom peaks near 3.1, short
        // of the 8.0 at which the peer clamps, so the steps keep changing it. The pointer wanders
        // over 7 px so that the anchor varies too.
        const Timing kavrin = timeEach(1000, [&](int i) { sendWheel(m_window.get(), QPointF(400 + i % 7, 300), (i / 10) % 2 ? -120 : 120); });
        const Stats kavrinFrame = wheelFrames(100, [&](int i) { sendWheel(m_window.get(), QPointF(400, 300), i % 2 ? -120 : 120); });
        // Takes the view away before the peer is built, or later events and frames would also pay
        // for its 2,000 rectangles.
        view.reset();
        std::unique_ptr<QQuickItem> peer(item(
            "import QtQuick\nItem { width: 1200; height: 800; clip: true\n"
            "Item { objectName: 'inner'; width: 1200; height: 800; transformOrigin: Item.TopLeft\n"
            "transform: [ Scale { objectName: 'scale' }, Translate { objectName: 'shift' } ]\n" + content + " } }"));
        QVERIFY(peer);
        QObject *scale = peer->findChild<QObject *>(QStringLiteral("scale"));
        QObject *shift = peer->findChild<QObject *>(QStringLiteral("shift"));
        QVERIFY(scale && shift);
        settleFrames(m_window.get());
        // The zoom and shift are kept here and not read back, so the peer's figure holds the
        // arithmetic and four property writes only.
        double z = 1, px = 0, py = 0;
        const auto write = [&](int i, int dy) {
            const double f = dy > 0 ? 1.12 : 1 / 1.12;
            const double nz = qBound(0.1, z * f, 8.0);
            const double mx = 400 + i % 7, my = 300;
            // Keeps the content under the pointer in place: a point p is shown at p * z + px. From
            // zoom 1 to 1.12 with the pointer at 400, px becomes 400 - 400 * 1.12 = -48, and
            // content point 400 still lands on 400. The old z is needed for both axes, so it is
            // replaced only afterwards.
            px = mx + (px - mx) * nz / z;
            py = my + (py - my) * nz / z;
            z = nz;
            shift->setProperty("x", px);
            shift->setProperty("y", py);
            scale->setProperty("xScale", z);
            scale->setProperty("yScale", z);
        };
        const Timing bare = timeEach(1000, [&](int i) { write(i, (i / 10) % 2 ? -120 : 120); });
        // The same wheel events sent to the peer, which nothing handles: what
        // their delivery over 2,000 items costs by itself.
        const Timing delivery = timeEach(1000, [&](int i) { sendWheel(m_window.get(), QPointF(400 + i % 7, 300), (i / 10) % 2 ? -120 : 120); });
        // Passing 0 for the step pins the pointer at x = 400, as in the component's frame
        // measurement; only the direction alternates.
        const Stats bareFrame = wheelFrames(100, [&](int i) { write(0, i % 2 ? -120 : 120); });
        QVERIFY(kavrin.wall.mean > 0 && bare.wall.mean > 0);
        qInfo("ZoomPan over 2,000 Rectangles, 1,000 wheel steps: mean %.4f ms wall, %.4f ms GUI CPU per step (target <= 1 ms): %s",
              kavrin.wall.mean, kavrin.cpu.mean, metOrMissed(kavrin.wall.mean <= 1));
        qInfo("  peer, the same content under an Item whose Scale and Translate are written: mean %.4f ms wall, %.4f ms GUI CPU; "
              "ratio %.2f wall, %.2f CPU",
              bare.wall.mean, bare.cpu.mean, kavrin.wall.mean / bare.wall.mean, kavrin.cpu.mean / bare.cpu.mean);
        qInfo("  the same wheel events delivered over the peer's 2,000 items, nothing handling them: mean %.4f ms wall, "
              "%.4f ms GUI CPU; the step beyond its delivery %.4f ms",
              delivery.wall.mean, delivery.cpu.mean, kavrin.wall.mean - delivery.wall.mean);
        qInfo("  the step to its frame, median: %.2f ms (peer %.2f ms, ratio %.2f)",
              kavrinFrame.median, bareFrame.median, kavrinFrame.median / bareFrame.median);
    }

    // 1,000 moves of a held east handle and of a held window edge.
    void resizeDrags()
    {
        std::unique_ptr<QQuickItem> frame(item("import QtQuick\nimport Kavrin\nResizable { x: 100; y: 100; width: 300; height: 200 }"));
        QVERIFY(frame);
        // The item's right edge is at 400, so the press lands 3 px inside it.
        const Timing resizable = drag(QPointF(100 + 297, 200), 1000);
        // Step 999 is 39 into its 240-step cycle and adds the half pixel, giving 300 + 39.5. The
        // width is read after the release at +40 px, so the check also demands that the release
        // leaves it alone.
        const double w1 = frame->width();
        // The last move, 39.5 px right of the press.
        QCOMPARE(w1, 339.5);
        frame.reset();
        std::unique_ptr<QQuickItem> window(item("import QtQuick\nimport Kavrin\nWindowFrame { x: 100; y: 100; width: 300; height: 200 }"));
        QVERIFY(window);
        const Timing windowFrame = drag(QPointF(100 + 297, 200), 1000);
        const double w2 = window->width();
        window.reset();
        // The peer's grip is the last 6 px, 394 to 400 in the window, and contains the same press
        // point. It works in global coordinates because the grip moves with the width it is
        // changing, which would shift local ones. Its limits of 80 and 9999 are never reached, as
        // the drag asks for 300.5 to 420.5.
        std::unique_ptr<QQuickItem> peer(item(
            "import QtQuick\nItem { id: p; x: 100; y: 100; width: 300; height: 200\n"
            "MouseArea { x: p.width - 6; width: 6; height: p.height; property real sx: 0; property real sw: 0\n"
            "onPressed: (m) => { sx = mapToGlobal(m.x, m.y).x; sw = p.width }\n"
            "onPositionChanged: (m) => { if (pressed) p.width = Math.max(80, Math.min(9999, sw + mapToGlobal(m.x, m.y).x - sx)) } } }"));
        QVERIFY(peer);
        const Timing bare = drag(QPointF(100 + 297, 200), 1000);
        const double w3 = peer->width();
        QVERIFY(resizable.wall.mean > 0 && bare.wall.mean > 0);
        // Exact comparison works because all the widths are whole or half pixels, which a double
        // holds without rounding.
        QVERIFY2(w1 == w3 && w2 == w3, "the drags wrote the same widths");
        qInfo("Resizable, 1,000 east-handle moves: mean %.4f ms wall, %.4f ms GUI CPU (target <= 0.5 ms): %s; ratio %.2f to the peer",
              resizable.wall.mean, resizable.cpu.mean, metOrMissed(resizable.wall.mean <= 0.5), resizable.wall.mean / bare.wall.mean);
        qInfo("WindowFrame, 1,000 right-edge moves: mean %.4f ms wall, %.4f ms GUI CPU (target <= 0.5 ms): %s; ratio %.2f to the peer",
              windowFrame.wall.mean, windowFrame.cpu.mean, metOrMissed(windowFrame.wall.mean <= 0.5), windowFrame.wall.mean / bare.wall.mean);
        qInfo("  peer, a bare MouseArea writing the same widths: mean %.4f ms wall, %.4f ms GUI CPU",
              bare.wall.mean, bare.cpu.mean);
    }

    // 1,000 contentY changes of a view 100,000 px high: the write and the
    // bindings it sets off.
    void miniMap()
    {
        std::unique_ptr<QQuickItem> host(item(
            "import QtQuick\nimport Kavrin\nItem { width: 600; height: 700\n"
            "Flickable { id: v; objectName: 'view'; width: 400; height: 600; contentWidth: 400; contentHeight: 100000 }\n"
            "MiniMap { objectName: 'map'; x: 450; scrollTarget: v } }"));
        QVERIFY(host);
        QObject *view = host->findChild<QObject *>(QStringLiteral("view"));
        QObject *map = host->findChild<QObject *>(QStringLiteral("map"));
        QVERIFY(view && map);
        // The view can scroll to 100000 - 600 = 99400, so the modulus of 99000 keeps the writes in
        // range. Steps of 97 px make every write a real change.
        const Timing kavrin = timeEach(1000, [&](int i) { view->setProperty("contentY", (i * 97) % 99000); });
        // The last write is 999 * 97 = 96903, which maps to 96903 / 100000 * 120, about 116.28.
        // This confirms that the map followed the view and that its bindings were part of the
        // timing.
        QCOMPARE(map->property("_vPos").toDouble(), (999 * 97) % 99000 / 100000.0 * 120);
        host.reset();
        // The peer's marker would be 120 * 600 / 100000 = 0.72 px high, so the minimum of 8
        // applies, and only its y changes with the scrolling.
        std::unique_ptr<QQuickItem> peer(item(
            "import QtQuick\nItem { width: 600; height: 700\n"
            "Flickable { id: v; objectName: 'view'; width: 400; height: 600; contentWidth: 400; contentHeight: 100000 }\n"
            "Rectangle { x: 450; width: 100; height: Math.max(8, 120 * v.height / v.contentHeight); "
            "y: v.contentY / v.contentHeight * 120; color: '#405B8DF6' } }"));
        QVERIFY(peer);
        view = peer->findChild<QObject *>(QStringLiteral("view"));
        const Timing bare = timeEach(1000, [&](int i) { view->setProperty("contentY", (i * 97) % 99000); });
        QVERIFY(kavrin.wall.p95 > 0 && bare.wall.p95 > 0);
        qInfo("MiniMap, 1,000 contentY changes of a 100,000 px view: p95 %.4f ms wall, %.4f ms GUI CPU (target <= 1 ms): %s",
              kavrin.wall.p95, kavrin.cpu.p95, metOrMissed(kavrin.wall.p95 <= 1));
        qInfo("  peer, a Rectangle bound to the same ratio: p95 %.4f ms wall, %.4f ms GUI CPU; ratio %.2f wall",
              bare.wall.p95, bare.cpu.p95, kavrin.wall.p95 / bare.wall.p95);
    }

    // The open tool bar's re-placement, once a frame, over 600 frames while
    // its target scrolls: the frame animation's trigger (its handler places
    // the bar) against an empty frame animation's.
    void floatingToolbar()
    {
        std::unique_ptr<QQuickItem> host(item(
            "import QtQuick\nimport Kavrin\nItem { width: 600; height: 700\n"
            "Flickable { objectName: 'view'; y: 100; width: 400; height: 500; contentHeight: 5000\n"
            "Rectangle { id: spot; y: 300; width: 200; height: 20 } }\n"
            "FloatingToolbar { objectName: 'bar'; open: true; target: spot\n"
            "actions: [{ icon: 'B', label: 'Bold' }, { icon: 'I', label: 'Italic' }, { icon: 'U' }] } }"));
        QVERIFY(host);
        QObject *view = host->findChild<QObject *>(QStringLiteral("view"));
        QQuickItem *bar = host->findChild<QQuickItem *>(QStringLiteral("bar"));
        // The animation is found by its object name so that perFrame() can emit its trigger by
        // hand.
        QObject *follow = host->findChild<QObject *>(QStringLiteral("_follow"));
        QVERIFY(view && bar && follow);
        const Timing kavrin = perFrame(600, [&](int i) { view->setProperty("contentY", i % 300); }, follow);
        const double y = bar->y();
        // In the last frame contentY is 599 % 300 = 299, so the bar is expected at 100 + 300 - 299
        // - 46 - 8 = 47. The half pixel of tolerance allows for rounding.
        QVERIFY2(qAbs(y - (100 + 300 - 599 % 300 - 46 - 8)) < 0.5, qPrintable(QString::number(y)));
        host.reset();
        std::unique_ptr<QQuickItem> peer(item(
            "import QtQuick\nItem { width: 600; height: 700\n"
            "Flickable { objectName: 'view'; y: 100; width: 400; height: 500; contentHeight: 5000\n"
            "Rectangle { y: 300; width: 200; height: 20 } }\n"
            "FrameAnimation { objectName: 'empty'; running: true } }"));
        QVERIFY(peer);
        view = peer->findChild<QObject *>(QStringLiteral("view"));
        QObject *empty = peer->findChild<QObject *>(QStringLiteral("empty"));
        // The same scrolling and the same emission with no handler behind it; subtracting this
        // leaves the cost of placing the bar.
        const Timing bare = perFrame(600, [&](int i) { view->setProperty("contentY", i % 300); }, empty);
        QVERIFY(kavrin.wall.mean > 0 && bare.wall.mean > 0);
        const double extra = kavrin.wall.mean - bare.wall.mean;
        qInfo("FloatingToolbar open over a scrolling target, 600 frames: the frame trigger with the re-placement %.4f ms wall, "
              "%.4f ms GUI CPU; beyond the empty FrameAnimation's %.4f ms: %.4f ms (target <= 0.1 ms): %s",
              kavrin.wall.mean, kavrin.cpu.mean, bare.wall.mean, extra, metOrMissed(extra <= 0.1));
    }

private:
    // Hands ownership to the caller, or returns null, which the callers catch with QVERIFY.
    // Waiting for the frames to settle keeps the work of creation out of the first sample.
    QQuickItem *item(const QByteArray &source)
    {
        QQuickItem *made = makeItem(m_engine, m_window.get(), QString::fromUtf8(source));
        if (made)
            settleFrames(m_window.get());
        return made;
    }

    // Hover moves from the left end of the row to its right end at height
    // `y`, each to its frame.
    Timing hoverAcross(QQuickItem *owner, double y)
    {
        QQuickWindow *w = m_window.get();
        // Brings the pointer to the row and lets the reaction finish, so that entering is not part
        // of the first sample.
        sendMouse(w, QEvent::MouseMove, QPointF(5, y), Qt::NoButton, Qt::NoButton);
        settleFrames(w);
        QList<double> wall;
        QList<double> cpu;
        for (int i = 0; i < 200; ++i) {
            // The moves are 1560 / 200 = 7.8 px apart and run from 20 to 1572.2 px within the
            // item.
            const QPointF at(owner->x() + 20 + i * (1560.0 / 200), y);
            double c = 0;
            // The extra update() asks for a frame even if a move changes nothing visible, so there
            // is one to wait for.
            wall << frameAfter(w, [&] {
                sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
                w->update();
            }, &c);
            cpu << c;
        }
        // Parks the pointer in the far corner, outside the items, so that the next measurement
        // starts from the resting state.
        sendMouse(w, QEvent::MouseMove, QPointF(1690, 890), Qt::NoButton, Qt::NoButton);
        settleFrames(w);
        return { statsOf(wall), statsOf(cpu) };
    }

    // The offset change to the frame that shows it, `n` times.
    Stats offsetFrames(QQuickItem *owner, int n)
    {
        // No update() is needed here because a new offset makes the ruler repaint. Starting at 3.1
        // makes the first write differ from the 7292.7 left by the paint loop.
        QList<double> times;
        for (int i = 0; i < n; ++i)
            times << frameAfter(m_window.get(), [&] { owner->setProperty("rulerOffset", 3.1 + i * 7.3); });
        return statsOf(times);
    }

    // 200 hover moves across the row at height `y`, each timed alone (no
    // frame between them, so the animations stand still).
    Timing hoverMoves(QQuickItem *owner, double y)
    {
        QQuickWindow *w = m_window.get();
        sendMouse(w, QEvent::MouseMove, QPointF(5, y), Qt::NoButton, Qt::NoButton);
        const Timing t = timeEach(200, [&](int i) {
            sendMouse(w, QEvent::MouseMove, QPointF(owner->x() + 20 + i * (1560.0 / 200), y), Qt::NoButton, Qt::NoButton);
        });
        // The component exposes the pointer as mouseX and the peer as mx. After 200 moves it
        // should read 20 + 199 * 7.8 = 1572.2; a mismatch only warns, and the figures are still
        // returned. The value must be read before the pointer is parked, since leaving sets the
        // peer's mx to -999.
        const QVariant mx = owner->property("mouseX").isValid() ? owner->property("mouseX") : owner->property("mx");
        if (qAbs(mx.toDouble() - (20 + 199 * (1560.0 / 200))) > 1e-6)
            qWarning("the hover did not reach %s: %f", owner->metaObject()->className(), mx.toDouble());
        sendMouse(w, QEvent::MouseMove, QPointF(1690, 890), Qt::NoButton, Qt::NoButton);
        settleFrames(w);
        return t;
    }

    // Press at `at`, `n` moves 0..120 px right and back, release.
    Timing drag(QPointF at, int n)
    {
        QQuickWindow *w = m_window.get();
        sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        const Timing t = timeEach(n, [&](int i) {
            // A triangle wave: step 119 gives 119, step 120 gives 120 and step 121 gives 119
            // again. Neighbouring moves thus differ by 1 px and none repeats the position before
            // it; the added half pixel sets even the first apart from the press.
            const double dx = (i % 240) < 120 ? (i % 240) : 240 - (i % 240);
            sendMouse(w, QEvent::MouseMove, at + QPointF(dx + 0.5, 0), Qt::NoButton, Qt::LeftButton);
        });
        sendMouse(w, QEvent::MouseButtonRelease, at + QPointF(40, 0), Qt::LeftButton, Qt::NoButton);
        settleFrames(w);
        return t;
    }

    // `step` may send a wheel event or write the peer's transforms directly, so both are timed to
    // their frame in the same way.
    Stats wheelFrames(int n, const std::function<void(int)> &step)
    {
        QList<double> times;
        for (int i = 0; i < n; ++i)
            times << frameAfter(m_window.get(), [&] { step(i); m_window->update(); });
        return statsOf(times);
    }

    // Over `frames` frames, each after `change(i)`: the time of one emission
    // of `animation`'s trigger, which runs its handler as a frame does.
    Timing perFrame(int frames, const std::function<void(int)> &change, QObject *animation)
    {
        QList<double> wall;
        QList<double> cpu;
        for (int i = 0; i < frames; ++i) {
            // The change and a whole frame come first and are not timed, so the handler finds the
            // geometry already up to date. Only the emission after them is measured.
            change(i);
            frameAfter(m_window.get(), [&] { m_window->update(); });
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            QMetaObject::invokeMethod(animation, "triggered");
            wall << t.nsecsElapsed() / 1e6;
            cpu << threadCpuMs() - c0;
        }
        return { statsOf(wall), statsOf(cpu) };
    }

    // Declared before the window so that it is destroyed after it; the items made in the slots
    // depend on the engine too.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

namespace {
// At file scope, so the address handed to runQuickBench() stays valid for as long as the program
// runs.
QString g_root;
}

int main(int argc, char *argv[])
{
    return runQuickBench<BenchCanvas>(argc, argv, QStringLiteral(VORLA_BUILD_DIR), QStringLiteral("canvas"), &g_root);
}

#include "bench_canvas.moc"
