pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// The editor bar's row limit: a preset from the list or a typed number. A
// typed number takes effect on Enter and when the field loses the keyboard,
// so that what the field shows is always what the next run uses. The
// screen keeps the limit and reads typed text; this draws it in the theme's
// colours in either mode.
QQC.ComboBox {
    id: root

    required property Item screen

    readonly property var _presets: [50, 100, 500, 1000, 5000, 10000, 0]
    readonly property int _limit: screen._limit

    // A typed text that differs from what the limit shows becomes the limit.
    function _applyTyped() {
        if (editText !== displayText)
            screen._pickLimit(screen._parseLimit(editText))
        // A text that read as the same limit shows it as the list writes it.
        editText = displayText
    }

    objectName: "limitPicker"
    editable: true
    model: _presets.map(v => v === 0 ? "No limit" : String(v))
    currentIndex: _presets.indexOf(_limit)
    displayText: currentIndex >= 0 ? currentText : (_limit === 0 ? "No limit" : String(_limit))
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm
    onActivated: (index) => screen._pickLimit(_presets[index])
    onAccepted: _applyTyped()
    Accessible.name: "Row limit"

    Connections {
        target: root.contentItem
        function onActiveFocusChanged() {
            if (!root.contentItem.activeFocus)
                root._applyTyped()
        }
    }

    palette.base: Theme.surface
    palette.text: Theme.textPrimary
    palette.button: Theme.border
    palette.buttonText: Theme.textPrimary
    palette.window: Theme.surface
    palette.mid: Theme.border
    palette.midlight: Theme.surfaceVariant
    palette.light: Theme.surfaceVariant
    palette.dark: Theme.textSecondary
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.textOnPrimary

    Tooltip {
        target: root
        text: root.screen._truncated ? "The limit cut this result — raise it here to see more rows"
                                     : "Row limit applied to SELECT results"
    }
}
