import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "KPICard"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: cardComponent
        KPICard { }
    }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        waitForRendering(c)
        return c
    }

    function test_defaults() {
        const c = make()
        compare(c.implicitWidth, 220)
        compare(c.implicitHeight, 120)
        const content = findChild(c, "_content")
        compare(content.width, 188)
        compare(content.height, 88)
        compare(findChild(c, "_card").radius, 12)
        compare(findChild(c, "_value").text, "\u2014")
        compare(findChild(c, "_value").font.pixelSize, 20)
        compare(findChild(c, "_value").font.weight, Theme.weightBold)
        compare(findChild(c, "_value").font.family, Theme.fontFamilyMono)
        verify(!findChild(c, "_trendBadge").visible)
        verify(!findChild(c, "_spark").visible)
        verify(!findChild(c, "_subtitle").visible)
        verify(findChild(c, "_labelRow").height > 0)
    }

    function test_trendBadge_data() {
        return [
            { tag: "up", up: true, fill: "successSubtle", text: "successText" },
            { tag: "down", up: false, fill: "errorSubtle", text: "errorText" }
        ]
    }

    function test_trendBadge(data) {
        const c = make({ label: "A long label that surely needs eliding in the row", trend: "+12%", trendUp: data.up })
        const badge = findChild(c, "_trendBadge")
        const text = findChild(c, "_trendText")
        verify(badge.visible)
        compare(badge.height, 16)
        compare(badge.width, text.implicitWidth + 16)
        verify(Qt.colorEqual(badge.color, Theme[data.fill]))
        verify(Qt.colorEqual(text.color, Theme[data.text]))
        compare(text.font.family, Theme.fontFamilyMono)
        compare(text.font.weight, Theme.weightSemibold)
        compare(badge.x + badge.width, 188)
        const label = findChild(c, "_label")
        compare(label.width, 188 - badge.width - Theme.sp2)
        verify(label.truncated)
    }

    function test_labelNeverNegative() {
        const c = make({ trend: "a very long trend text that is wider than the whole card row itself", label: "x" })
        compare(findChild(c, "_label").width, 0)
        const plain = make({ label: "x" })
        compare(findChild(plain, "_label").width, 188)
    }

    function test_emptyValueTakesNoRoom() {
        const c = make({ value: "", subtitle: "note" })
        verify(!findChild(c, "_value").visible)
        const row = findChild(c, "_bottomRow")
        compare(row.y, findChild(c, "_labelRow").height + Theme.sp2)
    }

    function test_sparkShown_data() {
        return [
            { tag: "empty", values: [], shown: false },
            { tag: "not an array", values: 5, shown: false },
            { tag: "one", values: [3], shown: true },
            { tag: "many", values: [1, 3, 2], shown: true }
        ]
    }

    function test_sparkShown(data) {
        const c = make({ sparkValues: data.values, subtitle: "s" })
        const spark = findChild(c, "_spark")
        compare(spark.visible, data.shown)
        compare(spark.width, 80)
        compare(spark.height, 24)
        compare(findChild(c, "_subtitle").x, 0)
    }

    function inked(img, x0, y0, w, h, colour) {
        let n = 0
        for (let x = x0; x < x0 + w; ++x)
            for (let y = y0; y < y0 + h; ++y) {
                const p = img.pixel(x, y)
                if (Math.abs(p.r - colour.r) < 0.1 && Math.abs(p.g - colour.g) < 0.1 && Math.abs(p.b - colour.b) < 0.1)
                    ++n
            }
        return n
    }

    function ink(img, x0, y0, w, h) {
        let n = 0
        for (let x = x0; x < x0 + w; ++x)
            for (let y = y0; y < y0 + h; ++y) {
                const p = img.pixel(x, y)
                if (p.r + p.g + p.b < 2.9)
                    ++n
            }
        return n
    }

    function test_sparkColour_data() {
        return [
            { tag: "up without trend", up: true, colour: "success", other: "error" },
            { tag: "down without trend", up: false, colour: "error", other: "success" }
        ]
    }

    function test_sparkColour(data) {
        const c = make({ trendUp: data.up })
        const canvas = findChild(findChild(c, "_spark"), "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        c.sparkValues = [1, 5, 2, 8]
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0, c)
        const spark = findChild(c, "_spark")
        const p = spark.mapToItem(c, 0, 0)
        verify(inked(img, p.x, p.y, 80, 24, Theme[data.colour]) > 10)
        compare(inked(img, p.x, p.y, 80, 24, Theme[data.other]), 0)
    }

    function test_equalValuesOnBottom() {
        const c = make()
        const canvas = findChild(findChild(c, "_spark"), "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        c.sparkValues = [4, 4, 4]
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0, c)
        const p = findChild(c, "_spark").mapToItem(c, 0, 0)
        // The flat line lies on the bottom edge: ink in the lowest rows only.
        verify(ink(img, p.x, p.y + 20, 80, 4) > 10)
        compare(ink(img, p.x, p.y, 80, 16), 0)
    }
}
