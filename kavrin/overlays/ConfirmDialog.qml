pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions
import "focusreturn.js" as FocusReturn

// One yes-or-no question over its parent item: a dark backdrop and a card
// with a title, a message, a cancel and a confirm button. Escape cancels,
// Return and Enter confirm; nothing beneath gets the pointer or keys.
FocusScope {
    id: root

    property string dialogTitle: "Are you sure?"
    property string dialogMessage: "This action cannot be undone."
    property string confirmText: "Confirm"
    property string cancelText: "Cancel"
    property bool isDestructive: false
    property string dialogIcon: ""
    property bool isOpen: false

    signal confirmed()
    signal cancelled()

    anchors.fill: parent
    visible: isOpen

    function open() { isOpen = true }
    function close() { isOpen = false }

    function _cancel() {
        close()
        cancelled()
    }

    function _confirm() {
        close()
        confirmed()
    }

    // Animations follow changes made after creation only: a dialog created
    // open shows at once.
    property bool _ready: false
    property Item _returnFocus: null
    property bool _tookFocus: false

    Component.onCompleted: {
        if (isOpen)
            _takeFocus()
        _ready = true
    }

    onIsOpenChanged: {
        if (isOpen)
            _takeFocus()
        else
            _giveBackFocus()
    }

    function _takeFocus() {
        const win = root.Window.window
        const current = win ? win.activeFocusItem : null
        _returnFocus = current && !_isInside(current) ? current : null
        _tookFocus = true
        root.forceActiveFocus()
    }

    function _giveBackFocus() {
        if (!_tookFocus)
            return
        _tookFocus = false
        const back = _returnFocus
        _returnFocus = null
        FocusReturn.giveBack(root, back, root.Window.window)
    }

    // Tab and Shift+Tab go round the two buttons and never leave the open
    // dialog; true when the press was one of them.
    function _cycleFocus(event) {
        const forward = event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier) === 0
        if (!forward && event.key !== Qt.Key_Backtab && event.key !== Qt.Key_Tab)
            return false
        event.accepted = true
        const next = _cancelButton.activeFocus ? _confirmButton
            : _confirmButton.activeFocus ? _cancelButton
            : forward ? _cancelButton : _confirmButton
        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        return true
    }

    function _isInside(item) {
        for (let p = item; p; p = p.parent) {
            if (p === root)
                return true
        }
        return false
    }

    component DialogButton: Rectangle {
        id: _button
        objectName: "_button"
        property string label
        property color fill
        property color hoverFill
        property color labelColor
        signal activated()

        width: _buttonLabel.implicitWidth + 32
        height: 38
        radius: Theme.radiusMd
        color: _buttonHover.hovered ? hoverFill : fill
        Behavior on color { ColorAnimation { duration: 80 } }

        HoverHandler { id: _buttonHover }

        // A push button to the keyboard: Space or Return presses it.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (!root.isOpen)
                return
            if (root._cycleFocus(event))
                return
            if (!event.isAutoRepeat && KeyActions.activates(event))
                _button.activated()
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusMd
        }

        Text {
            id: _buttonLabel
            objectName: "_buttonLabel"
            anchors.centerIn: parent
            text: _button.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: _button.labelColor
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Font.Medium
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: _button.activated()
        }
    }

    Accessible.role: Accessible.Dialog
    Accessible.name: dialogTitle
    Accessible.description: dialogMessage

    // A closed dialog answers no key: were the keys ever left on it, Return
    // would confirm what it no longer asks.
    Keys.onShortcutOverride: (event) => { event.accepted = root.isOpen }
    Keys.onPressed: (event) => {
        if (!root.isOpen) {
            event.accepted = false
            return
        }
        event.accepted = true
        if (root._cycleFocus(event))
            return
        if (event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Escape)
            root._cancel()
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
            root._confirm()
    }
    Keys.onReleased: (event) => { event.accepted = root.isOpen }

    Rectangle {
        id: _backdrop
        objectName: "_backdrop"
        anchors.fill: parent
        // A fixed shade of this component, the same in both colour modes.
        color: Qt.rgba(0, 0, 0, 115 / 255)
        opacity: root.isOpen ? 1 : 0
        Behavior on opacity {
            enabled: root._ready
            NumberAnimation { duration: Theme.durationNormal }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    Rectangle {
        id: _card
        objectName: "_card"
        anchors.centerIn: parent
        width: Math.min(420, root.width - 48)
        height: _column.implicitHeight + 2 * Theme.sp6
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        opacity: root.isOpen ? 1 : 0
        scale: root.isOpen ? 1 : 0.92
        Behavior on opacity {
            enabled: root._ready
            NumberAnimation { duration: Theme.durationNormal }
        }
        Behavior on scale {
            enabled: root._ready
            NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutBack; easing.overshoot: 0.6 }
        }

        Column {
            id: _column
            objectName: "_column"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp6
            spacing: Theme.sp3

            Text {
                id: _icon
                objectName: "_icon"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.dialogIcon !== ""
                text: root.dialogIcon
                textFormat: Text.PlainText
                font.pixelSize: 36
            }

            Text {
                id: _title
                objectName: "_title"
                width: parent.width
                text: root.dialogTitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: root.isDestructive ? Theme.errorText : Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textLg
                font.weight: Font.DemiBold
            }

            Text {
                id: _message
                objectName: "_message"
                width: parent.width
                text: root.dialogMessage
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }

            Row {
                id: _buttons
                objectName: "_buttons"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.sp3
                topPadding: Theme.sp2

                DialogButton {
                    id: _cancelButton
                    objectName: "_cancelButton"
                    label: root.cancelText
                    fill: Theme.surfaceVariant
                    hoverFill: Theme.panel
                    labelColor: Theme.textPrimary
                    border.width: 1
                    border.color: Theme.border
                    onActivated: root._cancel()
                }

                DialogButton {
                    id: _confirmButton
                    objectName: "_confirmButton"
                    readonly property color base: root.isDestructive ? Theme.error : Theme.primary
                    label: root.confirmText
                    fill: base
                    hoverFill: Qt.darker(base, 1.12)
                    labelColor: Theme.textOnPrimary
                    onActivated: root._confirm()
                }
            }
        }
    }
}
