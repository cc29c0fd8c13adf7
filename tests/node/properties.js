// Property run of the interface's script library format.js over generated
// statements in every dialect, for a bounded time (the
// statement guard's properties run against its one implementation, in
// tests/statements/tst_statementguard.cpp):
//   node tests/node/properties.js [seconds] [seed]
// Each property is checked against a reference reading of the text written
// here, character by character, independently of the libraries:
//   - formatting changes nothing but white space (and the commas of a SELECT
//     list): the formatted text reads as the same tokens.
// (Parameters are found and filled in C++, from the run's one lexing:
// tests/statements/tst_sqltext.cpp.)
// A broken property prints the seed, the dialect and the text, and exits 1.
"use strict";
const { load } = require("./load.js");

const Fmt = load("workspace/format.js");

const seconds = Number(process.argv[2] || process.env.VORLA_PROPERTY_SECONDS || 20);
const firstSeed = Number(process.argv[3] || Date.now() % 1000000007);

// ---- Random choices -----------------------------------------------------------

let state = 1;
function seed(n) {
    state = (n >>> 0) || 1;
}
function next() { // xorshift32
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state;
}
function below(n) {
    return next() % n;
}
function pick(list) {
    return list[below(list.length)];
}
function chance(p) {
    return below(1000) < p * 1000;
}

// ---- Reference readings -------------------------------------------------------

const DIALECTS = ["", "QPSQL", "QMYSQL", "QMARIADB", "QSQLITE"];
const isMysql = (d) => d === "QMYSQL" || d === "QMARIADB";
const isSpace = (c) => c === " " || c === "\t" || c === "\n" || c === "\v" || c === "\f" || c === "\r";
const isWord = (c) => /[A-Za-z0-9_$]/.test(c) || c.charCodeAt(0) >= 0x80;
const isWordStart = (c) => /[A-Za-z_]/.test(c) || c.charCodeAt(0) >= 0x80;

// The end of the quoted text opened at `i`, or -1 when nothing closes it.
function quotedEnd(s, i, q, escapes) {
    for (let k = i + 1; k < s.length; ++k) {
        if (escapes && s[k] === "\\") {
            ++k;
            continue;
        }
        if (s[k] === q) {
            if (s[k + 1] === q) {
                ++k;
                continue;
            }
            return k + 1;
        }
    }
    return -1;
}

function nestedEnd(s, i) {
    let depth = 0;
    for (let k = i; k < s.length - 1; ++k) {
        if (s[k] === "/" && s[k + 1] === "*") {
            ++depth;
            ++k;
        } else if (s[k] === "*" && s[k + 1] === "/") {
            ++k;
            if (--depth === 0)
                return k + 1;
        }
    }
    return -1;
}

function dollarTag(s, i) {
    let k = i + 1;
    if (/[0-9]/.test(s[k] || ""))
        return 0;
    while (k < s.length && (/[A-Za-z0-9_]/.test(s[k]) || s.charCodeAt(k) >= 0x80))
        ++k;
    return s[k] === "$" ? k - i + 1 : 0;
}

// The end of the SQLite [name] or the comment that begins at `i` in dialect
// `d`, or -1 (also for a block comment that nothing closes).
function bracketOrCommentEnd(s, i, d) {
    const pg = d === "QPSQL";
    const my = isMysql(d);
    const c = s[i];
    let end = -1;
    if (c === "[" && d === "QSQLITE") {
        const close = s.indexOf("]", i + 1);
        end = close < 0 ? -1 : close + 1;
    } else if (c === "-" && s[i + 1] === "-" && (!my || i + 2 >= s.length || s.charCodeAt(i + 2) <= 32)) {
        end = i + 2;
        while (end < s.length && s[end] !== "\n" && !(pg && s[end] === "\r"))
            ++end;
    } else if (c === "#" && my) {
        end = i + 1;
        while (end < s.length && s[end] !== "\n")
            ++end;
    } else if (c === "/" && s[i + 1] === "*") {
        if (pg) {
            end = nestedEnd(s, i);
        } else {
            const close = s.indexOf("*/", i + 2);
            end = close < 0 ? -1 : close + 2;
        }
    }
    return end;
}

// The tokens of `s` as the formatter's dialect reads it: each literal, name
// and comment whole, each word whole, every other character but white space
// alone. Like the formatter, a quote that nothing closes opens nothing, and a
// comment or a dollar body that nothing closes runs to the end.
function formatTokens(s, d) {
    const pg = d === "QPSQL";
    const my = isMysql(d);
    const tokens = [];
    let i = 0;
    let word = -1;  // start of the current run of word characters
    let floor = 0;  // the end of the last literal, name or comment
    // Whether the character before `k` ends a word: a run of word characters
    // since the last piece that holds a letter, "_" or a non-ASCII one.
    const inWord = (k) => {
        for (let j = k - 1; j >= floor && isWord(s[j]); --j) {
            if (isWordStart(s[j]))
                return true;
        }
        return false;
    };
    const flush = (k) => {
        if (word >= 0 && k > word)
            tokens.push(s.substring(word, k));
        word = -1;
    };
    while (i < s.length) {
        const c = s[i];
        let end = -1;
        if (c === "'") {
            const e = pg && i - 1 >= floor && (s[i - 1] === "E" || s[i - 1] === "e") && !inWord(i - 1);
            end = quotedEnd(s, i, "'", my || e);
        } else if (c === "\"") {
            end = quotedEnd(s, i, "\"", my);
        } else if (c === "`" && !pg) {
            end = quotedEnd(s, i, "`", false);
        } else if ((end = bracketOrCommentEnd(s, i, d)) >= 0 || (c === "/" && s[i + 1] === "*")) {
            if (end < 0)
                end = s.length;
        } else if (c === "$" && pg && !inWord(i)) {
            const tag = dollarTag(s, i);
            if (tag > 0) {
                const close = s.indexOf(s.substr(i, tag), i + tag);
                end = close < 0 ? s.length : close + tag;
            }
        }
        if (end >= 0) {
            flush(i);
            tokens.push(s.substring(i, end));
            i = end;
            floor = end;
            continue;
        }
        if (isWord(c)) {
            if (word < 0)
                word = i;
        } else {
            flush(i);
            if (!isSpace(c))
                tokens.push(c);
        }
        ++i;
    }
    flush(s.length);
    return tokens;
}

// ---- Generators ---------------------------------------------------------------

const WORDS = ["SELECT", "select", "DISTINCT", "FROM", "from", "WHERE", "JOIN", "LEFT", "OUTER", "GROUP", "BY",
               "ORDER", "LIMIT", "OFFSET", "UNION", "ALL", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE",
               "RETURNING", "WITH", "AS", "AND", "OR", "price", "t", "a", "b_c", "created_from", "E", "e", "x1",
               "n$1", "\u00e9t\u00e9", "END", "CASE", "WHEN", "THEN", "1", "42", "3.5"];
const PUNCT = ["(", ")", ",", ",", ";", ".", "=", "<>", "+", "-", "*", "/", "||", "::", ":", "[", "]", "@", "%",
               "$", "\\", "!"];
const SPACES = [" ", " ", " ", "  ", "\n", "\t", "\r\n", "\n\n", "\u00a0", "\u2028", "\f", ""];
const LITERALS = ["'a'", "'it''s'", "'C:\\'", "'a\\'b'", "'x  y'", "'--'", "'/*'", "':p'", "'$1'", "''",
                  "E'\\''", "e'a\\\\'", "N'x'", "'\n'", "\"q q\"", "\"it's\"", "\"a\"\"b\"", "\"a\\\"\"",
                  "`b  t`", "`it's`", "[x y]", "[it's]", "$$ a  FROM  b $$", "$f$ x ; $$ y $f$", "$$", "$1$"];
const COMMENTS = ["-- c\n", "--c\n", "-- it's\n", "--\n", "# h\n", "#\n", "/* b */", "/* a\n  b */", "/*/ x */",
                  "/* it's */", "/* a /* n */ b */", "/*!50000 x */", "/*M!100100 y */", "-- :z\n", "/* :w */",
                  "--", "/*"];
const PLACEHOLDERS = [":a", ":b", ":Id", ":a_1", "::int", ":x::text", "$1", "$2", "$10", "$01"];

function piece() {
    const r = below(100);
    if (r < 40)
        return pick(WORDS);
    if (r < 58)
        return pick(PUNCT);
    if (r < 72)
        return pick(LITERALS);
    if (r < 84)
        return pick(COMMENTS);
    return pick(PLACEHOLDERS);
}

function statement(maxPieces) {
    const n = 1 + below(maxPieces);
    let s = "";
    for (let k = 0; k < n; ++k) {
        s += piece();
        if (chance(0.7))
            s += pick(SPACES);
    }
    return s;
}

// ---- Properties ---------------------------------------------------------------

let failures = 0;
let runSeed = 0;
function fail(what, d, text, detail) {
    ++failures;
    console.log("FAIL " + what + " (seed " + runSeed + ", dialect " + JSON.stringify(d) + ")");
    console.log("  text:   " + JSON.stringify(text));
    if (detail !== undefined)
        console.log("  detail: " + detail);
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

function checkFormat(s, d) {
    const out = Fmt.format(s, d);
    const before = formatTokens(s, d);
    const after = formatTokens(out, d);
    // A line comment that a clause keyword followed keeps the blank that
    // stood before the keyword at its end.
    const noCommas = (list) => list.filter((t) => t !== ",")
        .map((t) => (t.startsWith("--") || t.startsWith("#") ? t.replace(/[ \t\v\f]+$/, "") : t));
    if (!same(noCommas(before), noCommas(after))) {
        const a = noCommas(before);
        const b = noCommas(after);
        let k = 0;
        while (k < a.length && a[k] === b[k])
            ++k;
        fail("formatting changes only white space", d, s, JSON.stringify(out) + "\n  first difference: "
             + JSON.stringify(a.slice(k, k + 3)) + " became " + JSON.stringify(b.slice(k, k + 3)));
    }
    else if (after.length > before.length)
        fail("formatting adds no comma", d, s, JSON.stringify(out));
}

// ---- Run ------------------------------------------------------------------------

const deadline = Date.now() + seconds * 1000;
let runs = 0;
let seedNow = firstSeed;
while (Date.now() < deadline && failures < 20) {
    runSeed = seedNow++;
    seed(runSeed);
    const d = pick(DIALECTS);
    const s = statement(chance(0.1) ? 200 : 24);
    checkFormat(s, d);
    ++runs;
}
console.log(runs + " runs from seed " + firstSeed + " in " + seconds + " s, " + failures + " failures");
process.exit(failures === 0 ? 0 : 1);
