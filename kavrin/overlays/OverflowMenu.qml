pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A row of action buttons: the first entries inline, the rest behind a
// "+N more" button whose pop-up lists them. A click runs the entry's own
// action and hands the host's map back through itemSelected(). The pop-up
// stays inside the window, takes the keys while open and gives the focus
// back; a click elsewhere in the parent closes it.
Item {
    id: root

    property var menuItems: []
    property int maxVisible: 3
    property bool showPopup: false
    readonly property var visibleItems: _entries().slice(0, _split)
    readonly property var hiddenItems: _entries().slice(_split)

    signal itemSelected(var menuItem)

    implicitWidth: _btnRow.implicitWidth
    implicitHeight: 36

    readonly property int _split: {
        const n = _entries().length
        return maxVisible >= 0 ? Math.min(maxVisible, n) : Math.max(n + maxVisible, 0)
    }
    readonly property bool _popupShown: showPopup && hiddenItems.length > 0
    readonly property real _rowHeight: 34
    readonly property real _fullHeight: hiddenItems.length * _rowHeight + 8
    // Where the pop-up stands, worked out each time it shows.
    property real _popupX: width - 180
    property real _popupY: height + 4
    property real _popupHeight: _fullHeight
    // The pop-up row that the keys light; -1 for none.
    property int _highlight: -1
    property Item _returnFocus: null

    function _entries() {
        return Array.isArray(menuItems) ? menuItems : []
    }

    function _text(value) {
        return value ? String(value) : ""
    }

    function _activateInline(entry) {
        if (entry && entry.action)
            entry.action()
        itemSelected(entry)
    }

    function _activateHidden(entry) {
        showPopup = false
        if (entry && entry.action)
            entry.action()
        itemSelected(entry)
    }

    // The item the click catcher lives in: the parent, unless that arranges
    // its children itself (a positioner or a layout), in which case the
    // nearest ancestor that does not.
    function _catcherHost() {
        for (let p = root.parent; p; p = p.parent) {
            if (!_arranges(p))
                return p
        }
        return null
    }

    function _arranges(item) {
        if ("populate" in item && "move" in item && "add" in item)
            return true
        return /^QQuick(RowLayout|ColumnLayout|GridLayout|StackLayout)\b/.test(String(item))
    }

    // Right-aligned and 4 px below by default; above when there is no room
    // below, shifted to stay inside the window, and capped to the room there
    // is, the rows then scrolling.
    function _place() {
        const win = root.Window.window
        const margin = Theme.sp1
        let x = root.width - 180
        let y = root.height + 4
        let h = _fullHeight
        if (win) {
            const origin = root.mapToItem(null, 0, 0)
            const W = win.width
            const H = win.height
            const below = H - (origin.y + root.height + 4) - margin
            const above = origin.y - 4 - margin
            if (h > below && above > below) {
                h = Math.min(h, above)
                y = -4 - h
            } else {
                h = Math.min(h, Math.max(below, 0))
            }
            const left = origin.x + x
            if (left + 180 > W - margin)
                x -= left + 180 - (W - margin)
            if (origin.x + x < margin)
                x += margin - (origin.x + x)
        }
        _popupX = x
        _popupY = y
        _popupHeight = h
    }

    function _step(delta) {
        const n = hiddenItems.length
        let i = _highlight
        if (i < 0 && delta < 0)
            i = n
        i += delta
        if (i < 0 || i >= n)
            return
        _highlight = i
        const top = i * _rowHeight
        if (top < _popupList.contentY)
            _popupList.contentY = top
        else if (top + _rowHeight > _popupList.contentY + _popupList.height)
            _popupList.contentY = top + _rowHeight - _popupList.height
    }

    on_PopupShownChanged: {
        const win = root.Window.window
        if (_popupShown) {
            _highlight = -1
            _place()
            _popupList.contentY = 0
            const current = win ? win.activeFocusItem : null
            _returnFocus = current && current !== win.contentItem ? current : null
            _popup.forceActiveFocus()
        } else {
            // Only a focus still in the pop-up, or fallen back to the
            // window's root as the pop-up hid, is handed back: an item
            // that the closing click focused keeps it.
            const back = _returnFocus
            _returnFocus = null
            const now = win ? win.activeFocusItem : null
            if (_popup.activeFocus || !now || now === win.contentItem) {
                if (back && back.visible)
                    back.forceActiveFocus()
                else
                    _popup.focus = false
            }
        }
    }
    onHiddenItemsChanged: {
        if (_popupShown)
            _place()
    }

    Row {
        id: _btnRow
        objectName: "_btnRow"
        height: root.height
        spacing: 4

        Repeater {
            model: root.visibleItems

            Rectangle {
                id: _inline
                objectName: "_inline"
                required property int index
                readonly property var entry: root.visibleItems[index]
                readonly property string _icon: root._text(entry ? entry.icon : "")
                readonly property string _label: root._text(entry ? entry.label : "")

                anchors.verticalCenter: parent.verticalCenter
                width: _viLabel.width + 16
                height: 34
                radius: Theme.radiusSm
                border.width: 1
                border.color: Theme.border
                color: _inlineHover.hovered ? Theme.hover : "transparent"
                Behavior on color { ColorAnimation { duration: 80 } }

                HoverHandler { id: _inlineHover }

                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: _inline._label !== "" ? _inline._label : _inline._icon
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root._activateInline(_inline.entry)
                }

                FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }

                Row {
                    id: _viLabel
                    objectName: "_viLabel"
                    anchors.centerIn: parent
                    spacing: 5

                    Icon {
                        visible: _inline._icon !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        name: _inline._icon
                        color: Theme.textSecondary
                        size: Theme.textBase
                    }

                    Text {
                        objectName: "_inlineLabel"
                        visible: _inline._label !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: _inline._label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._activateInline(_inline.entry)
                }
            }
        }

        Rectangle {
            id: _more
            objectName: "_more"
            visible: root.hiddenItems.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: _moreText.width + 16
            height: 34
            radius: Theme.radiusSm
            border.width: 1
            border.color: Theme.border
            color: root.showPopup ? Theme.panel : _moreHover.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 80 } }

            HoverHandler { id: _moreHover }

            // A menu button to the keyboard: Space, Return or Down opens the
            // list of the rest, with the keys in it.
            activeFocusOnTab: visible
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: _moreText.text
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Down && event.modifiers === Qt.NoModifier) {
                    event.accepted = true
                    root.showPopup = true
                } else if (KeyActions.activates(event)) {
                    root.showPopup = !root.showPopup
                }
            }

            FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusSm }

            Text {
                id: _moreText
                objectName: "_moreText"
                anchors.centerIn: parent
                text: "+" + root.hiddenItems.length + " more"
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.showPopup = !root.showPopup
            }
        }
    }

    Rectangle {
        id: _popup
        objectName: "_popup"
        visible: root._popupShown
        z: 10
        x: root._popupX
        y: root._popupY
        width: 180
        height: root._popupHeight
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        Accessible.role: Accessible.PopupMenu
        Accessible.name: {
            const e = root.hiddenItems[root._highlight]
            return e ? root._text(e.label) : "More"
        }

        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Down) {
                root._step(1)
                event.accepted = true
            } else if (event.key === Qt.Key_Up) {
                root._step(-1)
                event.accepted = true
            } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                root._highlight = -1
                root._step(event.key === Qt.Key_Home ? 1 : -1)
                event.accepted = true
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                const i = root._highlight
                if (i >= 0 && i < root.hiddenItems.length)
                    root._activateHidden(root.hiddenItems[i])
                event.accepted = true
            } else if (event.key === Qt.Key_Escape) {
                root.showPopup = false
                event.accepted = true
            }
        }

        // Beneath the rows: the margin around them takes its clicks here,
        // so they reach neither the catcher nor anything beneath.
        MouseArea {
            objectName: "_popupGuard"
            anchors.fill: parent
        }

        Flickable {
            id: _popupList
            objectName: "_popupList"
            x: 4
            y: 4
            width: 172
            height: Math.max(0, parent.height - 8)
            contentWidth: width
            contentHeight: _popupCol.height
            clip: contentHeight > height
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: _popupCol
                objectName: "_popupCol"
                width: 172
                spacing: 0

                Repeater {
                    model: root.hiddenItems

                    Rectangle {
                        id: _prow
                        objectName: "_popupRow"
                        required property int index
                        readonly property var entry: root.hiddenItems[index]
                        readonly property string _icon: root._text(entry ? entry.icon : "")

                        width: 172
                        height: root._rowHeight
                        radius: Theme.radiusSm
                        color: _prowHover.hovered || root._highlight === index ? Theme.hover : "transparent"

                        HoverHandler { id: _prowHover }

                        Row {
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8

                            Icon {
                                visible: _prow._icon !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                name: _prow._icon
                                color: Theme.textSecondary
                                size: Theme.textBase
                            }

                            Text {
                                objectName: "_popupLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root._text(_prow.entry ? _prow.entry.label : "")
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._activateHidden(_prow.entry)
                        }
                    }
                }
            }
        }
    }

    // Lives in the parent, beneath everything there: a click that nothing
    // else takes closes the pop-up and goes no further.
    MouseArea {
        id: _catcher
        objectName: "_catcher"
        parent: root._catcherHost()
        anchors.fill: parent
        z: -1
        enabled: root.showPopup
        visible: parent !== null
        onClicked: root.showPopup = false
    }
}
