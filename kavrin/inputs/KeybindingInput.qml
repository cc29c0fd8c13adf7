pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// Records one keyboard shortcut: a click starts recording, the next key with
// its modifiers becomes `keybinding` ("Ctrl+Shift+P") and is reported
// through `bindingCommitted`. A key without a label records nothing, with or
// without modifiers, so a binding always names a key.
Item {
    id: root

    property string keybinding: ""
    property bool recording: false
    property string placeholder: "Click to record shortcut"

    signal bindingCommitted(string binding)

    implicitWidth: 220
    implicitHeight: 36

    function _keyName(key) {
        if (key >= Qt.Key_A && key <= Qt.Key_Z)
            return String.fromCharCode(key)
        if (key >= Qt.Key_0 && key <= Qt.Key_9)
            return String.fromCharCode(key)
        if (key >= Qt.Key_F1 && key <= Qt.Key_F12)
            return "F" + (key - Qt.Key_F1 + 1)
        switch (key) {
        case Qt.Key_Space: return "Space"
        case Qt.Key_Return: return "Return"
        case Qt.Key_Tab: return "Tab"
        case Qt.Key_Delete: return "Delete"
        case Qt.Key_Home: return "Home"
        case Qt.Key_End: return "End"
        case Qt.Key_PageUp: return "PgUp"
        case Qt.Key_PageDown: return "PgDn"
        case Qt.Key_Left: return "Left"
        case Qt.Key_Right: return "Right"
        case Qt.Key_Up: return "Up"
        case Qt.Key_Down: return "Down"
        case Qt.Key_Backspace: return "Backspace"
        }
        return ""
    }

    function _clearBinding() {
        root.keybinding = ""
        root.bindingCommitted("")
        _capture.forceActiveFocus()
    }

    function _record(event) {
        const key = event.key
        if (key === Qt.Key_Escape) {
            recording = false
            return
        }
        if (key === Qt.Key_Control || key === Qt.Key_Alt || key === Qt.Key_Shift || key === Qt.Key_Meta)
            return
        const name = _keyName(key)
        // Modifiers alone ("Ctrl+Shift") would be a binding no key fires.
        if (name !== "") {
            const parts = []
            const m = event.modifiers
            if (m & Qt.ControlModifier) parts.push("Ctrl")
            if (m & Qt.AltModifier) parts.push("Alt")
            if (m & Qt.ShiftModifier) parts.push("Shift")
            if (m & Qt.MetaModifier) parts.push("Meta")
            parts.push(name)
            keybinding = parts.join("+")
            root.bindingCommitted(keybinding)
        }
        recording = false
    }

    Rectangle {
        id: _field
        objectName: "_field"
        anchors.fill: parent
        radius: Theme.radiusSm
        color: root.recording ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08) : Theme.surface
        border.width: root.recording ? 2 : 1
        border.color: root.recording ? Theme.primary : Theme.border
        Behavior on color { ColorAnimation { duration: 100 } }
        Behavior on border.color { ColorAnimation { duration: 100 } }
    }

    // Beneath the clear button, so that a click on the button reaches it alone.
    MouseArea {
        id: _clickArea
        objectName: "_clickArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            root.recording = !root.recording
            if (root.recording)
                _capture.forceActiveFocus()
        }
    }

    Item {
        id: _capture
        objectName: "_capture"
        anchors.fill: parent
        // Recording started from the keyboard keeps the keys here after the
        // key is recorded, so that Tab goes on from the field; a click's
        // recording gives them up as before.
        property bool _keyStarted: false
        focus: root.recording || _keyStarted
        onActiveFocusChanged: if (!activeFocus) _keyStarted = false
        // The field's Tab stop: Space or Return starts recording, Delete or
        // Backspace clears the shortcut; while recording every key is the
        // shortcut but Escape, which stops.
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.keybinding !== "" ? root.keybinding : root.placeholder
        Accessible.description: root.recording ? "Press keys\u2026" : ""
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (!root.recording) {
                if (KeyActions.activates(event)) {
                    _keyStarted = true
                    root.recording = true
                } else if ((event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) && root.keybinding !== "") {
                    event.accepted = true
                    root._clearBinding()
                }
                return
            }
            event.accepted = true
            root._record(event)
        }

        FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }
        // Tab and Backtab never reach Keys.onPressed once the focus chain
        // has them; taking them here keeps them recordable.
        Keys.onShortcutOverride: event => { if (root.recording) event.accepted = true }
    }

    Row {
        anchors.centerIn: parent
        spacing: Theme.sp2

        Icon {
            objectName: "_glyph"
            anchors.verticalCenter: parent.verticalCenter
            name: root.recording ? Icons.record : Icons.keyboard
            color: root.recording ? Theme.primary : Theme.textDisabled
            size: 13
        }

        Text {
            id: _label
            objectName: "_label"
            anchors.verticalCenter: parent.verticalCenter
            text: root.keybinding !== "" ? root.keybinding : (root.recording ? "Press keys\u2026" : root.placeholder)
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root.keybinding !== "" ? (root.recording ? Theme.primaryText : Theme.textPrimary)
                                          : (root.recording ? Theme.primaryText : Theme.textDisabled)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        Rectangle {
            id: _clear
            objectName: "_clear"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.keybinding !== "" && !root.recording
            width: 16
            height: 16
            radius: 8
            color: _clearHover.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 80 } }
            HoverHandler { id: _clearHover }

            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Clear shortcut"
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root._clearBinding()
            }
            FocusRing { objectName: "_focusRing"; shapeRadius: 8 }
            Icon {
                anchors.centerIn: parent
                name: Icons.x
                color: Theme.textDisabled
                size: 8
            }
            MouseArea {
                objectName: "_clearArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root._clearBinding()
            }
        }
    }
}
