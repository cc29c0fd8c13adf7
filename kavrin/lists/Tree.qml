pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "hostview.js" as HostView
import "treerows.js" as TreeRows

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
    // A host names what the tree holds; until then it says what it is.
    Accessible.name: "Tree"
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && _rowCount > 0) currentIndex = 0
    on_RowCountChanged: {
        if (currentIndex >= _rowCount)
            currentIndex = _rowCount - 1
        _reload()
    }
    Component.onCompleted: {
        _judgeHosted()
        _reload()
    }
    on_HostedChanged: if (_hosted) _list.contentY = 0

    property var _expanded: ({})
    // The top-level nodes with children and an id of their own, by id; made
    // once per model when a first node opens, so that opening a node of a
    // long list does not look at every node again.
    readonly property var _topIds: ({ of: model, table: null })
    // The open nodes, as nested spans of rows: an assignment or a toggle
    // costs the open part of the tree, not a row object per visible node. A
    // large open tree is walked as far as a first screen of rows, and
    // through as many rows of open blocks to foresee the count from (so a
    // node opened far down is walked, not foreseen as closed), and the rest
    // between frames (_walker), or at once where a later row or the exact
    // count is needed; the walk may stop inside a block. It reads the model
    // through _topIds: reading the model too would walk a new model twice,
    // once as the model changes and again as _topIds follows it.
    readonly property var _index: TreeRows.build(_topIds.of, _expanded, _topIds, _firstRows, _firstRows)
    readonly property int _firstRows: 300
    // Goes up when a walk ends, for what reads the count.
    property int _walks: 0
    // The number of rows laid out (foreseen while the walk goes on; the keys
    // read _allRows()); _rowAt(i) makes the row at i on demand.
    readonly property int _rowCount: (_walks, TreeRows.foreseen(_index))
    readonly property var _noRow: ({ label: "", icon: "", nodeId: "", depth: 0, hasChildren: false,
                                     expanded: false, _src: null, _parent: -1 })

    signal nodeClicked(var node)
    signal nodeToggled(string id, bool expanded)

    implicitWidth: 260
    implicitHeight: _rowCount * rowHeight

    // The host that scrolls this tree when it is shown whole.
    readonly property Item _host: (parent, HostView.hostFlickable(root))
    // Whether the tree is shown whole in that host. A tree shown whole that
    // gains rows is shorter than them for a moment, until its host's height
    // follows; taller than the host's view, it is judged again once that
    // has settled, so that its list never fills all of it in that moment
    // (it would make every row down to the place in sight).
    property bool _hosted: false
    onHeightChanged: _judgeHosted()
    on_HostChanged: _judgeHosted()
    onImplicitHeightChanged: {
        if (_hosted && _host !== null && height > _host.height && height < implicitHeight - 0.5)
            Qt.callLater(_judgeHosted)
        else
            _judgeHosted()
    }
    // Re-read when the host scrolls, resizes or lays out its content again.
    readonly property real _hostTop: _hosted ? (_host.contentY, _host.height, _host.contentHeight, y,
                                                HostView.topIn(root, _host)) : 0

    function _nodeId(node, index, parentId) {
        return TreeRows.nodeId(node, index, parentId)
    }

    // The row shown at `r`, made anew: label, icon, nodeId, depth,
    // hasChildren, expanded, the host's map in _src and the row of its
    // parent in _parent (-1 at the top). Null outside the rows.
    function _rowAt(r) {
        // A view asks while it makes its rows: the new count is told once
        // that is over.
        if (_index.walk !== null && r >= TreeRows.known(_index) && TreeRows.advance(_index, r, 0))
            Qt.callLater(_walked)
        return TreeRows.rowAt(_index, model, _expanded, r)
    }

    // The exact number of rows, the walk finished for it.
    function _allRows() {
        if (_index.walk !== null) {
            TreeRows.advance(_index, Infinity, 0)
            _walked()
        }
        return _index.rows
    }

    function _walked() {
        _walks += 1
    }

    Timer {
        id: _walker
        interval: 16
        repeat: true
        running: (root._walks, root._index.walk !== null)
        onTriggered: if (TreeRows.advance(root._index, Infinity, Date.now() + 4)) root._walked()
    }

    function _judgeHosted() {
        _hosted = _host !== null && height >= implicitHeight - 0.5
    }

    function _reload() {
        const y = _hosted ? 0 : Math.max(0, Math.min(_list.contentY, _rowCount * rowHeight - _list.height))
        HostView.reload(_list, _rowCount, y)
    }

    function setExpanded(id, state) {
        const next = Object.assign(Object.create(null), _expanded)
        next[String(id)] = state
        _expanded = next
    }

    function _setAll(value) {
        if (model === null || model === undefined)
            return
        const next = Object.assign(Object.create(null), _expanded)
        TreeRows.setAllIn(model, value, null, next)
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
        const n = _allRows()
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
        const row = _rowAt(currentIndex)
        if (!row)
            return
        if (row.hasChildren && row.expanded !== open) {
            _toggle(row)
            return
        }
        if (!open && row._parent >= 0)
            _setCurrent(row._parent)
    }

    // The row under the pointer, -1 for none; read again as the list
    // scrolls under a pointer at rest.
    HoverHandler { id: _hover; objectName: "_hover" }
    readonly property int _hoverRow: {
        if (!_hover.hovered)
            return -1
        const r = Math.floor((_hover.point.position.y + _list.contentY - _list.originY) / rowHeight)
        return r >= 0 && r < _rowCount ? r : -1
    }
    on_HoverRowChanged: if (_hoverRow >= 0) _fill.row = _hoverRow

    Keys.onPressed: (event) => {
        const i = currentIndex
        const page = Math.max(1, Math.floor((_hosted ? _host.height : height) / rowHeight) - 1)
        switch (event.key) {
        case Qt.Key_Down: _setCurrent(i < 0 ? 0 : i + 1); break
        case Qt.Key_Up: _setCurrent(i < 0 ? 0 : i - 1); break
        case Qt.Key_PageDown: _setCurrent(i < 0 ? page : i + page); break
        case Qt.Key_PageUp: _setCurrent(i - page); break
        case Qt.Key_Home: _setCurrent(0); break
        case Qt.Key_End: _setCurrent(_allRows() - 1); break
        case Qt.Key_Right: _keyOpen(true); break
        case Qt.Key_Left: _keyOpen(false); break
        case Qt.Key_Space:
        case Qt.Key_Return:
        case Qt.Key_Enter:
            if (!event.isAutoRepeat && i >= 0 && i < _allRows())
                nodeClicked(_rowAt(i)._src)
            break
        default:
            return
        }
        event.accepted = true
    }

    // Shown whole in a host, the list takes the rows outside the host's view
    // off its display margins, so that it makes only the rows in sight;
    // otherwise it scrolls itself. A change of the number of rows keeps the
    // place (HostView.reload).
    ListView {
        id: _list
        objectName: "_list"
        property bool _squashed: false
        anchors.fill: parent
        clip: true
        interactive: !root._hosted && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        displayMarginBeginning: root._hosted ? -HostView.hiddenBefore(root._host, root._hostTop) : 0
        displayMarginEnd: _squashed ? -height
                                    : root._hosted ? -HostView.hiddenAfter(root._host, root._hostTop, height) : 0
        model: 0

        // One hover fill, one keyboard ring and one click area for the
        // list, at the row under the pointer, the keyboard's row and the
        // rows: parts of each row would be made again with every row that
        // scrolls into sight. They lie among the rows, which lie at their
        // index times the row height from the list's origin (not always 0:
        // a list given a new model at a place lays its rows out from there).
        Rectangle {
            id: _fill
            objectName: "_bg"
            parent: _list.contentItem
            // The row last under the pointer, where the fill fades out.
            property int row: 0
            y: _list.originY + row * root.rowHeight
            z: -1
            width: _list.width
            height: root.rowHeight
            radius: Theme.radiusSm
            color: root._hoverRow >= 0 ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }

        Rectangle {
            objectName: "_focusRing"
            parent: _list.contentItem
            y: _list.originY + root.currentIndex * root.rowHeight
            z: 3
            width: _list.width
            height: root.rowHeight
            visible: root.activeFocus && InputModality.keyboard && root.currentIndex >= 0
                     && root.currentIndex < root._rowCount
            radius: Theme.radiusSm
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
        }

        // On the caret cell of a node with children a click opens or closes
        // the node, elsewhere it reports it.
        MouseArea {
            objectName: "_click"
            parent: _list.contentItem
            y: _list.originY
            z: 2
            width: _list.width
            height: root._rowCount * root.rowHeight
            cursorShape: Qt.PointingHandCursor
            onClicked: (mouse) => {
                const i = _list.indexAt(mouse.x, mouse.y + _list.originY)
                const row = i >= 0 ? root._rowAt(i) : null
                if (row === null)
                    return
                const x = mouse.x - (row.depth * root.indentWidth + Theme.sp2)
                if (row.hasChildren && x >= 0 && x < 16)
                    root._toggle(row)
                else
                    root.nodeClicked(row._src)
            }
        }

        // The caret of a node with children and the icon of a node that has
        // one, made for the rows that show them: most rows of a large tree
        // are leaves without an icon, and each part left out is an item and
        // its bindings less for every row that scrolls into sight. A row
        // handed another node keeps the parts it has made and hides those
        // the node lacks.
        Component {
            id: _caretPart
            Icon {
                required property Item row
                objectName: "_caret"
                // Centred in the caret's cell of 16 by 16 at the row's indent.
                x: row._indent + 1
                y: (row.height - 14) / 2
                visible: row._kids
                // No glyph to lay out in a leaf.
                name: !row._kids ? "" : row.modelData.expanded ? Icons.caretDown : Icons.caretRight
                size: 14
                color: Theme.textSecondary
            }
        }

        Component {
            id: _iconPart
            Icon {
                required property Item row
                objectName: "_icon"
                x: row._indent + 16 + Theme.sp2
                y: (row.height - 16) / 2
                visible: row._iconName !== ""
                name: row._iconName
                size: 16
                color: row._kids ? Theme.warning : Theme.textSecondary
            }
        }

        delegate: Item {
            id: _row
            required property int index
            // Read by position, so nodeClicked hands back the host's map
            // itself; a row past a shrunk tree's end reads as empty until
            // the view lets it go.
            readonly property var modelData: root._rowAt(index) || root._noRow
            // What several parts read, as values that tell of a change only
            // when there is one: a row that scrolls into sight with the same
            // depth, kind and icon as before runs no binding that reads them.
            // The caret's cell starts at the indent; the icon, then the
            // label, follow it.
            readonly property real _indent: modelData.depth * root.indentWidth + Theme.sp2
            readonly property bool _kids: modelData.hasChildren
            readonly property string _iconName: modelData.icon
            property Item _caret: null
            property Item _icon: null
            objectName: "_row" + index
            width: ListView.view.width
            height: root.rowHeight
            // Told at creation too, for a row made with a node that has them.
            on_KidsChanged: if (_kids && _caret === null) _caret = _caretPart.createObject(_row, { row: _row })
            on_IconNameChanged: if (_iconName !== "" && _icon === null) _icon = _iconPart.createObject(_row, { row: _row })

            // Placed by hand rather than by anchors or a positioner: every
            // row that scrolls into sight makes its parts.
            Text {
                objectName: "_label"
                x: _row._indent + 16 + Theme.sp2 + (_row._iconName !== "" ? 16 + Theme.sp2 : 0)
                width: Math.max(0, _row.width - Theme.sp2 - x)
                height: _row.height
                verticalAlignment: Text.AlignVCenter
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
