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
        for (let i = 0; i < _cells.length; ++i)
            if (_cells[i].row === row && _cells[i].col === col)
                return i
        return -1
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

    // A count model: new data over as many cells updates the cells in place
    // instead of building them again.
    Repeater {
        model: root._cells.length
        delegate: Rectangle {
            id: cell
            required property int index
            readonly property var modelData: root._cells[index] || ({ key: "", value: 0, row: 0, col: 0, norm: 0 })
            objectName: "_cell" + index
            x: modelData.col * (root.cellSize + root.cellGap)
            y: modelData.row * (root.cellSize + root.cellGap)
            width: root.cellSize
            height: root.cellSize
            radius: 2
            color: root._colorOf(modelData.value, modelData.norm)
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onEntered: root.cellHovered(cell.modelData.key, cell.modelData.value)
                onClicked: root.cellClicked(cell.modelData.key, cell.modelData.value)
            }
        }
    }
}
