pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// Compact horizontal progress bars, one row per map of `items`: nested
// qualitative bands, a thin bar for the value, an optional target marker,
// the label before the bar and the value after it, each row on a canvas of
// its own.
Item {
    id: root

    property var items: []
    property string suffix: ""
    property real rowHeight: 48

    readonly property real _barLeft: 96
    readonly property real _barRight: 16
    readonly property real _barH: 14
    readonly property real _barY: (rowHeight - _barH) / 2
    readonly property real _barW: width - _barLeft - _barRight

    implicitWidth: 360
    implicitHeight: Math.max((items || []).length, 1) * rowHeight

    // A row map read with its defaults: { label, value, target (null when
    // there is none), bands largest first (the host's list untouched),
    // maxVal }.
    function _row(m) {
        const r = m || {}
        const value = ChartUtil.num(r.value)
        const hasTarget = r.target !== undefined
        const target = hasTarget ? ChartUtil.num(r.target) : null
        const bands = (r.ranges || []).slice()
        bands.sort((a, b) => ChartUtil.num(b && b.value) - ChartUtil.num(a && a.value))
        let maxVal = 0
        if (bands.length > 0) {
            for (const b of bands) {
                const v = Number(b && b.value)
                if (!isNaN(v) && v > maxVal)
                    maxVal = v
            }
            if (maxVal <= 0)
                maxVal = 1
        } else {
            const p = 1.2 * Math.max(value || 0, target || 0)
            maxVal = (p && !isNaN(p)) ? p : 1
        }
        return { label: (r.label === undefined || r.label === null) ? "" : String(r.label),
                 raw: typeof r.value === "string" ? r.value : value,
                 value: value, target: target, bands: bands, maxVal: maxVal }
    }

    // A row's value text: plain number text, a text unchanged, then `suffix`.
    function _valueText(r) {
        return NumberFormat.plain(r.raw) + suffix
    }

    // Where a value text of `textWidth` pixels stands: after the bar while it
    // fits there, else right-aligned above the bar's end, inside the row.
    function _valueAt(textWidth) {
        const after = _barLeft + _barW + 6
        if (after + textWidth <= width)
            return { x: after, baseline: _barY + _barH / 2 + 4, align: "left" }
        return { x: width - 1, baseline: _barY - 4, align: "right" }
    }

    // A label cut with an ellipsis to `room` pixels, measured by `measure`.
    function _fitted(text, room, measure) {
        if (measure(text) <= room)
            return text
        let n = text.length
        while (n > 0 && measure(text.slice(0, n) + "\u2026") > room)
            --n
        return n > 0 ? text.slice(0, n) + "\u2026" : ""
    }

    // The length of v on a row's bar: capped at the bar, not below.
    function _len(v, maxVal) {
        return Math.min(v / maxVal, 1) * _barW
    }

    Column {
        id: _rows
        objectName: "_rows"
        Repeater {
            model: root.items
            delegate: ThemedCanvas {
                id: row
                required property var modelData
                required property int index
                readonly property var _r: root._row(modelData)
                objectName: "_row" + index
                width: root.width
                height: root.rowHeight
                Connections {
                    target: root
                    function onSuffixChanged() { row.requestPaint() }
                }
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.clearRect(0, 0, width, height)
                    const r = row._r
                    const left = root._barLeft
                    const y = root._barY
                    const h = root._barH
                    for (const b of r.bands) {
                        const v = Number(b && b.value)
                        if (isNaN(v))
                            continue
                        ctx.fillStyle = ChartUtil.color(b.color, "#cccccc")
                        ctx.fillRect(left, y, root._len(v, r.maxVal), h)
                    }
                    ctx.lineWidth = 1
                    ctx.strokeStyle = Theme.border
                    ctx.strokeRect(left, y, root._barW, h)
                    ctx.fillStyle = Theme.textPrimary
                    ctx.fillRect(left, y + 0.225 * h, root._len(r.value, r.maxVal), 0.55 * h)
                    if (r.target !== null) {
                        const x = left + root._len(r.target, r.maxVal)
                        ctx.lineWidth = 2.5
                        ctx.lineCap = "butt"
                        ctx.strokeStyle = Theme.textPrimary
                        ctx.beginPath()
                        ctx.moveTo(x, y - 2)
                        ctx.lineTo(x, y + h + 2)
                        ctx.stroke()
                    }
                    const baseline = y + h / 2 + 4
                    ctx.font = ChartUtil.font(11, Theme.fontFamily)
                    ctx.fillStyle = Theme.textPrimary
                    ctx.textAlign = "right"
                    ctx.fillText(root._fitted(r.label, left - 8, t => ctx.measureText(t).width), left - 8, baseline)
                    ctx.font = ChartUtil.font(10, Theme.fontFamily)
                    ctx.fillStyle = Theme.textSecondary
                    const valueText = root._valueText(r)
                    const at = root._valueAt(ctx.measureText(valueText).width)
                    ctx.textAlign = at.align
                    ctx.fillText(valueText, at.x, at.baseline)
                }
            }
        }
    }
}
