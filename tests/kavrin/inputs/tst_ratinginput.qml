import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Animation

TestCase {
    id: testCase
    name: "RatingInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: ratingComponent
        RatingInput { x: 10; y: 10 }
    }

    SignalSpy { id: selectedSpy; signalName: "ratingSelected" }

    function make(props) {
        const r = createTemporaryObject(ratingComponent, testCase, props || {})
        verify(r !== null)
        selectedSpy.target = r
        selectedSpy.clear()
        return r
    }

    function star(r, n) { return findChild(r, "_star" + n) }
    function glyph(r, n) { return findChild(star(r, n), "_glyph") }
    function lit(r) {
        let s = ""
        for (let n = 1; n <= r.maxStars; ++n)
            s += glyph(r, n).weight === Icon.Weight.Fill ? "*" : "."
        return s
    }

    function test_defaults() {
        const r = make()
        compare(r.implicitWidth, 156)
        compare(r.implicitHeight, 28)
        compare(lit(r), ".....")
        compare(glyph(r, 1).name, Icons.star)
        compare(glyph(r, 1).weight, Icon.Weight.Regular)
        compare(glyph(r, 1).size, 23)
        compare(glyph(r, 1).color, Theme.textDisabled)
    }

    function test_glyphSize_data() {
        return [
            { tag: "28", size: 28, px: 23 },
            { tag: "10", size: 10, px: 8 },
            { tag: "20", size: 20, px: 17 },
        ]
    }

    function test_glyphSize(data) {
        const r = make({ starSize: data.size })
        compare(glyph(r, 1).size, data.px)
    }

    function test_values_data() {
        return [
            { tag: "above max", value: 7, want: "*****" },
            { tag: "negative", value: -1, want: "....." },
            { tag: "three", value: 3, want: "***.." },
        ]
    }

    function test_values(data) {
        const r = make({ value: data.value })
        compare(lit(r), data.want)
    }

    function test_previewAndClick() {
        const r = make()
        mouseMove(star(r, 3), 14, 14)
        compare(r.hoverRating, 3)
        compare(lit(r), "***..")
        tryVerify(() => {
            const c = glyph(r, 1).color
            return Math.abs(c.a - 0.75) < 0.01 && Math.abs(c.r - Theme.warning.r) < 0.01
                && Math.abs(c.g - Theme.warning.g) < 0.01 && Math.abs(c.b - Theme.warning.b) < 0.01
        }, 5000, "the preview colour")
        mouseClick(star(r, 3), 14, 14)
        compare(r.value, 3)
        compare(selectedSpy.count, 1)
        compare(selectedSpy.signalArguments[0][0], 3)
        Animation.animates(testCase, () => {
            mouseMove(testCase, 400, 250)
            compare(r.hoverRating, 0)
            compare(lit(r), "***..")
        }, () => Qt.colorEqual(glyph(r, 1).color, Theme.warning), 80, "the colour animates")
    }

    function test_previewReplacesValue() {
        const r = make({ value: 5 })
        mouseMove(star(r, 1), 14, 14)
        compare(lit(r), "*....")
        mouseMove(testCase, 400, 250)
        compare(lit(r), "*****")
    }

    function test_gapShowsNoPreview() {
        const r = make()
        const s = star(r, 1)
        mouseMove(s, 14, 14)
        mouseMove(s, 30, 14)
        compare(r.hoverRating, 0)
    }

    function test_reclickEmitsAgain() {
        const r = make({ value: 2 })
        mouseClick(star(r, 2), 14, 14)
        compare(r.value, 2)
        compare(selectedSpy.count, 1)
    }

    function test_readOnlyAndRightClicks() {
        const r = make({ value: 2, readOnly: true })
        mouseMove(star(r, 4), 14, 14)
        mouseClick(star(r, 4), 14, 14)
        compare(r.value, 2)
        compare(lit(r), "**...")
        compare(glyph(r, 1).color, Theme.warning)
        r.readOnly = false
        mouseClick(star(r, 5), 14, 14, Qt.RightButton)
        compare(r.value, 2)
        compare(selectedSpy.count, 0)
    }

    function test_clickBreaksHostBindingButReports() {
        const r = make({ value: 1 })
        mouseClick(star(r, 4), 14, 14)
        compare(r.value, 4)
        r.value = 2
        compare(lit(r).slice(0, 2), "**")
    }

    function test_labelWidens() {
        const r = make({ label: "Good" })
        const l = findChild(r, "_label")
        verify(l.visible)
        compare(r.implicitWidth, 156 + l.implicitWidth + 8)
        compare(l.x, 5 * 32)
    }
}
