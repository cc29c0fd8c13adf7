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
#include "quickbenchmain.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtTest>

#include <string>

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

// A sine between 100 and 900 with 0 to 39 of jitter on top, so every value lies in 100 to 939 and
// the curve has both a broad shape and detail inside one pixel column. One wave takes about 1885
// points (2 pi * 300). The seed shifts wave and jitter, so each run gets different values.
const char *kWave = R"(
    property var vals: []
    function make(n, seed) {
        const v = new Array(n)
        for (let i = 0; i < n; ++i) v[i] = 500 + 400 * Math.sin((i + seed) / 300) + (i * 7919 + seed) % 40
        vals = v
    }
)";

// Integer points in x 0..999 and y 0..776. x depends on i modulo 1000 and y on i modulo 777, and
// these share no factor, so a pair comes back only after 777,000 points: the 100,000 of the
// largest case are all distinct places, not repeats of one another.
const char *kPoints = R"(
    property var pts: []
    function make(n, seed) {
        const p = new Array(n)
        for (let i = 0; i < n; ++i) p[i] = { x: (i * 7919 + seed) % 1000, y: (i * 104729 + seed) % 777 }
        pts = p
    }
)";

// item() puts the maker at %1, so vals, labels and make() become members of this root Item.
// assign() sets values and labels in one call, so both changes fall into the same measured
// stretch.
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

// A plain Canvas with the bar chart's gridlines; the peers below draw its
// bars and labels.
const char *kBarPeerHead = R"(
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
            const n = values.length, pw = width - 60, ph = height - 40, gw = pw / n
            ctx.font = "10px 'Inter'"
            ctx.strokeStyle = "#dddddd"
            ctx.fillStyle = "#999999"
            ctx.textAlign = "right"
            for (let g = 0; g <= 4; ++g) {
                const y = 12 + ph - g / 4 * ph
                ctx.beginPath(); ctx.moveTo(44, y); ctx.lineTo(44 + pw, y); ctx.stroke()
                ctx.fillText(String(g / 4 * max), 40, y + 4)
            }
)";
// Closes the onPaint block, the Canvas and the Item that the head leaves open, so the text put
// between the two runs inside onPaint with ctx, max, n, pw, ph and gw in scope. The repaint hangs
// on names alone: assign() must go on setting names after values, or the change would be signalled
// while the old values still stand.
const char *kBarPeerTail = R"(        }
    }
}
)";

// The same rectangles, gridlines and labels.
const std::string kBarPeer = std::string(kBarPeerHead) + R"(            ctx.fillStyle = "#3366ff"
            for (let i = 0; i < values.length; ++i) {
                const h = values[i] / max * ph
                ctx.fillRect(44 + i * gw + gw * 0.15, 12 + ph - h, Math.max(1, gw * 0.6), h)
            }
            ctx.fillStyle = "#999999"
            ctx.textAlign = "center"
            for (let i = 0; i < names.length; ++i)
                ctx.fillText(names[i], 44 + i * gw + gw / 2, 12 + ph + 16)
)" + kBarPeerTail;

// Takes kWave, which makes no labels, so only the series is assigned. The same text serves 10,000
// points in areaAndScatter() and 100,000 in areaLarge(), each time with another peer.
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

// The same area drawn through the lowest and highest value of each pixel
// column only, written for 100,000 points as a careful host would.
const char *kAreaPeerHead = R"(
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
)";
// Closes onPaint, Canvas and Item again. The area head works out only max, which starts at 1 so
// that a division by it holds for empty or all-zero data; n, the plot size and the scales are left
// to the text put in between, which has to declare n and cols before it includes kColumnExtremes.
const char *kAreaPeerTail = R"(        }
    }
}
)";

// The lowest and highest of `values` in each of `cols` pixel columns.
const char *kColumnExtremes = R"(            const lo = new Array(cols).fill(Infinity), hi = new Array(cols).fill(-Infinity)
            for (let i = 0; i < n; ++i) {
                const c = Math.min(cols - 1, Math.floor(i / (n - 1) * cols))
                const v = values[i]
                if (v < lo[c]) lo[c] = v
                if (v > hi[c]) hi[c] = v
            }
)";

// In a 1200 x 400 item pw is 1140, so 100,000 values fall into 1140 columns of about 88 each and
// the path has 2280 vertices. The last value gives floor(1 * 1140) = 1140, which the clamp in
// kColumnExtremes takes back to column 1139. With fewer values than columns some columns would
// stay at Infinity, so this body suits long series only. line() runs twice: once closed along the
// baseline for the fill, once open so that the stroke leaves out the sides and the bottom.
const std::string kAreaDecimatedPeer = std::string(kAreaPeerHead) + R"(            const n = values.length, pw = width - 60, ph = height - 24, cols = Math.ceil(pw)
            const y = v => 12 + ph - v / max * ph
)" + kColumnExtremes + R"(            const line = () => {
                for (let c = 0; c < cols; ++c) {
                    if (c === 0) ctx.moveTo(44, y(lo[0])); else ctx.lineTo(44 + c, y(lo[c]))
                    ctx.lineTo(44 + c, y(hi[c]))
                }
            }
            ctx.beginPath(); line()
            ctx.lineTo(44 + pw, 12 + ph); ctx.lineTo(44, 12 + ph); ctx.closePath()
            ctx.fillStyle = Qt.rgba(0.2, 0.4, 1, 0.25)
            ctx.fill()
            ctx.beginPath(); line()
            ctx.lineWidth = 2
            ctx.strokeStyle = "#3366ff"
            ctx.stroke()
)" + kAreaPeerTail;

// Every value becomes a vertex, with nothing reduced. The first lands at x = 44 and the last at 44
// + 1140 = 1184; a value of 0 sits at y = 388 and the maximum at y = 12. The division by n - 1
// needs at least two values. As in the reduced peer, the outline is traced a second time so that
// the baseline is filled to but not stroked.
const std::string kAreaPeer = std::string(kAreaPeerHead) + R"(            const n = values.length, pw = width - 60, ph = height - 24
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
)" + kAreaPeerTail;

// 100,000 bars reduced by hand as a careful host would: each pixel column's
// highest and lowest bar across the column, and its last label.
const std::string kBarDecimatedPeer = std::string(kBarPeerHead) + R"(            const cols = Math.ceil(pw)
            const lo = new Array(cols).fill(-1), hi = new Array(cols).fill(-1)
            for (let i = 0; i < n; ++i) {
                const c = Math.min(cols - 1, Math.floor(i * cols / n))
                if (lo[c] < 0 || values[i] < values[lo[c]]) lo[c] = i
                if (hi[c] < 0 || values[i] > values[hi[c]]) hi[c] = i
            }
            ctx.fillStyle = "#3366ff"
            for (let c = 0; c < cols; ++c) {
                for (const i of [lo[c], hi[c]]) {
                    const h = values[i] / max * ph
                    ctx.fillRect(44 + c, 12 + ph - h, 1, h)
                }
            }
            ctx.fillStyle = "#999999"
            ctx.textAlign = "center"
            for (let i = 0; i < n; ++i)
                if (i === n - 1 || Math.floor(44 + (i + 1.5) * gw) !== Math.floor(44 + (i + 0.5) * gw))
                    ctx.fillText(names[i], 44 + i * gw + gw / 2, 12 + ph + 16)
)" + kBarPeerTail;

// Also the raw text of kBubbles below, which swaps the first "ScatterPlot" it finds for another
// type. Keep that word out of anything placed before the element itself.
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

// Both axes are stretched over the data's own bounds, so the points must differ in x and in y or
// the division gives no number. Each point is a path of its own, filled and then stroked:
// translucent discs that overlap darken one another, which a single path filled once for all
// points would not show.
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

// 100,000 points reduced by hand: the first of each cell of a pixel grid,
// the cells doubling until no more than 10,000 remain.
const char *kScatterDecimatedPeer = R"(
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
            const xs = p => (p.x - x0) / (x1 - x0) * pw, ys = p => ph - (p.y - y0) / (y1 - y0) * ph
            let kept = points
            for (let cell = 1; kept.length > 10000; cell *= 2) {
                const gw = Math.ceil(pw / cell) + 1, taken = new Uint8Array(gw * (Math.ceil(ph / cell) + 1))
                const next = []
                for (const p of kept) {
                    const at = Math.floor(ys(p) / cell) * gw + Math.floor(xs(p) / cell)
                    if (!taken[at]) { taken[at] = 1; next.push(p) }
                }
                kept = next
            }
            ctx.fillStyle = Qt.rgba(0.2, 0.4, 1, 0.75)
            ctx.strokeStyle = "#3366ff"
            for (const p of kept) {
                ctx.beginPath()
                ctx.arc(44 + xs(p), 12 + ys(p), 4, 0, 2 * Math.PI)
                ctx.fill()
                ctx.stroke()
            }
        }
    }
}
)";

// maxPoints equals the 100,000 readings that largeSeries() assigns, so raise the two together. The
// grid is off because the peer, kAreaDecimatedPeer, draws an area and its line but no gridlines.
const char *kLiveChart = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 400
%1
    function assign() { chart.dataPoints = vals }
    LiveChart { id: chart; anchors.fill: parent; maxPoints: 100000; showGrid: false }
}
)";

// The scatter harness with a bubble chart in its place (a bubble of no
// radius given is drawn 6 px).
const std::string kBubbles = [] {
    // A copy, since kScatter itself must stay as it is for the scatter cases. The result lives in
    // a namespace-scope string, so the c_str() pointers taken in largeSeries() stay valid for the
    // whole run.
    std::string qml = kScatter;
    // 11 is the length of "ScatterPlot" and has to change with the searched word. If the word were
    // not found, find() would give npos and replace() would throw while the globals are being set
    // up, before main() starts.
    qml.replace(qml.find("ScatterPlot"), 11, "BubbleChart");
    return qml;
}();

// Drawn edge to edge with no axis or labels; its peer is kLineDecimatedPeer, which likewise leaves
// no margin and scales from the lowest value to the highest instead of from zero.
const char *kSparkline = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 400
%1
    function assign() { chart.values = vals }
    Sparkline { id: chart; anchors.fill: parent }
}
)";

// The combo chart's line alone, a category (with an empty label) a value.
const char *kComboLine = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 400
%1
    property var blank: vals.map(() => "")
    function assign() { chart.labels = blank; chart.lines = [{ label: "y", values: vals }] }
    ComboChart { id: chart; anchors.fill: parent; showLegend: false }
}
)";

// A line through each pixel column's lowest and highest value, across the
// whole item as a sparkline draws it.
const std::string kLineDecimatedPeer = std::string(kAreaPeerHead) + R"(            const n = values.length, cols = Math.ceil(width)
            let min = Infinity
            for (const v of values) min = Math.min(min, v)
            const y = v => height - (v - min) / (max - min) * height
)" + kColumnExtremes + R"(            ctx.beginPath()
            for (let c = 0; c < cols; ++c) {
                if (c === 0) ctx.moveTo(0, y(lo[0])); else ctx.lineTo(c, y(lo[c]))
                ctx.lineTo(c, y(hi[c]))
            }
            ctx.lineWidth = 1.5
            ctx.strokeStyle = "#3366ff"
            ctx.stroke()
)" + kAreaPeerTail;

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

// Edge k joins (7k) % n to (13k + 1) % n: 0 to 1, 7 to 14, 14 to 27 and so on. Edge k + n is the
// same pair as edge k, so the 300 edges over 150 nodes are 150 pairs, each present twice, and
// neither size used here gives an edge from a node to itself. Nodes are set before the edges that
// name them. step() runs one _stepped() on the current positions and drops its result, while
// tick() goes through _relax().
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

// The seed grows with every assign(), which moves each value by one modulo 17, so no run hands
// over the numbers already shown. The loop bound of 8 has to match the Repeater's model, because
// itemAt() is used without a check. Unlike the harnesses with a make(), the eight arrays of 40 are
// built inside the measured time. touch() flips a colour so that there is always a change to draw.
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

// Values run from 1 to 500 in scattered order. 7919 shares no factor with 500, so over 1000 nodes
// each value comes up exactly twice and the areas differ widely.
const char *kTreeMap = R"(
import QtQuick
import Kavrin
TreeMap {
    width: 900; height: 600
    nodes: { const a = []; for (let i = 0; i < 1000; ++i) a.push({ label: "n" + i, value: 1 + (i * 7919) % 500 }); return a }
}
)";

// 40 columns of 22 px and 25 rows of 24 px: 880 x 600, which puts all 1000 rectangles inside the
// item. Positions come straight from the index, so the peer bears the cost of the items and none
// for a layout.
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


// Part two: grids of cells, a tree of rows, box statistics, canvas paints
// and a flow of words, each with the peer named beside it.
const char *kHeatGrid = R"(
import QtQuick
import Kavrin
HeatMap {
    cellSize: 6; cellGap: 1
    rows: { const r = []; for (let i = 0; i < 100; ++i) { const row = []; for (let j = 0; j < 100; ++j) row.push((i * 7919 + j * 104729) % 100); r.push(row) } return r }
}
)";

// The pitch of 7 px is the heat map's cell of 6 plus its gap of 1, which gives the same 100 x 100
// cells over 700 x 700. The colour depends on the column alone, so 100 colours are shared by
// 10,000 items.
const char *kHeatGridPeer = R"(
import QtQuick
Item {
    width: 700; height: 700
    Repeater {
        model: 10000
        delegate: Rectangle {
            required property int index
            x: (index % 100) * 7; y: Math.floor(index / 100) * 7; width: 6; height: 6; radius: 2
            color: Qt.rgba((index % 100) / 100, 0.5, 0.2, 1)
        }
    }
}
)";

// make() ignores n and fills 401 days itself. Month 9 is October, as script months count from 0;
// day 0 is 2023-10-01 and day 400 is 2024-11-04 (366 days to the next 1 October, then 34), which
// are just the start and end dates given to the chart. Starting at noon keeps setDate() on the
// right calendar day where a clock change removes or repeats an hour around midnight.
const char *kHeatCalendar = R"(
import QtQuick
import Kavrin
Item {
    width: 1000; height: 200
    property var days: ({})
    function make(n, seed) {
        const o = {}
        const d = new Date(2023, 9, 1, 12)
        for (let i = 0; i < 401; ++i) {
            o[Qt.formatDate(d, "yyyy-MM-dd")] = (i * 7919 + seed) % 20
            d.setDate(d.getDate() + 1)
        }
        days = o
    }
    function assign() { chart.heatData = days }
    HeatMap { id: chart; startDate: "2023-10-01"; endDate: "2024-11-04" }
}
)";

// The flat list holds "top", its 1999 leaves and "other": 2001 rows closed, 2002 when "other" is
// open. toggle() therefore finds "other" as the last row when it is closed and as the last but one
// when its child "x" follows it. The comparison is by object identity, which is why the node is
// kept in a property of its own. Adding anything after "other" would break this lookup.
const char *kTreeToggle = R"(
import QtQuick
import Kavrin
Flickable {
    width: 600; height: 700
    contentHeight: tree.implicitHeight
    function make(n, seed) {}
    property var other: ({ label: "other", children: [{ label: "x" }] })
    Component.onCompleted: {
        const kids = []
        for (let i = 0; i < 1999; ++i) kids.push({ label: "leaf " + i })
        tree.treeModel = [{ label: "top", _expanded: true, children: kids }, other]
    }
    function toggle() { tree._click(tree.flatNodes[tree.flatNodes.length - 1].node === other
                                    ? tree.flatNodes[tree.flatNodes.length - 1] : tree.flatNodes[tree.flatNodes.length - 2]) }
    TreeGraph { id: tree; width: 600 }
}
)";

// rows starts empty, so the toggle() on completion goes to 2001 rows, the tree's closed state, and
// the first measured one to 2002. Each call assigns a whole new array, on which the Repeater drops
// all its delegates and makes them again, although only one row differs.
const char *kTreeTogglePeer = R"(
import QtQuick
Flickable {
    width: 600; height: 700
    contentHeight: col.implicitHeight
    property var rows: []
    Component.onCompleted: toggle()
    // 2001 rows, then 2002, as the tree's toggle shows or hides one.
    function toggle() {
        const n = rows.length === 2001 ? 2002 : 2001
        const r = new Array(n)
        for (let i = 0; i < n; ++i) r[i] = { label: "leaf " + i, depth: i === 0 ? 0 : 1 }
        rows = r
    }
    Column {
        id: col
        width: 600
        Repeater {
            model: rows
            delegate: Item {
                required property var modelData
                width: 600; height: 36
                Rectangle { x: 10; width: 1; height: 18; color: "#cccccc" }
                Text { x: modelData.depth * 20 + 4; anchors.verticalCenter: parent.verticalCenter; text: modelData.label
                       textFormat: Text.PlainText; font.pixelSize: 15 }
            }
        }
    }
}
)";

// n is the length of each of the 20 series, not the total. 10007 is a prime above the 10,000
// values used, so no value repeats within a series. repaint() switches between two widths because
// setting the width an item already has signals no change. peer() sorts a slice() of each array,
// since sort() works in place and would leave sorted input for later runs, and it passes a
// comparison because the default order is by text.
const char *kBoxPlot = R"(
import QtQuick
import Kavrin
Item {
    width: 1000; height: 400
    property var made: []
    function make(n, seed) {
        const out = []
        for (let s = 0; s < 20; ++s) {
            const v = new Array(n)
            for (let i = 0; i < n; ++i) v[i] = ((i * 7919 + s * 104729 + seed) % 10007) / 10
            out.push({ label: "s" + s, values: v })
        }
        made = out
    }
    function assign() { chart.series = made }
    function repaint() { chart.width = chart.width === 1000 ? 999 : 1000 }
    function peer() { for (const s of made) s.values.slice().sort((a, b) => a - b) }
    BoxPlot { id: chart; width: 1000; height: 400 }
}
)";

const char *kCanvasCharts = R"(
import QtQuick
import Kavrin
Item {
    width: 1200; height: 800
    function make(n, seed) {}
    Component.onCompleted: {
        const nodes = [], links = []
        for (let i = 0; i < 60; ++i) nodes.push({ id: "n" + i, group: i % 5, label: "node " + i })
        for (let i = 0; i < 200; ++i) {
            const a = (i * 7) % 48
            links.push({ source: "n" + a, target: "n" + (a + 1 + (i % 11)), value: 1 + (i * 13) % 40 })
        }
        sankey.nodes = nodes
        sankey.links = links
        const names = [], rows = []
        for (let i = 0; i < 40; ++i) {
            names.push("v" + i)
            const r = []
            for (let j = 0; j < 40; ++j) r.push(i === j ? 1 : (((i * 31 + j * 17) % 200) - 100) / 100)
            rows.push(r)
        }
        matrix.matrixLabels = names
        matrix.matrixData = rows
        const vals = {}
        const d = new Date()
        for (let i = 0; i < 364; ++i) { vals[Qt.formatDate(d, "yyyy-MM-dd")] = i % 9; d.setDate(d.getDate() - 1) }
        calendar.values = vals
    }
    function sankeyPaint() { sankey.width = sankey.width === 800 ? 799 : 800 }
    function matrixPaint() { matrix.width = matrix.width === 800 ? 799 : 800 }
    function calendarPaint() { calendar.height = calendar.height === 121 ? 120 : 121 }
    SankeyDiagram { id: sankey; width: 800; height: 600 }
    CorrelationMatrix { id: matrix; width: 800; height: 800 }
    CalendarHeatmap { id: calendar; height: 121 }
}
)";

// Weights run from 1 to 100, each given to five of the 500 words, in scattered order.
const char *kWordCloud = R"(
import QtQuick
import Kavrin
WordCloud {
    width: 1200; height: 800
    words: { const w = []; for (let i = 0; i < 500; ++i) w.push({ text: "word" + i, weight: 1 + (i * 7919) % 100 }); return w }
}
)";

// The same 500 texts at 10 to 42 px, placed one after the other by Flow; it pays for making and
// shaping the texts but not for turning weights into sizes.
const char *kWordPeer = R"(
import QtQuick
Flow {
    width: 1200; height: 800
    spacing: 8
    Repeater {
        model: 500
        delegate: Text {
            required property int index
            text: "word" + index
            textFormat: Text.PlainText
            font.pixelSize: 10 + (index * 7919) % 33
        }
    }
}
)";

// Two medians in milliseconds, each taken over its own list, so wall and cpu need not come from
// the same run.
struct Timing
{
    double wall = 0;
    // CPU time of the calling thread, except in canvasCharts(), which fills it with the time of
    // the whole process.
    double cpu = 0;
};

// Prints a verdict but fails nothing: each test repeats the same condition in its own QVERIFY, so
// a changed target has to be changed in both places. The smaller of the two times is judged, so
// that waiting caused by other load on the machine does not count against a chart: with a target
// of 50, 62 ms wall and 41 ms cpu is "met".
void report(const char *what, const Timing &t, double target)
{
    qInfo("%-56s %9.2f ms wall, %9.2f ms cpu (target <= %.0f ms: %s)", what, t.wall, t.cpu, target,
          qMin(t.wall, t.cpu) <= target ? "met" : "MISSED");
}

// For peers and for sizes that have no target.
void reportOnly(const char *what, const Timing &t)
{
    qInfo("%-56s %9.2f ms wall, %9.2f ms cpu (reported)", what, t.wall, t.cpu);
}

// The verdict rests on CPU time alone; the wall ratio is printed beside it. 60 ms against a peer's
// 40 ms gives 1.5, which still meets a target of 1.5. A target of 0 means there is none.
void ratio(const char *what, const Timing &ours, const Timing &peer, double target)
{
    // The floor of 0.001 ms keeps a peer too quick for the clock from causing a division by zero.
    const double r = ours.cpu / qMax(peer.cpu, 0.001);
    if (target > 0)
        qInfo("%-56s %9.2f x cpu, %.2f x wall (target <= %.1f x: %s)", what, r, ours.wall / qMax(peer.wall, 0.001),
              target, r <= target ? "met" : "MISSED");
    else
        qInfo("%-56s %9.2f x cpu, %.2f x wall (reported)", what, r, ours.wall / qMax(peer.wall, 0.001));
}
} // namespace

// Each private slot is one benchmark, run by Qt Test in the order of declaration after
// initTestCase(), or alone when named on the command line, so no slot may lean on what another
// left behind. Chart and peer share the engine and the window; where the peer is an item of its
// own, the chart is destroyed first so that its drawing cannot enter the peer's frames.
class BenchCharts : public QObject
{
    Q_OBJECT

private:
    // Declared before the window and so destroyed after it. The harness items are locals of the
    // slots and are gone before either.
    QQmlEngine m_engine;
    // Null until initTestCase() has run; the helpers below use it without a check.
    std::unique_ptr<QQuickWindow> m_window;

    // Turns a harness text into an item in the window, owned by the caller, whose going out of
    // scope or reset() takes it off the screen. Callers test the result before using it.
    std::unique_ptr<QQuickItem> item(const char *source, const char *maker = nullptr)
    {
        QString qml = QString::fromUtf8(source);
        // arg() is called only for texts that have a place for the maker. It takes any % directly
        // followed by a digit as a place marker, so a remainder in such a text needs a space after
        // the sign, as in "i % 5".
        if (maker)
            qml = qml.arg(QString::fromUtf8(maker));
        return std::unique_ptr<QQuickItem>(makeItem(m_engine, m_window.get(), qml));
    }

    // Brings the window to rest before a measurement: the events already queued are handled, then
    // two frames are drawn, so that work left over from creating items, from make() or from the
    // last run is not charged to the next figure.
    void settle()
    {
        settleEvents();
        for (int i = 0; i < 2; ++i) {
            // The action passed below changes nothing, so the frame to wait for has to be asked
            // for here.
            m_window->update();
            frameAfter(m_window.get(), [] {});
        }
    }

    // Assignment of n fresh data points to the frame that shows them, the
    // medians of `runs`; the data are made outside the measured time.
    Timing assignToFrame(QQuickItem *harness, int n, int runs)
    {
        // Kept as separate lists and sorted out separately, which makes each median independent of
        // the other.
        QList<double> walls, cpus;
        // One run more than asked for: run 0 goes from an empty chart to a full one and warms up
        // caches and script code, and is left out. With runs = 7 there are 8 assignments and 7
        // figures. The run number is also the seed, so each run assigns different data.
        for (int run = 0; run < runs + 1; ++run) {
            // Functions written in QML without types take their arguments as QVariant, so plain
            // ints would not match the method. The result of the call is not looked at.
            QMetaObject::invokeMethod(harness, "make", Q_ARG(QVariant, n), Q_ARG(QVariant, run));
            // Comes after make() so that bindings on the fresh arrays and any frame they ask for
            // are over before the clock starts.
            settle();
            double cpu = 0;
            const double wall = frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(harness, "assign"); }, &cpu);
            if (run > 0) {
                walls << wall;
                cpus << cpu;
            }
        }
        // A median, so that one run disturbed by the system does not move the figure as it would a
        // mean.
        return {statsOf(walls).median, statsOf(cpus).median};
    }

    // A call into the harness, timed alone (no frame), medians of `runs`.
    Timing callTimes(QQuickItem *harness, const char *method, int runs)
    {
        // Every run counts here, including the first; a caller that wants a warm-up makes an extra
        // call before, as histogram() does.
        QList<double> walls, cpus;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer t;
            // Read before the wall clock starts and again after it is read, so the CPU span
            // slightly encloses the wall span.
            const double c0 = threadCpuMs();
            t.start();
            // The harness lives in this thread, so the call is direct and has finished when it
            // returns. Anything the method merely schedules, such as a repaint, lies outside the
            // figure.
            QMetaObject::invokeMethod(harness, method);
            walls << t.nsecsElapsed() / 1e6;
            cpus << threadCpuMs() - c0;
        }
        return {statsOf(walls).median, statsOf(cpus).median};
    }

    // A call into the harness up to the frame after it, medians of `runs`.
    Timing callToFrame(QQuickItem *harness, const char *method, int runs)
    {
        // There is no discarded run, so the median has to absorb a slower first one. The method
        // must change something visible on every call, which is why the harness functions switch
        // between two states or move a seed.
        QList<double> walls, cpus;
        for (int i = 0; i < runs; ++i) {
            // Settles before each run, not just once, because the frame of the previous run may
            // have left work behind.
            settle();
            double cpu = 0;
            walls << frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(harness, method); }, &cpu);
            cpus << cpu;
        }
        return {statsOf(walls).median, statsOf(cpus).median};
    }

    // An item and its peer each to their first frame, after one warm-up
    // each: medians of five, { ours, peer }; false when one never showed.
    bool firstFrames(const char *ours, const char *peer, Timing &o, Timing &b)
    {
        // The result is dropped: this run pays for what only the first use costs, such as loading
        // types, so that the five that follow compare like with like. The peer gets the same
        // treatment below.
        firstFrame(m_engine, m_window.get(), ours, 1);
        const FirstFrame f = firstFrame(m_engine, m_window.get(), ours, 5);
        firstFrame(m_engine, m_window.get(), peer, 1);
        const FirstFrame g = firstFrame(m_engine, m_window.get(), peer, 5);
        // Both are filled in even when the function returns false, so the caller has to check the
        // result before it uses them.
        o = {f.ms, f.cpuMs};
        b = {g.ms, g.cpuMs};
        // A negative time is how a frame that never came is told from a very quick one.
        return f.ms >= 0 && g.ms >= 0;
    }

private slots:
    void initTestCase()
    {
        // The resource path under which Qt's build puts QML modules; it has to be known to the
        // engine before the first harness with "import Kavrin" is loaded.
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window = std::make_unique<QQuickWindow>();
        // Large enough for the biggest harness, 1200 x 800, so no chart is cut off by the window's
        // edge.
        m_window->resize(1300, 800);
        m_window->show();
        // Until the window is exposed the scene graph draws no frames, and every later wait for
        // one depends on that.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void barChart()
    {
        // Failures are gathered here and checked after the loop, so a miss at one size does not
        // keep the others from being measured and printed.
        bool met = true;
        for (int n : {1000, 10000, 100000}) {
            // Three runs at the largest size keep the time bearable, since each is repeated for
            // the peer; the smaller sizes take seven.
            const int runs = n >= 100000 ? 3 : 7;
            auto chart = item(kBarChart, kCategories);
            QVERIFY(chart);
            const Timing ours = assignToFrame(chart.get(), n, runs);
            // Off the window before the peer is made, or the peer's frames would include the
            // chart.
            chart.reset();
            auto peer = item(kBarPeer.c_str(), kCategories);
            QVERIFY(peer);
            const Timing bare = assignToFrame(peer.get(), n, runs);
            peer.reset();
            // A named QByteArray, because the constData() pointers used below are valid only as
            // long as it lives.
            const QByteArray what = QByteArray("BarChart, 1200x400, labels, ") + QByteArray::number(n) + " categories";
            // Only 10,000 categories carry targets: 50 ms, and 1.5 times the peer's CPU time. The
            // other two sizes are printed to show how the cost grows and cannot fail the test.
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
        // The pointers refer to namespace-scope texts, so a case owns nothing.
        struct Case { const char *what; const char *ours; const char *peer; const char *maker; double target; };
        const Case cases[] = {{"AreaChart, 10000 points", kAreaChart, kAreaPeer.c_str(), kWave, 50},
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
            // Only the chart's own time is judged; the ratio to the peer is printed without a
            // target, because this peer draws every point as it is given.
            met &= qMin(ours.wall, ours.cpu) <= c.target;
        }
        QVERIFY(met);
    }

    // 100,000 points to the frame against the area drawn through each pixel
    // column's lowest and highest value.
    void areaLarge()
    {
        // Five counted runs of 100,000 points for each side. The 1.5 below decides the printed
        // verdict only; the test fails solely when an item could not be made.
        auto chart = item(kAreaChart, kWave);
        QVERIFY(chart);
        const Timing ours = assignToFrame(chart.get(), 100000, 5);
        chart.reset();
        auto peer = item(kAreaDecimatedPeer.c_str(), kWave);
        QVERIFY(peer);
        const Timing bare = assignToFrame(peer.get(), 100000, 5);
        peer.reset();
        reportOnly("AreaChart, 100000 points", ours);
        reportOnly("    decimated Canvas (peer)", bare);
        ratio("    AreaChart / decimated Canvas", ours, bare, 1.5);
    }

    // 100,000 points to the frame against a bare Canvas that reduces them by
    // the same rule itself.
    void largeSeries()
    {
        struct Case { const char *what; const char *ours; const char *peer; const char *maker; };
        // Each chart is paired with the peer whose drawing is nearest: the live chart and the
        // combo line with the reduced area, the bubbles with the reduced scatter. Chart and peer
        // get the same maker and so the same data. The combo chart's empty labels are a binding on
        // vals, so they are made anew in make(), outside the measured time.
        const Case cases[] = {
            {"BarChart, 100000 categories", kBarChart, kBarDecimatedPeer.c_str(), kCategories},
            {"ScatterPlot, 100000 points", kScatter, kScatterDecimatedPeer, kPoints},
            {"LiveChart, 100000 readings", kLiveChart, kAreaDecimatedPeer.c_str(), kWave},
            {"ComboChart line, 100000 categories", kComboLine, kAreaDecimatedPeer.c_str(), kWave},
            {"Sparkline, 100000 values", kSparkline, kLineDecimatedPeer.c_str(), kWave},
            {"BubbleChart, 100000 points", kBubbles.c_str(), kScatterDecimatedPeer, kPoints}};
        bool met = true;
        for (const Case &c : cases) {
            auto chart = item(c.ours, c.maker);
            QVERIFY(chart);
            const Timing ours = assignToFrame(chart.get(), 100000, 5);
            chart.reset();
            auto peer = item(c.peer, c.maker);
            QVERIFY(peer);
            const Timing bare = assignToFrame(peer.get(), 100000, 5);
            peer.reset();
            reportOnly(c.what, ours);
            reportOnly("    decimated bare Canvas (peer)", bare);
            ratio("    chart / decimated Canvas", ours, bare, 1.5);
            // The condition that ratio() prints, with the same floor, here deciding the test.
            // There is no limit in milliseconds: a slow machine slows both sides.
            met &= ours.cpu / qMax(bare.cpu, 0.001) <= 1.5;
        }
        QVERIFY(met);
    }

    void histogram()
    {
        // No maker is passed, since this harness has its own make() and no %1.
        auto chart = item(kHistogram);
        QVERIFY(chart);
        // Gives the peer its data: 500,000 values between 0 and about 14,286, binned anew on every
        // call of peer().
        QMetaObject::invokeMethod(chart.get(), "make", Q_ARG(QVariant, 500000), Q_ARG(QVariant, 1));
        // One warm-up of the bare loop, its figure dropped, so that the seven below run on script
        // code already in use.
        callTimes(chart.get(), "peer", 1);
        const Timing bare = callTimes(chart.get(), "peer", 7);
        QList<double> walls, cpus;
        for (int run = 0; run < 7; ++run) {
            // Seeds 2 to 8, so each assignment is a new array with other values than the peer's
            // seed 1. It is made before the clocks start, which is why callTimes() cannot be used
            // for this side.
            QMetaObject::invokeMethod(chart.get(), "make", Q_ARG(QVariant, 500000), Q_ARG(QVariant, run + 2));
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            // assign() also reads the chart's _maxCount before it returns, so the count the chart
            // gives for the new values belongs to the timed call. No frame is waited for, as with
            // the bare loop.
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
        // For this harness the two arguments are nodes and edges, not a length and a seed.
        QMetaObject::invokeMethod(graph.get(), "make", Q_ARG(QVariant, 150), Q_ARG(QVariant, 300));
        settle();
        // Script work alone without a frame; the tick on the next line is timed up to the frame it
        // causes. Both continue from the positions the graph has at that moment, so the order of
        // the two matters to the figures.
        const Timing step = callTimes(graph.get(), "step", 31);
        const Timing tick = callToFrame(graph.get(), "tick", 21);
        report("NetworkGraph, 150 nodes / 300 edges: one step", step, 2);
        report("NetworkGraph, 150 nodes / 300 edges: step, items, edges to frame", tick, 16);
        // Replaces the small graph in the same item. Its figure has no target, and the two checks
        // at the end concern the small graph, whose times were taken before.
        QMetaObject::invokeMethod(graph.get(), "make", Q_ARG(QVariant, 1000), Q_ARG(QVariant, 2000));
        settle();
        reportOnly("NetworkGraph, 1000 nodes / 2000 edges: one step", callTimes(graph.get(), "step", 5));
        QVERIFY(qMin(step.wall, step.cpu) <= 2);
        QVERIFY(qMin(tick.wall, tick.cpu) <= 16);
    }

    void treeMap()
    {
        Timing ours, bare;
        // Fails only when one of the two never shows a frame; the times themselves carry no limit.
        QVERIFY(firstFrames(kTreeMap, kTreePeer, ours, bare));
        reportOnly("TreeMap, 1000 nodes to the first frame", ours);
        reportOnly("    Repeater of 1000 Rectangles (peer)", bare);
        ratio("    TreeMap / Repeater", ours, bare, 0);
    }

    void sparklines()
    {
        auto row = item(kSparklines);
        QVERIFY(row);
        settle();
        // Eleven rounds, each giving all eight sparklines new values in one call, so that one
        // frame has to show them all.
        const Timing t = callToFrame(row.get(), "assign", 11);
        // The least a changed frame costs in this same row. Read the sparklines' 5 ms against it,
        // as that much is spent whatever is drawn.
        const Timing bare = callToFrame(row.get(), "touch", 11);
        report("Sparkline, 8 x 40 values at once to the frame", t, 5);
        reportOnly("    one changed Rectangle to the frame (peer)", bare);
        ratio("    Sparklines / bare frame", t, bare, 0);
        QVERIFY(qMin(t.wall, t.cpu) <= 5);
    }

    void heatMapGrid()
    {
        Timing o, b;
        QVERIFY(firstFrames(kHeatGrid, kHeatGridPeer, o, b));
        report("HeatMap grid, 100 x 100 cells to the first frame", o, 300);
        reportOnly("    Repeater of 10000 Rectangles (peer)", b);
        ratio("    HeatMap / Repeater", o, b, 1.5);
        // Needs both the limit of 300 ms and no more than 1.5 times the CPU time of 10,000 bare
        // Rectangles.
        QVERIFY(qMin(o.wall, o.cpu) <= 300 && o.cpu / b.cpu <= 1.5);
    }

    void heatMapCalendar()
    {
        auto chart = item(kHeatCalendar);
        QVERIFY(chart);
        // The 401 only names the count: the harness fixes its days itself and uses just the seed,
        // which shifts the values from run to run.
        const Timing t = assignToFrame(chart.get(), 401, 7);
        report("HeatMap calendar, new heatData over 401 days to the frame", t, 30);
        QVERIFY(qMin(t.wall, t.cpu) <= 30);
    }

    void treeGraphToggle()
    {
        auto tree = item(kTreeToggle);
        QVERIFY(tree);
        settle();
        // Seven toggles from the closed state: four open the last node and three close it, so the
        // median covers both directions. The peer below also starts at 2001 rows and alternates in
        // the same way.
        const Timing ours = callToFrame(tree.get(), "toggle", 7);
        tree.reset();
        auto peer = item(kTreeTogglePeer);
        QVERIFY(peer);
        settle();
        const Timing bare = callToFrame(peer.get(), "toggle", 7);
        reportOnly("TreeGraph, one toggle with 2000 visible rows to the frame", ours);
        reportOnly("    Repeater rebuilding 2000 plain rows (peer)", bare);
        ratio("    TreeGraph / Repeater", ours, bare, 0);
    }

    void boxPlot()
    {
        auto chart = item(kBoxPlot);
        QVERIFY(chart);
        // Has to come first: the repaints and the sorts below work on the series its last run left
        // in the harness.
        const Timing assigned = assignToFrame(chart.get(), 10000, 3);
        // Only the width changes, the series stay the same, so the figure shows what a paint costs
        // without new data. This is the one with a limit.
        const Timing repaint = callToFrame(chart.get(), "repaint", 7);
        // Sorts copies of the same 20 arrays without drawing, as a measure for the part of an
        // assignment that ordering the values must cost.
        const Timing sorts = callTimes(chart.get(), "peer", 5);
        reportOnly("BoxPlot, 20 series x 10000 values assigned to the frame", assigned);
        report("BoxPlot, 20 series x 10000 values: one repaint to the frame", repaint, 50);
        reportOnly("    bare numeric sorts of the same arrays (peer)", sorts);
        ratio("    BoxPlot assignment / bare sorts", assigned, sorts, 0);
        QVERIFY(qMin(repaint.wall, repaint.cpu) <= 50);
    }

    void canvasCharts()
    {
        auto charts = item(kCanvasCharts);
        QVERIFY(charts);
        settle();
        struct Case { const char *what; const char *method; };
        // The methods are called by name, so a renamed function in kCanvasCharts has to be renamed
        // here as well; the compiler would not notice.
        const Case cases[] = {{"SankeyDiagram, 60 nodes / 200 links: one paint to the frame", "sankeyPaint"},
                              {"CorrelationMatrix, 40 x 40: one paint to the frame", "matrixPaint"},
                              {"CalendarHeatmap, 52 weeks: one paint to the frame", "calendarPaint"}};
        bool met = true;
        for (const Case &c : cases) {
            // The CPU time of every thread of the process: a chart may hand
            // its painting to a pool thread while the window waits for it.
            QList<double> walls, cpus;
            for (int i = 0; i < 9; ++i) {
                settle();
                const double p0 = processCpuMs();
                // No CPU pointer is passed, as the frame's own figure would cover the GUI thread
                // alone. The process time is read around the call instead and may exceed the wall
                // time when threads work side by side.
                walls << frameAfter(m_window.get(), [&] { QMetaObject::invokeMethod(charts.get(), c.method); });
                cpus << processCpuMs() - p0;
            }
            const Timing t{statsOf(walls).median, statsOf(cpus).median};
            report(c.what, t, 16);
            // The chart passes on the smaller of its two medians, like the others, though cpu
            // stands for the sum over all threads here.
            met &= qMin(t.wall, t.cpu) <= 16;
        }
        QVERIFY(met);
    }

    void wordCloud()
    {
        Timing o, b;
        // Both sides build 500 texts from nothing; what the cloud takes beyond the peer is its own
        // sizing and placing. Only the cloud's 100 ms is checked.
        QVERIFY(firstFrames(kWordCloud, kWordPeer, o, b));
        report("WordCloud, 500 words to the first frame", o, 100);
        reportOnly("    Flow of 500 plain Texts (peer)", b);
        ratio("    WordCloud / Flow", o, b, 0);
        QVERIFY(qMin(o.wall, o.cpu) <= 100);
    }
};

int main(int argc, char *argv[])
{
    // The platform holds every requested frame back 5 ms by default, and the
    // wait would count in each figure to the frame as if it were drawing: a
    // single changed Rectangle took 5.0 ms, the whole budget of the eight
    // sparklines. Frames are drawn as soon as they are asked for.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    // The variable has to be in the environment before this call, because the platform must find
    // it there when it starts up.
    return runLibraryBench<BenchCharts>(argc, argv);
}

#include "bench_charts.moc"
