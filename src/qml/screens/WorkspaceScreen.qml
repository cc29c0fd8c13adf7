pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
// Live Share's confirmations: Basic-style pop-ups, so their own background applies.
import QtQuick.Controls.Basic as QQCBasic
import QtQuick.Layouts
import Kavrin
import Vorla
import "../guard.js" as Guard
import "../params.js" as Params
import "../drivers.js" as Drivers
import "../panels.js" as Panels
import "../statusbar.js" as Sb
import "../schemapanel.js" as SchemaPanel
import "../sidebar.js" as Sidebar

// One workspace: its members, its strip of query tabs and the per-tab state
// that every section of the screen reads. Lists and maps change by
// replacement, so each change notifies once; only the text and caret maps of
// inactive tabs are written in place.
Rectangle {
    id: root

    color: Theme.background

    signal goToHome()
    signal newConnectionRequested()

    // Workspace.
    property int workspaceId: -1
    property string workspaceName: ""
    property var workspaceConnections: []
    property string initialSql: ""

    // Tab strip: records of exactly {id, label, connectionName}.
    property var _queryTabs: []
    property int _activeQueryTabIdx: 0
    property int _nextTabId: 1
    // Tab ids keep counting across workspace loads, so a late result of a
    // replaced workspace can never land on a tab of the new one.
    property int _idBase: 0

    // Per-tab maps keyed by tab id.
    property var _tabSqlMap: ({})
    property var _tabCursorMap: ({})
    property var _tabFileMap: ({})
    property var _tabStateMap: ({})
    property var _tabDecorationMap: ({})
    property var _tabTableMap: ({})
    property var _tabExplainMap: ({})
    property var _explainSqlMap: ({})
    property var _tabParamValuesMap: ({})
    property var _tabExpectationsMap: ({})
    property var _tabBaselineMap: ({})
    property var _pendingCellEdit: null
    // The text each tab's result came from: what an edit or a full export
    // of that result judges.
    property var _tabResultSqlMap: ({})

    property bool _sessionDirty: false

    // Panels.
    property bool _showSchema: true
    property bool _showQuery: true
    property bool _showResults: true
    property bool _showSidebar: true
    property bool _showPreview: false
    readonly property bool _anyPanelVisible: _showSchema || _showQuery || _showResults || _showSidebar
    // Which list the side panel shows: "history" or "snippets".
    property string _sidebarTab: "history"
    // Solo mode: the panel that has the window ("" for the user's own
    // arrangement) and the arrangement from before it.
    property string _soloed: ""
    property var _preSolo: null
    readonly property var _panelNames: Panels.NAMES
    readonly property var _panelKeys: Panels.KEYS
    // The modifier the solo keys are shown with: macOS takes Cmd+Shift+3/4.
    readonly property string _focusMod: Panels.focusMod(KeyLabels.mac)
    function _panelFlags() {
        return { schema: _showSchema, query: _showQuery, results: _showResults, sidebar: _showSidebar, preview: _showPreview }
    }
    function _setPanels(schema, query, results, sidebar, preview) {
        _showSchema = schema; _showQuery = query; _showResults = results; _showSidebar = sidebar; _showPreview = preview
    }
    function _applyPanels(next, name) {
        const f = next.flags
        _setPanels(f.schema, f.query, f.results, f.sidebar, f.preview)
        _soloed = next.soloed
        _preSolo = next.preSolo
        if (next.toast)
            _toast(Panels.soloToast(name, KeyLabels.sequence("Ctrl+" + _focusMod + "+" + Panels.KEYS[name])), Toaster.Type.Info, 2600)
    }
    function _soloPanel(name) { _applyPanels(Panels.solo(_panelFlags(), _soloed, _preSolo, name), name) }
    function _restoreLayout() { _applyPanels(Panels.restore(_panelFlags(), _soloed, _preSolo), "") }
    function _togglePanel(name) { _applyPanels(Panels.toggle(_panelFlags(), name), name) }

    // Row limit: follows the setting until the picker is used.
    property int _limit: AppSettings.queryLimit
    property bool _truncated: false
    readonly property bool _running: QueryExecutor.running

    // The editor instance; the editor host below holds it.
    property Item queryEditor: _queryEditor

    readonly property var _usableConnections: {
        const members = workspaceConnections || []
        const all = ConnectionManager.connections
        const out = []
        for (let i = 0; i < all.length; ++i)
            if (members.indexOf(all[i].name) >= 0)
                out.push(all[i])
        return out
    }
    readonly property string activeConnection: {
        const tab = _queryTabs[_activeQueryTabIdx]
        return tab ? String(tab.connectionName || "") : ""
    }
    readonly property bool _activeTabUsable: {
        if (activeConnection === "")
            return false
        for (let i = 0; i < _usableConnections.length; ++i)
            if (_usableConnections[i].name === activeConnection)
                return true
        return false
    }
    readonly property int _currentTabId: {
        const tab = _queryTabs[_activeQueryTabIdx]
        return tab ? tab.id : -1
    }
    property string _editorText: ""
    readonly property string currentSql: queryEditor ? queryEditor.sql : _editorText

    function _firstUsableConnection() {
        return _usableConnections.length > 0 ? String(_usableConnections[0].name) : ""
    }
    function _inWorkspace(name) {
        return (workspaceConnections || []).indexOf(name) >= 0
    }
    function _connExists(name) {
        const all = ConnectionManager.connections
        for (let i = 0; i < all.length; ++i)
            if (all[i].name === name)
                return true
        return false
    }

    function _copy(map) {
        const out = {}
        for (const k in map)
            out[k] = map[k]
        return out
    }
    function _without(map, key) {
        const out = _copy(map)
        delete out[key]
        return out
    }

    // Editor access: the text and caret of the active tab live in the editor
    // when there is one.
    function _editorSetSql(text) {
        _editorText = text
        if (queryEditor)
            queryEditor.setSql(text)
    }
    function _editorCursor() {
        return queryEditor ? queryEditor.cursorPosition : (_tabCursorMap[_currentTabId] || 0)
    }
    function _editorSetDecorations(list) {
        if (queryEditor)
            queryEditor.setDecorations(list)
    }
    function _loadTabIntoEditor(tabId) {
        _editorSetSql(_tabSqlMap[tabId] !== undefined ? _tabSqlMap[tabId] : "")
        _editorSetDecorations(_tabDecorationMap[tabId] || [])
        _applyCursor(tabId)
        QueryExecutor.activeTabId = tabId
    }

    function _saveActiveEditorState() {
        const id = _currentTabId
        if (id < 0)
            return
        // The maps are replaced, not written in place: the compiled form of
        // this function writes an element into a copy of the map, which is
        // then lost.
        const sqlMap = _copy(_tabSqlMap)
        sqlMap[id] = currentSql
        _tabSqlMap = sqlMap
        const cursorMap = _copy(_tabCursorMap)
        cursorMap[id] = _editorCursor()
        _tabCursorMap = cursorMap
    }

    function _applyCursor(tabId) {
        if (AppSettings.preserveCursorPosition && queryEditor)
            queryEditor.setCursorPosition(_tabCursorMap[tabId] || 0)
    }

    function _collectSessionTabs() {
        _saveActiveEditorState()
        const out = []
        for (let i = 0; i < _queryTabs.length; ++i) {
            const t = _queryTabs[i]
            const file = _tabFileMap[t.id]
            out.push({
                connectionName: t.connectionName || "",
                sql: _tabSqlMap[t.id] !== undefined ? _tabSqlMap[t.id] : "",
                cursorPosition: _tabCursorMap[t.id] || 0,
                title: t.label,
                isActive: i === _activeQueryTabIdx,
                filePath: file ? String(file.path) : ""
            })
        }
        return out
    }

    function _applyTabs(saved) {
        const tabs = []
        const sqlMap = {}
        const cursorMap = {}
        const fileMap = {}
        let active = 0
        const list = saved || []
        for (let i = 0; i < list.length; ++i) {
            const s = list[i]
            const id = _idBase + i + 1
            const title = String(s.title || "")
            tabs.push({ id: id, label: title !== "" ? title : "Query " + (i + 1),
                        connectionName: String(s.connectionName || "") })
            sqlMap[id] = String(s.sql || "")
            cursorMap[id] = Number(s.cursorPosition || 0)
            if (s.filePath)
                fileMap[id] = { path: String(s.filePath), savedSql: sqlMap[id] }
            if (s.isActive)
                active = i
        }
        if (tabs.length === 0) {
            const id = _idBase + 1
            tabs.push({ id: id, label: "Query 1", connectionName: _firstUsableConnection() })
            sqlMap[id] = ""
            cursorMap[id] = 0
        }
        _nextTabId = tabs.length + 1
        _tabSqlMap = sqlMap
        _tabCursorMap = cursorMap
        _tabFileMap = fileMap
        _queryTabs = tabs
        _activeQueryTabIdx = active
        const activeId = tabs[active].id
        _editorSetSql(sqlMap[activeId])
        _editorSetDecorations([])
        _applyCursor(activeId)
        QueryExecutor.activeTabId = activeId
    }

    function loadWorkspace(id) {
        if (id < 0 || id === workspaceId)
            return
        flushWorkspace()
        const detail = WorkspaceManager.workspace(id)
        if (detail.id === undefined)
            return
        for (let i = 0; i < _queryTabs.length; ++i)
            QueryExecutor.closeTab(_queryTabs[i].id)
        _idBase += _nextTabId - 1
        _tabStateMap = ({})
        _tabTableMap = ({})
        _tabResultSqlMap = ({})
        _tabDecorationMap = ({})
        _tabExplainMap = ({})
        _explainSqlMap = ({})
        _tabParamValuesMap = ({})
        _tabExpectationsMap = ({})
        _tabBaselineMap = ({})
        _truncated = false
        workspaceId = Number(detail.id)
        workspaceName = String(detail.name || "")
        workspaceConnections = detail.connections || []
        _applyTabs(detail.tabs)
        WorkspaceManager.activeWorkspaceId = id
        _sessionDirty = false
    }

    function flushWorkspace() {
        if (workspaceId < 0)
            return
        // A failed save stays dirty and is tried again by the autosave; the
        // store says why once (WorkspaceManager.writeFailed, shown by the
        // main window), not at every try.
        if (!WorkspaceManager.saveTabs(workspaceId, _collectSessionTabs()))
            return
        _sessionDirty = false
    }

    function _newQueryTab(connName) {
        const local = _nextTabId
        _nextTabId = local + 1
        const id = _idBase + local
        _saveActiveEditorState()
        const target = connName !== "" ? connName
                     : _activeTabUsable ? activeConnection : _firstUsableConnection()
        _tabSqlMap[id] = ""
        _tabCursorMap[id] = 0
        _queryTabs = _queryTabs.concat([{ id: id, label: "Query " + local, connectionName: target }])
        _activeQueryTabIdx = _queryTabs.length - 1
        _editorSetSql("")
        _editorSetDecorations([])
        _applyCursor(id)
        QueryExecutor.activeTabId = id
        _sessionDirty = true
    }

    function _switchQueryTab(idx) {
        if (idx === _activeQueryTabIdx || idx < 0 || idx >= _queryTabs.length)
            return
        _saveActiveEditorState()
        _activeQueryTabIdx = idx
        _loadTabIntoEditor(_queryTabs[idx].id)
        _sessionDirty = true
    }

    function _closeQueryTab(idx) {
        if (_queryTabs.length <= 1 || idx < 0 || idx >= _queryTabs.length)
            return
        const wasActive = idx === _activeQueryTabIdx
        if (!wasActive)
            _saveActiveEditorState()
        const closedId = _queryTabs[idx].id
        delete _tabSqlMap[closedId]
        delete _tabCursorMap[closedId]
        _unbindTabFile(closedId)
        if (_tabStateMap[closedId] !== undefined)
            _tabStateMap = _without(_tabStateMap, closedId)
        const tabs = _queryTabs.slice()
        tabs.splice(idx, 1)
        let active = _activeQueryTabIdx
        if (wasActive)
            active = Math.min(idx, tabs.length - 1)
        else if (idx < active)
            active -= 1
        _queryTabs = tabs
        _activeQueryTabIdx = active
        if (wasActive)
            _loadTabIntoEditor(tabs[active].id)
        QueryExecutor.closeTab(closedId)
        _sessionDirty = true
    }

    function _setTabConnection(idx, name) {
        const tab = _queryTabs[idx]
        if (!tab || tab.connectionName === name)
            return
        const tabs = _queryTabs.slice()
        tabs[idx] = { id: tab.id, label: tab.label, connectionName: name }
        _queryTabs = tabs
        _sessionDirty = true
    }

    function _setActiveTabConnection(name) {
        _setTabConnection(_activeQueryTabIdx, name)
    }

    function _nameTab(tabId, name) {
        const label = String(name || "").substring(0, 32)
        if (label === "")
            return
        let at = -1
        for (let i = 0; i < _queryTabs.length; ++i) {
            if (_queryTabs[i].id === tabId)
                at = i
            else if (_queryTabs[i].label === label)
                return
        }
        if (at < 0)
            return
        const tabs = _queryTabs.slice()
        tabs[at] = { id: tabId, label: label, connectionName: tabs[at].connectionName }
        _queryTabs = tabs
    }

    function _adoptIfUnassigned(name) {
        if (name && _inWorkspace(name) && activeConnection === "" && _queryTabs.length > 0)
            _setActiveTabConnection(name)
    }

    function _connColor(connName) {
        if (!connName || !_inWorkspace(connName))
            return Theme.textDisabled
        const all = ConnectionManager.connections
        for (let i = 0; i < all.length; ++i) {
            if (all[i].name === connName) {
                const profile = all[i].profileId ? ProfileManager.profile(all[i].profileId) : ({})
                return profile.color ? profile.color : Theme.textSecondary
            }
        }
        return Theme.textDisabled
    }

    function _tabFile(tabId) {
        return _tabFileMap[tabId] || null
    }
    function _tabSql(tabId) {
        if (tabId === _currentTabId)
            return currentSql
        return _tabSqlMap[tabId] !== undefined ? _tabSqlMap[tabId] : ""
    }
    function _unbindTabFile(tabId) {
        if (_tabFileMap[tabId] !== undefined)
            _tabFileMap = _without(_tabFileMap, tabId)
    }

    function openConnection(name, wsId) {
        if (!name)
            return
        if (wsId >= 0 && wsId !== workspaceId)
            loadWorkspace(wsId)
        if (workspaceId < 0)
            return
        if (!_inWorkspace(name)) {
            WorkspaceManager.addConnection(workspaceId, name)
            workspaceConnections = WorkspaceManager.connections(workspaceId)
        }
        if (activeConnection === name)
            return
        if (activeConnection === "")
            _setActiveTabConnection(name)
        else
            _newQueryTab(name)
    }

    // The database windows and table pop-ups, one of each for the screen's
    // life, made on first use; each opener's `instance` is the window.
    readonly property DatabaseWindows _dbWindows: DatabaseWindows { screen: root }
    readonly property QtObject _dbWindow: _dbWindows.dbWindow
    readonly property QtObject _schemaGraphWindow: _dbWindows.schemaGraphWindow
    readonly property QtObject _schemaDiffWindow: _dbWindows.schemaDiffWindow
    readonly property QtObject _schemaSnapshotsWindow: _dbWindows.schemaSnapshotsWindow
    readonly property QtObject _tableStatsPopup: _dbWindows.tableStatsPopup
    readonly property QtObject _tableDdlPopup: _dbWindows.tableDdlPopup

    // The activity window and the share menu are made when first asked for,
    // then kept for the screen's life.
    property Window _logWindow: null
    property QQCBasic.Popup _shareMenu: null

    // Shows the hidden activity window, hides the shown one.
    function toggleLogs() {
        if (!_logWindow) {
            const made = Qt.createComponent("../components/LogWindow.qml").createObject(root)
            if (!made)
                return
            made.openSqlInEditor.connect(sql => root._editorSetSql(sql))
            _logWindow = made
        }
        _logWindow.visible = !_logWindow.visible
    }

    function _openShareMenu() {
        if (!_shareMenu) {
            _shareMenu = Qt.createComponent("../components/ShareMenu.qml").createObject(root, {
                sql: Qt.binding(() => root.currentSql),
                toaster: _toaster
            })
        }
        if (_shareMenu)
            _shareMenu.open()
    }

    Shortcut {
        sequence: "Ctrl+L"
        enabled: root.visible
        onActivated: root.toggleLogs()
    }

    function _pickLimit(value) {
        _limit = value
    }

    // The leading decimal integer of a typed limit; no number or a negative
    // one means no limit.
    function _parseLimit(text) {
        const m = /^\s*([+-]?)(\d+)/.exec(String(text))
        if (!m || m[1] === "-")
            return 0
        const n = parseInt(m[2], 10)
        return n > 2147483646 ? 2147483646 : n
    }

    readonly property var _editorMenuItems: [
        { label: "Format SQL", icon: Icons.textAa, shortcut: "Ctrl+Shift+F" },
        null,
        { label: "Open .sql file", icon: Icons.folderOpen, shortcut: "Ctrl+O" },
        { label: "Save as snippet", icon: Icons.code, shortcut: "Ctrl+Shift+S" },
        { label: "Save to file", icon: Icons.downloadSimple, shortcut: "Ctrl+S" },
        { label: "Save to file as…", icon: Icons.downloadSimple },
        { label: "Export as Markdown…", icon: Icons.article },
        { label: "Export as Markdown + results…", icon: Icons.article },
        null,
        { label: "Share SQL…", icon: Icons.shareNetwork }
    ]

    // Calls a member that the section owning it provides; a section not yet
    // built leaves its entries without effect.
    function _callIfPresent(name, args) {
        const fn = root[name]
        if (typeof fn === "function")
            return fn.apply(root, args || [])
        return undefined
    }

    function _openIfPresent(name) {
        const target = root[name]
        if (target && typeof target.open === "function")
            target.open()
    }

    // Calls a function of a member object that its section provides.
    function _callOnIfPresent(name, fn, args) {
        const target = root[name]
        if (target && typeof target[fn] === "function")
            return target[fn].apply(target, args || [])
        return undefined
    }

    function _snippetText() {
        const selected = queryEditor ? String(queryEditor.selectedText || "") : ""
        return selected.trim() !== "" ? selected : currentSql
    }

    function _editorMenuAction(index) {
        switch (index) {
        case 0: _callIfPresent("_formatSql"); break
        case 2: _openIfPresent("_sqlOpenDialog"); break
        case 3: {
            const dialog = root["_saveDialog"]
            if (dialog && typeof dialog.openFor === "function")
                dialog.openFor(_snippetText())
            break
        }
        case 4: _callIfPresent("_saveTabFile"); break
        case 5: _openIfPresent("_sqlSaveFileDialog"); break
        case 6:
        case 7: {
            const md = root["_mdExportDialog"]
            if (md && typeof md.openSuggested === "function") {
                md.includeResults = index === 7
                md.openSuggested()
            }
            break
        }
        case 9: _openShareMenu(); break
        }
    }

    // Results area: the pane on screen, the tabs the pane bar shows, the
    // console's unseen errors and the active tab's figures.
    readonly property var _resultPanes: [
        { key: "results", label: "Results", pane: 0, fixed: true },
        { key: "output", label: "Output", pane: 1, fixed: true },
        { key: "chart", label: "Chart", pane: 2, fixed: false },
        { key: "profile", label: "Profile", pane: 3, fixed: false },
        { key: "explain", label: "Explain", pane: 4, fixed: false },
        { key: "pivot", label: "Pivot", pane: 5, fixed: false },
        { key: "checks", label: "Checks", pane: 6, fixed: false },
        { key: "diff", label: "Diff", pane: 7, fixed: false }
    ]
    property int _resultsPane: 0
    readonly property var _visibleResultPanes: {
        const hidden = AppSettings.hiddenResultTabs || []
        return _resultPanes.filter(p => p.fixed || p.pane === _resultsPane || hidden.indexOf(p.key) < 0)
    }
    property int _outputUnseenErrors: 0
    on_ResultsPaneChanged: if (_resultsPane === 1) _outputUnseenErrors = 0
    readonly property var _resultTabLabels: _visibleResultPanes.map(p => {
        if (p.pane !== 1 || _outputUnseenErrors <= 0)
            return p.label
        return p.label + " · " + (_outputUnseenErrors > 9 ? "9+" : String(_outputUnseenErrors))
    })
    readonly property int _resultTabIndex: {
        for (let i = 0; i < _visibleResultPanes.length; ++i)
            if (_visibleResultPanes[i].pane === _resultsPane)
                return i
        return 0
    }
    readonly property var _activeRunState: _tabStateMap[_currentTabId]
    readonly property bool _hasRun: _activeRunState !== undefined
    readonly property int _rowCount: _activeRunState ? Number(_activeRunState.rowCount || 0) : 0
    readonly property int _elapsedMs: _activeRunState ? Number(_activeRunState.elapsedMs || 0) : 0
    readonly property string _lastError: _activeRunState ? String(_activeRunState.error || "") : ""

    function _pickResultPane(visibleIndex) {
        const entry = _visibleResultPanes[visibleIndex]
        if (entry)
            _resultsPane = entry.pane
    }

    // Members of the in-place edit that the grid takes; read by name so the
    // area stands while they are still being built.
    function _controllerValue(name, fallback) {
        const v = root[name]
        return v === undefined || v === null ? fallback : v
    }

    function _exportMenuAction(index) {
        switch (index) {
        case 0: _openIfPresent("_csvDialog"); break
        case 1: _openIfPresent("_tsvDialog"); break
        case 2: _openIfPresent("_jsonDialog"); break
        case 3: _openIfPresent("_xlsxDialog"); break
        case 4: {
            _exports.openSqlExport(_tabTableMap[_currentTabId])
            break
        }
        }
    }

    // Explain: one statement of the active tab, through the same guard as a
    // run; the plan and its text are stored per tab and the plan pane shown.
    property bool _explaining: false
    property bool _pendingExplainAnalyze: false

    function _runExplain(analyze) {
        if (queryEditor && typeof queryEditor.dismissCompletion === "function")
            queryEditor.dismissCompletion()
        if (!_activeTabUsable) {
            _warnUnusable()
            return
        }
        const selected = queryEditor ? String(queryEditor.selectedText || "").trim() : ""
        const text = selected !== "" ? selected : String(currentSql || "").trim()
        if (text === "")
            return
        const params = _extractParams(text)
        if (params.length > 0) {
            // The dialog's answer explains the filled text through _doExplain.
            _pendingExplainAnalyze = analyze === true
            _queryParams.get().openWith(params, text, _tabParamValuesMap[_currentTabId] || ({}), "explain")
            return
        }
        _doExplain(text, analyze)
    }

    function _doExplain(sql, analyze) {
        const text = String(sql || "").trim()
        if (text === "")
            return
        const conn = activeConnection
        const statements = QueryExecutor.splitStatements(text, conn)
        if (statements.length > 1) {
            _storeExplain({ success: false, error: "Explain takes one statement." }, text)
            return
        }
        const verdict = Guard.check(statements, _activeProfile())
        if (verdict && verdict.blocked) {
            _toaster.show(verdict.message, Toaster.Type.Error, 6000)
            return
        }
        const statement = statements.length === 1 ? String(statements[0]) : text
        // ANALYZE executes the statement: only a read, as read-only mode
        // would judge it, gets it.
        const readOnly = /^\s*(select|with)\b/i.test(statement)
                         && Guard.check([statement], { readOnly: true }) === null
        _explaining = true
        const plan = DatabaseInspector.explain(conn, statement, analyze === true && readOnly, _readOnlyProfile(conn))
        _storeExplain(plan, text)
    }

    function _storeExplain(plan, text) {
        const id = _currentTabId
        const plans = _copy(_tabExplainMap)
        const texts = _copy(_explainSqlMap)
        plans[id] = plan
        texts[id] = text
        _tabExplainMap = plans
        _explainSqlMap = texts
        _explaining = false
        _resultsPane = 4
    }

    // Workspace banner: the action adds the tab's connection to the
    // workspace, which makes the tab usable.
    function _addActiveToWorkspace() {
        WorkspaceManager.addConnection(workspaceId, activeConnection)
        workspaceConnections = WorkspaceManager.connections(workspaceId)
    }

    Connections {
        target: LogManager
        function onEntryAdded(entry) {
            if (root._resultsPane !== 1 && entry.level === "error" && entry.connection === root.activeConnection
                    && root.activeConnection !== "")
                root._outputUnseenErrors += 1
        }
    }

    Connections {
        target: ConnectionManager
        function onConnectionAdded(name) { root.openConnection(name, -1) }
        function onConnectionRenamed(oldName, newName) {
            if (!oldName || !newName || oldName === newName)
                return
            const members = []
            const old = root.workspaceConnections || []
            for (let i = 0; i < old.length; ++i) {
                const n = old[i] === oldName ? newName : old[i]
                if (members.indexOf(n) < 0)
                    members.push(n)
            }
            root.workspaceConnections = members
            let changed = false
            const tabs = root._queryTabs.map(t => {
                if (t.connectionName !== oldName)
                    return t
                changed = true
                return { id: t.id, label: t.label, connectionName: newName }
            })
            if (changed) {
                root._queryTabs = tabs
                root._sessionDirty = true
            }
        }
    }

    // The executor caps every result at the screen's limit.
    Binding {
        target: QueryExecutor
        property: "rowLimit"
        value: root._limit
    }

    // Live Share: when the share starts and stops, the link the bar shows,
    // the profile rule and the toasts for the server's failures and countdown.
    property string _liveShareSelectedUrl: ""

    function _forbidsSharing(profile) {
        return !!profile && profile.allowLiveShare !== undefined && !profile.allowLiveShare
    }
    // _profile reads the profile and connection lists itself, so editing the
    // profile of the tab's connection is seen at once.
    readonly property bool _shareAllowedHere: !_forbidsSharing(_profile)
    // Read from the profile itself at the moment of use: a change handler
    // of _shareAllowedHere may run before a second derived property follows.
    function _liveShareProfileName() {
        return _profile && _profile.name ? String(_profile.name) : ""
    }
    readonly property string _liveShareShownUrl: _liveShareSelectedUrl !== "" ? _liveShareSelectedUrl
                                                                              : LiveShareServer.url

    function _startLiveShare() {
        // A LAN share always goes over TLS, whatever the TLS setting holds.
        LiveShareServer.start(AppSettings.liveShareUseTls || AppSettings.liveShareLanVisible,
                              AppSettings.liveShareCertPath, AppSettings.liveShareKeyPath, AppSettings.liveShareLanVisible,
                              AppSettings.liveShareAutoStopMinutes * 60)
    }
    function _liveShareButtonClicked() {
        if (LiveShareServer.active) {
            if (AppSettings.liveShareWarnOnStop)
                _liveShareStopPopup.open()
            else
                LiveShareServer.stop()
        } else if (AppSettings.liveShareWarnOnStart) {
            _liveShareWarnPopup.open()
        } else {
            _startLiveShare()
        }
    }
    function _liveShareViewers(count) {
        return count + (count === 1 ? " viewer" : " viewers")
    }
    function _liveShareCountdown(seconds) {
        const s = Math.max(0, Math.floor(seconds))
        return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0")
    }
    // The link picker's rows: this machine, each local-network address, and
    // the public address once a lookup has found one.
    readonly property var _liveShareLinkItems: {
        const selected = _liveShareSelectedUrl
        const url = LiveShareServer.url
        const lan = LiveShareServer.lanUrls || []
        const pub = LiveShareServer.publicUrl
        const items = [{ label: "Same machine", icon: Icons.monitor, _url: url, checked: selected === url }]
        for (let i = 0; i < lan.length; ++i)
            items.push({ label: lan.length === 1 ? "Local network" : "Local network " + (i + 1),
                         icon: Icons.wifiHigh, _url: String(lan[i]), checked: selected === String(lan[i]) })
        if (pub !== "")
            items.push({ label: "Public internet", icon: Icons.globe, _url: pub, checked: selected === pub })
        else
            items.push({ label: "Public internet", icon: Icons.globe, disabled: true })
        return items
    }
    function _liveShareLinkPicked(item) {
        if (item && item._url)
            _liveShareSelectedUrl = String(item._url)
    }
    function _liveShareCopyLink() {
        _toaster.copyToClipboard(_liveShareShownUrl)
        _toaster.show("Link copied.", Toaster.Type.Success)
    }

    on_ShareAllowedHereChanged: {
        if (_shareAllowedHere || !LiveShareServer.active)
            return
        LiveShareServer.stop()
        _toaster.show("Live Share stopped — the \"" + _liveShareProfileName()
                      + "\" profile does not allow sharing this connection.", Toaster.Type.Warning, 8000)
    }

    Connections {
        target: LiveShareServer
        function onActiveChanged() {
            root._liveShareSelectedUrl = LiveShareServer.active ? LiveShareServer.url : ""
        }
        function onStartFailed(message) {
            _toaster.show("Live Share failed to start: " + message, Toaster.Type.Error, 8000)
        }
        function onAutoStopped() {
            _toaster.show("Live Share stopped — the " + AppSettings.liveShareAutoStopMinutes
                          + "-minute limit ran out.", Toaster.Type.Info, 8000)
        }
        function onSecondsLeftChanged() {
            if (LiveShareServer.secondsLeft === 60)
                _toaster.show("Live Share stops in 1 minute.", Toaster.Type.Warning, 6000)
        }
    }

    // End of Live Share controller.

    // The AI client follows the AI settings while the workspace is alive.

    Connections {
        target: WorkspaceManager
        function onWorkspaceDeleted(id) {
            if (id !== root.workspaceId)
                return
            root.workspaceId = -1
            root.loadWorkspace(WorkspaceManager.activeWorkspaceId)
        }
    }

    Connections {
        target: root.queryEditor
        ignoreUnknownSignals: true
        function onSqlChanged() { root._sessionDirty = true }
    }

    Timer {
        id: _autosave
        interval: 15000
        repeat: true
        running: true
        onTriggered: if (root._sessionDirty) root.flushWorkspace()
    }

    // ---- Run pipeline: the road from "run this" to the run's stored outcome.
    // Row-limit clause, parameters, statement guard and confirmation, then one
    // sending step; the executor's signals come back to the tab and connection
    // that started the run, whichever tab is active by then.

    // The text of the run may have moved the database context (search path, USE).
    property bool _ctxMayHaveMoved: false
    property string _executingSql: ""
    property int _execTabId: -1
    property real _execStartedAt: 0
    property string _execConnection: ""
    property int _execStartLine: 1
    // The run in flight is a cell edit's UPDATE.
    property bool _execEdit: false
    property bool _reconnectRetryPending: false
    // The failed run that the pending reconnect sends again: {sql, tabId, connection, startLine}.
    property var _retryRun: null
    // The run that waits for the parameter dialog or the confirmation.
    property var _pendingRun: null
    // Foreign keys of one connection, fetched once for it.
    property string _fkConn: ""
    property var _fkList: []

    readonly property var _limitDrivers: ["QPSQL", "QMYSQL", "QMARIADB", "QSQLITE"]
    readonly property string _limitMarker: "/* vorla:limit */"

    readonly property var _activeConn: _connEntry(activeConnection)
    readonly property var _profile: {
        ProfileManager.profiles // a changed profile applies at once
        return _activeConn ? ProfileManager.profile(String(_activeConn.profileId || "")) : null
    }
    // With the results area's _rowCount, _elapsedMs and _lastError: the active
    // tab's last outcome, or the defaults before its first run.
    readonly property bool _success: _activeRunState ? _activeRunState.success !== false : true
    readonly property int _rowsAffected: _activeRunState ? Number(_activeRunState.rowsAffected || 0) : 0

    Binding {
        target: root
        property: "_truncated"
        value: root._activeRunState ? root._activeRunState.truncated === true : false
    }

    function _connEntry(name) {
        if (!name)
            return null
        const all = ConnectionManager.connections
        for (let i = 0; i < all.length; ++i)
            if (all[i].name === name)
                return all[i]
        return null
    }
    function _driverOf(name) {
        const entry = _connEntry(name)
        return entry ? String(entry.driver || "") : ""
    }
    function _activeProfile() {
        return _profile ? _profile : ({})
    }
    // A connection whose safety profile is read-only has its runs held
    // read-only by the server too, not by the guard alone.
    function _readOnlyProfile(connName) {
        const entry = _connEntry(connName)
        const profile = entry ? ProfileManager.profile(String(entry.profileId || "")) : null
        return !!(profile && profile.readOnly)
    }
    function _hasTab(tabId) {
        for (let i = 0; i < _queryTabs.length; ++i)
            if (_queryTabs[i].id === tabId)
                return true
        return false
    }
    function _withEntry(map, key, value) {
        const out = _copy(map)
        out[key] = value
        return out
    }
    function _toast(message, type, duration) {
        _toaster.show(message, type, duration)
    }

    // AI-generated SQL lives in its own controller; these are the screen's
    // names for it.
    readonly property string _aiDialect: _activeTabUsable && _activeConn ? Drivers.label(String(_activeConn.driver || "")) : ""
    property alias _aiMode: _ai.mode
    property alias _aiBlockText: _ai.blockText
    readonly property Item _aiPalette: _ai.palette
    function _aiSchema() { return _ai.schema() }
    function _runAiBlock() { _ai.runBlock() }
    function _openAiPalette() { _ai.openPalette() }
    AiSqlController {
        id: _ai
        screen: root
    }

    function _editorSelectedText() {
        return queryEditor ? String(queryEditor.selectedText || "") : ""
    }
    function _editorSelectionStartLine() {
        return queryEditor ? Math.max(1, Number(queryEditor.selectionStartLine || 1)) : 1
    }

    // Read the way the active connection's server reads the text.
    function _extractParams(sql) {
        return Params.extractParams(sql, _activeConn ? String(_activeConn.driver || "") : "")
    }

    // What a read-only profile lets through reads only: such a text may be
    // capped and sent again after a reconnect without writing anything twice.
    function _readsOnly(statements) {
        return Guard.check(statements, { readOnly: true }) === null
    }

    // The text without the row-limit clauses it already ends with (a re-run
    // of a text sent before), so that a clause is never stacked on another.
    function _stripLimitClause(text) {
        let out = text
        for (;;) {
            const at = out.lastIndexOf(_limitMarker)
            if (at < 0 || out.substring(at + _limitMarker.length).trim() !== "")
                return out
            const head = out.substring(0, at)
            const tail = head.substring(Math.max(0, head.length - 200))
            const m = /\s*LIMIT\s+\d+\s*$/i.exec(tail)
            if (!m)
                return out
            out = head.substring(0, head.length - m[0].length)
        }
    }

    function _applyLimit(sql, connName) {
        const conn = connName === undefined ? activeConnection : connName
        const given = sql === undefined || sql === null ? "" : String(sql)
        const text = _stripLimitClause(given)
        if (_limit <= 0 || _limitDrivers.indexOf(_driverOf(conn)) < 0)
            return text
        let body = text.trim()
        let end = body.length
        while (end > 0 && body.charCodeAt(end - 1) === 59) // ";"
            --end
        body = body.substring(0, end)
        const isWith = /^WITH\b/i.test(body)
        if (!(/^SELECT\b/i.test(body) || (isWith && /\bSELECT\b/i.test(body.substring(4)))))
            return text
        if (/\bLIMIT\s+(?:\d|:[A-Za-z_]|\$\d)/i.test(body))
            return text
        const statements = QueryExecutor.splitStatements(body, conn)
        // A script of several statements keeps the executor's cap alone; a
        // read that also writes (SELECT … INTO, WITH … INSERT) is never cut.
        if (statements.length !== 1 || !_readsOnly(statements))
            return text
        return body + "\nLIMIT " + (_limit + 1) + " " + _limitMarker
    }

    function _parseErrorLine(msg) {
        const m = /\bline\s+(\d+)/i.exec(String(msg === undefined || msg === null ? "" : msg))
        return m ? parseInt(m[1], 10) : null
    }

    // The table a SELECT reads from, as written, or "" when the text names
    // none plainly (a qualified name, a subquery, a trailing semicolon).
    function _inferTable(sql) {
        const text = String(sql).trim()
        if (!/^SELECT\b/i.test(text))
            return ""
        const m = /\bFROM\s+["'`]?([A-Za-z0-9_]+)["'`]?(?=\s|$)/i.exec(text)
        return m ? m[1] : ""
    }

    function _setGutterDecs(tabId, decs) {
        const list = (decs || []).slice()
        _tabDecorationMap = _withEntry(_tabDecorationMap, tabId, list)
        if (tabId === _currentTabId)
            _editorSetDecorations(list)
    }
    function _markRunning(line) {
        return [{ line: line, icon: Icons.spinner, color: Theme.primary, spin: true }]
    }
    function _markSuccess(line) {
        return [{ line: line, icon: Icons.checkCircle, color: Theme.success }]
    }
    function _markFailure(line) {
        return [{ line: line, icon: Icons.xCircle, color: Theme.error }]
    }

    function _warnUnusable() {
        if (activeConnection === "")
            _toast("This tab has no connection.", Toaster.Type.Warning, 4000)
        else
            _toast("'" + activeConnection + "' is not available in this workspace.", Toaster.Type.Warning, 4000)
    }

    function _runQuery() {
        if (queryEditor && typeof queryEditor.dismissCompletion === "function")
            queryEditor.dismissCompletion()
        if (QueryExecutor.running) {
            _toast("A query is already running — stop it or wait for it to finish.", Toaster.Type.Warning, 4000)
            return
        }
        if (!_activeTabUsable) {
            _warnUnusable()
            return
        }
        const selected = _editorSelectedText().trim()
        const startLine = selected !== "" ? _editorSelectionStartLine() : 1
        const tabId = _currentTabId
        const conn = activeConnection
        _setGutterDecs(tabId, [])
        const sql = _applyLimit(selected !== "" ? selected : currentSql, conn)
        _tabTableMap = _withEntry(_tabTableMap, tabId, _inferTable(sql))
        const run = { sql: sql, tabId: tabId, connection: conn, startLine: startLine }
        const params = _extractParams(sql)
        if (params.length > 0) {
            _pendingRun = run
            _queryParams.get().openWith(params, sql, _tabParamValuesMap[tabId] || ({}), "run")
            return
        }
        _guardAndSend(run)
    }

    // Every text the user asked for passes the guard here before it is sent.
    function _guardAndSend(run) {
        const verdict = Guard.check(QueryExecutor.splitStatements(run.sql, run.connection), _activeProfile())
        if (verdict === null) {
            _send(run)
        } else if (verdict.blocked) {
            _toast(verdict.message, Toaster.Type.Error, 6000)
        } else {
            _pendingRun = run
            const ask = _confirmDialog.get()
            ask.dialogMessage = verdict.message
            ask.open()
        }
    }

    // The one sending step: records the run's text, tab, connection and
    // start line, then hands the text to the executor.
    function _send(run) {
        _executingSql = run.sql
        _execTabId = run.tabId
        _execConnection = run.connection
        _execStartLine = run.startLine
        _execEdit = run.edit === true
        QueryExecutor.activeTabId = run.tabId
        if (_execEdit)
            QueryExecutor.executeEdit(run.connection, run.sql)
        else
            QueryExecutor.execute(run.connection, run.sql, _readOnlyProfile(run.connection))
        // A retry may run in a tab that is no longer the one shown.
        if (QueryExecutor.activeTabId !== _currentTabId && _currentTabId >= 0)
            QueryExecutor.activeTabId = _currentTabId
    }

    function _cancelQuery() {
        QueryExecutor.cancel()
        _toast("Stopping — takes effect once the current statement finishes.", Toaster.Type.Info, 4000)
    }

    function _isConnectionError(message) {
        // A write the read-only server refused names the connection, yet
        // nothing was lost.
        if (message.indexOf(Guard.MESSAGE_READ_ONLY) === 0)
            return false
        return /connect|network|lost|gone|closed|refused|timeout|broken pipe/i.test(message)
    }

    // Whether a failed run may be sent again after a reconnect: the text only
    // reads (a write is never sent twice), and reconnect will really try (it
    // does nothing for a connection that still counts as open or that no
    // longer exists, and the retry would then wait for ever).
    function _retryable(run) {
        if (!_connExists(run.connection) || ConnectionManager.isConnected(run.connection))
            return false
        return _readsOnly(QueryExecutor.splitStatements(run.sql, run.connection))
    }

    function _showRunError(tabId, startLine, message) {
        _toast(message, Toaster.Type.Error, 6000)
        if (!_hasTab(tabId))
            return
        const entry = _copy(_tabStateMap[tabId] || ({}))
        entry.error = message
        _tabStateMap = _withEntry(_tabStateMap, tabId, entry)
        const n = _parseErrorLine(message)
        _setGutterDecs(tabId, _markFailure(n !== null ? startLine + n - 1 : startLine))
    }

    function _sendRetry(run) {
        if (QueryExecutor.running) {
            // The failed run is still being wound up: send once it has ended.
            Qt.callLater(_sendRetry, run)
            return
        }
        _send(run)
    }

    function _ensureFks() {
        const conn = _activeTabUsable ? activeConnection : ""
        if (conn === _fkConn)
            return
        _fkConn = conn
        _fkList = conn !== "" ? DatabaseInspector.foreignKeys(conn) : []
    }

    Connections {
        target: QueryExecutor
        function onExecutionStarted(connectionName, sql) {
            root._execStartedAt = Date.now()
            root._ctxMayHaveMoved = /(?:^|;)\s*(?:set\s+search_path|use\s)/i.test(sql)
            const tabId = root._execTabId
            if (!root._hasTab(tabId))
                return
            const entry = root._copy(root._tabStateMap[tabId] || ({}))
            entry.error = ""
            root._tabStateMap = root._withEntry(root._tabStateMap, tabId, entry)
            if (!root._execEdit)
                root._setGutterDecs(tabId, root._markRunning(root._execStartLine))
        }
        function onExecutionError(message) {
            // A start the executor refused: nothing of it will finish.
            if (!QueryExecutor.running)
                root._execEdit = false
            const msg = String(message)
            const run = { sql: root._executingSql, tabId: root._execTabId,
                          connection: root._execConnection, startLine: root._execStartLine }
            if (root._isConnectionError(msg) && AppSettings.autoReconnect && !root._reconnectRetryPending
                    && root._retryable(run)) {
                root._reconnectRetryPending = true
                root._retryRun = run
                root._toast("Connection lost — reconnecting…", Toaster.Type.Warning, 4000)
                ConnectionManager.reconnect(run.connection)
                return
            }
            root._reconnectRetryPending = false
            root._retryRun = null
            root._showRunError(run.tabId, run.startLine, msg)
        }
        function onExecutionFinished(success, elapsedMs, rowCount, rowsAffected) {
            // A cell edit keeps the tab's rows and adds no history.
            if (root._execEdit) {
                root._execEdit = false
                root._cellEdits.finish(success, elapsedMs, rowsAffected)
                return
            }
            const tabId = root._execTabId
            const known = root._hasTab(tabId)
            if (known) {
                const prev = root._tabStateMap[tabId] || ({})
                const model = QueryExecutor.tabResultModel(tabId)
                root._tabStateMap = root._withEntry(root._tabStateMap, tabId, {
                    success: success,
                    rowCount: rowCount,
                    rowsAffected: rowsAffected,
                    elapsedMs: Number(elapsedMs),
                    error: String(prev.error || ""),
                    truncated: model ? model.truncated === true : false
                })
                if (success && model && model.columnNames.length > 0)
                    root._tabResultSqlMap = root._withEntry(root._tabResultSqlMap, tabId, root._executingSql)
            }
            if (success) {
                root._ensureFks()
                if (root._ctxMayHaveMoved)
                    root._callIfPresent("_refreshDbContext")
                if (known)
                    root._setGutterDecs(tabId, root._markSuccess(root._execStartLine))
            }
            // A text that sets a password in the clear stays out of the
            // history: a re-run from there could never carry the real one.
            if (QueryExecutor.carriesSecret(root._executingSql, root._execConnection))
                return
            HistoryManager.add(root._execConnection, root._executingSql, success,
                               rowCount > 0 ? rowCount : rowsAffected, elapsedMs)
        }
    }

    // Reconnect and retry: only the pending retry's connection counts.
    Connections {
        target: ConnectionManager
        function onConnectionOpened(name) {
            const run = root._retryRun
            if (!root._reconnectRetryPending || !run || name !== run.connection)
                return
            root._reconnectRetryPending = false
            root._retryRun = null
            root._toast("Reconnected. Retrying query…", Toaster.Type.Success, 3500)
            root._sendRetry(run)
        }
        function onConnectionError(name, error) {
            const run = root._retryRun
            if (!root._reconnectRetryPending || !run || name !== run.connection)
                return
            root._reconnectRetryPending = false
            root._retryRun = null
            root._toast("Reconnect failed: " + error, Toaster.Type.Error, 6000)
            // The run is over: its running mark gives way to the failure mark.
            if (root._hasTab(run.tabId))
                root._setGutterDecs(run.tabId, root._markFailure(run.startLine))
        }
    }

    OnFirstUse {
        id: _confirmDialog
        parentItem: root
        component: ConfirmDialog {
            objectName: "confirmDialog"
            z: 150
            dialogTitle: "Confirm action"
            confirmText: "Run anyway"
            isDestructive: true
            onConfirmed: {
                // Taken once: a second click of a double click finds nothing to send.
                const run = root._pendingRun
                root._pendingRun = null
                if (run)
                    root._send(run)
            }
            onCancelled: root._pendingRun = null
        }
    }

    OnFirstUse {
        id: _queryParams
        parentItem: root
        component: QueryParamsDialog {
            id: _queryParamsDialog
            objectName: "queryParamsDialog"
            driver: root._activeConn ? String(root._activeConn.driver || "") : ""
            onAccepted: (filledSql) => {
                const tabId = root._pendingRun ? root._pendingRun.tabId : root._currentTabId
                root._tabParamValuesMap = root._withEntry(root._tabParamValuesMap, tabId,
                                                          root._copy(_queryParamsDialog._values))
                if (_queryParamsDialog.purpose === "explain") {
                    root._callIfPresent("_doExplain", [filledSql, root["_pendingExplainAnalyze"] === true])
                    return
                }
                const waiting = root._pendingRun
                root._pendingRun = null
                if (!waiting)
                    return
                root._guardAndSend({ sql: filledSql, tabId: waiting.tabId,
                                     connection: waiting.connection, startLine: waiting.startLine })
            }
        }
    }
    // ---- end of the run pipeline

    // Status bar: where the next statement lands, the last run, the profile.
    // The database context is asked for on the few events that can move it,
    // never from a binding.
    property var _dbContext: ({ database: "", schema: "" })
    readonly property var _sbLook: ({ icons: Icons, theme: Theme })
    readonly property var _sbLeft: Sb.left(activeConnection, _activeTabUsable, _activeConn, _dbContext,
                                           _activeConn && _activeConn.driver ? Drivers.label(String(_activeConn.driver)) : "", _sbLook)
    readonly property var _sbCenter: Sb.center({ running: _running, success: _success, rowCount: _rowCount,
                                                 rowsAffected: _rowsAffected, elapsedMs: _elapsedMs, truncated: _truncated,
                                                 duration: QueryExecutor.formatDuration(_elapsedMs),
                                                 stats: _statsText(_resultsTable.columnStats) }, _sbLook)
    readonly property var _sbRight: Sb.right(_profile, _sbLook)
    function _fmtNum(x) { return Sb.fmtNum(x, Qt.locale()) }
    function _statsText(s) { return Sb.statsText(s, Qt.locale()) }
    function _refreshDbContext() {
        _dbContext = activeConnection !== "" ? DatabaseInspector.currentContext(activeConnection) : ({ database: "", schema: "" })
    }
    onActiveConnectionChanged: _refreshDbContext()
    Connections {
        target: ConnectionManager
        function onConnectionsChanged() { Qt.callLater(root._refreshDbContext) }
    }
    function _statusItemClicked(section, index) {
        if (section === "right" && index === _sbRight.length - 1)
            _wsCommands.showShortcuts()
    }

    // Result exports and the Markdown document.
    readonly property QtObject _csvDialog: _exports.csvDialog
    readonly property QtObject _tsvDialog: _exports.tsvDialog
    readonly property QtObject _jsonDialog: _exports.jsonDialog
    readonly property QtObject _xlsxDialog: _exports.xlsxDialog
    readonly property QtObject _sqlFileDialog: _exports.sqlFileDialog
    readonly property QtObject _mdExportDialog: _exports.mdExportDialog
    readonly property QtObject _sqlExportDialog: _exports.sqlDialog
    readonly property Item _sqlTable: _exports.sqlTable
    function _exportResults(format, fileUrl, tableName) { _exports.exportResults(format, fileUrl, tableName) }
    ResultExports { id: _exports; screen: root }

    // SQL files and the start-up link.
    readonly property QtObject _sqlOpenDialog: _sqlFiles.openDialog
    readonly property QtObject _sqlSaveFileDialog: _sqlFiles.saveDialog
    readonly property QtObject _externalSqlDialog: _sqlFiles.externalDialog
    function _bindTabFile(tabId, url, sql) { _sqlFiles.bindTabFile(tabId, url, sql) }
    function _nameTabAfterFile(tabId, url) { _sqlFiles.nameTabAfterFile(tabId, url) }
    function _writeTabFile(url) { _sqlFiles.writeTabFile(url) }
    function _saveTabFile() { _sqlFiles.saveTabFile() }
    SqlFiles { id: _sqlFiles; screen: root }

    // Top bar: its delete question.
    readonly property QtObject _wsDeleteConfirm: _topBar.deleteConfirm

    // Keys, the command palette and the shortcuts panel.
    readonly property var _commands: _wsCommands.commands
    readonly property QtObject _commandPalette: _wsCommands.palette
    readonly property QtObject _shortcutsPanel: _wsCommands.shortcutsPanel
    readonly property Item _resultsGrid: _resultsTable
    function _runCommand(id) { _wsCommands.run(id) }
    function _formatSql() { _wsCommands.formatSql() }

    // In-place cell edits and runs in a tab of their own.
    readonly property bool _resultEditable: _cellEdits.editable
    readonly property var _currentPkCols: _cellEdits.pkCols
    readonly property var _editableColumns: _cellEdits.editableColumns
    property CellEdits _cellEdits: CellEdits { screen: root }
    function _applyInlineEdit(row, col, colName, newValue) { _cellEdits.applyInlineEdit(row, col, colName, newValue) }
    function _runInNewTab(sql, name) { _cellEdits.runInNewTab(sql, name) }


    // The schema panel, and the name copy its menus share.
    readonly property alias _schemaTree: _schemaTreeItem
    function _copyWithToast(text) {
        _toaster.copyToClipboard(text)
        _toaster.show("Copied " + text, Toaster.Type.Success)
    }

    // The side panel's history rows: the newest 50 of every workspace.
    property var _historyEntries: []
    function _reloadHistory() { _historyEntries = HistoryManager.entries(50) }
    function _firstLine(sql) { return Sidebar.firstLine(sql) }
    function _relativeTime(iso) { return Sidebar.relativeTime(iso, new Date()) }
    Connections {
        target: HistoryManager
        function onChanged() { root._reloadHistory() }
    }

    Component.onCompleted: {
        _reloadHistory()
        loadWorkspace(WorkspaceManager.activeWorkspaceId)
        Qt.callLater(_sqlFiles.offerLink)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        WorkspaceTopBar {
            id: _topBar
            screen: root
            Layout.fillWidth: true
            Layout.preferredHeight: 44
        }

        // Live Share link bar: shown while a share runs, with its viewers,
        // countdown and the link to hand out.
        Rectangle {
            id: _liveShareBar
            objectName: "liveShareBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            visible: LiveShareServer.active
            color: Theme.panel

            readonly property bool _hasViewers: LiveShareServer.clientCount > 0
            readonly property bool _counting: LiveShareServer.secondsLeft > 0
            readonly property bool _lastMinute: LiveShareServer.secondsLeft <= 60

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Icon {
                    name: Icons.broadcast
                    size: 13
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "liveShareBarLabel"
                    text: "Live Share"
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 14
                    color: Theme.border
                }
                Icon {
                    objectName: "liveShareViewersIcon"
                    name: Icons.users
                    size: 11
                    color: _liveShareBar._hasViewers ? Theme.textPrimary : Theme.textDisabled
                }
                Text {
                    objectName: "liveShareViewers"
                    text: root._liveShareViewers(LiveShareServer.clientCount)
                    textFormat: Text.PlainText
                    color: _liveShareBar._hasViewers ? Theme.textPrimary : Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Rectangle {
                    objectName: "liveShareCountdownSeparator"
                    visible: _liveShareBar._counting
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 14
                    color: Theme.border
                }
                Icon {
                    objectName: "liveShareCountdownIcon"
                    visible: _liveShareBar._counting
                    name: Icons.timer
                    size: 11
                    color: _liveShareBar._lastMinute ? Theme.warning : Theme.textDisabled
                }
                Text {
                    objectName: "liveShareCountdown"
                    visible: _liveShareBar._counting
                    text: root._liveShareCountdown(LiveShareServer.secondsLeft)
                    textFormat: Text.PlainText
                    color: _liveShareBar._lastMinute ? Theme.warning : Theme.textSecondary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 14
                    color: Theme.border
                }
                Text {
                    objectName: "liveShareLink"
                    Layout.fillWidth: true
                    text: root._liveShareShownUrl
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                }
                Tooltip {
                    text: "Switch URL"
                    Button {
                        id: _urlPickerBtn
                        objectName: "liveShareUrlPicker"
                        iconName: Icons.caretDown
                        iconOnly: true
                        size: Button.Size.Sm
                        variant: Button.Variant.Ghost
                        onClicked: {
                            LiveShareServer.fetchPublicIp()
                            _urlPickerMenu.open()
                        }
                    }
                }
                Tooltip {
                    text: "Copy link"
                    Button {
                        objectName: "liveShareCopyLink"
                        iconName: Icons.copy
                        iconOnly: true
                        size: Button.Size.Sm
                        variant: Button.Variant.Ghost
                        onClicked: root._liveShareCopyLink()
                    }
                }
            }
            Menu {
                id: _urlPickerMenu
                objectName: "liveShareUrlMenu"
                anchor: _urlPickerBtn
                position: Menu.Position.BottomRight
                model: root._liveShareLinkItems
                onTriggered: (index, item) => root._liveShareLinkPicked(item)
            }
        }
        // End of Live Share link bar.

        // The body: an empty state while every panel is hidden, else the
        // schema panel, the editor-and-results column and the side panel in
        // two splits. The two layers cross-fade; at rest only one is drawn.
        Item {
            id: _body
            objectName: "workspaceBody"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                objectName: "noPanelsState"
                anchors.fill: parent
                opacity: root._anyPanelVisible ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }

                Column {
                    anchors.centerIn: parent
                    spacing: 12
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: Icons.layout
                        size: 52
                        color: Theme.textDisabled
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "No panels are open"
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textBase
                        font.weight: Theme.weightSemibold
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Use the buttons in the top bar to show panels and start working"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }
            }

            SplitPane {
                id: _outerSplit
                objectName: "outerSplit"
                anchors.fill: parent
                opacity: root._anyPanelVisible ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
                ratio: 0.17
                minRatio: 0.10
                maxRatio: 0.35
                firstVisible: root._showSchema
                secondVisible: root._showQuery || root._showResults || root._showSidebar

                // The schema panel never shows a connection the workspace may not use.
                firstItem: SchemaTree {
                    id: _schemaTreeItem
                    objectName: "schemaTree"
                    connectionName: root._activeTabUsable ? root.activeConnection : ""

                    function _qualify(schema, table) { return SchemaPanel.qualify(schema, table, schemaCount) }

                    onSchemaDoubleClicked: (schema) => {
                        if (AppSettings.schemaInsertOnDoubleClick)
                            root.queryEditor.insertAtCursor(schema)
                    }
                    onTableDoubleClicked: (schema, name) => {
                        if (!AppSettings.schemaInsertOnDoubleClick)
                            return
                        const change = SchemaPanel.tableInsertion(root.currentSql, schema, name, schemaCount,
                                                                  AppSettings.sqlKeywordCase)
                        if (change.setSql !== undefined)
                            root.queryEditor.replaceSql(change.setSql)
                        else
                            root.queryEditor.insertAtCursor(change.insert)
                    }
                    onColumnDoubleClicked: (schema, table, column) => {
                        if (AppSettings.schemaInsertOnDoubleClick)
                            root.queryEditor.insertAtCursor(column)
                    }
                    onTableQuickBrowseRequested: (schema, name) => root._callIfPresent("_runInNewTab", [
                        SchemaPanel.browseStatement(schema, name, schemaCount, SchemaPanel.driverOf(root._activeConn),
                                                    AppSettings.sqlKeywordCase),
                        _qualify(schema, name)])
                    onTableStatsRequested: (schema, name) =>
                        root._callOnIfPresent("_tableStatsPopup", "openFor", [root.activeConnection, name, schema])
                    onTableDdlRequested: (schema, name) =>
                        root._callOnIfPresent("_tableDdlPopup", "openFor", [root.activeConnection, name, schema])
                    onTableCopyNameRequested: (schema, name) => root._copyWithToast(_qualify(schema, name))
                    onSchemaCopyNameRequested: (schema) => root._copyWithToast(schema)
                    onSchemaGraphRequested: (schema) =>
                        root._callOnIfPresent("_schemaGraphWindow", "openFor", [root.activeConnection, schema])
                }
                secondItem: SplitPane {
                    id: _innerSplit
                    objectName: "innerSplit"
                    ratio: 0.80
                    minRatio: 0.50
                    maxRatio: 0.92
                    firstVisible: root._showQuery || root._showResults
                    secondVisible: root._showSidebar
                    firstItem: _editorColumn
                    secondItem: WorkspaceSidebar {
                        objectName: "workspaceSidebar"
                        screen: root
                    }
                }
            }
        }

        // The editor-and-results column, which the body's inner split places.
        property Item _editorColumnItem: ColumnLayout {
            id: _editorColumn
            objectName: "editorColumn"
            spacing: 0

            Rectangle {
                objectName: "editorBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                color: Theme.panel
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }
                RowLayout {
                    anchors.fill: parent
                    spacing: 0

                    // The tab strip's place.
                    Item {
                        id: _tabStripArea
                        objectName: "tabStripArea"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        QueryTabStrip {
                            objectName: "queryTabStrip"
                            anchors.fill: parent
                            screen: root
                        }
                    }
                    Button {
                        id: _newTabButton
                        objectName: "newTabButton"
                        Layout.leftMargin: Theme.sp2
                        Layout.rightMargin: Theme.sp2
                        iconName: Icons.plus
                        iconOnly: true
                        variant: Button.Variant.Ghost
                        size: Button.Size.Sm
                        onClicked: root._newQueryTab("")
                        Tooltip { target: _newTabButton; text: "New query tab" }
                    }
                    Rectangle {
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 20
                        Layout.leftMargin: Theme.sp1
                        color: Theme.border
                    }
                    RowLayout {
                        Layout.leftMargin: Theme.sp3
                        Layout.rightMargin: Theme.sp3
                        spacing: Theme.sp2

                        RowLimitPicker {
                            Layout.preferredWidth: 100
                            Layout.preferredHeight: 26
                            screen: root
                        }
                        Button {
                            objectName: "runButton"
                            size: Button.Size.Sm
                            text: root._running ? "Stop" : "Run"
                            iconName: root._running ? Icons.stop : Icons.play
                            variant: root._running ? Button.Variant.Danger : Button.Variant.Filled
                            enabled: root._activeTabUsable || root._running
                            onClicked: root._running ? root._cancelQuery() : root._runQuery()
                        }
                        Button {
                            id: _explainButton
                            objectName: "explainButton"
                            size: Button.Size.Sm
                            iconName: Icons.lightning
                            iconOnly: true
                            variant: Button.Variant.Ghost
                            enabled: root._activeTabUsable
                            onClicked: root._runExplain(false)
                            Tooltip {
                                target: _explainButton
                                text: "Explain query plan (" + KeyLabels.sequence("Ctrl+E") + ")"
                            }
                        }
                        Button {
                            id: _aiButton
                            objectName: "aiButton"
                            size: Button.Size.Sm
                            iconName: AiClient.loading ? Icons.spinner : Icons.sparkle
                            iconOnly: true
                            variant: Button.Variant.Ghost
                            enabled: root._activeTabUsable && AppSettings.aiProvider !== ""
                            onClicked: root._openAiPalette()
                            Tooltip { target: _aiButton; text: "Generate SQL with AI" }
                        }
                        // A block sent from the keyboard shows on the button
                        // that it is being answered.
                        RotationAnimation {
                            id: _aiSpin
                            target: _aiButton._iconItem
                            property: "rotation"
                            from: 0
                            to: 360
                            duration: 900
                            loops: Animation.Infinite
                            running: AiClient.loading && _aiButton._iconItem !== null
                            onRunningChanged: if (!running && _aiButton._iconItem) _aiButton._iconItem.rotation = 0
                        }
                    }
                    Rectangle {
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 20
                        color: Theme.border
                    }
                    Button {
                        id: _moreButton
                        objectName: "moreActionsButton"
                        Layout.leftMargin: Theme.sp1
                        Layout.rightMargin: Theme.sp2
                        size: Button.Size.Sm
                        iconName: Icons.dotsThree
                        iconOnly: true
                        variant: Button.Variant.Ghost
                        onClicked: _editorMenu.open()
                        Tooltip { target: _moreButton; text: "More actions" }
                        Menu {
                            id: _editorMenu
                            objectName: "editorMenu"
                            anchor: _moreButton
                            position: Menu.Position.BottomRight
                            model: root._editorMenuItems
                            onTriggered: (index) => root._editorMenuAction(index)
                        }
                    }
                }
            }

            // Out-of-workspace banner: the active tab names a connection this
            // workspace cannot run; hidden, it takes no height.
            Banner {
                id: _workspaceBanner
                objectName: "workspaceBanner"
                readonly property bool _exists: root._connExists(root.activeConnection)
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: root.activeConnection !== "" && !root._activeTabUsable
                type: Banner.Type.Warning
                message: _exists ? "Connection '" + root.activeConnection + "' is not available in this workspace."
                                 : "Connection '" + root.activeConnection + "' no longer exists."
                actionText: _exists ? "Add to workspace" : ""
                onActionClicked: root._addActiveToWorkspace()
            }

            // Editor host: the editor row over the results area.
            SplitPane {
                id: _editorHost
                objectName: "editorHost"
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: SplitPane.Orientation.Vertical
                ratio: 0.45
                minRatio: 0.15
                maxRatio: 0.85
                firstVisible: root._showQuery
                secondVisible: root._showResults

                firstItem: SplitPane {
                    id: _editorRow
                    objectName: "editorRow"
                    ratio: 0.55
                    minRatio: 0.25
                    maxRatio: 0.8
                    firstVisible: true
                    secondVisible: root._showPreview

                    // The query editor's place.
                    firstItem: Item {
                        id: _editorSlot
                        objectName: "editorSlot"

                        // The one editor of every tab; a tab that cannot use
                        // its connection gets no completion from it.
                        QueryEditor {
                            id: _queryEditor
                            objectName: "queryEditor"
                            anchors.fill: parent
                            connectionName: root._activeTabUsable ? root.activeConnection : ""
                            schemas: _schemaTreeItem._schemas
                            onSqlChanged: root._editorText = sql
                        }
                    }
                    // The Markdown preview's place.
                    secondItem: Item {
                        id: _previewSlot
                        objectName: "previewSlot"
                        MarkdownPreview {
                            objectName: "markdownPreview"
                            anchors.fill: parent
                            sql: root.currentSql
                            toaster: _toaster
                        }
                    }
                }

                // Results area: the header with the pane bar, the summary and
                // the export menu over the stack of the eight result panes.
                secondItem: Item {
                    id: _resultsArea
                    objectName: "resultsArea"

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0

                        ResultsHeader {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 36
                            screen: root
                            exportRunning: _exports.exportRunning
                            progressTask: _exports.progressTask
                            onExportCancelRequested: _exports.cancelExport()
                        }

                        StackLayout {
                            id: _resultStack
                            objectName: "resultStack"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            currentIndex: root._resultsPane

                            ResultsTable {
                                id: _resultsTable
                                objectName: "resultsTable"
                                model: QueryExecutor.tabResultModel(root._currentTabId)
                                errorMessage: root._lastError
                                hasRun: root._hasRun
                                running: root._running && !root._execEdit && root._execTabId === root._currentTabId
                                runStartedAt: root._execStartedAt
                                rowLimit: root._limit
                                editable: root._controllerValue("_resultEditable", false) === true
                                tableName: root._tabTableMap[root._currentTabId] || ""
                                pkColumns: root._controllerValue("_currentPkCols", [])
                                editableColumns: root._controllerValue("_editableColumns", [])
                                foreignKeys: root._fkList
                                driver: root._activeConn && root._activeConn.driver ? String(root._activeConn.driver) : ""
                                onCellCopied: _toaster.show("Copied to clipboard.", Toaster.Type.Info, 1500)
                                onExportRequested: root._openIfPresent("_csvDialog")
                                onEditCommitted: (row, col, colName, newValue, oldValue) =>
                                                 root._callIfPresent("_applyInlineEdit", [row, col, colName, newValue])
                                onNavigateRequested: (sql, table) => root._callIfPresent("_runInNewTab", [sql, table])
                            }
                            // Output and Explain are made the first time
                            // their pane is shown, then kept.
                            Item {
                                id: _outputSlot
                                onVisibleChanged: if (visible) _outputConsole.get()
                                OnFirstUse {
                                    id: _outputConsole
                                    parentItem: _outputSlot
                                    component: OutputConsole {
                                        objectName: "outputConsole"
                                        anchors.fill: parent
                                        connectionName: root._activeTabUsable ? root.activeConnection : ""
                                    }
                                }
                            }
                            // Chart and Profile.
                            Item {
                                id: _chartSlot
                                objectName: "chartSlot"
                                // A `var` property takes Qt.binding() only by assignment.
                                onVisibleChanged: if (visible && !_chartView.object)
                                    _chartView.get().model = Qt.binding(() => QueryExecutor.tabResultModel(root._currentTabId))
                                OnFirstUse {
                                    id: _chartView
                                    parentItem: _chartSlot
                                    source: Qt.resolvedUrl("../components/ChartView.qml")
                                    properties: ({
                                        objectName: "chartView",
                                        "anchors.fill": _chartSlot,
                                        hasRun: Qt.binding(() => root._hasRun)
                                    })
                                }
                            }
                            Item {
                                id: _profileSlot
                                objectName: "profileSlot"
                                // A `var` property takes Qt.binding() only by assignment.
                                onVisibleChanged: if (visible && !_profilePanel.object)
                                    _profilePanel.get().model = Qt.binding(() => QueryExecutor.tabResultModel(root._currentTabId))
                                OnFirstUse {
                                    id: _profilePanel
                                    parentItem: _profileSlot
                                    source: Qt.resolvedUrl("../components/ProfilePanel.qml")
                                    properties: ({
                                        objectName: "profilePanel",
                                        "anchors.fill": _profileSlot,
                                        hasRun: Qt.binding(() => root._hasRun)
                                    })
                                }
                            }
                            Item {
                                id: _explainSlot
                                onVisibleChanged: if (visible) _explainView.get()
                                OnFirstUse {
                                    id: _explainView
                                    parentItem: _explainSlot
                                    component: ExplainView {
                                        objectName: "explainView"
                                        anchors.fill: parent
                                        plan: root._tabExplainMap[root._currentTabId] || null
                                        loading: root._explaining
                                        sql: root._explainSqlMap[root._currentTabId] || ""
                                        onRunRequested: (analyze) => root._runExplain(analyze)
                                    }
                                }
                            }
                            // Pivot, Checks and Diff.
                            Item {
                                id: _pivotSlot
                                objectName: "pivotSlot"
                                onVisibleChanged: if (visible && !_pivotView.object)
                                    _pivotView.get().model = Qt.binding(() => QueryExecutor.tabResultModel(root._currentTabId))
                                OnFirstUse {
                                    id: _pivotView
                                    parentItem: _pivotSlot
                                    source: Qt.resolvedUrl("../components/PivotView.qml")
                                    properties: ({
                                        objectName: "pivotView",
                                        "anchors.fill": _pivotSlot,
                                        hasRun: Qt.binding(() => root._hasRun)
                                    })
                                }
                            }
                            Item {
                                id: _checksSlot
                                objectName: "checksSlot"
                                onVisibleChanged: if (visible && !_expectationsView.object) {
                                    const v = _expectationsView.get()
                                    v.model = Qt.binding(() => QueryExecutor.tabResultModel(root._currentTabId))
                                    v.rules = Qt.binding(() => root._tabExpectationsMap[root._currentTabId] || [])
                                }
                                OnFirstUse {
                                    id: _expectationsView
                                    parentItem: _checksSlot
                                    source: Qt.resolvedUrl("../components/ExpectationsView.qml")
                                    properties: ({
                                        objectName: "expectationsView",
                                        "anchors.fill": _checksSlot,
                                        hasRun: Qt.binding(() => root._hasRun)
                                    })
                                }
                                Connections {
                                    target: _expectationsView.object
                                    function onRulesEdited(newRules) {
                                        root._tabExpectationsMap = root._withEntry(root._tabExpectationsMap, root._currentTabId, newRules)
                                    }
                                }
                            }
                            Item {
                                id: _diffSlot
                                objectName: "diffSlot"
                                onVisibleChanged: if (visible && !_diffView.object) {
                                    const v = _diffView.get()
                                    v.model = Qt.binding(() => QueryExecutor.tabResultModel(root._currentTabId))
                                    v.baselineSnap = Qt.binding(() => root._tabBaselineMap[root._currentTabId] || null)
                                }
                                OnFirstUse {
                                    id: _diffView
                                    parentItem: _diffSlot
                                    source: Qt.resolvedUrl("../components/DiffView.qml")
                                    properties: ({
                                        objectName: "diffView",
                                        "anchors.fill": _diffSlot,
                                        hasRun: Qt.binding(() => root._hasRun),
                                        connectionName: Qt.binding(() => root.activeConnection),
                                        sql: Qt.binding(() => root.currentSql)
                                    })
                                }
                                Connections {
                                    target: _diffView.object
                                    function onBaselineRequested(snap) {
                                        root._tabBaselineMap = snap ? root._withEntry(root._tabBaselineMap, root._currentTabId, snap)
                                                                    : root._without(root._tabBaselineMap, root._currentTabId)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        StatusBar {
            id: _statusBar
            objectName: "workspaceStatusBar"
            Layout.fillWidth: true
            leftItems: root._sbLeft
            centerItems: root._sbCenter
            rightItems: root._sbRight
            onItemClicked: (section, index) => root._statusItemClicked(section, index)
        }
    }

    // Live Share confirmations: the start warning and the stop confirmation,
    // both opened only by the top bar's Live Share button.
    component LiveSharePopup: QQCBasic.Popup {
        id: _popup

        property color accent: Theme.primary
        property string title: ""
        property string intro: ""
        property var points: []
        property string goText: ""
        property int goVariant: Button.Variant.Filled
        property string backText: ""
        property bool _dontShowAgain: false
        default property alias extra: _body.data

        signal goAhead()

        parent: QQC.Overlay.overlay
        width: 400
        padding: 0
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        closePolicy: QQCBasic.Popup.CloseOnEscape
        onOpened: _dontShowAgain = false
        // A click on the toggle replaces its binding; keep it following the flag.
        on_DontShowAgainChanged: _dontShowToggle.checked = _dontShowAgain

        background: Rectangle {
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            radius: Theme.radiusMd
        }

        contentItem: Column {
            padding: 24
            spacing: 16

            Row {
                spacing: 10
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.broadcast
                    size: 20
                    color: _popup.accent
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: _popup.title
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Theme.weightSemibold
                }
            }
            Column {
                id: _body
                width: _popup.width - 48
                spacing: 8

                Text {
                    width: parent.width
                    text: _popup.intro
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
                Column {
                    spacing: 4
                    Repeater {
                        model: _popup.points
                        Row {
                            id: _point
                            required property var modelData
                            spacing: 8
                            Text {
                                text: "•"
                                textFormat: Text.PlainText
                                color: _popup.accent
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                            Text {
                                width: 330
                                text: String(_point.modelData)
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                        }
                    }
                }
            }
            Toggle {
                id: _dontShowToggle
                objectName: "liveShareDontShowAgain"
                text: "Don't show this again"
                checked: _popup._dontShowAgain
                onToggled: _popup._dontShowAgain = checked
            }
            Row {
                width: _popup.width - 48
                layoutDirection: Qt.RightToLeft
                spacing: 8
                Button {
                    objectName: "liveShareGoAhead"
                    text: _popup.goText
                    variant: _popup.goVariant
                    onClicked: _popup.goAhead()
                }
                Button {
                    objectName: "liveShareBackOut"
                    text: _popup.backText
                    onClicked: _popup.close()
                }
            }
        }
    }

    LiveSharePopup {
        id: _liveShareWarnPopup
        objectName: "liveShareWarnPopup"
        accent: Theme.primary
        title: "Start Live Share?"
        intro: "Live Share starts a local web server on your computer. Anyone you share the link with can:"
        points: ["See every SQL query you run in real time",
                 "See the full result sets returned by the database",
                 "Follow along while the session is active"]
        goText: "Start"
        goVariant: Button.Variant.Filled
        backText: "Cancel"
        onGoAhead: {
            if (_dontShowAgain)
                AppSettings.liveShareWarnOnStart = false
            close()
            root._startLiveShare()
        }

        Text {
            objectName: "liveShareWarnClosing"
            width: parent.width
            text: "The link only works while vorla is running. "
                  + (AppSettings.liveShareLanVisible
                     ? "The link is reachable from anywhere on your network."
                     : "The link is only reachable from this machine unless you forward the port.")
                  + " "
                  + (AppSettings.liveShareUseTls
                     ? "Traffic is encrypted."
                     : "Traffic is not encrypted: queries and results travel in plain text. "
                       + "Turn on TLS in Settings to change that.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppSettings.liveShareUseTls ? Theme.textDisabled : Theme.warning
            font.family: Theme.fontFamily
            font.pixelSize: 11
        }
    }

    LiveSharePopup {
        id: _liveShareStopPopup
        objectName: "liveShareStopPopup"
        accent: Theme.error
        title: "Stop Live Share?"
        intro: "Stopping Live Share will immediately:"
        points: {
            const n = LiveShareServer.clientCount
            return ["Disconnect all " + (n <= 0 ? "viewers" : n === 1 ? "1 active viewer" : n + " active viewers"),
                    "Invalidate the share link — it cannot be reused"]
        }
        goText: "Stop"
        goVariant: Button.Variant.Danger
        backText: "Keep sharing"
        onGoAhead: {
            if (_dontShowAgain)
                AppSettings.liveShareWarnOnStop = false
            close()
            LiveShareServer.stop()
        }
    }
    // End of Live Share confirmations.

    // The AI palette goes here when first opened: over the workspace, under
    // the toasts.
    Item {
        id: _aiPaletteHost
        anchors.fill: parent
    }
    property alias _aiPaletteSlot: _aiPaletteHost

    // The Save Snippet dialog and the workspace form fill the screen; each is
    // made the first time one of its functions is called. `dialog` is the
    // made object, null until then.
    OnFirstUse {
        id: _saveSnippetMaker
        parentItem: root
        source: Qt.resolvedUrl("../components/SaveSnippetDialog.qml")
        properties: ({ screen: root, z: 150 })
    }
    readonly property QtObject _saveDialog: QtObject {
        readonly property QtObject dialog: _saveSnippetMaker.object
        function openFor(sql) { _saveSnippetMaker.get().openFor(sql) }
    }
    OnFirstUse {
        id: _wsFormMaker
        parentItem: root
        source: Qt.resolvedUrl("../components/WorkspaceFormDialog.qml")
        properties: ({ z: 150 })
        onObjectChanged: if (object) object.done.connect(root._wsFormDone)
    }
    readonly property QtObject _wsFormDialog: QtObject {
        readonly property QtObject dialog: _wsFormMaker.object
        function openCreate(list) { _wsFormMaker.get().openCreate(list) }
        function openRename(id) { _wsFormMaker.get().openRename(id) }
        function openConnections(id) { _wsFormMaker.get().openConnections(id) }
    }
    // A new workspace opens; a changed one is read again, keeping the name
    // when the store gives none, and an unassigned tab takes its first usable
    // connection.
    function _wsFormDone(id) {
        if (_wsFormMaker.object.mode === "create") {
            loadWorkspace(id)
            return
        }
        if (id !== workspaceId)
            return
        const detail = WorkspaceManager.workspace(id)
        if (detail.name !== undefined && String(detail.name) !== "")
            workspaceName = String(detail.name)
        workspaceConnections = WorkspaceManager.connections(id)
        _adoptIfUnassigned(_firstUsableConnection())
    }

    Toaster {
        id: _toaster
        objectName: "workspaceToaster"
        anchors.fill: parent
        z: 200
    }

    WorkspaceCommands {
        id: _wsCommands
        screen: root
    }
}
