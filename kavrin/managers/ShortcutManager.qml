pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions

// A host's keyboard shortcuts by category, narrowed by a search text, with a
// box per shortcut that records a new key combination from the keyboard. It
// keeps no shortcut data: a recorded combination goes to the host through
// shortcutChanged, "Reset" through resetRequested, and the host assigns new
// categories. Bindings show exactly as the host wrote them.
Item {
    id: root

    property var shortcutCategories: []
    property string searchText: ""

    signal shortcutChanged(string id, string newBinding)
    signal resetRequested()

    property string _recordingId: ""
    readonly property var _rows: _flatten()

    implicitWidth: 460
    implicitHeight: 400

    function _flatten() {
        const cats = root.shortcutCategories || []
        const query = root.searchText.toLowerCase()
        const out = []
        for (let i = 0; i < cats.length; ++i) {
            const cat = cats[i] || {}
            const list = cat.shortcuts || []
            const kept = []
            for (let s = 0; s < list.length; ++s) {
                const sc = list[s] || {}
                if (query === "" || String(sc.label || "").toLowerCase().indexOf(query) >= 0
                        || String(sc.binding || "").toLowerCase().indexOf(query) >= 0)
                    kept.push(list[s])
            }
            if (kept.length === 0)
                continue
            out.push({ isHeader: true, label: cat.category === undefined || cat.category === null ? "" : String(cat.category) })
            for (let k = 0; k < kept.length; ++k)
                out.push({ isHeader: false, item: kept[k] })
        }
        return out
    }

    // One key press while `id` records. Modifiers alone wait for a key; the
    // text is Qt's own for the key as pressed ("Ctrl+Shift+S", "Ctrl+5",
    // "Meta+K"); a key Qt has no name for ends the recording with nothing.
    function _record(id, event) {
        if (event.key === Qt.Key_Escape) {
            root._recordingId = ""
            return
        }
        if (event.key === Qt.Key_Control || event.key === Qt.Key_Shift
                || event.key === Qt.Key_Alt || event.key === Qt.Key_Meta)
            return
        const text = KavrinPlatform.keyText(event.key, event.modifiers)
        root._recordingId = ""
        if (text !== "")
            root.shortcutChanged(id, text)
    }

    // The keyboard's shortcut in the list, on item rows only: Up and Down
    // move it, Page Up and Page Down by a page, Home and End to the ends;
    // Space or Return record a new combination for it as a click on its box
    // does, and once recorded (or Escape) the keys come back to the list.
    property int _kbRow: _firstItem(0, 1)
    on_RowsChanged: _kbRow = _firstItem(Math.max(0, Math.min(_kbRow, _rows.length - 1)), -1)
    function _isItem(i) {
        return i >= 0 && i < _rows.length && !_rows[i].isHeader
    }
    // The nearest item row from `i` in direction `dir`, then the other way;
    // -1 when there is none.
    function _firstItem(i, dir) {
        for (let j = i; j >= 0 && j < _rows.length; j += dir)
            if (_isItem(j))
                return j
        for (let j = i; j >= 0 && j < _rows.length; j -= dir)
            if (_isItem(j))
                return j
        return -1
    }
    readonly property var _kbItem: _isItem(_kbRow) ? (_rows[_kbRow].item || ({})) : null
    function _listKey(event) {
        if (_kbRow < 0)
            return
        if (KeyActions.activates(event)) {
            const d = _list.itemAtIndex(_kbRow)
            if (d)
                d.record()
            return
        }
        const page = Math.max(1, Math.floor(_list.height / 40))
        const k = event.key
        let i = _kbRow
        if (k === Qt.Key_Up)
            i = _firstItem(Math.max(0, i - 1), -1)
        else if (k === Qt.Key_Down)
            i = _firstItem(Math.min(_rows.length - 1, i + 1), 1)
        else if (k === Qt.Key_PageUp)
            i = _firstItem(Math.max(0, i - page), -1)
        else if (k === Qt.Key_PageDown)
            i = _firstItem(Math.min(_rows.length - 1, i + page), 1)
        else if (k === Qt.Key_Home)
            i = _firstItem(0, 1)
        else if (k === Qt.Key_End)
            i = _firstItem(_rows.length - 1, -1)
        else
            return
        event.accepted = true
        _kbRow = i
        _list.positionViewAtIndex(i, ListView.Contain)
    }

    function _tint(a) {
        return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, a)
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_bar"
                width: parent.width
                height: 44
                color: Theme.panel
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
                Row {
                    id: _barRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    anchors.topMargin: 6
                    anchors.bottomMargin: 6
                    spacing: Theme.sp2

                    Rectangle {
                        objectName: "_searchBox"
                        width: _barRow.width - 72 - Theme.sp2
                        height: 32
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.width: 1
                        border.color: _search.activeFocus ? Theme.primary : Theme.border
                        SearchRow {
                            id: _search
                            inputName: "_search"
                            anchors.fill: parent
                            anchors.leftMargin: Theme.sp2
                            anchors.rightMargin: Theme.sp2
                            tabStop: true
                            accessibleName: "Search shortcuts"
                            onTextChanged: root.searchText = text
                            placeholderName: "_placeholder"
                            placeholder: "Search\u2026"
                        }
                    }

                    Rectangle {
                        objectName: "_reset"
                        width: 72
                        height: 32
                        radius: Theme.radiusSm
                        border.width: 1
                        border.color: Theme.border
                        color: _resetHover.hovered ? Theme.hover : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }
                        HoverHandler { id: _resetHover }
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Reset"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.resetRequested()
                        }
                        FocusRing {
                            objectName: "_focusRing"
                            gap: 2
                            shapeRadius: Theme.radiusSm
                        }
                        Text {
                            anchors.centerIn: parent
                            text: "Reset"
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                        MouseArea {
                            objectName: "_resetArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.resetRequested()
                        }
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: Math.max(0, root.height - 44)
                clip: true
                // A count: the rows read their entries from _rows itself.
                model: root._rows.length
                QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_scrollBar" }
                activeFocusOnTab: true
                keyNavigationEnabled: false
                // No current item: it would take the keys the list answers.
                // A new model makes the first row current again, and that
                // row keeps the list's focus after it is current no more.
                currentIndex: -1
                onModelChanged: {
                    currentIndex = -1
                    for (let i = 0; i < contentItem.children.length; ++i)
                        contentItem.children[i].focus = false
                }
                Accessible.role: Accessible.List
                Accessible.name: root._kbItem ? (root._kbItem.label === undefined || root._kbItem.label === null
                    ? "Shortcut" : String(root._kbItem.label)) : "Shortcuts"
                Accessible.description: root._kbItem ? (root._kbItem.id !== undefined && String(root._kbItem.id) === root._recordingId
                    ? "Press keys" : (root._kbItem.binding ? String(root._kbItem.binding) : "Not bound")) : "No shortcuts"
                Accessible.focusable: true
                Keys.onPressed: event => root._listKey(event)
                FocusRing {
                    objectName: "_focusRing"
                    parent: _list
                    gap: 0
                }

                // One delegate shows the header strip or the item row by the
                // row's isHeader.
                delegate: Item {
                    id: _entry
                    required property int index
                    // The row itself, holding the host's map, not a converted copy.
                    readonly property var rowData: root._rows[index]
                    readonly property bool _isHeader: !!(rowData && rowData.isHeader)
                    readonly property var _item: (!_isHeader && rowData && rowData.item) || ({})
                    readonly property string _id: _item.id ? String(_item.id) : ""
                    readonly property bool _recording: _id !== "" && _id === root._recordingId
                    objectName: "_entry" + index
                    width: parent ? parent.width : 0
                    height: _isHeader ? 28 : 40

                    function record() {
                        if (_id === "")
                            return
                        root._recordingId = _id
                        _capture.forceActiveFocus()
                    }

                    Rectangle {
                        objectName: "_header"
                        visible: _entry._isHeader
                        anchors.fill: parent
                        color: Theme.panel
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: Theme.border
                        }
                        Text {
                            objectName: "_title"
                            anchors.left: parent.left
                            anchors.leftMargin: Theme.sp3
                            anchors.verticalCenter: parent.verticalCenter
                            text: _entry._isHeader ? _entry.rowData.label : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                            font.weight: Font.Medium
                        }
                    }

                    Rectangle {
                        objectName: "_itemRow"
                        visible: !_entry._isHeader
                        anchors.fill: parent
                        color: _itemHover.hovered ? Theme.hover : "transparent"
                        HoverHandler { id: _itemHover }
                        // The keyboard's shortcut, while the keys are in the list.
                        Rectangle {
                            objectName: "_kbMark"
                            anchors.fill: parent
                            anchors.margins: 2
                            radius: Theme.radiusSm
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.primary
                            visible: (_list.activeFocus || _entry._recording) && InputModality.keyboard && _entry.index === root._kbRow
                        }
                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: Theme.border
                        }
                        Row {
                            id: _itemCells
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: Theme.sp4
                            anchors.rightMargin: Theme.sp3
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.sp3
                            Text {
                                objectName: "_label"
                                width: _itemCells.width - 160 - Theme.sp3
                                anchors.verticalCenter: parent.verticalCenter
                                text: _entry._item.label === undefined || _entry._item.label === null ? "" : String(_entry._item.label)
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                            Rectangle {
                                objectName: "_box"
                                width: 160
                                height: 28
                                radius: Theme.radiusSm
                                color: _entry._recording ? root._tint(0.10) : Theme.surface
                                Behavior on color { ColorAnimation { duration: 100 } }
                                border.width: _entry._recording ? 2 : 1
                                border.color: _entry._recording ? Theme.primary : Theme.border
                                Text {
                                    objectName: "_binding"
                                    anchors.centerIn: parent
                                    width: Math.min(implicitWidth, parent.width - 8)
                                    text: _entry._recording ? "Press keys\u2026"
                                        : (_entry._item.binding ? String(_entry._item.binding) : "\u2014")
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: _entry._recording ? Theme.primaryText : Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                }
                                Item {
                                    id: _capture
                                    objectName: "_capture"
                                    anchors.fill: parent
                                    focus: _entry._recording
                                    // While recording, a combination the host also
                                    // binds as a shortcut comes here, not to it.
                                    Keys.onShortcutOverride: event => {
                                        event.accepted = _entry._recording
                                    }
                                    Keys.onPressed: event => {
                                        if (!_entry._recording)
                                            return
                                        event.accepted = true
                                        root._record(_entry._id, event)
                                        if (!_entry._recording && _capture.activeFocus)
                                            _list.forceActiveFocus(Qt.TabFocusReason)
                                    }
                                }
                                MouseArea {
                                    objectName: "_boxArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        root._kbRow = _entry.index
                                        _entry.record()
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
