pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "chartutil.js" as ChartUtil
import "pixelcolumns.js" as PixelColumns

// Points as translucent circles whose radius in pixels is their third value,
// on two axes that always hold zero, with gridlines, labels on both axes, a
// title under the horizontal one and a legend row. Nothing is reported. A
// series of more than `_drawCap` bubbles draws the first of each cell of a
// pixel grid (1 px, then 2 px, 4 px ... until no more than the cap remain),
// and a bubble larger than the one kept in its cell as well.
Item {
    id: root

    property var series: []
    property string xLabel: ""
    // Reserves room under the plot; no title is drawn for it.
    property string yLabel: ""
    property bool showLegend: true
    property real fillOpacity: 0.5

    // As assigned: { color, points: [{ x, y, r }] }, r null when missing.
    readonly property var _data: {
        const out = []
        const list = series || []
        for (let s = 0; s < list.length; ++s) {
            const m = list[s] || {}
            const src = m.points || []
            const pts = new Array(src.length)
            for (let i = 0; i < src.length; ++i) {
                const p = src[i] || {}
                pts[i] = { x: ChartUtil.num(p.x), y: ChartUtil.num(p.y),
                           r: (p.r === undefined || p.r === null) ? null : Number(p.r) }
            }
            const f = ChartUtil.fallbackAt(Theme.chartPalette, s)
            out.push({ color: (m.color === undefined || m.color === null) ? f : ChartUtil.color(m.color, f), points: pts })
        }
        return out
    }
    // x widened by each radius as if in data units; y not.
    readonly property var _ranges: {
        let x0 = 0, x1 = 1, y0 = 0, y1 = 1
        for (const s of _data)
            for (const p of s.points) {
                const r = p.r === null ? 0 : p.r
                x0 = Math.min(x0, p.x - r)
                x1 = Math.max(x1, p.x + r)
                y0 = Math.min(y0, p.y)
                y1 = Math.max(y1, p.y)
            }
        return { xMin: x0, xMax: x1, yMin: y0, yMax: y1 }
    }
    readonly property real _xMin: _ranges.xMin
    readonly property real _xMax: _ranges.xMax
    readonly property real _yMin: _ranges.yMin
    readonly property real _yMax: _ranges.yMax

    readonly property real _padLeft: 48
    readonly property real _padTop: 16
    readonly property real _padBottom: (yLabel !== "" ? 40 : 28) + (showLegend && series.length > 0 ? 24 : 0)
    readonly property real _plotW: width - 64
    readonly property real _plotH: height - _padTop - _padBottom

    implicitWidth: 400
    implicitHeight: 300

    // Bubbles a series draws at most.
    readonly property int _drawCap: 10000

    onSeriesChanged: _canvas.requestPaint()

    function _xOf(x) {
        return _padLeft + (x - _xMin) / (_xMax - _xMin) * _plotW
    }
    function _yOf(y) {
        return _padTop + _plotH - (y - _yMin) / (_yMax - _yMin) * _plotH
    }
    // The ticks of one axis at round steps inside its range: [{ value, text }].
    function _ticks(lo, hi) {
        return ChartUtil.ticksWithin(lo, hi)
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            // Plain script mappers: a call into the item per bubble costs more
            // than the bubble.
            const bx0 = root._xMin, bxSpan = root._xMax - root._xMin, by0 = root._yMin, bySpan = root._yMax - root._yMin
            const xOf = x => root._padLeft + (x - bx0) / bxSpan * root._plotW
            const bTop = root._padTop, bH = root._plotH
            const yOf = y => bTop + bH - (y - by0) / bySpan * bH
            const left = root._padLeft
            const pw = root._plotW
            const ph = root._plotH
            const bottom = root._padTop + ph
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            ctx.lineWidth = 1
            ctx.strokeStyle = Theme.border
            ctx.fillStyle = Theme.textDisabled
            ctx.textAlign = "right"
            for (const t of root._ticks(root._yMin, root._yMax)) {
                const y = yOf(t.value)
                ctx.beginPath()
                ctx.moveTo(left, y)
                ctx.lineTo(left + pw, y)
                ctx.stroke()
                ctx.fillText(t.text, left - 4, y + 4)
            }
            ctx.textAlign = "center"
            for (const t of root._ticks(root._xMin, root._xMax))
                ctx.fillText(t.text, xOf(t.value), bottom + 14)

            if (root.xLabel !== "") {
                ctx.fillStyle = Theme.textSecondary
                ctx.fillText(root.xLabel, left + pw / 2, height - (root.showLegend ? 28 : 4))
            }

            ctx.lineWidth = 1.5
            for (const s of root._data) {
                const col = s.color || Theme.primary
                ctx.fillStyle = ChartUtil.alpha(col, root.fillOpacity, Theme.primary)
                ctx.strokeStyle = col
                const pts = s.points
                const radius = p => p.r === null ? 6 : p.r
                const drawn = PixelColumns.sample(pts.length, pw, ph, i => xOf(pts[i].x) - left,
                                                  i => yOf(pts[i].y) - root._padTop, i => 2 * radius(pts[i]), root._drawCap)
                for (let k = 0; k < drawn.length; ++k) {
                    const p = pts[drawn[k]]
                    const r = radius(p)
                    // A negative radius throws; it has nothing to draw.
                    if (!(r >= 0))
                        continue
                    ctx.beginPath()
                    ctx.arc(xOf(p.x), yOf(p.y), r, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.stroke()
                }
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
