pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// An open-high-low-close chart: per period a wick from low to high and a
// body between open and close coloured by direction, over five value grid
// lines, with an optional date under each candle. Nothing is reported.
Item {
    id: root

    property var candles: []
    property color upColor: "#26a641"
    property color downColor: "#f85149"
    property bool showDates: true
    property int candleGap: 4

    // The scale: lowest low × 0.99 to highest high × 1.01; absent prices
    // count 0, except that a first candle without a high counts 1.
    readonly property real _minV: {
        const list = candles || []
        if (list.length === 0)
            return 0
        let m = Infinity
        for (const c of list)
            m = Math.min(m, ChartUtil.num(c ? c.low : 0))
        return m * 0.99
    }
    readonly property real _maxV: {
        const list = candles || []
        if (list.length === 0)
            return 1
        let m = -Infinity
        for (let i = 0; i < list.length; ++i) {
            const h = list[i] ? list[i].high : undefined
            m = Math.max(m, (h === undefined || h === null) ? (i === 0 ? 1 : 0) : Number(h))
        }
        return m * 1.01
    }

    implicitWidth: 400
    implicitHeight: 240

    onCandlesChanged: _canvas.requestPaint()

    // Everything a paint draws, in canvas coordinates.
    function _layout() {
        const list = candles || []
        const top = 12
        const plotW = width - 52
        const plotH = height - top - (showDates ? 28 : 12)
        const range = _maxV - _minV
        const yOf = v => top + plotH - (v - _minV) / range * plotH
        // Gridlines at round steps inside the scale, bottom to top.
        const grid = ChartUtil.ticksWithin(_minV, _maxV).map(t => ({ y: yOf(t.value), text: t.text }))
        const slot = plotW / list.length
        const bodyW = slot - candleGap
        const out = []
        for (let i = 0; i < list.length; ++i) {
            const m = list[i] || {}
            const o = ChartUtil.num(m.open), h = ChartUtil.num(m.high)
            const l = ChartUtil.num(m.low), c = ChartUtil.num(m.close)
            const yTop = yOf(Math.max(o, c))
            const d = m.date
            out.push({
                cx: 40 + i * slot + slot / 2, bodyW: bodyW,
                yHigh: yOf(h), yLow: yOf(l), yTop: yTop,
                bodyH: Math.max(1, yOf(Math.min(o, c)) - yTop),
                color: c >= o ? upColor : downColor,
                text: (showDates && d !== undefined && d !== null && String(d) !== "") ? String(d) : null
            })
        }
        return { grid: grid, candles: out }
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            if (!root.candles || root.candles.length === 0)
                return
            ChartUtil.paintOhlc(ctx, root._layout(), {
                gridWidth: 1, gridColor: Theme.border, gridLeft: 40, gridRight: width - 12,
                valueColor: Theme.textSecondary, valueFont: ChartUtil.font(10, Theme.fontFamily),
                valueRight: 36, valueDrop: 4, wickWidth: 1,
                labelFont: ChartUtil.font(10, Theme.fontFamily), labelColor: Theme.textDisabled,
                labelBaseline: height - 6
            })
        }
    }
}
