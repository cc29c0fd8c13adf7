pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private
import "focusreturn.js" as FocusReturn

// A panel that slides in over its parent from one edge, above a tinted
// backdrop; while it is out the rest of the window is tinted and held too,
// and the keys stay in the panel. The host calls open() and close() and hears opened() and closed();
// the root's own visibility tells whether the drawer is out. Once a closing
// slide ends the root is hidden, wherever the host's resizing has left the
// panel, so a closed drawer never blocks the items beneath it.
Item {
    id: root

    enum Position { Left, Right, Top, Bottom }

    property string title: ""
    property bool closeable: true
    property int position: Drawer.Position.Left
    property real panelWidth: 300
    property real panelHeight: 300
    default property alias content: _body.data

    signal opened()
    signal closed()

    anchors.fill: parent
    visible: false
    z: 900

    // Any other value would leave the panel without an edge and its open
    // and closed places on top of each other.
    readonly property int _edge: Math.max(Drawer.Position.Left, Math.min(Drawer.Position.Bottom, position))
    readonly property bool _sideways: _edge === Drawer.Position.Left || _edge === Drawer.Position.Right
    // Out: from open() until the closing slide has ended. While in, the panel
    // follows its closed place unseen; while out, it goes where the slides
    // take it.
    property bool _out: false
    property bool _closing: false
    property real _px: 0
    property real _py: 0
    // The item that had the keys when the drawer opened: they go back to it
    // when the drawer closes with the keys inside, which would else stay on
    // a hidden item.
    property Item _returnFocus: null

    function _holdsFocus() {
        for (let p = root.Window.activeFocusItem; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    function _openX() {
        return _edge === Drawer.Position.Right ? width - panelWidth : 0
    }
    function _closedX() {
        return _edge === Drawer.Position.Left ? -panelWidth : _edge === Drawer.Position.Right ? width : 0
    }
    function _openY() {
        return _edge === Drawer.Position.Bottom ? height - panelHeight : 0
    }
    function _closedY() {
        return _edge === Drawer.Position.Top ? -panelHeight : _edge === Drawer.Position.Bottom ? height : 0
    }

    function open() {
        if (!_holdsFocus()) {
            _returnFocus = root.Window.activeFocusItem
            // A modal panel takes the keys: else they would stay on an item
            // it covers.
            root.forceActiveFocus()
        }
        if (!_out) {
            _px = _closedX()
            _py = _closedY()
            _out = true
        }
        _closing = false
        visible = true
        _slideTo(_openX(), _openY())
        _backdrop.opacity = 1
        opened()
    }

    // Escape closes it while the keys are inside.
    Keys.onEscapePressed: event => {
        if (!(_out && !_closing))
            return
        event.accepted = true
        close()
    }

    function close() {
        if (!_out)
            return
        // Closing first, so that the keys may go back to an item the drawer
        // covered.
        _closing = true
        if (_holdsFocus())
            FocusReturn.giveBack(root, _returnFocus, root.Window.window)
        _returnFocus = null
        const tx = _closedX()
        const ty = _closedY()
        _backdrop.opacity = 0
        if (Math.abs(_px - tx) < 0.5 && Math.abs(_py - ty) < 0.5) {
            _slide.stop()
            _finishClose()
            return
        }
        _slideTo(tx, ty)
    }

    function _slideTo(tx, ty) {
        _slide.stop()
        _slideX.to = tx
        _slideY.to = ty
        _slide.start()
    }

    function _finishClose() {
        _closing = false
        _out = false
        visible = false
        closed()
    }

    // While the drawer is out every key is its own: Tab goes round its
    // panel, and no shortcut of the window beneath fires.
    Keys.onShortcutOverride: event => {
        _shield.noteKey(event)
        event.accepted = _shield.trapping
    }
    Keys.onTabPressed: event => { event.accepted = _shield.moveFocus(true, root.Window.activeFocusItem) }
    Keys.onBacktabPressed: event => { event.accepted = _shield.moveFocus(false, root.Window.activeFocusItem) }

    ModalShield {
        id: _shield
        surface: root
        holes: [_backdrop]
        box: _panel
        shown: root.visible
        trapping: root._out && !root._closing
        dim: _backdrop.opacity
        onOutsideClicked: {
            if (root.closeable)
                root.close()
        }
    }

    ParallelAnimation {
        id: _slide
        objectName: "_slide"
        NumberAnimation {
            id: _slideX
            objectName: "_slideX"
            target: root
            property: "_px"
            duration: Theme.durationSlow
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: _slideY
            objectName: "_slideY"
            target: root
            property: "_py"
            duration: Theme.durationSlow
            easing.type: Easing.OutCubic
        }
        onFinished: {
            if (root._closing)
                root._finishClose()
        }
    }

    Rectangle {
        id: _backdrop
        objectName: "_backdrop"
        anchors.fill: parent
        color: Theme.overlay
        opacity: 0
        Behavior on opacity {
            NumberAnimation {
                objectName: "_fade"
                duration: Theme.durationNormal
                easing.type: Easing.OutCubic
            }
        }

        // Takes every press the panel leaves, so that nothing beneath the
        // drawer reacts while it is out.
        MouseArea {
            objectName: "_backdropArea"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: (mouse) => {
                if (mouse.button === Qt.LeftButton && root.closeable)
                    root.close()
            }
        }
    }

    Rectangle {
        id: _panel
        objectName: "_panel"
        x: root._out ? root._px : root._closedX()
        y: root._out ? root._py : root._closedY()
        width: root._sideways ? root.panelWidth : root.width
        height: root._sideways ? root.height : root.panelHeight
        color: Theme.surface

        // Beneath the content: a click on the title, the margins or an empty
        // part of the body stays on the panel and closes nothing.
        MouseArea {
            objectName: "_panelArea"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        // The edge line on the side that faces the middle of the host.
        Rectangle {
            objectName: "_edgeLeft"
            visible: root._edge === Drawer.Position.Left
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: Theme.border
        }
        Rectangle {
            objectName: "_edgeRight"
            visible: root._edge === Drawer.Position.Right
            anchors.left: parent.left
            width: 1
            height: parent.height
            color: Theme.border
        }
        Rectangle {
            objectName: "_edgeTop"
            visible: root._edge === Drawer.Position.Top
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }
        Rectangle {
            objectName: "_edgeBottom"
            visible: root._edge === Drawer.Position.Bottom
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.border
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                objectName: "_header"
                visible: root.title !== "" || root.closeable
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp5
                Layout.rightMargin: Theme.sp4
                Layout.topMargin: Theme.sp4
                Layout.bottomMargin: Theme.sp4
                spacing: Theme.sp3

                Text {
                    objectName: "_title"
                    visible: root.title !== ""
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textLg
                    font.weight: Theme.weightSemibold
                }

                PanelClose {
                    id: _close
                    objectName: "_close"
                    visible: root.closeable
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    Layout.alignment: Qt.AlignVCenter
                    hoverName: "_closeHover"
                    fadeName: "_closeFade"
                    glyphName: "_closeGlyph"
                    onActivated: root.close()
                }
            }

            Rectangle {
                objectName: "_divider"
                visible: root.title !== "" || root.closeable
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.border
            }

            Item {
                id: _body
                objectName: "_body"
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }
}
