pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions

// A square matrix of correlations between named variables: each cell
// shaded from a neutral colour towards one colour for positive values and
// another for negative ones, its value written in it. A click reports the
// cell's row, column and value.
Item {
    id: root

    property var matrixLabels: []
    property var matrixData: []
    property color highColor: Theme.primary
    property color lowColor: Theme.error
    property color zeroColor: Theme.surface

    signal cellClicked(int row, int col, real correlation)

    readonly property int _n: matrixLabels ? matrixLabels.length : 0
    readonly property real _cw: (width - 74) / _n
    readonly property real _ch: (height - 74) / _n

    implicitWidth: 360
    implicitHeight: 360

    onMatrixDataChanged: _canvas.requestPaint()
    onMatrixLabelsChanged: _canvas.requestPaint()
    on_LooksChanged: _canvas.requestPaint()
    on_CellPlanChanged: _canvas.requestPaint()

    // The entry at (r, c): undefined where the row or entry does not exist.
    function _entry(r, c) {
        const row = matrixData ? matrixData[r] : undefined
        return row ? row[c] : undefined
    }
    // A present entry that is not a finite number cannot be written or
    // coloured: it is drawn as a dash and reads 0, as a missing one does.
    function _bad(v) {
        return v !== undefined && !(typeof v === "number" && isFinite(v))
    }
    function _value(r, c) {
        const v = _entry(r, c)
        return (v === undefined || _bad(v)) ? 0 : v
    }

    function _cellColor(v) {
        const to = v >= 0 ? highColor : lowColor
        const f = Math.abs(v)
        const mix = (a, b) => Math.min(1, Math.max(0, a + (b - a) * f))
        return Qt.rgba(mix(zeroColor.r, to.r), mix(zeroColor.g, to.g), mix(zeroColor.b, to.b), 0.85)
    }
    // The value text's pixel size: 0.3 of the pitch, cut to a whole pixel,
    // kept within 9..13.
    function _fontPx() {
        return Math.min(13, Math.max(9, Math.trunc(0.3 * _cw)))
    }
    // What an entry shows: { text, fill, textColor }.
    function _look(raw) {
        // The text in white or near-black, whichever reads on the cell as it
        // shows over the page.
        const ink = (fill) => ChartUtil.textOn(ChartUtil.over(fill, Theme.surface))
        if (_bad(raw)) {
            const neutral = ChartUtil.alpha(zeroColor, 0.85, Theme.surface)
            return { text: "\u2014", fill: neutral, textColor: ink(neutral) }
        }
        const v = raw === undefined ? 0 : raw
        const fill = _cellColor(v)
        return { text: NumberFormat.fixed(v, 2), fill: fill, textColor: ink(fill) }
    }
    // Every cell's look, row by row, worked out when the data or colours
    // change rather than at each paint; cells of one value share one look,
    // so a matrix costs one colour mix and one contrast check a value.
    readonly property var _looks: {
        const n = _n
        const out = new Array(n * n)
        const byValue = new Map()
        let bad = null
        for (let r = 0; r < n; ++r) {
            for (let c = 0; c < n; ++c) {
                const raw = _entry(r, c)
                let look
                if (_bad(raw)) {
                    if (!bad)
                        bad = _look(raw)
                    look = bad
                } else {
                    const v = raw === undefined ? 0 : raw
                    look = byValue.get(v)
                    if (!look) {
                        look = _look(v)
                        byValue.set(v, look)
                    }
                }
                out[r * n + c] = look
            }
        }
        return out
    }
    // Past this many cells the cells and their texts are painted by
    // KavrinMatrixCells, which writes each distinct text once and copies it
    // into the cells, in strips of rows on the pool's threads: a canvas text
    // costs a glyph path a call, some 25 us, and a canvas cell a hand-over of
    // its fill to the pool. Texts land on whole pixels either way, so both
    // show the same.
    property int _paintedFrom: 400
    // The distinct looks and each cell's index into them, for the painted
    // cells; null while the canvas paints them.
    readonly property var _cellPlan: {
        const looks = _looks
        if (looks.length <= _paintedFrom)
            return null
        const index = new Map()
        const list = []
        const cells = new Array(looks.length)
        for (let i = 0; i < looks.length; ++i) {
            let k = index.get(looks[i])
            if (k === undefined) {
                k = list.length
                index.set(looks[i], k)
                list.push({ fill: looks[i].fill, text: looks[i].text, ink: Qt.color(looks[i].textColor) })
            }
            cells[i] = k
        }
        return { looks: list, cells: cells }
    }

    // The cells by look, in the order the looks first come, and the looks
    // by ink: a paint sets each fill and ink once.
    readonly property var _lookGroups: {
        const looks = _looks
        if (_cellPlan)
            return null
        const byLook = new Map()
        for (let i = 0; i < looks.length; ++i) {
            let cells = byLook.get(looks[i])
            if (!cells)
                byLook.set(looks[i], cells = [])
            cells.push(i)
        }
        const groups = []
        const byInk = new Map()
        for (const [look, cells] of byLook) {
            const group = { look: look, cells: cells }
            groups.push(group)
            let inked = byInk.get(look.textColor)
            if (!inked)
                byInk.set(look.textColor, inked = [])
            inked.push(group)
        }
        return { groups: groups, byInk: Array.from(byInk) }
    }

    function _cell(r, c) {
        return _looks[r * _n + c] || _look(_entry(r, c))
    }
    // The cell under a point, or null in the margins and beyond the grid.
    function _cellAt(x, y) {
        if (_n === 0)
            return null
        const c = Math.floor((x - 64) / _cw)
        const r = Math.floor((y - 64) / _ch)
        if (c < 0 || c >= _n || r < 0 || r >= _n)
            return null
        return { row: r, col: c }
    }

    // The keyboard's cell: the arrows move it, Home and End to the ends of
    // its row, Space or Return report it as a click does.
    property int _kbRow: 0
    property int _kbCol: 0
    function _key(event) {
        if (_n === 0)
            return
        if (KeyActions.activates(event)) {
            cellClicked(_kbRow, _kbCol, _value(_kbRow, _kbCol))
            return
        }
        const k = event.key
        let r = _kbRow, c = _kbCol
        if (k === Qt.Key_Left)
            c -= 1
        else if (k === Qt.Key_Right)
            c += 1
        else if (k === Qt.Key_Up)
            r -= 1
        else if (k === Qt.Key_Down)
            r += 1
        else if (k === Qt.Key_Home)
            c = 0
        else if (k === Qt.Key_End)
            c = _n - 1
        else
            return
        event.accepted = true
        _kbRow = Math.max(0, Math.min(_n - 1, r))
        _kbCol = Math.max(0, Math.min(_n - 1, c))
    }
    readonly property string _kbText: {
        if (_n === 0)
            return ""
        const names = ChartUtil.texts(matrixLabels)
        const r = Math.min(_kbRow, _n - 1), c = Math.min(_kbCol, _n - 1)
        return names[r] + " and " + names[c] + ": " + _cell(r, c).text
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Chart
    Accessible.name: "Correlation matrix"
    Accessible.description: _kbText
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
    }
    // The keyboard's cell, while the keys are here.
    Rectangle {
        objectName: "_kbMark"
        z: 1
        visible: root._n > 0 && root.activeFocus && InputModality.keyboard
        x: 64 + Math.min(root._kbCol, root._n - 1) * root._cw - 1
        y: 64 + Math.min(root._kbRow, root._n - 1) * root._ch - 1
        width: root._cw + 1
        height: root._ch + 1
        color: "transparent"
        border.width: 2
        border.color: Theme.textPrimary
    }

    KavrinMatrixCells {
        id: _cells
        objectName: "_cells"
        anchors.fill: parent
        visible: root._cellPlan !== null && root._n > 0 && !!root.matrixData && root.matrixData.length > 0
        count: root._cellPlan ? root._n : 0
        looks: root._cellPlan ? root._cellPlan.looks : []
        cells: root._cellPlan ? root._cellPlan.cells : []
        origin: 64
        pitchX: root._cw
        pitchY: root._ch
        font.family: Theme.fontFamily
        font.pixelSize: root._fontPx()
        font.bold: true
    }

    ThemedCanvas {
        id: _canvas
        objectName: "_canvas"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.clearRect(0, 0, width, height)
            const n = root._n
            if (n === 0 || !root.matrixData || root.matrixData.length === 0)
                return
            const cw = root._cw, ch = root._ch
            const valueFont = ChartUtil.font(root._fontPx(), Theme.fontFamily, true)
            ctx.font = valueFont
            // Cells first, then their texts, each grouped by colour: one
            // style change per colour rather than two per cell. The texts are
            // centred by their measured widths, one measure per distinct
            // text, as the centre alignment would measure each cell again.
            // A matrix of many cells has them painted beneath.
            if (!root._cellPlan) {
                const grouped = root._lookGroups
                for (const group of grouped.groups) {
                    ctx.fillStyle = group.look.fill
                    for (const i of group.cells)
                        ctx.fillRect(64 + (i % n) * cw, 64 + Math.floor(i / n) * ch, cw - 1, ch - 1)
                }
                ctx.textAlign = "left"
                const widths = new Map()
                for (const [ink, groups] of grouped.byInk) {
                    ctx.fillStyle = ink
                    for (const group of groups) {
                        const text = group.look.text
                        let w = widths.get(text)
                        if (w === undefined)
                            widths.set(text, w = ctx.measureText(text).width)
                        for (const i of group.cells)
                            ctx.fillText(text, Math.round(64 + (i % n) * cw + (cw - w) / 2),
                                         Math.round(64 + Math.floor(i / n) * ch + ch / 2 + 4))
                    }
                }
            }
            const names = ChartUtil.texts(root.matrixLabels)
            ctx.font = ChartUtil.font(11, Theme.fontFamily)
            ctx.fillStyle = Theme.textSecondary
            ctx.textAlign = "right"
            for (let r = 0; r < n; ++r)
                ctx.fillText(names[r], 58, 64 + r * ch + ch / 2 + 4)
            ctx.textAlign = "left"
            for (let c = 0; c < n; ++c) {
                ctx.save()
                ctx.translate(64 + c * cw + cw / 2, 58)
                ctx.rotate(-Math.PI / 4)
                ctx.fillText(names[c], 0, 0)
                ctx.restore()
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mouse => {
            const cell = root._cellAt(mouse.x, mouse.y)
            if (cell)
                root.cellClicked(cell.row, cell.col, root._value(cell.row, cell.col))
        }
    }
}
