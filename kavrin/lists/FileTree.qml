pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// Folders and files from the host's nested maps ({ name, isDir, children,
// _expanded }) as indented rows. A folder click writes `_expanded` into the
// host's map and reassigns `treeFiles`; a file click sets `selectedPath`.
//
// Paths join the names with "/". Inside each name "%" is written "%25" and
// "/" "%2F", and a name that is exactly "." or ".." becomes "%2E" or "%2E%2E",
// so no name can add a segment or climb out. A path is still only a label:
// hosts map it back to their node and never resolve it against a file-system
// root unchecked.
Item {
    id: root

    property var treeFiles: []
    property string selectedPath: ""
    property int rowHeight: 28
    readonly property var flatTree: {
        const out = []
        _flatten(treeFiles, 0, "", out)
        return out
    }

    signal fileSelected(string path)
    signal dirToggled(string path, bool expanded)

    implicitWidth: 280
    implicitHeight: flatTree.length * rowHeight

    // The keyboard's row: Up, Down, PageUp, PageDown, Home and End move it
    // (kept in the host's sight), Right opens a folder (then steps into it),
    // Left closes one (or steps out to the parent), Space and Return act as a
    // click on the row.
    property int _cursor: -1
    onFlatTreeChanged: if (_cursor >= flatTree.length) _cursor = flatTree.length - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && flatTree.length > 0) _cursor = 0

    activeFocusOnTab: true
    Accessible.role: Accessible.Tree
    Accessible.name: _cursor >= 0 && _cursor < flatTree.length
        ? String(flatTree[_cursor].node.name) : "Files"
    Accessible.description: {
        const rec = _cursor >= 0 && _cursor < flatTree.length ? flatTree[_cursor] : null
        return rec === null ? "" : rec.isDir ? (rec.expanded ? "Open folder" : "Folder") : rec.path
    }
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = flatTree.length
        const moved = CursorKeys.step(event, _cursor, n, 10, false)
        if (moved >= 0) {
            _cursor = moved
            CursorKeys.reveal(root, moved * rowHeight, rowHeight)
            return
        }
        if (_cursor < 0 || _cursor >= n)
            return
        const rec = flatTree[_cursor]
        const to = CursorKeys.treeStep(event, _cursor, n, i => flatTree[i].depth,
                                       i => flatTree[i].isDir ? flatTree[i].expanded : null, i => _activate(flatTree[i]))
        if (to >= 0) {
            _cursor = to
            CursorKeys.reveal(root, to * rowHeight, rowHeight)
        } else if (KeyActions.activates(event))
            _activate(rec)
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
    }

    function _segment(name) {
        const s = String(name)
        if (s === ".")
            return "%2E"
        if (s === "..")
            return "%2E%2E"
        return s.split("%").join("%25").split("/").join("%2F")
    }

    function _flatten(nodes, depth, parentPath, out) {
        if (!nodes || nodes.length === undefined)
            return
        for (let i = 0; i < nodes.length; ++i) {
            const node = nodes[i]
            if (node === null || node === undefined)
                continue
            const seg = _segment(node.name)
            const path = parentPath === "" ? seg : parentPath + "/" + seg
            const dir = !!node.isDir
            const open = !!node._expanded
            out.push({ node: node, depth: depth, path: path, isDir: dir, expanded: open })
            if (dir && open && node.children)
                _flatten(node.children, depth + 1, path, out)
        }
    }

    function _fileIcon(name) {
        const s = String(name === undefined || name === null ? "" : name)
        const dot = s.lastIndexOf(".")
        const ext = (dot < 0 ? s : s.substring(dot + 1)).toLowerCase()
        switch (ext) {
        case "qml": case "js": case "ts": return Icons.fileCode
        case "json": return Icons.fileCode
        case "md": return Icons.fileText
        case "png": case "jpg": case "svg": return Icons.fileImage
        default: return Icons.file
        }
    }

    function _activate(rec) {
        if (rec.isDir) {
            const state = !rec.node._expanded
            rec.node._expanded = state
            treeFiles = treeFiles.slice()
            dirToggled(rec.path, state)
        } else {
            selectedPath = rec.path
            fileSelected(rec.path)
        }
    }

    Column {
        id: _column
        objectName: "_column"
        width: root.width

        Repeater {
            id: _rows
            objectName: "_rows"
            model: ListRows.positions(root.flatTree)

            delegate: Rectangle {
                id: _row
                required property int index
                // Read by position: a click writes into the host's own node map.
                readonly property var modelData: root.flatTree[index]
                readonly property bool selected: modelData.path === root.selectedPath
                readonly property bool cursor: index === root._cursor && root.activeFocus && InputModality.keyboard
                objectName: "_row" + index
                width: _column.width
                height: root.rowHeight
                color: selected ? Qt.rgba(_primary.r, _primary.g, _primary.b, 0.1)
                                : _hover.hovered ? Theme.hover : "transparent"
                Behavior on color { ColorAnimation { duration: 80 } }
                border.width: cursor ? 1 : 0
                border.color: Theme.primary

                readonly property color _primary: Theme.primary

                HoverHandler { id: _hover; objectName: "_hover" }

                MouseArea {
                    objectName: "_click"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        root._cursor = _row.index
                        root._activate(_row.modelData)
                    }
                }

                Row {
                    objectName: "_cells"
                    anchors.left: parent.left
                    anchors.leftMargin: _row.modelData.depth * 16 + 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5

                    Icon {
                        objectName: "_chevron"
                        visible: _row.modelData.isDir
                        width: 12
                        name: _row.modelData.expanded ? Icons.caretDown : Icons.caretRight
                        color: Theme.textDisabled
                        size: 12
                    }

                    Icon {
                        objectName: "_symbol"
                        name: _row.modelData.isDir ? (_row.modelData.expanded ? Icons.folderOpen : Icons.folder)
                                                   : root._fileIcon(_row.modelData.node.name)
                        size: 13
                    }

                    Text {
                        objectName: "_name"
                        readonly property var _raw: _row.modelData.node.name
                        text: _raw === undefined || _raw === null ? "" : String(_raw)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: _row.selected ? Theme.primaryText : Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: _row.modelData.isDir ? Theme.weightMedium : Font.Normal
                    }
                }
            }
        }
    }
}
