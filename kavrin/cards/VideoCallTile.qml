pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The tile of one call participant: a speaking ring, the avatar and name
// while the camera is off, a bottom bar with mute, "You" and pin marks, and
// pulsing dots while the participant speaks on camera. Display only.
Rectangle {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string participantName: ""
    property string initials: ""
    property color avatarColor: Theme.primary
    property bool muted: false
    property bool videoOff: true
    property bool isSpeaking: false
    property bool isPinned: false
    property bool isLocal: false

    property bool _ready: false

    implicitWidth: 200
    implicitHeight: 150
    radius: Theme.radiusMd
    color: "#1a1a2e"
    clip: true

    Component.onCompleted: _ready = true

    Rectangle {
        objectName: "_ring"
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 3
        border.color: root.isSpeaking ? Theme.success : "transparent"
        Behavior on border.color {
            enabled: root._ready
            ColorAnimation { duration: 150 }
        }
    }

    Column {
        objectName: "_avatarColumn"
        anchors.centerIn: parent
        spacing: 8
        visible: root.videoOff
        Rectangle {
            objectName: "_avatar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 28
            color: root.avatarColor
            Text {
                objectName: "_initials"
                anchors.centerIn: parent
                text: root.initials
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: "white"
                font.pixelSize: 20
                font.weight: Font.Bold
                font.family: Theme.fontFamily
            }
        }
        Text {
            objectName: "_avatarName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.participantName
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Font.Medium
        }
    }

    Rectangle {
        objectName: "_bar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 32
        color: Qt.rgba(0, 0, 0, 0.5)
        Row {
            id: _barRow
            objectName: "_barRow"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 6
            Rectangle {
                objectName: "_muteBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.muted
                width: 18
                height: 18
                radius: 9
                color: Theme.error
                Icon {
                    anchors.centerIn: parent
                    name: Icons.x
                    color: "white"
                    size: 9
                }
            }
            Text {
                objectName: "_barName"
                anchors.verticalCenter: parent.verticalCenter
                width: _barRow.width - 60
                text: root.participantName
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
            Item { width: 1; height: 1 }
            Rectangle {
                objectName: "_youBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isLocal
                height: 14
                width: _you.implicitWidth + 6
                radius: 3
                color: Theme.primary
                Text {
                    id: _you
                    anchors.centerIn: parent
                    text: "You"
                    color: "white"
                    font.pixelSize: 8
                    font.weight: Font.Bold
                }
            }
            Rectangle {
                objectName: "_pinBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isPinned
                width: 18
                height: 18
                radius: 4
                color: Theme.warning
                Icon {
                    anchors.centerIn: parent
                    name: Icons.pushPin
                    size: 9
                }
            }
        }
    }

    Row {
        objectName: "_dots"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8
        anchors.rightMargin: 8
        spacing: 3
        visible: root.isSpeaking && !root.videoOff
        Repeater {
            model: 3
            delegate: Rectangle {
                id: dot
                required property int index
                objectName: "_dot" + index
                width: 4
                height: 4
                radius: 2
                color: Theme.success
                SequentialAnimation on opacity {
                    loops: Animation.Infinite
                    running: root.isSpeaking && root._shown
                    PauseAnimation { duration: dot.index * 100 }
                    NumberAnimation { to: 1; duration: 200 }
                    NumberAnimation { to: 0.2; duration: 200 }
                    PauseAnimation { duration: (2 - dot.index) * 100 }
                }
            }
        }
    }
}
