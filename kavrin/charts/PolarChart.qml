pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil

// A wind rose: a sector per label, clockwise from the top, and in each a
// stack of wedges outward from the centre, one per series, as deep as its
// value's share of the largest stack. Grid rings, names and a legend line
// on the same canvas. Nothing is reported.
Item {
    id: root

    property var labels: []
    property var series: []
    property bool showLegend: true
    property bool showLabels: true

    implicitWidth: 300
    implicitHeight: 300

    onLabelsChanged: _canvas.requestPaint()
    onSeriesChanged: _canvas.requestPaint()

    // A missing or false-like key takes its default; a missing, NaN or
    // negative value counts 0 (a negative one would shrink the stack).
    function _valueOf(vals, s) {
        const v = Number(vals[s])
        return (vals[s] === null || vals[s] === undefined || isNaN(v) || v < 0) ? 0 : v
    }

    // Everything one paint draws, or null for a blank canvas: { cx, cy, R,
    // step, max, wedges: [{ series, sector, r0, r1, from, to, color }] }.
    function _layout() {
        const n = (labels || []).length
        const list = series || []
        if (n === 0 || list.length === 0)
            return null
        const band = showLegend ? 24 : 0
        const cx = width / 2, cy = (height - band) / 2
        const R = Math.min(cx, cy) - 26
        const totals = new Array(n).fill(0)
        for (const m of list) {
            const vals = (m && m.values) ? m.values : []
            for (let s = 0; s < n; ++s)
                totals[s] += _valueOf(vals, s)
        }
        let M = 0
        for (const t of totals)
            M = Math.max(M, t)
        if (!(M > 0))
            return null
        const step = 2 * Math.PI / n
        const running = new Array(n).fill(0)
        const wedges = []
        for (let k = 0; k < list.length; ++k) {
            const m = list[k] || {}
            const vals = m.values ? m.values : []
            const color = m.color ? ChartUtil.color(m.color, Theme.primary) : ChartUtil.fallbackAt(Theme.chartPalette, k)
            for (let s = 0; s < n; ++s) {
                const r0 = running[s]
                const r1 = r0 + _valueOf(vals, s) / M * R
                const mid = -Math.PI / 2 + s * step
                wedges.push({ series: k, sector: s, r0: r0, r1: r1, from: mid - 0.48 * step, to: mid + 0.48 * step, color: color })
                running[s] = r1
            }
        }
        return { cx: cx, cy: cy, R: R, step: step, max: M, wedges: wedges }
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
            const lay = root._layout()
            // Too small for its margins: arc() would throw for the radius.
            if (!lay || !(lay.R > 0))
                return
            const cx = lay.cx, cy = lay.cy, R = lay.R
            const n = root.labels.length
            ctx.lineWidth = 0.6
            ctx.strokeStyle = Theme.border
            for (let i = 1; i <= 4; ++i) {
                ctx.beginPath()
                ctx.arc(cx, cy, R * i / 4, 0, 2 * Math.PI)
                ctx.stroke()
            }
            ctx.beginPath()
            for (let s = 0; s < n; ++s) {
                const a = -Math.PI / 2 + s * lay.step
                ctx.moveTo(cx, cy)
                ctx.lineTo(cx + Math.cos(a) * R, cy + Math.sin(a) * R)
            }
            ctx.stroke()
            for (const w of lay.wedges) {
                if (w.r1 <= w.r0)
                    continue
                ctx.fillStyle = ChartUtil.alpha(w.color, 0.72, Theme.primary)
                ctx.beginPath()
                if (w.r0 === 0) {
                    ctx.moveTo(cx, cy)
                    ctx.arc(cx, cy, w.r1, w.from, w.to, false)
                } else {
                    // A ring segment: the outer arc, then the inner one back.
                    ctx.arc(cx, cy, w.r1, w.from, w.to, false)
                    ctx.arc(cx, cy, w.r0, w.to, w.from, true)
                }
                ctx.closePath()
                ctx.fill()
            }
            if (root.showLabels) {
                const names = ChartUtil.texts(root.labels)
                ctx.font = ChartUtil.font(11, Theme.fontFamily)
                ctx.fillStyle = Theme.textSecondary
                ctx.textAlign = "center"
                for (let s = 0; s < n; ++s) {
                    const a = -Math.PI / 2 + s * lay.step
                    ctx.fillText(names[s], cx + Math.cos(a) * (R + 16), cy + Math.sin(a) * (R + 16) + 4)
                }
            }
            if (root.showLegend) {
                ctx.font = ChartUtil.font(10, Theme.fontFamily)
                ctx.textAlign = "left"
                const y = height - 20
                let x = 8
                for (let k = 0; k < root.series.length; ++k) {
                    const m = root.series[k]
                    ctx.fillStyle = (m && m.color) ? ChartUtil.color(m.color, Theme.primary) : ChartUtil.fallbackAt(Theme.chartPalette, k)
                    ctx.fillRect(x, y + 2, 10, 10)
                    ctx.fillStyle = Theme.textSecondary
                    ctx.fillText((m && m.label) ? String(m.label) : "", x + 14, y + 11)
                    x += 80
                }
            }
        }
    }
}
