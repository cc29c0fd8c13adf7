pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "cursorkeys.js" as CursorKeys

// A console drawn like a terminal window: output lines above a prompt and a
// command field with a history walked by Up and Down. It runs nothing: Return
// echoes the command and emits commandEntered, and the host answers through
// appendLine and appendError. "clear" is the one command it knows.
Item {
    id: root

    property string prompt: "$ "
    property color bgColor: "#0f172a"
    property color textColor: "#e2e8f0"
    property color promptColor: "#22c55e"
    property color errorColor: "#f87171"
    property int historyLimit: 100
    property var outputLines: []
    property var cmdHistory: []
    property int historyIdx: -1

    signal commandEntered(string command)

    function appendLine(text) {
        let copy = root.outputLines.slice()
        copy.push({ text: text, error: false })
        const dropped = Math.max(0, copy.length - 500)
        if (dropped > 0)
            copy = copy.slice(dropped)
        root._assignOwn(copy)
        _rows.append({ line: String(text), isError: false })
        if (dropped > 0)
            _rows.remove(0, dropped)
        Qt.callLater(root._scrollToEnd)
    }

    function appendError(text) {
        const copy = root.outputLines.slice()
        copy.push({ text: text, error: true })
        root._assignOwn(copy)
        _rows.append({ line: String(text), isError: true })
        Qt.callLater(root._scrollToEnd)
    }

    // The shown lines follow outputLines through a list model of their own:
    // an append adds one row and drops the oldest rather than handing the
    // view a new array, whose every line it would make anew.
    property bool _ownChange: false
    ListModel { id: _rows }
    function _assignOwn(lines) {
        root._ownChange = true
        root.outputLines = lines
        root._ownChange = false
    }
    onOutputLinesChanged: {
        if (root._ownChange)
            return
        _rows.clear()
        const lines = root.outputLines || []
        for (let i = 0; i < lines.length; ++i) {
            const l = lines[i]
            _rows.append({ line: String(l ? l.text : ""), isError: !!(l && l.error) })
        }
    }

    function clear() {
        root.outputLines = []
    }

    function _scrollToEnd() {
        _scroll.positionViewAtEnd()
    }

    function _submit() {
        // A console off screen takes no command: its field may still hold
        // the focus, and a keystroke there would run unseen.
        if (!root.visible)
            return
        const cmd = _cmdInput.text.trim()
        if (cmd === "")
            return
        root.appendLine(root.prompt + cmd)
        if (cmd === "clear")
            root.clear()
        else
            root.commandEntered(cmd)
        root.cmdHistory.unshift(cmd)
        if (root.cmdHistory.length > root.historyLimit)
            root.cmdHistory.pop()
        root.historyIdx = -1
        _cmdInput.text = ""
    }

    function _recall(entry) {
        _cmdInput.text = entry
        _cmdInput.cursorPosition = _cmdInput.text.length
    }

    function _up() {
        if (root.cmdHistory.length === 0)
            return
        root.historyIdx = Math.min(root.historyIdx + 1, root.cmdHistory.length - 1)
        _recall(root.cmdHistory[root.historyIdx])
    }

    function _down() {
        if (root.historyIdx <= 0) {
            root.historyIdx = -1
            _cmdInput.text = ""
            return
        }
        root.historyIdx -= 1
        _recall(root.cmdHistory[root.historyIdx])
    }

    implicitWidth: 480
    implicitHeight: 280

    // The effective visibility: a hidden field keeps its focus and would take
    // the application's keys, so it gives the focus up and takes it back
    // when the console is shown again.
    onVisibleChanged: {
        if (visible)
            _cmdInput.forceActiveFocus()
        else
            _cmdInput.focus = false
    }

    Component.onCompleted: {
        appendLine("Kavrin Terminal  \u2014  type a command and press Enter")
        appendLine("Type \"clear\" to clear the log.")
        if (visible)
            _cmdInput.forceActiveFocus()
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: root.bgColor
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _titleBar
                objectName: "_titleBar"
                width: parent.width
                height: 28
                color: Qt.rgba(0, 0, 0, 0.3)
                radius: Theme.radiusMd

                Row {
                    objectName: "_dots"
                    x: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Repeater {
                        model: ["#ff5f57", "#febc2e", "#28c840"]
                        delegate: Rectangle {
                            required property var modelData
                            width: 12
                            height: 12
                            radius: 6
                            color: modelData
                        }
                    }
                }
                Text {
                    objectName: "_title"
                    anchors.centerIn: parent
                    text: "Terminal"
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                }
            }

            ListView {
                id: _scroll
                objectName: "_scroll"
                width: parent.width
                height: root.height - 28 - 36
                model: _rows
                clip: true
                spacing: 0

                delegate: Text {
                    id: _line
                    required property string line
                    required property bool isError
                    required property int index
                    objectName: "_line"
                    width: ListView.view ? ListView.view.width : 0
                    // Output comes from commands: shown literally.
                    textFormat: Text.PlainText
                    text: _line.line
                    color: _line.isError ? root.errorColor : root.textColor
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                    wrapMode: Text.WrapAnywhere
                    leftPadding: Theme.sp3
                    rightPadding: Theme.sp3
                    topPadding: index === 0 ? Theme.sp2 : 0
                }
            }

            Rectangle {
                id: _inputRow
                objectName: "_inputRow"
                width: parent.width
                height: 36
                color: Qt.rgba(0, 0, 0, 0.2)

                Row {
                    id: _promptRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp2

                    Text {
                        id: _promptText
                        objectName: "_prompt"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.prompt
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: root.promptColor
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                    }

                    TextInput {
                        id: _cmdInput
                        objectName: "_cmdInput"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _promptRow.width - 8 * root.prompt.length - Theme.sp2
                        color: root.textColor
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.4)

                        // Up and Down walk the history; PageUp and PageDown
                        // scroll the output above.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Command"
                        Accessible.description: root.prompt.trim()
                        Accessible.focusable: true
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
                                CursorKeys.scroll(event, _scroll, 20)
                            } else if (event.key === Qt.Key_Return) {
                                event.accepted = true
                                root._submit()
                            } else if (event.key === Qt.Key_Up) {
                                event.accepted = true
                                root._up()
                            } else if (event.key === Qt.Key_Down) {
                                event.accepted = true
                                root._down()
                            }
                        }
                    }
                }

                FocusRing {
                    objectName: "_focusRing"
                    target: _cmdInput
                    gap: 0
                }

                // Above the prompt and the field: a press anywhere in the row
                // focuses the field without placing its cursor.
                MouseArea {
                    objectName: "_inputArea"
                    anchors.fill: parent
                    onClicked: _cmdInput.forceActiveFocus()
                }
            }
        }
    }
}
