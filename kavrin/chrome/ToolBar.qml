pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A horizontal bar of compact buttons made from action maps ("icon", "label",
// "variant", "visible", "separator", "action"). A click runs the map's action,
// then reports the label; an action that throws reports nothing.
Item {
    id: root

    property var toolActions: []
    property bool showLabels: false

    signal actionTriggered(string label)

    implicitWidth: _tbRow.implicitWidth + 2 * Theme.sp2
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaceVariant

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.border
        }
    }

    Row {
        id: _tbRow
        objectName: "_tbRow"
        anchors.left: parent.left
        anchors.leftMargin: Theme.sp2
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        spacing: 2

        Repeater {
            model: root.toolActions
            delegate: Item {
                id: _slot
                required property var modelData
                required property int index
                readonly property Item _toolbar: root
                readonly property var _map: modelData !== null && typeof modelData === "object" ? modelData : ({})
                readonly property bool _isSeparator: !!_map.separator
                objectName: "_slot" + index
                visible: _map.visible !== false
                height: parent ? parent.height : 44
                width: _isSeparator ? 13
                     : (_toolbar.showLabels ? _tbActLbl.implicitWidth + _tbActIcon.implicitWidth + 24 : 36)

                Rectangle {
                    objectName: "_separator"
                    visible: _slot._isSeparator
                    anchors.centerIn: parent
                    width: 1
                    height: 22
                    color: Theme.border
                }

                Rectangle {
                    id: _btn
                    objectName: "_btn"
                    // A push button to the keyboard.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: _slot._map.label || ""
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            _btn.trigger()
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: Theme.radiusSm
                    }

                    function trigger() {
                        const map = _slot._map
                        if (map.action)
                            map.action()
                        _slot._toolbar.actionTriggered(map.label || "")
                    }
                    readonly property bool _isPrimary: _slot._map.variant === "primary"
                    readonly property bool _isDanger: _slot._map.variant === "danger"
                    readonly property color _fg: _isPrimary || _isDanger ? Theme.textOnPrimary : Theme.textSecondary
                    visible: !_slot._isSeparator
                    anchors.centerIn: parent
                    height: 32
                    width: _slot._toolbar.showLabels ? _slot.width - 4 : 32
                    radius: Theme.radiusSm
                    color: _isPrimary ? (_tbBH.hovered ? Theme.primaryHover : Theme.primary)
                         : _isDanger ? (_tbBH.hovered ? Qt.darker(Theme.error, 1.1) : Theme.error)
                         : (_tbBH.hovered ? Theme.hover : "transparent")
                    Behavior on color { ColorAnimation { duration: 80 } }

                    HoverHandler { id: _tbBH; objectName: "_tbBH" }

                    Row {
                        anchors.centerIn: parent
                        spacing: _slot._toolbar.showLabels ? 5 : 0

                        Text {
                            id: _tbActIcon
                            objectName: "_tbActIcon"
                            visible: text !== ""
                            text: _slot._map.icon || ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _btn._fg
                            Behavior on color { ColorAnimation { duration: 80 } }
                            font.family: "Phosphor"
                            font.pixelSize: Theme.textBase
                        }
                        Text {
                            id: _tbActLbl
                            objectName: "_tbActLbl"
                            visible: _slot._toolbar.showLabels && text !== ""
                            text: _slot._map.label || ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _btn._fg
                            Behavior on color { ColorAnimation { duration: 80 } }
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }

                    MouseArea {
                        objectName: "_area"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: _btn.trigger()
                    }
                }
            }
        }
    }
}
