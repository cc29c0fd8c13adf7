pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A ring that counts whole seconds down from `seconds` while `running` is
// true, the arc showing the share left. It reports each second (`tick`) and
// the end (`finished`) and never writes `running`: starting, stopping and
// starting over are the host's.
Item {
    id: root

    property int seconds: 30
    property bool running: false
    property real size: 64
    property color color: Theme.primary
    property color trackColor: Theme.border
    property bool showLabel: true
    property real strokeWidth: 5
    property real fracLeft: 1.0

    signal tick(int remaining)
    signal finished()

    property int _remaining: seconds

    implicitWidth: size
    implicitHeight: size

    function _start() {
        _remaining = seconds
        fracLeft = 1.0
        _t.start()
    }

    onRunningChanged: {
        if (running)
            _start()
        else
            _t.stop()
    }
    onSecondsChanged: {
        _remaining = seconds
        fracLeft = 1.0
    }
    onFracLeftChanged: _ring.requestPaint()
    onColorChanged: _ring.requestPaint()
    // The track follows the theme, so a mode switch must show at once.
    onTrackColorChanged: _ring.requestPaint()
    onStrokeWidthChanged: _ring.requestPaint()
    // A host that creates the timer already running gets its countdown.
    Component.onCompleted: if (running) _start()

    Timer {
        id: _t
        objectName: "_t"
        interval: 1000
        repeat: true
        onTriggered: {
            if (root._remaining <= 0) {
                stop()
                root.finished()
                return
            }
            root._remaining -= 1
            root.fracLeft = root._remaining / root.seconds
            root.tick(root._remaining)
        }
    }

    Canvas {
        id: _ring
        objectName: "_ring"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        Component.onCompleted: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const r = (Math.min(width, height) - root.strokeWidth) / 2
            if (r <= 0)
                return
            ctx.lineWidth = root.strokeWidth
            ctx.strokeStyle = root.trackColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            if (root.fracLeft > 0) {
                ctx.strokeStyle = root.color
                ctx.lineCap = "round"
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + root.fracLeft * 2 * Math.PI)
                ctx.stroke()
            }
        }
    }

    Text {
        id: _label
        objectName: "_label"
        anchors.centerIn: parent
        visible: root.showLabel
        text: String(root._remaining)
        color: root.color
        font.family: Theme.fontFamilyMono
        font.weight: Theme.weightBold
        font.pixelSize: Math.max(1, Math.trunc(root.size * 0.28))
    }
}
