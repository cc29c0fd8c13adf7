.pragma library
.import "sqllex.js" as SqlLex

// The SQL formatter: every major clause starts a line and a SELECT list is
// written one item per line. Only white space, line breaks and the commas
// between SELECT items change; letter case, word order and every protected
// piece (string literals, quoted identifiers, comments, and the dialect's own
// quoting forms) come back exactly as typed. Formatting never turns code into
// comment and never changes a literal.

// Clause keywords that start a line. Where two could match at one place the
// earlier wins, so the longer entries stand first.
var _CLAUSES = ["SELECT DISTINCT", "SELECT", "FROM", "LEFT OUTER JOIN", "RIGHT OUTER JOIN",
                "FULL OUTER JOIN", "LEFT JOIN", "RIGHT JOIN", "INNER JOIN", "CROSS JOIN", "FULL JOIN",
                "JOIN", "WHERE", "GROUP BY", "ORDER BY", "HAVING", "LIMIT", "OFFSET", "FETCH NEXT",
                "FETCH FIRST", "UNION ALL", "UNION", "INTERSECT ALL", "INTERSECT", "EXCEPT ALL", "EXCEPT",
                "INSERT INTO", "INSERT", "VALUES", "UPDATE", "SET", "DELETE FROM", "DELETE",
                "RETURNING", "WITH", "CREATE TABLE", "CREATE VIEW", "CREATE INDEX", "DROP TABLE",
                "DROP VIEW", "DROP INDEX", "ALTER TABLE"];

var _CLAUSE_RE = new RegExp("\\b(?:" + _CLAUSES.map(function (entry) {
    return entry.split(" ").join("\\s+");
}).join("|") + ")\\b", "gi");

var _MARK = "\u0001";
var _PLACEHOLDER = /\u0001([0-9]+)\u0001/g;
var _COMMENT_THEN_TEXT = /\u0001([0-9]+)\u0001( *)(?=[^ \n])/g;
var _SELECT_LINE = /^(select(?:\s+distinct)?)\s+(\S[\s\S]*)$/i;
var _BLANK = /^\s*$/;
var _SPACE_RUN = /\s+/g;
var _EDGE_SPACE = /^ | $/g;
var _COL_MARKS = /[()\[\],]/g;

// What the formatter protects for a driver: the splitter's forms, plus
// backtick identifiers everywhere and SQLite's [bracketed] names.
var _protections = {};

function _protection(driver) {
    var key = SqlLex.isPostgres(driver) || SqlLex.isMysql(driver) || driver === "QSQLITE" ? driver : "";
    var cfg = _protections[key];
    if (cfg === undefined) {
        var opts = SqlLex.driverOptions(key);
        opts.backtick = true;
        opts.brackets = key === "QSQLITE";
        cfg = SqlLex.config(opts);
        _protections[key] = cfg;
    }
    return cfg;
}

// The items of a SELECT list: split at commas outside parentheses and square
// brackets, each trimmed, empty ones dropped.
function _splitCols(cols) {
    var items = [];
    var depth = 0;
    var from = 0;
    _COL_MARKS.lastIndex = 0;
    var m;
    while ((m = _COL_MARKS.exec(cols)) !== null) {
        var c = m[0];
        if (c === "(" || c === "[") {
            ++depth;
        } else if (c === ")" || c === "]") {
            --depth;
        } else if (depth === 0) {
            items.push(cols.substring(from, m.index));
            from = m.index + 1;
        }
    }
    items.push(cols.substring(from));
    var kept = [];
    for (var i = 0; i < items.length; ++i) {
        var item = items[i].trim();
        if (item.length > 0)
            kept.push(item);
    }
    return kept;
}

function _layoutSelect(line) {
    var m = _SELECT_LINE.exec(line);
    if (m === null)
        return line;
    var items = _splitCols(m[2].trim());
    if (items.length === 0)
        return m[1];
    if (items.length === 1)
        return m[1] + " " + items[0];
    var out = [m[1]];
    for (var i = 0; i < items.length; ++i)
        out.push("  " + items[i] + (i < items.length - 1 ? "," : ""));
    return out.join("\n");
}

// The formatted text; `driver` (a Qt driver key, optional) names the dialect
// whose quoting and comment forms are protected. Blank input comes back as it
// is.
function format(sql, driver) {
    if (sql === undefined || sql === null)
        return "";
    var text = String(sql);
    if (_BLANK.test(text))
        return text;

    // Protection: each protected piece stands as U+0001, its index, U+0001. A
    // U+0001 of the input's code is protected too, so that the placeholders
    // are the only ones left.
    var tokens = [];
    var lineComment = [];
    var parts = [];
    var last = 0;
    function protect(piece, isLine) {
        parts.push(_MARK + tokens.length + _MARK);
        tokens.push(piece);
        lineComment.push(isLine);
    }
    function code(until) {
        var slice = text.substring(last, until);
        if (slice.indexOf(_MARK) < 0) {
            parts.push(slice);
            return;
        }
        var bits = slice.split(_MARK);
        for (var b = 0; b < bits.length; ++b) {
            if (b > 0)
                protect(_MARK, false);
            parts.push(bits[b]);
        }
    }
    SqlLex.scan(text, _protection(driver), function (kind, start, end) {
        code(start);
        protect(text.substring(start, end), kind === SqlLex.LINE);
        last = end;
    });
    code(text.length);

    // White space: trimmed, every run one blank.
    var t = parts.join("").replace(_SPACE_RUN, " ").replace(_EDGE_SPACE, "");

    // Clause breaks: a line feed before each keyword, none at the very start.
    t = t.replace(_CLAUSE_RE, "\n$&");
    if (t.charAt(0) === "\n")
        t = t.substring(1);

    // SELECT lists, one item per line.
    var lines = t.split("\n");
    for (var i = 0; i < lines.length; ++i)
        lines[i] = _layoutSelect(lines[i]);
    t = lines.join("\n");

    // A line comment ends its line: what followed it starts the next one.
    t = t.replace(_COMMENT_THEN_TEXT, function (whole, index) {
        return lineComment[+index] ? _MARK + index + _MARK + "\n" : whole;
    });

    // Restore every piece exactly as it was typed.
    return t.replace(_PLACEHOLDER, function (whole, index) {
        return tokens[+index];
    });
}
