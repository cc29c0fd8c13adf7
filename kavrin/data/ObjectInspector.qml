pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "cursorkeys.js" as CursorKeys
import "keyactions.js" as KeyActions

// An expandable tree of one script value: a row per visible node with a
// chevron on objects and arrays, the key and a one-line preview coloured by
// the value's kind. A click opens or closes a node. Nodes are named by depth
// and label, so same-named nodes at one depth open together and stay open
// across new values. It neither scrolls nor clips: it grows with its rows.
Item {
    id: root

    property var inspectData: ({})
    property string rootLabel: "Object"
    property int rowHeight: 26
    property int indentSize: 16

    property var _rows: []
    // Node key to open flag; entries are negated, never removed.
    property var _expanded: ({})

    implicitWidth: 320
    implicitHeight: _rows.length * rowHeight

    // The keyboard's row: Up, Down, PageUp, PageDown, Home and End move it,
    // Right and Left open and close a node or step in and out, Space and
    // Return open or close it as a click does; it is kept in the host's
    // sight.
    property int _cursor: -1
    on_RowsChanged: if (_cursor >= _rows.length) _cursor = _rows.length - 1
    onActiveFocusChanged: if (activeFocus && _cursor < 0 && _rows.length > 0) _cursor = 0
    readonly property var _cursorRow: _cursor >= 0 && _cursor < _rows.length ? _rows[_cursor] : null

    activeFocusOnTab: true
    Accessible.role: Accessible.Tree
    Accessible.name: _cursorRow === null ? rootLabel : _cursorRow.key + ": " + _preview(_cursorRow)
    Accessible.description: _cursorRow === null ? "" : _cursorRow.type + (_cursorRow.expandable ? (_cursorRow.expanded ? ", open" : ", closed") : "")
    Accessible.focusable: true
    Keys.onPressed: event => {
        const n = _rows.length
        let to = CursorKeys.step(event, _cursor, n, 10, false)
        if (to < 0)
            to = CursorKeys.treeStep(event, _cursor, n, i => _rows[i].depth,
                                     i => _rows[i].expandable ? _rows[i].expanded : null, i => _toggle(_rows[i]))
        if (to < 0 && _cursorRow !== null && _cursorRow.expandable && KeyActions.activates(event)) {
            _toggle(_cursorRow)
            to = _cursor
        }
        if (to < 0)
            return
        _cursor = to
        CursorKeys.reveal(root, to * rowHeight, rowHeight)
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
    }

    onInspectDataChanged: _buildFlat()
    Component.onCompleted: _buildFlat()

    function _type(v) {
        if (v === null)
            return "null"
        if (Array.isArray(v))
            return "array"
        return typeof v
    }

    function _flattenNode(out, key, val, depth) {
        const type = root._type(val)
        const nodeKey = String(depth) + ":" + key
        const expandable = type === "object" || type === "array"
        const expanded = root._expanded[nodeKey] === true
        out.push({ key: key, val: val, depth: depth, type: type, expandable: expandable,
                   expanded: expanded, nodeKey: nodeKey })
        if (!expandable || !expanded)
            return
        if (type === "array") {
            for (let i = 0; i < val.length; ++i)
                root._flattenNode(out, "[" + i + "]", val[i], depth + 1)
        } else {
            const keys = Object.keys(val)
            for (let k = 0; k < keys.length; ++k)
                root._flattenNode(out, keys[k], val[keys[k]], depth + 1)
        }
    }

    function _buildFlat() {
        const out = []
        root._flattenNode(out, root.rootLabel, root.inspectData, 0)
        root._rows = out
    }

    function _toggle(row) {
        if (!row.expandable)
            return
        const copy = Object.assign({}, root._expanded)
        copy[row.nodeKey] = !(copy[row.nodeKey] === true)
        root._expanded = copy
        root._buildFlat()
    }

    function _preview(row) {
        const v = row.val
        switch (row.type) {
        case "null": return "null"
        case "string": return "\"" + v.slice(0, 30) + (v.length > 30 ? "\u2026" : "") + "\""
        case "number": return String(v)
        case "boolean": return v ? "true" : "false"
        case "array": return "Array(" + v.length + ")"
        case "object": return "Object {" + Object.keys(v).join(", ").slice(0, 30) + "}"
        default: return ""
        }
    }

    function _valueColor(type) {
        switch (type) {
        case "null": return Theme.textDisabled
        case "string": return Theme.success
        case "number": return Theme.info
        case "boolean": return Theme.warning
        default: return Theme.textSecondary
        }
    }

    Column {
        id: _oiCol
        objectName: "_oiCol"
        width: root.width
        spacing: 0

        Repeater {
            id: _oiRepeater
            objectName: "_oiRepeater"
            model: root._rows.length
            // A count, each row reading its record from _rows itself: a model
            // entry would be a converted copy, with the keys of an object
            // value sorted.
            delegate: Rectangle {
                id: _oiRow
                required property int index
                readonly property var modelData: root._rows[index] || ({})
                objectName: "_oiRow" + index
                width: root.width
                height: root.rowHeight
                color: _oiH.hovered ? Theme.panel : (index % 2 === 0 ? Theme.surface : "transparent")
                border.width: index === root._cursor && root.activeFocus && InputModality.keyboard ? 1 : 0
                border.color: Theme.primary
                Behavior on color {
                    ColorAnimation { duration: 60 }
                }

                HoverHandler {
                    id: _oiH
                    objectName: "_oiH"
                }

                Row {
                    objectName: "_content"
                    anchors.left: parent.left
                    anchors.leftMargin: _oiRow.modelData.depth * root.indentSize + 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Icon {
                        objectName: "_chevron"
                        visible: _oiRow.modelData.expandable
                        width: 12
                        name: _oiRow.modelData.expanded ? Icons.caretDown : Icons.caretRight
                        color: Theme.textDisabled
                        size: 12
                    }
                    Item {
                        objectName: "_spacer"
                        visible: !_oiRow.modelData.expandable
                        width: 12
                        height: 1
                    }
                    Text {
                        objectName: "_key"
                        text: _oiRow.modelData.key
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: _oiRow.modelData.expandable ? Theme.primaryText : Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Font.Medium
                    }
                    Text {
                        objectName: "_sep"
                        text: ":"
                        color: Theme.textDisabled
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                    Text {
                        objectName: "_value"
                        text: root._preview(_oiRow.modelData)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: root._valueColor(_oiRow.modelData.type)
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                }

                MouseArea {
                    objectName: "_toggleArea"
                    anchors.fill: parent
                    onClicked: {
                        root._cursor = _oiRow.index
                        root._toggle(_oiRow.modelData)
                    }
                }
            }
        }
    }
}
