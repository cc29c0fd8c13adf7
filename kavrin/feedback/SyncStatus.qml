pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A save-state indicator: a coloured symbol and a short label, the symbol
// turning while saving. Colours fade between states; nothing else moves.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string syncState: "saved"
    property string errorMessage: ""

    // The state's symbol from the icon font (a filled circle for unsaved
    // changes, an outlined one for a state it does not know).
    function _icon(s) {
        switch (s) {
        case "saved": return Icons.check
        case "syncing": return Icons.arrowsClockwise
        case "error": return Icons.warning
        default: return Icons.circle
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

    // The label in the state's small-text colour (the symbol keeps the
    // state colour itself): 11 px type in the state colour fell under 4.5:1
    // on the page.
    function _textColor(s) {
        switch (s) {
        case "saved": return Theme.successText
        case "syncing": return Theme.primaryText
        case "error": return Theme.errorText
        case "modified": return Theme.warningText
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

        Icon {
            id: _syncIcon
            objectName: "_syncIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: root._icon(root.syncState)
            weight: root.syncState === "modified" ? Icon.Weight.Fill : Icon.Weight.Bold
            color: root._color(root.syncState)
            size: Theme.textSm + 1
            Behavior on color { enabled: root._ready; ColorAnimation { duration: 200 } }
        }

        Text {
            objectName: "_label"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root._label(root.syncState)
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root._textColor(root.syncState)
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
        running: root._spinning && root._shown
        onRunningChanged: if (!running) _syncIcon.rotation = 0
    }
}
