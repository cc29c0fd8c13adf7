.pragma library

// The node ids of Tree and the walk that sets every node's state, as plain
// functions (the rows themselves are KavrinTreeRows').

// A node's key: its own id, else its parent's key, "/", its label, "@" and
// its index (its label, "@" and index at the top).
function nodeId(node, index, parentId) {
    if (node && node.id !== null && node.id !== undefined)
        return String(node.id)
    const own = String(node ? node.label : undefined) + "@" + index
    return parentId === null ? own : parentId + "/" + own
}

function hasChildren(node) {
    return !!node && !!node.children && node.children.length > 0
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
