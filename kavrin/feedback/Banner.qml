pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private

// A full-width message band: the type's glyph, a wrapping message, an
// optional action link and an optional dismiss button. Hidden, it reports no
// height. The Announcement violet is fixed and ignores the theme.
Item {
    id: root

    enum Type { Info, Success, Warning, Error, Announcement }

    property int type: Banner.Type.Info
    property string message: ""
    property string actionText: ""
    property bool dismissible: false

    signal dismissed()
    signal actionClicked()

    readonly property color _accent: type === Banner.Type.Success ? Theme.success
        : type === Banner.Type.Warning ? Theme.warning
        : type === Banner.Type.Error ? Theme.error
        : type === Banner.Type.Announcement ? (Theme.dark ? "#C4B5FD" : "#7c3aed")
        : Theme.info
    readonly property color _subtle: type === Banner.Type.Success ? Theme.successSubtle
        : type === Banner.Type.Warning ? Theme.warningSubtle
        : type === Banner.Type.Error ? Theme.errorSubtle
        : type === Banner.Type.Announcement ? (Theme.dark ? "#2E2447" : "#ede9fe")
        : Theme.infoSubtle
    readonly property string _icon: type === Banner.Type.Success ? Icons.checkCircle
        : type === Banner.Type.Warning ? Icons.warningCircle
        : type === Banner.Type.Error ? Icons.xCircle
        : type === Banner.Type.Announcement ? Icons.sparkle
        : Icons.info

    property bool _ready: false
    Component.onCompleted: _ready = true

    implicitWidth: 300
    implicitHeight: visible ? _row.implicitHeight + 2 * Theme.sp3 : 0
    Behavior on implicitHeight {
        enabled: root._ready
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic }
    }

    Rectangle {
        objectName: "_background"
        anchors.fill: parent
        color: root._subtle
        border.width: 1
        border.color: root._accent
    }

    RowLayout {
        id: _row
        objectName: "_row"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.sp4
        anchors.rightMargin: Theme.sp3
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.sp3

        Icon {
            objectName: "_glyph"
            Layout.alignment: Qt.AlignVCenter
            name: root._icon
            size: 18
            color: root._accent
        }

        Text {
            objectName: "_message"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightRegular
        }

        TintButton {
            objectName: "_action"
            hoverName: "_actH"
            labelName: "_actTxt"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: labelWidth + 2 * Theme.sp3
            Layout.preferredHeight: 28
            shown: root.actionText !== ""
            accent: root._accent
            label: root.actionText
            accessibleDescription: root.message
            onActivated: root.actionClicked()
        }

        TintButton {
            objectName: "_dismiss"
            hoverName: "_dH"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            shown: root.dismissible
            accent: root._accent
            accessibleName: "Dismiss"
            accessibleDescription: root.message
            // Hides the band first, which replaces any binding the host put
            // on `visible`, then reports it.
            onActivated: {
                root.visible = false
                root.dismissed()
            }
        }
    }
}
