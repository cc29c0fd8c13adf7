import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasCheck

TestCase {
    id: testCase
    name: "GradientText"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component {
        id: textComponent
        GradientText { x: 0; y: 0 }
    }

    function make(props) {
        const g = createTemporaryObject(textComponent, testCase, props || {})
        verify(g !== null)
        return g
    }
    function canvas(g) { return findChild(g, "_canvas") }
    // A paint that draws nothing emits no `painted`: the component's own
    // count says that the paint ran, and one frame later it is on screen.
    function painted(g) {
        tryVerify(() => g._paints >= 1, 5000, "the canvas painted")
        CanvasCheck.nextFrame(testCase, canvas(g))
        return grabImage(g)
    }
    // The most inked pixel of a column band, on the middle third of the rows.
    function inkIn(img, g, x0, x1) {
        let best = { a: 0 }
        for (let x = Math.floor(x0); x < Math.floor(x1); ++x)
            for (let y = Math.floor(g.height / 3); y < Math.floor(g.height * 2 / 3); ++y) {
                const p = CanvasCheck.pixel(img, x, y)
                if (p.a > best.a) { best = p; best.x = x }
            }
        return best
    }
    function mix(a, b, t) {
        return { r: a.r + (b.r - a.r) * t, g: a.g + (b.g - a.g) * t, b: a.b + (b.b - a.b) * t }
    }
    function totalInk(img, g) {
        let sum = 0
        for (let x = 0; x < g.width; x += 2)
            for (let y = 0; y < g.height; y += 2)
                sum += CanvasCheck.pixel(img, x, y).a
        return sum
    }

    function test_font_data() {
        return [
            { tag: "defaults", props: {}, font: "bold 32px 'Inter'" },
            { tag: "demi bold draws normal", props: { fontWeight: Font.DemiBold }, font: "32px 'Inter'" },
            { tag: "black draws bold", props: { fontWeight: Font.Black }, font: "bold 32px 'Inter'" },
            { tag: "fractional size", props: { fontSize: 12.5, fontWeight: Font.Normal }, font: "12.5px 'Inter'" },
            { tag: "empty family draws the theme's", props: { fontFamily: "" }, font: "bold 32px 'Inter'" },
            { tag: "own family", props: { fontFamily: "JetBrains Mono" }, font: "bold 32px 'JetBrains Mono'" }
        ]
    }
    function test_font(data) {
        const g = make(data.props)
        compare(g._canvasFont(), data.font)
        const m = findChild(g, "_measure")
        compare(m.font.weight, g.fontWeight, "measured at the exact weight")
        compare(m.font.pixelSize, Math.floor(g.fontSize))
        compare(m.textFormat, Text.PlainText)
        compare(g.implicitWidth, m.implicitWidth)
        compare(g.implicitHeight, m.implicitHeight)
    }

    function test_defaultGradient() {
        const g = make()
        const img = painted(g)
        const left = inkIn(img, g, 0, g.width * 0.15)
        const right = inkIn(img, g, g.width * 0.85, g.width)
        verify(left.a > 0.3 && right.a > 0.3, "ink at both ends")
        verify(CanvasCheck.near(left, mix(Theme.primary, Theme.error, left.x / g.width), 0.08), "left " + CanvasCheck.show(left))
        verify(CanvasCheck.near(right, mix(Theme.primary, Theme.error, right.x / g.width), 0.08), "right " + CanvasCheck.show(right))
    }

    function test_gradientSpansTheWidth() {
        const g = make({ displayText: "II", gradientStops: [{ pos: 0, color: "#ff0000" }, { pos: 1, color: "#0000ff" }] })
        g.width = 400
        const img = painted(g)
        const ink = inkIn(img, g, 0, 40)
        verify(ink.a > 0.5)
        // The text sits at the left: it shows only the red end of the range.
        verify(ink.r > 0.8 && ink.b < 0.2, CanvasCheck.show(ink))
    }

    function test_stops_data() {
        return [
            { tag: "null middle stop", stops: [{ pos: 0, color: "#ff0000" }, null, { pos: 1, color: "#0000ff" }] },
            { tag: "a stop of a colour value", stops: [{ pos: 0, color: Qt.color("#ff0000") }, { pos: 1, color: "#0000ff" }] },
            { tag: "a refused position", stops: [{ pos: 0, color: "#ff0000" }, { pos: 7, color: "#00ff00" }, { pos: 1, color: "#0000ff" }] }
        ]
    }
    function test_stops(data) {
        const g = make({ displayText: "IIIIIIII", gradientStops: data.stops })
        const img = painted(g)
        const left = inkIn(img, g, 0, g.width * 0.15)
        const right = inkIn(img, g, g.width * 0.85, g.width)
        verify(left.r > 0.75 && left.b < 0.35, "left " + CanvasCheck.show(left))
        verify(right.b > 0.75 && right.r < 0.35, "right " + CanvasCheck.show(right))
    }

    function test_nullListDrawsNothing() {
        const g = make({ gradientStops: null })
        const img = painted(g)
        compare(totalInk(img, g), 0)
        const e = make({ displayText: "", width: 200, height: 40 })
        compare(totalInk(painted(e), e), 0, "an empty text draws nothing")
    }

    function test_repaints() {
        const g = make({ width: 300, height: 60 })
        const c = canvas(g)
        tryVerify(() => g._paints >= 1, 5000, "painted once at the start")
        const changes = [
            ["displayText", "Other", true],
            ["fontSize", 20, true],
            ["gradientStops", [{ pos: 0, color: "#000000" }], true],
            ["width", 320, true],
            ["height", 70, true],
            ["fontFamily", "JetBrains Mono", false],
            ["fontWeight", Font.Light, false]
        ]
        for (const [prop, value, repaints] of changes) {
            CanvasCheck.nextFrame(testCase, c)
            const before = g._paints
            g[prop] = value
            if (repaints) {
                tryVerify(() => g._paints > before, 5000, prop + " repaints")
            } else {
                CanvasCheck.nextFrame(testCase, c)
                CanvasCheck.nextFrame(testCase, c)
                compare(g._paints, before, prop + " alone repaints nothing")
            }
        }
    }

    function test_themeChangeRepaintsDefaults() {
        const g = make()
        tryVerify(() => g._paints >= 1, 5000)
        CanvasCheck.nextFrame(testCase, canvas(g))
        const before = g._paints
        const was = Theme.primary
        Theme.primary = "#00aa00"
        tryVerify(() => g._paints > before, 5000)
        Theme.primary = was
    }
}
