pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Controls.Basic as QQCBasic
import Kavrin
import "../common/activity.js" as Activity

// The editor's share menu: the whole editor text as a deep link, a Markdown
// block or plain text, copied through the screen's toaster in one click. It
// opens in the middle of the window and closes on Escape, an outside press
// or a choice. The host gives it the text and its toaster.
QQCBasic.Popup {
    id: root

    // The text to share. A host that holds it elsewhere names where
    // (`sourceItem`, `sourceProperty`): it is read only while the menu is
    // open, so typing copies nothing here.
    property alias sql: _sql.text
    property alias sourceItem: _sql.item
    property alias sourceProperty: _sql.itemProperty
    readonly property KavrinTextSource _sqlSource: KavrinTextSource { id: _sql }
    property var toaster: null

    // Worked out while the menu shows only: a binding would read the whole
    // text on every keystroke.
    property bool _tooLong: false
    onAboutToShow: _tooLong = Activity.tooLong(sql)
    onSqlChanged: if (visible) _tooLong = Activity.tooLong(sql)
    readonly property var _entries: [
        { icon: Icons.link, label: "Copy deep link",
          sub: _tooLong ? "\u26A0 SQL may be too long for some apps" : "vorla://query?sql=\u2026" },
        { icon: Icons.code, label: "Copy as Markdown", sub: "```sql \u2026 ```" },
        { icon: Icons.clipboardText, label: "Copy plain SQL", sub: "" }
    ]

    parent: QQC.Overlay.overlay
    width: 260
    padding: 0
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    modal: false
    dim: false
    focus: true

    // The text of entry `index`, or null when it cannot be built.
    function textFor(index) {
        switch (index) {
        case 0: return Activity.deepLink(sql)
        case 1: return Activity.markdownBlock(sql)
        default: return sql
        }
    }

    function choose(index) {
        close()
        const text = textFor(index)
        if (text === null || !toaster)
            return // a lone surrogate has no link form: nothing is copied
        // An empty editor copies nothing (the clipboard keeps what it had),
        // so it must not claim a copy.
        if (index === 2 && text === "") {
            toaster.show("The editor is empty \u2014 nothing was copied.", Toaster.Type.Info)
            return
        }
        toaster.copyToClipboard(text)
        toaster.show("Copied to clipboard.", Toaster.Type.Success)
    }

    background: Rectangle {
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
    }

    contentItem: Column {
        id: _column
        objectName: "_column"
        padding: 6
        spacing: 2

        Repeater {
            model: root._entries

            Rectangle {
                id: _row
                required property var modelData
                required property int index
                readonly property bool _warn: index === 0 && root._tooLong

                objectName: "shareRow" + index
                width: root.width - 12
                height: 52
                radius: Theme.radiusSm
                color: _hover.hovered ? Theme.surfaceVariant : "transparent"

                HoverHandler {
                    id: _hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: root.choose(_row.index)
                }

                Row {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12

                    Icon {
                        objectName: "_icon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: _row.modelData.icon
                        size: 16
                        color: _row._warn ? Theme.warning : Theme.primary
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "_label"
                            text: _row.modelData.label
                            textFormat: Text.PlainText
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightMedium
                        }
                        Text {
                            objectName: "_sub"
                            visible: text !== ""
                            text: _row.modelData.sub
                            textFormat: Text.PlainText
                            color: _row._warn ? Theme.warning : Theme.textDisabled
                            font.family: Theme.fontFamilyMono
                            font.pixelSize: 10
                        }
                    }
                }
            }
        }
    }
}
