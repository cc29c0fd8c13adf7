pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys

// A note card: an editable one-line title over a plain-text body. Ctrl+S in
// the body hands the text to the host through noteSaved; storing the note is
// the host's business.
Item {
    id: root

    property string noteTitle: "Notes"
    property string noteText: ""
    property bool readOnly: false

    signal noteSaved(string text)

    implicitWidth: 320
    implicitHeight: 240

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: _titleBar
                objectName: "_titleBar"
                width: parent.width
                height: 36
                radius: Theme.radiusMd
                color: Theme.panel

                // Squares the bar's lower corners.
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: Theme.radiusMd
                    color: _titleBar.color
                }

                Row {
                    id: _titleRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp2
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2

                    Icon {
                        objectName: "_memo"
                        anchors.verticalCenter: parent.verticalCenter
                        name: Icons.notePencil
                        size: 13
                    }

                    TextInput {
                        id: _titleInput
                        objectName: "_titleInput"
                        anchors.verticalCenter: parent.verticalCenter
                        width: _titleRow.width - 30 - Theme.sp2
                        text: root.noteTitle
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                        readOnly: root.readOnly
                        onEditingFinished: root.noteTitle = text
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Note title"
                        Accessible.readOnly: root.readOnly
                        Accessible.focusable: true
                    }
                }

                FocusRing {
                    objectName: "_focusRing"
                    target: _titleInput
                    gap: 0
                    shapeRadius: Theme.radiusMd
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.border
            }

            Flickable {
                id: _flick
                objectName: "_flick"
                width: parent.width
                height: root.height - 37
                contentWidth: width
                contentHeight: Math.max(height, _edit.contentHeight + Theme.sp4)
                clip: true
                QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_scrollBar" }

                TextEdit {
                    id: _edit
                    objectName: "_edit"
                    width: _flick.width
                    padding: Theme.sp3
                    text: root.noteText
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    readOnly: root.readOnly
                    onTextChanged: root.noteText = text

                    // Tab moves on instead of typing a tab character.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.noteTitle
                    Accessible.multiLine: true
                    Accessible.readOnly: root.readOnly
                    Accessible.focusable: true
                    Keys.onPressed: (event) => {
                        if (CursorKeys.leave(event, _edit))
                            return
                        if ((event.modifiers & Qt.ControlModifier) && event.key === Qt.Key_S) {
                            root.noteText = _edit.text
                            root.noteSaved(_edit.text)
                            event.accepted = true
                        }
                    }

                    Text {
                        objectName: "_placeholder"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.leftMargin: Theme.sp3
                        anchors.topMargin: Theme.sp3
                        visible: _edit.text === ""
                        text: "Start typing\u2026"
                        color: Theme.textDisabled
                        font: _edit.font
                    }
                }

                // On the view itself, not on its scrolling content.
                FocusRing {
                    objectName: "_bodyRing"
                    parent: _flick
                    target: _edit
                    gap: 0
                }
            }
        }
    }
}
