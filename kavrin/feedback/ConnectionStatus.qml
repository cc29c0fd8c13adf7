pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The state of one connection as a coloured dot with an optional label:
// "online", "reconnecting" (with a pulsing ring) or, for any other word,
// offline.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string netStatus: "online"
    property bool showLabel: true

    function _color(status) {
        return status === "online" ? Theme.success : status === "reconnecting" ? Theme.warning : Theme.error
    }

    function _label(status) {
        return status === "online" ? "Connected" : status === "reconnecting" ? "Reconnecting\u2026" : "Offline"
    }

    readonly property bool _pulsing: netStatus === "reconnecting"
    readonly property color _status: _color(netStatus)

    implicitWidth: showLabel ? _row.implicitWidth : 12
    implicitHeight: 20

    Row {
        id: _row
        objectName: "_row"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Item {
            objectName: "_slot"
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12

            Rectangle {
                id: _ring
                objectName: "_ring"
                anchors.centerIn: parent
                width: 12
                height: 12
                radius: 6
                color: "transparent"
                border.width: 2
                border.color: root._status
                visible: root._pulsing

                // Neither step sets a start value: a pulse that was stopped
                // goes on from where it stood.
                SequentialAnimation on scale {
                    running: root._pulsing && root._shown
                    loops: Animation.Infinite
                    NumberAnimation { to: 1.8; duration: 700; easing.type: Easing.OutQuad }
                    NumberAnimation { to: 1.0; duration: 0 }
                }

                SequentialAnimation on opacity {
                    running: root._pulsing && root._shown
                    loops: Animation.Infinite
                    NumberAnimation { to: 0; duration: 700 }
                    NumberAnimation { to: 0.7; duration: 0 }
                }
            }

            Rectangle {
                objectName: "_dot"
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                color: root._status
                Behavior on color { ColorAnimation { duration: 300 } }
            }
        }

        Text {
            objectName: "_label"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showLabel
            text: root._label(root.netStatus)
            textFormat: Text.PlainText
            maximumLineCount: 1
            // The state's small-text colour: the dot keeps the state itself.
            color: root.netStatus === "online" ? Theme.successText
                : root.netStatus === "reconnecting" ? Theme.warningText : Theme.errorText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Font.Medium
            Behavior on color { ColorAnimation { duration: 300 } }
        }
    }
}
