import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "EditableTable"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component {
        id: tableComponent
        EditableTable { width: 500; height: 400 }
    }

    SignalSpy { id: edited; signalName: "cellEdited" }

    readonly property var cols: [
        { key: "name", label: "Name", width: 150 },
        { key: "qty", width: 100 },
        { key: "id", label: "Id", editable: false, width: 80 }
    ]
    readonly property var data3: [
        { name: "alpha", qty: 42, id: 1 },
        { name: "beta", qty: 0, id: 2 },
        { name: null, qty: false, id: 3 }
    ]

    function make(props) {
        const p = props || {}
        if (p.columns === undefined) p.columns = cols
        if (p.rows === undefined) p.rows = data3
        const t = createTemporaryObject(tableComponent, testCase, p)
        verify(t !== null)
        edited.clear()
        edited.target = t
        return t
    }

    function cell(t, r, c) {
        const row = findChild(t, "_row" + r)
        verify(row !== null, "row " + r)
        const x = findChild(row, "_cell" + c)
        verify(x !== null, "cell " + r + "," + c)
        return x
    }

    function field(t, r, c) {
        return findChild(cell(t, r, c), "_field")
    }

    function test_sizes() {
        const empty = createTemporaryObject(tableComponent, testCase)
        compare(empty.implicitHeight, 38)
        const t = make()
        compare(t.implicitHeight, 158)
    }

    function test_columnFallbacks_data() {
        return [
            { tag: "key only", col: { key: "k" }, width: 120, label: "k" },
            { tag: "width 0", col: { key: "k", width: 0 }, width: 0, label: "k" },
            { tag: "width null", col: { key: "k", width: null }, width: 120, label: "k" },
            { tag: "label null", col: { key: "k", label: null }, width: 120, label: "k" },
            { tag: "label empty", col: { key: "k", label: "" }, width: 120, label: "" },
            { tag: "nothing", col: {}, width: 120, label: "" }
        ]
    }

    function test_columnFallbacks(data) {
        const t = make({ columns: [data.col], rows: [{ k: 1 }] })
        const h = findChild(t, "_hcell0")
        compare(h.width, data.width)
        compare(findChild(h, "_hlabel").text, data.label)
        compare(cell(t, 0, 0).width, data.width)
    }

    function test_editable_data() {
        return [
            { tag: "false", editable: false, open: false },
            { tag: "zero", editable: 0, open: true },
            { tag: "text false", editable: "false", open: true },
            { tag: "null", editable: null, open: true }
        ]
    }

    function test_editable(data) {
        const t = make({ columns: [{ key: "k", editable: data.editable }], rows: [{ k: "v" }] })
        compare(findChild(cell(t, 0, 0), "_clickArea").visible, data.open)
        mouseClick(cell(t, 0, 0))
        compare(t._editRow, data.open ? 0 : -1)
    }

    function test_cellText() {
        const t = make()
        compare(findChild(cell(t, 0, 1), "_display").text, "42")
        compare(findChild(cell(t, 1, 1), "_display").text, "0")
        compare(findChild(cell(t, 2, 0), "_display").text, "")
        compare(findChild(cell(t, 2, 1), "_display").text, "false")
        const n = make({ rows: [null] })
        compare(findChild(cell(n, 0, 0), "_display").text, "")
    }

    function test_commitNeedsAClickIntoTheField() {
        const t = make()
        mouseClick(cell(t, 0, 1))
        const f = field(t, 0, 1)
        verify(f.visible)
        compare(f.text, "42")
        verify(!f.activeFocus, "opening does not move the focus")
        keyClick("9")
        keyClick(Qt.Key_Return)
        compare(edited.count, 0)
        compare(f.text, "42")
        mouseClick(f)
        verify(f.activeFocus)
        keyClick(Qt.Key_Return)
        compare(edited.count, 1)
        compare(Array.from(edited.signalArguments[0]), [0, "qty", "42"])
        compare(t._editRow, -1)
        compare(findChild(cell(t, 0, 1), "_display").text, "42", "the old value until the host assigns")
    }

    function test_returnWithModifiersAndEnter() {
        const t = make()
        mouseClick(cell(t, 1, 0))
        const f = field(t, 1, 0)
        mouseClick(f)
        keyClick(Qt.Key_End)
        keyClick("x")
        keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        compare(edited.count, 0, "keypad Enter is not bound")
        compare(t._editRow, 1)
        keyClick(Qt.Key_Return, Qt.ShiftModifier)
        compare(edited.count, 1)
        compare(Array.from(edited.signalArguments[0]), [1, "name", "betax"])
        // A Return at the field whose edit closed changes nothing.
        keyClick(Qt.Key_Return)
        compare(edited.count, 1)
    }

    function test_escapeAndHeaderCancel() {
        const t = make()
        mouseClick(cell(t, 0, 0))
        mouseClick(field(t, 0, 0))
        keyClick("z")
        keyClick(Qt.Key_Escape)
        compare(t._editRow, -1)
        compare(edited.count, 0)
        verify(findChild(cell(t, 0, 0), "_display").visible)
        mouseClick(cell(t, 0, 0))
        mouseClick(findChild(t, "_header"), 300, 18)
        compare(t._editRow, -1)
        compare(edited.count, 0)
    }

    function test_otherCellsWhileOpen() {
        const t = make()
        mouseClick(cell(t, 0, 0))
        mouseClick(field(t, 0, 0))
        keyClick("q")
        compare(t._editVal, "alphaq")
        // A read-only cell and the margin beside the last column leave it open.
        mouseClick(cell(t, 0, 2))
        compare(t._editRow, 0)
        mouseClick(findChild(t, "_row0"), 460, 20)
        compare(t._editRow, 0)
        compare(t._editVal, "alphaq")
        mouseClick(cell(t, 1, 1))
        compare(t._editRow, 1)
        compare(t._editKey, "qty")
        compare(t._editVal, "0", "another cell drops the pending text")
        compare(edited.count, 0)
    }

    function test_sameKeyTwice() {
        const t = make({ columns: [{ key: "a" }, { key: "a" }], rows: [{ a: "v" }] })
        mouseClick(cell(t, 0, 1))
        verify(field(t, 0, 0).visible && field(t, 0, 1).visible)
        mouseClick(field(t, 0, 1))
        keyClick("w")
        compare(field(t, 0, 0).text, "vw")
        keyClick(Qt.Key_Return)
        compare(edited.count, 1)
        compare(Array.from(edited.signalArguments[0]), [0, "a", "vw"])
    }

    function test_newRowsCancelTheOpenEdit() {
        const t = make()
        mouseClick(cell(t, 2, 0))
        const f = field(t, 2, 0)
        mouseClick(f)
        keyClick("n")
        t.rows = [{ name: "inserted", qty: 1, id: 9 }].concat(data3)
        compare(t._editRow, -1)
        keyClick(Qt.Key_Return)
        compare(edited.count, 0, "nothing is committed to the row now at index 2")
        t.columns = cols
        compare(t._editRow, -1)
    }

    function test_widthsAndStripes() {
        const t = make({ width: 400, columns: [{ key: "a", width: 300 }, { key: "b", width: 300 }] })
        compare(findChild(t, "_row0").width, 616)
        const w = make({ width: 500, columns: [{ key: "a", width: 200 }] })
        compare(findChild(w, "_row0").width, 500)
        compare(cell(w, 0, 0).mapToItem(findChild(w, "_row0"), 0, 0).x, 8)
        verify(Qt.colorEqual(findChild(w, "_row1").color, Theme.panel))
        verify(Qt.colorEqual(findChild(w, "_row0").color, "transparent"))
        mouseMove(findChild(w, "_row0"), 300, 20)
        tryVerify(() => Qt.colorEqual(findChild(w, "_row0").color, Theme.surfaceVariant))
        mouseClick(cell(w, 0, 0))
        const outline = findChild(findChild(w, "_row0"), "_outline")
        verify(outline.visible)
        compare(outline.border.width, 1)
        verify(Qt.colorEqual(outline.border.color, Theme.primary))
    }
}
