pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A wide drop-down panel in the host's layout: side-by-side section columns
// of items (glyph, label, description). It unfolds by animating its implicit
// height and clips; a click hands the item's map to the host, then folds.
Item {
    id: root

    // Section maps { heading, items: [{ icon, label, desc, ...host keys }] }.
    property var sections: []
    property bool open: false
    property real columnWidth: 200
    property real itemHeight: 52

    signal itemSelected(var item)

    function _read(map, key) {
        if (map === null || map === undefined || typeof map !== "object")
            return ""
        const v = map[key]
        return v === undefined || v === null ? "" : String(v)
    }

    function _count(list) {
        return list && list.length !== undefined ? list.length : 0
    }

    // The item that had the keys when the panel unfolded: Escape folds it
    // and gives them back.
    property Item _returnFocus: null
    onOpenChanged: {
        if (open) {
            _returnFocus = root.Window.activeFocusItem
            return
        }
        const back = _returnFocus
        _returnFocus = null
        // The folded panel drops the keys, maybe before this runs: they go
        // back while they are inside or nowhere.
        const win = root.Window.window
        const now = win ? win.activeFocusItem : null
        if ((_holdsFocus() || !now || now === win.contentItem) && back && back.visible && !_isInside(back))
            back.forceActiveFocus()
    }

    function _isInside(item) {
        for (let p = item; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    function _holdsFocus() {
        return _isInside(root.Window.activeFocusItem)
    }

    // The arrows: Up and Down along a column, Left and Right to the same row
    // of the next column (or its last row).
    function _move(section, index, ds, di) {
        const n = _count(sections)
        const s = section + ds
        if (s < 0 || s >= n)
            return
        const items = sections[s] && sections[s].items ? sections[s].items : []
        const i = index + di
        if (items.length === 0 || (ds === 0 && (i < 0 || i >= items.length)))
            return
        const column = _row.children[s]
        for (let k = 0; k < column.children.length; ++k) {
            const c = column.children[k]
            if (c.objectName === "_item" + Math.max(0, Math.min(items.length - 1, i))) {
                c.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    implicitWidth: _count(sections) * columnWidth + 2 * Theme.sp3
    implicitHeight: open ? _panel.implicitHeight : 0
    Behavior on implicitHeight {
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }
    clip: true

    Rectangle {
        id: _panel
        objectName: "_panel"
        width: root.width
        implicitHeight: _row.implicitHeight + 2 * Theme.sp3
        height: implicitHeight
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        // A folded panel's entries are no Tab stops.
        enabled: root.open

        Row {
            id: _row
            objectName: "_row"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp3
            spacing: 0

            Repeater {
                model: root.sections
                delegate: Column {
                    id: _section
                    required property var modelData
                    required property int index
                    readonly property var _items: modelData && modelData.items ? modelData.items : []
                    objectName: "_section" + index
                    width: root.columnWidth
                    padding: Theme.sp2
                    spacing: 2

                    Text {
                        objectName: "_heading"
                        text: root._read(_section.modelData, "heading")
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightSemibold
                        leftPadding: Theme.sp2
                        bottomPadding: Theme.sp1
                    }

                    Repeater {
                        model: _section._items
                        delegate: Rectangle {
                            id: _item
                            required property var modelData
                            required property int index
                            readonly property string _icon: root._read(modelData, "icon")
                            readonly property string _desc: root._read(modelData, "desc")
                            objectName: "_item" + index
                            width: root.columnWidth - 2 * Theme.sp2
                            height: root.itemHeight
                            radius: Theme.radiusMd
                            color: _itemHover.hovered ? Theme.hover : "transparent"
                            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                            Row {
                                anchors.fill: parent
                                anchors.margins: Theme.sp2
                                spacing: Theme.sp2

                                Text {
                                    objectName: "_icon"
                                    visible: _item._icon !== ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: _item._icon
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.primaryText
                                    font.family: "Phosphor"
                                    font.pixelSize: Theme.textLg
                                }
                                Column {
                                    objectName: "_texts"
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 2

                                    Text {
                                        objectName: "_label"
                                        visible: text !== "" || _item._desc === ""
                                        text: root._read(_item.modelData, "label")
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                        font.weight: Theme.weightMedium
                                    }
                                    Text {
                                        objectName: "_desc"
                                        visible: _item._desc !== ""
                                        text: _item._desc
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textSecondary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textXs
                                    }
                                }
                            }

                            HoverHandler { id: _itemHover }

                            // An entry of the menu to the keyboard, a Tab stop
                            // while the panel is open.
                            activeFocusOnTab: true
                            Accessible.role: Accessible.MenuItem
                            Accessible.name: root._read(modelData, "label")
                            Accessible.description: _desc
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event)) {
                                    root.itemSelected(_item.modelData)
                                    root.open = false
                                    return
                                }
                                switch (event.key) {
                                case Qt.Key_Down: root._move(_section.index, _item.index, 0, 1); break
                                case Qt.Key_Up: root._move(_section.index, _item.index, 0, -1); break
                                case Qt.Key_Right: root._move(_section.index, _item.index, 1, 0); break
                                case Qt.Key_Left: root._move(_section.index, _item.index, -1, 0); break
                                case Qt.Key_Escape: root.open = false; break
                                default: return
                                }
                                event.accepted = true
                            }
                            FocusRing { objectName: "_focusRing"; gap: -1; shapeRadius: Theme.radiusMd }
                            MouseArea {
                                objectName: "_area"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    root.itemSelected(_item.modelData)
                                    root.open = false
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
