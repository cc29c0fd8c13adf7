import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "Rating"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: ratingComponent
        Rating { x: 10; y: 10 }
    }

    SignalSpy {
        id: valueSpy
        signalName: "valueChanged"
    }

    function make(props) {
        const r = createTemporaryObject(ratingComponent, testCase, props || {})
        verify(r !== null)
        valueSpy.target = r
        valueSpy.clear()
        return r
    }

    function star(r, i) { return findChild(r, "_star" + i) }
    function glyph(r, i, name) { return findChild(star(r, i), name) }
    // "full", "half" or "empty" as drawn by star i.
    function stateOf(r, i) {
        if (glyph(r, i, "_halfGlyph").visible)
            return "half"
        const g = glyph(r, i, "_starGlyph")
        verify(g.visible)
        return g.weight === Icon.Weight.Fill ? "full" : "empty"
    }
    function states(r) {
        const out = []
        for (let i = 0; i < r.max; ++i)
            out.push(stateOf(r, i))
        return out.join(",")
    }

    function test_implicitSize_data() {
        return [
            { tag: "defaults", props: {}, w: 116, h: 20 },
            { tag: "ten at 28", props: { max: 10, size: 28 }, w: 316, h: 28 },
            { tag: "none", props: { max: 0 }, w: 0, h: 0 },
            { tag: "negative", props: { max: -3 }, w: 0, h: 0 },
        ]
    }

    function test_implicitSize(data) {
        const r = make(data.props)
        compare(r.implicitWidth, data.w)
        compare(r.implicitHeight, data.h)
        if (r.max <= 0)
            compare(star(r, 0), null)
    }

    function test_display_data() {
        return [
            { tag: "3.9 whole", value: 3.9, half: false, want: "full,full,full,empty,empty" },
            { tag: "3.7 halves", value: 3.7, half: true, want: "full,full,full,half,empty" },
            { tag: "3.2 halves", value: 3.2, half: true, want: "full,full,full,empty,empty" },
            { tag: "2.5 whole", value: 2.5, half: false, want: "full,full,empty,empty,empty" },
            { tag: "above max", value: 7, half: true, want: "full,full,full,full,full" },
            { tag: "negative", value: -1, half: true, want: "empty,empty,empty,empty,empty" },
            { tag: "0.4 halves", value: 0.4, half: true, want: "empty,empty,empty,empty,empty" },
        ]
    }

    function test_display(data) {
        const r = make({ value: data.value, allowHalf: data.half })
        compare(states(r), data.want)
        // The value is shown, never snapped.
        compare(r.value, data.value)
    }

    function test_click_data() {
        // x inside the third star's 20 px cell.
        return [
            { tag: "half, left half", half: true, x: 4, want: 2.5 },
            { tag: "half, middle", half: true, x: 10, want: 3 },
            { tag: "half, right half", half: true, x: 17, want: 3 },
            { tag: "whole, left", half: false, x: 2, want: 3 },
            { tag: "whole, right", half: false, x: 18, want: 3 },
        ]
    }

    function test_click(data) {
        const r = make({ allowHalf: data.half })
        mouseClick(star(r, 2), data.x, 10)
        compare(r.value, data.want)
        compare(valueSpy.count, 1)
        // The same value again: nothing changes, nothing is emitted.
        mouseClick(star(r, 2), data.x, 10)
        compare(r.value, data.want)
        compare(valueSpy.count, 1)
    }

    // Empty and full stars stand out from every fill at 3:1, in both modes.
    function test_starsVisible_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }

    function test_starsVisible(data) {
        Theme.dark = data.dark
        const r = make({ value: 2 })
        for (const i of [0, 4]) {
            const g = glyph(r, i, "_starGlyph")
            for (const fill of [Theme.background, Theme.panel, Theme.surface, Theme.surfaceVariant])
                tryVerify(() => Contrast.ratio(g.color, fill) >= 3, 5000, stateOf(r, i) + " star " + g.color + " on " + fill)
        }
        Theme.dark = false
    }

    function test_hoverPreviewsThenRestores() {
        const r = make({ allowHalf: true, value: 4 })
        mouseMove(star(r, 0), 3, 10)
        compare(states(r), "half,empty,empty,empty,empty")
        const h = glyph(r, 0, "_halfGlyph")
        compare(h.name, Icons.starHalf)
        compare(h.weight, Icon.Weight.Fill)
        compare(h.color, Theme.warning)
        tryCompare(glyph(r, 1, "_starGlyph"), "color", Theme.textDisabled)
        compare(glyph(r, 1, "_starGlyph").weight, Icon.Weight.Regular)
        // Out of the row: the value again.
        mouseMove(testCase, 300, 150)
        compare(states(r), "full,full,full,full,empty")
        compare(r.value, 4)
        compare(valueSpy.count, 0)
    }

    function test_clickEndsThePreview() {
        const r = make({ value: 1 })
        mouseMove(star(r, 3), 5, 5)
        compare(states(r), "full,full,full,full,empty")
        mouseClick(star(r, 1), 5, 5)
        compare(r.value, 2)
        compare(states(r), "full,full,empty,empty,empty")
    }

    function test_readOnlyIgnoresThePointer() {
        const r = make({ readOnly: true, value: 2 })
        mouseMove(star(r, 4), 5, 5)
        compare(states(r), "full,full,empty,empty,empty")
        mouseClick(star(r, 4), 5, 5)
        compare(r.value, 2)
        compare(valueSpy.count, 0)
    }

    function test_maxRebuildsTheRow() {
        const r = make({ value: 2 })
        r.max = 3
        compare(states(r), "full,full,empty")
        compare(star(r, 3), null)
        compare(r.implicitWidth, 3 * 20 + 2 * Theme.sp1)
    }
}
