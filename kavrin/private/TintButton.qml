pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "../keyactions.js" as KeyActions

// A small push button of a message strip, shared by the strips: clear until
// the pointer is over it, then a 15 % wash of the strip's accent; the close
// mark, or a label in the accent where one is given. It is shown, and a Tab
// stop, only while `shown` holds, and reports a click, Space or Return
// through activated(). The strip sizes it.
Rectangle {
    id: root

    property color accent
    property bool shown: true
    // Empty draws the close mark.
    property string label: ""
    property string accessibleName: label
    property string accessibleDescription: ""
    // The names tests and hosts find the hover and the label by.
    property alias hoverName: _hover.objectName
    property alias labelName: _label.objectName
    readonly property real labelWidth: _label.implicitWidth

    signal activated()

    visible: shown
    radius: Theme.radiusSm
    color: _hover.hovered ? Qt.rgba(accent.r, accent.g, accent.b, 0.15)
                          : Qt.rgba(accent.r, accent.g, accent.b, 0)
    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

    HoverHandler { id: _hover }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }

    // A push button to the keyboard.
    activeFocusOnTab: shown
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.focusable: shown
    Keys.onPressed: event => {
        if (KeyActions.activates(event))
            root.activated()
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }

    Icon {
        anchors.centerIn: parent
        visible: root.label === ""
        name: Icons.x
        size: 12
        color: root.accent
    }

    Text {
        id: _label
        anchors.centerIn: parent
        visible: root.label !== ""
        text: root.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: root.accent
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        font.weight: Theme.weightSemibold
    }
}
