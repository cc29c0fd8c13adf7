pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC
import QtQuick.Templates as T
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
    function _label(v) { return v === 0 ? "No limit" : String(v) }

    // The typed text becomes the limit. Judged by the number it reads as,
    // not by the text shown: on Enter the control itself moves its row to a
    // preset that the text names, and shows that preset before the limit
    // has changed.
    function _applyTyped() {
        const text = _field.text
        const typed = text === "No limit" ? 0 : pipeline.parseLimit(text)
        if (typed !== pipeline.limit)
            pipeline.pickLimit(typed)
        // Its row again as the limit has it, whatever the control chose.
        currentIndex = Qt.binding(() => _presets.indexOf(_limit))
        // A text that read as the same limit shows it as the list writes it.
        _show()
    }

    // The field and editText both hold the limit's text: the control sets
    // editText only from the field, and clears it on a change of row.
    function _show() {
        _field.text = displayText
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
    // The control completes what is typed from the entries' text role as
    // each key lands, and Enter then takes the completion ("10" became 100,
    // "1" Enter 100): the role it reads is kept empty, so it completes
    // nothing, and the entries show their labels through the delegate.
    model: _presets.map(v => ({ label: _label(v), completes: "" }))
    textRole: "completes"
    currentIndex: _presets.indexOf(_limit)
    displayText: _label(currentIndex >= 0 ? _presets[currentIndex] : _limit)
    font.family: Theme.fontFamily
    font.pixelSize: Theme.textSm
    onActivated: (index) => pipeline.pickLimit(_presets[index])
    // A limit that is no preset (typed earlier, restored, or set elsewhere)
    // is shown in the field too: the field would stay blank, as the control
    // fills it only for a row of its list. Not while the user types in it.
    // The control empties the field itself when its row changes, so the
    // text is put back once both have settled.
    function _showLimit() {
        if (!_field.activeFocus)
            _show()
    }
    onDisplayTextChanged: Qt.callLater(_showLimit)
    onCurrentIndexChanged: Qt.callLater(_showLimit)
    Component.onCompleted: _showLimit()
    // Enter on the field reaches the control as well as the field.
    onAccepted: _applyTyped()
    Accessible.name: "Row limit"

    // A run started while the field still has the keyboard (a click on Run,
    // which takes no focus, or the run shortcut) runs with the typed limit,
    // and the keyboard goes back to the editor: a field kept focused would
    // hold its caret, and the window its frames, for nothing.
    Connections {
        target: root.pipeline
        function onLimitWanted() {
            if (!_field.activeFocus)
                return
            root._applyTyped()
            const editor = root.pipeline.tabs.editor
            if (editor)
                editor.forceActiveFocus()
            else
                _field.focus = false
        }
    }

    // The field's caret blinks at the platform's rate after input and rests,
    // shown, once _caretRest passes without any: a focused box in an idle
    // window then draws nothing (the field's own caret blinks for as long
    // as it has the keyboard).
    property int caretRestAfter: 10000
    property bool _caretOn: true
    function _wakeCaret() {
        _caretOn = true
        if (_field.activeFocus && _caretBlink.interval > 0) {
            _caretBlink.restart()
            _caretRest.restart()
        } else {
            _caretBlink.stop()
            _caretRest.stop()
        }
    }
    Timer {
        id: _caretBlink
        objectName: "_caretBlink"
        interval: Math.max(0, Qt.styleHints.cursorFlashTime / 2)
        repeat: true
        onTriggered: root._caretOn = !root._caretOn
    }
    Timer {
        id: _caretRest
        interval: Math.max(0, root.caretRestAfter)
        onTriggered: {
            _caretBlink.stop()
            root._caretOn = true
        }
    }

    // The text is set here and by the user only, never bound: the control
    // copies the field's text into editText on every change, and a binding
    // back from editText looped.
    contentItem: T.TextField {
        id: _field
        objectName: "limitField"
        leftPadding: root.mirrored ? 0 : 6
        rightPadding: root.mirrored ? 6 : 0
        topPadding: 0
        bottomPadding: 0
        font: root.font
        color: Theme.textPrimary
        selectionColor: Theme.primary
        selectedTextColor: Theme.textOnPrimary
        verticalAlignment: Text.AlignVCenter
        selectByMouse: true
        autoScroll: true
        inputMethodHints: Qt.ImhPreferNumbers
        Accessible.name: "Row limit"
        onAccepted: root._applyTyped()
        onActiveFocusChanged: {
            root._wakeCaret()
            if (!activeFocus)
                root._applyTyped()
        }
        onCursorPositionChanged: root._wakeCaret()
        onTextEdited: root._wakeCaret()
        cursorVisible: false
        onCursorVisibleChanged: if (cursorVisible) Qt.callLater(() => { _field.cursorVisible = false })
        cursorDelegate: Rectangle {
            objectName: "_caret"
            width: 1
            color: Theme.textPrimary
            visible: _field.activeFocus && root._caretOn
        }
    }

    // The list's rows in the theme's colours: the row under the pointer or
    // the keys on the primary colour, the rest on the surface, the current
    // limit in bold. (The style drew the lit row's text white on a near-white
    // fill in light mode.)
    delegate: T.ItemDelegate {
        id: _row
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 28
        implicitWidth: _rowText.implicitWidth + leftPadding + rightPadding
        leftPadding: 8
        rightPadding: 8
        highlighted: root.highlightedIndex === index
        text: modelData.label
        Accessible.name: text
        contentItem: Text {
            id: _rowText
            text: _row.text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: root.currentIndex === _row.index ? Theme.weightSemibold : Theme.weightRegular
            color: _row.highlighted ? Theme.textOnPrimary : Theme.textPrimary
        }
        background: Rectangle {
            color: _row.highlighted ? Theme.primary : Theme.surface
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
