.pragma library

// The keys of a list's cursor, shared by the types that keep one: where a
// key moves it (Up/Down, or Left/Right for a row laid sideways, by one;
// PageUp/PageDown by `page`; Home/End to the ends), clamped to the list.
// Returns -1 for any other key, a modified one or an empty list; a key it
// answers is accepted, so it goes no further.
function step(event, current, count, page, sideways) {
    if (count <= 0 || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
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

// What a wrapper's content says, for its accessible name: the first child
// that names itself or shows a text; "" when none does.
function contentName(container) {
    const kids = container ? container.children : []
    for (let i = 0; i < kids.length; ++i) {
        const k = kids[i]
        const told = k.Accessible
        if (told && told.name)
            return told.name
        if (typeof k.text === "string" && k.text !== "")
            return k.text
    }
    return ""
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
