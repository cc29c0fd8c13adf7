import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "GanttChart"
    width: 700
    height: 400
    visible: true
    when: windowShown

    Component {
        id: ganttComponent
        GanttChart { width: 560 }
    }

    function make(props) {
        const g = createTemporaryObject(ganttComponent, testCase, props || {})
        verify(g !== null)
        return g
    }

    function bar(g, i) {
        const r = findChild(g, "_task" + i)
        verify(r !== null, "task " + i)
        return findChild(r, "_bar")
    }

    function test_bars_data() {
        return [
            { tag: "example", task: { start: 2, end: 7 }, x: 181.6, w: 229, shown: true },
            { tag: "numeric text", task: { start: "2", end: "7" }, x: 181.6, w: 229, shown: true },
            { tag: "end before start", task: { start: 7, end: 2 }, shown: false },
            { tag: "end at start", task: { start: 3, end: 3 }, shown: false },
            { tag: "no start or end", task: {}, shown: false },
            { tag: "date text", task: { start: "2024-01-01", end: 5 }, shown: false },
            // The range counts 1: the plot spans 4 to 5.
            { tag: "zero range", xMin: 4, xMax: 4, task: { start: 4, end: 4.5 }, x: 90, w: 229, shown: true },
            // Right to left: a forward task has negative width.
            { tag: "reversed scale", xMin: 10, xMax: 0, task: { start: 2, end: 7 }, shown: false },
            { tag: "reversed backwards task", xMin: 10, xMax: 0, task: { start: 7, end: 2 }, x: 227.4, w: 229, shown: true }
        ]
    }
    function test_bars(data) {
        const props = { tasks: [data.task] }
        if (data.xMin !== undefined) { props.xMin = data.xMin; props.xMax = data.xMax }
        const g = make(props)
        const b = bar(g, 0)
        compare(b.visible, data.shown)
        if (data.shown) {
            fuzzyCompare(b.x, data.x, 0.001)
            fuzzyCompare(b.width, data.w, 0.001)
            compare(b.height, 22)
            compare(b.y, 7)
        }
    }

    function test_ticks() {
        const labels = []
        for (let i = 0; i <= 10; ++i)
            labels.push(i)
        const g = make({ xLabels: labels, tasks: [{ label: "a", start: 0, end: 1 }, { label: "b" }] })
        for (let i = 0; i <= 10; ++i) {
            const t = findChild(g, "_tickLabel" + i)
            compare(t.text, String(i))
            fuzzyCompare(t.x + t.implicitWidth / 2, 90 + i * 45.8, 0.001)
            fuzzyCompare(findChild(findChild(g, "_task1"), "_grid" + i).x, 90 + i * 45.8, 0.001)
        }
        const one = make({ xLabels: ["only"], tasks: [{}] })
        const only = findChild(one, "_tickLabel0")
        fuzzyCompare(only.x + only.implicitWidth / 2, 90, 0.001)
        // No labels: no grid lines.
        const none = make({ tasks: [{}] })
        compare(findChild(findChild(none, "_task0"), "_grid0"), null)
    }

    function test_rows() {
        const g = make({ tasks: [{ label: "first", start: 0, end: 10, color: "#ff0000" }, { label: "second", start: 0, end: 0.2 }] })
        compare(g.implicitHeight, 2 * 36 + 32)
        const r0 = findChild(g, "_task0"), r1 = findChild(g, "_task1")
        compare(r0.mapToItem(g, 0, 0).y, 28)
        compare(r1.mapToItem(g, 0, 0).y, 64)
        verify(Qt.colorEqual(bar(g, 0).color, "#ff0000"))
        verify(Qt.colorEqual(bar(g, 1).color, Theme.primary))
        verify(findChild(bar(g, 0), "_barLabel").visible)
        // 9.16 px wide: no room for its text.
        verify(!findChild(bar(g, 1), "_barLabel").visible)
        compare(findChild(r0, "_rowLabel").text, "first")
        compare(make({}).implicitHeight, 32)
    }
}
