pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions
import "cursorkeys.js" as CursorKeys

// The entries of one directory under a toolbar (back, a clickable path,
// refresh, hidden entries) and sortable column headers, directories first.
// It reads no file system: the host gives the entries of currentPath, and
// when the user navigates the view sets currentPath itself and announces it
// through directoryChanged; loading that directory is the host's work.
Item {
    id: root

    property string currentPath: "/"
    property var fileEntries: []
    property string sortField: "name"
    property bool sortAscending: true
    property var selectedFiles: []
    property bool showHidden: false

    signal directoryChanged(string path)
    signal fileActivated(string name)
    signal selectionChanged(var files)

    readonly property var _sorted: {
        const entries = Array.isArray(root.fileEntries) ? root.fileEntries : []
        const field = root.sortField
        const sign = root.sortAscending ? 1 : -1
        // V4's sort is not stable: each entry carries its position, the last
        // word between entries that compare equal.
        const kept = []
        for (let i = 0; i < entries.length; ++i) {
            const e = entries[i]
            if (root.showHidden || !root._nameOf(e).startsWith("."))
                kept.push({ e: e, at: i, dir: !!e && e.type === "dir", k: (e && e[field]) || "" })
        }
        kept.sort((a, b) => {
            if (a.dir !== b.dir)
                return a.dir ? -1 : 1
            const r = a.k < b.k ? -1 : (a.k > b.k ? 1 : 0)
            if (r !== 0)
                return r * sign
            return a.at - b.at
        })
        return kept.map(d => d.e)
    }
    readonly property var _segments: root.currentPath.split("/").filter(s => s !== "")
    readonly property var _crumbs: {
        // The root's crumb shows the house icon, not a label.
        const out = [ { label: "", path: "/" } ]
        for (let i = 0; i < root._segments.length; ++i)
            out.push({ label: root._segments[i], path: "/" + root._segments.slice(0, i + 1).join("/") })
        return out
    }
    readonly property var _columns: [
        { field: "name", label: "Name" },
        { field: "size", label: "Size", width: 72 },
        { field: "modified", label: "Modified", width: 110 }
    ]

    implicitWidth: 540
    implicitHeight: 400

    function _nameOf(e) {
        return (e && e.name !== undefined && e.name !== null) ? String(e.name) : ""
    }

    readonly property var _icons: ({
        js: Icons.fileJs, ts: Icons.fileTs, qml: Icons.fileCode, json: Icons.fileCode,
        md: Icons.fileText, png: Icons.fileImage, jpg: Icons.fileImage, svg: Icons.fileImage,
        gif: Icons.fileImage, mp4: Icons.fileVideo, mp3: Icons.fileAudio, wav: Icons.fileAudio,
        zip: Icons.fileZip, tar: Icons.fileZip, gz: Icons.fileZip, pdf: Icons.filePdf,
        txt: Icons.fileText, xml: Icons.fileCode, html: Icons.fileHtml, css: Icons.fileCss
    })

    function _fileIcon(e) {
        if (e && e.icon)
            return String(e.icon)
        if (e && e.type === "dir")
            return Icons.folder
        const name = root._nameOf(e)
        const ext = name.slice(name.lastIndexOf(".") + 1).toLowerCase()
        return Object.prototype.hasOwnProperty.call(root._icons, ext) ? root._icons[ext] : Icons.file
    }

    function _fmtSize(bytes) {
        if (!bytes)
            return ""
        if (bytes < 1024)
            return NumberFormat.plain(bytes) + " B"
        if (bytes < 1048576)
            return NumberFormat.fixed(bytes / 1024, 1) + " KB"
        return NumberFormat.fixed(bytes / 1048576, 1) + " MB"
    }

    function _go(path) {
        root.currentPath = path
        root.directoryChanged(path)
    }

    function _back() {
        const segs = root._segments
        if (segs.length === 0)
            return
        root._go("/" + segs.slice(0, segs.length - 1).join("/"))
    }

    // A name that would leave the directory or name another one is never
    // entered: the empty name, "." and "..", and names with "/" or NUL.
    function _safeName(name) {
        return name !== "" && name !== "." && name !== ".." && name.indexOf("/") < 0 && name.indexOf("\u0000") < 0
    }

    function _enter(name) {
        if (!root._safeName(name))
            return
        let base = root.currentPath
        if (base.endsWith("/"))
            base = base.slice(0, base.length - 1)
        root._go(base + "/" + name)
    }

    function _toggleSelected(name) {
        const copy = (root.selectedFiles || []).slice()
        const at = copy.indexOf(name)
        if (at >= 0)
            copy.splice(at, 1)
        else
            copy.push(name)
        root.selectedFiles = copy
        root.selectionChanged(copy)
    }

    function _headerClicked(field) {
        if (field === root.sortField) {
            root.sortAscending = !root.sortAscending
        } else {
            root.sortField = field
            root.sortAscending = true
        }
    }

    // The keyboard's entry in the list: Up and Down move it, Page Up and Page
    // Down by a page, Home and End to the ends; Space selects or unselects it
    // as a click does, Return opens it as a double click does, Backspace goes
    // up a directory as the back button does.
    property int _kbRow: 0
    readonly property var _kbEntry: _sorted.length > 0 ? _sorted[Math.min(_kbRow, _sorted.length - 1)] : null
    on_SortedChanged: _kbRow = Math.min(_kbRow, Math.max(0, _sorted.length - 1))
    function _open(e) {
        if (e && e.type === "dir")
            _enter(_nameOf(e))
        else
            fileActivated(_nameOf(e))
    }
    function _listKey(event) {
        const k = event.key
        if (k === Qt.Key_Backspace) {
            event.accepted = true
            _back()
            return
        }
        const n = _sorted.length
        if (n === 0)
            return
        if (k === Qt.Key_Space) {
            event.accepted = true
            _toggleSelected(_nameOf(_kbEntry))
            return
        }
        if (k === Qt.Key_Return || k === Qt.Key_Enter) {
            event.accepted = true
            _open(_kbEntry)
            return
        }
        const page = Math.max(1, Math.floor(_list.height / 32))
        const i = CursorKeys.move(event, Math.min(_kbRow, n - 1), n, page)
        if (i < 0)
            return
        _kbRow = i
        _list.positionViewAtIndex(_kbRow, ListView.Contain)
    }
    readonly property string _kbText: {
        const e = _kbEntry
        if (!e)
            return "Empty folder"
        const kind = e.type === "dir" ? "folder" : (_fmtSize(e.size) !== "" ? _fmtSize(e.size) : "file")
        return kind + ((selectedFiles || []).indexOf(_nameOf(e)) >= 0 ? ", selected" : "")
    }

    function _tint(a) {
        const p = Qt.color(Theme.primary)
        return Qt.rgba(p.r, p.g, p.b, a)
    }

    // A square toolbar button; a switched-on one keeps its tint under the pointer.
    component ToolButton: Rectangle {
        id: _tb
        property string glyph: ""
        property int glyphSize: 14
        property bool on: false
        property string label: ""
        // Whether `on` is a state the button switches (told as checked).
        property bool toggles: false
        signal clicked()
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.checkable: toggles
        Accessible.checked: toggles && on
        Accessible.focusable: true
        Keys.onPressed: event => {
            if (KeyActions.activates(event))
                _tb.clicked()
        }
        FocusRing {
            objectName: "_focusRing"
            gap: 2
            shapeRadius: Theme.radiusSm
        }
        width: 28
        height: 28
        radius: Theme.radiusSm
        color: on ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12) : (_tbHover.hovered ? Theme.hover : "transparent")
        border.width: 1
        border.color: on ? Theme.primary : (_tbHover.hovered ? Theme.border : "transparent")
        HoverHandler { id: _tbHover }
        Icon {
            anchors.centerIn: parent
            name: _tb.glyph
            color: _tb.on ? Theme.primary : Theme.textSecondary
            size: _tb.glyphSize + 2
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: _tb.clicked()
        }
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_toolbar"
                width: parent.width
                height: 40
                color: Theme.panel
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
                Row {
                    id: _tools
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    anchors.topMargin: 6
                    anchors.bottomMargin: 6
                    spacing: Theme.sp2

                    ToolButton {
                        objectName: "_back"
                        label: "Back"
                        glyph: Icons.arrowLeft
                        onClicked: root._back()
                    }
                    Rectangle {
                        objectName: "_pathBox"
                        width: _tools.width - 3 * 28 - 3 * Theme.sp2
                        height: 28
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.width: 1
                        border.color: Theme.border
                        Row {
                            x: Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Repeater {
                                model: root._crumbs
                                delegate: Row {
                                    id: _crumb
                                    required property var modelData
                                    required property int index
                                    objectName: "_crumb" + index
                                    spacing: 2
                                    Text {
                                        objectName: "_sep"
                                        visible: _crumb.index > 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "\u203A"
                                        color: Theme.textDisabled
                                        font.pixelSize: 11
                                    }
                                    Icon {
                                        objectName: "_rootGlyph"
                                        visible: _crumb.index === 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: Icons.house
                                        size: Theme.textSm + 1
                                        color: Theme.textPrimary
                                        activeFocusOnTab: visible
                                        Accessible.role: Accessible.Link
                                        Accessible.name: "Root folder"
                                        Accessible.focusable: visible
                                        Keys.onPressed: event => {
                                            if (KeyActions.activates(event))
                                                root._go("/")
                                        }
                                        FocusRing {
                                            objectName: "_focusRing"
                                            gap: 2
                                            shapeRadius: 2
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root._go("/")
                                        }
                                    }
                                    Text {
                                        objectName: "_crumbLabel"
                                        visible: _crumb.index > 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: _crumb.modelData.label
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        color: Theme.textPrimary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.textSm
                                        activeFocusOnTab: visible
                                        Accessible.role: Accessible.Link
                                        Accessible.name: _crumb.modelData.label
                                        Accessible.focusable: visible
                                        Keys.onPressed: event => {
                                            if (KeyActions.activates(event))
                                                root._go(_crumb.modelData.path)
                                        }
                                        FocusRing {
                                            objectName: "_focusRing"
                                            gap: 2
                                            shapeRadius: 2
                                        }
                                        MouseArea {
                                            objectName: "_crumbArea"
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root._go(_crumb.modelData.path)
                                        }
                                    }
                                }
                            }
                        }
                    }
                    ToolButton {
                        objectName: "_refresh"
                        label: "Refresh"
                        glyph: Icons.arrowClockwise
                        onClicked: root.directoryChanged(root.currentPath)
                    }
                    ToolButton {
                        objectName: "_hiddenToggle"
                        label: "Show hidden files"
                        toggles: true
                        glyph: Icons.eye
                        glyphSize: 13
                        on: root.showHidden
                        onClicked: root.showHidden = !root.showHidden
                    }
                }
            }

            Rectangle {
                objectName: "_columnHeader"
                width: parent.width
                height: 28
                color: Theme.panel
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
                Row {
                    id: _headerRow
                    anchors.fill: parent
                    anchors.leftMargin: 36 + Theme.sp2
                    anchors.rightMargin: Theme.sp3
                    Repeater {
                        model: root._columns
                        delegate: Rectangle {
                            id: _hcell
                            required property var modelData
                            required property int index
                            readonly property bool _sorted: modelData.field === root.sortField
                            objectName: "_hcell_" + modelData.field
                            width: modelData.width !== undefined ? modelData.width : _headerRow.width - 72 - 110
                            height: 28
                            color: _hHover.hovered ? Theme.hover : "transparent"
                            HoverHandler { id: _hHover }
                            activeFocusOnTab: true
                            Accessible.role: Accessible.ColumnHeader
                            Accessible.name: modelData.label
                            Accessible.description: _sorted ? (root.sortAscending ? "sorted ascending" : "sorted descending") : ""
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event))
                                    root._headerClicked(_hcell.modelData.field)
                            }
                            FocusRing {
                                objectName: "_focusRing"
                                gap: 0
                            }
                            Row {
                                x: Theme.sp2
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                Text {
                                    objectName: "_hlabel"
                                    text: _hcell.modelData.label
                                    color: _hcell._sorted ? Theme.primaryText : Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                }
                                Icon {
                                    objectName: "_mark"
                                    visible: _hcell._sorted
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.sortAscending ? Icons.caretUp : Icons.caretDown
                                    color: Theme.primaryText
                                    size: 11
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root._headerClicked(_hcell.modelData.field)
                            }
                        }
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: Math.max(0, root.height - 40 - 28)
                clip: true
                // Rows stay across re-sorts and new listings: a count, each row
                // reading its entry by position.
                model: root._sorted.length
                QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_scrollBar" }
                activeFocusOnTab: true
                keyNavigationEnabled: false
                // No current item: it would take the keys the list answers.
                // A new model makes the first row current again, and that
                // row keeps the list's focus after it is current no more.
                currentIndex: -1
                onModelChanged: {
                    currentIndex = -1
                    for (let i = 0; i < contentItem.children.length; ++i)
                        contentItem.children[i].focus = false
                }
                Accessible.role: Accessible.List
                Accessible.name: root._kbEntry ? root._nameOf(root._kbEntry) : root.currentPath
                Accessible.description: root._kbText
                Accessible.focusable: true
                Keys.onPressed: event => root._listKey(event)
                FocusRing {
                    objectName: "_focusRing"
                    parent: _list
                    gap: 0
                }

                delegate: Rectangle {
                    id: _entry
                    required property int index
                    readonly property var modelData: root._sorted[index]
                    readonly property string _name: root._nameOf(modelData)
                    readonly property bool _dir: !!modelData && modelData.type === "dir"
                    readonly property bool _selected: (root.selectedFiles || []).indexOf(_name) >= 0
                    objectName: "_entry" + index
                    width: _list.width
                    height: 32
                    color: _selected ? root._tint(0.12) : (_rowHover.hovered ? Theme.hover : "transparent")
                    HoverHandler { id: _rowHover }
                    // The keyboard's entry, while the keys are in the list.
                    Rectangle {
                        objectName: "_kbMark"
                        anchors.fill: parent
                        anchors.margins: 2
                        radius: Theme.radiusSm
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.primary
                        visible: _list.activeFocus && InputModality.keyboard && _entry.index === root._kbRow
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.border
                    }
                    Row {
                        id: _cells
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: Theme.sp2
                        anchors.rightMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2
                        Icon {
                            objectName: "_icon"
                            width: 24
                            anchors.verticalCenter: parent.verticalCenter
                            name: root._fileIcon(_entry.modelData)
                            size: 14
                        }
                        Text {
                            objectName: "_name"
                            width: _cells.width - 24 - 72 - 110 - 3 * Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter
                            text: _entry._name
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: _entry._dir ? Theme.primaryText : Theme.textPrimary
                            font.weight: _entry._dir ? Font.Medium : Font.Normal
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                        Text {
                            objectName: "_size"
                            width: 72
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: _entry._dir ? "\u2014" : root._fmtSize(_entry.modelData ? _entry.modelData.size : undefined)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                        }
                        Text {
                            objectName: "_modified"
                            width: 110
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: (_entry.modelData && _entry.modelData.modified) ? String(_entry.modelData.modified) : "\u2014"
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: 11
                        }
                    }
                    MouseArea {
                        objectName: "_rowArea"
                        anchors.fill: parent
                        onClicked: root._toggleSelected(_entry._name)
                        onDoubleClicked: {
                            if (_entry._dir)
                                root._enter(_entry._name)
                            else
                                root.fileActivated(_entry._name)
                        }
                    }
                }
            }
        }
    }
}
