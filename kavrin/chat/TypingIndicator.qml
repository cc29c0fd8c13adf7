pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Three dots bouncing in a left-to-right wave, and optionally who is typing.
// Hidden while `typing` is false but still measured, so the layout around it
// does not move when typing starts or stops. The height of a bounce is kept
// free above the row, so that a dot at its top stays inside the box.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property bool typing: false
    property string username: ""
    property color dotColor: Theme.textSecondary
    property real dotSize: 8

    // How far a dot rises above the row.
    readonly property real _lift: 5

    implicitWidth: _row.implicitWidth
    implicitHeight: _row.implicitHeight + _lift

    Row {
        id: _row
        objectName: "_row"
        y: root._lift
        // Transparent rather than hidden: a hidden row would measure as 0.
        opacity: root.typing ? 1 : 0
        spacing: Theme.sp2

        Repeater {
            model: 3

            delegate: Item {
                id: _slot
                required property int index
                width: root.dotSize
                height: root.dotSize

                Rectangle {
                    id: _dot
                    objectName: "_dot" + _slot.index
                    width: root.dotSize
                    height: root.dotSize
                    radius: root.dotSize / 2
                    color: root.dotColor

                    SequentialAnimation on y {
                        running: root.typing && root._shown
                        loops: Animation.Infinite
                        PauseAnimation { duration: _slot.index * 120 }
                        NumberAnimation { to: -root._lift; duration: 240; easing.type: Easing.OutQuad }
                        NumberAnimation { to: 0; duration: 240; easing.type: Easing.InQuad }
                        PauseAnimation { duration: (2 - _slot.index) * 120 + 200 }
                    }
                }
            }
        }

        Text {
            objectName: "_label"
            visible: root.username !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.username + " is typing…"
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.italic: true
        }
    }
}
