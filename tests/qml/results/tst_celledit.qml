import QtQuick
import QtTest
import Kavrin
import Vorla

// The edit bar over real results: what opens it, what it hands to the host
// and when it closes without a word.
ResultsCase {
    id: tc
    name: "CellEdit"
    _nextTab: 5000

    function initTestCase() {
        runOk(openLite(), "DROP TABLE IF EXISTS pets; CREATE TABLE pets(id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
              + "INSERT INTO pets VALUES (1, 'Rex', 'good'), (2, 'Tom', NULL), (3, 'Zed', 'x ')")
    }

    function editable(sql) {
        const t = make({ model: runOk(openLite(), sql || "SELECT id, name, note FROM pets ORDER BY id"),
                         hasRun: true, editable: true, pkColumns: ["id"], tableName: "pets" })
        return t
    }

    function test_bar_opens_on_a_cell() {
        const t = editable()
        const filterBar = find(t, "_filterBar")
        const grid = find(t, "resultsGrid")
        compare(filterBar.y, 0)
        const gridTop = grid.y
        doubleClickCell(t, 0, 1)
        verify(editBarShown(t))
        const bar = find(t, "_editBar")
        compare(bar.height, 42)
        compare(bar.z, 2)
        compare(find(t, "_editColName").text, "name")
        compare(find(t, "_editColName").textFormat, Text.PlainText)
        // The filter bar and the grid move down by the bar's height.
        compare(filterBar.y, 42)
        compare(grid.y, gridTop + 42)
        const field = t._editInput
        verify(field.activeFocus)
        compare(field.text, "Rex")
        compare(field.selectedText, "Rex")
        tryCompare(find(t, "_editBox").border, "color", Theme.primary)

        // A second cell moves the bar; the typed text is dropped, unsent.
        const sent = spy(t, "editCommitted")
        keyClick(Qt.Key_Q)
        compare(field.text, "q")
        doubleClickCell(t, 1, 2)
        compare([t._editRow, t._editCol, t._editColName, t._editOldVal], [1, 2, "note", ""])
        compare(field.text, "", "a NULL cell opens empty")
        compare(sent.count, 0)
        t._cancelEdit()
        verify(!editBarShown(t))
        compare(filterBar.y, 0)
        compare(grid.y, gridTop)
    }

    // keys: what is typed after opening; how: "return", "enter", "apply";
    // expect: the new value sent, or null when nothing is.
    function test_commit_data() {
        return [
            { tag: "changed, Return", row: 0, col: 1, keys: "Max", how: "return", expect: "Max", old: "Rex" },
            { tag: "changed, Enter", row: 0, col: 1, keys: "Max", how: "enter", expect: "Max", old: "Rex" },
            { tag: "changed, Apply", row: 0, col: 1, keys: "Max", how: "apply", expect: "Max", old: "Rex" },
            { tag: "unchanged", row: 0, col: 1, keys: null, how: "return", expect: null, old: "Rex" },
            { tag: "NULL applied empty", row: 1, col: 2, keys: null, how: "apply", expect: null, old: "" },
            { tag: "NULL typed is four letters", row: 1, col: 2, keys: "NULL", how: "return", expect: "NULL", old: "" },
            { tag: "cleared", row: 0, col: 2, keys: "", how: "return", expect: "", old: "good" },
            { tag: "trailing space removed", row: 2, col: 2, keys: "x", how: "return", expect: "x", old: "x " },
            { tag: "trailing space added", row: 0, col: 1, keys: "Rex ", how: "return", expect: "Rex ", old: "Rex" }
        ]
    }
    function test_commit(data) {
        const t = editable()
        const sent = spy(t, "editCommitted")
        doubleClickCell(t, data.row, data.col)
        verify(editBarShown(t))
        if (data.keys !== null) {
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < data.keys.length; ++i)
                keyClick(data.keys.charAt(i))
        }
        if (data.how === "apply")
            mouseClick(find(t, "_editApply"))
        else
            keyClick(data.how === "enter" ? Qt.Key_Enter : Qt.Key_Return)
        verify(!editBarShown(t))
        compare(t._editRow, -1)
        if (data.expect === null) {
            compare(sent.count, 0)
        } else {
            compare(sent.count, 1)
            compare(argsOf(sent, 0), [data.row, data.col, t._title(data.col), data.expect, data.old])
        }
    }

    function test_cancel_data() {
        return [ { tag: "Escape", how: "escape" }, { tag: "Cancel", how: "cancel" } ]
    }
    function test_cancel(data) {
        const t = editable()
        const sent = spy(t, "editCommitted")
        doubleClickCell(t, 0, 1)
        keyClick(Qt.Key_Z)
        if (data.how === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(find(t, "_editCancel"))
        verify(!editBarShown(t))
        compare(sent.count, 0)
    }

    // The host handles the signal before the bar closes, on the same view.
    function test_host_reads_the_row_during_the_signal() {
        const t = editable()
        let seen = null
        t.editCommitted.connect((row, col, colName, newValue, oldValue) => {
            seen = [t._editRow, t.model.cellValue(row, 0), editBarShown(t)]
        })
        doubleClickCell(t, 2, 1)
        keyClick(Qt.Key_W)
        keyClick(Qt.Key_Return)
        compare(seen, [2, "3", true])
    }

    function test_focus_loss_keeps_the_edit() {
        const t = editable()
        const sent = spy(t, "editCommitted")
        doubleClickCell(t, 0, 1)
        keyClick(Qt.Key_M)
        clickCell(t, 2, 2)
        verify(editBarShown(t))
        compare(t._editInput.text, "m")
        compare(sent.count, 0)
    }

    // Every change of model or view ends the edit without a signal.
    function test_view_changes_cancel_data() {
        return [ { tag: "another model", change: "model" }, { tag: "sort", change: "sort" },
                 { tag: "filter", change: "filter" }, { tag: "new result", change: "rerun" } ]
    }
    function test_view_changes_cancel(data) {
        const t = editable()
        const sent = spy(t, "editCommitted")
        doubleClickCell(t, 1, 1)
        keyClick(Qt.Key_K)
        if (data.change === "model") {
            t.model = runOk(openLite(), "SELECT id, name FROM pets")
        } else if (data.change === "sort") {
            headerClick(t, 1)
        } else if (data.change === "filter") {
            t.model.setFilterText("o")
        } else {
            QueryExecutor.execute(_nextTab, openLite(), "SELECT id, name, note FROM pets ORDER BY id DESC")
            tryVerify(() => !QueryExecutor.running)
        }
        compare(t._editRow, -1)
        verify(!editBarShown(t))
        keyClick(Qt.Key_Return)
        compare(sent.count, 0)
    }

    // Not editable: the inspector opens instead and the bar never shows.
    function test_read_only_result() {
        const t = make({ model: runOk(openLite(), "SELECT id, name FROM pets ORDER BY id"), hasRun: true,
                         editable: false, pkColumns: ["id"] })
        doubleClickCell(t, 0, 1)
        verify(!editBarShown(t))
        verify(dialogShown(t, "_valueDialog"))
        // Even a key column opens the inspector here.
        closeDialog(t, "_valueDialog")
        doubleClickCell(t, 0, 0)
        verify(dialogShown(t, "_valueDialog"))
        compare(t._viewText, "1")
    }

    // Columns the host marks as not the table's own (an expression, an alias
    // of the key) open the inspector; the others open the bar.
    function test_columns_the_host_leaves_out() {
        const t = make({ model: runOk(openLite(), "SELECT id, name || '!' AS name, note FROM pets ORDER BY id"),
                         hasRun: true, editable: true, pkColumns: ["id"], tableName: "pets",
                         editableColumns: [false, false, true] })
        doubleClickCell(t, 0, 1)
        verify(!editBarShown(t))
        verify(dialogShown(t, "_valueDialog"))
        compare(t._viewText, "Rex!")
        closeDialog(t, "_valueDialog")
        doubleClickCell(t, 0, 2)
        verify(editBarShown(t))
        compare(t._editColName, "note")
    }

    // A key selected under an alias is no key name: the bar opens and the
    // host judges the change.
    function test_key_under_an_alias_opens() {
        const t = make({ model: runOk(openLite(), "SELECT id AS pet, name FROM pets ORDER BY id"), hasRun: true,
                         editable: true, pkColumns: ["id"] })
        doubleClickCell(t, 0, 0)
        verify(editBarShown(t))
        compare(t._editColName, "pet")
        // Exact comparison: a key name in another case is no key either.
        t._cancelEdit()
        t.pkColumns = ["PET"]
        doubleClickCell(t, 0, 0)
        verify(editBarShown(t))
        t._cancelEdit()
        t.pkColumns = ["pet"]
        doubleClickCell(t, 0, 0)
        verify(!editBarShown(t))
    }

    // On every driver the bar hands the host the text exactly as typed,
    // quotes, backslash, markup and a character outside the BMP included.
    function test_hostile_text_handed_over_data() {
        return [ { tag: "sqlite", svc: "lite" }, { tag: "pg", svc: "pg" }, { tag: "mariadb", svc: "mariadb" } ]
    }
    function test_hostile_text_handed_over(data) {
        if (data.svc !== "lite")
            requireService(data.svc)
        const conn = openAny(data.svc)
        const t = make({ model: runOk(conn, "SELECT 1 AS id, 'plain' AS note"), hasRun: true, editable: true,
                         pkColumns: ["id"], tableName: "t" })
        const sent = spy(t, "editCommitted")
        doubleClickCell(t, 0, 1)
        const hostile = "It's \\ <img src=x> 😀"
        t._editInput.text = hostile
        keyClick(Qt.Key_Return)
        compare(sent.count, 1)
        compare(argsOf(sent, 0), [0, 1, "note", hostile, "plain"])
        compare(find(t, "_editColName").textFormat, Text.PlainText)
    }

    // A value past the grid's cut (100,000 characters with line breaks and
    // tabs) is never handed to the bar's one-line field: the field shows the
    // grid's cut, read-only, and the value editor holds the whole value.
    // What the editor applies goes back whole and exact; closing it in any
    // other way sends nothing.
    // change: what is done in the editor before `how` ends the edit.
    function test_value_past_the_cut_data() {
        return [
            { tag: "one character typed, Apply", change: "type", how: "apply", sent: true },
            { tag: "unchanged, Apply", change: null, how: "apply", sent: false },
            { tag: "one character typed, Cancel", change: "type", how: "cancel", sent: false },
            { tag: "one character typed, Escape", change: "type", how: "escape", sent: false },
            { tag: "one character typed, a click beside the box", change: "type", how: "beside", sent: false }
        ]
    }
    function test_value_past_the_cut(data) {
        const t = editable("SELECT 1 AS id, replace(hex(zeroblob(25000)), '00', 'a' || char(9) || 'b' || char(10)) AS big")
        const value = t.model.cellValue(0, 1)
        compare(value.length, 100000)
        const sent = spy(t, "editCommitted")
        doubleClickCell(t, 0, 1)
        verify(editBarShown(t))
        const field = t._editInput
        verify(field.text.length <= t.model.shownChars + 1, "the field holds " + field.text.length + " characters")
        compare(field.text, t.model.data(t.model.index(0, 1), Qt.DisplayRole))
        verify(field.readOnly)

        verify(dialogShown(t, "_valueDialog"))
        const editor = dialogOf(t, "_valueDialog")
        const view = find(editor, "_valLongText")
        verify(view.visible)
        verify(!view.readOnly)
        verify(view.text === value, "the editor holds the whole value")
        if (data.change === "type") {
            view.forceActiveFocus()
            view.cursorPosition = view.length
            keyClick(Qt.Key_Q)
            compare(view.length, 100001)
        }
        if (data.how === "apply")
            mouseClick(find(editor, "_valApply"))
        else if (data.how === "cancel")
            mouseClick(find(editor, "_valCancel"))
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(t, 4, 4)
        tryVerify(() => !editor.visible, 5000, "the editor closes with the edit")
        compare(t._editRow, -1)
        verify(!editBarShown(t))
        if (!data.sent) {
            compare(sent.count, 0)
            return
        }
        compare(sent.count, 1)
        const args = argsOf(sent, 0)
        compare([args[0], args[1], args[2]], [0, 1, "big"])
        compare(args[3].length, 100001)
        verify(args[3] === value + "q", "the new value is sent whole")
        verify(args[4] === value, "the old value is sent whole")
    }

    // The same cell once more after an edit was dropped: the editor starts
    // from the value, not from the text typed before.
    function test_value_past_the_cut_reopens_whole() {
        const t = editable("SELECT 1 AS id, replace(hex(zeroblob(1000)), '00', 'xy') AS big, 'short' AS note")
        const value = t.model.cellValue(0, 1)
        compare(value.length, 2000)
        doubleClickCell(t, 0, 1)
        const editor = dialogOf(t, "_valueDialog")
        const view = find(editor, "_valLongText")
        view.cursorPosition = 0
        keyClick(Qt.Key_Q)
        verify(view.text === "q" + value)
        mouseClick(find(editor, "_valCancel"))
        tryVerify(() => !editor.visible)
        doubleClickCell(t, 0, 1)
        tryVerify(() => editor.visible)
        verify(view.text === value, "the editor starts from the value")
        // A value within the cut is edited in the field, as before.
        t._cancelEdit()
        tryVerify(() => !editor.visible)
        doubleClickCell(t, 0, 2)
        verify(!t._editWhole)
        verify(!t._editInput.readOnly)
        compare(t._editInput.text, "short")
        verify(!editor.visible)
    }
}
