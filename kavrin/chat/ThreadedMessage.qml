pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// One chat message: avatar, author with an "APP" tag for bots, time, the
// wrapped body, reaction pills and a link to the thread's replies. Clicks
// are reported through signals; the message never changes its own data.
Item {
    id: root

    property string author: ""
    property string initials: ""
    property color avatarColor: Theme.primary
    property string body: ""
    property string time: ""
    property bool isBot: false
    property var msgReactions: []
    property int replyCount: 0
    property bool hovered: false

    signal replyClicked()
    signal reactionClicked(string emoji)

    readonly property bool _hasReactions: msgReactions.length > 0

    implicitWidth: 480
    implicitHeight: _msgContent.implicitHeight + 12

    HoverHandler {
        id: _hover
        onHoveredChanged: root.hovered = hovered
    }

    Item {
        id: _msgContent
        objectName: "_msgContent"
        width: root.width
        implicitHeight: 32 + _bodyCol.height + 8 + (root._hasReactions ? 24 + 4 : 0) + (root.replyCount > 0 ? 20 + 4 : 0)

        Rectangle {
            id: _avatarRect
            objectName: "_avatarRect"
            y: 4
            width: 32
            height: 32
            radius: root.isBot ? 8 : 16
            color: root.avatarColor

            Text {
                objectName: "_avatarText"
                anchors.centerIn: parent
                visible: !root.isBot
                text: root.initials
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOn(parent.color)
                font.family: Theme.fontFamily
                font.pixelSize: 11
                font.weight: Font.Bold
            }
            Icon {
                objectName: "_botIcon"
                anchors.centerIn: parent
                visible: root.isBot
                name: Icons.gear
                size: 14
                color: Theme.textOn(parent.color)
            }
        }

        Column {
            id: _bodyCol
            objectName: "_bodyCol"
            x: 44
            width: root.width - 44
            spacing: 2

            Row {
                id: _header
                objectName: "_header"
                spacing: 8
                visible: _author.visible || _tag.visible || _time.visible

                Text {
                    id: _author
                    objectName: "_author"
                    visible: root.author !== ""
                    text: root.author
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightMedium
                }
                Rectangle {
                    id: _tag
                    objectName: "_tag"
                    visible: root.isBot
                    anchors.verticalCenter: parent.verticalCenter
                    width: _tagText.implicitWidth + 6
                    height: 14
                    radius: 3
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)

                    Text {
                        id: _tagText
                        anchors.centerIn: parent
                        text: "APP"
                        textFormat: Text.PlainText
                        color: Theme.primaryText
                        font.pixelSize: 8
                        font.weight: Font.Bold
                    }
                }
                Text {
                    id: _time
                    objectName: "_time"
                    visible: root.time !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.time
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Normal
                }
            }

            Text {
                id: _body
                objectName: "_body"
                width: parent.width
                text: root.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }

        Row {
            id: _reactionRow
            objectName: "_reactionRow"
            visible: root._hasReactions
            x: 44
            y: _bodyCol.height + 4
            spacing: 4

            Repeater {
                model: root.msgReactions

                delegate: Rectangle {
                    id: _pill
                    required property var modelData
                    readonly property bool _active: modelData !== null && typeof modelData === "object" && !!modelData.active
                    readonly property string _emoji: modelData && modelData.emoji ? String(modelData.emoji) : ""

                    objectName: "_pill"
                    width: _pillLabel.width + 12
                    height: 24
                    radius: 12
                    border.width: 1
                    color: _active ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12) : Theme.surfaceVariant
                    border.color: _active ? Theme.primary : Theme.border

                    Row {
                        id: _pillLabel
                        anchors.centerIn: parent
                        spacing: 4

                        Text {
                            objectName: "_emoji"
                            text: _pill._emoji
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font.family: Theme.fontFamilyEmoji
                            font.pixelSize: 13
                        }
                        Text {
                            id: _count
                            objectName: "_count"
                            text: _pill.modelData && _pill.modelData.count ? String(_pill.modelData.count) : "0"
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _pill._active ? Theme.primaryText : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                            font.weight: Font.Medium
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.reactionClicked(_pill._emoji)
                    }

                    // A push button to the keyboard: Space and Return report it.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: _pill._emoji + " " + _count.text
                    Accessible.checkable: true
                    Accessible.checked: _active
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.reactionClicked(_pill._emoji)
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: 12
                    }
                }
            }
        }

        Item {
            id: _replyBtn
            objectName: "_replyBtn"
            visible: root.replyCount > 0
            x: 44
            y: root._hasReactions ? _reactionRow.y + 24 + 4 : _bodyCol.height + 4
            width: _replyRow.width
            height: 20

            Row {
                id: _replyRow
                spacing: 4

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: Icons.arrowBendUpLeft
                    color: Theme.primary
                    size: 11
                }
                Text {
                    id: _replyLabel
                    objectName: "_replyLabel"
                    text: root.replyCount + (root.replyCount === 1 ? " reply" : " replies")
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.primaryText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    font.weight: Font.Medium
                }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.replyClicked()
            }

            activeFocusOnTab: visible
            Accessible.role: Accessible.Button
            Accessible.name: _replyLabel.text
            Accessible.focusable: visible
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root.replyClicked()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
                gap: 2
            }
        }
    }
}
