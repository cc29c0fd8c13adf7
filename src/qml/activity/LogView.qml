pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtCore
import Kavrin
import Vorla
import "../common/activity.js" as Activity

// The activity log: the in-memory log of LogManager narrowed by category and
// connection, each entry opening to its details; export to a file, copy and
// clear. It reads the back end directly and tells its host only which SQL to
// put into the editor.
Item {
    id: root

    signal openSqlInEditor(string sql)

    property var _enabledCats: ["SSH", "CONN", "QUERY", "AI", "HEALTH"]
    property string _connFilter: ""
    property bool _autoScroll: true
    readonly property alias _exportDialog: _fileDialog

    // Read once per change: every read of LogManager.entries converts the
    // whole log into new script values. Entries seen before keep their first
    // object (ids never repeat), so the log list sees an append as an append
    // and keeps its rows instead of rebuilding all of them.
    property var _entries: []
    property var _byId: ({})
    Component.onCompleted: _readEntries()
    Connections {
        target: LogManager
        function onEntriesChanged() {
            root._readEntries()
        }
    }
    function _readEntries() {
        const fresh = LogManager.entries
        const before = _byId
        const kept = {}
        const out = new Array(fresh.length)
        for (let i = 0; i < fresh.length; ++i) {
            const e = fresh[i]
            const known = before[e.id]
            const entry = known !== undefined ? known : e
            out[i] = entry
            kept[e.id] = entry
        }
        _byId = kept
        _entries = out
    }

    readonly property var _allConns: {
        const seen = Object.create(null)
        const names = []
        const list = _entries
        for (let i = 0; i < list.length; ++i) {
            const name = list[i].connection
            if (name === undefined || name === null || name === "" || seen[name] === true)
                continue
            seen[name] = true
            names.push(String(name))
        }
        return names
    }
    readonly property var _catFilterItems: ["SSH", "CONN", "QUERY", "AI"].map(
        key => ({ key: key, label: key, active: _enabledCats.indexOf(key) >= 0 }))
    readonly property var _filtered: {
        const cats = Object.create(null)
        for (let c = 0; c < _enabledCats.length; ++c)
            cats[_enabledCats[c]] = true
        const connection = _connFilter
        const list = _entries
        const out = []
        for (let i = 0; i < list.length; ++i) {
            const e = list[i]
            const category = e.category === undefined || e.category === null ? "" : String(e.category)
            if (cats[category] !== true)
                continue
            if (connection !== "" && e.connection !== connection)
                continue
            out.push(e)
        }
        return out
    }
    // A chosen connection whose name leaves the list returns the choice to
    // all connections, and it stays there.
    on_AllConnsChanged: {
        if (_connFilter !== "" && _allConns.indexOf(_connFilter) < 0)
            _connFilter = ""
    }

    function _toggleCategory(key, active) {
        const copy = _enabledCats.slice()
        const at = copy.indexOf(key)
        if (active && at < 0)
            copy.push(key)
        else if (!active && at >= 0)
            copy.splice(at, 1)
        _enabledCats = copy
    }

    function _exportAction(index) {
        switch (index) {
        case 0: _fileDialog.asJson = true; _fileDialog.openSuggested(); break
        case 1: _fileDialog.asJson = false; _fileDialog.openSuggested(); break
        case 3: KavrinClipboard.setText(LogManager.exportJson()); break
        case 4: KavrinClipboard.setText(LogManager.exportCsv()); break
        }
    }

    function _writeExport(url, asJson) {
        const text = asJson ? LogManager.exportJson() : LogManager.exportCsv()
        if (AppSettings.writeFile(url, text))
            _toaster.show("Log exported.", Toaster.Type.Success)
        else
            _toaster.show("Export failed. " + FileWrites.lastFailure(), Toaster.Type.Error)
    }

    SaveFileDialog {
        id: _fileDialog
        objectName: "logExportDialog"
        property bool asJson: true
        title: "Export log"
        defaultSuffix: asJson ? "json" : "csv"
        nameFilters: asJson ? ["JSON files (*.json)", "All files (*)"] : ["CSV files (*.csv)", "All files (*)"]

        function openSuggested() {
            selectedFile = StandardPaths.writableLocation(StandardPaths.DocumentsLocation) + "/"
                + Activity.exportFileName(asJson, Date.now())
            open()
        }
        onAccepted: root._writeExport(selectedFile, asJson)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PaneToolbar {
            objectName: "_toolbar"

            FilterBar {
                objectName: "_categoryChips"
                Layout.alignment: Qt.AlignVCenter
                filterItems: root._catFilterItems
                multiSelect: true
                showClearAll: false
                onFilterToggled: (item, active) => root._toggleCategory(item.key, active)
            }
            ToolbarDivider {}
            ConnectionFilterBox {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: 150
                names: root._allConns
                filter: root._connFilter
                onPicked: name => root._connFilter = name
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                id: _exportButton
                objectName: "_exportButton"
                iconOnly: true
                variant: Button.Variant.Ghost
                size: Button.Size.Sm
                iconName: Icons.downloadSimple
                onClicked: _exportMenu.open()
                Tooltip {
                    text: "Export log"
                    target: _exportButton
                }
            }
            Button {
                id: _clearButton
                objectName: "_clearButton"
                iconOnly: true
                variant: Button.Variant.Ghost
                size: Button.Size.Sm
                iconName: Icons.trash
                onClicked: LogManager.clear()
                Tooltip {
                    text: "Clear log"
                    target: _clearButton
                }
            }
        }

        ExpandableLog {
            id: _list
            objectName: "_logList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            log: root._filtered
            autoScroll: root._autoScroll
            showFilter: true
            detailComponent: Component {
                LogEntryDetail {
                    onOpenSqlInEditor: sql => root.openSqlInEditor(sql)
                }
            }
        }

        Rectangle {
            objectName: "_statusBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp3

                Text {
                    objectName: "_entryCount"
                    text: root._entries.length + " entries"
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 14
                    color: Theme.border
                }
                Text {
                    objectName: "_errorCount"
                    visible: LogManager.errorCount > 0
                    text: Activity.counted(LogManager.errorCount, "error")
                    color: Theme.error
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Text {
                    objectName: "_warnCount"
                    visible: LogManager.warnCount > 0
                    text: Activity.counted(LogManager.warnCount, "warning")
                    color: Theme.warning
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Item {
                    Layout.fillWidth: true
                }
                Toggle {
                    id: _autoScrollToggle
                    objectName: "_autoScrollToggle"
                    text: "Auto-scroll"
                    onToggled: root._autoScroll = checked
                }
                Binding {
                    target: _autoScrollToggle
                    property: "checked"
                    value: root._autoScroll
                }
            }
        }
    }

    Menu {
        id: _exportMenu
        objectName: "_exportMenu"
        anchor: _exportButton
        model: [{ label: "Export JSON\u2026", icon: Icons.bracketsCurly },
                { label: "Export CSV\u2026", icon: Icons.table },
                null,
                { label: "Copy as JSON", icon: Icons.copy },
                { label: "Copy as CSV", icon: Icons.copy }]
        onTriggered: (index, item) => root._exportAction(index)
    }

    Toaster {
        id: _toaster
        objectName: "_toaster"
    }
}
