pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// Numbers as a grid of coloured squares along a three-stop ramp: a day per
// cell (a column per week, Sunday on top) in calendar mode, or a matrix of
// numbers in grid mode while `rows` is set. Cells report hovers and clicks.
Item {
    id: root

    property var heatData: null
    property string startDate: ""
    property string endDate: ""
    property var rows: null
    // Declared for hosts; nothing reads them.
    property var labels: null
    property color colorMid: "#26a641"
    property string tooltip: ""
    property color colorEmpty: Theme.surfaceVariant
    property color colorLow: "#0e4429"
    property color colorHigh: "#39d353"
    property int cellSize: 13
    property int cellGap: 3

    signal cellHovered(string key, var value)
    signal cellClicked(string key, var value)

    // The present moment of a calendar without an end.
    property var _today: function () { return new Date() }

    readonly property var _calCells: {
        const data = heatData
        if (!data || startDate === "")
            return []
        const start = ChartUtil.parseDay(startDate)
        const end = endDate === "" ? root._today() : ChartUtil.parseDay(endDate)
        if (!start || !end)
            return []
        let max = 0
        for (const k in data) {
            const v = Number(data[k])
            if (v > max)
                max = v
        }
        if (!(max > 0))
            max = 1
        const out = []
        const day = ChartUtil.civilOf(ChartUtil.sundayOf(start))
        const last = ChartUtil.civilNum(ChartUtil.civilOf(end))
        for (let i = 0; ChartUtil.civilNum(day) <= last; ++i) {
            const key = ChartUtil.civilKey(day)
            const raw = data[key]
            const value = (raw === undefined || raw === null) ? 0 : raw
            out.push({ key: key, value: value, row: i % 7, col: Math.floor(i / 7), norm: value / max })
            ChartUtil.nextCivil(day)
        }
        return out
    }
    readonly property var _gridCells: {
        const list = rows || []
        let max = 0
        for (const r of list)
            for (const v of (r || []))
                if (v > max)
                    max = v
        if (!(max > 0))
            max = 1
        const out = []
        for (let r = 0; r < list.length; ++r) {
            const row = list[r] || []
            for (let c = 0; c < row.length; ++c)
                out.push({ key: r + "," + c, value: row[c], row: r, col: c, norm: row[c] / max })
        }
        return out
    }
    readonly property var _cells: (rows !== null && rows !== undefined) ? _gridCells : _calCells
    readonly property int _cols: {
        let m = -1
        for (const c of _cells)
            m = Math.max(m, c.col)
        return m + 1
    }
    readonly property int _rowCount: {
        let m = -1
        for (const c of _cells)
            m = Math.max(m, c.row)
        return m + 1
    }

    // No cells: nothing to size (the formulas would give minus the gap).
    implicitWidth: _cols > 0 ? _cols * (cellSize + cellGap) - cellGap : 0
    implicitHeight: _rowCount > 0 ? _rowCount * (cellSize + cellGap) - cellGap : 0

    // 0 is the empty colour itself; anything else a clamped three-stop mix.
    function _colorOf(value, t) {
        if (value === 0)
            return colorEmpty
        const clamp = x => Math.min(1, Math.max(0, x))
        const a = t < 0.5 ? colorEmpty : colorLow
        const b = t < 0.5 ? colorLow : colorHigh
        const f = t < 0.5 ? 2 * t : 2 * t - 1
        return Qt.rgba(clamp(a.r * (1 - f) + b.r * f), clamp(a.g * (1 - f) + b.g * f), clamp(a.b * (1 - f) + b.b * f), 1)
    }

    // The keyboard's cell: the arrows move it by a row or a column, Home and
    // End to the first and last cell, Space or Return report it as a click.
    property int _kbCell: 0
    readonly property var _kbEntry: _cells.length > 0 ? _cells[Math.min(_kbCell, _cells.length - 1)] : null
    function _cellIndexAt(row, col) {
        if (row < 0 || col < 0 || row >= _rowCount || col >= _cols)
            return -1
        const i = _indexAt[row * _cols + col]
        return i === undefined ? -1 : i
    }
    // Each place of the grid, row by row, holds the index of its cell or
    // -1: the pointer and the keys find a cell without a walk of them all.
    readonly property var _indexAt: {
        const out = new Array(_rowCount * _cols).fill(-1)
        for (let i = 0; i < _cells.length; ++i)
            out[_cells[i].row * _cols + _cells[i].col] = i
        return out
    }
    // The cell under a point of the chart, or -1 in a gap or off the grid.
    function _cellAtPoint(x, y) {
        const pitch = cellSize + cellGap
        const col = Math.floor(x / pitch), row = Math.floor(y / pitch)
        if (x - col * pitch >= cellSize || y - row * pitch >= cellSize)
            return -1
        return _cellIndexAt(row, col)
    }
    // Each cell's fill; cells of one value share one mix.
    readonly property var _fills: {
        const out = new Array(_cells.length)
        const byValue = new Map()
        for (let i = 0; i < _cells.length; ++i) {
            const c = _cells[i]
            const key = c.value + "/" + c.norm
            let fill = byValue.get(key)
            if (fill === undefined) {
                fill = _colorOf(c.value, c.norm)
                byValue.set(key, fill)
            }
            out[i] = fill
        }
        return out
    }
    function _key(event) {
        const cur = _kbEntry
        if (!cur)
            return
        if (KeyActions.activates(event)) {
            cellClicked(cur.key, cur.value)
            return
        }
        const k = event.key
        let next = -1
        if (k === Qt.Key_Left)
            next = _cellIndexAt(cur.row, cur.col - 1)
        else if (k === Qt.Key_Right)
            next = _cellIndexAt(cur.row, cur.col + 1)
        else if (k === Qt.Key_Up)
            next = _cellIndexAt(cur.row - 1, cur.col)
        else if (k === Qt.Key_Down)
            next = _cellIndexAt(cur.row + 1, cur.col)
        else if (k === Qt.Key_Home)
            next = 0
        else if (k === Qt.Key_End)
            next = _cells.length - 1
        else
            return
        event.accepted = true
        if (next >= 0)
            _kbCell = next
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Chart
    Accessible.name: "Heat map"
    Accessible.description: _kbEntry ? _kbEntry.key + ": " + NumberFormat.plain(_kbEntry.value) : ""
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: 2
    }
    // The keyboard's cell, while the keys are here.
    Rectangle {
        objectName: "_kbMark"
        z: 1
        visible: root._kbEntry !== null && root.activeFocus && InputModality.keyboard
        x: root._kbEntry ? root._kbEntry.col * (root.cellSize + root.cellGap) - 2 : 0
        y: root._kbEntry ? root._kbEntry.row * (root.cellSize + root.cellGap) - 2 : 0
        width: root.cellSize + 4
        height: root.cellSize + 4
        radius: 3
        color: "transparent"
        border.width: 2
        border.color: Theme.textPrimary
    }

    on_FillsChanged: _canvas.requestPaint()
    onCellSizeChanged: _canvas.requestPaint()
    onCellGapChanged: _canvas.requestPaint()

    // The cells on one canvas, grouped by fill: an item a cell costs a
    // scene-graph node each, which at ten thousand cells takes seconds to
    // show.
    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        width: root.implicitWidth
        height: root.implicitHeight
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const cells = root._cells
            const fills = root._fills
            const size = root.cellSize
            const pitch = root.cellSize + root.cellGap
            // A rectangle's radius stops at half its side.
            const radius = Math.max(0, Math.min(2, size / 2))
            if (size <= 0)
                return
            const byFill = new Map()
            for (let i = 0; i < cells.length; ++i) {
                const fill = fills[i]
                let list = byFill.get(fill)
                if (!list)
                    byFill.set(fill, list = [])
                list.push(i)
            }
            for (const [fill, list] of byFill) {
                ctx.fillStyle = fill
                ctx.beginPath()
                for (const i of list)
                    ctx.roundedRect(cells[i].col * pitch, cells[i].row * pitch, size, size, radius, radius)
                ctx.fill()
            }
        }
    }

    // The pointer over the cells: a hover is reported on entering a cell,
    // a click on one; the gaps report nothing.
    property int _hoverCell: -1
    MouseArea {
        objectName: "_cellArea"
        anchors.fill: _canvas
        hoverEnabled: true
        cursorShape: root._hoverCell >= 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPositionChanged: mouse => {
            const i = root._cellAtPoint(mouse.x, mouse.y)
            if (i === root._hoverCell)
                return
            root._hoverCell = i
            if (i >= 0)
                root.cellHovered(root._cells[i].key, root._cells[i].value)
        }
        onExited: root._hoverCell = -1
        onClicked: mouse => {
            const i = root._cellAtPoint(mouse.x, mouse.y)
            if (i >= 0)
                root.cellClicked(root._cells[i].key, root._cells[i].value)
        }
    }
}
