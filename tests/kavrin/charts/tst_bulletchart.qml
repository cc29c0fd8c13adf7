import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "BulletChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: bulletComponent
        BulletChart {}
    }

    function make(props) {
        const b = createTemporaryObject(bulletComponent, testCase, props || {})
        verify(b !== null)
        return b
    }

    function test_rows_data() {
        return [
            { tag: "bands 40/70/100", m: { value: 75, target: 80, ranges: [{ value: 40 }, { value: 70 }, { value: 100 }] },
              max: 100, bands: [248, 173.6, 99.2], bar: 186, marker: 294.4 },
            { tag: "band 6000", m: { value: 4200, target: 5000, ranges: [{ value: 2000 }, { value: 3500 }, { value: 6000 }] },
              max: 6000, bands: [248, 144.67, 82.67], bar: 173.6, marker: 302.67 },
            { tag: "no bands", m: { value: 50, target: 60 }, max: 72, bands: [], bar: 172.22, marker: 302.67 },
            { tag: "nothing", m: {}, max: 1, bands: [], bar: 0, marker: null },
            { tag: "null target at the left", m: { value: 1, target: null, ranges: [{ value: 2 }] }, max: 2, bands: [248],
              bar: 124, marker: 96 },
            { tag: "bands at or below 0", m: { value: 0.5, ranges: [{ value: 0 }, { value: -3 }] }, max: 1, bands: [0, -744],
              bar: 124, marker: null },
            { tag: "beyond the maximum", m: { value: 500, target: 900, ranges: [{ value: 100 }] }, max: 100, bands: [248],
              bar: 248, marker: 344 }
        ]
    }
    function test_rows(data) {
        const b = make({ items: [data.m] })
        const r = b._row(data.m)
        compare(r.maxVal, data.max)
        compare(b._barW, 248)
        compare(b._barY, 17)
        for (let i = 0; i < data.bands.length; ++i)
            fuzzyCompare(b._len(r.bands[i].value, r.maxVal), data.bands[i], 0.005)
        fuzzyCompare(b._len(r.value, r.maxVal), data.bar, 0.005)
        if (data.marker === null)
            compare(r.target, null)
        else
            fuzzyCompare(96 + b._len(r.target, r.maxVal), data.marker, 0.005)
    }

    // A value text stands after the bar while it fits in the row, else above
    // the bar's end; it never runs past the row's right edge.
    function test_value_place_data() {
        return [
            { tag: "short fits after the bar", w: 4, x: 350, align: "left", baseline: 28 },
            { tag: "just fits", w: 10, x: 350, align: "left", baseline: 28 },
            { tag: "too wide goes above", w: 11, x: 359, align: "right", baseline: 13 },
            { tag: "much too wide", w: 80, x: 359, align: "right", baseline: 13 }
        ]
    }
    function test_value_place(data) {
        const b = make({ items: [{ value: 1 }] })
        const at = b._valueAt(data.w)
        compare(at.x, data.x)
        compare(at.align, data.align)
        compare(at.baseline, data.baseline)
    }

    // A label wider than the room before the bar ends in an ellipsis.
    function test_label_fitted_data() {
        return [
            { tag: "fits", text: "Revenue", room: 88, expect: "Revenue" },
            { tag: "cut", text: "Revenue this year", room: 8, expect: "Reven\u2026" },
            { tag: "no room", text: "Revenue", room: 0, expect: "" }
        ]
    }
    function test_label_fitted(data) {
        const b = make({})
        // One pixel a character, the ellipsis counted as three.
        const measure = t => t.length + (t.endsWith("\u2026") ? 2 : 0)
        compare(b._fitted(data.text, data.room, measure), data.expect)
    }

    // Bands sorted largest first on a copy; the host's order stays.
    function test_band_order() {
        const ranges = [{ value: 40, color: "#ff0000" }, { value: 100 }, { value: 70, color: "#0000ff" }]
        const b = make({ items: [{ value: 0, ranges: ranges }] })
        compare(b._row(b.items[0]).bands.map(x => x.value), [100, 70, 40])
        compare(ranges.map(x => x.value), [40, 100, 70])
        const row = findChild(b, "_row0")
        const paints = CanvasTest.paintCounter(row)
        const img = CanvasTest.grabAfterPaint(testCase, row, paints, 0)
        const at = x => CanvasTest.pixel(img, x, 20)
        verify(at(96 + 50).r > 0.9, "the smallest band on top: " + CanvasTest.show(at(146)))
        verify(at(96 + 120).b > 0.9, "then the middle one")
        verify(CanvasTest.near(at(96 + 200), Qt.color("#cccccc"), 0.02), "the default grey: " + CanvasTest.show(at(296)))
    }

    function test_value_text_data() {
        return [
            { tag: "suffix", m: { value: 75 }, suffix: "%", text: "75%" },
            { tag: "plain", m: { value: 0.5 }, suffix: "", text: "0.5" },
            { tag: "missing", m: {}, suffix: "x", text: "0x" },
            { tag: "text unchanged", m: { value: "1,5" }, suffix: "", text: "1,5" }
        ]
    }
    function test_value_text(data) {
        const b = make({ items: [data.m], suffix: data.suffix })
        compare(b._valueText(b._row(data.m)), data.text)
    }

    function test_heights() {
        compare(make({ items: [] }).implicitHeight, 48)
        compare(make({ items: [{}, {}, {}] }).implicitHeight, 144)
        compare(make({ items: [{}], rowHeight: 30 }).implicitHeight, 30)
    }
}
