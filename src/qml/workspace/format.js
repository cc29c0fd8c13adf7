.pragma library

// The SQL formatter: every major clause starts a line and a SELECT list is
// written one item per line. Only white space, line breaks and the commas
// between SELECT items change; letter case, word order and every protected
// piece (string literals, quoted identifiers, comments, and the dialect's own
// quoting forms) come back exactly as typed. Formatting never turns code into
// comment and never changes a literal.

// The protected pieces are found by one left-to-right reading of the text into
// code and the regions that are not code (string literals, quoted identifiers,
// comments, dollar-quoted bodies), with the forms the back end's statement
// splitter knows for the driver, so that what the formatter takes for a literal
// or a comment is what the splitter, and the server, take for one:
//   "QPSQL"              E'…' strings with backslash escapes, dollar quotes,
//                        nested block comments, a carriage return also ends a
//                        "--" comment;
//   "QMYSQL", "QMARIADB" backslash escapes in '…' and "…", backtick
//                        identifiers, "#" comments, and "--" starts a comment
//                        only before a blank, a control character or the end;
//   any other key        neither.
// Every dialect knows '…' literals with '' doubling, "…" identifiers with ""
// doubling, "--" line comments and /*…*/ block comments; the formatter also
// protects backtick identifiers everywhere but on PostgreSQL, which has none,
// and SQLite's [bracketed] names.

// A placeholder of a protected piece.
var _MARK = "\u0001";

// Backslash handling inside quotes.
var _ESCAPE_NONE = 0; // a backslash is an ordinary character
var _ESCAPE_ANY = 1;  // a backslash takes the next character with it

// What a dialect protects. Searched for with indexOf: the scan keeps the next
// position of each opener and looks again only once it has passed it.
function _dialect(opts) {
    var d = {
        quoteEscapes: opts.quoteEscapes ? _ESCAPE_ANY : _ESCAPE_NONE,
        eStrings: !!opts.eStrings,       // E'…' takes backslash escapes
        doubleEscapes: !!opts.doubleEscapes,
        hash: !!opts.hash,               // "#" line comments
        mysqlDash: !!opts.mysqlDash,     // "--" needs a blank, a control character or the end
        crEndsLine: !!opts.crEndsLine,   // a carriage return also ends a line comment
        nested: !!opts.nested,           // block comments nest
        dollar: !!opts.dollar            // dollar-quoted bodies
    };
    d.openers = ["'", "--", "/*", "\""];
    if (!opts.noBackticks)
        d.openers.push("`");
    if (opts.brackets)
        d.openers.push("[");
    if (d.hash)
        d.openers.push("#");
    if (d.dollar)
        d.openers.push("$");
    return d;
}

var _dialects = {
    "QPSQL": _dialect({ eStrings: true, crEndsLine: true, nested: true, dollar: true, noBackticks: true }),
    "QMYSQL": _dialect({ quoteEscapes: true, doubleEscapes: true, hash: true, mysqlDash: true }),
    "QSQLITE": _dialect({ brackets: true }),
    "": _dialect({})
};
_dialects["QMARIADB"] = _dialects["QMYSQL"];

function _isIdentStart(code) {
    return (code >= 97 && code <= 122) || (code >= 65 && code <= 90) || code === 95 || code >= 0x80;
}

function _isIdentPart(code) {
    return _isIdentStart(code) || (code >= 48 && code <= 57) || code === 36;
}

// The next position at or after `from` of `needle` (-1 for none),
// remembered in `cache` (an object of the running scan) so that each needle
// is searched for once per stretch of text however many regions ask. What is
// remembered holds only from where its search began: after a quote that
// nothing closes the scan goes back to just past it, before needles that
// quote's search already passed.
function _nextOf(s, needle, from, cache) {
    var hit = cache[needle];
    if (hit !== undefined && from >= hit.from && (hit.at < 0 || hit.at >= from))
        return hit.at;
    var at = s.indexOf(needle, from);
    cache[needle] = { from: from, at: at };
    return at;
}

// The index just past the quoted text opened at `start`, or -1 when nothing
// closes it. A doubled quote character stays inside.
//
// A scan that finds no close is remembered in `cache` by the places it
// stood at inside the quote: a later quote that the scan passed as escaped
// or as the second of a pair starts its own scan at one of those places, in
// the same state, so it cannot close either and is answered at once. (The
// first of a pair closes at the end of its run of quotes.) So a text full of
// \' after a quote nothing closes is read once, not once per quote.
function _quotedEnd(s, start, quote, escapes, cache) {
    var key = "open" + quote + escapes;
    var open = cache[key];
    if (open === undefined) {
        open = {};
        cache[key] = open;
    }
    var passed = [];
    var k = start + 1;
    for (;;) {
        if (open[k] === true) {
            _remember(open, passed);
            return -1;
        }
        passed.push(k);
        var q = s.indexOf(quote, k);
        if (q < 0) {
            _remember(open, passed);
            return -1;
        }
        if (escapes !== _ESCAPE_NONE) {
            var b = _nextOf(s, "\\", k, cache);
            if (b >= 0 && b < q) {
                k = b + 2;
                if (k > s.length) {
                    _remember(open, passed);
                    return -1;
                }
                continue;
            }
        }
        if (s.charAt(q + 1) === quote) {
            k = q + 2;
            continue;
        }
        return q + 1;
    }
}

function _remember(open, places) {
    for (var i = 0; i < places.length; ++i)
        open[places[i]] = true;
}

function _lineEnd(s, from, cr, cache) {
    var nl = s.indexOf("\n", from);
    if (cr) {
        var r = _nextOf(s, "\r", from, cache);
        if (r >= 0 && (nl < 0 || r < nl))
            nl = r;
    }
    return nl < 0 ? s.length : nl;
}

var _BLOCK_MARKS = /\*\/|\/\*/g;

// The index just past the block comment opened at `start`; an unclosed one
// runs to the end, as the servers read it, or gives `open` when that is set.
//
// A nested scan pairs every "/*" it meets with its "*/" as brackets pair,
// and remembers in `cache` where each of them closes, or that it never
// does: a comment opened later inside one that stays open is answered from
// that, so many "/*" that nothing closes are read once.
function _blockEnd(s, start, nested, cache, open) {
    var none = open === undefined ? s.length : open;
    if (!nested) {
        var close = _nextOf(s, "*/", start + 2, cache);
        return close < 0 ? none : close + 2;
    }
    var ends = cache.nestedEnds;
    if (ends === undefined) {
        ends = {};
        cache.nestedEnds = ends;
    }
    var known = ends[start];
    if (known === undefined) {
        var stack = [start];
        _BLOCK_MARKS.lastIndex = start + 2;
        while (stack.length > 0) {
            var m = _BLOCK_MARKS.exec(s);
            if (m === null)
                break;
            if (m[0] === "*/") {
                ends[stack.pop()] = m.index + 2;
            } else if (ends[m.index] !== undefined) {
                // Read before: go on past its end, or stop where it stays open.
                if (ends[m.index] < 0)
                    break;
                _BLOCK_MARKS.lastIndex = ends[m.index];
            } else {
                stack.push(m.index);
            }
        }
        for (var i = 0; i < stack.length; ++i)
            ends[stack[i]] = -1;
        known = ends[start];
    }
    return known < 0 ? none : known;
}

// The length of the dollar-quote tag at `pos` ("$$" 2, "$body$" 6), or 0.
function _dollarTagLength(s, pos) {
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

// Reads `sql` once from left to right and sets the protected pieces aside:
// {text, tokens, lineComment}. In `text` each piece stands as one U+0001, in
// order, and `tokens` holds the pieces in that order; `lineComment[i]` tells
// whether piece i is a line comment. A U+0001 of the input's code is set aside
// as a piece of its own, so every U+0001 left in the text is a placeholder.
// An unclosed quote opens nothing.
function _protect(sql, d) {
    var n = sql.length;
    var openers = d.openers;
    var count = openers.length;
    var next = [];
    for (var o = 0; o < count; ++o)
        next.push(-1);
    var cache = {};
    var codes = [];
    var tokens = [];
    var lineComment = [];
    var hasMark = sql.indexOf(_MARK) >= 0;
    var i = 0;
    var last = 0;
    // Whether the character before `pos` belongs to an unquoted word that
    // began at or after `floor` (the end of the previous region): a word
    // starts with a letter, "_" or a non-ASCII character and goes on with
    // those, digits and "$". The run that ends at the last position asked
    // about is remembered and extended, so a long word is walked once, however
    // many "$" or quotes it holds.
    var runEnd = -1;
    var runFloor = -1;
    var runStarted = false;
    function inWordBefore(pos, floor) {
        var k;
        var started;
        var code;
        if (runFloor === floor && runEnd >= 0 && runEnd <= pos) {
            k = runEnd;
            started = runStarted;
            while (k < pos) {
                code = sql.charCodeAt(k);
                if (!_isIdentPart(code))
                    break;
                if (_isIdentStart(code))
                    started = true;
                ++k;
            }
            if (k === pos) {
                runEnd = pos;
                runStarted = started;
                return started;
            }
        }
        started = false;
        k = pos - 1;
        while (k >= floor) {
            code = sql.charCodeAt(k);
            if (!_isIdentPart(code))
                break;
            if (_isIdentStart(code))
                started = true;
            --k;
        }
        runEnd = pos;
        runFloor = floor;
        runStarted = started;
        return started;
    }
    while (i < n) {
        // The nearest opener at or after i.
        var j = n;
        var which = -1;
        for (var k = 0; k < count; ++k) {
            var p = next[k];
            if (p < i && p !== -2) {
                p = sql.indexOf(openers[k], i);
                if (p < 0)
                    p = -2;
                next[k] = p;
            }
            if (p >= 0 && p < j) {
                j = p;
                which = k;
            }
        }
        if (which < 0)
            break;
        var opener = openers[which];
        var end = -1;
        var line = false;
        if (opener === "'") {
            var escapes = d.quoteEscapes;
            if (d.eStrings && j > last) {
                var e = sql.charCodeAt(j - 1);
                if ((e === 69 || e === 101) && !inWordBefore(j - 1, last))
                    escapes = _ESCAPE_ANY;
            }
            end = _quotedEnd(sql, j, "'", escapes, cache);
        } else if (opener === "--") {
            if (!d.mysqlDash || j + 2 >= n || sql.charCodeAt(j + 2) <= 32) {
                end = _lineEnd(sql, j + 2, d.crEndsLine, cache);
                line = true;
            }
        } else if (opener === "/*") {
            end = _blockEnd(sql, j, d.nested, cache);
        } else if (opener === "\"") {
            end = _quotedEnd(sql, j, "\"", d.doubleEscapes ? _ESCAPE_ANY : _ESCAPE_NONE, cache);
        } else if (opener === "`") {
            end = _quotedEnd(sql, j, "`", _ESCAPE_NONE, cache);
        } else if (opener === "[") {
            var close = _nextOf(sql, "]", j + 1, cache);
            end = close < 0 ? -1 : close + 1;
        } else if (opener === "#") {
            end = _lineEnd(sql, j + 1, d.crEndsLine, cache);
            line = true;
        } else if (opener === "$" && !inWordBefore(j, last)) {
            var tag = _dollarTagLength(sql, j);
            if (tag > 0) {
                var closeTag = sql.indexOf(sql.substr(j, tag), j + tag);
                end = closeTag < 0 ? n : closeTag + tag;
            }
        }
        if (end < 0) {
            i = j + 1;
            continue;
        }
        _code(sql.substring(last, j), hasMark, codes, tokens, lineComment);
        tokens.push(sql.substring(j, end));
        lineComment.push(line);
        i = end;
        last = end;
    }
    _code(sql.substring(last), hasMark, codes, tokens, lineComment);
    return { text: codes.join(_MARK), tokens: tokens, lineComment: lineComment };
}

// Adds a stretch of code; its own U+0001 characters become pieces.
function _code(code, hasMark, codes, tokens, lineComment) {
    if (!hasMark || code.indexOf(_MARK) < 0) {
        codes.push(code);
        return;
    }
    var bits = code.split(_MARK);
    for (var b = 0; b < bits.length; ++b) {
        if (b > 0) {
            tokens.push(_MARK);
            lineComment.push(false);
        }
        codes.push(bits[b]);
    }
}

// Clause keywords that start a line. Where two could match at one place the
// earlier wins, so the longer entries stand first.
var _CLAUSES = ["SELECT DISTINCT", "SELECT", "FROM", "LEFT OUTER JOIN", "RIGHT OUTER JOIN",
                "FULL OUTER JOIN", "LEFT JOIN", "RIGHT JOIN", "INNER JOIN", "CROSS JOIN", "FULL JOIN",
                "JOIN", "WHERE", "GROUP BY", "ORDER BY", "HAVING", "LIMIT", "OFFSET", "FETCH NEXT",
                "FETCH FIRST", "UNION ALL", "UNION", "INTERSECT ALL", "INTERSECT", "EXCEPT ALL", "EXCEPT",
                "INSERT INTO", "INSERT", "VALUES", "UPDATE", "SET", "DELETE FROM", "DELETE",
                "RETURNING", "WITH", "CREATE TABLE", "CREATE VIEW", "CREATE INDEX", "DROP TABLE",
                "DROP VIEW", "DROP INDEX", "ALTER TABLE"];

// White space is the servers' own: the ASCII blank, tab, line feed, vertical
// tab, form feed and carriage return, the same for finding pieces and for
// collapsing blanks. Any other character (a no-break space, a line
// separator) belongs to a name to the servers and stays as typed.
var _SPACE = "[ \\t\\n\\v\\f\\r]";
// A clause keyword; whether it stands at a word boundary is checked on the
// characters around it (a word goes on with digits, "_", "$" and every
// non-ASCII character, as the servers read names).
var _CLAUSE_RE = new RegExp("(?:" + _CLAUSES.map(function (entry) {
    return entry.split(" ").join(_SPACE + "+");
}).join("|") + ")(?![A-Za-z0-9_$\\u0080-\\uffff])", "gi");

var _SELECT_LINE = new RegExp("^(select(?:" + _SPACE + "+distinct)?)" + _SPACE + "+([^ \\t\\n\\v\\f\\r][\\s\\S]*)$", "i");
var _BLANK = new RegExp("^" + _SPACE + "*$");
var _SPACE_RUN = new RegExp(_SPACE + "+", "g");
var _EDGE_SPACE = /^ | $/g;
var _LEADING = new RegExp("^" + _SPACE + "+");
var _TRAILING = new RegExp(_SPACE + "+$");

function _trim(text) {
    return text.replace(_LEADING, "").replace(_TRAILING, "");
}

// The text with a line feed before each clause keyword that stands on its
// own. None goes where it would end a "--" that the dialect takes for a
// comment only before a blank or a control character (MySQL's "price--OFFSET"
// is code: a line feed after the dashes would make the rest a comment).
//
// The matches are walked with exec and the pieces joined once: the engine's
// replace with a function took time that grew with the square of the text.
function _breakClauses(t, d) {
    var pieces = [];
    var from = 0;
    _CLAUSE_RE.lastIndex = 0;
    var m;
    while ((m = _CLAUSE_RE.exec(t)) !== null) {
        var offset = m.index;
        if (offset > 0 && _isIdentPart(t.charCodeAt(offset - 1)))
            continue;
        if (d.mysqlDash && offset >= 2 && t.charCodeAt(offset - 1) === 45 && t.charCodeAt(offset - 2) === 45)
            continue;
        pieces.push(t.substring(from, offset));
        from = offset;
    }
    pieces.push(t.substring(from));
    return pieces.join("\n");
}

var _COL_MARKS = /[()\[\],]/g;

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
        var item = _trim(items[i]);
        if (item.length > 0)
            kept.push(item);
    }
    return kept;
}

function _layoutSelect(line, d) {
    var first = line.charCodeAt(0);
    if (first !== 83 && first !== 115) // "S", "s"
        return line;
    var m = _SELECT_LINE.exec(line);
    if (m === null)
        return line;
    var items = _splitCols(_trim(m[2]));
    if (items.length === 0)
        return m[1];
    // Dashes that stood before a dropped comma ("a--,") would end the line
    // and read as a comment where "--" needs a blank or a control character
    // after it: such a list keeps its line as typed.
    if (d.mysqlDash && /--$/.test(items[items.length - 1]))
        return line;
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

    // Protection: each protected piece stands as one U+0001.
    var known = typeof driver === "string" && Object.prototype.hasOwnProperty.call(_dialects, driver);
    var dialect = _dialects[known ? driver : ""];
    var protectedText = _protect(text, dialect);
    var tokens = protectedText.tokens;
    var lineComment = protectedText.lineComment;

    // White space: trimmed, every run one blank.
    var t = protectedText.text.replace(_SPACE_RUN, " ").replace(_EDGE_SPACE, "");

    // Clause breaks: a line feed before each keyword, none at the very start.
    t = _breakClauses(t, dialect);
    if (t.charAt(0) === "\n")
        t = t.substring(1);

    // SELECT lists, one item per line.
    var lines = t.split("\n");
    for (var i = 0; i < lines.length; ++i)
        lines[i] = _layoutSelect(lines[i], dialect);
    t = lines.join("\n");

    // Between the placeholders: bits[i + 1] follows piece i. No step above
    // drops or reorders a placeholder; should one ever go missing, the text is
    // given back as it was rather than with a piece lost.
    var bits = t.split(_MARK);
    if (bits.length !== tokens.length + 1)
        return text;

    // A line comment ends its line: what followed it starts the next one.
    for (var c = 0; c < tokens.length; ++c) {
        if (!lineComment[c])
            continue;
        var after = bits[c + 1];
        var spaces = 0;
        while (after.charCodeAt(spaces) === 32)
            ++spaces;
        var followed = spaces < after.length ? after.charCodeAt(spaces) !== 10 : c + 1 < tokens.length;
        if (followed)
            bits[c + 1] = "\n" + after.substring(spaces);
    }

    // Restore every piece exactly as it was typed.
    var out = [bits[0]];
    for (var r = 0; r < tokens.length; ++r)
        out.push(tokens[r], bits[r + 1]);
    return out.join("");
}

// The same library is the workspace's formatting worker (a WorkerScript's
// source): a script of 20,000 lines takes a few hundred milliseconds to
// format, which the window's thread must not wait for. It answers
// {serial, sql, driver} with {serial, text}.
if (typeof WorkerScript !== "undefined") {
    WorkerScript.onMessage = function (request) {
        WorkerScript.sendMessage({ serial: request.serial, text: format(request.sql, request.driver) });
    };
}
