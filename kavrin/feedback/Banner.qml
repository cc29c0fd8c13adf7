pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "keyactions.js" as KeyActions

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
    readonly property color _tint: Qt.rgba(_accent.r, _accent.g, _accent.b, 0.15)
    readonly property color _clear: Qt.rgba(_accent.r, _accent.g, _accent.b, 0)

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

        Rectangle {
            objectName: "_action"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: _actTxt.implicitWidth + 2 * Theme.sp3
            Layout.preferredHeight: 28
            visible: root.actionText !== ""
            radius: Theme.radiusSm
            color: _actH.hovered ? root._tint : root._clear
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

            HoverHandler {
                id: _actH
                objectName: "_actH"
            }

            // A push button to the keyboard.
            activeFocusOnTab: root.actionText !== ""
            Accessible.role: Accessible.Button
            Accessible.name: root.actionText
            Accessible.description: root.message
            Accessible.focusable: root.actionText !== ""
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root.actionClicked()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.actionClicked()
            }

            Text {
                id: _actTxt
                objectName: "_actTxt"
                anchors.centerIn: parent
                text: root.actionText
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root._accent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }
        }

        Rectangle {
            objectName: "_dismiss"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            visible: root.dismissible
            radius: Theme.radiusSm
            color: _dH.hovered ? root._tint : root._clear
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }

            HoverHandler {
                id: _dH
                objectName: "_dH"
            }

            // Hides the band first, which replaces any binding the host put
            // on `visible`, then reports it.
            function dismiss() {
                root.visible = false
                root.dismissed()
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: parent.dismiss()
            }

            // A push button to the keyboard.
            activeFocusOnTab: root.dismissible
            Accessible.role: Accessible.Button
            Accessible.name: "Dismiss"
            Accessible.description: root.message
            Accessible.focusable: root.dismissible
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    dismiss()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
            }

            Icon {
                anchors.centerIn: parent
                name: Icons.x
                size: 12
                color: root._accent
            }
        }
    }
}
