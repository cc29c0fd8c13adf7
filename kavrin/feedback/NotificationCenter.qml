pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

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
                                    onClicked: {
                                        const e = root.notifications[_row.index]
                                        root.dismiss(e && e.id != null ? String(e.id) : "")
                                    }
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
