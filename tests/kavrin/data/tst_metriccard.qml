import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasShots

TestCase {
    id: testCase
    name: "MetricCard"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: cardComponent
        MetricCard {
            x: 20
            y: 20
        }
    }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        return c
    }

    function spark(c) { return findChild(c, "_spark") }

    // A grab is only safe one frame after the canvas reports it painted.
    function paintedImage(c, paints) {
        tryVerify(() => paints.count > 0, 5000)
        CanvasShots.nextFrame(testCase, spark(c))
        const img = grabImage(testCase)
        return img
    }

    function test_defaults() {
        const c = make()
        compare(c.implicitWidth, 220)
        compare(c.implicitHeight, 130)
        compare(findChild(c, "_value").text, "—")
        verify(!findChild(c, "_changeRow").visible)
        verify(Qt.colorEqual(findChild(c, "_accent").color, Theme.primary))
        compare(spark(c).width, 80)
        compare(spark(c).height, 32)
        compare(spark(c).x, 220 - 12 - 80)
        compare(spark(c).y, 130 - 12 - 32)
    }

    function test_change_data() {
        return [
            { tag: "hidden", delta: 0, label: "", row: false },
            { tag: "zero with label", delta: 0, label: "vs prev", row: true, up: true, text: "0.0%" },
            { tag: "negative zero", delta: -0, label: "x", row: true, up: true, text: "0.0%" },
            { tag: "rise", delta: 12.44, label: "vs prev", row: true, up: true, text: "12.4%" },
            { tag: "fall", delta: -7.06, label: "vs prev", row: true, up: false, text: "7.1%" },
            { tag: "not a number", delta: NaN, label: "", row: true, up: false, text: "NaN%" }
        ]
    }

    function test_change(data) {
        const c = make({ delta: data.delta, deltaLabel: data.label })
        compare(findChild(c, "_changeRow").visible, data.row)
        if (!data.row)
            return
        compare(findChild(c, "_arrow").text, data.up ? "↑" : "↓")
        compare(findChild(c, "_percent").text, data.text)
        verify(Qt.colorEqual(findChild(c, "_percent").color, data.up ? Theme.successText : Theme.errorText))
        verify(Qt.colorEqual(findChild(c, "_pill").color, data.up ? Theme.successSubtle : Theme.errorSubtle))
        compare(findChild(c, "_pill").width, findChild(c, "_deltaRow").implicitWidth + 8)
        compare(findChild(c, "_deltaLabel").text, data.label)
    }

    SignalSpy {
        id: paintSpy
        signalName: "painted"
    }

    function column(img, c, x) {
        // The darkest (most accent-coloured) pixel of one canvas column.
        const o = spark(c).mapToItem(null, 0, 0)
        let best = -1, bestY = -1
        for (let y = 0; y < 32; ++y) {
            const p = img.pixel(Math.round(o.x + x), Math.round(o.y + y))
            const score = 3 - (p.r + p.g + p.b)
            if (score > best) { best = score; bestY = y }
        }
        return { y: bestY, score: best }
    }

    function test_sparkline_data() {
        return [
            { tag: "two points", data: [0, 10], left: 30, right: 1.2 },
            { tag: "flat", data: [5, 5, 5], left: 30, right: 30 },
            { tag: "one point", data: [3], left: -1 },
            { tag: "empty", data: [], left: -1 }
        ]
    }

    function test_sparkline(data) {
        paintSpy.clear()
        const c = createTemporaryObject(cardComponent, testCase, { sparkData: data.data, accentColor: "#000000" })
        // The paint requested at creation is still to come.
        paintSpy.target = spark(c)
        const img = paintedImage(c, paintSpy)
        compare(paintSpy.count, 1)
        const l = column(img, c, 1), r = column(img, c, 78)
        if (data.left < 0) {
            verify(l.score < 0.2 && r.score < 0.2, "nothing drawn")
            return
        }
        verify(l.score > 0.5, "drawn at the left")
        verify(Math.abs(l.y - data.left) <= 1.5, "left y " + l.y)
        verify(Math.abs(r.y - data.right) <= 1.5, "right y " + r.y)
    }

    function test_paintsOnlyForANewArray() {
        let paints = 0
        const c = make({ sparkData: [1, 2, 3] })
        const counter = () => { paints += 1 }
        spark(c).paint.connect(counter)
        // The first paint comes before the count starts: a wait of fixed
        // length would let a late one count as a repaint.
        tryVerify(() => spark(c).available && paints > 0, 5000)
        CanvasShots.nextFrame(testCase, spark(c))
        paints = 0
        const arr = c.sparkData
        arr.push(9)
        c.accentColor = "#FF0000"
        c.width = 300
        wait(100)
        compare(paints, 0, "in-place edits, colour and size do not repaint")
        verify(Qt.colorEqual(findChild(c, "_accent").color, "#FF0000"))
        c.sparkData = [1, 2, 3]
        tryVerify(() => paints === 1, 5000)
        wait(100)
        compare(paints, 1)
        spark(c).paint.disconnect(counter)
    }

    function test_longTexts() {
        const c = make({ cardLabel: "A caption far too long for the card to hold", metricValue: "123,456,789,012 rows", deltaLabel: "compared with the previous sample" })
        verify(findChild(c, "_caption").truncated)
        verify(findChild(c, "_value").implicitWidth > 220 - 32)
        verify(!findChild(c, "_value").truncated)
    }
}
