.pragma library

// The diff pane's listing and row texts, from a diff report.

const cap = 2000

// {rows, capped}: the report's rows in order, "same" ones skipped when
// diffOnly, at most `cap`; capped only when one more row was left.
function listing(report, diffOnly) {
    const out = []
    if (!report || !report.rows)
        return { rows: out, capped: false }
    const rows = report.rows
    for (let i = 0; i < rows.length; ++i) {
        if (diffOnly && rows[i].status === "same")
            continue
        if (out.length === cap)
            return { rows: out, capped: true }
        out.push(rows[i])
    }
    return { rows: out, capped: false }
}

function mark(status) {
    return status === "added" ? "+" : status === "removed" ? "\u2212" : status === "changed" ? "~" : "\u00b7"
}

function joined(values) {
    return (values || []).map(v => String(v)).join("   |   ")
}

function rowText(row, columns) {
    if (row.status === "added")
        return joined(row.cells)
    if (row.status === "removed")
        return joined(row.before)
    if (row.status === "changed") {
        const parts = []
        const changed = row.changedCols || []
        for (let i = 0; i < changed.length; ++i) {
            const c = changed[i]
            const name = c >= 0 && c < columns.length ? String(columns[c]) : "col " + c
            parts.push(name + ": " + String(row.before[c]) + " \u2192 " + String(row.cells[c]))
        }
        const text = parts.join(",    ")
        return row.key !== undefined && row.key !== null ? "[" + row.key + "]  " + text : text
    }
    return joined(row.cells)
}
