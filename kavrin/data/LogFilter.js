.pragma library

// The rules that the log lists share: which entries a level set and a search
// text keep, how a level toggle rewrites the level set, and the text form of
// an entry's keys. Nothing here throws on an entry of the wrong shape: a
// value that is not text is compared by its text form, null as "".

// The text form of a value: "" for null and undefined, else String(value).
function text(value) {
    return value === null || value === undefined ? "" : String(value)
}

// An entry's level: "info" when the key is missing or null; an empty text
// stays empty and anything else is kept as it is, type included.
function level(entry) {
    const v = entry !== null && typeof entry === "object" ? entry.level : undefined
    return v === null || v === undefined ? "info" : v
}

// The compact JSON of an entry's detail, "{}" when it is missing or null or
// when the serialiser refuses it (a cycle, say).
function detailJson(detail) {
    if (detail === null || detail === undefined)
        return "{}"
    try {
        const json = JSON.stringify(detail)
        return json === undefined ? "{}" : json
    } catch (e) {
        return "{}"
    }
}

// The level set after a click on the toggle of `lvl`: a copy with the first
// occurrence removed, or with the level appended when it is not there.
// Levels without a toggle of their own stay where they are.
function toggled(levels, lvl) {
    const copy = Array.isArray(levels) ? levels.slice() : []
    const at = copy.indexOf(lvl)
    if (at >= 0)
        copy.splice(at, 1)
    else
        copy.push(lvl)
    return copy
}

// The one-line summary of a message: the message unchanged when it has no
// line feed, else its first line trimmed and " …" (a carriage return before
// the feed is white space too).
function summary(message) {
    const m = text(message)
    const at = m.indexOf("\n")
    return at < 0 ? m : m.substring(0, at).trim() + " \u2026"
}

// The lower-cased texts that a search looks into for one entry: the text
// form of each key of `keys`, where the key "detail" stands for the JSON of
// the entry's detail. toLowerCase() is Unicode's mapping, free of locale.
function searchTexts(entry, keys) {
    const e = entry !== null && typeof entry === "object" ? entry : {}
    const out = []
    for (let k = 0; k < keys.length; ++k) {
        const key = keys[k]
        out.push((key === "detail" ? detailJson(e.detail) : text(e[key])).toLowerCase())
    }
    return out
}

// The entries of `log` that pass, in their order: the level must be an
// element of `levels` (same type and text) and, for a non-empty query, the
// lower-cased query must occur in one of the entry's search texts.
// `cache` is an object the caller keeps; it remembers the search texts per
// entry for as long as the same `log` array comes back, so that typing does
// not serialise every detail again on each keystroke.
function filter(log, levels, query, keys, cache) {
    const out = []
    if (!log || log.length === undefined)
        return out
    const enabled = Array.isArray(levels) ? levels : []
    if (enabled.length === 0)
        return out
    const q = text(query).toLowerCase()
    let texts = null
    if (q.length > 0) {
        if (cache && cache.log === log && cache.n === log.length && cache.keys === keys) {
            texts = cache.texts
        } else {
            texts = new Array(log.length)
            if (cache) {
                cache.log = log
                cache.n = log.length
                cache.keys = keys
                cache.texts = texts
            }
        }
    }
    const n = log.length
    for (let i = 0; i < n; ++i) {
        const entry = log[i]
        if (enabled.indexOf(level(entry)) < 0)
            continue
        if (texts !== null) {
            let t = texts[i]
            if (t === undefined) {
                t = searchTexts(entry, keys)
                texts[i] = t
            }
            let hit = false
            for (let k = 0; k < t.length && !hit; ++k)
                hit = t[k].indexOf(q) >= 0
            if (!hit)
                continue
        }
        out.push(entry)
    }
    return out
}

// Brings `rows`, a ListModel of one placeholder row per shown entry, from
// the entries `before` to the entries `after`. A list view over a new array
// converts every entry and builds every row again; over these rows it only
// adds and removes what changed. When `after` is `before` less some leading
// entries and plus some trailing ones (appends, and the oldest falling out),
// only those rows go and come; any other change replaces all rows.
function syncRows(rows, before, after) {
    const n = after.length
    const m = before.length
    let dropped = -1
    if (m === 0) {
        dropped = 0
    } else if (n > 0) {
        const at = before.indexOf(after[0])
        if (at >= 0 && m - at <= n) {
            let same = true
            for (let i = at; i < m && same; ++i)
                same = before[i] === after[i - at]
            if (same)
                dropped = at
        }
    }
    if (dropped < 0) {
        rows.clear()
        dropped = 0
    } else if (dropped > 0) {
        rows.remove(0, dropped)
    }
    const have = rows.count
    if (have < n) {
        const add = new Array(n - have)
        for (let i = 0; i < add.length; ++i)
            add[i] = { r: 0 }
        rows.append(add)
    } else if (have > n) {
        rows.remove(n, have - n)
    }
}
