pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// An application menu bar: titles in a row, a click opens that menu's panel
// of entries below it. Choosing an entry runs its "action", reports its label
// and closes. The panels belong to the bar's own tree; a catcher placed in the
// bar's parent closes the menu on a click elsewhere in that parent.
Item {
    id: root

    // Menu maps { label, items: [{ label, shortcut, action, separator }] }.
    property var menus: []
    property int activeMenu: -1

    signal menuItemTriggered(string label)

    // The keyboard highlight in the open menu, -1 for none.
    property int _highlight: -1
    property Item _returnFocus: null
    property bool _tookFocus: false

    implicitWidth: _titles.implicitWidth
    implicitHeight: 30

    // One Tab stop: Left and Right move between the titles (and between the
    // open menus), Space, Return or Down open the title's menu, Home and End
    // go to the first and last title.
    property int _cursor: 0
    readonly property int _count: menus ? menus.length : 0
    activeFocusOnTab: _count > 0
    Accessible.role: Accessible.MenuBar
    Accessible.name: {
        if (activeMenu >= 0 && _highlight >= 0) {
            const e = _items(menus[activeMenu])[_highlight]
            return e && e.label ? String(e.label) : ""
        }
        const m = menus && _cursor < _count ? menus[_cursor] : null
        return m && m.label ? String(m.label) : ""
    }
    Accessible.focusable: true

    function _moveCursor(to) {
        if (_count === 0)
            return
        const i = Math.max(0, Math.min(_count - 1, to))
        _cursor = i
        if (activeMenu >= 0 && activeMenu !== i)
            activeMenu = i
    }

    function _items(menu) {
        return menu && menu.items ? menu.items : []
    }

    function _choose(entry) {
        if (entry.action)
            entry.action()
        root.menuItemTriggered(entry.label || "")
        root.activeMenu = -1
    }

    // Down and Up over the normal entries of the open menu, without wrapping.
    function _step(delta) {
        const menu = activeMenu >= 0 && menus && activeMenu < menus.length ? menus[activeMenu] : null
        const entries = _items(menu)
        const n = entries.length || 0
        let i = _highlight
        if (i < 0 && delta < 0)
            return
        for (i += delta; i >= 0 && i < n; i += delta) {
            const e = entries[i]
            if (!(e && e.separator)) {
                _highlight = i
                return
            }
        }
    }

    // An open menu holds the focus for its keys and gives it back on close.
    onActiveMenuChanged: {
        _highlight = -1
        if (activeMenu >= 0)
            _cursor = activeMenu
        if (activeMenu >= 0) {
            if (!_tookFocus) {
                const win = root.Window.window
                _returnFocus = win ? win.activeFocusItem : null
                _tookFocus = true
            }
            root.forceActiveFocus()
        } else if (_tookFocus) {
            _tookFocus = false
            const back = _returnFocus
            _returnFocus = null
            // A bar that had the keys itself keeps them.
            if (back === root)
                return
            if (back && back.visible)
                back.forceActiveFocus()
            else
                root.focus = false
        }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            _moveCursor(_cursor + (event.key === Qt.Key_Right ? 1 : -1))
            event.accepted = true
            return
        }
        if (activeMenu < 0) {
            if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                _moveCursor(event.key === Qt.Key_Home ? 0 : _count - 1)
            } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Space
                       || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (_cursor >= _count)
                    return
                activeMenu = _cursor
                _step(1)
            } else {
                return
            }
            event.accepted = true
            return
        }
        if (event.key === Qt.Key_Down) {
            _step(1)
        } else if (event.key === Qt.Key_Up) {
            _step(-1)
        } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            const first = event.key === Qt.Key_Home
            _highlight = first ? -1 : _items(menus[activeMenu]).length
            _step(first ? 1 : -1)
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            const menu = menus && activeMenu < menus.length ? menus[activeMenu] : null
            const entries = _items(menu)
            if (_highlight >= 0 && _highlight < entries.length)
                _choose(entries[_highlight] || {})
        } else if (event.key === Qt.Key_Escape) {
            activeMenu = -1
        } else {
            return
        }
        event.accepted = true
    }

    // Under everything else in the parent: only clicks nobody takes land here.
    MouseArea {
        objectName: "_catcher"
        parent: root.parent
        anchors.fill: parent
        z: -1
        visible: root.activeMenu >= 0
        onClicked: root.activeMenu = -1
    }

    Row {
        id: _titles
        height: root.height
        spacing: 0

        Repeater {
            model: root.menus
            delegate: Item {
                id: _cell
                required property var modelData
                required property int index
                readonly property bool _active: root.activeMenu === index
                readonly property var _entries: root._items(modelData)
                objectName: "_title" + index
                width: _titleText.implicitWidth + 20
                height: _titles.height

                Rectangle {
                    anchors.fill: parent
                    objectName: "_fill"
                    radius: Theme.radiusSm
                    color: _cell._active ? Theme.primary : (_cellHover.hovered ? Theme.hover : "transparent")
                    Behavior on color { ColorAnimation { duration: 80 } }
                }
                Text {
                    id: _titleText
                    objectName: "_titleText"
                    anchors.centerIn: parent
                    text: _cell.modelData && _cell.modelData.label ? String(_cell.modelData.label) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: _cell._active ? Theme.textOnPrimary : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    // Light type on the accent thins as drawn: the open
                    // title's heavier strokes keep its contrast.
                    font.weight: _cell._active ? Font.Medium : Font.Normal
                }
                HoverHandler { id: _cellHover }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.activeMenu = root.activeMenu === _cell.index ? -1 : _cell.index
                }
                // The bar's ring, around the title the keys are on.
                FocusRing {
                    objectName: "_focusRing"
                    target: root
                    shapeRadius: Theme.radiusSm
                    visible: shown && root._cursor === _cell.index
                }

                Rectangle {
                    id: _panel
                    objectName: "_panel"
                    readonly property real naturalHeight: _column.implicitHeight + 8
                    // Kept inside the window: shifted left before it passes
                    // the right edge, never past the left; capped to the room
                    // below the title, the rows then scroll.
                    property real _shift: 0
                    property real _room: naturalHeight
                    z: 100
                    visible: _cell._active && _cell._entries.length > 0
                    x: -_shift
                    y: _cell.height + 2
                    width: 220
                    height: Math.min(naturalHeight, _room)
                    radius: Theme.radiusMd
                    color: Theme.surface
                    border.width: 1
                    border.color: Theme.border

                    function _place() {
                        const win = root.Window.window
                        if (!win || !visible)
                            return
                        const p = _cell.mapToItem(null, 0, 0)
                        _shift = Math.max(0, Math.min(p.x + width - win.width, p.x))
                        _room = Math.max(0, win.height - (p.y + _cell.height + 2))
                        _flick.contentY = 0
                    }
                    onVisibleChanged: _place()
                    Connections {
                        target: root.Window.window
                        function onWidthChanged() { _panel._place() }
                        function onHeightChanged() { _panel._place() }
                    }

                    Flickable {
                        id: _flick
                        objectName: "_flick"
                        anchors.fill: parent
                        contentWidth: width
                        contentHeight: _column.implicitHeight + 8
                        clip: true
                        interactive: contentHeight > height
                        boundsBehavior: Flickable.StopAtBounds

                        function _reveal(row) {
                            if (!row)
                                return
                            const top = row.y + 4
                            if (top < contentY)
                                contentY = top - 4
                            else if (top + row.height > contentY + height)
                                contentY = Math.min(contentHeight - height, top + row.height + 4 - height)
                        }

                        Column {
                            id: _column
                            x: 4
                            y: 4
                            width: 212
                            spacing: 0

                            Repeater {
                                model: _cell._entries
                                delegate: Rectangle {
                                    id: _row
                                    required property var modelData
                                    required property int index
                                    readonly property var _entry: modelData !== null && typeof modelData === "object" ? modelData : ({})
                                    readonly property bool _isSeparator: !!_entry.separator
                                    readonly property bool _lit: !_isSeparator && (_rowHover.hovered
                                        || (_cell._active && root._highlight === index))
                                    objectName: "_entry" + index
                                    width: _column.width
                                    height: _isSeparator ? 9 : 30
                                    radius: Theme.radiusSm
                                    color: _lit ? Theme.hover : "transparent"

                                    on_LitChanged: if (_lit && _cell._active && root._highlight === index) _flick._reveal(_row)

                                    Rectangle {
                                        objectName: "_line"
                                        visible: _row._isSeparator
                                        x: 8
                                        width: parent.width - 16
                                        y: 4
                                        height: 1
                                        color: Theme.border
                                    }

                                    HoverHandler { id: _rowHover; enabled: !_row._isSeparator }

                                    Text {
                                        objectName: "_label"
                                        visible: !_row._isSeparator
                                        x: 10
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 20 - _shortcut.implicitWidth
                                        text: _row._entry.label ? String(_row._entry.label) : ""
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                    }
                                    Text {
                                        id: _shortcut
                                        objectName: "_shortcut"
                                        visible: !_row._isSeparator
                                        anchors.right: parent.right
                                        anchors.rightMargin: 10
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: _row._entry.shortcut ? KeyLabels.sequence(String(_row._entry.shortcut)) : ""
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textDisabled
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textXs
                                    }

                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: !_row._isSeparator
                                        onClicked: root._choose(_row._entry)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
