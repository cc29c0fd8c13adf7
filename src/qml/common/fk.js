.pragma library

// Foreign keys of a result column and the SQL written on the user's behalf:
// which keys a column takes part in (out to another table, in from others),
// keyword case, identifier quoting per dialect and the literal of a cell's
// text. Pure functions over their arguments; nothing reaches the database.
//
// A key list is DatabaseInspector.foreignKeys' list of maps (fromSchema,
// fromTable, fromColumn, toSchema, toTable, toColumn), one per column pair.
// Tables are matched by their bare name; a schema comes back only where the
// bare name would read another table.

function _isMySql(driver) {
    return driver === "QMYSQL" || driver === "QMARIADB";
}

function _text(v) {
    return v === null || v === undefined ? "" : String(v);
}

// The comparison form of a table name: the part after the last "." in
// lower case, so "public.Users" and "users" match.
function _bare(name) {
    const s = _text(name);
    return s.substring(s.lastIndexOf(".") + 1).toLowerCase();
}

// True when some entry of the list names the bare table `bare` under a
// schema other than `schema` (on either side of a key).
function _elsewhere(fkList, bare, schema) {
    for (let i = 0; i < fkList.length; ++i) {
        const e = fkList[i];
        if (_bare(e.fromTable) === bare && _text(e.fromSchema) !== schema)
            return true;
        if (_bare(e.toTable) === bare && _text(e.toSchema) !== schema)
            return true;
    }
    return false;
}

// The schema to write before `table`: empty unless the key crosses schemas
// or the list holds the same bare table under another schema too.
function _neededSchema(fkList, entry, side) {
    const schema = _text(side === "to" ? entry.toSchema : entry.fromSchema);
    const other = _text(side === "to" ? entry.fromSchema : entry.toSchema);
    if (schema === "")
        return "";
    const table = side === "to" ? entry.toTable : entry.fromTable;
    return schema !== other || _elsewhere(fkList, _bare(table), schema) ? schema : "";
}

function _sameTarget(a, b) {
    return _text(a.toSchema) === _text(b.toSchema) && _text(a.toTable) === _text(b.toTable)
        && _text(a.toColumn) === _text(b.toColumn);
}

// The table and column that `columnName` of the result refers to, or null.
// With a table context only keys declared on that table count, the first
// one deciding; without one, only a column name that exactly one key starts
// from. A bare table whose same-named column leads to different targets from
// different schemas gives null: no entry rather than a wrong jump.
function outgoing(fkList, tableName, columnName) {
    if (!fkList || _text(columnName) === "")
        return null;
    const col = _text(columnName).toLowerCase();
    const tbl = _text(tableName) === "" ? "" : _bare(tableName);
    const hits = [];
    for (let i = 0; i < fkList.length; ++i) {
        const e = fkList[i];
        if (!e || _text(e.fromColumn).toLowerCase() !== col || _text(e.toColumn) === "")
            continue;
        if (tbl !== "" && _bare(e.fromTable) !== tbl)
            continue;
        hits.push(e);
    }
    if (hits.length === 0 || (tbl === "" && hits.length !== 1))
        return null;
    const first = hits[0];
    for (let i = 1; i < hits.length; ++i) {
        if (_text(hits[i].fromSchema) !== _text(first.fromSchema) && !_sameTarget(hits[i], first))
            return null;
    }
    return { toTable: _text(first.toTable), toColumn: _text(first.toColumn),
             toSchema: _neededSchema(fkList, first, "to") };
}

// Every key that refers to `columnName` (of the context table, when there
// is one), in list order, duplicates kept.
function incoming(fkList, tableName, columnName) {
    const out = [];
    if (!fkList || _text(columnName) === "")
        return out;
    const col = _text(columnName).toLowerCase();
    const tbl = _text(tableName) === "" ? "" : _bare(tableName);
    for (let i = 0; i < fkList.length; ++i) {
        const e = fkList[i];
        if (!e || _text(e.toColumn).toLowerCase() !== col)
            continue;
        if (tbl !== "" && _bare(e.toTable) !== tbl)
            continue;
        out.push({ fromTable: _text(e.fromTable), fromColumn: _text(e.fromColumn),
                   fromSchema: _neededSchema(fkList, e, "from") });
    }
    return out;
}

// One identifier, quoted whole for the dialect: a dot inside stays part of
// the name.
function identPart(name, driver) {
    const q = _isMySql(driver) ? "`" : "\"";
    return q + _text(name).split(q).join(q + q) + q;
}

// A possibly qualified name, quoted part by part at every ".".
function ident(name, driver) {
    const parts = _text(name).split(".");
    for (let i = 0; i < parts.length; ++i)
        parts[i] = identPart(parts[i], driver);
    return parts.join(".");
}

// The SQL literal of a cell's text. Only a column of numbers writes a plain
// decimal bare: a text key "007" must stay a text, or PostgreSQL refuses
// text = integer and MySQL matches "7" too.
function literal(value, driver, kind) {
    const s = _text(value);
    if (s === "")
        return "NULL";
    if (kind === "number" && /^-?[0-9]+(\.[0-9]+)?$/.test(s))
        return s;
    let body = s;
    if (_isMySql(driver))
        body = body.split("\\").join("\\\\");
    return "'" + body.split("'").join("''") + "'";
}

function kw(text, keywordCase) {
    return keywordCase === "lower" ? _text(text).toLowerCase() : _text(text);
}

// SELECT * FROM table WHERE column = literal; no LIMIT, no ";". Given a
// `schema` (the foreign-key form), table and column are catalogue names,
// each quoted whole, and a schema other than "" and SQLite's "main" is
// written before the table; without one the table may be qualified by dots.
function selectBy(table, column, value, driver, keywordCase, kind, schema) {
    let from;
    let where;
    if (schema === undefined || schema === null) {
        from = ident(table, driver);
        where = ident(column, driver);
    } else {
        const s = _text(schema);
        from = (s !== "" && s !== "main" ? identPart(s, driver) + "." : "") + identPart(table, driver);
        where = identPart(column, driver);
    }
    return kw("SELECT * FROM ", keywordCase) + from + kw(" WHERE ", keywordCase) + where
        + " = " + literal(value, driver, kind);
}

// The schema list (schemas of tables of columns, as the schema panel shows
// it) with `fk: true` on every column a key starts from; the list handed in
// is left as it is. A key and a table match by bare table name, and by
// schema where both name one.
function markColumns(schemas, fkList) {
    const anySchema = {};
    const bySchema = {};
    const allBare = {};
    const keys = fkList || [];
    for (let i = 0; i < keys.length; ++i) {
        const k = keys[i];
        const at = _bare(k.fromTable) + "\n" + _text(k.fromColumn).toLowerCase();
        const schema = _text(k.fromSchema).toLowerCase();
        allBare[at] = true;
        if (schema === "")
            anySchema[at] = true;
        else
            bySchema[schema + "\n" + at] = true;
    }
    const out = [];
    const list = schemas || [];
    for (let s = 0; s < list.length; ++s) {
        const schema = _text(list[s].name).toLowerCase();
        const tables = [];
        const inTables = list[s].tables || [];
        for (let t = 0; t < inTables.length; ++t) {
            const table = inTables[t];
            const columns = [];
            const inColumns = table.columns || [];
            for (let c = 0; c < inColumns.length; ++c) {
                const col = inColumns[c];
                const at = _bare(table.name) + "\n" + _text(col.name).toLowerCase();
                const hit = schema === "" ? allBare[at] === true
                                          : anySchema[at] === true || bySchema[schema + "\n" + at] === true;
                columns.push(hit ? Object.assign({}, col, { fk: true }) : col);
            }
            tables.push(Object.assign({}, table, { columns: columns }));
        }
        out.push(Object.assign({}, list[s], { tables: tables }));
    }
    return out;
}
