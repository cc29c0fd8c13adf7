.pragma library
.import "sqllex.js" as SqlLex

// Query parameters: named ":name" and positional "$1" placeholders in the code
// of a text, found and filled in by one left-to-right scanner, so that what the
// dialog asks for is exactly what filling in replaces.
//
// Regions: a single quote opens a literal that runs to the quote that closes
// it (a backslash takes the next character other than a line feed with it, ''
// stands for one quote; a quote never closed opens nothing); "--" runs to the
// end of the line; /* runs to the first */ after it (one never closed stays
// code). Everything else is code, quoted identifiers and dollar-quoted bodies
// included. ":id::int" reads as the parameter id followed by a cast; "id::int"
// holds none.

var _regions = SqlLex.config({ quoteEscapes: SqlLex.ESCAPE_NOT_NEWLINE });

// In code: a run of colons and a name (a parameter only after a single colon),
// or "$" and digits.
var _PLACEHOLDER = /(:+)([A-Za-z_][A-Za-z0-9_]*)|\$([0-9]+)/g;

function _positionalName(digits) {
    var k = 0;
    while (k < digits.length - 1 && digits.charAt(k) === "0")
        ++k;
    return digits.substring(k);
}

// Reads `sql` once. visit(kind, start, end, name): kind is a region kind of
// SqlLex, "named" or "positional" (name without ":" or "$", decimal without
// leading zeros).
function _text(sql) {
    return sql === undefined || sql === null ? "" : String(sql);
}

// `text` must be a string (see _text).
function _scan(text, visit) {
    var codeFrom = 0;
    function code(until) {
        if (until <= codeFrom)
            return;
        var slice = text.substring(codeFrom, until);
        _PLACEHOLDER.lastIndex = 0;
        var m;
        while ((m = _PLACEHOLDER.exec(slice)) !== null) {
            var at = codeFrom + m.index;
            if (m[3] !== undefined && m[3] !== "")
                visit("positional", at, at + m[0].length, _positionalName(m[3]));
            else if (m[1].length === 1)
                visit("named", at, at + m[0].length, m[2]);
        }
    }
    SqlLex.scan(text, _regions, function (kind, start, end) {
        code(start);
        visit(kind, start, end, "");
        codeFrom = end;
    });
    code(text.length);
}

// The text with every literal replaced by '', every line comment removed and
// every block comment replaced by one blank.
function stripNonCode(sql) {
    var text = _text(sql);
    var parts = [];
    var last = 0;
    _scan(text, function (kind, start, end) {
        if (kind === "named" || kind === "positional")
            return;
        parts.push(text.substring(last, start));
        if (kind === SqlLex.LITERAL)
            parts.push("''");
        else if (kind === SqlLex.BLOCK)
            parts.push(" ");
        last = end;
    });
    parts.push(text.substring(last));
    return parts.join("");
}

// The parameters of a text: [{name, positional}]. Named ones, each once in
// order of first appearance, when there are any; otherwise the positional
// ones, each once, by number.
function extractParams(sql) {
    var named = [];
    var positional = [];
    var seenNamed = {};
    var seenPositional = {};
    _scan(_text(sql), function (kind, start, end, name) {
        if (kind === "named") {
            if (seenNamed["k" + name] === undefined) {
                seenNamed["k" + name] = true;
                named.push({ name: name, positional: false });
            }
        } else if (kind === "positional" && named.length === 0) {
            if (seenPositional["k" + name] === undefined) {
                seenPositional["k" + name] = true;
                positional.push({ name: name, positional: true });
            }
        }
    });
    if (named.length > 0)
        return named;
    positional.sort(function (a, b) {
        if (a.name.length !== b.name.length)
            return a.name.length - b.name.length;
        return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
    });
    return positional;
}

var _NUMBER = /^-?[0-9]+(?:\.[0-9]+)?$/;
var _BOOLEAN = /^(?:true|false)$/i;
var _NULL = /^null$/i;

function _quote(value, driver) {
    var v = value;
    // MySQL and MariaDB read backslash escapes inside quotes: a backslash is
    // doubled so that it stays a backslash and cannot take the closing quote.
    if (SqlLex.isMysql(driver))
        v = v.split("\\").join("\\\\");
    return "'" + v.split("'").join("''") + "'";
}

// The SQL literal for one field value, written for the driver's dialect.
function coerce(raw, driver) {
    var text = raw === undefined || raw === null ? "" : String(raw);
    var t = text.trim();
    if (t.length === 0)
        return "''";
    if (_NUMBER.test(t))
        return t;
    if (_BOOLEAN.test(t))
        return t.toUpperCase();
    if (_NULL.test(t))
        return "NULL";
    if (t.length >= 2 && t.charAt(0) === "'" && t.charAt(t.length - 1) === "'")
        return _quote(t.substring(1, t.length - 1), driver);
    return _quote(text, driver);
}

function _isWordChar(c) {
    return /^[A-Za-z0-9_]$/.test(c);
}

// Whether `literal` placed between the characters `before` and `after` would
// run into them and be read as part of another token: a quoted literal after a
// word character (a prefix such as E, X or N) or a quote, or before a quote; a
// bare literal after or before a word character, "." or "$"; a negative number
// after "-" (which would start a comment).
function _fusesBefore(before, literal) {
    if (before === "")
        return false;
    if (literal.charAt(0) === "'")
        return _isWordChar(before) || before === "'";
    return _isWordChar(before) || before === "." || before === "$"
        || (before === "-" && literal.charAt(0) === "-");
}

function _fusesAfter(literal, after) {
    if (after === "")
        return false;
    if (literal.charAt(literal.length - 1) === "'")
        return after === "'";
    return _isWordChar(after) || after === "." || after === "$";
}

// The text with every placeholder of `params` in its code replaced by the
// literal of its value (values: name to text; a missing value counts as
// empty). Literals and comments are copied as they stand, and inserted
// literals are never read again.
function fill(sql, params, values, driver) {
    var wanted = {};
    var list = params || [];
    for (var i = 0; i < list.length; ++i)
        wanted[(list[i].positional ? "p" : "n") + list[i].name] = true;
    var vals = values || {};
    var out = [];
    var last = 0;
    var prevChar = "";
    var text = _text(sql);
    _scan(text, function (kind, start, end, name) {
        var key = kind === "named" ? "n" + name : kind === "positional" ? "p" + name : "";
        if (key === "" || wanted[key] !== true)
            return;
        if (start > last) {
            out.push(text.substring(last, start));
            prevChar = text.charAt(start - 1);
        }
        var literal = coerce(vals[name], driver);
        var after = text.charAt(end);
        var spaceAfter = _fusesAfter(literal, after);
        out.push((_fusesBefore(prevChar, literal) ? " " : "") + literal + (spaceAfter ? " " : ""));
        prevChar = spaceAfter ? " " : literal.charAt(literal.length - 1);
        last = end;
    });
    out.push(text.substring(last));
    return out.join("");
}
