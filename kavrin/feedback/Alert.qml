pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Kavrin.Private

// An inline message strip: a tint with a thin accent border and a stripe
// down its left edge, the type's glyph, a semibold title and a wrapping
// message, and an optional close button. Hidden, it shrinks to no height.
Item {
    id: root

    enum Type { Info, Success, Warning, Error }

    property int type: Alert.Type.Info
    property string title: ""
    property string message: ""
    property bool dismissible: false
    property string icon: ""

    signal dismissed()

    readonly property color _accent: type === Alert.Type.Success ? Theme.success
        : type === Alert.Type.Warning ? Theme.warning
        : type === Alert.Type.Error ? Theme.error
        : Theme.info
    readonly property color _subtle: type === Alert.Type.Success ? Theme.successSubtle
        : type === Alert.Type.Warning ? Theme.warningSubtle
        : type === Alert.Type.Error ? Theme.errorSubtle
        : Theme.infoSubtle
    readonly property string _icon: icon !== "" ? icon
        : type === Alert.Type.Success ? Icons.checkCircle
        : type === Alert.Type.Warning ? Icons.warningCircle
        : type === Alert.Type.Error ? Icons.xCircle
        : Icons.info

    // Values at creation are taken as they are; later changes animate.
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
        opacity: root.visible ? 1 : 0
        Behavior on opacity {
            enabled: root._ready
            NumberAnimation { duration: Theme.durationNormal }
        }
    }

    Rectangle {
        objectName: "_stripe"
        width: 3
        height: parent.height
        color: root._accent
    }

    RowLayout {
        id: _row
        objectName: "_row"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.sp3 + 3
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

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.sp1

            Text {
                objectName: "_title"
                Layout.fillWidth: true
                visible: root.title !== ""
                text: root.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }

            Text {
                objectName: "_message"
                Layout.fillWidth: true
                visible: root.message !== ""
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightRegular
            }
        }

        TintButton {
            objectName: "_close"
            hoverName: "_closeHover"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            shown: root.dismissible
            accent: root._accent
            accessibleName: "Dismiss"
            accessibleDescription: root.title !== "" ? root.title : root.message
            // Hides the strip first, which replaces any binding the host put
            // on `visible`, then reports it.
            onActivated: {
                root.visible = false
                root.dismissed()
            }
        }
    }
}
