pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A loading ring: a faint full circle under a three-quarter arc, painted once
// per change of its look and turned by an animator while it is shown.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property color color: Theme.primary
    property real size: 24
    property int speed: 900

    // How often the ring has been painted; the turning never repaints it.
    readonly property int _paints: _canvas.paints

    implicitWidth: size
    implicitHeight: size

    Canvas {
        id: _canvas
        objectName: "_canvas"
        readonly property real sw: Math.max(1.5, root.size * 0.1)
        readonly property real r: Math.min(width, height) / 2 - sw / 2 - 0.5
        property int paints: 0

        anchors.fill: parent

        onPaint: {
            paints += 1
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            // A canvas no larger than the stroke has no ring to draw, and
            // arc() refuses a negative radius.
            if (r <= 0)
                return
            const cx = width / 2
            const cy = height / 2
            const c = root.color
            ctx.lineWidth = sw
            ctx.beginPath()
            ctx.arc(cx, cy, r, 0, 2 * Math.PI)
            ctx.strokeStyle = Qt.rgba(c.r, c.g, c.b, 0.15)
            ctx.stroke()
            ctx.beginPath()
            ctx.arc(cx, cy, r, -Math.PI / 2, Math.PI)
            ctx.lineCap = "round"
            ctx.strokeStyle = c
            ctx.stroke()
        }

        onSwChanged: requestPaint()
        Component.onCompleted: requestPaint()

        // Stops while the spinner or any of its ancestors is hidden, and
        // starts again from 0 when shown; a speed of 0 or less stands still.
        RotationAnimator on rotation {
            id: _turn
            objectName: "_turn"
            running: root._shown && root.speed > 0
            from: 0
            to: 360
            duration: Math.max(1, root.speed)
            loops: Animation.Infinite
        }
    }

    onColorChanged: _canvas.requestPaint()
    onSizeChanged: _canvas.requestPaint()
}
