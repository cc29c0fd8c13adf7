pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys

// Two editable plain-text panes side by side, "Before" and "After", whose
// vertical scrolling is coupled while `syncScroll` holds. The texts are the
// host's: each pane writes every change back and reports it. No line is
// marked or matched.
Item {
    id: root

    property string leftText: ""
    property string rightText: ""
    property string leftLabel: "Before"
    property string rightLabel: "After"
    property bool readOnly: false
    property bool syncScroll: true
    property bool _syncingScroll: false

    signal leftEdited(string text)
    signal rightEdited(string text)

    function _couple(from, to) {
        if (!root.syncScroll || root._syncingScroll)
            return
        root._syncingScroll = true
        to.contentY = from.contentY
        root._syncingScroll = false
    }

    implicitWidth: 680
    implicitHeight: 380

    Rectangle {
        id: _panel
        objectName: "_panel"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Row {
                id: _header
                objectName: "_header"
                width: parent.width
                height: 36

                Repeater {
                    model: 2
                    delegate: Rectangle {
                        id: _half
                        required property int index
                        objectName: index === 0 ? "_leftHalf" : "_rightHalf"
                        width: _header.width / 2
                        height: _header.height
                        color: Theme.panel

                        Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: 1; color: Theme.border }
                        Rectangle { visible: _half.index === 0; anchors.top: parent.top; anchors.bottom: parent.bottom; anchors.right: parent.right; width: 1; color: Theme.border }

                        Row {
                            anchors.left: parent.left
                            anchors.leftMargin: Theme.sp3
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.sp2
                            Rectangle {
                                objectName: "_dot"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10
                                height: 10
                                radius: 5
                                color: _half.index === 0 ? Theme.error : Theme.success
                            }
                            Text {
                                objectName: "_caption"
                                anchors.verticalCenter: parent.verticalCenter
                                text: _half.index === 0 ? root.leftLabel : root.rightLabel
                                // Captions are the host's: literal, one line.
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                font.weight: Font.Medium
                            }
                        }
                    }
                }
            }

            Row {
                id: _paneRow
                objectName: "_paneRow"
                width: parent.width
                height: root.height - 36

                Flickable {
                    id: _leftFlick
                    objectName: "_leftFlick"
                    width: _paneRow.width / 2
                    height: _paneRow.height
                    clip: true
                    contentWidth: Math.max(width, _leftEdit.contentWidth + Theme.sp3)
                    contentHeight: _leftEdit.contentHeight + Theme.sp6
                    onContentYChanged: root._couple(_leftFlick, _rightFlick)
                    // Declared in place: a bar declared elsewhere stays there.
                    QQC.ScrollBar.vertical: QQC.ScrollBar { id: _leftVSB; objectName: "_leftVSB" }
                    QQC.ScrollBar.horizontal: QQC.ScrollBar { objectName: "_leftHSB" }

                    TextEdit {
                        id: _leftEdit
                        objectName: "_leftEdit"
                        width: Math.max(_leftFlick.width, contentWidth + Theme.sp3)
                        text: root.leftText
                        color: Theme.textPrimary
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        padding: Theme.sp3
                        wrapMode: TextEdit.NoWrap
                        readOnly: root.readOnly
                        selectByMouse: true
                        // Tab moves on to the other pane instead of typing.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.leftLabel
                        Accessible.multiLine: true
                        Accessible.readOnly: root.readOnly
                        Accessible.focusable: true
                        Keys.onPressed: event => CursorKeys.leave(event, _leftEdit)
                        onTextChanged: {
                            root.leftText = text
                            root.leftEdited(text)
                        }
                        Text {
                            objectName: "_leftPlaceholder"
                            x: Theme.sp3
                            y: Theme.sp3
                            visible: _leftEdit.text === ""
                            text: "Left side\u2026"
                            color: Theme.textDisabled
                            font: _leftEdit.font
                        }
                    }
                    // On the view itself, not on its scrolling content.
                    FocusRing {
                        objectName: "_focusRing"
                        parent: _leftFlick
                        target: _leftEdit
                        gap: 0
                    }
                }

                Rectangle {
                    objectName: "_divider"
                    width: 1
                    height: _paneRow.height
                    color: Theme.border
                }

                Flickable {
                    id: _rightFlick
                    objectName: "_rightFlick"
                    width: _paneRow.width / 2 - 1
                    height: _paneRow.height
                    clip: true
                    contentWidth: Math.max(width, _rightEdit.contentWidth + Theme.sp3)
                    contentHeight: _rightEdit.contentHeight + Theme.sp6
                    onContentYChanged: root._couple(_rightFlick, _leftFlick)
                    QQC.ScrollBar.vertical: QQC.ScrollBar { id: _rightVSB; objectName: "_rightVSB" }
                    QQC.ScrollBar.horizontal: QQC.ScrollBar { objectName: "_rightHSB" }

                    TextEdit {
                        id: _rightEdit
                        objectName: "_rightEdit"
                        width: Math.max(_rightFlick.width, contentWidth + Theme.sp3)
                        text: root.rightText
                        color: Theme.textPrimary
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        padding: Theme.sp3
                        wrapMode: TextEdit.NoWrap
                        readOnly: root.readOnly
                        selectByMouse: true
                        // Tab moves on to the other pane instead of typing.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.rightLabel
                        Accessible.multiLine: true
                        Accessible.readOnly: root.readOnly
                        Accessible.focusable: true
                        Keys.onPressed: event => CursorKeys.leave(event, _rightEdit)
                        onTextChanged: {
                            root.rightText = text
                            root.rightEdited(text)
                        }
                        Text {
                            objectName: "_rightPlaceholder"
                            x: Theme.sp3
                            y: Theme.sp3
                            visible: _rightEdit.text === ""
                            text: "Right side\u2026"
                            color: Theme.textDisabled
                            font: _rightEdit.font
                        }
                    }
                    // On the view itself, not on its scrolling content.
                    FocusRing {
                        objectName: "_rightRing"
                        parent: _rightFlick
                        target: _rightEdit
                        gap: 0
                    }
                }
            }
        }
    }
}
