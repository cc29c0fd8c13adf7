pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The result of the active query tab: an error, an empty slate, or the grid
// over the tab's model, with the row-limit banner along the bottom. The rows
// stay in the model; nothing here copies them into script.
Rectangle {
    id: root

    color: Theme.surface
    border.width: 0

    property var model: null
    property string errorMessage: ""
    property bool editable: false
    property string tableName: ""
    property var pkColumns: []
    property var foreignKeys: []
    property string driver: ""
    property bool hasRun: false

    // The figures of the clicked column over the rows in view. Reading the
    // model's count makes a filter change or a new result re-evaluate it; a
    // sort leaves the count alone, and the figures do not depend on order.
    readonly property var columnStats: {
        const m = model
        if (!m)
            return null
        const rows = m.count
        if (_selCol < 0 || rows === undefined)
            return null
        return m.columnStats(_selCol)
    }

    signal cellCopied(string value)
    signal exportRequested()
    signal editCommitted(int row, int col, string colName, string newValue, string oldValue)
    signal navigateRequested(string sql, string table)

    // Requests that the inline editor, the value inspector and the row
    // viewer answer.
    signal _editRequested(int row, int col, string value)
    signal _valueRequested(string title, string value)
    signal _rowRequested(int row)

    // The last clicked cell: its row among the rows in view, its column, its
    // text at the click and its column title.
    property int _selRow: -1
    property int _selCol: -1
    property string _selVal: ""
    property string _selColName: ""

    readonly property bool _filteredToNothing: !!model && model.count === 0 && model.totalRowCount > 0
    // The bar directly above the grid; none until the filter or edit bar
    // is shown.
    readonly property Item _topBar: null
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

    function _cellClicked(row, col, value) {
        _selRow = row
        _selCol = col
        _selVal = value
        _selColName = _title(col)
        _copyText(value)
        cellCopied(value)
    }

    function _cellDoubleClicked(row, col, value) {
        if (editable) {
            _openEdit(row, col, value)
            return
        }
        _selColName = _title(col)
        _openValue(_selColName, value)
    }

    // A key column is never edited in place.
    function _openEdit(row, col, value) {
        if ((pkColumns || []).indexOf(_title(col)) >= 0)
            return
        _editRequested(row, col, value)
    }

    function _openValue(title, value) {
        _valueRequested(title, value)
    }

    function _openRow(row) {
        _rowRequested(row)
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

    onModelChanged: _clearSelection()

    // A reset (a sort, a filter change, a new result) moves the rows under
    // the kept position: the row is forgotten so that no other row opens,
    // while the column stays for the figures.
    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onModelReset() { root._selRow = -1 }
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
            name: root.hasRun ? Icons.table : Icons.play
            size: 36
            color: Theme.textDisabled
        }
        Text {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root._filteredToNothing ? "No rows match the filter"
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
            visible: !root.hasRun || root._filteredToNothing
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
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.model && root.model.cutForMemory
                  ? "Result cut at " + root._grouped(root.model.totalRowCount)
                    + " rows: the rest would not fit in memory"
                  : "Showing first " + root._grouped(root.model ? root.model.totalRowCount : 0)
                    + " rows — add a LIMIT clause to narrow results"
            textFormat: Text.PlainText
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }
}
