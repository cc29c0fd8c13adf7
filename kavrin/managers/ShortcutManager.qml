pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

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
                        Row {
                            id: _searchRow
                            anchors.fill: parent
                            anchors.leftMargin: Theme.sp2
                            anchors.rightMargin: Theme.sp2
                            spacing: Theme.sp2
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: Icons.magnifyingGlass
                                size: 11
                            }
                            TextInput {
                                id: _search
                                objectName: "_search"
                                width: _searchRow.width - 20 - Theme.sp2
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                clip: true
                                onTextChanged: root.searchText = text
                                Text {
                                    objectName: "_placeholder"
                                    visible: _search.text === ""
                                    text: "Search\u2026"
                                    color: Theme.textDisabled
                                    font: _search.font
                                }
                            }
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
                                    color: _entry._recording ? Theme.primary : Theme.textPrimary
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
                                    }
                                }
                                MouseArea {
                                    objectName: "_boxArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        if (_entry._id === "")
                                            return
                                        root._recordingId = _entry._id
                                        _capture.forceActiveFocus()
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
