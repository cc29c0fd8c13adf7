.pragma library

// What the query editor's completion needs to know about the text: the
// statement under the caret, the tables and aliases it names, the table a
// dotted prefix points at, and the keywords a typed word may start. Pure
// functions over strings; the editor asks the connection for names.

var KEYWORDS = [
    "SELECT", "FROM", "WHERE", "GROUP BY", "ORDER BY", "HAVING", "LIMIT", "OFFSET",
    "JOIN", "LEFT JOIN", "RIGHT JOIN", "INNER JOIN", "OUTER JOIN", "FULL JOIN", "CROSS JOIN",
    "ON", "USING", "AS", "AND", "OR", "NOT", "NULL", "IS NULL", "IS NOT NULL", "IN", "LIKE",
    "ILIKE", "BETWEEN", "EXISTS", "DISTINCT", "UNION", "UNION ALL", "INTERSECT", "EXCEPT",
    "INSERT INTO", "VALUES", "UPDATE", "SET", "DELETE FROM", "CREATE TABLE", "ALTER TABLE",
    "DROP TABLE", "TRUNCATE", "CASE", "WHEN", "THEN", "ELSE", "END", "ASC", "DESC", "COUNT",
    "SUM", "AVG", "MIN", "MAX", "COALESCE", "CAST", "NULLIF"
];

// Words that never name a table or an alias: they end a table list.
var _STOP = [
    "SELECT", "FROM", "WHERE", "GROUP", "ORDER", "BY", "HAVING", "LIMIT", "OFFSET", "ON",
    "USING", "SET", "VALUES", "RETURNING", "WINDOW", "UNION", "INTERSECT", "EXCEPT", "JOIN",
    "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "AND", "OR", "AS", "INTO", "UPDATE",
    "DELETE", "INSERT", "NATURAL", "LATERAL"
];

// Words after which a table reference follows.
var _ANCHOR = ["FROM", "JOIN", "INTO", "UPDATE"];

function _isStop(word) {
    return _STOP.indexOf(String(word).toUpperCase()) >= 0;
}

// Naive ";" splitting: a ";" in a string or a comment splits too.
function statementAt(sql, pos) {
    var text = sql ? String(sql) : "";
    if (text.length === 0)
        return "";
    var p = Math.max(0, Math.min(Number(pos) || 0, text.length));
    var start = p > 0 ? text.lastIndexOf(";", p - 1) + 1 : 0;
    var end = text.indexOf(";", p);
    if (end < 0)
        end = text.length;
    return text.substring(start, end);
}

// Identifiers (dots and "$" inside), ",", "(" and ")"; everything else is
// skipped, including a run of digits that does not continue an identifier.
// One regular expression walks the text: a loop over its characters costs
// several times as much in this engine.
function _tokenize(s) {
    var text = String(s || "");
    var re = /[A-Za-z_][A-Za-z0-9_.$]*|[0-9][A-Za-z0-9_.$]*|[,()]/g;
    var out = [];
    var m;
    while ((m = re.exec(text)) !== null) {
        var t = m[0];
        var c = t.charAt(0);
        if (c < "0" || c > "9")
            out.push(t);
    }
    return out;
}

function _isPunct(t) {
    return t === "," || t === "(" || t === ")";
}

function tablesInScope(sql, cursorPos) {
    var tokens = _tokenize(statementAt(sql, cursorPos));
    var out = [];
    var seen = {};
    for (var a = 0; a < tokens.length; ++a) {
        var anchor = String(tokens[a]).toUpperCase();
        if (_ANCHOR.indexOf(anchor) < 0)
            continue;
        var expect = true;
        var i = a + 1;
        while (i < tokens.length) {
            var t = tokens[i];
            if (t === ",") {
                expect = true;
                ++i;
                continue;
            }
            if (t === "(" || t === ")")
                break;
            if (!expect || _isStop(t))
                break;
            var name = t;
            var alias = "";
            ++i;
            if (i < tokens.length && String(tokens[i]).toUpperCase() === "AS")
                ++i;
            if (i < tokens.length && !_isPunct(tokens[i]) && !_isStop(tokens[i])) {
                alias = tokens[i];
                ++i;
            }
            var key = name.toLowerCase() + "\u0000" + alias.toLowerCase();
            if (!seen[key]) {
                seen[key] = true;
                out.push({ name: name, alias: alias });
            }
            expect = false;
            if (anchor !== "FROM")
                break;
        }
    }
    return out;
}

function dottedTable(prefix, scope) {
    var p = String(prefix || "");
    var last = p.lastIndexOf(".");
    if (last < 0)
        return null;
    var before = last > 0 ? p.lastIndexOf(".", last - 1) : -1;
    var qualifier = p.substring(before + 1, last);
    if (qualifier.length === 0)
        return null;
    var q = qualifier.toLowerCase();
    var list = scope || [];
    for (var i = 0; i < list.length; ++i) {
        var alias = String(list[i].alias || "");
        if (alias.length > 0 && alias.toLowerCase() === q)
            return list[i].name;
    }
    for (var j = 0; j < list.length; ++j) {
        var name = String(list[j].name || "");
        var bare = name.substring(name.lastIndexOf(".") + 1);
        if (name.toLowerCase() === q || bare.toLowerCase() === q)
            return list[j].name;
    }
    return qualifier;
}

function keywordItems(stub) {
    var s = String(stub || "").toLowerCase();
    var out = [];
    for (var i = 0; i < KEYWORDS.length; ++i) {
        if (KEYWORDS[i].toLowerCase().indexOf(s) === 0)
            out.push({ label: KEYWORDS[i], suffix: KEYWORDS[i], detail: "keyword" });
    }
    return out;
}

// The declared type of every column in a schema list (as the schema panel
// reads it: schemas of tables of columns), by table: under the table's own
// name and its schema-qualified one, both in lower case. A bare name that two
// schemas share keeps the first schema's table.
function declaredTypes(schemas) {
    var out = {};
    var list = schemas || [];
    for (var i = 0; i < list.length; ++i) {
        var schema = String(list[i].name || "");
        var tables = list[i].tables || [];
        for (var j = 0; j < tables.length; ++j) {
            var table = String(tables[j].name || "").toLowerCase();
            var cols = {};
            var columns = tables[j].columns || [];
            for (var k = 0; k < columns.length; ++k)
                cols[String(columns[k].name).toLowerCase()] = String(columns[k].type || "");
            if (!Object.prototype.hasOwnProperty.call(out, table))
                out[table] = cols;
            if (schema !== "")
                out[schema.toLowerCase() + "." + table] = cols;
        }
    }
    return out;
}

// A column's declared type from declaredTypes(), `fallback` where the list
// names no such table or column or no type for it. A qualified name the list
// does not hold falls back to its bare table name.
function columnType(types, table, column, fallback) {
    var t = String(table || "").toLowerCase();
    var has = Object.prototype.hasOwnProperty;
    var cols = has.call(types || {}, t) ? types[t] : undefined;
    if (cols === undefined && t.lastIndexOf(".") >= 0) {
        var bare = t.substring(t.lastIndexOf(".") + 1);
        cols = has.call(types || {}, bare) ? types[bare] : undefined;
    }
    var c = String(column || "").toLowerCase();
    var type = cols !== undefined && has.call(cols, c) ? cols[c] : "";
    return type !== "" ? type : fallback;
}
