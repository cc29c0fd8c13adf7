.pragma library
.import "rowspans.js" as RowSpans

// The rows of JsonViewer: one JSON-like value in the layout of
// pretty-printed JSON, its open containers folded into nested spans of rows
// (rowspans.js), and the row at a position made on demand. Plain functions,
// so that the walk over a large value costs a script call per container, not
// a call into the item.

// A path segment with "~" and "/" escaped, so that a member named "a/b"
// and a member b inside a member a have different paths.
function segment(key) {
    const s = String(key)
    // Most keys hold neither, and the row in sight makes a segment for every
    // container it lies in.
    if (s.indexOf("~") < 0 && s.indexOf("/") < 0)
        return s
    return s.split("~").join("~0").split("/").join("~1")
}

function primitive(v) {
    if (v === null)
        return { text: "null", type: "null" }
    const t = typeof v
    if (t === "undefined" || t === "function")
        return { text: "undefined", type: "undefined" }
    if (t === "number" || t === "boolean" || t === "string")
        return { text: JSON.stringify(v), type: t }
    const s = JSON.stringify(v)
    return { text: s === undefined ? "undefined" : s, type: t }
}

function isBox(v) {
    return typeof v === "object" && v !== null
}

function shut(collapsed, path) {
    return Object.prototype.hasOwnProperty.call(collapsed, path) && collapsed[path] === true
}

// The record of one container: its keys (objects) or length (arrays),
// and unless it is collapsed, the span of its members' rows with a block
// for each member that is an open container itself (null while none is,
// as for most containers of a large value). `open` holds the containers
// on the way from the root to this one: one of them met again is a
// cycle, shown as one row and not walked. A path is made only to look
// the container up in `collapsed`, so with nothing collapsed none is
// made here; the rows make their own (_rowAt).
function box(v, path, collapsed, any, open) {
    const isArray = Array.isArray(v)
    const keys = isArray ? null : Object.keys(v)
    const count = isArray ? v.length : keys.length
    const closed = any && shut(collapsed, path)
    const b = { v: v, isArray: isArray, keys: keys, count: count, collapsed: closed, span: null, rows: 1 }
    if (closed)
        return b
    let s = null
    open.push(v)
    for (let i = 0; i < count; ++i) {
        const c = isArray ? v[i] : v[keys[i]]
        if (typeof c !== "object" || c === null || open.indexOf(c) >= 0)
            continue
        const sub = box(c, any ? path + "/" + (isArray ? i : segment(keys[i])) : "", collapsed, any, open)
        if (sub.rows > 1) {
            if (s === null)
                s = RowSpans.span(count)
            RowSpans.open(s, i, sub.rows, sub)
        }
    }
    open.pop()
    b.span = s
    b.rows = (s === null ? count : s.rows) + 2
    return b
}

function measure(v, collapsed) {
    if (!isBox(v))
        return { top: null, rows: 1 }
    let any = false
    for (const k in collapsed) {
        any = true
        break
    }
    const top = box(v, "root", collapsed, any, [])
    return { top: top, rows: top.rows }
}

function row(key, valueStr, typeStr, depth, path, count, isCollapsed, isCloser, parentRow) {
    return { key: key, valueStr: valueStr, typeStr: typeStr, depth: depth, path: path, count: count,
             isCollapsed: isCollapsed, isCloser: isCloser, parentRow: parentRow }
}

// The row shown at `r` of `ix` (measure's record of `value`), made anew, in the fields the rows have always
// had (key, valueStr, typeStr, depth, path, count, isCollapsed,
// isCloser) and the row of its container in parentRow (-1 for none).
// Null outside the rows.
function rowAt(ix, value, r) {
    if (r < 0 || r >= ix.rows)
        return null
    if (ix.top === null) {
        const p = primitive(value)
        return row("", p.text, p.type, 0, "root", 0, false, false, -1)
    }
    let b = ix.top
    let key = ""
    let depth = 0
    let base = 0
    let parentRow = -1
    let boxPath = "root"
    const open = [b.v]
    for (;;) {
        if (r === 0)
            return row(key, b.isArray ? "[" : "{", b.isArray ? "array" : "object", depth, boxPath, b.count,
                        b.collapsed, false, parentRow)
        if (r === b.rows - 1)
            return row("", b.isArray ? "]" : "}", "close", depth, boxPath + "__close", 0, false, true, parentRow)
        const at = b.span === null ? { index: r - 1, inner: 0, block: -1 } : RowSpans.locate(b.span, r - 1)
        const childKey = b.isArray ? "" : b.keys[at.index]
        const path = boxPath + "/" + (b.isArray ? at.index : segment(childKey))
        if (at.block >= 0) {
            parentRow = base
            base += r - at.inner
            r = at.inner
            key = childKey
            depth += 1
            boxPath = path
            b = b.span.sub[at.block]
            open.push(b.v)
            continue
        }
        const c = b.isArray ? b.v[at.index] : b.v[childKey]
        if (!isBox(c)) {
            const p = primitive(c)
            return row(childKey, p.text, p.type, depth + 1, path, 0, false, false, base)
        }
        if (open.indexOf(c) >= 0)
            return row(childKey, "[Circular]", "circular", depth + 1, path, 0, false, false, base)
        // A container that makes no block is a collapsed one.
        const isArray = Array.isArray(c)
        return row(childKey, isArray ? "[" : "{", isArray ? "array" : "object", depth + 1, path,
                    isArray ? c.length : Object.keys(c).length, true, false, base)
    }
}
