.pragma library

// One left-to-right reading of SQL text into code and the regions that are not
// code (string literals, quoted identifiers, comments, dollar-quoted bodies),
// shared by the statement guard, the parameter scanner and the formatter.
//
// A configuration says which forms a dialect knows; `forDriver` gives the one
// the back end's statement splitter uses for a Qt driver key, so that what the
// interface takes for a literal or a comment is what the splitter, and the
// server, take for one:
//   "QPSQL"              E'…' strings with backslash escapes, dollar quotes,
//                        nested block comments, a carriage return also ends a
//                        "--" comment;
//   "QMYSQL", "QMARIADB" backslash escapes in '…' and "…", backtick
//                        identifiers, "#" comments, and "--" starts a comment
//                        only before a blank, a control character or the end;
//   any other key        neither.
// Every dialect knows '…' literals with '' doubling, "…" identifiers with ""
// doubling, "--" line comments and /*…*/ block comments.
//
// The scan jumps from one character that can open a region to the next with a
// native regular expression, so long texts cost little script time.

// Region kinds reported by `scan`.
var LITERAL = "literal";    // '…'
var QUOTED = "quoted";      // "…"
var BACKTICK = "backtick";  // `…`
var BRACKET = "bracket";    // […]
var LINE = "line";          // "--" or "#" up to, not including, the line end
var BLOCK = "block";        // /*…*/
var DOLLAR = "dollar";      // $tag$…$tag$

// Backslash handling inside '…'.
var ESCAPE_NONE = 0;        // a backslash is an ordinary character
var ESCAPE_ANY = 1;         // a backslash takes the next character with it
var ESCAPE_NOT_NEWLINE = 2; // ... unless that character is a line feed

// Builds a configuration. Options (all optional):
//   quoteEscapes      ESCAPE_* for '…'
//   eStrings          E'…' takes backslash escapes (PostgreSQL)
//   doubleQuoted      "…" is a region; doubleEscapes: with backslash escapes
//   backtick, brackets, hash
//   mysqlDash         "--" needs a blank, a control character or the end after it
//   crEndsLine        a carriage return also ends a line comment
//   nested            block comments nest
//   dollar            dollar-quoted bodies
//   unclosedBlock     "end": an unclosed /* runs to the end; otherwise it is code
// An unclosed quote is code in every configuration: it opens nothing.
function config(opts) {
    var c = {
        quoteEscapes: opts.quoteEscapes || ESCAPE_NONE,
        eStrings: !!opts.eStrings,
        doubleQuoted: !!opts.doubleQuoted,
        doubleEscapes: !!opts.doubleEscapes,
        backtick: !!opts.backtick,
        brackets: !!opts.brackets,
        hash: !!opts.hash,
        mysqlDash: !!opts.mysqlDash,
        crEndsLine: !!opts.crEndsLine,
        nested: !!opts.nested,
        dollar: !!opts.dollar,
        unclosedBlockToEnd: opts.unclosedBlock === "end"
    };
    var chars = "'\\-\\/";
    if (c.doubleQuoted)
        chars += "\"";
    if (c.backtick)
        chars += "`";
    if (c.brackets)
        chars += "\\[";
    if (c.hash)
        chars += "#";
    if (c.dollar)
        chars += "$";
    c.special = new RegExp("[" + chars + "]", "g");
    return c;
}

function isPostgres(driver) {
    return driver === "QPSQL";
}

function isMysql(driver) {
    return driver === "QMYSQL" || driver === "QMARIADB";
}

// The options of the back end's splitter for a driver key, for callers that add
// options of their own before calling `config`.
function driverOptions(driver) {
    if (isPostgres(driver))
        return { eStrings: true, doubleQuoted: true, crEndsLine: true, nested: true, dollar: true,
                 unclosedBlock: "end" };
    if (isMysql(driver))
        return { quoteEscapes: ESCAPE_ANY, doubleQuoted: true, doubleEscapes: true, backtick: true,
                 hash: true, mysqlDash: true, unclosedBlock: "end" };
    return { doubleQuoted: true, unclosedBlock: "end" };
}

var _byDriver = {};

function forDriver(driver) {
    var key = isPostgres(driver) || isMysql(driver) ? driver : "";
    var c = _byDriver[key];
    if (c === undefined) {
        c = config(driverOptions(key));
        _byDriver[key] = c;
    }
    return c;
}

function _isIdentStart(code) {
    return (code >= 97 && code <= 122) || (code >= 65 && code <= 90) || code === 95 || code >= 0x80;
}

function _isIdentPart(code) {
    return _isIdentStart(code) || (code >= 48 && code <= 57) || code === 36;
}

// Whether the character before `pos` belongs to an unquoted word that began at
// or after `floor` (the end of the previous region): a word starts with a
// letter, "_" or a non-ASCII character and goes on with those, digits and "$".
function _inWordBefore(s, pos, floor) {
    var k = pos - 1;
    var started = false;
    while (k >= floor && _isIdentPart(s.charCodeAt(k))) {
        if (_isIdentStart(s.charCodeAt(k)))
            started = true;
        --k;
    }
    return started;
}

var _SQ = /'/g;
var _SQ_ESC = /[\\']/g;
var _DQ = /"/g;
var _DQ_ESC = /[\\"]/g;
var _BT = /`/g;
var _BLOCK_MARKS = /\*\/|\/\*/g;

// The index just past the quoted text opened at `start`, or -1 when nothing
// closes it. A doubled quote character stays inside.
function _quotedEnd(s, start, quote, re, escapes) {
    var k = start + 1;
    for (;;) {
        re.lastIndex = k;
        var m = re.exec(s);
        if (m === null)
            return -1;
        var p = m.index;
        if (s.charCodeAt(p) === 92) {
            k = escapes === ESCAPE_NOT_NEWLINE && s.charCodeAt(p + 1) === 10 ? p + 1 : p + 2;
            if (k > s.length)
                return -1;
            continue;
        }
        if (s.charCodeAt(p + 1) === quote) {
            k = p + 2;
            continue;
        }
        return p + 1;
    }
}

function _lineEnd(s, from, cr) {
    var nl = s.indexOf("\n", from);
    if (cr) {
        var r = s.indexOf("\r", from);
        if (r >= 0 && (nl < 0 || r < nl))
            nl = r;
    }
    return nl < 0 ? s.length : nl;
}

function _blockEnd(s, start, nested) {
    if (!nested) {
        var close = s.indexOf("*/", start + 2);
        return close < 0 ? -1 : close + 2;
    }
    var depth = 1;
    _BLOCK_MARKS.lastIndex = start + 2;
    for (;;) {
        var m = _BLOCK_MARKS.exec(s);
        if (m === null)
            return -1;
        if (m[0] === "*/") {
            if (--depth === 0)
                return m.index + 2;
        } else {
            ++depth;
        }
    }
}

// The length of the dollar-quote tag at `pos` ("$$" 2, "$body$" 6), or 0.
function dollarTagLength(s, pos) {
    var n = s.length;
    var j = pos + 1;
    if (j < n) {
        var first = s.charCodeAt(j);
        if (first >= 48 && first <= 57)
            return 0;
    }
    while (j < n) {
        var code = s.charCodeAt(j);
        if ((code >= 97 && code <= 122) || (code >= 65 && code <= 90) || (code >= 48 && code <= 57)
                || code === 95 || code >= 0x80)
            ++j;
        else
            break;
    }
    return j < n && s.charCodeAt(j) === 36 ? j - pos + 1 : 0;
}

// Reads `sql` once and calls visit(kind, start, end) for every region that is
// not code, in order; everything between them is code.
function scan(sql, cfg, visit) {
    var n = sql.length;
    var re = cfg.special;
    var i = 0;
    var lastEnd = 0;
    while (i < n) {
        re.lastIndex = i;
        var m = re.exec(sql);
        if (m === null)
            break;
        var j = m.index;
        var c = sql.charCodeAt(j);
        var end = -1;
        var kind = "";
        if (c === 39) {
            var escapes = cfg.quoteEscapes;
            if (cfg.eStrings && escapes === ESCAPE_NONE && j > lastEnd) {
                var e = sql.charCodeAt(j - 1);
                if ((e === 69 || e === 101) && !_inWordBefore(sql, j - 1, lastEnd))
                    escapes = ESCAPE_ANY;
            }
            end = _quotedEnd(sql, j, 39, escapes === ESCAPE_NONE ? _SQ : _SQ_ESC, escapes);
            kind = LITERAL;
        } else if (c === 34) {
            end = _quotedEnd(sql, j, 34, cfg.doubleEscapes ? _DQ_ESC : _DQ,
                             cfg.doubleEscapes ? ESCAPE_ANY : ESCAPE_NONE);
            kind = QUOTED;
        } else if (c === 96) {
            end = _quotedEnd(sql, j, 96, _BT, ESCAPE_NONE);
            kind = BACKTICK;
        } else if (c === 91) {
            var close = sql.indexOf("]", j + 1);
            end = close < 0 ? -1 : close + 1;
            kind = BRACKET;
        } else if (c === 45) {
            if (sql.charCodeAt(j + 1) === 45
                    && (!cfg.mysqlDash || j + 2 >= n || sql.charCodeAt(j + 2) <= 32)) {
                end = _lineEnd(sql, j + 2, cfg.crEndsLine);
                kind = LINE;
            }
        } else if (c === 35) {
            end = _lineEnd(sql, j + 1, cfg.crEndsLine);
            kind = LINE;
        } else if (c === 47) {
            if (sql.charCodeAt(j + 1) === 42) {
                end = _blockEnd(sql, j, cfg.nested);
                if (end < 0 && cfg.unclosedBlockToEnd)
                    end = n;
                kind = BLOCK;
            }
        } else if (c === 36) {
            if (!_inWordBefore(sql, j, lastEnd)) {
                var tag = dollarTagLength(sql, j);
                if (tag > 0) {
                    var closeTag = sql.indexOf(sql.substr(j, tag), j + tag);
                    end = closeTag < 0 ? n : closeTag + tag;
                    kind = DOLLAR;
                }
            }
        }
        if (end < 0) {
            i = j + 1;
            continue;
        }
        visit(kind, j, end);
        i = end;
        lastEnd = end;
    }
}

// The code of `sql` with every region replaced by one blank, so that words on
// either side of a region stay apart.
function codeOnly(sql, cfg) {
    var parts = [];
    var last = 0;
    scan(sql, cfg, function (kind, start, end) {
        parts.push(sql.substring(last, start));
        parts.push(" ");
        last = end;
    });
    parts.push(sql.substring(last));
    return parts.join("");
}
