pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A loading placeholder: a block, a circle or a few text lines in the panel
// colour, crossed by a soft light band. One sweep drives every band of the
// placeholder; it runs only while the placeholder is shown and animated.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    enum Shape { Rect, Circle, Text }

    property int shape: Skeleton.Shape.Rect
    property int lines: 3
    property bool animate: true

    property real _phase: -0.6
    readonly property bool _text: shape === Skeleton.Shape.Text
    readonly property bool _circle: shape === Skeleton.Shape.Circle
    readonly property int _lineCount: Math.max(0, lines)

    implicitWidth: 120
    implicitHeight: _circle ? width : _text ? _lineCount * 14 + Math.max(0, _lineCount - 1) * 8 : 16

    component Band: Rectangle {
        required property Item host
        required property real phase
        y: 0
        height: host.height
        width: host.width * 0.55
        x: host.width * phase
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.8) }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }

    Rectangle {
        id: _block
        objectName: "_block"
        visible: !root._text
        width: root.width
        height: root._circle ? root.width : root.height
        radius: root._circle ? width / 2 : Theme.radiusSm
        color: Theme.panel
        clip: true

        Band { objectName: "_band"; host: _block; phase: root._phase }
    }

    Column {
        id: _lines
        objectName: "_lines"
        visible: root._text
        width: root.width
        spacing: 8

        Repeater {
            model: root._lineCount

            Rectangle {
                id: _line
                objectName: "_line"
                required property int index
                width: index === root._lineCount - 1 && root._lineCount >= 2 ? _lines.width * 0.65 : _lines.width
                height: 14
                radius: Theme.radiusSm
                color: Theme.panel
                clip: true

                Band { objectName: "_band"; host: _line; phase: root._phase }
            }
        }
    }

    // Runs only while animated and effectively visible; every start begins
    // a new cycle at -0.6. A change of shape leaves it running.
    SequentialAnimation {
        id: _sweep
        objectName: "_sweep"
        running: root.animate && root._shown
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "_phase"; from: -0.6; to: 1.0; duration: 1000; easing.type: Easing.InOutSine }
        PauseAnimation { duration: 600 }
    }
}
