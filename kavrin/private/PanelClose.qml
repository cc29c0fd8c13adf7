pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "../keyactions.js" as KeyActions

// The close button in the header of a sliding panel, shared by the sheet,
// the bottom sheet and the drawer: a hover fill that fades, the close glyph
// (the × sign, or the icon font's x mark where `iconMark` holds) and a push
// button to the keyboard named "Close". It reports a click, Space or Return
// through activated(); the panel sizes it.
Rectangle {
    id: root

    property bool iconMark: false
    // Whether the hover fill fades (a panel may hold it until it is made).
    property bool fades: true
    property bool tabStop: true
    // The names tests and hosts find the parts by.
    property alias hoverName: _hover.objectName
    property alias fadeName: _fade.objectName
    property alias glyphName: _glyph.objectName

    signal activated()

    radius: Theme.radiusSm
    color: _hover.hovered ? Theme.hover : "transparent"
    Behavior on color {
        enabled: root.fades
        ColorAnimation {
            id: _fade
            duration: Theme.durationFast
        }
    }

    // A push button to the keyboard.
    activeFocusOnTab: tabStop
    Accessible.role: Accessible.Button
    Accessible.name: "Close"
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (KeyActions.activates(event))
            root.activated()
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }

    HoverHandler { id: _hover }

    Icon {
        anchors.centerIn: parent
        visible: root.iconMark
        name: Icons.x
        size: 14
        color: Theme.textSecondary
    }

    Text {
        id: _glyph
        anchors.centerIn: parent
        visible: !root.iconMark
        text: "\u00d7"
        color: Theme.textSecondary
        font.pixelSize: 18
    }

    MouseArea {
        objectName: "_closeArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
