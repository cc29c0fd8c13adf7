pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "celledit.js" as CellEdit
import "../common/guard.js" as Guard

// The workspace's in-place cell edits and its pointer runs: an edit
// committed in the grid becomes one UPDATE keyed by the table's primary key
// that also requires the old value shown,
// sent through the screen's one sending step; a foreign-key jump or a quick
// browse runs in a tab of its own. It reads the screen's state and keeps none.
QtObject {
    id: root

    required property Item screen
    // The one sending step and the drivers' names.
    required property RunPipeline pipeline

    // The primary-key columns of the active tab's table: one cached lookup
    // of one table, so a tab switch costs no schema read.
    readonly property var pkCols: {
        const table = screen.workspaceTabs.outcomes.currentTable
        const conn = screen.activeConnection
        if (table === "" || conn === "" || !screen._activeTabUsable)
            return []
        return ConnectionManager.primaryKeys(conn, table)
    }

    // What an edit of the active result may write: the table its key and
    // other columns were read from directly, as the driver reported them
    // (see CellEdit.editTarget); null when nothing of it is the table's own.
    readonly property var target: {
        const id = screen.workspaceTabs.currentTabId
        const table = screen.workspaceTabs.outcomes.currentTable
        const model = QueryExecutor.tabResultModel(id)
        if (table === "" || pkCols.length === 0 || !model)
            return null
        return CellEdit.editTarget(table, pkCols, model.columnOrigins)
    }

    // Editable only where each row is one addressable row of the table and
    // every key column is the table's own.
    readonly property bool editable: {
        const id = screen.workspaceTabs.currentTabId
        const t = target
        if (!t || t.keyAt.indexOf(-1) >= 0)
            return false
        const model = QueryExecutor.tabResultModel(id)
        const sql = screen.workspaceTabs.outcomes.currentResultSql
        if (!model || sql === "")
            return false
        return CellEdit.addressable(sql, QueryExecutor.splitStatements(sql, screen.activeConnection).length,
                                    model.columnNames)
    }

    // Per result column whether an edit may write it: a column of the table
    // itself that is not a key; an expression or another table's column is
    // only shown.
    readonly property var editableColumns: target ? target.columnOf.map(c => c !== "") : []

    function applyInlineEdit(row, col, colName, newValue) {
        if (QueryExecutor.running) {
            screen.toast("A query is already running — stop it or wait for it to finish.", Toaster.Type.Warning, 4000)
            return
        }
        const tabId = screen.workspaceTabs.currentTabId
        const table = screen.workspaceTabs.outcomes.table(tabId)
        const keys = pkCols
        if (table === "" || keys.length === 0)
            return
        const model = QueryExecutor.tabResultModel(tabId)
        if (!model)
            return
        const names = model.columnNames
        const t = target
        if (!t) {
            screen.toast("Cannot update: no column of this result is read from " + table + " itself.",
                          Toaster.Type.Error, 4000)
            return
        }
        const kinds = model.columnKinds()
        const keyValues = []
        for (let i = 0; i < keys.length; ++i) {
            const at = t.keyAt[i]
            if (at < 0) {
                // A column that only carries the key's name (an expression
                // or another column under its alias) does not address a row.
                screen.toast(names.indexOf(String(keys[i])) < 0
                              ? "Cannot update: primary key column not in result set."
                              : "Cannot update: the column " + keys[i] + " of this result is not " + t.table
                                + "'s own " + keys[i] + ".", Toaster.Type.Error, 4000)
                return
            }
            const isNull = model.data(model.index(row, at), 257) === true
            keyValues.push({ name: String(keys[i]), value: isNull ? null : model.cellValue(row, at),
                             kind: String(kinds[at] || "text") })
        }
        const column = String(t.columnOf[col] || "")
        if (column === "") {
            screen.toast("Cannot update: the column " + colName + " is not a column of " + t.table + " itself.",
                          Toaster.Type.Error, 4000)
            return
        }
        const kind = String(kinds[col] || "text")
        const oldNull = model.data(model.index(row, col), 257) === true
        const old = { value: oldNull ? null : model.cellValue(row, col), kind: kind }
        const conn = screen.activeConnection
        const driver = pipeline.driverOf(conn)
        const sql = CellEdit.updateSql(t.table, column, newValue, kind, keyValues, driver, old, t.schema)
        const verdict = Guard.check([sql], screen._activeProfile())
        if (verdict && verdict.blocked) {
            screen.toast(verdict.message, Toaster.Type.Error, 6000)
            return
        }
        const sourceRow = model.sourceRowAt(row)
        pipeline.send({ sql: sql, tabId: tabId, connection: conn, startLine: 1, edit: true,
                        readBack: CellEdit.readBackSql(t.table, column, keyValues, driver, t.schema) })
        // A refused start reports its error at once and runs nothing: then
        // nothing waits for an outcome.
        if (QueryExecutor.running)
            screen._pendingCellEdit = { tabId: tabId, row: sourceRow, col: col, value: String(newValue) }
    }

    // The outcome of the UPDATE in flight; true when there was one.
    function finish(success, elapsedMs, rowsAffected) {
        const edit = screen._pendingCellEdit
        if (!edit)
            return false
        screen._pendingCellEdit = null
        if (!success || !screen.workspaceTabs.has(edit.tabId))
            return true
        // The cell shows what the server stored, read back after the commit;
        // the text typed only when nothing could be read.
        const model = QueryExecutor.tabResultModel(edit.tabId)
        if (model && !QueryExecutor.applyEditReadBack(model, edit.row, edit.col))
            model.setSourceCellValue(edit.row, edit.col, edit.value)
        const outcomes = screen.workspaceTabs.outcomes
        const prev = outcomes.state(edit.tabId) || ({})
        outcomes.setState(edit.tabId, {
            success: true,
            rowCount: 0,
            rowsAffected: rowsAffected,
            elapsedMs: Number(elapsedMs),
            error: "",
            truncated: prev.truncated === true,
            edit: true
        })
        return true
    }

    function runInNewTab(sql, name) {
        screen._newQueryTab(screen.activeConnection)
        screen._nameTab(screen.workspaceTabs.currentTabId, name)
        screen.workspaceTabs.editorSetSql(String(sql || ""))
        screen._runQuery()
    }
}
