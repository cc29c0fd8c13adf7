.pragma library
.import "format.js" as Fmt

// The statement guard: applies a connection's safety profile to each statement
// of a text before the workspace sends it. It never splits text itself (the
// caller passes what QueryExecutor.splitStatements returns), keeps no state and
// runs nothing.
//
// Every rule that reads a statement's structure (its first word, the options
// and parentheses of an EXPLAIN, the statement an EXPLAIN stands before, the
// words of its code) reads it from the statement's code alone: literals,
// quoted names and comments are lexed away first, so that nothing inside them
// counts as structure. The guard does not know which server a statement goes
// to, so it lexes each statement the way every server may read it (the
// PostgreSQL, SQLite and MySQL/MariaDB rules, with and without backslash
// escapes, and with the executable comments /*!…*/ and /*M!…*/ read as code
// or as comment for every server version that decides between the two) and
// takes the strictest verdict of all readings: a refusal when any reading is
// refused, every confirmation any reading raises.

// Statement openings that read-only mode admits.
var _readOnlyAllowed = ["SELECT", "WITH", "SHOW", "EXPLAIN", "DESCRIBE", "DESC", "PRAGMA", "TABLE",
                        "VALUES", "USE", "SET", "BEGIN", "COMMIT", "ROLLBACK", "START", "END"];
// Words that make a WITH statement a write.
var _writeKeyword = ["INSERT", "UPDATE", "DELETE", "MERGE", "REPLACE", "DROP", "TRUNCATE", "ALTER",
                     "CREATE", "GRANT", "REVOKE"];

var MESSAGE_READ_ONLY = "This connection is in read-only mode. Write operations are not permitted.";
var MESSAGE_DELETE = "You are about to run a DELETE statement. This may permanently remove rows.";
var MESSAGE_DROP = "You are about to DROP a database object. This action cannot be undone.";
var MESSAGE_TRUNCATE = "You are about to TRUNCATE a table. All rows will be permanently deleted.";
var MESSAGE_UPDATE = "This UPDATE has no WHERE clause and will affect every row in the table.";

// The rules below run over a statement's code as one reading gives it: every
// comment is one blank, every literal (quoted or dollar-quoted) is 'L' and its
// number in the reading's list of literal texts, every quoted name is written
// "…" with "" doubling, and an executable comment's body stands as code when
// the reading runs it.
var _NAME = "\"[^\"]*(?:\"\"[^\"]*)*\"";
var _NAMES = new RegExp(_NAME, "g");
var _WRITE_ANYWHERE = new RegExp("\\b(?:" + _writeKeyword.join("|") + ")\\b", "i");
var _DELETE_FROM_START = /^DELETE\s+FROM\b/i;
var _DELETE_FROM_ANYWHERE = /\bDELETE\s+FROM\b/i;
var _DROP_OBJECT = /^DROP\s+(?:TABLE|DATABASE|SCHEMA|VIEW|INDEX)\b/i;
var _WHERE = /\bWHERE\b/i;

// Reads that still write: SELECT … INTO (a new table, a file), PRAGMA x = …,
// and SET of a server-wide variable or of a password.
var _INTO = /\bINTO\b/i;
var _PRAGMA_ASSIGN = /^PRAGMA\b[^(=]*=/i;
var _SET_NAME = "(?:\\w+|" + _NAME + ")";
var _SET_WRITE = new RegExp(
    "^SET\\s+(?:(?:GLOBAL|PERSIST|PERSIST_ONLY|PASSWORD)\\b|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s*\\.)"
    + "|,\\s*(?:(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s+" + _SET_NAME + "|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s*\\.\\s*"
    + _SET_NAME + ")\\s*:?=", "i");

// Words that begin a statement: the statement an EXPLAIN (or DESCRIBE, or
// DESC) stands before begins at the first of them after its options. Without
// one, the text after EXPLAIN is a table name (MySQL's "EXPLAIN t").
var _STATEMENT_WORD = new RegExp("^(?:" + _readOnlyAllowed.concat(_writeKeyword).join("|")
                                 + "|EXECUTE|DECLARE)$", "i");
// The tokens of a reading's code: a quoted name, a literal, a word, or any
// other character but white space.
var _CODE_TOKEN = new RegExp(_NAME + "|'L\\d+'|[A-Za-z0-9_$\\u0080-\\uffff]+|\\S", "g");

// What would take a session out of the server's read-only mode, which a
// read-only run is held in: the settings behind it, a READ WRITE
// transaction mode, a value for SQLite's query_only, a set_config() call.
var _READ_ONLY_SETTING = /\b(?:default_transaction_read_only|transaction_read_only|tx_read_only)\b/i;
var _READ_WRITE = /\bREAD\s+WRITE\b/i;
var _QUERY_ONLY_VALUE = new RegExp(
    "^PRAGMA\\s*(?:(?:\\w+|" + _NAME + "|'L\\d+')\\s*\\.\\s*)?(?:query_only|\"query_only\"|'L(\\d+)')\\s*[(=]", "i");
var _SET_CONFIG_CALL = /\bset_config(?:"\s*|\s*)\(\s*(?:'L(\d+)'\s*(,)?)?/gi;

// A statement whose executable comments name more server versions than this
// is not read version by version: it is refused under read-only, and raises
// every confirmation whose word it holds.
var _MAX_VERSIONS = 8;

function _isWordCode(c) {
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || (c >= 48 && c <= 57) || c === 95;
}

function _isIdentPart(c) {
    return _isWordCode(c) || c === 36 || c >= 0x80;
}

var _admitted = Object.create(null);
// The upper-case form of the words the rules look at, as typed in the usual
// two ways, so that most statements need no case conversion.
var _upper = Object.create(null);
_readOnlyAllowed.concat(_writeKeyword).forEach(function (w) {
    _admitted[w] = _readOnlyAllowed.indexOf(w) >= 0;
    _upper[w] = w;
    _upper[w.toLowerCase()] = w;
});

// The statement's first word in upper case: its leading run of word characters.
function _firstWord(statement) {
    var n = statement.length;
    var k = 0;
    while (k < n && _isWordCode(statement.charCodeAt(k)))
        ++k;
    var word = statement.substring(0, k);
    var upper = _upper[word];
    return upper !== undefined ? upper : word.toUpperCase();
}

var _NON_SPACE = /\S/g;

// The statement without its leading white space and leading comments ("--",
// "#" and /* … */), so that its first real keyword stands at position 0.
function _stripLeadingComments(statement) {
    var s = statement === undefined || statement === null ? "" : String(statement);
    if (_isWordCode(s.charCodeAt(0)))
        return s;
    var i = 0;
    for (;;) {
        _NON_SPACE.lastIndex = i;
        var m = _NON_SPACE.exec(s);
        if (m === null)
            return "";
        i = m.index;
        if (s.startsWith("--", i) || s.charAt(i) === "#") {
            var nl = s.indexOf("\n", i);
            if (nl < 0)
                return "";
            i = nl + 1;
        } else if (s.startsWith("/*", i)) {
            var close = s.indexOf("*/", i + 2);
            if (close < 0)
                return "";
            i = close + 2;
        } else {
            return s.substring(i);
        }
    }
}

// ---- Readings ---------------------------------------------------------------

// How one server may read a statement. Only the features whose characters the
// statement holds are set, so readings that cannot differ on it are one.
//   pg       dollar quotes, E'…' escapes, nested block comments, a carriage
//            return ends a "--" comment, a "$" inside a word is part of it
//   sqlite   backtick and [bracketed] names
//   mysql    "#" comments, "--" only before a blank or control character,
//            backtick names, executable comments
//   quoteEscapes   a backslash escapes inside '…' (MySQL by default;
//            PostgreSQL with standard_conforming_strings off)
//   doubleString   "…" is a string (MySQL without ANSI_QUOTES), with
//            backslash escapes unless noBackslash
//   mariadb  /*M!…*/ runs too
//   version  a versioned executable comment runs when its version is at most
//            this (0: none runs; an unversioned one always runs)
function _reading(has, pg, sqlite, mysql, quoteEscapes, doubleString, mariadb, version) {
    var executable = mysql && has.executable;
    return {
        quoteEscapes: quoteEscapes && has.backslash,
        doubleString: doubleString && has.doubleQuote,
        doubleEscapes: doubleString && quoteEscapes && has.backslash && has.doubleQuote,
        eStrings: pg && has.backslash,
        dollar: pg && has.dollar,
        nested: pg && has.block,
        crEndsLine: pg && has.cr,
        backticks: (sqlite || mysql) && has.backtick,
        brackets: sqlite && has.bracket,
        hash: mysql && has.hash,
        mysqlDash: mysql && has.dash,
        executable: executable,
        mariadb: mysql && mariadb && has.mariadb,
        version: executable ? version : 0
    };
}

// A number that tells readings apart: two readings with the same key read
// every text alike.
function _readingKey(r) {
    return (r.quoteEscapes ? 1 : 0) + (r.doubleString ? 2 : 0) + (r.doubleEscapes ? 4 : 0) + (r.eStrings ? 8 : 0)
        + (r.dollar ? 16 : 0) + (r.nested ? 32 : 0) + (r.crEndsLine ? 64 : 0) + (r.backticks ? 128 : 0)
        + (r.brackets ? 256 : 0) + (r.hash ? 512 : 0) + (r.mysqlDash ? 1024 : 0) + (r.executable ? 2048 : 0)
        + (r.mariadb ? 4096 : 0) + r.version * 8192;
}

var _VERSION = /\/\*M?!(\d+)/g;
var _TIGHT_DASHES = /--[^\x00-\x20]/;
// What opens a literal, a name or a comment in some dialect: a statement
// without any is read the same way by every server.
var _OPENERS = /['"`\[$#\\]|--|\/\*/;

// Every distinct way the servers may read `s`, or null when its executable
// comments name too many versions to read it version by version.
function _readingsOf(s) {
    var has = {
        backslash: s.indexOf("\\") >= 0,
        doubleQuote: s.indexOf("\"") >= 0,
        dollar: s.indexOf("$") >= 0,
        block: false,
        cr: s.indexOf("\r") >= 0,
        backtick: s.indexOf("`") >= 0,
        bracket: s.indexOf("[") >= 0,
        hash: s.indexOf("#") >= 0,
        // MySQL differs on "--" only where no blank or control character follows.
        dash: _TIGHT_DASHES.test(s),
        executable: false,
        mariadb: false
    };
    var opening = s.indexOf("/*");
    // Nesting matters only where one comment opens inside another.
    has.block = opening >= 0 && s.indexOf("/*", opening + 2) >= 0;
    var versions = [0];
    if (opening >= 0) {
        has.mariadb = s.indexOf("/*M!") >= 0;
        has.executable = has.mariadb || s.indexOf("/*!") >= 0;
    }
    if (has.executable) {
        var seen = {};
        _VERSION.lastIndex = 0;
        var m;
        while ((m = _VERSION.exec(s)) !== null) {
            var v = Number(m[1]);
            if (seen[v] !== true) {
                seen[v] = true;
                versions.push(v);
                if (versions.length > _MAX_VERSIONS + 1)
                    return null;
            }
        }
    }
    var list = [];
    var keys = {};
    function add(r) {
        var key = _readingKey(r);
        if (keys[key] !== true) {
            keys[key] = true;
            list.push(r);
        }
    }
    add(_reading(has, true, false, false, false, false, false, 0));
    if (has.backslash)
        add(_reading(has, true, false, false, true, false, false, 0));
    if (has.backtick || has.bracket || has.dollar || has.block || has.backslash || has.cr)
        add(_reading(has, false, true, false, false, false, false, 0));
    if (!(has.backtick || has.hash || has.dash || has.executable || has.backslash || has.doubleQuote || has.dollar
          || has.block || has.cr))
        return list; // MySQL reads it as the others do
    var escapes = has.backslash ? [true, false] : [false];
    var doubles = has.doubleQuote ? [true, false] : [false];
    var flavours = has.mariadb ? [false, true] : [false];
    for (var f = 0; f < flavours.length; ++f) {
        for (var e = 0; e < escapes.length; ++e) {
            for (var q = 0; q < doubles.length; ++q) {
                for (var k = 0; k < versions.length; ++k)
                    add(_reading(has, false, false, true, escapes[e], doubles[q], flavours[f], versions[k]));
            }
        }
    }
    return list;
}

// The index just past the quoted text opened at `start`, or the length of
// the text when nothing closes it (the server then reads it to the end). A
// doubled quote stays inside; with escapes a backslash takes the next
// character with it.
function _quotedEnd(s, start, quote, escapes) {
    var k = start + 1;
    var n = s.length;
    for (;;) {
        var q = s.indexOf(quote, k);
        if (q < 0)
            return n;
        if (escapes) {
            var b = s.indexOf("\\", k);
            if (b >= 0 && b < q) {
                k = b + 2;
                continue;
            }
        }
        if (s.charCodeAt(q + 1) === quote.charCodeAt(0)) {
            k = q + 2;
            continue;
        }
        return q + 1;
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

// Whether the character before `pos` belongs to a word that began at or
// after `floor`.
function _inWordBefore(s, pos, floor) {
    return pos > floor && _isIdentPart(s.charCodeAt(pos - 1));
}

function _dollarTagLength(s, pos) {
    var n = s.length;
    var j = pos + 1;
    if (j < n && s.charCodeAt(j) >= 48 && s.charCodeAt(j) <= 57)
        return 0;
    while (j < n) {
        var c = s.charCodeAt(j);
        if (_isWordCode(c) || c >= 0x80)
            ++j;
        else
            break;
    }
    return j < n && s.charCodeAt(j) === 36 ? j - pos + 1 : 0;
}

var _SPECIAL = /['"`\[$#\-\/*]/g;

// The statement's code as reading `r` gives it: {code, literals}.
// With `stopAt` at 0 or more, the reading may stop at the first place from
// there on where a word has just ended: {complete: false} then, and the code
// is the beginning of the whole code.
function _read(s, r, stopAt) {
    var n = s.length;
    var out = [];
    var literals = [];
    var i = 0;
    var last = 0;      // the end of the last literal, name or comment
    var inBody = false; // inside the body of an executable comment that runs
    var text = null;    // the text of a literal just read
    while (i < n) {
        _SPECIAL.lastIndex = i;
        var m = _SPECIAL.exec(s);
        if (m === null) {
            out.push(s.substring(i));
            break;
        }
        var j = m.index;
        out.push(s.substring(i, j));
        if (stopAt >= 0 && j >= stopAt && m[0] !== "$" && !_isIdentPart(s.charCodeAt(j - 1)))
            return { code: out.join(""), literals: literals, complete: false };
        var c = m[0];
        var next = s.charAt(j + 1);
        var end = -1;
        if (c === "'") {
            var escapes = r.quoteEscapes
                || (r.eStrings && (s.charAt(j - 1) === "E" || s.charAt(j - 1) === "e")
                    && !_inWordBefore(s, j - 1, last));
            end = _quotedEnd(s, j, "'", escapes);
            text = s.substring(j + 1, end - 1);
            if (text.indexOf("''") >= 0)
                text = text.split("''").join("'");
        } else if (c === "\"") {
            end = _quotedEnd(s, j, "\"", r.doubleEscapes);
            if (r.doubleString)
                text = s.substring(j + 1, end - 1);
            else
                out.push(" " + s.substring(j, end) + " ");
        } else if (c === "`" && r.backticks) {
            end = _quotedEnd(s, j, "`", false);
            out.push(" \"" + s.substring(j + 1, end - 1).split("``").join("`").split("\"").join("\"\"") + "\" ");
        } else if (c === "[" && r.brackets) {
            var close = s.indexOf("]", j + 1);
            end = close < 0 ? n : close + 1;
            out.push(" \"" + s.substring(j + 1, end - 1).split("\"").join("\"\"") + "\" ");
        } else if (c === "$" && r.dollar && !_inWordBefore(s, j, last)) {
            var tag = _dollarTagLength(s, j);
            if (tag > 0) {
                var closeTag = s.indexOf(s.substr(j, tag), j + tag);
                end = closeTag < 0 ? n : closeTag + tag;
                text = s.substring(j + tag, closeTag < 0 ? n : closeTag);
            }
        } else if (c === "#" && r.hash) {
            end = _lineEnd(s, j + 1, false);
            out.push(" ");
        } else if (c === "-" && next === "-") {
            if (!r.mysqlDash || j + 2 >= n || s.charCodeAt(j + 2) <= 32) {
                end = _lineEnd(s, j + 2, r.crEndsLine);
                out.push(" ");
            }
        } else if (c === "/" && next === "*") {
            var bang = s.charAt(j + 2) === "!" ? j + 2 : s.startsWith("M!", j + 2) ? j + 3 : -1;
            if (r.executable && bang >= 0 && !inBody) {
                var d = bang + 1;
                while (d < n && s.charCodeAt(d) >= 48 && s.charCodeAt(d) <= 57)
                    ++d;
                var runs = (bang === j + 2 || r.mariadb) && (d === bang + 1 || Number(s.substring(bang + 1, d)) <= r.version);
                if (runs) {
                    inBody = true;
                    end = d;
                } else {
                    end = Fmt._blockEnd(s, j, false, {});
                }
            } else {
                end = Fmt._blockEnd(s, j, r.nested, {});
            }
            out.push(" ");
        } else if (c === "*" && next === "/" && inBody) {
            inBody = false;
            end = j + 2;
            out.push(" ");
        }
        if (text !== null) {
            out.push(" 'L" + literals.length + "' ");
            literals.push(text);
            text = null;
        }
        if (end < 0) {
            out.push(c);
            i = j + 1;
        } else {
            i = end;
            last = end;
        }
    }
    return { code: out.join(""), literals: literals, complete: true };
}

// ---- Rules ------------------------------------------------------------------

// The explained statement of an EXPLAIN (or DESCRIBE, DESC, ANALYZE) in
// `code`: the code from the first statement word after the first word, or
// null.
function _explained(code) {
    _CODE_TOKEN.lastIndex = _firstWord(code).length;
    var m;
    while ((m = _CODE_TOKEN.exec(code)) !== null) {
        if (_isWordCode(m[0].charCodeAt(0)) && _STATEMENT_WORD.test(m[0]))
            return code.substring(m.index);
    }
    return null;
}

// Whether a set_config() call of the code may name a read-only setting: its
// first argument names one, or is not a literal the guard can read (an
// expression could build the name).
function _setConfigOfReadOnly(code, literals) {
    if (!/set_config/i.test(code))
        return false;
    _SET_CONFIG_CALL.lastIndex = 0;
    var call;
    while ((call = _SET_CONFIG_CALL.exec(code)) !== null) {
        if (call[1] === undefined || call[2] === undefined
                || _READ_ONLY_SETTING.test(literals[Number(call[1])]))
            return true;
    }
    return false;
}

// Whether the statement would switch the session's read-only mode off.
function _leavesReadOnly(code, literals, word) {
    if ((word === "SET" || word === "START" || word === "BEGIN") && _READ_WRITE.test(code))
        return true;
    if (word === "SET" && _READ_ONLY_SETTING.test(code))
        return true;
    if (word === "PRAGMA") {
        var q = _QUERY_ONLY_VALUE.exec(code);
        if (q !== null && (q[1] === undefined || /^query_only$/i.test(literals[Number(q[1])])))
            return true;
    }
    return _setConfigOfReadOnly(code, literals);
}

// The rules for one reading of a statement: `code` begins with its first
// word, `raw` is the statement as typed (the WITH and WHERE rules read it
// whole, literals and comments included). True when read-only refuses it;
// confirmation messages go to `confirmations`.
function _judge(code, literals, raw, profile, confirmations) {
    for (;;) {
        var word = _firstWord(code);
        if (word === "EXPLAIN" || word === "DESCRIBE" || word === "DESC") {
            var inner = _explained(code);
            if (inner !== null) {
                code = inner;
                continue;
            }
        }
        // MariaDB's ANALYZE runs the statement it stands before (ANALYZE
        // DELETE FROM t deletes): that statement raises its confirmations;
        // read-only refuses ANALYZE itself. MySQL's ANALYZE TABLE t only
        // reads statistics.
        if (word === "ANALYZE" || word === "ANALYSE") {
            var analyzed = _explained(code);
            if (analyzed !== null && _firstWord(analyzed) !== "TABLE")
                _judge(analyzed, literals, raw, _confirmationsOf(profile), confirmations);
        }
        var bare = code.indexOf("\"") < 0 ? code : code.replace(_NAMES, "\"\"");
        if (profile.readOnly) {
            if (_admitted[word] !== true)
                return true;
            if (word === "WITH" && _WRITE_ANYWHERE.test(raw))
                return true;
            if ((word === "SELECT" || word === "WITH" || word === "TABLE" || word === "VALUES") && _INTO.test(bare))
                return true;
            if (word === "PRAGMA" && _PRAGMA_ASSIGN.test(bare))
                return true;
            if (word === "SET" && _SET_WRITE.test(code))
                return true;
            if (_leavesReadOnly(code, literals, word))
                return true;
        }
        if (profile.confirmDelete && (word === "DELETE" ? _DELETE_FROM_START.test(code)
                                      : word === "WITH" && _DELETE_FROM_ANYWHERE.test(bare)))
            _raise(confirmations, MESSAGE_DELETE);
        if (profile.confirmDrop && word === "DROP" && _DROP_OBJECT.test(code))
            _raise(confirmations, MESSAGE_DROP);
        if (profile.confirmTruncate && word === "TRUNCATE")
            _raise(confirmations, MESSAGE_TRUNCATE);
        if (profile.confirmUpdateWithoutWhere && word === "UPDATE" && !_WHERE.test(raw))
            _raise(confirmations, MESSAGE_UPDATE);
        return false;
    }
}

// The profile's confirmation rules without its read-only rule.
function _confirmationsOf(profile) {
    return { confirmDelete: profile.confirmDelete, confirmDrop: profile.confirmDrop,
             confirmTruncate: profile.confirmTruncate, confirmUpdateWithoutWhere: profile.confirmUpdateWithoutWhere };
}

// A long statement is read in full only where its beginning does not
// decide: up to this many characters are read first.
var _PREFIX = 4096;
// The openings whose rules look at the whole statement.
var _WHOLE = { WITH: true, SELECT: true, TABLE: true, VALUES: true, PRAGMA: true, SET: true, START: true,
               BEGIN: true };

// Whether the verdict on a statement needs more of its code than `code`, the
// beginning of it: the statement behind an EXPLAIN or ANALYZE is not in it
// yet, the rules of its opening read the whole statement, or nothing follows
// the verb yet (DELETE FROM and DROP TABLE need the next word).
function _needsWhole(code, profile, raw) {
    if (profile.readOnly && /set_config/i.test(raw))
        return true;
    for (;;) {
        var word = _firstWord(code);
        if (word === "EXPLAIN" || word === "DESCRIBE" || word === "DESC" || word === "ANALYZE" || word === "ANALYSE") {
            var inner = _explained(code);
            if (inner === null)
                return true;
            code = inner;
            continue;
        }
        return _WHOLE[word] === true || !/\S/.test(code.substring(word.length));
    }
}

// A statement that cannot be read version by version: refused under
// read-only, and every confirmation whose word it holds anywhere.
function _judgeUnread(raw, profile, confirmations) {
    if (profile.readOnly)
        return true;
    if (profile.confirmDelete && /\bDELETE\b/i.test(raw))
        _raise(confirmations, MESSAGE_DELETE);
    if (profile.confirmDrop && /\bDROP\b/i.test(raw))
        _raise(confirmations, MESSAGE_DROP);
    if (profile.confirmTruncate && /\bTRUNCATE\b/i.test(raw))
        _raise(confirmations, MESSAGE_TRUNCATE);
    if (profile.confirmUpdateWithoutWhere && /\bUPDATE\b/i.test(raw) && !_WHERE.test(raw))
        _raise(confirmations, MESSAGE_UPDATE);
    return false;
}

var _LEADING_SPACE = /^\s+/;

// One statement under every reading: true when any reading is refused.
function _judgeStatement(statement, profile, confirmations) {
    if (!_OPENERS.test(statement)) {
        var plain = statement.replace(_LEADING_SPACE, "");
        var c0 = plain.charCodeAt(0);
        return plain.length > 0 && c0 !== 45 && c0 !== 35 && _judge(plain, [], statement, profile, confirmations);
    }
    var readings = _readingsOf(statement);
    if (readings === null)
        return _judgeUnread(statement, profile, confirmations);
    var judged = readings.length > 1 ? {} : null;
    for (var r = 0; r < readings.length; ++r) {
        var read = _read(statement, readings[r], statement.length > _PREFIX ? _PREFIX : -1);
        if (!read.complete && _needsWhole(read.code.replace(_LEADING_SPACE, ""), profile, statement))
            read = _read(statement, readings[r], -1);
        var code = read.code.replace(_LEADING_SPACE, "");
        if (judged !== null) {
            // Readings that differ on this text only where it holds nothing
            // give the same code: judged once.
            var seen = code + "\u0000" + read.literals.join("\u0000");
            if (judged[seen] === true)
                continue;
            judged[seen] = true;
        }
        if (code.length === 0)
            continue; // only comments: nothing runs
        // A statement that begins with "-" or "#" is an error to a server
        // that does not take them for a comment: nothing runs there.
        var first = code.charCodeAt(0);
        if (first === 45 || first === 35)
            continue;
        if (_judge(code, read.literals, statement, profile, confirmations))
            return true;
    }
    return false;
}

function _raise(list, message) {
    if (list.indexOf(message) < 0)
        list.push(message);
}

function _profileCounts(profile) {
    if (profile === null || profile === undefined || typeof profile !== "object")
        return false;
    for (var key in profile)
        return true;
    return false;
}

// null (go ahead), or {blocked, message}: blocked refuses the run, otherwise
// the message asks for confirmation. A profile counts when its map is not
// empty, whatever its name.
function check(statements, profile) {
    if (!_profileCounts(profile) || !statements)
        return null;
    var confirmations = [];
    for (var i = 0; i < statements.length; ++i) {
        var statement = statements[i];
        if (typeof statement !== "string")
            statement = String(statement);
        if (_judgeStatement(statement, profile, confirmations))
            return { blocked: true, message: MESSAGE_READ_ONLY };
    }
    if (confirmations.length === 0)
        return null;
    return { blocked: false, message: confirmations.join("\n") };
}
