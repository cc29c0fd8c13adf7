pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import Vorla

// Everything one connection did, from the activity log, as one selectable
// text: each statement with the moment it was sent and the moment it was
// answered, connection events, notices and errors inline. The same lines
// make the coloured text on screen and the plain text that "Copy console"
// hands over.
Rectangle {
    id: root

    color: Theme.surface

    property string connectionName: ""

    // The connection's lines, written into the text below a block at a time
    // as the log changes (see ConsoleLines).
    property alias _model: _lines

    ConsoleLines {
        id: _lines
        log: LogManager
        connectionName: root.connectionName
        palette: [Theme.textDisabled, Theme.textSecondary, Theme.textPrimary, Theme.warning, Theme.error]
    }

    // Exactly the given text: the clipboard helper keeps no-break spaces and
    // line ends that a text edit would rewrite.
    function _copy(text) {
        KavrinClipboard.setText(String(text))
    }

    // A selection in the document separates its lines with Unicode line and
    // paragraph separators; what lands on the clipboard has line feeds.
    function _copySelection() {
        const text = String(_out.selectedText).split("\u2028").join("\n").split("\u2029").join("\n")
        _copy(text)
    }

    function _toEnd() {
        _flick.contentY = Math.max(0, _flick.contentHeight - _flick.height)
    }

    function _atEnd() {
        return _flick.contentY >= _flick.contentHeight - _flick.height - 1
    }

    // The menu's state is read as it opens, never bound: the selection
    // changes under the pointer.
    function _menuItems() {
        const hasSel = _out.selectionEnd > _out.selectionStart
        const hasLines = _lines.count > 0
        return [
            { label: "Copy", icon: Icons.copy, act: "copy", disabled: !hasSel },
            { label: "Select all", icon: Icons.selectionAll, act: "all", disabled: !hasLines },
            null,
            { label: "Copy console", icon: Icons.clipboardText, act: "whole", disabled: !hasLines }
        ]
    }

    function _menuAction(item) {
        switch (item ? item.act : undefined) {
        case "copy": _copySelection(); break
        case "all": _out.selectAll(); break
        case "whole": _copy(_lines.plainText); break
        default: break
        }
    }

    Flickable {
        id: _flick
        objectName: "_flick"
        anchors.fill: parent
        anchors.margins: Theme.sp2
        contentWidth: width
        contentHeight: _out.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        property bool _stick: true

        function _settle() {
            _stick = root._atEnd()
        }

        onContentHeightChanged: if (_stick) Qt.callLater(root._toEnd)
        onHeightChanged: if (_stick) Qt.callLater(root._toEnd)
        onMovementEnded: _settle()

        T.ScrollBar.vertical: T.ScrollBar {
            id: _scroll
            objectName: "_consoleScroll"
            policy: T.ScrollBar.AsNeeded
            contentItem: Rectangle {
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: Theme.textDisabled
                opacity: 0.6
                // The template leaves the handle to its style: with every
                // line in view there is nothing to scroll and no handle.
                visible: _scroll.size < 1
            }
            background: Item {}
            onPressedChanged: if (!pressed) _flick._settle()
        }

        TextEdit {
            id: _out
            objectName: "_out"
            width: _flick.width
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            color: Theme.textPrimary
            selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
            selectedTextColor: Theme.textPrimary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXs
            // Handed over once the text area is complete: completing it sets
            // its document from its own (empty) text.
            Component.onCompleted: _lines.document = textDocument

            ContextMenu {
                id: _menu
                objectName: "_consoleMenu"
                anchor: _out
                menuWidth: 190
                onOpening: _menu.model = root._menuItems()
                onTriggered: (index, item) => root._menuAction(item)
            }
        }
    }

    Button {
        id: _latest
        objectName: "_latest"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.sp3
        visible: !_flick._stick && _lines.count > 0
        text: "Latest"
        iconName: Icons.arrowDown
        size: Button.Size.Sm
        onClicked: {
            _flick._stick = true
            root._toEnd()
        }
    }

    Text {
        objectName: "_emptyText"
        anchors.centerIn: parent
        width: Math.min(340, root.width - 2 * Theme.sp6)
        visible: _lines.entryCount === 0
        text: root.connectionName === "" ? "No active connection."
              : "Statements you run on \"" + root.connectionName + "\" will appear here."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }
}
