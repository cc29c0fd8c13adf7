pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A save-state indicator: a coloured symbol and a short label, the symbol
// turning while saving. Colours fade between states; nothing else moves.
Item {
    id: root

    property string syncState: "saved"
    property string errorMessage: ""

    function _icon(s) {
        switch (s) {
        case "saved": return "\u2713"
        case "syncing": return "\u21bb"
        case "error": return "\u26a0"
        case "modified": return "\u25cf"
        default: return "\u25cb"
        }
    }

    function _label(s) {
        switch (s) {
        case "saved": return "Saved"
        case "syncing": return "Saving\u2026"
        case "error": return root.errorMessage !== "" ? root.errorMessage : "Save failed"
        case "modified": return "Unsaved changes"
        default: return s
        }
    }

    function _color(s) {
        switch (s) {
        case "saved": return Theme.success
        case "syncing": return Theme.primary
        case "error": return Theme.error
        case "modified": return Theme.warning
        default: return Theme.textDisabled
        }
    }

    readonly property bool _spinning: syncState === "syncing"
    // The fades are transitions only: none runs while the item is created.
    property bool _ready: false
    Component.onCompleted: _ready = true

    implicitWidth: _syncRow.implicitWidth
    implicitHeight: 24

    Row {
        id: _syncRow
        objectName: "_syncRow"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Text {
            id: _syncIcon
            objectName: "_syncIcon"
            anchors.verticalCenter: parent.verticalCenter
            text: root._icon(root.syncState)
            color: root._color(root.syncState)
            font.pixelSize: Theme.textSm
            font.bold: true
            Behavior on color { enabled: root._ready; ColorAnimation { duration: 200 } }
        }

        Text {
            objectName: "_label"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root._label(root.syncState)
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root._color(root.syncState)
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            Behavior on color { enabled: root._ready; ColorAnimation { duration: 200 } }
        }
    }

    // Each entry into saving starts a turn at 0; leaving it stands the
    // symbol upright at once.
    NumberAnimation {
        id: _spin
        objectName: "_spin"
        target: _syncIcon
        property: "rotation"
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: root._spinning
        onRunningChanged: if (!running) _syncIcon.rotation = 0
    }
}
