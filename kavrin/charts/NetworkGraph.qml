pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "keyactions.js" as KeyActions
import "NumberFormat.js" as NumberFormat

// Nodes and undirected edges, placed by a short force-directed run after
// every new node list. The view pans by dragging and zooms with the wheel
// about the pointer; a click on a node reports its map. From the keyboard
// the arrows move a current node that Space or Return report, Ctrl with an
// arrow pans the view by 40 px, + and - zoom about the middle and 0
// resets the view. The host owns the data; the layout is readable in
// `nodePos`.
Item {
    id: root

    property var nodes: []
    property var edges: []
    property real nodeRadius: 14
    property bool showLabels: true
    property color edgeColor: Theme.border
    property real zoom: 1.0
    property real panX: 0
    property real panY: 0
    property real minZoom: 0.25
    property real maxZoom: 4.0
    // How far Ctrl with an arrow key pans the view.
    readonly property real _panStep: 40
    property var nodePos: []
    // Steps taken in the current run; 0 when idle.
    property int iterCount: 0

    signal nodeSelected(var node)

    // About 4000 px² of view per node before the labels stop overlapping.
    readonly property bool _running: _timer.running
    readonly property bool _labelsVisible: showLabels && nodes.length > 0
        && width * height * zoom * zoom / nodes.length > 4000

    implicitWidth: 400
    implicitHeight: 300

    function resetView() {
        zoom = 1
        panX = 0
        panY = 0
    }

    // Zooms about the view point (x, y), keeping the graph point under it.
    function zoomAt(x, y, factor) {
        const next = Math.max(minZoom, Math.min(maxZoom, zoom * factor))
        if (next === zoom)
            return
        const k = next / zoom
        panX = x - (x - panX) * k
        panY = y - (y - panY) * k
        zoom = next
    }

    function zoomBy(factor) {
        zoomAt(width / 2, height / 2, factor)
    }

    // The keyboard's node, in the list's order: the arrows move it, Home and
    // End to the first and last, Space or Return report it as a click does;
    // Ctrl with an arrow pans the view that way (what lies beyond that
    // side comes into sight), + and - zoom about the middle and 0 resets
    // the view.
    property int _kbNode: 0
    readonly property var _kbEntry: nodes.length > 0 ? nodes[Math.min(_kbNode, nodes.length - 1)] : null
    // How many valid edges meet the keyboard's node.
    readonly property int _kbLinks: {
        const n = nodes.length
        const i = Math.min(_kbNode, n - 1)
        let count = 0
        const list = edges || []
        for (let k = 0; k < list.length; ++k) {
            const e = list[k]
            if (e && _validEnd(e.source, n) && _validEnd(e.target, n) && (e.source === i || e.target === i))
                ++count
        }
        return count
    }
    function _key(event) {
        const n = nodes.length
        const k = event.key
        const dx = k === Qt.Key_Left ? 1 : k === Qt.Key_Right ? -1 : 0
        const dy = k === Qt.Key_Up ? 1 : k === Qt.Key_Down ? -1 : 0
        if ((dx !== 0 || dy !== 0) && (event.modifiers & Qt.ControlModifier) !== 0) {
            panX += dx * _panStep
            panY += dy * _panStep
        } else if (k === Qt.Key_Plus || k === Qt.Key_Equal)
            zoomBy(1.15)
        else if (k === Qt.Key_Minus)
            zoomBy(1 / 1.15)
        else if (k === Qt.Key_0)
            resetView()
        else if (n === 0)
            return
        else if (KeyActions.activates(event)) {
            if (_kbEntry)
                nodeSelected(_kbEntry)
            return
        } else if (k === Qt.Key_Left || k === Qt.Key_Up)
            _kbNode = Math.max(0, Math.min(_kbNode, n - 1) - 1)
        else if (k === Qt.Key_Right || k === Qt.Key_Down)
            _kbNode = Math.min(n - 1, _kbNode + 1)
        else if (k === Qt.Key_Home)
            _kbNode = 0
        else if (k === Qt.Key_End)
            _kbNode = n - 1
        else
            return
        event.accepted = true
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Chart
    Accessible.name: "Network graph"
    Accessible.description: _kbEntry
        ? (_kbEntry.label !== undefined && _kbEntry.label !== null ? String(_kbEntry.label) : "Node " + (Math.min(_kbNode, nodes.length - 1) + 1))
          + ", " + NumberFormat.plain(_kbLinks) + (_kbLinks === 1 ? " link" : " links")
        : ""
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
    }

    function _sx(gx) { return gx * zoom + panX }
    function _sy(gy) { return gy * zoom + panY }

    function _validEnd(v, n) {
        return typeof v === "number" && Number.isInteger(v) && v >= 0 && v < n
    }

    // Every node on an ellipse of 0.35 of the size, node 0 at its right end,
    // then a new run.
    function _initPositions() {
        const n = nodes.length
        if (width <= 0 || height <= 0 || n === 0)
            return
        const pos = new Array(n)
        for (let i = 0; i < n; ++i) {
            const a = 2 * Math.PI * i / n
            pos[i] = { x: width / 2 + 0.35 * width * Math.cos(a), y: height / 2 + 0.35 * height * Math.sin(a) }
        }
        nodePos = pos
        iterCount = 0
        _timer.restart()
    }

    // One relaxation step: repulsion between every pair, springs along the
    // edges, a pull to the middle; nodes move one after another in index
    // order, each seeing the moves made before it in the same step.
    function _relax() {
        if (nodePos.length === 0 || width <= 0)
            return
        nodePos = _stepped(nodePos)
        _edges.requestPaint()
    }

    // The positions after one step, as a new list.
    function _stepped(from) {
        const n = from.length
        const W = width
        const H = height
        const xs = new Float64Array(n)
        const ys = new Float64Array(n)
        for (let i = 0; i < n; ++i) {
            xs[i] = from[i].x
            ys[i] = from[i].y
        }
        // The other ends of each node's edges, in edge order: the same sums
        // as scanning the whole list per node.
        const adj = new Array(n)
        for (let i = 0; i < n; ++i)
            adj[i] = []
        const list = edges || []
        for (let k = 0; k < list.length; ++k) {
            const e = list[k]
            if (!e)
                continue
            const s = e.source
            const t = e.target
            if (!_validEnd(s, n) || !_validEnd(t, n))
                continue
            adj[s].push(t)
            if (t !== s)
                adj[t].push(s)
        }
        const r = nodeRadius
        for (let i = 0; i < n; ++i) {
            let fx = 0
            let fy = 0
            const xi = xs[i]
            const yi = ys[i]
            // Every other node, in index order: those before it, then after.
            for (let j = 0; j < i; ++j) {
                const dx = xi - xs[j]
                const dy = yi - ys[j]
                const d2 = dx * dx + dy * dy
                const k = 1000 / (d2 < 0.1 ? 0.1 : d2)
                fx += k * dx
                fy += k * dy
            }
            for (let j = i + 1; j < n; ++j) {
                const dx = xi - xs[j]
                const dy = yi - ys[j]
                const d2 = dx * dx + dy * dy
                const k = 1000 / (d2 < 0.1 ? 0.1 : d2)
                fx += k * dx
                fy += k * dy
            }
            const others = adj[i]
            for (let k = 0; k < others.length; ++k) {
                const o = others[k]
                const ex = xs[o] - xi
                const ey = ys[o] - yi
                let d = Math.sqrt(ex * ex + ey * ey)
                if (d < 0.1)
                    d = 0.1
                const f = (d - 80) * 0.04
                fx += f * ex / d
                fy += f * ey / d
            }
            fx += 0.015 * (W / 2 - xi)
            fy += 0.015 * (H / 2 - yi)
            xs[i] = Math.max(r, Math.min(W - r, xi + 0.7 * fx))
            ys[i] = Math.max(r, Math.min(H - r, yi + 0.7 * fy))
        }
        const out = new Array(n)
        for (let i = 0; i < n; ++i)
            out[i] = { x: xs[i], y: ys[i] }
        return out
    }

    // An empty list clears the view rather than leaving stale circles.
    onNodesChanged: {
        if (nodes.length === 0) {
            _timer.stop()
            iterCount = 0
            nodePos = []
            return
        }
        _initPositions()
    }
    onWidthChanged: _placeIfUnplaced()
    onHeightChanged: _placeIfUnplaced()
    Component.onCompleted: _placeIfUnplaced()

    function _placeIfUnplaced() {
        if (width > 0 && height > 0 && nodePos.length !== nodes.length)
            _initPositions()
    }

    onNodePosChanged: _edges.requestPaint()
    onZoomChanged: _edges.requestPaint()
    onPanXChanged: _edges.requestPaint()
    onPanYChanged: _edges.requestPaint()

    Timer {
        id: _timer
        interval: 40
        repeat: true
        onRunningChanged: if (running) root.iterCount = 0
        onTriggered: {
            root._relax()
            root.iterCount += 1
            if (root.iterCount > 60) {
                stop()
                root.iterCount = 0
            }
        }
    }

    // Lines through the context's transform, so a zoomed line stays sharp
    // and 1.5 px wide on screen.
    ThemedCanvas {
        id: _edges
        objectName: "_edges"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const pos = root.nodePos
            const n = pos.length
            if (n === 0)
                return
            ctx.translate(root.panX, root.panY)
            ctx.scale(root.zoom, root.zoom)
            ctx.strokeStyle = root.edgeColor
            ctx.lineWidth = 1.5 / root.zoom
            ctx.beginPath()
            const list = root.edges || []
            for (let k = 0; k < list.length; ++k) {
                const e = list[k]
                if (!e || !root._validEnd(e.source, n) || !root._validEnd(e.target, n))
                    continue
                ctx.moveTo(pos[e.source].x, pos[e.source].y)
                ctx.lineTo(pos[e.target].x, pos[e.target].y)
            }
            ctx.stroke()
        }
    }

    // Beneath the nodes: a press on a node is its click until it moves past
    // the drag threshold, then the pan takes the grab.
    DragHandler {
        id: _pan
        objectName: "_pan"
        target: null
        cursorShape: Qt.ClosedHandCursor
        property real _startX: 0
        property real _startY: 0
        onActiveChanged: {
            if (active) {
                _startX = root.panX
                _startY = root.panY
            }
        }
        onActiveTranslationChanged: {
            if (!active)
                return
            root.panX = _startX + activeTranslation.x
            root.panY = _startY + activeTranslation.y
        }
    }

    WheelHandler {
        id: _wheel
        objectName: "_wheel"
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            const dy = event.angleDelta.y
            if (dy === 0)
                return
            root.zoomAt(event.x, event.y, dy > 0 ? 1.15 : 1 / 1.15)
        }
    }

    Repeater {
        id: _nodeItems
        objectName: "_nodeItems"
        // A count, so the items stay while the positions move.
        model: root.nodePos.length
        delegate: Item {
            id: node
            required property int index
            readonly property var _pos: root.nodePos[index] || ({ x: 0, y: 0 })
            readonly property var _data: index < root.nodes.length ? root.nodes[index] : null
            readonly property real _r: root.nodeRadius * root.zoom
            objectName: "_node" + index
            x: node._pos.x * root.zoom + root.panX - _r
            y: node._pos.y * root.zoom + root.panY - _r
            width: 2 * _r
            height: 2 * _r

            Rectangle {
                objectName: "_circle"
                anchors.fill: parent
                radius: width / 2
                color: node._data ? ChartUtil.color(node._data.color, Theme.primary) : Theme.primary
                border.width: 2
                border.color: Theme.background
            }
            // Beneath its node, unless that runs past the view's bottom: then
            // above it; slid sideways to stay inside the view's width.
            Text {
                objectName: "_label"
                x: Math.max(-node.x, Math.min(root.width - node.x - width, (node.width - width) / 2))
                y: node.y + node.height + 3 + height <= root.height ? node.height + 3 : -3 - height
                visible: root._labelsVisible && node._data !== null
                text: node._data && node._data.label !== undefined && node._data.label !== null
                      ? String(node._data.label) : ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
            MouseArea {
                objectName: "_clickArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (node._data)
                        root.nodeSelected(node._data)
                }
            }
            // The keyboard's node, while the keys are here.
            Rectangle {
                objectName: "_kbMark"
                anchors.fill: parent
                anchors.margins: -4
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.textPrimary
                visible: root.activeFocus && InputModality.keyboard && node.index === Math.min(root._kbNode, root.nodes.length - 1)
            }
        }
    }
}
