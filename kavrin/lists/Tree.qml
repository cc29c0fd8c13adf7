pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows
import "hostview.js" as HostView

// A hierarchy of the host's node maps ({ label, icon, id, children }) shown as
// indented rows. The component keeps only which nodes are expanded, keyed by
// node id; it never writes the host's maps. A node without an id below the top
// level is keyed by its parent's id, "/", its label, "@" and its index, so
// equal labels under different parents expand on their own.
// At its implicit height inside a Flickable it leaves scrolling to that host
// and makes only the rows in the host's view; at a smaller height it scrolls
// itself.
// The tree is one Tab stop: Up, Down, Page Up, Page Down, Home and End move
// the current row (kept in view), Right opens a node and Left closes it or
// goes to its parent, Enter and Space do what a click does.
Item {
    id: root

    property var model: []
    property real indentWidth: 20
    property real rowHeight: 32
    // The row the keyboard is on, in the rows shown; -1 for none.
    property int currentIndex: -1

    activeFocusOnTab: true
    Accessible.role: Accessible.Tree
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && _flat.length > 0) currentIndex = 0
    on_FlatChanged: if (currentIndex >= _flat.length) currentIndex = _flat.length - 1

    property var _expanded: ({})
    readonly property var _flat: _flatten(model, 0, null)

    signal nodeClicked(var node)
    signal nodeToggled(string id, bool expanded)

    implicitWidth: 260
    implicitHeight: _flat.length * rowHeight

    // The host that scrolls this tree when it is shown whole.
    readonly property Item _host: (parent, HostView.hostFlickable(root))
    readonly property bool _hosted: _host !== null && height >= implicitHeight - 0.5
    // Re-read when the host scrolls, resizes or lays out its content again.
    readonly property real _hostTop: _hosted ? (_host.contentY, _host.height, _host.contentHeight, y,
                                                HostView.topIn(root, _host)) : 0

    function _nodeId(node, index, parentId) {
        if (node && node.id !== null && node.id !== undefined)
            return String(node.id)
        const own = String(node ? node.label : undefined) + "@" + index
        return parentId === null ? own : parentId + "/" + own
    }

    function _hasChildren(node) {
        return !!node && !!node.children && node.children.length > 0
    }

    function _flatten(nodes, depth, parentId) {
        const out = []
        _walkVisible(nodes, depth, parentId, out)
        return out
    }

    function _walkVisible(nodes, depth, parentId, out) {
        if (nodes === null || nodes === undefined)
            return
        for (let i = 0; i < nodes.length; ++i) {
            const node = nodes[i]
            const id = _nodeId(node, i, parentId)
            const kids = _hasChildren(node)
            const open = !!_expanded[id]
            const label = node && node.label !== null && node.label !== undefined ? String(node.label) : ""
            const icon = node && node.icon !== null && node.icon !== undefined ? String(node.icon) : ""
            out.push({ label: label, icon: icon, nodeId: id, depth: depth,
                       hasChildren: kids, expanded: open, _src: node })
            if (kids && open)
                _walkVisible(node.children, depth + 1, id, out)
        }
    }

    function setExpanded(id, state) {
        const next = Object.assign({}, _expanded)
        next[String(id)] = state
        _expanded = next
    }

    function _setAllIn(nodes, value, parentId, map) {
        if (!nodes)
            return
        for (let i = 0; i < nodes.length; ++i) {
            const id = _nodeId(nodes[i], i, parentId)
            map[id] = value
            if (_hasChildren(nodes[i]))
                _setAllIn(nodes[i].children, value, id, map)
        }
    }

    function _setAll(value) {
        if (model === null || model === undefined)
            return
        const next = Object.assign({}, _expanded)
        _setAllIn(model, value, null, next)
        _expanded = next
    }

    function expandAll() { _setAll(true) }
    function collapseAll() { _setAll(false) }

    function _toggle(row) {
        const state = !row.expanded
        setExpanded(row.nodeId, state)
        nodeToggled(row.nodeId, state)
    }

    function _setCurrent(i) {
        const n = _flat.length
        if (n === 0)
            return
        currentIndex = Math.max(0, Math.min(n - 1, i))
        _showRow(currentIndex)
    }

    // Scrolls the least that brings the row into view, in the host when
    // the tree is shown whole in one.
    function _showRow(i) {
        if (!_hosted) {
            _list.positionViewAtIndex(i, ListView.Contain)
            return
        }
        const top = root.mapToItem(_host.contentItem, 0, i * rowHeight).y
        let y = _host.contentY
        if (top < y)
            y = top
        else if (top + rowHeight > y + _host.height)
            y = top + rowHeight - _host.height
        _host.contentY = Math.max(0, Math.min(y, Math.max(0, _host.contentHeight - _host.height)))
    }

    function _keyOpen(open) {
        const row = _flat[currentIndex]
        if (!row)
            return
        if (row.hasChildren && row.expanded !== open) {
            _toggle(row)
            return
        }
        if (!open) {
            for (let j = currentIndex - 1; j >= 0; --j) {
                if (_flat[j].depth < row.depth) {
                    _setCurrent(j)
                    return
                }
            }
        }
    }

    Keys.onPressed: (event) => {
        const i = currentIndex
        const page = Math.max(1, Math.floor((_hosted ? _host.height : height) / rowHeight) - 1)
        switch (event.key) {
        case Qt.Key_Down: _setCurrent(i < 0 ? 0 : i + 1); break
        case Qt.Key_Up: _setCurrent(i < 0 ? 0 : i - 1); break
        case Qt.Key_PageDown: _setCurrent(i < 0 ? page : i + page); break
        case Qt.Key_PageUp: _setCurrent(i - page); break
        case Qt.Key_Home: _setCurrent(0); break
        case Qt.Key_End: _setCurrent(_flat.length - 1); break
        case Qt.Key_Right: _keyOpen(true); break
        case Qt.Key_Left: _keyOpen(false); break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (!event.isAutoRepeat && _flat[i])
                nodeClicked(_flat[i]._src)
            break
        default:
            return
        }
        event.accepted = true
    }

    ListView {
        id: _list
        objectName: "_list"
        anchors.fill: parent
        clip: true
        interactive: !root._hosted && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        displayMarginBeginning: root._hosted ? -HostView.hiddenBefore(root._host, root._hostTop) : 0
        displayMarginEnd: root._hosted ? -HostView.hiddenAfter(root._host, root._hostTop, height) : 0
        model: ListRows.positions(root._flat)

        delegate: Item {
            id: _row
            required property int index
            // Read by position, so nodeClicked hands back the host's map itself.
            readonly property var modelData: root._flat[index]
            objectName: "_row" + index
            width: ListView.view.width
            height: root.rowHeight

            Rectangle {
                objectName: "_bg"
                anchors.fill: parent
                radius: Theme.radiusSm
                color: _hover.hovered ? Theme.hover : "transparent"
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
            }

            Rectangle {
                objectName: "_focusRing"
                anchors.fill: parent
                z: 1
                visible: root.activeFocus && InputModality.keyboard && _row.index === root.currentIndex
                radius: Theme.radiusSm
                color: "transparent"
                border.width: 2
                border.color: Theme.primary
            }

            HoverHandler { id: _hover; objectName: "_hover" }

            MouseArea {
                objectName: "_click"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.nodeClicked(_row.modelData._src)
            }

            // Positioned by hand rather than by a layout: thousands of rows
            // are made at once when a large tree opens.
            Row {
                id: _cells
                anchors.fill: parent
                anchors.leftMargin: _row.modelData.depth * root.indentWidth + Theme.sp2
                anchors.rightMargin: Theme.sp2
                spacing: Theme.sp2

                Item {
                    objectName: "_caretCell"
                    width: 16
                    height: 16
                    anchors.verticalCenter: parent.verticalCenter

                    Icon {
                        objectName: "_caret"
                        anchors.centerIn: parent
                        visible: _row.modelData.hasChildren
                        name: _row.modelData.expanded ? Icons.caretDown : Icons.caretRight
                        size: 14
                        color: Theme.textSecondary
                    }

                    MouseArea {
                        objectName: "_caretClick"
                        anchors.fill: parent
                        enabled: _row.modelData.hasChildren
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._toggle(_row.modelData)
                    }
                }

                Icon {
                    id: _icon
                    objectName: "_icon"
                    visible: _row.modelData.icon !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    name: _row.modelData.icon
                    size: 16
                    color: _row.modelData.hasChildren ? Theme.warning : Theme.textSecondary
                }

                Text {
                    objectName: "_label"
                    width: Math.max(0, _cells.width - 16 - Theme.sp2 - (_icon.visible ? _icon.width + Theme.sp2 : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    text: _row.modelData.label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                }
            }
        }
    }
}
