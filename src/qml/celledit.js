.pragma library

.import "fk.js" as Fk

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

// UPDATE table SET column = value WHERE key1 = v1 AND key2 = v2, each
// identifier quoted whole for the dialect. `keys` is a list of
// {name, value, kind}; every key column is in the condition.
function updateSql(table, column, value, kind, keys, driver) {
    const where = [];
    for (let i = 0; i < keys.length; ++i)
        where.push(Fk.identPart(keys[i].name, driver) + " = " + literal(keys[i].value, driver, keys[i].kind));
    return "UPDATE " + Fk.identPart(table, driver) + " SET " + Fk.identPart(column, driver) + " = "
        + literal(value, driver, kind) + " WHERE " + where.join(" AND ");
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

// Whether each row of the result of `sql` is one row of one table that an
// UPDATE keyed by its primary key can address: one statement without joins,
// a list of tables, set operations, DISTINCT or GROUP BY, and no column name
// twice.
function addressable(sql, statementCount, columnNames) {
    if (statementCount !== 1)
        return false;
    const code = _code(sql);
    if (/\b(join|union|intersect|except|distinct)\b/i.test(code) || /\bgroup\s+by\b/i.test(code))
        return false;
    const from = /\bfrom\b/i.exec(code);
    if (from) {
        let depth = 0;
        const rest = code.substring(from.index + 4);
        const stop = /\b(where|order|limit|having|window|offset|fetch|for)\b/i.exec(rest);
        const clause = stop ? rest.substring(0, stop.index) : rest;
        for (let i = 0; i < clause.length; ++i) {
            const c = clause[i];
            if (c === "(")
                ++depth;
            else if (c === ")")
                --depth;
            else if (c === "," && depth === 0)
                return false;
        }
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
