import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SliderWithInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: sliderComponent
        SliderWithInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 200; width: 100; height: 20; activeFocusOnTab: true }
    }

    SignalSpy { id: editedSpy; signalName: "valueEdited" }

    function initTestCase() {
        // The locale the run is pinned to; the German run checks this line.
        console.log("locale " + Qt.locale().name + " decimal point " + Qt.locale().decimalPoint)
    }

    function make(props) {
        const s = createTemporaryObject(sliderComponent, testCase, props || {})
        verify(s !== null)
        editedSpy.target = s
        editedSpy.clear()
        return s
    }

    function field(s) { return findChild(s, "_field") }
    function track(s) { return findChild(s, "_trackArea") }
    function thumb(s) { return findChild(s, "_thumb") }

    function test_box_data() {
        return [
            { tag: "no unit", unit: "", box: 60, track: 280 - 60 - 12 },
            { tag: "with a unit", unit: "kg", box: 74, track: 280 - 74 - 12 },
        ]
    }

    function test_box(data) {
        const s = make({ unit: data.unit })
        compare(findChild(s, "_box").width, data.box)
        compare(findChild(s, "_slider").width, data.track)
        compare(findChild(s, "_unit").visible, data.unit !== "")
    }

    function test_click_data() {
        return [
            { tag: "middle", at: 0.5, start: 0, want: 50 },
            { tag: "left end", at: 0, start: 100, want: 0 },
            { tag: "right end", at: 1, start: 0, want: 100 },
        ]
    }

    function test_click(data) {
        const s = make({ value: data.start })
        const t = track(s)
        mouseClick(t, Math.min(t.width - 1, data.at * t.width), 2)
        compare(s.value, data.want)
        compare(editedSpy.count, 1)
        compare(editedSpy.signalArguments[0][0], data.want)
        compare(field(s).text, String(data.want))
        // The thumb follows, animated, to its place.
        tryCompare(thumb(s), "x", data.want / 100 * (t.width - 18))
    }

    // Every value that a drag along the whole track gives.
    function test_snaps_data() {
        return [
            { tag: "multiples from zero, clamped", min: 1, max: 10, step: 4, values: [1, 4, 8, 10] },
            { tag: "min never reached", min: 1, max: 7, step: 2, values: [2, 4, 6, 7] },
            { tag: "quarters", min: 0, max: 1, step: 0.25, values: [0, 0.25, 0.5, 0.75, 1] },
            { tag: "min above max", min: 5, max: 2, step: 1, values: [5] },
        ]
    }

    function test_snaps(data) {
        const s = make({ min: data.min, max: data.max, step: data.step, value: data.min })
        const th = thumb(s)
        const seen = []
        const start = th.mapToItem(testCase, 9, 9)
        mousePress(testCase, start.x, start.y)
        for (let dx = 0; dx <= track(s).width; dx += 2)
            mouseMove(testCase, start.x + dx, start.y)
        mouseRelease(testCase, start.x + track(s).width, start.y)
        verify(editedSpy.count > 50)
        for (let i = 0; i < editedSpy.count; ++i) {
            const v = editedSpy.signalArguments[i][0]
            if (seen.indexOf(v) < 0)
                seen.push(v)
        }
        seen.sort((a, b) => a - b)
        compare(JSON.stringify(seen), JSON.stringify(data.values))
    }

    function test_dragWithinAStepReEmits() {
        const s = make({ step: 50 })
        const th = thumb(s)
        const d = Qt.styleHints.startDragDistance
        mousePress(th, 9, 9)
        mouseMove(th, 9 + d + 4, 9)
        mouseMove(th, 9 + d + 6, 9)
        mouseRelease(th, 9 + d + 6, 9)
        compare(editedSpy.count, 2)
        compare(editedSpy.signalArguments[0][0], 0)
        compare(editedSpy.signalArguments[1][0], 0)
        // Far enough for the next step.
        mouseDrag(th, 9, 9, 120, 0)
        compare(s.value, 50)
        compare(field(s).text, "50")
    }

    function test_belowTheThresholdNothing() {
        const s = make()
        const th = thumb(s)
        mousePress(th, 9, 9)
        mouseMove(th, 10, 9)
        mouseRelease(th, 10, 9)
        compare(editedSpy.count, 0)
    }

    function test_commits_data() {
        return [
            { tag: "comma ends the number", typed: "12,5", want: 12, shown: "12", decimals: 0 },
            { tag: "unit after", typed: "3 kg", want: 3, shown: "3", decimals: 0 },
            { tag: "exponent clamped", typed: "1e3", want: 100, shown: "100", decimals: 0 },
            { tag: "leading point", typed: ".5", want: 0.5, shown: "0.50", decimals: 2 },
            { tag: "infinity", typed: "Infinity", want: 100, shown: "100", decimals: 0 },
            { tag: "not snapped", typed: "33.3", want: 33.3, shown: "33.3", decimals: 1 },
            { tag: "more digits kept", typed: "0.123", want: 0.123, shown: "0.12", decimals: 2 },
            { tag: "letters change nothing", typed: "abc", want: 7, shown: "7", decimals: 0, none: true },
            { tag: "a lone point", typed: ".", want: 7, shown: "7", decimals: 0, none: true },
        ]
    }

    function test_commits(data) {
        const s = make({ value: 7, decimals: data.decimals })
        mouseClick(field(s))
        verify(field(s).activeFocus)
        field(s).selectAll()
        for (let i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i))
        keyClick(Qt.Key_Return)
        compare(s.value, data.want)
        compare(field(s).text, data.shown)
        compare(editedSpy.count, data.none ? 0 : 1)
        // Leaving the field afterwards stores nothing more.
        createTemporaryObject(neighbourComponent, testCase).forceActiveFocus()
        compare(s.value, data.want)
        compare(editedSpy.count, data.none ? 0 : 1)
    }

    function test_focusPassRewritesNothing_data() {
        return [
            { tag: "42.7 at 0 decimals", value: 42.7, decimals: 0, shown: "43" },
            { tag: "residue at 2 decimals", value: 0.5700000000000001, decimals: 2, shown: "0.57" },
            { tag: "host value beyond max", value: 150, decimals: 0, shown: "150" },
        ]
    }

    function test_focusPassRewritesNothing(data) {
        const s = make({ value: data.value, decimals: data.decimals })
        const other = createTemporaryObject(neighbourComponent, testCase)
        compare(field(s).text, data.shown)
        mouseClick(field(s))
        keyClick(Qt.Key_Return)
        field(s).forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(other.activeFocus)
        compare(s.value, data.value)
        compare(editedSpy.count, 0)
    }

    function test_hostValuesAreShownAsSet() {
        const s = make()
        s.value = 150
        compare(field(s).text, "150")
        tryCompare(thumb(s), "x", 1.5 * (track(s).width - 18))
        compare(editedSpy.count, 0)
        s.decimals = 1
        compare(field(s).text, "150.0")
    }

    function test_dragAfterACommitStillUpdatesTheField() {
        const s = make()
        mouseClick(field(s))
        field(s).selectAll()
        keyClick("2"); keyClick("0")
        keyClick(Qt.Key_Return)
        compare(s.value, 20)
        mouseDrag(thumb(s), 9, 9, 60, 0)
        verify(s.value > 20)
        compare(field(s).text, String(s.value))
    }

    // No travel or no range: the thumb rests at 0 and pointer edits give min.
    function test_noNaN_data() {
        return [
            { tag: "narrow", width: 90, unit: "", min: 0, max: 100 },
            { tag: "narrow with a unit", width: 104, unit: "kg", min: 0, max: 100 },
            { tag: "zero range", width: 280, unit: "", min: 5, max: 5 },
        ]
    }

    function test_noNaN(data) {
        const s = make({ width: data.width, unit: data.unit, min: data.min, max: data.max, value: data.min })
        compare(thumb(s).x, 0)
        mouseDrag(thumb(s), 9, 9, 40, 0)
        if (track(s).width > 0)
            mouseClick(track(s), track(s).width / 2, 2)
        verify(!isNaN(s.value))
        compare(s.value, data.min)
        for (let i = 0; i < editedSpy.count; ++i)
            compare(editedSpy.signalArguments[i][0], data.min)
        verify(!isNaN(thumb(s).x))
    }
}
