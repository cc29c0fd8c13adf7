pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin
import "keyactions.js" as KeyActions

// A floating panel with free content, opened and closed by the host beside
// its anchor: centred along the anchor on the chosen side, 8 px away, with
// an optional title and close button above the declared children.
Item {
    id: root

    enum Position { Bottom, Top, Left, Right }

    property Item anchor: parent
    property string title: ""
    property bool closeable: true
    property int preferredWidth: 280
    property int position: Popover.Position.Bottom
    default property alias content: _body.data

    signal opened()
    signal closed()

    width: 0
    height: 0

    // The item that had the keys when the panel opened; they go back to it
    // when the panel closes (by Escape, the close mark or the host).
    property Item _returnFocus: null

    function _isInsidePopup(item) {
        for (let p = item; p; p = p.parent)
            if (p === _popup.contentItem || p === _popup.background)
                return true
        return false
    }

    function open() {
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        if (!_popup.visible)
            _returnFocus = current && current !== win.contentItem && !_isInsidePopup(current) ? current : null
        _popup.open()
    }

    function close() {
        _popup.close()
    }

    // The side the panel opens on: the chosen one where the panel fits
    // there, else the opposite one where it fits, else whichever of the two
    // has more room. Any other position value reads as Bottom.
    readonly property int _side: {
        const pos = position === Popover.Position.Top || position === Popover.Position.Left
                    || position === Popover.Position.Right ? position : Popover.Position.Bottom
        const a = _popup.parent
        if (!a || !a.Window.window)
            return pos
        // mapToItem is not tracked: reading the geometry re-places the panel
        // when the anchor moves or resizes.
        void a.x; void a.y; void a.width; void a.height
        const at = a.mapToItem(null, 0, 0)
        const W = a.Window.width, H = a.Window.height
        const gap = Theme.sp2 * 2
        const room = side => side === Popover.Position.Top ? at.y - gap
            : side === Popover.Position.Bottom ? H - (at.y + a.height) - gap
            : side === Popover.Position.Left ? at.x - gap
            : W - (at.x + a.width) - gap
        const opposite = pos === Popover.Position.Top ? Popover.Position.Bottom
            : pos === Popover.Position.Bottom ? Popover.Position.Top
            : pos === Popover.Position.Left ? Popover.Position.Right : Popover.Position.Left
        const need = pos === Popover.Position.Top || pos === Popover.Position.Bottom ? _popup.height : _popup.width
        if (room(pos) >= need)
            return pos
        if (room(opposite) >= need)
            return opposite
        return room(pos) >= room(opposite) ? pos : opposite
    }

    readonly property T.Popup _popup: T.Popup {
        parent: root.anchor ? root.anchor : root
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        focus: true
        padding: 0

        // The window's overlay spans the window; outside a window the
        // preferred width stands.
        width: {
            const W = parent && parent.Window.window ? parent.Window.width : 0
            return W > 0 ? Math.min(root.preferredWidth, W - 2 * Theme.sp8) : root.preferredWidth
        }
        // Inside the window, however the anchor stands: the panel is pushed
        // along its side to stay a few pixels from the window's edges.
        margins: Theme.sp2
        x: {
            const pw = parent ? parent.width : 0
            switch (root._side) {
            case Popover.Position.Left: return -width - Theme.sp2
            case Popover.Position.Right: return pw + Theme.sp2
            default: return Math.round((pw - width) / 2)
            }
        }
        y: {
            const ph = parent ? parent.height : 0
            switch (root._side) {
            case Popover.Position.Top: return -height - Theme.sp2
            case Popover.Position.Left:
            case Popover.Position.Right: return Math.round((ph - height) / 2)
            default: return ph + Theme.sp2
            }
        }

        onOpened: root.opened()
        onClosed: {
            const back = root._returnFocus
            root._returnFocus = null
            const win = root.Window.window
            const now = win ? win.activeFocusItem : null
            if (back && back.visible && (!now || now === win.contentItem || root._isInsidePopup(now)))
                back.forceActiveFocus()
            root.closed()
        }

        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
                NumberAnimation { property: "scale"; from: 0.96; to: 1.0; duration: Theme.durationNormal; easing.type: Easing.OutCubic }
            }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast; easing.type: Easing.InCubic }
        }

        background: Rectangle {
            color: Theme.surface
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border
        }

        contentItem: ColumnLayout {
            spacing: 0
            Accessible.role: Accessible.Dialog
            Accessible.name: root.title

            RowLayout {
                objectName: "_header"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp4
                Layout.rightMargin: Theme.sp3
                Layout.topMargin: Theme.sp3
                Layout.bottomMargin: Theme.sp3
                visible: root.title !== ""

                Text {
                    objectName: "_title"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }

                Rectangle {
                    objectName: "_close"
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                    visible: root.closeable
                    radius: Theme.radiusSm
                    color: _xHover.hovered ? Theme.hover : "transparent"

                    HoverHandler {
                        id: _xHover
                        objectName: "_xHover"
                    }

                    activeFocusOnTab: root.closeable
                    Accessible.role: Accessible.Button
                    Accessible.name: "Close"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.close()
                    }

                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }

                    Text {
                        anchors.centerIn: parent
                        text: "\u00d7"
                        color: Theme.textSecondary
                        font.pixelSize: 16
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.close()
                    }
                }
            }

            Rectangle {
                objectName: "_divider"
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: root.title !== ""
                color: Theme.border
            }

            Column {
                id: _body
                objectName: "_body"
                Layout.fillWidth: true
                Layout.margins: Theme.sp4
                spacing: Theme.sp3
            }
        }
    }
}
