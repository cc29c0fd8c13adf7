pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "scrollkeys.js" as ScrollKeys
import "Initials.js" as Initials

// A conversation as message bubbles: own messages at the right on the
// primary colour, received ones at the left with an initials avatar and the
// sender's name. It only shows the host's array and follows the newest
// message whenever the number of messages changes.
Item {
    id: root

    property string selfId: ""
    property var messages: []
    property bool showTimestamps: true
    property bool showAvatars: true
    property bool showSenderName: true

    implicitWidth: 400
    implicitHeight: 400

    function _field(entry, key) {
        if (entry === null || typeof entry !== "object")
            return undefined
        const v = entry[key]
        return v === null ? undefined : v
    }

    function _showEnd() {
        _list.positionViewAtEnd()
    }

    function _text(entry, key) {
        const v = root._field(entry, key)
        return v === undefined ? "" : String(v)
    }

    // A Tab stop while there is something to scroll: the keys scroll it.
    activeFocusOnTab: ScrollKeys.overflows(_list)
    Keys.onPressed: event => ScrollKeys.scroll(_list, event, 40)
    Accessible.role: Accessible.List
    Accessible.name: "Messages"
    Accessible.focusable: activeFocusOnTab

    FocusRing {
        objectName: "_focusRing"
        gap: -2
        shapeRadius: 2
    }

    ListView {
        id: _list
        objectName: "_list"
        anchors.fill: parent
        clip: true
        spacing: Theme.sp2
        topMargin: Theme.sp3
        bottomMargin: Theme.sp3
        // A count as the model: rows read their entry by position and stay
        // when a longer array arrives.
        model: Array.isArray(root.messages) ? root.messages.length : 0
        onCountChanged: Qt.callLater(root._showEnd)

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

        delegate: Item {
            id: _row
            required property int index
            readonly property var _entry: root.messages[index]
            readonly property bool _isSelf: root._field(_entry, "sender") === root.selfId
            readonly property bool _showName: root.showSenderName && !_isSelf
            readonly property string _initials: Initials.initials(root._field(_entry, "sender"))
            readonly property bool _avatar: root.showAvatars && !_isSelf
            // Never below 0: a list narrower than the reserve shows empty
            // bubbles rather than ones of negative width.
            readonly property real _cap: Math.max(0, _list.width * 0.72 - (_avatar ? 44 : Theme.sp3))

            objectName: "_row"
            width: _list.width
            height: _bubble.height + (_showName ? _name.height + Theme.sp1 : 0)
                    + (root.showTimestamps ? _time.height + 2 : 0) + Theme.sp2

            Text {
                id: _name
                objectName: "_name"
                visible: _row._showName
                x: root.showAvatars ? 44 : Theme.sp3
                text: root._text(_row._entry, "sender")
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightMedium
            }

            Rectangle {
                id: _avatarDisc
                objectName: "_avatar"
                visible: _row._avatar
                x: Theme.sp3
                y: _bubble.y + _bubble.height - height
                width: 32
                height: 32
                radius: 16
                color: Theme.primary

                Text {
                    objectName: "_initials"
                    anchors.centerIn: parent
                    text: _row._initials
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textOnPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                }
            }

            Rectangle {
                id: _bubble
                objectName: "_bubble"
                y: _row._showName ? _name.height + Theme.sp1 : 0
                x: _row._isSelf ? _row.width - Theme.sp3 - width : (_row._avatar ? 52 : Theme.sp2)
                width: Math.min(_body.implicitWidth + 2 * Theme.sp4, _row._cap)
                height: _body.height + 2 * Theme.sp3
                radius: Theme.radiusLg
                color: _row._isSelf ? Theme.primary : Theme.surface
                border.width: _row._isSelf ? 0 : 1
                border.color: _row._isSelf ? "transparent" : Theme.border

                Text {
                    id: _body
                    objectName: "_body"
                    x: Theme.sp3
                    y: Theme.sp3
                    width: _bubble.width - 2 * Theme.sp3
                    text: root._text(_row._entry, "text")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.5
                    lineHeightMode: Text.ProportionalHeight
                    color: _row._isSelf ? Theme.textOnPrimary : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
            }

            Text {
                id: _time
                objectName: "_time"
                visible: root.showTimestamps
                y: _bubble.y + _bubble.height + 2
                x: _row._isSelf ? _bubble.x + _bubble.width - width : _bubble.x
                text: root._text(_row._entry, "timestamp")
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
