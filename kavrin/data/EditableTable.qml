pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys

// Rows of plain maps in columns under a fixed header; a click on an editable
// cell opens a one-line field in place, and once the user has clicked into
// it Return reports the text through cellEdited (Escape drops it). The table
// never changes the host's rows: the host applies the edit and assigns rows
// again. A host that turns cellEdited into SQL binds the value as a
// parameter; the text is whatever the user typed.
Item {
    id: root

    property var columns: []
    property var rows: []

    signal cellEdited(int row, string key, string value)
    // Part of the interface for hosts that wire them; nothing emits them yet.
    signal rowClicked(int row, var rowData)
    signal deleteRow(int row)

    property int _editRow: -1
    property string _editKey: ""
    property string _editVal: ""
    readonly property real _totalW: {
        const cols = root.columns || []
        let w = 0
        for (let i = 0; i < cols.length; ++i)
            w += root._colWidth(cols[i])
        return w
    }

    implicitWidth: 500
    implicitHeight: 36 + _body.contentHeight + 2

    // New data moves rows and columns under an open edit: an edit opened on
    // one row must never be committed to whatever row now has its index.
    onRowsChanged: _cancelEdit()
    onColumnsChanged: _cancelEdit()

    // The keyboard's cell: the arrows, PageUp, PageDown, Home and End move
    // it; Return, Enter or F2 on an editable cell opens its field with the
    // keys in it, and there Return reports the edit and Escape drops it,
    // both giving the keys back to the table.
    property int _curRow: -1
    property int _curCol: 0
    property bool _keyEdit: false
    readonly property int _rowCount: rows ? (rows.length || 0) : 0
    readonly property int _colCount: columns ? (columns.length || 0) : 0
    on_RowCountChanged: if (_curRow >= _rowCount) _curRow = _rowCount - 1
    on_ColCountChanged: if (_curCol >= _colCount) _curCol = Math.max(0, _colCount - 1)
    onActiveFocusChanged: if (activeFocus && _curRow < 0 && _rowCount > 0) _curRow = 0

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: _curRow >= 0 && _curRow < _rowCount && _colCount > 0
        ? _colLabel(columns[_curCol]) + ", row " + (_curRow + 1) + ": " + _textOf(rows[_curRow], _colKey(columns[_curCol]))
        : "Table of " + _rowCount + " rows"
    Accessible.description: _curRow >= 0 && _colCount > 0 && _colEditable(columns[_curCol]) ? "Editable" : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        // Keys the open field leaves (a keypad Enter, an arrow) stay with it.
        if (_rowCount === 0 || _colCount === 0 || _editRow >= 0)
            return
        const page = Math.max(1, Math.floor(_body.height / 40) - 1)
        const row = CursorKeys.step(event, _curRow, _rowCount, page, false)
        if (row >= 0) {
            _curRow = row
            _body.positionViewAtIndex(row, ListView.Contain)
            return
        }
        const col = CursorKeys.step(event, _curCol, _colCount, 1, true)
        if (col >= 0) {
            _curCol = col
            if (_curRow < 0)
                _curRow = 0
            return
        }
        const open = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_F2
        if (open && _curRow >= 0 && _colEditable(columns[_curCol])) {
            event.accepted = true
            _keyEdit = true
            _openEdit(_curRow, _colKey(columns[_curCol]))
        }
    }

    // An edit opened from the keys gives them back to the table when it ends.
    function _endKeyEdit() {
        if (!_keyEdit)
            return
        _keyEdit = false
        forceActiveFocus(Qt.TabFocusReason)
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    function _colWidth(col) {
        const w = col ? col.width : undefined
        return w === undefined || w === null ? 120 : Number(w)
    }
    function _colKey(col) {
        const k = col ? col.key : undefined
        return k === undefined || k === null ? "" : String(k)
    }
    function _colLabel(col) {
        const l = col ? col.label : undefined
        if (l !== undefined && l !== null)
            return String(l)
        return root._colKey(col)
    }
    function _colEditable(col) {
        return !(col && col.editable === false)
    }
    function _textOf(row, key) {
        if (row === undefined || row === null)
            return ""
        const v = row[key]
        return v === undefined || v === null ? "" : String(v)
    }

    function _openEdit(r, key) {
        root._editRow = r
        root._editKey = key
        root._editVal = root._textOf((root.rows || [])[r], key)
    }
    function _commitEdit() {
        const r = root._editRow
        const k = root._editKey
        const v = root._editVal
        root._editRow = -1
        root._editKey = ""
        root._endKeyEdit()
        root.cellEdited(r, k, v)
    }
    function _cancelEdit() {
        root._editRow = -1
        root._editKey = ""
        root._endKeyEdit()
    }

    // Beneath the header and the list: a click on the header falls through
    // to it and cancels the open edit.
    MouseArea {
        objectName: "_dismiss"
        anchors.fill: parent
        onClicked: root._cancelEdit()
    }

    Rectangle {
        id: _header
        objectName: "_header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 36
        color: Theme.panel
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Row {
            x: Theme.sp2
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: root.columns
                delegate: Item {
                    id: _hcell
                    required property var modelData
                    required property int index
                    objectName: "_hcell" + index
                    width: root._colWidth(modelData)
                    height: 36
                    Text {
                        objectName: "_hlabel"
                        x: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        text: root._colLabel(_hcell.modelData)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightSemibold
                    }
                    Rectangle {
                        anchors.right: parent.right
                        width: 1
                        height: parent.height
                        color: Theme.border
                    }
                }
            }
        }
    }

    // The list takes every click on its own area, empty parts included.
    MouseArea {
        anchors.fill: _body
    }

    ListView {
        id: _body
        objectName: "_body"
        anchors.top: _header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: root.rows
        clip: true
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds

        QQC.ScrollBar.vertical: QQC.ScrollBar {
            objectName: "_scrollBar"
            contentItem: Rectangle {
                radius: 3
                color: Theme.borderStrong
            }
            background: Rectangle {
                color: "transparent"
            }
        }

        // A row reads its map from rows itself rather than a converted copy.
        delegate: Rectangle {
            id: _row
            required property int index
            readonly property var modelData: (root.rows || [])[index]
            readonly property bool _isEditing: root._editRow === index
            objectName: "_row" + index
            width: Math.max(_body.width, root._totalW + 2 * Theme.sp2)
            height: 40
            color: _rowHover.hovered ? Theme.surfaceVariant : (index % 2 === 1 ? Theme.panel : "transparent")
            Behavior on color {
                ColorAnimation {
                    duration: Theme.durationFast
                    easing.type: Easing.Linear
                }
            }

            HoverHandler {
                id: _rowHover
                objectName: "_rowHover"
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
            Rectangle {
                objectName: "_outline"
                anchors.fill: parent
                visible: _row._isEditing
                color: "transparent"
                border.width: 1
                border.color: Theme.primary
            }

            Row {
                x: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: root.columns
                    delegate: Item {
                        id: _cell
                        required property var modelData
                        required property int index
                        readonly property string _colKey: root._colKey(modelData)
                        readonly property bool _editable: root._colEditable(modelData)
                        readonly property bool _cellEdit: root._editRow === _row.index && root._editKey === _colKey
                        objectName: "_cell" + index
                        width: root._colWidth(modelData)
                        height: 40

                        Rectangle {
                            objectName: "_cursorMark"
                            anchors.fill: parent
                            visible: _row.index === root._curRow && _cell.index === root._curCol
                                     && root.activeFocus && InputModality.keyboard
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.primary
                        }

                        Rectangle {
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            color: Theme.border
                        }
                        Text {
                            objectName: "_display"
                            visible: !_cell._cellEdit
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: Theme.sp3
                            anchors.rightMargin: Theme.sp3
                            anchors.verticalCenter: parent.verticalCenter
                            text: root._textOf(_row.modelData, _cell._colKey)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                        Rectangle {
                            objectName: "_editorFrame"
                            visible: _cell._cellEdit
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: Theme.sp2
                            anchors.rightMargin: Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter
                            height: 28
                            color: Theme.surface
                            border.width: 1
                            border.color: Theme.primary
                            radius: Theme.radiusSm
                            TextInput {
                                objectName: "_field"
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: Theme.sp2
                                anchors.rightMargin: Theme.sp2
                                anchors.verticalCenter: parent.verticalCenter
                                text: _cell._cellEdit ? root._editVal : ""
                                // Taken once the field shows (a hidden item gets
                                // no keys), the caret after the text.
                                readonly property bool _wantsKeys: _cell._cellEdit && root._keyEdit
                                function _takeKeys() {
                                    if (_wantsKeys && visible) {
                                        forceActiveFocus(Qt.TabFocusReason)
                                        cursorPosition = text.length
                                    }
                                }
                                on_WantsKeysChanged: _takeKeys()
                                onVisibleChanged: _takeKeys()
                                Accessible.role: Accessible.EditableText
                                Accessible.name: root._colLabel(_cell.modelData)
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                clip: true
                                onTextChanged: {
                                    if (_cell._cellEdit)
                                        root._editVal = text
                                }
                                // Return of either kind of modifier commits; the
                                // keypad's Enter is left unbound.
                                Keys.onPressed: event => {
                                    if (!_cell._cellEdit)
                                        return
                                    if (event.key === Qt.Key_Return) {
                                        event.accepted = true
                                        root._commitEdit()
                                    } else if (event.key === Qt.Key_Escape) {
                                        event.accepted = true
                                        root._cancelEdit()
                                    }
                                }
                            }
                        }
                        MouseArea {
                            objectName: "_clickArea"
                            anchors.fill: parent
                            visible: _cell._editable && !_cell._cellEdit
                            cursorShape: Qt.IBeamCursor
                            onClicked: {
                                root._curRow = _row.index
                                root._curCol = _cell.index
                                root._openEdit(_row.index, _cell._colKey)
                            }
                        }
                    }
                }
            }
        }
    }
}
