pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "LogFilter.js" as LogFilter
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// A self-contained log output panel in a fixed dark palette: the host adds
// lines with append(level, message), the console stamps them with the time
// of day and keeps at most maxEntries of them; a toolbar filters by level
// and text and clears the list. A click on a line is reported with the entry
// as held; nothing else leaves the console.
Item {
    id: root

    property var logEntries: []
    property string filterLevel: "all"
    property string searchText: ""
    property int maxEntries: 500
    property bool autoScroll: true
    readonly property var filteredEntries: {
        const all = logEntries
        const out = []
        const n = all && all.length !== undefined ? all.length : 0
        const level = filterLevel
        const q = searchText.toLowerCase()
        for (let i = 0; i < n; ++i) {
            if (_passes(all[i], level, q))
                out.push(all[i])
        }
        return out
    }

    signal entryClicked(var entry)

    // The entries the list shows, one placeholder row each in _rowModel:
    // rows follow by the changes alone (see LogFilter.syncRows). Held out of
    // any binding's sight, so that a row that stays is not evaluated again.
    readonly property var _held: ({ shown: [] })

    function _syncShown() {
        const before = _held.shown
        const after = filteredEntries
        _held.shown = after
        LogFilter.syncRows(_rowModel, before, after)
    }

    onFilteredEntriesChanged: _syncShown()

    ListModel { id: _rowModel }

    Component.onCompleted: _syncShown()

    implicitWidth: 500
    implicitHeight: 300

    // Adds one stamped entry; past maxEntries the oldest one goes, one per
    // call. The list is replaced, never changed in place.
    function append(level, message) {
        const copy = logEntries && logEntries.length !== undefined ? Array.prototype.slice.call(logEntries) : []
        copy.push({ level: level, message: message, timestamp: Qt.formatTime(new Date(), "HH:mm:ss") })
        if (copy.length > maxEntries)
            copy.shift()
        logEntries = copy
        if (autoScroll)
            Qt.callLater(_toEnd)
    }

    function clear() {
        logEntries = []
    }

    function _matches(entry) {
        return _passes(entry, filterLevel, searchText.toLowerCase())
    }

    // The level exactly, then the message (its text form) without case.
    function _passes(entry, level, q) {
        const e = entry !== null && typeof entry === "object" ? entry : {}
        if (level !== "all" && e.level !== level)
            return false
        return q.length === 0 || LogFilter.text(e.message).toLowerCase().indexOf(q) >= 0
    }

    function _levelColor(level) {
        switch (level) {
        // The console stays dark in either mode, so its level colours are
        // its own, at 6:1 and more on it (a light mode's accents are dark).
        case "error": return "#f47067"
        case "warn": return "#daaa3f"
        case "info": return "#6cb6ff"
        case "debug": return "#9ea7b3"
        default: return "#c9d1d9"
        }
    }

    readonly property var _levels: ["all", "debug", "info", "warn", "error"]
    // The keyboard's entry in the list (see _listKeys).
    property int _cursor: -1

    function _toEnd() {
        _list.positionViewAtEnd()
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: "#0d1117"
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border
        clip: true

        Rectangle {
            id: _toolbar
            objectName: "_toolbar"
            width: parent.width
            height: 36
            color: "#161b22"

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }

            Row {
                id: _levelRow
                objectName: "_levelRow"
                x: Theme.sp3
                height: parent.height
                spacing: Theme.sp2

                // The level buttons are one Tab stop, as a set of radio
                // buttons: Left, Right, Home and End choose the level.
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTabList
                Accessible.name: root.filterLevel.toUpperCase()
                Accessible.description: "Level"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const to = CursorKeys.step(event, root._levels.indexOf(root.filterLevel), root._levels.length, 1, true)
                    if (to >= 0)
                        root.filterLevel = root._levels[to]
                }

                Repeater {
                    model: root._levels

                    Rectangle {
                        id: _lvlBtn
                        objectName: "_level_" + modelData
                        required property string modelData
                        readonly property color tone: root._levelColor(modelData)
                        readonly property bool selected: root.filterLevel === modelData
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        width: _lvlBtnLabel.implicitWidth + 12
                        height: 22
                        radius: Theme.radiusSm
                        color: selected ? Qt.rgba(tone.r, tone.g, tone.b, 0.25) : _lvlHover.hovered ? "#21262d" : "transparent"

                        Text {
                            id: _lvlBtnLabel
                            anchors.centerIn: parent
                            text: _lvlBtn.modelData.toUpperCase()
                            textFormat: Text.PlainText
                            color: _lvlBtn.tone
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightMedium
                        }

                        HoverHandler { id: _lvlHover }

                        FocusRing {
                            objectName: "_focusRing"
                            target: _levelRow
                            visible: shown && _lvlBtn.selected
                            shapeRadius: Theme.radiusSm
                            gap: 1
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.filterLevel = _lvlBtn.modelData
                        }
                    }
                }

                Rectangle {
                    id: _searchBox
                    objectName: "_searchBox"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 140
                    height: 22
                    color: "transparent"
                    radius: Theme.radiusSm
                    border.width: _search.activeFocus ? 2 : 1
                    border.color: _search.activeFocus ? Theme.primary : "#30363d"

                    // Writes searchText on every change and never reads it
                    // back: a host's search stays out of the box.
                    TextInput {
                        id: _search
                        objectName: "_search"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        clip: true
                        selectByMouse: true
                        color: "#c9d1d9"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        onTextChanged: root.searchText = text
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Filter"
                        Accessible.focusable: true
                    }

                    Text {
                        objectName: "_placeholder"
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        visible: _search.text.length === 0
                        text: "Filter\u2026"
                        textFormat: Text.PlainText
                        color: "#9ea7b3"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }
            }

            Rectangle {
                id: _clearBtn
                objectName: "_clearBtn"
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                width: _clearLabel.implicitWidth + 12
                height: 22
                radius: Theme.radiusSm
                color: _clearHover.hovered ? "#21262d" : "transparent"

                Text {
                    id: _clearLabel
                    anchors.centerIn: parent
                    text: "Clear"
                    textFormat: Text.PlainText
                    color: "#9ea7b3"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }

                HoverHandler { id: _clearHover }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.clear()
                }

                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: _clearLabel.text
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root.clear()
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusSm
                    gap: 1
                }
            }
        }

        ListView {
            id: _list
            objectName: "_list"
            anchors.top: _toolbar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            model: _rowModel
            onCountChanged: if (root._cursor >= count) root._cursor = count - 1

            // The keyboard's entry: Up, Down, PageUp, PageDown, Home and End
            // move it (in sight), Space and Return report it as a click. Over
            // the view, not in it: a view with the keys hands them to its
            // current item.
            Item {
                id: _listKeys
                objectName: "_listKeys"
                parent: _list.parent
                anchors.fill: _list
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                // (The count stands for the held rows, which tell no change.)
                Accessible.name: _list.count >= 0 && root._cursor >= 0 && root._cursor < root._held.shown.length
                    ? LogFilter.text(root._held.shown[root._cursor].message) : "Console"
                Accessible.description: _list.count >= 0 && root._cursor >= 0 && root._cursor < root._held.shown.length
                    ? LogFilter.text(root._held.shown[root._cursor].level) : _list.count + " entries"
                Accessible.focusable: true
                onActiveFocusChanged: if (activeFocus && root._cursor < 0 && _list.count > 0) root._cursor = _list.count - 1
                Keys.onPressed: event => {
                    const to = CursorKeys.step(event, root._cursor, _list.count, Math.max(1, Math.floor(_list.height / 24) - 1), false)
                    if (to >= 0) {
                        root._cursor = to
                        _list.positionViewAtIndex(to, ListView.Contain)
                    } else if (root._cursor >= 0 && root._cursor < root._held.shown.length && KeyActions.activates(event)) {
                        root.entryClicked(root._held.shown[root._cursor])
                    }
                }

                FocusRing {
                    objectName: "_listRing"
                    target: _listKeys
                    gap: 0
                }
            }

            delegate: Rectangle {
                id: _line
                objectName: "_line"
                required property int index
                // A row that stays keeps its entry, at whatever index; a row taken
                // from the pool is read again.
                property int _reuses: 0
                ListView.onReused: ++_reuses
                readonly property var modelData: {
                    _reuses
                    return root._held.shown[index]
                }
                readonly property var _e: modelData !== null && typeof modelData === "object" ? modelData : ({})
                readonly property color _tone: root._levelColor(_e.level)
                width: ListView.view.width
                height: 24
                color: _lineHover.hovered ? "#161b22" : "transparent"
                border.width: index === root._cursor && _listKeys.activeFocus && InputModality.keyboard ? 1 : 0
                border.color: Theme.primary

                HoverHandler { id: _lineHover }

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root._cursor = _line.index
                        root.entryClicked(_line.modelData)
                    }
                }

                Row {
                    x: 8
                    height: parent.height
                    spacing: 6

                    Text {
                        objectName: "_stamp"
                        anchors.verticalCenter: parent.verticalCenter
                        text: LogFilter.text(_line._e.timestamp)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: "#9ea7b3"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }

                    Rectangle {
                        objectName: "_badge"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _badgeLabel.implicitWidth + 8
                        height: 14
                        radius: 3
                        color: Qt.rgba(_line._tone.r, _line._tone.g, _line._tone.b, 0.2)

                        Text {
                            id: _badgeLabel
                            objectName: "_badgeLabel"
                            anchors.centerIn: parent
                            text: LogFilter.text(_line._e.level).toUpperCase()
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _line._tone
                            font.family: Theme.fontFamily
                            font.pixelSize: 8
                            font.weight: Font.Bold
                        }
                    }

                    Text {
                        objectName: "_message"
                        anchors.verticalCenter: parent.verticalCenter
                        text: LogFilter.text(_line._e.message)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: "#c9d1d9"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }
            }
        }
    }
}
