pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "chartutil.js" as ChartUtil
import "pixelcolumns.js" as PixelColumns

// Vertical bars, one group per category and one bar per series, over 1-2-5
// gridlines, with category labels and a legend row. It draws what it is
// given and reports nothing; hosts assign new arrays for every change. With
// more categories than pixel columns each column is drawn as its highest and
// lowest bar, a pixel wide (the others stand inside them), and one label.
Item {
    id: root

    property var series: []
    property var xLabels: []
    property bool showLegend: true
    property bool showGrid: true

    // The copies painted from: what was assigned, not later edits inside it.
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
    readonly property int _nCat: {
        let n = _labels.length
        for (let s = 0; s < _data.length; ++s)
            n = Math.max(n, _data[s].values.length)
        return n
    }

    readonly property real _padLeft: ChartUtil.valueGutter(_axis, _gridMetrics, 44)
    FontMetrics {
        id: _gridMetrics
        font.family: Theme.fontFamily
        font.pixelSize: 10
    }
    readonly property real _padRight: 16
    readonly property real _padTop: 12
    readonly property real _padBottom: (_labels.length > 0 ? 28 : 12)
        + (showLegend && series.length > 0 ? 22 : 0)
    readonly property real _plotW: width - _padLeft - _padRight
    readonly property real _plotH: height - _padTop - _padBottom
    readonly property real _groupW: _nCat > 0 ? _plotW / _nCat : 0
    readonly property real _slotW: _data.length > 0 ? _groupW * 0.7 / _data.length : 0
    readonly property real _barW: Math.max(1, _slotW * 0.86)

    implicitWidth: 400
    implicitHeight: 240

    onSeriesChanged: _canvas.requestPaint()
    onXLabelsChanged: _canvas.requestPaint()

    function _yOf(v) {
        return _padTop + _plotH - (v - _yMin) / (_yMax - _yMin) * _plotH
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const data = root._data
            if (root._nCat === 0 || data.length === 0 || root._plotW <= 0 || root._plotH <= 0)
                return
            // A plain script mapper: a call into the item per bar costs more
            // than the bar.
            const yTop = root._padTop, yH = root._plotH, yMin = root._yMin, ySpan = root._yMax - root._yMin
            const yOf = v => yTop + yH - (v - yMin) / ySpan * yH
            const left = root._padLeft
            const plotBottom = root._padTop + root._plotH
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            if (root.showGrid)
                ChartUtil.paintValueGrid(ctx, root._axis, left, root._plotW, yOf, Theme.border, Theme.textDisabled)

            // Bars stand on the zero line; losses hang below it.
            const zeroY = yOf(0)
            const gw = root._groupW
            const slot = root._slotW
            const bw = root._barW
            const nCat = root._nCat
            for (let s = 0; s < data.length; ++s) {
                const vals = data[s].values
                ctx.fillStyle = data[s].color || Theme.primary
                const valueAt = i => i < vals.length ? vals[i] : 0
                const dense = PixelColumns.barColumns(nCat, root._plotW, valueAt)
                if (dense) {
                    // More bars than pixels: each column as its highest bar
                    // (and its lowest, for a loss), one pixel wide.
                    for (let c = 0; c < dense.hi.length; ++c) {
                        for (const i of [dense.hi[c], dense.lo[c]]) {
                            const v = valueAt(i)
                            if (i < 0 || v === 0)
                                continue
                            const y = yOf(v)
                            ctx.fillRect(left + c, Math.min(y, zeroY), 1, Math.abs(zeroY - y))
                        }
                    }
                    continue
                }
                for (let c = 0; c < vals.length; ++c) {
                    const v = vals[c]
                    if (v === 0)
                        continue
                    const y = yOf(v)
                    const x = left + c * gw + gw * 0.15 + s * slot
                    ctx.fillRect(x, Math.min(y, zeroY), bw, Math.abs(zeroY - y))
                }
            }

            ChartUtil.paintLabelsAt(ctx, root._labels, i => left + i * gw + gw / 2, plotBottom + 16, Theme.textDisabled)
        }
    }

    ChartLegend {
        id: _legend
        objectName: "_legend"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: ChartUtil.legendShown(root.showLegend, root.series)
        series: root.series
        swatchRadius: 2
    }
}
