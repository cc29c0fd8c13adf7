.pragma library

// Two-letter initials of a name: the first letters of its first and last
// words, or the first two characters of a single word ("red" gives "RE"),
// upper-cased; white space alone gives "". Characters are UTF-16 units.
function ofName(name) {
    const t = String(name).trim()
    if (t === "")
        return ""
    const parts = t.split(/\s+/)
    if (parts.length >= 2)
        return (parts[0].charAt(0) + parts[parts.length - 1].charAt(0)).toUpperCase()
    return t.substring(0, 2).toUpperCase()
}
