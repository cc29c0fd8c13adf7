import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "TreeMap"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: mapComponent
        TreeMap { width: 400; height: 260 }
    }

    function make(props) {
        const t = createTemporaryObject(mapComponent, testCase, props || {})
        verify(t !== null)
        return t
    }

    function test_layout_data() {
        return [
            { tag: "example", values: [12, 42, 18, 28], rects: [[0, 0, 168, 260], [168, 0, 232, 125.517],
                                                           [168, 125.517, 139.2, 134.483], [307.2, 125.517, 92.8, 134.483]] },
            { tag: "one node", values: [5], rects: [[0, 0, 400, 260]] },
            // Alone or together the worst ratio is 2: the second joins.
            { tag: "a tie joins the row", values: [1, 1], w: 100, h: 100, rects: [[0, 0, 100, 50], [0, 50, 100, 50]] },
            { tag: "zero among positive", values: [3, 0, 1], rects: [[0, 0, 300, 260], [300, 0, 100, 260], [300, 260, 0, 0]] },
            // A negative value counts as 0: the others still fill the item.
            { tag: "negative counts as zero", values: [3, -5, 1], rects: [[0, 0, 300, 260], [300, 0, 100, 260], [300, 260, 0, 0]] }
        ]
    }
    function test_layout(data) {
        const t = make({ width: data.w || 400, height: data.h || 260, nodes: data.values.map(v => ({ value: v, label: "n" + v })) })
        compare(t._rects.length, data.rects.length)
        for (let i = 0; i < data.rects.length; ++i) {
            const r = t._rects[i]
            const e = data.rects[i]
            fuzzyCompare(r.x, e[0], 0.001)
            fuzzyCompare(r.y, e[1], 0.001)
            fuzzyCompare(r.w, e[2], 0.001)
            fuzzyCompare(r.h, e[3], 0.001)
        }
    }

    function test_worst_ratio() {
        const t = make()
        fuzzyCompare(t._worstRatio([43680], 43680, 260), 1.548, 0.001)
        fuzzyCompare(t._worstRatio([43680, 29120], 72800, 260), 2.692, 0.001)
        compare(t._worstRatio([], 0, 10), 0)
    }

    function test_tiles() {
        const t = make({ gap: 4, nodes: [{ label: "a", value: 42, color: "#ff0000" }, { value: 28 }, { value: 18 }, { value: 12 }] })
        const tile = findChild(t, "_tile0")
        compare([tile.x, tile.y, tile.width, tile.height], [2, 2, 164, 256])
        verify(Qt.colorEqual(tile.color, "#ff0000"))
        verify(Qt.colorEqual(findChild(t, "_tile1").color, Theme.chartPalette[1]))
        verify(!Qt.colorEqual(findChild(t, "_tile2").color, findChild(t, "_tile1").color), "uncoloured tiles differ")
        compare(tile.radius, Theme.radiusSm)
        // A gap change moves the tiles without a new layout.
        const before = t._rects
        t.gap = 10
        verify(t._rects === before)
        compare(tile.width, 158)
    }

    // The palette's colours follow a theme switch with no new layout, and a
    // host's own colour stays.
    function test_themeSwitchRecolours() {
        const t = make({ nodes: [{ label: "a", value: 42, color: "#ff0000" }, { value: 28 }, { value: 18 }] })
        const before = t._rects
        for (const dark of [true, false]) {
            Theme.dark = dark
            verify(Qt.colorEqual(findChild(t, "_tile0").color, "#ff0000"))
            verify(Qt.colorEqual(findChild(t, "_tile1").color, Theme.chartPalette[1]), "dark " + dark)
            verify(Qt.colorEqual(findChild(t, "_tile2").color, Theme.chartPalette[2]), "dark " + dark)
        }
        verify(t._rects === before)
    }

    function cleanup() {
        Theme.dark = false
    }

    function test_texts_data() {
        return [
            { tag: "label and value", w: 51, h: 61, text: true, value: true },
            { tag: "label only", w: 60, h: 52, text: true, value: false },
            { tag: "too narrow", w: 42, h: 100, text: false },
            { tag: "too low", w: 100, h: 30, text: false }
        ]
    }
    function test_texts(data) {
        const t = make({ width: data.w, height: data.h, nodes: [{ label: "x", value: 3.5 }] })
        const tile = findChild(t, "_tile0")
        const text = findChild(tile, "_text")
        compare(text !== null && text.visible, data.text)
        if (data.text) {
            compare(findChild(tile, "_value").visible, data.value)
            compare(findChild(tile, "_value").text, "3.5")
            compare(findChild(tile, "_label").elide, Text.ElideRight)
        }
    }

    function test_empty_data() {
        return [
            { tag: "no nodes", nodes: [], w: 400 },
            { tag: "all zero", nodes: [{ value: 0 }, {}], w: 400 },
            { tag: "no width", nodes: [{ value: 3 }], w: 0 }
        ]
    }
    function test_empty(data) {
        const t = make({ width: data.w, nodes: data.nodes })
        for (let i = 0; i < t._rects.length; ++i)
            verify(!findChild(t, "_tile" + i).visible)
    }

    function test_hover() {
        const t = make({ nodes: [{ value: 1 }] })
        const layer = findChild(findChild(t, "_tile0"), "_hover")
        compare(layer.color.a, 0)
        // An 80 ms fade may reach its end in one frame on a loaded machine:
        // what the hover starts is read, then where it ends.
        const fade = layer._fadeAnimation
        const run = Anim.starts(fade)
        mouseMove(t, 200, 130)
        tryVerify(() => Math.abs(layer.color.a - 0.15) < 0.001, 5000)
        verify(run.started, "animated")
        compare(fade.duration, Theme.durationFast)
        mouseMove(testCase, 590, 390)
        tryVerify(() => layer.color.a === 0, 5000)
    }
}
