import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

// The two round charts: the radar's spokes and polygons, the polar chart's
// stacked wedges.
TestCase {
    id: testCase
    name: "RadarPolar"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: radarComponent
        RadarChart { width: 300; height: 300 }
    }
    Component {
        id: polarComponent
        PolarChart { width: 300; height: 300 }
    }

    function make(comp, props) {
        const c = createTemporaryObject(comp, testCase, props || {})
        verify(c !== null)
        return c
    }
    function paintOf(c, change) {
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        change()
        return CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
    }
    function inked(img, w, h) {
        for (let x = 0; x < w; x += 2)
            for (let y = 0; y < h; y += 2)
                if (CanvasTest.pixel(img, x, y).a > 0)
                    return true
        return false
    }

    function test_radar_geometry_data() {
        return [
            { tag: "with legend", series: [{ values: [1, 1, 1] }], legend: true, cx: 150, cy: 138, r: 106 },
            { tag: "legend off", series: [{ values: [1, 1, 1] }], legend: false, cx: 150, cy: 150, r: 118 },
            { tag: "no series", series: [], legend: true, cx: 150, cy: 150, r: 118 }
        ]
    }
    function test_radar_geometry(data) {
        const c = make(radarComponent, { axes: ["a", "b", "c", "d"], series: data.series, showLegend: data.legend })
        compare([c._cx, c._cy, c._r], [data.cx, data.cy, data.r])
        const top = c._point(0, 4, 1)
        fuzzyCompare(top.x, data.cx, 1e-9)
        fuzzyCompare(top.y, data.cy - data.r, 1e-9)
        // Clockwise: axis 1 of 4 points right.
        const right = c._point(1, 4, 0.5)
        fuzzyCompare(right.x, data.cx + data.r / 2, 1e-9)
        fuzzyCompare(right.y, data.cy, 1e-9)
        const name = c._point(2, 4, 1.18)
        fuzzyCompare(name.y, data.cy + 1.18 * data.r, 1e-9)
    }

    function test_radar_polygons() {
        const c = make(radarComponent, { axes: ["a", "b", "c", "d", "e"],
                                         series: [{ label: "short", values: [1, 1, 1, 1] },
                                                  { label: "clamped", color: "#ff0000", values: [1.3, -0.2, 0.5, 0.5, 0.5, 9] },
                                                  { values: [0, 0, 0, 0, 0] }] })
        const polys = c._polygons()
        compare(polys.map(p => p.index), [1, 2], "fewer values than axes: not drawn")
        fuzzyCompare(polys[0].points[0].y, 138 - 106, 1e-9)
        fuzzyCompare(polys[0].points[1].x, 150, 1e-9)
        fuzzyCompare(polys[0].points[1].y, 138, 1e-9)
        verify(Qt.colorEqual(polys[1].color, Theme.chartPalette[2]), "the third series, uncoloured")
        // The legend keeps all three.
        const legend = findChild(c, "_legend")
        verify(legend.visible)
        const entries = []
        for (let i = 0; i < legend.children.length; ++i)
            if (legend.children[i].objectName === "_legendEntry")
                entries.push(legend.children[i])
        compare(entries.length, 3)
    }

    function test_radar_blank_data() {
        return [
            { tag: "two axes", axes: ["a", "b"], w: 300, h: 300, legend: true },
            // Too small for its margins: nothing drawn, nothing thrown.
            { tag: "40 by 40", axes: ["a", "b", "c"], w: 40, h: 40, legend: true },
            { tag: "no series, 40 by 40", axes: ["a", "b", "c"], w: 40, h: 40, legend: false, series: [] }
        ]
    }
    function test_radar_blank(data) {
        const c = make(radarComponent, { axes: data.axes, series: data.series || [{ label: "s", values: [1, 1, 1] }] })
        const img = paintOf(c, () => { c.width = data.w; c.height = data.h })
        verify(!inked(img, data.w, data.h - 24), "blank canvas")
        compare(findChild(c, "_legend").visible, data.legend)
    }

    // Real output: the fill at 0.18 inside the polygon; grid rings only
    // while gridLines is above 0.
    function test_radar_paint() {
        const c = make(radarComponent, { gridLines: 0, axes: ["a", "b", "c", "d"], series: [{ color: "#0000ff", values: [1, 1, 1, 1] }] })
        const img = paintOf(c, () => c.width = 301)
        const inside = CanvasTest.pixel(img, 150 + 30, 138 + 20)
        verify(Math.abs(inside.a - 0.18) < 0.03 && inside.b > 0.95, CanvasTest.show(inside))
        c.visible = false
        // Halfway along the middle ring's side from the top spoke to the
        // right one (no series: centre 150, 150, spokes 118).
        const ringAt = img => {
            let ink = 0
            for (let dx = -1; dx <= 1; ++dx)
                for (let dy = -1; dy <= 1; ++dy)
                    ink = Math.max(ink, CanvasTest.pixel(img, 150 + 29.5 + dx, 150 - 29.5 + dy).a)
            return ink
        }
        const bare = make(radarComponent, { axes: ["a", "b", "c", "d"] })
        verify(ringAt(paintOf(bare, () => bare.width = 301)) > 0, "the ring is drawn")
        bare.visible = false
        const none = make(radarComponent, { gridLines: 0, axes: ["a", "b", "c", "d"] })
        compare(ringAt(paintOf(none, () => none.width = 301)), 0, "gridLines 0: no ring")
    }

    readonly property var roseLabels: ["N", "NE", "E", "SE", "S", "SW", "W", "NW"]
    readonly property var roseSeries: [{ label: "a", color: "#ff0000", values: [5, 3, 8, 4, 6, 2, 7, 3] },
                                       { label: "b", color: "#0000ff", values: [12, 9, 15, 8, 11, 6, 13, 8] }]

    function test_polar_example() {
        const c = make(polarComponent, { labels: roseLabels, series: roseSeries })
        const lay = c._layout()
        compare([lay.cx, lay.cy, lay.R, lay.max], [150, 138, 112, 23])
        const w = (k, s) => lay.wedges.filter(x => x.series === k && x.sector === s)[0]
        fuzzyCompare(w(0, 0).r1, 5 / 23 * 112, 1e-9)
        compare(w(0, 0).r0, 0)
        fuzzyCompare(w(1, 0).r0, 5 / 23 * 112, 1e-9)
        fuzzyCompare(w(1, 0).r1, 17 / 23 * 112, 1e-9)
        fuzzyCompare(w(1, 2).r1, 112, 1e-9)
        const step = Math.PI / 4
        fuzzyCompare(w(0, 2).from, -Math.PI / 2 + 2 * step - 0.48 * step, 1e-9)
        fuzzyCompare(w(0, 2).to, -Math.PI / 2 + 2 * step + 0.48 * step, 1e-9)
        c.showLegend = false
        compare([c._layout().cy, c._layout().R], [150, 124])
    }

    function test_polar_edges_data() {
        return [
            { tag: "no labels", labels: [], series: [{ values: [1] }], blank: true },
            { tag: "no series", labels: ["a"], series: [], blank: true },
            { tag: "all zero", labels: ["a", "b"], series: [{ values: [0, 0] }, { values: [] }], blank: true },
            // A negative value counts 0, so it cannot shrink a stack.
            { tag: "negative", labels: ["a", "b"], series: [{ values: [-5, 2] }, { values: [3, NaN] }], max: 3, r1: [0, 74.667, 112, 74.667] },
            { tag: "short values", labels: ["a", "b", "c"], series: [{ values: [4] }], max: 4, r1: [112, 0, 0] }
        ]
    }
    function test_polar_edges(data) {
        const lay = make(polarComponent, { labels: data.labels, series: data.series })._layout()
        if (data.blank) {
            compare(lay, null)
            return
        }
        compare(lay.max, data.max)
        compare(lay.wedges.map(w => Math.round(w.r1 * 1000) / 1000), data.r1)
    }

    // Real output: a pie slice and a ring segment at alpha 0.72, the gap
    // between sectors' wedges, and nothing at 40 by 40.
    function test_polar_paint() {
        const c = make(polarComponent, { showLabels: false, labels: roseLabels, series: roseSeries })
        const img = paintOf(c, () => c.width = 301)
        const cx = 150.5, cy = 138
        const inner = CanvasTest.pixel(img, cx + 4, cy - 12)
        verify(inner.r > 0.95 && Math.abs(inner.a - 0.72) < 0.04, "inner slice: " + CanvasTest.show(inner))
        const outer = CanvasTest.pixel(img, cx + 4, cy - 45)
        verify(outer.b > 0.95 && Math.abs(outer.a - 0.72) < 0.04, "ring segment: " + CanvasTest.show(outer))
        // On the boundary between sectors 0 and 1, halfway out: the 4 % gap.
        const a = -Math.PI / 2 + Math.PI / 8
        const gap = CanvasTest.pixel(img, cx + Math.cos(a) * 50, cy + Math.sin(a) * 50)
        verify(gap.a < 0.5, "gap between wedges: " + CanvasTest.show(gap))
        c.visible = false
        const small = make(polarComponent, { labels: roseLabels, series: [{ values: [-5, 1] }] })
        const tiny = paintOf(small, () => { small.width = 40; small.height = 40 })
        verify(!inked(tiny, 40, 40))
    }
}
