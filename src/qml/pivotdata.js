.pragma library

// The pivot pane's choices and texts.

const aggregates = ["count", "sum", "avg", "min", "max"]

// Default [rows, columns, value] fields for n columns.
function defaultFields(n) {
    if (n <= 0)
        return [-1, -1, -1]
    return [0, n > 1 ? 1 : 0, n > 2 ? 2 : 0]
}

// A figure: nothing for no value, whole numbers in plain digits, others to
// two decimals; what is no number as its own text.
function fmt(v) {
    if (v === undefined || v === null)
        return ""
    const n = Number(v)
    if (isNaN(n))
        return String(v)
    if (Number.isInteger(n))
        return String(n)
    if (!isFinite(n))
        return String(n)
    return n.toFixed(2)
}

function notice(rowsTruncated, colsTruncated) {
    if (rowsTruncated && colsTruncated)
        return "Too many distinct row and column values — the pivot is capped."
    if (rowsTruncated)
        return "Too many distinct row values — extra rows are omitted."
    if (colsTruncated)
        return "Too many distinct column values — extra columns are omitted."
    return ""
}
