.pragma library

// The data-quality check catalogue and the rule-list edits of the checks
// pane. Every edit returns a new list of new maps; the list handed in is
// never touched.

const options = [
    { label: "Not null", value: "not_null" },
    { label: "Unique", value: "unique" },
    { label: "Not empty", value: "not_empty" },
    { label: "Positive (> 0)", value: "positive" },
    { label: "Non-negative (≥ 0)", value: "non_negative" },
    { label: "In range", value: "range" },
    { label: "Max length", value: "max_length" },
    { label: "Matches regex", value: "matches" }
]

function checkIndex(v) {
    for (let i = 0; i < options.length; ++i)
        if (options[i].value === v)
            return i
    return 0
}

function argNeeded(check) {
    return check === "range" || check === "max_length" || check === "matches"
}

function argPlaceholder(check) {
    return check === "range" ? "min, max" : check === "max_length" ? "e.g. 255" : check === "matches" ? "pattern" : ""
}

function clone(rules) {
    const out = []
    const list = rules || []
    for (let i = 0; i < list.length; ++i) {
        const r = list[i] || {}
        out.push({ column: r.column === undefined ? "" : r.column,
                   check: r.check === undefined ? "" : r.check,
                   arg: r.arg === undefined ? "" : r.arg })
    }
    return out
}

function added(rules, firstColumn) {
    const out = clone(rules)
    out.push({ column: firstColumn || "", check: "not_null", arg: "" })
    return out
}

function removed(rules, i) {
    const out = clone(rules)
    out.splice(i, 1)
    return out
}

// The list with one field changed, or null when it already holds the value.
function withField(rules, i, field, val) {
    const out = clone(rules)
    if (i < 0 || i >= out.length || out[i][field] === val)
        return null
    out[i][field] = val
    return out
}

// The verdict of one result: {kind: "error" | "pass" | "fail", text}.
function verdict(result) {
    if (!result)
        return null
    if (result.error !== undefined && result.error !== null)
        return { kind: "error", text: String(result.error) }
    if (result.passed)
        return { kind: "pass", text: "Pass · " + result.checked + " rows" }
    let text = result.violations + " / " + result.checked + " failed"
    if (result.sample !== undefined && result.sample !== null)
        text += "  (e.g. " + result.sample + ")"
    return { kind: "fail", text: text }
}
