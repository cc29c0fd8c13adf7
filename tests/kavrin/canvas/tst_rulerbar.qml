import QtQuick
import QtTest
import Kavrin
import "qrc:/qt/qml/Kavrin/rulerticks.js" as RulerTicks
import "../canvas.js" as CanvasUtil
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "RulerBar"
    width: 500
    height: 450
    visible: true
    when: windowShown

    Component {
        id: rulerComponent
        RulerBar { }
    }

    function make(props) {
        const r = createTemporaryObject(rulerComponent, testCase, props || {})
        verify(r !== null)
        return r
    }

    function canvas(r) { return findChild(r, "_canvas") }

    function cleanup() {
        Theme.dark = false
    }

    // The tick walk by itself: which ticks land in the ruler and which are
    // major.
    function test_ticks_data() {
        return [
            { tag: "defaults", args: [0, 1, 400, 10, 100], count: 41, first: [0, 0], last: [400, 400], majors: [0, 100, 200, 300, 400] },
            { tag: "offset 37.5", args: [37.5, 1, 400, 10, 100], count: 40, first: [40, 2.5], last: [430, 392.5], majors: [100, 200, 300, 400], majorPx: [62.5, 162.5, 262.5, 362.5] },
            { tag: "offset -250", args: [-250, 1, 400, 10, 100], count: 41, first: [-250, 0], last: [150, 400], majors: [-200, -100, 0, 100] },
            { tag: "scale 2: half the span, twice the spacing", args: [0, 2, 400, 10, 100], count: 21, first: [0, 0], last: [200, 400], majors: [0, 100, 200] },
            { tag: "majorStep 0: no majors", args: [0, 1, 400, 10, 0], count: 41, first: [0, 0], last: [400, 400], majors: [] },
            { tag: "majorStep 0.5", args: [0, 40, 400, 0.25, 0.5], count: 41, first: [0, 0], last: [10, 400], majors: [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5, 10] },
            { tag: "minorStep 0", args: [0, 1, 400, 0, 100], count: 0 },
            { tag: "minorStep -1", args: [0, 1, 400, -1, 100], count: 0 },
            { tag: "rulerScale 0", args: [0, 0, 400, 10, 100], count: 0 },
            { tag: "rulerScale -1", args: [0, -1, 400, 10, 100], count: 0 },
            { tag: "rulerScale 1e-9: past the cap", args: [0, 1e-9, 400, 10, 100], count: 0 },
            { tag: "minorStep NaN", args: [0, 1, 400, NaN, 100], count: 0 },
            { tag: "rulerScale infinite", args: [0, Infinity, 400, 10, 100], count: 0 },
            { tag: "4,001 ticks walked", args: [0, 0.1, 400, 1, 1000], count: 4001, first: [0, 0], last: [4000, 400] },
            { tag: "past 10,000 ticks: none", args: [0, 0.039, 400, 1, 1000], count: 0 }
        ]
    }

    function test_ticks(data) {
        const t = RulerTicks.ticks.apply(null, data.args)
        compare(t.px.length, data.count)
        compare(t.u.length, data.count)
        compare(t.major.length, data.count)
        if (data.count === 0)
            return
        const last = data.count - 1
        verify(Math.abs(t.u[0] - data.first[0]) < 1e-9 && Math.abs(t.px[0] - data.first[1]) < 1e-9, t.u[0] + " at " + t.px[0])
        verify(Math.abs(t.u[last] - data.last[0]) < 1e-6 && Math.abs(t.px[last] - data.last[1]) < 1e-6, t.u[last] + " at " + t.px[last])
        if (data.majors === undefined)
            return
        const majors = []
        for (let i = 0; i < data.count; ++i)
            if (t.major[i])
                majors.push(i)
        compare(majors.length, data.majors.length)
        majors.forEach((k, i) => verify(Math.abs(t.u[k] - data.majors[i]) < 1e-6, t.u[k] + " for " + data.majors[i]))
        if (data.majorPx)
            majors.forEach((k, i) => verify(Math.abs(t.px[k] - data.majorPx[i]) < 1e-9, t.px[k]))
    }

    function test_sizes() {
        const h = make({})
        compare([h.implicitWidth, h.implicitHeight], [400, 24])
        const v = make({ horizontal: false })
        compare([v.implicitWidth, v.implicitHeight], [24, 400])
    }

    // Whether the box holds ink of the label colour (dark grey on the pale
    // background).
    function hasLabel(img, x0, y0, x1, y1) {
        for (let y = y0; y <= y1; ++y)
            for (let x = x0; x <= x1; ++x)
                if (img.pixel(x, y).r < 0.75)
                    return true
        return false
    }

    function test_paintHorizontal() {
        const r = make({ guidePos: 200.5, width: 400 })
        const c = CanvasUtil.paintCounter(canvas(r))
        const img = CanvasUtil.grabAfterPaint(testCase, canvas(r), c, 0, r)
        verify(Qt.colorEqual(img.pixel(55, 5), "#e8e8ee"), "background " + img.pixel(55, 5))
        verify(Qt.colorEqual(img.pixel(55, 23), Theme.border), "edge line " + img.pixel(55, 23))
        verify(Qt.colorEqual(img.pixel(200, 3), Theme.primary), "guide " + img.pixel(200, 3))
        verify(hasLabel(img, 102, 1, 122, 10), "label 100 right of its tick")
        verify(!hasLabel(img, 150, 1, 170, 10), "no label at a minor tick")
        compare(canvas(r).context.font.indexOf(Theme.fontFamily) >= 0, true, canvas(r).context.font)
    }

    function test_paintVertical() {
        const r = make({ horizontal: false, guidePos: 200.5, height: 400 })
        const c = CanvasUtil.paintCounter(canvas(r))
        const img = CanvasUtil.grabAfterPaint(testCase, canvas(r), c, 0, r)
        verify(Qt.colorEqual(img.pixel(5, 55), "#e8e8ee"), "background")
        verify(Qt.colorEqual(img.pixel(23, 55), Theme.border), "edge line on the right " + img.pixel(23, 55))
        verify(Qt.colorEqual(img.pixel(3, 200), Theme.primary), "guide " + img.pixel(3, 200))
        // The label reads upwards from 2 px above its tick, left of x 10.
        verify(hasLabel(img, 1, 78, 10, 97), "label 100 above its tick")
        verify(!hasLabel(img, 1, 101, 10, 120), "nothing below the tick")
    }

    // Values that would never end the walk: the paint ends, with the
    // background and the edge line alone.
    function test_endlessWalksEnd_data() {
        return [
            { tag: "rulerScale 0", props: { rulerScale: 0 } },
            { tag: "minorStep -1", props: { minorStep: -1 } },
            { tag: "rulerScale 1e-9", props: { rulerScale: 1e-9 } }
        ]
    }

    function test_endlessWalksEnd(data) {
        const r = make(Object.assign({ width: 400 }, data.props))
        const c = CanvasUtil.paintCounter(canvas(r))
        const img = CanvasUtil.grabAfterPaint(testCase, canvas(r), c, 0, r)
        let odd = 0
        for (let y = 0; y < 23; ++y)
            for (let x = 0; x < 400; ++x)
                if (!Qt.colorEqual(img.pixel(x, y), "#e8e8ee"))
                    odd += 1
        compare(odd, 0, "only the background above the edge line")
        verify(Qt.colorEqual(img.pixel(200, 23), Theme.border))
    }

    function test_repaints_data() {
        return [
            { tag: "rulerOffset", set: r => { r.rulerOffset = 5 } },
            { tag: "rulerScale", set: r => { r.rulerScale = 2 } },
            { tag: "guidePos", set: r => { r.guidePos = 30 } },
            { tag: "majorStep", set: r => { r.majorStep = 50 } },
            { tag: "minorStep", set: r => { r.minorStep = 5 } },
            { tag: "horizontal", set: r => { r.horizontal = false } },
            { tag: "theme mode", set: r => { Theme.dark = true } },
            { tag: "width", set: r => { r.width = 300 } }
        ]
    }

    function test_repaints(data) {
        const r = make({ width: 400, height: 24 })
        const c = CanvasUtil.paintCounter(canvas(r))
        tryVerify(() => c.count > 0, 5000)
        CanvasUtil.quiet(testCase, canvas(r), () => c.count)
        const before = c.count
        data.set(r)
        tryVerify(() => c.count > before, 5000, "repainted")
        compare(r._paints > 0, true)
    }

    // A tick stands out from the ruler's fill at 3:1 in both modes: the
    // strongest pixel beside the tick at 100 against the fill.
    function test_ticksVisible_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }

    function test_ticksVisible(data) {
        Theme.dark = data.dark
        const r = make({ width: 400 })
        const c = CanvasUtil.paintCounter(canvas(r))
        const img = CanvasUtil.grabAfterPaint(testCase, canvas(r), c, 0, r)
        const fill = img.pixel(55, 5)
        let best = 1
        for (let x = 98; x <= 102; ++x)
            best = Math.max(best, Contrast.ratio(img.pixel(x, 20), fill))
        verify(best >= 3, "tick at 100 on " + fill + ": " + best.toFixed(2))
        Theme.dark = false
    }

    function test_darkBackground() {
        Theme.dark = true
        const r = make({ width: 400 })
        const c = CanvasUtil.paintCounter(canvas(r))
        const img = CanvasUtil.grabAfterPaint(testCase, canvas(r), c, 0, r)
        verify(CanvasUtil.near(img.pixel(55, 5), Qt.darker(Theme.panel, 1.05), 0.01), img.pixel(55, 5) + " for " + Qt.darker(Theme.panel, 1.05))
    }
}
