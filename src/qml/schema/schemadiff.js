.pragma library

// A schema comparison report (DatabaseInspector.schemaDiff,
// SchemaSnapshotManager.diffLive) as the windows show it: a flat list of
// indented rows with a mark per status, the column detail texts and the
// summary badges. Pure functions; a part the report lacks counts as empty.

const _minus = "\u2212";

// An array, or a list that C++ hands over as a sequence (not an Array).
function _list(v) {
    return v && typeof v === "object" && typeof v.length === "number" ? v : [];
}

// One side of a column: "integer · PK · NOT NULL", "text"; "" when absent.
function sideText(side) {
    if (!side)
        return "";
    let s = side.type === undefined || side.type === null ? "" : String(side.type);
    if (side.pk === true)
        s += " \u00B7 PK";
    if (side.nullable === false)
        s += " \u00B7 NOT NULL";
    return s;
}

function _nullText(side) {
    return side && side.nullable === false ? "NOT NULL" : "NULL";
}

function _pkText(side) {
    return side && side.pk === true ? "PK" : "no PK";
}

function _typeText(side) {
    return side && side.type !== undefined && side.type !== null ? String(side.type) : "";
}

// The detail of a column row: the added side, the removed side, the changed
// attributes always as type, nullable, pk, or the unchanged column's right
// (else left) side.
function colDetail(col) {
    if (!col)
        return "";
    const status = col.status;
    if (status === "added")
        return sideText(col.right);
    if (status === "removed")
        return sideText(col.left);
    if (status === "changed") {
        const changes = _list(col.changes);
        const parts = [];
        const arrow = " \u2192 ";
        if (changes.indexOf("type") >= 0)
            parts.push(_typeText(col.left) + arrow + _typeText(col.right));
        if (changes.indexOf("nullable") >= 0)
            parts.push(_nullText(col.left) + arrow + _nullText(col.right));
        if (changes.indexOf("pk") >= 0)
            parts.push(_pkText(col.left) + arrow + _pkText(col.right));
        return parts.join(",  ");
    }
    return sideText(col.right ? col.right : col.left);
}

function statusMark(status) {
    switch (status) {
    case "added": return "+";
    case "removed": return _minus;
    case "changed": return "~";
    default: return "\u00B7";
    }
}

// The name of the theme colour of a status: "success", "error", "warning"
// or "textSecondary".
function statusColorName(status) {
    switch (status) {
    case "added": return "success";
    case "removed": return "error";
    case "changed": return "warning";
    default: return "textSecondary";
    }
}

// The display rows {level, kind, name, status, detail}, depth first in the
// report's order; with `diffOnly` an unchanged item drops with all under it.
function flatten(report, diffOnly) {
    const rows = [];
    if (!report)
        return rows;
    const schemas = _list(report.schemas);
    for (let i = 0; i < schemas.length; ++i) {
        const s = schemas[i] || {};
        if (diffOnly && s.status === "same")
            continue;
        rows.push({ level: 0, kind: "schema", name: String(s.name), status: String(s.status), detail: "" });
        const tables = _list(s.tables);
        for (let j = 0; j < tables.length; ++j) {
            const t = tables[j] || {};
            if (diffOnly && t.status === "same")
                continue;
            const type = t.type === undefined || t.type === null ? "" : String(t.type);
            rows.push({ level: 1, kind: type === "view" ? "view" : "table", name: String(t.name),
                        status: String(t.status), detail: type });
            const cols = _list(t.columns);
            for (let k = 0; k < cols.length; ++k) {
                const c = cols[k] || {};
                if (diffOnly && c.status === "same")
                    continue;
                rows.push({ level: 2, kind: "column", name: String(c.name), status: String(c.status),
                            detail: colDetail(c) });
            }
        }
    }
    return rows;
}

// [summary key, label, colour scheme name]
const _badgeDefs = [
    ["tablesAdded", "tables +", "Success"],
    ["tablesRemoved", "tables " + _minus, "Error"],
    ["tablesChanged", "tables ~", "Warning"],
    ["columnsAdded", "cols +", "Success"],
    ["columnsRemoved", "cols " + _minus, "Error"],
    ["columnsChanged", "cols ~", "Warning"]
];

// The summary badges {text, scheme} for the counts above zero; `schemes`
// maps "Success", "Error" and "Warning" to the badge colour values.
function badges(report, schemes) {
    const out = [];
    const summary = report ? report.summary : null;
    if (!summary)
        return out;
    for (let i = 0; i < _badgeDefs.length; ++i) {
        const n = Number(summary[_badgeDefs[i][0]]);
        if (n > 0)
            out.push({ text: String(n) + " " + _badgeDefs[i][1], scheme: schemes ? schemes[_badgeDefs[i][2]] : _badgeDefs[i][2] });
    }
    return out;
}

function differs(report) {
    return !!report && report.differs === true;
}

// The connected names of ConnectionManager.connections, in its order.
function connectedNames(connections) {
    const names = [];
    const list = _list(connections);
    for (let i = 0; i < list.length; ++i) {
        if (list[i] && list[i].connected === true)
            names.push(String(list[i].name));
    }
    return names;
}

// A report that came back without its parts: a side had no open adapter.
function isMissing(report) {
    return !!report && report.summary === undefined && report.schemas === undefined;
}

// [title, description] of the comparison window's empty state.
function compareEmptyState(nameCount, connA, connB, report) {
    const pick = "Select a base (A) and a comparison (B) connection above.";
    if (nameCount < 2)
        return ["Connect at least two databases", "Schema comparison needs two open connections."];
    if (connA === "" || connB === "")
        return ["Pick two connections to compare", pick];
    if (connA === connB)
        return ["Choose two different connections", pick];
    // A side without an open adapter: never "identical".
    if (!report || isMissing(report))
        return ["Pick two connections to compare", pick];
    return ["Schemas are identical", "Base and compare expose the same tables and columns."];
}
