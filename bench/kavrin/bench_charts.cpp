// The charts under the offscreen platform with the software scene graph, each
// beside a bare peer measured in the same run: a plain Canvas drawing the same
// marks, a bare script loop, a Repeater of plain Rectangles. Figures run from
// the assignment of the data to the first frame after it; the GUI thread's
// CPU time is given beside the wall time.
//
//   build/bench/kavrin/bench_kavrin_charts                 all of them
//   build/bench/kavrin/bench_kavrin_charts barChart        one of them
#include "benchsupport.h"
#include "libraryfonts.h"
#include "quickbench.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>

namespace {
// The data the charts and their peers get, made in the engine: `make(n, seed)`
// leaves fresh arrays in the harness (one of the makers below, put in at %1),
// `assign()` hands them to the item.
const char *kCategories = R"(
    property var vals: []
    property var labels: []
    function make(n, seed) {
        const v = new Array(n), l = new Array(n)
        for (let i = 0; i < n; ++i) { v[i] = (i * 7919 + seed) % 1000; l[i] = "c" + i }
        vals = v; labels = l
    }
)";

const char *kWave = R"(
    property var vals: []
    function make(n, seed) {
        const v = new Array(n)
        for (let i = 0; i < n; ++i) v[i] = 500 + 400 * Math.sin((i + seed) / 300) + (i * 7919 + seed) % 40
        vals = v
    }
)";

const char *kPoints = R"(
    property var pts: []
    function make(n, seed) {
        const p = new Array(n)
        for (let i = 0; i < n; ++i) p[i] = { x: (i * 7919 + seed) % 1000, y: (i * 104729 + seed) % 777 }
        pts = p
    }
)";

const char *kBarChart = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 400
%1
    function assign() { chart.series = [{ label: "y", color: Theme.primary, values: vals }]; chart.xLabels = labels }
    BarChart { id: chart; anchors.fill: parent; showLegend: false }
}
)";

// The same rectangles, gridlines and labels on a plain Canvas.
const char *kBarPeer = R"(
import QtQuick
Item {
    width: 1200; height: 400
%1
    function assign() { canvas.values = vals; canvas.names = labels }
    Canvas {
        id: canvas
        anchors.fill: parent
        property var values: []
        property var names: []
        onNamesChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            let max = 1
            for (const v of values) max = Math.max(max, v)
            const pw = width - 60, ph = height - 40, gw = pw / values.length
            ctx.font = "10px 'Inter Variable'"
            ctx.strokeStyle = "#dddddd"
            ctx.fillStyle = "#999999"
            ctx.textAlign = "right"
            for (let g = 0; g <= 4; ++g) {
                const y = 12 + ph - g / 4 * ph
                ctx.beginPath(); ctx.moveTo(44, y); ctx.lineTo(44 + pw, y); ctx.stroke()
                ctx.fillText(String(g / 4 * max), 40, y + 4)
            }
            ctx.fillStyle = "#3366ff"
            for (let i = 0; i < values.length; ++i) {
                const h = values[i] / max * ph
                ctx.fillRect(44 + i * gw + gw * 0.15, 12 + ph - h, Math.max(1, gw * 0.6), h)
            }
            ctx.fillStyle = "#999999"
            ctx.textAlign = "center"
            for (let i = 0; i < names.length; ++i)
                ctx.fillText(names[i], 44 + i * gw + gw / 2, 12 + ph + 16)
        }
    }
}
)";

const char *kAreaChart = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 400
%1
    function assign() { chart.series = [{ label: "y", color: Theme.primary, values: vals }] }
    AreaChart { id: chart; anchors.fill: parent; showLegend: false }
}
)";

const char *kAreaPeer = R"(
import QtQuick
Item {
    width: 1200; height: 400
%1
    function assign() { canvas.values = vals }
    Canvas {
        id: canvas
        anchors.fill: parent
        property var values: []
        onValuesChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            let max = 1
            for (const v of values) max = Math.max(max, v)
            const n = values.length, pw = width - 60, ph = height - 24
            const x = i => 44 + i / (n - 1) * pw
            const y = v => 12 + ph - v / max * ph
            ctx.beginPath()
            ctx.moveTo(x(0), y(values[0]))
            for (let i = 1; i < n; ++i) ctx.lineTo(x(i), y(values[i]))
            ctx.lineTo(x(n - 1), 12 + ph); ctx.lineTo(x(0), 12 + ph); ctx.closePath()
            ctx.fillStyle = Qt.rgba(0.2, 0.4, 1, 0.25)
            ctx.fill()
            ctx.beginPath()
            ctx.moveTo(x(0), y(values[0]))
            for (let i = 1; i < n; ++i) ctx.lineTo(x(i), y(values[i]))
            ctx.lineWidth = 2
            ctx.strokeStyle = "#3366ff"
            ctx.stroke()
        }
    }
}
)";

const char *kScatter = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 400
%1
    function assign() { chart.series = [{ label: "y", color: Theme.primary, points: pts }] }
    ScatterPlot { id: chart; anchors.fill: parent; showLegend: false }
}
)";

const char *kScatterPeer = R"(
import QtQuick
Item {
    width: 1200; height: 400
%1
    function assign() { canvas.points = pts }
    Canvas {
        id: canvas
        anchors.fill: parent
        property var points: []
        onPointsChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            let x0 = Infinity, x1 = -Infinity, y0 = Infinity, y1 = -Infinity
            for (const p of points) { x0 = Math.min(x0, p.x); x1 = Math.max(x1, p.x); y0 = Math.min(y0, p.y); y1 = Math.max(y1, p.y) }
            const pw = width - 60, ph = height - 36
            ctx.fillStyle = Qt.rgba(0.2, 0.4, 1, 0.75)
            ctx.strokeStyle = "#3366ff"
            for (const p of points) {
                ctx.beginPath()
                ctx.arc(44 + (p.x - x0) / (x1 - x0) * pw, 12 + ph - (p.y - y0) / (y1 - y0) * ph, 4, 0, 2 * Math.PI)
                ctx.fill()
                ctx.stroke()
            }
        }
    }
}
)";

// Binning: the chart's bins against the same loop written out bare.
const char *kHistogram = R"(
import QtQuick
import Kavrin
Item {
    width: 400; height: 240
    property var vals: []
    function make(n, seed) {
        const v = new Array(n)
        for (let i = 0; i < n; ++i) v[i] = ((i * 7919 + seed) % 100003) / 7.0
        vals = v
    }
    function assign() { chart.values = vals; return chart._maxCount }
    function peer() {
        const v = vals, bins = 12
        let min = v[0], max = v[0]
        for (let i = 1; i < v.length; ++i) { if (v[i] < min) min = v[i]; else if (v[i] > max) max = v[i] }
        const w = (max - min) / bins || 1
        const counts = new Array(bins).fill(0)
        for (let i = 0; i < v.length; ++i) counts[Math.min(bins - 1, Math.floor((v[i] - min) / w))] += 1
        let m = 1
        for (const c of counts) m = Math.max(m, c)
        return m
    }
    Histogram { id: chart; anchors.fill: parent; bins: 12 }
}
)";

const char *kGraph = R"(
import QtQuick
import Kavrin
Item {
    width: 1000; height: 680
    function make(n, m) {
        const nodes = [], edges = []
        for (let i = 0; i < n; ++i) nodes.push({ id: i, label: "t" + i })
        for (let k = 0; k < m; ++k) edges.push({ source: (k * 7) % n, target: (k * 13 + 1) % n })
        graph.nodes = nodes
        graph.edges = edges
    }
    function step() { graph._stepped(graph.nodePos) }
    function tick() { graph._relax() }
    NetworkGraph { id: graph; objectName: "graph"; anchors.fill: parent; nodeRadius: 18 }
}
)";

const char *kSparklines = R"(
import QtQuick
import Kavrin
Row {
    property int seed: 0
    function assign() {
        seed += 1
        for (let s = 0; s < 8; ++s) {
            const v = new Array(40)
            for (let i = 0; i < 40; ++i) v[i] = (i * 31 + s * 7 + seed) % 17
            rep.itemAt(s).values = v
        }
    }
    // The peer: a frame for one changed Rectangle of the same row.
    function touch() { dot.on = !dot.on }
    Rectangle { id: dot; property bool on: false; width: 2; height: 2; color: on ? "black" : "white" }
    Repeater { id: rep; model: 8; delegate: Sparkline {} }
}
)";

const char *kTreeMap = R"(
import QtQuick
import Kavrin
TreeMap {
    width: 900; height: 600
    nodes: { const a = []; for (let i = 0; i < 1000; ++i) a.push({ label: "n" + i, value: 1 + (i * 7919) % 500 }); return a }
}
)";

const char *kTreePeer = R"(
import QtQuick
Item {
    width: 900; height: 600
    Repeater {
        model: 1000
        delegate: Rectangle {
            required property int index
            x: (index % 40) * 22; y: Math.floor(index / 40) * 24; width: 20; height: 22
            color: "#3366ff"; radius: 4
        }
    }
}
)";

struct Timing
{
    double wall = 0;
    double cpu = 0;
};

void report(const char *what, const Timing &t, double target)
{
    qInfo("%-56s %9.2f ms wall, %9.2f ms cpu (target <= %.0f ms: %s)", what, t.wall, t.cpu, target,
          qMin(t.wall, t.cpu) <= target ? "met" : "MISSED");
}

void reportOnly(const char *what, const Timing &t)
{
    qInfo("%-56s %9.2f ms wall, %9.2f ms cpu (reported)", what, t.wall, t.cpu);
}

void ratio(const char *what, const Timing &ours, const Timing &peer, double target)
{
    const double r = ours.cpu / qMax(peer.cpu, 0.001);
    if (target > 0)
        qInfo("%-56s %9.2f x cpu, %.2f x wall (target <= %.1f x: %s)", what, r, ours.wall / qMax(peer.wall, 0.001),
              target, r <= target ? "met" : "MISSED");
    else
        qInfo("%-56s %9.2f x cpu, %.2f x wall (reported)", what, r, ours.wall / qMax(peer.wall, 0.001));
}
} // namespace

class BenchCharts : public QObject
{
    Q_OBJECT

private:
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;

    std::unique_ptr<QQuickItem> item(const char *source, const char *maker = nullptr)
    {
        QString qml = QString::fromUtf8(source);
        if (maker)
            qml = qml.arg(QString::fromUtf8(maker));
        return std::unique_ptr<QQuickItem>(makeItem(m_engine, m_window.get(), qml));
    }

    void settle()
    {
        settleEvents();
        for (int i = 0; i < 2; ++i) {
            m_window->update();
            frameAfter(m_window.get(), [] {});
        }
    }

    // Assignment of n fresh data points to the frame that shows them, the
    // medians of `runs`; the data are made outside the measured time.
    Timing assignToFrame(QQuickItem *harness, int n, int runs)
    {
        QList<double> walls, cpus;
        for (int run = 0; run < runs + 1; ++run) {
            QMetaObject::invokeMethod(harness, "make", Q_ARG(QVariant, n), Q_ARG(QVariant, run));
            settle();
            double cpu = 0;
            const double wall = frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(harness, "assign"); }, &cpu);
            if (run > 0) {
                walls << wall;
                cpus << cpu;
            }
        }
        return {statsOf(walls).median, statsOf(cpus).median};
    }

    // A call into the harness, timed alone (no frame), medians of `runs`.
    Timing callTimes(QQuickItem *harness, const char *method, int runs)
    {
        QList<double> walls, cpus;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            QMetaObject::invokeMethod(harness, method);
            walls << t.nsecsElapsed() / 1e6;
            cpus << threadCpuMs() - c0;
        }
        return {statsOf(walls).median, statsOf(cpus).median};
    }

    // A call into the harness up to the frame after it, medians of `runs`.
    Timing callToFrame(QQuickItem *harness, const char *method, int runs)
    {
        QList<double> walls, cpus;
        for (int i = 0; i < runs; ++i) {
            settle();
            double cpu = 0;
            walls << frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(harness, method); }, &cpu);
            cpus << cpu;
        }
        return {statsOf(walls).median, statsOf(cpus).median};
    }

private slots:
    void initTestCase()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1300, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void barChart()
    {
        bool met = true;
        for (int n : {1000, 10000, 100000}) {
            const int runs = n >= 100000 ? 3 : 7;
            auto chart = item(kBarChart, kCategories);
            QVERIFY(chart);
            const Timing ours = assignToFrame(chart.get(), n, runs);
            chart.reset();
            auto peer = item(kBarPeer, kCategories);
            QVERIFY(peer);
            const Timing bare = assignToFrame(peer.get(), n, runs);
            peer.reset();
            const QByteArray what = QByteArray("BarChart, 1200x400, labels, ") + QByteArray::number(n) + " categories";
            if (n == 10000) {
                report(what.constData(), ours, 50);
                ratio("    BarChart / bare Canvas", ours, bare, 1.5);
                met &= qMin(ours.wall, ours.cpu) <= 50 && ours.cpu / bare.cpu <= 1.5;
            } else {
                reportOnly(what.constData(), ours);
                ratio("    BarChart / bare Canvas", ours, bare, 0);
            }
            reportOnly("    bare Canvas (peer)", bare);
        }
        QVERIFY(met);
    }

    void areaAndScatter()
    {
        struct Case { const char *what; const char *ours; const char *peer; const char *maker; double target; };
        const Case cases[] = {{"AreaChart, 10000 points", kAreaChart, kAreaPeer, kWave, 50},
                              {"ScatterPlot, 10000 points", kScatter, kScatterPeer, kPoints, 100}};
        bool met = true;
        for (const Case &c : cases) {
            auto chart = item(c.ours, c.maker);
            QVERIFY(chart);
            const Timing ours = assignToFrame(chart.get(), 10000, 7);
            chart.reset();
            auto peer = item(c.peer, c.maker);
            QVERIFY(peer);
            const Timing bare = assignToFrame(peer.get(), 10000, 7);
            peer.reset();
            report(c.what, ours, c.target);
            reportOnly("    bare Canvas (peer)", bare);
            ratio("    chart / bare Canvas", ours, bare, 0);
            met &= qMin(ours.wall, ours.cpu) <= c.target;
        }
        QVERIFY(met);
    }

    void histogram()
    {
        auto chart = item(kHistogram);
        QVERIFY(chart);
        QMetaObject::invokeMethod(chart.get(), "make", Q_ARG(QVariant, 500000), Q_ARG(QVariant, 1));
        callTimes(chart.get(), "peer", 1);
        const Timing bare = callTimes(chart.get(), "peer", 7);
        QList<double> walls, cpus;
        for (int run = 0; run < 7; ++run) {
            QMetaObject::invokeMethod(chart.get(), "make", Q_ARG(QVariant, 500000), Q_ARG(QVariant, run + 2));
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            QMetaObject::invokeMethod(chart.get(), "assign");
            walls << t.nsecsElapsed() / 1e6;
            cpus << threadCpuMs() - c0;
        }
        const Timing ours {statsOf(walls).median, statsOf(cpus).median};
        report("Histogram, binning 500000 values", ours, 50);
        reportOnly("    bare script loop (peer)", bare);
        ratio("    Histogram / bare loop", ours, bare, 0);
        QVERIFY(qMin(ours.wall, ours.cpu) <= 50);
    }

    void networkGraph()
    {
        auto graph = item(kGraph);
        QVERIFY(graph);
        QMetaObject::invokeMethod(graph.get(), "make", Q_ARG(QVariant, 150), Q_ARG(QVariant, 300));
        settle();
        const Timing step = callTimes(graph.get(), "step", 31);
        const Timing tick = callToFrame(graph.get(), "tick", 21);
        report("NetworkGraph, 150 nodes / 300 edges: one step", step, 2);
        report("NetworkGraph, 150 nodes / 300 edges: step, items, edges to frame", tick, 16);
        QMetaObject::invokeMethod(graph.get(), "make", Q_ARG(QVariant, 1000), Q_ARG(QVariant, 2000));
        settle();
        reportOnly("NetworkGraph, 1000 nodes / 2000 edges: one step", callTimes(graph.get(), "step", 5));
        QVERIFY(qMin(step.wall, step.cpu) <= 2);
        QVERIFY(qMin(tick.wall, tick.cpu) <= 16);
    }

    void treeMap()
    {
        firstFrame(m_engine, m_window.get(), kTreeMap, 1);
        const FirstFrame ours = firstFrame(m_engine, m_window.get(), kTreeMap, 5);
        firstFrame(m_engine, m_window.get(), kTreePeer, 1);
        const FirstFrame bare = firstFrame(m_engine, m_window.get(), kTreePeer, 5);
        QVERIFY(ours.ms >= 0 && bare.ms >= 0);
        reportOnly("TreeMap, 1000 nodes to the first frame", {ours.ms, ours.cpuMs});
        reportOnly("    Repeater of 1000 Rectangles (peer)", {bare.ms, bare.cpuMs});
        ratio("    TreeMap / Repeater", {ours.ms, ours.cpuMs}, {bare.ms, bare.cpuMs}, 0);
    }

    void sparklines()
    {
        auto row = item(kSparklines);
        QVERIFY(row);
        settle();
        const Timing t = callToFrame(row.get(), "assign", 11);
        const Timing bare = callToFrame(row.get(), "touch", 11);
        report("Sparkline, 8 x 40 values at once to the frame", t, 5);
        reportOnly("    one changed Rectangle to the frame (peer)", bare);
        ratio("    Sparklines / bare frame", t, bare, 0);
        QVERIFY(qMin(t.wall, t.cpu) <= 5);
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    LibraryFonts::registerAll();
    BenchCharts bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_charts.moc"
