.pragma library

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

// The scanner: one pattern for the regions, tried from left to right, and the
// placeholder pattern for the code between them. Finding, filling and
// stripping all read a text through these two, so they always agree. Each
// region form is written so that the engine has only one way to match it (no
// nested repetition over the same characters), which keeps long texts linear:
//   a literal: a run of characters other than quote and backslash, then any
//     number of (escape or doubled quote, run), then a closing quote that no
//     quote follows (that would be a doubled one); a backslash before a line
//     feed takes nothing;
//   "--" to the line end; "/*" to the first "*/".
var _REGION = "'[^'\\\\]*(?:(?:\\\\[^\\n]|\\\\(?=\\n)|'')[^'\\\\]*)*'(?!')"
              + "|--[^\\n]*"
              + "|\\/\\*[^*]*\\*+(?:[^\\/*][^*]*\\*+)*\\/";
var _REGIONS = new RegExp(_REGION, "g");
var _SPLIT_REGIONS = new RegExp("(" + _REGION + ")");
// A run of colons and a name (a parameter only after a single colon: "::" is
// a cast), or "$" and digits.
var _PLACEHOLDER = ":+[A-Za-z_][A-Za-z0-9_]*|\\$[0-9]+";
var _PLACEHOLDERS = new RegExp(_PLACEHOLDER, "g");
// Regions and placeholders in one reading; group 1 is a placeholder.
var _READ = new RegExp(_REGION + "|(" + _PLACEHOLDER + ")", "g");

function _text(sql) {
    return sql === undefined || sql === null ? "" : String(sql);
}

// "n" and the name, or "p" and the number without leading zeros, for a text
// that the placeholder pattern matched; "" for a cast.
function _key(placeholder) {
    if (placeholder.charCodeAt(0) === 58) // ":"
        return placeholder.charCodeAt(1) === 58 ? "" : "n" + placeholder.substring(1);
    var k = 1;
    while (k < placeholder.length - 1 && placeholder.charCodeAt(k) === 48)
        ++k;
    return "p" + placeholder.substring(k);
}

// The text with every literal replaced by '', every line comment removed and
// every block comment replaced by one blank.
function stripNonCode(sql) {
    var parts = _text(sql).split(_SPLIT_REGIONS);
    for (var i = 1; i < parts.length; i += 2) {
        var c = parts[i].charCodeAt(0);
        parts[i] = c === 39 ? "''" : c === 45 ? "" : " ";
    }
    return parts.join("");
}

// The parameters of a text: [{name, positional}]. Named ones, each once in
// order of first appearance, when there are any; otherwise the positional
// ones, each once, by number.
function extractParams(sql) {
    var found = _text(sql).replace(_REGIONS, " ").match(_PLACEHOLDERS);
    var named = [];
    var positional = [];
    if (found === null)
        return named;
    var seenText = {};
    var seen = {};
    for (var i = 0; i < found.length; ++i) {
        var f = found[i];
        if (seenText[f] === true)
            continue;
        seenText[f] = true;
        var key = _key(f);
        if (key === "" || seen[key] === true)
            continue;
        seen[key] = true;
        if (key.charCodeAt(0) === 110) // "n"
            named.push({ name: key.substring(1), positional: false });
        else if (named.length === 0)
            positional.push({ name: key.substring(1), positional: true });
    }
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
    if (driver === "QMYSQL" || driver === "QMARIADB")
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

function _isWordCode(c) {
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || (c >= 48 && c <= 57) || c === 95;
}

// Whether `literal` placed after the character `before` (or before `after`)
// would run into it and be read as part of another token: a quoted literal
// after a word character (a prefix such as E, X or N) or a quote, or before a
// quote; a bare literal after or before a word character, "." or "$"; a
// negative number after "-" (which would start a comment).
function _fusesBefore(before, literal) {
    if (before === "")
        return false;
    var b = before.charCodeAt(0);
    if (literal.charCodeAt(0) === 39)
        return _isWordCode(b) || b === 39;
    return _isWordCode(b) || b === 46 || b === 36 || (b === 45 && literal.charCodeAt(0) === 45);
}

function _fusesAfter(literal, after) {
    if (after === "")
        return false;
    var a = after.charCodeAt(0);
    if (literal.charCodeAt(literal.length - 1) === 39)
        return a === 39;
    return _isWordCode(a) || a === 46 || a === 36;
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
    var literals = {};
    var text = _text(sql);
    var out = [];
    var last = 0;
    var prev = "";
    _READ.lastIndex = 0;
    var m;
    while ((m = _READ.exec(text)) !== null) {
        if (m[1] === undefined)
            continue; // a region: copied as it stands
        var key = _key(m[1]);
        if (key === "" || wanted[key] !== true)
            continue;
        var literal = literals[key];
        if (literal === undefined) {
            literal = coerce(vals[key.substring(1)], driver);
            literals[key] = literal;
        }
        var start = m.index;
        if (start > last)
            prev = text.charAt(start - 1);
        var end = _READ.lastIndex;
        var spaceAfter = _fusesAfter(literal, text.charAt(end));
        out.push(text.substring(last, start), _fusesBefore(prev, literal) ? " " + literal : literal);
        if (spaceAfter)
            out.push(" ");
        prev = spaceAfter ? " " : literal.charAt(literal.length - 1);
        last = end;
    }
    out.push(text.substring(last));
    return out.join("");
}
