pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A collapsible section of a sidebar: a 36 px header with a letter-spaced
// title and a caret over a body that holds the declared children. The header
// toggles the body, whose height animates between zero and its content's.
Column {
    id: root

    property string title: ""
    property bool initiallyOpen: true
    default property alias content: _inner.data

    // Follows initiallyOpen until the first click replaces the binding.
    property bool _expanded: initiallyOpen

    width: parent ? parent.width : 0
    spacing: 0

    Item {
        id: _header
        objectName: "_header"
        width: root.width
        height: 36

        Rectangle {
            objectName: "_headerFill"
            anchors.fill: parent
            color: _headerMouse.containsMouse ? Theme.panel : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }

        Text {
            objectName: "_title"
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp4
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
            font.letterSpacing: 1.5
        }

        Icon {
            id: _caret
            objectName: "_caret"
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp4
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.caretDown
            size: 12
            color: Theme.textDisabled
            rotation: root._expanded ? 0 : -90
            Behavior on rotation { NumberAnimation { duration: Theme.durationFast * 2; easing.type: Easing.InOutQuad } }
        }

        // A push button to the keyboard.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.title
        Accessible.checkable: true
        Accessible.checked: root._expanded
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                root._expanded = !root._expanded
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusSm
        }

        MouseArea {
            id: _headerMouse
            objectName: "_headerMouse"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root._expanded = !root._expanded
        }
    }

    Item {
        id: _clip
        objectName: "_clip"
        width: root.width
        clip: true
        height: root._expanded ? _inner.implicitHeight : 0
        Behavior on height { NumberAnimation { duration: Theme.durationFast * 2; easing.type: Easing.InOutQuad } }

        Column {
            id: _inner
            objectName: "_inner"
            width: parent.width
            spacing: 0
        }
    }
}
