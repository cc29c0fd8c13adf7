pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A keyboard-driven command launcher over its parent item: a search field,
// the entries of `model` whose label or group contains the query (in model
// order, at most `maxResults`), and a footer of key hints. Return or a click
// hands the chosen entry back whole through triggered() and closes.
Item {
    id: root

    property var model: []
    property string placeholder: "Search commands\u2026"
    property int maxResults: 8

    signal triggered(var item)

    anchors.fill: parent
    visible: false
    z: 9500
    focus: visible

    property int _selectedIdx: 0

    function _text(entry, key) {
        if (entry === null || typeof entry !== "object")
            return ""
        const value = entry[key]
        return value === undefined || value === null ? "" : String(value)
    }

    readonly property var _filtered: _filter(_search.text, model, maxResults)

    // One pass over the model with at most two substring tests per entry.
    function _filter(text, entries, max) {
        const query = String(text).trim().toLowerCase()
        const all = entries !== null && entries !== undefined && entries.length !== undefined ? entries : []
        const limit = Math.max(0, max)
        const out = []
        for (let i = 0; i < all.length && out.length < limit; ++i) {
            const entry = all[i]
            if (query === ""
                    || _text(entry, "label").toLowerCase().indexOf(query) >= 0
                    || _text(entry, "group").toLowerCase().indexOf(query) >= 0)
                out.push(entry)
        }
        return out
    }

    // One row item per shown entry, kept from one keystroke to the next: a
    // new result list only rebinds the rows and adds or drops the difference.
    ListModel { id: _slots }

    function _syncSlots() {
        const n = _filtered.length
        if (_slots.count > n)
            _slots.remove(n, _slots.count - n)
        if (_slots.count < n) {
            const add = []
            for (let i = _slots.count; i < n; ++i)
                add.push({})
            _slots.append(add)
        }
    }

    on_FilteredChanged: _syncSlots()
    Component.onCompleted: _syncSlots()

    // The item that had the keys when the palette opened: they go back to
    // it when the palette closes, instead of staying in the hidden search.
    property Item _returnFocus: null

    function _holdsFocus() {
        for (let p = root.Window.activeFocusItem; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    function open() {
        if (!_holdsFocus())
            _returnFocus = root.Window.activeFocusItem
        visible = true
        _search.text = ""
        _selectedIdx = 0
        _search.forceActiveFocus()
    }

    function close() {
        if (_holdsFocus()) {
            const back = _returnFocus
            if (back && back.visible)
                back.forceActiveFocus()
            else
                _search.focus = false
        }
        _returnFocus = null
        visible = false
    }

    function _moveUp() {
        _selectedIdx = Math.max(0, _selectedIdx - 1)
    }

    function _moveDown() {
        _selectedIdx = Math.max(0, Math.min(_filtered.length - 1, _selectedIdx + 1))
    }

    function _activate() {
        const rows = _filtered
        if (_selectedIdx >= 0 && _selectedIdx < rows.length)
            _choose(rows[_selectedIdx])
    }

    function _choose(entry) {
        root.triggered(entry)
        close()
    }

    // Up, Down, Return and Escape; the keypad Enter key is not bound.
    function _key(event) {
        switch (event.key) {
        case Qt.Key_Up: _moveUp(); break
        case Qt.Key_Down: _moveDown(); break
        case Qt.Key_Return: _activate(); break
        case Qt.Key_Escape: close(); break
        default: return
        }
        event.accepted = true
    }

    Keys.onPressed: (event) => root._key(event)

    onVisibleChanged: {
        if (!visible)
            _selectedIdx = 0
    }

    Rectangle {
        objectName: "_backdrop"
        anchors.fill: parent
        color: Theme.overlay
        opacity: root.visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationNormal } }

        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    Rectangle {
        id: _panel
        objectName: "_panel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(Theme.sp8, 0.12 * root.height)
        width: Math.min(560, root.width - 2 * Theme.sp8)
        height: _panelCol.implicitHeight
        color: Theme.surface
        radius: Theme.radiusLg
        border.width: 1
        border.color: Theme.border
        opacity: root.visible ? 1 : 0
        scale: root.visible ? 1 : 0.96
        Behavior on opacity { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }

        // Takes the clicks between the panel's elements, so that they never
        // reach the backdrop.
        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            id: _panelCol
            objectName: "_panelCol"
            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.sp3
                spacing: Theme.sp2

                Icon {
                    Layout.alignment: Qt.AlignVCenter
                    name: Icons.magnifyingGlass
                    size: 18
                    color: Theme.textSecondary
                }

                TextInput {
                    id: _search
                    objectName: "_search"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    clip: true
                    color: Theme.textPrimary
                    selectByMouse: true
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    onTextChanged: root._selectedIdx = 0
                    Keys.onPressed: (event) => root._key(event)
                    // The search tells the command that Return would run.
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.placeholder
                    Accessible.description: root._selectedIdx >= 0 && root._selectedIdx < root._filtered.length
                        ? root._text(root._filtered[root._selectedIdx], "label") : "No results"

                    Text {
                        objectName: "_placeholder"
                        visible: _search.text === ""
                        text: root.placeholder
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font: _search.font
                    }
                }

                Rectangle {
                    objectName: "_clear"
                    Layout.alignment: Qt.AlignVCenter
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    visible: _search.text !== ""
                    radius: 10
                    color: _clearHover.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                    HoverHandler {
                        id: _clearHover
                    }

                    Icon {
                        anchors.centerIn: parent
                        name: Icons.x
                        size: 11
                        color: Theme.textSecondary
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: _search.text = ""
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.border
            }

            Column {
                id: _results
                objectName: "_results"
                Layout.fillWidth: true
                padding: Theme.sp1

                Repeater {
                    model: _slots

                    Rectangle {
                        id: _item
                        objectName: "_item"
                        required property int index
                        readonly property var modelData: index < root._filtered.length ? root._filtered[index] : null
                        readonly property bool selected: index === root._selectedIdx
                        readonly property string _icon: root._text(modelData, "icon")
                        readonly property string _group: root._text(modelData, "group")
                        readonly property string _shortcut: root._text(modelData, "shortcut")

                        width: _results.width - 2 * _results.padding
                        height: 40
                        radius: Theme.radiusSm
                        color: selected ? Theme.panel : _rowHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }

                        HoverHandler {
                            id: _rowHover
                            onHoveredChanged: {
                                if (hovered)
                                    root._selectedIdx = _item.index
                            }
                        }

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Theme.sp3
                            anchors.rightMargin: Theme.sp3
                            spacing: Theme.sp2

                            Rectangle {
                                objectName: "_indicator"
                                Layout.alignment: Qt.AlignVCenter
                                Layout.preferredWidth: 2
                                Layout.preferredHeight: 16
                                radius: 1
                                color: _item.selected ? Theme.primary : "transparent"
                                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                            }

                            Icon {
                                objectName: "_icon"
                                Layout.alignment: Qt.AlignVCenter
                                visible: _item._icon !== ""
                                name: _item._icon
                                size: 16
                                color: Theme.textSecondary
                            }

                            Text {
                                objectName: "_label"
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                text: root._text(_item.modelData, "label")
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }

                            Text {
                                objectName: "_group"
                                Layout.alignment: Qt.AlignVCenter
                                visible: _item._group !== ""
                                text: _item._group
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textDisabled
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                            }

                            Kbd {
                                objectName: "_keycap"
                                Layout.alignment: Qt.AlignVCenter
                                visible: _item._shortcut !== ""
                                // Always one keycap, hidden without a shortcut, so
                                // that a row that shows another command keeps it.
                                keys: [KeyLabels.sequence(_item._shortcut)]
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._choose(_item.modelData)
                        }
                    }
                }

                Item {
                    objectName: "_empty"
                    visible: root._filtered.length === 0
                    width: _results.width - 2 * _results.padding
                    height: 80

                    Text {
                        objectName: "_emptyText"
                        anchors.centerIn: parent
                        text: "No results for \u201c" + _search.text + "\u201d"
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }
            }

            Rectangle {
                objectName: "_footer"
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                color: Theme.panel
                radius: Theme.radiusLg

                // Squares off the top corners: only the bottom ones meet the
                // panel's rounded corners.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: Theme.radiusLg
                    color: Theme.panel
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    spacing: Theme.sp3

                    Row {
                        spacing: Theme.sp1
                        Kbd { keys: ["\u2191"] }
                        Kbd { keys: ["\u2193"] }
                        Text {
                            text: " navigate"
                            leftPadding: Theme.sp1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }

                    Row {
                        spacing: Theme.sp1
                        Kbd { keys: ["\u21b5"] }
                        Text {
                            text: " select"
                            leftPadding: Theme.sp1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }

                    Row {
                        spacing: Theme.sp1
                        Kbd { keys: ["Esc"] }
                        Text {
                            text: " close"
                            leftPadding: Theme.sp1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }

                    Item { Layout.fillWidth: true }
                }
            }
        }
    }
}
