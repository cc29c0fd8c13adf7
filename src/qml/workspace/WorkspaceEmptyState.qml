pragma ComponentBehavior: Bound

import QtQuick
import Kavrin

// What the workspace body shows while every panel is hidden; it fades with
// its `opacity`, which its owner sets, and is not drawn once that is 0.
Item {
    objectName: "noPanelsState"
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }

    Column {
        anchors.centerIn: parent
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: Icons.layout
            size: 52
            color: Theme.textDisabled
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No panels are open"
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textBase
            font.weight: Theme.weightSemibold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Use the buttons in the top bar to show panels and start working"
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
    }
}
