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
// as far as row `upTo` and through at least `least` rows (the rest by
// advance); a large open tree is so shown before all of it is walked, and
// its count foreseen from a part of it large enough to say something of the
// rest. `cache` ({ of, table }) keeps the top-level id table of the nodes it
// is `of`. While the walk is not done, `walk` holds the top-level nodes
// still to look at (all of them from `next`, or those of `list` from
// `next`) and the blocks under way below the last one looked at (`stack`,
// the block of top-level node `at` first);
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
        top.walk = { list: null, next: 0, stack: [], at: -1, nodes: nodes, expanded: expanded, least: least }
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
    top.walk = { list: at, next: 0, stack: [], at: -1, nodes: nodes, expanded: expanded, least: least }
    advance(top, upTo)
    return top
}

// A block being walked: the children of the open node keyed `id`, the span
// `s` of their open blocks (null until the first one), the next child to look
// at and the row of the first child. Its block is the last one of `owner`,
// the span it lies in.
function frame(kids, id, owner, base) {
    return { kids: kids, id: id, s: null, next: 0, base: base, owner: owner }
}

// The rows of a frame's children as its span has them: exact up to the
// next child, one row for each child after it.
function rowsIn(f) {
    return f.s === null ? f.kids.length : f.s.rows
}

// Brings the size of a frame's block in its owner up to the rows its
// children have so far.
function settle(f) {
    const sub = f.owner
    RowSpans.grow(sub, 1 + rowsIn(f) - sub.size[sub.size.length - 1])
}

// The rows of `index` known exactly: all of them once its walk is done,
// before that those up to the next node the walk looks at.
function known(index) {
    const w = index.walk
    if (w === null)
        return index.rows
    const stack = w.stack
    if (stack.length > 0) {
        const f = stack[stack.length - 1]
        return f.base + f.next + (f.s === null ? 0 : f.s.rows - f.s.count)
    }
    const next = w.list === null ? w.next : w.list[w.next]
    return next + index.rows - index.count
}

// The rows of `index` known exactly that lie in blocks: the part of the
// tree its count is foreseen from.
function inBlocks(index) {
    const w = index.walk
    return w.stack.length > 0 ? known(index) - w.at - 1 : index.rows - index.count
}

// The rows a view lays out: the exact count once the walk is done, before
// that each run of siblings the walk is in foreseen from the part of it
// walked, from the deepest block up (each node left counts as the mean of
// those looked at, the block under way as foreseen one level down).
function foreseen(index) {
    const w = index.walk
    if (w === null || w.next === 0)
        return index.rows
    const stack = w.stack
    // The rows foreseen for the children of the frame below, and those
    // its span holds for them now.
    let below = 0
    let held = 0
    for (let d = stack.length - 1; d >= 0; --d) {
        const f = stack[d]
        const n = f.kids.length
        const extra = (f.s === null ? 0 : f.s.rows - f.s.count) - held + below
        held = rowsIn(f)
        below = f.next === 0 ? n : n + extra * n / f.next
    }
    const all = w.list === null ? index.count : w.list.length
    const extra = index.rows - index.count - held + below
    return Math.round(index.rows - held + below + extra * (all - w.next) / w.next)
}

// Walks `index` on, depth first, until row `upTo` is known and at least the
// walk's `least` rows in blocks are, or until `endAt` (a Date.now() time, 0
// for none) has passed, or to the end. Returns whether the walk is done. A
// node is looked at once: a block is walked in parts as far as each call
// needs, and the sizes of the blocks under way (the walk's stack) are
// brought up to date when a call stops, not at every block opened below.
function advance(index, upTo, endAt) {
    const w = index.walk
    if (w === null)
        return true
    const nodes = w.nodes
    const expanded = w.expanded
    const all = w.list === null ? nodes.length : w.list.length
    const stack = w.stack
    let ticks = 0
    for (;;) {
        if ((known(index) > upTo && inBlocks(index) >= w.least)
                || (endAt > 0 && (++ticks & 31) === 0 && Date.now() >= endAt)) {
            for (let d = stack.length - 1; d >= 0; --d)
                settle(stack[d])
            return false
        }
        if (stack.length === 0) {
            if (w.next >= all)
                break
            const j = w.list === null ? w.next : w.list[w.next]
            w.next += 1
            const k = nodes[j]
            if (!k || !k.children || !(k.children.length > 0))
                continue
            const id = nodeId(k, j, null)
            if (w.list === null && !isOpen(expanded, id))
                continue
            const base = j + index.rows - index.count + 1
            w.at = j
            RowSpans.open(index, j, 1 + k.children.length, id)
            stack.push(frame(k.children, id, index, base))
            continue
        }
        // The next open child of the deepest block, looked for no further
        // than the row asked for: a run of many closed children is walked
        // in parts too. The key and the map's look-up are written out here
        // rather than called: a walk comes here once for every node.
        const f = stack[stack.length - 1]
        const kids = f.kids
        const extra = f.s === null ? 0 : f.s.rows - f.s.count
        const end = Math.min(kids.length, f.next + 1024,
                             Math.max(f.next + 1, Math.max(upTo, w.least + w.at) + 1 - f.base - extra))
        let j = f.next
        let k = null
        let id = ""
        for (; j < end; ++j) {
            k = kids[j]
            if (!k)
                continue
            const grand = k.children
            if (!grand || !(grand.length > 0))
                continue
            const own = k.id
            id = own !== null && own !== undefined ? String(own) : f.id + "/" + String(k.label) + "@" + j
            if (expanded[id] && Object.prototype.hasOwnProperty.call(expanded, id))
                break
        }
        if (j >= end) {
            f.next = end
            if (end < kids.length)
                continue
            stack.pop()
            settle(f)
            continue
        }
        f.next = j + 1
        // What a span keeps for a block is its node's key while none of the
        // node's children is open, as under most open nodes of a large tree
        // (the parents of its leaves), else the key and the children's span.
        if (f.s === null) {
            f.s = RowSpans.span(kids.length)
            const sub = f.owner.sub
            sub[sub.length - 1] = { id: f.id, span: f.s }
        }
        const base = f.base + j + extra + 1
        RowSpans.open(f.s, j, 1 + k.children.length, id)
        stack.push(frame(k.children, id, f.s, base))
    }
    index.walk = null
    return true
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
