pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin

// A card with a title and any content that opens once the pointer has rested
// on its anchor for `delay` ms and closes as soon as the pointer leaves the
// anchor. It opens below the anchor where the window has room, else above,
// else on the roomier side, kept inside the window.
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
            } else if (!root._keyFocused) {
                _delayTimer.stop()
                _popup.close()
            }
        }
    }

    // The card opens for the keyboard too: once the anchor has had the keys,
    // brought by the keyboard, for `delay` ms; it closes when they leave.
    // Escape closes it while the anchor keeps them.
    readonly property bool _keyFocused: root.anchor !== null && root.anchor.activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused) {
            _delayTimer.start()
        } else if (!_hover.hovered) {
            _delayTimer.stop()
            _popup.close()
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: root._keyFocused && (_popup.visible || _delayTimer.running)
        onActivated: {
            _delayTimer.stop()
            _popup.close()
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
        // At the anchor's left edge, pushed left as far as the window's right
        // edge needs; like a Popover's panel it keeps a few pixels from every
        // edge of the window (the vertical place below keeps that by itself).
        margins: Theme.sp2
        x: 0
        // Below when the card fits there, else above when it fits there; when
        // it fits on neither side, on the side with more room, clamped to the
        // window less its margin, so the popup never has to flip and re-flip
        // itself.
        y: {
            const a = root.anchor
            if (!a)
                return -(height + Theme.sp2)
            const H = a.Window.window ? a.Window.height : 800
            const m = Theme.sp2
            // mapToItem is not tracked: reading a.y re-places the card when
            // the anchor moves.
            void a.y
            const top = a.mapToItem(null, 0, 0).y
            const below = a.height + Theme.sp2
            const above = -(height + Theme.sp2)
            if (top + below + height <= H - m)
                return below
            if (top + above >= m)
                return above
            const roomBelow = H - m - (top + below)
            const roomAbove = top - Theme.sp2 - m
            const wanted = top + (roomBelow >= roomAbove ? below : above)
            return Math.max(m, Math.min(wanted, H - m - height)) - top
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
            Accessible.role: Accessible.ToolTip
            Accessible.name: root.title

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
