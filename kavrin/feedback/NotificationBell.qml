pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A bell button with an unread badge. A rise of the host's count marks the
// bell new (a red badge) and swings it; a click clears the new state and is
// reported. The count stays the host's.
Item {
    id: root

    property int bellCount: 0
    property bool hasNew: false
    property int prevCount: 0

    signal clicked()

    implicitWidth: 36
    implicitHeight: 36

    onBellCountChanged: {
        if (bellCount > prevCount) {
            hasNew = true
            _bounce.restart()
        }
        prevCount = bellCount
    }

    Rectangle {
        id: _background
        objectName: "_background"
        anchors.fill: parent
        radius: Theme.radiusSm
        color: _hover.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: 100 } }

        HoverHandler {
            id: _hover
            objectName: "_hover"
        }
    }

    Icon {
        id: _bell
        objectName: "_bell"
        anchors.centerIn: parent
        name: Icons.bell
        size: 18
        transformOrigin: Item.Top
    }

    Rectangle {
        id: _badge
        objectName: "_badge"
        visible: root.bellCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 4
        anchors.rightMargin: 4
        height: 15
        radius: 8
        width: _badgeText.implicitWidth + 5
        color: root.hasNew ? Theme.error : Theme.textDisabled
        Behavior on color { ColorAnimation { duration: 300 } }

        Text {
            id: _badgeText
            objectName: "_badgeText"
            anchors.centerIn: parent
            text: root.bellCount > 99 ? "99+" : String(root.bellCount)
            color: Theme.textOn(parent.color)
            font.pixelSize: 8
            font.bold: true
            font.family: Theme.fontFamily
        }
    }

    // A push button to the keyboard.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Notifications"
    Accessible.description: root.hasNew ? "New notifications" : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (KeyActions.activates(event))
            root._press()
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: height / 2 - gap
    }

    MouseArea {
        objectName: "_clickArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onClicked: root._press()
    }

    function _press() {
        hasNew = false
        clicked()
    }

    SequentialAnimation {
        id: _bounce
        objectName: "_bounce"
        NumberAnimation { target: _bell; property: "rotation"; from: 0; to: 15; duration: 80 }
        NumberAnimation { target: _bell; property: "rotation"; from: 15; to: -15; duration: 100 }
        NumberAnimation { target: _bell; property: "rotation"; from: -15; to: 10; duration: 80 }
        NumberAnimation { target: _bell; property: "rotation"; from: 10; to: -8; duration: 60 }
        NumberAnimation { target: _bell; property: "rotation"; from: -8; to: 0; duration: 60 }
    }
}
