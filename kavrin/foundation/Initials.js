.pragma library

// The initials of a name, shared by the avatars that make them from a name:
// absent or null reads "?"; the name is trimmed and split at runs of white
// space; two or more parts give the first letters of the first and the last
// part, one part its first two letters; always upper-cased, counted in UTF-16
// units. A name of white space only gives "".
function initials(name) {
    const text = (name === null || name === undefined ? "?" : String(name)).trim()
    if (text === "")
        return ""
    const parts = text.split(/\s+/)
    if (parts.length >= 2)
        return (parts[0].charAt(0) + parts[parts.length - 1].charAt(0)).toUpperCase()
    return text.substring(0, 2).toUpperCase()
}
