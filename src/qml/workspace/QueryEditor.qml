pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "complete.js" as Complete

// The SQL editor of a workspace: one code editor configured from the editor
// settings, a highlighter in colours taken from the theme, and the list of
// completion suggestions drawn over the text at the caret. The workspace
// swaps each tab's text, caret and gutter marks in and out through the
// functions below; the component keeps nothing per tab.
Item {
    id: root

    // The connection whose catalogue feeds completion; empty switches it off.
    property string connectionName: ""
    // The editor's own text, not a copy: a copy of a megabyte on every
    // keystroke is a new script string each time, and the garbage collector
    // runs over the whole program for them every few keys.
    readonly property alias sql: _editor.code
    readonly property string selectedText: _editor.selectedText
    readonly property int cursorPosition: _editor.cursorPosition
    // Whether a replaced text (replaceSql) is still going into the text area.
    readonly property bool applying: _editor.applying
    // The schema list the schema panel shows for the same connection: the
    // suggestions name each column's type as the panel does, rather than as
    // the driver's value type.
    property var schemas: []
    readonly property var _types: Complete.declaredTypes(schemas)
    // Gutter marks: maps of line (1-based), icon, color and spin.
    property var lineDecorations: []
    // The 1-based line on which the selection starts; 1 without a selection.
    // The selection's lower end is the same for a selection made backwards.
    readonly property int selectionStartLine: {
        if (_editor.selectedText.length === 0)
            return 1
        const start = _editor.selectionStart
        const text = _editor.textBetween(0, start)
        let line = 1
        for (let i = text.indexOf("\n"); i >= 0 && i < start; i = text.indexOf("\n", i + 1))
            ++line
        return line
    }

    // Completion state: the rows in display order (at most 12), the
    // highlighted row, and whether the rows are the columns after a dot.
    property var _items: []
    property int _selIdx: 0
    property bool _dotMode: false
    readonly property bool _popupOpen: _items.length > 0
    // True from a change of the text until control returns to the event
    // loop: a caret move in that window rides along with the edit.
    property bool _editing: false

    readonly property real _rowHeight: 28
    readonly property int _visibleRows: 10

    function setSql(value) {
        _editor.code = value === undefined || value === null ? "" : String(value)
        _items = []
        // Replaced text is no edit: a caret placed right after it (a tab's
        // restored caret, the end of an AI answer) must not open the list.
        _editing = false
    }

    // Puts a new text in place of the tab's text on the user's behalf
    // (formatting, a generated answer): unlike setSql it is one step of the
    // undo history, which Ctrl+Z takes back.
    function replaceSql(value) {
        _editor.replaceText(value === undefined || value === null ? "" : String(value))
        _items = []
        _editing = false
    }

    function insertAtCursor(text) {
        _editor.insertAtCursor(text)
    }

    // The code editor's caret cannot be set from outside; replacing the empty
    // range at the target with nothing moves it there and leaves the text as
    // it is.
    function setCursorPosition(pos) {
        const n = Number(pos)
        const p = isNaN(n) ? 0 : Math.max(0, Math.min(Math.floor(n), _editor.code.length))
        _editor.replaceRange(p, p, "")
    }

    function setDecorations(decs) {
        lineDecorations = decs ? decs : []
    }

    function clearDecorations() {
        lineDecorations = []
    }

    function dismissCompletion() {
        _items = []
    }

    // Completion reads at most this many characters on either side of the
    // caret: a statement of megabytes (a pasted 20 MB line) would otherwise
    // be cut out and tokenised on every keystroke, seconds and gigabytes.
    readonly property int _scopeReach: 20000
    // A word longer than this is no name to complete.
    readonly property int _longestPrefix: 256

    // A run of ASCII letters, digits, "_" and "." that ends at the caret.
    // The text and caret may be handed in by a caller that already holds
    // them: reading the whole text anew costs as much as the rest of a refresh.
    function _prefixStart(given, caret) {
        const text = given !== undefined ? given : _editor.code
        const end = caret !== undefined ? caret : _editor.cursorPosition
        const stop = Math.max(0, end - _longestPrefix - 1)
        let i = end
        while (i > stop && /[A-Za-z0-9_.]/.test(text.charAt(i - 1)))
            --i
        return i
    }

    // Accepts a suggestion: it replaces the typed prefix (only the part after
    // the last dot while the rows are a table's columns), and the list closes.
    function _apply(item) {
        if (!item)
            return
        const caret = _editor.cursorPosition
        let start = _prefixStart()
        if (_dotMode) {
            const dot = _editor.code.lastIndexOf(".", caret - 1)
            if (dot >= start)
                start = dot + 1
        }
        _editor.replaceRange(start, caret, String(item.suffix !== undefined ? item.suffix : item.label))
        _items = []
    }

    // The run of ASCII letters, digits, "_" and "." that ends at the caret.
    function _prefix() {
        return _editor.code.substring(_prefixStart(), _editor.cursorPosition)
    }

    // A table's columns; a schema-qualified name the connection does not
    // resolve falls back to the bare name. No table (as after "x..") gives
    // no columns rather than an error on every keystroke.
    function _columnsOf(table) {
        if (!table)
            return []
        let cols = ConnectionManager.columns(connectionName, table)
        const dot = table.lastIndexOf(".")
        if ((!cols || cols.length === 0) && dot >= 0)
            cols = ConnectionManager.columns(connectionName, table.substring(dot + 1))
        return cols ? cols : []
    }

    // The type a suggestion names: the declared one, else "column" (the
    // driver's own value type names, such as QDate, mean nothing to a user).
    function _typeText(table, column) {
        return Complete.columnType(_types, table, String(column.name), "column")
    }

    function _refresh() {
        // An empty list stays the same list: a new one would reset the view
        // on every keystroke.
        if (!AppSettings.autoComplete || connectionName === "") {
            _setItems([])
            return
        }
        const caret = _editor.cursorPosition
        const from = Math.max(0, caret - _scopeReach)
        const near = _editor.textBetween(from, caret + _scopeReach)
        const at = caret - from
        const p = near.substring(_prefixStart(near, at), at)
        if (p.length < 2 || p.length > _longestPrefix) {
            _setItems([])
            _selIdx = 0
            return
        }
        const scope = Complete.tablesInScope(near, at)
        const out = []
        if (p.indexOf(".") >= 0) {
            const stub = p.substring(p.lastIndexOf(".") + 1).toLowerCase()
            const table = Complete.dottedTable(p, scope)
            const cols = _columnsOf(table)
            for (let i = 0; i < cols.length && out.length < 12; ++i) {
                const name = String(cols[i].name)
                if (name.toLowerCase().indexOf(stub) === 0)
                    out.push({ label: name, suffix: name, detail: _typeText(table, cols[i]) })
            }
            _setItems(out)
            _dotMode = true
        } else {
            const lp = p.toLowerCase()
            const seen = {}
            const add = (item) => {
                const key = item.label.toLowerCase()
                if (seen[key])
                    return
                seen[key] = true
                out.push(item)
            }
            for (let s = 0; s < scope.length; ++s) {
                const source = scope[s].alias !== "" ? scope[s].alias : scope[s].name
                const cols = _columnsOf(scope[s].name)
                for (let c = 0; c < cols.length; ++c) {
                    const name = String(cols[c].name)
                    if (name.toLowerCase().indexOf(lp) === 0)
                        add({ label: name, suffix: name,
                              detail: _typeText(scope[s].name, cols[c]) + " · " + source })
                }
            }
            const tables = ConnectionManager.tables(connectionName)
            for (let t = 0; t < tables.length; ++t) {
                const name = String(tables[t])
                if (name.toLowerCase().indexOf(lp) === 0)
                    add({ label: name, suffix: name, detail: "table" })
            }
            const keywords = Complete.keywordItems(p)
            for (let k = 0; k < keywords.length; ++k)
                add(keywords[k])
            _setItems(out.slice(0, 12))
            _dotMode = false
        }
        _selIdx = 0
    }

    // A keystroke refreshes twice (its text change and its caret move) to
    // the same rows; keeping the list as it is spares the view its rows.
    function _setItems(list) {
        const old = _items
        let same = old.length === list.length
        for (let i = 0; same && i < list.length; ++i)
            same = old[i].label === list[i].label && old[i].detail === list[i].detail
        if (!same)
            _items = list
    }

    function _endEdit() {
        _editing = false
    }

    function _accept() {
        if (_selIdx >= 0 && _selIdx < _items.length)
            _apply(_items[_selIdx])
    }

    // Editor colours: the theme's accents pass through on a dark theme and
    // are darkened on a light one, where they would be too faint for text.
    function _ink(c) {
        return Theme.dark ? c : Qt.darker(c, 1.3)
    }

    implicitWidth: _editor.implicitWidth
    implicitHeight: _editor.implicitHeight

    CodeEditor {
        id: _editor
        objectName: "_editor"
        anchors.fill: parent
        framed: false
        lineNumbers: true
        fontFamily: AppSettings.fontFamily
        fontSize: AppSettings.fontSize
        fontWeight: AppSettings.fontWeight
        lineDecorations: root.lineDecorations
        highlightCurrentLine: AppSettings.highlightCurrentLine
        lineHeight: AppSettings.lineHeight
        tabWidth: AppSettings.tabSize
        insertSpacesForTab: AppSettings.insertSpacesForTab
        completionActive: root._popupOpen

        onCompletionMoveDown: root._selIdx = Math.min(root._selIdx + 1, root._items.length - 1)
        onCompletionMoveUp: root._selIdx = Math.max(root._selIdx - 1, 0)
        onCompletionAccept: root._accept()
        onCompletionDismiss: root._items = []

        // The text change and the caret move of one keystroke arrive in
        // either order; both see the edit, and the edit ends once per turn.
        onCodeChanged: {
            root._editing = true
            root._refresh()
            Qt.callLater(root._endEdit)
        }
        onCursorPositionChanged: {
            if (root._editing)
                root._refresh()
            else
                root._setItems([])
        }
        onTextAreaFocusedChanged: if (!textAreaFocused) root._items = []
    }

    SqlHighlighter {
        id: _highlighter
        document: _editor.textDocument
        firstViewLine: _editor.firstShownLine
        lastViewLine: _editor.lastShownLine
        keywordColor: root._ink(Theme.primary)
        functionColor: root._ink(Theme.info)
        stringColor: root._ink(Theme.success)
        commentColor: root._ink(Theme.textDisabled)
        numberColor: root._ink(Theme.warning)
    }

    Rectangle {
        id: _popup
        objectName: "_completionList"
        z: 200
        visible: root._popupOpen
        width: 260
        height: Math.min(root._items.length, root._visibleRows) * root._rowHeight + 2
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusSm

        readonly property real _caretX: _editor.cursorEditorPos.x
        readonly property real _caretBottom: _editor.cursorEditorPos.y
        readonly property real _below: _caretBottom + 2
        readonly property real _above: _caretBottom - _editor.cursorRectangle.height - height - 2

        x: Math.max(0, Math.min(_caretX, root.width - 260 - 4))
        y: _below + height > root.height && _above >= 0 ? _above : _below

        ListView {
            id: _list
            objectName: "_completionView"
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root._items
            currentIndex: root._selIdx
            highlightFollowsCurrentItem: false

            // Keeps the highlighted row in view when the keys move it past
            // the tenth row.
            onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

            delegate: Rectangle {
                id: _row
                objectName: "_completionRow"
                required property int index
                required property var modelData
                readonly property bool highlighted: index === root._selIdx
                readonly property bool hovered: _rowHover.hovered
                readonly property string detail: modelData && modelData.detail ? String(modelData.detail) : ""

                width: ListView.view.width
                height: root._rowHeight
                color: highlighted ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                     : hovered ? Theme.surfaceVariant : "transparent"

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 8
                    spacing: 8

                    Text {
                        objectName: "_completionLabel"
                        width: parent.width - (_detail.visible ? _detail.width + parent.spacing : 0)
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: _row.modelData && _row.modelData.label !== undefined ? String(_row.modelData.label) : ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                    }
                    Text {
                        id: _detail
                        objectName: "_completionDetail"
                        visible: _row.detail !== ""
                        width: implicitWidth
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: _row.detail
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: 10
                    }
                }

                HoverHandler {
                    id: _rowHover
                    cursorShape: Qt.PointingHandCursor
                }
                // Takes the press, so the text below keeps its caret.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    onClicked: root._apply(_row.modelData)
                }
            }
        }
    }
}
