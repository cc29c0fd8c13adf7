.pragma library
.import "rowspans.js" as RowSpans

// The rows of Tree: the host's nested node maps folded by a map of open node
// ids into nested spans of rows (rowspans.js), and the row at a position made
// on demand. Plain functions, so that a walk over the open part of a large
// tree costs a script call per node, not a call into the item.

// A node's key: its own id, else its parent's key, "/", its label, "@" and
// its index (its label, "@" and index at the top).
function nodeId(node, index, parentId) {
    if (node && node.id !== null && node.id !== undefined)
        return String(node.id)
    const own = String(node ? node.label : undefined) + "@" + index
    return parentId === null ? own : parentId + "/" + own
}

// Whether the map opens `id`: only the map's own entries count, so that an
// id such as "constructor" or "__proto__" is a node like any other.
function isOpen(expanded, id) {
    return Object.prototype.hasOwnProperty.call(expanded, id) && !!expanded[id]
}

function hasChildren(node) {
    return !!node && !!node.children && node.children.length > 0
}

// The top-level nodes with children and an id of their own, indexed by the
// id itself, which makes the same key as its string without writing one per
// node; an entry is an index, or the indices of several nodes that share
// the id.
function idTable(nodes) {
    const table = Object.create(null)
    for (let i = 0; i < nodes.length; ++i) {
        const node = nodes[i]
        if (!node || node.id === null || node.id === undefined)
            continue
        const kids = node.children
        if (!kids || !(kids.length > 0))
            continue
        const had = table[node.id]
        if (had === undefined)
            table[node.id] = i
        else if (typeof had === "number")
            table[node.id] = [had, i]
        else
            had.push(i)
    }
    return table
}

// The top-level nodes that `key` opens: those with that id, or the one
// without an id that the key names by its label and index.
function topOpenedBy(key, nodes, table, out) {
    const had = table[key]
    if (typeof had === "number")
        out.push(had)
    else if (had !== undefined)
        for (let m = 0; m < had.length; ++m)
            out.push(had[m])
    const at = key.lastIndexOf("@")
    if (at < 0)
        return
    const tail = key.slice(at + 1)
    const i = Number(tail)
    if (!(i >= 0 && i < nodes.length) || String(i) !== tail)
        return
    const node = nodes[i]
    if (node && (node.id === null || node.id === undefined) && hasChildren(node) && nodeId(node, i, null) === key)
        out.push(i)
}

// The span of the top-level `nodes` with the blocks of the open ones, walked
// as far as row `upTo` and through at least `least` rows in blocks (the rest
// by advance); a large open tree is so shown before all of it is walked, and
// its count foreseen from a part of it large enough to say something of the
// rest. `cache` ({ of, table }) keeps the top-level id table of the nodes it
// is `of`. While the walk is not done, `walk` holds the top-level nodes
// still to look at (all of them from `next`, or those of `list` from
// `next`) and the blocks under way below the last one looked at (its
// frames, the block of top-level node `at` first);
// the rows before the next node the walk looks at are the exact rows, and
// past it the spans count each node left as one row.
function build(nodes, expanded, cache, upTo, least) {
    const n = nodes !== null && nodes !== undefined && nodes.length > 0 ? nodes.length : 0
    const top = RowSpans.span(n)
    top.walk = null
    if (n === 0)
        return top
    // As many keys as top-level nodes (a tree opened deep down): a look at
    // each top-level node costs less than a look up of each key. Counted no
    // further than that: a map of every node of a large tree has many.
    const keys = []
    for (const key in expanded) {
        keys.push(key)
        if (keys.length >= n)
            break
    }
    if (keys.length === 0)
        return top
    if (keys.length >= n) {
        top.walk = { list: null, next: 0, frames: [], depth: 0, at: -1, found: "", nodes: nodes, expanded: expanded, least: least }
        advance(top, upTo)
        return top
    }
    const open = []
    for (let k = 0; k < keys.length; ++k)
        if (expanded[keys[k]])
            open.push(keys[k])
    if (open.length === 0)
        return top
    let table = cache && cache.of === nodes ? cache.table : null
    if (table === null) {
        table = idTable(nodes)
        if (cache && cache.of === nodes)
            cache.table = table
    }
    const at = []
    for (let k = 0; k < open.length; ++k)
        topOpenedBy(open[k], nodes, table, at)
    at.sort((a, b) => a - b)
    top.walk = { list: at, next: 0, frames: [], depth: 0, at: -1, found: "", nodes: nodes, expanded: expanded, least: least }
    advance(top, upTo)
    return top
}

// The blocks under way of a walk are its frames 0 to depth - 1 (kept for
// the next walk down as deep, not made anew for every block). A frame holds
// the children of an open node keyed `id`, the span `s` of their open blocks
// (null until the first one), the next child to look at and the row of the
// first child; its block is the last one of `owner`, the span it lies in.
function push(w, kids, id, owner, base, next) {
    let f = w.frames[w.depth]
    if (f === undefined) {
        f = { kids: kids, id: id, s: null, next: next, base: base, owner: owner }
        w.frames[w.depth] = f
    } else {
        f.kids = kids
        f.id = id
        f.s = null
        f.next = next
        f.base = base
        f.owner = owner
    }
    w.depth += 1
}

// The rows of a frame's children as its span has them: exact up to the
// next child, one row for each child after it.
function rowsIn(f) {
    return f.s === null ? f.kids.length : f.s.rows
}

// Brings the size of a frame's block in its owner up to the rows its
// children have so far.
function settle(f) {
    const o = f.owner
    RowSpans.grow(o, 1 + rowsIn(f) - o.size[o.size.length - 1])
}

// The first of `kids` from `from` up to `end` that has children and is open
// in the map of walk `w` (its key in w.found), else `end`. The key and the map's look-up are
// written out here rather than called: a walk comes here for every node.
function nextOpen(w, kids, from, end, parentId) {
    const expanded = w.expanded
    for (let j = from; j < end; ++j) {
        const k = kids[j]
        if (!k)
            continue
        const grand = k.children
        if (!grand || !(grand.length > 0))
            continue
        const own = k.id
        const id = own !== null && own !== undefined ? String(own)
                 : (parentId === null ? "" : parentId + "/") + String(k.label) + "@" + j
        if (expanded[id] && Object.prototype.hasOwnProperty.call(expanded, id)) {
            w.found = id
            return j
        }
    }
    return end
}

// The rows of `index` known exactly: all of them once its walk is done,
// before that those up to the next node the walk looks at.
function known(index) {
    const w = index.walk
    if (w === null)
        return index.rows
    if (w.depth > 0) {
        const f = w.frames[w.depth - 1]
        return f.base + f.next + (f.s === null ? 0 : f.s.rows - f.s.count)
    }
    const next = w.list === null ? w.next : w.list[w.next]
    return next + index.rows - index.count
}

// The rows a view lays out: the exact count once the walk is done, before
// that each run of siblings the walk is in foreseen from the part of it
// walked, from the deepest block up (each node left counts as the mean of
// those looked at, the block under way as foreseen one level down).
function foreseen(index) {
    const w = index.walk
    if (w === null || w.next === 0)
        return index.rows
    // The rows foreseen for the children of the frame below, and those
    // its span holds for them now.
    let below = 0
    let held = 0
    for (let d = w.depth - 1; d >= 0; --d) {
        const f = w.frames[d]
        const n = f.kids.length
        const extra = (f.s === null ? 0 : f.s.rows - f.s.count) - held + below
        held = rowsIn(f)
        below = f.next === 0 ? n : n + extra * n / f.next
    }
    const all = w.list === null ? index.count : w.list.length
    const extra = index.rows - index.count - held + below
    return Math.round(index.rows - held + below + extra * (all - w.next) / w.next)
}

// Children looked through at once for an open one when their node's block
// is opened: a block with no open child among so few needs no frame.
const glance = 256

// Walks `index` on, depth first, until row `upTo` is known and at least the
// walk's `least` rows in blocks are (rows known past those of top-level
// node `at`, whose block is under way), or until `endAt` (a Date.now()
// time, 0 for none) has passed, or to the end. Returns whether the walk is
// done. A node is looked at once (a block's first children may be twice): a
// block is walked in parts as far as each call needs, and the sizes of the
// blocks under way are brought up to date when a call stops, not at every
// block opened below them.
function advance(index, upTo, endAt) {
    const w = index.walk
    if (w === null)
        return true
    const nodes = w.nodes
    const expanded = w.expanded
    const all = w.list === null ? nodes.length : w.list.length
    const frames = w.frames
    // Counted in whole numbers, which the engine adds faster than
    // Infinity: no tree has a billion rows.
    if (!(upTo < 1e9))
        upTo = 1e9
    // Where a walk inside a block stops: at the first row past it.
    let target = Math.max(upTo, w.least + w.at)
    let ticks = 0
    for (;;) {
        if (endAt > 0 && (++ticks & 31) === 0 && Date.now() >= endAt)
            break
        if (w.depth === 0) {
            if (w.next >= all) {
                index.walk = null
                return true
            }
            const j = w.list === null ? w.next : w.list[w.next]
            const walked = index.rows - index.count
            if (j + walked > upTo && walked >= w.least)
                break
            w.next += 1
            const k = nodes[j]
            if (!k || !k.children || !(k.children.length > 0))
                continue
            const id = nodeId(k, j, null)
            if (w.list === null && !isOpen(expanded, id))
                continue
            const kids = k.children
            const base = j + walked + 1
            w.at = j
            target = Math.max(upTo, w.least + j)
            RowSpans.open(index, j, 1 + kids.length, id)
            const g = kids.length <= glance ? nextOpen(w, kids, 0, kids.length, id) : 0
            if (g < kids.length)
                push(w, kids, id, index, base, g)
            continue
        }
        // The open children of the deepest block, looked for no further
        // than the row asked for: a run of many closed children is walked
        // in parts too. Blocks that need no frame are opened in this pass.
        const f = frames[w.depth - 1]
        const kids = f.kids
        const n = kids.length
        let extra = f.s === null ? 0 : f.s.rows - f.s.count
        let from = f.next
        if (f.base + from + extra > target)
            break
        const end = from + 1024 < n ? from + 1024 : n
        let deeper = false
        for (;;) {
            const past = target + 1 - f.base - extra
            if (past <= from)
                break
            const stop = past < end ? past : end
            const j = nextOpen(w, kids, from, stop, f.id)
            if (j >= stop) {
                from = stop
                break
            }
            from = j + 1
            const id = w.found
            // What a span keeps for a block is its node's key while none of
            // the node's children is open, as under most open nodes of a
            // large tree (the parents of its leaves), else the key and the
            // children's span.
            if (f.s === null) {
                f.s = RowSpans.span(n)
                const sub = f.owner.sub
                sub[sub.length - 1] = { id: f.id, span: f.s }
            }
            const grand = kids[j].children
            const base = f.base + j + extra + 1
            RowSpans.open(f.s, j, 1 + grand.length, id)
            extra += grand.length
            const g = grand.length <= glance ? nextOpen(w, grand, 0, grand.length, id) : 0
            if (g < grand.length) {
                f.next = from
                push(w, grand, id, f.s, base, g)
                deeper = true
                break
            }
        }
        if (deeper)
            continue
        f.next = from
        if (from < n)
            continue
        w.depth -= 1
        if (f.s !== null)
            settle(f)
    }
    for (let d = w.depth - 1; d >= 0; --d)
        settle(frames[d])
    return false
}

// The row shown at `r` of `index` (build's span over `nodes`), made anew:
// label, icon, nodeId, depth, hasChildren, expanded, the host's map in _src
// and the row of its parent in _parent (-1 at the top). Null outside the
// rows.
function rowAt(index, nodes, expanded, r) {
    let s = index
    if (r < 0 || r >= s.rows)
        return null
    let parentId = null
    let depth = 0
    let parentRow = -1
    let base = 0
    for (;;) {
        const at = s === null ? { index: r, inner: 0, block: -1 } : RowSpans.locate(s, r)
        const node = nodes[at.index]
        const sub = at.block >= 0 ? s.sub[at.block] : null
        const id = sub === null ? nodeId(node, at.index, parentId) : typeof sub === "string" ? sub : sub.id
        const own = base + r - at.inner
        if (at.inner === 0) {
            return { label: node && node.label !== null && node.label !== undefined ? String(node.label) : "",
                     icon: node && node.icon !== null && node.icon !== undefined ? String(node.icon) : "",
                     nodeId: id, depth: depth, hasChildren: hasChildren(node), expanded: isOpen(expanded, id),
                     _src: node, _parent: parentRow }
        }
        parentRow = own
        base = own + 1
        r = at.inner - 1
        s = typeof sub === "string" ? null : sub.span
        nodes = node.children
        parentId = id
        depth += 1
    }
}

// Sets every node's key in `map` to `value`, all the way down.
function setAllIn(nodes, value, parentId, map) {
    if (!nodes)
        return
    for (let i = 0; i < nodes.length; ++i) {
        const id = nodeId(nodes[i], i, parentId)
        map[id] = value
        if (hasChildren(nodes[i]))
            setAllIn(nodes[i].children, value, id, map)
    }
}
