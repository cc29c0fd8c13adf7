pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import "../pivotdata.js" as PivotData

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
    PaneAnalysis {
        id: _analysis
        model: root.model
        kind: "pivot"
        args: [root._rowCol, root._colCol, root._needsValue ? root._valCol : -1, root._agg]
        seen: _follow.seen
        enabled: root._ready
    }
    readonly property var _pivot: {
        const p = _analysis.result
        return p && p.rowField !== undefined ? p : null
    }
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

    component BarLabel: Text {
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        font.weight: Theme.weightMedium
        color: Theme.textSecondary
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "pivotControls"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            visible: root._cols.length > 0
            color: Theme.panel

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.border
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp3

                BarLabel { text: "Rows" }
                Dropdown {
                    id: _rowDrop
                    objectName: "_rowDrop"
                    Layout.preferredWidth: 150
                    Layout.maximumWidth: 150
                    Layout.minimumWidth: 90
                    Layout.fillWidth: true
                    model: root._cols
                    onCurrentIndexChanged: root._rowCol = currentIndex
                }
                BarLabel { text: "Columns" }
                Dropdown {
                    id: _colDrop
                    objectName: "_colDrop"
                    Layout.preferredWidth: 150
                    Layout.maximumWidth: 150
                    Layout.minimumWidth: 90
                    Layout.fillWidth: true
                    model: root._cols
                    onCurrentIndexChanged: root._colCol = currentIndex
                }
                Item {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 40
                }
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
                    color: Theme.textDisabled
                    opacity: root._needsValue ? 1 : 0.4
                }
                Dropdown {
                    id: _valDrop
                    objectName: "_valDrop"
                    Layout.preferredWidth: 150
                    Layout.maximumWidth: 150
                    Layout.minimumWidth: 90
                    Layout.fillWidth: true
                    model: root._cols
                    disabled: !root._needsValue
                    opacity: root._needsValue ? 1 : 0.5
                    onCurrentIndexChanged: root._valCol = currentIndex
                }
                Item { Layout.fillWidth: true }
            }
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

            ScrollArea {
                id: _scroll
                objectName: "_scroll"
                anchors.fill: parent
                vertical: true
                horizontal: true
                clip: true
                visible: root._ready && !!root._pivot

                Column {
                    id: _grid
                    objectName: "pivotGrid"
                    readonly property var p: root._pivot || ({ rowField: "", colKeys: [], rows: [], colTotals: [] })

                    Row {
                        objectName: "pivotHeader"
                        PivotCell {
                            width: root._rhw
                            color: Theme.panel
                            text: String(_grid.p.rowField)
                            alignRight: false
                            margin: Theme.sp2
                            mono: false
                            weight: Theme.weightSemibold
                            textColor: Theme.textSecondary
                            elided: true
                        }
                        Repeater {
                            model: _grid.p.colKeys
                            delegate: PivotCell {
                                required property var modelData
                                objectName: "pivotColKey"
                                width: root._cw
                                color: Theme.panel
                                text: String(modelData)
                                mono: false
                                weight: Theme.weightSemibold
                                elided: true
                            }
                        }
                        PivotCell {
                            width: root._cw
                            color: Theme.surfaceVariant
                            text: "Total"
                            mono: false
                            weight: Theme.weightSemibold
                            textColor: Theme.textSecondary
                        }
                    }

                    Repeater {
                        model: _grid.p.rows
                        delegate: Row {
                            id: _bodyRow
                            required property var modelData
                            objectName: "_bodyRow"
                            PivotCell {
                                objectName: "pivotRowKey"
                                width: root._rhw
                                color: Theme.panel
                                text: String(_bodyRow.modelData.key)
                                alignRight: false
                                margin: Theme.sp2
                                mono: false
                                weight: Theme.weightMedium
                                elided: true
                            }
                            Repeater {
                                model: _bodyRow.modelData.cells
                                delegate: PivotCell {
                                    required property var modelData
                                    objectName: "pivotCell"
                                    width: root._cw
                                    color: Theme.surface
                                    text: root._fmt(modelData)
                                    textColor: Theme.textSecondary
                                    elided: true
                                }
                            }
                            PivotCell {
                                objectName: "pivotRowTotal"
                                width: root._cw
                                color: Theme.surfaceVariant
                                text: root._fmt(_bodyRow.modelData.total)
                                weight: Theme.weightSemibold
                            }
                        }
                    }

                    Row {
                        objectName: "pivotFooter"
                        PivotCell {
                            width: root._rhw
                            color: Theme.surfaceVariant
                            text: "Total"
                            alignRight: false
                            margin: Theme.sp2
                            mono: false
                            weight: Theme.weightSemibold
                            textColor: Theme.textSecondary
                        }
                        Repeater {
                            model: _grid.p.colTotals
                            delegate: PivotCell {
                                required property var modelData
                                objectName: "pivotColTotal"
                                width: root._cw
                                color: Theme.surfaceVariant
                                text: root._fmt(modelData)
                                weight: Theme.weightSemibold
                            }
                        }
                        PivotCell {
                            objectName: "pivotGrandTotal"
                            width: root._cw
                            color: Theme.surfaceVariant
                            text: root._fmt(_grid.p.grandTotal)
                            weight: Theme.weightBold
                        }
                    }
                }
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
        task: _analysis.task
        verb: "Pivoting"
        onCancelRequested: task.cancel()
    }
}
