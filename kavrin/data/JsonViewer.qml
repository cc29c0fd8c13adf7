pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows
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
    // The rows in order, as plain maps: a list model of them would copy
    // every row before the first frame.
    property var _rows: []
    readonly property var _noRow: ({ key: "", valueStr: "", typeStr: "", depth: 0, path: "", count: 0,
                                     isCollapsed: false, isCloser: false })

    implicitWidth: 400
    implicitHeight: _rows.length * 22 + 2

    readonly property Item _host: (parent, HostView.hostFlickable(root))
    // Re-read when the host scrolls, resizes or lays out its content again.
    readonly property real _hostTop: _host ? (_host.contentY, _host.height, _host.contentHeight, y,
                                              HostView.topIn(root, _host)) : 0

    // The keyboard's row: Up, Down, PageUp, PageDown, Home and End move it,
    // Right and Left open and close a container or step in and out, Space
    // and Return fold it; it is kept in the host's sight.
    property int _cursor: -1
    on_RowsChanged: if (_cursor >= _rows.length) _cursor = _rows.length - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _rows.length > 0) _cursor = 0
    readonly property var _cursorRow: _cursor >= 0 && _cursor < _rows.length ? _rows[_cursor] : null

    activeFocusOnTab: true
    Accessible.role: Accessible.Tree
    Accessible.name: _cursorRow === null ? "JSON" : _rowName(_cursorRow)
    Accessible.description: _cursorRow === null ? "" : _cursorRow.typeStr
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = _rows.length
        const isBox = i => _rows[i].typeStr === "object" || _rows[i].typeStr === "array"
        let to = CursorKeys.step(event, _cursor, n, 10, false)
        if (to < 0)
            to = CursorKeys.treeStep(event, _cursor, n, i => _rows[i].depth,
                                     i => isBox(i) ? !_rows[i].isCollapsed : null, i => _toggle(_rows[i].path))
        if (to < 0 && _cursor >= 0 && _cursor < n && isBox(_cursor) && KeyActions.activates(event)) {
            _toggle(_rows[_cursor].path)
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

    onValueChanged: _rebuild()
    Component.onCompleted: _rebuild()

    // A path segment with "~" and "/" escaped, so that a member named "a/b"
    // and a member b inside a member a have different paths.
    function _segment(key) {
        return String(key).split("~").join("~0").split("/").join("~1")
    }

    function _primitive(v) {
        if (v === null)
            return { text: "null", type: "null" }
        const t = typeof v
        if (t === "undefined" || t === "function")
            return { text: "undefined", type: "undefined" }
        if (t === "number" || t === "boolean" || t === "string")
            return { text: JSON.stringify(v), type: t }
        const s = JSON.stringify(v)
        return { text: s === undefined ? "undefined" : s, type: t }
    }

    // Appends the rows of one value. `open` holds the containers on the way
    // from the root to this value: one of them met again is a cycle, shown as
    // one row and not walked.
    function _flatten(out, v, key, depth, path, open) {
        const isArray = Array.isArray(v)
        const isObject = !isArray && typeof v === "object" && v !== null
        if (!isArray && !isObject) {
            const p = root._primitive(v)
            out.push({ key: key, valueStr: p.text, typeStr: p.type, depth: depth, path: path,
                       count: 0, isCollapsed: false, isCloser: false })
            return
        }
        if (open.indexOf(v) >= 0) {
            out.push({ key: key, valueStr: "[Circular]", typeStr: "circular", depth: depth, path: path,
                       count: 0, isCollapsed: false, isCloser: false })
            return
        }
        const keys = isArray ? null : Object.keys(v)
        const count = isArray ? v.length : keys.length
        const collapsed = root._collapsed[path] === true
        out.push({ key: key, valueStr: isArray ? "[" : "{", typeStr: isArray ? "array" : "object",
                   depth: depth, path: path, count: count, isCollapsed: collapsed, isCloser: false })
        if (collapsed)
            return
        open.push(v)
        if (isArray) {
            for (let i = 0; i < v.length; ++i)
                root._flatten(out, v[i], "", depth + 1, path + "/" + i, open)
        } else {
            for (let k = 0; k < keys.length; ++k)
                root._flatten(out, v[keys[k]], keys[k], depth + 1, path + "/" + root._segment(keys[k]), open)
        }
        open.pop()
        out.push({ key: "", valueStr: isArray ? "]" : "}", typeStr: "close", depth: depth,
                   path: path + "__close", count: 0, isCollapsed: false, isCloser: true })
    }

    function _rebuild() {
        const out = []
        root._flatten(out, root.value, "", 0, "root", [])
        root._rows = out
    }

    function _toggle(path) {
        const copy = Object.assign({}, root._collapsed)
        if (copy[path] === true)
            delete copy[path]
        else
            copy[path] = true
        root._collapsed = copy
        root._rebuild()
    }

    // A row as assistive technology reads it: the key, then the value, a
    // container's kind and size, or the end of a container.
    function _rowName(row) {
        if (row.isCloser)
            return "End of " + (row.valueStr === "]" ? "array" : "object")
        const box = row.typeStr === "object" || row.typeStr === "array"
        return (row.key !== "" ? row.key + ": " : "")
            + (box ? row.typeStr + ", " + row.count + (row.count === 1 ? " item" : " items") : row.valueStr)
    }

    function _typeColor(typeStr) {
        switch (typeStr) {
        case "string": return "#a6e3a1"
        case "number": return "#fab387"
        case "boolean": return "#89b4fa"
        case "null": return "#6c7086"
        case "object":
        case "array": return Theme.textSecondary
        default: return Theme.textPrimary
        }
    }

    function _valueText(row) {
        if (row.isCollapsed && (row.typeStr === "object" || row.typeStr === "array"))
            return row.valueStr + " \u2026" + (row.typeStr === "array" ? "]" : "}")
                + " // " + row.count + " item" + (row.count === 1 ? "" : "s")
        return row.valueStr
    }

    // The rows as a model-like object: `count` and `get(i)`.
    QtObject {
        id: _model
        objectName: "_model"
        readonly property int count: root._rows.length
        function get(i) { return root._rows[i] }
    }

    ListView {
        id: _list
        objectName: "_list"
        anchors.fill: parent
        model: ListRows.positions(root._rows)
        clip: true
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        displayMarginBeginning: -HostView.hiddenBefore(root._host, root._hostTop)
        displayMarginEnd: -HostView.hiddenAfter(root._host, root._hostTop, height)

        delegate: Item {
            id: _row
            required property int index
            // A row of the previous rows may read once past the new end
            // before it goes.
            readonly property var _data: root._rows[index] || root._noRow
            readonly property string key: _data.key
            readonly property string valueStr: _data.valueStr
            readonly property string typeStr: _data.typeStr
            readonly property int depth: _data.depth
            readonly property string path: _data.path
            readonly property int count: _data.count
            readonly property bool isCollapsed: _data.isCollapsed
            readonly property bool isCloser: _data.isCloser
            readonly property bool _opener: typeStr === "object" || typeStr === "array"
            objectName: "_row" + index
            width: _list.width
            height: 22

            Rectangle {
                objectName: "_cursorMark"
                anchors.fill: parent
                visible: _row.index === root._cursor && root.activeFocus && InputModality.keyboard
                color: "transparent"
                border.width: 1
                border.color: Theme.primary
            }

            Row {
                objectName: "_cells"
                x: _row.depth * root.indentSize
                y: 3
                spacing: 4

                Item {
                    objectName: "_triangle"
                    visible: _row._opener
                    width: 14
                    height: 16
                    Text {
                        objectName: "_triangleText"
                        anchors.centerIn: parent
                        text: _row.isCollapsed ? "\u25B6" : "\u25BC"
                        color: Theme.textSecondary
                        font.pixelSize: 9
                    }
                    MouseArea {
                        objectName: "_toggleArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            root._cursor = _row.index
                            root._toggle(_row.path)
                        }
                    }
                }
                Item {
                    objectName: "_gap"
                    visible: !_row._opener
                    width: 14
                    height: 1
                }
                Text {
                    objectName: "_key"
                    visible: _row.key !== "" && !_row.isCloser
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\"" + _row.key + "\": "
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: root.fontSize
                    color: "#cba6f7"
                }
                Text {
                    objectName: "_value"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root._valueText(_row)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: root.fontSize
                    color: root._typeColor(_row.typeStr)
                }
            }
        }
    }
}
