.pragma library

// The keys of a scrolling view that holds the focus itself: Up and Down by
// a line, PageUp and PageDown by a page less a line, Home and End to the top
// and the bottom, Left and Right by a line along a view that scrolls
// sideways. Returns whether the press was one of them (it is then accepted);
// the view stays inside its content.
function scroll(flick, event, line) {
    if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
        return false
    const step = line > 0 ? line : 40
    const page = Math.max(step, flick.height - step)
    // A list's margins lie beyond its content: its ends are past them.
    const topY = flick.originY - flick.topMargin
    const lastY = Math.max(topY, flick.originY + flick.contentHeight + flick.bottomMargin - flick.height)
    const leftX = flick.originX
    const lastX = leftX + Math.max(0, flick.contentWidth - flick.width)
    let y = flick.contentY
    let x = flick.contentX
    switch (event.key) {
    case Qt.Key_Down: y += step; break
    case Qt.Key_Up: y -= step; break
    case Qt.Key_PageDown: y += page; break
    case Qt.Key_PageUp: y -= page; break
    case Qt.Key_Right: x += step; break
    case Qt.Key_Left: x -= step; break
    case Qt.Key_Home:
    case Qt.Key_End: {
        const toEnd = event.key === Qt.Key_End
        // A list that has not measured its far rows is first laid out at
        // that end, then the view goes past its margin.
        const own = toEnd ? flick.positionViewAtEnd : flick.positionViewAtBeginning
        if (own !== undefined)
            own.call(flick)
        event.accepted = true
        flick.cancelFlick()
        flick.contentY = toEnd ? Math.max(flick.originY - flick.topMargin,
                                          flick.originY + flick.contentHeight + flick.bottomMargin - flick.height)
                               : flick.originY - flick.topMargin
        return true
    }
    default:
        return false
    }
    event.accepted = true
    flick.cancelFlick()
    flick.contentY = Math.max(topY, Math.min(lastY, y))
    flick.contentX = Math.max(leftX, Math.min(lastX, x))
    return true
}

// Whether a view has anything to scroll: only then is it a Tab stop.
function overflows(flick) {
    return flick.contentHeight > flick.height + 0.5 || flick.contentWidth > flick.width + 0.5
}
