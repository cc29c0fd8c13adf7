pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "pixelcolumns.js" as PixelColumns

// Series of (x, y) points as translucent dots on two axes fitted to the
// data, with gridlines and ticks at round steps, axis titles and a legend
// along the top, all on one canvas. Nothing is reported. A series of more
// than `_drawCap` points draws the first point of each cell of a pixel grid
// (1 px, then 2 px, 4 px ... until no more than the cap remain), and a point
// larger than that one: dots in one cell cover the same pixels.
Item {
    id: root

    property var series: []
    property string xLabel: ""
    property string yLabel: ""
    property bool showGrid: true
    property bool showLegend: true
    property real defaultPointSize: 8

    // The points as assigned: { color, label, points: [{ x, y, size }] }.
    readonly property var _data: {
        const out = []
        const list = series || []
        for (let s = 0; s < list.length; ++s) {
            const m = list[s] || {}
            const src = m.points || []
            const pts = new Array(src.length)
            for (let i = 0; i < src.length; ++i) {
                const p = src[i] || {}
                pts[i] = { x: Number(p.x), y: Number(p.y), size: p.size ? Number(p.size) : 0 }
            }
            out.push({ color: m.color ? ChartUtil.color(m.color, null) : null,
                       label: (m.label === undefined || m.label === null) ? "" : String(m.label), points: pts })
        }
        return out
    }
    // { xMin, xMax, yMin, yMax }, null without points: a tenth of each range
    // on either side, or 1 for a range of 0.
    readonly property var _range: {
        let any = false
        let x0 = 0, x1 = 0, y0 = 0, y1 = 0
        for (let s = 0; s < _data.length; ++s) {
            const pts = _data[s].points
            for (let i = 0; i < pts.length; ++i) {
                const p = pts[i]
                if (!any) {
                    x0 = x1 = p.x
                    y0 = y1 = p.y
                    any = true
                    continue
                }
                x0 = Math.min(x0, p.x); x1 = Math.max(x1, p.x)
                y0 = Math.min(y0, p.y); y1 = Math.max(y1, p.y)
            }
        }
        if (!any)
            return null
        const mx = x1 - x0 === 0 ? 1 : (x1 - x0) / 10
        const my = y1 - y0 === 0 ? 1 : (y1 - y0) / 10
        return { xMin: x0 - mx, xMax: x1 + mx, yMin: y0 - my, yMax: y1 + my }
    }

    readonly property int _drawCap: 10000

    readonly property real _padLeft: 44
    readonly property real _padTop: 12 + (showLegend ? 22 : 0)
    readonly property real _padBottom: xLabel !== "" ? 40 : 24
    readonly property real _plotW: width - 60
    readonly property real _plotH: height - _padTop - _padBottom

    implicitWidth: 400
    implicitHeight: 280

    onSeriesChanged: _canvas.requestPaint()

    function _xOf(x) {
        return _padLeft + (x - _range.xMin) / (_range.xMax - _range.xMin) * _plotW
    }
    function _yOf(y) {
        return _padTop + _plotH - (y - _range.yMin) / (_range.yMax - _range.yMin) * _plotH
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
            const r = root._range
            if (root._data.length === 0 || r === null)
                return
            // Plain script mappers: a call into the item per point costs more
            // than the point.
            const sx0 = r.xMin, sxSpan = r.xMax - r.xMin, sy0 = r.yMin, sySpan = r.yMax - r.yMin
            const sLeft = root._padLeft, sW = root._plotW, sTop = root._padTop, sH = root._plotH
            const xOf = x => sLeft + (x - sx0) / sxSpan * sW
            const yOf = y => sTop + sH - (y - sy0) / sySpan * sH
            const left = root._padLeft
            const top = root._padTop
            const pw = root._plotW
            const ph = root._plotH
            const bottom = top + ph
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            if (root.showGrid) {
                ctx.lineWidth = 0.8
                ctx.strokeStyle = Theme.border
                ctx.fillStyle = Theme.textDisabled
                ctx.textAlign = "center"
                for (const t of root._ticks(r.xMin, r.xMax)) {
                    const x = xOf(t.value)
                    ctx.beginPath()
                    ctx.moveTo(x, top)
                    ctx.lineTo(x, bottom)
                    ctx.stroke()
                    ctx.fillText(t.text, x, bottom + 14)
                }
                ctx.textAlign = "right"
                for (const t of root._ticks(r.yMin, r.yMax)) {
                    const y = yOf(t.value)
                    ctx.beginPath()
                    ctx.moveTo(left, y)
                    ctx.lineTo(left + pw, y)
                    ctx.stroke()
                    ctx.fillText(t.text, left - 4, y + 4)
                }
            }

            ctx.lineWidth = 1
            ctx.strokeStyle = Theme.border
            ctx.beginPath()
            ctx.moveTo(left, top)
            ctx.lineTo(left, bottom)
            ctx.lineTo(left + pw, bottom)
            ctx.stroke()

            ctx.font = ChartUtil.font(11, Theme.fontFamily)
            ctx.fillStyle = Theme.textSecondary
            ctx.textAlign = "center"
            if (root.xLabel !== "")
                ctx.fillText(root.xLabel, left + pw / 2, height - 4)
            if (root.yLabel !== "") {
                ctx.save()
                ctx.translate(12, top + ph / 2)
                ctx.rotate(-Math.PI / 2)
                ctx.fillText(root.yLabel, 0, 0)
                ctx.restore()
            }

            const data = root._data
            if (root.showLegend) {
                ctx.font = ChartUtil.font(10, Theme.fontFamily)
                ctx.textAlign = "left"
                let x = 44
                for (let s = 0; s < data.length; ++s) {
                    ctx.fillStyle = data[s].color || ChartUtil.fallbackAt(Theme.chartPalette, s)
                    ctx.beginPath()
                    ctx.arc(x + 5, 10, 5, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.fillStyle = Theme.textSecondary
                    ctx.fillText(data[s].label, x + 14, 14)
                    x += ctx.measureText(data[s].label).width + 30
                }
            }

            ctx.lineWidth = 1
            for (let s = 0; s < data.length; ++s) {
                const col = data[s].color || ChartUtil.fallbackAt(Theme.chartPalette, s)
                ctx.fillStyle = ChartUtil.alpha(col, 0.75, Theme.primary)
                ctx.strokeStyle = col
                const pts = data[s].points
                const dflt = root.defaultPointSize
                const drawn = PixelColumns.sample(pts.length, pw, ph, i => xOf(pts[i].x) - sLeft, i => yOf(pts[i].y) - sTop,
                                                  i => pts[i].size || dflt, root._drawCap)
                for (let k = 0; k < drawn.length; ++k) {
                    const p = pts[drawn[k]]
                    const rad = (p.size || dflt) / 2
                    if (!(rad >= 0))
                        continue
                    ctx.beginPath()
                    ctx.arc(xOf(p.x), yOf(p.y), rad, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.stroke()
                }
            }
        }
    }
}
