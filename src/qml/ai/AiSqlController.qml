pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "aiblocks.js" as AiBlocks

// The workspace's side of AI-generated SQL: it sends AI blocks and the
// palette's prompts with the active tab's schema and dialect, and puts each
// answer where it was asked for. An answer belongs to the tab that asked:
// when that tab is no longer active it goes into the tab's stored text, and
// when the tab is gone it is dropped. Generated SQL is only placed, never
// run. It reads the screen's state and keeps none of it.
QtObject {
    id: root

    required property Item screen
    // Where the palette goes: over the workspace, under its toasts.
    required property Item paletteHost

    // "inline" (a block waits for its SQL), "palette" or empty.
    property string mode: ""
    // The waiting block's whole text as it stood when it was sent.
    property string blockText: ""
    // The tab that sent the block and its caret then.
    property int _tabId: -1
    property int _caret: 0

    // The palette is made the first time it is opened.
    property Item palette: null

    // The connection whose summary the open palette waits for.
    property string _paletteConn: ""

    // A block waiting for the summary of its connection, built on the pool:
    // the connection, the prompt and the dialect it is sent with.
    property string _blockConn: ""
    property string _blockPrompt: ""
    property string _blockDialect: ""

    // The summary built now where the connection layer does not hold it yet.
    function schema() {
        if (!screen._activeTabUsable)
            return ""
        return ConnectionManager.schemaSummaryNow(screen.activeConnection)
    }

    // The palette shows at once; a summary the connection layer does not
    // hold yet is built on the pool, and a prompt sent meanwhile waits for it.
    function openPalette() {
        if (!palette) {
            const component = Qt.createComponent("AiCommandPalette.qml")
            palette = component.createObject(paletteHost)
            palette.anchors.fill = paletteHost
            palette.dialect = Qt.binding(() => root.screen._aiDialect)
            palette.promptSubmitted.connect(root._handBack)
        }
        mode = "palette"
        palette.open()
        _fillPalette()
    }

    function _fillPalette() {
        const name = screen._activeTabUsable ? screen.activeConnection : ""
        const ready = name === "" ? "" : ConnectionManager.schemaSummary(name)
        _paletteConn = name
        if (ready === undefined) {
            palette.schemaPending = true
            return
        }
        palette.schema = ready
        palette.schemaPending = false
    }

    function runBlock() {
        if (AiClient.loading || _blockConn !== "")
            return
        const editor = screen.queryEditor
        const caret = editor.cursorPosition
        const block = AiBlocks.findBlock(editor.sql, caret)
        if (block.message !== undefined) {
            screen.toast(block.message, Toaster.Type.Warning, 4000)
            return
        }
        blockText = block.text
        mode = "inline"
        _tabId = screen.workspaceTabs.currentTabId
        _caret = caret
        // A summary the connection layer does not hold yet is built on the
        // pool, and the block is sent once it is in.
        const name = screen._activeTabUsable ? screen.activeConnection : ""
        _blockConn = name
        _blockPrompt = block.prompt
        _blockDialect = screen._aiDialect
        _sendBlock()
    }

    function _sendBlock() {
        const ready = _blockConn === "" ? "" : ConnectionManager.schemaSummary(_blockConn)
        if (ready === undefined)
            return
        _blockConn = ""
        AiClient.generate(_blockPrompt, ready, _blockDialect)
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
        _blockConn = ""
        _tabId = -1
    }

    function _placeAnswer(sql) {
        const tabId = _tabId
        const block = blockText
        blockText = ""
        mode = ""
        _tabId = -1
        if (tabId === screen.workspaceTabs.currentTabId) {
            const editor = screen.queryEditor
            const placed = AiBlocks.place(editor.sql, block, sql, editor.cursorPosition)
            if (placed.replaced) {
                editor.replaceSql(placed.text)
                editor.setCursorPosition(placed.caret)
            } else {
                editor.insertAtCursor(sql)
            }
        } else if (screen.workspaceTabs.has(tabId)) {
            const key = tabId
            const stored = screen.workspaceTabs.sqlMap[key] !== undefined ? screen.workspaceTabs.sqlMap[key] : ""
            const caret = screen.workspaceTabs.cursorMap[key] !== undefined ? screen.workspaceTabs.cursorMap[key] : _caret
            const placed = AiBlocks.place(stored, block, sql, caret)
            screen.workspaceTabs.setFields(key, { sql: placed.text, cursor: placed.caret })
            screen._sessionDirty = true
        } else {
            screen.toast("The AI answer arrived after its tab was closed.", Toaster.Type.Warning, 4000)
        }
    }

    property Connections _schemas: Connections {
        target: ConnectionManager
        function onSchemaSummaryReady(connectionName) {
            if (root.palette && root.palette.schemaPending && connectionName === root._paletteConn)
                root._fillPalette()
            if (root._blockConn !== "" && connectionName === root._blockConn)
                root._sendBlock()
        }
        // A summary dropped while the palette or a block waits is built again.
        function onSchemaInvalidated(connectionName) {
            if (root.palette && root.palette.schemaPending
                    && (connectionName === "" || connectionName === root._paletteConn))
                root._fillPalette()
            if (root._blockConn !== "" && (connectionName === "" || connectionName === root._blockConn))
                root._sendBlock()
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
            root.screen.toast(message, Toaster.Type.Error)
        }
        // A cancelled request was the user's choice: nothing to tell.
        function onCancelled() {
            root._forget()
        }
    }
}
