pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The screen's side of a run: the run itself (QueryRun, in C++) reads the
// text once and owns the row-limit clause, the guard, the retry after a
// reconnect and the history; this document hands it the tab, connection,
// text and start line, opens the parameter and confirmation dialogs it asks
// for, shows its toasts and gutter marks, and stores its outcome in the
// tabs' outcomes (RunOutcomes), in place, for the tab that started the run
// whichever tab is active by then. What the run is (its text as sent, tab,
// connection, start line, when it started, whether it was stopped) is read
// from QueryRun alone. Explain reads its text through the run too (its
// parameters, its one statement, the guard), and is planned here. The host
// says whether the active tab may use its connection and shows the dialogs.
Item {
    id: root

    required property WorkspaceTabs tabs
    required property Toaster toaster
    // Where the parameter and confirmation dialogs go.
    required property Item dialogHost
    // The active tab's connection is one the workspace may use.
    property bool usable: false

    // A cell edit's UPDATE ended; it keeps the tab's rows and adds no history.
    signal editFinished(bool success, real elapsedMs, int rowsAffected)
    // A run that may have moved the database context (search path, USE) ended.
    signal contextMayHaveMoved()
    // A plan was stored for the active tab.
    signal explained()

    // Row limit: follows the setting until the picker is used.
    property int limit: AppSettings.queryLimit

    // The id of this pipeline's last run, its claim on the run's signals:
    // those of other runs (another screen's) are not this one's. A run
    // reports its first steps while it is being started, before its id is
    // known here: those are taken as this pipeline's own.
    property int runId: -1
    property bool _starting: false
    function _own(id) {
        if (_starting)
            runId = id
        return id === runId
    }
    function _start(tabId, connection, sql, startLine, options) {
        _starting = true
        const id = QueryRun.start(tabId, connection, sql, startLine, options)
        _starting = false
        if (id >= 0)
            runId = id
        return id
    }
    // The run that waits for the parameter dialog or the confirmation:
    // {runId, tabId}.
    property var pendingRun: null
    // Foreign keys of one connection, fetched once for it.
    property string fkConn: ""
    property var fkList: []

    // The confirmation and the parameter dialog, each made on first use.
    readonly property alias confirmDialog: _confirmDialog
    readonly property alias paramsDialog: _queryParams

    readonly property var limitDrivers: QueryRun.limitDrivers
    readonly property string limitMarker: "/* vorla:limit */"

    // Emitted before a run or an Explain reads the limit: a limit still
    // being typed takes effect first, so that what the box shows is what
    // runs.
    signal limitWanted()

    function pickLimit(value) {
        limit = value
    }

    // The leading decimal integer of a typed limit, its digits perhaps in
    // groups of three ("1,000", "10 000", "1'000"); no number or a negative
    // one means no limit.
    function parseLimit(text) {
        const t = String(text)
        const m = /^\s*([+-]?)(\d{1,3}(?:[,'_ \u00a0\u202f]\d{3})+)(?!\d)/.exec(t) || /^\s*([+-]?)(\d+)/.exec(t)
        if (!m || m[1] === "-")
            return 0
        const n = parseInt(m[2].replace(/\D/g, ""), 10)
        return n > 2147483646 ? 2147483646 : n
    }

    // What a read-only profile lets through reads only: such a text may be
    // capped and sent again after a reconnect without writing anything twice.
    function readsOnly(statements) {
        return RunPlanner.readsOnly(statements)
    }

    // The text as a run sends it: the row-limit clause goes to one read on a
    // server that takes LIMIT, never stacked on the clause of a text sent
    // before, and never to a read that also writes (SELECT … INTO, WITH …
    // INSERT).
    function applyLimit(sql, connName) {
        const conn = connName === undefined ? tabs.activeConnection : connName
        return QueryRun.planned(sql === undefined || sql === null ? "" : String(sql), conn, limit)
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
        tabs.setDecorations(tabId, [])
        guardAndSend({ sql: selected !== "" ? selected : tabs.currentSql, tabId: tabId,
                       connection: tabs.activeConnection, startLine: startLine, limit: limit })
    }

    // Every text the user asked for goes to the run here: {sql, tabId,
    // connection, startLine, limit}, the limit left out for a text sent as
    // it is. The run asks for the parameters and the confirmation.
    function guardAndSend(pending) {
        const options = pending.limit === undefined ? ({}) : ({ rowLimit: pending.limit })
        if (pending.filled === true)
            options.filled = true
        if (_start(pending.tabId, pending.connection, String(pending.sql || ""), pending.startLine || 1, options) < 0)
            toaster.show("A query is already running — stop it or wait for it to finish.", Toaster.Type.Warning, 4000)
    }

    // A text sent as it is, {sql, tabId, connection, startLine, limit}: no
    // clause and no parameters, `limit` the executor's cap (its own when
    // left out); a cell edit's UPDATE with `edit: true`, and `readBack` the
    // SELECT of the cell it writes.
    function send(pending) {
        const sql = String(pending.sql || "")
        if (pending.edit !== true) {
            _start(pending.tabId, pending.connection, sql, pending.startLine || 1,
                   pending.limit === undefined ? { asIs: true } : { asIs: true, rowLimit: pending.limit })
            return
        }
        _starting = true
        const id = QueryRun.sendEdit(pending.tabId, pending.connection, sql, String(pending.readBack || ""))
        _starting = false
        if (id >= 0)
            runId = id
    }

    function cancel() {
        if (DatabaseInspector.explaining) {
            DatabaseInspector.cancelExplain()
            return
        }
        QueryExecutor.cancel()
        toaster.show("Stopping — the server is asked to cancel the statement.", Toaster.Type.Info, 4000)
    }

    function isConnectionError(message) {
        return QueryRun.isConnectionError(String(message))
    }

    // Whether a failed run ({sql, connection}) may be sent again after a
    // reconnect: nothing of it reached the server and the text only reads.
    function retryable(failed, sent) {
        return QueryRun.retryable(String(failed.sql), String(failed.connection), sent === true)
    }

    function showRunError(tabId, startLine, message) {
        toaster.show(message, Toaster.Type.Error, 6000)
        if (!tabs.has(tabId))
            return
        tabs.setStateField(tabId, "error", message)
        const n = parseErrorLine(message)
        tabs.setDecorations(tabId, markFailure(n !== null ? startLine + n - 1 : startLine))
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
        doExplain(selected !== "" ? selected : tabs.currentSql, analyze)
    }

    // The run reads the text once, asks for its parameters and judges it;
    // its explainReady starts the plan.
    function doExplain(sql, analyze) {
        const text = String(sql || "").trim()
        if (text === "")
            return
        _startingExplain = true
        const id = QueryRun.explain(tabs.currentTabId, tabs.activeConnection, text, analyze === true)
        _startingExplain = false
        explainId = id
    }
    // The id of this pipeline's last Explain request; its first answers come
    // while it is being asked for, as a run's do.
    property int explainId: -1
    property bool _startingExplain: false
    function _ownExplain(id) {
        if (_startingExplain)
            explainId = id
        return id === explainId
    }

    // The plan of this pipeline's Explain goes to the tab that asked, with
    // the text it asked for, both as the run handed them to the planner.
    Connections {
        target: DatabaseInspector
        function onExplainFinished(result) {
            if (root.explainId < 0 || QueryRun.explainId !== root.explainId)
                return
            // Stopped on request, as a stopped run is: the tab keeps the plan
            // it had (and its Analyze), and the toast says so.
            if (result && result.cancelled === true) {
                root.toaster.show("Explain cancelled.", Toaster.Type.Info, 4000)
                return
            }
            root.storeExplain(result, QueryRun.explainText, QueryRun.explainTabId)
        }
    }

    function storeExplain(result, text, tabId) {
        const id = tabId === undefined || tabId < 0 ? tabs.currentTabId : tabId
        tabs.setFields(id, { explain: result, explainSql: text })
        explained()
    }

    Connections {
        target: QueryRun
        // The names the run's one lexing found, in the open session's dialect.
        function onParametersWanted(id, tabId, text, params, purpose) {
            if (purpose === "explain" ? !root._ownExplain(id) : !root._own(id))
                return
            root.pendingRun = { runId: id, tabId: tabId }
            _queryParams.get().openWith(params, text, root.tabs.field(tabId, "paramValues") || ({}), purpose)
        }
        function onExplainReady(id, tabId, statement, text, analyze) {
            if (!root._ownExplain(id))
                return
            // On the pool: an ANALYZE runs the statement, for as long as it
            // takes, and Stop cancels it on the server. The plan goes to the
            // tab that asked.
            DatabaseInspector.startExplain(root.tabs.activeConnection, statement, analyze,
                                           root.readOnlyProfile(root.tabs.activeConnection))
        }
        function onExplainFailed(id, tabId, text, message) {
            if (root._ownExplain(id))
                root.storeExplain({ success: false, error: message }, text, tabId)
        }
        function onConfirmationWanted(id, tabId, message) {
            if (!root._own(id))
                return
            root.pendingRun = { runId: id, tabId: tabId }
            const ask = _confirmDialog.get()
            ask.dialogMessage = message
            ask.open()
        }
        function onRefused(id, tabId, message) {
            if (root._startingExplain ? root._ownExplain(id) : root._own(id) || id === root.explainId)
                root.toaster.show(message, Toaster.Type.Error, 6000)
        }
        function onStarted(id, tabId) {
            if (!root._own(id) || !root.tabs.has(tabId))
                return
            const outcomes = root.tabs.outcomes
            outcomes.updateState(tabId, { error: "" })
            if (!QueryRun.edit) {
                outcomes.setTable(tabId, root.inferTable(QueryRun.text))
                root.tabs.setDecorations(tabId, root.markRunning(QueryRun.startLine))
            }
        }
        function onFailed(id, tabId, message, line) {
            if (root._own(id))
                root.showRunError(tabId, line, String(message))
        }
        function onCancelled(id, tabId) {
            if (!root._own(id))
                return
            root.toaster.show("Query cancelled.", Toaster.Type.Info, 4000)
        }
        function onReconnecting(id, tabId) {
            if (root._own(id))
                root.toaster.show("Connection lost — reconnecting…", Toaster.Type.Warning, 4000)
        }
        function onRetrying(id, tabId) {
            if (root._own(id))
                root.toaster.show("Reconnected. Retrying query…", Toaster.Type.Success, 3500)
        }
        function onReconnectFailed(id, tabId, message, resend, line) {
            if (!root._own(id))
                return
            root.toaster.show(message, Toaster.Type.Error, 6000)
            // The run is over: its running mark gives way to the failure mark,
            // and the tab says why it has no rows. (A run ended by the server
            // keeps the server's words.)
            if (root.tabs.has(tabId) && resend) {
                root.tabs.setStateField(tabId, "error", message)
                root.tabs.setDecorations(tabId, root.markFailure(line))
            }
        }
        function onEditFinished(id, success, elapsedMs, rowsAffected) {
            if (!root._own(id))
                return
            root.editFinished(success, elapsedMs, rowsAffected)
        }
        function onFinished(id, tabId, outcome) {
            if (!root._own(id))
                return
            const known = root.tabs.has(tabId)
            if (known) {
                // In place, on the run's own tab: the error a failure wrote
                // stays.
                const outcomes = root.tabs.outcomes
                const prev = outcomes.state(tabId)
                outcomes.setState(tabId, {
                    success: outcome.success,
                    rowCount: outcome.rowCount,
                    rowsAffected: outcome.rowsAffected,
                    rowLimit: outcome.rowLimit,
                    elapsedMs: outcome.elapsedMs,
                    error: prev ? String(prev.error || "") : "",
                    cancelled: outcome.cancelled,
                    truncated: outcome.truncated
                })
                if (outcome.columns)
                    outcomes.setResultSql(tabId, outcome.text)
            }
            if (outcome.success) {
                root.ensureFks()
                if (outcome.movesContext)
                    root.contextMayHaveMoved()
                if (known)
                    root.tabs.setDecorations(tabId, root.markSuccess(outcome.startLine))
            } else if (outcome.cancelled && known) {
                // Neither done nor failed: the running mark goes.
                root.tabs.setDecorations(tabId, [])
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
                    QueryRun.confirm(waiting.runId)
            }
            onCancelled: {
                const waiting = root.pendingRun
                root.pendingRun = null
                if (waiting)
                    QueryRun.decline(waiting.runId)
            }
        }
    }

    OnFirstUse {
        id: _queryParams
        parentItem: root.dialogHost
        component: QueryParamsDialog {
            id: _queryParamsDialog
            objectName: "queryParamsDialog"
            // The run fills its text in from its one lexing.
            onAccepted: (values) => {
                const tabId = root.pendingRun ? root.pendingRun.tabId : root.tabs.currentTabId
                root.tabs.setField(tabId, "paramValues", root.tabs.copy(_queryParamsDialog._values))
                const waiting = root.pendingRun
                root.pendingRun = null
                if (waiting)
                    QueryRun.supplyParameters(waiting.runId, values)
            }
        }
    }
}
