.pragma library

// The rows of the workspace's History and Snippets lists: labels, ages and
// the folder grouping. Pure functions; "now" is passed in so that ages can
// be checked against a fixed clock.

function _text(v) {
    return v === undefined || v === null ? "" : String(v);
}

// The most characters of a line that a row is handed to lay out, as a
// result grid's cell: a script of one line of megabytes (an INSERT of a
// document) would hold the window for seconds each time the rows are made.
const shownChars = 1000;

// The text of `s` from `from` to its line break (to its end unless
// `toBreak`), cut to its first shownChars characters (never inside a
// surrogate pair). No more than that is looked at, however long the rest.
function spanFrom(s, from, toBreak) {
    const piece = s.substring(from, from + shownChars + 1);
    if (toBreak) {
        const at = piece.search(/\r|\n/);
        if (at >= 0)
            return { text: piece.substring(0, at), cut: false };
    }
    if (piece.length <= shownChars)
        return { text: piece, cut: false };
    const c = piece.charCodeAt(shownChars - 1);
    const stop = c >= 0xD800 && c <= 0xDBFF ? shownChars - 1 : shownChars;
    return { text: piece.substring(0, stop), cut: true };
}

// From the first character that is not white space to the line break
// (to the end unless `toBreak`), runs of white space collapsed to one
// space, cut as spanFrom cuts with an ellipsis after it; "" when there is
// nothing but white space.
function collapsed(text, toBreak) {
    const s = _text(text);
    const at = s.search(/\S/);
    if (at < 0)
        return "";
    const span = spanFrom(s, at, toBreak);
    const shown = span.text.replace(/\s+/g, " ");
    return span.cut ? shown + "\u2026" : shown.trim();
}

// The first line holding anything but white space, collapsed.
function firstLine(sql) {
    return collapsed(sql, true);
}

// The text's very first line as it is written, cut as spanFrom cuts with
// an ellipsis after it.
function leadLine(sql) {
    const line = spanFrom(_text(sql), 0, true);
    return line.cut ? line.text + "\u2026" : line.text;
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
