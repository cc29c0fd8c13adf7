import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "CorrelationMatrix"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: matrixComponent
        CorrelationMatrix { width: 360; height: 360 }
    }
    SignalSpy { id: clickSpy; signalName: "cellClicked" }

    function make(props) {
        const m = createTemporaryObject(matrixComponent, testCase, props || {})
        verify(m !== null)
        clickSpy.target = m
        clickSpy.clear()
        return m
    }
    function names(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push("v" + i)
        return out
    }

    function test_pitch_data() {
        return [
            { tag: "four", n: 4, pitch: 71.5, px: 13 },
            { tag: "ten", n: 10, pitch: 28.6, px: 9 },
            { tag: "seven", n: 7, pitch: 286 / 7, px: 12 }
        ]
    }
    function test_pitch(data) {
        const m = make({ matrixLabels: names(data.n), matrixData: [[1]] })
        fuzzyCompare(m._cw, data.pitch, 1e-9)
        fuzzyCompare(m._ch, data.pitch, 1e-9)
        compare(m._fontPx(), data.px)
    }

    // The text is white or near-black, whichever reads on the cell as it
    // shows over the page (4.5:1): white on the deep ends, dark on the pale
    // middle and on the neutral dash.
    function test_cells_data() {
        return [
            { tag: "positive", v: 0.8, text: "0.80", ink: "#ffffff" },
            { tag: "negative", v: -0.6, text: "-0.60", ink: "#10131a" },
            { tag: "one", v: 1, text: "1.00", ink: "#ffffff", fill: "high" },
            { tag: "minus one", v: -1, text: "-1.00", ink: "#10131a", fill: "low" },
            { tag: "zero", v: 0, text: "0.00", ink: "#10131a", fill: "zero" },
            { tag: "half", v: 0.5, text: "0.50", ink: "#10131a" },
            { tag: "just above half", v: 0.51, text: "0.51", ink: "#10131a" },
            { tag: "missing", v: undefined, text: "0.00", ink: "#10131a", fill: "zero" },
            // Not a finite number: a dash in the neutral colour, painting goes on.
            { tag: "null", v: null, text: "\u2014", ink: "#10131a", fill: "zero" },
            { tag: "text", v: "0.3", text: "\u2014", ink: "#10131a", fill: "zero" },
            { tag: "NaN", v: NaN, text: "\u2014", ink: "#10131a", fill: "zero" }
        ]
    }
    function test_cells(data) {
        const row = [0, 0]
        row[1] = data.v
        const m = make({ matrixLabels: names(2), matrixData: data.v === undefined ? [[0]] : [[0, 0], row],
                         highColor: "#0000ff", lowColor: "#ff0000", zeroColor: "#ffffff" })
        const cell = m._cell(1, 1)
        compare(cell.text, data.text)
        verify(Qt.colorEqual(cell.textColor, data.ink), String(cell.textColor))
        const seen = Contrast.over(cell.fill, Theme.surface)
        verify(Contrast.ratio(Qt.color(cell.textColor), seen) >= 4.5, String(cell.textColor) + " on " + seen)
        const ends = { high: [0, 0, 1], low: [1, 0, 0], zero: [1, 1, 1] }
        if (data.fill) {
            const e = ends[data.fill]
            compare([cell.fill.r, cell.fill.g, cell.fill.b], e)
        }
        fuzzyCompare(cell.fill.a, 0.85, 0.005)
    }

    // Past the end colours the mix is clamped.
    function test_clamped() {
        const m = make({ highColor: Qt.rgba(0.5, 0, 0, 1), zeroColor: Qt.rgba(0.2, 0.5, 0, 1) })
        const c = m._cellColor(2)
        fuzzyCompare(c.r, 0.8, 0.005)
        compare([c.g, c.b], [0, 0])
    }

    function test_clicks_data() {
        // Four labels at 360: pitch 71.5 from 64.
        return [
            { tag: "first cell", x: 70, y: 70, row: 0, col: 0, value: 1 },
            { tag: "last cell", x: 345, y: 345, row: 3, col: 3, value: 0.25 },
            { tag: "gap counts left and above", x: 64 + 71, y: 64 + 142, row: 1, col: 0, value: -0.5 },
            { tag: "missing entry", x: 64 + 150, y: 64 + 150, row: 2, col: 2, value: 0 },
            { tag: "bad entry reads 0", x: 64 + 80, y: 70, row: 0, col: 1, value: 0 },
            { tag: "left margin", x: 60, y: 100 },
            { tag: "top margin", x: 100, y: 60 },
            { tag: "beyond the grid", x: 352, y: 200 }
        ]
    }
    function test_clicks(data) {
        const m = make({ matrixLabels: names(4), matrixData: [[1, "x"], [-0.5], [], [0, 0, 0, 0.25]] })
        mouseClick(m, data.x, data.y)
        if (data.row === undefined) {
            compare(clickSpy.count, 0)
            return
        }
        compare(clickSpy.count, 1)
        compare(clickSpy.signalArguments[0][0], data.row)
        compare(clickSpy.signalArguments[0][1], data.col)
        compare(clickSpy.signalArguments[0][2], data.value)
    }

    function test_click_edges() {
        const m = make({ matrixLabels: names(2), matrixData: [] })
        mouseClick(m, 100, 100)
        compare(clickSpy.count, 1)
        compare(clickSpy.signalArguments[0][2], 0)
        const none = make({ matrixData: [[1]] })
        mouseClick(none, 100, 100)
        compare(clickSpy.count, 0)
    }

    // A matrix of many cells has its cells and texts painted apart from the
    // canvas, each distinct text written once and copied, in strips of rows;
    // the picture is the one the canvas paints, a bad entry's dash, both
    // inks and texts across the strips' edges included.
    function test_paintedCells() {
        const n = 24
        const rows = []
        for (let i = 0; i < n; ++i) {
            const r = []
            for (let j = 0; j < n; ++j)
                r.push(i === j ? 1 : (((i * 31 + j * 17) % 200) - 100) / 100)
            rows.push(r)
        }
        rows[3][5] = "x"
        const m = make({ width: 560, height: 560, matrixLabels: names(n), matrixData: rows })
        const canvas = findChild(m, "_canvas")
        const cells = findChild(m, "_cells")
        const paints = CanvasTest.paintCounter(canvas)
        verify(m._cellPlan !== null)
        verify(cells.visible, "the cells are painted apart")
        canvas.requestPaint()
        const painted = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0, m)
        m._paintedFrom = n * n
        compare(m._cellPlan, null)
        verify(!cells.visible, "the canvas paints the cells")
        const before = paints.count
        const written = CanvasTest.grabAfterPaint(testCase, canvas, paints, before, m)
        // The first cell holds its text: ink far from the cell's own fill.
        const fill = CanvasTest.pixel(painted, 65, 65)
        let ink = 0
        for (let y = 64; y < 64 + m._ch - 1; ++y)
            for (let x = 64; x < 64 + m._cw - 1; ++x) {
                const p = CanvasTest.pixel(painted, x, y)
                ink = Math.max(ink, Math.abs(p.r - fill.r) + Math.abs(p.g - fill.g) + Math.abs(p.b - fill.b))
            }
        verify(ink > 1, "the texts are written: " + ink)
        if (painted.equals(written))
            return
        for (let y = 0; y < 560; ++y) {
            for (let x = 0; x < 560; ++x) {
                const a = painted.pixel(x, y), b = written.pixel(x, y)
                const off = Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
                verify(off <= 2 / 255 + 1e-6, "at " + x + ", " + y + ": " + a + " painted, " + b + " on the canvas")
            }
        }
    }

    // Real output: cells at alpha 0.85 with a 1 px gap; a bad cell does not
    // stop the cells after it.
    function test_paint() {
        const m = make({ matrixLabels: names(2), highColor: "#0000ff", zeroColor: "#ffffff",
                         matrixData: [[1, null], [0, 1]] })
        const canvas = findChild(m, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        m.width = 361
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        // Pitch 143.5 across, 143 down.
        const first = CanvasTest.pixel(img, 80, 80)
        verify(first.b > 0.95 && Math.abs(first.a - 0.85) < 0.03, CanvasTest.show(first))
        const last = CanvasTest.pixel(img, 64 + 143.5 + 20, 64 + 143 + 20)
        verify(last.b > 0.95 && Math.abs(last.a - 0.85) < 0.03, "painting went on: " + CanvasTest.show(last))
        compare(CanvasTest.pixel(img, 64 + 143.5 - 0.5, 100).a, 0, "the gap")
    }
}
