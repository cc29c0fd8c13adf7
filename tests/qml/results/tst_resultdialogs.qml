import QtQuick
import QtTest
import Kavrin
import Vorla

// The value inspector and the row viewer of the results table over real
// results: what they show, how they step and stack, and the foreign-key
// jump from a field.
ResultsCase {
    id: tc
    name: "ResultDialogs"
    _nextTab: 9000

    function initTestCase() {
        runOk(openLite(), "DROP TABLE IF EXISTS rv; CREATE TABLE rv(id INTEGER PRIMARY KEY, name TEXT, doc TEXT);"
              + "INSERT INTO rv VALUES (1, 'Ann', ' {\"a\":[1,{}]} '), (2, NULL, '[]'), (3, 'Cy', 'plain'),"
              + " (4, 'Di', '[9007199254740993]'), (5, 'Ed', '')")
    }

    // The row viewer's field rows in order, once the list has laid out
    // `n` of them (its rows come at the next polish and go a little later).
    function fieldsOf(d, n) {
        tryVerify(() => findAll(d, "_field").length === n, 5000, n + " field rows")
        return findAll(d, "_field").sort((a, b) => a.index - b.index)
    }
    function subtitleOf(d) { return find(d, "_subtitle").visible ? find(d, "_subtitle").text : "" }
    function titleOf(d) { return find(d, "_title").text }

    function test_inspector_data() {
        return [
            { tag: "json", row: 0, kind: "json", text: "{\n  \"a\": [\n    1,\n    {}\n  ]\n}",
              subtitle: "JSON · 30 characters" },
            { tag: "empty array", row: 1, kind: "json", text: "[]", subtitle: "JSON · 2 characters" },
            { tag: "plain", row: 2, kind: "text", text: "plain", subtitle: "5 characters" },
            { tag: "a number past 2^53", row: 3, kind: "text", text: "[9007199254740993]",
              subtitle: "18 characters" },
            { tag: "empty", row: 4, kind: "text", text: "", subtitle: "0 characters" }
        ]
    }
    function test_inspector(data) {
        const t = make({ model: runOk(openLite(), "SELECT id, name, doc FROM rv ORDER BY id"), hasRun: true })
        const copied = spy(t, "cellCopied")
        doubleClickCell(t, data.row, 2)
        verify(dialogShown(t, "_valueDialog"))
        const d = dialogOf(t, "_valueDialog")
        compare(titleOf(d), "doc")
        compare(subtitleOf(d), data.subtitle)
        compare(t._viewKind, data.kind)
        compare(find(d, "_valText").text, data.text)
        compare(find(d, "_valText").textFormat, TextEdit.PlainText)
        compare(find(d, "_valText").readOnly, true)
        compare(find(d, "_box").width, 620)
        if (data.text === "")
            compare(find(d, "_valFrame").height, 80)
        // Copy copies the shown text and leaves the dialog open.
        const before = copied.count
        mouseClick(find(d, "_valCopy"))
        compare(copied.count, before + 1)
        compare(copied.signalArguments[before][0], data.text)
        verify(d.visible)
        mouseClick(find(d, "_valClose"))
        tryVerify(() => !d.visible)
    }

    function test_inspector_titles_and_sizes() {
        const t = make({ model: runOk(openLite(), "SELECT 1 AS id"), hasRun: true })
        t._openValue("", "😀")
        const d = dialogOf(t, "_valueDialog")
        compare(titleOf(d), "Value")
        compare(subtitleOf(d), "2 characters")
        // A tall text fills the room the window leaves, however short the
        // results pane (it was once confined to the pane), and scrolls; a
        // long word wraps.
        t._openValue("long", "line\n".repeat(200) + "x".repeat(3000))
        const frame = find(d, "_valFrame")
        t.height = 200
        tryCompare(frame, "height", d.frameMax)
        verify(frame.height > 200, "taller than the pane")
        const win = t.Window.window.contentItem
        const box = find(d, "_box")
        verify(box.width >= win.width * 2 / 3 - 0.5, "at least two thirds of the window wide")
        const text = find(d, "_valText")
        verify(text.width <= find(d, "_valScroll").width)
        verify(find(find(d, "_valScroll"), "_flick").contentHeight > frame.height)
        // Escape closes it.
        keyClick(Qt.Key_Escape)
        tryVerify(() => !d.visible)
    }

    function test_row_viewer_steps() {
        const m = runOk(openLite(), "SELECT id, name, doc FROM rv ORDER BY id")
        const t = make({ model: m, hasRun: true, tableName: "rv" })
        compare(t.openSelectedRow(), false)
        clickCell(t, 4, 0)
        verify(t.openSelectedRow())
        const d = dialogOf(t, "_rowDialog")
        compare(titleOf(d), "rv")
        compare(subtitleOf(d), "Row 5 of 5")
        compare(find(d, "_box").width, 640)
        verify(find(d, "_rowPrev").enabled)
        verify(!find(d, "_rowNext").enabled)
        let fields = fieldsOf(d, 3)
        const firstField = fields[0]
        compare(fields.map(f => find(f, "_fieldName").text), ["id", "name", "doc"])
        verify(fields[0].height >= 34)
        compare(fields[0].color.a, 0)
        compare(fields[1].color, Theme.panel)
        // An empty text is empty, told apart from NULL (below) as the grid
        // tells them; it opens nothing.
        const empty = find(fields[2], "_fieldValue")
        compare([empty.text, empty.font.italic], ["", false])
        mouseClick(empty)
        verify(!dialogShown(t, "_valueDialog"), "an empty value opens nothing")

        mouseClick(find(d, "_rowPrev"))
        compare(subtitleOf(d), "Row 4 of 5")
        fields = fieldsOf(d, 3)
        verify(fields[0] === firstField, "a step keeps the rows")
        compare(find(fields[1], "_fieldValue").text, "Di")
        mouseClick(find(d, "_rowPrev"))
        mouseClick(find(d, "_rowPrev"))
        compare(subtitleOf(d), "Row 2 of 5")
        const nul = find(fieldsOf(d, 3)[1], "_fieldValue")
        compare([nul.text, nul.font.italic, nul.color], ["NULL", true, Theme.textDisabled])
        mouseClick(nul)
        verify(!dialogShown(t, "_valueDialog"), "a NULL opens nothing")
        for (let i = 0; i < 5; ++i)
            mouseClick(find(d, "_rowPrev"))
        compare(t._rowViewIdx, 0)
        verify(!find(d, "_rowPrev").enabled)
        verify(find(d, "_rowNext").enabled)

        // A filter: the count and the steps follow the rows in view.
        m.setFilterText("n")
        compare(m.count, 2)
        compare(subtitleOf(d), "Row 1 of 2")
        compare(find(fieldsOf(d, 3)[1], "_fieldValue").text, "Ann")
        mouseClick(find(d, "_rowNext"))
        compare(find(fieldsOf(d, 3)[1], "_fieldValue").text, "Cy")
        verify(!find(d, "_rowNext").enabled)
        m.setFilterText("")

        // A sort: the row at that index in the sorted order.
        m.sort(1, Qt.DescendingOrder)
        compare(find(fieldsOf(d, 3)[1], "_fieldValue").text, m.cellValue(t._rowViewIdx, 1))

        // A written cell shows at once.
        m.setCellValue(t._rowViewIdx, 1, "Written")
        compare(find(fieldsOf(d, 3)[1], "_fieldValue").text, "Written")

        // Copy row copies the row's TSV and stays open.
        const copied = spy(t, "cellCopied")
        mouseClick(find(d, "_rowCopy"))
        compare(copied.signalArguments[0][0], m.rowAsTsv(t._rowViewIdx))
        verify(d.visible)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !d.visible)
    }

    function test_row_viewer_over_another_model() {
        const t = make({ model: runOk(openLite(), "SELECT id, name FROM rv ORDER BY id"), hasRun: true })
        clickCell(t, 3, 1)
        verify(t.openSelectedRow())
        const d = dialogOf(t, "_rowDialog")
        // Two rows now: index 3 lies beyond them.
        t.model = runOk(openLite(), "SELECT id, name FROM rv WHERE id < 3 ORDER BY id")
        verify(d.visible)
        compare(t._rowViewIdx, 3)
        compare(subtitleOf(d), "Row 4 of 2")
        fieldsOf(d, 0)
        tryCompare(find(d, "_rowFrame"), "height", 80)
        // Copy row past the rows copies the empty text, and says so.
        const copied = spy(t, "cellCopied")
        mouseClick(find(d, "_rowCopy"))
        compare(copied.count, 1)
        compare(copied.signalArguments[0][0], "")
        verify(!find(d, "_rowNext").enabled)
        verify(find(d, "_rowPrev").enabled)
        mouseClick(find(d, "_rowPrev"))
        compare(t._rowViewIdx, 1)
        compare(subtitleOf(d), "Row 2 of 2")
        compare(titleOf(d), "Row")
        // No rows: stepping does nothing.
        t.model = runOk(openLite(), "SELECT id FROM rv WHERE 0")
        t._stepRow(-1)
        compare(t._rowViewIdx, 1)
    }

    function test_long_values_and_names() {
        const t = make({ model: runOk(openLite(), "SELECT 'word ' || replace(hex(zeroblob(400)), '00', 'ab ') AS "
                                      + "a_column_name_that_is_much_wider_than_one_hundred_seventy_pixels"), hasRun: true })
        t._openRow(0)
        const d = dialogOf(t, "_rowDialog")
        const f = fieldsOf(d, 1)[0]
        const name = find(f, "_fieldName")
        verify(name.truncated, "the name is cut")
        compare(name.width, 170)
        const value = find(f, "_fieldValue")
        compare(value.lineCount, 4)
        verify(value.truncated)
        // A click opens the whole value above the row viewer.
        mouseClick(value)
        verify(dialogShown(t, "_valueDialog"))
        const v = dialogOf(t, "_valueDialog")
        compare(t._viewText, t.model.cellValue(0, 0))
        verify(dialogOf(t, "_valueDialog").parent.z > dialogOf(t, "_rowDialog").parent.z)
        // Closing it returns to the row viewer as it was.
        keyClick(Qt.Key_Escape)
        tryVerify(() => !v.visible)
        verify(d.visible)
        // The row viewer opened last stands above the inspector.
        t._openValue("x", "y")
        t._openRow(0)
        verify(dialogOf(t, "_rowDialog").parent.z > dialogOf(t, "_valueDialog").parent.z)
    }

    // The modal rules: keys and clicks stay in the dialog, a window
    // shortcut waits while it has the focus, and the shortcut pressed in an
    // editor outside the table opens the row viewer above the inspector.
    Component {
        id: hostComp
        Item {
            id: _host
            property alias table: _t
            property alias editor: _editor
            property int shortcuts: 0
            width: 900
            height: 500
            TextInput { id: _editor; width: 200; height: 20; text: "editor" }
            ResultsTable { id: _t; y: 20; width: 900; height: 480; hasRun: true }
            Shortcut {
                sequence: "Ctrl+Shift+R"
                onActivated: {
                    _host.shortcuts += 1
                    _t.openSelectedRow()
                }
            }
        }
    }
    function test_modal_rules() {
        const host = createTemporaryObject(hostComp, tc)
        const t = host.table
        t.model = runOk(openLite(), "SELECT id, name FROM rv ORDER BY id")
        waitForRendering(t)
        const copied = spy(t, "cellCopied")
        clickCell(t, 1, 1)
        compare(copied.count, 1)
        host.editor.forceActiveFocus()
        keySequence("Ctrl+Shift+R")
        compare(host.shortcuts, 1, "the shortcut works outside a dialog")
        closeDialog(t, "_rowDialog")
        t._openValue("name", "Bo")
        const v = dialogOf(t, "_valueDialog")
        verify(v.activeFocus)
        // The shortcut does not fire while the dialog has the focus.
        keySequence("Ctrl+Shift+R")
        compare(host.shortcuts, 1)
        verify(!dialogShown(t, "_rowDialog"))
        // A click over the grid reaches no cell; it closes the dialog, once
        // it has been laid over the window: not before a frame has shown it.
        // The point is over the first cell and beside the dialog's box at its
        // full size: the middle of that cell lies under the box once it has
        // grown in, and a click there is the box's.
        waitForRendering(v)
        const box = find(v, "_box")
        tryCompare(box, "scale", 1)
        const left = box.mapToItem(t, 0, 0).x
        const p = Qt.point(left / 2, cellPoint(t, 0, 0).y)
        verify(p.x > 1 && p.x < cellPoint(t, 0, 0).x, "over the first column, left of the box")
        const inBox = box.mapFromItem(t, p.x, p.y)
        verify(!box.contains(inBox), "beside the box")
        mouseClick(t, p.x, p.y)
        compare(copied.count, 1)
        tryVerify(() => !v.visible)
        // From the editor, with the inspector open: the row viewer on top.
        // (The dialog covers the window, so the editor gets the keyboard
        // some other way than a click, which would land on the backdrop.)
        t._openValue("name", "Bo")
        host.editor.forceActiveFocus()
        verify(host.editor.activeFocus)
        verify(v.visible)
        keySequence("Ctrl+Shift+R")
        compare(host.shortcuts, 2)
        verify(dialogShown(t, "_rowDialog"))
        compare(t._rowViewIdx, 1)
        verify(dialogOf(t, "_rowDialog").parent.z > dialogOf(t, "_valueDialog").parent.z)
        // Escape closes the one with the focus.
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialogShown(t, "_rowDialog"))
        verify(v.visible)
    }

    // Both dialogs fit a short results area; the frame never below 80.
    function test_short_results_area_data() {
        return [ { tag: "inspector", name: "_valueDialog", frame: "_valFrame", close: "_valClose" },
                 { tag: "row viewer", name: "_rowDialog", frame: "_rowFrame", close: "_rowClose" } ]
    }
    function test_short_results_area(data) {
        const m = runOk(openLite(), "SELECT " + Array.from({ length: 40 }, (_, i) => "'v" + i + "' AS c" + i).join(", "))
        const t = make({ model: m, hasRun: true, height: 300 })
        if (data.name === "_valueDialog")
            t._openValue("c", "line\n".repeat(100))
        else
            t._openRow(0)
        const d = dialogOf(t, data.name)
        const frame = find(d, data.frame)
        verify(frame.height >= 80)
        // Over the window, not confined to the short pane.
        const win = t.Window.window.contentItem
        const box = find(d, "_box")
        tryVerify(() => box.height > 300, 5000, "taller than the 300 px pane")
        verify(box.width >= win.width * 2 / 3 - 0.5, "at least two thirds of the window wide")
        const close = find(d, data.close)
        const bottom = close.mapToItem(win, 0, close.height).y
        verify(bottom <= win.height, "the buttons stay on screen: " + bottom)
        verify(box.mapToItem(win, 0, 0).y >= 0)
        // What does not fit scrolls inside the frame.
        if (data.name === "_rowDialog")
            tryVerify(() => find(d, "_rowCol").contentHeight > find(d, "_rowCol").height)
        else
            verify(find(find(d, "_valScroll"), "_flick").contentHeight > find(d, "_valScroll").height)
    }

    // PostgreSQL: the field's foreign-key icon jumps to the referenced row.
    function test_row_viewer_jump_on_postgres() {
        requireService("pg")
        const conn = openServer("pg")
        runOk(conn, "DROP TABLE IF EXISTS rv_orders, rv_users; CREATE TABLE rv_users (id INTEGER PRIMARY KEY, who TEXT);"
              + "CREATE TABLE rv_orders (id INTEGER PRIMARY KEY, user_id INTEGER REFERENCES rv_users(id));"
              + "INSERT INTO rv_users VALUES (7, 'seven'); INSERT INTO rv_orders VALUES (1, 7), (2, NULL)")
        const m = runOk(conn, "SELECT id, user_id FROM rv_orders ORDER BY id")
        const t = make({ model: m, hasRun: true, tableName: "rv_orders", driver: "QPSQL",
                         foreignKeys: DatabaseInspector.foreignKeys(conn) })
        const nav = spy(t, "navigateRequested")
        t._openRow(0)
        const d = dialogOf(t, "_rowDialog")
        let fields = fieldsOf(d, 2)
        verify(!find(fields[0], "_fkIcon"))
        const icon = find(fields[1], "_fkIcon")
        verify(icon.visible)
        compare(icon.size, 15)
        compare(icon.color, Theme.textDisabled)
        mouseMove(icon, 7, 7)
        compare(icon.color, Theme.primary)
        compare(find(fields[1], "_fieldMouse").cursorShape, Qt.PointingHandCursor)
        mouseMove(find(fields[0], "_fieldName"), 5, 5)
        compare(find(fields[0], "_fieldMouse").cursorShape, Qt.ArrowCursor)
        compare(icon.color, Theme.textDisabled)
        const lit = typeof m.columnKinds === "function" ? "7" : "'7'"
        compare(t._rowFields[1].fkSql, "SELECT * FROM \"rv_users\" WHERE \"id\" = " + lit)
        compare(t._rowFields[1].fkTable, "rv_users")
        mouseClick(icon)
        compare(nav.count, 1)
        compare(argsOf(nav, 0), ["SELECT * FROM \"rv_users\" WHERE \"id\" = " + lit, "rv_users"])
        tryVerify(() => !d.visible)
        compare(runOk(conn, nav.signalArguments[0][0]).cellValue(0, 1), "seven")
        // A NULL key: the SQL is there, the icon is not.
        t._openRow(1)
        fields = fieldsOf(d, 2)
        verify(t._rowFields[1].fkSql !== "")
        tryVerify(() => !find(fields[1], "_fkIcon"))
        runOk(conn, "DROP TABLE rv_orders, rv_users")
    }
}
