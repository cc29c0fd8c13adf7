.pragma library

// The statement guard: applies a connection's safety profile to each statement
// of a text before the workspace sends it. It never splits text itself (the
// caller passes what QueryExecutor.splitStatements returns), keeps no state and
// runs nothing.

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

// Between two words: white space or comments, at least one. Each alternative
// matches one unique stretch, so the repetition never backtracks into itself.
var _GAP = "(?:\\s|\\/\\*[^*]*\\*+(?:[^\\/*][^*]*\\*+)*\\/|--[^\\n]*(?=\\n|$)|#[^\\n]*(?=\\n|$))+";

var _WRITE_ANYWHERE = new RegExp("\\b(?:" + _writeKeyword.join("|") + ")\\b", "i");
var _DELETE_FROM_START = new RegExp("^DELETE" + _GAP + "FROM\\b", "i");
var _DELETE_FROM_ANYWHERE = new RegExp("\\bDELETE" + _GAP + "FROM\\b", "i");
var _DROP_OBJECT = new RegExp("^DROP" + _GAP + "(?:TABLE|DATABASE|SCHEMA|VIEW|INDEX)\\b", "i");
var _WHERE = /\bWHERE\b/i;

// Reads that still write: SELECT … INTO (a new table, a file), PRAGMA x = …,
// and SET of a server-wide variable or of a password.
var _INTO = /\bINTO\b/i;
var _PRAGMA_ASSIGN = /^PRAGMA\b[^(=]*=/i;
var _SET_WRITE = new RegExp(
    "^SET" + _GAP + "(?:(?:GLOBAL|PERSIST|PERSIST_ONLY|PASSWORD)\\b|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\.)"
    + "|,\\s*(?:(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s+\\w+|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\.\\w+)\\s*:?=", "i");

// The options of EXPLAIN (and of DESCRIBE and DESC, its synonyms on MySQL).
var _EXPLAIN_OPTION = new RegExp(
    "^(?:(?:ANALYZE|ANALYSE|VERBOSE|EXTENDED|PARTITIONS)\\b|FORMAT\\s*=?\\s*\\w+|QUERY" + _GAP + "PLAN\\b)", "i");
// Words that begin an explainable statement: without options, anything else
// after EXPLAIN or DESCRIBE is a table name (MySQL's "EXPLAIN t").
var _STATEMENT_WORD = new RegExp("^(?:" + _readOnlyAllowed.concat(_writeKeyword).join("|")
                                 + "|EXECUTE|DECLARE)\\b", "i");

// What would take a session out of the server's read-only mode, which a
// read-only run is held in: the settings behind it, a READ WRITE
// transaction mode, a value for SQLite's query_only, a set_config() call.
var _READ_ONLY_SETTING = /\b(?:default_transaction_read_only|transaction_read_only|tx_read_only)\b/i;
var _READ_WRITE = /\bREAD\s+WRITE\b/i;
var _NAME_TOKEN = "(?:\\w+|\"[^\"]*\"|'[^']*'|`[^`]*`|\\[[^\\]]*\\])";
var _QUERY_ONLY_VALUE = new RegExp(
    "^PRAGMA(?:" + _GAP + ")?(?:" + _NAME_TOKEN + "(?:" + _GAP + ")?\\.(?:" + _GAP + ")?)?"
    + "(?:query_only|\"query_only\"|'query_only'|`query_only`|\\[query_only\\])(?:" + _GAP + ")?[(=]", "i");
var _SET_CONFIG_CALL = /\bset_config["`]?\s*\(/gi;
// The first argument of set_config() when it is a plain literal.
var _FIRST_LITERAL_ARGUMENT = new RegExp("^(?:" + _GAP + ")?'([^']*(?:''[^']*)*)'(?!')(?:" + _GAP + ")?,");

// MySQL and MariaDB run the body of /*! … */ and /*M! … */ as code.
var _EXECUTABLE_COMMENT = /\/\*M?!\d*/g;

// Literals, quoted names and comments, read the standard way and the MySQL
// way (backslash escapes, backticks, "#" comments). The guard does not know
// the dialect a statement is meant for, so a word counts as code when either
// reading finds it outside them. Each form matches in one way only, which
// keeps the engine linear.
var _STANDARD_REGIONS = new RegExp(
    "'[^']*(?:''[^']*)*'(?!')|\"[^\"]*(?:\"\"[^\"]*)*\"(?!\")|--[^\\n]*|\\/\\*[^*]*\\*+(?:[^\\/*][^*]*\\*+)*\\/", "g");
var _MYSQL_REGIONS = new RegExp(
    "'[^'\\\\]*(?:(?:\\\\[\\s\\S]|'')[^'\\\\]*)*'(?!')|\"[^\"\\\\]*(?:(?:\\\\[\\s\\S]|\"\")[^\"\\\\]*)*\"(?!\")"
    + "|`[^`]*(?:``[^`]*)*`(?!`)|#[^\\n]*|--(?=[\\x00-\\x20]|$)[^\\n]*|\\/\\*[^*]*\\*+(?:[^\\/*][^*]*\\*+)*\\/", "g");

function _isWordCode(c) {
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || (c >= 48 && c <= 57) || c === 95;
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
    while (k < n) {
        var c = statement.charCodeAt(k);
        if ((c >= 65 && c <= 90) || (c >= 97 && c <= 122) || (c >= 48 && c <= 57) || c === 95)
            ++k;
        else
            break;
    }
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

function _inCode(re, statement) {
    return re.test(statement)
        && (re.test(statement.replace(_STANDARD_REGIONS, " ")) || re.test(statement.replace(_MYSQL_REGIONS, " ")));
}

// Literals and comments as spaces of the same length; quoted names stay,
// since a setting or function may be named in quotes.
function _blankKeepingNames(region) {
    var c = region.charAt(0);
    if (c === "\"" || c === "`")
        return region;
    return new Array(region.length + 1).join(" ");
}

// The statement in both readings, literals and comments blanked, names kept.
function _readingsWithNames(statement) {
    return [statement.replace(_STANDARD_REGIONS, _blankKeepingNames),
            statement.replace(_MYSQL_REGIONS, _blankKeepingNames)];
}

function _inCodeWithNames(re, statement) {
    var readings = _readingsWithNames(statement);
    return re.test(readings[0]) || re.test(readings[1]);
}

// Whether a set_config() call of the statement may name a read-only
// setting: its first argument names one, or is not a literal the guard can
// read (an expression could build the name).
function _setConfigOfReadOnly(statement) {
    if (!/set_config/i.test(statement))
        return false;
    var readings = _readingsWithNames(statement);
    for (var r = 0; r < readings.length; ++r) {
        _SET_CONFIG_CALL.lastIndex = 0;
        var call;
        while ((call = _SET_CONFIG_CALL.exec(readings[r])) !== null) {
            // The readings keep every position, so the call's arguments
            // follow at the same place in the statement itself.
            var argument = _FIRST_LITERAL_ARGUMENT.exec(statement.substring(call.index + call[0].length));
            if (argument === null || _READ_ONLY_SETTING.test(argument[1]))
                return true;
        }
    }
    return false;
}

// Whether the statement would switch the session's read-only mode off.
function _leavesReadOnly(statement, word) {
    if (word === "SET" || word === "START" || word === "BEGIN") {
        if (/write/i.test(statement) && _inCodeWithNames(_READ_WRITE, statement))
            return true;
        if (word === "SET" && _READ_ONLY_SETTING.test(statement) && _inCodeWithNames(_READ_ONLY_SETTING, statement))
            return true;
    }
    if (word === "PRAGMA" && _QUERY_ONLY_VALUE.test(statement))
        return true;
    return _setConfigOfReadOnly(statement);
}

// The statement that an EXPLAIN (or DESCRIBE) stands before, or null when the
// text is not an EXPLAIN of a statement.
function _explained(statement) {
    var rest = statement.substring(_firstWord(statement).length);
    var options = false;
    for (;;) {
        rest = _stripLeadingComments(rest);
        var opt = _EXPLAIN_OPTION.exec(rest);
        if (opt !== null) {
            rest = rest.substring(opt[0].length);
            options = true;
            continue;
        }
        if (rest.charAt(0) === "(") {
            var depth = 0;
            var k = 0;
            for (; k < rest.length; ++k) {
                var c = rest.charAt(k);
                if (c === "(")
                    ++depth;
                else if (c === ")" && --depth === 0)
                    break;
            }
            rest = rest.substring(k + 1);
            options = true;
            continue;
        }
        break;
    }
    if (options || _STATEMENT_WORD.test(rest))
        return rest;
    return null;
}

// The rules for one statement (leading comments stripped, not empty) and its
// first word: true when read-only refuses it; confirmation messages go to
// `confirmations`.
function _judge(statement, word, profile, confirmations) {
    if (word === "EXPLAIN" || word === "DESCRIBE" || word === "DESC") {
        var inner = _explained(statement);
        if (inner !== null) {
            inner = _stripLeadingComments(inner);
            return inner.length > 0 ? _judge(inner, _firstWord(inner), profile, confirmations) : false;
        }
    }
    if (profile.readOnly) {
        if (_admitted[word] !== true)
            return true;
        if (word === "WITH" && _WRITE_ANYWHERE.test(statement))
            return true;
        if ((word === "SELECT" || word === "WITH" || word === "TABLE" || word === "VALUES")
                && _inCode(_INTO, statement))
            return true;
        if (word === "PRAGMA" && _PRAGMA_ASSIGN.test(statement))
            return true;
        if (word === "SET" && _SET_WRITE.test(statement))
            return true;
        if (_leavesReadOnly(statement, word))
            return true;
    }
    if (profile.confirmDelete && (word === "DELETE" ? _DELETE_FROM_START.test(statement)
                                  : word === "WITH" && _DELETE_FROM_ANYWHERE.test(statement)))
        _raise(confirmations, MESSAGE_DELETE);
    if (profile.confirmDrop && word === "DROP" && _DROP_OBJECT.test(statement))
        _raise(confirmations, MESSAGE_DROP);
    if (profile.confirmTruncate && word === "TRUNCATE")
        _raise(confirmations, MESSAGE_TRUNCATE);
    if (profile.confirmUpdateWithoutWhere && word === "UPDATE" && !_WHERE.test(statement))
        _raise(confirmations, MESSAGE_UPDATE);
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
        if (statement.indexOf("/*") >= 0 && (statement.indexOf("/*!") >= 0 || statement.indexOf("/*M!") >= 0))
            statement = statement.replace(_EXECUTABLE_COMMENT, " ");
        // Most statements begin with their keyword: strip only when not.
        var first = statement.charCodeAt(0);
        if (!((first >= 65 && first <= 90) || (first >= 97 && first <= 122))) {
            statement = _stripLeadingComments(statement);
            if (statement.length === 0)
                continue;
        }
        if (_judge(statement, _firstWord(statement), profile, confirmations))
            return { blocked: true, message: MESSAGE_READ_ONLY };
    }
    if (confirmations.length === 0)
        return null;
    return { blocked: false, message: confirmations.join("\n") };
}
