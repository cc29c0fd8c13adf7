pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions
import "headerkeys.js" as HeaderKeys

// A sortable table over an array of row maps: fixed and flexible column
// widths, a header whose sortable cells sort a copy of the rows, optional
// stripes, and a list body that scrolls only past maxRows.
Item {
    id: root

    property var columns: []
    property var rows: []
    property bool striped: false
    property string sortKey: ""
    property bool sortAscending: true
    property int maxRows: 0

    signal sortChanged(string key, bool ascending)
    signal rowClicked(int index, var row)

    // The keyboard's row: Up, Down, PageUp, PageDown, Home and End move it
    // (in sight), Space and Return report it as a click does.
    property int _cursor: -1
    on_RowCountChanged: if (_cursor >= _rowCount) _cursor = _rowCount - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _rowCount > 0) _cursor = 0

    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: _cursor >= 0 && _cursor < _rowCount && _colCount > 0
        ? _cellText(_sortedRows[_cursor], columns[0]) : "Table of " + _rowCount + " rows"
    Accessible.description: _cursor >= 0 ? "Row " + (_cursor + 1) + " of " + _rowCount : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        // (The header's keys it does not answer come by here on their way
        // to the host: they are not the body's.)
        if (!activeFocus)
            return
        const page = Math.max(1, Math.floor(_list.height / _rowH) - 1)
        const moved = CursorKeys.step(event, _cursor, _rowCount, page, false)
        if (moved >= 0) {
            _cursor = moved
            _list.positionViewAtIndex(moved, ListView.Contain)
        } else if (_cursor >= 0 && _cursor < _rowCount && KeyActions.activates(event)) {
            rowClicked(_cursor, _sortedRows[_cursor])
        }
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    readonly property real _headerH: 40
    readonly property real _rowH: 44
    readonly property int _rowCount: rows ? (rows.length || 0) : 0
    readonly property int _colCount: columns ? (columns.length || 0) : 0

    readonly property var _widths: {
        const cols = columns || []
        const n = cols.length || 0
        if (n === 0)
            return []
        let fixed = 0
        let flexible = 0
        for (let i = 0; i < n; ++i) {
            const w = cols[i] ? cols[i].width : undefined
            if (w !== undefined)
                fixed += Number(w)
            else
                flexible += 1
        }
        const flex = flexible > 0 ? Math.max(60, (width - fixed) / flexible) : 0
        const out = []
        for (let j = 0; j < n; ++j) {
            const w = cols[j] ? cols[j].width : undefined
            out.push(w !== undefined ? Number(w) : flex)
        }
        return out
    }

    readonly property var _sortedRows: {
        const k = sortKey
        const asc = sortAscending
        if (k === "" || _rowCount === 0)
            return rows
        // The sort values are read once; the platform's sort then orders
        // positions by them, and the copy is made in that order.
        const n = _rowCount
        const keys = new Array(n)
        const order = new Array(n)
        for (let i = 0; i < n; ++i) {
            const r = rows[i]
            const v = r ? r[k] : undefined
            keys[i] = v === undefined || v === null ? "" : v
            order[i] = i
        }
        order.sort(function (i, j) {
            const a = keys[i], b = keys[j]
            if (a < b)
                return asc ? -1 : 1
            if (a > b)
                return asc ? 1 : -1
            return 0
        })
        const copy = new Array(n)
        for (let i = 0; i < n; ++i)
            copy[i] = rows[order[i]]
        return copy
    }

    readonly property int _visibleRows: maxRows > 0 ? Math.min(maxRows, _rowCount) : _rowCount

    implicitWidth: 300
    implicitHeight: _headerH + _visibleRows * _rowH

    function _keyOf(col) {
        return col && col.key !== undefined && col.key !== null ? String(col.key) : ""
    }

    function _cellText(row, col) {
        const k = _keyOf(col)
        const v = row ? row[k] : undefined
        return v === undefined || v === null ? "" : String(v)
    }

    // The header's keyboard column: the row of sortable headers is one Tab
    // stop after the body; Left and Right move its current header among
    // them (Home and End to the ends), Space and Return sort by it exactly
    // as a click does.
    readonly property var _sortable: {
        const cols = columns || []
        const out = []
        for (let i = 0; i < (cols.length || 0); ++i)
            if (cols[i] && cols[i].sortable === true)
                out.push(i)
        return out
    }
    property int _hcur: 0
    readonly property int _hAt: Math.max(0, Math.min(_hcur, _sortable.length - 1))
    readonly property var _hCol: _sortable.length > 0 ? columns[_sortable[_hAt]] : null

    function _headerKey(event) {
        const at = HeaderKeys.step(event, _hAt, _sortable.length, () => _headerClicked(_hCol))
        if (at >= 0)
            _hcur = at
    }

    function _labelOf(col) {
        if (col && col.label !== undefined && col.label !== null)
            return String(col.label)
        return _keyOf(col)
    }

    function _sortState(col) {
        if (_keyOf(col) !== sortKey)
            return "not sorted"
        return sortAscending ? "sorted ascending" : "sorted descending"
    }

    function _headerClicked(col) {
        const k = _keyOf(col)
        if (k === sortKey) {
            sortAscending = !sortAscending
        } else {
            sortKey = k
            sortAscending = true
        }
        sortChanged(sortKey, sortAscending)
    }

    Rectangle {
        id: _header
        objectName: "_header"
        width: parent.width
        height: root._headerH
        color: Theme.panel
        radius: Theme.radiusMd

        activeFocusOnTab: root._sortable.length > 0
        Accessible.role: Accessible.ColumnHeader
        Accessible.name: root._hCol ? root._labelOf(root._hCol) : ""
        Accessible.description: root._hCol ? root._sortState(root._hCol) : ""
        Accessible.focusable: root._sortable.length > 0
        Keys.onPressed: event => root._headerKey(event)

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: _header.radius
            color: _header.color
        }

        Row {
            objectName: "_headerRow"
            height: parent.height

            Repeater {
                model: root.columns
                delegate: Item {
                    id: _hcell
                    objectName: "_hcell"
                    required property var modelData
                    required property int index
                    readonly property bool _sortable: modelData ? modelData.sortable === true : false
                    readonly property string _key: root._keyOf(modelData)

                    width: root._widths[index] || 0
                    height: root._headerH

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp3
                        anchors.rightMargin: Theme.sp2
                        spacing: Theme.sp1

                        Text {
                            objectName: "_htitle"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: root._labelOf(_hcell.modelData)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightSemibold
                        }

                        Icon {
                            objectName: "_arrow"
                            Layout.alignment: Qt.AlignVCenter
                            visible: _hcell._sortable && _hcell._key === root.sortKey
                            name: root.sortAscending ? Icons.arrowUp : Icons.arrowDown
                            size: 12
                            color: Theme.primary
                        }
                    }

                    Rectangle {
                        objectName: "_htint"
                        anchors.fill: parent
                        color: _hHover.hovered && _hcell._sortable ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                    }

                    HoverHandler {
                        id: _hHover
                        enabled: _hcell._sortable
                    }

                    MouseArea {
                        objectName: "_hmouse"
                        anchors.fill: parent
                        enabled: _hcell._sortable
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._headerClicked(_hcell.modelData)
                    }

                    // On the current header, inside its cell: the table's
                    // top edge is often a host's clip.
                    FocusRing {
                        objectName: "_focusRing"
                        target: _header
                        gap: 0
                        visible: shown && _hcell._sortable && _hcell.index === root._sortable[root._hAt]
                    }

                    Rectangle {
                        visible: _hcell.index < (root.columns.length || 0) - 1
                        anchors.right: parent.right
                        y: 8
                        width: 1
                        height: parent.height - 16
                        color: Theme.border
                    }
                }
            }
        }
    }

    Rectangle {
        id: _body
        objectName: "_body"
        y: root._headerH
        width: parent.width
        height: Math.max(0, parent.height - root._headerH)
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: _body.radius
            color: Theme.surface
        }

        ListView {
            id: _list
            objectName: "_list"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: root.maxRows > 0 && root._rowCount > root.maxRows
            // A count rather than the array: a script array as a model is
            // converted whole on every change, which a large table cannot
            // afford. Each row reads its map from the displayed array.
            model: root._rowCount

            delegate: Item {
                id: _row
                objectName: "_row"
                required property int index
                readonly property var rowData: root._sortedRows[index]

                width: ListView.view.width
                height: root._rowH

                Rectangle {
                    objectName: "_stripe"
                    anchors.fill: parent
                    color: root.striped && _row.index % 2 === 1 ? Theme.surfaceVariant : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }

                Rectangle {
                    objectName: "_wash"
                    anchors.fill: parent
                    visible: _rowHover.hovered
                    color: Theme.hover
                }

                Rectangle {
                    objectName: "_cursorMark"
                    anchors.fill: parent
                    visible: _row.index === root._cursor && root.activeFocus && InputModality.keyboard
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.primary
                }

                Rectangle {
                    objectName: "_rowBorder"
                    visible: _row.index < root._rowCount - 1
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }

                HoverHandler {
                    id: _rowHover
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root._cursor = _row.index
                        root.rowClicked(_row.index, _row.rowData)
                    }
                }

                Row {
                    height: parent.height

                    Repeater {
                        model: root._colCount
                        delegate: Item {
                            id: _cell
                            objectName: "_cell"
                            required property int index
                            readonly property var column: root.columns[index]
                            readonly property string _align: column && typeof column.align === "string" ? column.align : ""

                            width: root._widths[index] || 0
                            height: root._rowH

                            Text {
                                objectName: "_cellText"
                                x: Theme.sp3
                                width: parent.width - Theme.sp3 - Theme.sp2
                                anchors.verticalCenter: parent.verticalCenter
                                text: root._cellText(_row.rowData, _cell.column)
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                horizontalAlignment: _cell._align === "center" ? Text.AlignHCenter
                                    : _cell._align === "right" ? Text.AlignRight : Text.AlignLeft
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                        }
                    }
                }
            }
        }
    }
}
