pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin

// A card with a title and any content that opens once the pointer has rested
// on its anchor for `delay` ms and closes as soon as the pointer leaves the
// anchor. It opens below the anchor where the window has room, else above.
Item {
    id: root

    property Item anchor: parent
    property string title: ""
    property real preferredWidth: 220
    property int delay: 400
    default property alias content: _body.data

    width: 0
    height: 0
    visible: false

    // A card waiting or open for the anchor it had must not outlive it: the
    // card does not close by itself, so it would stay on screen.
    onAnchorChanged: {
        _delayTimer.stop()
        _popup.close()
    }

    // Watches whichever item `anchor` names; with no anchor it sits on the
    // hidden root, where no hover ever arrives.
    HoverHandler {
        id: _hover
        objectName: "_hover"
        parent: root.anchor ? root.anchor : root
        enabled: root.anchor !== null
        onHoveredChanged: {
            if (hovered) {
                _delayTimer.start()
            } else {
                _delayTimer.stop()
                _popup.close()
            }
        }
    }

    Timer {
        id: _delayTimer
        objectName: "_delayTimer"
        interval: root.delay
        repeat: false
        onTriggered: _popup.open()
    }

    readonly property T.Popup _popup: T.Popup {
        parent: root.anchor ? root.anchor : root
        x: 0
        y: {
            const a = root.anchor
            if (!a)
                return -(height + Theme.sp2)
            const H = a.Window.window ? a.Window.height : 800
            const S = a.y + a.height + height + Theme.sp2
            return S < H ? a.height + Theme.sp2 : -(height + Theme.sp2)
        }
        width: {
            const a = root.anchor
            if (!a)
                return Math.min(root.preferredWidth, 300)
            const W = a.Window.window ? a.Window.width : 0
            return W > 0 ? Math.min(root.preferredWidth, W - Theme.sp8) : root.preferredWidth
        }
        padding: Theme.sp4
        closePolicy: T.Popup.NoAutoClose

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast }
        }

        background: Rectangle {
            color: Theme.surface
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border
        }

        contentItem: ColumnLayout {
            spacing: Theme.sp2

            Text {
                objectName: "_title"
                Layout.fillWidth: true
                visible: root.title !== ""
                text: root.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }

            Item {
                id: _body
                objectName: "_body"
                Layout.fillWidth: true
                visible: children.length > 0
                implicitHeight: childrenRect.height
            }
        }
    }
}
