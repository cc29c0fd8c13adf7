pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The Live Share link bar: shown while a share runs, with its viewers,
// countdown and the link to hand out; the share's state and actions are
// `share`'s.
Rectangle {
    id: root
    objectName: "liveShareBar"

    required property LiveShareWiring share

    Layout.fillWidth: true
    Layout.preferredHeight: 34
    visible: LiveShareServer.active
    color: Theme.panel

    readonly property bool _hasViewers: LiveShareServer.clientCount > 0
    readonly property bool _counting: LiveShareServer.secondsLeft > 0
    readonly property bool _lastMinute: LiveShareServer.secondsLeft <= 60

    BottomRule {}
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp3
        spacing: Theme.sp2

        Icon {
            name: Icons.broadcast
            size: 13
            color: Theme.textSecondary
        }
        Text {
            objectName: "liveShareBarLabel"
            text: "Live Share"
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 14
            color: Theme.border
        }
        Icon {
            objectName: "liveShareViewersIcon"
            name: Icons.users
            size: 11
            color: root._hasViewers ? Theme.textPrimary : Theme.textDisabled
        }
        Text {
            objectName: "liveShareViewers"
            text: root.share.viewers(LiveShareServer.clientCount)
            textFormat: Text.PlainText
            color: root._hasViewers ? Theme.textPrimary : Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
        Rectangle {
            objectName: "liveShareCountdownSeparator"
            visible: root._counting
            Layout.preferredWidth: 1
            Layout.preferredHeight: 14
            color: Theme.border
        }
        Icon {
            objectName: "liveShareCountdownIcon"
            visible: root._counting
            name: Icons.timer
            size: 11
            color: root._lastMinute ? Theme.warning : Theme.textDisabled
        }
        Text {
            objectName: "liveShareCountdown"
            visible: root._counting
            text: root.share.countdown(LiveShareServer.secondsLeft)
            textFormat: Text.PlainText
            color: root._lastMinute ? Theme.warning : Theme.textSecondary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 14
            color: Theme.border
        }
        Text {
            objectName: "liveShareLink"
            Layout.fillWidth: true
            text: root.share.shownUrl
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.textSecondary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
        }
        Tooltip {
            text: "Switch URL"
            Button {
                id: _urlPickerBtn
                objectName: "liveShareUrlPicker"
                iconName: Icons.caretDown
                iconOnly: true
                size: Button.Size.Sm
                variant: Button.Variant.Ghost
                onClicked: {
                    LiveShareServer.fetchPublicIp()
                    _urlPickerMenu.open()
                }
            }
        }
        Tooltip {
            text: "Copy link"
            Button {
                objectName: "liveShareCopyLink"
                iconName: Icons.copy
                iconOnly: true
                size: Button.Size.Sm
                variant: Button.Variant.Ghost
                onClicked: root.share.copyLink()
            }
        }
    }
    Menu {
        id: _urlPickerMenu
        objectName: "liveShareUrlMenu"
        anchor: _urlPickerBtn
        position: Menu.Position.BottomRight
        model: root.share.linkItems
        onTriggered: (index, item) => root.share.linkPicked(item)
    }
}
