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

// Opens in span `s` the block of each of `nodes` (the children of the node
// keyed `parentId`, null at the top) that the map opens; a null `s` is made
// at the first such block. Returns `s`. What a span keeps for a block is its
// node's key where none of the node's children is open, as under most open
// nodes of a large tree (the parents of its leaves), else the key and the
// children's span ({ id, span }). The key and the map's look-up are written
// out here rather than called: a walk comes here once for every open node.
function openBlocks(nodes, parentId, expanded, s) {
    const n = nodes.length
    for (let j = 0; j < n; ++j) {
        const k = nodes[j]
        if (!k)
            continue
        const kids = k.children
        if (!kids || !(kids.length > 0))
            continue
        const own = k.id
        const id = own !== null && own !== undefined ? String(own)
                 : (parentId === null ? "" : parentId + "/") + String(k.label) + "@" + j
        if (!expanded[id] || !Object.prototype.hasOwnProperty.call(expanded, id))
            continue
        const inner = openBlocks(kids, id, expanded, null)
        if (s === null)
            s = RowSpans.span(n)
        RowSpans.open(s, j, 1 + (inner === null ? kids.length : inner.rows),
                      inner === null ? id : { id: id, span: inner })
    }
    return s
}

// The block of an open node: its own row, then its children's rows.
function block(node, id, expanded) {
    const s = openBlocks(node.children, id, expanded, null)
    return { id: id, span: s, rows: 1 + (s === null ? node.children.length : s.rows) }
}

// The span of the top-level `nodes` with the blocks of the open ones, walked
// as far as row `upTo` and through at least `least` rows of blocks (the rest
// by advance); a large open tree is so shown before all of it is walked.
// `cache` ({ of, table }) keeps the top-level id table of the nodes it is
// `of`. While the walk is not done, `walk` holds the top-level nodes still to
// look at (all of them from `next`, or those of `list` from `next`) and the
// rows before the next one are the exact rows; past them the span counts each
// node left as one row.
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
        top.walk = { list: null, next: 0, nodes: nodes, expanded: expanded, least: least }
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
    top.walk = { list: at, next: 0, nodes: nodes, expanded: expanded, least: least }
    advance(top, upTo)
    return top
}

// The rows of `index` known exactly: all of them once its walk is done.
function known(index) {
    const w = index.walk
    if (w === null)
        return index.rows
    const next = w.list === null ? w.next : w.list[w.next]
    return next + index.rows - index.count
}

// The rows a view lays out: the exact count once the walk is done, before
// that the rest of the top-level nodes foreseen as the walked ones.
function foreseen(index) {
    const w = index.walk
    if (w === null || w.next === 0)
        return index.rows
    const all = w.list === null ? index.count : w.list.length
    return index.rows + Math.round((index.rows - index.count) * (all - w.next) / w.next)
}

// Walks the top-level nodes of `index` on until row `upTo` is known and at
// least the walk's `least` rows of blocks are walked, or until `endAt` (a
// Date.now() time, 0 for none) has passed, or to the end. Returns whether the
// walk is done.
function advance(index, upTo, endAt) {
    const w = index.walk
    if (w === null)
        return true
    const nodes = w.nodes
    const all = w.list === null ? nodes.length : w.list.length
    while (w.next < all) {
        const extra = index.rows - index.count
        if (known(index) > upTo && extra >= w.least)
            return false
        if (endAt > 0 && Date.now() >= endAt)
            return false
        const j = w.list === null ? w.next : w.list[w.next]
        w.next += 1
        const k = nodes[j]
        if (!k || !k.children || !(k.children.length > 0))
            continue
        const id = nodeId(k, j, null)
        if (w.list === null && !isOpen(w.expanded, id))
            continue
        const b = block(k, id, w.expanded)
        RowSpans.open(index, j, b.rows, b)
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
