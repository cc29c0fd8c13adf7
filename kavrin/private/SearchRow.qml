pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A search line, shared by the library's lists and pickers: the magnifier
// and a one-line text input that shows its placeholder while empty. The host
// anchors it into a box of its own and reads `text` (or `edited()`, for a
// user's edits alone); keys the input does not take come out through
// keyPressed. Focus given to the line goes to the input.
FocusScope {
    id: root

    property alias text: _input.text
    property alias font: _input.font
    readonly property alias input: _input
    // The names tests and hosts find the input and placeholder by.
    property alias inputName: _input.objectName
    property alias placeholder: _placeholder.text
    property alias placeholderName: _placeholder.objectName
    // Whether Tab stops at the input.
    property alias tabStop: _input.activeFocusOnTab
    property string accessibleName: ""
    property string accessibleDescription: ""

    signal edited()
    signal keyPressed(var event)

    implicitWidth: _row.implicitWidth
    implicitHeight: _row.implicitHeight

    Row {
        id: _row
        anchors.fill: parent
        spacing: Theme.sp2

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.magnifyingGlass
            size: 11
        }

        TextInput {
            id: _input
            focus: true
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 20 - Theme.sp2
            clip: true
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            Accessible.role: Accessible.EditableText
            Accessible.name: root.accessibleName
            Accessible.description: root.accessibleDescription
            Accessible.focusable: activeFocusOnTab
            onTextEdited: root.edited()
            Keys.onPressed: event => root.keyPressed(event)

            Text {
                id: _placeholder
                visible: _input.text === ""
                color: Theme.textDisabled
                font: _input.font
            }
        }
    }
}
