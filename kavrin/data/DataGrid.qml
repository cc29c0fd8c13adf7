pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import "hostview.js" as HostView
import "headerkeys.js" as HeaderKeys

// An array of records as a table: a header whose cells sort the rows, and a
// scrolling, striped list of the rows with hover and single selection; only
// the rows in sight are made.
// The selection is a position in the displayed order.
Item {
    id: root

    property var columns: []
    property var rows: []
    property int selectedRow: -1
    property string sortKey: ""
    property bool sortAsc: true

    readonly property int rowH: 44
    readonly property int headerH: 40

    signal rowSelected(var row)
    signal sortChanged(string key, bool ascending)

    // The keys of a list: Up and Down move the selection by a row, PageUp and
    // PageDown by a page, Home and End to the ends; the selected row is
    // kept in sight and reported as a click reports it.
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: "Table of " + _sortedRows.length + " rows"
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = _sortedRows.length
        // (The header's keys it does not answer come by here on their way
        // to the host: they are not the body's.)
        if (n === 0 || !activeFocus)
            return
        const page = Math.max(1, Math.floor(_scroll.height / rowH) - 1)
        const at = selectedRow
        let next = at
        switch (event.key) {
        case Qt.Key_Down: next = at < 0 ? 0 : at + 1; break
        case Qt.Key_Up: next = at < 0 ? 0 : at - 1; break
        case Qt.Key_PageDown: next = at + page; break
        case Qt.Key_PageUp: next = at - page; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = n - 1; break
        default: return
        }
        event.accepted = true
        next = Math.max(0, Math.min(n - 1, next))
        if (next === at)
            return
        selectedRow = next
        _showRow(next)
        rowSelected(_sortedRows[next])
    }

    function _showRow(i) {
        const f = _scroll.contentItem
        const top = i * rowH
        if (top < f.contentY)
            f.contentY = top
        else if (top + rowH > f.contentY + _scroll.height)
            f.contentY = top + rowH - _scroll.height
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
    }

    readonly property int _totalW: {
        const cols = columns || []
        let sum = 0
        for (let i = 0; i < (cols.length || 0); ++i)
            sum += _widthOf(cols[i])
        return Math.max(1, sum)
    }

    // Unsorted, the rows are shown as given: the array itself, not a copy,
    // so that an assignment costs nothing per row. Sorted, a new array in
    // the sorted order; the host's array is never reordered. The host's
    // array is read once into a local here, as each read of the property is
    // a lookup of its own.
    readonly property var _sortedRows: {
        const src = rows
        const k = sortKey
        if (k === "" && Array.isArray(src))
            return src
        const n = src ? (src.length || 0) : 0
        const copy = new Array(n)
        if (k === "") {
            for (let i = 0; i < n; ++i)
                copy[i] = src[i]
            return copy
        }
        // The sort values are read once; positions are sorted by them.
        const keys = new Array(n)
        const order = new Array(n)
        for (let i = 0; i < n; ++i) {
            const r = src[i]
            keys[i] = r ? r[k] : undefined
            order[i] = i
        }
        const asc = sortAsc
        order.sort(function (i, j) {
            const c = root._compare(keys[i], keys[j])
            return asc ? c : -c
        })
        for (let i = 0; i < n; ++i)
            copy[i] = src[order[i]]
        return copy
    }

    readonly property int _colCount: columns ? (columns.length || 0) : 0
    readonly property var _keys: {
        const out = []
        for (let i = 0; i < _colCount; ++i) {
            const c = columns[i]
            out.push(c && c.key !== undefined && c.key !== null ? String(c.key) : "")
        }
        return out
    }
    readonly property var _widths: {
        const out = []
        for (let i = 0; i < _colCount; ++i)
            out.push(_widthOf(columns[i]))
        return out
    }
    readonly property var _offsets: {
        const out = []
        let x = 0
        for (let i = 0; i < _colCount; ++i) {
            out.push(x)
            x += _widths[i]
        }
        return out
    }
    // Where each column's text starts and how wide it may be, worked out
    // once for all rows.
    readonly property var _cellX: _offsets.map(x => Math.round(3 + x + Theme.sp3))
    readonly property var _cellW: _widths.map(w => Math.round(w - Theme.sp3 - Theme.sp2))
    // The line under a row: the border at half strength, as a colour of
    // its own rather than an opacity on each line.
    readonly property color _rowLine: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, Theme.border.a * 0.5)
    // One font value for every cell rather than two bindings in each.
    readonly property font _cellFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.textSm })
    readonly property int _hoveredRow: _rowsMouse.containsMouse ? _rowsMouse.rowAt(_rowsMouse.mouseY) : -1
    on_HoveredRowChanged: if (_hoveredRow >= 0) _hoverFill.row = _hoveredRow

    implicitWidth: _totalW
    implicitHeight: 400

    // Absent, null, 0 and not-a-number widths count as 100.
    function _widthOf(col) {
        const w = col ? Number(col.width) : NaN
        return col && col.width !== null && w && !isNaN(w) ? Math.round(w) : 100
    }

    // Two texts by their UTF-16 code units; any other pair as numbers, where
    // not-a-number is neither less nor greater.
    function _compare(a, b) {
        if (a === undefined || a === null)
            a = ""
        if (b === undefined || b === null)
            b = ""
        if (typeof a === "string" && typeof b === "string")
            return a < b ? -1 : a > b ? 1 : 0
        const x = _toNumber(a)
        const y = _toNumber(b)
        return x < y ? -1 : x > y ? 1 : 0
    }

    function _toNumber(v) {
        if (typeof v === "number")
            return v
        if (typeof v === "boolean")
            return v ? 1 : 0
        if (typeof v === "string") {
            const t = v.trim()
            return t === "" ? 0 : Number(t)
        }
        return NaN
    }

    // The header's keyboard column: the header row is one Tab stop after
    // the body; Left and Right move its current header (Home and End to the
    // ends), and Space or Return sort by it exactly as a click does.
    property int _hdrCol: 0
    readonly property int _hdrAt: Math.max(0, Math.min(_hdrCol, _colCount - 1))

    function _headerKey(event) {
        const c = HeaderKeys.step(event, _hdrAt, _colCount, () => _headerClicked(_keys[_hdrAt]))
        if (c >= 0)
            _hdrCol = c
    }

    function _sortState(key) {
        if (key !== sortKey)
            return "not sorted"
        return sortAsc ? "sorted ascending" : "sorted descending"
    }

    function _headerClicked(key) {
        if (sortKey === key) {
            sortAsc = !sortAsc
        } else {
            sortKey = key
            sortAsc = true
        }
        sortChanged(sortKey, sortAsc)
    }

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: _header
            objectName: "_header"
            width: parent.width
            height: root.headerH
            z: 2
            color: Theme.panel

            activeFocusOnTab: root._colCount > 0
            Accessible.role: Accessible.ColumnHeader
            Accessible.name: {
                const c = root._colCount > 0 ? root.columns[root._hdrAt] : null
                return c && c.label ? String(c.label) : ""
            }
            Accessible.description: root._colCount > 0 ? root._sortState(root._keys[root._hdrAt]) : ""
            Accessible.focusable: root._colCount > 0
            Keys.onPressed: event => root._headerKey(event)

            Row {
                height: parent.height

                Repeater {
                    model: root.columns
                    delegate: Rectangle {
                        id: _hcell
                        objectName: "_hcell"
                        required property var modelData
                        required property int index
                        readonly property string _key: modelData && modelData.key !== undefined && modelData.key !== null ? String(modelData.key) : ""

                        width: root._widthOf(modelData)
                        height: root.headerH
                        color: _hHover.hovered ? Theme.surfaceVariant : Theme.panel

                        HoverHandler {
                            id: _hHover
                            cursorShape: Qt.PointingHandCursor
                        }

                        Row {
                            x: Theme.sp3
                            height: parent.height
                            spacing: Theme.sp1

                            Text {
                                objectName: "_hlabel"
                                anchors.verticalCenter: parent.verticalCenter
                                width: _hcell.width - Theme.sp3 - 18
                                text: _hcell.modelData && _hcell.modelData.label ? String(_hcell.modelData.label) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: Theme.weightSemibold
                            }

                            Icon {
                                objectName: "_arrow"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: _hcell._key === root.sortKey
                                name: root.sortAsc ? Icons.arrowUp : Icons.arrowDown
                                size: 12
                                color: Theme.primary
                            }
                        }

                        Rectangle {
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            color: Theme.border
                            opacity: 0.5
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root._headerClicked(_hcell._key)
                        }

                        // On the current header, inside its cell.
                        FocusRing {
                            objectName: "_focusRing"
                            target: _header
                            gap: 0
                            visible: shown && _hcell.index === root._hdrAt
                        }
                    }
                }
            }

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.border
            }
        }

        T.ScrollView {
            id: _scroll
            objectName: "_scroll"
            width: parent.width
            height: Math.max(0, root.height - root.headerH)
            clip: true
            contentWidth: root._totalW
            contentHeight: _rowsCol.height

            Item {
                width: root._totalW
                height: _rowsCol.height

                // The stripes and the line under each row, for the rows in
                // sight only: a fixed set of them, made once, that moves by
                // two rows at a time as the view scrolls, so that the rows
                // themselves carry no fill of their own to make again with
                // every row that scrolls into sight.
                Item {
                    id: _stripes
                    objectName: "_stripes"
                    readonly property int first: 2 * Math.max(0, Math.floor(_scroll.contentItem.contentY / (2 * root.rowH)))
                    y: first * root.rowH
                    width: root._totalW
                    Repeater {
                        model: Math.ceil(_scroll.height / root.rowH) + 2
                        delegate: Rectangle {
                            required property int index
                            y: index * root.rowH
                            width: root._totalW
                            height: root.rowH
                            visible: _stripes.first + index < root._sortedRows.length
                            color: index % 2 === 0 ? Theme.surface : Theme.background

                            Rectangle {
                                y: root.rowH - 1
                                width: root._totalW
                                height: 1
                                color: root._rowLine
                            }
                        }
                    }
                }

                // One fill under the pointer's row for the whole list, which
                // fades in and out there; it stays on the last row hovered
                // while it fades out, and leaves the row line uncovered.
                Rectangle {
                    id: _hoverFill
                    objectName: "_hoverFill"
                    property int row: 0
                    readonly property bool shown: root._hoveredRow >= 0 && root._hoveredRow !== root.selectedRow
                    y: row * root.rowH
                    width: root._totalW
                    height: root.rowH - 1
                    color: shown ? Theme.panel : Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0)
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }

                Rectangle {
                    objectName: "_selectionFill"
                    visible: root.selectedRow >= 0 && root.selectedRow < root._sortedRows.length
                    y: root.selectedRow * root.rowH
                    width: root._totalW
                    height: root.rowH - 1
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                }

                // Only the rows in the scroll view's sight are made: the list
                // is as tall as all rows and the scroll view moves it.
                ListView {
                    id: _rowsCol
                    objectName: "_rowsCol"
                    readonly property Item _host: _scroll.contentItem
                    width: root._totalW
                    height: root._sortedRows.length * root.rowH
                    interactive: false
                    reuseItems: true
                    displayMarginBeginning: -HostView.hiddenBefore(_host, 0)
                    displayMarginEnd: -HostView.hiddenAfter(_host, 0, height)
                    // A count rather than the array: a script array as a
                    // model is converted whole, every map of it, on each
                    // change. Each row reads its map by position.
                    model: root._sortedRows.length
                    // One item draws all of a row's cells (see KavrinCellRow).
                    delegate: KavrinCellRow {
                        objectName: "_row"
                        required property int index
                        readonly property bool isSelected: root.selectedRow === index

                        Accessible.role: Accessible.Row
                        Accessible.name: spoken
                        Accessible.selected: isSelected

                        width: root._totalW
                        height: root.rowH
                        record: root._sortedRows[index]
                        keys: root._keys
                        lefts: root._cellX
                        widths: root._cellW
                        font: root._cellFont
                        color: Theme.textPrimary
                    }
                }

                // One line at the right edge of every cell, drawn once for
                // the whole height rather than once per cell.
                Repeater {
                    model: root._colCount
                    delegate: Rectangle {
                        required property int index
                        x: 3 + root._offsets[index] + root._widths[index] - 1
                        width: 1
                        height: _rowsCol.height
                        color: Theme.border
                        opacity: 0.3
                    }
                }

                Rectangle {
                    objectName: "_selectionBar"
                    visible: root.selectedRow >= 0 && root.selectedRow < root._sortedRows.length
                    y: root.selectedRow * root.rowH
                    width: 3
                    height: root.rowH
                    color: Theme.primary
                }

                MouseArea {
                    id: _rowsMouse
                    objectName: "_rowsMouse"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    function rowAt(my) {
                        const i = Math.floor(my / root.rowH)
                        return i >= 0 && i < root._sortedRows.length ? i : -1
                    }
                    onClicked: (mouse) => {
                        const i = rowAt(mouse.y)
                        if (i < 0)
                            return
                        root.selectedRow = i
                        root.rowSelected(root._sortedRows[i])
                    }
                }
            }
        }
    }
}
