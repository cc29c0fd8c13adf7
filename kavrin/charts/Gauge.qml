pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// One dashboard dial: a 270° track open at the bottom, a progress arc up to
// `value` (a fraction of the scale, not clamped), optional tick marks, the
// number with its unit, a caption and the scale's ends. `min` and `max` only
// turn the fraction into the number shown.
Item {
    id: root

    property real value: 0.0
    property real min: 0
    property real max: 100
    property real size: 160
    property real strokeWidth: 12
    property color color: Theme.primary
    property color trackColor: Theme.border
    property string label: ""
    property string unit: ""
    property bool showValue: true
    property int decimals: 0
    property int ticks: 5

    readonly property real _startRad: 225 * Math.PI / 180
    readonly property real _sweepRad: 270 * Math.PI / 180
    readonly property real _radius: (size - strokeWidth) / 2
    readonly property string _valueText: NumberFormat.fixed(min + value * (max - min), decimals) + unit

    implicitWidth: size
    // Three quarters of the dial's square, or more when the value and caption
    // reach lower, or to hold the scale's end labels under the arc's ends
    // (with their stroke) rather than across them.
    implicitHeight: Math.ceil(Math.max(size * 0.75,
                                       size / 2 + _radius * Math.SQRT1_2 + strokeWidth / 2 + 2 + _minText.implicitHeight,
                                       _texts.y + _texts.implicitHeight))

    onValueChanged: _dial.requestPaint()
    onColorChanged: _dial.requestPaint()
    onTrackColorChanged: _dial.requestPaint()
    onStrokeWidthChanged: _dial.requestPaint()
    onSizeChanged: _dial.requestPaint()
    onTicksChanged: _dial.requestPaint()

    // The point of fraction f at distance d from the centre, in the dial's
    // square: angles count anticlockwise from the right, y grows downward.
    function _pointAt(f, d) {
        const a = _startRad - f * _sweepRad
        return { x: size / 2 + d * Math.cos(a), y: size / 2 - d * Math.sin(a) }
    }

    ThemedCanvas {
        id: _dial
        objectName: "_dial"
        width: root.size
        height: root.size
        anchors.horizontalCenter: parent.horizontalCenter
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const r = root._radius
            // arc() throws for a negative radius: a stroke wider than the
            // dial leaves it empty.
            if (!(r >= 0))
                return
            const c = root.size / 2
            // On the canvas angles run clockwise, so the dial's 225° is 135°.
            const start = 2 * Math.PI - root._startRad
            ctx.lineCap = "round"
            ctx.lineWidth = root.strokeWidth
            ctx.strokeStyle = root.trackColor
            ctx.beginPath()
            ctx.arc(c, c, r, start, start + root._sweepRad, false)
            ctx.stroke()
            if (root.value > 0) {
                const sweep = Math.min(2 * Math.PI, root.value * root._sweepRad)
                ctx.strokeStyle = root.color
                ctx.beginPath()
                ctx.arc(c, c, r, start, start + sweep, false)
                ctx.stroke()
            }
            if (root.ticks > 1) {
                ctx.lineWidth = 1.5
                ctx.strokeStyle = root.trackColor
                for (let i = 0; i <= root.ticks; ++i) {
                    const a = root._pointAt(i / root.ticks, r + 0.7 * root.strokeWidth)
                    const b = root._pointAt(i / root.ticks, r + 1.2 * root.strokeWidth)
                    ctx.beginPath()
                    ctx.moveTo(a.x, a.y)
                    ctx.lineTo(b.x, b.y)
                    ctx.stroke()
                }
            }
        }
    }

    Column {
        id: _texts
        objectName: "_texts"
        y: root.size * 0.52
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        Text {
            objectName: "_value"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.showValue
            text: root._valueText
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Math.trunc(root.size * 0.18)
            font.weight: Theme.weightBold
        }
        Text {
            objectName: "_caption"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Math.trunc(root.size * 0.1)
            font.weight: Theme.weightMedium
        }
    }

    Text {
        id: _minText
        objectName: "_minLabel"
        x: root.strokeWidth
        anchors.bottom: parent.bottom
        text: NumberFormat.fixed(root.min, 0)
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Math.trunc(root.size * 0.08)
    }
    Text {
        objectName: "_maxLabel"
        anchors.right: parent.right
        anchors.rightMargin: root.strokeWidth
        anchors.bottom: parent.bottom
        text: NumberFormat.fixed(root.max, 0)
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Math.trunc(root.size * 0.08)
    }
}
