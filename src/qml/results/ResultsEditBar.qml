pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// The strip across the results table in which one cell's new text is typed.
// It shows the column and holds the field; the table opens the edit, and
// Return/Apply and Escape/Cancel hand back to its _commitEdit and
// _cancelEdit. Losing focus does neither.
Rectangle {
    id: root

    required property ResultsTable table
    readonly property alias input: _editInput

    height: 42
    color: Theme.panel
    z: 2

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.primary
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp2
        spacing: Theme.sp2

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: Icons.pencilSimple
            size: 14
            color: Theme.primary
        }
        Text {
            objectName: "_editColName"
            Layout.alignment: Qt.AlignVCenter
            Layout.maximumWidth: root.width / 3
            text: root.table._editColName
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.primary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightSemibold
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: "="
            textFormat: Text.PlainText
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
        Rectangle {
            id: _editBox
            objectName: "_editBox"
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            Layout.alignment: Qt.AlignVCenter
            color: Theme.surface
            radius: Theme.radiusSm
            border.width: 1
            border.color: _editInput.activeFocus ? Theme.primary : Theme.border
            Behavior on border.color { ColorAnimation { duration: 80 } }

            TextInput {
                id: _editInput
                objectName: "_editInput"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: Theme.sp2
                anchors.rightMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                // TextInput cuts anything past 32767 characters by default;
                // a cell's whole text must go back whole.
                maximumLength: 2147483647
                // A value past the grid's cut shows that cut here and is
                // edited whole in the value editor.
                readOnly: root.table._editWhole
                color: Theme.textPrimary
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textSm
                selectByMouse: true
                selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
                selectedTextColor: Theme.textPrimary
                Keys.onReturnPressed: root.table._commitEdit()
                Keys.onEnterPressed: root.table._commitEdit()
                Keys.onEscapePressed: root.table._cancelEdit()
            }
        }
        Button {
            objectName: "_editApply"
            Layout.alignment: Qt.AlignVCenter
            text: "Apply"
            variant: Button.Variant.Filled
            onClicked: root.table._commitEdit()
        }
        Button {
            objectName: "_editCancel"
            Layout.alignment: Qt.AlignVCenter
            text: "Cancel"
            variant: Button.Variant.Ghost
            onClicked: root.table._cancelEdit()
        }
    }
}
