import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "RangeSlider"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: rangeComponent
        RangeSlider { x: 20; y: 20 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 250; width: 100; height: 20; activeFocusOnTab: true }
    }

    function make(props) {
        const r = createTemporaryObject(rangeComponent, testCase, props || {})
        verify(r !== null)
        return r
    }

    function rs(r) { return findChild(r, "_rs") }
    function handle(r, which) { return findChild(r, which === 0 ? "_firstHandle" : "_secondHandle") }
    function disc(r, which) { return findChild(handle(r, which), "_disc") }
    function ring(r, which) { return findChild(handle(r, which), "_ring") }

    // Bindings that read the handle objects run before those exist: they
    // must give an empty readout and fill, never a warning.
    function test_creationWarnsNothing() {
        failOnWarning(/.*/)
        const r = make({ showValues: true, decimals: 2 })
        compare(findChild(r, "_readout").text, "0.00 \u2013 1.00")
    }

    function test_defaults() {
        const r = make()
        compare(r.implicitWidth, 200)
        compare(r.from, 0)
        compare(r.to, 1)
        verify(!findChild(r, "_header").visible)
        verify(!findChild(r, "_helperLine").visible)
        compare(r.implicitHeight, rs(r).implicitHeight)
        compare(rs(r).focusPolicy, Qt.TabFocus)
        compare(handle(r, 0).width, 18)
    }

    function test_readout_data() {
        return [
            { tag: "two decimals", decimals: 2, lo: 0.5, hi: 0.75, text: "0.50 \u2013 0.75" },
            { tag: "whole numbers", decimals: 0, lo: 0.4, hi: 0.6, text: "0 \u2013 1" },
            { tag: "decimals out of range", decimals: -2, lo: 0.4, hi: 0.6, text: "0 \u2013 1" },
        ]
    }

    function test_readout(data) {
        const r = make({ showValues: true, decimals: data.decimals })
        r.first.value = data.lo
        r.second.value = data.hi
        compare(findChild(r, "_readout").text, data.text)
        verify(findChild(r, "_header").visible)
        verify(!findChild(r, "_caption").visible)
        compare(findChild(r, "_readout").x, 0)
    }

    function test_header_data() {
        return [
            { tag: "caption only", label: "Price", show: false, header: true, caption: true, readout: false },
            { tag: "both", label: "Price", show: true, header: true, caption: true, readout: true },
            { tag: "neither", label: "", show: false, header: false, caption: false, readout: false },
        ]
    }

    function test_header(data) {
        const r = make({ label: data.label, showValues: data.show })
        compare(findChild(r, "_header").visible, data.header)
        compare(findChild(r, "_caption").visible, data.caption)
        compare(findChild(r, "_readout").visible, data.readout)
    }

    function test_geometry() {
        const r = make()
        r.first.value = 0
        r.second.value = 1
        const s = rs(r)
        const bg = findChild(r, "_bg")
        const fill = findChild(r, "_fill")
        compare(handle(r, 0).x, s.leftPadding)
        compare(handle(r, 1).x + handle(r, 1).width, s.leftPadding + s.availableWidth)
        compare(fill.x, 0)
        compare(fill.width, bg.width)
        compare(bg.height, 4)
        r.first.value = 0.5
        r.second.value = 0.5
        compare(fill.width, 0)
        compare(fill.x, bg.width / 2)
    }

    function test_borders() {
        const r = make({ helper: "Pick a range" })
        r.first.value = 0.2
        r.second.value = 0.8
        tryCompare(disc(r, 0).border, "color", Theme.primary)
        compare(disc(r, 0).border.width, 2)
        // Hover on the first disc alone.
        mouseMove(disc(r, 0), 9, 9)
        tryCompare(disc(r, 0).border, "color", Theme.primaryHover)
        compare(disc(r, 1).border.color, Theme.primary)
        // Pressed wins over hover.
        mousePress(disc(r, 0), 9, 9)
        verify(r.first.pressed)
        tryCompare(disc(r, 0).border, "width", 3)
        tryCompare(disc(r, 0).border, "color", Theme.primaryActive)
        // Error wins over pressed; the pressed width stays.
        r.errorText = "Too wide"
        tryCompare(disc(r, 0).border, "color", Theme.error)
        compare(disc(r, 0).border.width, 3)
        tryCompare(disc(r, 1).border, "color", Theme.error)
        mouseRelease(disc(r, 0), 9, 9)
        compare(findChild(r, "_helperLine").text, "Too wide")
        compare(findChild(r, "_helperLine").color, Theme.errorText)
        tryCompare(findChild(r, "_fill"), "color", Theme.error)
        r.errorText = ""
        compare(findChild(r, "_helperLine").text, "Pick a range")
        compare(findChild(r, "_helperLine").color, Theme.textSecondary)
    }

    function test_disabled() {
        const r = make({ label: "Price", showValues: true, errorText: "Bad", disabled: true })
        verify(!rs(r).enabled)
        tryCompare(findChild(r, "_fill"), "color", Theme.borderStrong)
        compare(findChild(r, "_track").color, Theme.panel)
        compare(disc(r, 0).color, Theme.panel)
        tryCompare(disc(r, 0).border, "color", Theme.error)
        compare(findChild(r, "_caption").color, Theme.textDisabled)
        compare(findChild(r, "_readout").color, Theme.textDisabled)
        compare(findChild(r, "_helperLine").color, Theme.errorText)
    }

    function test_focusRings() {
        const r = make()
        mouseClick(rs(r), rs(r).width / 2, rs(r).height / 2)
        verify(!rs(r).activeFocus)
        verify(!ring(r, 0).visible)
        const other = createTemporaryObject(neighbourComponent, testCase)
        other.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(rs(r).activeFocus)
        verify(ring(r, 0).visible)
        verify(ring(r, 1).visible)
        compare(ring(r, 0).width, 24)
        compare(ring(r, 1).height, 24)
    }
}
