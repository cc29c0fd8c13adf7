pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat
import "pixelcolumns.js" as PixelColumns

// Bar series and line series over one set of categories: the bars on a left
// axis that always holds zero, the lines on a right axis fitted to them
// alone, and a legend along the top, all on one canvas. Nothing is reported.
// More categories than the plot has pixel columns are drawn as the bar chart
// and the area chart draw them: each column's highest and lowest bar, the
// line (and its dots) through each column's first, lowest, highest and last
// value, one label a column.
Item {
    id: root

    property var labels: []
    property var bars: []
    property var lines: []
    property bool showGrid: true
    property bool showLegend: true

    readonly property var _labels: ChartUtil.texts(labels)
    readonly property var _bars: ChartUtil.seriesSnapshot(bars, Theme.chartPalette)
    readonly property var _lines: ChartUtil.seriesSnapshot(lines, Theme.chartPalette.slice(4).concat(Theme.chartPalette.slice(0, 4)))
    readonly property var _barLabels: ChartUtil.legendEntries(bars, null)
    readonly property var _lineLabels: ChartUtil.legendEntries(lines, null)
    // { min, max } of each axis; a range of 0 widens to 1.
    readonly property var _left: {
        let lo = 0, hi = 0
        for (let s = 0; s < _bars.length; ++s)
            for (const v of _bars[s].values) {
                lo = Math.min(lo, v)
                hi = Math.max(hi, v)
            }
        return { min: lo, max: hi === lo ? lo + 1 : hi }
    }
    readonly property var _right: {
        let any = false, lo = 0, hi = 1
        for (let s = 0; s < _lines.length; ++s)
            for (const v of _lines[s].values) {
                if (!any) {
                    lo = hi = v
                    any = true
                }
                lo = Math.min(lo, v)
                hi = Math.max(hi, v)
            }
        return { min: lo, max: hi === lo ? lo + 1 : hi }
    }

    readonly property real _padLeft: 44
    readonly property real _padTop: 8 + (showLegend ? 22 : 0)
    readonly property real _plotW: width - 88
    readonly property real _plotH: height - _padTop - 24
    readonly property real _slotW: _labels.length > 0 ? _plotW / _labels.length : 0
    readonly property real _barW: _bars.length > 0 ? _slotW * 0.8 / _bars.length : 0

    implicitWidth: 420
    implicitHeight: 280

    onLabelsChanged: _canvas.requestPaint()
    onBarsChanged: _canvas.requestPaint()
    onLinesChanged: _canvas.requestPaint()

    function _yOf(v, axis) {
        return _padTop + _plotH - (v - axis.min) / (axis.max - axis.min) * _plotH
    }
    // Each axis's ticks at round steps inside its range, bottom to top: the
    // gridlines follow the bars' axis, the lines' axis writes its own values
    // at their heights.
    function _leftTickList() {
        return ChartUtil.ticksWithin(_left.min, _left.max)
    }
    function _rightTickList() {
        return ChartUtil.ticksWithin(_right.min, _right.max)
    }
    function _leftTicks() {
        return _leftTickList().map(t => t.text)
    }
    function _rightTicks() {
        return _rightTickList().map(t => t.text)
    }
    function _barX(i, k) {
        return _padLeft + i * _slotW + 0.1 * _slotW + k * _barW
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            // A plain script mapper: a call into the item per mark costs more
            // than the mark.
            const cTop = root._padTop, cH = root._plotH
            const yOf = (v, axis) => cTop + cH - (v - axis.min) / (axis.max - axis.min) * cH
            const labels = root._labels
            const n = labels.length
            if (n === 0)
                return
            const left = root._padLeft
            const top = root._padTop
            const pw = root._plotW
            const ph = root._plotH
            const bottom = top + ph
            const hasLines = root._lines.length > 0
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            if (root.showGrid) {
                ctx.lineWidth = 0.7
                ctx.strokeStyle = Theme.border
                ctx.fillStyle = Theme.textDisabled
                ctx.textAlign = "right"
                for (const t of root._leftTickList()) {
                    const y = root._yOf(t.value, root._left)
                    ctx.beginPath()
                    ctx.moveTo(left, y)
                    ctx.lineTo(left + pw, y)
                    ctx.stroke()
                    ctx.fillText(t.text, left - 4, y + 4)
                }
                if (hasLines) {
                    ctx.textAlign = "left"
                    for (const t of root._rightTickList())
                        ctx.fillText(t.text, left + pw + 4, root._yOf(t.value, root._right) + 4)
                }
            }

            ctx.lineWidth = 1
            ctx.strokeStyle = Theme.border
            ctx.beginPath()
            ctx.moveTo(left, top)
            ctx.lineTo(left, bottom)
            ctx.lineTo(left + pw, bottom)
            if (hasLines)
                ctx.lineTo(left + pw, top)
            ctx.stroke()

            const slot = root._slotW
            ChartUtil.paintLabelsAt(ctx, labels, i => left + (i + 0.5) * slot, bottom + 14, Theme.textSecondary)

            const zeroY = yOf(0, root._left)
            const bars = root._bars
            for (let k = 0; k < bars.length; ++k) {
                const vals = bars[k].values
                ctx.fillStyle = ChartUtil.alpha(bars[k].color || Theme.primary, 0.82, Theme.primary)
                const valueAt = i => i < Math.min(n, vals.length) ? vals[i] : 0
                const dense = PixelColumns.barColumns(n, pw, valueAt)
                if (dense) {
                    // More categories than pixels: each column as its
                    // highest and lowest bar, one pixel wide.
                    for (let c = 0; c < dense.hi.length; ++c) {
                        for (const i of [dense.hi[c], dense.lo[c]]) {
                            if (i < 0 || i >= vals.length)
                                continue
                            const y = yOf(vals[i], root._left)
                            ctx.fillRect(left + c, Math.min(y, zeroY), 1, Math.abs(zeroY - y))
                        }
                    }
                    continue
                }
                for (let i = 0; i < Math.min(n, vals.length); ++i) {
                    const y = yOf(vals[i], root._left)
                    ctx.fillRect(root._barX(i, k), Math.min(y, zeroY), root._barW, Math.abs(zeroY - y))
                }
            }

            const lines = root._lines
            const cols = Math.max(1, Math.ceil(pw))
            const colOf = i => Math.min(cols - 1, Math.floor((i + 0.5) * slot / pw * cols))
            for (let s = 0; s < lines.length; ++s) {
                const vals = lines[s].values
                const m = Math.min(n, vals.length)
                const picked = PixelColumns.indexesBy(m, cols, colOf, i => vals[i])
                const col = lines[s].color || Theme.success
                ctx.lineWidth = 2
                // Round joins, as the area chart's (no mitres off sharp corners).
                ctx.lineJoin = "round"
                ctx.strokeStyle = col
                ctx.beginPath()
                for (let j = 0; j < picked.length; ++j) {
                    const i = picked[j]
                    const x = left + (i + 0.5) * slot
                    const y = yOf(vals[i], root._right)
                    if (j === 0)
                        ctx.moveTo(x, y)
                    else
                        ctx.lineTo(x, y)
                }
                ctx.stroke()
                ctx.fillStyle = col
                ctx.strokeStyle = Theme.surface
                ctx.lineWidth = 1.5
                for (let j = 0; j < picked.length; ++j) {
                    const i = picked[j]
                    ctx.beginPath()
                    ctx.arc(left + (i + 0.5) * slot, yOf(vals[i], root._right), 3.5, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.stroke()
                }
            }

            if (root.showLegend) {
                ctx.textAlign = "left"
                let x = 44
                const entry = (label, col, isBar) => {
                    ctx.fillStyle = col
                    if (isBar) {
                        ctx.fillRect(x, 3, 12, 12)
                    } else {
                        ctx.strokeStyle = col
                        ctx.lineWidth = 2
                        ctx.beginPath()
                        ctx.moveTo(x, 9)
                        ctx.lineTo(x + 12, 9)
                        ctx.stroke()
                        ctx.beginPath()
                        ctx.arc(x + 6, 9, 2.5, 0, 2 * Math.PI)
                        ctx.fill()
                    }
                    ctx.fillStyle = Theme.textSecondary
                    ctx.fillText(label, x + 16, 12)
                    x += ctx.measureText(label).width + 36
                }
                for (let k = 0; k < bars.length; ++k)
                    entry(root._barLabels[k].label, bars[k].color || Theme.primary, true)
                for (let s = 0; s < lines.length; ++s)
                    entry(root._lineLabels[s].label, lines[s].color || Theme.success, false)
            }
        }
    }
}
