pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The one-line message entry of an IRC view: Return hands the line to the
// host through `sent`, Up and Down walk a send history without losing the
// half-typed line, Tab and Shift+Tab complete nicks and commands in place,
// and a byte counter shows as the line nears its limit. It sends nothing
// itself, and the field never holds a line break or NUL, so one Return is
// always one line.
Rectangle {
    id: root

    property alias text: _field.text
    property var nicks: []
    property var commands: []
    property string prompt: ""
    property string placeholder: "Type a message…"
    property string nickSuffix: ": "
    property int historyLimit: 100
    property int byteLimit: 450
    property bool inputEnabled: true

    signal sent(string line)
    signal tabCompleted(string match)
    signal escapePressed()

    property var _history: []
    property int _histIdx: -1
    property string _draft: ""
    property bool _applying: false
    property bool _compActive: false
    property int _compStart: 0
    property int _compEnd: 0
    property string _compBase: ""
    property var _compMatches: []
    property int _compIndex: 0
    readonly property int _bytes: _utf8Length(_field.text)
    readonly property bool _showBudget: byteLimit > 0 && _bytes * 5 > byteLimit * 4
    readonly property bool _overBudget: byteLimit > 0 && _bytes > byteLimit

    implicitWidth: 480
    implicitHeight: 34
    color: Theme.surface
    border.width: 1
    border.color: _field.activeFocus ? Theme.primary : Theme.border
    radius: Theme.radiusSm

    function focusInput() {
        _field.forceActiveFocus()
    }

    function clear() {
        root._applying = true
        _field.text = ""
        root._applying = false
        root._resetCompletion()
    }

    function insert(s) {
        _field.insert(_field.cursorPosition, String(s))
    }

    // UTF-8 bytes over the UTF-16 units: a high surrogate followed by a low
    // one is a pair of 4 bytes; any unpaired surrogate counts 3.
    function _utf8Length(s) {
        let n = 0
        for (let i = 0; i < s.length; ++i) {
            const c = s.charCodeAt(i)
            if (c < 0x80) {
                n += 1
            } else if (c < 0x800) {
                n += 2
            } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.length
                       && s.charCodeAt(i + 1) >= 0xDC00 && s.charCodeAt(i + 1) <= 0xDFFF) {
                n += 4
                i += 1
            } else {
                n += 3
            }
        }
        return n
    }

    function _pool(list) {
        return Array.isArray(list) ? list : []
    }

    function _send() {
        const line = _field.text
        if (line === "")
            return
        root.sent(line)
        root._pushHistory(line)
        root._applying = true
        _field.text = ""
        root._applying = false
        root._resetCompletion()
    }

    function _pushHistory(line) {
        let h = root._history.slice()
        if (h.length === 0 || h[h.length - 1] !== line) {
            h.push(line)
            if (root.historyLimit <= 0)
                h = []
            else if (h.length > root.historyLimit)
                h = h.slice(h.length - root.historyLimit)
        }
        root._history = h
        root._histIdx = -1
        root._draft = ""
    }

    function _historyPrev() {
        if (root._history.length === 0)
            return
        if (root._histIdx === -1) {
            root._draft = _field.text
            root._histIdx = root._history.length - 1
        } else if (root._histIdx > 0) {
            root._histIdx -= 1
        } else {
            return
        }
        root._setText(root._history[root._histIdx])
    }

    function _historyNext() {
        if (root._histIdx === -1)
            return
        if (root._histIdx < root._history.length - 1) {
            root._histIdx += 1
            root._setText(root._history[root._histIdx])
        } else {
            root._histIdx = -1
            root._setText(root._draft)
        }
    }

    function _setText(t) {
        root._applying = true
        _field.text = t
        _field.cursorPosition = t.length
        root._applying = false
        root._resetCompletion()
    }

    function _tokenStart() {
        const t = _field.text
        let p = _field.cursorPosition
        while (p > 0 && t.charAt(p - 1) !== " ")
            p -= 1
        return p
    }

    // Sorted by the lower-cased text; equal ones keep the pool's order.
    function _candidatesFor(prefix) {
        const pool = root._pool(prefix.charAt(0) === "/" ? root.commands : root.nicks)
        const p = prefix.toLowerCase()
        const kept = []
        for (let i = 0; i < pool.length; ++i) {
            const t = String(pool[i])
            const k = t.toLowerCase()
            if (k.indexOf(p) === 0)
                kept.push({ t: t, k: k, i: i })
        }
        kept.sort((a, b) => a.k < b.k ? -1 : a.k > b.k ? 1 : a.i - b.i)
        return kept.map(x => x.t)
    }

    function _cycleCompletion(step) {
        if (!root._compActive) {
            const cursor = _field.cursorPosition
            const start = root._tokenStart()
            const prefix = _field.text.substring(start, cursor)
            if (prefix === "")
                return
            const matches = root._candidatesFor(prefix)
            if (matches.length === 0)
                return
            root._compBase = prefix
            root._compStart = start
            root._compEnd = cursor
            root._compMatches = matches
            root._compIndex = 0
            root._compActive = true
        } else {
            const n = root._compMatches.length
            root._compIndex = ((root._compIndex + step) % n + n) % n
        }
        root._applyCompletion()
    }

    function _applyCompletion() {
        const candidate = root._compMatches[root._compIndex]
        const suffix = root._compBase.charAt(0) !== "/" && root._compStart === 0 ? root.nickSuffix : " "
        const insertion = candidate + suffix
        const t = _field.text
        const next = t.substring(0, root._compStart) + insertion + t.substring(root._compEnd)
        root._applying = true
        _field.text = next
        _field.cursorPosition = root._compStart + insertion.length
        root._applying = false
        root._compEnd = root._compStart + insertion.length
        root.tabCompleted(candidate)
    }

    function _resetCompletion() {
        root._compActive = false
        root._compMatches = []
        root._compIndex = 0
        root._compBase = ""
    }

    TextMetrics {
        id: _promptMetrics
        objectName: "_promptMetrics"
        text: root.prompt
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textSm
    }

    Row {
        id: _row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.sp2
        anchors.rightMargin: Theme.sp2
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.sp2

        Text {
            id: _prompt
            objectName: "_prompt"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.prompt !== ""
            text: root.prompt
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
        }

        TextInput {
            id: _field
            objectName: "_field"
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: root.placeholder
            anchors.verticalCenter: parent.verticalCenter
            width: _row.width - (root.prompt !== "" ? _promptMetrics.width + Theme.sp2 : 0)
                   - (root._showBudget ? _budget.width + Theme.sp2 : 0)
            color: Theme.textPrimary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
            clip: true
            selectByMouse: true
            selectionColor: Theme.primary
            selectedTextColor: Theme.textOnPrimary
            enabled: root.inputEnabled

            // A pasted or host-written CR, LF or NUL would split the line a
            // peer receives: each becomes a space, length and cursor kept.
            onTextChanged: {
                if (/[\r\n\u0000]/.test(text)) {
                    const cursor = cursorPosition
                    const wasApplying = root._applying
                    root._applying = true
                    text = text.replace(/[\r\n\u0000]/g, " ")
                    cursorPosition = cursor
                    root._applying = wasApplying
                }
                if (!root._applying)
                    root._resetCompletion()
            }
            onCursorPositionChanged: if (!root._applying) root._resetCompletion()

            Keys.priority: Keys.BeforeItem
            Keys.onPressed: event => {
                switch (event.key) {
                // Tab completes a nick; in an empty line there is nothing to
                // complete, and Tab moves on as in any other field.
                case Qt.Key_Tab:
                    if (_field.text === "")
                        return
                    root._cycleCompletion(1)
                    break
                case Qt.Key_Backtab:
                    if (_field.text === "")
                        return
                    root._cycleCompletion(-1)
                    break
                case Qt.Key_Up:
                    root._historyPrev()
                    break
                case Qt.Key_Down:
                    root._historyNext()
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    root._send()
                    break
                case Qt.Key_Escape:
                    if (root._compActive)
                        root._resetCompletion()
                    else
                        root.escapePressed()
                    break
                default:
                    return
                }
                event.accepted = true
            }

            Text {
                objectName: "_placeholder"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: _field.text === ""
                text: root.placeholder
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }

        Text {
            id: _budget
            objectName: "_budget"
            anchors.verticalCenter: parent.verticalCenter
            visible: root._showBudget
            text: String(root.byteLimit - root._bytes)
            textFormat: Text.PlainText
            color: root._overBudget ? Theme.errorText : Theme.warningText
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightMedium
        }
    }
}
