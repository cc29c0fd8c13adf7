pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Vorla
import "../common/fk.js" as Fk

// The right-click menus of the result grid: about column widths over the
// header, about the cell under the pointer elsewhere (view it or its row,
// copy, follow its foreign keys, export). A right click over a cell picks it
// (without a copy), so that every entry acts on the cell it was opened over;
// over no cell only the export is offered.
ContextMenu {
    id: root

    required property ResultsTable table
    required property Item grid

    anchor: grid
    keyboardPoint: () => table._keyboardMenuPoint()
    model: grid._menuOnHeader ? _headerEntries() : _cellEntries()

    onOpening: (x, y) => {
        grid._menuOnHeader = grid.isInHeader(y)
        grid._menuCol = grid.columnAt(x)
        if (!grid._menuOnHeader)
            table._pickAt(x, y)
    }
    onTriggered: (index, item) => _act(item)

    function _headerEntries() {
        const col = grid._menuCol
        const name = col >= 0 && table.model ? table._title(col) : ""
        return [
            { label: col >= 0 ? "Fit \u201C" + name + "\u201D to contents" : "Fit column to contents",
              icon: Icons.arrowsHorizontal, act: "fitcol", disabled: col < 0 },
            { label: "Fit all columns to contents", icon: Icons.arrowsOutLineHorizontal, act: "fitall" },
            null,
            { label: "Reset column widths", icon: Icons.arrowCounterClockwise, act: "resetcols" }
        ]
    }

    function _cellEntries() {
        const m = table.model
        const noCell = table._selRow < 0 || table._selCol < 0
        const out = [
            { label: "View value…", icon: Icons.arrowsOut, act: "view", disabled: noCell },
            { label: "View row…", icon: Icons.rows, act: "viewrow", shortcut: "Ctrl+Shift+R",
              disabled: table._selRow < 0 },
            { label: "Copy cell value", icon: Icons.copy, act: "copy", disabled: noCell },
            { label: "Copy row as TSV", icon: Icons.copySimple, act: "copyrow", disabled: table._selRow < 0 }
        ]
        const nav = _navEntries()
        if (nav.length > 0)
            out.push(null)
        for (let i = 0; i < nav.length; ++i)
            out.push(nav[i])
        out.push(null)
        out.push({ label: "Export CSV…", icon: Icons.downloadSimple, act: "export", disabled: !m || m.count === 0 })
        return out
    }

    // The outgoing key of the clicked column first, then one entry per key
    // that refers to it, each with the SELECT for the clicked value.
    function _navEntries() {
        const value = table._selVal
        const kind = table._kindOf(table._selCol)
        const kc = AppSettings.sqlKeywordCase
        const driver = table.driver
        const out = []
        const to = table._fkOut
        if (to) {
            out.push({ label: "Go to " + to.toTable + " row", icon: Icons.arrowSquareOut, act: "nav",
                       table: to.toTable, disabled: value === "",
                       sql: Fk.selectBy(to.toTable, to.toColumn, value, driver, kc, kind, to.toSchema) })
        }
        const from = table._fkIn
        for (let i = 0; i < from.length; ++i) {
            const e = from[i]
            out.push({ label: "Rows in " + e.fromTable + " (" + e.fromColumn + ")", icon: Icons.arrowBendUpLeft,
                       act: "nav", table: e.fromTable, disabled: value === "",
                       sql: Fk.selectBy(e.fromTable, e.fromColumn, value, driver, kc, kind, e.fromSchema) })
        }
        return out
    }

    function _act(item) {
        if (!item)
            return
        const t = table
        switch (item.act) {
        case "view":
            t._openValue(t._selColName, t._selVal)
            break
        case "viewrow":
            t._openRow(t._selRow)
            break
        case "copy":
            t._copyText(t._selVal)
            t.cellCopied(t._selVal)
            break
        case "copyrow":
            if (t._selRow >= 0 && t.model) {
                const text = t.model.rowAsTsv(t._selRow)
                t._copyText(text)
                t.cellCopied(text)
            }
            break
        case "nav":
            t.navigateRequested(item.sql, item.table)
            break
        case "export":
            t.exportRequested()
            break
        case "fitcol":
            grid.fitColumn(grid._menuCol)
            break
        case "fitall":
            grid.fitColumns()
            break
        case "resetcols":
            grid.resetColumnWidths()
            break
        }
    }
}
