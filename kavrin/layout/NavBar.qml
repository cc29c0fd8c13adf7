pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// The top bar: a title at the left and, at the right, a row holding whatever
// the host declares inside the bar.
Rectangle {
    id: root

    property string title: ""
    default property alias trailing: _trailing.data

    implicitWidth: 400
    implicitHeight: 60
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.sp6
        anchors.rightMargin: Theme.sp6
        spacing: Theme.sp4

        Text {
            objectName: "_title"
            visible: root.title !== ""
            Layout.alignment: Qt.AlignVCenter
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textLg
            font.weight: Theme.weightSemibold
        }

        Item {
            Layout.fillWidth: true
        }

        RowLayout {
            id: _trailing
            objectName: "_trailing"
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.sp2
        }
    }
}
