.pragma library

// Colours that hosts give as text. Qt.color throws on text it cannot read
// (Qt 6.4 cannot read four, five or seven hex digits either), and a colour
// property given such text turns black: read through here instead.

// The colour of `value`, or null when it is missing, empty or unreadable.
function readable(value) {
    if (value === undefined || value === null || value === "" || value === false)
        return null
    try {
        return Qt.color(String(value))
    } catch (e) {
        return null
    }
}

// The colour of `value`, or `fallback` where it has none that reads.
function orElse(value, fallback) {
    const c = readable(value)
    return c !== null ? c : fallback
}
