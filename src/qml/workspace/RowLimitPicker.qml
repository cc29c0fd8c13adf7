pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Vorla

// The editor bar's row limit: a preset from the list or a typed number. A
// typed number takes effect on Enter and when the field loses the keyboard,
// so that what the field shows is always what the next run uses. The run
// pipeline keeps the limit and reads typed text; this draws it in the
// theme's colours in either mode.
QQC.ComboBox {
    id: root

    required property Item screen
    required property RunPipeline pipeline

    readonly property var _presets: [50, 100, 500, 1000, 5000, 10000, 0]
    readonly property int _limit: pipeline.limit

    // The typed text becomes the limit. Judged by the number it reads as,
    // not by the text shown: on Enter the control itself moves its row to a
    // preset that the text names, and shows that preset before the limit
    // has changed.
    function _applyTyped() {
        const typed = editText === "No limit" ? 0 : pipeline.parseLimit(editText)
        if (typed !== pipeline.limit)
            pipeline.pickLimit(typed)
        // Its row again as the limit has it, whatever the control chose.
        currentIndex = Qt.binding(() => _presets.indexOf(_limit))
        // A text that read as the same limit shows it as the list writes it.
        editText = displayText
    }

    // Wide enough for the limit it shows (a seven-digit one lost its first
    // digits in a fixed width), never narrower than the presets need.
    implicitWidth: Math.max(100, Math.ceil(_textMetrics.advanceWidth(displayText)) + leftPadding + rightPadding
                                 + (contentItem ? contentItem.leftPadding + contentItem.rightPadding : 0) + 2)
    FontMetrics {
        id: _textMetrics
        font: root.font
    }

    objectName: "limitPicker"
    editable: true
    model: _presets.map(v => v === 0 ? "No limit" : String(v))
    currentIndex: _presets.indexOf(_limit)
    displayText: currentIndex >= 0 ? currentText : (_limit === 0 ? "No limit" : String(_limit))
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm
    onActivated: (index) => pipeline.pickLimit(_presets[index])
    // A limit that is no preset (typed earlier, restored, or set elsewhere)
    // is shown in the field too: the field would stay blank, as the control
    // fills it only for a row of its list. Not while the user types in it.
    // The control empties the field itself when its row changes, so the
    // text is put back once both have settled.
    function _showLimit() {
        if (!contentItem || !contentItem.activeFocus)
            editText = displayText
    }
    onDisplayTextChanged: Qt.callLater(_showLimit)
    onCurrentIndexChanged: Qt.callLater(_showLimit)
    Component.onCompleted: _showLimit()
    onAccepted: _applyTyped()
    Accessible.name: "Row limit"

    Connections {
        target: root.contentItem
        function onActiveFocusChanged() {
            if (!root.contentItem.activeFocus)
                root._applyTyped()
        }
    }
    // A run started while the field still has the keyboard (a click on Run,
    // which takes no focus, or the run shortcut) runs with the typed limit.
    Connections {
        target: root.pipeline
        function onLimitWanted() {
            if (root.contentItem && root.contentItem.activeFocus)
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
