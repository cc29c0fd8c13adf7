pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A floating "Feedback" button that opens a small form: five stars and a
// message box. Sending hands the rating and the text to the host, then
// closes and clears the form; closing keeps both for the next opening.
Item {
    id: root

    property bool isOpen: false
    property string buttonLabel: "Feedback"
    property string placeholder: "Tell us what you think\u2026"
    property int feedbackRating: 0
    // The host's own flag; the component never reads or writes it.
    property bool submitted_ok: false

    signal submitted(int rating, string message)

    function _send() {
        root.submitted(root.feedbackRating, _msgEdit.text)
        root.isOpen = false
        root.feedbackRating = 0
        _msgEdit.text = ""
    }

    // The trigger's own size; the form opens above it, where a host that
    // anchors the widget to a bottom corner has room.
    implicitWidth: _trigger.width
    implicitHeight: _trigger.height

    Rectangle {
        id: _trigger
        objectName: "_trigger"
        x: 0
        y: 0
        height: 36
        width: _trigRow.implicitWidth + 20
        radius: Theme.radiusFull
        color: _triggerHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
        Behavior on color { ColorAnimation { duration: 120 } }

        HoverHandler { id: _triggerHover; objectName: "_triggerHover" }

        Row {
            id: _trigRow
            objectName: "_trigRow"
            anchors.centerIn: parent
            spacing: 6

            Icon {
                objectName: "_glyph"
                anchors.verticalCenter: parent.verticalCenter
                name: Icons.sparkle
                color: Theme.textOnPrimary
                size: Theme.textSm
            }

            Text {
                objectName: "_triggerLabel"
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                text: root.buttonLabel
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textOnPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Font.Medium
            }
        }

        MouseArea {
            objectName: "_triggerArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.isOpen = !root.isOpen
        }
    }

    Rectangle {
        id: _popup
        objectName: "_popup"
        visible: root.isOpen
        // Fades in on opening; a close hides it at once.
        opacity: root.isOpen ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationFast } }
        width: 300
        height: _form.implicitHeight + 2 * Theme.sp4
        x: _trigger.x + _trigger.width - width
        y: _trigger.y - 8 - height
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            id: _form
            objectName: "_form"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp4
            spacing: Theme.sp3

            Row {
                width: parent.width

                Text {
                    objectName: "_formTitle"
                    width: parent.width - 24
                    text: "Share your feedback"
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                Rectangle {
                    objectName: "_close"
                    width: 20
                    height: 20
                    radius: 4
                    color: _closeHover.hovered ? Theme.hover : "transparent"

                    HoverHandler { id: _closeHover }

                    Icon {
                        anchors.centerIn: parent
                        name: Icons.x
                        color: Theme.textSecondary
                        size: 10
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.isOpen = false
                    }
                }
            }

            Column {
                spacing: 4

                Text {
                    objectName: "_prompt"
                    text: "How would you rate your experience?"
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }

                Row {
                    objectName: "_stars"
                    spacing: 4

                    Repeater {
                        model: 5

                        Item {
                            id: _cell
                            objectName: "_star"
                            required property int index
                            readonly property bool filled: root.feedbackRating > index
                            width: 28
                            height: 28

                            Icon {
                                objectName: "_starGlyph"
                                anchors.centerIn: parent
                                name: Icons.star
                                weight: _cell.filled ? Icon.Weight.Fill : Icon.Weight.Regular
                                color: _cell.filled ? Theme.warning : Theme.textDisabled
                                size: 22
                                Behavior on color { ColorAnimation { duration: 80 } }
                            }

                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.feedbackRating = _cell.index + 1
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "_box"
                width: parent.width
                height: 80
                radius: Theme.radiusSm
                color: Theme.surfaceVariant
                border.width: 1
                border.color: _msgEdit.activeFocus ? Theme.primary : Theme.border

                Text {
                    objectName: "_placeholder"
                    anchors.fill: parent
                    anchors.margins: 8
                    visible: _msgEdit.text === ""
                    text: root.placeholder
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }

                TextEdit {
                    id: _msgEdit
                    objectName: "_msgEdit"
                    anchors.fill: parent
                    anchors.margins: 8
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
            }

            Rectangle {
                objectName: "_send"
                width: parent.width
                height: 36
                radius: Theme.radiusMd
                color: _sendHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
                Behavior on color { ColorAnimation { duration: 100 } }

                HoverHandler { id: _sendHover }

                Text {
                    anchors.centerIn: parent
                    text: "Send feedback"
                    color: Theme.textOnPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                MouseArea {
                    objectName: "_sendArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._send()
                }
            }
        }
    }
}
