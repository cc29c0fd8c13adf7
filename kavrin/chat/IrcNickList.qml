pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys

// The users of one IRC channel, highest status first and then by nick, under
// a header that tallies them by status and a filter field. It sorts a copy of
// the host's array, keeps only the filter text of its own and writes only
// `selectedNick`; clicks are reported, never acted on.
Item {
    id: root

    property var nicks: []
    property string selfNick: ""
    property bool showFilter: true
    property bool showHeader: true
    property bool colorNicks: true
    property bool showModeIcon: true
    property string channelName: ""
    property int rowHeight: 22
    property string selectedNick: ""

    signal nickClicked(string nick)
    signal nickRightClicked(string nick, real x, real y)
    signal nickActivated(string nick)

    property string _filter: ""
    // The roster's keyboard row (the view's own current item would take the
    // keys from it).
    property int _cursor: -1
    readonly property var _list: Array.isArray(nicks) ? nicks : []
    // The order comes from the library's IRC helper (a script sort of
    // thousands of entries is slow); it keeps ties in the host's order, which
    // V4's own sort would not.
    readonly property var _sorted: {
        const list = root._list
        const order = KavrinIrc.rosterOrder(list, IrcPalette.modePrefixes)
        const out = new Array(order.length)
        for (let i = 0; i < order.length; ++i)
            out[i] = list[order[i]]
        return out
    }
    readonly property var _view: {
        const f = root._filter.toLowerCase()
        const sorted = root._sorted
        if (f === "")
            return sorted
        // The lower-cased nicks are made on the first filter after an
        // assignment and kept on the sorted array itself, which the next
        // assignment replaces.
        if (!sorted._lowerNicks) {
            const lower = new Array(sorted.length)
            for (let i = 0; i < sorted.length; ++i)
                lower[i] = root._nick(sorted[i]).toLowerCase()
            sorted._lowerNicks = lower
        }
        const nicks = sorted._lowerNicks
        const out = []
        for (let i = 0; i < nicks.length; ++i)
            if (nicks[i].indexOf(f) >= 0)
                out.push(sorted[i])
        return out
    }
    readonly property string _counts: {
        const all = root._list
        const per = {}
        for (let i = 0; i < all.length; ++i) {
            const e = all[i]
            const m = e !== null && typeof e === "object" && e.mode !== null && e.mode !== undefined ? String(e.mode) : ""
            if (m !== "")
                per[m] = (per[m] || 0) + 1
        }
        const pieces = []
        const prefixes = IrcPalette.modePrefixes
        for (let p = 0; p < prefixes.length; ++p)
            if (per[prefixes[p]])
                pieces.push(prefixes[p] + per[prefixes[p]])
        return all.length + (all.length === 1 ? " user" : " users") + (pieces.length ? " (" + pieces.join(" ") + ")" : "")
    }
    readonly property color _selectionBg: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.26 : 0.14)

    implicitWidth: 180
    implicitHeight: 320

    function _nick(e) {
        const v = e !== null && typeof e === "object" ? e.nick : undefined
        return v === null || v === undefined ? "" : String(v)
    }

    function _mode(e) {
        const v = e !== null && typeof e === "object" ? e.mode : undefined
        return v === null || v === undefined ? "" : String(v)
    }

    function positionAtNick(nick) {
        const wanted = (nick === null || nick === undefined ? "" : String(nick)).toLowerCase()
        const view = root._view
        for (let i = 0; i < view.length; ++i) {
            if (root._nick(view[i]).toLowerCase() === wanted) {
                _roster.positionViewAtIndex(i, ListView.Contain)
                return true
            }
        }
        return false
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        clip: true

        Column {
            id: _column
            anchors.fill: parent
            anchors.margins: 1

            Item {
                id: _header
                objectName: "_header"
                visible: root.showHeader
                width: parent.width
                height: root.showHeader ? 34 : 0

                Column {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1

                    Text {
                        id: _channel
                        objectName: "_channel"
                        visible: root.channelName !== ""
                        width: parent.width
                        text: root.channelName
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Theme.weightSemibold
                    }
                    Text {
                        id: _tally
                        objectName: "_tally"
                        width: parent.width
                        text: root._counts
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightRegular
                    }
                }
            }
            Rectangle {
                visible: root.showHeader
                width: parent.width
                height: root.showHeader ? 1 : 0
                color: Theme.border
            }
            Item {
                id: _filterBar
                objectName: "_filterBar"
                visible: root.showFilter
                width: parent.width
                height: root.showFilter ? 30 : 0

                Row {
                    id: _filterRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp2
                    spacing: Theme.sp2

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.magnifyingGlass
                        size: 12
                        color: Theme.textDisabled
                    }
                    TextInput {
                        id: _filterField
                        objectName: "_filterField"
                        // Down hands the keys to the roster below.
                        activeFocusOnTab: root.showFilter
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Filter nicks"
                        Accessible.focusable: true
                        Keys.onDownPressed: event => {
                            event.accepted = true
                            _rosterKeys.forceActiveFocus(Qt.TabFocusReason)
                        }
                        anchors.verticalCenter: parent.verticalCenter
                        width: _filterRow.width - 34
                        text: root._filter
                        onTextChanged: root._filter = text
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        clip: true
                        selectByMouse: true
                        selectionColor: Theme.primary
                        selectedTextColor: Theme.textOnPrimary

                        Text {
                            objectName: "_placeholder"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _filterField.text === ""
                            text: "Filter nicks…"
                            textFormat: Text.PlainText
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                }

                FocusRing {
                    objectName: "_focusRing"
                    target: _filterField
                    gap: 0
                }
            }
            Rectangle {
                visible: root.showFilter
                width: parent.width
                height: root.showFilter ? 1 : 0
                color: Theme.border
            }

            Item {
                id: _rosterBox
                objectName: "_rosterBox"
                width: parent.width
                height: _column.height - (root.showHeader ? 35 : 0) - (root.showFilter ? 31 : 0)

                ListView {
                    id: _roster
                    objectName: "_roster"
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    cacheBuffer: 200
                    // A count as the model: rows read their entry by position,
                    // so a re-sort or a filter keystroke reuses the rows.
                    model: root._view.length
                    // No current item: it would take the keys from the view.
                    currentIndex: -1
                    keyNavigationEnabled: false
                    onCountChanged: if (root._cursor >= count) root._cursor = count - 1

                    QQC.ScrollBar.vertical: QQC.ScrollBar {
                        id: _bar
                        policy: QQC.ScrollBar.AsNeeded
                        // The handle's size is the Basic style's own; only its look changes.
                        contentItem: Rectangle {
                            // Nothing to scroll (the handle as long as the bar): no handle.
                            visible: _bar.size < 1
                            implicitWidth: _bar.interactive ? 6 : 2
                            implicitHeight: _bar.interactive ? 6 : 2
                            radius: 3
                            color: Theme.borderStrong
                        }
                        background: Rectangle { color: "transparent" }
                    }

                    delegate: Rectangle {
                        id: _row
                        required property int index
                        readonly property var _entry: root._view[index]
                        readonly property string _nick: root._nick(_entry)
                        readonly property string _mode: root._mode(_entry)
                        readonly property bool _away: _entry !== null && typeof _entry === "object" && _entry.away === true
                        readonly property bool _isSelf: root.selfNick !== "" && _nick.toLowerCase() === root.selfNick.toLowerCase()
                        readonly property bool _selected: root.selectedNick !== "" && _nick.toLowerCase() === root.selectedNick.toLowerCase()

                        objectName: "_row"
                        width: _roster.width
                        height: root.rowHeight
                        color: _selected ? root._selectionBg : _rowHover.hovered ? Theme.hover : "transparent"
                        border.width: index === root._cursor && _rosterKeys.activeFocus && InputModality.keyboard ? 1 : 0
                        border.color: Theme.primary

                        HoverHandler { id: _rowHover }

                        Row {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: Theme.sp3
                            anchors.rightMargin: Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter

                            Text {
                                objectName: "_modeText"
                                visible: root.showModeIcon
                                width: root.showModeIcon ? 10 : 0
                                text: _row._mode
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: IrcPalette.modeColor(_row._mode)
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textSm
                                font.weight: Theme.weightBold
                            }
                            Text {
                                objectName: "_nickText"
                                width: parent.width - (root.showModeIcon ? 10 : 0)
                                text: _row._nick
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                // The nick hues read on the page, not on the
                                // selection's tint, which some themes make
                                // strong: the selected nick takes the text colour.
                                color: root.colorNicks && !_row._selected ? IrcPalette.nickColor(_row._nick) : Theme.textPrimary
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textSm
                                font.weight: _row._isSelf ? Theme.weightBold : Theme.weightRegular
                                font.italic: _row._away
                                opacity: _row._away ? 0.45 : 1
                            }
                        }

                        MouseArea {
                            objectName: "_rowArea"
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            cursorShape: Qt.PointingHandCursor
                            onClicked: mouse => {
                                root._cursor = _row.index
                                root.selectedNick = _row._nick
                                if (mouse.button === Qt.RightButton) {
                                    const p = mapToItem(root, mouse.x, mouse.y)
                                    root.nickRightClicked(_row._nick, p.x, p.y)
                                } else {
                                    root.nickClicked(_row._nick)
                                }
                            }
                            onDoubleClicked: root.nickActivated(_row._nick)
                        }
                    }
                }

                // The keyboard's row: the arrows, PageUp, PageDown, Home and
                // End move it (in sight), Space selects it as a click does,
                // Return activates it as a double click, and the menu key or
                // Shift+F10 asks for its menu as a right click. Over the view,
                // not in it: a view with the keys hands them to its current
                // item.
                Item {
                    id: _rosterKeys
                    objectName: "_rosterKeys"
                    anchors.fill: parent
                    activeFocusOnTab: true
                    Accessible.role: Accessible.List
                    Accessible.name: root._cursor >= 0 && root._cursor < root._view.length
                        ? root._nick(root._view[root._cursor]) : (root.channelName !== "" ? root.channelName : "Users")
                    Accessible.description: root._counts
                    Accessible.focusable: true
                    onActiveFocusChanged: if (activeFocus && root._cursor < 0 && _roster.count > 0) root._cursor = 0
                    Keys.onPressed: event => {
                        const count = _roster.count
                        const page = Math.max(1, Math.floor(height / root.rowHeight) - 1)
                        const moved = CursorKeys.step(event, root._cursor, count, page, false)
                        if (moved >= 0) {
                            root._cursor = moved
                            _roster.positionViewAtIndex(moved, ListView.Contain)
                            return
                        }
                        if (root._cursor < 0 || root._cursor >= count)
                            return
                        const nick = root._nick(root._view[root._cursor])
                        const row = _roster.itemAtIndex(root._cursor)
                        const menu = event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
                        if (event.key === Qt.Key_Space) {
                            root.selectedNick = nick
                            root.nickClicked(nick)
                        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            root.nickActivated(nick)
                        } else if (menu && row) {
                            const p = row.mapToItem(root, row.width / 2, row.height / 2)
                            root.nickRightClicked(nick, p.x, p.y)
                        } else {
                            return
                        }
                        event.accepted = true
                    }

                    FocusRing {
                        objectName: "_rosterRing"
                        target: _rosterKeys
                        gap: 0
                    }
                }
            }
        }
    }
}
