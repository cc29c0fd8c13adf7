import QtQuick
import QtTest
import Kavrin
import "../contrast.js" as Contrast

TestCase {
    id: testCase
    name: "WordCloud"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: cloudComponent
        WordCloud { width: 400; height: 260 }
    }
    SignalSpy { id: clickSpy; signalName: "wordClicked" }

    function make(props) {
        const c = createTemporaryObject(cloudComponent, testCase, props || {})
        verify(c !== null)
        return c
    }

    // Sizes and weights as the weights give them; every word opaque, in a
    // colour that reads on each of the theme's fills at its size.
    function test_sizes_data() {
        return [
            { tag: "weights", weights: [100, 75, 60, 40], sizes: [42, 34, 29.2, 22.8], bold: [true, true, true, true] },
            { tag: "all zero", weights: [0, 0], sizes: [10, 10], bold: [false, false] },
            { tag: "missing and NaN", weights: [undefined, NaN, null], sizes: [10, 10, 10], bold: [false, false, false] },
            { tag: "one word", weights: [3], sizes: [42], bold: [true] },
            // The last word is the heaviest: shown first.
            { tag: "sorted", weights: [10, 40, 20], sizes: [42, 26, 18], bold: [true, true, false] }
        ]
    }
    function test_sizes(data) {
        for (const dark of [false, true]) {
            Theme.dark = dark
            const c = make({ words: data.weights.map((w, i) => ({ text: "w" + i, weight: w })) })
            compare(c._processed.length, data.sizes.length)
            for (let i = 0; i < data.sizes.length; ++i) {
                const p = c._processed[i]
                fuzzyCompare(p.fontSize, data.sizes[i], 0.0001)
                const t = findChild(findChild(c, "_word" + i), "_text")
                compare(t.font.bold, data.bold[i])
                const needed = Contrast.needed(p.fontSize)
                for (const fill of [Theme.background, Theme.panel, Theme.surface, Theme.surfaceVariant])
                    tryVerify(() => t.color.a === 1 && Contrast.ratio(t.color, fill) >= needed, 5000,
                              "word " + i + " " + t.color + " on " + fill)
            }
            c.destroy()
        }
        Theme.dark = false
    }

    function test_colours() {
        const words = []
        for (let i = 0; i < 9; ++i)
            words.push({ text: "w" + i, weight: i === 8 ? 50 : 1 })
        const c = make({ words: words })
        // The ninth word is the heaviest, shown first, in the first colour.
        compare(c._processed[0].text, "w8")
        verify(Qt.colorEqual(c._processed[0].color, Theme.chart1))
        const byText = {}
        for (const p of c._processed)
            byText[p.text] = p.color
        verify(Qt.colorEqual(byText["w1"], Theme.chart2))
        verify(Qt.colorEqual(byText["w4"], Theme.chart5))
    }

    function test_layout() {
        const c = make({ words: [{ text: "alpha", weight: 5 }, { text: "beta", weight: 5 }] })
        const a = findChild(c, "_word0"), b = findChild(c, "_word1")
        const t = findChild(a, "_text")
        compare(a.width, t.implicitWidth + 6)
        compare(a.height, t.implicitHeight + 4)
        const pa = a.mapToItem(c, 0, 0), pb = b.mapToItem(c, 0, 0)
        compare(pa.x, 12); compare(pa.y, 12)
        compare(pb.x, 12 + a.width + 8)
    }

    function test_click_data() {
        return [
            { tag: "word", words: [{ text: "hello", weight: 1 }], expect: "hello", width: -1 },
            { tag: "no text", words: [{ weight: 1 }], expect: "", width: 6 }
        ]
    }
    function test_click(data) {
        const c = make({ words: data.words })
        clickSpy.target = c
        clickSpy.clear()
        const w = findChild(c, "_word0")
        if (data.width >= 0)
            compare(w.width, data.width)
        mouseClick(w, w.width / 2, w.height / 2, Qt.RightButton)
        compare(clickSpy.count, 0)
        mouseClick(w, w.width / 2, w.height / 2)
        compare(clickSpy.count, 1)
        compare(clickSpy.signalArguments[0][0], data.expect)
    }

    function test_hover() {
        const c = make({ words: [{ text: "hover", weight: 1 }] })
        const w = findChild(c, "_word0")
        const tint = findChild(w, "_hover")
        mouseMove(w, w.width / 2, w.height / 2)
        tryVerify(() => Math.abs(tint.color.a - 0.08) < 0.005, 5000)
        mouseMove(c, c.width - 2, c.height - 2)
        tryVerify(() => tint.color.a < 0.001, 5000)
    }
}
