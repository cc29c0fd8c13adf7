.pragma library

// The text side of AI-generated SQL: finding the "/* @ai ... */" block under
// the caret, putting an answer in its place, reading the palette's payload
// and summing up a connection's schema for the prompt. Pure functions over
// strings and lists.

var NO_BLOCK = "No @ai block found. Write: /* @ai <your prompt> */";
var MULTIPLE = "Multiple @ai blocks — place the cursor inside the one to run.";
var EMPTY_PROMPT = "Empty @ai prompt. Write: /* @ai <your prompt> */";

// The engine has no "s" flag and no lookbehind; [\s\S] crosses lines.
function _blockPattern() {
    return /\/\*\s*@ai\b([\s\S]*?)\*\//g;
}

// The block to run for a caret: the first block that holds the caret (both
// ends inclusive), else the only block of the text. The result is
// { start, end, text, prompt } or { message } when nothing can run.
function findBlock(text, caret) {
    var s = String(text || "");
    var re = _blockPattern();
    var count = 0;
    var first = null;
    var taken = null;
    var m;
    while ((m = re.exec(s)) !== null) {
        var block = { start: m.index, end: m.index + m[0].length, text: m[0], prompt: m[1] };
        ++count;
        if (first === null)
            first = block;
        if (block.start <= caret && block.end >= caret) {
            taken = block;
            break;
        }
    }
    if (taken === null && count === 1)
        taken = first;
    if (taken === null)
        return { message: count === 0 ? NO_BLOCK : MULTIPLE };
    var prompt = taken.prompt.trim();
    if (prompt.length === 0)
        return { message: EMPTY_PROMPT };
    taken.prompt = prompt;
    return taken;
}

// An answer put into a text: in place of the first occurrence of the block's
// text, the caret after the SQL; when the block is gone or was edited, at the
// caret, and what is left of the block stays. Returns { text, caret }.
function place(text, blockText, sql, caret) {
    var s = String(text || "");
    var answer = String(sql || "");
    var at = blockText ? s.indexOf(blockText) : -1;
    if (at >= 0)
        return { text: s.substring(0, at) + answer + s.substring(at + blockText.length),
                 caret: at + answer.length, replaced: true };
    var c = Math.max(0, Math.min(Number(caret) || 0, s.length));
    return { text: s.substring(0, c) + answer + s.substring(c), caret: c + answer.length, replaced: false };
}

// The palette's choice: { action: "insert" | "replace" | "", sql }.
function payload(value) {
    var p = String(value || "");
    if (p.indexOf("__insert__:") === 0)
        return { action: "insert", sql: p.substring(11) };
    if (p.indexOf("__replace__:") === 0)
        return { action: "replace", sql: p.substring(12) };
    return { action: "", sql: "" };
}

// One line per table, then per view, as the connection lists them:
// name(column TYPE[ PRIMARY KEY], ...), joined by "\n".
function schemaSummary(list) {
    var tables = list || [];
    var lines = [];
    for (var i = 0; i < tables.length; ++i) {
        var t = tables[i] || {};
        var cols = t.columns || [];
        var parts = [];
        for (var j = 0; j < cols.length; ++j) {
            var c = cols[j] || {};
            parts.push(String(c.name) + " " + String(c.type === undefined ? "" : c.type)
                       + (c.pk ? " PRIMARY KEY" : ""));
        }
        lines.push(String(t.name) + "(" + parts.join(", ") + ")");
    }
    return lines.join("\n");
}
