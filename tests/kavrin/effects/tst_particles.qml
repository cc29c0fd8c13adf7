import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

// Confetti and ParticleField: ranges of fresh particles, the frame rule of a
// burst counted in paints, and the field's motion and lines on fixed lists.
TestCase {
    id: testCase
    name: "Particles"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component { id: confettiComponent; Confetti { width: 400; height: 300 } }
    Component {
        id: fieldHostComponent
        Item {
            property alias field: field
            width: 400
            height: 300
            ParticleField { id: field; width: 400; height: 300 }
        }
    }

    function make(component, props) {
        const o = createTemporaryObject(component, testCase, props || {})
        verify(o !== null)
        return o
    }

    function part(item, name) { return findChild(item, name) }

    // Confetti

    function test_freshParticlesInRange() {
        const c = make(confettiComponent, { count: 2000 })
        compare(c.visible, false)
        c.burst()
        compare(c.visible, true)
        const parts = c._parts
        compare(parts.length, 2000)
        const seenColours = {}
        for (const p of parts) {
            verify(p.x >= 100 && p.x < 300, "x " + p.x)
            compare(p.y, 75)
            verify(p.vx >= -5 && p.vx < 5, "vx " + p.vx)
            verify(p.vy > -11 && p.vy <= -3, "vy " + p.vy)
            verify(p.vr >= -0.125 && p.vr < 0.125, "vr " + p.vr)
            verify(p.rot >= 0 && p.rot < 2 * Math.PI, "rot " + p.rot)
            verify(p.w >= 5 && p.w < 12, "w " + p.w)
            verify(p.h >= 3 && p.h < 7, "h " + p.h)
            compare(p.life, 1.0)
            verify(c.colors.indexOf(p.color) >= 0, "colour " + p.color)
            seenColours[p.color] = true
        }
        // An even choice: 2000 draws over 8 colours reach every one.
        compare(Object.keys(seenColours).length, 8)
    }

    function test_burstLasts125Paints() {
        const c = make(confettiComponent, { count: 3 })
        c.burst()
        const start = c._frames
        verify(part(c, "_frameTimer").running)
        tryCompare(c, "visible", false, 30000)
        compare(c._frames - start, 126)
        compare(c._drawn, 0)
        compare(part(c, "_frameTimer").running, false)
    }

    function test_countZeroHidesOnFirstPaint() {
        const c = make(confettiComponent, { count: 0 })
        c.burst()
        const start = c._frames
        tryCompare(c, "visible", false, 5000)
        compare(c._frames - start, 1)
    }

    function test_burstMidBurstRunsAFresh125() {
        const c = make(confettiComponent, { count: 4 })
        c.burst()
        const start = c._frames
        tryVerify(() => c._frames - start >= 40, 20000)
        c.burst()
        const again = c._frames
        compare(c._parts.length, 4)
        verify(c._parts.every(p => p.life === 1.0))
        tryCompare(c, "visible", false, 30000)
        compare(c._frames - again, 126)
    }

    function test_gravityAndColours() {
        const c = make(confettiComponent, { count: 1, gravity: 10, colors: ["#123456"] })
        c.burst()
        const p = c._parts[0]
        const vy0 = p.vy
        compare(p.color, "#123456")
        tryVerify(() => c._frames >= 2, 5000)
        const frames = p.life < 1 ? Math.round((1 - p.life) / 0.008) : 0
        verify(frames >= 1)
        fuzzyCompare(p.vy, vy0 + 0.5 * frames, 1e-6)
    }

    function test_emptyColoursDrawThemePrimary() {
        const c = make(confettiComponent, { count: 5, colors: [] })
        c.burst()
        verify(c._parts.every(p => Qt.colorEqual(p.color, Theme.primary)))
    }

    // One particle at half life is drawn at full opacity; at a quarter, half.
    function test_opacityFollowsLife_data() {
        return [
            { tag: "life 0.6", life: 0.6, green: 0 },
            { tag: "life 0.25", life: 0.25, green: 0.5 }
        ]
    }

    function test_opacityFollowsLife(data) {
        const c = make(confettiComponent, { gravity: 0 })
        c.visible = true
        c._parts = [{ x: 200, y: 150, vx: 0, vy: 0, vr: 0, rot: 0, w: 11, h: 6, color: "#ff0000", life: data.life }]
        part(c, "_canvas").requestPaint()
        const f = c._frames
        tryVerify(() => c._frames > f, 5000)
        waitForRendering(c)
        CanvasTest.nextFrame(testCase, part(c, "_canvas"))
        const px = grabImage(c).pixel(200, 150)
        verify(px.r > 0.95 && Math.abs(px.g - data.green) < 0.05, "pixel " + px)
    }

    // ParticleField

    function test_newFieldOnCompletionResizeAndCount() {
        const host = make(fieldHostComponent, {})
        const f = host.field
        compare(f.particles.length, 40)
        for (const p of f.particles) {
            verify(p.x >= 0 && p.x <= 400 && p.y >= 0 && p.y <= 300)
            verify(p.vx >= -0.4 && p.vx < 0.4 && p.vy >= -0.4 && p.vy < 0.4)
            verify(p.r >= 1 && p.r < 3)
            verify(p.o >= 0.3 && p.o < 1)
        }
        const first = f.particles
        f.width = 200
        verify(f.particles !== first)
        verify(f.particles.every(p => p.x <= 200))
        f.particleCount = 7
        compare(f.particles.length, 7)
        f.minRadius = 5
        f.maxRadius = 2
        f.particleCount = 50
        verify(f.particles.every(p => p.r > 2 && p.r <= 5))
    }

    function test_stepsOnlyWhileShown() {
        const host = make(fieldHostComponent, {})
        const f = host.field
        const timer = part(f, "_stepTimer")
        verify(timer.running)
        let steps = 0
        f.particlesChanged.connect(() => steps += 1)
        tryVerify(() => steps >= 2, 5000)
        host.visible = false
        compare(timer.running, false)
        const frozen = f.particles
        const x0 = frozen[0].x
        host.visible = true
        verify(timer.running)
        compare(f.particles[0].x, x0)
    }

    function test_bounce_data() {
        return [
            { tag: "past left", p: { x: 0.1, y: 50, vx: -0.3, vy: 0 }, x: 0, y: 50, vx: 0.3, vy: 0 },
            { tag: "past right", p: { x: 399.9, y: 50, vx: 0.3, vy: 0 }, x: 400, y: 50, vx: -0.3, vy: 0 },
            { tag: "past top", p: { x: 50, y: 0.1, vx: 0, vy: -0.3 }, x: 50, y: 0, vx: 0, vy: 0.3 },
            { tag: "past bottom", p: { x: 50, y: 299.9, vx: 0, vy: 0.3 }, x: 50, y: 300, vx: 0, vy: -0.3 },
            { tag: "exactly on the right edge", p: { x: 399.75, y: 50, vx: 0.25, vy: 0 }, x: 400, y: 50, vx: 0.25, vy: 0 },
            { tag: "corner", p: { x: 0.1, y: 299.9, vx: -0.3, vy: 0.3 }, x: 0, y: 300, vx: 0.3, vy: -0.3 }
        ]
    }

    function test_bounce(data) {
        const host = make(fieldHostComponent, {})
        const f = host.field
        // Hidden, so that only this test's step moves the dot.
        host.visible = false
        const p = Object.assign({ r: 1, o: 1 }, data.p)
        f.particles = [p]
        f._step()
        const q = f.particles[0]
        fuzzyCompare(q.x, data.x, 1e-9)
        fuzzyCompare(q.y, data.y, 1e-9)
        fuzzyCompare(q.vx, data.vx, 1e-9)
        fuzzyCompare(q.vy, data.vy, 1e-9)
    }

    function test_lines_data() {
        const still = (x, y) => ({ x: x, y: y, vx: 0, vy: 0, r: 1, o: 1 })
        return [
            { tag: "close pair joined", list: [still(10, 10), still(60, 10)], lines: 1 },
            { tag: "exactly connectDist apart", list: [still(10, 10), still(110, 10)], lines: 0 },
            { tag: "three close: three pairs", list: [still(10, 10), still(20, 10), still(30, 10)], lines: 3 },
            { tag: "connect false", list: [still(10, 10), still(20, 10)], connect: false, lines: 0 },
            { tag: "connectDist 0", list: [still(10, 10), still(10, 10)], dist: 0, lines: 0 },
            { tag: "no dots", list: [], lines: 0 }
        ]
    }

    function test_lines(data) {
        const host = make(fieldHostComponent, {})
        const f = host.field
        f.connect = data.connect !== false
        if (data.dist !== undefined)
            f.connectDist = data.dist
        const canvas = part(f, "_canvas")
        const before = canvas.paints
        f.particles = data.list
        f._step()
        tryVerify(() => canvas.paints > before, 5000)
        compare(f._lines, data.lines)
    }

    function test_lineAlpha() {
        const host = make(fieldHostComponent, {})
        const f = host.field
        f.particleColor = Qt.rgba(0, 0, 0, 0.5)
        f.particles = [{ x: 100, y: 100.5, vx: 0, vy: 0, r: 0.5, o: 1 }, { x: 300, y: 100.5, vx: 0, vy: 0, r: 0.5, o: 1 }]
        f.connectDist = 400
        const canvas = part(f, "_canvas")
        const before = canvas.paints
        canvas.requestPaint()
        tryVerify(() => canvas.paints > before, 5000)
        waitForRendering(f)
        CanvasTest.nextFrame(testCase, part(f, "_canvas"))
        const px = grabImage(f).pixel(200, 100)
        // 200 px apart at 400: alpha 0.75 * 0.18 = 0.135 of black over white,
        // times the coverage of a 0.8 px line; the colour's own 0.5 is ignored.
        verify(px.r < 0.93 && px.r > 0.85, "line pixel " + px)
    }
}
