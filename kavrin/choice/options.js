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

// How many of a list's 36 px rows can be seen: those from under the field
// (`gap` below it, and the list's own padding of `gap`) to the window's
// lower edge, one more for the row cut by the edge. All of them where the
// field is in no window.
function rowCap(window, field, gap) {
    if (!window)
        return 2147483647
    const top = field.mapToItem(null, 0, field.height + 2 * gap).y
    return Math.max(1, Math.ceil((window.height - top) / 36) + 1)
}
