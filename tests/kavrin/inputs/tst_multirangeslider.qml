import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MultiRangeSlider"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: multiComponent
        MultiRangeSlider { x: 10; y: 100 }
    }

    SignalSpy { id: editedSpy; signalName: "valuesEdited" }

    function make(props) {
        const m = createTemporaryObject(multiComponent, testCase, props || {})
        verify(m !== null)
        editedSpy.target = m
        editedSpy.clear()
        return m
    }

    function thumb(m, i) { return findChild(m, "_thumb" + i) }
    function travel(m) { return m.width - 18 }
    function xFor(m, v) { return (v - m.min) / (m.max - m.min) * travel(m) }
    function last() { return editedSpy.signalArguments[editedSpy.count - 1][0] }

    // Drags thumb i by dx in `moves` equal moves past the drag threshold.
    function drag(m, i, dx, moves) {
        const th = thumb(m, i)
        const p = th.mapToItem(testCase, 9, 9)
        mousePress(testCase, p.x, p.y)
        for (let k = 1; k <= moves; ++k)
            mouseMove(testCase, p.x + dx * k / moves, p.y)
        mouseRelease(testCase, p.x + dx, p.y)
    }

    function test_layout_data() {
        return [
            { tag: "defaults", values: [0, 100], thumbs: 2, fillX: 9, fillW: 262 },
            { tag: "empty", values: [], thumbs: 0, fillX: 9, fillW: 0 },
            { tag: "one", values: [50], thumbs: 1, fillX: 131 + 9, fillW: 0 },
            { tag: "three", values: [20, 50, 80], thumbs: 3, fillX: 0.2 * 262 + 9, fillW: 0.6 * 262 },
        ]
    }

    function test_layout(data) {
        const m = make({ values: data.values })
        for (let i = 0; i < data.thumbs; ++i)
            compare(thumb(m, i).x, xFor(m, data.values[i]))
        compare(thumb(m, data.thumbs), null)
        const fill = findChild(m, "_fill")
        fuzzyCompare(fill.x, data.fillX, 1e-9)
        fuzzyCompare(fill.width, data.fillW, 1e-9)
        compare(thumb(m, 0) ? thumb(m, 0).y : 11, 11)
    }

    function test_dragPastANeighbour() {
        const host = [20, 50, 80]
        const m = make({ values: host })
        const th = thumb(m, 0)
        drag(m, 0, xFor(m, 60) - xFor(m, 20), 4)
        verify(editedSpy.count >= 3)
        compare(JSON.stringify(last()), JSON.stringify([50, 60, 80]))
        compare(JSON.stringify(m.values), JSON.stringify([50, 60, 80]))
        // The host's array is never edited.
        compare(JSON.stringify(host), JSON.stringify([20, 50, 80]))
        // The thumb under the pointer is the same item and holds the dragged value.
        compare(thumb(m, 0), th)
        compare(th.x, xFor(m, 60))
    }

    function test_dragSurvivesTheSort() {
        const m = make({ values: [20, 50, 80] })
        const th = thumb(m, 0)
        const made = [thumb(m, 0), thumb(m, 1), thumb(m, 2)]
        drag(m, 0, xFor(m, 90) - xFor(m, 20), 10)
        // Every move past the threshold reported, unchanged or not.
        verify(editedSpy.count >= 9)
        compare(JSON.stringify(m.values), JSON.stringify([50, 80, 90]))
        compare(th.x, xFor(m, 90))
        compare(findChild(th, "_label").text, "90")
        for (let i = 0; i < 3; ++i)
            compare(thumb(m, i), made[i])
        // The other thumbs keep their values.
        const xs = [thumb(m, 1).x, thumb(m, 2).x].sort((a, b) => a - b)
        compare(xs[0], xFor(m, 50))
        compare(xs[1], xFor(m, 80))
    }

    function test_everyMoveEmits() {
        const m = make({ values: [40], step: 50 })
        drag(m, 0, 20, 4)
        let past = 0
        for (let k = 1; k <= 4; ++k)
            if (20 * k / 4 >= Qt.styleHints.startDragDistance)
                past += 1
        verify(past >= 2)
        compare(editedSpy.count, past)
        for (let i = 0; i < editedSpy.count; ++i)
            compare(JSON.stringify(editedSpy.signalArguments[i][0]), JSON.stringify([50]))
    }

    // Every value a drag along the whole track gives.
    function test_snaps_data() {
        return [
            { tag: "fives", min: 0, max: 100, step: 5, check: v => v % 5 === 0 },
            { tag: "clamped multiples of four", min: 1, max: 10, step: 4, set: [1, 4, 8, 10] },
            { tag: "max equals min", min: 3, max: 3, step: 1, set: [3] },
            { tag: "min above max", min: 5, max: 2, step: 1, set: [5] },
        ]
    }

    function test_snaps(data) {
        const m = make({ values: [data.min], min: data.min, max: data.max, step: data.step })
        drag(m, 0, travel(m), 60)
        const seen = []
        for (let i = 0; i < editedSpy.count; ++i) {
            const v = editedSpy.signalArguments[i][0][0]
            verify(!isNaN(v))
            if (seen.indexOf(v) < 0)
                seen.push(v)
        }
        seen.sort((a, b) => a - b)
        if (data.set)
            compare(JSON.stringify(seen), JSON.stringify(data.set))
        else
            verify(seen.every(data.check), JSON.stringify(seen))
    }

    function test_snapHalvesUp() {
        const m = make({ step: 5 })
        compare(m._snap(2.5), 5)
        compare(m._snap(-2.5), 0)
        m.min = -100
        compare(m._snap(-2.5), 0)
        compare(m._snap(-7.5), -5)
    }

    function test_equalThumbsPressTakesTheLater() {
        const m = make({ values: [30, 30] })
        drag(m, 1, xFor(m, 70) - xFor(m, 30), 5)
        compare(JSON.stringify(m.values), JSON.stringify([30, 70]))
        // The earlier thumb never moved.
        compare(thumb(m, 0).x, xFor(m, 30))
    }

    function test_hostValuesOutsideStay() {
        const m = make({ values: [10, 150] })
        compare(thumb(m, 1).x, xFor(m, 150))
        drag(m, 0, xFor(m, 30) - xFor(m, 10), 3)
        compare(JSON.stringify(m.values), JSON.stringify([30, 150]))
        // An unsorted list from the host comes back sorted whole.
        editedSpy.clear()
        m.values = [80, 20]
        compare(editedSpy.count, 0)
        drag(m, 1, xFor(m, 40) - xFor(m, 20), 3)
        compare(JSON.stringify(m.values), JSON.stringify([40, 80]))
    }

    function test_labels() {
        const m = make({ values: [0.25, 1], min: 0, max: 2, step: 0, decimals: 2 })
        const l0 = findChild(thumb(m, 0), "_label")
        const l1 = findChild(thumb(m, 1), "_label")
        compare(l0.text, "0.25")
        compare(l1.text, "1.00")
        verify(!l0.visible)
        mouseMove(thumb(m, 1), 9, 9)
        tryVerify(() => l1.visible)
        verify(!l0.visible)
        mouseMove(testCase, 5, 5)
        tryVerify(() => !l1.visible)
        // Shown while dragged.
        const p = thumb(m, 0).mapToItem(testCase, 9, 9)
        mousePress(testCase, p.x, p.y)
        mouseMove(testCase, p.x + 30, p.y + 40)
        verify(l0.visible)
        mouseRelease(testCase, p.x + 30, p.y + 40)
        verify(!l0.visible)
    }

    function test_noTravelNoNaN() {
        const m = make({ values: [20, 50], width: 18 })
        compare(thumb(m, 0).x, 0)
        compare(thumb(m, 1).x, 0)
        drag(m, 1, 30, 4)
        for (let i = 0; i < editedSpy.count; ++i)
            verify(editedSpy.signalArguments[i][0].every(v => !isNaN(v)))
        verify(m.values.indexOf(0) >= 0)
        verify(!isNaN(findChild(m, "_fill").width))
    }
}
