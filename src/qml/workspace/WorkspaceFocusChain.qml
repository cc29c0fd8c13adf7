pragma ComponentBehavior: Bound

import QtQuick

// The order Tab and Shift+Tab take through the workspace: the top bar, the
// tab strip and the editor bar, the editor, the results bar and grid, the
// schema panel and the side panel, then round to the top bar. Inside each
// part the stops keep the order of the items; stops in no named part (the
// status bar) come last.
//
// The item tree puts the schema panel before the editor column (it is the
// body's left pane), so Qt's own order would visit it right after the top
// bar; this takes Tab and Shift+Tab first and moves the focus itself. The
// editor's text keeps Tab, which indents there (a text area takes the key
// before any shortcut): after Escape the editor lets the next Tab or
// Shift+Tab out along Qt's own order, which agrees with this one there.
Item {
    id: root

    required property Item screen

    // The parts in Tab order, by the objectName of their root item.
    readonly property var parts: ["workspaceTopBar", "liveShareBar", "editorBar", "workspaceBanner",
                                  "editorRow", "resultsArea", "schemaTree", "workspaceSidebar",
                                  "workspaceStatusBar"]

    width: 0
    height: 0
    visible: false

    readonly property Item _focused: screen.Window.activeFocusItem
    // Tab is taken only from an item of this screen outside the editor's
    // text, and only while the screen shows.
    readonly property bool _active: screen.visible && _focused !== null && _inside(_focused, screen)
                                    && !_isEditorText(_focused)

    function _inside(item, ancestor) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    function _isEditorText(item) {
        return (item.objectName === "_edit" || item.objectName === "_longView") && _partOf(item) === "editorRow"
    }

    // The name of the part an item lies in, "" for none.
    function _partOf(item) {
        // The panes' dividers are keyboard stops of their own: the schema
        // panel's comes with that panel, the others with the editor, whose
        // text Tab leaves by Qt's order into them.
        if (item.objectName === "_divider")
            return item.parent && item.parent.objectName === "outerSplit" ? "schemaTree" : "editorRow"
        for (let p = item; p && p !== screen; p = p.parent) {
            if (parts.indexOf(p.objectName) >= 0)
                return p.objectName
        }
        return ""
    }

    // The screen's stops in Qt's order (visible, enabled, activeFocusOnTab),
    // then ordered by part.
    function stops() {
        const natural = []
        const seen = new Set()
        for (let it = screen.nextItemInFocusChain(true); it && _inside(it, screen) && !seen.has(it);
             it = it.nextItemInFocusChain(true)) {
            seen.add(it)
            natural.push(it)
        }
        // A stop inside another (an editable drop-down's text field, a
        // list's row) is reached through the outer one, which hands it the
        // focus: one stop each. A grid's row of column headers is the
        // exception, a stop of its own right after the grid's body.
        const outer = natural.filter((item) => {
            for (let p = item.parent; p && p !== screen; p = p.parent) {
                if (seen.has(p))
                    return item.Accessible.role === Accessible.ColumnHeader
            }
            return true
        })
        const rank = (item) => {
            const at = parts.indexOf(_partOf(item))
            return at < 0 ? parts.length : at
        }
        const ranked = outer.map((item, i) => ({ item: item, rank: rank(item), i: i }))
        ranked.sort((a, b) => a.rank - b.rank || a.i - b.i)
        return ranked.map((r) => r.item)
    }

    function move(forward) {
        const list = stops()
        if (list.length === 0)
            return
        // The stop that holds the focus: the focused item or the nearest
        // stop around it.
        let at = -1
        for (let p = _focused; p && at < 0 && p !== screen; p = p.parent)
            at = list.indexOf(p)
        const next = at < 0 ? (forward ? 0 : list.length - 1)
                            : (at + (forward ? 1 : list.length - 1)) % list.length
        list[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    Shortcut {
        sequence: "Tab"
        enabled: root._active
        onActivated: root.move(true)
    }
    Shortcut {
        sequence: "Shift+Tab"
        enabled: root._active
        onActivated: root.move(false)
    }
}
