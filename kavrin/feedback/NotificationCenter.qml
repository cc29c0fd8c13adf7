pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions

// A notification tray: a fixed header with the unread count and "Clear all"
// above a scrolling list of the host's notifications. It reports dismissals,
// "Clear all" and row clicks, and never changes the list or closes itself:
// the host assigns new arrays and drives `open`.
Item {
    id: root

    property bool open: false
    property var notifications: []
    property int panelWidth: 320

    signal dismiss(string id)
    signal dismissAll()
    signal notifClicked(var notif)

    readonly property int _count: root.notifications ? root.notifications.length : 0
    readonly property int _unread: {
        let n = 0
        for (let i = 0; i < _count; ++i)
            if (!root._isRead(root.notifications[i]))
                n += 1
        return n
    }

    function _dismissAt(i) {
        const e = root.notifications[i]
        root.dismiss(e && e.id != null ? String(e.id) : "")
    }

    function _rowAt(i) {
        for (let k = 0; k < _list.children.length; ++k) {
            const c = _list.children[k]
            if (c.objectName === "_row" && c.index === i)
                return c
        }
        return null
    }

    // Scrolls the list so that the row the keys are on is in sight.
    function _reveal(row) {
        const f = _scroll.contentItem
        if (row.y < f.contentY)
            f.contentY = row.y
        else if (row.y + row.height > f.contentY + f.height)
            f.contentY = row.y + row.height - f.height
    }

    function _isRead(entry) {
        return !!(entry && entry.read)
    }

    function _typeColor(t) {
        if (t === "success")
            return Theme.success
        if (t === "error")
            return Theme.error
        if (t === "warning")
            return Theme.warning
        return Theme.primary
    }

    Rectangle {
        id: _panel
        objectName: "_panel"
        visible: root.open
        width: root.panelWidth
        height: root.height
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusLg

        Column {
            anchors.fill: parent
            spacing: 0

            Item {
                id: _header
                objectName: "_header"
                width: _panel.width
                height: 52

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp4
                    anchors.rightMargin: Theme.sp4
                    spacing: Theme.sp2

                    Text {
                        id: _title
                        objectName: "_title"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root._unread > 0 ? "Notifications  " + root._unread : "Notifications"
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textBase
                        font.weight: Theme.weightSemibold
                    }

                    Item {
                        width: 1
                        height: 1
                        anchors.verticalCenter: parent.verticalCenter
                    }

                    Text {
                        id: _clearAll
                        objectName: "_clearAll"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root._count > 0
                        text: "Clear all"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.dismissAll()
                        }

                        FocusRing { objectName: "_focusRing"; gap: 2; shapeRadius: 2 }

                        MouseArea {
                            objectName: "_clearAllArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.dismissAll()
                        }
                    }
                }
            }

            Rectangle {
                objectName: "_headerLine"
                width: _panel.width
                height: 1
                color: Theme.border
            }

            QQC.ScrollView {
                id: _scroll
                objectName: "_scroll"
                width: _panel.width
                height: Math.max(0, _panel.height - 53)
                clip: true
                contentWidth: availableWidth

                Column {
                    id: _list
                    objectName: "_list"
                    width: _scroll.availableWidth
                    spacing: 0

                    Repeater {
                        // A count as the model: each row reads its entry by
                        // position, with no copy of the map per row.
                        model: root._count

                        Rectangle {
                            id: _row
                            objectName: "_row"
                            required property int index
                            readonly property var entry: root.notifications[index]
                            readonly property bool read: root._isRead(entry)

                            width: _list.width
                            height: 72

                            // A row to the keyboard: Space or Return opens it,
                            // Delete dismisses it, Up and Down go to the
                            // neighbours; it scrolls into sight with the keys.
                            activeFocusOnTab: true
                            Accessible.role: Accessible.ListItem
                            Accessible.name: _row.entry && _row.entry.title != null ? String(_row.entry.title) : ""
                            Accessible.description: _row.entry && _row.entry.body != null ? String(_row.entry.body) : ""
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event)) {
                                    root.notifClicked(root.notifications[_row.index])
                                    return
                                }
                                if (event.key === Qt.Key_Delete) {
                                    root._dismissAt(_row.index)
                                } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                                    const next = root._rowAt(_row.index + (event.key === Qt.Key_Down ? 1 : -1))
                                    if (next)
                                        next.forceActiveFocus(Qt.TabFocusReason)
                                } else {
                                    return
                                }
                                event.accepted = true
                            }
                            onActiveFocusChanged: if (activeFocus) root._reveal(_row)

                            FocusRing { objectName: "_focusRing"; gap: -2 }
                            color: read ? "transparent" : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05)

                            // Beneath the dot, the texts and the dismiss
                            // control, which alone takes its own clicks.
                            MouseArea {
                                objectName: "_rowArea"
                                anchors.fill: parent
                                onClicked: root.notifClicked(root.notifications[_row.index])
                            }

                            Rectangle {
                                objectName: "_rowLine"
                                visible: _row.index < root._count - 1
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: Theme.border
                            }

                            // Placed by hand rather than by a row positioner:
                            // a thousand rows are made at once.
                            readonly property real innerWidth: width - Theme.sp4 - Theme.sp3

                            Rectangle {
                                objectName: "_dot"
                                x: Theme.sp4
                                anchors.verticalCenter: parent.verticalCenter
                                width: 8
                                height: 8
                                radius: 4
                                color: root._typeColor(_row.entry && _row.entry.type != null ? _row.entry.type : "info")
                                opacity: _row.read ? 0.4 : 1
                            }

                            Column {
                                objectName: "_texts"
                                x: Theme.sp4 + 8 + Theme.sp3
                                anchors.verticalCenter: parent.verticalCenter
                                width: _row.innerWidth - 8 - 24 - 2 * Theme.sp3
                                spacing: Theme.sp1

                                Text {
                                    objectName: "_rowTitle"
                                    width: parent.width
                                    text: _row.entry && _row.entry.title != null ? String(_row.entry.title) : ""
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: _row.read ? Theme.textSecondary : Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: _row.read ? Theme.weightRegular : Theme.weightSemibold
                                }

                                Text {
                                    objectName: "_rowBody"
                                    readonly property string value: _row.entry && _row.entry.body != null ? String(_row.entry.body) : ""
                                    visible: value !== ""
                                    width: parent.width
                                    text: value
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textXs
                                }

                                Text {
                                    objectName: "_rowTime"
                                    readonly property string value: _row.entry && _row.entry.time != null ? String(_row.entry.time) : ""
                                    visible: value !== ""
                                    text: value
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textDisabled
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textXs
                                }
                            }

                            Rectangle {
                                id: _dismiss
                                objectName: "_dismiss"
                                x: Theme.sp4 + _row.innerWidth - 24
                                anchors.verticalCenter: parent.verticalCenter
                                width: 20
                                height: 20
                                radius: 10
                                color: _dismissHover.hovered ? Theme.hover : "transparent"

                                HoverHandler {
                                    id: _dismissHover
                                    objectName: "_dismissHover"
                                }

                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: "Dismiss"
                                Accessible.description: _row.Accessible.name
                                Accessible.focusable: true
                                Keys.onPressed: event => {
                                    if (KeyActions.activates(event))
                                        root._dismissAt(_row.index)
                                }

                                FocusRing { objectName: "_focusRing"; shapeRadius: 10 }

                                Icon {
                                    anchors.centerIn: parent
                                    name: Icons.x
                                    color: Theme.textDisabled
                                    size: 10
                                }

                                MouseArea {
                                    id: _dismissArea
                                    objectName: "_dismissArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root._dismissAt(_row.index)
                                }
                            }
                        }
                    }

                    Item {
                        objectName: "_empty"
                        visible: root._count === 0
                        width: _list.width
                        height: 120

                        Text {
                            anchors.centerIn: parent
                            text: "All caught up!"
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }
                }
            }
        }
    }
}
