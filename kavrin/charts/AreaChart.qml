pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "chartutil.js" as ChartUtil
import "pixelcolumns.js" as PixelColumns

// Lines over evenly spaced points, each with the area down to the zero line
// tinted at `fillOpacity` (0 gives a plain line chart), over the bar chart's
// 1-2-5 gridlines. Series overlap in list order; nothing is reported. A
// series longer than the plot is wide is drawn through four points a pixel
// column (first, lowest, highest, last), which covers the same pixels.
Item {
    id: root

    property var series: []
    property var xLabels: []
    property bool showLegend: true
    property bool showGrid: true
    property real fillOpacity: 0.25
    // Declared for hosts; lines are straight segments.
    property bool smooth: true

    readonly property var _data: ChartUtil.seriesSnapshot(series, Theme.chartPalette)
    readonly property var _labels: ChartUtil.texts(xLabels)
    readonly property var _axis: ChartUtil.valueAxis(_data)

    readonly property real _yPeak: _axis.peak
    readonly property bool _yWhole: _axis.whole
    readonly property real _yStep: _axis.step
    readonly property real _yMin: _axis.bottom
    readonly property real _yMax: _axis.max
    readonly property int _yLines: _axis.lines
    readonly property int _yDec: _axis.dec

    readonly property real _padLeft: ChartUtil.valueGutter(_axis, _gridMetrics, 44)
    FontMetrics {
        id: _gridMetrics
        font.family: Theme.fontFamily
        font.pixelSize: 10
    }
    readonly property real _padTop: 12
    readonly property real _padBottom: (_labels.length > 0 ? 28 : 12)
        + (showLegend && series.length > 0 ? 22 : 0)
    readonly property real _plotW: width - 60
    readonly property real _plotH: height - _padTop - _padBottom

    implicitWidth: 400
    implicitHeight: 240

    onSeriesChanged: _canvas.requestPaint()
    onXLabelsChanged: _canvas.requestPaint()
    onFillOpacityChanged: _canvas.requestPaint()

    function _yOf(v) {
        return _padTop + _plotH - (v - _yMin) / (_yMax - _yMin) * _plotH
    }

    // Item i of n: the first on the plot's left edge, the last on its right.
    function _xOf(i, n) {
        return _padLeft + (n > 1 ? i / (n - 1) * _plotW : 0)
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            // Plain script mappers: a call into the item per point costs more
            // than the drawing of a 10,000-point line.
            const yTop = root._padTop, yH = root._plotH, yMin = root._yMin, ySpan = root._yMax - root._yMin
            const xLeft = root._padLeft, xW = root._plotW
            const yOf = v => yTop + yH - (v - yMin) / ySpan * yH
            const xOf = (i, n) => xLeft + (n > 1 ? i / (n - 1) * xW : 0)
            const left = root._padLeft
            const plotBottom = root._padTop + root._plotH
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            if (root.showGrid)
                ChartUtil.paintValueGrid(ctx, root._axis, left, root._plotW, yOf, Theme.border, Theme.textDisabled)

            const nLabels = root._labels.length
            ChartUtil.paintLabelsAt(ctx, root._labels, i => xOf(i, nLabels), plotBottom + 16, Theme.textDisabled)

            // The fill closes along the zero line, so losses tint upward to it.
            const zeroY = yOf(0)
            const data = root._data
            for (let s = 0; s < data.length; ++s) {
                const vals = data[s].values
                const n = vals.length
                if (n < 2)
                    continue
                const col = data[s].color || Theme.primary
                ctx.beginPath()
                PixelColumns.trace(ctx, vals, xW, xOf, yOf, false)
                ctx.lineTo(xOf(n - 1, n), zeroY)
                ctx.lineTo(xOf(0, n), zeroY)
                ctx.closePath()
                ctx.fillStyle = ChartUtil.alpha(col, root.fillOpacity, Theme.primary)
                ctx.fill()

                ctx.beginPath()
                PixelColumns.trace(ctx, vals, xW, xOf, yOf, false)
                ctx.lineWidth = 2
                // Round joins: the sharp corners of a dense series would
                // otherwise stick out as mitres, and differently for the
                // points kept than for all of them.
                ctx.lineJoin = "round"
                ctx.strokeStyle = col
                ctx.stroke()
            }
        }
    }

    ChartLegend {
        id: _legend
        objectName: "_legend"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: ChartUtil.legendShown(root.showLegend, root.series)
        series: root.series
        swatchRadius: 5
    }
}
