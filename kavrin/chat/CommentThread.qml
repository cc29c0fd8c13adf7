pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A discussion in two levels: top-level comments, each with its replies
// under a thread line that the user can fold away. Likes and "Reply" are
// reported with the record concerned; the thread never changes a record,
// and its only state is whether each comment's replies are shown.
Item {
    id: root

    property var threadComments: []

    signal replyClicked(var comment)
    signal likeClicked(var comment)

    implicitWidth: 480
    implicitHeight: _mainCol.height

    function _text(record, key) {
        const v = record !== null && typeof record === "object" ? record[key] : undefined
        return v ? String(v) : ""
    }

    function _replies(record) {
        const v = record !== null && typeof record === "object" ? record.replies : undefined
        return Array.isArray(v) ? v : []
    }

    // The initials disc of a record: its own colour and letters, or the
    // primary colour and "?".
    component Disc: Rectangle {
        id: _disc
        property var record
        property int textSize: 11
        radius: width / 2
        color: root._text(record, "avatarColor") || Theme.primary

        Text {
            objectName: "_initials"
            anchors.centerIn: parent
            text: root._text(_disc.record, "initials") || "?"
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textOn(parent.color)
            font.family: Theme.fontFamily
            font.pixelSize: _disc.textSize
            font.weight: Font.Bold
        }
    }

    // One action of the line under a comment: a click or, from the keyboard,
    // Space or Return reports it.
    component Action: Item {
        id: _action
        signal activated()
        height: 18
        activeFocusOnTab: visible
        Accessible.role: Accessible.Button
        Accessible.focusable: visible
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                _action.activated()
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: _action.activated()
        }
        FocusRing {
            objectName: "_focusRing"
            shapeRadius: Theme.radiusSm
            gap: 2
        }
    }

    // Heading, body and the action line of one comment or reply.
    component TextColumn: Column {
        id: _col
        property var record
        property bool withToggle: false
        property bool open: true
        property int replyCount: 0
        signal toggled()

        spacing: 4

        // One fixed line: a heading whose author and time are both empty
        // keeps its height (a Row of two empty texts would collapse).
        Item {
            objectName: "_heading"
            width: _col.width
            height: _headingMetrics.height

            FontMetrics {
                id: _headingMetrics
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            Text {
                id: _author
                objectName: "_author"
                text: root._text(_col.record, "author")
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Font.Medium
            }
            Text {
                objectName: "_time"
                x: _author.width + (_author.width > 0 ? 8 : 0)
                anchors.verticalCenter: _author.verticalCenter
                text: root._text(_col.record, "time")
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Font.Normal
            }
        }
        Text {
            objectName: "_body"
            width: _col.width
            text: root._text(_col.record, "body")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
        Row {
            objectName: "_actions"
            height: 18
            spacing: Theme.sp3

            Action {
                objectName: "_like"
                width: _likeRow.width
                Accessible.name: "Like"
                Accessible.description: _likes.text + (_likes.text === "1" ? " like" : " likes")
                onActivated: root.likeClicked(_col.record)
                Row {
                    id: _likeRow
                    spacing: 4
                    Icon {
                        name: Icons.heart
                        color: Theme.textDisabled
                        size: (Theme.textXs) + 2
                    }
                    Text {
                        id: _likes
                        objectName: "_likes"
                        text: _col.record && _col.record.likes ? String(_col.record.likes) : "0"
                        textFormat: Text.PlainText
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }
            }
            Action {
                objectName: "_reply"
                width: _replyText.width
                Accessible.name: "Reply"
                Accessible.description: root._text(_col.record, "author")
                onActivated: root.replyClicked(_col.record)
                Text {
                    id: _replyText
                    text: "Reply"
                    textFormat: Text.PlainText
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
            Action {
                objectName: "_toggle"
                visible: _col.withToggle
                width: _toggleTxt.width
                Accessible.name: _toggleTxt.text
                Accessible.checkable: true
                Accessible.checked: _col.open
                onActivated: _col.toggled()
                Text {
                    id: _toggleTxt
                    objectName: "_toggleTxt"
                    text: _col.open ? "Hide replies" : _col.replyCount + (_col.replyCount === 1 ? " reply" : " replies")
                    textFormat: Text.PlainText
                    color: Theme.primaryText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }
    }

    Column {
        id: _mainCol
        objectName: "_mainCol"
        width: root.width
        spacing: 0

        Repeater {
            model: root.threadComments

            delegate: Item {
                id: _topLevel
                required property var modelData
                readonly property var _replyList: root._replies(modelData)
                property bool repliesOpen: true

                // Every assignment shows all replies again, also when the new
                // array equals the old one and the rows are kept.
                Connections {
                    target: root
                    function onThreadCommentsChanged() { _topLevel.repliesOpen = true }
                }

                objectName: "_topLevel"
                width: _mainCol.width
                height: _commentBody.height + _repliesSection.height

                Item {
                    id: _commentBody
                    objectName: "_commentBody"
                    width: parent.width
                    height: _cbContent.height + 16

                    Item {
                        id: _cbContent
                        objectName: "_cbContent"
                        x: 4
                        y: 8
                        width: parent.width - 8
                        height: 32 + _cbTextCol.height + 4

                        Disc {
                            objectName: "_cbAvatar"
                            width: 32
                            height: 32
                            record: _topLevel.modelData
                        }
                        TextColumn {
                            id: _cbTextCol
                            objectName: "_cbTextCol"
                            x: 42
                            width: parent.width - 42
                            record: _topLevel.modelData
                            withToggle: _topLevel._replyList.length > 0
                            open: _topLevel.repliesOpen
                            replyCount: _topLevel._replyList.length
                            onToggled: _topLevel.repliesOpen = !_topLevel.repliesOpen
                        }
                    }
                }

                Item {
                    id: _repliesSection
                    objectName: "_repliesSection"
                    readonly property bool _shown: _topLevel.repliesOpen && _topLevel._replyList.length > 0
                    x: 28
                    y: _commentBody.height
                    width: parent.width - 28
                    visible: _shown
                    height: _shown ? _rCol.height : 0

                    Rectangle {
                        objectName: "_threadLine"
                        x: 16
                        width: 1
                        height: parent.height
                        color: Theme.border
                    }

                    Column {
                        id: _rCol
                        width: parent.width
                        spacing: 0

                        Repeater {
                            model: _topLevel._replyList

                            delegate: Item {
                                id: _rq1
                                required property var modelData
                                objectName: "_rq1"
                                width: _rCol.width
                                height: 28 + _rpTextCol.height + 24

                                Item {
                                    id: _rpBody
                                    objectName: "_rpBody"
                                    x: 8
                                    y: 8
                                    width: parent.width - 8
                                    height: 28

                                    Disc {
                                        width: 28
                                        height: 28
                                        textSize: 9
                                        record: _rq1.modelData
                                    }
                                }
                                TextColumn {
                                    id: _rpTextCol
                                    objectName: "_rpTextCol"
                                    x: 46
                                    y: 8
                                    width: parent.width - 46
                                    record: _rq1.modelData
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
