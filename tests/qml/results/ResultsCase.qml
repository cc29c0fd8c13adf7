import QtQuick
import QtTest
import Kavrin
import Vorla

// A test case over a real ResultsTable filled by real runs of the executor:
// SQLite from a file, PostgreSQL and MariaDB from the test servers. It
// finds the table's parts by objectName and drives them with the pointer.
TestCase {
    id: tc
    when: windowShown
    visible: true
    width: 900
    height: 500

    readonly property string lite: "results-lite"
    // Tab ids of this document's runs; each document starts its own range.
    property int _nextTab: 1000

    SignalSpy { id: _finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: _failed; target: QueryExecutor; signalName: "executionError" }
    readonly property alias finished: _finished
    readonly property alias failed: _failed

    Component {
        id: _tableComp
        ResultsTable { width: tc.width; height: tc.height }
    }
    Component {
        id: _spyComp
        SignalSpy {}
    }

    function requireService(svc) {
        if (testEnv[svc.toUpperCase() + "_OK"] === "1")
            return true
        if (testEnv.CI)
            fail("test service '" + svc + "' is not running")
        skip("test service '" + svc + "' is not running")
        return false
    }

    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
        return name
    }
    function openLite() {
        return open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/results.sqlite" })
    }
    // `suffix` opens a second session on the same server.
    function openServer(svc, suffix) {
        const up = svc === "pg" ? "PG" : "MARIADB"
        return open("results-" + svc + (suffix || ""), {
            driver: svc === "pg" ? "QPSQL" : "QMARIADB",
            host: testEnv[up + "_HOST"], port: Number(testEnv[up + "_PORT"]),
            database: testEnv[up + "_DATABASE"], username: testEnv[up + "_USER"],
            password: testEnv[up + "_PASSWORD"]
        })
    }
    function openAny(svc, suffix) {
        return svc === "lite" ? openLite() : openServer(svc, suffix)
    }

    // Runs on a fresh tab and returns that tab's model.
    function run(conn, sql, limit) {
        const tab = ++_nextTab
        _finished.clear()
        _failed.clear()
        QueryExecutor.execute(tab, conn, sql, { rowLimit: limit === undefined ? 1000 : limit })
        tryVerify(() => !QueryExecutor.running && _finished.count + _failed.count > 0, 60000)
        return QueryExecutor.tabResultModel(tab)
    }
    // Runs and fails the test on an error.
    function runOk(conn, sql, limit) {
        const m = run(conn, sql, limit)
        compare(_failed.count, 0, _failed.count ? _failed.signalArguments[0][0] : "")
        return m
    }
    // Every row of a model as its cell texts.
    function rowsOf(m) {
        const out = []
        for (let r = 0; r < m.count; ++r)
            out.push(m.rowAsTsv(r))
        return out
    }

    function make(props) {
        const t = createTemporaryObject(_tableComp, tc, props || {})
        verify(t)
        return t
    }
    // One emission's arguments as a plain list.
    function argsOf(s, i) {
        return Array.prototype.slice.call(s.signalArguments[i])
    }
    function spy(target, signalName) {
        return createTemporaryObject(_spyComp, tc, { target: target, signalName: signalName })
    }
    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f)
                return f
        }
        return null
    }
    function findAll(item, name, out) {
        out = out || []
        if (!item)
            return out
        if (item.objectName === name)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, out)
        return out
    }

    // The centre of a body cell of the grid (inset 1, header 38, rows 36,
    // columns sharing the width evenly), below whatever bar is on top.
    function cellPoint(t, row, col) {
        const grid = find(t, "resultsGrid")
        const cols = t.model.columnNames.length
        const w = Math.max(80, grid.width / cols)
        return Qt.point(1 + col * w + w / 2, grid.y + 38 + row * 36 + 18)
    }
    function clickCell(t, row, col) {
        const p = cellPoint(t, row, col)
        mouseClick(t, p.x, p.y)
    }
    function doubleClickCell(t, row, col) {
        const p = cellPoint(t, row, col)
        mouseDoubleClickSequence(t, p.x, p.y)
    }
    function headerClick(t, col) {
        const p = cellPoint(t, 0, col)
        mouseClick(t, p.x, find(t, "resultsGrid").y + 19)
    }

    // The dialog a results table made on first use, or null.
    // The table's dialogs stand over the window, not inside the table.
    function dialogOf(t, name) {
        const loader = name === "_valueDialog" ? t._valueLoader : name === "_rowDialog" ? t._rowLoader : find(t, name)
        return loader ? loader.item : null
    }
    function dialogShown(t, name) {
        const d = dialogOf(t, name)
        return !!d && d.visible
    }
    function closeDialog(t, name) {
        const d = dialogOf(t, name)
        d.close()
        tryVerify(() => !d.visible)
    }
    function editBarShown(t) {
        const bar = find(t, "_editBar")
        return !!bar && bar.visible
    }

    // The grid's menu: a right click at a point of the grid, then its rows.
    function rightClick(t, x, y) {
        const grid = find(t, "resultsGrid")
        mouseClick(grid, x, y, Qt.RightButton)
        const menu = find(t, "_gridMenu").item
        verify(menu, "the grid's menu")
        tryVerify(() => menu._popup.opened)
        return menu
    }
    function rightClickCell(t, row, col) {
        const p = cellPoint(t, row, col)
        return rightClick(t, p.x, p.y - find(t, "resultsGrid").y)
    }
    // The menu's entries as the user sees them: label and whether enabled;
    // a divider as "-".
    function menuRows(menu) {
        const out = []
        const rows = findAll(menu._popup.contentItem, "_row")
        rows.sort((a, b) => a.index - b.index)
        for (let i = 0; i < rows.length; ++i) {
            const r = rows[i]
            if (r.isDivider)
                out.push("-")
            else
                out.push((r.isDisabled ? "(off) " : "") + find(r, "_label").text)
        }
        return out
    }
    function menuRow(menu, label) {
        const rows = findAll(menu._popup.contentItem, "_row")
        for (let i = 0; i < rows.length; ++i) {
            if (!rows[i].isDivider && find(rows[i], "_label").text === label)
                return rows[i]
        }
        return null
    }
    function chooseEntry(menu, label) {
        const row = menuRow(menu, label)
        verify(row, "menu entry " + label)
        mouseClick(row)
        tryVerify(() => !menu._popup.visible)
    }
    function closeMenu(menu) {
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu._popup.visible)
    }
}
