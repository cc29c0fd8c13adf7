.pragma library

// Whether a polish is still due anywhere in the item's visual subtree:
// positioners and layouts place their children only then, so a click right
// after a change could land where a child used to be. `isScheduled` is the
// test case's isPolishScheduled.
function pending(item, isScheduled) {
    if (!item)
        return false
    if (isScheduled(item))
        return true
    const kids = item.children
    for (let i = 0; i < kids.length; ++i) {
        if (pending(kids[i], isScheduled))
            return true
    }
    return false
}
