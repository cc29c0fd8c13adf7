pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// The placeholder of an empty list, pane or window: a muted icon, a heading,
// an optional description and an optional action button, stacked from the
// top and centred across. Only the exact empty string hides a part.
Item {
    id: root

    property string icon: Icons.ghost
    property string title: "Nothing here yet"
    property string description: ""
    property string action: ""
    property int iconSize: 48

    signal actionClicked()

    implicitWidth: 280
    implicitHeight: _col.implicitHeight

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: root.width
        spacing: Theme.sp3

        Icon {
            objectName: "_icon"
            Layout.alignment: Qt.AlignHCenter
            name: root.icon
            size: root.iconSize
            color: Theme.textDisabled
        }

        Text {
            objectName: "_title"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textLg
            font.weight: Theme.weightSemibold
        }

        Text {
            objectName: "_description"
            Layout.fillWidth: true
            visible: root.description !== ""
            text: root.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }

        Button {
            objectName: "_action"
            Layout.alignment: Qt.AlignHCenter
            visible: root.action !== ""
            text: root.action
            onClicked: root.actionClicked()
        }
    }
}
