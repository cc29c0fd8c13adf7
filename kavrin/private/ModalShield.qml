pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin
import "../modalstack.js" as ModalStack

// Makes a surface modal over its whole window while the surface itself stays
// where its host declared it (its parent, its children and their places in
// the item tree never change, so a host still finds them there). Outside the
// surface's own backdrop (`holes`: the items the surface draws its dimming
// and its box with) a scrim in the window's top layer dims the window and
// takes every press and wheel turn; and Tab and Backtab go round the stops in
// `box`, never out to the rest of the window. The surface declares one of
// these, forwards its shortcut overrides to noteKey(), and hears
// outsideClicked() for a left click on the scrim.
Item {
    id: root

    // The surface this shield belongs to, the items whose outline the scrim
    // leaves open, and the item whose stops Tab goes round.
    property Item surface: null
    property list<Item> holes
    property Item box: null
    // Shown: the scrim is laid and takes the input. Trapping: the keys are
    // held inside the surface.
    property bool shown: false
    property bool trapping: false
    // The scrim's opacity, the surface's own backdrop's.
    property real dim: 0

    signal outsideClicked()
    // The keys have come to an item inside the surface.
    signal entered(Item item)

    // For the stack: this shield's window, and whether it is the newest
    // shown in it.
    readonly property var _win: root.Window.window
    // The window's top item (above its content item, and an application
    // window's header and footer), which the scrim joins.
    readonly property Item _layer: {
        let p = _win ? _win.contentItem : null
        while (p && p.parent)
            p = p.parent
        return p
    }
    property bool _top: false
    // The key of the last shortcut override seen, which comes before every
    // key press: it tells that focus left the surface by a Tab or Backtab.
    property int _lastTabKey: 0
    property Item _lastInside: null
    // The open outline, in the coordinates of the window's top item.
    property rect _hole: Qt.rect(0, 0, 0, 0)
    property var _watched: []

    onShownChanged: {
        if (shown)
            ModalStack.add(root)
        else
            ModalStack.remove(root)
    }
    onTrappingChanged: _lastInside = null
    on_TopChanged: _watch()
    onHolesChanged: _watch()
    Component.onDestruction: {
        _unwatch()
        ModalStack.forget(root)
    }

    function noteKey(event) {
        _lastTabKey = event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab ? event.key : 0
        if (_lastTabKey !== 0)
            Qt.callLater(root._forgetKey)
    }

    function _forgetKey() {
        _lastTabKey = 0
    }

    function isInsideOf(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // The items in `box` that Tab stops at, in tree order.
    function tabStops() {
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
        if (box)
            collect(box)
        return items
    }

    // Gives the keys to the stop after (or before) `from`, round at the
    // ends; to the first (or last) where `from` is no stop. False when the
    // box has no stop.
    function moveFocus(forward, from) {
        const items = tabStops()
        if (items.length === 0)
            return false
        let at = -1
        for (let i = 0; from && i < items.length; ++i) {
            if (items[i] === from || isInsideOf(from, items[i]))
                at = i
        }
        const next = at < 0 ? (forward ? 0 : items.length - 1)
            : (at + (forward ? 1 : items.length - 1)) % items.length
        items[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        return true
    }

    // Whether `item` lies beneath the surface among its own parent's items:
    // a branch of lower z, or of the same z declared before it.
    function _covered(item) {
        const s = root.surface
        if (!s || !s.parent)
            return false
        let child = item
        while (child && child.parent !== s.parent)
            child = child.parent
        if (!child || child === s)
            return false
        if (child.z !== s.z)
            return child.z < s.z
        const siblings = s.parent.children
        for (let i = 0; i < siblings.length; ++i) {
            if (siblings[i] === child)
                return true
            if (siblings[i] === s)
                return false
        }
        return false
    }

    Connections {
        target: root.trapping ? root._win : null
        function onActiveFocusItemChanged() {
            // The window moves its focus as a destroyed surface's items go,
            // after the shield's id reads null.
            if (!root)
                return
            const win = root._win
            const focused = win ? win.activeFocusItem : null
            const key = root._lastTabKey
            root._lastTabKey = 0
            if (!focused || !root.surface)
                return
            if (root.isInsideOf(focused, root.surface)) {
                root._lastInside = focused
                root.entered(focused)
                return
            }
            if (!root._top)
                return
            // A Tab or Backtab that left for any item of the window goes
            // round instead; any other way of reaching an item under the
            // surface's own backdrop comes back to where it was. (Pop-ups
            // the surface opens live in the window's overlay and keep the
            // keys they take.)
            const tabbed = key === Qt.Key_Tab || key === Qt.Key_Backtab
            // (Read only here: asking for the overlay makes one.)
            const popup = tabbed && root.isInsideOf(focused, T.Overlay.overlay)
            if (!(tabbed && !popup) && !root._covered(focused))
                return
            const last = root._lastInside && root._lastInside.visible
                && root.isInsideOf(root._lastInside, root.surface) ? root._lastInside : null
            if (!(tabbed && root.moveFocus(key === Qt.Key_Tab, last))) {
                if (last)
                    last.forceActiveFocus()
                else
                    root.surface.forceActiveFocus()
            }
            // Qt gives the focus to the focus scopes round the new item one
            // after the other, and may take it back from the item given it
            // here: once it is done, the keys go back there.
            Qt.callLater(root._recheck)
        }
    }

    function _recheck() {
        const win = root._win
        const focused = win ? win.activeFocusItem : null
        if (!root.trapping || !root._top || !root.surface || !focused || isInsideOf(focused, root.surface))
            return
        if (_lastInside && _lastInside.visible && isInsideOf(_lastInside, root.surface))
            _lastInside.forceActiveFocus()
        else
            root.surface.forceActiveFocus()
    }

    // The outline moves with every item between the holes and the window's
    // top item; each of them is watched while the scrim is laid.
    function _place() {
        const layer = root._layer
        if (!root._top || !layer)
            return
        let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity
        for (let i = 0; i < root.holes.length; ++i) {
            const h = root.holes[i]
            if (!h)
                continue
            const at = h.mapToItem(layer, 0, 0)
            left = Math.min(left, at.x)
            top = Math.min(top, at.y)
            right = Math.max(right, at.x + h.width)
            bottom = Math.max(bottom, at.y + h.height)
        }
        const r = left <= right && top <= bottom ? Qt.rect(left, top, right - left, bottom - top) : Qt.rect(0, 0, 0, 0)
        if (r.x !== _hole.x || r.y !== _hole.y || r.width !== _hole.width || r.height !== _hole.height)
            _hole = r
    }

    // The handlers come from the list kept with the items: on destruction
    // this shield's id and methods read null already, and a watch left
    // connected would call into the shield once it is gone.
    function _unwatch() {
        const place = _watched.length > 0 ? _watched[0] : null
        const rewatch = _watched.length > 1 ? _watched[1] : null
        for (let i = 2; i < _watched.length; ++i) {
            const p = _watched[i]
            // An item already destroyed has no signals left to disconnect.
            if (!p || !p.xChanged)
                continue
            p.xChanged.disconnect(place)
            p.yChanged.disconnect(place)
            p.widthChanged.disconnect(place)
            p.heightChanged.disconnect(place)
            p.parentChanged.disconnect(rewatch)
        }
        _watched = []
    }

    function _watch() {
        _unwatch()
        const layer = root._layer
        if (!root._top || !layer)
            return
        const items = []
        for (let i = 0; i < root.holes.length; ++i) {
            for (let p = root.holes[i]; p && p !== layer; p = p.parent) {
                if (items.indexOf(p) < 0)
                    items.push(p)
            }
        }
        // Items of a tree being torn down may still move after this shield is
        // gone: the handlers then do nothing.
        const self = root
        const place = () => { if (self && self._top) self._place() }
        const rewatch = () => { if (self && self._layer !== undefined) self._watch() }
        for (let i = 0; i < items.length; ++i) {
            const p = items[i]
            p.xChanged.connect(place)
            p.yChanged.connect(place)
            p.widthChanged.connect(place)
            p.heightChanged.connect(place)
            p.parentChanged.connect(rewatch)
        }
        _watched = [place, rewatch].concat(items)
        _place()
    }

    // The scrim: four bands round the open outline, over everything of the
    // window but its pop-ups while this is the newest shown shield.
    Item {
        id: _scrim
        objectName: "_modalScrim"
        parent: root._top && root._layer ? root._layer : root
        visible: root._top
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        z: root.surface ? root.surface.z : 0

        Repeater {
            model: 4
            Rectangle {
                id: _band
                required property int index
                readonly property real _l: Math.max(0, Math.min(_scrim.width, root._hole.x))
                readonly property real _t: Math.max(0, Math.min(_scrim.height, root._hole.y))
                readonly property real _r: Math.max(_l, Math.min(_scrim.width, root._hole.x + root._hole.width))
                readonly property real _b: Math.max(_t, Math.min(_scrim.height, root._hole.y + root._hole.height))
                // Above, below, left of and right of the outline.
                x: index === 3 ? _r : 0
                y: index === 0 ? 0 : index === 1 ? _b : _t
                width: index < 2 ? _scrim.width : index === 2 ? _l : _scrim.width - _r
                height: index === 0 ? _t : index === 1 ? _scrim.height - _b : _b - _t
                color: Theme.overlay
                opacity: root.dim

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    onClicked: (mouse) => {
                        if (mouse.button === Qt.LeftButton)
                            root.outsideClicked()
                    }
                    onWheel: (wheel) => { wheel.accepted = true }
                }
            }
        }
    }
}
