.pragma library

// Where the keys go when a modal surface closes. A closed surface keeps
// none: the item that had them before it opened gets them back while it
// still exists and shows, and any other time the window's content item
// (which shows while the window does, and where the window's shortcuts
// still reach).

function _inside(item, ancestor) {
    for (let p = item; p; p = p.parent) {
        if (p === ancestor)
            return true
    }
    return false
}

function _topOf(item) {
    let p = item
    while (p && p.parent)
        p = p.parent
    return p
}

// Whether `item` can take the keys back: it exists, it and every item above
// it show (an item's `visible` reads false under a hidden parent), it is in
// `win`'s tree and it is not part of `surface`.
function usable(item, surface, win) {
    if (!item || !win || !win.contentItem || item.visible !== true || _inside(item, surface))
        return false
    return _topOf(item) === _topOf(win.contentItem)
}

// Takes the keys out of `surface` (in `win`) and gives them to `back` where
// it is usable, else to the window's content item. The surface's own focus
// is cleared first: an item that encloses the surface hands the keys on to
// the focused child of its scope, which would be the surface again.
function giveBack(surface, back, win) {
    if (!surface || !win)
        return
    for (let p = win.activeFocusItem; p && _inside(p, surface); p = p.parent) {
        if (p.focus)
            p.focus = false
    }
    surface.focus = false
    const target = usable(back, surface, win) ? back : win.contentItem
    if (target)
        target.forceActiveFocus()
    // A focus scope on the way may hand the keys to a hidden child of its
    // own: then the content item itself takes them.
    for (let i = 0; i < 4; ++i) {
        const now = win.activeFocusItem
        if (!now || now === win.contentItem || usable(now, surface, win))
            return
        for (let p = now; p && p !== win.contentItem; p = p.parent) {
            if (p.focus)
                p.focus = false
        }
        win.contentItem.forceActiveFocus()
    }
}
