pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// A row of small arc gauges for a dashboard, one per map of `gauges`: each
// fill glides to its reading's share of the scale, the reading, unit and
// scale ends drawn inside and beside the ring, a caption under it.
Item {
    id: root

    property var gauges: []
    property int gaugeSize: 100

    implicitWidth: (gauges || []).length * (gaugeSize + 16)
    implicitHeight: gaugeSize + 32

    // A gauge map with its defaults: a key that is missing or false-like
    // (0, empty, null, not a number) takes the default.
    function _read(m) {
        const g = m || {}
        const num = (v, d) => (v && !isNaN(Number(v))) ? Number(v) : d
        const gaugeMin = num(g.min, 0)
        const gaugeMax = num(g.max, 100)
        const gaugeVal = num(g.value, 0)
        const frac = (gaugeVal - gaugeMin) / Math.max(gaugeMax - gaugeMin, 0.001)
        return {
            label: g.label ? String(g.label) : "",
            unit: g.unit ? String(g.unit) : "",
            color: g.color ? ChartUtil.color(g.color, null) : null,
            decimals: num(g.decimals, 0),
            gaugeMin: gaugeMin,
            gaugeMax: gaugeMax,
            gaugeVal: gaugeVal,
            // The scale's ends as given: a text stays as it is.
            minText: NumberFormat.plain(g.min || 0),
            maxText: NumberFormat.plain(g.max || 100),
            valueText: NumberFormat.fixed(gaugeVal, num(g.decimals, 0)),
            normalised: Math.max(0, Math.min(1, frac))
        }
    }

    Row {
        id: _row
        objectName: "_row"
        spacing: 16
        Repeater {
            id: _gauges
            objectName: "_gauges"
            // A count: a new list of the same length updates the standing
            // gauges, which glide to their new readings.
            model: (root.gauges || []).length
            delegate: Item {
                id: slot
                required property int index
                readonly property var _g: root._read((root.gauges || [])[index])
                objectName: "_gauge" + index
                width: root.gaugeSize
                height: root.gaugeSize + 32

                ThemedCanvas {
                    id: dial
                    objectName: "_dial"
                    property real animNorm: 0
                    readonly property real _target: slot._g.normalised
                    width: root.gaugeSize
                    height: root.gaugeSize
                    anchors.horizontalCenter: parent.horizontalCenter
                    Behavior on animNorm {
                        NumberAnimation { duration: 800; easing.type: Easing.OutCubic }
                    }
                    Component.onCompleted: animNorm = Qt.binding(() => dial._target)
                    onAnimNormChanged: requestPaint()
                    Connections {
                        target: root
                        function onGaugesChanged() { dial.requestPaint() }
                    }
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.clearRect(0, 0, width, height)
                        const g = slot._g
                        const s = width
                        const cx = s * 0.5
                        const cy = s * 0.58
                        const r = s * 0.38
                        const start = 0.75 * Math.PI
                        ctx.lineCap = "round"
                        ctx.lineWidth = 9
                        if (r >= 0) {
                            ctx.strokeStyle = Theme.surfaceVariant
                            ctx.beginPath()
                            ctx.arc(cx, cy, r, start, start + 1.5 * Math.PI, false)
                            ctx.stroke()
                            if (animNorm > 0) {
                                ctx.strokeStyle = g.color || Theme.primary
                                ctx.beginPath()
                                ctx.arc(cx, cy, r, start, start + 1.5 * Math.PI * animNorm, false)
                                ctx.stroke()
                            }
                        }
                        ctx.textAlign = "center"
                        ctx.fillStyle = Theme.textPrimary
                        ctx.font = ChartUtil.font(16, Theme.fontFamily, true)
                        ctx.fillText(g.valueText, cx, cy + 6)
                        ctx.fillStyle = Theme.textDisabled
                        ctx.font = ChartUtil.font(10, Theme.fontFamily)
                        ctx.fillText(g.unit, cx, cy + 20)
                        ctx.font = ChartUtil.font(9, Theme.fontFamily)
                        const a0 = start + 0.02
                        const a1 = 2.25 * Math.PI - 0.02
                        ctx.fillText(g.minText, cx + (r + 14) * Math.cos(a0), cy + (r + 14) * Math.sin(a0))
                        ctx.fillText(g.maxText, cx + (r + 14) * Math.cos(a1), cy + (r + 14) * Math.sin(a1))
                    }
                }
                Text {
                    objectName: "_caption"
                    anchors.top: dial.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: slot._g.label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightMedium
                }
            }
        }
    }
}
