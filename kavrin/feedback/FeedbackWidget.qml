pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A floating "Feedback" button that opens a small form: five stars and a
// message box. Sending hands the rating and the text to the host, then
// closes and clears the form; closing keeps both for the next opening.
// From the keyboard the trigger, the close mark, the stars (a slider), the
// message box and the send button are Tab stops in that order; Escape closes
// the form and gives the keys back to the trigger.
Item {
    id: root

    property bool isOpen: false
    property string buttonLabel: "Feedback"
    property string placeholder: "Tell us what you think\u2026"
    property int feedbackRating: 0
    // The host's own flag; the component never reads or writes it.
    property bool submitted_ok: false

    signal submitted(int rating, string message)

    function _send() {
        root.submitted(root.feedbackRating, _msgEdit.text)
        root._close()
        root.feedbackRating = 0
        _msgEdit.text = ""
    }

    // Closes the form; the keys, if they were in it, go back to the trigger.
    function _close() {
        const inForm = _isInForm(root.Window.activeFocusItem)
        root.isOpen = false
        if (inForm)
            _trigger.forceActiveFocus()
    }

    function _isInForm(item) {
        for (let p = item; p; p = p.parent)
            if (p === _popup)
                return true
        return false
    }

    // Where the form opens: below the trigger where the window has room for
    // it, else above it where there is more room; its right edge on the
    // trigger's, moved sideways and clamped so that it stays in the window.
    function _place() {
        const win = root.Window.window
        const gap = 8
        const w = _popup.width
        const h = _popup.height
        let x = _trigger.width - w
        let y = _trigger.height + gap
        if (win && win.contentItem) {
            const at = root.mapToItem(win.contentItem, 0, 0)
            const winW = win.contentItem.width
            const winH = win.contentItem.height
            const below = winH - (at.y + _trigger.height + gap)
            const above = at.y - gap
            if (below < h && above > below)
                y = -gap - h
            const margin = Math.min(gap, Math.max(0, (winW - w) / 2))
            x = Math.max(margin - at.x, Math.min(winW - margin - w - at.x, x))
            const top = Math.min(gap, Math.max(0, (winH - h) / 2))
            y = Math.max(top - at.y, Math.min(winH - top - h - at.y, y))
        }
        _popup.x = x
        _popup.y = y
    }

    onIsOpenChanged: if (isOpen) _place()

    Connections {
        target: root.Window.window
        enabled: root.isOpen
        function onWidthChanged() { root._place() }
        function onHeightChanged() { root._place() }
    }

    // The trigger's own size; the form opens where the window has room.
    implicitWidth: _trigger.width
    implicitHeight: _trigger.height

    Keys.onEscapePressed: event => {
        if (!root.isOpen) {
            event.accepted = false
            return
        }
        event.accepted = true
        root._close()
    }

    Rectangle {
        id: _trigger
        objectName: "_trigger"
        x: 0
        y: 0
        height: 36
        width: _trigRow.implicitWidth + 20
        radius: Theme.radiusFull
        color: _triggerHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
        Behavior on color { ColorAnimation { duration: 120 } }

        HoverHandler { id: _triggerHover; objectName: "_triggerHover" }

        Row {
            id: _trigRow
            objectName: "_trigRow"
            anchors.centerIn: parent
            spacing: 6

            Icon {
                objectName: "_glyph"
                anchors.verticalCenter: parent.verticalCenter
                name: Icons.sparkle
                color: Theme.textOnPrimary
                size: Theme.textSm
            }

            Text {
                objectName: "_triggerLabel"
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                text: root.buttonLabel
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Font.Medium
            }
        }

        MouseArea {
            objectName: "_triggerArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.isOpen = !root.isOpen
        }

        // A push button to the keyboard that opens and closes the form.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.buttonLabel !== "" ? root.buttonLabel : "Feedback"
        // A toggle: checked while the form is open (a checked state
        // counts only where the button says it can be checked).
        Accessible.checkable: true
        Accessible.checked: root.isOpen
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                root.isOpen = !root.isOpen
        }

        FocusRing {
            objectName: "_focusRing"
            shapeRadius: _trigger.height / 2
        }
    }

    Rectangle {
        id: _popup
        objectName: "_popup"
        visible: root.isOpen
        // Fades in on opening; a close hides it at once.
        opacity: root.isOpen ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
        width: 300
        height: _form.implicitHeight + 2 * Theme.sp4
        onHeightChanged: if (root.isOpen) root._place()
        onWidthChanged: if (root.isOpen) root._place()
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            id: _form
            objectName: "_form"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp4
            spacing: Theme.sp3

            Row {
                width: parent.width

                Text {
                    objectName: "_formTitle"
                    width: parent.width - 24
                    text: "Share your feedback"
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                Rectangle {
                    id: _closeMark
                    objectName: "_close"
                    width: 20
                    height: 20
                    radius: 4
                    color: _closeHover.hovered ? Theme.hover : "transparent"
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Close"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root._close()
                    }

                    FocusRing { objectName: "_focusRing"; shapeRadius: 4 }

                    HoverHandler { id: _closeHover }

                    Icon {
                        anchors.centerIn: parent
                        name: Icons.x
                        color: Theme.textSecondary
                        size: 10
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.isOpen = false
                    }
                }
            }

            Column {
                spacing: 4

                Text {
                    objectName: "_prompt"
                    text: "How would you rate your experience?"
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }

                // The stars' ring sits beside the row, not in it: a row lays
                // out every child it holds.
                Item {
                    width: _starRow.implicitWidth
                    height: _starRow.implicitHeight

                    Row {
                        id: _starRow
                        objectName: "_stars"
                        spacing: 4
                        // A slider to the keyboard: Left/Down one star less (never
                        // below one), Right/Up one more, Home the first, End five.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Slider
                        Accessible.name: "Rating"
                        Accessible.description: Math.max(0, Math.min(5, root.feedbackRating)) + " of 5"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            const r = Math.max(0, Math.min(5, root.feedbackRating))
                            let v = r
                            switch (event.key) {
                            case Qt.Key_Left:
                            case Qt.Key_Down: v = r - 1; break
                            case Qt.Key_Right:
                            case Qt.Key_Up: v = r + 1; break
                            case Qt.Key_Home: v = 1; break
                            case Qt.Key_End: v = 5; break
                            default: return
                            }
                            event.accepted = true
                            v = Math.max(1, Math.min(5, v))
                            if (v !== root.feedbackRating)
                                root.feedbackRating = v
                        }


                        Repeater {
                            model: 5

                            Item {
                                id: _cell
                                objectName: "_star"
                                required property int index
                                readonly property bool filled: root.feedbackRating > index
                                width: 28
                                height: 28

                                Icon {
                                    objectName: "_starGlyph"
                                    anchors.centerIn: parent
                                    name: Icons.star
                                    weight: _cell.filled ? Icon.Weight.Fill : Icon.Weight.Regular
                                    color: _cell.filled ? Theme.warning : Theme.textDisabled
                                    size: 22
                                    Behavior on color { ColorAnimation { duration: 80 } }
                                }

                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.feedbackRating = _cell.index + 1
                                }
                            }
                        }
                    }

                    FocusRing { objectName: "_focusRing"; target: _starRow; shapeRadius: 4 }
                }
            }

            Rectangle {
                objectName: "_box"
                width: parent.width
                height: 80
                radius: Theme.radiusSm
                color: Theme.surfaceVariant
                border.width: 1
                border.color: _msgEdit.activeFocus ? Theme.primary : Theme.border

                Text {
                    objectName: "_placeholder"
                    anchors.fill: parent
                    anchors.margins: 8
                    visible: _msgEdit.text === ""
                    text: root.placeholder
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                TextEdit {
                    id: _msgEdit
                    objectName: "_msgEdit"
                    anchors.fill: parent
                    anchors.margins: 8
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.placeholder !== "" ? root.placeholder : "Message"
                    Accessible.multiLine: true
                    // Tab moves on, as in any form, rather than typing a tab.
                    Keys.onTabPressed: event => {
                        const next = nextItemInFocusChain(true)
                        if (next)
                            next.forceActiveFocus(Qt.TabFocusReason)
                    }
                    Keys.onBacktabPressed: event => {
                        const previous = nextItemInFocusChain(false)
                        if (previous)
                            previous.forceActiveFocus(Qt.BacktabFocusReason)
                    }
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
            }

            Rectangle {
                objectName: "_send"
                width: parent.width
                height: 36
                radius: Theme.radiusMd
                color: _sendHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
                Behavior on color { ColorAnimation { duration: 100 } }
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Send feedback"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root._send()
                }

                FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }

                HoverHandler { id: _sendHover }

                Text {
                    anchors.centerIn: parent
                    text: "Send feedback"
                    color: Theme.textOnPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                MouseArea {
                    objectName: "_sendArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._send()
                }
            }
        }
    }
}
