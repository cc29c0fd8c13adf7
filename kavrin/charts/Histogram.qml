pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// Counts a list of numbers into equal-width bins between its least and
// greatest value and draws a bar per bin over count gridlines, with round
// values marked along the value axis beneath. The bins follow each new `values` list; nothing is
// reported. A host that counts many values away from the GUI thread hands
// the bins over in `binned` instead.
Item {
    id: root

    property var values: []
    property int bins: 10
    // Bins counted by the host, [{ lo, hi, count }] as `values` would give
    // them; while set, `values` and `bins` are not read.
    property var binned: null
    property color color: Theme.primary
    property string xLabel: ""
    // Declared for hosts; nothing reads it.
    property bool showFreq: true

    // At least one bin, whatever the host asks for.
    readonly property int _bins: binned ? Math.max(1, binned.length) : Math.max(1, bins)
    readonly property var _binData: binned ? binned.slice() : ChartUtil.binned(values, _bins)
    readonly property int _maxCount: {
        let m = 1
        for (let i = 0; i < _binData.length; ++i)
            m = Math.max(m, _binData[i].count)
        return m
    }
    // The count axis by the charts' one rounding rule: whole 1-2-5 steps from
    // 0 to the first step at or above the largest count.
    readonly property var _axis: ChartUtil.axisFor(_maxCount, 0, true)
    // The value axis under the bars: round values between the first bin's
    // lower bound and the last bin's upper bound, each at its place along
    // the axis ({ value, text, x }); every second (third...) one is kept
    // when their texts would run into each other.
    readonly property var _xTicks: {
        const data = _binData
        if (data.length === 0 || _plotW <= 0)
            return []
        const lo = data[0].lo
        const hi = data[data.length - 1].hi
        const all = ChartUtil.ticksWithin(lo, hi).map(t => ({
            value: t.value, text: t.text, x: _padLeft + (t.value - lo) / (hi - lo) * _plotW,
            w: _boundMetrics.advanceWidth(t.text) }))
        for (let every = 1; every < all.length; ++every) {
            const kept = all.filter((t, i) => i % every === 0)
            let apart = true
            for (let i = 1; i < kept.length && apart; ++i)
                apart = kept[i].x - kept[i - 1].x >= (kept[i].w + kept[i - 1].w) / 2 + 6
            if (apart)
                return kept
        }
        return all.slice(0, 1)
    }

    FontMetrics {
        id: _boundMetrics
        font.family: Theme.fontFamily
        font.pixelSize: 10
    }

    readonly property real _padLeft: 44
    readonly property real _padTop: 12
    readonly property real _padBottom: xLabel !== "" ? 40 : 24
    readonly property real _plotW: width - 56
    readonly property real _plotH: height - _padTop - _padBottom
    readonly property real _slotW: _plotW / _bins

    implicitWidth: 400
    implicitHeight: 240

    onValuesChanged: _canvas.requestPaint()
    onBinsChanged: _canvas.requestPaint()
    onBinnedChanged: _canvas.requestPaint()

    function _yOf(c) {
        return _padTop + _plotH - c / _axis.max * _plotH
    }

    // The counts the gridlines stand at, bottom to top, a whole step apart.
    function _gridCounts() {
        const out = []
        for (let g = 0; g <= _axis.lines; ++g)
            out.push(g * _axis.step)
        return out
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const data = root._binData
            if (data.length === 0)
                return
            const left = root._padLeft
            const plotBottom = root._padTop + root._plotH
            ctx.font = ChartUtil.font(10, Theme.fontFamily)

            ctx.lineWidth = 1
            ctx.strokeStyle = Theme.border
            ctx.fillStyle = Theme.textSecondary
            ctx.textAlign = "right"
            const counts = root._gridCounts()
            for (let g = 0; g < counts.length; ++g) {
                const y = root._yOf(counts[g])
                ctx.beginPath()
                ctx.moveTo(left, y)
                ctx.lineTo(left + root._plotW, y)
                ctx.stroke()
                ctx.fillText(String(counts[g]), left - 4, y + 4)
            }

            const slot = root._slotW
            ctx.fillStyle = ChartUtil.alpha(root.color, 0.85, Theme.primary)
            for (let i = 0; i < data.length; ++i) {
                const c = data[i].count
                if (c === 0)
                    continue
                const y = root._yOf(c)
                ctx.fillRect(left + i * slot + 1, y, slot - 2, plotBottom - y)
            }
            // A tick at each value's place; its text kept inside the chart.
            ctx.fillStyle = Theme.textSecondary
            ctx.textAlign = "center"
            const ticks = root._xTicks
            for (let i = 0; i < ticks.length; ++i) {
                const t = ticks[i]
                ctx.fillRect(Math.round(t.x) - 0.5, plotBottom, 1, 4)
                ctx.fillText(t.text, Math.max(t.w / 2, Math.min(width - t.w / 2, t.x)), plotBottom + 15)
            }

            if (root.xLabel !== "") {
                ctx.fillStyle = Theme.textSecondary
                ctx.fillText(root.xLabel, left + root._plotW / 2, height - 4)
            }
        }
    }
}
