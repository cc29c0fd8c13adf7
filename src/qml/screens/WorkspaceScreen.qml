pragma ComponentBehavior: Bound

import QtQuick
// The share menu is a Basic-style pop-up.
import QtQuick.Controls.Basic as QQCBasic
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/drivers.js" as Drivers
import "../workspace/panels.js" as Panels
import "../common/sidebar.js" as Sidebar

// One workspace: its members and its strip of query tabs. The screen hands
// each job to a document of its own: the tabs and their per-tab state
// (WorkspaceTabs), the run pipeline (RunPipeline), Live Share
// (LiveShareWiring, LiveShareBar), AI-generated SQL (AiSqlController), the
// status bar (WorkspaceStatus), exports (ResultExports), SQL files
// (SqlFiles), the editor bar (WorkspaceEditorBar), the results area
// (WorkspaceResults), in-place edits (CellEdits) and the keys
// (WorkspaceCommands). Its parts and tests reach each document through the
// public properties below (`pipeline`, `results`, `exports`, …).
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

    // The tabs and what each keeps, in one model.
    WorkspaceTabs { id: _tabsModel; editor: _queryEditor }
    // The tabs' records, for the screen's parts: each reads and changes them
    // through the model's own functions and properties.
    readonly property alias workspaceTabs: _tabsModel
    property alias _queryTabs: _tabsModel.list
    property alias _activeQueryTabIdx: _tabsModel.activeIndex
    property alias _nextTabId: _tabsModel.nextTabId
    property alias _idBase: _tabsModel.idBase
    readonly property alias _editorText: _tabsModel.currentSql
    readonly property alias _tabSqlMap: _tabsModel.sqlMap
    readonly property alias _tabCursorMap: _tabsModel.cursorMap
    readonly property alias _tabFileMap: _tabsModel.fileMap
    readonly property alias _tabStateMap: _tabsModel.stateMap
    readonly property alias _tabDecorationMap: _tabsModel.decorationMap
    readonly property alias _tabTableMap: _tabsModel.tableMap
    readonly property alias _tabExplainMap: _tabsModel.explainMap
    readonly property alias _explainSqlMap: _tabsModel.explainSqlMap
    readonly property alias _tabParamValuesMap: _tabsModel.paramValuesMap
    readonly property alias _tabExpectationsMap: _tabsModel.expectationsMap
    readonly property alias _tabBaselineMap: _tabsModel.baselineMap
    // The text each tab's result came from: what an edit or a full export
    // of that result judges.
    readonly property alias _tabResultSqlMap: _tabsModel.resultSqlMap
    property var _pendingCellEdit: null

    // The documents that hold the screen's jobs: its parts and tests reach
    // each job through the document's own functions and properties.
    readonly property alias pipeline: _pipeline
    readonly property alias results: _resultsArea
    readonly property alias exports: _exports
    readonly property alias files: _sqlFiles
    readonly property CellEdits cellEdits: _cellEdits
    readonly property alias liveShare: _liveShare
    readonly property alias ai: _ai
    readonly property alias statusBar: _statusBar
    readonly property alias editorBar: _editorBar
    readonly property alias forms: _forms
    readonly property alias workspaceCommands: _wsCommands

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
    // Which panels are shown, by name.
    readonly property var panelFlags: ({ schema: _showSchema, query: _showQuery, results: _showResults,
                                         sidebar: _showSidebar, preview: _showPreview })
    function _setPanels(schema, query, results, sidebar, preview) {
        _showSchema = schema; _showQuery = query; _showResults = results; _showSidebar = sidebar; _showPreview = preview
    }
    function _applyPanels(next, name) {
        const f = next.flags
        _setPanels(f.schema, f.query, f.results, f.sidebar, f.preview)
        _soloed = next.soloed
        _preSolo = next.preSolo
        if (next.toast)
            toast(Panels.soloToast(name, KeyLabels.sequence("Ctrl+" + _focusMod + "+" + Panels.KEYS[name])), Toaster.Type.Info, 2600)
    }
    function _soloPanel(name) { _applyPanels(Panels.solo(panelFlags, _soloed, _preSolo, name), name) }
    function _restoreLayout() { _applyPanels(Panels.restore(panelFlags, _soloed, _preSolo), "") }
    function _togglePanel(name) { _applyPanels(Panels.toggle(panelFlags, name), name) }

    // Row limit: follows the setting until the picker is used.
    property alias _limit: _pipeline.limit
    property bool _truncated: false
    readonly property bool _running: QueryExecutor.running

    // The editor instance; the editor host below holds it.
    property QueryEditor queryEditor: _queryEditor

    readonly property var _usableConnections: {
        const members = workspaceConnections || []
        const all = ConnectionManager.connections
        const out = []
        for (let i = 0; i < all.length; ++i)
            if (members.indexOf(all[i].name) >= 0)
                out.push(all[i])
        return out
    }
    readonly property alias activeConnection: _tabsModel.activeConnection
    readonly property bool _activeTabUsable: {
        if (activeConnection === "")
            return false
        for (let i = 0; i < _usableConnections.length; ++i)
            if (_usableConnections[i].name === activeConnection)
                return true
        return false
    }
    readonly property alias _currentTabId: _tabsModel.currentTabId
    readonly property alias currentSql: _tabsModel.currentSql

    function _firstUsableConnection() {
        return _usableConnections.length > 0 ? String(_usableConnections[0].name) : ""
    }
    function _inWorkspace(name) {
        return (workspaceConnections || []).indexOf(name) >= 0
    }
    function _connExists(name) { return _pipeline.connExists(name) }

    function _copy(map) { return _tabsModel.copy(map) }

    function _editorCursor() { return _tabsModel.editorCursor() }
    function _editorSetDecorations(list) {
        if (queryEditor)
            queryEditor.setDecorations(list)
    }
    function _loadTabIntoEditor(tabId) { _tabsModel.loadIntoEditor(tabId) }
    function _saveActiveEditorState() { _tabsModel.saveActive() }
    function _applyCursor(tabId) { _tabsModel.applyCursor(tabId) }
    function _collectSessionTabs() { return _tabsModel.collect() }
    function _applyTabs(saved) { _tabsModel.apply(saved, _firstUsableConnection()) }

    function loadWorkspace(id) {
        if (id < 0 || id === workspaceId)
            return
        flushWorkspace()
        const detail = WorkspaceManager.workspace(id)
        if (detail.id === undefined)
            return
        _tabsModel.closeAll()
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
        _tabsModel.newTab(connName !== "" ? connName : _activeTabUsable ? activeConnection : _firstUsableConnection())
        _sessionDirty = true
    }
    function _switchQueryTab(idx) {
        if (_tabsModel.switchTo(idx))
            _sessionDirty = true
    }
    function _closeQueryTab(idx) {
        if (_tabsModel.close(idx))
            _sessionDirty = true
    }
    function _setTabConnection(idx, name) {
        if (_tabsModel.setConnection(idx, name))
            _sessionDirty = true
    }
    function _setActiveTabConnection(name) { _setTabConnection(_activeQueryTabIdx, name) }
    function _nameTab(tabId, name) { _tabsModel.name(tabId, name) }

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

    function _tabFile(tabId) { return _tabsModel.field(tabId, "file") || null }
    function _tabSql(tabId) { return _tabsModel.sqlOf(tabId) }
    function _unbindTabFile(tabId) { _tabsModel.setField(tabId, "file", undefined) }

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
            const made = Qt.createComponent("../activity/LogWindow.qml").createObject(root)
            if (!made)
                return
            made.openSqlInEditor.connect(sql => _tabsModel.editorSetSql(sql))
            _logWindow = made
        }
        _logWindow.visible = !_logWindow.visible
    }

    // The Share SQL menu of the editor's bar.
    function openShareMenu() {
        if (!_shareMenu) {
            _shareMenu = Qt.createComponent("../activity/ShareMenu.qml").createObject(root, {
                sourceItem: _tabsModel,
                sourceProperty: "currentSql",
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

    readonly property alias _editorMenuItems: _editorBar.menuItems

    // Results area: the pane on screen, the console's unseen errors and the
    // active tab's figures.
    readonly property alias _resultPanes: _resultsArea.panes
    property alias _resultsPane: _resultsArea.pane
    readonly property alias _visibleResultPanes: _resultsArea.visiblePanes
    property alias _outputUnseenErrors: _resultsArea.outputUnseenErrors
    readonly property var _activeRunState: _tabsModel.outcomes.current
    readonly property bool _hasRun: _activeRunState !== undefined
    readonly property int _rowCount: _activeRunState ? Number(_activeRunState.rowCount || 0) : 0
    readonly property int _elapsedMs: _activeRunState ? Number(_activeRunState.elapsedMs || 0) : 0
    readonly property string _lastError: _activeRunState ? String(_activeRunState.error || "") : ""

    // Workspace banner: the action adds the tab's connection to the
    // workspace, which makes the tab usable.
    function _addActiveToWorkspace() {
        WorkspaceManager.addConnection(workspaceId, activeConnection)
        workspaceConnections = WorkspaceManager.connections(workspaceId)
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
            if (_tabsModel.renameConnection(oldName, newName))
                root._sessionDirty = true
        }
    }

    // Live Share: its wiring and confirmations, and the names the top bar
    // and tests use.
    LiveShareWiring {
        id: _liveShare
        profile: root._profile
        toaster: _toaster
    }
    property alias _liveShareSelectedUrl: _liveShare.selectedUrl
    readonly property alias _shareAllowedHere: _liveShare.allowedHere
    readonly property alias _liveShareShownUrl: _liveShare.shownUrl
    readonly property alias _liveShareLinkItems: _liveShare.linkItems
    readonly property alias _liveShareWarnPopup: _liveShare.warnPopup
    readonly property alias _liveShareStopPopup: _liveShare.stopPopup
    function _startLiveShare() { _liveShare.start() }
    function _liveShareViewers(count) { return _liveShare.viewers(count) }
    function _liveShareCountdown(seconds) { return _liveShare.countdown(seconds) }
    function _liveShareLinkPicked(item) { _liveShare.linkPicked(item) }
    function _liveShareCopyLink() { _liveShare.copyLink() }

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

    // The run pipeline and the names its parts and tests use.
    RunPipeline {
        id: _pipeline
        tabs: _tabsModel
        toaster: _toaster
        dialogHost: root
        usable: root._activeTabUsable
        onEditFinished: (success, elapsedMs, rowsAffected) => root._cellEdits.finish(success, elapsedMs, rowsAffected)
        onContextMayHaveMoved: root._refreshDbContext()
        onExplained: root._resultsPane = 4
    }
    // The run's own state, read where it is kept (QueryRun; an Explain's
    // planning, DatabaseInspector), under the screen's names for it.
    readonly property string _executingSql: QueryRun.text
    readonly property int _execTabId: QueryRun.tabId
    readonly property string _execConnection: QueryRun.connection
    readonly property int _execStartLine: QueryRun.startLine
    readonly property bool _ctxMayHaveMoved: QueryRun.movesContext
    readonly property bool _reconnectRetryPending: QueryRun.retryPending
    readonly property bool _explaining: DatabaseInspector.explaining
    property alias _pendingRun: _pipeline.pendingRun
    property alias _fkConn: _pipeline.fkConn
    property alias _fkList: _pipeline.fkList
    readonly property alias _limitDrivers: _pipeline.limitDrivers
    readonly property alias _limitMarker: _pipeline.limitMarker
    readonly property alias _confirmDialog: _pipeline.confirmDialog
    readonly property alias _queryParams: _pipeline.paramsDialog
    function _runQuery() { _pipeline.run() }
    function _cancelQuery() { _pipeline.cancel() }
    function _runExplain(analyze) { _pipeline.explain(analyze) }
    function _doExplain(sql, analyze) { _pipeline.doExplain(sql, analyze) }
    function _storeExplain(result, text) { _pipeline.storeExplain(result, text) }
    function _guardAndSend(run) { _pipeline.guardAndSend(run) }
    function _applyLimit(sql, connName) { return _pipeline.applyLimit(sql, connName) }
    function _readsOnly(statements) { return _pipeline.readsOnly(statements) }
    function _retryable(run) { return _pipeline.retryable(run) }
    function _isConnectionError(message) { return _pipeline.isConnectionError(message) }
    function _showRunError(tabId, startLine, message) { _pipeline.showRunError(tabId, startLine, message) }
    function _ensureFks() { _pipeline.ensureFks() }
    function _inferTable(sql) { return _pipeline.inferTable(sql) }
    function _parseErrorLine(msg) { return _pipeline.parseErrorLine(msg) }
    function _warnUnusable() { _pipeline.warnUnusable() }
    function _setGutterDecs(tabId, decs) { _tabsModel.setDecorations(tabId, decs) }
    function _withEntry(map, key, value) {
        const out = _copy(map)
        out[key] = value
        return out
    }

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

    function _connEntry(name) { return _pipeline.connectionEntry(name) }
    function _activeProfile() {
        return _profile ? _profile : ({})
    }
    function _readOnlyProfile(connName) { return _pipeline.readOnlyProfile(connName) }
    // The screen's parts tell the user through this one toaster.
    function toast(message, type, duration) {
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
        paletteHost: _aiPaletteHost
    }

    function _editorSelectedText() { return _pipeline.selectedText() }
    function _editorSelectionStartLine() { return _pipeline.selectionStartLine() }

    // As a run of the active tab reads them, in its open session's dialect.
    function _extractParams(sql) {
        return QueryRun.placeholders(String(sql || ""), activeConnection)
    }

    // Status bar: its figures and the database context it shows.
    readonly property alias _dbContext: _statusBar.dbContext
    readonly property alias _sbLeft: _statusBar.sbLeft
    readonly property alias _sbCenter: _statusBar.sbCenter
    readonly property alias _sbRight: _statusBar.sbRight
    function _fmtNum(x) { return _statusBar.fmtNum(x) }
    function _statsText(s) { return _statusBar.statsText(s) }
    function _refreshDbContext() { _statusBar.refreshDbContext() }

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
    function _runCommand(id) { _wsCommands.run(id) }
    function _formatSql() { _wsCommands.formatSql() }

    // In-place cell edits and runs in a tab of their own.
    readonly property bool _resultEditable: _cellEdits.editable
    readonly property var _currentPkCols: _cellEdits.pkCols
    property CellEdits _cellEdits: CellEdits { screen: root; pipeline: _pipeline }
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
    function _reloadHistory() { _historyEntries = HistoryManager.listed(50) }
    function _firstLine(sql) { return Sidebar.firstLine(sql) }
    function _relativeTime(iso) { return Sidebar.relativeTime(iso, new Date()) }
    Connections {
        target: HistoryManager
        function onChanged() { root._reloadHistory() }
    }

    // A link handed over while the program runs, offered like the one it
    // started with, each in its turn.
    function offerLink(sql) {
        initialSql = sql
        _sqlFiles.queueLink(sql)
    }

    Component.onCompleted: {
        _reloadHistory()
        loadWorkspace(WorkspaceManager.activeWorkspaceId)
        _sqlFiles.queueLink(initialSql)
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

        LiveShareBar { share: _liveShare }

        // The body: an empty state while every panel is hidden, else the
        // schema panel, the editor-and-results column and the side panel in
        // two splits. The two layers cross-fade; at rest only one is drawn.
        Item {
            id: _body
            objectName: "workspaceBody"
            Layout.fillWidth: true
            Layout.fillHeight: true

            WorkspaceEmptyState {
                anchors.fill: parent
                opacity: root._anyPanelVisible ? 0 : 1
            }

            SplitPane {
                id: _outerSplit
                objectName: "outerSplit"
                anchors.fill: parent
                opacity: root._anyPanelVisible ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
                // The schema panel opens at 200 px at the least, so that a
                // table's name still reads beside its row buttons at 1024 px;
                // a drag may still narrow it.
                ratio: Math.max(0.17, 200 / Math.max(1, width))
                minRatio: 0.10
                maxRatio: 0.35
                firstVisible: root._showSchema
                secondVisible: root._showQuery || root._showResults || root._showSidebar

                // The schema panel never shows a connection the workspace may not use.
                firstItem: WorkspaceSchemaTree {
                    id: _schemaTreeItem
                    tabs: _tabsModel
                    windows: root._dbWindows
                    usable: root._activeTabUsable
                    connection: root._activeConn
                    onBrowseRequested: (sql, name) => root._runInNewTab(sql, name)
                    onCopyRequested: (text) => root._copyWithToast(text)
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

            WorkspaceEditorBar { id: _editorBar; screen: root }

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
                        }
                    }
                    // The Markdown preview's place.
                    secondItem: Item {
                        id: _previewSlot
                        objectName: "previewSlot"
                        MarkdownPreview {
                            objectName: "markdownPreview"
                            anchors.fill: parent
                            sourceItem: _tabsModel
                            sourceProperty: "currentSql"
                            toaster: _toaster
                        }
                    }
                }

                secondItem: WorkspaceResults {
                    id: _resultsArea
                    toaster: _toaster
                    truncated: root._truncated
                    exports: _exports
                    cellEdits: root._cellEdits
                    tabs: _tabsModel
                    pipeline: _pipeline
                    usable: root._activeTabUsable
                    driver: root._activeConn && root._activeConn.driver ? String(root._activeConn.driver) : ""
                }
            }
        }

        WorkspaceStatus {
            id: _statusBar
            Layout.fillWidth: true
            connection: root.activeConnection
            usable: root._activeTabUsable
            entry: root._activeConn
            profile: root._profile
            run: ({ running: root._running, success: root._success, rowCount: root._rowCount, rowsAffected: root._rowsAffected,
                    elapsedMs: root._elapsedMs, truncated: root._truncated,
                    cancelled: !!root._activeRunState && root._activeRunState.cancelled === true })
            grid: _resultsArea.table
            onShortcutsRequested: _wsCommands.showShortcuts()
        }
    }

    // The AI palette goes here when first opened: over the workspace, under
    // the toasts.
    Item {
        id: _aiPaletteHost
        anchors.fill: parent
    }

    // The Save Snippet dialog and the workspace form.
    WorkspaceForms { id: _forms; screen: root; toaster: _toaster }
    readonly property alias _saveDialog: _forms.saveDialog
    readonly property alias _wsFormDialog: _forms.wsFormDialog
    function _wsFormDone(id) { _forms.wsFormDone(id) }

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
