pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// An open-high-low-close chart scaled tight to its prices, with a label
// under each candle and bodies a share of their slot. Prices are used as
// they come. Nothing is reported.
Item {
    id: root

    property var candles: []
    property color upColor: Theme.success
    property color downColor: Theme.error
    property bool showLabels: true

    implicitWidth: 400
    implicitHeight: 260

    onCandlesChanged: _canvas.requestPaint()

    // The price labels stand right-aligned in a left gutter as wide as the
    // widest of them, so that no digit is cut at the edge ("18" for 118).
    TextMetrics {
        id: _valueMetrics
        font.family: Theme.fontFamily
        font.pixelSize: 9
    }

    function _gutter(texts) {
        let w = 0
        for (const t of texts) {
            _valueMetrics.text = t
            w = Math.max(w, _valueMetrics.advanceWidth)
        }
        return Math.max(10, Math.ceil(w) + 8)
    }

    // Everything a paint draws, in canvas coordinates; the scale runs from
    // the lowest low to the highest high, one unit when they are equal.
    function _layout() {
        const list = candles || []
        const top = 16
        const plotH = height - top - (showLabels ? 28 : 10)
        let lo = list[0].low, hi = list[0].high
        for (let i = 1; i < list.length; ++i) {
            if (list[i].low < lo)
                lo = list[i].low
            if (list[i].high > hi)
                hi = list[i].high
        }
        if (hi === lo)
            hi = lo + 1
        const range = hi - lo
        const yOf = v => top + plotH - (v - lo) / range * plotH
        // Gridlines at round steps inside the scale, top to bottom.
        const grid = ChartUtil.ticksWithin(lo, hi).reverse().map(t => ({ y: yOf(t.value), text: t.text }))
        const left = _gutter(grid.map(g => g.text))
        const plotW = width - left - 10
        const slot = plotW / list.length
        const bodyW = Math.max(4, slot * 0.55)
        const out = []
        for (let i = 0; i < list.length; ++i) {
            const m = list[i]
            const up = m.close >= m.open
            const yTop = yOf(Math.max(m.open, m.close))
            out.push({
                cx: left + i * slot + slot / 2, bodyW: bodyW,
                yHigh: yOf(m.high), yLow: yOf(m.low), yTop: yTop,
                bodyH: Math.max(2, yOf(Math.min(m.open, m.close)) - yTop),
                color: up ? upColor : downColor,
                text: (showLabels && m.label) ? String(m.label) : null
            })
        }
        return { lo: lo, hi: hi, slot: slot, left: left, grid: grid, candles: out }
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
            const layout = root._layout()
            ChartUtil.paintOhlc(ctx, layout, {
                gridWidth: 0.6, gridColor: Theme.border, gridLeft: layout.left, gridRight: width - 10,
                valueColor: Theme.textDisabled, valueFont: ChartUtil.font(9, Theme.fontFamily),
                valueRight: layout.left - 4, valueDrop: 3, wickWidth: 1.5,
                labelFont: ChartUtil.font(9, Theme.fontFamily), labelColor: Theme.textDisabled,
                labelBaseline: height - 8
            })
        }
    }
}
