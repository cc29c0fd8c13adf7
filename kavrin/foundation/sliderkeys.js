.pragma library

// The keys of a slider: Left and Down step down, Right and Up step up, Page
// Down and Page Up by a larger step, Home and End to `lo` and `hi`. Returns
// the value asked for, kept within lo..hi, and accepts the event; null for a
// key that is no slider's (the event is left as it came).
function stepped(event, value, step, page, lo, hi) {
    const k = event.key
    let v = value
    if (k === Qt.Key_Left || k === Qt.Key_Down)
        v -= step
    else if (k === Qt.Key_Right || k === Qt.Key_Up)
        v += step
    else if (k === Qt.Key_PageDown)
        v -= page
    else if (k === Qt.Key_PageUp)
        v += page
    else if (k === Qt.Key_Home)
        v = lo
    else if (k === Qt.Key_End)
        v = hi
    else
        return null
    event.accepted = true
    return Math.max(lo, Math.min(hi, v))
}
