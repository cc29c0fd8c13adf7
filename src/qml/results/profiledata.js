.pragma library
.import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat

// The figures of the column profile cards, from one profile entry.

// A figure: whole numbers (within 1e-9) in the given locale's fixed form with
// its grouping, others to three decimals without grouping; a value that is
// no finite number as its own text. A double from 1e21 up in magnitude is
// written in its shortest exponent form (1e+300), as the grid writes it: its
// fixed form is hundreds of digits no card has room for. A plain decimal
// text (the exact figures of a column of exact decimals or wide integers)
// keeps every digit, its whole part grouped as the locale groups, never
// through a double.
function fmt(x, locale) {
    if (typeof x === "string" && NumberFormat.roundedDecimal(x, 100) !== null)
        return NumberFormat.groupedDecimal(x, _separator(locale))
    const n = Number(x)
    if (!isFinite(n))
        return String(x)
    if (Math.abs(n) >= 1e21)
        return NumberFormat.plain(n)
    const whole = Math.round(n)
    if (Math.abs(n - whole) <= 1e-9)
        return whole.toLocaleString(locale, 'f', 0)
    return String(Math.round(n * 1000) / 1000)
}

// A mean or median: an exact one (a plain decimal text) to three places on
// its digits, marked "≈ " where that dropped digits; a double as fmt.
function fmtRounded(x, locale) {
    if (typeof x === "string") {
        const rounded = NumberFormat.roundedDecimal(x, 3)
        if (rounded !== null)
            return (rounded === NumberFormat.roundedDecimal(x, 100) ? "" : "\u2248 ")
                + NumberFormat.groupedDecimal(rounded, _separator(locale))
    }
    return fmt(x, locale)
}

// The locale's thousands separator as its integer format writes it.
function _separator(locale) {
    const thousand = Number(1000).toLocaleString(locale, 'f', 0)
    return thousand.length > 4 ? thousand.slice(1, thousand.length - 3) : ""
}

// A whole-number percentage of part in whole; 0 without a whole.
function pct(part, whole) {
    return whole > 0 ? Math.round(part / whole * 100) : 0
}

function entryNumber(entry, key) {
    const v = entry ? entry[key] : undefined
    return v === undefined || v === null ? 0 : v
}

// The card's figures in display order: count, nulls, distinct, and for a
// numeric column min, median, mean, max.
function statItems(entry, locale) {
    const count = entryNumber(entry, "count")
    const nulls = entryNumber(entry, "nulls")
    const items = [
        { label: "count", value: fmt(count, locale) },
        { label: "nulls", value: fmt(nulls, locale) + " (" + pct(nulls, count + nulls) + "%)" },
        { label: "distinct", value: fmt(entryNumber(entry, "distinct"), locale) }
    ]
    if (entry && entry.type === "numeric") {
        const keys = ["min", "median", "mean", "max"]
        for (let i = 0; i < keys.length; ++i) {
            const k = keys[i]
            const rounded = k === "mean" || k === "median"
            items.push({ label: k, value: rounded ? fmtRounded(entry[k], locale) : fmt(entry[k], locale) })
        }
    }
    return items
}
