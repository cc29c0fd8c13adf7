.pragma library

// The rows of the workspace top bar's menus. Rows carry private keys
// (`_wsId`, `_act`, `_conn`, `_down`) that the bar dispatches on, never a
// row's index, wherever a list can change length. `icons` is the Icons
// singleton.

function workspaceRows(workspaces, loadedId, icons) {
    const list = workspaces || [];
    const rows = [];
    for (let i = 0; i < list.length; ++i)
        rows.push({ label: String(list[i].name), checked: Number(list[i].id) === loadedId, _wsId: Number(list[i].id) });
    rows.push(null);
    rows.push({ label: "New workspace…", icon: icons.plus, _act: "new" });
    rows.push({ label: "Rename…", icon: icons.pencil, _act: "rename" });
    rows.push({ label: "Workspace connections…", icon: icons.database, _act: "conns" });
    rows.push(null);
    // The last workspace cannot be deleted from here.
    rows.push({ label: "Delete workspace…", icon: icons.trash, _act: "delete", danger: true, disabled: list.length <= 1 });
    return rows;
}

function connectionRows(usable, active, icons) {
    const list = usable || [];
    const rows = [];
    for (let i = 0; i < list.length; ++i) {
        const up = list[i].connected === true;
        const name = String(list[i].name);
        rows.push({ label: name, icon: up ? icons.checkCircle : icons.xCircle, checked: name === active,
                    _conn: name, _down: !up });
    }
    if (rows.length > 0)
        rows.push(null);
    rows.push({ label: "Add connection to workspace…", icon: icons.plus, _act: "add" });
    return rows;
}

var PANELS = ["schema", "query", "results", "sidebar", "preview"];

function panelRows(flags, icons) {
    return [
        { label: "Schema", icon: icons.sidebar, shortcut: "Ctrl+1", checked: flags.schema === true },
        { label: "Query editor", icon: icons.terminal, shortcut: "Ctrl+2", checked: flags.query === true },
        { label: "Results", icon: icons.rows, shortcut: "Ctrl+3", checked: flags.results === true },
        { label: "Sidebar", icon: icons.layout, shortcut: "Ctrl+4", checked: flags.sidebar === true },
        { label: "Markdown preview", icon: icons.article, shortcut: "Ctrl+5", checked: flags.preview === true }
    ];
}

function deleteMessage(name) {
    return "Delete workspace \"" + String(name) + "\"? Its tabs and "
        + "their SQL will be permanently deleted. Connections stay in the global pool.";
}
