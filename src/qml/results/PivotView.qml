pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC
import QtQuick.Layouts
import Kavrin
import Vorla
import "pivotdata.js" as PivotData

// The rows in view cross-tabulated: Rows field against Columns field with
// one aggregate, totals on the right and at the bottom. The model computes
// the answer; the pane keeps the four choices and lays the answer out.
Rectangle {
    id: root

    color: Theme.surface

    property var model: null
    property bool hasRun: false

    property int _rowCol: -1
    property int _colCol: -1
    property int _valCol: -1
    property string _agg: "count"

    readonly property var _cols: model ? model.columnNames : []
    readonly property int _rows: model ? model.count : 0
    readonly property bool _needsValue: _agg !== "count"
    readonly property bool _ready: !!model && _cols.length > 0 && _rows > 0 && _rowCol >= 0 && _colCol >= 0
                                   && (!_needsValue || _valCol >= 0)
    readonly property int _rhw: 160
    readonly property int _cw: 104
    readonly property int _rh: 28
    // Every countChanged while shown recomputes, also one that keeps the
    // number of rows in view.
    ResultFollower {
        id: _follow
        model: root.model
        shown: root.visible
    }
    // On the thread pool for many rows; a newer count or choice supersedes
    // it.
    readonly property PaneAnalysis _analysis: PaneAnalysis {
        model: root.model
        kind: "pivot"
        args: [root._rowCol, root._colCol, root._needsValue ? root._valCol : -1, root._agg]
        seen: _follow.seen
        enabled: root._ready
    }
    // The answer read in C++ for the grid; its figures never pass through
    // script.
    readonly property PivotGrid _answer: PivotGrid { request: root._analysis }
    // The answer held, or null.
    readonly property PivotGrid _pivot: _answer.ready ? _answer : null
    readonly property string _notice: _pivot ? PivotData.notice(_pivot.rowsTruncated, _pivot.colsTruncated) : ""

    function _fmt(v) {
        return PivotData.fmt(v)
    }

    function _resetCols() {
        if (!_rowDrop || !_colDrop || !_valDrop || !_aggSeg)
            return
        const n = model ? model.columnNames.length : 0
        // Dropdowns first: their change handlers write the fields, which are
        // then set outright, so an empty result keeps -1.
        _rowDrop.currentIndex = 0
        _colDrop.currentIndex = n > 1 ? 1 : 0
        _valDrop.currentIndex = n > 2 ? 2 : 0
        _aggSeg.currentIndex = 0
        const d = PivotData.defaultFields(n)
        _rowCol = d[0]
        _colCol = d[1]
        _valCol = d[2]
        _agg = "count"
    }

    onModelChanged: _resetCols()
    Component.onCompleted: _resetCols()

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onColumnNamesChanged() { root._resetCols() }
    }

    // The grid's thin bars, as ScrollArea draws them: shown while the grid
    // overflows, lit while in use.
    component GridBar: QQC.ScrollBar {
        id: _bar
        policy: QQC.ScrollBar.AsNeeded
        hoverEnabled: true
        contentItem: Rectangle {
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: _bar.pressed ? Theme.borderStrong : _bar.hovered ? Theme.textDisabled : Theme.border
            opacity: _bar.active ? 1 : 0
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            Behavior on opacity { NumberAnimation { duration: Theme.durationNormal } }
        }
        background: Item {
            implicitWidth: 6
            implicitHeight: 6
        }
    }

    // Every choice in one row needs the labels, the three pickers at their
    // least and the aggregate, with the bar's spacing and margins.
    readonly property bool _twoRows: width < _rowsLabel.implicitWidth + _colsLabel.implicitWidth
                                     + 3 * _pickerLeast + _aggGroup.implicitWidth - _pickerWidest
                                     + 6 * Theme.sp3 + 40
    // Each column picker's width: its most, and its least before the
    // aggregate takes a row of its own.
    readonly property int _pickerWidest: 150
    readonly property int _pickerLeast: 90

    component BarLabel: Text {
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        font.weight: Theme.weightMedium
        color: Theme.textSecondary
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PaneControlBar {
            id: _pivotBar
            objectName: "pivotControls"
            visible: root._cols.length > 0

            BarLabel { id: _rowsLabel; text: "Rows" }
            Dropdown {
                id: _rowDrop
                objectName: "_rowDrop"
                Layout.preferredWidth: root._pickerWidest
                Layout.maximumWidth: root._pickerWidest
                Layout.minimumWidth: root._pickerLeast
                Layout.fillWidth: true
                model: root._cols
                onCurrentIndexChanged: root._rowCol = currentIndex
            }
            BarLabel { id: _colsLabel; text: "Columns" }
            Dropdown {
                id: _colDrop
                objectName: "_colDrop"
                Layout.preferredWidth: root._pickerWidest
                Layout.maximumWidth: root._pickerWidest
                Layout.minimumWidth: root._pickerLeast
                Layout.fillWidth: true
                model: root._cols
                onCurrentIndexChanged: root._colCol = currentIndex
            }
            Item {
                Layout.fillWidth: true
                Layout.maximumWidth: 40
                visible: !root._twoRows
            }
            Item { Layout.fillWidth: true; visible: root._twoRows }
        }
        // In a pane too short for every choice in one row the aggregate and
        // its value go to a second row, rather than past the pane's edge.
        PaneControlBar {
            id: _pivotMore
            objectName: "pivotControlsMore"
            visible: _pivotBar.visible && root._twoRows
        }
        // Laid into the first bar or the second, as the pane's width allows.
        RowLayout {
            id: _aggGroup
            objectName: "pivotAggregate"
            parent: root._twoRows ? _pivotMore.row : _pivotBar.row
            // It takes the bar's spare width at its end, so the choices stay
            // together at the left.
            Layout.fillWidth: true
            spacing: Theme.sp3
            SegmentedControl {
                id: _aggSeg
                objectName: "_aggSeg"
                model: ["Count", "Sum", "Avg", "Min", "Max"]
                onSelectionChanged: (index) => root._agg = PivotData.aggregates[index]
            }
            Text {
                objectName: "pivotOf"
                text: "of"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                // The word stays readable while Count needs no value: faded
                // it read at under 2:1; the picker beside it shows whether
                // it takes part.
                color: Theme.textSecondary
            }
            Dropdown {
                id: _valDrop
                objectName: "_valDrop"
                Layout.preferredWidth: root._pickerWidest
                Layout.maximumWidth: root._pickerWidest
                Layout.minimumWidth: root._pickerLeast
                Layout.fillWidth: true
                model: root._cols
                disabled: !root._needsValue
                onCurrentIndexChanged: root._valCol = currentIndex
            }
            Item { Layout.fillWidth: true }
        }

        Rectangle {
            objectName: "pivotNotice"
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 26 : 0
            visible: root._notice !== ""
            color: Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.08)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2
                Icon {
                    name: Icons.warning
                    size: 13
                    color: Theme.warning
                }
                Text {
                    objectName: "pivotNoticeText"
                    Layout.fillWidth: true
                    text: root._notice
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Only the cells in sight are made, and those scrolled out are
            // reused: a new answer of the same shape changes their texts in
            // place, any other remakes the few in sight.
            TableView {
                id: _grid
                objectName: "pivotGrid"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                visible: root._ready && !!root._pivot
                model: root._answer
                columnWidthProvider: (column) => column === 0 ? root._rhw : root._cw
                rowHeightProvider: () => root._rh

                // A Tab stop that scrolls by the keys as a table does: arrows
                // by a row or a column, Page keys by a view, Home and End to
                // the top and the bottom.
                activeFocusOnTab: visible
                Accessible.role: Accessible.Table
                Accessible.name: "Pivot table"
                Accessible.focusable: true
                function _scrollTo(x, y) {
                    contentX = Math.max(0, Math.min(x, contentWidth - width))
                    contentY = Math.max(0, Math.min(y, contentHeight - height))
                }
                Keys.onPressed: (event) => {
                    const x = contentX, y = contentY
                    switch (event.key) {
                    case Qt.Key_Up: _scrollTo(x, y - root._rh); break
                    case Qt.Key_Down: _scrollTo(x, y + root._rh); break
                    case Qt.Key_Left: _scrollTo(x - root._cw, y); break
                    case Qt.Key_Right: _scrollTo(x + root._cw, y); break
                    case Qt.Key_PageUp: _scrollTo(x, y - height); break
                    case Qt.Key_PageDown: _scrollTo(x, y + height); break
                    case Qt.Key_Home: _scrollTo(x, 0); break
                    case Qt.Key_End: _scrollTo(x, contentHeight); break
                    default: return
                    }
                    event.accepted = true
                }

                delegate: PivotCell {
                    required property int row
                    required property int column
                    required property string part
                    required property var value
                    readonly property var _look: PivotData.looks[part] || PivotData.looks.cell
                    objectName: PivotData.names[part] || ""
                    color: Theme[_look.bg]
                    text: PivotData.cellText(part, value)
                    alignRight: !_look.left
                    margin: _look.left ? Theme.sp2 : 6
                    mono: !_look.plain
                    weight: Theme[_look.weight]
                    textColor: _look.secondary ? Theme.textSecondary : Theme.textPrimary
                }

                QQC.ScrollBar.vertical: GridBar {}
                QQC.ScrollBar.horizontal: GridBar {}
            }

            FocusRing {
                objectName: "pivotGridFocusRing"
                target: _grid
                anchors.fill: _grid
                // Inside the grid's edge: the pane clips what lies outside.
                gap: -2
                shapeRadius: 2
            }

            EmptyState {
                objectName: "pivotEmpty"
                visible: !root._ready
                anchors.centerIn: parent
                icon: Icons.table
                title: root.hasRun ? "Nothing to pivot" : "Run a query to pivot it"
                description: root.hasRun ? "This result has no rows. Pivots summarise the rows currently in view."
                                         : "Cross-tabulate results here — pick Rows, Columns and an aggregation above."
            }
        }
    }
    WorkProgress {
        objectName: "analysisProgress"
        anchors.centerIn: parent
        z: 3
        task: root._analysis.task
        verb: "Pivoting"
        onCancelRequested: task.cancel()
    }
}
