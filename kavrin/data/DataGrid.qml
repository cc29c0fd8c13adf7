pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin

// An array of records as a table: a header whose cells sort the rows, and a
// scrolling, striped list of every row with hover and single selection.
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

    readonly property int _totalW: {
        const cols = columns || []
        let sum = 0
        for (let i = 0; i < (cols.length || 0); ++i)
            sum += _widthOf(cols[i])
        return Math.max(1, sum)
    }

    readonly property var _sortedRows: {
        const src = rows ? Array.prototype.slice.call(rows) : []
        const k = sortKey
        if (k === "")
            return src
        const asc = sortAsc
        src.sort(function (ra, rb) {
            const c = root._compare(ra ? ra[k] : undefined, rb ? rb[k] : undefined)
            return asc ? c : -c
        })
        return src
    }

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

    function _cellText(v) {
        if (v === undefined)
            return ""
        if (v === null)
            return "null"
        return String(v)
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

                            Text {
                                objectName: "_arrow"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: _hcell._key === root.sortKey
                                text: root.sortAsc ? "↑" : "↓"
                                color: Theme.primary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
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

            Column {
                id: _rowsCol
                objectName: "_rowsCol"
                width: root._totalW
                spacing: 0

                Repeater {
                    id: _rowRepeater
                    objectName: "_rowRepeater"
                    model: root._sortedRows
                    delegate: Rectangle {
                        id: _row
                        objectName: "_row"
                        required property var modelData
                        required property int index
                        readonly property bool isSelected: root.selectedRow === index

                        width: root._totalW
                        height: root.rowH
                        color: isSelected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                            : _rowHover.hovered ? Theme.panel
                            : index % 2 === 0 ? Theme.surface : Theme.background
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                        HoverHandler {
                            id: _rowHover
                            cursorShape: Qt.PointingHandCursor
                        }

                        Rectangle {
                            visible: _row.isSelected
                            width: 3
                            height: parent.height
                            color: Theme.primary
                        }

                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: Theme.border
                            opacity: 0.5
                        }

                        Row {
                            x: 3
                            height: parent.height

                            Repeater {
                                model: root.columns
                                delegate: Item {
                                    id: _cell
                                    objectName: "_cell"
                                    required property var modelData
                                    width: root._widthOf(modelData)
                                    height: root.rowH

                                    Text {
                                        objectName: "_cellText"
                                        x: Theme.sp3
                                        width: parent.width - Theme.sp3 - Theme.sp2
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: {
                                            const c = _cell.modelData
                                            const k = c && c.key !== undefined && c.key !== null ? String(c.key) : ""
                                            return root._cellText(_row.modelData ? _row.modelData[k] : undefined)
                                        }
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                    }

                                    Rectangle {
                                        anchors.right: parent.right
                                        width: 1
                                        height: parent.height
                                        color: Theme.border
                                        opacity: 0.3
                                    }
                                }
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                root.selectedRow = _row.index
                                root.rowSelected(_row.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
}
