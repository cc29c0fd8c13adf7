.pragma library
.import "hostview.js" as HostView

// The keys of a list's cursor, shared by the types that keep one: where a
// key moves it (Up/Down, or Left/Right for a row laid sideways, by one;
// PageUp/PageDown by `page`; Home/End to the ends), clamped to the list.
// Returns -1 for any other key, a modified one or an empty list; a key it
// answers is accepted, so it goes no further.
function step(event, current, count, page, sideways) {
    if (count <= 0 || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
        return -1
    return move(event, current, count, page, sideways)
}

// The same keys whatever modifier is held, for the lists that have always
// answered Ctrl+Down as Down.
function move(event, current, count, page, sideways) {
    if (count <= 0)
        return -1
    const back = sideways ? Qt.Key_Left : Qt.Key_Up
    const on = sideways ? Qt.Key_Right : Qt.Key_Down
    const by = Math.max(1, page || 1)
    let next
    switch (event.key) {
    case back: next = current < 0 ? 0 : current - 1; break
    case on: next = current < 0 ? 0 : current + 1; break
    case Qt.Key_PageUp: next = current - by; break
    case Qt.Key_PageDown: next = current < 0 ? by - 1 : current + by; break
    case Qt.Key_Home: next = 0; break
    case Qt.Key_End: next = count - 1; break
    default: return -1
    }
    event.accepted = true
    return Math.max(0, Math.min(count - 1, next))
}

// What a wrapper's content says, for its accessible name: the first item
// inside it, at any depth, that names itself or shows a text; "" when none
// does.
function contentName(container) {
    const kids = container ? container.children : []
    for (let i = 0; i < kids.length; ++i) {
        const k = kids[i]
        const told = k.Accessible
        if (told && told.name)
            return told.name
        if (typeof k.text === "string" && _sayable(k.text))
            return k.text
        // Content laid out in a row or a column of its own: its first text.
        const inner = contentName(k)
        if (inner !== "")
            return inner
    }
    return ""
}

// Whether a text says something: not empty, and not only icons' code points
// (private-use characters, which a reader says as nothing).
function _sayable(text) {
    for (const ch of text) {
        const c = ch.codePointAt(0)
        if (!(c >= 0xE000 && c <= 0xF8FF) && c < 0xF0000 && ch.trim() !== "")
            return true
    }
    return false
}

// Tab and Shift+Tab leave a multi-line field for the next or the previous
// stop instead of typing a tab character. Returns whether it answered.
function leave(event, item) {
    const back = event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
    if (event.key !== Qt.Key_Tab && !back)
        return false
    const next = item.nextItemInFocusChain(!back)
    if (next && next !== item)
        next.forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason)
    event.accepted = true
    return true
}

// The keys of a view that only scrolls: Up and Down by `line` pixels,
// PageUp and PageDown by a screen, Home and End to the ends (Ctrl+Home and
// Ctrl+End too). Returns whether it answered; an answered key is accepted.
function scroll(event, flick, line) {
    if ((event.modifiers & (Qt.AltModifier | Qt.MetaModifier)) !== 0)
        return false
    const top = flick.originY
    const last = Math.max(top, top + flick.contentHeight - flick.height)
    const page = Math.max(line, flick.height - line)
    let y
    switch (event.key) {
    case Qt.Key_Up: y = flick.contentY - line; break
    case Qt.Key_Down: y = flick.contentY + line; break
    case Qt.Key_PageUp: y = flick.contentY - page; break
    case Qt.Key_PageDown: y = flick.contentY + page; break
    case Qt.Key_Home: y = top; break
    case Qt.Key_End: y = last; break
    default: return false
    }
    event.accepted = true
    // A list view estimates the rows it has not made: it finds its own ends.
    const home = event.key === Qt.Key_Home
    if ((home || event.key === Qt.Key_End) && typeof flick.positionViewAtBeginning === "function") {
        if (home)
            flick.positionViewAtBeginning()
        else
            flick.positionViewAtEnd()
        return true
    }
    flick.contentY = Math.max(top, Math.min(last, y))
    return true
}

// Right and Left over the flat rows of a tree: Right opens a closed node or
// steps onto the first child of an open one, Left closes an open node or
// steps out to the parent. `depthOf(i)` is a row's depth and `openOf(i)`
// true, false or null for a leaf; `toggle(i)` opens or closes row i.
// Returns the cursor's new row, the same row after a toggle, or -1 for a
// key it does not answer.
function treeStep(event, current, count, depthOf, openOf, toggle) {
    if (current < 0 || current >= count || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
        return -1
    const open = openOf(current)
    if (event.key === Qt.Key_Right) {
        event.accepted = true
        if (open === false) {
            toggle(current)
            return current
        }
        return open === true && current + 1 < count && depthOf(current + 1) > depthOf(current) ? current + 1 : current
    }
    if (event.key === Qt.Key_Left) {
        event.accepted = true
        if (open === true) {
            toggle(current)
            return current
        }
        for (let j = current - 1; j >= 0; --j)
            if (depthOf(j) < depthOf(current))
                return j
        return current
    }
    return -1
}

// Brings the band from `y` to `y + h` of `item` into the sight of the
// Flickable that hosts it, if one does, scrolling no further than needed.
function reveal(item, y, h) {
    const host = HostView.hostFlickable(item)
    if (!host)
        return
    const top = HostView.topIn(item, host) + y
    if (top < host.contentY)
        host.contentY = Math.max(host.originY, top)
    else if (top + h > host.contentY + host.height)
        host.contentY = top + h - host.height
}
