pragma ComponentBehavior: Bound

import QtQuick
import QtCore
import Kavrin
import Vorla
import "../common/guard.js" as Guard
import "../common/sqlfiles.js" as SqlFiles

// The active tab's result written to a file, and the editor's text as a
// Markdown document: the save dialogs, the SQL export's table question, the
// choice between the rows in memory and a full re-run for a result the row
// limit cut, and the toasts of every outcome. It reads the screen's state and
// keeps none of it.
Item {
    id: root

    required property Item screen

    // A full export is running in the background.
    property bool fullExportRunning: false
    // The task of the export of rows in memory last started (a model's
    // exportTask), written on the thread pool.
    property QtObject _exportTask: null
    readonly property bool exportRunning: fullExportRunning || (!!_exportTask && _exportTask.running)
    // The task whose rows the results bar shows: the one running.
    readonly property QtObject progressTask: _exportTask && _exportTask.running ? _exportTask
                                             : (fullExportRunning ? QueryExecutor.fullExportTask : null)

    function cancelExport() {
        if (_exportTask && _exportTask.running)
            _exportTask.cancel()
        else if (fullExportRunning)
            QueryExecutor.cancelExportFull()
    }

    readonly property SaveFileDialog csvDialog: _csv
    readonly property SaveFileDialog tsvDialog: _tsv
    readonly property SaveFileDialog jsonDialog: _json
    readonly property SaveFileDialog xlsxDialog: _xlsx
    readonly property SaveFileDialog sqlFileDialog: _sqlFile
    readonly property SaveFileDialog mdExportDialog: _md
    readonly property QtObject sqlDialog: _sqlDialog.object
    readonly property Item sqlTable: _sqlDialog.object ? _sqlDialog.object.field : null

    // The results bar's export menu: CSV, TSV, JSON, XLSX, SQL.
    function menuAction(index) {
        switch (index) {
        case 0: csvDialog.open(); break
        case 1: tsvDialog.open(); break
        case 2: jsonDialog.open(); break
        case 3: xlsxDialog.open(); break
        case 4: openSqlExport(screen.workspaceTabs.outcomes.currentTable); break
        }
    }

    function _driver() {
        return screen._activeConn ? String(screen._activeConn.driver || "") : ""
    }

    function exportResults(format, fileUrl, tableName) {
        const tabId = screen.workspaceTabs.currentTabId
        const model = QueryExecutor.tabResultModel(tabId)
        if (!model)
            return
        const driver = _driver()
        const table = tableName === undefined || tableName === null ? "" : String(tableName)
        if (model.truncated) {
            // The re-run sends the result's text again without the row limit:
            // only a text that reads may be sent a second time.
            const sql = screen.workspaceTabs.outcomes.resultSql(tabId)
            if (sql !== "" && Guard.check(QueryExecutor.splitStatements(sql, screen.activeConnection),
                                          { readOnly: true }) !== null) {
                screen.toast("Full export is only available for read-only queries.", Toaster.Type.Error, 3000)
                return
            }
            if (QueryExecutor.exportFull(tabId, format, fileUrl, table, driver)) {
                fullExportRunning = true
                screen.toast("Result is limited — exporting the full set…", Toaster.Type.Info, 3000)
            } else {
                screen.toast("Couldn't export the full result set (re-run the query first).", Toaster.Type.Error, 3000)
            }
            return
        }
        // Written on the thread pool from the rows in view as they are now;
        // the toast comes with the task's outcome.
        if (model.startExport(String(format), fileUrl, table, driver))
            _exportTask = model.exportTask
    }

    // The SQL dialog opens with the tab's table, or "table_name".
    function openSqlExport(table) {
        const dialog = _sqlDialog.get()
        dialog.field.text = table ? String(table) : "table_name"
        dialog.open()
        // The name is what the dialog asks: typing replaces it and Return
        // goes on to the file.
        dialog.field.selectAll()
        dialog.field.forceActiveFocus()
    }

    function exportMarkdown(fileUrl, includeResults) {
        const model = includeResults ? QueryExecutor.tabResultModel(screen.workspaceTabs.currentTabId) : null
        const results = model && model.columnNames.length > 0 ? model.toMarkdown(100) : ""
        if (MarkdownDoc.exportMarkdown(screen.currentSql, fileUrl, results) === true)
            screen.toast("Exported as Markdown.", Toaster.Type.Success, 3500)
        else
            screen.toast("Export failed. " + FileWrites.lastFailure(), Toaster.Type.Error, 3500)
    }

    function _tabLabel() {
        const tab = screen.workspaceTabs.list[screen.workspaceTabs.activeIndex]
        return tab ? String(tab.label || "") : ""
    }

    Connections {
        target: QueryExecutor
        function onExportFinished(success, path, rowCount, truncated) {
            root.fullExportRunning = false
            root.screen.toast(truncated ? "Exported " + rowCount + " rows (hit the 500,000-row ceiling)."
                                         : "Exported all " + rowCount + " rows.", Toaster.Type.Success, 4000)
        }
        function onExportError(message) {
            root.fullExportRunning = false
            root.screen.toast("Export failed: " + message, Toaster.Type.Error, 6000)
        }
        function onExportCancelled() {
            root.fullExportRunning = false
        }
    }

    Connections {
        target: root._exportTask
        function onFinished(written) {
            if (written === true)
                root.screen.toast("Export complete.", Toaster.Type.Success, 3500)
            else
                // The outcome names the file and the reason.
                root.screen.toast("Export failed. " + (typeof written === "string" && written !== "" ? written
                                                         : "Could not write file."), Toaster.Type.Error, 3500)
        }
    }

    component ExportDialog: SaveFileDialog {
        property string format: ""
    }

    ExportDialog {
        id: _csv
        objectName: "csvDialog"
        format: "csv"
        title: "Export results as CSV"
        defaultSuffix: "csv"
        nameFilters: ["CSV files (*.csv)", "All files (*)"]
        onAccepted: root.exportResults(format, selectedFile, "")
    }
    ExportDialog {
        id: _tsv
        objectName: "tsvDialog"
        format: "tsv"
        title: "Export results as TSV"
        defaultSuffix: "tsv"
        nameFilters: ["TSV files (*.tsv)", "All files (*)"]
        onAccepted: root.exportResults(format, selectedFile, "")
    }
    ExportDialog {
        id: _json
        objectName: "jsonDialog"
        format: "json"
        title: "Export results as JSON"
        defaultSuffix: "json"
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        onAccepted: root.exportResults(format, selectedFile, "")
    }
    ExportDialog {
        id: _xlsx
        objectName: "xlsxDialog"
        format: "xlsx"
        title: "Export results as Excel"
        defaultSuffix: "xlsx"
        nameFilters: ["Excel files (*.xlsx)", "All files (*)"]
        onAccepted: root.exportResults(format, selectedFile, "")
    }
    ExportDialog {
        id: _sqlFile
        objectName: "sqlFileDialog"
        format: "sql"
        title: "Export results as SQL"
        defaultSuffix: "sql"
        nameFilters: ["SQL files (*.sql)", "All files (*)"]
        onAccepted: root.exportResults(format, selectedFile, root.sqlTable ? root.sqlTable.text : "")
    }

    SaveFileDialog {
        id: _md
        objectName: "mdExportDialog"

        // Whether the document gets the first rows of the result.
        property bool includeResults: false

        // Opens with a file in the documents folder named after the tab
        // (the home folder when there is no documents folder).
        function openSuggested() {
            const folder = StandardPaths.writableLocation(StandardPaths.DocumentsLocation)
            currentFolder = folder
            selectedFile = String(folder) + "/" + SqlFiles.markdownFileName(root._tabLabel())
            open()
        }

        title: "Export as Markdown"
        defaultSuffix: "md"
        nameFilters: ["Markdown files (*.md)", "All files (*)"]
        onAccepted: root.exportMarkdown(selectedFile, includeResults)
    }

    OnFirstUse {
        id: _sqlDialog
        parentItem: root.screen
        component: SqlExportDialog {
            objectName: "sqlExportDialog"
            dialect: root.screen._aiDialect
            onChooseFile: root.sqlFileDialog.open()
        }
    }
}
