pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/fk.js" as Fk
import "cellview.js" as CellView
import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat

// The result of the active query tab: an error, an empty slate, or the grid
// over the tab's model, with the row-limit banner along the bottom, the
// filter and edit bars along the top, the grid's context menus and the value
// inspector and row viewer over it. The rows stay in the model; nothing here
// builds SQL that changes data or runs any: edits and jumps go to the host.
Rectangle {
    id: root

    color: Theme.surface
    border.width: 0

    property var model: null
    property string errorMessage: ""
    property bool editable: false
    property string tableName: ""
    property var pkColumns: []
    // Per column whether an edit may write it (see CellEdits); a column it
    // marks false, an expression for one, opens in the value inspector.
    // Empty: every column of an editable result.
    property var editableColumns: []
    property var foreignKeys: []
    property string driver: ""
    property bool hasRun: false
    // The last run was stopped on request: its slate says so, not that no
    // rows came.
    property bool cancelled: false
    // A run of this tab in flight, and when it started (Date.now()): the
    // empty slate counts its seconds instead of telling of no rows.
    property bool running: false
    property real runStartedAt: 0
    // The row limit the runs use; 0 for none.
    property int rowLimit: 0

    // The figures of the clicked column over the rows in view. Reading the
    // model's count makes a filter change or a new result re-evaluate it, and
    // the data tick an edited cell; a sort leaves the count alone, and the
    // figures do not depend on order.
    // Up to _statsInlineRows rows in view of cells that are not huge they are
    // worked out at once (well inside a frame); else on the thread pool: null
    // until they are in.
    readonly property var columnStats: {
        const m = model
        if (!m)
            return null
        const rows = m.count
        _dataTick
        if (_selCol < 0 || rows === undefined)
            return null
        if (_statsInline(m))
            return m.columnStats(_selCol)
        return _poolStats
    }
    readonly property int _statsInlineRows: 40000
    property var _poolStats: null
    function _statsInline(m) {
        return m.count <= _statsInlineRows && (typeof m.cellsFitInline !== "function" || m.cellsFitInline())
    }

    // A newer click or filter supersedes the figures still being worked out.
    function _requestPoolStats() {
        _poolStats = null
        const m = model
        if (m && _selCol >= 0 && !_statsInline(m))
            m.startColumnStats(_selCol)
    }
    on_SelColChanged: _requestPoolStats()

    signal cellCopied(string value)
    signal exportRequested()
    signal editCommitted(int row, int col, string colName, string newValue, string oldValue)
    signal navigateRequested(string sql, string table)

    // The last clicked cell: its row among the rows in view, its column, its
    // text at the click and its column title.
    property int _selRow: -1
    property int _selCol: -1
    property string _selVal: ""
    property string _selColName: ""

    // The open inline edit: its display row (-1: none), column, column
    // title and the cell's text when it opened.
    property int _editRow: -1
    property int _editCol: -1
    property string _editColName: ""
    property string _editOldVal: ""
    // A value longer than the grid's cut is never handed to the bar's
    // one-line field, which lays out all of it at once: the field shows
    // the cut, read-only, and the value editor holds the whole value.
    property bool _editWhole: false
    readonly property int _fieldChars: model && model.shownChars !== undefined ? model.shownChars : 1000
    readonly property Item _editInput: _editBar.item ? _editBar.item.input : null
    readonly property Item _filterInput: _filterBar.input

    // The value inspector's column title, text and how it is shown; while
    // _viewEditing it is the editor of the open edit's whole value.
    property string _viewColName: ""
    property string _viewText: ""
    property string _viewKind: "text"
    property bool _viewEditing: false

    // The row viewer's row among the rows in view.
    property int _rowViewIdx: -1
    // Counts the model's data changes and resets, which leave the count and
    // the columns as they were, so that the fields follow them too.
    property int _dataTick: 0
    // "number" or "text" per column where the model tells; a literal is
    // written bare only for a column of numbers.
    readonly property var _columnKinds: {
        const m = model
        if (!m || typeof m.columnKinds !== "function")
            return []
        m.columnNames
        m.totalRowCount
        return m.columnKinds()
    }
    // The foreign-key target of every column of the result, worked out once
    // per result and key list rather than once per row shown.
    readonly property var _outTargets: {
        const m = model
        if (!m)
            return []
        const names = m.columnNames
        const out = []
        for (let c = 0; c < names.length; ++c)
            out.push(Fk.outgoing(foreignKeys, tableName, String(names[c])))
        return out
    }
    readonly property var _rowFields: {
        const m = model
        const idx = _rowViewIdx
        _dataTick
        if (!m || idx < 0 || idx >= m.count)
            return []
        const names = m.columnNames
        const targets = _outTargets
        const kc = AppSettings.sqlKeywordCase
        const out = []
        for (let c = 0; c < names.length; ++c) {
            const value = m.cellValue(idx, c)
            const to = targets[c]
            // Shown as the grid shows it, but jumps to the whole value.
            const shown = m.data(m.index(idx, c), Qt.DisplayRole)
            out.push({ name: String(names[c]), value: shown === undefined || shown === null ? "" : String(shown),
                       isNull: m.data(m.index(idx, c), 257) === true,
                       fkSql: to ? Fk.selectBy(to.toTable, to.toColumn, value, driver, kc, _kindOf(c), to.toSchema) : "",
                       fkTable: to ? to.toTable : "" })
        }
        return out
    }

    // The keys the clicked column takes part in.
    readonly property bool _fkReady: !!model && _selCol >= 0 && _selColName !== ""
    readonly property var _fkOut: _fkReady ? Fk.outgoing(foreignKeys, tableName, _selColName) : null
    readonly property var _fkIn: _fkReady ? Fk.incoming(foreignKeys, tableName, _selColName) : []

    readonly property bool _filteredToNothing: !!model && model.count === 0 && model.totalRowCount > 0
    // The bar directly above the grid: the filter bar, else the edit bar.
    readonly property Item _topBar: _filterBar.visible ? _filterBar : _editBar.visible ? _editBar : null
    readonly property bool _showError: errorMessage !== ""
    readonly property bool _showGrid: !_showError && !!model && model.count > 0

    function openSelectedRow() {
        if (!model || _selRow < 0)
            return false
        _openRow(_selRow)
        return true
    }

    function _copyText(txt) {
        KavrinClipboard.setText(txt)
    }

    function _title(col) {
        if (!model)
            return ""
        const t = model.headerData(col, Qt.Horizontal, Qt.DisplayRole)
        return t === undefined || t === null ? "" : String(t)
    }

    function _clearSelection() {
        _selRow = -1
        _selCol = -1
        _selVal = ""
        _selColName = ""
    }

    // The grid's cells hold a value's first thousand characters at most:
    // what is copied, inspected or edited is read whole from the model.
    function _wholeValue(row, col, shown) {
        return model && typeof model.cellValue === "function" ? model.cellValue(row, col) : shown
    }

    function _cellClicked(row, col, shown) {
        const value = _wholeValue(row, col, shown)
        _selRow = row
        _selCol = col
        _selVal = value
        _selColName = _title(col)
        _copyText(value)
        cellCopied(value)
    }

    // The cell under a right click (or under the point the keyboard opens
    // the menu at), in the grid's coordinates: the menu's entries act on it,
    // so it becomes the picked cell, without a copy. Over no cell nothing
    // stays picked.
    function _pickAt(x, y) {
        const row = _table.rowAt(y)
        const col = row >= 0 ? _table.columnAt(x) : -1
        if (row < 0 || col < 0 || !model) {
            _clearSelection()
            return
        }
        _selCol = col
        _selColName = _title(col)
        // The cell's display is cut for drawing; the menu copies, shows and
        // looks up the whole value, as a left click does.
        const v = _wholeValue(row, col, "")
        _selVal = v === undefined || v === null ? "" : String(v)
        _selRow = row
        if (_table.selectedRow !== row)
            _table.selectRow(row)
    }

    // A row picked from the keyboard: the row viewer and the grid menu act
    // on it, with the value of the column picked last. Nothing is copied.
    function _rowPicked(row) {
        if (row < 0 || row === _selRow || !model)
            return
        _selRow = row
        if (_selCol >= 0) {
            _selVal = _wholeValue(row, _selCol, "")
        }
    }

    function _cellDoubleClicked(row, col, shown) {
        const value = _wholeValue(row, col, shown)
        const columns = editableColumns || []
        if (editable && (columns.length === 0 || columns[col] === true)) {
            _openEdit(row, col, value)
            return
        }
        _selColName = _title(col)
        _openValue(_selColName, value)
    }

    function _kindOf(col) {
        const kinds = _columnKinds
        return col >= 0 && col < kinds.length ? String(kinds[col]) : ""
    }

    // A key column is never edited in place, and opens nothing else either.
    function _openEdit(row, col, value) {
        const name = _title(col)
        if ((pkColumns || []).indexOf(name) >= 0)
            return
        if (!_editBar.item)
            _editBar.setSource("ResultsEditBar.qml", { table: root })
        const whole = value === null || value === undefined ? "" : String(value)
        const past = whole.length > _fieldChars
        _closeValueEditor()
        _editRow = row
        _editCol = col
        _editColName = name
        _editOldVal = whole
        _editWhole = past
        const field = _editBar.item.input
        if (!past) {
            field.text = whole
            field.forceActiveFocus()
            field.selectAll()
            return
        }
        const shown = model.data(model.index(row, col), Qt.DisplayRole)
        field.text = shown === undefined || shown === null ? "" : String(shown)
        _viewColName = name
        _viewKind = "text"
        _viewText = whole
        _viewEditing = true
        _reader.cancel()
        const editor = _raise(_valueDialog, "ValueInspector.qml")
        editor.open()
        editor.focusEditor()
    }

    // Sent while the view is still the one the edit was opened on, so the
    // host reads the right row; an unchanged text sends nothing.
    function _commitEdit() {
        if (_editRow < 0)
            return
        const text = _editWhole ? _valueDialog.item.editedText() : _editBar.item.input.text
        if (text !== _editOldVal)
            editCommitted(_editRow, _editCol, _editColName, text, _editOldVal)
        _editRow = -1
        _closeValueEditor()
    }

    function _cancelEdit() {
        _editRow = -1
        _closeValueEditor()
    }

    // The editor of a whole value closes with its edit, and the text it
    // held goes with it.
    function _closeValueEditor() {
        if (!_viewEditing)
            return
        _viewEditing = false
        _viewText = ""
        if (_valueDialog.item)
            _valueDialog.item.close()
    }

    // The dialog opened last is on top of the other.
    property real _dialogZ: 1000
    function _raise(loader, url) {
        // Over the window, not the results pane: made there on first use,
        // once the table is in its window.
        const host = Window.window ? Window.window.contentItem : null
        if (host && loader.parent !== host)
            loader.parent = host
        if (!loader.item)
            loader.setSource(url, { table: root })
        _dialogZ += 1
        loader.z = _dialogZ
        return loader.item
    }

    // A value from this many characters on is read on the thread pool and
    // the inspector opens with the answer; a later request supersedes it.
    readonly property int _inspectOffThread: 100000
    property string _inspectColName: ""
    ValueReader {
        id: _reader
        onInspected: (shown) => root._showValue(root._inspectColName, shown)
    }

    function _openValue(colName, value) {
        const text = value === null || value === undefined ? "" : String(value)
        _inspectColName = colName
        if (text.length >= _inspectOffThread) {
            _reader.read(text)
            return
        }
        // A short value supersedes a long one still being read.
        _reader.cancel()
        _showValue(colName, CellView.inspect(text))
    }

    function _showValue(colName, shown) {
        // The dialog is the editor of the open edit's whole value: reading
        // another value in it ends that edit.
        if (_viewEditing)
            _cancelEdit()
        _viewColName = colName
        _viewKind = shown.kind
        _viewText = shown.text
        _raise(_valueDialog, "ValueInspector.qml").open()
    }

    function _openRow(rowIdx) {
        if (!model || rowIdx < 0)
            return
        _rowViewIdx = rowIdx
        _raise(_rowDialog, "RowViewer.qml").open()
    }

    function _stepRow(delta) {
        if (!model || !(model.count > 0))
            return
        _rowViewIdx = Math.max(0, Math.min(model.count - 1, _rowViewIdx + delta))
    }

    // The grid's menus are made on the first right click over it.
    readonly property bool _keysInGrid: {
        for (let i = _table.Window.activeFocusItem; i; i = i.parent) {
            if (i === _table)
                return true
        }
        return false
    }

    function _openMenuAt(x, y) {
        if (!_menu.item)
            _menu.setSource("ResultsGridMenu.qml", { table: root, grid: _table })
        _menu.item._openAt(x, y)
    }

    // Where the Menu key or Shift+F10 opens the grid's menu: over the
    // header's current column, or over the cell of the keyboard's row in the
    // column picked last (the first, picked now, when none was: its entries
    // act on it as on a clicked cell, without a copy).
    function _keyboardMenuPoint() {
        if (_selRow >= 0 && _selCol < 0 && model && model.columnCount() > 0) {
            _selCol = 0
            _selColName = _title(0)
            _selVal = _wholeValue(_selRow, 0, "")
        }
        return _table.keyboardMenuPoint(_selCol)
    }

    // "1 000": groups of three digits, one space apart.
    function _grouped(n) {
        let digits = String(Math.max(0, Math.floor(Number(n) || 0)))
        let out = ""
        while (digits.length > 3) {
            out = " " + digits.substring(digits.length - 3) + out
            digits = digits.substring(0, digits.length - 3)
        }
        return digits + out
    }

    onModelChanged: {
        _clearSelection()
        _cancelEdit()
        _requestPoolStats()
    }

    Connections {
        target: root.model ? root.model.statsTask : null
        function onFinished(stats) { root._poolStats = stats }
    }

    // A reset (a sort, a filter change, a new result) moves the rows under
    // the kept position: the row and its value are forgotten so that no
    // menu entry acts on a cell no longer shown, while the column stays for
    // the figures when the new contents still have it under its title. An
    // open edit addresses a display row, so it ends too rather than commit
    // into another row.
    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onModelReset() {
            const col = root._selCol
            const name = root._selColName
            root._clearSelection()
            if (col >= 0 && col < root.model.columnCount() && root._title(col) === name) {
                root._selCol = col
                root._selColName = name
            }
            root._cancelEdit()
            root._dataTick += 1
        }
        function onFilterTextChanged() { root._cancelEdit() }
        // An edited cell: the picked value and the figures follow it.
        function onDataChanged() {
            root._dataTick += 1
            if (root._selRow >= 0 && root._selCol >= 0)
                root._selVal = root._wholeValue(root._selRow, root._selCol, "")
            root._requestPoolStats()
        }
        function onCountChanged() { root._requestPoolStats() }
    }

    // Created on the first double click of an editable result.
    Loader {
        id: _editBar
        objectName: "_editBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 42
        z: 2
        visible: root._editRow >= 0 && root.editable && item !== null
    }

    ResultsFilterBar {
        id: _filterBar
        objectName: "_filterBar"
        table: root
        anchors.top: _editBar.visible ? _editBar.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ModelTable {
        id: _table
        objectName: "resultsGrid"
        visible: root._showGrid
        anchors.top: root._topBar ? root._topBar.bottom : parent.top
        anchors.bottom: _limitBanner.visible ? _limitBanner.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        model: root.model
        striped: true
        onCellClicked: (row, column, value) => root._cellClicked(row, column, value)
        onCellDoubleClicked: (row, column, value) => root._cellDoubleClicked(row, column, value)
        onSelectedRowChanged: root._rowPicked(selectedRow)

        // Where the last right click landed: the column under it (-1 past
        // the last one) and whether it was over the header.
        property int _menuCol: -1
        property bool _menuOnHeader: false

        // Takes the first right click only; the menu it makes takes the
        // rest itself.
        MouseArea {
            objectName: "_menuStarter"
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            enabled: _menu.item === null
            onClicked: (mouse) => root._openMenuAt(mouse.x, mouse.y)
        }
        Loader {
            id: _menu
            objectName: "_gridMenu"
        }
        // The keyboard's first right click; the menu it makes takes the
        // rest itself, at the same point.
        Shortcut {
            sequences: ["Menu", "Shift+F10"]
            enabled: _menu.item === null && _table.visible && root._keysInGrid
            onActivated: {
                const p = root._keyboardMenuPoint()
                root._openMenuAt(p.x, p.y)
            }
        }
    }

    ColumnLayout {
        id: _errorState
        objectName: "errorState"
        visible: root._showError
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 480)
        spacing: 10

        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: Icons.warningCircle
            size: 36
            color: Theme.error
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Query error"
            textFormat: Text.PlainText
            color: Theme.error
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightSemibold
        }
        Text {
            objectName: "errorText"
            Layout.fillWidth: true
            text: root.errorMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            color: Theme.textSecondary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
        }
    }

    ColumnLayout {
        id: _emptyState
        objectName: "emptyState"
        visible: !root._showError && !root._showGrid
        anchors.centerIn: parent
        width: Math.min(root.width - Theme.sp6, 320)
        spacing: 10

        Icon {
            objectName: "emptyIcon"
            Layout.alignment: Qt.AlignHCenter
            name: root.running ? Icons.spinner : root.hasRun ? Icons.table : Icons.play
            size: 36
            color: Theme.textDisabled
        }
        Text {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.running ? "Running… " + NumberFormat.plain(root._runSeconds) + " s"
                  : root._filteredToNothing ? "No rows match the filter"
                  : root.hasRun && root.cancelled ? "Query cancelled."
                  : root.hasRun ? "No rows returned" : "Run a query to see results"
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }
        Text {
            objectName: "emptyHint"
            Layout.fillWidth: true
            visible: !root.running && (!root.hasRun || root._filteredToNothing)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root._filteredToNothing
                  ? "Clear the filter above (or press Esc in it) to see all " + root.model.totalRowCount + " rows."
                  : "Write SQL in the editor above and press " + KeyLabels.sequence("Ctrl+Enter") + "."
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }

    // Whole seconds since the run started, counted while it runs.
    property int _runSeconds: 0
    function _countRun() {
        _runSeconds = running ? Math.max(0, Math.floor((Date.now() - runStartedAt) / 1000)) : 0
    }
    onRunningChanged: _countRun()
    onRunStartedAtChanged: _countRun()
    Timer {
        objectName: "_runClock"
        interval: 250
        repeat: true
        running: root.running && root.visible
        onTriggered: root._countRun()
    }

    Rectangle {
        id: _limitBanner
        objectName: "limitBanner"
        visible: !!root.model && root.model.truncated === true
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 28
        color: Theme.panel
        border.width: 1
        border.color: Theme.border

        Rectangle {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: Theme.border
        }
        Text {
            objectName: "limitText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            readonly property int _shown: root.model ? root.model.totalRowCount : 0
            // The limit cut the result when it was the limit that stopped
            // it; a ceiling of the program's own is no limit the user raises.
            text: root.model && root.model.cutForMemory
                  ? "Result cut at " + root._grouped(_shown) + " rows: the rest would not fit in memory"
                  : root.rowLimit > 0 && _shown <= root.rowLimit
                  ? "Cut at the row limit: the first " + root._grouped(_shown)
                    + " rows are shown — raise the limit in the editor bar to see more"
                  : "Result cut at " + root._grouped(_shown) + " rows, the most one result holds — narrow the query to see the rest"
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }

    // The two loaders by name, for whoever looks for them outside the table.
    readonly property Item _valueLoader: _valueDialog
    readonly property Item _rowLoader: _rowDialog
    // Made on first use; each covers the window (see _raise), so that a
    // long value or a wide row gets the room of the window.
    Loader {
        id: _valueDialog
        objectName: "_valueDialog"
        anchors.fill: parent
        z: 1000
    }
    Loader {
        id: _rowDialog
        objectName: "_rowDialog"
        anchors.fill: parent
        z: 1000
    }
}
