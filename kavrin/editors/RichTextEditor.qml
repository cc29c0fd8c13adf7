pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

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
        { icon: "B", cmd: "bold", name: "Bold" },
        { icon: "I", cmd: "italic", name: "Italic" },
        { icon: "U", cmd: "underline", name: "Underline" },
        { icon: "S", cmd: "strikethrough", name: "Strikethrough" },
        { icon: "\u2022", cmd: "insertUnorderedList", name: "Bulleted list" },
        { icon: "1.", cmd: "insertOrderedList", name: "Numbered list" },
        { icon: "\u2039\u203a", cmd: "code", name: "Code" }
    ]
    readonly property var _sizes: [
        { label: "H1", size: 22, name: "Heading 1" },
        { label: "H2", size: 18, name: "Heading 2" },
        { label: "H3", size: 14, name: "Heading 3" }
    ]
    // The tool bar is one Tab stop; its keys are on one tool at a time (the
    // styles, then the sizes), which Left, Right, Home and End move and
    // Space or Return presses, the keys staying on the bar.
    property int _tool: 0
    readonly property int _toolCount: _styles.length + _sizes.length
    readonly property var _toolAt: _tool < _styles.length ? _styles[_tool] : _sizes[_tool - _styles.length]

    function _pressTool() {
        if (_tool < _styles.length)
            _setStyle(_styles[_tool].cmd)
        else
            _chosenSize = _sizes[_tool - _styles.length].size
    }

    function _styleOn(cmd) {
        return cmd === "bold" ? _bold : cmd === "italic" ? _italic : cmd === "underline" ? _underline : false
    }

    // The base font's state; a chosen size keeps itself against the theme.
    property bool _bold: false
    property bool _italic: false
    property bool _underline: false
    property int _chosenSize: 0

    function _style(cmd) {
        _edit.forceActiveFocus()
        _setStyle(cmd)
    }

    function _setStyle(cmd) {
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
                id: _toolRow
                objectName: "_toolRow"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: root._toolAt.name
                Accessible.description: "Formatting toolbar"
                Accessible.checkable: root._tool < 3
                Accessible.checked: root._tool < root._styles.length && root._styleOn(root._toolAt.cmd)
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const to = CursorKeys.step(event, root._tool, root._toolCount, 1, true)
                    if (to >= 0)
                        root._tool = to
                    else if (KeyActions.activates(event))
                        root._pressTool()
                }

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

                        required property int index
                        HoverHandler { id: _tbH; objectName: "_tbH" }
                        FocusRing {
                            objectName: "_focusRing"
                            target: _toolRow
                            visible: shown && _rq1.index === root._tool
                            shapeRadius: Theme.radiusSm
                            gap: 0
                        }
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
                            onClicked: {
                                root._tool = _rq1.index
                                root._style(_rq1.modelData.cmd)
                            }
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

                            required property int index
                            HoverHandler { id: _hH; objectName: "_hH" }
                            FocusRing {
                                objectName: "_focusRing"
                                target: _toolRow
                                visible: shown && root._styles.length + _rq2.index === root._tool
                                shapeRadius: Theme.radiusSm
                                gap: 0
                            }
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
                                onClicked: {
                                    root._tool = root._styles.length + _rq2.index
                                    root._size(_rq2.modelData.size)
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "_editArea"

            FocusRing {
                objectName: "_editRing"
                target: _edit
                gap: 0
            }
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
                    // Tab moves on instead of typing a tab character.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Rich text"
                    Accessible.multiLine: true
                    Accessible.readOnly: root.readOnly
                    Accessible.focusable: true
                    Keys.onPressed: event => CursorKeys.leave(event, _edit)
                    onTextChanged: {
                        root.html = text
                        root.contentChanged(text)
                    }
                }
            }
        }
    }
}
