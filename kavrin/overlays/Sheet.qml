pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private
import "focusreturn.js" as FocusReturn

// A non-modal side panel that slides in from the left or right edge of the
// item holding the sheet: the sheet itself is an invisible anchor of no size
// and hangs its panel into its parent. No backdrop, nothing blocked; only its
// close control or the host closes it.
Item {
    id: root

    enum Side { Left, Right }

    default property alias content: _body.data
    property int side: Sheet.Side.Right
    property real panelWidth: 320
    property string title: ""
    property bool closeable: true
    property bool isOpen: false

    signal opened()
    signal closed()

    width: 0
    height: 0

    readonly property real _parentWidth: _panel.parent ? _panel.parent.width : 0
    readonly property real _openX: side === Sheet.Side.Right ? _parentWidth - panelWidth : 0
    readonly property real _closedX: side === Sheet.Side.Right ? _parentWidth : -panelWidth
    property bool _complete: false
    // The item that had the keys when the sheet opened: they go back to it
    // when the sheet closes with the keys inside its panel, which then slides
    // away and hides with them.
    property Item _returnFocus: null

    function _holdsFocus() {
        for (let p = _panel.Window.activeFocusItem; p; p = p.parent)
            if (p === _panel)
                return true
        return false
    }

    // Written by open() and close() or by the host alike.
    onIsOpenChanged: {
        if (isOpen) {
            if (!_holdsFocus())
                _returnFocus = _panel.Window.activeFocusItem
            return
        }
        if (_holdsFocus())
            FocusReturn.giveBack(_panel, _returnFocus, _panel.Window.window)
        _returnFocus = null
    }

    function open() {
        isOpen = true
        opened()
    }

    function close() {
        isOpen = false
        closed()
    }

    function toggle() {
        if (isOpen)
            close()
        else
            open()
    }

    Component.onCompleted: _complete = true

    Rectangle {
        id: _panel
        // Escape closes the sheet while the keys are inside its panel (laid
        // in the parent, so its keys never pass through this item).
        Keys.onEscapePressed: event => {
            if (!root.isOpen)
                return
            event.accepted = true
            root.close()
        }
        objectName: "_panel"
        // Drawn in the sheet's parent, so that it is as tall as that item
        // and hiding the anchor does not hide it.
        parent: root.parent ? root.parent : root
        anchors.top: parent ? parent.top : undefined
        anchors.bottom: parent ? parent.bottom : undefined
        width: root.panelWidth
        x: root.isOpen ? root._openX : root._closedX
        // Parked past the edge while closed: hidden there, so that nothing
        // shows beside an unclipped host and no Tab reaches it.
        visible: root.isOpen || x !== root._closedX
        z: 100
        color: Theme.surface

        Behavior on x {
            enabled: root._complete
            NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
        }

        Rectangle {
            objectName: "_edge"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: root.side === Sheet.Side.Right ? parent.left : undefined
            anchors.right: root.side === Sheet.Side.Left ? parent.right : undefined
            width: 1
            color: Theme.border
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            RowLayout {
                objectName: "_header"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.sp5
                Layout.rightMargin: Theme.sp4
                Layout.topMargin: Theme.sp4
                Layout.bottomMargin: Theme.sp3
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

                Item {
                    objectName: "_filler"
                    visible: root.title === ""
                    Layout.fillWidth: true
                }

                PanelClose {
                    id: _close
                    objectName: "_close"
                    visible: root.closeable
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    iconMark: true
                    onActivated: root.close()
                }
            }

            Rectangle {
                objectName: "_separator"
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.border
            }

            Item {
                id: _body
                objectName: "_body"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: Theme.sp5
                Layout.rightMargin: Theme.sp5
                Layout.topMargin: Theme.sp4
                Layout.bottomMargin: Theme.sp5
                implicitHeight: childrenRect.height
            }
        }
    }
}
