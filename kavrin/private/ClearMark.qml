pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The round clear mark inside a choice field, shared by the fields that
// empty themselves with a click: a 20 px x on a hover fill, for the pointer
// alone (the keys clear otherwise). It reports the click through clicked().
Rectangle {
    id: root

    signal clicked()

    width: 20
    height: 20
    radius: 10
    color: _hover.hovered ? Theme.hover : "transparent"
    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

    HoverHandler { id: _hover }

    Icon {
        anchors.centerIn: parent
        name: Icons.x
        size: 10
        color: Theme.textSecondary
    }

    MouseArea {
        objectName: "_clearArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
