pragma ComponentBehavior: Bound
import QtQuick
import "modallayer.js" as ModalLayer

// Keeps the keys of a window inside a modal surface while it is shown: a Tab
// or Backtab that would move them to an item the surface covers goes round
// the surface's own stops instead, and focus given to a covered item by any
// other means comes back to where it was inside. The surface declares one of
// these and names itself and the box whose stops count.
Item {
    id: root

    // The modal surface (lifted over its window) and the part of it whose
    // items Tab stops at.
    property Item surface: null
    property Item box: null
    property bool active: false

    // The key of the last shortcut override the window saw, which comes
    // before every key press: it tells a Tab's way once focus has moved.
    property int _lastTabKey: 0
    property Item _lastInside: null

    function moveFocus(forward, fromEnd) {
        const win = root.Window.window
        return ModalLayer.moveFocus(box, win ? win.activeFocusItem : null, forward, fromEnd)
    }

    onActiveChanged: _lastInside = null

    Connections {
        target: root.active ? root.Window.window : null
        function onActiveFocusItemChanged() {
            const win = root.Window.window
            const focused = win ? win.activeFocusItem : null
            if (!focused || !root.surface)
                return
            if (ModalLayer.isInsideOf(focused, root.surface)) {
                root._lastInside = focused
                return
            }
            if (!ModalLayer.covered(root.surface, focused))
                return
            const key = root._lastTabKey
            root._lastTabKey = 0
            if (key === Qt.Key_Tab || key === Qt.Key_Backtab) {
                if (root.moveFocus(key === Qt.Key_Tab, true))
                    return
            } else if (root._lastInside && root._lastInside.visible) {
                root._lastInside.forceActiveFocus()
                return
            }
            // Nothing inside takes the keys: the surface holds them itself.
            root.surface.forceActiveFocus()
        }
    }

    // For the surface's Keys.onShortcutOverride: the override that comes
    // before each key press is the one moment the surface learns the key
    // before the focused item moves focus on a Tab by itself.
    function noteKey(event) {
        _lastTabKey = event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab ? event.key : 0
    }
}
