pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// An IRC channel log as one selectable, monospaced rich-text document: the
// classic line forms, mIRC formatting codes, nick colours, highlights, an
// unread marker, a capped buffer and sticky scrolling. Every host text is
// escaped before it reaches the document; links are reported, never opened.
Item {
    id: root

    property var lines: []
    property string selfNick: ""
    property var highlightWords: []
    property bool showTimestamps: true
    property bool colorNicks: true
    property bool parseFormatting: true
    property bool linkifyUrls: true
    property bool hangingIndent: true
    property int maxLines: 2000
    property int markerIndex: -1
    property color backgroundColor: Theme.surface
    property bool copyOnSelect: false

    signal linkClicked(string url)
    signal nickClicked(string nick)
    signal textCopied(string text)

    // One rendered block per entry (without the marker); rebuilt whole when
    // anything a block reads changes, extended in place by appendLine.
    property var _blocks: []
    readonly property string _document: {
        const b = root._blocks
        const m = root.markerIndex
        if (m < 0 || m >= b.length)
            return b.join("")
        return b.slice(0, m).join("") + root._markerBlock() + b.slice(m).join("")
    }
    readonly property bool _atBottom: _flick.contentHeight <= _flick.height
                                      || _flick.contentY >= _flick.contentHeight - _flick.height - 4
    // Everything a block reads besides its entry: a change of any rebuilds.
    readonly property string _styleKey: [selfNick, JSON.stringify(highlightWords), showTimestamps, colorNicks,
        parseFormatting, linkifyUrls, hangingIndent, _zeroAdvance, Theme.dark, Theme.primary, Theme.success,
        Theme.warning, Theme.error, Theme.info, Theme.textPrimary, Theme.textSecondary, Theme.textDisabled].join("\u0001")
    readonly property real _zeroAdvance: {
        _metrics.font
        return _metrics.advanceWidth("0")
    }
    property bool _appending: false
    property bool _completed: false
    property int _paragraphs: 0
    property string _lastSelection: ""

    implicitWidth: 520
    implicitHeight: 360

    function appendLine(entry) {
        const wasAtBottom = root._atBottom
        const old = root.lines || []
        // Entries and blocks are copied once, without the trimmed head.
        const d = Math.max(0, old.length + 1 - Math.max(0, root.maxLines))
        let marker = root.markerIndex
        // Before the first build at completion there are no blocks yet.
        const oldBlocks = root._blocks.length === old.length ? root._blocks : old.map(root._renderLine)
        let next = []
        let blocks = []
        if (d <= old.length) {
            next = old.slice(d)
            next.push(entry)
            blocks = oldBlocks.slice(d)
            blocks.push(root._renderLine(entry))
        }
        const oldMarker = marker
        if (d > 0 && marker >= 0)
            marker = Math.max(-1, marker - d)
        // Paragraphs to take off the top: the trimmed entries, and the marker
        // when it stood before one of them.
        let removeParas = Math.min(d, old.length)
        if (oldMarker >= 0 && oldMarker < old.length && oldMarker < d)
            removeParas += 1
        let added = next.length > 0 ? blocks[blocks.length - 1] : ""
        if (added !== "" && marker === next.length - 1)
            added = root._markerBlock() + added
        root._appending = true
        root.markerIndex = marker
        root.lines = next
        root._blocks = blocks
        root._appending = false
        root._applyAppend(removeParas, added, next.length === 0)
        if (wasAtBottom)
            Qt.callLater(root.scrollToBottom)
    }

    function clear() {
        root.lines = []
        root.markerIndex = -1
    }

    function scrollToBottom() {
        _flick.contentY = Math.max(0, _flick.contentHeight - _flick.height)
    }

    function markUnreadHere() {
        root.markerIndex = (root.lines || []).length
    }

    // Appending through insert() keeps the user's selection, which a new
    // rich text would clear. A fragment inserted at the end joins the last
    // paragraph, so it opens with a paragraph holding only a zero-width
    // space; the copy drops that space again.
    function _applyAppend(removeParas, added, empty) {
        if (empty) {
            _edit.text = ""
            root._paragraphs = 0
            return
        }
        if (removeParas > 0) {
            if (removeParas >= root._paragraphs) {
                _edit.text = ""
                root._paragraphs = 0
            } else {
                // Only the head of the plain text is read: the paragraphs to
                // take off are the first few.
                let span = 4096
                let t = ""
                let pos = 0
                for (let k = 0; k < removeParas; ++k) {
                    let at = t.indexOf("\u2029", pos)
                    while (at < 0 && t.length < _edit.length) {
                        span *= 4
                        t = _edit.getText(0, Math.min(_edit.length, span))
                        at = t.indexOf("\u2029", pos)
                    }
                    pos = at + 1
                }
                _edit.remove(0, pos)
                root._paragraphs -= removeParas
            }
        }
        if (added === "")
            return
        const paras = added.split("<div ").length - 1
        if (root._paragraphs === 0)
            _edit.text = added
        else
            _edit.insert(_edit.length, "<div>&#8203;</div>" + added)
        root._paragraphs += paras
    }

    function _rebuild() {
        if (!root._completed)
            return
        root._blocks = (root.lines || []).map(root._renderLine)
        root._setDocument()
    }

    function _setDocument() {
        if (!root._completed)
            return
        _edit.text = root._document
        const b = root._blocks.length
        root._paragraphs = b + (root.markerIndex >= 0 && root.markerIndex < b ? 1 : 0)
    }

    onLinesChanged: if (!root._appending) root._rebuild()
    onMarkerIndexChanged: if (!root._appending) root._setDocument()
    on_StyleKeyChanged: root._rebuild()
    Component.onCompleted: {
        root._completed = true
        root._rebuild()
        Qt.callLater(root.scrollToBottom)
    }

    // Escaping and formatting of one text.

    readonly property var _escapes: ({ special: /[&<>"]/, amp: /&/g, lt: /</g, gt: />/g, quot: /"/g })

    function _esc(value) {
        if (value === null || value === undefined)
            return ""
        const t = String(value)
        const re = root._escapes
        if (!re.special.test(t))
            return t
        return t.replace(re.amp, "&amp;").replace(re.lt, "&lt;").replace(re.gt, "&gt;").replace(re.quot, "&quot;")
    }

    function _colorText(c) {
        return String(c)
    }

    function _linkify(escaped) {
        return root.linkifyUrls ? KavrinIrc.linkify(escaped, root._linkColor) : escaped
    }

    function _preserveSpaces(escaped) {
        return KavrinIrc.preserveSpaces(escaped)
    }

    // The conversion itself runs in the library's IRC helper: a script walk
    // over every character of a 2,000-line buffer is too slow for a rebuild.
    property bool _paletteSet: false

    readonly property string _linkColor: String(Theme.primary)

    function _formatCodes(text) {
        if (!root._paletteSet) {
            KavrinIrc.setPalette(IrcPalette.mircColors)
            root._paletteSet = true
        }
        return KavrinIrc.format(text === null || text === undefined ? "" : String(text), root.parseFormatting,
                                root.linkifyUrls, root._linkColor)
    }

    // One entry's block.

    readonly property var _eventKinds: ["join", "part", "quit", "kick", "mode", "topic", "nick"]

    function _field(entry, key) {
        if (entry === null || entry === undefined || typeof entry !== "object")
            return undefined
        const v = entry[key]
        return v === null || v === undefined ? undefined : v
    }

    function _textOf(entry, key) {
        const v = root._field(entry, key)
        return v === undefined ? "" : String(v)
    }

    function _kindOf(entry) {
        const v = root._field(entry, "kind")
        return v === undefined ? "message" : String(v)
    }

    function _isSelf(entry) {
        if (root._kindOf(entry) === "self")
            return true
        return root.selfNick !== "" && root._textOf(entry, "nick").toLowerCase() === root.selfNick.toLowerCase()
    }

    function _isHighlight(entry) {
        if (root._isSelf(entry) || root._eventKinds.indexOf(root._kindOf(entry)) >= 0)
            return false
        const text = root._textOf(entry, "text").toLowerCase()
        if (root.selfNick !== "" && text.indexOf(root.selfNick.toLowerCase()) >= 0)
            return true
        const words = root.highlightWords || []
        for (let i = 0; i < words.length; ++i) {
            const w = (words[i] === null || words[i] === undefined ? "" : String(words[i])).toLowerCase()
            if (w !== "" && text.indexOf(w) >= 0)
                return true
        }
        return false
    }

    function _highlightBg() {
        const w = Theme.warning
        return Qt.rgba(w.r, w.g, w.b, Theme.dark ? 0.18 : 0.14)
    }

    function _nickColor(nick) {
        if (!root.colorNicks || nick === "")
            return Theme.textPrimary
        return IrcPalette.nickColor(nick)
    }

    function _kindColor(kind) {
        switch (kind) {
        case "join": return Theme.success
        case "part": case "quit": case "kick": return Theme.textDisabled
        default: return Theme.info
        }
    }

    function _eventGlyph(kind) {
        switch (kind) {
        case "join": return "&#8594;"
        case "part": case "quit": return "&#8592;"
        case "kick": return "&#10007;"
        default: return "&#8226;"
        }
    }

    function _timeText(entry) {
        return root.showTimestamps ? root._textOf(entry, "time") : ""
    }

    function _prefixChars(entry) {
        const kind = root._kindOf(entry)
        const nick = root._textOf(entry, "nick")
        const time = root._timeText(entry)
        let n = time !== "" ? time.length + 1 : 0
        if (root._eventKinds.indexOf(kind) >= 0)
            n += 2 + (nick !== "" ? nick.length + 1 : 0)
        else if (kind === "action")
            n += 2 + nick.length + 1
        else if (kind === "notice")
            n += nick.length + 3
        else if (kind !== "error")
            n += root._textOf(entry, "prefix").length + nick.length + 3
        return n
    }

    function _span(color, body) {
        return "<span style=\"color:" + root._colorText(color) + "\">" + body + "</span>"
    }

    function _markerBlock() {
        return "<div style=\"margin:0; color:" + root._colorText(Theme.error)
            + "\">&#8212;&#8212;&#8212; new messages &#8212;&#8212;&#8212;</div>"
    }

    function _renderLine(entry) {
        const kind = root._kindOf(entry)
        const nick = root._textOf(entry, "nick")
        const text = root._textOf(entry, "text")
        const self = root._isSelf(entry)
        const indent = root.hangingIndent ? Math.round(root._prefixChars(entry) * root._zeroAdvance) : 0
        let style = "margin:0; "
        if (indent > 0)
            style += "margin-left:" + indent + "px; text-indent:-" + indent + "px; "
        if (root._isHighlight(entry))
            style += "background-color:" + root._colorText(root._highlightBg()) + "; "
        let out = "<div style=\"" + style + "\">"
        const time = root._timeText(entry)
        if (time !== "")
            out += root._span(Theme.textDisabled, root._esc(time)) + " "
        const body = root._formatCodes(text)
        const n = root._nickColor(nick)
        if (root._eventKinds.indexOf(kind) >= 0) {
            const e = root._kindColor(kind)
            out += root._span(e, root._eventGlyph(kind) + " ")
            if (nick !== "")
                out += root._span(n, root._esc(nick)) + " "
            out += root._span(e, body)
        } else if (kind === "action") {
            out += root._span(Theme.textSecondary, "* ") + root._span(n, root._esc(nick)) + " "
            out += "<span style=\"color:" + root._colorText(Theme.textPrimary) + "; font-style:italic\">" + body + "</span>"
        } else if (kind === "notice") {
            out += root._span(Theme.warning, "-" + root._esc(nick) + "- ") + root._span(Theme.warning, body)
        } else if (kind === "error") {
            out += root._span(Theme.error, body)
        } else {
            out += root._span(Theme.textSecondary, "&lt;")
            const prefix = root._textOf(entry, "prefix")
            if (prefix !== "")
                out += root._span(Theme.success, root._esc(prefix))
            out += "<span style=\"color:" + root._colorText(n) + "; font-weight:" + (self ? "700" : "400") + "\">"
                + root._esc(nick) + "</span>"
            out += root._span(Theme.textSecondary, "&gt;") + " " + root._span(Theme.textPrimary, body)
        }
        return out + "</div>"
    }

    // The selection as the user sees it: paragraph and line separators as
    // line feeds, the kept spaces as spaces, without the appends' joints.
    function _copyText(selected) {
        return selected.replace(/\u200B(?=[\u2029\u2028]|$)/g, "").replace(/[\u2029\u2028]/g, "\n")
            .replace(/\u00A0/g, " ")
    }

    FontMetrics {
        id: _metrics
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textSm
    }

    Timer {
        id: _copyTimer
        objectName: "_copyTimer"
        interval: 150
        onTriggered: {
            if (_edit.selectedText === "")
                return
            const text = root._copyText(_edit.selectedText)
            KavrinClipboard.setText(text)
            root.textCopied(text)
        }
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: root.backgroundColor
        border.width: 1
        border.color: Theme.border
        clip: true

        Flickable {
            id: _flick
            objectName: "_flick"
            anchors.fill: parent
            anchors.margins: 1
            contentWidth: width
            contentHeight: _edit.implicitHeight + Theme.sp4
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            QQC.ScrollBar.vertical: QQC.ScrollBar {
                id: _bar
                policy: QQC.ScrollBar.AsNeeded
                // The handle's size is the Basic style's own; only its look changes.
                contentItem: Rectangle {
                    // Nothing to scroll (the handle as long as the bar): no handle.
                    visible: _bar.size < 1
                    implicitWidth: _bar.interactive ? 6 : 2
                    implicitHeight: _bar.interactive ? 6 : 2
                    radius: 3
                    color: Theme.borderStrong
                }
                background: Rectangle { color: "transparent" }
            }

            TextEdit {
                id: _edit
                objectName: "_edit"
                x: Theme.sp2
                y: Theme.sp2
                width: _flick.width - Theme.sp4
                textFormat: TextEdit.RichText
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                activeFocusOnPress: true
                // The keys of a read-only log: the arrows move the caret and
                // select with Shift, PageUp and PageDown scroll by a page,
                // Ctrl+Home and Ctrl+End go to the first and the latest line.
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: "Messages"
                Accessible.readOnly: true
                Accessible.multiLine: true
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
                    const page = Math.max(20, _flick.height - 40)
                    const last = Math.max(0, _flick.contentHeight - _flick.height)
                    let y
                    if (event.key === Qt.Key_PageDown)
                        y = _flick.contentY + page
                    else if (event.key === Qt.Key_PageUp)
                        y = _flick.contentY - page
                    else if (ctrl && event.key === Qt.Key_Home)
                        y = 0
                    else if (ctrl && event.key === Qt.Key_End)
                        y = last
                    else
                        return
                    event.accepted = true
                    _flick.contentY = Math.max(0, Math.min(last, y))
                }
                wrapMode: TextEdit.Wrap
                color: Theme.textPrimary
                selectionColor: Theme.primary
                selectedTextColor: Theme.textOnPrimary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
                onLinkActivated: link => root.linkClicked(link)
                onSelectedTextChanged: {
                    const s = selectedText
                    if (root.copyOnSelect && s !== "" && s !== root._lastSelection)
                        _copyTimer.restart()
                    root._lastSelection = s
                }

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    cursorShape: _edit.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                }
            }
        }

        Rectangle {
            id: _jumpPill
            objectName: "_jumpPill"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: Theme.sp3
            anchors.bottomMargin: Theme.sp3
            visible: !root._atBottom
            width: _jumpLabel.implicitWidth + Theme.sp4
            height: 26
            radius: Theme.radiusFull
            color: Theme.primary

            Text {
                id: _jumpLabel
                objectName: "_jumpLabel"
                anchors.centerIn: parent
                text: "Jump to latest"
                textFormat: Text.PlainText
                color: Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightMedium
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.scrollToBottom()
            }

            // Not a Tab stop of its own: Ctrl+End in the log does the same.
            Accessible.role: Accessible.Button
            Accessible.name: _jumpLabel.text
            Accessible.onPressAction: root.scrollToBottom()
        }

        FocusRing {
            objectName: "_focusRing"
            target: _edit
            gap: 0
        }
    }
}
