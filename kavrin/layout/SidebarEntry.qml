pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A two-line sidebar row: a label and an optional detail line coloured by
// severity, and one trailing action button that shows only while the row is
// hovered. The room for the button is kept whenever there is an action, so
// the text never reflows on hover.
Item {
    id: root
    // Space or Return clicks, as a click does.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    Accessible.description: detail
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            clicked()
        }
    }

    FocusRing {
        objectName: "_focusRing"
        gap: 0
        shapeRadius: Theme.radiusSm
    }


    property string label: ""
    property string detail: ""
    property string severity: ""
    property string actionIcon: ""
    property string actionTooltip: ""

    signal clicked()
    signal actionClicked()

    readonly property color _detailColor: severity === "success" ? Theme.success
        : severity === "error" ? Theme.error
        : severity === "warning" ? Theme.warning
        : Theme.textSecondary

    implicitHeight: 44

    // The hover state is the handler's, not the mouse area's: a mouse area
    // under the button would stop reporting there and pull the button out
    // from under the pointer.
    HoverHandler {
        id: _hover
        objectName: "_hover"
    }

    Rectangle {
        objectName: "_fill"
        anchors.fill: parent
        color: _hover.hovered ? Theme.panel : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
    }

    Column {
        id: _text
        objectName: "_text"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.sp4
        anchors.rightMargin: Theme.sp4 + (root.actionIcon !== "" ? _action.width + Theme.sp2 : 0)
        spacing: 2

        Text {
            objectName: "_label"
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        Text {
            objectName: "_detail"
            visible: root.detail !== ""
            width: parent.width
            text: root.detail
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: root._detailColor
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }
    }

    MouseArea {
        id: _mouse
        objectName: "_mouse"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    Tooltip {
        id: _actionTip
        objectName: "_actionTip"
        anchors.right: parent.right
        anchors.rightMargin: Theme.sp2
        anchors.verticalCenter: parent.verticalCenter
        text: root.actionTooltip
        visible: root.actionIcon !== "" && _hover.hovered

        Button {
            id: _action
            objectName: "_action"
            iconOnly: true
            iconName: root.actionIcon
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root.actionClicked()
        }
    }
}
