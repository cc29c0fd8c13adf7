pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin
import Vorla
import "../common/sidebar.js" as Sidebar

// Everything one connection did, from the activity log, as one selectable
// text: each statement with the moment it was sent and the moment it was
// answered, connection events, notices and errors inline. The same lines
// make the coloured text on screen and the plain text that "Copy console"
// hands over.
Rectangle {
    id: root

    color: Theme.surface

    property string connectionName: ""

    // The connection's entries, its lines and both texts, built again on
    // every change of the log, of the connection and of the colours. A new
    // entry of another connection leaves the connection's entries as they
    // were (the first and last id and the count match; ids only grow), and
    // then nothing is built again.
    property var _entries: []
    property var _lines: []
    property string _plainText: ""
    property string _richText: ""
    property string _entriesKey: ""

    readonly property string _palette: [Theme.textDisabled, Theme.textSecondary, Theme.textPrimary,
                                        Theme.warning, Theme.error].join(" ")
    on_PaletteChanged: _buildLines()
    onConnectionNameChanged: _refresh()
    Component.onCompleted: _refresh()

    Connections {
        target: LogManager
        function onEntriesChanged() { root._refresh() }
    }

    function _refresh() {
        const name = connectionName
        const out = []
        if (name !== "") {
            const all = LogManager.entries
            for (let i = 0; i < all.length; ++i) {
                const e = all[i]
                if (e.connection === name)
                    out.push(e)
            }
        }
        const n = out.length
        const key = n === 0 ? name : name + "\n" + n + ":" + out[0].id + ":" + out[n - 1].id
        if (key === _entriesKey && n === _entries.length)
            return
        _entriesKey = key
        _entries = out
        _buildLines()
    }

    function _buildLines() {
        const out = []
        const entries = _entries
        let lastDate = ""
        const dateColor = Theme.textDisabled
        const sqlColor = Theme.textSecondary
        const errorColor = Theme.error
        for (let i = 0; i < entries.length; ++i) {
            const e = entries[i]
            const detail = e.detail ? e.detail : ({})
            const level = e.level !== undefined && e.level !== null ? String(e.level) : "info"
            const stamp = _splitStamp(e.timestamp !== undefined && e.timestamp !== null ? String(e.timestamp) : "")
            if (stamp.date !== "" && stamp.date !== lastDate) {
                out.push({ text: stamp.date, color: dateColor })
                lastDate = stamp.date
            }
            const sql = detail.sql !== undefined && detail.sql !== null
                      ? String(detail.sql).replace(/\s+/g, " ").trim() : ""
            if (sql !== "") {
                const started = detail.startedAt !== undefined && detail.startedAt !== null
                              ? _splitStamp(String(detail.startedAt)).time : stamp.time
                out.push({ text: "[" + started + "] " + sql, color: sqlColor })
            }
            const message = e.message !== undefined && e.message !== null ? String(e.message) : ""
            out.push({ text: "[" + stamp.time + "] " + message, color: _levelColor(level) })
            const error = detail.error !== undefined && detail.error !== null ? String(detail.error) : ""
            if (level === "error" && error !== "")
                out.push({ text: error, color: errorColor })
        }
        const plain = []
        const rich = []
        // A handful of colours serve every line.
        const hexOf = {}
        for (let i = 0; i < out.length; ++i) {
            const line = out[i]
            const key = String(line.color)
            let hex = hexOf[key]
            if (hex === undefined) {
                hex = _hex(line.color)
                hexOf[key] = hex
            }
            plain.push(line.text + "\n")
            // On screen a line is cut as the sidebar's rows are: one
            // statement of megabytes laid out as rich text held the window
            // for minutes. The copy keeps every line whole.
            const shown = Sidebar.spanFrom(line.text, 0, false)
            const text = shown.cut ? shown.text + "\u2026" : shown.text
            rich.push("<span style=\"color:" + hex + "\">" + (/[&<>]/.test(text) ? _esc(text) : text)
                      + "</span><br>")
        }
        _lines = out
        _plainText = plain.join("")
        _richText = rich.join("")
    }

    function _levelColor(level) {
        if (level === "error")
            return Theme.error
        if (level === "warn")
            return Theme.warning
        return Theme.textPrimary
    }

    // Six digits: the rich-text subset drops a colour written with alpha.
    function _hex(c) {
        const col = Qt.color(c)
        const two = v => {
            const n = Math.max(0, Math.min(255, Math.round(v * 255)))
            return (n < 16 ? "0" : "") + n.toString(16)
        }
        return "#" + two(col.r) + two(col.g) + two(col.b)
    }

    function _esc(s) {
        return String(s).split("&").join("&amp;").split("<").join("&lt;").split(">").join("&gt;")
    }

    function _splitStamp(stamp) {
        const s = String(stamp)
        const at = s.indexOf(" ")
        if (at < 0)
            return { date: "", time: s }
        return { date: s.substring(0, at), time: s.substring(at + 1) }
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
        const hasLines = _lines.length > 0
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
        case "whole": _copy(_plainText); break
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
            text: root._richText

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
        visible: !_flick._stick && root._lines.length > 0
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
        visible: root._entries.length === 0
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
