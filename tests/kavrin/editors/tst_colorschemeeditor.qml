import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ColorSchemeEditor"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias editor: editor
            property alias other: other
            width: 500
            height: 500
            ColorSchemeEditor { id: editor }
            TextInput {
                id: other
                x: 10
                y: 450
                width: 100
                height: 20
            }
        }
    }

    SignalSpy {
        id: changedSpy
        signalName: "tokenChanged"
    }

    SignalSpy {
        id: exportSpy
        signalName: "schemeExported"
    }

    property Item other: null

    readonly property var sample: [
        { name: "primary", value: "#5B8DF6", description: "Accent" },
        { name: "surface", value: "#ffffff" },
        { name: "danger", value: "#E15759", description: "Errors" }
    ]

    function make(tokens) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        const e = host.editor
        if (tokens !== undefined)
            e.colorTokens = tokens
        other = host.other
        // The header's row and the list are placed at the first frame.
        waitForRendering(e)
        changedSpy.target = e
        changedSpy.clear()
        exportSpy.target = e
        exportSpy.clear()
        return e
    }

    function row(e, i) {
        return findChild(e, "_list").itemAtIndex(i)
    }

    function hex(e, i) {
        return findChild(row(e, i), "_hex")
    }

    function test_layout() {
        const e = make(sample)
        compare(e.implicitWidth, 400)
        compare(e.implicitHeight, 360)
        compare(findChild(e, "_header").height, 44)
        const ex = findChild(e, "_export")
        compare([ex.width, ex.height], [80, 28])
        verify(Math.abs(ex.color.a - 0.12) < 0.01)
        mouseMove(ex, 10, 10)
        tryCompare(ex, "color", Theme.primary)
        compare(findChild(e, "_exportText").color, Theme.textOnPrimary)
        compare(findChild(e, "_list").height, 360 - 44)
        compare(row(e, 0).height, 48)
        compare(row(e, 1).y - row(e, 0).y, 48)
    }

    function test_fallbacks_data() {
        return [
            { tag: "all keys", token: { name: "a", value: "#102030", description: "text" },
              swatch: "#102030", first: "a", second: "text", field: "#102030", bars: [0x10, 0x20, 0x30] },
            { tag: "no description", token: { name: "a", value: "#102030" },
              swatch: "#102030", first: "a", second: "#102030", field: "#102030", bars: [0x10, 0x20, 0x30] },
            { tag: "no value", token: { name: "a", description: "d" },
              swatch: "#888888", first: "a", second: "d", field: "", bars: [0, 0, 0] },
            { tag: "empty value", token: { name: "a", value: "" },
              swatch: "#888888", first: "a", second: "", field: "", bars: [0, 0, 0] },
            { tag: "unreadable value", token: { name: "a", value: "#12345" },
              swatch: "#888888", first: "a", second: "#12345", field: "#12345", bars: [0, 0, 0] },
            { tag: "no name", token: { value: "#ff0000" },
              swatch: "#ff0000", first: "", second: "#ff0000", field: "#ff0000", bars: [255, 0, 0] },
            { tag: "eight digits", token: { name: "a", value: "#80ff0000" },
              swatch: "#80ff0000", first: "a", second: "#80ff0000", field: "#80ff0000", bars: [255, 0, 0] }
        ]
    }

    function test_fallbacks(data) {
        const e = make([data.token])
        const r = row(e, 0)
        compare(String(findChild(r, "_swatch").color), data.swatch)
        compare(findChild(r, "_name").text, data.first)
        compare(findChild(r, "_second").text, data.second)
        compare(findChild(r, "_hex").text, data.field)
        const track = findChild(r, "_barR").parent
        compare([track.width, track.height, track.radius], [80, 6, 3])
        const bars = ["_barR", "_barG", "_barB"].map(n => findChild(r, n).width)
        for (let i = 0; i < 3; ++i)
            fuzzyCompare(bars[i], 80 * data.bars[i] / 255, 0.01)
    }

    function test_expandOneAtATime() {
        const e = make(sample)
        const a = row(e, 0)
        const b = row(e, 1)
        Anim.animates(testCase, () => {
            mouseClick(a, 200, 20)
            compare(e.activeToken, "primary")
        }, () => a.height === 80, 150, "the height animates")
        verify(findChild(a, "_channels").visible)
        compare(a.color, Theme.panel)
        mouseClick(b, 200, 20)
        compare(e.activeToken, "surface")
        tryCompare(a, "height", 48)
        tryCompare(b, "height", 80)
        verify(!findChild(a, "_channels").visible)
        mouseClick(findChild(b, "_swatch"))
        compare(e.activeToken, "", "the swatch toggles too")
        tryCompare(b, "height", 48)
    }

    function test_sameNameAndEmptyName() {
        const e = make([{ name: "x", value: "#111111" }, { name: "x", value: "#222222" },
                        { name: "", value: "#333333" }, { value: "#444444" }])
        verify(row(e, 2)._active, "an empty name matches the empty active token")
        verify(!row(e, 3)._active, "a token without a name never expands")
        mouseClick(row(e, 1), 200, 20)
        verify(row(e, 0)._active && row(e, 1)._active, "same-name tokens expand together")
        verify(!row(e, 2)._active)
        mouseClick(row(e, 0), 200, 20)
        compare(e.activeToken, "")
        mouseClick(row(e, 2), 200, 20)
        compare(e.activeToken, "", "a click on the empty name changes nothing")
        mouseClick(row(e, 3), 200, 20)
        compare(e.activeToken, "")
        e.activeToken = "nobody"
        verify([0, 1, 2, 3].every(i => !row(e, i)._active))
    }

    function test_hexCheck_data() {
        return [
            { tag: "three digits", text: "#abc", reported: "#abc" },
            { tag: "six digits, case kept", text: "#A1B2C3", reported: "#A1B2C3" },
            { tag: "eight digits", text: "#80ffffff", reported: "#80ffffff" },
            { tag: "blanks trimmed", text: " #abcdef ", reported: "#abcdef" },
            { tag: "four digits", text: "#1234", reported: null },
            { tag: "five digits", text: "#12345", reported: null },
            { tag: "seven digits", text: "#1234567", reported: null },
            { tag: "no hash", text: "abcdef", reported: null },
            { tag: "nine digits", text: "#123456789", reported: null },
            { tag: "not a hex digit", text: "#12g456", reported: null },
            { tag: "a colour name", text: "red", reported: null }
        ]
    }

    function test_hexCheck(data) {
        const e = make(sample)
        const f = hex(e, 1)
        mouseClick(f)
        verify(f.activeFocus)
        compare(e.activeToken, "", "a press on the field does not toggle")
        f.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const ch of data.text)
            keyClick(ch === " " ? Qt.Key_Space : ch)
        keyClick(Qt.Key_Return)
        if (data.reported === null) {
            compare(changedSpy.count, 0)
        } else {
            compare(changedSpy.count, 1)
            compare(Array.from(changedSpy.signalArguments[0]), ["surface", data.reported])
        }
        compare(f.text, data.text, "the field keeps what was typed")
        compare(String(findChild(row(e, 1), "_swatch").color), "#ffffff", "the swatch shows the list's value")
        // Leaving reports once more.
        mouseClick(other)
        compare(changedSpy.count, data.reported === null ? 0 : 2)
    }

    function test_focusPassReportsTheValue() {
        const e = make(sample)
        mouseClick(hex(e, 0))
        mouseClick(other)
        compare(changedSpy.count, 1)
        compare(Array.from(changedSpy.signalArguments[0]), ["primary", "#5B8DF6"])
    }

    function test_hostAppliesAChange() {
        const e = make(sample)
        e.activeToken = "surface"
        const f = hex(e, 1)
        mouseClick(f)
        f.selectAll()
        keyClick(Qt.Key_Backspace)
        for (const ch of "#000000")
            keyClick(ch)
        keyClick(Qt.Key_Return)
        compare(changedSpy.count, 1)
        const next = sample.map(t => t.name === "surface" ? { name: "surface", value: "#000000" } : t)
        e.colorTokens = next
        const r = row(e, 1)
        compare(findChild(r, "_hex").text, "#000000")
        compare(findChild(r, "_second").text, "#000000")
        compare(String(findChild(r, "_swatch").color), "#000000")
        verify(!findChild(r, "_hex").activeFocus)
        verify(r._active, "the active token outlives the list")
    }

    function test_export() {
        const list = sample.slice()
        const e = make(list)
        let got = null
        const handler = t => got = t
        e.schemeExported.connect(handler)
        mouseClick(findChild(e, "_export"))
        e.schemeExported.disconnect(handler)
        compare(exportSpy.count, 1)
        verify(got === list, "the very list assigned")
        const empty = make([])
        exportSpy.target = empty
        exportSpy.clear()
        mouseClick(findChild(empty, "_export"))
        compare(exportSpy.signalArguments[0][0].length, 0)
    }

    function test_rowHover() {
        const e = make(sample)
        mouseMove(row(e, 2), 200, 20)
        tryCompare(row(e, 2), "color", Theme.hover)
    }
}
