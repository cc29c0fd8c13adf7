pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// One person on a card: avatar, name, role, an optional biography, a row of
// statistics and a follow button. The follow state is the card's own: a
// click flips `isFollowing`, then reports the new value.
Rectangle {
    id: root

    property string name: ""
    property string role: ""
    property string bio: ""
    property string avatarSrc: ""
    property string avatarInitials: ""
    property color avatarColor: Theme.primary
    property var stats: []
    property bool isFollowing: false
    property bool showFollowBtn: true

    signal followToggled(bool nowFollowing)

    readonly property var _stats: Array.isArray(stats) ? stats : []

    implicitWidth: 280
    implicitHeight: _mainCol.implicitHeight + 2 * Theme.sp5
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    radius: Theme.radiusLg

    Column {
        id: _mainCol
        objectName: "_mainCol"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp5
        spacing: Theme.sp3

        Column {
            objectName: "_header"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.sp2
            Rectangle {
                objectName: "_avatar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                radius: 36
                color: root.avatarColor
                Image {
                    objectName: "_photo"
                    anchors.fill: parent
                    source: root.avatarSrc
                    fillMode: Image.PreserveAspectCrop
                    clip: true
                    visible: root.avatarSrc !== ""
                }
                Text {
                    objectName: "_initials"
                    anchors.centerIn: parent
                    visible: root.avatarSrc === ""
                    text: root.avatarInitials
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textOn(parent.color)
                    font.family: Theme.fontFamily
                    font.pixelSize: 24
                    font.weight: Font.Bold
                }
            }
            Text {
                objectName: "_name"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.name
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "_role"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.role
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
        }

        Text {
            objectName: "_bio"
            width: _mainCol.width
            visible: root.bio !== ""
            text: root.bio
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        Row {
            objectName: "_stats"
            width: _mainCol.width
            visible: root._stats.length > 0
            Repeater {
                model: root._stats
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    readonly property var _s: modelData !== null && typeof modelData === "object" ? modelData : ({})
                    objectName: "_stat" + index
                    width: _mainCol.width / root._stats.length
                    height: _cellCol.implicitHeight
                    Column {
                        id: _cellCol
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 1
                        Text {
                            objectName: "_value"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell._s.value ? String(cell._s.value) : "0"
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textBase
                            font.weight: Font.Bold
                        }
                        Text {
                            objectName: "_label"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: cell._s.label === undefined || cell._s.label === null ? "" : String(cell._s.label)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                    Rectangle {
                        objectName: "_statDivider"
                        visible: cell.index > 0
                        width: 1
                        height: 32
                        color: Theme.border
                    }
                }
            }
        }

        Rectangle {
            id: _followBtn
            objectName: "_followBtn"
            width: _mainCol.width
            height: 36
            visible: root.showFollowBtn
            radius: Theme.radiusMd
            border.width: 1
            border.color: root.isFollowing ? Theme.primary : "transparent"
            color: root.isFollowing
                ? (_followH.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1) : Theme.surfaceVariant)
                : (_followH.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary)
            Behavior on color { ColorAnimation { duration: 120 } }
            HoverHandler { id: _followH }
            Text {
                id: _followLabel
                objectName: "_followLabel"
                anchors.centerIn: parent
                text: root.isFollowing ? "Following" : "Follow"
                color: root.isFollowing ? Theme.primaryText : Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Font.Medium
            }
            function toggle() {
                root.isFollowing = !root.isFollowing
                root.followToggled(root.isFollowing)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: _followBtn.toggle()
            }

            // A toggle button to the keyboard: Space and Return flip it.
            activeFocusOnTab: root.showFollowBtn
            Accessible.role: Accessible.Button
            Accessible.name: _followLabel.text
            Accessible.description: root.name
            Accessible.checkable: true
            Accessible.checked: root.isFollowing
            Accessible.focusable: root.showFollowBtn
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    _followBtn.toggle()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusMd
            }
        }
    }
}
