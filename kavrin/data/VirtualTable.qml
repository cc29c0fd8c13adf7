pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions
import "headerkeys.js" as HeaderKeys

// A read-only table of any number of rows whose values it never holds: it
// makes items only for the rows around the viewport and asks the host's
// getCellData(row, colId) for exactly those cells. The sort mark in the
// header is display-only; the host sorts its own data and sets sortColId and
// sortAsc. Clicks on header and data cells are reported by signals.
Item {
    id: root

    property var tableColumns: []
    property int rowCount: 0
    property int rowHeight: 36
    property int headerHeight: 36
    property var getCellData: null
    property string sortColId: ""
    property bool sortAsc: true

    signal headerClicked(string colId)
    signal cellClicked(int row, string colId)
    // Declared for hosts; the table never emits it.
    signal rowClicked(int row)

    readonly property int _totalW: {
        const cols = root.tableColumns || []
        let w = 0
        for (let i = 0; i < cols.length; ++i)
            w += root._colWidth(cols[i])
        return w
    }

    implicitWidth: 600
    implicitHeight: 400

    // The keyboard's cell: the arrows move it, Home and End to the row's
    // ends (with Ctrl to the first and last rows), PageUp and PageDown by a
    // screen; it stays in sight, and Space or Return report it as a click.
    property int _curRow: -1
    property int _curCol: 0
    readonly property int _colCount: tableColumns ? (tableColumns.length || 0) : 0
    onRowCountChanged: if (_curRow >= rowCount) _curRow = rowCount - 1
    on_ColCountChanged: if (_curCol >= _colCount) _curCol = Math.max(0, _colCount - 1)
    onActiveFocusChanged: if (activeFocus && _curRow < 0 && rowCount > 0) _curRow = 0

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: {
        if (_curRow < 0 || _colCount === 0)
            return "Table of " + rowCount + " rows"
        const col = tableColumns[_curCol]
        const f = getCellData
        const v = f ? f(_curRow, _colId(col)) : ""
        return "Row " + (_curRow + 1) + ", " + _colLabel(col) + ": " + (v === undefined || v === null ? "" : v.toString())
    }
    Accessible.description: rowCount + " rows"
    Accessible.focusable: true
    Keys.onPressed: event => {
        // (The header's keys it does not answer come by here on their way
        // to the host: they are not the body's.)
        if (!activeFocus)
            return
        if (rowCount <= 0 || _colCount === 0 || rowHeight <= 0 || (event.modifiers & (Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const page = Math.max(1, Math.floor(_dataFlick.height / rowHeight) - 1)
        let r = Math.max(0, _curRow)
        let c = _curCol
        switch (event.key) {
        case Qt.Key_Up: r -= 1; break
        case Qt.Key_Down: r += 1; break
        case Qt.Key_Left: c -= 1; break
        case Qt.Key_Right: c += 1; break
        case Qt.Key_PageUp: r -= page; break
        case Qt.Key_PageDown: r += page; break
        case Qt.Key_Home: if (ctrl) r = 0; else c = 0; break
        case Qt.Key_End: if (ctrl) r = rowCount - 1; else c = _colCount - 1; break
        default:
            if (!ctrl && _curRow >= 0 && KeyActions.activates(event))
                cellClicked(_curRow, _colId(tableColumns[_curCol]))
            return
        }
        event.accepted = true
        _curRow = Math.max(0, Math.min(rowCount - 1, r))
        _curCol = Math.max(0, Math.min(_colCount - 1, c))
        _showCell()
    }

    function _showCell() {
        const f = _dataFlick
        const top = _curRow * rowHeight
        if (top < f.contentY)
            f.contentY = top
        else if (top + rowHeight > f.contentY + f.height)
            f.contentY = top + rowHeight - f.height
        _showColumn(_curCol)
    }

    // Scrolls sideways (the header with the body) so column c is in sight.
    function _showColumn(c) {
        const f = _dataFlick
        let left = 0
        for (let i = 0; i < c; ++i)
            left += _colWidth(tableColumns[i])
        const w = _colWidth(tableColumns[c])
        if (left < f.contentX)
            f.contentX = left
        else if (left + w > f.contentX + f.width)
            f.contentX = Math.min(f.contentWidth - f.width, left + w - f.width)
    }

    // The header's keyboard column: the header row is one Tab stop after
    // the body; Left and Right move its current header (Home and End to the
    // ends), kept in sight, and Space or Return report it as a click does.
    property int _hdrCol: 0
    readonly property int _hdrAt: Math.max(0, Math.min(_hdrCol, _colCount - 1))

    function _headerKey(event) {
        const c = HeaderKeys.step(event, _hdrAt, _colCount, () => headerClicked(_colId(tableColumns[_hdrAt])))
        if (c < 0)
            return
        _hdrCol = c
        _showColumn(_hdrCol)
    }

    function _sortState(col) {
        if (!_isSortCol(col))
            return "not sorted"
        return sortAsc ? "sorted ascending" : "sorted descending"
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    function _colWidth(col) {
        return (col && col.width) ? Number(col.width) : 100
    }
    function _colId(col) {
        return (col && col.id) ? String(col.id) : ""
    }
    function _colLabel(col) {
        if (!col)
            return ""
        return col.label ? String(col.label) : (col.id ? String(col.id) : "")
    }
    function _isSortCol(col) {
        return !!col && col.id === root.sortColId
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        // Header above the data area, placed by coordinates so that both are
        // where they belong from the first event on.
        Item {
            anchors.fill: parent

            Rectangle {
                id: _header
                objectName: "_header"
                width: parent.width
                height: root.headerHeight
                color: Theme.panel
                clip: true

                activeFocusOnTab: root._colCount > 0
                Accessible.role: Accessible.ColumnHeader
                Accessible.name: root._colCount > 0 ? root._colLabel(root.tableColumns[root._hdrAt]) : ""
                Accessible.description: root._colCount > 0 ? root._sortState(root.tableColumns[root._hdrAt]) : ""
                Accessible.focusable: root._colCount > 0
                Keys.onPressed: event => root._headerKey(event)

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    id: _headerRow
                    objectName: "_headerRow"
                    x: -_dataFlick.contentX
                    height: parent.height
                    Repeater {
                        model: root.tableColumns
                        delegate: Rectangle {
                            id: _rq1
                            required property var modelData
                            required property int index
                            readonly property bool _sorted: root._isSortCol(modelData)
                            objectName: "_rq1_" + index
                            width: root._colWidth(modelData)
                            height: root.headerHeight
                            color: _hdrH.hovered ? Theme.hover : "transparent"

                            HoverHandler {
                                id: _hdrH
                                objectName: "_hdrH"
                            }
                            Rectangle {
                                anchors.right: parent.right
                                width: 1
                                height: parent.height
                                color: Theme.border
                            }
                            Row {
                                id: _hdrInner
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.leftMargin: Theme.sp3
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Text {
                                    objectName: "_hdrLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: _hdrInner.width - (_rq1._sorted ? 12 : 0) - Theme.sp3
                                    text: root._colLabel(_rq1.modelData)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: Font.Medium
                                    color: _rq1._sorted ? Theme.primaryText : Theme.textPrimary
                                }
                                Icon {
                                    objectName: "_hdrMark"
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: _rq1._sorted
                                    name: root.sortAsc ? Icons.caretUp : Icons.caretDown
                                    color: Theme.primary
                                    size: 11
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.headerClicked(root._colId(_rq1.modelData))
                            }
                            // On the current header, inside its cell: the
                            // header clips what passes its edge.
                            FocusRing {
                                objectName: "_focusRing"
                                target: _header
                                gap: 0
                                visible: shown && _rq1.index === root._hdrAt
                            }
                        }
                    }
                }
            }

            Flickable {
                id: _dataFlick
                objectName: "_dataFlick"
                y: root.headerHeight
                // A row height of 0 or less describes no rows: none are made.
                readonly property bool _rowsValid: root.rowHeight > 0
                readonly property int _firstRow: _rowsValid ? Math.max(0, Math.floor(contentY / root.rowHeight)) : 0
                readonly property int _lastRow: _rowsValid
                    ? Math.min(root.rowCount - 1, Math.ceil((contentY + height) / root.rowHeight)) : -1
                // Row items for the largest window the viewport can hold. Each
                // keeps the one row of the window that is congruent to its slot,
                // so a window that moves by a row gives one item a new row and
                // leaves the others as they are; slots past the window's end
                // are hidden and ask for nothing.
                readonly property int _slots: _rowsValid
                    ? Math.max(0, Math.min(root.rowCount, Math.ceil(height / root.rowHeight) + 2)) : 0
                width: parent.width
                height: root.height - root.headerHeight
                clip: true
                contentWidth: Math.max(width, root._totalW)
                contentHeight: _rowsValid ? root.rowCount * root.rowHeight : 0

                QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_vbar" }
                QQC.ScrollBar.horizontal: QQC.ScrollBar { objectName: "_hbar" }

                Item {
                    width: root._totalW
                    height: _dataFlick.contentHeight
                    Repeater {
                        id: _rows
                        objectName: "_rows"
                        model: _dataFlick._slots
                        delegate: Item {
                            id: _dg
                            required property int index
                            readonly property int _first: _dataFlick._firstRow
                            readonly property int rowIdx: _first + ((index - _first % _dataFlick._slots) + _dataFlick._slots) % _dataFlick._slots
                            readonly property bool _inWindow: rowIdx <= _dataFlick._lastRow
                            objectName: "_dg"
                            visible: _inWindow
                            x: 0
                            y: rowIdx * root.rowHeight
                            width: root._totalW
                            height: root.rowHeight

                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: root._totalW
                                height: 1
                                color: Theme.border
                            }
                            Row {
                                Repeater {
                                    model: root.tableColumns
                                    delegate: Rectangle {
                                        id: _rq2
                                        required property var modelData
                                        required property int index
                                        objectName: "_rq2_" + index
                                        width: root._colWidth(modelData)
                                        height: root.rowHeight
                                        color: _cellH.hovered ? Theme.panel
                                            : (_dg.rowIdx % 2 === 0 ? "transparent" : Theme.surfaceVariant)
                                        border.width: _dg.rowIdx === root._curRow && index === root._curCol
                                            && root.activeFocus && InputModality.keyboard ? 1 : 0
                                        border.color: Theme.primary

                                        HoverHandler {
                                            id: _cellH
                                            objectName: "_cellH"
                                        }
                                        Rectangle {
                                            anchors.right: parent.right
                                            width: 1
                                            height: parent.height
                                            color: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.5 * Theme.border.a)
                                        }
                                        Text {
                                            objectName: "_cellText"
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.leftMargin: Theme.sp3
                                            anchors.rightMargin: Theme.sp3
                                            anchors.verticalCenter: parent.verticalCenter
                                            // A callback that throws leaves the
                                            // previous text: the engine reports
                                            // the failed binding.
                                            text: {
                                                const f = root.getCellData
                                                if (!f || !_dg._inWindow)
                                                    return ""
                                                const v = f(_dg.rowIdx, root._colId(_rq2.modelData))
                                                return v === undefined || v === null ? "" : v.toString()
                                            }
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                            wrapMode: Text.NoWrap
                                            color: Theme.textPrimary
                                            font.family: Theme.fontFamily
                                            font.pixelSize: Theme.textSm
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.cellClicked(_dg.rowIdx, root._colId(_rq2.modelData))
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
