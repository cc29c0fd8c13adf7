pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// One yes-or-no decision in a light modal box: a title, a message, a cancel
// and a confirm button. It is the library's modal Dialog underneath, so
// nothing beneath gets keys, the wheel or any mouse button while it is open,
// and the focus comes back when it closes. Escape cancels (when closeable),
// Return and Enter confirm, and a decision is reported once.
Dialog {
    id: root

    property string message: ""
    property string confirmText: "Confirm"
    property string cancelText: "Cancel"
    property bool danger: false

    signal confirmed()
    signal cancelled()

    preferredWidth: 400
    _bare: true
    Accessible.role: Accessible.Dialog
    Accessible.name: title
    Accessible.description: message

    function _cancel() {
        if (_closing)
            return
        close()
        cancelled()
    }

    function _confirm() {
        if (_closing)
            return
        close()
        confirmed()
    }

    on_Escaped: cancelled()
    on_Returned: _confirm()

    // A positioner: with both texts hidden it keeps just its margins.
    Column {
        objectName: "_header"
        width: parent.width
        topPadding: Theme.sp6
        leftPadding: Theme.sp6
        rightPadding: Theme.sp6
        bottomPadding: Theme.sp4
        spacing: Theme.sp2

        Text {
            objectName: "_titleText"
            width: parent.width - parent.leftPadding - parent.rightPadding
            visible: root.title !== ""
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textLg
            font.weight: Theme.weightSemibold
        }

        Text {
            objectName: "_message"
            width: parent.width - parent.leftPadding - parent.rightPadding
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
        }
    }

    Rectangle {
        objectName: "_divider"
        width: parent.width
        height: 1
        color: Theme.border
    }

    Item {
        objectName: "_actions"
        width: parent.width
        implicitHeight: _buttons.implicitHeight + 2 * Theme.sp4
        height: implicitHeight

        Row {
            id: _buttons
            objectName: "_buttons"
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp4
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp2

            Button {
                objectName: "_cancelButton"
                text: root.cancelText
                variant: Button.Variant.Ghost
                onClicked: root._cancel()
            }

            Button {
                objectName: "_confirmButton"
                text: root.confirmText
                variant: root.danger ? Button.Variant.Danger : Button.Variant.Filled
                onClicked: root._confirm()
            }
        }
    }
}
