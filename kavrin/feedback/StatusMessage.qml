pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A one-line notice in a message thread: a type symbol, the body and an
// optional time, centred between two thin rules.
Item {
    id: root

    property string body: ""
    property string time: ""
    property string icon: ""
    property string statusType: "system"

    function _iconFor(t) {
        switch (t) {
        case "success": return Icons.check
        case "error": return Icons.x
        case "info": return Icons.info
        default: return Icons.dotOutline
        }
    }

    function _colorFor(t) {
        switch (t) {
        case "success": return Theme.success
        case "error": return Theme.error
        case "info": return Theme.primary
        default: return Theme.textDisabled
        }
    }

    readonly property real _ruleWidth: (_row.width - _center.implicitWidth - 16) / 2

    implicitWidth: 400
    implicitHeight: _row.implicitHeight + 8

    Row {
        id: _row
        objectName: "_row"
        width: root.width
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Rectangle {
            objectName: "_leftRule"
            anchors.verticalCenter: parent.verticalCenter
            width: root._ruleWidth
            height: 1
            color: Theme.border
        }

        Item { width: 8; height: 1; anchors.verticalCenter: parent.verticalCenter }

        Row {
            id: _center
            objectName: "_center"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Icon {
                objectName: "_symbol"
                anchors.verticalCenter: parent.verticalCenter
                name: root.icon !== "" ? root.icon : root._iconFor(root.statusType)
                color: root._colorFor(root.statusType)
                size: 10
            }

            Text {
                objectName: "_body"
                anchors.verticalCenter: parent.verticalCenter
                // An empty body takes no room and no spacing.
                visible: text !== ""
                text: root.body
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }

            Text {
                objectName: "_time"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.time !== ""
                text: "\u00b7  " + root.time
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }

        Item { width: 8; height: 1; anchors.verticalCenter: parent.verticalCenter }

        Rectangle {
            objectName: "_rightRule"
            anchors.verticalCenter: parent.verticalCenter
            width: root._ruleWidth
            height: 1
            color: Theme.border
        }
    }
}
