pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A round button floating over a page's bottom-right corner. Without actions
// it reports clicks; with actions it opens a speed dial above itself, whose
// entries report their own map once the dial has closed. A label makes it a
// pill with the label after the icon.
Item {
    id: root

    property string icon: Icons.plus
    property string label: ""
    property color fabColor: Theme.primary
    property real buttonSize: 56
    property var actions: []
    property bool expanded: false

    signal clicked()
    signal actionTriggered(int index, var action)

    readonly property int _count: root.actions ? root.actions.length : 0
    readonly property bool _extended: label !== ""

    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: Theme.sp5
    anchors.bottomMargin: Theme.sp5
    z: 500
    implicitWidth: _extended ? _content.implicitWidth + 2 * Theme.sp5 : buttonSize
    implicitHeight: buttonSize

    Rectangle {
        id: _main
        objectName: "_main"
        anchors.fill: parent
        radius: root._extended ? Theme.radiusFull : root.buttonSize / 2
        color: _mainHover.hovered ? Qt.darker(root.fabColor, 1.1) : root.fabColor
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

        HoverHandler {
            id: _mainHover
            objectName: "_mainHover"
            cursorShape: Qt.PointingHandCursor
        }

        Row {
            id: _content
            objectName: "_content"
            anchors.centerIn: parent
            spacing: Theme.sp2

            Icon {
                objectName: "_mainIcon"
                anchors.verticalCenter: parent.verticalCenter
                name: root.expanded && root._count > 0 ? Icons.x : root.icon
                size: 22
                color: Theme.textOn(root.fabColor)
            }

            Text {
                objectName: "_mainLabel"
                anchors.verticalCenter: parent.verticalCenter
                visible: root._extended
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOn(root.fabColor)
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }
        }

        // A push button to the keyboard.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.label !== "" ? root.label : "Actions"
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
            objectName: "_mainArea"
            anchors.fill: parent
            onClicked: root._press()
        }
    }

    function _trigger(i) {
        expanded = false
        // The dial fades away: the keys go back to the main button.
        if (InputModality.keyboard)
            _main.forceActiveFocus()
        actionTriggered(i, actions[i])
    }

    function _press() {
        if (_count > 0)
            expanded = !expanded
        else
            clicked()
    }

    Column {
        id: _dial
        objectName: "_dial"
        anchors.bottom: _main.top
        anchors.bottomMargin: Theme.sp3
        anchors.horizontalCenter: _main.horizontalCenter
        spacing: Theme.sp3
        // Shown, and taking the pointer, only while not fully faded out.
        visible: opacity > 0
        opacity: root.expanded ? 1 : 0
        scale: root.expanded ? 1 : 0.8
        transformOrigin: Item.Bottom
        Behavior on opacity { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }

        Repeater {
            model: root._count

            Row {
                id: _entry
                objectName: "_entry"
                required property int index
                readonly property var entry: root.actions[index]
                readonly property bool tinted: !!entry && entry.color !== undefined && entry.color !== null
                layoutDirection: Qt.RightToLeft
                spacing: Theme.sp3

                Rectangle {
                    id: _circle
                    objectName: "_circle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    radius: 20
                    color: _entry.tinted ? _entry.entry.color : Theme.surface
                    border.width: 1
                    border.color: Theme.border
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    Rectangle {
                        objectName: "_circleHover"
                        anchors.fill: parent
                        radius: 20
                        visible: _circleHoverHandler.hovered
                        color: Qt.rgba(0, 0, 0, 0.08)
                    }

                    Icon {
                        anchors.centerIn: parent
                        name: _entry.entry && _entry.entry.icon ? _entry.entry.icon : ""
                        size: 18
                        color: _entry.tinted ? "#ffffff" : Theme.textPrimary
                    }

                    // A push button to the keyboard.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: _entry.entry && _entry.entry.label ? String(_entry.entry.label) : ""
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root._trigger(_entry.index)
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: height / 2 - gap
                    }

                    HoverHandler {
                        id: _circleHoverHandler
                        cursorShape: Qt.PointingHandCursor
                    }

                    MouseArea {
                        objectName: "_circleArea"
                        anchors.fill: parent
                        onClicked: root._trigger(_entry.index)
                    }
                }

                // The chip takes no clicks: they reach whatever lies beneath.
                Rectangle {
                    objectName: "_chip"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 28
                    radius: Theme.radiusFull
                    width: _chipText.implicitWidth + 2 * Theme.sp3
                    color: Theme.surface
                    border.width: 1
                    border.color: Theme.border

                    Text {
                        id: _chipText
                        objectName: "_chipText"
                        anchors.centerIn: parent
                        text: _entry.entry && _entry.entry.label != null ? String(_entry.entry.label) : ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightMedium
                    }
                }
            }
        }
    }
}
