import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "Sparkline"
    width: 300
    height: 200
    visible: true
    when: windowShown

    Component {
        id: sparkComponent
        Sparkline {}
    }

    function shown(props) {
        const c = createTemporaryObject(sparkComponent, testCase, props || {})
        verify(c !== null)
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const image = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        return { chart: c, canvas: canvas, paints: paints, image: image }
    }

    function inked(img, w, h) {
        for (let x = 0; x < w; ++x)
            for (let y = 0; y < h; ++y)
                if (CanvasTest.pixel(img, x, y).a > 0)
                    return true
        return false
    }

    function test_bars_data() {
        return [
            { tag: "bar 0", i: 0, x: 0, h: 4.571 },
            { tag: "bar 1", i: 1, x: 11.714, h: 22.857 },
            { tag: "bar 2 (the smallest)", i: 2, x: 23.429, h: 0 },
            { tag: "bar 3 (the largest)", i: 3, x: 35.143, h: 32 },
            { tag: "bar 4", i: 4, x: 46.857, h: 9.143 },
            { tag: "bar 5", i: 5, x: 58.571, h: 27.429 },
            { tag: "bar 6", i: 6, x: 70.286, h: 13.714 }
        ]
    }
    function test_bars(data) {
        const c = createTemporaryObject(sparkComponent, testCase, { type: "bar", values: [3, 7, 2, 9, 4, 8, 5] })
        const b = c._bar(data.i, 7, c.width, c.height)
        fuzzyCompare(b.w, 9.714, 0.001)
        fuzzyCompare(b.x, data.x, 0.001)
        fuzzyCompare(b.h, data.h, 0.001)
        fuzzyCompare(b.y, 32 - data.h, 0.001)
        compare(b.radius, Math.min(2, b.w / 2, b.h / 2))
    }

    function test_bars_paint() {
        const red = Qt.rgba(1, 0, 0, 1)
        const s = shown({ type: "bar", color: "#ff0000", values: [3, 7, 2, 9, 4, 8, 5] })
        const img = s.image
        verify(CanvasTest.near(CanvasTest.pixel(img, 40, 1), red), "the tallest bar reaches the top")
        verify(CanvasTest.pixel(img, 10.5, 31).a === 0, "the gap between bars")
        verify(CanvasTest.pixel(img, 28, 31).a === 0, "the smallest bar has no height")
        verify(CanvasTest.near(CanvasTest.pixel(img, 5, 30), red), "bar 0 stands on the bottom")
        verify(CanvasTest.pixel(img, 5, 26).a === 0, "above bar 0")
    }

    function test_nothing_drawn_data() {
        return [
            { tag: "no values, line", type: "line", values: [] },
            { tag: "no values, bar", type: "bar", values: [] },
            { tag: "one value, line", type: "line", values: [5] },
            { tag: "one value, area", type: "area", values: [5] },
            { tag: "one value, bar (no height)", type: "bar", values: [5] },
            { tag: "bars that do not fit", type: "bar", values: [1, 2, 3], barGap: 40 }
        ]
    }
    function test_nothing_drawn(data) {
        const props = { type: data.type, values: data.values }
        if (data.barGap !== undefined)
            props.barGap = data.barGap
        const s = shown(props)
        verify(!inked(s.image, 80, 32))
    }

    // Equal values lie on the bottom edge: the line runs along it and the dot
    // sits in the bottom-right corner.
    function test_equal_values_on_the_bottom() {
        const s = shown({ color: "#0000ff", strokeWidth: 2, values: [4, 4, 4] })
        verify(CanvasTest.pixel(s.image, 40, 31).a > 0.5, "the line along the bottom")
        verify(CanvasTest.pixel(s.image, 40, 26).a === 0, "nothing above it")
        verify(CanvasTest.pixel(s.image, 78, 29).a > 0.5, "the end dot, radius 3")
    }

    // The curve is flat at each point and stays between the heights of its
    // two points; the end dot has the stroke's width plus 1 as radius.
    function test_line_shape() {
        const s = shown({ color: "#0000ff", strokeWidth: 2, values: [0, 1] })
        const img = s.image
        // Near the start the curve is horizontal at the bottom, near the end at the top.
        verify(CanvasTest.pixel(img, 6, 31).a > 0.3, "flat at the first point")
        verify(CanvasTest.pixel(img, 6, 20).a === 0)
        verify(CanvasTest.pixel(img, 74, 0).a > 0.3, "flat at the last point")
        verify(Math.max(CanvasTest.pixel(img, 39, 15.5).a, CanvasTest.pixel(img, 40, 15.5).a) > 0.3, "through the middle")
        verify(CanvasTest.pixel(img, 79, 1).a > 0.3, "the dot covers the corner")
    }

    function test_area_fill_data() {
        return [
            { tag: "area", type: "area", fill: 0.25, expect: 0.25 },
            { tag: "area without fill", type: "area", fill: 0, expect: 0 },
            { tag: "line", type: "line", fill: 0.25, expect: 0 }
        ]
    }
    function test_area_fill(data) {
        // A half-transparent colour: the area takes fillOpacity in its place.
        const s = shown({ type: data.type, color: Qt.rgba(0, 0, 1, 0.5), fillOpacity: data.fill, values: [1, 1.5, 1, 1.5, 0] })
        const p = CanvasTest.pixel(s.image, 30, 30)
        fuzzyCompare(p.a, data.expect, 0.02)
        if (data.expect > 0)
            verify(p.b > 0.95 && p.r < p.b - 0.2, CanvasTest.show(p))
    }

    // An unknown type is the line.
    function test_unknown_type_draws_a_line() {
        const line = shown({ values: [3, 7, 2, 9], color: "#00ff00" })
        const other = shown({ x: 100, values: [3, 7, 2, 9], color: "#00ff00", type: "bars" })
        for (let x = 0; x < 80; x += 2)
            for (let y = 0; y < 32; y += 2)
                verify(CanvasTest.near(CanvasTest.pixel(line.image, x, y), CanvasTest.pixel(other.image, x, y)),
                       x + "," + y)
    }

    function test_repaints_data() {
        return [
            { tag: "values", prop: "values", value: [1, 2, 3] },
            { tag: "type", prop: "type", value: "area" },
            { tag: "color", prop: "color", value: "#123456" },
            { tag: "strokeWidth", prop: "strokeWidth", value: 3 },
            { tag: "fillOpacity", prop: "fillOpacity", value: 0.5 },
            { tag: "barGap", prop: "barGap", value: 5 },
            { tag: "width", prop: "width", value: 90 },
            { tag: "height", prop: "height", value: 40 }
        ]
    }
    function test_repaints(data) {
        const s = shown({ values: [1, 3, 2] })
        const before = s.paints.count
        s.chart[data.prop] = data.value
        CanvasTest.grabAfterPaint(testCase, s.canvas, s.paints, before)
        compare(s.paints.count, before + 1)
    }
}
