pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../aiblocks.js" as AiBlocks

// The workspace's side of AI-generated SQL: it sends AI blocks and the
// palette's prompts with the active tab's schema and dialect, and puts each
// answer where it was asked for. An answer belongs to the tab that asked:
// when that tab is no longer active it goes into the tab's stored text, and
// when the tab is gone it is dropped. Generated SQL is only placed, never
// run. It reads the screen's state and keeps none of it.
QtObject {
    id: root

    required property Item screen

    // "inline" (a block waits for its SQL), "palette" or empty.
    property string mode: ""
    // The waiting block's whole text as it stood when it was sent.
    property string blockText: ""
    // The tab that sent the block and its caret then.
    property int _tabId: -1
    property int _caret: 0

    // The palette is made the first time it is opened.
    property Item palette: null

    // The last summary and its connection: reading the swept list into the
    // script costs more than the rest, so it is kept until the connection
    // layer drops that connection's schema.
    property string _summaryConn: ""
    property string _summary: ""

    function schema() {
        if (!screen._activeTabUsable)
            return ""
        const name = screen.activeConnection
        if (name !== _summaryConn || _summary === "") {
            _summary = AiBlocks.schemaSummary(ConnectionManager.schema(name))
            _summaryConn = name
        }
        return _summary
    }

    function openPalette() {
        if (!palette) {
            const component = Qt.createComponent("AiCommandPalette.qml")
            palette = component.createObject(screen._aiPaletteSlot)
            palette.anchors.fill = screen._aiPaletteSlot
            palette.dialect = Qt.binding(() => root.screen._aiDialect)
            palette.promptSubmitted.connect(root._handBack)
        }
        mode = "palette"
        palette.schema = schema()
        palette.open()
    }

    function runBlock() {
        if (AiClient.loading)
            return
        const editor = screen.queryEditor
        const caret = editor.cursorPosition
        const block = AiBlocks.findBlock(editor.sql, caret)
        if (block.message !== undefined) {
            screen._toast(block.message, Toaster.Type.Warning, 4000)
            return
        }
        blockText = block.text
        mode = "inline"
        _tabId = screen._currentTabId
        _caret = caret
        AiClient.generate(block.prompt, schema(), screen._aiDialect)
    }

    function _handBack(payload) {
        mode = ""
        const choice = AiBlocks.payload(payload)
        if (choice.action === "insert")
            screen.queryEditor.insertAtCursor(choice.sql)
        else if (choice.action === "replace")
            screen.queryEditor.replaceSql(choice.sql)
    }

    function _forget() {
        mode = ""
        blockText = ""
        _tabId = -1
    }

    function _placeAnswer(sql) {
        const tabId = _tabId
        const block = blockText
        blockText = ""
        mode = ""
        _tabId = -1
        if (tabId === screen._currentTabId) {
            const editor = screen.queryEditor
            const placed = AiBlocks.place(editor.sql, block, sql, editor.cursorPosition)
            if (placed.replaced) {
                editor.replaceSql(placed.text)
                editor.setCursorPosition(placed.caret)
            } else {
                editor.insertAtCursor(sql)
            }
        } else if (screen._hasTab(tabId)) {
            const key = tabId
            const stored = screen._tabSqlMap[key] !== undefined ? screen._tabSqlMap[key] : ""
            const caret = screen._tabCursorMap[key] !== undefined ? screen._tabCursorMap[key] : _caret
            const placed = AiBlocks.place(stored, block, sql, caret)
            screen._tabSqlMap = screen._withEntry(screen._tabSqlMap, key, placed.text)
            screen._tabCursorMap = screen._withEntry(screen._tabCursorMap, key, placed.caret)
            screen._sessionDirty = true
        } else {
            screen._toast("The AI answer arrived after its tab was closed.", Toaster.Type.Warning, 4000)
        }
    }

    property Connections _schemas: Connections {
        target: ConnectionManager
        function onSchemaInvalidated(connectionName) {
            if (connectionName === "" || connectionName === root._summaryConn)
                root._summary = ""
        }
    }

    property Connections _client: Connections {
        target: AiClient
        function onResultReady(sql) {
            if (root.mode === "inline")
                root._placeAnswer(sql)
        }
        function onErrorOccurred(message) {
            root._forget()
            root.screen._toast(message, Toaster.Type.Error)
        }
        // A cancelled request was the user's choice: nothing to tell.
        function onCancelled() {
            root._forget()
        }
    }
}
