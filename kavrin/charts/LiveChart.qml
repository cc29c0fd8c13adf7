pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat
import "pixelcolumns.js" as PixelColumns

// A streaming line: `push` adds a reading and keeps the latest `maxPoints`,
// drawn right-aligned so the newest sits on the right edge with its value
// beside it, on an axis fitted to the readings in view. Nothing is reported.
// More readings than four a pixel column are drawn through each column's
// first, lowest, highest and last one (dots at those), which covers the same
// pixels.
Item {
    id: root

    property var dataPoints: []
    property int maxPoints: 60
    property color lineColor: Theme.primary
    // Follows the theme's primary colour, not `lineColor`.
    property color fillColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
    property bool showFill: true
    property bool showDots: false
    property bool showGrid: true
    property string yLabel: ""

    // A copy with the reading appended and, past `maxPoints`, the oldest one
    // dropped (one at most), assigned whole.
    function push(val) {
        const next = (dataPoints || []).slice()
        next.push(val)
        if (next.length > maxPoints)
            next.shift()
        dataPoints = next
    }

    // The readings as numbers: the host's array itself when it holds only
    // numbers (a copy of 100,000 would cost more than drawing them), else a
    // converted copy.
    readonly property var _vals: {
        const src = dataPoints || []
        const n = src.length
        let i = 0
        while (i < n && typeof src[i] === "number")
            ++i
        if (i === n)
            return src
        const out = new Array(n)
        for (let k = 0; k < n; ++k)
            out[k] = Number(src[k])
        return out
    }
    // { min, max }; equal readings widen by 1 on each side.
    readonly property var _axis: {
        const vals = _vals
        const n = vals.length
        if (n === 0)
            return { min: -1, max: 1 }
        let lo = vals[0], hi = vals[0]
        for (let i = 1; i < n; ++i) {
            const v = vals[i]
            if (v < lo)
                lo = v
            else if (v > hi)
                hi = v
        }
        return lo === hi ? { min: lo - 1, max: hi + 1 } : { min: lo, max: hi }
    }

    // The grid at round steps inside the readings' range, bottom to top.
    readonly property var _tickList: ChartUtil.ticksWithin(_axis.min, _axis.max)
    readonly property string _lastText: _vals.length > 0 ? NumberFormat.fixed(_vals[_vals.length - 1], 1) : ""
    // The gutters hold the widest tick text on the left and the latest
    // reading on the right, whole.
    readonly property real _padLeft: {
        let w = 0
        for (const t of _tickList)
            w = Math.max(w, _tickMetrics.advanceWidth(t.text))
        return Math.max(yLabel !== "" ? 40 : 32, Math.ceil(w) + 6 + (yLabel !== "" ? 16 : 0))
    }
    readonly property real _padRight: Math.max(12, Math.ceil(_valueMetrics.advanceWidth(_lastText)) + 4)
    readonly property real _padTop: 10
    readonly property real _plotW: width - _padLeft - _padRight

    FontMetrics {
        id: _tickMetrics
        font.family: Theme.fontFamily
        font.pixelSize: 9
    }
    FontMetrics {
        id: _valueMetrics
        font.family: Theme.fontFamily
        font.pixelSize: 10
        font.bold: true
    }
    readonly property real _plotH: height - 32

    implicitWidth: 400
    implicitHeight: 180

    onDataPointsChanged: _canvas.requestPaint()

    // Reading k of n at position maxPoints - n + k.
    function _xOf(k, n) {
        return _padLeft + (maxPoints - n + k) / (maxPoints - 1) * _plotW
    }
    function _yOf(v) {
        return _padTop + _plotH - (v - _axis.min) / (_axis.max - _axis.min) * _plotH
    }
    // The grid texts from the top down.
    function _ticks() {
        return _tickList.map(t => t.text).reverse()
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            // Plain script mappers: a call into the item per reading costs more
            // than its segment.
            const lMax = root.maxPoints, lLeft = root._padLeft, lW = root._plotW
            const lTop = root._padTop, lH = root._plotH, lMin = root._axis.min, lSpan = root._axis.max - root._axis.min
            const xOf = (k, n) => lLeft + (lMax - n + k) / (lMax - 1) * lW
            const yOf = v => lTop + lH - (v - lMin) / lSpan * lH
            const vals = root._vals
            const n = vals.length
            if (n < 2)
                return
            const left = root._padLeft
            const top = root._padTop
            const pw = root._plotW
            const ph = root._plotH
            const bottom = top + ph

            if (root.showGrid) {
                ctx.font = ChartUtil.font(9, Theme.fontFamily)
                ctx.lineWidth = 0.7
                ctx.strokeStyle = Theme.border
                ctx.fillStyle = Theme.textDisabled
                ctx.textAlign = "right"
                for (const t of root._tickList) {
                    const y = yOf(t.value)
                    ctx.beginPath()
                    ctx.moveTo(left, y)
                    ctx.lineTo(left + pw, y)
                    ctx.stroke()
                    ctx.fillText(t.text, left - 4, y + 3)
                }
            }

            // Reading k's pixel column is where its x falls: k + maxPoints - n
            // of maxPoints - 1 across the plot.
            const cols = Math.max(1, Math.ceil(lW))
            const picked = PixelColumns.lineIndexes(vals, cols, lMax - n, lMax - 1)
            const m = picked.length
            function path() {
                for (let j = 0; j < m; ++j) {
                    const k = picked[j]
                    if (j === 0)
                        ctx.moveTo(xOf(k, n), yOf(vals[k]))
                    else
                        ctx.lineTo(xOf(k, n), yOf(vals[k]))
                }
            }
            if (root.showFill) {
                ctx.beginPath()
                ctx.moveTo(xOf(0, n), bottom)
                for (let j = 0; j < m; ++j)
                    ctx.lineTo(xOf(picked[j], n), yOf(vals[picked[j]]))
                ctx.lineTo(xOf(n - 1, n), bottom)
                ctx.closePath()
                ctx.fillStyle = root.fillColor
                ctx.fill()
            }
            ctx.beginPath()
            path()
            ctx.lineWidth = 2
            ctx.lineJoin = "round"
            ctx.strokeStyle = root.lineColor
            ctx.stroke()
            if (root.showDots) {
                ctx.fillStyle = root.lineColor
                for (let j = 0; j < m; ++j) {
                    const k = picked[j]
                    ctx.beginPath()
                    ctx.arc(xOf(k, n), yOf(vals[k]), 2.5, 0, 2 * Math.PI)
                    ctx.fill()
                }
            }
            ctx.font = ChartUtil.font(10, Theme.fontFamily, true)
            ctx.fillStyle = root.lineColor
            ctx.textAlign = "left"
            ctx.fillText(root._lastText, left + pw + 2, yOf(vals[n - 1]) + 4)
            if (root.yLabel !== "") {
                ctx.font = ChartUtil.font(10, Theme.fontFamily)
                ctx.fillStyle = Theme.textSecondary
                ctx.textAlign = "center"
                ctx.save()
                ctx.translate(10, top + ph / 2)
                ctx.rotate(-Math.PI / 2)
                ctx.fillText(root.yLabel, 0, 0)
                ctx.restore()
            }
        }
    }
}
