.pragma library

// The figures of the column profile cards, from one profile entry.

// A figure: whole numbers (within 1e-9) in the given locale's fixed form with
// its grouping, others to three decimals without grouping; a value that is
// no finite number as its own text.
function fmt(x, locale) {
    const n = Number(x)
    if (!isFinite(n))
        return String(x)
    const whole = Math.round(n)
    if (Math.abs(n - whole) <= 1e-9)
        return whole.toLocaleString(locale, 'f', 0)
    return String(Math.round(n * 1000) / 1000)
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
        for (let i = 0; i < keys.length; ++i)
            items.push({ label: keys[i], value: fmt(entry[keys[i]], locale) })
    }
    return items
}
