import QtQuick
import QtTest
import Kavrin
import Vorla

// Tab and Shift+Tab through the real workspace screen over a SQLite file, at
// the two window sizes a user meets: the top bar, the tab strip, the editor
// bar, the editor (left by Escape then Tab, since Tab indents there), the
// results bar, filter and grid, the schema panel and the side panel, in
// that order and round; Shift+Tab walks the same stops backwards. Keys in
// the grid and the schema tree act on what they show.
TestCase {
    id: tc
    name: "WorkspaceFocus"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property string lite: "wsfocus-lite"

    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

    Component {
        id: screenComp
        WorkspaceScreen { }
    }
    Component {
        id: homeComp
        HomeScreen { }
    }

    function exec(sql) {
        tryVerify(() => !QueryExecutor.running, 30000)
        finished.clear()
        failed.clear()
        QueryExecutor.execute(-1, lite, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        compare(failed.count, 0, sql)
    }
    function initTestCase() {
        if (!ConnectionManager.isConnected(lite)) {
            ConnectionManager.addConnection({ name: lite, driver: "QSQLITE", database: testEnv.ROOT + "/wsfocus.sqlite" })
            tryVerify(() => ConnectionManager.isConnected(lite), 20000)
        }
        exec("CREATE TABLE IF NOT EXISTS customers (id INTEGER PRIMARY KEY, name text)")
        exec("CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY, customer_id integer REFERENCES customers(id), total numeric)")
        ConnectionManager.refreshSchema(lite)
    }
    function sizes(cases) {
        const out = []
        for (const size of [[1024, 700], [1440, 900]]) {
            for (const c of cases) {
                const row = Object.assign({}, c)
                row.tag = size[0] + "x" + size[1] + " " + c.tag
                row.w = size[0]
                row.h = size[1]
                out.push(row)
            }
        }
        return out
    }
    // A workspace screen with a result in its grid and the schema listed.
    function screen(w, h) {
        const wsId = WorkspaceManager.createWorkspace("wsfocus " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
        const ws = createTemporaryObject(screenComp, tc, { width: w, height: h })
        verify(ws)
        ws._setActiveTabConnection(lite)
        tryVerify(() => !QueryExecutor.running, 30000)
        finished.clear()
        ws.queryEditor.setSql("SELECT 1 AS id, 'a' AS v UNION ALL SELECT 2, 'b' UNION ALL SELECT 3, 'c'")
        ws._runQuery()
        tryVerify(() => finished.count > 0, 30000)
        tryVerify(() => findChild(ws, "schemaTree").schemaCount > 0, 5000, "the schema is listed")
        waitForRendering(ws)
        return ws
    }
    function focused() {
        return tc.Window.window.activeFocusItem
    }
    function inside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }
    // The stop of the table a focused item is or lies in (a list view hands
    // the focus to its current row), else "".
    function stopName(ws, item) {
        for (const stop of stops) {
            const at = findChild(stop.within ? findChild(ws, stop.within) : ws, stop.name)
            if (at && inside(item, at))
                return stop.name
        }
        return ""
    }
    function isEditorText(item) {
        return item && item.objectName === "_edit"
    }

    // The named stops in the order Tab reaches them; other stops may lie
    // between them (the top bar's menus, the editor bar's limit box).
    readonly property var stops: [
        { name: "workspaceHomeButton", part: "top bar" },
        { name: "panelsButton", part: "top bar" },
        { name: "queryTabStrip", part: "tab strip" },
        { name: "newTabButton", part: "editor bar" },
        { name: "runButton", part: "editor bar" },
        { name: "moreActionsButton", part: "editor bar" },
        { name: "_edit", part: "editor", within: "queryEditor" },
        { name: "exportButton", part: "results bar" },
        { name: "_filterInput", part: "results filter", within: "resultsTable" },
        { name: "resultsGrid", part: "results grid" },
        { name: "_sbSearch", part: "schema panel", within: "schemaTree" },
        { name: "_tree", part: "schema panel", within: "schemaTree" },
        { name: "sidebarTabBar", part: "side panel" },
        { name: "historyList", part: "side panel" }
    ]

    // One press in the given direction; in the editor's text the press that
    // leaves comes after Escape.
    function press(forward) {
        if (isEditorText(focused()))
            keyClick(Qt.Key_Escape)
        // Shift+Tab comes as Backtab with Shift held, as the window system
        // sends it.
        if (forward)
            keyClick(Qt.Key_Tab)
        else
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
    }
    // Every item focused from the start (the screen itself) round to the
    // first again.
    function walk(ws, forward) {
        ws.forceActiveFocus()
        verify(ws.activeFocus)
        const seen = []
        for (;;) {
            press(forward)
            const item = focused()
            verify(item && inside(item, ws), "the focus stays in the screen: " + item)
            if (seen.length > 0 && item === seen[0])
                return seen
            verify(seen.indexOf(item) < 0, "no stop twice before the round ends: " + item + " " + item.objectName)
            seen.push(item)
            verify(seen.length < 400, "the round ends")
        }
    }

    function test_tabOrder_data() {
        return sizes([{ tag: "Tab and Shift+Tab round the workspace" }])
    }
    function test_tabOrder(data) {
        const ws = screen(data.w, data.h)
        const forward = walk(ws, true)
        const names = forward.map((item) => stopName(ws, item))
        let at = -1
        for (const stop of stops) {
            const i = names.indexOf(stop.name)
            verify(i >= 0, stop.part + ": " + stop.name + " is reached; reached: " + names.join(", "))
            verify(i > at, stop.part + ": " + stop.name + " comes after the stop before it; reached: " + names.join(", "))
            at = i
        }
        compare(names[0], "workspaceHomeButton", "the first stop is the top bar's first button")
        // The grid's header row is the stop right after the grid's body.
        const grid = findChild(ws, "resultsGrid")
        const gridAt = forward.indexOf(grid)
        verify(gridAt >= 0, "the grid's body is a stop")
        compare(forward[gridAt + 1], findChild(grid, "_header"), "then its header")
        // Tab in the editor indents; the text keeps what it had otherwise.
        const edit = forward[names.indexOf("_edit")]
        edit.forceActiveFocus()
        const before = edit.text
        keyClick(Qt.Key_Tab)
        verify(edit.activeFocus, "Tab alone stays in the editor")
        verify(edit.text.length > before.length, "and indents")
        // Backwards: the same stops, in the opposite order.
        const backward = walk(ws, false)
        compare(backward.length, forward.length, "as many stops backwards")
        for (let i = 0; i < forward.length; ++i)
            verify(backward[i] === forward[forward.length - 1 - i],
                   "stop " + i + " backwards: " + backward[i].objectName + " against " + forward[forward.length - 1 - i].objectName)
    }

    // The grid's keys: the selected row moves, and the row viewer opens on it.
    function test_gridKeys_data() {
        return sizes([
            { tag: "Down twice", keys: [Qt.Key_Down, Qt.Key_Down], row: 1 },
            { tag: "End then Up", keys: [Qt.Key_End, Qt.Key_Up], row: 1 },
            { tag: "Page Down", keys: [Qt.Key_PageDown], row: 2 },
            { tag: "Home", keys: [Qt.Key_End, Qt.Key_Home], row: 0 }
        ])
    }
    function test_gridKeys(data) {
        const ws = screen(data.w, data.h)
        const grid = findChild(ws, "resultsGrid")
        const table = findChild(ws, "resultsTable")
        grid.forceActiveFocus(Qt.TabFocusReason)
        verify(findChild(grid, "_focusRing").visible, "the grid shows its ring")
        for (const k of data.keys)
            keyClick(k)
        compare(grid.selectedRow, data.row)
        compare(table._selRow, data.row, "the results table acts on the row picked")
    }

    // The grid's header from the keyboard: Tab from the body, Right to a
    // column, Space and Return sort the rows through the model as a click
    // on the title does, and Shift+Tab goes back to the body.
    function test_gridHeaderKeys() {
        const ws = screen(1440, 900)
        const grid = findChild(ws, "resultsGrid")
        const header = findChild(grid, "_header")
        const m = findChild(ws, "resultsTable").model
        grid.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(header.activeFocus, "Tab goes from the grid to its header")
        compare(header.Accessible.name, "id")
        keyClick(Qt.Key_Right)
        compare(header.Accessible.name, "v")
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare([m.sortColumn, m.sortOrder], [1, Qt.DescendingOrder])
        compare([m.cellValue(0, 1), m.cellValue(1, 1), m.cellValue(2, 1)], ["c", "b", "a"])
        verify(header.Accessible.description.indexOf("sorted descending") === 0, header.Accessible.description)
        // The header draws one ring, over its current column.
        const ring = findChild(findChild(header, "_headRing"), "_focusRing")
        const cell = header.itemAtCell(Qt.point(1, 0))
        verify(ring.visible, "the ring is on the header")
        const at = ring.mapToItem(header, 0, 0)
        const over = cell.mapToItem(header, 0, 0)
        verify(Math.abs(at.x - over.x) < 0.5 && Math.abs(ring.width - cell.width) < 0.5,
               "the ring lies over the column: " + at.x + " + " + ring.width + " for " + over.x + " + " + cell.width)
        keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
        verify(grid.activeFocus, "Shift+Tab goes back to the body")
    }

    // Enter on a tree row does what a double click does; Space what a click does.
    function test_schemaTreeKeys() {
        const ws = screen(1440, 900)
        const tree = findChild(ws, "_tree")
        const browser = findChild(ws, "schemaBrowser")
        const rows = browser._flat
        let tableRow = -1
        for (let i = 0; i < rows.length && tableRow < 0; ++i) {
            if (rows[i].k === 1 && browser._name(browser._tableAt(rows[i].s, rows[i].t)) === "orders")
                tableRow = i
        }
        verify(tableRow >= 0, "the orders row")
        const events = []
        const log = (what) => (a, b, c) => events.push(what + " " + [a, b, c].filter((x) => x !== undefined).join("."))
        browser.tableDoubleClicked.connect(log("double"))
        browser.tableSelected.connect(log("selected"))
        browser.columnDoubleClicked.connect(log("column double"))
        tree.forceActiveFocus(Qt.TabFocusReason)
        compare(tree.currentIndex, 0, "the keyboard lands on the first row")
        keyClick(Qt.Key_Home)
        for (let i = 0; i < tableRow; ++i)
            keyClick(Qt.Key_Down)
        compare(tree.currentIndex, tableRow)
        keyClick(Qt.Key_Return)
        compare(events, ["double main.orders"])
        // Enter on a table inserts its name, as a double click does, and
        // hands the keyboard to the editor as a double click does.
        tryVerify(() => ws.currentSql.indexOf("orders") >= 0, 5000, "the editor has the table: " + ws.currentSql)
        tree.forceActiveFocus(Qt.TabFocusReason)
        compare(tree.currentIndex, tableRow, "the tree keeps its row")
        keyClick(Qt.Key_Right)
        verify(browser._isTableExpanded("main", "orders"), "Right opens the table")
        keyClick(Qt.Key_Down)
        const column = browser._flat[tree.currentIndex]
        compare(column.k, 2, "the first column row")
        keyClick(Qt.Key_Return)
        compare(events[events.length - 1], "column double main.orders." + browser._name(browser._columnAt(column.s, column.t, column.c)))
        tree.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Left)
        compare(tree.currentIndex, tableRow, "Left on a column goes to its table")
        keyClick(Qt.Key_Left)
        verify(!browser._isTableExpanded("main", "orders"), "and Left again closes it")
        verify(findChild(tree.currentItem, "_treeFocusRing").visible, "the current row shows the ring")
    }

    // A Tab stop shows that it has the keyboard: a ring (a 2 px frame in the
    // theme's primary, or a part named as a focus ring) or, in a text
    // field, its caret.
    function indicated(item) {
        if (item.cursorVisible === true)
            return true
        const look = (it) => {
            const ring = /focus_?ring/i.test(it.objectName)
                || (it.border !== undefined && it.border.width >= 2 && Qt.colorEqual(it.border.color, Theme.primary))
            if (ring && it.visible && it.width > 0 && it.height > 0)
                return true
            for (let i = 0; i < it.children.length; ++i) {
                if (look(it.children[i]))
                    return true
            }
            return false
        }
        return look(item)
    }
    function test_homeStopsShowTheFocus_data() {
        return sizes([{ tag: "every stop round the home screen" }])
    }
    function test_homeStopsShowTheFocus(data) {
        WorkspaceManager.createWorkspace("wsfocus home " + Date.now() + Math.random(), [lite])
        const home = createTemporaryObject(homeComp, tc, { width: data.w, height: data.h })
        verify(home)
        waitForRendering(home)
        home.forceActiveFocus()
        const seen = []
        for (;;) {
            keyClick(Qt.Key_Tab)
            const item = focused()
            verify(item && inside(item, home), "the focus stays on the home screen: " + item)
            if (seen.length > 0 && item === seen[0])
                break
            verify(seen.indexOf(item) < 0, "no stop twice before the round ends: " + item)
            seen.push(item)
            verify(seen.length < 400, "the round ends")
            waitForRendering(home)
            verify(indicated(item), "stop " + seen.length + " shows the focus: " + item + " " + item.objectName)
        }
        const names = seen.map((item) => item.objectName)
        for (const name of ["homeTabHome", "homeTabSettings", "homeTabAbout", "homeNewConnection", "connect:" + lite])
            verify(names.indexOf(name) >= 0, name + " is a stop; stops: " + names.join(", "))
        verify(names.some((n) => n.indexOf("workspace:") === 0), "a workspace row is a stop; stops: " + names.join(", "))
        // A top tab and a workspace row act on Enter.
        const about = findChild(home, "homeTabAbout")
        about.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Return)
        verify(about.current, "Enter picks the About tab")
    }

    // In a dialog every stop shows the focus too: the connection dialog's
    // fields, check box and buttons, round and inside the dialog.
    Component {
        id: dialogHostComp
        Item {
            property alias dialog: _dialog
            ConnectionDialog { id: _dialog }
        }
    }
    function test_dialogStopsShowTheFocus_data() {
        return sizes([{ tag: "the connection dialog" }])
    }
    function test_dialogStopsShowTheFocus(data) {
        const host = createTemporaryObject(dialogHostComp, tc, { width: data.w, height: data.h })
        const d = host.dialog
        d.openNew()
        tryVerify(() => findChild(d, "_box").opacity === 1, 5000)
        const seen = []
        for (;;) {
            keyClick(Qt.Key_Tab)
            const item = focused()
            verify(item && inside(item, d), "the focus stays in the dialog: " + item)
            const stop = seen.indexOf(item)
            if (stop === 0)
                break
            verify(stop < 0, "no stop twice before the round ends: " + item)
            seen.push(item)
            verify(seen.length < 100, "the round ends")
            waitForRendering(host)
            verify(indicated(item), "stop " + seen.length + " shows the focus: " + item + " " + item.objectName)
        }
        const owner = (item) => {
            for (let p = item; p; p = p.parent) {
                if (String(p.objectName).indexOf("conn") === 0)
                    return p.objectName
            }
            return ""
        }
        const names = seen.map(owner)
        for (const name of ["connName", "connHost", "connSsl", "connTest", "connSave", "connSaveConnect"])
            verify(names.indexOf(name) >= 0, name + " is a stop; stops: " + names.join(", "))
        d.close()
    }
}
