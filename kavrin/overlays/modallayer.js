.pragma library

// What the library's modal surfaces (Dialog, Drawer, BottomSheet) share: a
// surface declared inside a panel still covers its whole window while it is
// shown, and Tab and Backtab go round its own items and never reach the
// items it covers.

// The item at the top of `item`'s tree: the window's root item when the item
// is in a window.
function topItem(item) {
    let p = item
    while (p && p.parent)
        p = p.parent
    return p
}

// Moves `surface` from where its host declared it to the top of its tree, so
// that it is drawn over, and takes the input of, everything in the window.
// Returns the item it was declared in, for `restore`; null when it already
// stands at the top (or is in no tree).
function lift(surface) {
    const home = surface.parent
    const top = topItem(home)
    if (!home || !top || top === home)
        return null
    surface.parent = top
    return home
}

// Puts a lifted surface back where its host declared it.
function restore(surface, home) {
    if (home && surface.parent !== home)
        surface.parent = home
}

function isInsideOf(item, ancestor) {
    for (let p = item; p; p = p.parent) {
        if (p === ancestor)
            return true
    }
    return false
}

// The items in `box` that Tab stops at, in tree order.
function tabStops(box) {
    const items = []
    const collect = (item) => {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible || !child.enabled)
                continue
            if (child.activeFocusOnTab)
                items.push(child)
            collect(child)
        }
    }
    collect(box)
    return items
}

// Moves the keys to the next (or previous) stop in `box`, round at the ends;
// `fromEnd` starts over from the first (or last) stop. False when the box
// has no stop.
function moveFocus(box, current, forward, fromEnd) {
    const items = tabStops(box)
    if (items.length === 0)
        return false
    let at = -1
    for (let i = 0; !fromEnd && i < items.length; ++i) {
        if (items[i] === current || isInsideOf(current, items[i]))
            at = i
    }
    const next = at < 0 ? (forward ? 0 : items.length - 1)
        : (at + (forward ? 1 : items.length - 1)) % items.length
    items[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    return true
}

// Whether `item` lies beneath `surface`: a sibling branch drawn below it.
function covered(surface, item) {
    let child = item
    while (child && child.parent !== surface.parent)
        child = child.parent
    if (!child || child === surface)
        return false
    if (child.z !== surface.z)
        return child.z < surface.z
    const siblings = surface.parent.children
    for (let i = 0; i < siblings.length; ++i) {
        if (siblings[i] === child)
            return true
        if (siblings[i] === surface)
            return false
    }
    return false
}
