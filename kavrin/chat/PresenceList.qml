pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// A card with a roster of members and their presence: a heading with the
// number of members online, one row per member up to a cap and a line that
// counts the rest. It reports clicks with the member's record and changes
// nothing; it does not scroll, the cap bounds the rows.
Rectangle {
    id: root

    property string heading: "Online"
    property var members: []
    property int maxVisible: 8

    signal memberClicked(var member)

    readonly property var _list: Array.isArray(members) ? members : []
    readonly property int _cap: Math.max(0, maxVisible)
    readonly property int _shown: Math.min(_list.length, _cap)
    readonly property int _hidden: _list.length - _shown
    readonly property int _online: {
        const list = root._list
        let n = 0
        for (let i = 0; i < list.length; ++i) {
            const m = list[i]
            if (m !== null && typeof m === "object" && m.status === "online")
                n += 1
        }
        return n
    }

    implicitWidth: 240
    implicitHeight: _content.height + 2 * Theme.sp4
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    radius: Theme.radiusMd

    // The keyboard's member: Up, Down, Home and End move it over the rows
    // shown, Space and Return report it as a click does.
    property int _cursor: -1
    on_ShownChanged: if (_cursor >= _shown) _cursor = _shown - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _shown > 0) _cursor = 0

    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: _cursor >= 0 && _cursor < _shown ? String(_field(_list[_cursor], "name")) : heading
    Accessible.description: _cursor >= 0 && _cursor < _shown ? String(_field(_list[_cursor], "status") || "offline") : ""
    Accessible.focusable: true
    Keys.onPressed: event => {
        const moved = CursorKeys.step(event, _cursor, _shown, 5, false)
        if (moved >= 0)
            _cursor = moved
        else if (_cursor >= 0 && _cursor < _shown && KeyActions.activates(event))
            memberClicked(_list[_cursor])
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        shapeRadius: Theme.radiusMd
        gap: 0
    }

    function _field(record, key) {
        const v = record !== null && typeof record === "object" ? record[key] : undefined
        return v ? v : ""
    }

    function _statusColor(status) {
        switch (status) {
        case "online": return Theme.success
        case "away": return Theme.warning
        case "busy": return Theme.error
        default: return Theme.textDisabled
        }
    }

    Column {
        id: _content
        objectName: "_content"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp4
        spacing: 0

        Item {
            objectName: "_header"
            width: parent.width
            height: 28

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    objectName: "_heading"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.heading
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }
                Rectangle {
                    objectName: "_badge"
                    anchors.verticalCenter: parent.verticalCenter
                    width: _badgeText.implicitWidth + 8
                    height: 16
                    radius: 8
                    color: Theme.successSubtle

                    Text {
                        id: _badgeText
                        objectName: "_badgeText"
                        anchors.centerIn: parent
                        text: String(root._online)
                        textFormat: Text.PlainText
                        color: Theme.successText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Font.Bold
                    }
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        Repeater {
            // A count as the model: rows read their record by position.
            model: root._shown

            delegate: Rectangle {
                id: _row
                required property int index
                readonly property var _record: root._list[index]
                readonly property string _status: String(root._field(_record, "status"))

                objectName: "_memberRow"
                width: _content.width
                height: 40
                color: _rowHover.hovered ? Theme.hover : "transparent"
                border.width: index === root._cursor && root.activeFocus && InputModality.keyboard ? 1 : 0
                border.color: Theme.primary

                Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.Linear } }

                HoverHandler { id: _rowHover }

                Item {
                    objectName: "_avatarSlot"
                    width: 30
                    height: 40

                    Rectangle {
                        objectName: "_avatar"
                        x: 1
                        y: 6
                        width: 28
                        height: 28
                        radius: 14
                        color: root._field(_row._record, "avatarColor") || Theme.primary

                        Text {
                            objectName: "_initials"
                            anchors.centerIn: parent
                            text: String(root._field(_row._record, "initials") || "?")
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textOn(parent.color)
                            font.family: Theme.fontFamily
                            font.pixelSize: 10
                            font.weight: Font.Bold
                        }
                    }
                    Rectangle {
                        objectName: "_dot"
                        x: 22
                        y: 26
                        width: 9
                        height: 9
                        radius: 4.5
                        color: root._statusColor(_row._status === "" ? "offline" : _row._status)
                        border.width: 2
                        border.color: Theme.surface
                    }
                }

                Column {
                    x: 40
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1

                    Text {
                        objectName: "_name"
                        text: String(root._field(_row._record, "name"))
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }
                    Text {
                        objectName: "_second"
                        text: String(root._field(_row._record, "lastSeen") || _row._status)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.memberClicked(_row._record)
                }
            }
        }

        Item {
            objectName: "_more"
            visible: root._hidden > 0
            width: parent.width
            height: visible ? 32 : 0

            Text {
                objectName: "_moreText"
                anchors.centerIn: parent
                text: "+" + root._hidden + " more"
                textFormat: Text.PlainText
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
