import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "LiveChart"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: liveComponent
        LiveChart { width: 400; height: 180 }
    }

    function make(props) {
        const c = createTemporaryObject(liveComponent, testCase, props || {})
        verify(c !== null)
        return c
    }

    function test_push() {
        const c = make()
        let notes = 0
        c.dataPointsChanged.connect(() => ++notes)
        for (let i = 1; i <= 61; ++i)
            c.push(i)
        compare(notes, 61)
        compare(c.dataPoints.length, 60)
        compare(c.dataPoints[0], 2)
        compare(c.dataPoints[59], 61)
        // Lowered: each push still drops one reading only.
        c.maxPoints = 10
        c.push(62)
        compare(c.dataPoints.length, 60)
        compare(c.dataPoints[0], 3)
    }

    // The host's list is copied, never changed in place.
    function test_push_copies() {
        const mine = [1, 2]
        const c = make({ dataPoints: mine })
        c.push(3)
        compare(mine, [1, 2])
        compare(c.dataPoints, [1, 2, 3])
    }

    function test_positions() {
        const c = make({ dataPoints: [1, 2] })
        compare(c._xOf(1, 2), c._padLeft + c._plotW)
        fuzzyCompare(c._xOf(0, 2), c._padLeft + 58 / 59 * c._plotW, 1e-9)
    }

    function test_axis_data() {
        return [
            { tag: "equal readings", values: [5, 5], expect: ["6.0", "5.5", "5.0", "4.5", "4.0"] },
            { tag: "10 and 30", values: [10, 30], expect: ["30", "25", "20", "15", "10"] },
            // Round steps inside the range, not its quarters (0.7, 2.6, ...).
            { tag: "0.7 to 8.3", values: [0.7, 8.3], expect: ["8", "6", "4", "2"] },
            { tag: "steps of 25", values: [3, 97], expect: ["75", "50", "25"] }
        ]
    }
    function test_axis(data) {
        compare(make({ dataPoints: data.values })._ticks(), data.expect)
    }

    // The gutters hold the widest tick and the latest reading whole.
    function test_gutters_data() {
        return [
            { tag: "small readings", values: [1, 2] },
            { tag: "large readings", values: [120000.5, 987654.25] },
            { tag: "negative readings", values: [-123456, -1000] }
        ]
    }
    function test_gutters(data) {
        const c = make({ dataPoints: data.values })
        const m = Qt.createQmlObject("import QtQuick; FontMetrics { font.pixelSize: 9 }", c)
        m.font.family = Theme.fontFamily
        for (const t of c._ticks())
            verify(m.advanceWidth(t) + 4 <= c._padLeft, t)
        m.font.pixelSize = 10
        m.font.bold = true
        verify(c._padLeft + c._plotW + 2 + m.advanceWidth(c._lastText) <= c.width, c._lastText)
    }

    // The fill reaches the plot's bottom; under 2 readings nothing is drawn.
    function test_paint() {
        const c = make({ showGrid: false, fillColor: "#ff0000", dataPoints: [10, 30] })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        let img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const x = c._padLeft + c._plotW - 2
        const bottom = c._padTop + c._plotH
        verify(CanvasTest.pixel(img, x, bottom - 2).r > 0.9, "filled down to the bottom")
        const before = paints.count
        c.dataPoints = [10]
        img = CanvasTest.grabAfterPaint(testCase, canvas, paints, before)
        for (let px = 0; px < 400; px += 4)
            for (let py = 0; py < 180; py += 4)
                compare(CanvasTest.pixel(img, px, py).a, 0)
    }

    // The latest value, bold, right of the plot.
    function test_latest_value() {
        const c = make({ showGrid: false, showFill: false, lineColor: "#0000ff", dataPoints: [10, 30] })
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const x0 = c._padLeft + c._plotW + 2
        const y = c._yOf(30)
        let inked = false
        for (let x = x0 + 1; x < 400; ++x)
            for (let yy = y - 4; yy < y + 4; ++yy)
                if (CanvasTest.pixel(img, x, yy).b > 0.5 && CanvasTest.pixel(img, x, yy).a > 0.5)
                    inked = true
        verify(inked)
    }

    function test_fill_follows_primary() {
        const c = make({ lineColor: "#00ff00" })
        verify(Qt.colorEqual(c.fillColor, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)))
    }
}
