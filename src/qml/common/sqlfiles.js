.pragma library

// Names taken from files and tabs, and the text of the start-up link's
// question. Pure functions over their arguments.

// A tab's label from a file's URL: the last "/"-separated segment,
// percent-decoded (a malformed sequence keeps the raw segment), without a
// final ".sql" in any letter case.
function tabNameFromUrl(url) {
    const text = String(url === undefined || url === null ? "" : url);
    const raw = text.substring(text.lastIndexOf("/") + 1);
    let name = raw;
    try {
        name = decodeURIComponent(raw);
    } catch (e) {
        name = raw;
    }
    return /\.sql$/i.test(name) ? name.substring(0, name.length - 4) : name;
}

// The Markdown file a tab label suggests: lower case, each run of white
// space one "-", nothing but a-z, 0-9 and "-" kept; "query" when nothing is.
function markdownFileName(label) {
    const slug = String(label || "").toLowerCase().replace(/\s+/g, "-").replace(/[^a-z0-9-]/g, "");
    return (slug !== "" ? slug : "query") + ".md";
}

// Characters that reorder or hide what a reader sees: the bidirectional
// embeddings, overrides and isolates, and the zero-width spaces and joiners.
function _isHidden(code) {
    return (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069)
        || (code >= 0x200b && code <= 0x200d);
}

function _hex(code) {
    let h = code.toString(16).toUpperCase();
    while (h.length < 4)
        h = "0" + h;
    return h;
}

// The text with each such character shown by name, as ⟨U+202E⟩.
function markHidden(text) {
    const s = String(text);
    let out = "";
    for (let i = 0; i < s.length; ++i) {
        const code = s.charCodeAt(i);
        out += _isHidden(code) ? "\u27e8U+" + _hex(code) + "\u27e9" : s[i];
    }
    return out;
}

var LINK_LIMIT = 600;

// The question's message for the link's SQL: at most the first 600
// characters shown, then a note of how much there is; the hidden characters
// named.
function linkMessage(sql, statementCount) {
    const s = String(sql);
    const cut = s.length > LINK_LIMIT;
    let shown = markHidden(cut ? s.substring(0, LINK_LIMIT) + "\n…" : s);
    if (cut)
        shown += "\n\n(" + s.length + " characters in " + statementCount
            + (statementCount === 1 ? " statement" : " statements") + "; only the first " + LINK_LIMIT
            + " are shown.)";
    return "vorla was opened through a vorla:// link that wants to place this "
        + "SQL in the editor. It will not run automatically — review it "
        + "before executing:\n\n" + shown;
}
