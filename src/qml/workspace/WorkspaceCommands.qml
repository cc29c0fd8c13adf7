pragma ComponentBehavior: Bound

import QtQuick
import QtQml.WorkerScript
import Kavrin
import Vorla
import "commands.js" as Commands

// The workspace's keyboard: its window shortcuts, the command palette over
// the screen and the keyboard-shortcuts panel, each calling the screen's own
// functions or those of the documents the screen names for its jobs. The palette and the panel are made when first opened. It reads
// the screen's state and keeps none.
Item {
    id: root

    required property Item screen

    readonly property var commands: Commands.entries(Icons, screen._focusMod)
    readonly property var sections: Commands.sections(screen._focusMod)
    readonly property QtObject palette: _palette.object
    readonly property QtObject shortcutsPanel: _panel.object
    // Every binding is off while the screen is hidden: a shortcut of a
    // hidden item still fires.
    readonly property bool _live: screen.visible

    anchors.fill: parent
    // Above the screen's toasts.
    z: 300

    function openPalette() {
        _palette.get().open()
    }
    function showShortcuts() {
        _panel.get().show()
    }

    // Formatting runs on the worker's thread: a long script would hold the
    // window for hundreds of milliseconds. The request remembers the text and
    // the tab it was made for; the answer goes in only while both are still
    // there, so anything typed (or a tab switched) meanwhile wins over it.
    // A new request replaces one still out. Formatting lasts until the
    // answer is wholly in the editor, which takes a few frames for a long one.
    property var _formatting: null
    property int _formatSerial: 0
    readonly property bool formatting: _formatting !== null || (!!screen.queryEditor && screen.queryEditor.applying === true)

    function formatSql() {
        const editor = screen.queryEditor
        if (!editor)
            return
        const driver = screen._activeConn ? String(screen._activeConn.driver || "") : ""
        _formatting = {
            serial: ++_formatSerial,
            editor: editor,
            tab: screen.workspaceTabs.currentTabId,
            sql: String(editor.sql),
            driver: driver
        }
        if (_formatter.ready)
            _sendFormat()
    }

    function _sendFormat() {
        const job = _formatting
        if (job !== null && !job.sent) {
            job.sent = true
            _formatter.sendMessage({ serial: job.serial, sql: job.sql, driver: job.driver })
        }
    }

    function _formatted(reply) {
        const job = _formatting
        if (job === null || reply.serial !== job.serial)
            return
        _formatting = null
        const editor = job.editor
        if (editor !== screen.queryEditor || job.tab !== screen.workspaceTabs.currentTabId
                || String(editor.sql) !== job.sql)
            return
        if (reply.text !== job.sql)
            editor.replaceSql(reply.text)
    }

    WorkerScript {
        id: _formatter
        source: "format.js"
        onReadyChanged: if (ready) root._sendFormat()
        onMessage: (reply) => root._formatted(reply)
    }

    function saveSnippet() {
        const text = screen.editorBar.snippetText()
        if (String(text).trim() === "")
            return
        screen.forms.saveDialog.openFor(text)
    }

    // The CSV dialog for a result with rows in view; the command says why
    // nothing opened, the key stays silent.
    function exportCsv(tell) {
        const model = QueryExecutor.tabResultModel(screen.workspaceTabs.currentTabId)
        if (model && model.count > 0) {
            screen.exports.csvDialog.open()
            return
        }
        if (tell)
            screen.toast("No results to export.", Toaster.Type.Info, 2500)
    }

    function viewRow() {
        const grid = screen.results.table
        if (!grid || !grid.openSelectedRow())
            screen.toast("Select a cell first to view its row.", Toaster.Type.Info, 2500)
    }

    function run(id) {
        const toggled = Commands.panelOf(id, "toggle")
        if (toggled !== "") {
            screen._togglePanel(toggled)
            return
        }
        const focused = Commands.panelOf(id, "focus")
        if (focused !== "") {
            screen._soloPanel(focused)
            return
        }
        switch (String(id)) {
        case "run": screen._runQuery(); break
        case "runAi": screen.ai.runBlock(); break
        case "explain": screen._runExplain(false); break
        case "format": formatSql(); break
        case "ai": screen.ai.openPalette(); break
        case "newTab": screen._newQueryTab(""); break
        case "closeTab": screen._closeQueryTab(screen.workspaceTabs.activeIndex); break
        case "openFile": screen.files.openDialog.open(); break
        case "saveFile": screen.files.saveTabFile(); break
        case "saveFileAs":
            if (String(screen.currentSql).trim() !== "")
                screen.files.saveDialog.open()
            break
        case "saveSnippet": saveSnippet(); break
        case "exportCsv": exportCsv(true); break
        case "viewRow": viewRow(); break
        case "logs": screen.toggleLogs(); break
        case "shortcuts": showShortcuts(); break
        case "restoreLayout": screen._restoreLayout(); break
        }
    }

    OnFirstUse {
        id: _palette
        parentItem: root
        component: CommandPalette {
            objectName: "commandPalette"
            model: root.commands
            maxResults: root.commands.length
            onTriggered: (item) => root.run(item.id)
        }
    }

    OnFirstUse {
        id: _panel
        parentItem: root
        component: KeyboardShortcutsPanel {
            objectName: "shortcutsPanel"
            sections: root.sections
        }
    }

    Shortcut { sequence: "Ctrl+Return"; enabled: root._live; onActivated: root.screen._runQuery() }
    Shortcut { sequence: "Ctrl+Shift+Return"; enabled: root._live; onActivated: root.screen.ai.runBlock() }
    Shortcut { sequence: "Ctrl+K"; enabled: root._live; onActivated: root.screen.ai.openPalette() }
    Shortcut { sequence: "Ctrl+T"; enabled: root._live; onActivated: root.screen._newQueryTab("") }
    Shortcut { sequence: "Ctrl+W"; enabled: root._live; onActivated: root.screen._closeQueryTab(root.screen.workspaceTabs.activeIndex) }
    Shortcut { sequence: "Ctrl+O"; enabled: root._live; onActivated: root.screen.files.openDialog.open() }
    Shortcut { sequence: "Ctrl+S"; enabled: root._live; onActivated: root.screen.files.saveTabFile() }
    Shortcut { sequence: "Ctrl+Shift+S"; enabled: root._live; onActivated: root.saveSnippet() }
    Shortcut { sequence: "Ctrl+E"; enabled: root._live; onActivated: root.screen._runExplain(false) }
    Shortcut { sequence: "Ctrl+Shift+F"; enabled: root._live; onActivated: root.formatSql() }
    Shortcut { sequence: "Ctrl+Shift+E"; enabled: root._live; onActivated: root.exportCsv(false) }
    Shortcut { sequence: "Ctrl+Shift+R"; enabled: root._live; onActivated: root.viewRow() }
    Shortcut { sequence: "Ctrl+P"; enabled: root._live; onActivated: root.openPalette() }
    Shortcut { sequence: "?"; enabled: root._live; onActivated: root.showShortcuts() }

    Shortcut { sequence: "Ctrl+1"; enabled: root._live; onActivated: root.screen._togglePanel("schema") }
    Shortcut { sequence: "Ctrl+2"; enabled: root._live; onActivated: root.screen._togglePanel("query") }
    Shortcut { sequence: "Ctrl+3"; enabled: root._live; onActivated: root.screen._togglePanel("results") }
    Shortcut { sequence: "Ctrl+4"; enabled: root._live; onActivated: root.screen._togglePanel("sidebar") }
    Shortcut { sequence: "Ctrl+5"; enabled: root._live; onActivated: root.screen._togglePanel("preview") }
    // Under X11 Ctrl+Shift+1 arrives as Ctrl+!: the Alt forms always work.
    Shortcut { sequences: ["Ctrl+Shift+1", "Ctrl+Alt+1"]; enabled: root._live; onActivated: root.screen._soloPanel("schema") }
    Shortcut { sequences: ["Ctrl+Shift+2", "Ctrl+Alt+2"]; enabled: root._live; onActivated: root.screen._soloPanel("query") }
    Shortcut { sequences: ["Ctrl+Shift+3", "Ctrl+Alt+3"]; enabled: root._live; onActivated: root.screen._soloPanel("results") }
    Shortcut { sequences: ["Ctrl+Shift+4", "Ctrl+Alt+4"]; enabled: root._live; onActivated: root.screen._soloPanel("sidebar") }
    Shortcut { sequences: ["Ctrl+Shift+5", "Ctrl+Alt+5"]; enabled: root._live; onActivated: root.screen._soloPanel("preview") }
}
