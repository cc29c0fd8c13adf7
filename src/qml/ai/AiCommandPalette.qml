pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The workspace's floating prompt box for AI-generated SQL. It asks the AI
// client and shows the answer; the host edits the text, told through
// `promptSubmitted` with "__insert__:" or "__replace__:" and the SQL. Errors
// are the host's to report. It fills its host and draws no dimming.
Item {
    id: root

    property string schema: ""
    // While true the schema is still being read: a prompt sent meanwhile
    // goes out once it is in.
    property bool schemaPending: false
    property string dialect: ""
    property string _resultText: ""
    property bool _sendWhenReady: false
    readonly property bool _busy: AiClient.loading || _sendWhenReady
    // Set from the palette's own request until it ends: only that request
    // is the palette's to cancel (a block run from the editor is not).
    property bool _asked: false
    readonly property bool _waiting: _busy && _asked

    signal promptSubmitted(string payload)

    visible: false

    function open() {
        visible = true
        _prompt.forceActiveFocus()
        _prompt.selectAll()
    }

    function close() {
        visible = false
        // A prompt still waiting for the schema goes with the palette; a
        // request already sent runs on, and a reopened palette shows it.
        if (_sendWhenReady)
            _asked = false
        _sendWhenReady = false
        _prompt.text = ""
        _resultText = ""
    }

    function _submit() {
        const prompt = _prompt.text.trim()
        if (prompt === "" || AiClient.loading)
            return
        _resultText = ""
        _asked = true
        if (schemaPending) {
            _sendWhenReady = true
            _cancel.forceActiveFocus()
            return
        }
        _sendWhenReady = false
        AiClient.generate(prompt, schema, dialect)
        // The field is off while the answer comes; the keyboard goes to
        // Cancel, and Escape from there still reaches the palette.
        if (_waiting)
            _cancel.forceActiveFocus()
    }

    // Drops the palette's pending request: its reply is aborted and the
    // prompt is back for another try.
    function cancelRequest() {
        if (!_waiting)
            return
        _dropRequest()
        _prompt.forceActiveFocus()
    }

    // A prompt still waiting for the schema has sent nothing to abort.
    function _dropRequest() {
        if (_sendWhenReady) {
            _sendWhenReady = false
            _asked = false
        } else {
            AiClient.cancel()
        }
    }

    // Escape dismisses the palette, and with it a request it is waiting for.
    function _escape() {
        if (_waiting)
            _dropRequest()
        close()
    }

    onSchemaPendingChanged: if (!schemaPending && _sendWhenReady && visible) _submit()

    function _hand(prefix) {
        const sql = _resultText
        promptSubmitted(prefix + sql)
        close()
    }

    Connections {
        target: AiClient
        function onResultReady(sql) {
            root._asked = false
            if (root.visible)
                root._resultText = sql
        }
        function onErrorOccurred() { root._asked = false }
        function onCancelled() { root._asked = false }
    }

    Keys.onEscapePressed: root._escape()

    // Backdrop: a click anywhere outside the box closes the palette.
    MouseArea {
        objectName: "aiPaletteBackdrop"
        anchors.fill: parent
        onClicked: root.close()
    }

    Rectangle {
        id: _box
        objectName: "aiPaletteBox"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 56
        width: Math.min(root.width - 48, 520)
        height: _content.implicitHeight + 24
        color: Theme.surface
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border

        // Swallows clicks in the box, its answer included.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: _content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 12
            spacing: 10

            Row {
                id: _inputRow
                width: parent.width
                spacing: 8

                Icon {
                    id: _icon
                    objectName: "aiPaletteIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                    color: Theme.primary
                    name: root._busy ? Icons.spinner : Icons.sparkle
                    RotationAnimation on rotation {
                        running: root._busy && root.visible
                        from: 0
                        to: 360
                        duration: 900
                        loops: Animation.Infinite
                        onRunningChanged: if (!running) _icon.rotation = 0
                    }
                }
                Input {
                    id: _prompt
                    objectName: "aiPromptField"
                    width: _inputRow.width - _icon.width - _ask.width - 2 * _inputRow.spacing
                           - (_cancel.visible ? _cancel.width + _inputRow.spacing : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: "Ask AI to write SQL…"
                    enabled: !root._busy
                    Keys.onReturnPressed: root._submit()
                    Keys.onEnterPressed: root._submit()
                    Keys.onEscapePressed: root._escape()
                }
                Button {
                    id: _ask
                    objectName: "aiAskButton"
                    anchors.verticalCenter: parent.verticalCenter
                    size: Button.Size.Sm
                    variant: Button.Variant.Filled
                    text: root._busy ? "…" : "Ask"
                    enabled: !root._busy && _prompt.text.trim() !== ""
                    onClicked: root._submit()
                }
                Button {
                    id: _cancel
                    objectName: "aiCancelButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root._waiting
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    text: "Cancel"
                    onClicked: root.cancelRequest()
                }
            }

            Column {
                id: _result
                objectName: "aiResultArea"
                width: parent.width
                spacing: 8
                visible: root._resultText !== ""

                Divider {
                    width: parent.width
                }
                Rectangle {
                    width: parent.width
                    height: _answer.implicitHeight + 16
                    color: Theme.panel
                    radius: Theme.radiusSm

                    // A plain text edit: the answer is outside text and is
                    // never read as markup.
                    TextEdit {
                        id: _answer
                        objectName: "aiAnswerText"
                        anchors.fill: parent
                        anchors.margins: 8
                        text: root._resultText
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        color: Theme.textPrimary
                        selectionColor: Theme.primarySubtle
                        selectedTextColor: Theme.primary
                    }
                }
                Item {
                    width: parent.width
                    height: Math.max(_insert.implicitHeight, _dismiss.implicitHeight)

                    Row {
                        spacing: 8
                        Button {
                            id: _insert
                            objectName: "aiInsertButton"
                            size: Button.Size.Sm
                            variant: Button.Variant.Filled
                            iconName: Icons.arrowSquareIn
                            text: "Insert at cursor"
                            onClicked: root._hand("__insert__:")
                        }
                        Button {
                            objectName: "aiReplaceButton"
                            size: Button.Size.Sm
                            variant: Button.Variant.Ghost
                            iconName: Icons.pencilSimple
                            text: "Replace editor"
                            onClicked: root._hand("__replace__:")
                        }
                    }
                    Button {
                        id: _dismiss
                        objectName: "aiDismissButton"
                        anchors.right: parent.right
                        size: Button.Size.Sm
                        variant: Button.Variant.Ghost
                        text: "Dismiss"
                        onClicked: root.close()
                    }
                }
            }
        }
    }
}
