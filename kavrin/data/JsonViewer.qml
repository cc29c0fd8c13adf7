pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "hostview.js" as HostView
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// A read-only view of one JSON-like value as indented rows in the layout of
// pretty-printed JSON, with a triangle on every object and array that folds it
// into a one-line summary. It parses nothing and reports nothing; it does not
// scroll either: it reports the height of all its rows and leaves scrolling to
// the host, and makes only the rows that lie in the host's view.
Item {
    id: root

    property var value: null
    property int indentSize: 16
    // Kept for hosts that set it; every container starts expanded.
    property bool expanded: true
    property real fontSize: Theme.textSm

    // Collapsed containers by path; replaced, never edited in place.
    property var _collapsed: ({})
    // The rows, indexed natively: a new value is walked once (a large one
    // past its first screen between frames), a fold or an opening changes
    // that container's rows only, and a row record is made only for a row
    // in sight (_rowAt). Also the rows as a model-like object: `count` and
    // `get(i)`.
    KavrinJsonRows {
        id: _rows
        objectName: "_model"
        value: root.value
        collapsed: root._collapsed
    }
    // The rows laid out; the keys read the exact count, which finishes the
    // walk.
    readonly property int _rowCount: _rows.layoutCount

    implicitWidth: 400
    implicitHeight: _rowCount * 22 + 2

    readonly property Item _host: (parent, HostView.hostFlickable(root))
    // Re-read when the host scrolls, resizes or lays out its content again.
    readonly property real _hostTop: _host ? (_host.contentY, _host.height, _host.contentHeight, y,
                                              HostView.topIn(root, _host)) : 0

    // The keyboard's row: Up, Down, PageUp, PageDown, Home and End move it,
    // Right and Left open and close a container or step in and out, Space
    // and Return fold it; it is kept in the host's sight.
    property int _cursor: -1
    on_RowCountChanged: {
        if (_cursor >= _rowCount)
            _cursor = _rowCount - 1
        HostView.reload(_list, _rowCount, 0)
    }
    Component.onCompleted: HostView.reload(_list, _rowCount, 0)
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _rowCount > 0) _cursor = 0
    readonly property var _cursorRow: _cursor >= 0 && _cursor < _rowCount ? _rowAt(_cursor) : null

    activeFocusOnTab: true
    Accessible.role: Accessible.Tree
    Accessible.name: _cursorRow === null ? "JSON" : _rows.spokenAt(_cursor)
    Accessible.description: _cursorRow === null ? "" : _cursorRow.typeStr
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = _rows.count
        const isBox = row => row.typeStr === "object" || row.typeStr === "array"
        const row = _cursor >= 0 && _cursor < n ? _rowAt(_cursor) : null
        let to = CursorKeys.step(event, _cursor, n, 10, false)
        const bare = (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) === 0
        if (to < 0 && bare && event.key === Qt.Key_Left && row !== null && !(isBox(row) && !row.isCollapsed)) {
            // Out to the container, which the row knows: no walk back over
            // its siblings, however many there are.
            event.accepted = true
            to = row.parentRow >= 0 ? row.parentRow : _cursor
        }
        if (to < 0)
            to = CursorKeys.treeStep(event, _cursor, n, i => _rowAt(i).depth,
                                     i => { const r = _rowAt(i); return isBox(r) ? !r.isCollapsed : null },
                                     i => _toggle(_rowAt(i).path))
        if (to < 0 && row !== null && isBox(row) && KeyActions.activates(event)) {
            _toggle(row.path)
            to = _cursor
        }
        if (to < 0)
            return
        _cursor = to
        CursorKeys.reveal(root, to * 22, 22)
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
    }

    // The row shown at `r`, made anew, in the fields the rows have always
    // had (key, valueStr, typeStr, depth, path, count, isCollapsed,
    // isCloser) and the row of its container in parentRow (-1 for none).
    // Null outside the rows.
    function _rowAt(r) {
        // The revision, read so that bindings over rows read them again
        // after any change of the rows.
        return _rows.revision >= 0 ? _rows.rowAt(r) : null
    }

    function _toggle(path) {
        const copy = Object.assign({}, root._collapsed)
        if (copy[path] === true)
            delete copy[path]
        else
            copy[path] = true
        root._collapsed = copy
        _rows.setCollapsed(path, copy[path] === true)
    }

    // The colour of each kind of row, by KavrinJsonRows.Line: plain, then
    // string, number, boolean, null, open and folded container. The state
    // colours as small text, which read on the page and every fill of the
    // mode (the state colours themselves only just reach 4.5:1 there).
    readonly property var _tones: [Theme.textPrimary, Theme.successText, Theme.warningText, Theme.infoText,
                                   Theme.textSecondary, Theme.textSecondary, Theme.textSecondary]
    // One font for the rows' texts: a binding each rather than one per part.
    readonly property font _font: Qt.font({ family: Theme.fontFamilyMono, pixelSize: root.fontSize })

    // The list takes the rows outside the host's view off its display
    // margins, so that it makes only the rows in sight; a change of the
    // number of rows keeps that (HostView.reload).
    ListView {
        id: _list
        objectName: "_list"
        property bool _squashed: false
        anchors.fill: parent
        model: 0
        clip: true
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        displayMarginBeginning: -HostView.hiddenBefore(root._host, root._hostTop)
        displayMarginEnd: _squashed ? -height : -HostView.hiddenAfter(root._host, root._hostTop, height)

        // The keyboard's row, one mark for the list rather than one in each
        // row.
        Rectangle {
            objectName: "_cursorMark"
            y: root._cursor * 22
            z: 1
            width: _list.width
            height: 22
            visible: root._cursor >= 0 && root.activeFocus && InputModality.keyboard
            color: "transparent"
            border.width: 1
            border.color: Theme.primary
        }

        // One click area for the list's triangles (14 by 16 px at the start
        // of each container's cells) rather than one in every row; the rows
        // lie at their index times 22 px from the list's origin.
        MouseArea {
            objectName: "_toggleArea"
            parent: _list.contentItem
            y: _list.originY
            z: 2
            width: _list.width
            height: root._rowCount * 22
            hoverEnabled: true
            function triangleAt(x, y) {
                const i = _list.indexAt(x, y + _list.originY)
                const item = i >= 0 ? _list.itemAtIndex(i) : null
                if (item === null || !item.opener)
                    return -1
                const p = mapToItem(item, x, y)
                const dx = p.x - item.depth * root.indentSize
                return dx >= 0 && dx < 14 && p.y >= 3 && p.y < 19 ? i : -1
            }
            onPositionChanged: (mouse) => cursorShape = triangleAt(mouse.x, mouse.y) >= 0 ? Qt.PointingHandCursor
                                                                                            : Qt.ArrowCursor
            onClicked: (mouse) => {
                const i = triangleAt(mouse.x, mouse.y)
                if (i < 0)
                    return
                root._cursor = i
                root._toggle(root._rowAt(i).path)
            }
        }

        // The triangle of a container's row, made for the rows that show
        // one: most rows are members and closers without one. A row handed
        // another line keeps it and hides it when the line has none.
        Component {
            id: _trianglePart
            Icon {
                required property KavrinJsonLine row
                objectName: "_triangleIcon"
                // The triangle's place (14 px and a gap of 4) before the key.
                x: row.depth * root.indentSize + 1
                y: 5
                visible: row.opener
                // No glyph to lay out in the rows without one.
                name: !row.opener ? "" : row.kind === 6 ? Icons.caretRight : Icons.caretDown
                color: Theme.textSecondary
                size: 12
                weight: Icon.Weight.Fill
            }
        }

        // One item draws the row's key and value, read from the rows'
        // index by the row itself: every row that scrolls into sight is
        // made or handed another line.
        delegate: KavrinJsonLine {
            id: _row
            required property int index
            property Item _triangle: null
            objectName: "_row" + index
            // No wider than its texts, its picture costing its size; in
            // steps of 64 px, so that a row handed another line mostly keeps
            // the picture it has.
            width: Math.min(Math.ceil(implicitWidth / 64) * 64, _list.width)
            height: 22
            rows: _rows
            row: index
            indent: root.indentSize
            font: root._font
            keyColor: Theme.primaryText
            tones: root._tones
            // Told at creation too: the row reads its line as it completes.
            onOpenerChanged: if (opener && _triangle === null) _triangle = _trianglePart.createObject(_row, { row: _row })
        }
    }
}
