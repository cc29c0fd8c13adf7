pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "keyactions.js" as KeyActions

// One notification card: a stripe and glyph in the type's colour, an
// optional title and message, and a close button that only reports
// closed(); the host decides what closing means.
Rectangle {
    id: root

    enum Type { Info, Success, Warning, Error }

    property int type: Notification.Type.Info
    property string title: ""
    property string message: ""
    property bool closeable: true

    signal closed()

    readonly property color _accent: type === Notification.Type.Success ? Theme.success
        : type === Notification.Type.Warning ? Theme.warning
        : type === Notification.Type.Error ? Theme.error
        : Theme.info
    readonly property string _icon: type === Notification.Type.Success ? Icons.checkCircle
        : type === Notification.Type.Warning ? Icons.warning
        : type === Notification.Type.Error ? Icons.xCircle
        : Icons.info

    color: Theme.surface
    radius: Theme.radiusMd
    border.width: 1
    border.color: Theme.border
    implicitWidth: 360
    implicitHeight: _row.implicitHeight + 2 * Theme.sp4

    Rectangle {
        objectName: "_stripe"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 1
        width: 3
        radius: Theme.radiusMd
        color: root._accent
    }

    RowLayout {
        id: _row
        objectName: "_row"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.sp4 + 6
        anchors.rightMargin: Theme.sp4
        anchors.topMargin: Theme.sp4
        spacing: Theme.sp3

        Icon {
            objectName: "_glyph"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: root._icon
            size: 18
            color: root._accent
        }

        ColumnLayout {
            objectName: "_texts"
            Layout.fillWidth: true
            spacing: Theme.sp1

            Text {
                objectName: "_title"
                Layout.fillWidth: true
                visible: root.title !== ""
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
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
            }
        }

        Item {
            objectName: "_close"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: root.closeable

            // A push button to the keyboard.
            activeFocusOnTab: root.closeable
            Accessible.role: Accessible.Button
            Accessible.name: "Close"
            Accessible.description: root.title
            Accessible.focusable: root.closeable
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root.closed()
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
            }

            Rectangle {
                objectName: "_closeFill"
                anchors.fill: parent
                radius: Theme.radiusSm
                color: _closeArea.containsMouse ? Theme.border : "transparent"
            }

            Text {
                anchors.centerIn: parent
                text: "\u00d7"
                color: Theme.textDisabled
                font.pixelSize: 17
                font.weight: Theme.weightRegular
            }

            MouseArea {
                id: _closeArea
                objectName: "_closeArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.closed()
            }
        }
    }
}
