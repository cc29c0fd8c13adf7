pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import Kavrin.Private
import "LogFilter.js" as LogFilter
import "cursorkeys.js" as CursorKeys

// A log list of one-line summary rows (timestamp, category, level and tag
// badges, the message's first line) under a filter bar of a text filter and
// four level toggles. With a host's detailComponent a click opens the row to
// show that component with the whole entry; expansion is kept by entry id.
// It only reads the host's entries; the one property it writes is
// enabledLevels, on a toggle click.
Item {
    id: root

    property var log: []
    property Component detailComponent: null
    property bool showFilter: true
    property bool autoScroll: true
    property bool showTimestamps: true
    property bool showTags: true
    // Messages are never wrapped here; kept for hosts of both log lists.
    property bool wrapLines: false
    property var enabledLevels: ["debug", "info", "warn", "error"]

    property string _filterText: ""
    property var _expanded: ({})
    readonly property var _searchKeys: ["message", "tag", "category", "detail"]
    // Search texts per entry, remembered for as long as `log` stays the same.
    readonly property var _searchCache: ({})
    readonly property var _filtered: LogFilter.filter(log, enabledLevels, _filterText, _searchKeys, _searchCache)

    // Measured once: the level column never widens the first time an error
    // shows.
    property real _lvlW: 0
    readonly property real _catW: _widestBadge("category")
    readonly property real _tagW: _widestBadge("tag")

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

    on_FilteredChanged: {
        _syncShown()
        if (_cursor >= _filtered.length)
            _cursor = _filtered.length - 1
    }

    ListModel { id: _rowModel }

    implicitWidth: 500
    implicitHeight: 400

    // The keyboard's row: Up, Down, PageUp, PageDown, Home and End move it
    // (in sight); with a detail component Space or Return opens and closes
    // it, Right opens and Left closes.
    property int _cursor: -1
    readonly property var _cursorEntry: {
        const list = _filtered
        const e = _cursor >= 0 && _cursor < list.length ? list[_cursor] : null
        return e !== null && typeof e === "object" ? e : null
    }

    function _rowKey(event) {
        const n = _filtered.length
        const page = Math.max(1, Math.floor(_list.height / 28) - 1)
        const moved = CursorKeys.step(event, _cursor, n, page, false)
        if (moved >= 0) {
            _cursor = moved
            _list.positionViewAtIndex(moved, ListView.Contain)
            return
        }
        const e = _cursorEntry
        if (e === null || detailComponent === null || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        const open = _expanded[String(e.id)] === true
        const k = event.key
        if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter || (k === Qt.Key_Right && !open) || (k === Qt.Key_Left && open)) {
            event.accepted = true
            _toggle(e.id)
        }
    }

    function _toggle(entryId) {
        const key = String(entryId)
        const copy = Object.assign({}, _expanded)
        copy[key] = copy[key] !== true
        _expanded = copy
    }

    // The widest distinct value of `field` over the whole log, rounded up,
    // plus 8; 0 when no entry has one.
    function _widestBadge(field) {
        const entries = log
        const n = entries && entries.length !== undefined ? entries.length : 0
        const seen = Object.create(null)
        let widest = 0
        for (let i = 0; i < n; ++i) {
            const entry = entries[i]
            const value = entry !== null && typeof entry === "object" ? LogFilter.text(entry[field]) : ""
            if (value === "" || seen[value] === true)
                continue
            seen[value] = true
            widest = Math.max(widest, _badgeFm.advanceWidth(value))
        }
        return widest > 0 ? Math.ceil(widest) + 8 : 0
    }

    function _levelColor(level) {
        switch (level) {
        case "info": return Theme.infoText
        case "warn": return Theme.warningText
        case "error": return Theme.errorText
        default: return Theme.textSecondary
        }
    }

    function _toEnd() {
        if (autoScroll)
            _list.positionViewAtEnd()
    }

    Component.onCompleted: {
        _syncShown()
        let w = 0
        for (const name of ["DEBUG", "ERROR", "WARN", "INFO"])
            w = Math.max(w, _badgeFm.advanceWidth(name))
        _lvlW = Math.ceil(w) + 8
    }

    FontMetrics {
        id: _badgeFm
        font.family: Theme.fontFamilyMono
        font.pixelSize: 9
        font.weight: Theme.weightBold
    }

    Column {
        anchors.fill: parent

        LogFilterBar {
            id: _filterBar
            objectName: "_filterBar"
            visible: root.showFilter
            width: parent.width
            levelColors: ({ debug: root._levelColor("debug"), info: root._levelColor("info"),
                            warn: root._levelColor("warn"), error: root._levelColor("error") })
            filterText: root._filterText
            enabledLevels: root.enabledLevels
            clearSize: 12
            onFilterEdited: text => root._filterText = text
            onLevelToggled: level => root.enabledLevels = LogFilter.toggled(root.enabledLevels, level)
        }

        Rectangle {
            id: _listFrame
            objectName: "_listFrame"
            width: parent.width
            height: parent.height - _filterBar.height
            color: Theme.surface
            radius: Theme.radiusMd
            border.width: 1
            border.color: Theme.border
            clip: true

            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: root._cursorEntry !== null ? LogFilter.summary(root._cursorEntry.message) : "Log"
            Accessible.description: root._cursorEntry === null ? root._filtered.length + " entries"
                : LogFilter.text(LogFilter.level(root._cursorEntry))
                  + (root._expanded[String(root._cursorEntry.id)] === true ? ", open" : "")
            Accessible.focusable: true
            onActiveFocusChanged: if (activeFocus && root._cursor < 0 && root._filtered.length > 0) root._cursor = root._filtered.length - 1
            Keys.onPressed: event => root._rowKey(event)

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
                cacheBuffer: 400
                // Every change of the log or the filter hands the list a new
                // array; rows are taken from a pool instead of built anew.
                reuseItems: true
                model: _rowModel
                onCountChanged: {
                    if (root.autoScroll)
                        Qt.callLater(root._toEnd)
                }

                T.ScrollBar.vertical: T.ScrollBar {
                    objectName: "_vBar"
                    policy: T.ScrollBar.AsNeeded
                    contentItem: Rectangle { radius: 3; color: Theme.borderStrong }
                    background: Rectangle { color: "transparent" }
                }

                delegate: Rectangle {
                    id: _entryRow
                    objectName: "_entryRow"
                    required property int index
                    // A row that stays keeps its entry, at whatever index; a row taken
                    // from the pool is read again.
                    property int _reuses: 0
                    readonly property var modelData: {
                        _reuses
                        return root._held.shown[index]
                    }

                    readonly property var _e: modelData !== null && typeof modelData === "object" ? modelData : ({})
                    readonly property bool _hasDetail: root.detailComponent !== null
                    readonly property bool _exp: root._expanded[String(_e.id)] === true
                    readonly property string _summary: LogFilter.summary(_e.message)
                    readonly property string _level: LogFilter.text(LogFilter.level(_e))
                    readonly property string _stamp: LogFilter.text(_e.timestamp)
                    readonly property string _category: LogFilter.text(_e.category)
                    readonly property string _tag: LogFilter.text(_e.tag)
                    readonly property color _tone: root._levelColor(LogFilter.level(_e))
                    property Item _detail: null
                    property bool _ready: false

                    width: ListView.view.width
                    height: 28 + _detailArea.height
                    clip: true
                    color: index % 2 === 1 ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.03) : "transparent"
                    border.width: index === root._cursor && _listFrame.activeFocus && InputModality.keyboard ? 1 : 0
                    border.color: Theme.primary
                    Behavior on height {
                        enabled: _entryRow._ready
                        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
                    }

                    // The detail item exists only while the row is open.
                    function _sync() {
                        const want = _hasDetail && _exp
                        if (_detail && (!want || _detail.parent !== _detailArea)) {
                            _detail.destroy()
                            _detail = null
                        }
                        if (want && !_detail) {
                            const made = root.detailComponent.createObject(_detailArea, { entry: modelData })
                            if (made) {
                                made.width = Qt.binding(() => _detailArea.width)
                                _detail = made
                            }
                        }
                    }

                    on_ExpChanged: _sync()
                    on_HasDetailChanged: _sync()
                    Connections {
                        target: root
                        function onDetailComponentChanged() {
                            if (_entryRow._detail) {
                                _entryRow._detail.destroy()
                                _entryRow._detail = null
                            }
                            _entryRow._sync()
                        }
                    }
                    Component.onCompleted: {
                        _sync()
                        _ready = true
                    }
                    // A row taken from the pool shows another entry: its
                    // detail is made afresh, and it shows open at once.
                    ListView.onPooled: {
                        _ready = false
                        if (_detail) {
                            _detail.destroy()
                            _detail = null
                        }
                    }
                    ListView.onReused: {
                        ++_reuses
                        _sync()
                        _ready = true
                    }

                    Icon {
                        id: _caret
                        objectName: "_caret"
                        visible: _entryRow._hasDetail
                        x: 6
                        y: (28 - height) / 2
                        name: Icons.caretRight
                        size: 11
                        color: Theme.textSecondary
                        rotation: _entryRow._exp ? 90 : 0
                        Behavior on rotation {
                            enabled: _entryRow._ready
                            NumberAnimation { duration: 150; easing.type: Easing.Linear }
                        }
                    }

                    Row {
                        id: _items
                        objectName: "_items"
                        x: _entryRow._hasDetail ? 21 : 10
                        height: 28
                        spacing: 6

                        Text {
                            objectName: "_stamp"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.showTimestamps && _entryRow._stamp !== ""
                            text: _entryRow._stamp
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textSecondary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                        }

                        Rectangle {
                            objectName: "_catBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _entryRow._category !== ""
                            width: root._catW
                            height: 16
                            radius: 3
                            color: Theme.surfaceVariant

                            Text {
                                objectName: "_catLabel"
                                anchors.centerIn: parent
                                text: _entryRow._category
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textSecondary
                                font: _badgeFm.font
                            }
                        }

                        Rectangle {
                            objectName: "_lvlBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            width: root._lvlW
                            height: 16
                            radius: 3
                            color: Qt.rgba(_entryRow._tone.r, _entryRow._tone.g, _entryRow._tone.b, 0.2)

                            Text {
                                objectName: "_lvlLabel"
                                anchors.centerIn: parent
                                text: _entryRow._level.toUpperCase()
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _entryRow._tone
                                font: _badgeFm.font
                            }
                        }

                        Rectangle {
                            objectName: "_tagBadge"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.showTags && _entryRow._tag !== ""
                            width: root._tagW
                            height: 16
                            radius: 3
                            color: Qt.rgba(Theme.info.r, Theme.info.g, Theme.info.b, 0.15)

                            Text {
                                objectName: "_tagLabel"
                                anchors.centerIn: parent
                                text: _entryRow._tag
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.infoText
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: 9
                            }
                        }

                        Text {
                            id: _message
                            objectName: "_message"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, Math.min(implicitWidth, _entryRow.width - 20 - x))
                            text: _entryRow._summary
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textPrimary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textSm
                        }
                    }

                    MouseArea {
                        objectName: "_summaryArea"
                        width: parent.width
                        height: 28
                        enabled: _entryRow._hasDetail
                        cursorShape: _entryRow._hasDetail ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: {
                            root._cursor = _entryRow.index
                            root._toggle(_entryRow._e.id)
                        }
                    }

                    Item {
                        id: _detailArea
                        objectName: "_detailArea"
                        x: 22
                        y: 28
                        width: Math.max(0, _entryRow.width - 30)
                        height: _entryRow._detail && _entryRow._exp ? _entryRow._detail.implicitHeight + 12 : 0
                        clip: true
                    }
                }
            }
        }
    }
}
