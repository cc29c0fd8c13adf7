pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A rich-text (HTML) editing area under a one-line tool bar. The style and
// size buttons set the editor's base font as a whole, not a selection. The
// content is the host's: `html` both feeds the editor and takes every change.
// Remote images named in the HTML are refused by the engine's network access.
Item {
    id: root

    property string html: ""
    property bool readOnly: false

    signal contentChanged(string h)

    readonly property var _styles: [
        { icon: "B", cmd: "bold" },
        { icon: "I", cmd: "italic" },
        { icon: "U", cmd: "underline" },
        { icon: "S", cmd: "strikethrough" },
        { icon: "\u2022", cmd: "insertUnorderedList" },
        { icon: "1.", cmd: "insertOrderedList" },
        { icon: "\u2039\u203a", cmd: "code" }
    ]
    readonly property var _sizes: [
        { label: "H1", size: 22 },
        { label: "H2", size: 18 },
        { label: "H3", size: 14 }
    ]

    // The base font's state; a chosen size keeps itself against the theme.
    property bool _bold: false
    property bool _italic: false
    property bool _underline: false
    property int _chosenSize: 0

    function _style(cmd) {
        _edit.forceActiveFocus()
        if (cmd === "bold")
            root._bold = !root._bold
        else if (cmd === "italic")
            root._italic = !root._italic
        else if (cmd === "underline")
            root._underline = !root._underline
    }

    // The editor's text takes the host's html here rather than by a binding:
    // the editor reports its own HTML form back into html, which a binding
    // would see as a loop.
    onHtmlChanged: {
        if (_edit.text !== root.html)
            _edit.text = root.html
    }
    Component.onCompleted: {
        if (root.html !== "")
            _edit.text = root.html
    }

    function _size(px) {
        _edit.forceActiveFocus()
        root._chosenSize = px
    }

    implicitWidth: 480
    implicitHeight: 300

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: _toolbar
            objectName: "_toolbar"
            width: parent.width
            height: 36
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            Row {
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                Repeater {
                    model: root._styles
                    delegate: Rectangle {
                        id: _rq1
                        required property var modelData
                        objectName: "_style_" + modelData.cmd
                        width: 28
                        height: 26
                        radius: Theme.radiusSm
                        color: _tbH.hovered ? Theme.hover : "transparent"

                        HoverHandler { id: _tbH; objectName: "_tbH" }
                        Text {
                            anchors.centerIn: parent
                            text: _rq1.modelData.icon
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font.pixelSize: Theme.textXs
                            font.family: _rq1.modelData.cmd === "italic" ? "serif" : Theme.fontFamilyMono
                            font.bold: _rq1.modelData.cmd === "bold"
                            font.italic: _rq1.modelData.cmd === "italic"
                            font.underline: _rq1.modelData.cmd === "underline"
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._style(_rq1.modelData.cmd)
                        }
                    }
                }

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 20
                    color: Theme.border
                }

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Repeater {
                        model: root._sizes
                        delegate: Rectangle {
                            id: _rq2
                            required property var modelData
                            objectName: "_size_" + modelData.label
                            width: 26
                            height: 26
                            radius: Theme.radiusSm
                            color: _hH.hovered ? Theme.hover : "transparent"

                            HoverHandler { id: _hH; objectName: "_hH" }
                            Text {
                                anchors.centerIn: parent
                                text: _rq2.modelData.label
                                textFormat: Text.PlainText
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: Theme.weightBold
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._size(_rq2.modelData.size)
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "_editArea"
            width: parent.width
            height: root.height - 36
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            QQC.ScrollView {
                id: _view
                anchors.fill: parent
                contentWidth: availableWidth

                TextEdit {
                    id: _edit
                    objectName: "_edit"
                    width: _view.availableWidth
                    padding: Theme.sp4
                    textFormat: TextEdit.RichText
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: root._chosenSize > 0 ? root._chosenSize : Theme.textBase
                    font.bold: root._bold
                    font.italic: root._italic
                    font.underline: root._underline
                    wrapMode: TextEdit.Wrap
                    selectByMouse: true
                    readOnly: root.readOnly
                    onTextChanged: {
                        root.html = text
                        root.contentChanged(text)
                    }
                }
            }
        }
    }
}
