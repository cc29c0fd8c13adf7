.pragma library
.import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat
.import "sidebar.js" as Sidebar

// Texts of the share menu and the activity window, as pure functions.

const deepLinkPrefix = "vorla://query?sql="

// The link that start-up opens: the whole text percent-encoded as
// encodeURIComponent does it (UTF-8, %XX, nothing left as "+"). Null for a
// text that holds a lone surrogate, which cannot be encoded.
function deepLink(sql) {
    try {
        return deepLinkPrefix + encodeURIComponent(sql === undefined || sql === null ? "" : String(sql))
    } catch (e) {
        return null
    }
}

// A fenced Markdown block of the text, unchanged inside.
function markdownBlock(sql) {
    return "```sql\n" + (sql === undefined || sql === null ? "" : String(sql)) + "\n```"
}

// More than 1400 UTF-16 units: some programs cut links that long.
function tooLong(sql) {
    return String(sql === undefined || sql === null ? "" : sql).length > 1400
}

// Milliseconds as the slow-query table writes them: "87ms", "1000ms",
// "1.2s", "10.0s", "10s", "3600s".
function fmtMs(value) {
    const n = Number(value)
    const ms = isFinite(n) ? n : 0
    if (ms >= 1000)
        return NumberFormat.fixed(ms / 1000, ms < 10000 ? 1 : 0) + "s"
    return NumberFormat.fixed(ms, 0) + "ms"
}

// How long ago an ISO 8601 local date-time was, against `nowMs`: "—" for an
// empty value, the text unchanged when it is not a date, never negative.
function relative(iso, nowMs) {
    const text = iso === undefined || iso === null ? "" : String(iso)
    if (text === "")
        return "\u2014"
    const then = parseLocal(text)
    if (then === null)
        return text
    const s = Math.max(0, Math.floor((nowMs - then) / 1000))
    if (s < 60)
        return s + "s ago"
    const m = Math.floor(s / 60)
    if (m < 60)
        return m + "m ago"
    const h = Math.floor(m / 60)
    if (h < 24)
        return h + "h ago"
    return Math.floor(h / 24) + "d ago"
}

// yyyy-MM-ddTHH:mm:ss[.zzz] without a zone, read as local time; null when
// the text is not of that form.
function parseLocal(text) {
    const m = /^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?$/.exec(text)
    if (m === null)
        return null
    const d = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), Number(m[4]), Number(m[5]),
                       m[6] === undefined ? 0 : Number(m[6]), m[7] === undefined ? 0 : Number((m[7] + "00").substring(0, 3)))
    const t = d.getTime()
    return isNaN(t) ? null : t
}

// "vorla-log-<UTC date>.json" or ".csv" for the moment `nowMs`.
function exportFileName(asJson, nowMs) {
    return "vorla-log-" + new Date(nowMs).toISOString().substring(0, 10) + (asJson ? ".json" : ".csv")
}

// A statement on one line: every run of white space one space, trimmed.
// Cut as the sidebar's rows are, with an ellipsis after it.
function oneLine(sql) {
    return Sidebar.collapsed(sql, false)
}

// "1 group", "N groups"; "1 error", "2 errors": the word for a count.
function counted(n, word) {
    return n + " " + word + (n === 1 ? "" : "s")
}

// The connection pickers of the activity views: "All connections" at 0, the
// names after it. The index a filter shows (0 for none or a name not offered)
// and the filter an index stands for.
function connIndex(filter, names) {
    const at = filter === "" ? -1 : names.indexOf(filter)
    return at < 0 ? 0 : at + 1
}
function connAt(names, index) {
    return index > 0 ? (names[index - 1] || "") : ""
}
