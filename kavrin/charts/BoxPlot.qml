pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil

// Box-and-whisker plots side by side on one value axis: quartile box,
// median line, whiskers to the fences of 1.5 interquartile ranges, the
// values beyond as dots, the mean as a diamond. Nothing is reported.
Item {
    id: root

    property var series: []
    property bool showMean: true
    property bool showGrid: true

    // The sideways shift of an outlier dot, drawn anew on every paint.
    property var _jitter: function () { return Math.random() * 6 - 3 }

    // Statistics per series, worked out once per assignment of `series`.
    readonly property var _allStats: {
        const list = series || []
        const out = []
        for (const s of list)
            out.push(_stats(s ? s.values : null))
        return out
    }

    implicitWidth: 360
    implicitHeight: 240

    onSeriesChanged: _canvas.requestPaint()

    // Quartiles by position in a numerically sorted copy, no interpolation.
    function _stats(values) {
        if (!values || values.length === 0)
            return null
        const s = values.slice().sort((a, b) => a - b)
        const n = s.length
        const q1 = s[Math.floor(n * 0.25)]
        const q3 = s[Math.floor(n * 0.75)]
        const median = (n % 2 === 1) ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2
        let sum = 0
        for (const v of s)
            sum += v
        const iqr = q3 - q1
        const lowFence = q1 - 1.5 * iqr
        const highFence = q3 + 1.5 * iqr
        let wlo = undefined, whi = undefined
        const outliers = []
        for (const v of s) {
            if (v < lowFence || v > highFence) {
                outliers.push(v)
                continue
            }
            if (wlo === undefined)
                wlo = v
            whi = v
        }
        return { q1: q1, q3: q3, median: median, mean: sum / n, lowFence: lowFence, highFence: highFence,
                 wlo: wlo, whi: whi, min: s[0], max: s[n - 1], outliers: outliers }
    }

    // The value scale over the series that have statistics: padded 12 %,
    // or 1 when every value is the same; null when none has any.
    function _scale() {
        let lo = Infinity, hi = -Infinity
        for (const st of _allStats) {
            if (!st)
                continue
            lo = Math.min(lo, st.min)
            hi = Math.max(hi, st.max)
        }
        if (lo === Infinity)
            return null
        let pad = (hi - lo) * 0.12
        if (pad === 0)
            pad = 1
        return { bottom: lo - pad, top: hi + pad }
    }

    function _geometry() {
        const n = (series || []).length
        const plotW = width - 60
        return { plotW: plotW, plotH: height - 40, slot: plotW / n, boxW: Math.min(44, plotW / n * 0.45),
                 cx: i => 44 + (i + 0.5) * plotW / n }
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
            const list = root.series || []
            if (list.length === 0)
                return
            const sc = root._scale()
            if (!sc)
                return
            const geo = root._geometry()
            const span = sc.top - sc.bottom
            const yOf = v => 12 + geo.plotH - (v - sc.bottom) / span * geo.plotH
            ctx.font = ChartUtil.font(10, Theme.fontFamily)
            if (root.showGrid) {
                ctx.lineWidth = 0.8
                ctx.strokeStyle = Theme.border
                ctx.fillStyle = Theme.textDisabled
                ctx.textAlign = "right"
                // Gridlines at round steps inside the scale.
                for (const t of ChartUtil.ticksWithin(sc.bottom, sc.top)) {
                    const y = yOf(t.value)
                    ctx.beginPath()
                    ctx.moveTo(44, y)
                    ctx.lineTo(44 + geo.plotW, y)
                    ctx.stroke()
                    ctx.fillText(t.text, 40, y + 4)
                }
            }
            const bw = geo.boxW
            ctx.textAlign = "center"
            for (let i = 0; i < list.length; ++i) {
                const st = root._allStats[i]
                if (!st)
                    continue
                const m = list[i] || {}
                const c = m.color ? ChartUtil.color(m.color, Theme.primary) : ChartUtil.fallbackAt(Theme.chartPalette, i)
                const cx = geo.cx(i)
                ctx.strokeStyle = c
                ctx.lineWidth = 1.5
                ctx.beginPath()
                ctx.moveTo(cx, yOf(st.whi)); ctx.lineTo(cx, yOf(st.q3))
                ctx.moveTo(cx, yOf(st.q1)); ctx.lineTo(cx, yOf(st.wlo))
                ctx.moveTo(cx - 0.3 * bw, yOf(st.whi)); ctx.lineTo(cx + 0.3 * bw, yOf(st.whi))
                ctx.moveTo(cx - 0.3 * bw, yOf(st.wlo)); ctx.lineTo(cx + 0.3 * bw, yOf(st.wlo))
                ctx.stroke()
                const yq3 = yOf(st.q3), yq1 = yOf(st.q1)
                ctx.fillStyle = ChartUtil.alpha(c, 0.2, Theme.primary)
                ctx.fillRect(cx - bw / 2, yq3, bw, yq1 - yq3)
                ctx.strokeRect(cx - bw / 2, yq3, bw, yq1 - yq3)
                ctx.lineWidth = 2.5
                ctx.beginPath()
                ctx.moveTo(cx - bw / 2, yOf(st.median)); ctx.lineTo(cx + bw / 2, yOf(st.median))
                ctx.stroke()
                if (root.showMean) {
                    const ym = yOf(st.mean)
                    ctx.fillStyle = c
                    ctx.beginPath()
                    ctx.moveTo(cx, ym - 4); ctx.lineTo(cx + 4, ym); ctx.lineTo(cx, ym + 4); ctx.lineTo(cx - 4, ym)
                    ctx.closePath()
                    ctx.fill()
                }
                ctx.fillStyle = ChartUtil.alpha(c, 0.7, Theme.primary)
                for (const v of st.outliers) {
                    ctx.beginPath()
                    ctx.arc(cx + root._jitter(), yOf(v), 3, 0, 2 * Math.PI)
                    ctx.fill()
                }
                ctx.fillStyle = Theme.textSecondary
                const label = (m.label === undefined || m.label === null) ? "" : String(m.label)
                ctx.fillText(label, cx, height - 6)
            }
        }
    }
}
