pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// A nested tree as indented rows, one per visible node, each child with an
// L-shaped connector from its parent's column. Expansion is a flag on the
// host's own node maps, flipped on click; every click on a row is reported
// with its node.
Item {
    id: root

    property var treeModel: []
    property int indentSize: 20
    property color connectorColor: Theme.border
    property int nodeHeight: 36
    readonly property var flatNodes: _flattenVisible(treeModel || [], 0, [])

    signal nodeClicked(var node)

    implicitWidth: 320
    implicitHeight: flatNodes.length * nodeHeight

    function _hasChildren(node) {
        return !!node && !!node.children && node.children.length > 0
    }

    // Depth first, only into expanded nodes. `path` holds the nodes above the
    // current one: a node that is its own ancestor is skipped there, so a
    // cyclic tree ends instead of hanging.
    function _flattenVisible(nodes, depth, result, path) {
        const above = path || []
        for (let k = 0; k < nodes.length; ++k) {
            const node = nodes[k]
            if (above.indexOf(node) >= 0)
                continue
            const kids = _hasChildren(node)
            const open = kids && !!node._expanded
            result.push({ node: node, depth: depth, hasChildren: kids, expanded: !!(node && node._expanded) })
            if (open) {
                above.push(node)
                _flattenVisible(node.children, depth + 1, result, above)
                above.pop()
            }
        }
        return result
    }

    function _click(row) {
        if (row.hasChildren) {
            row.node._expanded = !row.node._expanded
            treeModel = (treeModel || []).slice()
        }
        nodeClicked(row.node)
    }

    // The keyboard's row: Up and Down move it, Home and End to the first and
    // last row, Right opens a closed node or steps into an open one, Left
    // closes an open node or steps out to its parent, and Space or Return
    // act as a click on the row does.
    property int _kbRow: 0
    readonly property var _kbEntry: flatNodes.length > 0 ? flatNodes[Math.min(_kbRow, flatNodes.length - 1)] : null
    function _setOpen(row, open) {
        row.node._expanded = open
        treeModel = (treeModel || []).slice()
    }
    function _key(event) {
        const n = flatNodes.length
        if (n === 0)
            return
        let i = Math.min(_kbRow, n - 1)
        const row = flatNodes[i]
        if (KeyActions.activates(event)) {
            _click(row)
            return
        }
        const k = event.key
        if (k === Qt.Key_Up)
            i -= 1
        else if (k === Qt.Key_Down)
            i += 1
        else if (k === Qt.Key_Home)
            i = 0
        else if (k === Qt.Key_End)
            i = n - 1
        else if (k === Qt.Key_Right) {
            if (row.hasChildren && !row.expanded) {
                event.accepted = true
                _setOpen(row, true)
                return
            }
            if (row.hasChildren)
                i += 1
        } else if (k === Qt.Key_Left) {
            if (row.hasChildren && row.expanded) {
                event.accepted = true
                _setOpen(row, false)
                return
            }
            let p = i - 1
            while (p >= 0 && flatNodes[p].depth >= row.depth)
                --p
            if (p >= 0)
                i = p
        } else
            return
        event.accepted = true
        _kbRow = Math.max(0, Math.min(n - 1, i))
    }
    readonly property string _kbText: {
        const e = _kbEntry
        if (!e || !e.node)
            return ""
        let t = e.node.label !== undefined && e.node.label !== null ? String(e.node.label) : ""
        if (e.node.value !== undefined && e.node.value !== null)
            t += ": " + NumberFormat.plain(e.node.value)
        if (e.hasChildren)
            t += e.expanded ? ", open" : ", closed"
        return t
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Tree
    Accessible.name: "Tree graph"
    Accessible.description: _kbText
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
    }

    // Rows placed by index rather than by a Column, so a row is where it
    // belongs as soon as it exists, before any layout pass.
    Item {
        width: root.width
        Repeater {
            model: root.flatNodes
            delegate: Item {
                id: rowItem
                required property int index
                // Read from the array itself: a model's element would be a
                // copy, and the click must flip the host's own node map.
                readonly property var modelData: root.flatNodes[index] || ({ node: null, depth: 0, hasChildren: false, expanded: false })
                readonly property int depth: modelData.depth
                readonly property real indent: depth * root.indentSize

                objectName: "_row" + index
                y: index * root.nodeHeight
                width: root.width
                height: root.nodeHeight

                Rectangle {
                    objectName: "_connectorV"
                    visible: rowItem.depth > 0
                    x: (rowItem.depth - 1) * root.indentSize + 10
                    width: 1
                    height: root.nodeHeight / 2
                    color: root.connectorColor
                }
                Rectangle {
                    objectName: "_connectorH"
                    visible: rowItem.depth > 0
                    x: (rowItem.depth - 1) * root.indentSize + 10
                    y: root.nodeHeight / 2
                    width: root.indentSize - 4
                    height: 1
                    color: root.connectorColor
                }
                Rectangle {
                    objectName: "_tint"
                    anchors.fill: parent
                    color: area.containsMouse ? Theme.hover : "transparent"
                    Behavior on color {
                        ColorAnimation { duration: 100 }
                    }
                }
                // The keyboard's row, while the keys are here.
                Rectangle {
                    objectName: "_kbMark"
                    anchors.fill: parent
                    anchors.margins: 1
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.primary
                    radius: Theme.radiusSm
                    visible: root.activeFocus && InputModality.keyboard && rowItem.index === Math.min(root._kbRow, root.flatNodes.length - 1)
                }
                Rectangle {
                    objectName: "_box"
                    visible: rowItem.modelData.hasChildren
                    x: rowItem.indent
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 4
                    color: Theme.surfaceVariant
                    border.width: 1
                    border.color: Theme.border
                    Text {
                        objectName: "_sign"
                        anchors.centerIn: parent
                        text: rowItem.modelData.expanded ? "\u2212" : "+"
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: 12
                    }
                }
                Text {
                    objectName: "_label"
                    x: rowItem.indent + (rowItem.modelData.hasChildren ? 22 : 4)
                    anchors.verticalCenter: parent.verticalCenter
                    text: (rowItem.modelData.node && rowItem.modelData.node.label) ? String(rowItem.modelData.node.label) : ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: rowItem.modelData.hasChildren ? Theme.weightMedium : Font.Normal
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._click(rowItem.modelData)
                }
            }
        }
    }
}
