pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Layouts
import Kavrin
import Vorla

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

    property bool _sessionDirty: false

    // Panels.
    property bool _showSchema: true
    property bool _showQuery: true
    property bool _showResults: true
    property bool _showSidebar: true
    property bool _showPreview: false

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
        if (!WorkspaceManager.saveTabs(workspaceId, _collectSessionTabs())) {
            _toaster.show("The workspace's tabs could not be saved.", Toaster.Type.Error, 6000)
            return
        }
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

    // The activity window is built separately; until it exists the button
    // has nothing to show.
    function toggleLogs() {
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
        case 9: _openIfPresent("_shareMenu"); break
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

    Component.onCompleted: loadWorkspace(WorkspaceManager.activeWorkspaceId)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Top bar frame.
        Rectangle {
            objectName: "workspaceTopBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            color: Theme.surface
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp2
                anchors.rightMargin: Theme.sp2
                spacing: Theme.sp2
                Button {
                    id: _homeButton
                    objectName: "workspaceHomeButton"
                    iconName: Icons.house
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    size: Button.Size.Sm
                    onClicked: root.goToHome()
                    Tooltip { target: _homeButton; text: "Home" }
                }
                Item { Layout.fillWidth: true }
            }
        }

        // The editor-and-results column fills the body until the side panels exist.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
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
                    }
                    Button {
                        id: _newTabButton
                        objectName: "newTabButton"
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

                        QQC.ComboBox {
                            id: _limitPicker
                            objectName: "limitPicker"
                            Layout.preferredWidth: 100
                            Layout.preferredHeight: 26
                            editable: true
                            readonly property var _presets: [50, 100, 500, 1000, 5000, 10000, 0]
                            model: _presets.map(v => v === 0 ? "No limit" : String(v))
                            currentIndex: _presets.indexOf(root._limit)
                            displayText: currentIndex >= 0 ? currentText
                                         : (root._limit === 0 ? "No limit" : String(root._limit))
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            onActivated: (index) => root._pickLimit(_presets[index])
                            onAccepted: root._pickLimit(root._parseLimit(editText))
                            Tooltip {
                                target: _limitPicker
                                text: root._truncated ? "The limit cut this result — the query returns more rows"
                                                      : "Row limit applied to SELECT results"
                            }
                        }
                        Button {
                            objectName: "runButton"
                            size: Button.Size.Sm
                            text: root._running ? "Stop" : "Run"
                            iconName: root._running ? Icons.stop : Icons.play
                            variant: root._running ? Button.Variant.Danger : Button.Variant.Filled
                            enabled: root._activeTabUsable || root._running
                        }
                        Button {
                            id: _explainButton
                            objectName: "explainButton"
                            size: Button.Size.Sm
                            iconName: Icons.lightning
                            iconOnly: true
                            variant: Button.Variant.Ghost
                            enabled: root._activeTabUsable
                            Tooltip {
                                target: _explainButton
                                text: "Explain query plan (" + KeyLabels.sequence("Ctrl+E") + ")"
                            }
                        }
                        Button {
                            id: _aiButton
                            objectName: "aiButton"
                            size: Button.Size.Sm
                            iconName: Icons.sparkle
                            iconOnly: true
                            variant: Button.Variant.Ghost
                            enabled: root._activeTabUsable && AppSettings.aiProvider !== ""
                            Tooltip { target: _aiButton; text: "Generate SQL with AI" }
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
                            onSqlChanged: root._editorText = sql
                        }
                    }
                    // The Markdown preview's place.
                    secondItem: Item {
                        id: _previewSlot
                        objectName: "previewSlot"
                    }
                }

                // The results area's place.
                secondItem: Item {
                    id: _resultsArea
                    objectName: "resultsArea"
                }
            }
        }
    }

    Toaster {
        id: _toaster
        objectName: "workspaceToaster"
        anchors.fill: parent
        z: 200
    }
}
