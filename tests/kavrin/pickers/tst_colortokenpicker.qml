import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ColorTokenPicker"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: pickerComponent
        ColorTokenPicker {
            x: 20
            y: 20
        }
    }

    SignalSpy {
        id: selectedSpy
        signalName: "tokenSelected"
    }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        selectedSpy.target = p
        selectedSpy.clear()
        return p
    }

    function tokens(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ name: "t" + i, color: "#" + (i % 10) + "0" + (i % 10) + "0a0" })
        return out
    }

    function cells(p) {
        const out = []
        const flow = p.children[0]
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].objectName === "_cell")
                out.push(flow.children[i])
        return out
    }

    function test_implicitSize_data() {
        return [
            { tag: "empty", n: 0, height: 0 },
            { tag: "one row", n: 6, height: 56 },
            { tag: "two rows", n: 7, height: 120 },
            { tag: "three rows", n: 13, height: 184 }
        ]
    }

    function test_implicitSize(data) {
        const p = make({ tokens: tokens(data.n) })
        compare(p.implicitWidth, 256)
        compare(p.implicitHeight, data.height)
        compare(cells(p).length, data.n)
        if (data.n > 6)
            compare(cells(p)[6].y, 56 + 8, "the seventh cell wraps")
    }

    function test_wrapsToTheGivenWidth() {
        const p = make({ tokens: tokens(7), width: 140 })
        compare(cells(p)[3].y, 64, "three a row at 140 px")
        compare(p.implicitHeight, 120, "the implicit height keeps to the columns")
    }

    function test_clickSelectsAndReports() {
        const p = make({ tokens: [{ name: "accent", color: "#5b8df6" }, { name: "none" },
                                  { name: "accent", color: "#ff0000" }, { name: "empty", color: "" }] })
        const c = cells(p)
        let seen = null
        const handler = () => seen = p.selectedToken
        p.tokenSelected.connect(handler)
        mouseClick(findChild(c[0], "_swatch"))
        p.tokenSelected.disconnect(handler)
        compare(seen, "accent", "selected before the report")
        compare(selectedSpy.count, 1)
        compare(selectedSpy.signalArguments[0][0], "accent")
        compare(String(selectedSpy.signalArguments[0][1]), "#5b8df6")
        verify(c[0]._selected && c[2]._selected, "same-name cells are selected together")
        verify(findChild(c[2], "_check").visible)
        compare(findChild(c[2], "_label").color, Theme.textPrimary)
        compare(findChild(c[2], "_label").font.weight, Font.Medium)
        tryCompare(findChild(c[2], "_swatch").border, "color", Theme.textPrimary)
        mouseClick(findChild(c[0], "_swatch"))
        compare(selectedSpy.count, 2, "a re-click reports again")
        mouseClick(findChild(c[1], "_swatch"))
        compare(selectedSpy.signalArguments[2][0], "none")
        compare(selectedSpy.signalArguments[2][1].a, 0, "no colour reports transparent")
        compare(findChild(c[1], "_swatch").color.a, 0)
        mouseClick(findChild(c[3], "_swatch"))
        compare(selectedSpy.signalArguments[3][1].a, 0, "an empty colour reports transparent")
    }

    function test_check() {
        const p = make({ tokens: tokens(2), selectedToken: "t1" })
        const check = findChild(cells(p)[1], "_check")
        compare(check.name, Icons.check)
        compare(check.size, 14)
        verify(check.layer.enabled)
        verify(!findChild(cells(p)[0], "_check").visible)
        p.selectedToken = "nobody"
        verify(cells(p).every(c => !c._selected))
    }

    function test_hover() {
        const p = make({ tokens: tokens(2) })
        const sw = findChild(cells(p)[0], "_swatch")
        Anim.animates(testCase, () => mouseMove(sw, 18, 18), () => sw.scale === 1.1, 100, "scaled over time")
        tryCompare(sw.border, "color", Theme.textSecondary)
        mouseMove(testCase, 490, 390)
        tryCompare(sw, "scale", 1.0)
        // The label does not react.
        mouseMove(findChild(cells(p)[1], "_label"), 2, 2)
        wait(150)
        compare(findChild(cells(p)[1], "_swatch").scale, 1.0)
    }

    function test_newListRebuilds() {
        const list = tokens(3)
        const p = make({ tokens: list })
        const before = cells(p)[0]
        list[0].name = "changed"
        compare(findChild(cells(p)[0], "_label").text, "t0", "a change in place shows nothing")
        p.tokens = list.slice()
        compare(findChild(cells(p)[0], "_label").text, "changed")
    }
}
