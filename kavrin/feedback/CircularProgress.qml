pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// A ring progress indicator: a track circle under an arc from 12 o'clock,
// optionally with the percentage in the middle. Indeterminate, a partial arc
// grows and shrinks while the ring spins.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property real value: 0.0
    property real size: 48
    property real strokeWidth: 5
    property color color: Theme.primary
    property color trackColor: Theme.border
    property bool indeterminate: false
    property bool showValue: false
    property int decimals: 0
    property real arcFrac: 0.25

    // How often the ring has been painted.
    readonly property int _paints: _canvas.paints

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: _canvas
        objectName: "_canvas"
        property int paints: 0
        readonly property real r: (Math.min(width, height) - root.strokeWidth) / 2
        anchors.fill: parent

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            // A stroke wider than the side leaves no ring, and arc() refuses
            // a negative radius.
            if (r <= 0)
                return
            const cx = width / 2
            const cy = height / 2
            ctx.lineWidth = root.strokeWidth
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI)
            ctx.strokeStyle = root.trackColor
            ctx.stroke()
            const a = (root.indeterminate ? root.arcFrac : root.value) * 2 * Math.PI
            if (a > 0) {
                ctx.beginPath()
                ctx.arc(cx, cy, r, -Math.PI / 2, -Math.PI / 2 + Math.min(a, 2 * Math.PI))
                ctx.lineCap = "round"
                ctx.strokeStyle = root.color
                ctx.stroke()
            }
        }

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        RotationAnimator {
            id: _spin
            objectName: "_spin"
            target: _canvas
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.indeterminate && root._shown
            // A stopped animator writes its last angle back: stand the ring
            // upright once it has stopped, so the arc starts at 12 o'clock.
            onRunningChanged: if (!running) _canvas.rotation = 0
            onStopped: _canvas.rotation = 0
        }
    }

    SequentialAnimation {
        id: _oscillate
        objectName: "_oscillate"
        running: root.indeterminate && root._shown
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "arcFrac"; from: 0.15; to: 0.75; duration: 800; easing.type: Easing.InOutSine }
        NumberAnimation { target: root; property: "arcFrac"; from: 0.75; to: 0.15; duration: 800; easing.type: Easing.InOutSine }
    }

    Text {
        objectName: "_label"
        anchors.centerIn: parent
        visible: root.showValue && !root.indeterminate
        text: NumberFormat.fixed(root.value * 100, root.decimals) + "%"
        color: Theme.textPrimary
        font.family: Theme.fontFamily
        font.weight: Theme.weightSemibold
        font.pixelSize: Math.max(1, Math.floor(root.size * 0.22))
    }

    onValueChanged: _canvas.requestPaint()
    onColorChanged: _canvas.requestPaint()
    onTrackColorChanged: _canvas.requestPaint()
    onStrokeWidthChanged: _canvas.requestPaint()
    onArcFracChanged: _canvas.requestPaint()
    onIndeterminateChanged: _canvas.requestPaint()
}
