pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// A Markdown editor beside a live preview. The preview is rich text, so every
// character of the user's text is escaped before a tag is wrapped around it:
// no markup of the user's own (an image, a link) ever reaches the renderer.
// The host owns the text: it gives and takes it through `text`.
Item {
    id: root

    property string text: ""
    property bool showPreview: true
    property bool showToolbar: true

    signal editingChanged(string t)

    readonly property var _tools: [
        { label: "B", name: "Bold", insert: "**bold**" },
        { label: "I", name: "Italic", insert: "*italic*" },
        { label: "`", name: "Code", insert: "`code`" },
        { label: "H1", name: "Heading 1", insert: "# " },
        { label: "H2", name: "Heading 2", insert: "## " },
        { label: "\u2014", name: "Rule", insert: "\n---\n" }
    ]
    // The toolbar is one Tab stop; its keys are on one tool at a time, which
    // Left, Right, Home and End move and Space or Return presses.
    property int _tool: 0

    function _escape(s) {
        let t = String(s)
        // Each replacement only where its character occurs; the ampersand
        // first, so that the entities made after it are not escaped again.
        if (t.indexOf("&") >= 0)
            t = t.split("&").join("&amp;")
        if (t.indexOf("<") >= 0)
            t = t.split("<").join("&lt;")
        if (t.indexOf(">") >= 0)
            t = t.split(">").join("&gt;")
        if (t.indexOf("\"") >= 0)
            t = t.split("\"").join("&quot;")
        return t
    }

    function _toHtml(md) {
        const lines = String(md).split("\n")
        const out = []
        for (let k = 0; k < lines.length; ++k)
            out.push(_lineHtml(lines[k]))
        return out.join("")
    }

    // One line of the preview; a function of its own, so that the engine
    // compiles it after a few lines rather than after a few keystrokes.
    function _lineHtml(line) {
        if (line === "")
            return "<br/>"
        let h
        const c = line.charAt(0)
        // Classified on the raw line: escaping first would hide "> ". A
        // line that starts with no marker's first character is a paragraph.
        if (c !== "#" && c !== ">" && c !== "-")
            h = "<p>" + _escape(line) + "</p>"
        else if (line.startsWith("### "))
            h = "<h3>" + _escape(line.substring(4)) + "</h3>"
        else if (line.startsWith("## "))
            h = "<h2>" + _escape(line.substring(3)) + "</h2>"
        else if (line.startsWith("# "))
            h = "<h1>" + _escape(line.substring(2)) + "</h1>"
        else if (line.startsWith("> "))
            h = "<blockquote>" + _escape(line.substring(2)) + "</blockquote>"
        else if (line.startsWith("- "))
            h = "<li>" + _escape(line.substring(2)) + "</li>"
        else
            h = "<p>" + _escape(line) + "</p>"
        // A rule without its marker in the line cannot match: skipped.
        if (h.indexOf("*") >= 0)
            h = h.replace(/\*\*([^*]+)\*\*/g, "<b>$1</b>").replace(/\*([^*]+)\*/g, "<i>$1</i>")
        if (h.indexOf("`") >= 0)
            h = h.replace(/`([^`]+)`/g, "<code>$1</code>")
        return h
    }

    implicitWidth: 640
    implicitHeight: 400

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: _toolbar
            objectName: "_toolbar"
            width: parent.width
            height: 36
            visible: root.showToolbar
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            Row {
                id: _toolRow
                objectName: "_toolRow"
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp1

                activeFocusOnTab: root.showToolbar
                Accessible.role: Accessible.Button
                Accessible.name: root._tools[root._tool].name
                Accessible.description: "Formatting toolbar"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const to = CursorKeys.step(event, root._tool, root._tools.length, 1, true)
                    if (to >= 0)
                        root._tool = to
                    else if (KeyActions.activates(event))
                        _editor.insert(_editor.cursorPosition, root._tools[root._tool].insert)
                }

                Repeater {
                    model: root._tools
                    delegate: Rectangle {
                        id: _tbBtn
                        required property var modelData
                        objectName: "_tbBtn_" + modelData.label
                        width: 28
                        height: 24
                        radius: Theme.radiusSm
                        color: _tbHover.hovered ? Theme.hover : "transparent"

                        HoverHandler { id: _tbHover; objectName: "_tbHover" }
                        required property int index
                        // The ring of the tool the toolbar's keys are on.
                        FocusRing {
                            objectName: "_focusRing"
                            target: _toolRow
                            visible: shown && _tbBtn.index === root._tool
                            shapeRadius: Theme.radiusSm
                            gap: 1
                        }
                        Text {
                            anchors.centerIn: parent
                            text: _tbBtn.modelData.label
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: Theme.textXs
                            font.weight: Theme.weightBold
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                root._tool = _tbBtn.index
                                _editor.insert(_editor.cursorPosition, _tbBtn.modelData.insert)
                                _editor.forceActiveFocus()
                            }
                        }
                    }
                }
            }

            Rectangle {
                id: _pvSwitch
                objectName: "_pvSwitch"
                anchors.right: parent.right
                anchors.rightMargin: Theme.sp2
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                height: 24
                radius: Theme.radiusSm
                color: _pvHover.hovered ? Theme.hover : "transparent"

                HoverHandler { id: _pvHover; objectName: "_pvHover" }
                Text {
                    id: _pvLabel
                    objectName: "_pvLabel"
                    anchors.centerIn: parent
                    text: root.showPreview ? "Editor" : "Preview"
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.showPreview = !root.showPreview
                }
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: _pvLabel.text
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root.showPreview = !root.showPreview
                }
                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusSm
                    gap: 1
                }
            }
        }

        Row {
            id: _panes
            objectName: "_panes"
            width: parent.width
            height: root.showToolbar ? root.height - 36 : root.height

            Rectangle {
                objectName: "_editorPane"
                width: root.showPreview ? _panes.width / 2 : _panes.width
                height: _panes.height
                color: Theme.surface
                border.width: 1
                border.color: Theme.border

                QQC.ScrollView {
                    id: _editorView
                    anchors.fill: parent
                    contentWidth: availableWidth

                    TextEdit {
                        id: _editor
                        objectName: "_editor"
                        width: _editorView.availableWidth
                        padding: Theme.sp3
                        text: root.text
                        color: Theme.textPrimary
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textSm
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        onTextChanged: {
                            root.text = text
                            root.editingChanged(text)
                        }
                        // Tab moves on instead of typing a tab character.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Markdown"
                        Accessible.multiLine: true
                        Accessible.focusable: true
                        Keys.onPressed: event => CursorKeys.leave(event, _editor)
                    }
                }

                FocusRing {
                    objectName: "_editorRing"
                    target: _editor
                    gap: 0
                }
            }

            Rectangle {
                objectName: "_previewPane"
                visible: root.showPreview
                width: _panes.width / 2
                height: _panes.height
                color: Theme.background
                border.width: 1
                border.color: Theme.border

                QQC.ScrollView {
                    id: _previewView
                    anchors.fill: parent
                    contentWidth: availableWidth

                    Text {
                        id: _preview
                        objectName: "_preview"
                        width: _previewView.availableWidth
                        padding: Theme.sp3
                        // Escaped by _toHtml before any tag is added.
                        textFormat: Text.RichText
                        text: root._toHtml(root.text)
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
