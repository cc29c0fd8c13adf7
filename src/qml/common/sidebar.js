.pragma library

// The rows of the workspace's History and Snippets lists: labels, ages and
// the folder grouping. Pure functions; "now" is passed in so that ages can
// be checked against a fixed clock.

function _text(v) {
    return v === undefined || v === null ? "" : String(v);
}

// The first line holding anything but white space, its runs of white space
// collapsed to one space; "" when there is none.
function firstLine(sql) {
    const lines = _text(sql).split(/\r\n|\r|\n/);
    for (let i = 0; i < lines.length; ++i) {
        const line = lines[i].replace(/\s+/g, " ").trim();
        if (line !== "")
            return line;
    }
    return "";
}

// The compact age of an ISO 8601 date-time from `now` (a Date). A text
// without an offset reads as local time, as the history stores it; the
// future counts as now; "" for a text that is not a date.
function relativeTime(iso, now) {
    const s = _text(iso);
    if (s === "")
        return "";
    const then = new Date(s);
    if (isNaN(then.getTime()))
        return "";
    const secs = Math.max(0, Math.floor((now.getTime() - then.getTime()) / 1000));
    if (secs < 45)
        return "just now";
    if (secs < 3600)
        return Math.round(secs / 60) + "m ago";
    if (secs < 86400)
        return Math.round(secs / 3600) + "h ago";
    if (secs < 604800)
        return Math.round(secs / 86400) + "d ago";
    // 1 is Locale.ShortFormat, which a script library cannot name.
    return then.toLocaleDateString(Qt.locale(), 1);
}

// Rows of the snippet list from the library in the store's order (no folder
// first, then by folder): snippets without a folder unindented, one header
// per folder and the folder's snippets under it unless it is collapsed.
// Folder names are compared exactly, so "DDL" and "ddl" are two folders.
function snippetRows(snippets, collapsed) {
    const rows = [];
    const list = snippets || [];
    const shut = collapsed || {};
    let current = null;
    for (let i = 0; i < list.length; ++i) {
        const s = list[i];
        const folder = _text(s.folder);
        if (folder !== "" && folder !== current) {
            rows.push({ kind: "folder", folder: folder, collapsed: shut[folder] === true });
        }
        current = folder;
        if (folder === "" || shut[folder] !== true)
            rows.push({ kind: "snippet", snip: s });
    }
    return rows;
}

// The distinct non-empty folders of the library, in its order.
function folders(snippets) {
    const out = [];
    const list = snippets || [];
    for (let i = 0; i < list.length; ++i) {
        const f = _text(list[i].folder);
        if (f !== "" && out.indexOf(f) < 0)
            out.push(f);
    }
    return out;
}

// `collapsed` with the folder's entry flipped, as a new map.
function toggled(collapsed, folder) {
    const out = {};
    for (const k in collapsed)
        out[k] = collapsed[k];
    out[folder] = !(collapsed && collapsed[folder] === true);
    return out;
}
