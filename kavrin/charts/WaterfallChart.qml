pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// A running total through a sequence of steps: each step floats from the
// total before it to the total after it, a total stands on zero and resets
// it, dashed connectors join the levels. Nothing is reported.
Item {
    id: root

    property var bars: []
    property color posColor: Theme.success
    property color negColor: Theme.error
    property color totColor: Theme.primary
    property bool showValues: true
    property real barGap: 8

    // One map per step: { label, value, type, base, top, level } where level
    // is the running total after the step.
    readonly property var _steps: {
        const out = []
        const list = bars || []
        let run = 0
        for (let i = 0; i < list.length; ++i) {
            const m = list[i] || {}
            const v = ChartUtil.num(m.value)
            const type = (m.type === undefined || m.type === null) ? "positive" : String(m.type)
            let a, b
            if (type === "total") {
                a = 0
                b = v
                run = v
            } else {
                a = run
                b = run + v
                run = b
            }
            out.push({ label: (m.label === undefined || m.label === null) ? "" : String(m.label),
                       value: v, type: type, base: Math.min(a, b), top: Math.max(a, b), level: run })
        }
        return out
    }
    readonly property real _min: {
        let m = 0
        for (const s of _steps)
            m = Math.min(m, s.base)
        return m
    }
    readonly property real _max: {
        let m = 0
        for (const s of _steps)
            m = Math.max(m, s.top)
        return m
    }
    readonly property real _range: _max - _min === 0 ? 1 : _max - _min

    readonly property real _padLeft: 44
    readonly property real _padTop: 20
    readonly property real _plotW: width - 56
    readonly property real _plotH: height - 48
    readonly property real _slotW: _steps.length > 0 ? _plotW / _steps.length : 0

    implicitWidth: 420
    implicitHeight: 260

    onBarsChanged: _canvas.requestPaint()

    function _yOf(v) {
        return _padTop + _plotH - (v - _min) / _range * _plotH
    }
    // The gridlines at round steps inside the scale, bottom to top.
    function _gridTicks() {
        return ChartUtil.ticksWithin(_min, _min + _range)
    }
    function _gridValues() {
        return _gridTicks().map(t => t.value)
    }
    // Bar i on the canvas: { x, y, w, h }, at least 1 px high.
    function _rect(i) {
        const s = _steps[i]
        const yTop = _yOf(s.top)
        return { x: _padLeft + i * _slotW + barGap / 2, y: yTop, w: _slotW - barGap,
                 h: Math.max(1, _yOf(s.base) - yTop) }
    }
    function _colorOf(type) {
        return type === "total" ? totColor : type === "negative" ? negColor : posColor
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const steps = root._steps
            if (steps.length === 0)
                return
            const left = root._padLeft
            const bottom = root._padTop + root._plotH
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            ctx.lineWidth = 1
            ctx.strokeStyle = Theme.border
            ctx.fillStyle = Theme.textDisabled
            ctx.textAlign = "right"
            for (const t of root._gridTicks()) {
                const y = root._yOf(t.value)
                ctx.beginPath()
                ctx.moveTo(left, y)
                ctx.lineTo(left + root._plotW, y)
                ctx.stroke()
                ctx.fillText(t.text, left - 4, y + 4)
            }

            ctx.textAlign = "center"
            for (let i = 0; i < steps.length; ++i) {
                const r = root._rect(i)
                ctx.fillStyle = root._colorOf(steps[i].type)
                ctx.fillRect(r.x, r.y, r.w, r.h)
                if (i < steps.length - 1) {
                    const y = root._yOf(steps[i].level)
                    ctx.save()
                    ctx.setLineDash([3, 3])
                    ctx.lineWidth = 1
                    ctx.strokeStyle = Theme.border
                    ctx.beginPath()
                    ctx.moveTo(r.x + r.w, y)
                    ctx.lineTo(r.x + r.w + root.barGap, y)
                    ctx.stroke()
                    ctx.restore()
                }
                ctx.fillStyle = Theme.textDisabled
                ctx.fillText(steps[i].label, r.x + r.w / 2, bottom + 16)
                if (root.showValues && r.h > 14) {
                    // On a plate of the ink's opposite just dense enough
                    // for 6:1: a state colour of middle tone gives either
                    // ink barely 4.5:1, which 10 px strokes lose.
                    const fill = root._colorOf(steps[i].type)
                    const ink = ChartUtil.textOn(fill)
                    const text = NumberFormat.fixed(steps[i].value, 0)
                    const plate = ChartUtil.plateUnder(fill, ink, 6)
                    if (plate.a > 0) {
                        const pw = Math.min(r.w, ctx.measureText(text).width + 6)
                        ctx.fillStyle = plate
                        ctx.beginPath()
                        ctx.roundedRect(r.x + (r.w - pw) / 2, r.y + r.h / 2 - 6, pw, 13, 2, 2)
                        ctx.fill()
                    }
                    ctx.fillStyle = ink
                    ctx.fillText(text, r.x + r.w / 2, r.y + r.h / 2 + 4)
                }
            }
        }
    }
}
