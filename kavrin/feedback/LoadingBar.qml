pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A thin loading strip: from the left up to `progress` (0..1), or a segment
// sweeping left to right while `progress` is negative. Hidden, with no
// height, while not running.
Rectangle {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property real progress: -1
    property bool running: false
    property color barColor: Theme.primary
    property int barHeight: 3

    readonly property bool _determinate: progress >= 0
    readonly property bool _sweeping: running && progress < 0

    visible: running
    height: running ? barHeight : 0
    Behavior on height { NumberAnimation { duration: Theme.durationFast } }
    color: Qt.rgba(barColor.r, barColor.g, barColor.b, 0.15)
    clip: true

    Rectangle {
        id: _fill
        objectName: "_fill"
        x: 0
        height: root.height
        visible: root._determinate
        width: root._determinate ? root.width * Math.max(0, Math.min(1, root.progress)) : 0
        color: root.barColor
        Behavior on width { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }

    Rectangle {
        id: _sweep
        objectName: "_sweep"
        height: root.height
        width: root.width * 0.4
        visible: root._sweeping
        x: _sweepAnim.running ? root.width : -width
        color: root.barColor

        NumberAnimation on x {
            id: _sweepAnim
            objectName: "_sweepAnim"
            running: root._sweeping && root._shown
            from: -_sweep.width
            to: root.width
            duration: 1200
            easing.type: Easing.InOutSine
            loops: Animation.Infinite
        }
    }
}
