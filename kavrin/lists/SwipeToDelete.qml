pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "cursorkeys.js" as CursorKeys

// A row whose content the user slides left to uncover one action button at
// the right edge; a click on the uncovered button closes the row and reports
// actionTriggered(). The row keeps a press it holds, so a list around it does
// not scroll on a drag that starts here. A press that ends without a release
// (a parent took the pointer, or the row was disabled) snaps like a release.
Item {
    id: root

    property real actionWidth: 80
    property color actionColor: Theme.error
    property string actionLabel: "Delete"
    property string actionIcon: ""
    default property alias content: _contentItem.data
    property real swipeOffset: 0

    signal actionTriggered()

    clip: true
    implicitWidth: 400
    implicitHeight: _contentItem.implicitHeight > 0 ? _contentItem.implicitHeight : 56

    Behavior on swipeOffset { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    function _snap() {
        swipeOffset = swipeOffset > actionWidth / 2 ? actionWidth : 0
    }

    function _inUncoveredAction(x, y) {
        return y >= 0 && y <= height && x <= width
            && x >= width - Math.min(swipeOffset, actionWidth) && swipeOffset > 0
    }

    // The keys: Left, Space or Return uncover the action, Space or Return on
    // the uncovered action trigger it, Delete triggers it at once, and Right
    // or Escape cover it again.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: {
        const said = CursorKeys.contentName(_contentItem)
        return said !== "" ? said : actionLabel
    }
    Accessible.description: actionLabel
    Accessible.focusable: true
    Keys.onPressed: event => {
        if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        const open = swipeOffset >= actionWidth
        switch (event.key) {
        case Qt.Key_Delete:
            _trigger()
            break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (open)
                _trigger()
            else
                swipeOffset = actionWidth
            break
        case Qt.Key_Left:
            swipeOffset = actionWidth
            break
        case Qt.Key_Right:
        case Qt.Key_Escape:
            if (swipeOffset === 0)
                return
            swipeOffset = 0
            break
        default:
            return
        }
        event.accepted = true
    }

    function _trigger() {
        swipeOffset = 0
        actionTriggered()
    }

    onEnabledChanged: if (!enabled && _swipeMa.tracking) { _swipeMa.tracking = false; _snap() }

    Rectangle {
        objectName: "_action"
        anchors.right: parent.right
        width: root.actionWidth
        height: parent.height
        color: root.actionColor

        Column {
            anchors.centerIn: parent
            spacing: 2

            Text {
                objectName: "_actionIcon"
                visible: root.actionIcon !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.actionIcon
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
            }

            Text {
                objectName: "_actionLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.actionLabel
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Font.Medium
            }
        }
    }

    Item {
        id: _contentItem
        objectName: "_contentItem"
        width: root.width
        height: root.height
        x: -root.swipeOffset
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }

    MouseArea {
        id: _swipeMa
        objectName: "_swipeMa"
        property real pressX: 0
        property real pressOffset: 0
        property bool tracking: false
        property bool actionPress: false
        anchors.fill: parent
        preventStealing: true

        onPressed: mouse => {
            tracking = true
            actionPress = root._inUncoveredAction(mouse.x, mouse.y)
            pressX = mouse.x
            pressOffset = root.swipeOffset
        }
        onPositionChanged: mouse => {
            if (!tracking || actionPress)
                return
            const wanted = Math.min(root.actionWidth, pressOffset + (pressX - mouse.x))
            root.swipeOffset = Math.max(0, wanted)
        }
        onReleased: mouse => {
            if (!tracking)
                return
            tracking = false
            if (actionPress && root._inUncoveredAction(mouse.x, mouse.y)) {
                root._trigger()
                return
            }
            root._snap()
        }
        onCanceled: {
            if (!tracking)
                return
            tracking = false
            root._snap()
        }
    }

    FocusRing {
        objectName: "_focusRing"
        // Inside the edge: the row clips what lies outside it.
        shapeRadius: 2
        gap: -2
    }
}
