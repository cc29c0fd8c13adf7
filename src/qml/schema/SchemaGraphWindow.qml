pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "schemagraph.js" as SchemaGraph

// The foreign-key graph of one schema of one connection: a node per table,
// an edge per ordered pair of tables joined by a key of that schema. Above
// 150 tables it refuses to draw and offers the related ones where they fit.
// Layout, panning and zoom are the library graph's.
Window {
    id: root

    property string connectionName: ""
    property string schemaName: ""
    property var _nodes: []
    property var _edges: []
    property int _tableCount: 0
    property int _relatedCount: 0
    property bool _relatedOnly: false
    property bool _tooMany: false
    readonly property int _maxNodes: 150
    readonly property Timer _tooltipTimer: _hideTimer

    title: SchemaGraph.title(schemaName)
    width: 1000
    height: 680
    minimumWidth: 640
    minimumHeight: 440
    color: Theme.background
    flags: Qt.Window | Qt.WindowCloseButtonHint | Qt.WindowMinMaxButtonsHint
    transientParent: null
    Component.onCompleted: transientParent = null

    function openFor(connection, schema) {
        connectionName = connection === undefined || connection === null ? "" : String(connection)
        schemaName = schema === undefined || schema === null ? "" : String(schema)
        _relatedOnly = false
        _graph.resetView()
        _buildGraph()
        show()
        raise()
        requestActivate()
    }

    // Node colours are copied from the theme now; they follow a theme change
    // at the next build.
    function _buildGraph() {
        _nodes = []
        _edges = []
        _tableCount = 0
        _relatedCount = 0
        _tooMany = false
        if (connectionName === "" || schemaName === "")
            return
        const conn = connectionName
        const g = SchemaGraph.build(ConnectionManager.schemas(conn), () => DatabaseInspector.foreignKeys(conn),
                                    schemaName, _relatedOnly, _maxNodes,
                                    { related: Qt.color(Theme.primary), unrelated: Qt.color(Theme.textDisabled) })
        _tableCount = g.tableCount
        _relatedCount = g.relatedCount
        _tooMany = g.tooMany
        _edges = g.edges
        _nodes = g.nodes
        _fitPending = true
    }

    // Zoom and pan that show every node with its label inside the view,
    // never magnified past its own size: the graph's layout may spread past
    // the view's edges, and a bare reset only puts the view back at zero.
    property bool _fitPending: false
    function fitView() {
        const g = _graph
        const pos = g.nodePos
        if (!pos || pos.length === 0 || g.width <= 0 || g.height <= 0)
            return
        let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity
        for (let i = 0; i < pos.length; ++i) {
            x0 = Math.min(x0, pos[i].x)
            x1 = Math.max(x1, pos[i].x)
            y0 = Math.min(y0, pos[i].y)
            y1 = Math.max(y1, pos[i].y)
        }
        // Room for a node's disc and its label beside and below it.
        const mx = g.nodeRadius + 72
        const my = g.nodeRadius + 28
        const zx = (g.width - 2 * mx) / Math.max(1, x1 - x0)
        const zy = (g.height - 2 * my) / Math.max(1, y1 - y0)
        const zoom = Math.max(g.minZoom, Math.min(1, zx, zy))
        g.zoom = zoom
        g.panX = g.width / 2 - (x0 + x1) / 2 * zoom
        g.panY = g.height / 2 - (y0 + y1) / 2 * zoom
    }
    // The first layout is fitted once the graph has settled.
    property Connections _settle: Connections {
        target: _graph
        function on_RunningChanged() {
            if (!_graph._running && root._fitPending) {
                root._fitPending = false
                root.fitView()
            }
        }
    }

    function _showRelated() {
        _relatedOnly = true
        _buildGraph()
    }

    function _showAll() {
        _relatedOnly = false
        _buildGraph()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "_header"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 12
                Icon {
                    name: Icons.graph
                    size: 16
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "_schemaLabel"
                    text: root.schemaName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }
                Text {
                    objectName: "_connLabel"
                    text: root.connectionName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 16
                    color: Theme.border
                }
                Row {
                    objectName: "_legend"
                    visible: root._nodes.length > 0
                    spacing: 16
                    Row {
                        spacing: 6
                        Rectangle { width: 10; height: 10; radius: 5; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: "Connected"
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                    Row {
                        spacing: 6
                        Rectangle { width: 10; height: 10; radius: 5; color: Theme.textDisabled; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: "No relations"
                            textFormat: Text.PlainText
                            color: Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "_counts"
                    visible: root._nodes.length > 0
                    text: SchemaGraph.countsText(root._nodes.length, root._edges.length)
                    textFormat: Text.PlainText
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Rectangle {
                    visible: root._nodes.length > 0
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 16
                    color: Theme.border
                }
                Button {
                    objectName: "_zoomOut"
                    // Named for screen readers; an icon-only button does not draw it.
                    text: "Zoom out"
                    visible: root._nodes.length > 0
                    iconName: Icons.magnifyingGlassMinus
                    iconOnly: true
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    onClicked: _graph.zoomBy(1 / 1.25)
                }
                Button {
                    objectName: "_zoomIn"
                    text: "Zoom in"
                    visible: root._nodes.length > 0
                    iconName: Icons.magnifyingGlassPlus
                    iconOnly: true
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    onClicked: _graph.zoomBy(1.25)
                }
                Button {
                    objectName: "_fit"
                    visible: root._nodes.length > 0
                    text: "Fit"
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    onClicked: root.fitView()
                }
                Button {
                    objectName: "_refresh"
                    text: "Refresh"
                    iconName: Icons.arrowClockwise
                    size: Button.Size.Sm
                    variant: Button.Variant.Ghost
                    // The catalogue read again: the cached lists would keep
                    // tables dropped or added since they were read.
                    onClicked: {
                        if (root.connectionName !== "")
                            ConnectionManager.refreshSchema(root.connectionName)
                        root._buildGraph()
                    }
                }
            }
        }

        Item {
            objectName: "_area"
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyState {
                objectName: "_noTables"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.sp6, 480)
                visible: root._tableCount === 0
                icon: Icons.graph
                title: "No tables in this schema"
                description: "Nothing to relate: " + root.schemaName + " holds no tables."
            }
            EmptyState {
                objectName: "_tooManyState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.sp6, 480)
                visible: root._tooMany
                icon: Icons.graph
                title: "Too many tables to draw"
                description: SchemaGraph.tooManyText(root.schemaName, root._tableCount, root._maxNodes)
                action: root._relatedCount > 0 && root._relatedCount <= root._maxNodes
                        ? "Show only the " + root._relatedCount + " related tables" : ""
                onActionClicked: root._showRelated()
            }
            NetworkGraph {
                id: _graph
                objectName: "_graph"
                anchors.fill: parent
                visible: root._nodes.length > 0
                nodes: root._nodes
                edges: root._edges
                nodeRadius: 18
                edgeColor: Theme.border
                onNodeSelected: node => _tooltip.show(String(node.label))
            }
            Rectangle {
                objectName: "_banner"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 12
                visible: root._relatedOnly && root._nodes.length > 0
                height: 32
                width: _subsetRow.implicitWidth + 24
                radius: Theme.radiusSm
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                Row {
                    id: _subsetRow
                    objectName: "_subsetRow"
                    anchors.centerIn: parent
                    spacing: 10
                    Text {
                        objectName: "_bannerText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: SchemaGraph.bannerText(root._nodes.length, root._tableCount)
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                    }
                    Button {
                        objectName: "_showAll"
                        text: "Show all"
                        size: Button.Size.Sm
                        variant: Button.Variant.Ghost
                        onClicked: root._showAll()
                    }
                }
            }
            Rectangle {
                id: _tooltip
                objectName: "_tooltip"
                property string _label: ""
                function show(label) {
                    _label = label
                    visible = true
                    _hideTimer.restart()
                }
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                visible: false
                height: 28
                width: _tooltipText.implicitWidth + 16
                radius: Theme.radiusSm
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                Text {
                    id: _tooltipText
                    objectName: "_tooltipText"
                    anchors.centerIn: parent
                    text: _tooltip._label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textSm
                }
                Timer {
                    id: _hideTimer
                    objectName: "_hideTimer"
                    interval: 2000
                    onTriggered: _tooltip.visible = false
                }
            }
        }
    }
}
