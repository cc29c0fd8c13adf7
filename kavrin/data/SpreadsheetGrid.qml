pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A grid of text cells under lettered column headers and beside numbered row
// headers. A click makes a cell active, a double click edits it in place, and
// Tab, Return and Down move on. The host hands in every text as one map keyed
// "row,col"; each commit assigns a new map to cellValues and reports the
// cell through cellEdited. Every cell is an item of its own.
Item {
    id: root

    property int rowCount: 10
    property int colCount: 8
    property int rowHeight: 28
    property int colWidth: 90
    property int headerSize: 28
    property var cellValues: ({})
    property int activeRow: -1
    property int activeCol: -1

    signal cellEdited(int row, int col, string value)
    signal selectionChanged(int row, int col)

    implicitWidth: colCount * colWidth + headerSize
    implicitHeight: rowCount * rowHeight + headerSize

    function _key(r, c) {
        return String(r) + "," + String(c)
    }

    function _colLetter(c) {
        let n = c + 1
        let label = ""
        while (n > 0) {
            label = String.fromCharCode(65 + ((n - 1) % 26)) + label
            n = Math.floor((n - 1) / 26)
        }
        return label
    }

    // 0 and false are values like any other; only a missing value is empty.
    function _stored(r, c) {
        const map = root.cellValues
        const v = map ? map[root._key(r, c)] : undefined
        return v === undefined || v === null ? "" : String(v)
    }

    function _commit(r, c, text) {
        const copy = {}
        const old = root.cellValues || {}
        for (const k in old)
            copy[k] = old[k]
        copy[root._key(r, c)] = text
        root.cellValues = copy
        root.cellEdited(r, c, text)
    }

    function _activate(r, c) {
        root.activeRow = r
        root.activeCol = c
    }

    function _cellAt(r, c) {
        if (r < 0 || c < 0 || r >= root.rowCount || c >= root.colCount)
            return null
        return _cells.itemAt(r * root.colCount + c)
    }

    // Outside an edit the grid takes the keys of a spreadsheet: the arrows
    // move the active cell, Home and End to the row's ends (with Ctrl to the
    // grid's corners), PageUp and PageDown by a screen; Return or F2 edit
    // the active cell. The active cell is kept in sight.
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: activeRow >= 0 && activeCol >= 0 ? "Cell " + _colLetter(activeCol) + (activeRow + 1) : "Spreadsheet"
    Accessible.description: activeRow >= 0 && activeCol >= 0 ? _stored(activeRow, activeCol) : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (rowCount <= 0 || colCount <= 0)
            return
        const r = Math.max(0, activeRow)
        const c = Math.max(0, activeCol)
        const none = activeRow < 0 || activeCol < 0
        const page = Math.max(1, Math.floor(_cellFlick.height / rowHeight) - 1)
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        let next = null
        switch (event.key) {
        case Qt.Key_Left: next = [r, none ? 0 : c - 1]; break
        case Qt.Key_Right: next = [r, none ? 0 : c + 1]; break
        case Qt.Key_Up: next = [none ? 0 : r - 1, c]; break
        case Qt.Key_Down: next = [none ? 0 : r + 1, c]; break
        case Qt.Key_PageUp: next = [r - page, c]; break
        case Qt.Key_PageDown: next = [r + page, c]; break
        case Qt.Key_Home: next = ctrl ? [0, 0] : [r, 0]; break
        case Qt.Key_End: next = ctrl ? [rowCount - 1, colCount - 1] : [r, colCount - 1]; break
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_F2: {
            if (none)
                return
            event.accepted = true
            const cell = _cellAt(activeRow, activeCol)
            if (cell)
                cell.startEdit()
            return
        }
        default: return
        }
        event.accepted = true
        const nr = Math.max(0, Math.min(rowCount - 1, next[0]))
        const nc = Math.max(0, Math.min(colCount - 1, next[1]))
        if (nr === activeRow && nc === activeCol)
            return
        _activate(nr, nc)
        _showCell(nr, nc)
        selectionChanged(nr, nc)
    }

    function _showCell(r, c) {
        const f = _cellFlick
        const top = r * rowHeight
        const left = c * colWidth
        if (top < f.contentY)
            f.contentY = top
        else if (top + rowHeight > f.contentY + f.height)
            f.contentY = top + rowHeight - f.height
        if (left < f.contentX)
            f.contentX = left
        else if (left + colWidth > f.contentX + f.width)
            f.contentX = left + colWidth - f.width
    }

    function _tint(a) {
        const p = Qt.color(Theme.primary)
        return Qt.rgba(p.r, p.g, p.b, a)
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        FocusRing {
            objectName: "_focusRing"
            target: root
            gap: 0
            shapeRadius: Theme.radiusMd
        }

        Rectangle {
            objectName: "_corner"
            width: root.headerSize
            height: root.headerSize
            color: Theme.panel
            border.width: 1
            border.color: Theme.border
            z: 3
        }

        Flickable {
            id: _colHdrFlick
            objectName: "_colHdrFlick"
            x: root.headerSize
            width: root.width - root.headerSize
            height: root.headerSize
            contentWidth: root.colCount * root.colWidth
            contentHeight: root.headerSize
            contentX: _cellFlick.contentX
            interactive: false
            clip: true
            z: 2
            Row {
                Repeater {
                    model: root.colCount
                    delegate: Rectangle {
                        id: _colHdr
                        required property int index
                        readonly property bool _on: root.activeCol === index
                        objectName: "_colHdr" + index
                        width: root.colWidth
                        height: root.headerSize
                        color: _on ? root._tint(0.10) : Theme.panel
                        border.width: 1
                        border.color: Theme.border
                        Text {
                            objectName: "_label"
                            anchors.centerIn: parent
                            text: root._colLetter(_colHdr.index)
                            color: _colHdr._on ? Theme.primaryText : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }

        Flickable {
            id: _rowHdrFlick
            objectName: "_rowHdrFlick"
            y: root.headerSize
            width: root.headerSize
            height: root.height - root.headerSize
            contentWidth: root.headerSize
            contentHeight: root.rowCount * root.rowHeight
            contentY: _cellFlick.contentY
            interactive: false
            clip: true
            z: 2
            Column {
                Repeater {
                    model: root.rowCount
                    delegate: Rectangle {
                        id: _rowHdr
                        required property int index
                        readonly property bool _on: root.activeRow === index
                        objectName: "_rowHdr" + index
                        width: root.headerSize
                        height: root.rowHeight
                        color: _on ? root._tint(0.10) : Theme.panel
                        border.width: 1
                        border.color: Theme.border
                        Text {
                            objectName: "_label"
                            anchors.centerIn: parent
                            text: String(_rowHdr.index + 1)
                            color: _rowHdr._on ? Theme.primaryText : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            font.weight: Font.Medium
                        }
                    }
                }
            }
        }

        Flickable {
            id: _cellFlick
            objectName: "_cellFlick"
            x: root.headerSize
            y: root.headerSize
            width: root.width - root.headerSize
            height: root.height - root.headerSize
            contentWidth: root.colCount * root.colWidth
            contentHeight: root.rowCount * root.rowHeight
            clip: true
            QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_vbar" }
            QQC.ScrollBar.horizontal: QQC.ScrollBar { objectName: "_hbar" }

            Grid {
                columns: root.colCount
                spacing: 0
                Repeater {
                    id: _cells
                    objectName: "_cells"
                    model: root.rowCount * root.colCount
                    delegate: Rectangle {
                        id: _cell
                        required property int index
                        readonly property int row: Math.floor(index / root.colCount)
                        readonly property int col: index % root.colCount
                        readonly property bool _active: root.activeRow === row && root.activeCol === col
                        readonly property string _value: root._stored(row, col)
                        // The cell's editor, made when the cell first becomes
                        // active: an inactive cell never shows it.
                        property Item editor: null
                        objectName: "_cell_" + row + "_" + col
                        width: root.colWidth
                        height: root.rowHeight
                        clip: true
                        color: _active ? root._tint(0.06) : (row % 2 === 0 ? Theme.surface : Theme.surfaceVariant)
                        border.width: _active ? 2 : 1
                        border.color: _active ? Theme.primary : Theme.border

                        // Editing begins here: the editor takes the keys with all
                        // of its text selected, and its next loss of focus commits.
                        function startEdit() {
                            const e = _cell.ensureEditor()
                            e._open = true
                            e.forceActiveFocus()
                            e.selectAll()
                        }

                        function ensureEditor() {
                            if (!_cell.editor)
                                _cell.editor = _editorComponent.createObject(_cell)
                            return _cell.editor
                        }

                        // Whatever makes another cell active (a click, a key, a
                        // host's write) takes the keys from this editor, and that
                        // commits what it holds.
                        on_ActiveChanged: {
                            if (_active)
                                _cell.ensureEditor()
                            else if (_cell.editor && _cell.editor.activeFocus)
                                _cell.editor.focus = false
                        }
                        Component.onCompleted: {
                            if (_active)
                                _cell.ensureEditor()
                        }

                        Text {
                            objectName: "_display"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 6
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !(_cell._active && _cell.editor !== null && _cell.editor.activeFocus)
                            text: _cell._value
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }

                        Component {
                            id: _editorComponent
                            TextInput {
                                id: _cellEdit
                                objectName: "_cellEdit"
                                // True from the start of an edit to its commit.
                                property bool _open: false
                                anchors.fill: parent
                                anchors.leftMargin: 6
                                anchors.rightMargin: 4
                                verticalAlignment: TextInput.AlignVCenter
                                visible: _cell._active
                                text: _cell._value
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                selectByMouse: true

                                onEditingFinished: {
                                    if (!_open)
                                        return
                                    _open = false
                                    root._commit(_cell.row, _cell.col, text)
                                    // The keypad's Enter commits and keeps editing.
                                    _open = activeFocus
                                }

                                Keys.onPressed: event => {
                                    const r = _cell.row
                                    const c = _cell.col
                                    let next = null
                                    if (event.key === Qt.Key_Tab) {
                                        if (c + 1 < root.colCount)
                                            next = [r, c + 1]
                                        else if (r + 1 < root.rowCount)
                                            next = [r + 1, 0]
                                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Down) {
                                        if (r + 1 < root.rowCount)
                                            next = [r + 1, c]
                                    } else if (event.key === Qt.Key_Escape) {
                                        event.accepted = true
                                        _open = false
                                        text = Qt.binding(() => _cell._value)
                                        root.activeRow = -1
                                        root.activeCol = -1
                                        root.forceActiveFocus()
                                        return
                                    } else {
                                        return
                                    }
                                    event.accepted = true
                                    if (_open) {
                                        _open = false
                                        root._commit(r, c, text)
                                    }
                                    if (next === null) {
                                        // The last cell: stay and go on editing it.
                                        _cell.startEdit()
                                        return
                                    }
                                    root._activate(next[0], next[1])
                                    const target = root._cellAt(next[0], next[1])
                                    if (target)
                                        target.startEdit()
                                }
                            }

                        }

                        // Above the editor made later, so it takes every press.
                        MouseArea {
                            objectName: "_mouse"
                            anchors.fill: parent
                            z: 1
                            onClicked: {
                                root._activate(_cell.row, _cell.col)
                                root.forceActiveFocus()
                                root.selectionChanged(_cell.row, _cell.col)
                            }
                            onDoubleClicked: {
                                root._activate(_cell.row, _cell.col)
                                _cell.startEdit()
                            }
                        }
                    }
                }
            }
        }
    }
}
