.pragma library

// The key rules of the fields that draw their own text and take keys one by
// one: which presses belong to focus navigation or shortcuts and must pass
// on untouched, so that a field never traps the keyboard.

// A C0 or C1 control character, or DEL.
function isControl(ch) {
    const c = String(ch).charCodeAt(0)
    return c < 0x20 || (c >= 0x7f && c <= 0x9f)
}

// Tab and Backtab, a press whose text is a control character, and Ctrl or
// Meta chords (unless Alt is held too, as AltGr reports itself).
function passesThrough(key, modifiers, text) {
    if (key === Qt.Key_Tab || key === Qt.Key_Backtab)
        return true
    if ((modifiers & (Qt.ControlModifier | Qt.MetaModifier)) && !(modifiers & Qt.AltModifier))
        return true
    return text.length > 0 && isControl(text)
}
