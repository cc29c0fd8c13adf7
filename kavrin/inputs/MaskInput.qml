pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "typedkeys.js" as TypedKeys

// A field for text of a fixed pattern: "#" takes a digit, "A" an ASCII
// letter, "*" any printable character; every other mask character is written
// by the field itself. Only the typed characters are stored (`rawValue`); the
// shown text is derived from the mask and them. The field draws its own
// text: a transparent input only holds the focus and receives the keys.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string mask: ""
    property string placeholder: ""
    property string rawValue: ""
    property bool focused: false

    signal accepted()
    // After `accepted()` on Return or Enter, and when focus leaves the field.
    signal editingFinished()

    readonly property string _display: _format(mask, rawValue)
    readonly property string _maskHint: {
        let out = ""
        for (let i = 0; i < mask.length; ++i)
            out += _isSlot(mask.charAt(i)) ? "_" : mask.charAt(i)
        return out
    }

    implicitWidth: 200
    implicitHeight: 40

    function clear() { rawValue = "" }

    function _isSlot(c) { return c === "#" || c === "A" || c === "*" }

    function _format(m, raw) {
        let out = ""
        let r = 0
        for (let i = 0; i < m.length && r < raw.length; ++i) {
            const c = m.charAt(i)
            if (_isSlot(c)) {
                out += raw.charAt(r)
                ++r
            } else {
                out += c
            }
        }
        return out
    }

    // The mask character of the slot at place n among the slots, or "".
    function _slotAt(n) {
        let seen = 0
        for (let i = 0; i < mask.length; ++i) {
            if (_isSlot(mask.charAt(i))) {
                if (seen === n)
                    return mask.charAt(i)
                ++seen
            }
        }
        return ""
    }

    function _addChar(ch) {
        const slot = _slotAt(rawValue.length)
        if (slot === "" || ch.length !== 1)
            return
        const ok = slot === "#" ? (ch >= "0" && ch <= "9")
            : slot === "A" ? ((ch >= "A" && ch <= "Z") || (ch >= "a" && ch <= "z"))
            : !TypedKeys.isControl(ch)
        if (ok)
            rawValue += ch
    }

    function _removeChar() {
        if (rawValue.length > 0)
            rawValue = rawValue.slice(0, -1)
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: root.focused ? 2 : 1
        border.color: root.focused ? Theme.primary : Theme.border
        Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
    }

    TextInput {
        id: _input
        objectName: "_input"
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: root.placeholder !== "" ? root.placeholder : root.mask
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp3
        color: "transparent"
        selectionColor: "transparent"
        selectedTextColor: "transparent"
        cursorVisible: false
        cursorDelegate: Item {}
        verticalAlignment: TextInput.AlignVCenter
        onActiveFocusChanged: {
            root.focused = activeFocus
            if (!activeFocus)
                root.editingFinished()
        }

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Backspace) {
                root._removeChar()
                event.accepted = true
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                root.accepted()
                root.editingFinished()
                event.accepted = true
            } else if (TypedKeys.passesThrough(event.key, event.modifiers, event.text)) {
                event.accepted = false
            } else if (event.text !== "") {
                root._addChar(event.text)
                event.accepted = true
            }
        }
    }

    Item {
        id: _layer
        objectName: "_layer"
        x: Theme.sp3
        width: parent.width - 2 * Theme.sp3
        height: _text.implicitHeight
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "_placeholder"
            visible: root.rawValue === "" && !root.focused
            text: root.placeholder
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        Text {
            objectName: "_hint"
            visible: root.focused || root.rawValue !== ""
            text: root._maskHint
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textDisabled
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
        }

        Text {
            id: _text
            objectName: "_text"
            visible: root.focused || root.rawValue !== ""
            text: root._display
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
        }

        Rectangle {
            id: _caret
            objectName: "_caret"
            x: root._display === "" ? 0 : _text.implicitWidth
            width: 1
            height: _text.implicitHeight
            color: Theme.primary
            visible: root.focused

            // A hard on and off, restarted shown at every focus gain.
            SequentialAnimation {
                id: _blink
                running: root.focused && root._shown
                loops: Animation.Infinite
                onRunningChanged: _caret.opacity = 1
                PropertyAction { target: _caret; property: "opacity"; value: 1 }
                PauseAnimation { duration: 530 }
                PropertyAction { target: _caret; property: "opacity"; value: 0 }
                PauseAnimation { duration: 530 }
            }
        }
    }

    MouseArea {
        objectName: "_pointer"
        anchors.fill: parent
        cursorShape: Qt.IBeamCursor
        onClicked: _input.forceActiveFocus()
    }
}
