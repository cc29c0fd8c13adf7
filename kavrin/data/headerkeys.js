.pragma library
.import "keyactions.js" as KeyActions

// The keys of a row of column headers that is one Tab stop, shared by the
// tables: Left and Right move its current header by one, Home and End to
// the ends, and Space or Return call `activate`, which does what a click on
// the current header does. Returns the new current header, clamped to the
// `count` headers, or -1 for a key that moves nothing (an activating key
// included); a key held with Ctrl, Alt or Meta is left alone. A key it
// answers is accepted, so it goes no further.
function step(event, current, count, activate) {
    if (count <= 0 || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
        return -1
    let at = current
    switch (event.key) {
    case Qt.Key_Left: at -= 1; break
    case Qt.Key_Right: at += 1; break
    case Qt.Key_Home: at = 0; break
    case Qt.Key_End: at = count - 1; break
    default:
        if (KeyActions.activates(event))
            activate()
        return -1
    }
    event.accepted = true
    return Math.max(0, Math.min(count - 1, at))
}
