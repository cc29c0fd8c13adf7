pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A calendar's round step to the month before or after, shared by the
// calendars: the arrow glyph on a hover fill, for the pointer (the grid's
// Page Up and Page Down step by keys). The calendar sizes it and takes
// clicked().
Rectangle {
    id: root

    // Whether it steps forward: the glyph points the way it steps.
    property bool forward: false

    signal clicked()

    radius: width / 2
    color: _hover.hovered ? Theme.hover : "transparent"

    HoverHandler { id: _hover }

    Text {
        anchors.centerIn: parent
        text: root.forward ? "›" : "‹"
        color: Theme.textSecondary
        font.pixelSize: Theme.textLg
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
