pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "pixelcolumns.js" as PixelColumns

// A tiny inline series for cells, cards and rows: a smooth line ending in a
// dot, the line over a tinted area, or a row of bars. No axes, labels or
// input; the host assigns a new `values` list for every change. A series
// longer than the sparkline is wide is drawn through four points a pixel
// column (first, lowest, highest, last), bars past one a column as each
// column's highest, which cover the same pixels.
Item {
    id: root

    property var values: []
    property string type: "line"
    property color color: Theme.primary
    property real strokeWidth: 1.5
    property real fillOpacity: 0.15
    property real barGap: 2

    // The list as assigned, as numbers.
    readonly property var _vals: {
        const src = values || []
        const out = new Array(src.length)
        for (let i = 0; i < src.length; ++i)
            out[i] = Number(src[i])
        return out
    }
    readonly property real _min: {
        if (_vals.length === 0)
            return 0
        let m = _vals[0]
        for (let i = 1; i < _vals.length; ++i)
            if (_vals[i] < m)
                m = _vals[i]
        return m
    }
    readonly property real _max: {
        if (_vals.length === 0)
            return 1
        let m = _vals[0]
        for (let i = 1; i < _vals.length; ++i)
            if (_vals[i] > m)
                m = _vals[i]
        return m === _min ? _min + 1 : m
    }

    implicitWidth: 80
    implicitHeight: 32

    onValuesChanged: _canvas.requestPaint()
    onTypeChanged: _canvas.requestPaint()
    onColorChanged: _canvas.requestPaint()
    onStrokeWidthChanged: _canvas.requestPaint()
    onFillOpacityChanged: _canvas.requestPaint()
    onBarGapChanged: _canvas.requestPaint()

    // Bar i of n at width w: { x, y, w, h, radius }.
    function _bar(i, n, w, h) {
        const bw = (w - (n - 1) * barGap) / n
        const bh = (_vals[i] - _min) / (_max - _min) * h
        return { x: i * (bw + barGap), y: h - bh, w: bw, h: bh, radius: Math.min(2, bw / 2, bh / 2) }
    }

    function _yOf(v, h) {
        return h - (v - _min) / (_max - _min) * h
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const vals = root._vals
            const n = vals.length
            const w = width
            const h = height
            if (n === 0 || (n < 2 && root.type !== "bar"))
                return
            if (root.type === "bar") {
                ctx.fillStyle = root.color
                // Gaps that leave the bars no width draw none of them.
                if (w - (n - 1) * root.barGap <= 0)
                    return
                const dense = PixelColumns.barColumns(n, w, i => vals[i])
                if (dense) {
                    // More bars than pixels: those of a column stand inside
                    // its highest, all on the floor.
                    for (let c = 0; c < dense.hi.length; ++c) {
                        const i = dense.hi[c]
                        const bh = i < 0 ? 0 : (vals[i] - root._min) / (root._max - root._min) * h
                        if (bh > 0)
                            ctx.fillRect(c, h - bh, 1, bh)
                    }
                    return
                }
                for (let i = 0; i < n; ++i) {
                    const b = root._bar(i, n, w, h)
                    // A negative radius throws, a negative size draws nothing.
                    if (b.w <= 0 || b.h <= 0)
                        continue
                    ctx.beginPath()
                    ctx.roundedRect(b.x, b.y, b.w, b.h, b.radius, b.radius)
                    ctx.fill()
                }
                return
            }
            const picked = PixelColumns.indexes(n, w, i => vals[i])
            const m = picked.length
            const xs = new Array(m)
            const ys = new Array(m)
            for (let j = 0; j < m; ++j) {
                xs[j] = picked[j] * w / (n - 1)
                ys[j] = root._yOf(vals[picked[j]], h)
            }
            function curve() {
                for (let j = 1; j < m; ++j) {
                    const mx = (xs[j - 1] + xs[j]) / 2
                    ctx.bezierCurveTo(mx, ys[j - 1], mx, ys[j], xs[j], ys[j])
                }
            }
            if (root.type === "area") {
                ctx.beginPath()
                ctx.moveTo(xs[0], h)
                ctx.lineTo(xs[0], ys[0])
                curve()
                ctx.lineTo(xs[m - 1], h)
                ctx.closePath()
                ctx.fillStyle = ChartUtil.alpha(root.color, root.fillOpacity, Theme.primary)
                ctx.fill()
            }
            ctx.beginPath()
            ctx.moveTo(xs[0], ys[0])
            curve()
            ctx.strokeStyle = root.color
            ctx.lineWidth = root.strokeWidth
            ctx.lineJoin = "round"
            ctx.lineCap = "round"
            ctx.stroke()
            const dot = root.strokeWidth + 1
            if (dot > 0) {
                ctx.beginPath()
                ctx.arc(xs[m - 1], ys[m - 1], dot, 0, 2 * Math.PI)
                ctx.fillStyle = root.color
                ctx.fill()
            }
        }
    }
}
