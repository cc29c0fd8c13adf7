pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as T
import Kavrin

// The right-click menu of its anchor (by default the item it is declared in).
// A right click tells the host the point through opening(), then opens the
// menu with its corner at the pointer; a click on an enabled row closes it
// and hands the entry back through triggered(). null and undefined entries
// are dividers; every other entry is an action row read as a menu item map.
Item {
    id: root

    property Item anchor: parent
    property var model: []
    property real menuWidth: 220
    // Where the Menu key or Shift+F10 opens the menu, in the anchor's
    // coordinates: a function returning { x, y } (a host whose anchor has a
    // current row or cell of its own), or null for the anchor's corner.
    property var keyboardPoint: null

    signal opening(real x, real y)
    signal triggered(int index, var item)

    width: 0
    height: 0
    visible: false

    readonly property real _rowHeight: 36
    readonly property real _dividerHeight: 2 * Theme.sp1 + 1
    // Worked out from the model rather than read from the laid-out rows, so
    // that the pop-up has its height as soon as a new model is set.
    readonly property real _rowsHeight: {
        const entries = _entries()
        let h = 0
        for (let i = 0; i < entries.length; ++i)
            h += _isDivider(entries[i]) ? _dividerHeight : _rowHeight
        return h
    }
    // The row lit by the pointer or by the arrow keys; -1 for none.
    property int _current: -1
    // The item that is to have the keyboard focus once the menu has gone:
    // the one focused when it opened, or the one that the host's triggered()
    // handler focused. At the end of its fade the pop-up hands the focus to
    // the window's root item, which would leave both without it.
    property Item _keepFocus: null

    function _isDivider(entry) {
        return entry === null || entry === undefined
    }

    function _isMap(entry) {
        return entry !== null && typeof entry === "object"
    }

    function _usable(entry) {
        return !_isDivider(entry) && !(_isMap(entry) && entry.disabled)
    }

    function _entries() {
        const m = root.model
        return m !== null && m !== undefined && m.length !== undefined ? m : []
    }

    // One row item per entry, kept across model changes: a new model only
    // rebinds the rows it has and adds or drops the difference, which is
    // what a host refilling the menu in opening() pays for.
    ListModel { id: _slots }

    function _syncSlots() {
        const n = _entries().length
        if (_slots.count > n)
            _slots.remove(n, _slots.count - n)
        if (_slots.count < n) {
            const add = []
            for (let i = _slots.count; i < n; ++i)
                add.push({})
            _slots.append(add)
        }
    }

    onModelChanged: _syncSlots()
    Component.onCompleted: _syncSlots()

    function _openAt(x, y) {
        root.opening(x, y)
        _current = -1
        _keepFocus = _focusedOutside()
        _popup.x = x
        _popup.y = y
        _popup.open()
        _flick.contentY = 0
    }

    function _activate(index) {
        const entries = _entries()
        if (index < 0 || index >= entries.length || !_usable(entries[index]))
            return
        // The entry of the host's own array: a delegate only sees a copy.
        const item = entries[index]
        _popup.close()
        root.triggered(index, item)
        const focused = _focusedOutside()
        if (focused)
            _keepFocus = focused
    }

    function _window() {
        return root.anchor ? root.anchor.Window.window : root.Window.window
    }

    // The focused item unless it is the menu's own or the window's root.
    function _focusedOutside() {
        const win = _window()
        const focused = win ? win.activeFocusItem : null
        return focused && focused !== win.contentItem && !_insidePopup(focused) ? focused : null
    }

    function _insidePopup(item) {
        for (let p = item; p; p = p.parent) {
            if (p === _popup.contentItem || p === _popup.background)
                return true
        }
        return false
    }

    // Moves the lit row to the next usable one in the given direction, past
    // dividers and disabled rows, and stops at either end.
    function _step(delta) {
        const entries = _entries()
        let i = _current < 0 ? (delta > 0 ? -1 : entries.length) : _current
        for (i += delta; i >= 0 && i < entries.length; i += delta) {
            if (_usable(entries[i])) {
                _current = i
                _reveal(i)
                return
            }
        }
    }

    function _reveal(index) {
        const row = _repeater.itemAt(index)
        if (!row)
            return
        if (row.y < _flick.contentY)
            _flick.contentY = row.y
        else if (row.y + row.height > _flick.contentY + _flick.height)
            _flick.contentY = row.y + row.height - _flick.height
    }

    // The capture area lives in the anchor, above the anchor's own content,
    // and leaves every scene with it when the anchor becomes null.
    MouseArea {
        id: _capture
        objectName: "_capture"
        parent: root.anchor
        anchors.fill: parent
        enabled: root.anchor !== null
        acceptedButtons: Qt.RightButton
        propagateComposedEvents: true
        onClicked: (mouse) => {
            root._openAt(mouse.x, mouse.y)
            mouse.accepted = true
        }
    }

    // Whether the keys are on the anchor or on an item inside it.
    readonly property bool _keysInAnchor: {
        const a = root.anchor
        for (let i = a ? a.Window.activeFocusItem : null; i; i = i.parent) {
            if (i === a)
                return true
        }
        return false
    }

    // The keyboard's right click: the Menu key or Shift+F10 while the keys
    // are in the anchor opens the menu at the host's keyboard point, or at
    // the anchor's corner.
    Shortcut {
        sequences: ["Menu", "Shift+F10"]
        enabled: root.anchor !== null && root._keysInAnchor && root.anchor.visible && !root._popup.visible
        onActivated: {
            const p = typeof root.keyboardPoint === "function" ? root.keyboardPoint() : null
            root._openAt(p ? p.x : Theme.sp2, p ? p.y : Theme.sp2)
        }
    }

    readonly property T.Popup _popup: T.Popup {
        parent: root.anchor ? root.anchor : root
        width: root.menuWidth
        padding: Theme.sp1
        implicitHeight: root._rowsHeight + topPadding + bottomPadding
        // Qt keeps a pop-up with margins inside the window: it moves the menu
        // back from the edges and shortens one taller than the window, whose
        // rows then scroll.
        margins: Theme.sp1
        modal: false
        dim: false
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.durationFast }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast }
        }

        // Only a focus that fell back to the window's root is taken back: an
        // item that a press outside the menu focused keeps it.
        onClosed: {
            const keep = root._keepFocus
            root._keepFocus = null
            const win = root._window()
            const now = win ? win.activeFocusItem : null
            if (keep && keep.visible && !keep.activeFocus && (!now || now === win.contentItem))
                keep.forceActiveFocus()
        }

        background: Rectangle {
            color: Theme.surface
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border
        }

        contentItem: Flickable {
            id: _flick
            objectName: "_flick"
            clip: true
            focus: true
            contentWidth: width
            contentHeight: root._rowsHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            T.ScrollBar.vertical: T.ScrollBar {
                policy: T.ScrollBar.AsNeeded
            }

            // The lit row is what assistive technology reads.
            Accessible.role: Accessible.PopupMenu
            Accessible.name: {
                const entries = root._entries()
                const e = root._current >= 0 && root._current < entries.length ? entries[root._current] : null
                return e && typeof e === "object" && e.label !== undefined && e.label !== null ? String(e.label) : "Menu"
            }
            Accessible.focusable: true

            Keys.onPressed: (event) => {
                switch (event.key) {
                case Qt.Key_Home:
                    root._current = -1
                    root._step(1)
                    break
                case Qt.Key_End:
                    root._current = -1
                    root._step(-1)
                    break
                case Qt.Key_Down:
                    root._step(1)
                    break
                case Qt.Key_Up:
                    root._step(-1)
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    root._activate(root._current)
                    break
                default:
                    return
                }
                event.accepted = true
            }

            Column {
                id: _rows
                objectName: "_rows"
                width: _flick.width

                Repeater {
                    id: _repeater
                    model: _slots
                    delegate: _rowComponent
                }
            }
        }
    }

    Component {
        id: _rowComponent

        Item {
            id: _row
            objectName: "_row"
            required property int index
            // The entry this row shows; it follows the host's array.
            readonly property var modelData: index < root._entries().length ? root._entries()[index] : null

            readonly property bool isDivider: root._isDivider(modelData)
            readonly property bool _map: root._isMap(modelData)
            readonly property bool isDisabled: _map && !!modelData.disabled
            readonly property bool isDanger: _map && !!modelData.danger
            readonly property bool _lit: !isDivider && !isDisabled && root._current === index
            readonly property color _fill: isDanger ? Theme.errorSubtle : Theme.panel
            readonly property color _ink: isDisabled ? Theme.textDisabled : isDanger ? Theme.error : Theme.textPrimary

            width: _rows.width
            height: isDivider ? root._dividerHeight : root._rowHeight

            Rectangle {
                objectName: "_dividerLine"
                visible: _row.isDivider
                y: Theme.sp1
                width: parent.width
                height: 1
                color: Theme.border
            }

            Rectangle {
                objectName: "_background"
                visible: !_row.isDivider
                anchors.fill: parent
                radius: Theme.radiusSm
                // At rest the fill keeps the tint's own colour, so the fade
                // changes only its alpha.
                color: _row._lit ? _row._fill : Qt.rgba(_row._fill.r, _row._fill.g, _row._fill.b, 0)
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }

            RowLayout {
                visible: !_row.isDivider
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                spacing: Theme.sp2

                Icon {
                    objectName: "_icon"
                    Layout.alignment: Qt.AlignVCenter
                    visible: _row._map && ("icon" in _row.modelData) && _row.modelData.icon !== ""
                    name: _row._map && _row.modelData.icon ? String(_row.modelData.icon) : ""
                    size: 15
                    color: _row.isDisabled ? Theme.textDisabled : _row.isDanger ? Theme.error : Theme.textSecondary
                }

                Text {
                    objectName: "_label"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: _row._map && _row.modelData.label !== undefined && _row.modelData.label !== null
                          ? String(_row.modelData.label) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: _row._ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                Text {
                    objectName: "_shortcut"
                    Layout.alignment: Qt.AlignVCenter
                    visible: _row._map && ("shortcut" in _row.modelData)
                    text: _row._map && _row.modelData.shortcut ? KeyLabels.sequence(String(_row.modelData.shortcut)) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }

            MouseArea {
                objectName: "_clickArea"
                anchors.fill: parent
                enabled: !_row.isDivider && !_row.isDisabled
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onContainsMouseChanged: {
                    if (containsMouse)
                        root._current = _row.index
                    else if (root._current === _row.index)
                        root._current = -1
                }
                onClicked: root._activate(_row.index)
            }
        }
    }
}
