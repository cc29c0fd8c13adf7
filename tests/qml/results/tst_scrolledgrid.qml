import QtQuick
import QtTest
import Kavrin
import Vorla

// Real pointer events on a scrolled grid: each press, click, double click,
// right click and hover acts on the cell drawn under the pointer, whatever
// the view's scroll offsets. The cell drawn there is found among the
// grid's laid-out cells by its place on screen, not worked out from the
// offsets as the grid does.
ResultsCase {
    id: tc
    name: "ScrolledGrid"
    _nextTab: 7000

    readonly property int columns: 16
    readonly property int rows: 300

    function initTestCase() {
        let cols = "id INTEGER PRIMARY KEY"
        for (let c = 1; c < columns; ++c)
            cols += ", c" + c + " TEXT"
        let sql = "DROP TABLE IF EXISTS wide; CREATE TABLE wide(" + cols + "); WITH RECURSIVE n(i) AS "
            + "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows + ") INSERT INTO wide SELECT i"
        for (let c = 1; c < columns; ++c)
            sql += ", 'r' || i || 'c" + c + "'"
        runOk(openLite(), sql + " FROM n")
    }

    function wide(props) {
        const p = Object.assign({ model: runOk(openLite(), "SELECT * FROM wide ORDER BY id"), hasRun: true },
                                props || {})
        const t = make(p)
        waitForRendering(t)
        return t
    }

    // The body cell drawn under a point of the table (its Text, with its
    // row and column), or null.
    function drawnAt(t, x, y) {
        const tv = find(find(t, "resultsGrid"), "_tv")
        const cells = findAll(tv.contentItem, "_value")
        let hit = null
        for (const cell of cells) {
            if (!cell.visible)
                continue
            const p = cell.mapFromItem(t, x, y)
            if (p.x >= 0 && p.y >= 0 && p.x < cell.width && p.y < cell.height) {
                verify(hit === null, "one cell under the point")
                hit = cell
            }
        }
        return hit
    }

    // How far the view is scrolled: rightwards in columns, down in rows.
    function scrollTo(t, right, down) {
        const grid = find(t, "resultsGrid")
        const tv = find(grid, "_tv")
        tv.contentX = right * grid._widthOf(0)
        tv.contentY = down * grid.rowHeight
        // Laid out at the new offsets: the top-left cell in view is loaded.
        tryVerify(() => tv.itemAtCell(Qt.point(right, Math.floor(down))) !== null)
        waitForRendering(t)
    }

    function test_acts_on_the_cell_drawn_under_the_pointer_data() {
        const offsets = [
            { tag: "none", right: 0, down: 0 },
            { tag: "right by two columns", right: 2, down: 0 },
            { tag: "down by one row", right: 0, down: 1 },
            { tag: "down by more than a screen", right: 0, down: 40 },
            { tag: "down by part of a row", right: 0, down: 0.5 },
            { tag: "right and down", right: 2, down: 40 }
        ]
        const actions = ["click", "double click", "right click", "hover"]
        const out = []
        for (const o of offsets)
            for (const a of actions)
                out.push({ tag: a + ", scrolled " + o.tag, right: o.right, down: o.down, action: a })
        return out
    }
    function test_acts_on_the_cell_drawn_under_the_pointer(data) {
        const t = wide({ editable: true, pkColumns: ["id"], tableName: "wide" })
        const m = t.model
        const grid = find(t, "resultsGrid")
        const copied = spy(t, "cellCopied")
        scrollTo(t, data.right, data.down)
        // A point in the third column and fourth row in view, off-centre.
        const x = grid.x + grid._widthOf(0) * 2.7
        const y = grid.y + grid.headerHeight + grid.rowHeight * 3.3
        const cell = drawnAt(t, x, y)
        verify(cell, "a cell is drawn under the point")
        const row = cell.row
        const col = cell.column
        verify(col > 0, "not the key column")
        const value = m.cellValue(row, col)
        compare(cell.text, value, "the cell drawn shows its row's value")

        if (data.action === "click") {
            mouseClick(t, x, y)
            compare(copied.count, 1)
            compare(copied.signalArguments[0][0], value)
            compare(KavrinClipboard.text(), value)
            compare([t._selRow, t._selCol], [row, col])
            compare(grid.selectedRow, row)
        } else if (data.action === "double click") {
            mouseDoubleClickSequence(t, x, y)
            verify(editBarShown(t))
            compare([t._editRow, t._editCol, t._editColName, t._editOldVal], [row, col, "c" + col, value])
            compare(t._editInput.text, value)
        } else if (data.action === "right click") {
            const menu = rightClick(t, x - grid.x, y - grid.y)
            compare([t._selRow, t._selCol, t._selVal], [row, col, value])
            compare(copied.count, 0, "a right click copies nothing")
            chooseEntry(menu, "Copy cell value")
            compare(KavrinClipboard.text(), value)
        } else {
            mouseMove(t, x, y)
            tryCompare(grid, "_hoverRow", row)
            compare(find(grid, "_wash").y, cell.y, "the hover band lies over the row drawn there")
        }
    }
}
