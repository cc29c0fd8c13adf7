.pragma library
.import "sqllex.js" as SqlLex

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
var _GAP = "(?:\\s|\\/\\*(?:[^*]|\\*(?!\\/))*\\*\\/|--[^\\n]*(?=\\n|$)|#[^\\n]*(?=\\n|$))+";

var _ADMITTED = new RegExp("^(?:" + _readOnlyAllowed.join("|") + ")\\b", "i");
var _WRITE_ANYWHERE = new RegExp("\\b(?:" + _writeKeyword.join("|") + ")\\b", "i");
var _DELETE_FROM_START = new RegExp("^DELETE" + _GAP + "FROM\\b", "i");
var _DELETE_FROM_ANYWHERE = new RegExp("\\bDELETE" + _GAP + "FROM\\b", "i");
var _DROP_OBJECT = new RegExp("^DROP" + _GAP + "(?:TABLE|DATABASE|SCHEMA|VIEW|INDEX)\\b", "i");
var _TRUNCATE = /^TRUNCATE\b/i;
var _UPDATE = /^UPDATE\b/i;
var _WHERE = /\bWHERE\b/i;
var _WITH = /^WITH\b/i;

// Reads that still write: SELECT … INTO (a new table, a file), PRAGMA x = …,
// and SET of a server-wide variable or of a password.
var _READ_WITH_INTO = /^(?:SELECT|WITH|TABLE|VALUES)\b/i;
var _INTO = /\bINTO\b/i;
var _PRAGMA_ASSIGN = /^PRAGMA\b[^(=]*=/i;
var _SET = /^SET\b/i;
var _SET_WRITE = new RegExp(
    "^SET" + _GAP + "(?:(?:GLOBAL|PERSIST|PERSIST_ONLY|PASSWORD)\\b|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\.)"
    + "|,\\s*(?:(?:GLOBAL|PERSIST|PERSIST_ONLY)\\s+\\w+|@@(?:GLOBAL|PERSIST|PERSIST_ONLY)\\.\\w+)\\s*:?=", "i");

// EXPLAIN and its options; DESCRIBE and DESC are its synonyms on MySQL.
var _EXPLAIN = /^(?:EXPLAIN|DESCRIBE|DESC)\b/i;
var _EXPLAIN_OPTION = new RegExp(
    "^(?:(?:ANALYZE|ANALYSE|VERBOSE|EXTENDED|PARTITIONS)\\b|FORMAT\\s*=?\\s*\\w+|QUERY" + _GAP + "PLAN\\b)", "i");
// Words that begin an explainable statement: without options, anything else
// after EXPLAIN or DESCRIBE is a table name (MySQL's "EXPLAIN t").
var _STATEMENT_WORD = new RegExp("^(?:" + _readOnlyAllowed.concat(_writeKeyword).join("|")
                                 + "|EXECUTE|DECLARE)\\b", "i");

// MySQL and MariaDB run the body of /*! … */ and /*M! … */ as code.
var _EXECUTABLE_COMMENT = /\/\*M?!\d*/g;

// Both ways of reading literals that a statement may be meant for: a word in
// code under either counts as code.
var _standardLex = SqlLex.config({ doubleQuoted: true });
var _mysqlLex = SqlLex.config({ quoteEscapes: SqlLex.ESCAPE_ANY, doubleQuoted: true, doubleEscapes: true,
                                backtick: true, hash: true, mysqlDash: true });

var _NON_SPACE = /\S/g;

// The statement without its leading white space and leading comments ("--",
// "#" and /* … */), so that its first real keyword stands at position 0.
function _stripLeadingComments(statement) {
    var s = statement === undefined || statement === null ? "" : String(statement);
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
        && (re.test(SqlLex.codeOnly(statement, _standardLex)) || re.test(SqlLex.codeOnly(statement, _mysqlLex)));
}

// The statement that an EXPLAIN (or DESCRIBE) stands before, or null when the
// text is not an EXPLAIN of a statement.
function _explained(statement) {
    var m = _EXPLAIN.exec(statement);
    if (m === null)
        return null;
    var rest = statement.substring(m[0].length);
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

// The rules for one statement (comments already stripped, trimmed, not empty):
// true when read-only refuses it, and the confirmation messages it raises.
function _judge(statement, profile, confirmations) {
    var inner = _explained(statement);
    if (inner !== null) {
        inner = _stripLeadingComments(inner).trim();
        return inner.length > 0 ? _judge(inner, profile, confirmations) : false;
    }
    if (profile.readOnly) {
        if (!_ADMITTED.test(statement))
            return true;
        if (_WITH.test(statement) && _WRITE_ANYWHERE.test(statement))
            return true;
        if (_READ_WITH_INTO.test(statement) && _inCode(_INTO, statement))
            return true;
        if (_PRAGMA_ASSIGN.test(statement) || (_SET.test(statement) && _SET_WRITE.test(statement)))
            return true;
    }
    if (profile.confirmDelete
            && (_DELETE_FROM_START.test(statement)
                || (_WITH.test(statement) && _DELETE_FROM_ANYWHERE.test(statement))))
        _raise(confirmations, MESSAGE_DELETE);
    if (profile.confirmDrop && _DROP_OBJECT.test(statement))
        _raise(confirmations, MESSAGE_DROP);
    if (profile.confirmTruncate && _TRUNCATE.test(statement))
        _raise(confirmations, MESSAGE_TRUNCATE);
    if (profile.confirmUpdateWithoutWhere && _UPDATE.test(statement) && !_WHERE.test(statement))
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
        var statement = String(statements[i]);
        if (statement.indexOf("/*") >= 0 && (statement.indexOf("/*!") >= 0 || statement.indexOf("/*M!") >= 0))
            statement = statement.replace(_EXECUTABLE_COMMENT, " ");
        statement = _stripLeadingComments(statement).trim();
        if (statement.length === 0)
            continue;
        if (_judge(statement, profile, confirmations))
            return { blocked: true, message: MESSAGE_READ_ONLY };
    }
    if (confirmations.length === 0)
        return null;
    return { blocked: false, message: confirmations.join("\n") };
}
