import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TimeDurationInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: durationComponent
        TimeDurationInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 200; width: 100; height: 20 }
    }

    SignalSpy { id: editedSpy; signalName: "durationEdited" }

    function make(props) {
        const d = createTemporaryObject(durationComponent, testCase, props || {})
        verify(d !== null)
        editedSpy.target = d
        editedSpy.clear()
        return d
    }

    function field(d, part) { return findChild(d, ["_hours", "_minutes", "_seconds"][part]) }
    function num(d, part) { return findChild(field(d, part), "_num") }
    function shown(d) { return [num(d, 0).text, num(d, 1).text, num(d, 2).text].join(":") }
    function strip(d, part, up) {
        const s = findChild(field(d, part), up ? "_upArea" : "_downArea")
        mouseClick(s)
    }
    function hms(h, m, s) { return h * 3600 + m * 60 + s }

    function test_sizes() {
        const d = make()
        compare(d.implicitWidth, 220)
        compare(d.implicitHeight, 48)
        const f = field(d, 0)
        compare(f.width, 60)
        compare(f.height, 48)
        compare(findChild(f, "_up").height, 14)
        compare(findChild(f, "_box").height, 20)
        compare(findChild(f, "_down").height, 14)
        compare(num(d, 0).width, 26)
        compare(findChild(field(d, 1), "_unit").text, "m")
    }

    function test_display_data() {
        return [
            { tag: "3665", total: 3665, maxHours: 99, want: "01:01:05" },
            { tag: "zero", total: 0, maxHours: 99, want: "00:00:00" },
            { tag: "negative", total: -5, maxHours: 99, want: "-1:-1:-5" },
            { tag: "100 hours", total: hms(100, 2, 3), maxHours: 100, want: "100:02:03" },
            { tag: "above the cap", total: hms(120, 5, 6), maxHours: 99, want: "99:05:06" },
        ]
    }

    function test_display(data) {
        const d = make({ maxHours: data.maxHours, totalSeconds: data.total })
        compare(shown(d), data.want)
    }

    function test_steps_data() {
        return [
            { tag: "s up carries", start: hms(0, 0, 59), part: 2, up: true, want: 60 },
            { tag: "s up into an hour", start: hms(0, 59, 59), part: 2, up: true, want: hms(1, 0, 0) },
            { tag: "s down borrows", start: hms(1, 0, 0), part: 2, up: false, want: hms(0, 59, 59) },
            { tag: "s up at the top", start: hms(99, 59, 59), part: 2, up: true, want: hms(99, 0, 0) },
            { tag: "m up at the top", start: hms(99, 59, 10), part: 1, up: true, want: hms(99, 0, 10) },
            { tag: "m down at zero", start: hms(0, 0, 30), part: 1, up: false, want: hms(0, 59, 30) },
            { tag: "s down at zero", start: 0, part: 2, up: false, want: hms(0, 59, 59) },
            { tag: "h up at 99", start: hms(99, 1, 2), part: 0, up: true, want: hms(99, 1, 2) },
            { tag: "h down at 0", start: hms(0, 1, 2), part: 0, up: false, want: hms(0, 1, 2) },
            { tag: "negative total clamps first", start: -5, part: 2, up: true, want: 0 },
            { tag: "negative total down", start: -5, part: 2, up: false, want: hms(0, 59, 59) },
            { tag: "above the cap rebuilt", start: hms(120, 0, 0), part: 2, up: true, want: hms(99, 0, 1) },
        ]
    }

    function test_steps(data) {
        const d = make({ totalSeconds: data.start })
        strip(d, data.part, data.up)
        compare(d.totalSeconds, data.want)
        compare(editedSpy.count, 1)
        compare(editedSpy.signalArguments[0][0], data.want)
    }

    function test_typedCommits_data() {
        return [
            { tag: "minutes capped", part: 1, typed: "75", want: hms(0, 59, 0), text: "59" },
            { tag: "letters", part: 1, typed: "ab", want: 0, text: "00" },
            { tag: "empty", part: 1, typed: "", want: 0, text: "00", clear: true },
            { tag: "minus three", part: 1, typed: "-3", want: 0, text: "00" },
            { tag: "leading space and letters", part: 2, typed: " 12ab", want: 12, text: "12" },
            { tag: "decimal cut", part: 2, typed: "3.9", want: 3, text: "03" },
            { tag: "exponent ignored", part: 2, typed: "1e3", want: 1, text: "01" },
            { tag: "hexadecimal", part: 2, typed: "0x1A", want: 26, text: "26" },
            { tag: "hours", part: 0, typed: "150", want: hms(99, 0, 0), text: "99" },
        ]
    }

    function test_typedCommits(data) {
        const d = make()
        const n = num(d, data.part)
        mouseClick(n)
        verify(n.activeFocus)
        compare(n.selectedText, n.text)
        if (data.clear)
            keyClick(Qt.Key_Delete)
        for (let i = 0; i < data.typed.length; ++i)
            keyClick(data.typed.charAt(i))
        keyClick(Qt.Key_Return)
        compare(d.totalSeconds, data.want)
        compare(editedSpy.count, 1)
        compare(n.text, data.text)
    }

    function test_retypingTheSameValueEmits() {
        const d = make({ totalSeconds: hms(0, 5, 0) })
        mouseClick(num(d, 1))
        keyClick("5")
        keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        compare(num(d, 1).text, "05")
        compare(editedSpy.count, 1)
        compare(d.totalSeconds, hms(0, 5, 0))
    }

    // An unedited field's commit only shows its value again: passing focus
    // through the fields writes nothing, so a host total above the cap stays.
    function test_focusPassesKeepTheTotal() {
        const big = hms(150, 1, 2)
        const d = make({ totalSeconds: big })
        const other = createTemporaryObject(neighbourComponent, testCase)
        for (let part = 0; part < 3; ++part) {
            mouseClick(num(d, part))
            verify(num(d, part).activeFocus)
        }
        other.forceActiveFocus()
        compare(editedSpy.count, 0)
        compare(d.totalSeconds, big)
        compare(shown(d), "99:01:02")
    }

    function test_returnThenLeavingEmitsOnce() {
        const d = make()
        const other = createTemporaryObject(neighbourComponent, testCase)
        mouseClick(num(d, 2))
        keyClick("7")
        keyClick(Qt.Key_Return)
        other.forceActiveFocus()
        compare(editedSpy.count, 1)
        compare(d.totalSeconds, 7)
    }

    function test_focusLossCommitsTyping() {
        const d = make()
        const other = createTemporaryObject(neighbourComponent, testCase)
        mouseClick(num(d, 0))
        keyClick("4")
        other.forceActiveFocus()
        compare(d.totalSeconds, hms(4, 0, 0))
        compare(editedSpy.count, 1)
    }

    function test_stripKeepsFocusAndPendingText() {
        const d = make({ totalSeconds: hms(0, 0, 10) })
        mouseClick(num(d, 1))
        keyClick("3")
        // A step of the seconds leaves the minutes' pending text alone.
        strip(d, 2, true)
        verify(num(d, 1).activeFocus)
        compare(num(d, 1).text, "3")
        compare(d.totalSeconds, 11)
        // A step of the minutes replaces it with the new value.
        strip(d, 1, true)
        compare(num(d, 1).text, "01")
        verify(num(d, 1).activeFocus)
    }

    function test_hostWritesFollowedAfterSteps() {
        const d = make({ totalSeconds: 59 })
        strip(d, 2, true)
        compare(shown(d), "00:01:00")
        editedSpy.clear()
        d.totalSeconds = 0
        compare(shown(d), "00:00:00")
        compare(editedSpy.count, 0)
    }

    function test_lowerCapOnlyCapsTheDisplay() {
        const d = make({ totalSeconds: hms(50, 0, 0) })
        d.maxHours = 10
        compare(shown(d), "10:00:00")
        compare(d.totalSeconds, hms(50, 0, 0))
        strip(d, 2, true)
        compare(d.totalSeconds, hms(10, 0, 1))
    }

    function test_keysAndWheelNeverStep() {
        const d = make({ totalSeconds: hms(1, 1, 1) })
        mouseClick(num(d, 1))
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_PageUp)
        keyClick(Qt.Key_Down)
        mouseWheel(field(d, 1), 30, 24, 0, 120)
        mouseWheel(findChild(field(d, 1), "_up"), 30, 7, 0, -120)
        compare(d.totalSeconds, hms(1, 1, 1))
        compare(editedSpy.count, 0)
    }

    function test_rightClickOnAStripDoesNothing() {
        const d = make()
        mouseClick(findChild(field(d, 2), "_upArea"), 5, 5, Qt.RightButton)
        compare(editedSpy.count, 0)
    }

    function test_stripHover() {
        const d = make()
        const up = findChild(field(d, 2), "_up")
        mouseMove(up, 5, 5)
        tryCompare(up, "color", Theme.hover)
        mouseMove(testCase, 400, 250)
        tryCompare(up, "color", Qt.rgba(0, 0, 0, 0))
    }
}
