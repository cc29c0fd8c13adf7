pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin

// A framed plain-text code editor in a monospaced font: a gutter of line
// numbers and per-line marks, an optional language badge, a right-click
// editing menu, Tab insertion and key hooks through which a host drives a
// completion pop-up of its own. It never colours text: a syntax highlighter
// attaches to `textDocument`. Undo, redo and the clipboard are the text
// area's own standard operations. A text with a line longer than
// `longLineLimit` is edited in a view that draws only what is in sight
// (KavrinLongTextView), uncoloured, with the same calls and properties.
FocusScope {
    id: root

    // The text. A keystroke only marks it changed; it is read from the text
    // area when asked (see KavrinTextSource), so typing in a long text makes
    // no copy of it for nobody.
    property alias code: _source.text
    property bool lineNumbers: true
    property bool readOnly: false
    property int tabWidth: 4
    property bool insertSpacesForTab: true
    property string language: ""
    property string fontFamily: Theme.fontFamilyMono
    property int fontSize: Theme.textSm
    property int fontWeight: Font.Normal
    property color backgroundColor: Theme.surface
    property bool highlightCurrentLine: false
    // Proportional line spacing of the text (1 is the font's own).
    property real lineHeight: 1.0
    property bool framed: true
    // Maps of line (1-based), icon (glyph), color and spin (true turns it).
    property var lineDecorations: []
    property bool completionActive: false
    // How long the caret blinks after the last key, click or focus-in,
    // in ms; then it stays shown, so that an idle window draws nothing.
    // The platform gives the blink's rate (a cursor flash time of 0: no
    // blink) but no such timeout; desktop toolkits default to ten seconds.
    property int caretBlinkTimeout: 10000

    // A text with a line longer than this is edited in a view that draws only
    // what is in sight, without colours: a text area lays out and keeps every
    // glyph of a line, gigabytes and seconds a keystroke for millions of
    // characters. The text area comes back once the longest line is under
    // half of it.
    property int longLineLimit: 50000
    // Whether the text is in that view now.
    readonly property bool longLines: _long
    // Whether a whole new text (replaceText) is still going into the text
    // area, a piece a frame. `code` is the new text from the start.
    readonly property bool applying: _apply.running
    // The lines (0-based) in view and a few beyond each edge: a highlighter
    // may colour only these.
    readonly property int firstShownLine: _poolFirst
    readonly property int lastShownLine: _poolFirst + _poolSize - 1

    // Empty while the text is in the long-line view, so a highlighter
    // attached here has nothing to colour.
    readonly property alias textDocument: _edit.textDocument
    readonly property int cursorPosition: _long ? _longView.cursorPosition : _edit.cursorPosition
    readonly property rect cursorRectangle: {
        if (_long)
            return _longView.cursorRectangle
        // The text area's caret rectangle changes with a new font without
        // saying so; its layout's changes are read for it.
        _edit.contentHeight
        _edit.font
        return _edit.cursorRectangle
    }
    readonly property string selectedText: _long ? _longView.selectedText : _edit.selectedText
    readonly property int selectionStart: _long ? _longView.selectionStart : _edit.selectionStart
    // Whether the text area itself holds the keyboard focus (the find bar's
    // fields are inside the editor but do not count).
    readonly property bool textAreaFocused: _long ? _longView.activeFocus : _edit.activeFocus
    // The caret's bottom-left corner in the editor's own coordinates; it
    // follows the viewport's scrolling as well as the caret.
    readonly property point cursorEditorPos: {
        const r = root.cursorRectangle
        return Qt.point(_codeFlick.x - _codeFlick.contentX + r.x,
                        _codeFlick.y - _codeFlick.contentY + r.y + r.height)
    }

    signal completionMoveDown()
    signal completionMoveUp()
    signal completionAccept()
    signal completionDismiss()

    implicitWidth: 520
    implicitHeight: 320

    // Find bar state. `_matches` holds the start of every occurrence of the
    // query at the last scan; only the query, opening and the bar's own
    // replacements scan again, so after an edit it may describe older text.
    property bool _findOpen: false
    property bool _replaceMode: false
    property var _matches: []
    property int _curIdx: -1
    readonly property string _matchLabel: !_findOpen || _findField.text.length === 0 ? ""
        : _matches.length === 0 ? "No results"
        : (_curIdx + 1) + " of " + _matches.length
    // Set from selecting a match until its own vertical scroll has run, so
    // that the caret's minimal reveal leaves that step alone.
    property bool _matchRevealPending: false

    readonly property real _iconSlotW: lineDecorations && lineDecorations.length > 0 ? 20 : 0
    readonly property real _gutterW: (lineNumbers ? 48 : 0) + _iconSlotW
    // Line number (as text) to its decoration; a later entry for the same
    // line replaces an earlier one, and 3 and "3" are the same line.
    readonly property var _decorationMap: {
        const map = {}
        const list = lineDecorations
        const n = list && list.length !== undefined ? list.length : 0
        for (let i = 0; i < n; ++i) {
            const entry = list[i]
            if (entry !== null && typeof entry === "object")
                map[String(entry.line)] = entry
        }
        return map
    }
    // The height of one line of text, and the distance from one line's top
    // to the next: the same at the font's own spacing.
    // The caret rectangle follows a new font only when the caret moves, so
    // the layout's own changes are read here as well.
    readonly property real _lineBoxH: {
        if (_long)
            return _longView.lineHeight
        _edit.contentHeight
        _edit.font
        const h = _edit.cursorRectangle.height
        return h > 0 ? h : 20
    }
    readonly property real _rowH: _long ? _longView.lineHeight : _spacing.proportional && _spacing.pitch > 0 ? _spacing.pitch : _lineBoxH
    readonly property real _widthStep: 16384
    // From this length on the text area's viewport is cached (see _codeFlick).
    readonly property int _cachedViewLength: 100000
    // The gutter's row pool: its first line (0-based) and its size, the
    // lines in view plus a few on either side.
    readonly property int _poolCache: 4
    readonly property int _poolFirst: Math.max(0, Math.floor((_codeFlick.contentY - _edit.topPadding) / _rowH) - _poolCache)
    readonly property int _poolSize: Math.max(1, Math.ceil(_codeFlick.height / _rowH) + 2 * _poolCache + 1)

    // Set while the text area's text is being written back, so that the
    // write does not travel back into the text area.
    property bool _writingBack: false
    // Whether the long-line view holds the text, and set while the text
    // moves between it and the text area.
    property bool _long: false
    property bool _switching: false
    // Whichever of the two holds the text; both answer the same calls.
    readonly property Item _area: _long ? _longView : _edit

    // A step of its own in the text area's history, so that Ctrl+Z takes
    // back the insertion alone and never the typing before it.
    function insertAtCursor(text) {
        _settleApply()
        if (_long)
            _area.insert(_area.cursorPosition, String(text))
        else
            KavrinTextEdits.replaceRanges(_edit.textDocument, [_edit.cursorPosition], 0, String(text))
        _area.forceActiveFocus()
    }

    function replaceRange(from, to, text) {
        _settleApply()
        const s = String(text)
        if (to > from)
            _area.remove(from, to)
        if (s.length > 0)
            _area.insert(from, s)
        _area.cursorPosition = from + s.length
        _area.forceActiveFocus()
    }

    // Replaces the whole text as one edit, as formatting or a generated
    // answer does on the user's behalf: one undo step brings the old text
    // back and the steps before it stay. The caret goes to the end. A text
    // that needs the long-line view moves there, whose history starts anew.
    // In the text area the new text goes in over a few frames (see
    // KavrinTextApply): `code` holds it from the start, so that whoever
    // keeps the text never sees a half of it; input meanwhile first puts
    // the rest in, and a new text from the host stops it.
    function replaceText(text) {
        _settleApply()
        const s = String(text)
        if (s === code)
            return
        if (_long) {
            _longView.replaceRanges([0], _longView.length, s)
        } else if (KavrinTextEdits.longestLine(s) > longLineLimit) {
            code = s
        } else {
            _writingBack = true
            _source.text = s
            _writingBack = false
            // At the end before the pieces: the end stays the end.
            _edit.cursorPosition = _edit.length
            if (_apply.start(_edit.textDocument, s))
                return
            KavrinTextEdits.replaceRanges(_edit.textDocument, [0], _edit.length, s)
        }
        _area.cursorPosition = _area.length
    }

    // Whatever is still to go into the text area goes in now: before an
    // edit or a read of positions in the text.
    function _settleApply() {
        if (_apply.running)
            _apply.finish()
    }

    // A press outside the text (below its last line, in the margin or the
    // gutter) focuses the text and puts the caret at the end of the line
    // nearest to the press, as a press beside a line's end does.
    function _pressBeside(item, y) {
        const v = item.mapToItem(_codeFlick, 0, y)
        const p = _long ? _longView.positionAt(1e7, v.y + _longView.contentY)
                        : _edit.positionAt(1e7, v.y + _codeFlick.contentY)
        _area.cursorPosition = p
        _area.forceActiveFocus()
    }

    function openFind() {
        _openBar(false)
    }

    function openReplace() {
        _openBar(true)
    }

    function closeFind() {
        _findOpen = false
        _area.deselect()
        _area.forceActiveFocus()
    }

    function findNext() {
        const n = _matches.length
        if (n === 0)
            return
        _curIdx = (_curIdx + 1) % n
        _selectCurrent()
    }

    function findPrev() {
        const n = _matches.length
        if (n === 0)
            return
        _curIdx = (_curIdx - 1 + n) % n
        _selectCurrent()
    }

    // Replaces the current match, but only while the text there still holds
    // the query: after an edit in the text area the stored position may point
    // elsewhere, and then the bar first catches up with the text (the first
    // match at or after that position becomes current) and replaces nothing.
    function replaceCurrent() {
        if (readOnly)
            return
        _settleApply()
        const n = _matches.length
        if (_curIdx < 0 || _curIdx >= n)
            return
        const q = _findField.text
        const p = _matches[_curIdx]
        if (code.substr(p, q.length) !== q) {
            _curIdx = -1
            _scanMatches()
            const m = _matches
            if (m.length > 0) {
                let at = 0
                while (at < m.length && m[at] < p)
                    ++at
                _curIdx = at < m.length ? at : 0
                _selectCurrent()
            }
            _area.forceActiveFocus()
            return
        }
        replaceRange(p, p + q.length, _replaceField.text)
        _scanMatches()
    }

    // Every occurrence, left to right without overlap, in one edit of the
    // text area: a single undo step brings the old text back.
    function replaceAll() {
        if (readOnly)
            return
        _settleApply()
        const q = _findField.text
        if (q.length === 0)
            return
        const r = _replaceField.text
        if (r !== q) {
            const t = code
            const starts = []
            let i = t.indexOf(q)
            while (i >= 0) {
                starts.push(i)
                i = t.indexOf(q, i + q.length)
            }
            if (starts.length > 0 && _long)
                _longView.replaceRanges(starts, q.length, r)
            else if (starts.length > 0)
                KavrinTextEdits.replaceRanges(_edit.textDocument, starts, q.length, r)
        }
        _scanMatches()
    }

    function _openBar(replace) {
        _settleApply()
        _replaceMode = replace
        _findOpen = true
        // Read here, never bound: see _contextItems.
        const selected = _area.selectedText
        if (selected.length > 0)
            _findField.text = selected
        _scanMatches()
        Qt.callLater(_focusFindField)
    }

    function _focusFindField() {
        if (!_findOpen)
            return
        _findField.forceActiveFocus()
        _findField.selectAll()
    }

    // Every occurrence of the query, overlaps included, as a new array; the
    // current match keeps its number, cut down to the last one.
    function _scanMatches() {
        _settleApply()
        const q = _findField.text
        const t = code
        const found = []
        if (q.length > 0) {
            let i = t.indexOf(q)
            while (i >= 0) {
                found.push(i)
                i = t.indexOf(q, i + 1)
            }
        }
        _matches = found
        if (found.length > 0) {
            _curIdx = _curIdx >= 0 ? Math.min(_curIdx, found.length - 1) : 0
            _selectCurrent()
        } else {
            _curIdx = -1
            _area.deselect()
        }
    }

    // Selects the current match (anchor at its start, caret at its end) and
    // brings its line into view at the next turn; a stored range that now
    // runs past the end of the text leaves the selection as it is.
    function _selectCurrent() {
        const n = _matches.length
        if (_curIdx < 0 || _curIdx >= n)
            return
        const p = _matches[_curIdx]
        const end = p + _findField.text.length
        if (end > _area.length)
            return
        _matchRevealPending = true
        _area.select(p, end)
        Qt.callLater(_revealMatch)
    }

    // A line above the view lands a quarter of the view's height below its
    // top, one below it three quarters of the way down; a line in view stays.
    function _revealMatch() {
        _matchRevealPending = false
        const f = _codeFlick
        const r = _area.cursorRectangle
        const h = f.height
        if (r.y < f.contentY)
            f.contentY = Math.max(0, r.y - 0.25 * h)
        else if (r.y + r.height > f.contentY + h)
            f.contentY = r.y + r.height - 0.75 * h
        _revealCaretX()
    }

    // Keys of the query field, before the field's own handling. Only Return
    // looks at Shift; the keypad's Enter is not bound. Ctrl+F and Ctrl+H act
    // from the text area only.
    function _findKey(event) {
        const key = event.key
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        if (key === Qt.Key_Return) {
            if ((event.modifiers & Qt.ShiftModifier) !== 0)
                findPrev()
            else
                findNext()
        } else if (key === Qt.Key_Up) {
            findPrev()
        } else if (key === Qt.Key_Down) {
            findNext()
        } else if (key === Qt.Key_Escape) {
            closeFind()
        } else if (!(ctrl && (key === Qt.Key_F || key === Qt.Key_H))) {
            event.accepted = false
            return
        }
        event.accepted = true
    }

    function _replaceKey(event) {
        const key = event.key
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        if (key === Qt.Key_Return) {
            replaceCurrent()
        } else if (key === Qt.Key_Escape) {
            closeFind()
        } else if (!(ctrl && (key === Qt.Key_F || key === Qt.Key_H))) {
            event.accepted = false
            return
        }
        event.accepted = true
    }

    // The text area's text is written here and never assigned back from
    // here: a host's write of `code` is the one way a whole new text comes
    // in, and it starts the undo history afresh.
    onCodeChanged: {
        if (!_writingBack)
            _takeCode()
    }

    // A whole new text from the host, into whichever of the two fits it.
    function _takeCode() {
        _apply.abandon()
        _takingCode = true
        const text = code
        const wide = KavrinTextEdits.longestLine(text) > longLineLimit
        if (wide && !_long)
            _enterLong(text, 0)
        else if (!wide && _long)
            _leaveLong(text, 0)
        else if (wide)
            _longView.text = text
        else if (_edit.text !== text)
            _edit.text = text
        _takingCode = false
    }

    function _enterLong(text, caret) {
        const focused = _edit.activeFocus
        _switching = true
        _longView.text = text
        _long = true
        // Frees the text area's layout of the old text.
        _edit.text = ""
        _switching = false
        _longView.cursorPosition = caret
        if (focused)
            _longView.forceActiveFocus()
    }

    function _leaveLong(text, caret) {
        const focused = _longView.activeFocus
        _switching = true
        _long = false
        _edit.text = text
        _longView.text = ""
        _switching = false
        _edit.cursorPosition = Math.min(caret, _edit.length)
        if (focused)
            _edit.forceActiveFocus()
    }

    // After an edit in the long-line view: back to the text area once no
    // line is long any more. Run at the next turn, outside the view's own
    // key handling.
    function _leaveIfShort() {
        if (_long && _longView.longestLine < longLineLimit / 2)
            _leaveLong(_longView.text, _longView.cursorPosition)
    }

    // Whether pasting the clipboard at the caret would make a long line;
    // such a paste goes to the long-line view instead of the text area.
    function _pasteMakesLongLine() {
        const clip = KavrinClipboard.text()
        if (clip.length === 0)
            return false
        const t = code
        const from = t.lastIndexOf("\n", Math.max(0, _edit.selectionStart - 1)) + 1
        let to = t.indexOf("\n", _edit.selectionEnd)
        if (to < 0)
            to = t.length
        return KavrinTextEdits.longestLine(clip) + (to - from) > longLineLimit
    }

    function _paste() {
        _settleApply()
        if (!_long && !readOnly && _pasteMakesLongLine()) {
            const a = _edit.selectionStart
            const b = _edit.selectionEnd
            _enterLong(code, a)
            _longView.select(a, b)
            _longView.forceActiveFocus()
        }
        _area.paste()
    }

    // Set while a whole new text from the host goes into the text area.
    property bool _takingCode: false

    function _writeBack() {
        if (_switching || _apply.running)
            return
        _writingBack = true
        // The host's new text comes back in the text area's own form.
        if (_takingCode)
            _source.reread()
        else
            _source.edited()
        _writingBack = false
    }

    // The characters of the text from `from` up to `to`, without reading
    // the rest.
    function textBetween(from, to) {
        return _source.slice(from, to)
    }

    // Set by an Escape in the text, for the key after it.
    property bool _escaped: false
    // What assistive technology calls the text: its language's code.
    readonly property string _accessibleName: language !== "" ? language.toUpperCase() + " code" : "Code"

    // The caret of the text area, drawn by _caret: shown, and blinking at
    // the platform's rate until caretBlinkTimeout passes without input.
    property bool _caretOn: true
    function _wakeCaret() {
        _caretOn = true
        if (_edit.activeFocus && !readOnly && _caretBlink.interval > 0) {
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
        interval: Math.max(0, root.caretBlinkTimeout)
        onTriggered: {
            _caretBlink.stop()
            root._caretOn = true
        }
    }
    onReadOnlyChanged: _wakeCaret()
    function _hideOwnCaret() {
        _edit.cursorVisible = false
    }

    // Runs before the text area's own key handling; a consumed key never
    // reaches it.
    function _routeKey(event) {
        _wakeCaret()
        const key = event.key
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const enter = key === Qt.Key_Return || key === Qt.Key_Enter
        // The Shift of a Shift+Tab arrives first, on its own.
        if (key === Qt.Key_Shift || key === Qt.Key_Control || key === Qt.Key_Alt || key === Qt.Key_Meta) {
            event.accepted = false
            return
        }
        const leaving = _escaped
        _escaped = false
        if (completionActive) {
            if (key === Qt.Key_Down) {
                event.accepted = true
                completionMoveDown()
                return
            }
            if (key === Qt.Key_Up) {
                event.accepted = true
                completionMoveUp()
                return
            }
            if (key === Qt.Key_Tab || (enter && !ctrl)) {
                event.accepted = true
                completionAccept()
                return
            }
            if (key === Qt.Key_Escape) {
                event.accepted = true
                completionDismiss()
                return
            }
        }
        // Escape, then Tab or Shift+Tab, moves the keyboard focus out of the
        // text, where Tab itself indents.
        if (leaving && (key === Qt.Key_Tab || key === Qt.Key_Backtab)) {
            event.accepted = true
            const next = _area.nextItemInFocusChain(key === Qt.Key_Tab)
            if (next)
                next.forceActiveFocus(key === Qt.Key_Tab ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            return
        }
        if (key === Qt.Key_Tab) {
            event.accepted = true
            if (!readOnly) {
                const insert = insertSpacesForTab ? " ".repeat(Math.max(0, tabWidth)) : "\t"
                if (insert.length > 0)
                    _area.insert(_area.cursorPosition, insert)
            }
            return
        }
        if (event.matches(StandardKey.Paste) && !_long) {
            event.accepted = true
            if (!readOnly)
                _paste()
            return
        }
        if (key === Qt.Key_F && ctrl) {
            event.accepted = true
            openFind()
            return
        }
        if (key === Qt.Key_H && ctrl) {
            event.accepted = true
            openReplace()
            return
        }
        if (key === Qt.Key_Escape && _findOpen) {
            event.accepted = true
            closeFind()
            return
        }
        _escaped = key === Qt.Key_Escape
        event.accepted = false
    }

    // Keeps the caret in view when typing or a caret key takes it past an
    // edge of the viewport, scrolling no further than needed; nothing moves
    // while the caret is visible. At the first line or column the padding
    // comes into view with it. A match that the find bar selects takes its
    // own vertical step (_revealMatch) and only the sideways one here.
    function _revealCaret() {
        const f = _codeFlick
        if (f.width <= 0 || f.height <= 0)
            return
        if (!_matchRevealPending) {
            const r = _area.cursorRectangle
            if (r.y < f.contentY)
                f.contentY = r.y <= _edit.topPadding ? 0 : r.y
            else if (r.y + r.height > f.contentY + f.height)
                f.contentY = r.y + r.height - f.height
        }
        _revealCaretX()
    }

    function _revealCaretX() {
        const f = _codeFlick
        if (f.width <= 0)
            return
        const r = _area.cursorRectangle
        if (r.x < f.contentX)
            f.contentX = r.x <= _edit.leftPadding ? 0 : r.x
        else if (r.x + r.width > f.contentX + f.width)
            f.contentX = r.x + r.width - f.width
    }

    // The menu's state is read here, once per opening, and never bound:
    // undo availability and the selection change in the middle of an edit,
    // and reading the selection at that moment would hang the GUI thread.
    function _contextItems() {
        const ro = readOnly
        const a = _area
        const hasSel = a.selectionEnd > a.selectionStart
        return [
            { label: "Undo", act: "undo", icon: Icons.arrowCounterClockwise, shortcut: "Ctrl+Z", disabled: ro || !a.canUndo },
            { label: "Redo", act: "redo", icon: Icons.arrowClockwise, shortcut: "Ctrl+Shift+Z", disabled: ro || !a.canRedo },
            null,
            { label: "Cut", act: "cut", icon: Icons.scissors, shortcut: "Ctrl+X", disabled: ro || !hasSel },
            { label: "Copy", act: "copy", icon: Icons.copy, shortcut: "Ctrl+C", disabled: !hasSel },
            { label: "Paste", act: "paste", icon: Icons.clipboard, shortcut: "Ctrl+V", disabled: ro || !a.canPaste },
            null,
            { label: "Select all", act: "selectAll", icon: Icons.selectionAll, shortcut: "Ctrl+A", disabled: a.length === 0 }
        ]
    }

    // x and y are in the menu's anchor: the text area, or the long-line
    // view, which covers the viewport rather than the content.
    function _prepareMenu(x, y) {
        _settleApply()
        const a = _area
        const p = _long ? _longView.positionAt(x + _longView.contentX, y + _longView.contentY) : _edit.positionAt(x, y)
        if (p < a.selectionStart || p > a.selectionEnd)
            a.cursorPosition = p
        a.forceActiveFocus()
        _editMenu.model = _contextItems()
    }

    function _menuChoice(item) {
        _settleApply()
        switch (item ? item.act : undefined) {
        case "undo": _area.undo(); break
        case "redo": _area.redo(); break
        case "cut": _area.cut(); break
        case "copy": _area.copy(); break
        case "paste": _paste(); break
        case "selectAll": _area.selectAll(); break
        default: break
        }
        _area.forceActiveFocus()
    }

    Component.onCompleted: _takeCode()

    KavrinTextSource {
        id: _source
        item: root._area
        follows: false
    }

    // The pieces' own changes are not written back (`code` already holds
    // the new text); once it ends, the text area's text is read again.
    KavrinTextApply {
        id: _apply
        onFinished: root._writeBack()
        onInterrupted: root._writeBack()
    }

    KavrinLineHeight {
        id: _spacing
        document: _edit.textDocument
        lineHeight: root.lineHeight
        readonly property bool proportional: lineHeight > 0 && Math.abs(lineHeight - 1) > 1e-9
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: root.backgroundColor
        border.color: Theme.border
        border.width: root.framed ? 1 : 0
        radius: 0
        clip: true

        Rectangle {
            id: _langBadge
            objectName: "_langBadge"
            visible: root.language !== ""
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.sp2
            width: _langTxt.implicitWidth + 12
            height: 20
            radius: Theme.radiusSm
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            Text {
                id: _langTxt
                objectName: "_langTxt"
                anchors.centerIn: parent
                text: root.language
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamilyMono
                font.pixelSize: 10
            }
        }

        Row {
            id: _row
            anchors.fill: parent

            Rectangle {
                id: _gutter
                objectName: "_gutter"
                visible: root._gutterW > 0
                width: root._gutterW
                height: _row.height
                color: Theme.panel

                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Theme.border
                }

                MouseArea {
                    id: _gutterPress
                    objectName: "_gutterPress"
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    onPressed: (mouse) => root._pressBeside(_gutterPress, mouse.y)
                }

                // Only the rows in view and a few beyond each edge exist: a
                // small pool that slides with the viewport. A line added or
                // joined anywhere changes no row but the one at the end.
                Flickable {
                    id: _gutterFlick
                    objectName: "_gutterFlick"
                    anchors.fill: parent
                    interactive: false
                    clip: true
                    contentWidth: width
                    contentHeight: _codeFlick.contentHeight
                    contentY: _codeFlick.contentY

                    Repeater {
                        id: _gutterPool
                        objectName: "_gutterPool"
                        model: root._poolSize

                        delegate: Item {
                            id: _dRow
                            objectName: "_dRow"
                            required property int index
                            // The 0-based line this row shows.
                            readonly property int lineIndex: root._poolFirst + index
                            readonly property var _dec: root._iconSlotW > 0 ? root._decorationMap[String(lineIndex + 1)] : undefined
                            readonly property bool _marked: _dec !== undefined
                            readonly property bool _spins: _marked && _dec.spin === true
                            readonly property string _glyph: _marked && _dec.icon ? String(_dec.icon) : ""
                            readonly property color _tint: _marked && _dec.color ? _dec.color : Theme.textDisabled

                            visible: lineIndex < (root._long ? _longView.lineCount : _edit.lineCount)
                            y: _edit.topPadding + lineIndex * root._rowH
                            width: root._gutterW
                            height: root._rowH

                            // Marks and number sit level with their line of text,
                            // which fills the top of the row under wider spacing.
                            Icon {
                                id: _dIcon
                                objectName: "_dIcon"
                                x: 3
                                y: (root._lineBoxH - height) / 2
                                size: 13
                                visible: _dRow._marked && !_dRow._spins
                                name: _dRow._glyph
                                color: _dRow._tint
                            }

                            // A separate item: the angle a stopped animator
                            // leaves behind stays on this hidden one.
                            Icon {
                                id: _dSpin
                                objectName: "_dSpin"
                                x: 3
                                y: (root._lineBoxH - height) / 2
                                size: 13
                                visible: _dRow._spins
                                name: _dRow._glyph
                                color: _dRow._tint

                                RotationAnimator on rotation {
                                    objectName: "_dSpinAnimator"
                                    from: 0
                                    to: 360
                                    duration: 800
                                    loops: Animation.Infinite
                                    running: _dSpin.visible
                                }
                            }

                            Text {
                                objectName: "_dNumber"
                                visible: root.lineNumbers
                                x: root._gutterW - 8 - width
                                width: 44
                                height: root._lineBoxH
                                horizontalAlignment: Text.AlignRight
                                verticalAlignment: Text.AlignVCenter
                                text: _dRow.lineIndex + 1
                                textFormat: Text.PlainText
                                color: Theme.textDisabled
                                font.family: root.fontFamily
                                font.pixelSize: root.fontSize
                            }
                        }
                    }
                }
            }

            Flickable {
                id: _codeFlick
                objectName: "_codeFlick"
                width: _frame.width - root._gutterW
                height: _row.height
                contentWidth: (root._long ? _longView.contentWidth : _edit.contentWidth) + Theme.sp6
                contentHeight: (root._long ? _longView.contentHeight : _edit.contentHeight) + Theme.sp6
                clip: true
                // A long text's viewport is drawn into a texture of its own
                // size and redrawn only when something in it changes: a
                // frame that changes nothing here (a blink of the caret,
                // which stands outside) draws that texture, not the text's
                // glyphs again, which under a software rasteriser cost with
                // the text. A short text draws for less than the texture.
                layer.enabled: _edit.length >= root._cachedViewLength

                T.ScrollBar.vertical: T.ScrollBar {
                    objectName: "_vScroll"
                    policy: T.ScrollBar.AsNeeded
                }
                T.ScrollBar.horizontal: T.ScrollBar {
                    objectName: "_hScroll"
                    policy: T.ScrollBar.AsNeeded
                    minimumSize: 0.05
                }

                // Beneath the text area over the whole viewport: takes the
                // presses below the last line, which the text area (only as
                // tall as its text) never sees.
                MouseArea {
                    id: _belowText
                    objectName: "_belowText"
                    width: Math.max(_codeFlick.width, _edit.width)
                    height: Math.max(_codeFlick.height, _codeFlick.contentHeight)
                    enabled: !root._long
                    acceptedButtons: Qt.LeftButton
                    cursorShape: Qt.IBeamCursor
                    onPressed: (mouse) => root._pressBeside(_belowText, mouse.y)
                }

                TextEdit {
                    id: _edit
                    objectName: "_edit"
                    // At least the viewport's width and the text's. Every new
                    // width lays the whole document out again, so it grows in
                    // wide steps rather than with the longest line.
                    width: root._long ? _codeFlick.width
                                      : Math.ceil(Math.max(_codeFlick.width, _codeFlick.contentWidth) / root._widthStep) * root._widthStep
                    padding: Theme.sp3
                    visible: !root._long
                    focus: !root._long
                    activeFocusOnTab: !root._long
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.NoWrap
                    color: Theme.textPrimary
                    selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
                    selectedTextColor: Theme.textPrimary
                    font.family: root.fontFamily
                    font.pixelSize: root.fontSize
                    font.weight: root.fontWeight
                    readOnly: root.readOnly
                    selectByMouse: true
                    // The selection outlives a moment without focus: the
                    // context menu and the find bar take the focus while
                    // they act on it.
                    persistentSelection: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root._accessibleName
                    Accessible.multiLine: true
                    Accessible.readOnly: root.readOnly
                    Accessible.focusable: true

                    // The text area's own caret blinks for as long as it
                    // has the focus, each blink a frame of the whole window;
                    // _caret stands in for it (see _wakeCaret), outside the
                    // cached viewport. A focus-in turns the own one on again,
                    // and starts its blinking after saying so: it is turned
                    // off once that is done. The empty delegate keeps the
                    // text area from drawing a caret of its own meanwhile.
                    cursorVisible: false
                    onCursorVisibleChanged: if (cursorVisible) Qt.callLater(root._hideOwnCaret)
                    cursorDelegate: Item {}
                    onActiveFocusChanged: root._wakeCaret()

                    Keys.onPressed: (event) => root._routeKey(event)
                    onTextChanged: root._writeBack()
                    onCursorRectangleChanged: {
                        root._wakeCaret()
                        root._revealCaret()
                    }

                    // A click that leaves the caret where it was wakes it too.
                    PointHandler {
                        acceptedButtons: Qt.AllButtons
                        onActiveChanged: if (active) root._wakeCaret()
                    }

                    Rectangle {
                        id: _currentLine
                        objectName: "_currentLine"
                        z: -1
                        x: 0
                        y: _edit.cursorRectangle.y
                        width: _edit.width
                        height: _spacing.proportional ? root._rowH : _edit.cursorRectangle.height
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)
                        visible: _edit.activeFocus && root.highlightCurrentLine
                    }

                    Text {
                        id: _placeholder
                        objectName: "_placeholder"
                        x: Theme.sp3
                        y: Theme.sp3
                        text: "// Start typing\u2026"
                        textFormat: Text.PlainText
                        color: Theme.textDisabled
                        font: _edit.font
                        visible: _edit.length === 0 && !root._long
                    }

                    // One menu for whichever of the two holds the text.
                    ContextMenu {
                        id: _editMenu
                        objectName: "_editMenu"
                        anchor: root._long ? _longView : _edit
                        menuWidth: 200
                        onOpening: (x, y) => root._prepareMenu(x, y)
                        onTriggered: (index, item) => root._menuChoice(item)
                    }
                }

                // The keyboard's ring, on the viewport, not on the moving
                // content.
                FocusRing {
                    objectName: "_focusRing"
                    parent: _codeFlick
                    target: root._long ? _longView : _edit
                    gap: 0
                }

                // Over the viewport, not in the moving content: see
                // KavrinLongTextView. Wheel turns fall through to the
                // Flickable beneath.
                KavrinLongTextView {
                    id: _longView
                    objectName: "_longView"
                    parent: _codeFlick
                    anchors.fill: parent
                    visible: root._long
                    enabled: root._long
                    focus: root._long
                    activeFocusOnTab: root._long
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root._accessibleName
                    Accessible.multiLine: true
                    Accessible.readOnly: root.readOnly
                    Accessible.focusable: true
                    contentX: _codeFlick.contentX
                    contentY: _codeFlick.contentY
                    padding: Theme.sp3
                    color: Theme.textPrimary
                    // Under a see-through selection the text keeps its colour.
                    selectionColor: _edit.selectionColor
                    font: _edit.font
                    readOnly: root.readOnly

                    Keys.onPressed: (event) => root._routeKey(event)
                    onTextChanged: {
                        root._writeBack()
                        if (!root._switching && root._long && longestLine < root.longLineLimit / 2)
                            Qt.callLater(root._leaveIfShort)
                    }
                    onCursorRectangleChanged: {
                        if (root._long)
                            root._revealCaret()
                    }
                }
            }
        }

        // The caret over the viewport, in the text area's place: outside
        // the viewport's cached texture, so that a blink draws the caret and
        // that texture alone.
        Item {
            objectName: "_caretViewport"
            x: _row.x + _codeFlick.x
            y: _row.y + _codeFlick.y
            width: _codeFlick.width
            height: _codeFlick.height
            clip: true
            visible: !root._long

            Item {
                x: _edit.x - _codeFlick.contentX
                y: _edit.y - _codeFlick.contentY

                Rectangle {
                    id: _caret
                    objectName: "_caret"
                    x: _edit.cursorRectangle.x
                    y: _edit.cursorRectangle.y
                    width: 1
                    height: _edit.cursorRectangle.height
                    color: _edit.color
                    visible: _edit.activeFocus && !_edit.readOnly && root._caretOn
                }
            }
        }

        // The find bar; its fields are focus targets inside the editor.
        Rectangle {
            id: _findBar
            objectName: "_findBar"
            z: 10
            visible: root._findOpen
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.sp2
            width: 340
            height: _findContent.implicitHeight + 2 * Theme.sp3
            color: Theme.panel
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border

            // Presses on the bar's own surface stop here rather than reach
            // the text beneath it.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }

            Column {
                id: _findContent
                x: Theme.sp3
                y: Theme.sp3
                width: parent.width - 2 * Theme.sp3
                spacing: Theme.sp2

                Row {
                    id: _findRow
                    objectName: "_findRow"
                    width: parent.width
                    height: 26
                    spacing: Theme.sp1

                    Rectangle {
                        id: _findBox
                        objectName: "_findBox"
                        width: _findRow.width - _matchLbl.width - _prevBtn.width - _nextBtn.width - _closeBtn.width - 4 * Theme.sp1
                        height: 26
                        color: Theme.surface
                        radius: Theme.radiusSm
                        border.width: 1
                        border.color: _findField.activeFocus ? Theme.primary : Theme.border

                        TextInput {
                            id: _findField
                            objectName: "_findField"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.margins: 7
                            anchors.verticalCenter: parent.verticalCenter
                            clip: true
                            selectByMouse: true
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            Keys.onPressed: (event) => root._findKey(event)
                            onTextChanged: root._scanMatches()

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: _findField.text.length === 0
                                text: "Find"
                                textFormat: Text.PlainText
                                color: Theme.textDisabled
                                font: _findField.font
                            }
                        }
                    }

                    Text {
                        id: _matchLbl
                        objectName: "_matchLbl"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 62
                        text: root._matchLabel
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        color: _findField.text.length > 0 && root._matches.length === 0 ? Theme.errorText : Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }

                    FindButton {
                        id: _prevBtn
                        objectName: "_prevBtn"
                        glyph: Icons.arrowUp
                        onActivated: root.findPrev()
                    }

                    FindButton {
                        id: _nextBtn
                        objectName: "_nextBtn"
                        glyph: Icons.arrowDown
                        onActivated: root.findNext()
                    }

                    FindButton {
                        id: _closeBtn
                        objectName: "_closeBtn"
                        glyph: Icons.x
                        onActivated: root.closeFind()
                    }
                }

                Row {
                    id: _replaceRow
                    objectName: "_replaceRow"
                    visible: root._replaceMode
                    width: parent.width
                    height: 26
                    spacing: Theme.sp1

                    Rectangle {
                        id: _replaceBox
                        objectName: "_replaceBox"
                        width: _replaceRow.width - _replBtn.width - _replAllBtn.width - 2 * Theme.sp1
                        height: 26
                        color: Theme.surface
                        radius: Theme.radiusSm
                        border.width: 1
                        border.color: _replaceField.activeFocus ? Theme.primary : Theme.border

                        TextInput {
                            id: _replaceField
                            objectName: "_replaceField"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.margins: 7
                            anchors.verticalCenter: parent.verticalCenter
                            clip: true
                            selectByMouse: true
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            Keys.onPressed: (event) => root._replaceKey(event)

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: _replaceField.text.length === 0
                                text: "Replace"
                                textFormat: Text.PlainText
                                color: Theme.textDisabled
                                font: _replaceField.font
                            }
                        }
                    }

                    Rectangle {
                        id: _replBtn
                        objectName: "_replBtn"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _replTxt.implicitWidth + 2 * Theme.sp3
                        height: 22
                        radius: Theme.radiusSm
                        color: _replHover.hovered ? Theme.primaryHover : Theme.primary

                        Text {
                            id: _replTxt
                            objectName: "_replTxt"
                            anchors.centerIn: parent
                            text: "Replace"
                            textFormat: Text.PlainText
                            color: Theme.textOnPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightMedium
                        }

                        HoverHandler { id: _replHover }

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.replaceCurrent()
                        }
                    }

                    Rectangle {
                        id: _replAllBtn
                        objectName: "_replAllBtn"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _replAllTxt.implicitWidth + 2 * Theme.sp3
                        height: 22
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.width: 1
                        border.color: Theme.border

                        Text {
                            id: _replAllTxt
                            objectName: "_replAllTxt"
                            anchors.centerIn: parent
                            text: "All"
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightMedium
                        }

                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.replaceAll()
                        }
                    }
                }
            }
        }
    }

    // A square icon button of the find row: a wash under the pointer, no
    // pressed look, and a click that leaves the keyboard focus where it is.
    component FindButton: Rectangle {
        id: button
        property string glyph: ""
        signal activated()

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: 22
        height: 22
        radius: Theme.radiusSm
        color: _hover.hovered ? Theme.surfaceVariant : "transparent"

        Icon {
            anchors.centerIn: parent
            size: 13
            name: button.glyph
            color: Theme.textSecondary
        }

        HoverHandler { id: _hover }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.activated()
        }
    }
}
