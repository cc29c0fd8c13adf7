.pragma library
.import "format.js" as Fmt

// Query parameters: named ":name" and positional "$1" placeholders in the code
// of a text, found and filled in by one left-to-right scanner, so that what the
// dialog asks for is exactly what filling in replaces.
//
// Regions that are not code, read the way the connection's server reads them
// (a Qt driver key names the dialect):
//   every dialect   '…' literals with '' doubling, "--" line comments, /*…*/
//                   block comments;
//   "QPSQL"         backslash escapes only in E'…', "…" names, nested block
//                   comments, a carriage return also ends a "--" comment;
//   "QSQLITE"       no backslash escapes, "…", `…` and […] names;
//   "QMYSQL", "QMARIADB"  backslash escapes in '…' and in "…" strings,
//                   `…` names, "#" comments, "--" only before a blank, a
//                   control character or the end;
//   "QOCI", "QIBASE", "QODBC"  no backslash escapes, "…" names;
//   any other key   backslash escapes in '…', "…" and `…` names.
// A backslash escape takes the next character with it. A quote never closed
// opens nothing and stays code; a block comment never closed stays code.
// Dollar-quoted bodies are code (a "$1" in a function body is a parameter).
// ":id::int" reads as the parameter id followed by a cast; "id::int" holds
// none.

// A dialect: which regions its server knows.
function _dialect(o) {
    return {
        quoteEscapes: !!o.quoteEscapes,
        doubleEscapes: !!o.doubleEscapes,
        doubleString: !!o.doubleString,
        eStrings: !!o.eStrings,
        backticks: !!o.backticks,
        brackets: !!o.brackets,
        hash: !!o.hash,
        mysqlDash: !!o.mysqlDash,
        crEndsLine: !!o.crEndsLine,
        nested: !!o.nested
    };
}

var _STANDARD = _dialect({});
var _dialects = {
    "QPSQL": _dialect({ eStrings: true, nested: true, crEndsLine: true }),
    "QSQLITE": _dialect({ backticks: true, brackets: true }),
    "QMYSQL": _dialect({ quoteEscapes: true, doubleEscapes: true, doubleString: true, backticks: true,
                         hash: true, mysqlDash: true }),
    "QOCI": _STANDARD,
    "QIBASE": _STANDARD,
    "QODBC": _STANDARD
};
_dialects["QMARIADB"] = _dialects["QMYSQL"];
var _DEFAULT = _dialect({ quoteEscapes: true, backticks: true });

function _dialectOf(driver) {
    return typeof driver === "string" && Object.prototype.hasOwnProperty.call(_dialects, driver)
        ? _dialects[driver] : _DEFAULT;
}

function _text(sql) {
    return sql === undefined || sql === null ? "" : String(sql);
}

function _isIdentPart(c) {
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || (c >= 48 && c <= 57) || c === 95 || c === 36 || c >= 0x80;
}

function _isNameStart(c) {
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || c === 95;
}

function _isDigit(c) {
    return c >= 48 && c <= 57;
}

// The end of the line comment whose text goes on at `from`.
function _lineEnd(s, from, cr) {
    var n = s.length;
    var k = from;
    while (k < n) {
        var c = s.charCodeAt(k);
        if (c === 10 || (cr && c === 13))
            break;
        ++k;
    }
    return k;
}

// Reads `text` once from left to right: `visit(kind, start, end)` for each
// region ("literal", "name", "line", "block") and each placeholder
// ("placeholder"); everything between is code. A region that nothing closes
// is code: the scan goes on right after its opening character. Every search
// that such a region starts is remembered in `cache` (the formatter's
// scanners keep it), so the scan stays linear in the text.
function _scan(text, d, visit) {
    var n = text.length;
    var cache = {};
    var escapeAny = 1;
    var escapeNone = 0;
    var last = 0; // the end of the last region or placeholder
    var i = 0;
    while (i < n) {
        var c = text.charCodeAt(i);
        var end = -1;
        var kind = "";
        if ((c === 69 || c === 101) && d.eStrings && text.charCodeAt(i + 1) === 39
                && !(i > last && _isIdentPart(text.charCodeAt(i - 1)))) {
            // E'…': only where the E begins a token (right after "$1" it does).
            end = Fmt._quotedEnd(text, i + 1, "'", escapeAny, cache);
            kind = "literal";
        } else if (c === 39) {
            end = Fmt._quotedEnd(text, i, "'", d.quoteEscapes ? escapeAny : escapeNone, cache);
            kind = "literal";
        } else if (c === 34) {
            end = Fmt._quotedEnd(text, i, "\"", d.doubleEscapes ? escapeAny : escapeNone, cache);
            kind = d.doubleString ? "literal" : "name";
        } else if (c === 96 && d.backticks) {
            end = Fmt._quotedEnd(text, i, "`", escapeNone, cache);
            kind = "name";
        } else if (c === 91 && d.brackets) {
            var close = Fmt._nextOf(text, "]", i + 1, cache);
            end = close < 0 ? -1 : close + 1;
            kind = "name";
        } else if (c === 35 && d.hash) {
            end = _lineEnd(text, i + 1, false);
            kind = "line";
        } else if (c === 45 && text.charCodeAt(i + 1) === 45) {
            var after = i + 2 < n ? text.charCodeAt(i + 2) : -1;
            if (!d.mysqlDash || after <= 32) {
                end = _lineEnd(text, i + 2, d.crEndsLine);
                kind = "line";
            }
        } else if (c === 47 && text.charCodeAt(i + 1) === 42) {
            end = Fmt._blockEnd(text, i, d.nested, cache, -1);
            kind = "block";
        } else if (c === 58) {
            // A run of colons and a name: a parameter after a single colon
            // only ("::" is a cast).
            var k = i;
            while (k < n && text.charCodeAt(k) === 58)
                ++k;
            if (k < n && _isNameStart(text.charCodeAt(k))) {
                var e = k + 1;
                while (e < n && (_isNameStart(text.charCodeAt(e)) || _isDigit(text.charCodeAt(e))))
                    ++e;
                visit("placeholder", i, e, text.substring(i, e));
                i = e;
                last = e;
            } else {
                i = k;
            }
            continue;
        } else if (c === 36 && _isDigit(text.charCodeAt(i + 1))) {
            var j = i + 2;
            while (j < n && _isDigit(text.charCodeAt(j)))
                ++j;
            visit("placeholder", i, j, text.substring(i, j));
            i = j;
            last = j;
            continue;
        }
        if (end < 0) {
            ++i;
            continue;
        }
        visit(kind, i, end);
        i = end;
        last = end;
    }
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
// every block comment replaced by one blank; quoted names stay.
function stripNonCode(sql, driver) {
    var text = _text(sql);
    var out = [];
    var last = 0;
    _scan(text, _dialectOf(driver), function (kind, start, end) {
        if (kind === "placeholder" || kind === "name")
            return;
        out.push(text.substring(last, start), kind === "literal" ? "''" : kind === "block" ? " " : "");
        last = end;
    });
    out.push(text.substring(last));
    return out.join("");
}

// The parameters of a text: [{name, positional}]. Named ones, each once in
// order of first appearance, when there are any; otherwise the positional
// ones, each once, by number.
function extractParams(sql, driver) {
    var named = [];
    var positional = [];
    var seen = {};
    _scan(_text(sql), _dialectOf(driver), function (kind, start, end, placeholder) {
        if (kind !== "placeholder")
            return;
        var key = _key(placeholder);
        if (key === "" || seen[key] === true)
            return;
        seen[key] = true;
        if (key.charCodeAt(0) === 110) // "n"
            named.push({ name: key.substring(1), positional: false });
        else
            positional.push({ name: key.substring(1), positional: true });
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

// A quoted literal of `value`: where the dialect reads backslash escapes in
// '…', a backslash is doubled so that it stays a backslash and cannot take
// the closing quote.
function _quote(value, driver) {
    var v = value;
    if (_dialectOf(driver).quoteEscapes)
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
// empty). Literals, names and comments are copied as they stand, and
// inserted literals are never read again.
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
    _scan(text, _dialectOf(driver), function (kind, start, end, placeholder) {
        if (kind !== "placeholder")
            return;
        var key = _key(placeholder);
        if (key === "" || wanted[key] !== true)
            return;
        var literal = literals[key];
        if (literal === undefined) {
            literal = coerce(vals[key.substring(1)], driver);
            literals[key] = literal;
        }
        if (start > last)
            prev = text.charAt(start - 1);
        var spaceAfter = _fusesAfter(literal, text.charAt(end));
        var placed = literal;
        if (_fusesBefore(prev, literal)) {
            // After "--" (code to MySQL when no blank follows) a blank would
            // open a comment: a negative number goes in parentheses there.
            placed = prev === "-" && start > last + 1 && text.charAt(start - 2) === "-"
                ? "(" + literal + ")" : " " + literal;
        }
        out.push(text.substring(last, start), placed);
        if (spaceAfter)
            out.push(" ");
        prev = spaceAfter ? " " : literal.charAt(literal.length - 1);
        last = end;
    });
    out.push(text.substring(last));
    return out.join("");
}
