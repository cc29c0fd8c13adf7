.pragma library

// A list that reports the height of all its rows and leaves scrolling to a
// host Flickable would otherwise make a delegate for every row, since the
// whole list lies inside its own bounds. These helpers find that host and
// say how much of the list lies above and below the host's viewport, so the
// list can take it off its display margins and make only the rows in sight.

// The nearest Flickable (a ScrollView's included) that scrolls `item`, or null.
function hostFlickable(item) {
    for (let p = item ? item.parent : null; p; p = p.parent) {
        if (p.flickableDirection !== undefined && p.contentItem !== undefined)
            return p
    }
    return null
}

// The top of `item` in the host's content coordinates.
function topIn(item, host) {
    return host && host.contentItem ? item.mapToItem(host.contentItem, 0, 0).y : 0
}

// Pixels of a list of `height` whose top is at `top` (content coordinates)
// that lie above, then below, the host's viewport.
function hiddenBefore(host, top) {
    return host ? Math.max(0, Math.floor(host.contentY - top)) : 0
}

function hiddenAfter(host, top, height) {
    return host ? Math.max(0, Math.floor(top + height - host.contentY - host.height)) : 0
}

// Gives `list`, a ListView of rows read by position whose end margin is
// its height taken away while its `_squashed` is true, a model of `count`
// rows and scrolls it to `y`. A new model makes a ListView lay its rows out
// again from its top, making every row above the ones in sight on its way
// down; squashed while it does, it makes the first row only, and then finds
// the rows in sight as any long jump does.
function reload(list, count, y) {
    list._squashed = true
    list.model = count
    list.contentY = y
    list._squashed = false
}
