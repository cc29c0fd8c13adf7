pragma ComponentBehavior: Bound
import QtQuick
// Unqualified, and before the library: Popup and Overlay come from Controls
// in the style chosen at run time, ProgressBar from the library.
import QtQuick.Controls
import Kavrin
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// A modal dialog reporting the progress of work the host does: a title, a
// determinate or sweeping bar, a step message, the percentage and an
// optional Cancel. Cancel only reports; the host closes the dialog. While
// open nothing beneath gets the pointer or the keys.
Item {
    id: root

    property string title: "Please wait"
    property string message: ""
    property real progress: 0
    property bool indeterminate: false
    property bool cancelable: false
    property bool open: false

    signal cancelClicked()

    // The item that had the keyboard focus when the dialog opened.
    property Item _returnFocus: null
    readonly property string _percent: NumberFormat.percent(progress)

    function show() {
        open = true
    }

    function close() {
        open = false
    }

    function _isInsidePopup(item) {
        for (let p = item; p; p = p.parent) {
            if (p === _popup.contentItem || p === _popup.background)
                return true
        }
        return false
    }

    function _openPopup() {
        if (_popup.visible)
            return
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        _returnFocus = current && current !== win.contentItem && !_isInsidePopup(current) ? current : null
        _popup.open()
    }

    onOpenChanged: {
        if (open)
            _openPopup()
        else
            _popup.close()
    }
    Component.onCompleted: {
        if (open)
            _openPopup()
    }

    Popup {
        id: _popup
        objectName: "_popup"
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        modal: true
        // With the focus, keys stop here instead of reaching the item that
        // was focused beneath; Escape never closes it (NoAutoClose) but asks
        // to cancel where the work can be cancelled, as Cancel does.
        focus: true
        onOpened: if (root.cancelable) _cancel.forceActiveFocus()
        padding: 0
        width: 340
        closePolicy: Popup.NoAutoClose

        onClosed: {
            root.open = false
            const back = root._returnFocus
            root._returnFocus = null
            const win = root.Window.window
            const now = win ? win.activeFocusItem : null
            if (back && back.visible && (!now || now === win.contentItem || root._isInsidePopup(now)))
                back.forceActiveFocus()
        }

        background: Rectangle {
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }

        contentItem: Column {
            id: _col
            padding: Theme.sp5
            spacing: Theme.sp4
            Accessible.role: Accessible.Dialog
            Accessible.name: root.title
            Accessible.description: root.message !== "" ? root.message : root._percent
            Keys.onEscapePressed: event => {
                event.accepted = true
                if (root.cancelable)
                    root.cancelClicked()
            }

            readonly property real _inner: _popup.width - 2 * Theme.sp5

            Text {
                objectName: "_title"
                width: _col._inner
                text: root.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textLg
                font.weight: Theme.weightSemibold
            }

            ProgressBar {
                id: _bar
                objectName: "_bar"
                width: _col._inner
                value: root.indeterminate ? 0.5 : root.progress
                indeterminate: root.indeterminate
            }

            Row {
                id: _bottom
                objectName: "_bottom"
                width: _col._inner
                spacing: Theme.sp2

                Text {
                    objectName: "_message"
                    visible: root.message !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    // The row less what follows the message, so that
                    // nothing passes the row's end.
                    width: Math.max(0, _bottom.width
                        - (_pct.visible ? _pct.width + _bottom.spacing : 0)
                        - (1 + _bottom.spacing)
                        - (_cancel.visible ? _cancel.width + _bottom.spacing : 0))
                    text: root.message
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                Text {
                    id: _pct
                    objectName: "_percent"
                    visible: !root.indeterminate
                    anchors.verticalCenter: parent.verticalCenter
                    text: root._percent
                    color: Theme.textDisabled
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                }

                Item {
                    objectName: "_spacer"
                    width: 1
                    height: 1
                }

                Rectangle {
                    id: _cancel
                    objectName: "_cancel"
                    visible: root.cancelable
                    width: 70
                    height: 28
                    radius: Theme.radiusMd
                    color: Theme.panel
                    activeFocusOnTab: root.cancelable
                    Accessible.role: Accessible.Button
                    Accessible.name: "Cancel"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.cancelClicked()
                    }

                    FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }

                    Text {
                        anchors.centerIn: parent
                        text: "Cancel"
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }

                    MouseArea {
                        objectName: "_cancelArea"
                        anchors.fill: parent
                        onClicked: root.cancelClicked()
                    }
                }
            }
        }
    }
}
