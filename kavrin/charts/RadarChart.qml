pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import Kavrin.Private
import "chartutil.js" as ChartUtil

// A spider chart: a spoke per dimension, clockwise from the top, and per
// series a translucent polygon through its values as fractions of the
// spokes, over concentric grid polygons, with a legend row below.
Item {
    id: root

    property var axes: []
    property var series: []
    property int gridLines: 4
    property bool showLegend: true

    readonly property bool _legendShown: ChartUtil.legendShown(showLegend, series)
    readonly property real _cx: width / 2
    readonly property real _cy: _legendShown ? (height - 24) / 2 : height / 2
    readonly property real _r: Math.min(_cx, _cy) - 32

    implicitWidth: 300
    implicitHeight: 300

    onAxesChanged: _canvas.requestPaint()
    onSeriesChanged: _canvas.requestPaint()

    // The point of axis a of n at fraction f of the spoke.
    function _point(a, n, f) {
        const angle = (a / n * 360 - 90) * Math.PI / 180
        return { x: _cx + Math.cos(angle) * f * _r, y: _cy + Math.sin(angle) * f * _r }
    }

    // The polygons drawn for the series: [{ index, color, points }], a
    // series with fewer values than axes left out; values clamped to 0..1.
    function _polygons() {
        const n = (axes || []).length
        const out = []
        const list = series || []
        for (let s = 0; s < list.length; ++s) {
            const m = list[s] || {}
            const vals = (m.values === undefined || m.values === null) ? [] : m.values
            if (vals.length < n)
                continue
            const pts = []
            for (let a = 0; a < n; ++a)
                pts.push(_point(a, n, Math.min(1, Math.max(0, ChartUtil.num(vals[a])))))
            out.push({ index: s, color: (m.color === undefined || m.color === null) ? ChartUtil.fallbackAt(Theme.chartPalette, s) : ChartUtil.color(m.color, Theme.primary),
                       points: pts })
        }
        return out
    }

    function _path(ctx, pts) {
        ctx.beginPath()
        ctx.moveTo(pts[0].x, pts[0].y)
        for (let i = 1; i < pts.length; ++i)
            ctx.lineTo(pts[i].x, pts[i].y)
        ctx.closePath()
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
            const n = (root.axes || []).length
            // Too small for its margins: no spokes to draw along.
            if (n < 3 || !(root._r > 0))
                return
            ctx.lineWidth = 1
            ctx.strokeStyle = Theme.border
            for (let g = 1; g <= root.gridLines; ++g) {
                const ring = []
                for (let a = 0; a < n; ++a)
                    ring.push(root._point(a, n, g / root.gridLines))
                root._path(ctx, ring)
                ctx.stroke()
            }
            ctx.beginPath()
            for (let a = 0; a < n; ++a) {
                const p = root._point(a, n, 1)
                ctx.moveTo(root._cx, root._cy)
                ctx.lineTo(p.x, p.y)
            }
            ctx.stroke()
            const names = ChartUtil.texts(root.axes)
            ctx.font = ChartUtil.font(Theme.textXs, Theme.fontFamily)
            ctx.fillStyle = Theme.textSecondary
            ctx.textAlign = "center"
            ctx.textBaseline = "middle"
            for (let a = 0; a < n; ++a) {
                const p = root._point(a, n, 1.18)
                ctx.fillText(names[a], p.x, p.y)
            }
            ctx.textBaseline = "alphabetic"
            for (const poly of root._polygons()) {
                root._path(ctx, poly.points)
                ctx.fillStyle = ChartUtil.alpha(poly.color, 0.18, Theme.primary)
                ctx.fill()
                ctx.lineWidth = 2
                ctx.strokeStyle = poly.color
                ctx.stroke()
                ctx.fillStyle = poly.color
                for (const p of poly.points) {
                    ctx.beginPath()
                    ctx.arc(p.x, p.y, 3.5, 0, 2 * Math.PI)
                    ctx.fill()
                }
            }
        }
    }

    ChartLegend {
        id: _legend
        objectName: "_legend"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root._legendShown
        series: root.series
        swatchRadius: 2
    }
}
