pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A stack of typed inline alerts: the first `maxVisible` entries as rows, the
// rest counted in one pill. It reports which row's dismiss button was
// clicked; removing the entry is the host's.
Item {
    id: root

    property var stackAlerts: []
    property int maxVisible: 5

    signal dismissed(int idx)

    readonly property int _total: root.stackAlerts ? root.stackAlerts.length : 0
    // A negative limit shows no rows, as 0 does.
    readonly property int _limit: Math.max(0, root.maxVisible)
    readonly property int _shown: Math.min(_total, _limit)
    readonly property int _hidden: _total - _shown

    function _typeColor(t) {
        switch (t) {
        case "error": return Theme.error
        case "warning": return Theme.warning
        case "success": return Theme.success
        case "info": return Theme.primary
        default: return Theme.textSecondary
        }
    }

    function _typeIcon(t) {
        switch (t) {
        case "error": return Icons.x
        case "warning": return Icons.warning
        case "success": return Icons.check
        case "info": return Icons.info
        default: return Icons.dotOutline
        }
    }

    implicitWidth: 420
    implicitHeight: _column.implicitHeight

    Column {
        id: _column
        objectName: "_column"
        width: root.width
        spacing: 8

        Repeater {
            // A count as the model: the rows read their entries by position,
            // and a new array of the same length keeps them.
            model: root._shown

            Rectangle {
                id: _alert
                objectName: "_alert"
                required property int index
                readonly property var entry: root.stackAlerts[index]
                readonly property string type: entry && entry.type ? String(entry.type) : "info"
                readonly property color tone: root._typeColor(type)
                readonly property string title: entry && entry.title ? String(entry.title) : ""
                readonly property string message: entry && entry.message ? String(entry.message) : ""
                readonly property bool dismissible: !!(entry && entry.dismissible)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: title !== "" ? title : message
                Accessible.description: title !== "" ? message : ""

                width: _column.width
                height: _content.implicitHeight + 2 * Theme.sp3
                radius: 0
                color: Qt.rgba(tone.r, tone.g, tone.b, 0.08)
                border.width: 1
                border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.35)

                Rectangle {
                    objectName: "_stripe"
                    x: 1
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3
                    height: parent.height - 2
                    color: _alert.tone
                }

                Row {
                    id: _content
                    objectName: "_content"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.leftMargin: Theme.sp3 + 8
                    anchors.rightMargin: Theme.sp3
                    anchors.topMargin: Theme.sp3
                    spacing: Theme.sp2

                    Rectangle {
                        objectName: "_iconDisc"
                        width: 20
                        height: 20
                        radius: 10
                        color: Qt.rgba(_alert.tone.r, _alert.tone.g, _alert.tone.b, 0.2)

                        Icon {
                            objectName: "_icon"
                            anchors.centerIn: parent
                            name: root._typeIcon(_alert.type)
                            color: _alert.tone
                            size: 10
                        }
                    }

                    Column {
                        objectName: "_texts"
                        width: _content.width - 20 - Theme.sp2 - (_alert.dismissible ? 24 : 0) - Theme.sp2
                        spacing: 2

                        Text {
                            objectName: "_title"
                            visible: _alert.title !== ""
                            text: _alert.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Font.Medium
                        }

                        Text {
                            objectName: "_message"
                            visible: _alert.message !== ""
                            width: parent.width
                            text: _alert.message
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }

                    Rectangle {
                        objectName: "_dismiss"
                        visible: _alert.dismissible
                        width: 20
                        height: 20
                        radius: 4
                        color: _dismissHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }

                        HoverHandler {
                            id: _dismissHover
                            objectName: "_dismissHover"
                        }

                        // A push button to the keyboard, named for the alert
                        // it dismisses.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Dismiss"
                        Accessible.description: _alert.title !== "" ? _alert.title : _alert.message
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.dismissed(_alert.index)
                        }

                        FocusRing { objectName: "_focusRing"; shapeRadius: 4 }

                        Icon {
                            anchors.centerIn: parent
                            name: Icons.x
                            color: Theme.textSecondary
                            size: 10
                        }

                        MouseArea {
                            objectName: "_dismissArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.dismissed(_alert.index)
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "_pill"
            visible: root._hidden > 0
            width: _column.width
            height: 28
            radius: Theme.radiusMd
            color: Theme.surfaceVariant
            border.width: 1
            border.color: Theme.border

            Text {
                objectName: "_pillText"
                anchors.centerIn: parent
                text: "+" + root._hidden + " more alerts"
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
