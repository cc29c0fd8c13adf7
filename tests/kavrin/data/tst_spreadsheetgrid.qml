import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SpreadsheetGrid"
    width: 900
    height: 500
    visible: true
    when: windowShown

    Component {
        id: gridComponent
        SpreadsheetGrid { }
    }

    SignalSpy { id: edited; signalName: "cellEdited" }
    SignalSpy { id: selected; signalName: "selectionChanged" }

    function make(props) {
        const g = createTemporaryObject(gridComponent, testCase, props || {})
        verify(g !== null)
        edited.clear(); edited.target = g
        selected.clear(); selected.target = g
        return g
    }

    function cell(g, r, c) {
        const x = findChild(g, "_cell_" + r + "_" + c)
        verify(x !== null, "cell " + r + "," + c)
        return x
    }

    // A cell that has never been active has no editor yet.
    function editor(g, r, c) {
        return cell(g, r, c).editor || ({ activeFocus: false, text: undefined })
    }

    function edits() {
        const out = []
        for (let i = 0; i < edited.count; ++i)
            out.push(Array.from(edited.signalArguments[i]))
        return out
    }

    function test_letters_data() {
        return [0, 25, 26, 27, 51, 52, 701, 702].map((c, i) =>
            ({ tag: String(c), col: c, label: ["A", "Z", "AA", "AB", "AZ", "BA", "ZZ", "AAA"][i] }))
    }

    function test_letters(data) {
        const g = make()
        compare(g._colLetter(data.col), data.label)
    }

    function test_layout() {
        const g = make()
        compare(g.implicitWidth, 748)
        compare(g.implicitHeight, 308)
        compare(g._key(12, 3), "12,3")
        compare(findChild(findChild(g, "_rowHdr0"), "_label").text, "1")
        compare(findChild(findChild(g, "_colHdr2"), "_label").text, "C")
        compare(cell(g, 5, 5).editor, null, "an editor is made on first activation")
        g.activeRow = 5
        g.activeCol = 5
        verify(cell(g, 5, 5).editor !== null)
        verify(cell(g, 5, 5).editor.visible)
        verify(findChild(cell(g, 5, 5), "_display").visible, "an active cell without focus shows both")
    }

    function test_clickActivates() {
        const g = make()
        const order = []
        g.activeRowChanged.connect(() => order.push("row:" + g.activeCol))
        g.activeColChanged.connect(() => order.push("col"))
        mouseClick(cell(g, 2, 3))
        compare([g.activeRow, g.activeCol], [2, 3])
        compare(order, ["row:-1", "col"], "activeRow is written before activeCol")
        compare(selected.count, 1)
        compare(Array.from(selected.signalArguments[0]), [2, 3])
        const c = cell(g, 2, 3)
        compare(c.border.width, 2)
        verify(Qt.colorEqual(c.border.color, Theme.primary))
        verify(Qt.colorEqual(c.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)))
        verify(Qt.colorEqual(findChild(g, "_colHdr3").color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)))
        verify(!editor(g, 2, 3).activeFocus, "a click gives no focus")
    }

    function test_doubleClickEdits() {
        const g = make({ cellValues: { "1,1": "hello" } })
        mouseDoubleClickSequence(cell(g, 1, 1))
        compare(selected.count, 1)
        const e = editor(g, 1, 1)
        verify(e.activeFocus)
        compare(e.selectedText, "hello")
        verify(!findChild(cell(g, 1, 1), "_display").visible)
    }

    function test_keys_data() {
        return [
            { tag: "tab", key: Qt.Key_Tab, from: [0, 2], to: [0, 3] },
            { tag: "tab wraps", key: Qt.Key_Tab, from: [0, 7], to: [1, 0] },
            { tag: "tab at the end", key: Qt.Key_Tab, from: [9, 7], to: [9, 7] },
            { tag: "return", key: Qt.Key_Return, from: [3, 1], to: [4, 1] },
            { tag: "down", key: Qt.Key_Down, from: [3, 1], to: [4, 1] },
            { tag: "down at the end", key: Qt.Key_Down, from: [9, 1], to: [9, 1] }
        ]
    }

    function test_keys(data) {
        const g = make()
        const flick = findChild(g, "_cellFlick")
        g.activeRow = data.from[0]
        g.activeCol = data.from[1]
        cell(g, data.from[0], data.from[1]).startEdit()
        keyClick("v")
        keyClick(data.key)
        compare([g.activeRow, g.activeCol], data.to)
        compare(edits(), [[data.from[0], data.from[1], "v"]], "leaving commits once")
        verify(editor(g, data.to[0], data.to[1]).activeFocus, "editing goes on in the new cell")
        compare(editor(g, data.from[0], data.from[1]).text, "v", "the key itself reached no editor")
        compare(selected.count, 0)
    }

    function test_editsLandInTheirCells() {
        const g = make()
        mouseDoubleClickSequence(cell(g, 1, 1))
        keyClick("x")
        keyClick(Qt.Key_Tab)
        keyClick("y")
        mouseDoubleClickSequence(cell(g, 4, 4))
        compare(edits(), [[1, 1, "x"], [1, 2, "y"]])
        compare(g.cellValues["1,1"], "x")
        compare(g.cellValues["1,2"], "y")
        verify(editor(g, 4, 4).activeFocus)
        verify(!editor(g, 1, 2).activeFocus)
    }

    function test_escape() {
        const g = make({ cellValues: { "0,0": "keep" } })
        mouseDoubleClickSequence(cell(g, 0, 0))
        keyClick("z")
        keyClick(Qt.Key_Escape)
        compare([g.activeRow, g.activeCol], [-1, -1])
        compare(editor(g, 0, 0).text, "keep")
        verify(!editor(g, 0, 0).activeFocus)
        compare(edited.count, 0)
        compare(selected.count, 1)
    }

    function test_commitAssignsNewMap() {
        const original = { "0,0": "a" }
        const g = make({ cellValues: original })
        mouseDoubleClickSequence(cell(g, 0, 1))
        const seen = []
        g.cellValuesChanged.connect(() => seen.push("values"))
        g.cellEdited.connect(() => seen.push("edited"))
        // A host write that hides the editor commits and frees the focus.
        g.activeRow = 5
        compare(seen, ["values", "edited"])
        compare(edits(), [[0, 1, ""]])
        verify(g.cellValues !== original)
        compare(original["0,1"], undefined, "the host's map is not changed")
        compare(g.cellValues["0,1"], "", "an empty commit creates the key")
        verify(!editor(g, 0, 1).activeFocus)
    }

    function test_zeroIsAValue() {
        const g = make({ cellValues: { "0,0": 0, "0,1": false, "0,2": null } })
        compare(findChild(cell(g, 0, 0), "_display").text, "0")
        compare(findChild(cell(g, 0, 1), "_display").text, "false")
        compare(findChild(cell(g, 0, 2), "_display").text, "")
        mouseDoubleClickSequence(cell(g, 0, 0))
        mouseClick(cell(g, 3, 3))
        compare(edits(), [[0, 0, "0"]])
    }

    function test_headersFollowTheScroll() {
        const g = make({ width: 300, height: 200 })
        const f = findChild(g, "_cellFlick")
        f.contentX = 50
        f.contentY = 40
        compare(findChild(g, "_colHdrFlick").contentX, 50)
        compare(findChild(g, "_rowHdrFlick").contentY, 40)
        verify(!findChild(g, "_colHdrFlick").interactive)
    }
}
