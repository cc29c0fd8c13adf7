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
// two decimals; what is no number as its own text. A text is an exact
// figure (of exact decimals or wide integers) and keeps all its digits.
function fmt(v) {
    if (v === undefined || v === null)
        return ""
    if (typeof v === "string")
        return v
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

// How each part of the grid (PivotGrid's `part` role) looks, by Theme token
// names: background, weight, whether its text is secondary, left-aligned
// with the wide margin (the key column), in the text font. (Every text is
// cut at its cell's edge.)
const looks = {
    corner: { bg: "panel", weight: "weightSemibold", secondary: true, left: true, plain: true },
    colKey: { bg: "panel", weight: "weightSemibold", secondary: false, left: false, plain: true },
    // The "Total" heads are set in the body colour: small, semibold and in
    // the secondary grey they read at under 4.5:1 as drawn.
    totalHead: { bg: "surfaceVariant", weight: "weightSemibold", secondary: false, left: false, plain: true },
    rowKey: { bg: "panel", weight: "weightMedium", secondary: false, left: true, plain: true },
    cell: { bg: "surface", weight: "weightRegular", secondary: true, left: false, plain: false },
    rowTotal: { bg: "surfaceVariant", weight: "weightSemibold", secondary: false, left: false, plain: false },
    footHead: { bg: "surfaceVariant", weight: "weightSemibold", secondary: false, left: true, plain: true },
    colTotal: { bg: "surfaceVariant", weight: "weightSemibold", secondary: false, left: false, plain: false },
    grandTotal: { bg: "surfaceVariant", weight: "weightBold", secondary: false, left: false, plain: false }
}

// The grid's object name of each part, as tests and tools find the cells.
const names = {
    corner: "pivotCorner", colKey: "pivotColKey", totalHead: "pivotTotalHead", rowKey: "pivotRowKey",
    cell: "pivotCell", rowTotal: "pivotRowTotal", footHead: "pivotFootHead", colTotal: "pivotColTotal",
    grandTotal: "pivotGrandTotal"
}

// A cell's text: keys, fields and heads as their text, figures by fmt.
function cellText(part, value) {
    return looks[part] && looks[part].plain ? String(value) : fmt(value)
}
