.pragma library

// The workspace's command palette entries and the sections of its keyboard
// shortcuts panel. Shortcut texts are for display only (Qt notation, printed
// through KeyLabels); the bindings themselves are the screen's Shortcut items.
// `icons` is the Icons singleton; `focusMod` the modifier the solo keys are
// shown with.

function entries(icons, focusMod) {
    const f = "Ctrl+" + focusMod + "+";
    return [
        { id: "run", label: "Run query (or selection)", shortcut: "Ctrl+Enter", group: "Query", icon: icons.play },
        { id: "runAi", label: "Run AI block", shortcut: "Ctrl+Shift+Enter", group: "Query", icon: icons.sparkle },
        { id: "explain", label: "Explain query", shortcut: "Ctrl+E", group: "Query", icon: icons.listMagnifyingGlass },
        { id: "format", label: "Format SQL", shortcut: "Ctrl+Shift+F", group: "Editor", icon: icons.textAlignLeft },
        { id: "ai", label: "Ask AI…", shortcut: "Ctrl+K", group: "Query", icon: icons.sparkle },
        { id: "newTab", label: "New query tab", shortcut: "Ctrl+T", group: "Tabs", icon: icons.plus },
        { id: "closeTab", label: "Close query tab", shortcut: "Ctrl+W", group: "Tabs", icon: icons.x },
        { id: "openFile", label: "Open SQL file…", shortcut: "Ctrl+O", group: "Editor", icon: icons.folderOpen },
        { id: "saveFile", label: "Save SQL to file", shortcut: "Ctrl+S", group: "Editor", icon: icons.floppyDisk },
        { id: "saveFileAs", label: "Save SQL to file as…", shortcut: "", group: "Editor", icon: icons.floppyDisk },
        { id: "saveSnippet", label: "Save as snippet…", shortcut: "Ctrl+Shift+S", group: "Editor", icon: icons.bookmarkSimple },
        { id: "exportCsv", label: "Export results as CSV…", shortcut: "Ctrl+Shift+E", group: "Results", icon: icons.downloadSimple },
        { id: "viewRow", label: "View selected row…", shortcut: "Ctrl+Shift+R", group: "Results", icon: icons.rows },
        { id: "logs", label: "Toggle activity log", shortcut: "Ctrl+L", group: "View", icon: icons.clockCounterClockwise },
        { id: "shortcuts", label: "Keyboard shortcuts", shortcut: "?", group: "View", icon: icons.keyboard },
        { id: "toggleSchema", label: "Toggle schema panel", shortcut: "Ctrl+1", group: "Panels", icon: icons.sidebar },
        { id: "toggleQuery", label: "Toggle query editor", shortcut: "Ctrl+2", group: "Panels", icon: icons.code },
        { id: "toggleResults", label: "Toggle results panel", shortcut: "Ctrl+3", group: "Panels", icon: icons.table },
        { id: "toggleSidebar", label: "Toggle sidebar", shortcut: "Ctrl+4", group: "Panels", icon: icons.sidebarSimple },
        { id: "togglePreview", label: "Toggle preview panel", shortcut: "Ctrl+5", group: "Panels", icon: icons.eye },
        { id: "focusSchema", label: "Focus schema panel", shortcut: f + "1", group: "Panels", icon: icons.cornersOut },
        { id: "focusQuery", label: "Focus query editor", shortcut: f + "2", group: "Panels", icon: icons.cornersOut },
        { id: "focusResults", label: "Focus results panel", shortcut: f + "3", group: "Panels", icon: icons.cornersOut },
        { id: "focusSidebar", label: "Focus sidebar", shortcut: f + "4", group: "Panels", icon: icons.cornersOut },
        { id: "focusPreview", label: "Focus editor and preview", shortcut: f + "5", group: "Panels", icon: icons.cornersOut },
        { id: "restoreLayout", label: "Restore panel layout", shortcut: "", group: "Panels", icon: icons.cornersIn }
    ];
}

// The panel name of a toggle or focus command's id ("toggleSchema" →
// "schema"), or "" for any other id.
function panelOf(id, prefix) {
    const s = String(id);
    if (s.indexOf(prefix) !== 0)
        return "";
    const rest = s.substring(prefix.length);
    const name = rest.charAt(0).toLowerCase() + rest.substring(1);
    return ["schema", "query", "results", "sidebar", "preview"].indexOf(name) >= 0 ? name : "";
}

function _row(keys, desc) {
    return { keys: keys, desc: desc };
}

function sections(focusMod) {
    return [
        { heading: "Query", shortcuts: [
            _row(["Ctrl", "Enter"], "Run query (or selection)"),
            _row(["Ctrl", "E"], "EXPLAIN query"),
            _row(["Ctrl", "Shift", "F"], "Format SQL"),
            _row(["Ctrl", "O"], "Open .sql file"),
            _row(["Ctrl", "S"], "Save query to .sql file"),
            _row(["Ctrl", "Shift", "S"], "Save query as snippet"),
            _row(["Ctrl", "Shift", "E"], "Export results as CSV"),
            _row(["Ctrl", "Shift", "R"], "View selected row")
        ] },
        { heading: "Editor", shortcuts: [
            _row(["Tab"], "Accept autocomplete, else indent"),
            _row(["Esc", "Tab"], "Leave the editor for the next control (Shift+Tab: the previous)"),
            _row(["Ctrl", "Z"], "Undo"),
            _row(["Ctrl", "Shift", "Z"], "Redo"),
            _row(["Ctrl", "A"], "Select all"),
            _row(["Ctrl", "F"], "Find in editor"),
            _row(["Ctrl", "H"], "Find and replace")
        ] },
        { heading: "Tabs", shortcuts: [
            _row(["Ctrl", "T"], "New query tab"),
            _row(["Ctrl", "W"], "Close current tab")
        ] },
        { heading: "Panels", shortcuts: [
            _row(["Ctrl", "1"], "Toggle schema panel"),
            _row(["Ctrl", "2"], "Toggle query editor"),
            _row(["Ctrl", "3"], "Toggle results"),
            _row(["Ctrl", "4"], "Toggle sidebar"),
            _row(["Ctrl", "5"], "Toggle markdown preview"),
            _row(["Ctrl", focusMod, "1"], "Focus schema panel (again to restore)"),
            _row(["Ctrl", focusMod, "2"], "Focus query editor"),
            _row(["Ctrl", focusMod, "3"], "Focus results"),
            _row(["Ctrl", focusMod, "4"], "Focus sidebar"),
            _row(["Ctrl", focusMod, "5"], "Focus editor and preview")
        ] },
        { heading: "Navigation", shortcuts: [
            _row(["Ctrl", "P"], "Command palette"),
            _row(["?"], "Show this panel"),
            _row(["Ctrl", "L"], "Toggle activity log"),
            _row(["Tab"], "Next control: top bar, tabs, editor bar, editor, results, schema, side panel (Shift+Tab: the previous)"),
            _row(["Left"], "In the tab strip: the tab before (F2 renames it)"),
            _row(["Right"], "In the tab strip: the tab after"),
            _row(["Up"], "In the results grid: the row above (Page Up and Home as well)"),
            _row(["Down"], "In the results grid: the row below (Page Down and End as well)"),
            _row(["Enter"], "In the schema tree: as a double click (Space: as a click; Right opens, Left closes)")
        ] }
    ];
}
