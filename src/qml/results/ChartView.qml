pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "chartdata.js" as ChartData

// The active tab's result as one chart of a Y column against an X column,
// over the rows in view: a bar per distinct X (the sum of its rows' Y), a
// line through each pixel column's extremes, a scatter of a bounded sample
// (ChartSeries). Its only state is the chart type and the two axes, put back
// to defaults by every new column list or model.
Rectangle {
    id: root

    color: Theme.surface

    property var model: null
    property bool hasRun: false

    property int _type: 0
    property int _xCol: -1
    property int _yCol: -1

    readonly property var _cols: model ? model.columnNames : []
    readonly property int _rows: model ? model.count : 0
    readonly property bool _ready: !!model && _cols.length > 0 && _rows > 0 && _xCol >= 0 && _yCol >= 0

    // Every countChanged (a new result, the clearing for a run, each filter
    // change, also one that keeps the number of rows) and every new column
    // list works the series out anew while the pane is shown; a sort alone
    // does not. The labels are the grid's own texts.
    ResultFollower {
        id: _follow
        model: root.model
        shown: root.visible
    }
    // Line and Area draw the same series: switching between them asks for
    // nothing new.
    readonly property string _seriesKind: _type === 3 ? "scatter" : _type === 0 ? "bar" : "line"
    // The plot inside the charts' paddings, rounded up to 128 px steps: the
    // series are reduced to what that can show, and the chart reduces the
    // rest itself by the same rules, so a window resized by a few pixels asks
    // for nothing new.
    readonly property int _plotW: Math.max(1, Math.ceil((_plot.width - 60) / 128)) * 128
    readonly property int _plotH: Math.max(1, Math.ceil((_plot.height - 34 - (_xName !== "" ? 40 : 24)) / 128)) * 128
    // Worked out at once for a few rows, else on the thread pool against the
    // rows as they were at the request; a newer request (a filter keystroke,
    // another axis) supersedes the one running.
    PaneAnalysis {
        id: _analysis
        model: root.model
        kind: "chart"
        args: [root._seriesKind, root._xCol, root._yCol, root._plotW, root._seriesKind === "scatter" ? root._plotH : 0]
        seen: _follow.seen
        enabled: root._ready
    }
    readonly property var _drawn: _analysis.result
    readonly property bool _working: _analysis.working
    readonly property var _xLabels: _drawn && _drawn.labels ? _drawn.labels : []
    readonly property string _yName: _yCol >= 0 && _yCol < _cols.length ? String(_cols[_yCol]) : ""
    readonly property string _xName: _xCol >= 0 && _xCol < _cols.length ? String(_cols[_xCol]) : ""
    readonly property var _series: !_drawn || !_drawn.values ? []
        : [{ label: _yName, color: Theme.primary, values: _drawn.values }]
    readonly property var _scatterSeries: !_drawn || !_drawn.points ? []
        : [{ label: _yName, color: Theme.primary, points: _drawn.points }]

    property Item _chart: null
    readonly property Component _chartComp: !_ready ? null : _type === 3 ? _scatterComp
                                            : _type === 0 ? _barComp : _areaComp
    on_ChartCompChanged: _remake()

    function _remake() {
        if (_chart) {
            // Out of the plot at once; destroy() takes effect later.
            _chart.parent = null
            _chart.destroy()
            _chart = null
        }
        if (_chartComp)
            _chart = _chartComp.createObject(_plot)
    }

    function _defaultCols() {
        // The model's list itself: the signal that asks for new defaults may
        // arrive before `_cols` follows it.
        const n = model ? model.columnNames.length : 0
        return ChartData.defaultCols(n, n > 1 ? model.numericColumns() : [])
    }

    // The numeric flags of the defaults: read at once for a few rows, else
    // on the thread pool; the axes are set when they land (a newer reset
    // supersedes them).
    readonly property ResultTask _defaultsTask: ResultTask {
        onFinished: (flags) => root._applyDefaults(
            ChartData.defaultCols(root.model ? root.model.columnNames.length : 0, flags))
    }

    function _resetCols() {
        if (!_typeSeg || !_xDrop || !_yDrop)
            return
        _typeSeg.currentIndex = 0
        _type = 0
        const n = model ? model.columnNames.length : 0
        if (n > 1 && model.count > _analysis.inlineRows) {
            _xCol = -1
            _yCol = -1
            _defaultsTask.analyse(model, "numericColumns", [])
            return
        }
        _defaultsTask.cancel()
        _applyDefaults(_defaultCols())
    }

    // Axes [x, y] set, with their dropdowns.
    function _applyDefaults(d) {
        // Dropdowns first: their change handlers write the axes, which are
        // then set to the defaults, so an unset axis stays -1.
        _xDrop.currentIndex = Math.max(0, d[0])
        _yDrop.currentIndex = Math.max(0, d[1])
        _xCol = d[0]
        _yCol = d[1]
    }

    function _num(v) {
        return ChartData.num(v)
    }

    onModelChanged: _resetCols()
    Component.onCompleted: _resetCols()

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onColumnNamesChanged() { root._resetCols() }
    }

    Component {
        id: _barComp
        BarChart {
            objectName: "chartBar"
            anchors.fill: parent
            series: root._series
            xLabels: root._xLabels
        }
    }
    Component {
        id: _areaComp
        AreaChart {
            objectName: "chartArea"
            anchors.fill: parent
            series: root._series
            xLabels: root._xLabels
            fillOpacity: root._type === 1 ? 0.0 : 0.25
        }
    }
    Component {
        id: _scatterComp
        ScatterPlot {
            objectName: "chartScatter"
            anchors.fill: parent
            series: root._scatterSeries
            xLabel: root._xName
            yLabel: root._yName
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PaneControlBar {
            objectName: "chartBar_controls"
            visible: root._cols.length > 0

            SegmentedControl {
                id: _typeSeg
                objectName: "chartType"
                model: ["Bar", "Line", "Area", "Scatter"]
                onSelectionChanged: (index) => root._type = index
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "X"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
                color: Theme.textSecondary
            }
            Dropdown {
                id: _xDrop
                objectName: "chartX"
                // Narrower in a short pane, rather than past its edge.
                Layout.fillWidth: true
                Layout.preferredWidth: 160
                Layout.maximumWidth: 160
                Layout.minimumWidth: 96
                model: root._cols
                onCurrentIndexChanged: root._xCol = currentIndex
            }
            Text {
                text: "Y"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
                color: Theme.textSecondary
            }
            Dropdown {
                id: _yDrop
                objectName: "chartY"
                // Narrower in a short pane, rather than past its edge.
                Layout.fillWidth: true
                Layout.preferredWidth: 160
                Layout.maximumWidth: 160
                Layout.minimumWidth: 96
                model: root._cols
                onCurrentIndexChanged: root._yCol = currentIndex
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                id: _plot
                objectName: "chartPlot"
                anchors.fill: parent
                anchors.margins: Theme.sp4
            }

            WorkProgress {
                objectName: "chartProgress"
                anchors.centerIn: parent
                z: 3
                task: _analysis.task
                verb: "Charting"
                onCancelRequested: task.cancel()
            }

            EmptyState {
                objectName: "chartXNotNumeric"
                visible: root._ready && root._type === 3 && !!root._drawn && root._drawn.xNotNumeric === true
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.sp6, 480)
                icon: Icons.chartScatter
                title: "X must be numeric"
                description: "A scatter places each row by the number in its X column; \u201C" + root._xName
                             + "\u201D holds text. Pick a numeric X, or a Bar chart for categories."
            }

            EmptyState {
                objectName: "chartEmpty"
                // Not while the default axes of many rows are worked out.
                visible: !root._ready && !root._defaultsTask.running
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.sp6, 480)
                icon: Icons.chartBar
                title: root.hasRun ? "Nothing to plot" : "Run a query to chart it"
                description: root.hasRun ? "This result has no rows. Charts plot the rows currently in view."
                                         : "Results become a chart here — pick an X and Y column above."
            }
        }
    }
}
