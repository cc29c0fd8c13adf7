pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A searchable command menu laid over its parent: a dimmed backdrop and a
// panel with a search field over the commands whose labels hold the query,
// grouped by section. Running a command closes the menu, reports its label
// and calls the entry's own action; the menu calls nothing else.
Item {
    id: root

    property bool isOpen: false
    property var sections: []
    property string placeholder: "Search commands…"
    readonly property var filteredItems: _filter(sections, _searchInput.text)
    readonly property var flatItems: _flatten(filteredItems)
    property int activeIdx: 0

    signal commandRan(string label)

    anchors.fill: parent
    z: 9000
    visible: isOpen

    // The rows of the list in order: a heading row {s, i: -1} for each shown
    // section, then an entry row {s, i} for each of its entries.
    readonly property var _display: {
        const out = []
        for (let s = 0; s < filteredItems.length; ++s) {
            out.push({ s: s, i: -1 })
            const n = filteredItems[s].items.length
            for (let i = 0; i < n; ++i)
                out.push({ s: s, i: i })
        }
        return out
    }
    readonly property real _contentHeight: {
        if (flatItems.length === 0)
            return 80
        let h = 0
        for (let s = 0; s < filteredItems.length; ++s)
            h += 26 + 42 * filteredItems[s].items.length
        return h
    }
    // The panel stops 80 px above the bottom edge; on a component too short
    // for that it still shows the search row and the first section's first
    // command whole (the rest scrolls), as long as it stays inside.
    readonly property real _panelHeight: Math.max(0, Math.min(_contentHeight + 50,
        Math.max(height - 160, Math.min(48 + 26 + 42 + 2, height - 80))))

    // The widest shortcut of all the commands, so that the panel is never
    // too narrow to show one whole: the labels give way first.
    readonly property real _widestShortcut: {
        let widest = 0
        const list = sections ? sections : []
        for (let s = 0; s < list.length; ++s) {
            const items = list[s] && list[s].items ? list[s].items : []
            for (let i = 0; i < items.length; ++i) {
                const sc = _text(items[i] ? items[i].shortcut : "")
                if (sc !== "")
                    widest = Math.max(widest, _shortcutMetrics.advanceWidth(KeyLabels.sequence(sc)))
            }
        }
        return Math.ceil(widest)
    }
    FontMetrics {
        id: _shortcutMetrics
        font.family: Theme.fontFamilyMono
        font.pixelSize: Theme.textXs
    }

    function _text(value) {
        return value ? String(value) : ""
    }

    function _filter(all, query) {
        const q = String(query).trim().toLowerCase()
        const out = []
        const list = all ? all : []
        for (let s = 0; s < list.length; ++s) {
            const section = list[s]
            const items = section && section.items ? section.items : []
            const kept = []
            for (let i = 0; i < items.length; ++i) {
                const entry = items[i]
                if (q === "" || _text(entry ? entry.label : "").toLowerCase().indexOf(q) >= 0)
                    kept.push(entry)
            }
            if (kept.length > 0)
                out.push({ heading: section.heading, items: kept })
        }
        return out
    }

    function _flatten(sectionsShown) {
        let out = []
        for (let s = 0; s < sectionsShown.length; ++s)
            out = out.concat(sectionsShown[s].items)
        return out
    }

    // The first position of the entry map itself in flatItems. Only rows in
    // sight exist and ask, so a plain search stays linear in the list; an
    // identity Map would not help here, as V4's Map looks its keys up one by
    // one (building one over 2,000 entries costs four times 1,000's).
    function _positionOf(entry) {
        return flatItems.indexOf(entry)
    }

    function _run(entry) {
        isOpen = false
        commandRan(_text(entry ? entry.label : ""))
        if (entry && entry.action)
            entry.action()
    }

    function _runActive() {
        const flat = flatItems
        if (activeIdx >= 0 && activeIdx < flat.length)
            _run(flat[activeIdx])
    }

    // The row of the list that shows the active command.
    function _displayRowOfActive() {
        let k = -1
        for (let r = 0; r < _display.length; ++r) {
            if (_display[r].i >= 0)
                ++k
            if (k === activeIdx)
                return r
        }
        return -1
    }

    // The active command stays in sight as the keys move it.
    onActiveIdxChanged: {
        const r = _displayRowOfActive()
        if (r >= 0)
            _list.positionViewAtIndex(r, ListView.Contain)
    }

    // The item that had the keyboard focus when the menu took it: closing
    // gives it back unless something else has taken the focus meanwhile.
    property Item _returnFocus: null

    on_DisplayChanged: {
        _list.model = 0
        _list.model = _display.length
    }
    Component.onCompleted: _list.model = _display.length

    onIsOpenChanged: {
        const win = root.Window.window
        if (!isOpen) {
            const back = _returnFocus
            _returnFocus = null
            const now = win ? win.activeFocusItem : null
            if (back && back.visible && (!now || now === win.contentItem || now === _searchInput))
                back.forceActiveFocus()
            return
        }
        const current = win ? win.activeFocusItem : null
        _returnFocus = current && current !== win.contentItem && current !== _searchInput ? current : null
        _searchInput.text = ""
        activeIdx = 0
        _searchInput.forceActiveFocus()
    }

    Rectangle {
        id: _backdrop
        objectName: "_backdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)

        // Presses and clicks only: with no wheel handler the wheel goes on
        // to the items beneath the menu.
        MouseArea {
            objectName: "_backdropArea"
            anchors.fill: parent
            onClicked: root.isOpen = false
        }
    }

    Rectangle {
        id: _panel
        objectName: "_panel"
        width: Math.min(root.width, Math.max(Math.min(560, root.width - 48), root._widestShortcut + 28 + 2))
        height: root._panelHeight
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        radius: Theme.radiusLg
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true
        opacity: root.isOpen ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }

        // Beneath the panel's parts: the glyph, the margins and the strip
        // under the list take their clicks here, so only the backdrop closes.
        MouseArea {
            objectName: "_panelArea"
            anchors.fill: parent
        }

        Column {
            width: parent.width

            Item {
                id: _searchRow
                objectName: "_searchRow"
                width: parent.width
                height: 48

                Row {
                    id: _searchContent
                    anchors.fill: parent
                    leftPadding: 14
                    spacing: 10

                    Icon {
                        objectName: "_glyph"
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.magnifyingGlass
                        color: Theme.textSecondary
                        size: Theme.textLg
                    }

                    Item {
                        objectName: "_fieldHolder"
                        anchors.verticalCenter: parent.verticalCenter
                        // 40 px narrower than the row, which starts 14 px in.
                        width: _searchRow.width - 14 - 40
                        height: _searchInput.height

                        Text {
                            objectName: "_placeholder"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            visible: _searchInput.text === ""
                            text: root.placeholder
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                        }

                        TextInput {
                            id: _searchInput
                            objectName: "_searchInput"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                            clip: true

                            onTextChanged: root.activeIdx = 0
                            // The search field tells what Return would run.
                            Accessible.role: Accessible.EditableText
                            Accessible.name: root.placeholder
                            Accessible.description: {
                                const e = root.flatItems[root.activeIdx]
                                return e ? root._text(e.label) : ""
                            }
                            Keys.onEscapePressed: root.isOpen = false
                            Keys.onPressed: event => {
                                const n = root.flatItems.length
                                if (n === 0)
                                    return
                                if (event.key === Qt.Key_PageDown)
                                    root.activeIdx = Math.min(n - 1, root.activeIdx + 8)
                                else if (event.key === Qt.Key_PageUp)
                                    root.activeIdx = Math.max(0, root.activeIdx - 8)
                                else
                                    return
                                event.accepted = true
                            }
                            // Return only: the keypad's Enter runs nothing.
                            Keys.onReturnPressed: root._runActive()
                            Keys.onUpPressed: root.activeIdx = Math.max(0, root.activeIdx - 1)
                            Keys.onDownPressed: root.activeIdx = Math.min(root.flatItems.length - 1, root.activeIdx + 1)
                        }
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }
            }

            // Only the rows in sight exist: the view makes them from one
            // flat list of heading and entry rows.
            Item {
                width: parent.width
                height: Math.max(0, Math.min(root._contentHeight, _panel.height - 48))

                ListView {
                    id: _list
                    objectName: "_list"
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    keyNavigationEnabled: false
                    // A count, set anew for every new list so that all rows are
                    // made again: a JS array as the model would be copied
                    // entry by entry on each change.
                    model: 0
                    // One light row for both kinds: a heading row shows only
                    // its heading text and takes no input.
                    delegate: Rectangle {
                        id: _line
                        required property int index
                        readonly property var _ref: root._display[index]
                        readonly property bool _isHeading: _ref.i < 0
                        readonly property var _section: root.filteredItems[_ref.s]
                        readonly property var entry: _isHeading ? null : _section.items[_ref.i]
                        readonly property int globalIdx: _isHeading ? -1 : root._positionOf(entry)
                        readonly property string _shortcut: root._text(entry ? entry.shortcut : "")

                        objectName: _isHeading ? "_heading" : "_row"
                        width: ListView.view ? ListView.view.width : 0
                        height: _isHeading ? 26 : 42
                        color: _isHeading ? Theme.surfaceVariant
                            : globalIdx === root.activeIdx ? Theme.panel : "transparent"
                        Behavior on color {
                            enabled: !_line._isHeading
                            ColorAnimation { duration: 80 }
                        }

                        HoverHandler {
                            enabled: !_line._isHeading
                            onHoveredChanged: {
                                if (hovered)
                                    root.activeIdx = _line.globalIdx
                            }
                        }

                        MouseArea {
                            objectName: "_rowArea"
                            anchors.fill: parent
                            enabled: !_line._isHeading
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._run(_line.entry)
                        }

                        Text {
                            objectName: "_headingText"
                            visible: _line._isHeading
                            x: 14
                            width: Math.max(0, _line.width - 28)
                            anchors.verticalCenter: parent.verticalCenter
                            text: _line._isHeading ? root._text(_line._section.heading) : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Font.Medium
                        }

                        // Placed by hand: an empty icon still keeps the gap
                        // after it, which a Row would drop with the
                        // zero-width text.
                        Icon {
                            id: _icon
                            objectName: "_icon"
                            visible: !_line._isHeading
                            x: 14
                            width: name === "" ? 0 : size
                            anchors.verticalCenter: parent.verticalCenter
                            name: root._text(_line.entry ? _line.entry.icon : "")
                            color: Theme.textSecondary
                            size: Theme.textBase
                        }

                        // The shortcut keeps its whole width at the row's
                        // right inset and the label takes what is left,
                        // elided; where that would leave the label less than
                        // it needs (up to 96 px) the shortcut goes under it,
                        // on a second line of its own.
                        readonly property real _labelRoom: width - 14 - _label.x
                            - (_shortcut !== "" ? _shortcutText.implicitWidth + 10 + 1 + 10 : 0)
                        readonly property bool _twoLines: _shortcut !== ""
                            && _labelRoom < Math.min(_label.implicitWidth, 96)
                        readonly property real _linesHeight: _label.height + _shortcutText.height

                        Text {
                            id: _label
                            objectName: "_label"
                            visible: !_line._isHeading
                            x: 14 + _icon.width + 10
                            y: _line._twoLines ? Math.round((_line.height - _line._linesHeight) / 2)
                                               : Math.round((_line.height - height) / 2)
                            width: Math.max(0, _line._twoLines ? _line.width - 14 - x : _line._labelRoom)
                            text: root._text(_line.entry ? _line.entry.label : "")
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                        }

                        Text {
                            id: _shortcutText
                            objectName: "_shortcut"
                            // Right-aligned at the inset; only a shortcut
                            // wider than the whole row (which the panel's
                            // width rules out while the component has room)
                            // is elided.
                            width: Math.min(implicitWidth, _line.width - 28)
                            x: _line.width - 14 - width
                            y: _line._twoLines ? _label.y + _label.height : Math.round((_line.height - height) / 2)
                            visible: _line._shortcut !== ""
                            text: KeyLabels.sequence(_line._shortcut)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideLeft
                            horizontalAlignment: Text.AlignRight
                            color: Theme.textDisabled
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                        }
                    }
                }

                Item {
                    objectName: "_empty"
                    anchors.fill: parent
                    visible: root.flatItems.length === 0

                    Text {
                        anchors.centerIn: parent
                        text: "No commands found"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }
            }
        }
    }
}
