.pragma library

// Option items of the choice fields: a plain string, or a map whose `label`
// is its text. Anything else, and a map without a label, has the empty label.

function label(item) {
    if (typeof item === "string")
        return item
    if (item !== null && typeof item === "object") {
        const l = item.label
        return l === undefined || l === null ? "" : String(l)
    }
    return ""
}

function key(item, name) {
    if (item === null || typeof item !== "object")
        return ""
    const v = item[name]
    return v === undefined || v === null ? "" : String(v)
}
