pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// A plain-text editor for one JSON document: every change of the text is
// parsed again and reported with its validity through jsonEdited; Format
// pretty-prints the text with a 2-space indent. The component never writes
// jsonText and keeps no files, clipboard or settings of its own.
Item {
    id: root

    property string jsonText: "{}"
    property bool valid: true
    property string parseError: ""
    property bool readonly: false

    signal jsonEdited(string text, bool isValid)

    // Set once completion has validated: the first fill of the text element
    // while the component is being made reports nothing.
    property bool _ready: false

    implicitWidth: 380
    implicitHeight: 260

    // The editing area takes every new jsonText, also after a Format has
    // assigned its text, so that a host can always reload the document.
    onJsonTextChanged: _edit.text = root.jsonText

    Component.onCompleted: {
        _edit.text = root.jsonText
        root._validate(root.jsonText)
        root._ready = true
    }

    function _validate(str) {
        // Long documents are checked natively first; the engine's parser
        // decides whatever that check refuses, and gives the message.
        if (typeof str === "string" && str.length > 4096 && KavrinPlatform.isJson(str)) {
            root.valid = true
            root.parseError = ""
            return
        }
        try {
            JSON.parse(str)
            root.valid = true
            root.parseError = ""
        } catch (e) {
            const message = String(e)
            const at = message.indexOf("SyntaxError: ")
            root.valid = false
            root.parseError = at < 0 ? message : message.slice(0, at) + message.slice(at + 13)
        }
    }

    function _formatJson(str) {
        try {
            return JSON.stringify(JSON.parse(str), null, 2)
        } catch (e) {
            return str
        }
    }

    function _format() {
        const formatted = _formatJson(_edit.text)
        if (formatted !== _edit.text)
            _edit.text = formatted
    }

    function _tint(c, a) {
        const t = Qt.color(c)
        return Qt.rgba(t.r, t.g, t.b, a)
    }

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: _toolbar
            objectName: "_toolbar"
            width: parent.width
            height: 32
            color: Theme.surfaceVariant
            radius: Theme.radiusMd
            border.width: 1
            border.color: root.valid ? Theme.border : Theme.error

            // Squares the bottom corners; it lies over the outline there.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Theme.radiusMd
                color: Theme.surfaceVariant
            }

            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "JSON"
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                    font.bold: true
                    color: Theme.textDisabled
                }
                Rectangle {
                    objectName: "_badge"
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    radius: 9
                    width: _validBadge.implicitWidth + 12
                    color: root.valid ? Theme.successSubtle : Theme.errorSubtle
                    Text {
                        id: _validBadge
                        objectName: "_validBadge"
                        anchors.centerIn: parent
                        text: root.valid ? "Valid" : "Invalid"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Font.Medium
                        color: root.valid ? Theme.successText : Theme.errorText
                    }
                }
                Item { width: 1; height: 1 }
                Rectangle {
                    id: _fmtButton
                    objectName: "_fmtButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.readonly
                    height: 20
                    radius: 4
                    width: _fmtTxt.implicitWidth + 10
                    border.width: 1
                    border.color: Theme.border
                    color: _fmtH.hovered ? Theme.primary : "transparent"
                    HoverHandler {
                        id: _fmtH
                        objectName: "_fmtH"
                    }
                    Text {
                        id: _fmtTxt
                        objectName: "_fmtTxt"
                        anchors.centerIn: parent
                        text: "Format"
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        color: _fmtH.hovered ? Theme.textOnPrimary : Theme.textSecondary
                    }
                    MouseArea {
                        objectName: "_fmtArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._format()
                    }

                    activeFocusOnTab: visible
                    Accessible.role: Accessible.Button
                    Accessible.name: _fmtTxt.text
                    Accessible.focusable: visible
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root._format()
                    }

                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: 4
                        gap: 2
                    }
                }
            }
        }

        Rectangle {
            id: _area
            objectName: "_area"
            width: parent.width
            height: root.height - 32 - (root.valid ? 0 : 24)
            color: Theme.surface
            border.width: 1
            border.color: root.valid ? Theme.border : Theme.error
            clip: true

            FocusRing {
                objectName: "_editRing"
                target: _edit
                gap: 0
            }

            Flickable {
                id: _flick
                objectName: "_flick"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                contentWidth: _edit.contentWidth + 16
                contentHeight: _edit.contentHeight + 12

                TextEdit {
                    id: _edit
                    objectName: "_edit"
                    x: 8
                    y: 6
                    width: _flick.width - 16
                    textFormat: TextEdit.PlainText
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                    color: Theme.textPrimary
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    selectionColor: root._tint(Theme.primary, 0.3)
                    readOnly: root.readonly
                    // Tab moves on instead of typing a tab character.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "JSON"
                    Accessible.description: root.valid ? "Valid" : root.parseError
                    Accessible.multiLine: true
                    Accessible.readOnly: root.readonly
                    Accessible.focusable: true
                    Keys.onPressed: event => CursorKeys.leave(event, _edit)
                    onTextChanged: {
                        if (!root._ready)
                            return
                        root._validate(text)
                        root.jsonEdited(text, root.valid)
                    }
                }
            }
        }

        Rectangle {
            objectName: "_errorStrip"
            visible: !root.valid
            width: parent.width
            height: 24
            color: root._tint(Theme.error, 0.1)
            border.width: 1
            border.color: Theme.error
            Text {
                objectName: "_errorText"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.parseError
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
                color: Theme.errorText
            }
        }
    }
}
