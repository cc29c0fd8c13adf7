.pragma library

.import "../common/fk.js" as Fk

// The UPDATE of an in-place cell edit and the rule for which results may be
// edited at all. Pure functions over their arguments.

function _text(v) {
    return v === null || v === undefined ? "" : String(v);
}

function _isMySql(driver) {
    return driver === "QMYSQL" || driver === "QMARIADB";
}

// The literal of a value typed into a cell or read from a key column. Only
// a column of numbers writes a plain decimal bare: a text key "007" stays
// '007', or PostgreSQL refuses text = integer and MySQL matches "7" too.
// An absent value is NULL; an empty text is the empty string; the text NULL
// is that text.
function literal(value, driver, kind) {
    if (value === null || value === undefined)
        return "NULL";
    const s = String(value);
    if (s === "")
        return "''";
    if (kind === "number" && /^-?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?$/.test(s))
        return s;
    let body = s;
    if (_isMySql(driver))
        body = body.split("\\").join("\\\\");
    return "'" + body.split("'").join("''") + "'";
}

// The condition that a column still holds the value shown, NULL-safe in the
// dialect: IS on SQLite, <=> on MySQL and MariaDB, IS NOT DISTINCT FROM
// elsewhere. On PostgreSQL the old value is always a quoted literal, which
// the server reads as the column's own type (a real 0.1 compared with the
// numeric 0.1 would differ).
function _unchanged(column, old, driver) {
    const name = Fk.identPart(column, driver);
    if (old.value === null || old.value === undefined)
        return name + " IS NULL";
    const value = literal(old.value, driver, driver === "QPSQL" ? "text" : old.kind);
    if (driver === "QSQLITE")
        return name + " IS " + value;
    // MySQL compares a FLOAT column as a double, which the decimal shown
    // never equals: the text the server gave for it counts as well.
    if (_isMySql(driver) && value !== "NULL" && value.charAt(0) !== "'")
        return "(" + name + " <=> " + value + " OR CONCAT(" + name + ") = '" + value + "')"
    if (_isMySql(driver))
        return name + " <=> " + value;
    return name + " IS NOT DISTINCT FROM " + value;
}

// UPDATE table SET column = value WHERE key1 = v1 AND key2 = v2, each
// identifier quoted whole for the dialect. `keys` is a list of
// {name, value, kind}; every key column is in the condition. With `old`
// ({value, kind}: the edited column's value as shown) the row must also
// still hold that value, so a row changed since it was read, or one the
// result did not show as it is, is left alone. A `schema` qualifies the
// table.
function updateSql(table, column, value, kind, keys, driver, old, schema) {
    const where = _keyTerms(keys, driver);
    if (old)
        where.push(_unchanged(column, old, driver));
    return "UPDATE " + _target(table, driver, schema) + " SET " + Fk.identPart(column, driver) + " = "
        + literal(value, driver, kind) + " WHERE " + where.join(" AND ");
}

// The SELECT of the one cell an edit writes, by the same key: read once the
// edit has committed, so that the grid shows the value as the server stored
// it rather than as it was typed.
function readBackSql(table, column, keys, driver, schema) {
    return "SELECT " + Fk.identPart(column, driver) + " FROM " + _target(table, driver, schema)
        + " WHERE " + _keyTerms(keys, driver).join(" AND ");
}

function _keyTerms(keys, driver) {
    const where = [];
    for (let i = 0; i < keys.length; ++i)
        where.push(Fk.identPart(keys[i].name, driver) + " = " + literal(keys[i].value, driver, keys[i].kind));
    return where;
}

function _target(table, driver, schema) {
    return (schema ? Fk.identPart(schema, driver) + "." : "") + Fk.identPart(table, driver);
}

// What an edit of the result may write, from the columns' origins as the
// driver reported them ([{schema, table, column}], see ResultModel): the
// table that the key columns `keys` and the other columns read from
// directly, compared without regard to case with `table` (the one the
// query names). Returns {table, schema, keyAt (the result column of each
// key, -1 where the result has none of the table's own), columnOf (per
// result column the table column it shows, "" for an expression, another
// table's column or the key itself)}, or null when no key column comes from
// the table itself.
function editTarget(table, keys, origins) {
    const wanted = _text(table).toLowerCase();
    const list = origins || [];
    let real = "";
    let schema = "";
    for (let i = 0; i < list.length; ++i) {
        const o = list[i] || {};
        if (_text(o.table).toLowerCase() === wanted && _text(o.column) !== "") {
            real = _text(o.table);
            schema = _text(o.schema);
            break;
        }
    }
    if (wanted === "" || real === "" || !keys || keys.length === 0)
        return null;
    const own = o => o && _text(o.table) === real && _text(o.schema) === schema && _text(o.column) !== "";
    const keyAt = [];
    for (let k = 0; k < keys.length; ++k) {
        let at = -1;
        for (let i = 0; i < list.length && at < 0; ++i)
            if (own(list[i]) && _text(list[i].column) === _text(keys[k]))
                at = i;
        keyAt.push(at);
    }
    const columnOf = [];
    for (let i = 0; i < list.length; ++i) {
        const column = own(list[i]) ? _text(list[i].column) : "";
        columnOf.push(keys.indexOf(column) >= 0 ? "" : column);
    }
    return { table: real, schema: schema, keyAt: keyAt, columnOf: columnOf };
}

// The text with its string literals, quoted identifiers and comments blanked
// out, so that words inside them are not read as SQL.
function _code(sql) {
    const s = _text(sql);
    let out = "";
    let i = 0;
    while (i < s.length) {
        const c = s[i];
        const next = i + 1 < s.length ? s[i + 1] : "";
        if (c === "-" && next === "-") {
            const end = s.indexOf("\n", i);
            i = end < 0 ? s.length : end;
            out += " ";
        } else if (c === "/" && next === "*") {
            const end = s.indexOf("*/", i + 2);
            i = end < 0 ? s.length : end + 2;
            out += " ";
        } else if (c === "'" || c === "\"" || c === "`") {
            let j = i + 1;
            for (;;) {
                if (j >= s.length)
                    break;
                if (s[j] === "\\" && c === "'") {
                    j += 2;
                    continue;
                }
                if (s[j] === c) {
                    if (j + 1 < s.length && s[j + 1] === c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            out += c === "'" ? "''" : "x";
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Whether a FROM clause starting at `at` in `code` lists more than one
// source: a comma at its own depth before it ends (at a closing parenthesis
// of the query around it, or at a word that ends a FROM clause).
function _fromLists(code, at) {
    const token = /[()]|,|[A-Za-z_][A-Za-z0-9_]*/g;
    token.lastIndex = at;
    let depth = 0;
    for (let m = token.exec(code); m; m = token.exec(code)) {
        const t = m[0];
        if (t === "(") {
            ++depth;
        } else if (t === ")") {
            if (--depth < 0)
                return false;
        } else if (t === ",") {
            if (depth === 0)
                return true;
        } else if (depth === 0 && /^(where|order|limit|having|window|offset|fetch|for)$/i.test(t)) {
            return false;
        }
    }
    return false;
}

// Whether each row of the result of `sql` is one row of one table that an
// UPDATE keyed by its primary key can address: one statement without joins,
// a list of tables (in any FROM, a derived table's included: a self-join
// there gives rows of two base rows each), set operations, DISTINCT or
// GROUP BY, and no column name twice.
function addressable(sql, statementCount, columnNames) {
    if (statementCount !== 1)
        return false;
    const code = _code(sql);
    if (/\b(join|union|intersect|except|distinct)\b/i.test(code) || /\bgroup\s+by\b/i.test(code))
        return false;
    const from = /\bfrom\b/ig;
    for (let m = from.exec(code); m; m = from.exec(code)) {
        if (_fromLists(code, m.index + 4))
            return false;
    }
    const seen = {};
    const names = columnNames || [];
    for (let k = 0; k < names.length; ++k) {
        const n = _text(names[k]);
        if (seen[n])
            return false;
        seen[n] = true;
    }
    return true;
}
