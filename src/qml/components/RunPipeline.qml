pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../guard.js" as Guard
import "../params.js" as Params

// The road from "run this" to the run's stored outcome: the row-limit clause,
// the parameters, the statement guard and its confirmation, one sending step,
// the outcome and the retry after a reconnect; Explain goes through the same
// guard. The text of a run is read once (RunPlanner): its statements are the
// ones the guard judges, the limit check and the retry. The executor's
// signals come back to the tab and connection that started the run, whichever
// tab is active by then. The per-tab outcome goes to the tab model (its
// active tab, text and editor are the ones run); the host says whether the
// active tab may use its connection, gives the active connection's profile
// and driver, and shows the toasts and the two dialogs.
Item {
    id: root

    required property WorkspaceTabs tabs
    required property Toaster toaster
    // Where the parameter and confirmation dialogs go.
    required property Item dialogHost
    // The active tab's connection is one the workspace may use.
    property bool usable: false
    // The active connection's safety profile ({} for none) and its driver.
    property var profile: ({})
    property string driver: ""

    // A cell edit's UPDATE ended; it keeps the tab's rows and adds no history.
    signal editFinished(bool success, real elapsedMs, int rowsAffected)
    // A run that may have moved the database context (search path, USE) ended.
    signal contextMayHaveMoved()
    // A plan was stored for the active tab.
    signal explained()

    // Row limit: follows the setting until the picker is used.
    property int limit: AppSettings.queryLimit

    // The run in flight: its text, tab, connection, start line and start.
    property string executingSql: ""
    property int execTabId: -1
    property real execStartedAt: 0
    property string execConnection: ""
    property int execStartLine: 1
    // The row cap of the run in flight, the one its LIMIT clause holds; -1
    // for a text sent without one (the executor's own cap).
    property int execLimit: -1
    // The run in flight is a cell edit's UPDATE.
    property bool execEdit: false
    // The text of the run may have moved the database context (search path, USE).
    property bool ctxMayHaveMoved: false
    // The run in flight was stopped on request (its statement cancelled).
    property bool execCancelled: false
    property bool reconnectRetryPending: false
    // The failed run of the pending reconnect: {sql, tabId, connection,
    // startLine, resend}; sent again once the connection is open when
    // `resend` (none of it had reached the server).
    property var retryRun: null
    // The run that waits for the parameter dialog or the confirmation.
    property var pendingRun: null
    // Foreign keys of one connection, fetched once for it.
    property string fkConn: ""
    property var fkList: []
    property bool explaining: false
    property bool pendingExplainAnalyze: false

    // The confirmation and the parameter dialog, each made on first use.
    readonly property alias confirmDialog: _confirmDialog
    readonly property alias paramsDialog: _queryParams

    readonly property var limitDrivers: ["QPSQL", "QMYSQL", "QMARIADB", "QSQLITE"]
    readonly property string limitMarker: "/* vorla:limit */"

    // Emitted before a run or an Explain reads the limit: a limit still
    // being typed takes effect first, so that what the box shows is what
    // runs.
    signal limitWanted()

    function pickLimit(value) {
        limit = value
    }

    // The leading decimal integer of a typed limit; no number or a negative
    // one means no limit.
    function parseLimit(text) {
        const m = /^\s*([+-]?)(\d+)/.exec(String(text))
        if (!m || m[1] === "-")
            return 0
        const n = parseInt(m[2], 10)
        return n > 2147483646 ? 2147483646 : n
    }

    // What a read-only profile lets through reads only: such a text may be
    // capped and sent again after a reconnect without writing anything twice.
    function readsOnly(statements) {
        return RunPlanner.readsOnly(statements)
    }

    // The text as it will be sent, with its statements: the row-limit
    // clause goes to one read on a server that takes LIMIT, never stacked on
    // the clause of a text sent before, and never to a read that also writes
    // (SELECT … INTO, WITH … INSERT).
    // `limit` is the run's row cap, the number its clause holds: the
    // executor is handed it with the text.
    function plan(sql, connName) {
        const conn = connName === undefined ? tabs.activeConnection : connName
        const given = sql === undefined || sql === null ? "" : String(sql)
        const cap = limit
        const on = cap > 0 && limitDrivers.indexOf(driverOf(conn)) >= 0
        const p = RunPlanner.plan(given, conn, on ? cap : 0)
        if (p.limitable)
            return { sql: p.limited, statements: p.limitedStatements, limit: cap }
        return { sql: p.text, statements: p.statements, limit: cap }
    }
    function applyLimit(sql, connName) {
        return plan(sql, connName).sql
    }

    // The editor line on which statement `index` (from 0) of a text sent
    // from `startLine` begins: the server counts an error's line from the
    // start of the statement it ran, not of the script. `startLine` itself
    // for -1 or a statement not found.
    function statementLine(sql, connName, startLine, index) {
        if (!(index >= 0))
            return startLine
        const text = String(sql)
        const statements = RunPlanner.statements(text, connName)
        if (index >= statements.length)
            return startLine
        let at = 0
        for (let i = 0; i <= index; ++i) {
            const found = text.indexOf(statements[i], at)
            if (found < 0)
                return startLine
            if (i === index)
                at = found
            else
                at = found + statements[i].length
        }
        return startLine + text.slice(0, at).split("\n").length - 1
    }

    function parseErrorLine(msg) {
        const m = /\bline\s+(\d+)/i.exec(String(msg === undefined || msg === null ? "" : msg))
        return m ? parseInt(m[1], 10) : null
    }

    // The table a SELECT reads from, as written, or "" when the text names
    // none plainly (a qualified name, a subquery, a trailing semicolon).
    function inferTable(sql) {
        const text = String(sql).trim()
        if (!/^SELECT\b/i.test(text))
            return ""
        const m = /\bFROM\s+["'`]?([A-Za-z0-9_]+)["'`]?(?=\s|$)/i.exec(text)
        return m ? m[1] : ""
    }

    function markRunning(line) {
        return [{ line: line, icon: Icons.spinner, color: Theme.primary, spin: true }]
    }
    function markSuccess(line) {
        return [{ line: line, icon: Icons.checkCircle, color: Theme.success }]
    }
    function markFailure(line) {
        return [{ line: line, icon: Icons.xCircle, color: Theme.error }]
    }

    function warnUnusable() {
        if (tabs.activeConnection === "")
            toaster.show("This tab has no connection.", Toaster.Type.Warning, 4000)
        else
            toaster.show("'" + tabs.activeConnection + "' is not available in this workspace.", Toaster.Type.Warning, 4000)
    }

    // The editor's selection, the text a run takes first, and its first line.
    function selectedText() {
        const editor = tabs.editor
        return editor ? String(editor.selectedText || "") : ""
    }
    function selectionStartLine() {
        const editor = tabs.editor
        return editor ? Math.max(1, Number(editor.selectionStartLine || 1)) : 1
    }

    // What the pipeline reads of a connection by its name.
    function connectionEntry(name) {
        const all = ConnectionManager.connections
        for (let i = 0; name && i < all.length; ++i)
            if (all[i].name === name)
                return all[i]
        return null
    }
    function connExists(name) {
        return connectionEntry(name) !== null
    }
    function driverOf(name) {
        const entry = connectionEntry(name)
        return entry ? String(entry.driver || "") : ""
    }
    // A connection whose safety profile is read-only has its runs held
    // read-only by the server too, not by the guard alone.
    function readOnlyProfile(name) {
        const entry = connectionEntry(name)
        const p = entry ? ProfileManager.profile(String(entry.profileId || "")) : null
        return !!(p && p.readOnly)
    }

    function _dismissCompletion() {
        const editor = tabs.editor
        if (editor && typeof editor.dismissCompletion === "function")
            editor.dismissCompletion()
    }

    function run() {
        _dismissCompletion()
        if (QueryExecutor.running) {
            toaster.show("A query is already running — stop it or wait for it to finish.", Toaster.Type.Warning, 4000)
            return
        }
        if (!usable) {
            warnUnusable()
            return
        }
        limitWanted()
        const selected = selectedText().trim()
        const startLine = selected !== "" ? selectionStartLine() : 1
        const tabId = tabs.currentTabId
        const conn = tabs.activeConnection
        tabs.setDecorations(tabId, [])
        const planned = plan(selected !== "" ? selected : tabs.currentSql, conn)
        const sql = planned.sql
        tabs.setField(tabId, "table", inferTable(sql))
        const pending = { sql: sql, tabId: tabId, connection: conn, startLine: startLine, statements: planned.statements,
                          limit: planned.limit }
        const params = Params.extractParams(sql, driver)
        if (params.length > 0) {
            pendingRun = pending
            _queryParams.get().openWith(params, sql, tabs.field(tabId, "paramValues") || ({}), "run")
            return
        }
        guardAndSend(pending)
    }

    // Every text the user asked for passes the guard here before it is sent.
    function guardAndSend(pending) {
        const statements = pending.statements || RunPlanner.statements(pending.sql, pending.connection)
        const verdict = Guard.check(statements, (profile || ({})))
        if (verdict === null) {
            send(pending)
        } else if (verdict.blocked) {
            toaster.show(verdict.message, Toaster.Type.Error, 6000)
        } else {
            pendingRun = pending
            const ask = _confirmDialog.get()
            ask.dialogMessage = verdict.message
            ask.open()
        }
    }

    // The one sending step: records the run's text, tab, connection and
    // start line, then hands the text to the executor.
    function send(pending) {
        executingSql = pending.sql
        execTabId = pending.tabId
        execConnection = pending.connection
        execStartLine = pending.startLine
        // A text planned here carries its limit; one without (sent as it
        // is by a caller of its own) runs under the executor's own cap.
        execLimit = pending.limit === undefined ? -1 : pending.limit
        execEdit = pending.edit === true
        QueryExecutor.activeTabId = pending.tabId
        if (execEdit)
            QueryExecutor.executeEdit(pending.connection, pending.sql)
        else if (pending.limit === undefined)
            QueryExecutor.execute(pending.connection, pending.sql, readOnlyProfile(pending.connection))
        else
            QueryExecutor.execute(pending.connection, pending.sql, readOnlyProfile(pending.connection), pending.limit)
        // A retry may run in a tab that is no longer the one shown.
        const current = tabs.currentTabId
        if (QueryExecutor.activeTabId !== current && current >= 0)
            QueryExecutor.activeTabId = current
    }

    function cancel() {
        if (explaining) {
            DatabaseInspector.cancelExplain()
            return
        }
        QueryExecutor.cancel()
        toaster.show("Stopping — the server is asked to cancel the statement.", Toaster.Type.Info, 4000)
    }

    function isConnectionError(message) {
        // A write the read-only server refused names the connection, yet
        // nothing was lost.
        if (message.indexOf(Guard.MESSAGE_READ_ONLY) === 0)
            return false
        return /connect|network|lost|gone|closed|refused|timeout|broken pipe/i.test(message)
    }

    // Whether reconnect will really try: it does nothing for a connection
    // that still counts as open or that no longer exists, and a retry would
    // then wait for ever.
    function reconnectable(failed) {
        return connExists(failed.connection) && !ConnectionManager.isConnected(failed.connection)
    }
    // Whether a failed run may be sent again after a reconnect: nothing of it
    // reached the server (a statement the server ended while it ran is not
    // run twice) and the text only reads (a write is never sent twice).
    function retryable(failed, sent) {
        if (sent || !reconnectable(failed))
            return false
        return readsOnly(RunPlanner.statements(failed.sql, failed.connection))
    }

    function showRunError(tabId, startLine, message) {
        toaster.show(message, Toaster.Type.Error, 6000)
        if (!tabs.has(tabId))
            return
        tabs.setStateField(tabId, "error", message)
        const n = parseErrorLine(message)
        tabs.setDecorations(tabId, markFailure(n !== null ? startLine + n - 1 : startLine))
    }

    function sendRetry(again) {
        if (QueryExecutor.running) {
            // The failed run is still being wound up: send once it has ended.
            Qt.callLater(sendRetry, again)
            return
        }
        send(again)
    }

    function ensureFks() {
        const conn = usable ? tabs.activeConnection : ""
        if (conn === fkConn)
            return
        fkConn = conn
        fkList = conn !== "" ? DatabaseInspector.foreignKeys(conn) : []
    }

    // Explain: one statement of the active tab, through the same guard as a
    // run; the plan and its text are stored per tab and the plan pane shown.
    function explain(analyze) {
        _dismissCompletion()
        if (!usable) {
            warnUnusable()
            return
        }
        const selected = selectedText().trim()
        const text = selected !== "" ? selected : String(tabs.currentSql || "").trim()
        if (text === "")
            return
        const params = Params.extractParams(text, driver)
        if (params.length > 0) {
            // The dialog's answer explains the filled text through doExplain.
            pendingExplainAnalyze = analyze === true
            _queryParams.get().openWith(params, text, tabs.field(tabs.currentTabId, "paramValues") || ({}), "explain")
            return
        }
        doExplain(text, analyze)
    }

    function doExplain(sql, analyze) {
        const text = String(sql || "").trim()
        if (text === "")
            return
        const conn = tabs.activeConnection
        const statements = RunPlanner.statements(text, conn)
        if (statements.length > 1) {
            storeExplain({ success: false, error: "Explain takes one statement." }, text)
            return
        }
        const verdict = Guard.check(statements, (profile || ({})))
        if (verdict && verdict.blocked) {
            toaster.show(verdict.message, Toaster.Type.Error, 6000)
            return
        }
        const statement = statements.length === 1 ? String(statements[0]) : text
        // ANALYZE executes the statement: only a read, as read-only mode
        // would judge it, gets it.
        const readOnly = /^\s*(select|with)\b/i.test(statement) && readsOnly([statement])
        // On the pool: an ANALYZE runs the statement, for as long as it takes,
        // and Stop cancels it on the server. The plan goes to the tab that
        // asked.
        explaining = true
        _explainTab = tabs.currentTabId
        _explainText = text
        DatabaseInspector.startExplain(conn, statement, analyze === true && readOnly, readOnlyProfile(conn))
    }

    property int _explainTab: -1
    property string _explainText: ""
    Connections {
        target: DatabaseInspector
        function onExplainFinished(result) {
            if (root.explaining)
                root.storeExplain(result, root._explainText, root._explainTab)
        }
    }

    function storeExplain(result, text, tabId) {
        const id = tabId === undefined || tabId < 0 ? tabs.currentTabId : tabId
        tabs.setFields(id, { explain: result, explainSql: text })
        explaining = false
        explained()
    }

    Connections {
        target: QueryExecutor
        function onExecutionStarted(connectionName, sql) {
            root.execStartedAt = Date.now()
            root.execCancelled = false
            root.ctxMayHaveMoved = /(?:^|;)\s*(?:set\s+search_path|use\s)/i.test(sql)
            const tabId = root.execTabId
            if (!root.tabs.has(tabId))
                return
            root.tabs.setStateField(tabId, "error", "")
            if (!root.execEdit)
                root.tabs.setDecorations(tabId, root.markRunning(root.execStartLine))
        }
        function onExecutionError(message, sent) {
            // A start the executor refused: nothing of it will finish.
            if (!QueryExecutor.running)
                root.execEdit = false
            const msg = String(message)
            const failed = { sql: root.executingSql, tabId: root.execTabId,
                             connection: root.execConnection, startLine: root.execStartLine, resend: true }
            if (root.execLimit >= 0)
                failed.limit = root.execLimit
            const lost = root.isConnectionError(msg) && AppSettings.autoReconnect && !root.reconnectRetryPending
            if (lost && root.retryable(failed, sent === true)) {
                root.reconnectRetryPending = true
                root.retryRun = failed
                root.toaster.show("Connection lost — reconnecting…", Toaster.Type.Warning, 4000)
                ConnectionManager.reconnect(failed.connection)
                return
            }
            root.reconnectRetryPending = false
            root.retryRun = null
            root.showRunError(failed.tabId,
                              root.statementLine(failed.sql, failed.connection, failed.startLine,
                                                 QueryExecutor.failedStatement()),
                              msg)
            // The server ended the session under a statement: the error says
            // so, and the connection is opened again for the next run without
            // sending this one again.
            if (lost && sent === true && root.reconnectable(failed)) {
                failed.resend = false
                root.reconnectRetryPending = true
                root.retryRun = failed
                ConnectionManager.reconnect(failed.connection)
            }
        }
        function onExecutionCancelled() {
            root.execCancelled = true
            if (!root.execEdit)
                root.toaster.show("Query cancelled.", Toaster.Type.Info, 4000)
        }
        function onExecutionFinished(success, elapsedMs, rowCount, rowsAffected) {
            // A cell edit keeps the tab's rows and adds no history.
            if (root.execEdit) {
                root.execEdit = false
                root.editFinished(success, elapsedMs, rowsAffected)
                return
            }
            const tabId = root.execTabId
            const known = root.tabs.has(tabId)
            if (known) {
                const prev = root.tabs.field(tabId, "state") || ({})
                const model = QueryExecutor.tabResultModel(tabId)
                // A script that failed part-way shows no result: the rows
                // of a statement before the failing one are no count of it.
                const outcome = {
                    state: {
                        success: success,
                        rowCount: success ? rowCount : 0,
                        rowsAffected: success ? rowsAffected : 0,
                        rowLimit: root.execLimit >= 0 ? root.execLimit : QueryExecutor.rowLimit,
                        elapsedMs: Number(elapsedMs),
                        error: String(prev.error || ""),
                        cancelled: root.execCancelled,
                        truncated: model ? model.truncated === true : false
                    }
                }
                if (success && model && model.columnNames.length > 0)
                    outcome.resultSql = root.executingSql
                root.tabs.setFields(tabId, outcome)
            }
            if (success) {
                root.ensureFks()
                if (root.ctxMayHaveMoved)
                    root.contextMayHaveMoved()
                if (known)
                    root.tabs.setDecorations(tabId, root.markSuccess(root.execStartLine))
            } else if (root.execCancelled && known) {
                // Neither done nor failed: the running mark goes.
                root.tabs.setDecorations(tabId, [])
            }
            // A text that sets a password in the clear stays out of the
            // history: a re-run from there could never carry the real one.
            if (QueryExecutor.carriesSecret(root.executingSql, root.execConnection))
                return
            HistoryManager.add(root.execConnection, root.executingSql, success,
                               rowCount > 0 ? rowCount : rowsAffected, elapsedMs)
        }
    }

    // Reconnect and retry: only the pending retry's connection counts.
    Connections {
        target: ConnectionManager
        function onConnectionOpened(name) {
            const again = root.retryRun
            if (!root.reconnectRetryPending || !again || name !== again.connection)
                return
            root.reconnectRetryPending = false
            root.retryRun = null
            if (!again.resend)
                return
            root.toaster.show("Reconnected. Retrying query…", Toaster.Type.Success, 3500)
            root.sendRetry(again)
        }
        function onConnectionError(name, error) {
            const again = root.retryRun
            if (!root.reconnectRetryPending || !again || name !== again.connection)
                return
            root.reconnectRetryPending = false
            root.retryRun = null
            root.toaster.show("Reconnect failed: " + error, Toaster.Type.Error, 6000)
            // The run is over: its running mark gives way to the failure mark,
            // and the tab says why it has no rows. (A run ended by the server
            // keeps the server's words.)
            if (root.tabs.has(again.tabId) && again.resend) {
                root.tabs.setStateField(again.tabId, "error", "Reconnect failed: " + error)
                root.tabs.setDecorations(again.tabId, root.markFailure(again.startLine))
            }
        }
    }

    OnFirstUse {
        id: _confirmDialog
        parentItem: root.dialogHost
        component: ConfirmDialog {
            objectName: "confirmDialog"
            z: 150
            dialogTitle: "Confirm action"
            confirmText: "Run anyway"
            isDestructive: true
            onConfirmed: {
                // Taken once: a second click of a double click finds nothing to send.
                const waiting = root.pendingRun
                root.pendingRun = null
                if (waiting)
                    root.send(waiting)
            }
            onCancelled: root.pendingRun = null
        }
    }

    OnFirstUse {
        id: _queryParams
        parentItem: root.dialogHost
        component: QueryParamsDialog {
            id: _queryParamsDialog
            objectName: "queryParamsDialog"
            driver: root.driver
            onAccepted: (filledSql) => {
                const tabId = root.pendingRun ? root.pendingRun.tabId : root.tabs.currentTabId
                root.tabs.setField(tabId, "paramValues", root.tabs.copy(_queryParamsDialog._values))
                if (_queryParamsDialog.purpose === "explain") {
                    root.doExplain(filledSql, root.pendingExplainAnalyze === true)
                    return
                }
                const waiting = root.pendingRun
                root.pendingRun = null
                if (!waiting)
                    return
                root.guardAndSend({ sql: filledSql, tabId: waiting.tabId,
                                    connection: waiting.connection, startLine: waiting.startLine,
                                    limit: waiting.limit })
            }
        }
    }
}
