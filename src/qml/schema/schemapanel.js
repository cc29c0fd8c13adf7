.pragma library
.import "../common/fk.js" as Fk

// What the workspace puts into the editor, runs or copies for a gesture on
// the schema panel. A table name is unique only inside its schema, so with
// more than one schema on the connection every name carries its schema; with
// one the prefix would be noise (SQLite's "main" is never written).

function _text(v) {
    return v === undefined || v === null ? "" : String(v);
}

// The unquoted name of a table as the editor, a tab label and the clipboard
// get it.
function qualify(schema, table, schemaCount) {
    return schemaCount > 1 ? _text(schema) + "." + _text(table) : _text(table);
}

// The editor's change for a table double click: a blank editor becomes a
// whole SELECT of the table ({ setSql }), any other text gets the name at
// the caret ({ insert }).
function tableInsertion(currentSql, schema, table, schemaCount, keywordCase) {
    const t = qualify(schema, table, schemaCount);
    if (_text(currentSql).trim() === "")
        return { setSql: Fk.kw("SELECT * FROM ", keywordCase) + t };
    return { insert: t };
}

// The statement of a quick browse. Schema and table are quoted each as one
// identifier: a dot inside a catalogue name is part of it, so "a.b" must not
// become two names.
function browseStatement(schema, table, schemaCount, driver, keywordCase) {
    const d = _text(driver);
    const target = schemaCount > 1 ? Fk.identPart(schema, d) + "." + Fk.identPart(table, d)
                                   : Fk.identPart(table, d);
    return Fk.kw("SELECT * FROM ", keywordCase) + target;
}

// The driver key of a connection record, "" without one.
function driverOf(entry) {
    return entry && entry.driver ? _text(entry.driver) : "";
}
