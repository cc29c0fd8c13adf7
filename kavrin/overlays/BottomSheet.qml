pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private
import "focusreturn.js" as FocusReturn

// A panel that slides up from the bottom of its parent over a dimming
// backdrop (the rest of the window is dimmed and held too, and the keys stay
// in the panel), with a drag handle, an optional header and the declared items.
// It closes by close(), the backdrop, its close control or a drag down, and
// reports opened() and closed(); what happens then is the host's business.
Item {
    id: root

    default property alias content: _body.data
    property string title: ""
    property bool closeable: true
    property real maxHeight: parent ? parent.height * 0.9 : 600

    signal opened()
    signal closed()

    anchors.fill: parent
    z: 900
    visible: false

    // True while the panel travels towards (or rests at) the open position:
    // such a panel never hides the sheet, whatever a resize did to the
    // closed position under it.
    property bool _opening: false
    property bool _complete: false
    // The item that had the keys when the sheet opened: they go back to it
    // when the sheet closes with the keys inside.
    property Item _returnFocus: null

    function _holdsFocus() {
        for (let p = root.Window.activeFocusItem; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    function _closedY() {
        return root.height
    }

    function _openY() {
        return root.height - _panel.height
    }

    function open() {
        if (!_holdsFocus())
            _returnFocus = root.Window.activeFocusItem
        _opening = true
        visible = true
        if (closeable)
            _close.forceActiveFocus()
        else
            _panel.forceActiveFocus()
        _panel.y = _openY()
        _backdropAnim.stop()
        _backdropAnim.to = 1
        _backdropAnim.start()
        opened()
    }

    function close() {
        // Closing first, so that the keys may go back to an item the sheet
        // covered.
        _opening = false
        if (_holdsFocus())
            FocusReturn.giveBack(root, _returnFocus, root.Window.window)
        _returnFocus = null
        _panel.y = _closedY()
        _backdropAnim.stop()
        _backdropAnim.to = 0
        _backdropAnim.start()
        // A panel that had not yet left the closed position (a close in the
        // same frame as the open) does not move, so no change of y would
        // ever hide the sheet: it is hidden here.
        _testClosed()
    }

    // Hides the sheet once, when a panel on its way down reaches the
    // closed position; the backdrop goes to 0 so that the next open()
    // fades it in again.
    function _testClosed() {
        if (!visible || _opening)
            return
        if (Math.round(_panel.y) >= Math.round(_closedY())) {
            visible = false
            _backdropAnim.stop()
            _backdrop.opacity = 0
            closed()
        }
    }

    Component.onCompleted: _complete = true

    // While the sheet is up every key is its own: Tab goes round its panel,
    // and no shortcut of the window beneath fires.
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
        // (Also while the handle is dragged: the panel is still up.)
        trapping: root.visible && (root._opening || _drag.pressed)
        dim: _backdrop.opacity
        onOutsideClicked: {
            if (root.closeable)
                root.close()
        }
    }

    NumberAnimation {
        id: _backdropAnim
        target: _backdrop
        property: "opacity"
        duration: Theme.durationNormal
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: _backdrop
        objectName: "_backdrop"
        anchors.fill: parent
        color: Theme.overlay
        opacity: 0

        MouseArea {
            objectName: "_backdropArea"
            anchors.fill: parent
            onClicked: {
                if (root.closeable)
                    root.close()
            }
        }
    }

    Rectangle {
        id: _panel
        objectName: "_panel"
        x: 0
        y: root._closedY()
        width: root.width
        height: Math.min(root.maxHeight, _col.implicitHeight + Theme.sp2)
        color: Theme.surface
        radius: Theme.radiusLg
        Accessible.role: Accessible.Dialog
        Accessible.name: root.title
        // Escape closes the sheet while the keys are inside it.
        Keys.onEscapePressed: event => {
            event.accepted = true
            if (root.closeable)
                root.close()
        }

        Behavior on y {
            enabled: root._complete
            NumberAnimation { duration: Theme.durationSlow; easing.type: Easing.OutCubic }
        }
        onYChanged: root._testClosed()

        // Beneath the panel's controls: its margins and the header text
        // take the clicks here, so they never reach the backdrop.
        MouseArea {
            objectName: "_panelArea"
            anchors.fill: parent
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: _panel.radius
            color: _panel.color
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        ColumnLayout {
            id: _col
            width: parent.width
            spacing: 0

            Item {
                id: _handle
                objectName: "_handle"
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.sp4 + 4

                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 4
                    radius: 2
                    color: Theme.border
                }

                MouseArea {
                    id: _drag
                    objectName: "_drag"
                    anchors.fill: parent
                    property real _startY: 0
                    property real _pressPanelY: 0

                    onPressed: (mouse) => {
                        _startY = mouse.y + _panel.y
                        _pressPanelY = _panel.y
                        root._opening = false
                    }
                    onPositionChanged: (mouse) => {
                        const now = mouse.y + _panel.y
                        let y = _pressPanelY + (now - _startY)
                        y = Math.min(y, root._closedY())
                        y = Math.max(y, root._openY())
                        _panel.y = y
                    }
                    onReleased: {
                        if (_panel.y > root._openY() + 0.3 * _panel.height) {
                            root.close()
                        } else {
                            root._opening = true
                            _panel.y = root._openY()
                        }
                    }
                }
            }

            RowLayout {
                objectName: "_header"
                visible: root.title !== "" || root.closeable
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp5
                Layout.rightMargin: Theme.sp4
                Layout.bottomMargin: Theme.sp2
                spacing: Theme.sp3

                Text {
                    objectName: "_title"
                    visible: root.title !== ""
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Theme.weightSemibold
                }

                PanelClose {
                    id: _close
                    objectName: "_close"
                    visible: root.closeable
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    glyphName: "_closeGlyph"
                    fades: root._complete
                    tabStop: root.closeable
                    onActivated: root.close()
                }
            }

            Item {
                id: _body
                objectName: "_body"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp5
                Layout.rightMargin: Theme.sp5
                Layout.bottomMargin: Theme.sp6
                implicitHeight: childrenRect.height
                Layout.preferredHeight: implicitHeight
            }
        }
    }
}
