.pragma library

// Which of the workspace's five panels show, and solo mode: one panel takes
// the window, and the same key brings the arrangement from before back.
// Pure functions over the five flags {schema, query, results, sidebar,
// preview}; each step returns the next {flags, soloed, preSolo} and, for an
// entered solo, `toast` true.

var NAMES = { schema: "Schema", query: "Query editor", results: "Results", sidebar: "Sidebar",
              preview: "Editor and preview" };
var KEYS = { schema: "1", query: "2", results: "3", sidebar: "4", preview: "5" };
var ORDER = ["schema", "query", "results", "sidebar", "preview"];

function _copy(flags) {
    return { schema: flags.schema === true, query: flags.query === true, results: flags.results === true,
             sidebar: flags.sidebar === true, preview: flags.preview === true };
}

function restore(flags, soloed, preSolo) {
    return { flags: preSolo ? _copy(preSolo) : _copy(flags), soloed: "", preSolo: null, toast: false };
}

function solo(flags, soloed, preSolo, name) {
    if (ORDER.indexOf(name) < 0)
        return { flags: _copy(flags), soloed: soloed, preSolo: preSolo, toast: false };
    if (soloed === name)
        return restore(flags, soloed, preSolo);
    // Moving from one solo panel to another keeps the first snapshot.
    const snapshot = soloed === "" || !preSolo ? _copy(flags) : preSolo;
    return {
        flags: { schema: name === "schema", query: name === "query" || name === "preview",
                 results: name === "results", sidebar: name === "sidebar", preview: name === "preview" },
        soloed: name,
        preSolo: snapshot,
        toast: true
    };
}

// A change by hand ends solo mode and drops the snapshot: restoring it later
// would undo the change just made.
function toggle(flags, name) {
    const next = _copy(flags);
    if (ORDER.indexOf(name) >= 0)
        next[name] = !next[name];
    return { flags: next, soloed: "", preSolo: null, toast: false };
}

// "Schema only — Ctrl+Shift+1 brings the rest back", the key printed by the
// caller for its platform.
function soloToast(name, keyText) {
    return NAMES[name] + " only — " + keyText + " brings the rest back";
}

function focusMod(mac) {
    return mac ? "Alt" : "Shift";
}
