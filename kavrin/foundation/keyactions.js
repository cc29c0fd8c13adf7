.pragma library

// Whether a key press activates a push button, a link or a row: Space,
// Return or the keypad's Enter, without Ctrl, Alt or Meta. An activating
// press is accepted, so it goes no further.
function activates(event) {
    const k = event.key
    if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
        return false
    if (k !== Qt.Key_Space && k !== Qt.Key_Return && k !== Qt.Key_Enter)
        return false
    event.accepted = true
    return true
}
