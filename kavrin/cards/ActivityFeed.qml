pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "scrollkeys.js" as ScrollKeys

// A vertically scrolling list of what users did: an avatar circle, the
// name and the action on one line, the time under it. Display only; the
// rows are made anew from each array assigned to `events`.
Item {
    id: root

    property var events: []
    property bool showDividers: true
    property int avatarSize: 32

    implicitWidth: 360
    implicitHeight: 400

    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }

    // A Tab stop while there is something to scroll: the keys scroll it.
    activeFocusOnTab: ScrollKeys.overflows(_view.contentItem)
    Keys.onPressed: event => ScrollKeys.scroll(_view.contentItem, event, 40)
    Accessible.role: Accessible.List
    Accessible.name: "Activity"
    Accessible.focusable: activeFocusOnTab

    FocusRing {
        objectName: "_focusRing"
        gap: -2
        shapeRadius: 2
    }

    QQC.ScrollView {
        id: _view
        objectName: "_view"
        anchors.fill: parent
        clip: true
        contentWidth: availableWidth

        Column {
            id: _column
            objectName: "_column"
            width: _view.availableWidth
            spacing: 0

            Repeater {
                model: Array.isArray(root.events) ? root.events : []
                delegate: Item {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property var _e: modelData !== null && typeof modelData === "object" ? modelData : ({})
                    readonly property string _avatarText: {
                        const a = root._text(_e.avatar)
                        if (a !== "")
                            return a
                        if (_e.user === undefined || _e.user === null)
                            return "?"
                        return String(_e.user).charAt(0).toUpperCase()
                    }
                    objectName: "_event" + index
                    width: _column.width
                    height: _row.implicitHeight + 2 * Theme.sp3

                    Rectangle {
                        objectName: "_divider"
                        width: parent.width
                        height: 1
                        color: Theme.border
                        visible: root.showDividers && row.index > 0
                    }

                    Row {
                        id: _row
                        objectName: "_row"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: Theme.sp4
                        anchors.rightMargin: Theme.sp4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp3

                        Rectangle {
                            objectName: "_avatar"
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.avatarSize
                            height: root.avatarSize
                            radius: root.avatarSize / 2
                            color: row._e.color === undefined || row._e.color === null ? Theme.primary : row._e.color
                            Text {
                                objectName: "_avatarText"
                                anchors.centerIn: parent
                                text: row._avatarText
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textOn(parent.color)
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                font.weight: Theme.weightBold
                            }
                        }

                        Column {
                            id: _textColumn
                            objectName: "_textColumn"
                            anchors.verticalCenter: parent.verticalCenter
                            width: _row.width - root.avatarSize - Theme.sp3
                            spacing: Theme.sp1

                            Row {
                                width: _textColumn.width
                                spacing: Theme.sp1
                                Text {
                                    id: _user
                                    objectName: "_user"
                                    text: root._text(row._e.user)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: Theme.weightSemibold
                                }
                                Text {
                                    objectName: "_action"
                                    width: _textColumn.width - _user.implicitWidth - _timeText.implicitWidth - 2 * Theme.sp2
                                    text: root._text(row._e.action)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                }
                            }
                            Text {
                                id: _timeText
                                objectName: "_timeText"
                                text: root._text(row._e.time)
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textDisabled
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                            }
                        }
                    }
                }
            }
        }
    }
}
