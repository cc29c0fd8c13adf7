import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Animation

TestCase {
    id: testCase
    name: "TypingIndicator"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: indicatorComponent
        TypingIndicator { y: 20 }
    }

    TextMetrics { id: labelMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textXs; font.italic: true }

    function make(props) {
        const t = createTemporaryObject(indicatorComponent, testCase, props || {})
        verify(t !== null)
        return t
    }

    function test_sizeEitherWay_data() {
        return [{ tag: "idle", typing: false }, { tag: "typing", typing: true }]
    }

    function test_sizeEitherWay(data) {
        const t = make({ typing: data.typing })
        // The row's height and the 5 px a bounce lifts a dot above it.
        compare(t.implicitWidth, 40)
        compare(t.implicitHeight, 8 + 5)
        compare(findChild(t, "_row").opacity, data.typing ? 1 : 0)
        t.username = "<b>Ann</b>"
        const label = findChild(t, "_label")
        compare(label.text, "<b>Ann</b> is typing\u2026")
        compare(label.textFormat, Text.PlainText)
        labelMetrics.text = label.text
        tryCompare(t, "implicitWidth", 40 + Theme.sp2 + label.width)
        verify(Math.abs(label.width - labelMetrics.width) < 1.5)
        tryCompare(t, "implicitHeight", Math.max(8, label.height) + 5)
        compare(findChild(t, "_dot0").parent.y, 0)
    }

    function test_bounce_data() {
        return [{ tag: "default size", size: 8 }, { tag: "size 20", size: 20 }]
    }

    function test_bounce(data) {
        const t = make({ dotSize: data.size })
        const dots = [findChild(t, "_dot0"), findChild(t, "_dot1"), findChild(t, "_dot2")]
        const seen = dots.map(d => Animation.record(d, "y"))
        // Where each dot's top stands in the indicator's own box.
        const inBox = dots.map(() => [])
        dots.forEach((d, i) => d.yChanged.connect(() => inBox[i].push(d.mapToItem(t, 0, 0).y)))
        wait(100)
        compare(seen[0].length, 0)
        t.typing = true
        tryVerify(() => seen[2].some(v => v <= -4.9), 5000)
        for (let i = 0; i < 3; ++i) {
            verify(Math.min.apply(null, seen[i]) >= -5, "never above 5 px")
            // A loop: a late frame still lands somewhere along the rise.
            tryVerify(() => Animation.passedBetween(seen[i], -5, 0), 5000, "dot " + i + " rose")
            verify(Math.min.apply(null, inBox[i]) >= -0.01, "dot " + i + " stays inside the box at its top")
            verify(Math.max.apply(null, inBox[i]) + data.size <= t.height + 0.01, "dot " + i + " inside the box")
            compare(dots[i].width, data.size)
        }
        t.typing = false
        const stopped = dots.map(d => d.y)
        wait(200)
        compare(dots.map(d => d.y), stopped)
    }

    // The wave's offsets: each dot starts rising 120 ms after the one before.
    function test_wave() {
        const t = make()
        const dots = [findChild(t, "_dot0"), findChild(t, "_dot1"), findChild(t, "_dot2")]
        const start = []
        const clock = new Date()
        for (let i = 0; i < 3; ++i) {
            const d = dots[i]
            const k = i
            d.yChanged.connect(() => { if (start[k] === undefined && d.y < 0) start[k] = new Date() - clock })
        }
        t.typing = true
        tryVerify(() => start[2] !== undefined, 5000)
        verify(start[0] <= start[1] && start[1] <= start[2], JSON.stringify(start))
    }
}
