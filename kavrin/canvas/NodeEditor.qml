pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions
import "NumberFormat.js" as NumberFormat

// A node graph on a scrollable surface: boxes with a coloured header, input
// ports down the left and output ports down the right, joined by curved
// edges. Selecting and dragging a node are reported; the component never
// changes the lists, the host owns the graph and writes moves back.
Item {
    id: root

    property var graphNodes: []
    property var graphEdges: []

    signal nodeSelected(string id)
    signal nodeMoved(string id, real x, real y)
    signal connectionRequested(string fromNode, int fromPort, string toNode, int toPort)

    property string _selectedId: ""
    readonly property int _nodeW: 140
    readonly property int _portH: 20
    readonly property int _headerH: 28
    readonly property var _nodeList: Array.isArray(graphNodes) ? graphNodes : []
    readonly property var _edgeList: Array.isArray(graphEdges) ? graphEdges : []
    readonly property var _viewButtons: [{ glyph: Icons.plus, delta: 0.2 }, { glyph: Icons.minus, delta: -0.2 }, { glyph: Icons.frameCorners, delta: 0 }]

    implicitWidth: 600
    implicitHeight: 400

    // The keyboard's node: the arrows move it through the nodes in their
    // order, Space or Return selects it as a click on its header does, and
    // Ctrl with an arrow moves it 10 px, reported as a drag's end is.
    property int _kbNode: 0
    readonly property var _kbEntry: _nodeList.length > 0 ? _nodeList[Math.min(_kbNode, _nodeList.length - 1)] : null
    function _key(event) {
        const n = _nodeList.length
        // (Keys a port or a view button leaves come by here on their way to
        // the host: they are not the node list's.)
        if (n === 0 || !activeFocus)
            return
        const k = event.key
        const i = Math.min(_kbNode, n - 1)
        const box = _boxes.itemAt(i)
        if (k === Qt.Key_F2 && (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier | Qt.ShiftModifier)) === 0) {
            event.accepted = true
            _enterPorts(i)
            return
        }
        const arrow = k === Qt.Key_Left || k === Qt.Key_Right || k === Qt.Key_Up || k === Qt.Key_Down
        if (arrow && (event.modifiers & Qt.ControlModifier)) {
            event.accepted = true
            if (!box)
                return
            box.x = Math.max(0, box.x + (k === Qt.Key_Left ? -10 : k === Qt.Key_Right ? 10 : 0))
            box.y = Math.max(0, box.y + (k === Qt.Key_Up ? -10 : k === Qt.Key_Down ? 10 : 0))
            nodeMoved(String(box._id), box.x, box.y)
            _reveal(box)
            return
        }
        if (KeyActions.activates(event)) {
            _selectedId = String(_field(_nodeList[i], "id"))
            nodeSelected(_selectedId)
            return
        }
        let next = i
        if (k === Qt.Key_Right || k === Qt.Key_Down)
            next = Math.min(n - 1, i + 1)
        else if (k === Qt.Key_Left || k === Qt.Key_Up)
            next = Math.max(0, i - 1)
        else if (k === Qt.Key_Home)
            next = 0
        else if (k === Qt.Key_End)
            next = n - 1
        else
            return
        event.accepted = true
        _kbNode = next
        _reveal(_boxes.itemAt(next))
    }
    // Connecting from the keyboard: F2 on a node hands the keys to its
    // ports, where Up and Down move in a column and Left and Right go to the
    // inputs or the outputs. Space or Return picks the port; the arrows then
    // go through the ports of the other kind on the other nodes (Home and
    // End to the ends), and Space or Return there asks for the connection
    // as connectionRequested, output first, and the keys go back to the
    // node. Escape does so with nothing asked for; Tab away forgets the pick.
    property int _portNode: -1
    property bool _portOut: false
    property int _portIdx: 0
    property int _pickNode: -1
    property bool _pickOut: false
    property int _pickIdx: 0
    property int _portHome: 0
    // Set while the keys go from one port to another, so that the port left
    // behind does not end the walk.
    property bool _hopping: false

    function _ports(n, isOutput) {
        const entry = n >= 0 && n < _nodeList.length ? _nodeList[n] : null
        return _list(entry, isOutput ? "outputs" : "inputs")
    }

    function _portName(n, isOutput, idx) {
        const entry = _nodeList[n]
        const port = _ports(n, isOutput)[idx]
        return String(_field(entry, "label") || "Node") + (isOutput ? " output " : " input ")
            + String(_field(port, "label") || (isOutput ? "out" : "in") + (idx + 1))
    }

    // What a port tells beside its name: that it is picked, or which port
    // it would be joined to.
    function _portNote(n, isOutput, idx) {
        if (_pickNode < 0)
            return ""
        if (n === _pickNode && isOutput === _pickOut && idx === _pickIdx)
            return "picked"
        if (n === _pickNode || isOutput === _pickOut)
            return ""
        return (isOutput ? "to " : "from ") + _portName(_pickNode, _pickOut, _pickIdx)
    }

    // The ports a picked one may be joined to, in node and port order.
    function _candidates() {
        const out = []
        for (let n = 0; n < _nodeList.length; ++n) {
            if (n === _pickNode)
                continue
            const ports = _ports(n, !_pickOut)
            for (let i = 0; i < ports.length; ++i)
                out.push({ node: n, idx: i })
        }
        return out
    }

    function _enterPorts(n) {
        const outs = _ports(n, true).length
        if (outs === 0 && _ports(n, false).length === 0)
            return
        _portHome = n
        _pickNode = -1
        _focusPort(n, outs > 0, 0)
    }

    function _focusPort(n, isOutput, idx) {
        const box = _boxes.itemAt(n)
        const item = box ? box.portItem(isOutput, idx) : null
        if (!item)
            return
        _portNode = n
        _portOut = isOutput
        _portIdx = idx
        _hopping = true
        item.forceActiveFocus(Qt.OtherFocusReason)
        _hopping = false
        _reveal(box)
    }

    // Back to the node list: the keys to the node the walk began on when
    // `refocus` is true (Escape, a connection), left where they went when a
    // Tab took them.
    function _leavePorts(refocus) {
        if (_portNode < 0)
            return
        _portNode = -1
        _pickNode = -1
        _kbNode = _portHome
        if (refocus)
            root.forceActiveFocus(Qt.OtherFocusReason)
    }

    function _portLeft() {
        if (!_hopping)
            _leavePorts(false)
    }

    function _portKey(event) {
        const k = event.key
        if ((event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0)
            return
        if (k === Qt.Key_Escape) {
            event.accepted = true
            _leavePorts(true)
            return
        }
        if (KeyActions.activates(event)) {
            if (_pickNode < 0) {
                const pick = { node: _portNode, out: _portOut, idx: _portIdx }
                _pickNode = pick.node
                _pickOut = pick.out
                _pickIdx = pick.idx
                const first = _candidates()[0]
                if (first)
                    _focusPort(first.node, !_pickOut, first.idx)
                else
                    _pickNode = -1
                return
            }
            const a = { node: _pickNode, idx: _pickIdx }
            const b = { node: _portNode, idx: _portIdx }
            const from = _pickOut ? a : b
            const to = _pickOut ? b : a
            const fromId = String(_field(_nodeList[from.node], "id"))
            const toId = String(_field(_nodeList[to.node], "id"))
            // The keys are back on the node before the host hears, so a host
            // that rebuilds the graph at once takes no port from under them.
            _leavePorts(true)
            connectionRequested(fromId, from.idx, toId, to.idx)
            return
        }
        if (_pickNode >= 0) {
            const list = _candidates()
            let at = 0
            for (let c = 0; c < list.length; ++c)
                if (list[c].node === _portNode && list[c].idx === _portIdx)
                    at = c
            let next = at
            if (k === Qt.Key_Down || k === Qt.Key_Right)
                next = Math.min(list.length - 1, at + 1)
            else if (k === Qt.Key_Up || k === Qt.Key_Left)
                next = Math.max(0, at - 1)
            else if (k === Qt.Key_Home)
                next = 0
            else if (k === Qt.Key_End)
                next = list.length - 1
            else
                return
            event.accepted = true
            _focusPort(list[next].node, !_pickOut, list[next].idx)
            return
        }
        const count = _ports(_portNode, _portOut).length
        let side = _portOut
        let idx = _portIdx
        if (k === Qt.Key_Down)
            idx = Math.min(count - 1, idx + 1)
        else if (k === Qt.Key_Up)
            idx = Math.max(0, idx - 1)
        else if (k === Qt.Key_Home)
            idx = 0
        else if (k === Qt.Key_End)
            idx = count - 1
        else if (k === Qt.Key_Left || k === Qt.Key_Right)
            side = k === Qt.Key_Right
        else
            return
        event.accepted = true
        if (side !== _portOut) {
            const other = _ports(_portNode, side).length
            if (other === 0)
                return
            idx = Math.min(idx, other - 1)
        }
        _focusPort(_portNode, side, idx)
    }

    // Scrolls the surface so the box is in view.
    function _reveal(box) {
        if (!box)
            return
        const f = _flick
        if (box.x < f.contentX || box.x + box.width > f.contentX + f.width)
            f.contentX = Math.max(0, Math.min(f.contentWidth - f.width, box.x - Theme.sp4))
        if (box.y < f.contentY || box.y + box.height > f.contentY + f.height)
            f.contentY = Math.max(0, Math.min(f.contentHeight - f.height, box.y - Theme.sp4))
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.List
    Accessible.name: _kbEntry ? String(_field(_kbEntry, "label") || "Node") : "Node graph"
    Accessible.description: _kbEntry
        ? NumberFormat.plain(_list(_kbEntry, "inputs").length) + (_list(_kbEntry, "inputs").length === 1 ? " input, " : " inputs, ")
          + NumberFormat.plain(_list(_kbEntry, "outputs").length) + (_list(_kbEntry, "outputs").length === 1 ? " output" : " outputs")
          + (String(_field(_kbEntry, "id")) === _selectedId ? ", selected" : "")
        : ""
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        gap: 0
        shapeRadius: Theme.radiusMd
    }

    // A new graph makes new ports: the keys go back to the node list.
    onGraphNodesChanged: {
        _leavePorts(true)
        _edges.requestPaint()
    }
    onGraphEdgesChanged: _edges.requestPaint()

    function _field(entry, key) {
        return entry !== null && typeof entry === "object" ? entry[key] : undefined
    }

    function _list(entry, key) {
        const v = root._field(entry, key)
        return Array.isArray(v) ? v : []
    }

    // A position falls back only when it is absent, null or not a finite
    // number: a node may stand at 0.
    function _coord(entry, key, fallback) {
        const v = root._field(entry, key)
        if (v === null || v === undefined)
            return fallback
        const n = Number(v)
        return isFinite(n) ? n : fallback
    }

    function _nodeHeight(n) {
        const rows = Math.max(root._list(n, "inputs").length, root._list(n, "outputs").length)
        return root._headerH + Math.max(1, rows) * root._portH + 8
    }

    // Anchors from the box's current position (x, y of the box item).
    function _portX(box, isOutput) {
        return isOutput ? box.x + root._nodeW : box.x
    }

    function _portY(box, portIdx, isOutput) {
        return box.y + root._headerH + portIdx * root._portH + 10
    }

    function _portIndex(edge, key) {
        const v = Number(root._field(edge, key))
        return v ? v : 0
    }

    Rectangle {
        id: _frame
        objectName: "_frame"
        anchors.fill: parent
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border
        color: Theme.dark ? "#0a0f18" : "#f0f2f5"
        clip: true

        Flickable {
            id: _flick
            objectName: "_flick"
            anchors.fill: parent
            contentWidth: 1200
            contentHeight: 800

            QQC.ScrollBar.horizontal: QQC.ScrollBar {}
            QQC.ScrollBar.vertical: QQC.ScrollBar {}

            MouseArea {
                objectName: "_background"
                width: 1200
                height: 800
                z: -1
                onClicked: root._selectedId = ""
            }

            Canvas {
                id: _edges
                objectName: "_edges"
                property int paints: 0
                width: 1200
                height: 800
                z: 0

                onPaint: {
                    paints += 1
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.clearRect(0, 0, width, height)
                    const nodes = root._nodeList
                    // Id to the last box with that id; Map keys keep their
                    // type, so 1 and "1" stay apart.
                    const byId = new Map()
                    for (let i = 0; i < nodes.length; ++i) {
                        const box = _boxes.itemAt(i)
                        if (box)
                            byId.set(root._field(nodes[i], "id"), box)
                    }
                    const colour = String(Theme.primary)
                    ctx.lineWidth = 2
                    ctx.strokeStyle = colour
                    ctx.fillStyle = colour
                    const edges = root._edgeList
                    for (let e = 0; e < edges.length; ++e) {
                        const from = byId.get(root._field(edges[e], "fromNode"))
                        const to = byId.get(root._field(edges[e], "toNode"))
                        if (!from || !to)
                            continue
                        const x1 = root._portX(from, true)
                        const y1 = root._portY(from, root._portIndex(edges[e], "fromPort"), true)
                        const x2 = root._portX(to, false)
                        const y2 = root._portY(to, root._portIndex(edges[e], "toPort"), false)
                        const c = Math.abs(x2 - x1) * 0.5
                        ctx.globalAlpha = 0.7
                        ctx.beginPath()
                        ctx.moveTo(x1, y1)
                        ctx.bezierCurveTo(x1 + c, y1, x2 - c, y2, x2, y2)
                        ctx.stroke()
                        ctx.globalAlpha = 1
                        ctx.beginPath()
                        ctx.arc(x1, y1, 5, 0, 2 * Math.PI)
                        ctx.fill()
                    }
                }
            }

            Repeater {
                id: _boxes
                model: root._nodeList

                delegate: Rectangle {
                    id: _box
                    required property int index
                    required property var modelData
                    readonly property var _id: root._field(modelData, "id")
                    readonly property bool _selected: _id === root._selectedId
                    readonly property var _inputs: root._list(modelData, "inputs")
                    readonly property var _outputs: root._list(modelData, "outputs")

                    objectName: "_node"
                    x: root._coord(modelData, "x", 80 + index * 180)
                    y: root._coord(modelData, "y", 80 + (index % 2) * 120)
                    z: 1
                    width: root._nodeW
                    height: root._nodeHeight(modelData)
                    radius: Theme.radiusMd
                    color: Theme.surface
                    border.width: _selected ? 2 : 1
                    border.color: _selected ? Theme.primary : Theme.border

                    onXChanged: _edges.requestPaint()
                    onYChanged: _edges.requestPaint()

                    function portItem(isOutput, idx) {
                        return (isOutput ? _outRep : _inRep).itemAt(idx)
                    }

                    // The keyboard's node, while the keys are here.
                    Rectangle {
                        objectName: "_kbMark"
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: Theme.radiusMd + 4
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.primary
                        visible: root.activeFocus && InputModality.keyboard && _box.index === root._kbNode
                    }
                    Rectangle {
                        objectName: "_shadow"
                        x: 3
                        y: 3
                        z: -1
                        width: parent.width
                        height: parent.height
                        radius: parent.radius
                        color: Qt.rgba(0, 0, 0, 0.15)
                    }

                    Rectangle {
                        id: _header
                        objectName: "_header"
                        width: parent.width
                        height: root._headerH
                        radius: Theme.radiusMd
                        color: root._field(_box.modelData, "color") || Theme.primary

                        // Square lower corners, so the header meets the body.
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: Theme.radiusMd
                            color: parent.color
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Qt.darker(parent.color, 1.2)
                        }
                        Text {
                            objectName: "_label"
                            anchors.left: parent.left
                            anchors.leftMargin: Theme.sp2
                            anchors.right: parent.right
                            anchors.rightMargin: Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(root._field(_box.modelData, "label") || "Node")
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.textOn(parent.color)
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightMedium
                        }

                        MouseArea {
                            id: _headerArea
                            objectName: "_headerArea"
                            property bool _dragged: false
                            anchors.fill: parent
                            drag.target: _box
                            drag.threshold: Qt.styleHints.startDragDistance
                            onPressed: _dragged = false
                            onPositionChanged: _edges.requestPaint()
                            drag.onActiveChanged: if (drag.active) _dragged = true
                            onReleased: {
                                const id = String(_box._id)
                                root.nodeMoved(id, _box.x, _box.y)
                                if (!_dragged) {
                                    root._selectedId = id
                                    root.nodeSelected(id)
                                }
                            }
                        }
                    }

                    Column {
                        objectName: "_inputsCol"
                        y: root._headerH + 4
                        Repeater {
                            id: _inRep
                            model: _box._inputs
                            delegate: Row {
                                id: _inRow
                                required property int index
                                required property var modelData
                                objectName: "_inPort"
                                height: root._portH
                                spacing: 4
                                Accessible.role: Accessible.Button
                                Accessible.name: root._portName(_box.index, false, index)
                                Accessible.description: root._portNote(_box.index, false, index)
                                Accessible.focusable: true
                                Keys.onPressed: event => root._portKey(event)
                                onActiveFocusChanged: if (!activeFocus) root._portLeft()
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: Theme.border
                                    border.width: 1
                                    border.color: Theme.textDisabled
                                    FocusRing {
                                        objectName: "_focusRing"
                                        target: _inRow
                                        shapeRadius: 5
                                        visible: shown || (root._pickNode === _box.index && !root._pickOut
                                                           && root._pickIdx === _inRow.index)
                                    }
                                }
                                Text {
                                    objectName: "_inLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    leftPadding: 10
                                    text: String(root._field(_inRow.modelData, "label") || "in" + (_inRow.index + 1))
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 10
                                }
                            }
                        }
                    }

                    Column {
                        objectName: "_outputsCol"
                        anchors.right: parent.right
                        y: root._headerH + 4
                        Repeater {
                            id: _outRep
                            model: _box._outputs
                            delegate: Row {
                                id: _outRow
                                required property int index
                                required property var modelData
                                objectName: "_outPort"
                                // (A delegate being torn down has no parent.)
                                anchors.right: parent ? parent.right : undefined
                                height: root._portH
                                spacing: 4
                                layoutDirection: Qt.RightToLeft
                                Accessible.role: Accessible.Button
                                Accessible.name: root._portName(_box.index, true, index)
                                Accessible.description: root._portNote(_box.index, true, index)
                                Accessible.focusable: true
                                Keys.onPressed: event => root._portKey(event)
                                onActiveFocusChanged: if (!activeFocus) root._portLeft()
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: Theme.primary
                                    // The keys' port, and the picked one while
                                    // its other end is chosen.
                                    FocusRing {
                                        objectName: "_focusRing"
                                        target: _outRow
                                        shapeRadius: 5
                                        visible: shown || (root._pickNode === _box.index && root._pickOut
                                                           && root._pickIdx === _outRow.index)
                                    }
                                }
                                Text {
                                    objectName: "_outLabel"
                                    anchors.verticalCenter: parent.verticalCenter
                                    rightPadding: 10
                                    text: String(root._field(_outRow.modelData, "label") || "out" + (_outRow.index + 1))
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textSecondary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 10
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            objectName: "_viewButtons"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.sp3
            spacing: Theme.sp2

            Repeater {
                model: root._viewButtons

                delegate: Rectangle {
                    id: _button
                    required property var modelData
                    objectName: "_viewButton"
                    width: 28
                    height: 28
                    radius: Theme.radiusSm
                    border.width: 1
                    border.color: _buttonHover.hovered ? Theme.primary : Theme.border
                    color: _buttonHover.hovered ? Theme.primary : Theme.surface

                    Behavior on color { ColorAnimation { duration: 80 } }

                    HoverHandler { id: _buttonHover }

                    // Only the reset acts, and only it is a stop.
                    activeFocusOnTab: modelData.delta === 0
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.delta > 0 ? "Zoom in" : modelData.delta < 0 ? "Zoom out" : "Reset view"
                    Accessible.focusable: modelData.delta === 0
                    Keys.onPressed: event => {
                        if (_button.modelData.delta === 0 && KeyActions.activates(event)) {
                            _flick.contentX = 0
                            _flick.contentY = 0
                        }
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: Theme.radiusSm
                    }

                    Icon {
                        anchors.centerIn: parent
                        name: _button.modelData.glyph
                        color: _buttonHover.hovered ? Theme.textOnPrimary : Theme.textPrimary
                        size: 14
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        // Only the reset acts: the component keeps no zoom.
                        onClicked: if (_button.modelData.delta === 0) {
                            _flick.contentX = 0
                            _flick.contentY = 0
                        }
                    }
                }
            }
        }
    }
}
