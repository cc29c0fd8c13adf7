import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SegmentedControl"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: controlComponent
        SegmentedControl {
            x: 20
            y: 20
        }
    }

    Component {
        id: boundHostComponent
        Item {
            id: host
            property int chosen: 0
            property alias control: control
            width: 400
            height: 100
            SegmentedControl {
                id: control
                model: ["Light", "Dark", "System"]
            }
            Binding {
                target: control
                property: "currentIndex"
                value: host.chosen
            }
        }
    }

    SignalSpy {
        id: selectionSpy
        signalName: "selectionChanged"
    }

    SignalSpy {
        id: indexSpy
        signalName: "currentIndexChanged"
    }

    TextMetrics {
        id: labelMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
        // The first segment is the selected one, its label at medium weight
        // (which the text face now really draws wider than regular).
        font.weight: Theme.weightMedium
    }

    function make(props) {
        const c = createTemporaryObject(controlComponent, testCase, props || {})
        verify(c !== null)
        selectionSpy.target = c
        indexSpy.target = c
        selectionSpy.clear()
        indexSpy.clear()
        return c
    }

    function segments(c) {
        const row = findChild(c, "_row")
        const list = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i]._label !== undefined)
                list.push(row.children[i])
        }
        return list
    }

    function pill(c) {
        return findChild(c, "_pill")
    }

    function test_segmentWidths_data() {
        return [
            { tag: "one letter", element: "A", text: "A", icon: false },
            { tag: "long label", element: "Import CSV file here", text: "Import CSV file here", icon: false },
            { tag: "icon and label", element: { label: "System preference", icon: Icons.gear }, text: "System preference", icon: true },
            { tag: "icon alone", element: { icon: Icons.sun }, text: "", icon: true },
            { tag: "null label, no icon", element: { label: null }, text: "", icon: false },
            { tag: "number", element: 5, text: "", icon: false }
        ]
    }

    function test_segmentWidths(data) {
        const c = make({ model: [data.element] })
        const s = segments(c)[0]
        labelMetrics.text = data.text
        const textWidth = data.text === "" ? 0 : labelMetrics.advanceWidth
        const content = (data.icon ? 14 : 0) + (data.icon && data.text !== "" ? 4 : 0) + textWidth
        fuzzyCompare(s.width, Math.max(64, content + 32), 1)
        compare(s._icon !== "", data.icon)
        compare(s._label, data.text)
    }

    function test_twoLetterGeometry() {
        const c = make({ model: ["A", "B"], currentIndex: 1 })
        compare(c.implicitWidth, 136)
        compare(c.implicitHeight, 36)
        tryCompare(pill(c), "x", 68)
        compare(pill(c).y, 4)
        compare(pill(c).width, 64)
        compare(pill(c).height, 28)
    }

    function test_firstPlacementIsNotAnimated() {
        const c = make({ model: ["A", "B", "C"], currentIndex: 2 })
        tryVerify(() => segments(c)[2].x === 128)
        compare(pill(c).x, 4 + 128)
        compare(pill(c).width, 64)
    }

    function test_pillWithoutTarget_data() {
        return [
            { tag: "index = count", index: 2 },
            { tag: "index past the end", index: 9 },
            { tag: "negative index", index: -1 }
        ]
    }

    function test_pillWithoutTarget(data) {
        const c = make({ model: ["A", "B"], currentIndex: data.index })
        tryVerify(() => c._placed, 5000, "the segments placed")
        tryCompare(pill(c), "x", 4)
        tryCompare(pill(c), "width", 0)
        for (const s of segments(c))
            verify(!s._selected)
    }

    function test_clickSetsIndexThenSignals() {
        const c = make({ model: ["Bar", "Line", "Area"] })
        let indexInHandler = -1
        const handler = function (index) { indexInHandler = c.currentIndex }
        c.selectionChanged.connect(handler)
        mouseClick(segments(c)[2])
        compare(c.currentIndex, 2)
        compare(indexSpy.count, 1)
        compare(selectionSpy.count, 1)
        compare(selectionSpy.signalArguments[0][0], 2)
        compare(indexInHandler, 2)

        // The current segment again: a signal, but no index change.
        mouseClick(segments(c)[2])
        compare(selectionSpy.count, 2)
        compare(indexSpy.count, 1)
        c.selectionChanged.disconnect(handler)
    }

    function test_quietChanges() {
        const c = make({ model: ["A", "B", "C"] })
        c.currentIndex = 2
        compare(indexSpy.count, 1)
        c.model = ["X", "Y"]
        compare(c.currentIndex, 2)
        c.disabled = true
        mouseClick(segments(c)[0])
        compare(c.currentIndex, 2)
        compare(selectionSpy.count, 0)
        compare(indexSpy.count, 1)
    }

    function test_pillSlides() {
        const c = make({ model: ["One", "Two", "Three"] })
        const p = pill(c)
        tryVerify(() => c._placed && p.width === segments(c)[0].width && p.x === 4, 5000, "the pill rests on the first")
        const start = p.x
        const target = 4 + segments(c)[0].width + segments(c)[1].width
        // The pill's own eased slide starts at the change: a loaded machine
        // may show few of its frames, so the animation is read, not a
        // moment of it sampled.
        const slide = c._pillSlideAnimation
        verify(slide)
        c.currentIndex = 2
        compare(p.x, start)
        verify(slide.running, "the pill slides")
        compare(slide.duration, Theme.durationNormal)
        compare(slide.easing.type, Easing.OutCubic)
        tryCompare(p, "x", target, 5000)
        // The selected text is heavier, so the segment's width may change a
        // frame later and its own animation end later than the slide.
        tryVerify(() => p.width === segments(c)[2].width, 5000, "the pill's width " + p.width)
        compare(selectionSpy.count, 0)
    }

    function test_shorterModelShrinksThePill() {
        const c = make({ model: ["A", "B", "C"], currentIndex: 2 })
        tryVerify(() => c._placed && pill(c).width === segments(c)[2].width, 5000, "the pill rests on the third")
        c.model = ["A"]
        tryCompare(pill(c), "width", 0, 5000)
        compare(pill(c).x, 4)
        compare(c.currentIndex, 2)
        compare(selectionSpy.count, 0)
    }

    function test_tallerControl() {
        const c = make({ model: ["A", "B"], height: 40 })
        compare(segments(c)[0].height, 32)
        compare(pill(c).height, 32)
        compare(pill(c).y, 4)
    }

    function test_hostBindingElementKeepsControl() {
        const host = createTemporaryObject(boundHostComponent, testCase)
        const c = host.control
        tryVerify(() => segments(c)[1].width > 0)
        mouseClick(segments(c)[1])
        compare(c.currentIndex, 1)
        host.chosen = 2
        compare(c.currentIndex, 2)
    }

    function test_plainBindingIsReplacedByAClick() {
        const c = make({ model: ["A", "B", "C"] })
        let source = 0
        c.currentIndex = Qt.binding(() => source)
        mouseClick(segments(c)[1])
        source = 2
        compare(c.currentIndex, 1)
    }

    function test_selectedStyle() {
        const c = make({ model: ["A", { label: "B", icon: Icons.sun }], currentIndex: 1 })
        const texts = []
        for (const s of segments(c)) {
            const inner = findChild(s, "_innerRow")
            texts.push(inner.children[1])
        }
        compare(texts[1].font.weight, Theme.weightMedium)
        compare(texts[0].font.weight, Theme.weightRegular)
        tryVerify(() => Qt.colorEqual(texts[1].color, Theme.textPrimary), 5000, "selected " + texts[1].color)
        tryVerify(() => Qt.colorEqual(texts[0].color, Theme.textSecondary), 5000, "unselected " + texts[0].color)
    }
}
