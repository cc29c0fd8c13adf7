pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import Kavrin.Private
import "LogFilter.js" as LogFilter
import "cursorkeys.js" as CursorKeys

// A plain log panel: a filter bar of a text filter and four level toggles
// above a list in a fixed dark palette with one row per entry (timestamp,
// level badge, tag badge and the whole message, every line of it). It only
// reads the host's entries; the one property it writes is enabledLevels, on
// a toggle click.
Item {
    id: root

    property var log: []
    property bool showFilter: true
    property bool autoScroll: true
    property bool showTimestamps: true
    property bool showTags: true
    property bool wrapLines: false
    property var enabledLevels: ["debug", "info", "warn", "error"]

    property string _filterText: ""
    readonly property var _searchKeys: ["message", "tag"]
    readonly property var _searchCache: ({})
    readonly property var _filtered: LogFilter.filter(log, enabledLevels, _filterText, _searchKeys, _searchCache)

    // The entries the list shows, one placeholder row each in _rowModel:
    // rows follow by the changes alone (see LogFilter.syncRows). Held out of
    // any binding's sight, so that a row that stays is not evaluated again.
    readonly property var _held: ({ shown: [] })

    function _syncShown() {
        const before = _held.shown
        const after = _filtered
        _held.shown = after
        LogFilter.syncRows(_rowModel, before, after)
    }

    on_FilteredChanged: _syncShown()

    ListModel { id: _rowModel }

    Component.onCompleted: _syncShown()

    implicitWidth: 500
    implicitHeight: 360

    // Fixed colours, compared exactly: "INFO" is not "info".
    function _levelColor(level) {
        switch (level) {
        // Each reads at 4.5:1 on its own tag's tint over the console.
        case "debug": return "#a6adc8"
        case "info": return "#89b4fa"
        case "warn": return "#f9e2af"
        case "error": return "#f38ba8"
        default: return Theme.textSecondary
        }
    }

    // Counts the user's moves in the list, so that a jump to the end
    // scheduled before one of them does not undo it.
    property int _moves: 0
    property int _movesAtChange: 0
    property bool _endPending: false

    function _endLater() {
        _endPending = false
        if (_movesAtChange === _moves)
            _toEnd()
    }

    function _toEnd() {
        if (autoScroll)
            _list.positionViewAtEnd()
    }

    Column {
        anchors.fill: parent

        LogFilterBar {
            id: _filterBar
            objectName: "_filterBar"
            visible: root.showFilter
            width: parent.width
            // The toggles in the theme's colours: the log's fixed ones are
            // made for its dark panel and fade out on a light bar.
            filterText: root._filterText
            enabledLevels: root.enabledLevels
            onFilterEdited: text => root._filterText = text
            onLevelToggled: level => root.enabledLevels = LogFilter.toggled(root.enabledLevels, level)
        }

        Rectangle {
            id: _listFrame
            objectName: "_listFrame"
            width: parent.width
            height: parent.height - _filterBar.height
            color: "#1e1e2e"
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border
            clip: true

            // The list scrolls from the keyboard: Up and Down by a line,
            // PageUp and PageDown by a screen, Home and End to the ends.
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: "Log"
            Accessible.description: _list.count + (_list.count === 1 ? " entry" : " entries")
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (CursorKeys.scroll(event, _list, 20))
                    ++root._moves
            }

            FocusRing {
                objectName: "_focusRing"
                target: _listFrame
                gap: 0
                shapeRadius: Theme.radiusMd
            }

            ListView {
                id: _list
                objectName: "_list"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                spacing: 0
                model: _rowModel
                onCountChanged: {
                    if (!root.autoScroll)
                        return
                    root._movesAtChange = root._moves
                    if (!root._endPending) {
                        root._endPending = true
                        Qt.callLater(root._endLater)
                    }
                }

                T.ScrollBar.vertical: T.ScrollBar {
                    objectName: "_vBar"
                    policy: T.ScrollBar.AsNeeded
                    contentItem: Rectangle { radius: 3; color: "#585b70" }
                    background: Rectangle { color: "transparent" }
                }
                T.ScrollBar.horizontal: T.ScrollBar {
                    objectName: "_hBar"
                    policy: root.wrapLines ? T.ScrollBar.AlwaysOff : T.ScrollBar.AsNeeded
                    contentItem: Rectangle { radius: 3; color: "#585b70" }
                    background: Rectangle { color: "transparent" }
                }

                delegate: Rectangle {
                    id: _entryRow
                    objectName: "_entryRow"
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
                    readonly property string _level: LogFilter.text(LogFilter.level(_e))
                    readonly property string _stamp: LogFilter.text(_e.timestamp)
                    readonly property string _tag: LogFilter.text(_e.tag)
                    readonly property color _tone: root._levelColor(LogFilter.level(_e))

                    width: root.wrapLines ? ListView.view.width : Math.max(ListView.view.width, _items.implicitWidth + 2 * Theme.sp4)
                    height: _items.implicitHeight + 6
                    color: index % 2 === 1 ? Qt.rgba(1, 1, 1, 0.02) : "transparent"

                    Row {
                        id: _items
                        objectName: "_items"
                        x: Theme.sp3
                        y: 3
                        spacing: Theme.sp2

                        Text {
                            objectName: "_stamp"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.showTimestamps && _entryRow._stamp !== ""
                            text: _entryRow._stamp
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: "#9399b2"
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                        }

                        Rectangle {
                            objectName: "_lvlBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            width: _lvlLabel.implicitWidth + 10
                            height: 18
                            radius: 3
                            color: Qt.rgba(_entryRow._tone.r, _entryRow._tone.g, _entryRow._tone.b, 0.2)

                            Text {
                                id: _lvlLabel
                                objectName: "_lvlLabel"
                                anchors.centerIn: parent
                                text: _entryRow._level.toUpperCase()
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _entryRow._tone
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: 9
                                font.weight: Theme.weightBold
                            }
                        }

                        Rectangle {
                            objectName: "_tagBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.showTags && _entryRow._tag !== ""
                            width: _tagLabel.implicitWidth + 10
                            height: 18
                            radius: 3
                            color: "#313244"

                            Text {
                                id: _tagLabel
                                objectName: "_tagLabel"
                                anchors.centerIn: parent
                                text: _entryRow._tag
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: "#cdd6f4"
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textXs
                            }
                        }

                        Text {
                            id: _message
                            objectName: "_message"
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.wrapLines ? Math.max(0, _list.width - x - 2 * Theme.sp3) : implicitWidth
                            text: LogFilter.text(_entryRow._e.message)
                            textFormat: Text.PlainText
                            wrapMode: root.wrapLines ? Text.WrapAtWordBoundaryOrAnywhere : Text.NoWrap
                            color: "#cdd6f4"
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                        }
                    }
                }
            }
        }
    }
}
