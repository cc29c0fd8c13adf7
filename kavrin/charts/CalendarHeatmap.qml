pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil

// Daily counts of the last weeks as rounded squares, a column per week and
// Sunday on top, more opaque the higher the count, with month names along
// the top, M/W/F at the left and an optional caption. Nothing is reported.
Item {
    id: root

    property var values: ({})
    property int weeks: 52
    property color color: Theme.primary
    property int maxValue: 0
    property bool showMonths: true
    property string label: ""

    // The present moment, read at each paint.
    property var _today: function () { return new Date() }

    readonly property real _left: showMonths ? 26 : 4
    readonly property real _top: showMonths ? 18 : 4

    implicitWidth: weeks * 13 + 32
    implicitHeight: label !== "" ? 7 * 13 + 30 : 7 * 13 + 18

    onValuesChanged: _canvas.requestPaint()
    onColorChanged: _canvas.requestPaint()
    onWeeksChanged: _canvas.requestPaint()

    // The scale's top: `maxValue`, else the largest count of the map (any
    // date), 1 when none is above 0.
    function _max(data) {
        if (maxValue !== 0)
            return maxValue
        let m = 0
        for (const k in data) {
            const v = Number(data[k])
            if (v > m)
                m = v
        }
        return m > 0 ? m : 1
    }

    // The cells one paint draws: [{ x, y, key, count, fill, month }], fill
    // null for `Theme.panel`, else the alpha of `color`.
    function _cells() {
        const data = values || {}
        const max = _max(data)
        const out = []
        for (const d of ChartUtil.calendarWeeks(_today(), weeks)) {
            const count = data[d.key] ? Number(data[d.key]) : 0
            const frac = Math.min(count / max, 1)
            out.push({ x: _left + 13 * d.col, y: _top + 13 * d.row, key: d.key, count: count,
                       fill: count === 0 ? null : Math.min(1, Math.max(0, 0.18 + 0.82 * frac)),
                       month: showMonths ? d.month : "" })
        }
        return out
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
            // Month names and weekday letters at the charts' 10 px: at 9 px
            // the grey's glyphs, medium as they are, read under 4.5:1.
            const small = ChartUtil.font(10, Theme.fontFamily)
            ctx.font = small
            ctx.textAlign = "left"
            // Cells of one fill share one path: a fill per distinct alpha,
            // not one per day. Cells never overlap, so the order is free.
            const cells = root._cells()
            const groups = {}
            for (const c of cells) {
                const k = c.fill === null ? "panel" : String(c.fill)
                if (!groups[k])
                    groups[k] = []
                groups[k].push(c)
            }
            for (const k in groups) {
                const first = groups[k][0]
                ctx.fillStyle = first.fill === null ? Theme.panel : ChartUtil.alpha(root.color, first.fill, Theme.primary)
                ctx.beginPath()
                for (const c of groups[k])
                    ctx.roundedRect(c.x, c.y, 11, 11, 2, 2)
                ctx.fill()
            }
            ctx.fillStyle = Theme.textDisabled
            for (const c of cells)
                if (c.month !== "")
                    ctx.fillText(c.month, c.x, root._top - 3)
            ctx.fillStyle = Theme.textDisabled
            ctx.textAlign = "right"
            const letters = [[1, "M"], [3, "W"], [5, "F"]]
            for (const l of letters)
                ctx.fillText(l[1], root._left - 4, root._top + 13 * l[0] + 10)
            if (root.label !== "") {
                ctx.font = ChartUtil.font(10, Theme.fontFamily)
                ctx.textAlign = "left"
                ctx.fillText(root.label, root._left, height - 4)
            }
        }
    }
}
