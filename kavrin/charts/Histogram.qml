pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// Counts a list of numbers into equal-width bins between its least and
// greatest value and draws a bar per bin over count gridlines, labelling
// some lower bounds. The bins follow each new `values` list; nothing is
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
    // Every n-th bin gets its lower bound under it.
    // Every how many bins a bound is written: at most about six, and never
    // so close that the widest bound text runs into the next.
    readonly property int _labelEvery: {
        let widest = 0
        for (let i = 0; i < _binData.length; ++i)
            widest = Math.max(widest, _boundMetrics.advanceWidth(_boundText(i)))
        const room = _slotW > 0 ? Math.ceil((widest + 6) / _slotW) : 1
        return Math.max(1, Math.floor(_bins / 6), room)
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

    // The text under bin i: its lower bound with no decimals.
    // The fewest decimals (up to 3) at which no two neighbouring bins' lower
    // bounds read alike: whole numbers unless a bin is narrower than 1
    // (1, 1.8, 2.6, 3.4 read "1", "2", "3", "3" at none).
    readonly property int _boundDec: {
        const bins = _binData
        for (let d = 0; d < 3; ++d) {
            let clash = false
            for (let i = 1; i < bins.length && !clash; ++i)
                clash = NumberFormat.fixed(bins[i].lo, d) === NumberFormat.fixed(bins[i - 1].lo, d)
            if (!clash)
                return d
        }
        return 3
    }

    function _boundText(i) {
        return NumberFormat.fixed(_binData[i].lo, _boundDec)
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
            ctx.fillStyle = Theme.textDisabled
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
            ctx.fillStyle = Theme.textDisabled
            ctx.textAlign = "center"
            for (let i = 0; i < data.length; i += root._labelEvery)
                ctx.fillText(root._boundText(i), left + i * slot + slot / 2, plotBottom + 14)

            if (root.xLabel !== "") {
                ctx.fillStyle = Theme.textSecondary
                ctx.fillText(root.xLabel, left + root._plotW / 2, height - 4)
            }
        }
    }
}
