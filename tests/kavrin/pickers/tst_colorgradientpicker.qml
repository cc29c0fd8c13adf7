import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest

TestCase {
    id: testCase
    name: "ColorGradientPicker"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: pickerComponent
        ColorGradientPicker {}
    }

    SignalSpy {
        id: editedSpy
        signalName: "stopsEdited"
    }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        editedSpy.target = p
        editedSpy.clear()
        return p
    }

    function grab(p, after) {
        const canvas = findChild(p, "_canvas")
        const counter = CanvasTest.paintCounter(canvas)
        canvas.requestPaint()
        return CanvasTest.grabAfterPaint(testCase, canvas, counter, 0)
    }

    function test_infoRow_data() {
        return [
            { tag: "defaults", stops: undefined, active: 0, count: "2 stops", text: "#6366f1" },
            { tag: "one stop", stops: [{ pos: 0.5, color: "#00ff00" }], active: 0, count: "1 stops", text: "#00ff00" },
            { tag: "none", stops: [], active: 0, count: "0 stops", text: "" },
            { tag: "active past the end", stops: [{ pos: 0.5, color: "#00ff00" }], active: 3, count: "1 stops", text: "" },
            { tag: "text kept as given", stops: [{ pos: 0, color: "notacolor" }], active: 0, count: "1 stops", text: "notacolor" }
        ]
    }

    function test_infoRow(data) {
        const props = { activeStop: data.active }
        if (data.stops !== undefined)
            props.stops = data.stops
        const p = make(props)
        compare(p.implicitWidth, 360)
        compare(p.implicitHeight, 120)
        compare(findChild(p, "_count").text, data.count)
        compare(findChild(p, "_colorText").text, data.text)
        const swatch = findChild(p, "_swatch")
        if (data.text === "" || data.text === "notacolor")
            compare(swatch.color.a, 0, "transparent swatch")
        else
            compare(String(swatch.color), data.text)
    }

    // Tiles of 8 px, "#ccc" at the top left, the bottom row cut to 4 px.
    function test_checkerboard() {
        const p = make({ stops: [] })
        const img = grab(p)
        const grey = { r: 0xcc / 255, g: 0xcc / 255, b: 0xcc / 255 }
        const white = { r: 1, g: 1, b: 1 }
        const at = (x, y) => CanvasTest.pixel(img, x, y)
        verify(CanvasTest.near(at(19, 44), grey), "top-left tile: " + CanvasTest.show(at(19, 44)))
        verify(CanvasTest.near(at(27, 44), white), "its right neighbour: " + CanvasTest.show(at(27, 44)))
        verify(CanvasTest.near(at(19, 52), white), "below it: " + CanvasTest.show(at(19, 52)))
        verify(CanvasTest.near(at(27, 66), grey), "the 4 px bottom row: " + CanvasTest.show(at(27, 66)))
        verify(CanvasTest.near(at(19, 66), white))
    }

    // Refused stops stay out of the gradient and the rest still fill it.
    function test_gradientSkipsRefusedStops() {
        const p = make({ stops: [
            { pos: 0, color: "#ff0000" }, { pos: 0.5, color: "notacolor" }, { pos: 1.5, color: "#00ff00" },
            { pos: "x", color: "#00ff00" }, { pos: 1, color: "#0000ff" }, { pos: 0.7 } ] })
        const img = grab(p)
        const left = CanvasTest.pixel(img, 20, 54)
        const right = CanvasTest.pixel(img, 340, 54)
        const mid = CanvasTest.pixel(img, 180, 54)
        verify(left.r > 0.9 && left.b < 0.1 && left.g < 0.1, "red at the left: " + CanvasTest.show(left))
        verify(right.b > 0.9 && right.r < 0.1 && right.g < 0.1, "blue at the right: " + CanvasTest.show(right))
        verify(mid.g < 0.1 && mid.r > 0.3 && mid.b > 0.3, "red into blue in the middle: " + CanvasTest.show(mid))
    }

    function test_pressOnTheBarAdds_data() {
        return [
            { tag: "inside", x: 16 + 0.25 * 328, y: 54, pos: 0.25 },
            { tag: "top edge line", x: 180, y: 40, pos: (180 - 16) / 328 },
            { tag: "bottom edge line", x: 180, y: 68, pos: (180 - 16) / 328 },
            { tag: "beside at the left", x: 4, y: 50, pos: 0 },
            { tag: "beside at the right", x: 356, y: 50, pos: 1 }
        ]
    }

    function test_pressOnTheBarAdds(data) {
        const p = make()
        const before = p.stops
        mousePress(p, data.x, data.y)
        compare(editedSpy.count, 1)
        compare(p.stops.length, 3)
        verify(p.stops !== before, "a new list")
        compare(before.length, 2, "the old list is untouched")
        fuzzyCompare(p.stops[2].pos, data.pos, 1e-9)
        compare(p.stops[2].color, "#1a60f2")
        compare(p.stops[2].color, String(Theme.primary))
        compare(p.activeStop, 2)
        verify(editedSpy.signalArguments[0][0] === p.stops)
        compare(findChild(p, "_colorText").text, "#1a60f2")
        // Adding starts no drag.
        mouseMove(p, data.x + 40, data.y, 0, Qt.LeftButton)
        mouseMove(p, data.x + 80, data.y, 0, Qt.LeftButton)
        mouseRelease(p, data.x + 80, data.y)
        compare(editedSpy.count, 1)
        fuzzyCompare(p.stops[2].pos, data.pos, 1e-9)
    }

    function test_hitBox_data() {
        return [
            { tag: "in the bar, 9 px aside", x: 16 + 9, y: 63, hit: 0, adds: false },
            { tag: "at the dot", x: 344, y: 82, hit: 1, adds: false },
            { tag: "10 px aside misses", x: 16 + 10, y: 78, hit: -1, adds: false },
            { tag: "16 px below the middle misses", x: 16, y: 94, hit: -1, adds: false },
            { tag: "above the hit box in the bar adds", x: 16 + 5, y: 62, hit: -1, adds: true }
        ]
    }

    function test_hitBox(data) {
        const p = make({ activeStop: 1 - Math.max(0, data.hit) })
        mousePress(p, data.x, data.y)
        mouseRelease(p, data.x, data.y)
        if (data.hit >= 0) {
            compare(p.activeStop, data.hit)
            compare(findChild(p, "_colorText").text, p.stops[data.hit].color, "shown at once")
        }
        compare(p.stops.length, data.adds ? 3 : 2)
        compare(editedSpy.count, data.adds ? 1 : 0, "selecting and releasing report nothing")
    }

    function test_firstInListOrderWins() {
        const p = make({ stops: [{ pos: 0.5, color: "#111111" }, { pos: 0.52, color: "#222222" }], activeStop: 1 })
        mousePress(p, 16 + 0.51 * 328, 78)
        mouseRelease(p, 16 + 0.51 * 328, 78)
        compare(p.activeStop, 0)
    }

    function test_drag() {
        const p = make({ stops: [{ pos: 0.2, color: "#ff0000", id: 7, name: "warm" }, { pos: 0.6, color: "#0000ff" }] })
        const x0 = 16 + 0.2 * 328
        mousePress(p, x0, 80)
        compare(p.activeStop, 0)
        compare(editedSpy.count, 0)
        let moves = 0
        for (let x = x0 + 40; x <= 390; x += 40) {
            mouseMove(p, x, 80 + moves * 5, 0, Qt.LeftButton)
            moves += 1
            compare(editedSpy.count, moves, "one report per move")
        }
        compare(p.stops[0].pos, 1, "clamped at the right end")
        compare(p.stops[0].id, 7, "the host's keys travel with the stop")
        compare(p.stops[0].name, "warm")
        compare(p.stops[0].color, "#ff0000")
        compare(p.stops[1].pos, 0.6, "the other stop stays")
        compare(p.activeStop, 0, "the dragged stop stays active past another")
        mouseMove(p, -50, 80, 0, Qt.LeftButton)
        compare(p.stops[0].pos, 0)
        const count = editedSpy.count
        mouseRelease(p, -50, 80)
        compare(editedSpy.count, count)
        mouseMove(p, 200, 80)
        compare(editedSpy.count, count, "no drag after the release")
    }

    function test_posOutsideComesBackOnDrag() {
        const p = make({ stops: [{ pos: 0.5, color: "#ff0000" }, { pos: 1.02, color: "#00ff00" }] })
        const x = 16 + 1.02 * 328
        mousePress(p, x, 78)
        compare(p.activeStop, 1)
        mouseMove(p, x + 1, 78, 0, Qt.LeftButton)
        compare(p.stops[1].pos, 1)
        mouseRelease(p, x + 1, 78)
    }

    // A bar without width takes no press and no drag: no position from a
    // division by zero.
    function test_noBarWidth() {
        const p = make({ width: 30 })
        mousePress(p, 15, 50)
        mouseMove(p, 20, 50, 0, Qt.LeftButton)
        mouseRelease(p, 20, 50)
        compare(p.stops.length, 2)
        compare(editedSpy.count, 0)
        verify(p.stops.every(s => isFinite(s.pos)))
    }

    function test_markersPaintTheActiveStop() {
        const p = make({ stops: [{ pos: 0, color: "#ff0000" }, { pos: 1, color: "#0000ff" }], activeStop: 1 })
        const img = grab(p)
        const dot = CanvasTest.pixel(img, 344, 82)
        verify(dot.b > 0.9 && dot.r < 0.2, "the second dot is blue: " + CanvasTest.show(dot))
        const ring = CanvasTest.pixel(img, 344 + 6, 82)
        verify(CanvasTest.near(ring, Theme.primary, 0.25), "its ring is the accent: " + CanvasTest.show(ring))
    }
}
