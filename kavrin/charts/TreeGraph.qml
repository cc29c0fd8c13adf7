pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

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
