pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil

// Daily values of the last weeks as square cells, a column per week and
// Sunday on top: an opaque background under a fill that grows with the
// value up to a fixed maximum; days after today stay blank. Month and
// weekday names in bands that can be switched off. Nothing is reported.
Item {
    id: root

    property var heatData: ({})
    property int maxValue: 10
    property color cellColor: Theme.success
    property int weeks: 52
    property int cellSize: 12
    property int cellGap: 2
    property bool showMonthLabels: true
    property bool showDayLabels: true

    // The present moment, read at each paint.
    property var _today: function () { return new Date() }

    readonly property int _stride: cellSize + cellGap
    readonly property int _labW: showDayLabels ? 22 : 0
    readonly property int _labH: showMonthLabels ? 18 : 0

    implicitWidth: _labW + weeks * _stride
    implicitHeight: _labH + 7 * _stride

    onHeatDataChanged: _canvas.requestPaint()

    // The cells one paint draws, days after now left out: [{ x, y, key, t,
    // fill, month }], fill the overlay's alpha or null for none. A null map
    // counts as empty.
    function _cells() {
        const data = heatData || {}
        const now = _today()
        const div = Math.max(1, maxValue)
        const out = []
        for (const d of ChartUtil.calendarWeeks(now, weeks)) {
            if (d.later)
                continue
            const v = data[d.key] ? Number(data[d.key]) : 0
            const t = Math.min(v / div, 1)
            out.push({ x: _labW + d.col * _stride, y: _labH + d.row * _stride, key: d.key, t: t,
                       fill: t > 0 ? 0.15 + 0.85 * t : null, month: showMonthLabels ? d.month : "" })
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
            ctx.font = ChartUtil.font(8, Theme.fontFamily)
            ctx.fillStyle = Theme.textDisabled
            if (root.showDayLabels) {
                ctx.textAlign = "right"
                const names = [[1, "Mon"], [3, "Wed"], [5, "Fri"]]
                for (const n of names)
                    ctx.fillText(n[1], root._labW - 4, root._labH + n[0] * root._stride + 0.75 * root.cellSize)
            }
            ctx.textAlign = "left"
            const size = root.cellSize
            const bg = ChartUtil.alpha(Theme.surfaceVariant, 1, Theme.surfaceVariant)
            for (const c of root._cells()) {
                ctx.fillStyle = bg
                ctx.fillRect(c.x, c.y, size, size)
                if (c.fill !== null) {
                    ctx.fillStyle = ChartUtil.alpha(root.cellColor, c.fill, Theme.success)
                    ctx.fillRect(c.x, c.y, size, size)
                }
                if (c.month !== "") {
                    ctx.fillStyle = Theme.textDisabled
                    ctx.fillText(c.month, c.x, root._labH - 5)
                }
            }
        }
    }
}
