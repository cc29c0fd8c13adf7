import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "RegexTester"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: testerComponent
        RegexTester { width: 480; height: 320 }
    }

    Component {
        id: boundHost
        Item {
            id: bhost
            property string source: "a"
            property alias tester: tester
            width: 480
            height: 320
            RegexTester { id: tester; anchors.fill: parent; testString: "aaa" }
            Binding { target: tester; property: "pattern"; value: bhost.source }
        }
    }

    function make(props) {
        const t = createTemporaryObject(testerComponent, testCase, props || {})
        verify(t !== null)
        return t
    }
    function joined(t) { return t._segments().map(s => s.text).join("") }

    function test_emptyPattern() {
        const t = make({ testString: "abc", pattern: "x" })
        t.pattern = ""
        // The engine would match an empty pattern at every position.
        compare(t._result, { matches: [], error: "", count: 0 })
        verify(!findChild(t, "_countBadge").visible)
        verify(!findChild(t, "_errorBadge").visible)
        verify(!findChild(t, "_errorBar").visible)
        verify(!findChild(t, "_noMatchesText").visible)
        verify(!findChild(t, "_foundText").visible)
        compare(t._segments(), [{ text: "abc", match: false }])
    }

    function test_flags_data() {
        return [
            { tag: "empty flags are global", flags: "", text: "aAa", count: 2 },
            { tag: "i gets a g appended", flags: "i", text: "aAa", count: 3 },
            { tag: "g anywhere", flags: "ig", text: "aAa", count: 3 },
            { tag: "m", flags: "m", text: "a\na", count: 2 }
        ]
    }
    function test_flags(data) {
        const t = make({ pattern: "a", flags: data.flags, testString: data.text })
        compare(t._result.error, "")
        compare(t._result.count, data.count)
        compare(t.flags, data.flags, "the property keeps the host's value")
    }

    function test_matches_data() {
        return [
            { tag: "empty matches", pattern: "x*", text: "ab",
              starts: [0, 1, 2], segments: [["", true], ["a", false], ["", true], ["b", false], ["", true]] },
            { tag: "empty match on empty text", pattern: "x*", text: "", starts: [0], segments: [["", true]] },
            { tag: "no match on empty text", pattern: "x", text: "", starts: [], segments: [["", false]] },
            { tag: "two matches", pattern: "b+", text: "abbcb", starts: [1, 4],
              segments: [["a", false], ["bb", true], ["c", false], ["b", true]] },
            { tag: "spaces are a pattern", pattern: " ", text: "a b", starts: [1], segments: [["a", false], [" ", true], ["b", false]] },
            { tag: "named group is accepted", pattern: "(?<n>a)", text: "ba", starts: [1], segments: [["b", false], ["a", true]] }
        ]
    }
    function test_matches(data) {
        const t = make({ pattern: data.pattern, testString: data.text })
        compare(t._result.error, "")
        compare(t._result.matches.map(m => m.start), data.starts)
        compare(t._result.count, data.starts.length)
        for (const m of t._result.matches)
            compare(m.end, m.start + m.text.length)
        compare(t._segments().map(s => [s.text, s.match]), data.segments)
        compare(joined(t), data.text)
    }

    function test_cap() {
        const t = make({ pattern: "a" })
        t.testString = "a".repeat(600)
        compare(t._result.count, 500)
        compare(t._result.matches[499], { start: 499, end: 500, text: "a" })
        compare(findChild(t, "_countLabel").text, "500")
        const segs = t._segments()
        verify(segs.length <= 1001)
        compare(segs.length, 501)
        compare(segs[499], { text: "a", match: true })
        compare(segs[500], { text: "a".repeat(100), match: false })
        compare(joined(t), t.testString)
        compare(findChild(t, "_foundText").text, "500 found")
    }

    function test_errors_data() {
        return [
            { tag: "repeated flag", pattern: "a", flags: "gg", message: "Invalid flags supplied to RegExp constructor" },
            { tag: "s flag", pattern: "a", flags: "gs", message: "Invalid flags supplied to RegExp constructor" },
            { tag: "open group", pattern: "(", flags: "g", message: "Invalid regular expression" },
            { tag: "host flag outside the validator", pattern: "a", flags: "x", message: "Invalid flags supplied to RegExp constructor" }
        ]
    }
    function test_errors(data) {
        const t = make({ pattern: data.pattern, flags: data.flags, testString: "aaa" })
        compare(t._result, { matches: [], error: data.message, count: 0 })
        verify(findChild(t, "_errorBar").visible)
        compare(findChild(t, "_errorText").text, data.message)
        compare(findChild(t, "_errorText").textFormat, Text.PlainText)
        verify(findChild(t, "_errorBadge").visible)
        verify(!findChild(t, "_countBadge").visible)
        verify(!findChild(t, "_foundText").visible)
        verify(!findChild(t, "_noMatchesText").visible)
        verify(Qt.colorEqual(findChild(t, "_patBox").border.color, Theme.error))
        verify(Qt.colorEqual(findChild(t, "_patInput").color, Theme.errorText))
        compare(findChild(t, "_resultsFlick").height, 107)
        compare(t._segments(), [{ text: "aaa", match: false }])
        // The next clean search ends the error state.
        t.flags = "g"
        t.pattern = "a"
        compare(t._result.error, "")
        compare(findChild(t, "_resultsFlick").height, 135)
    }

    function test_validator() {
        const t = make()
        const f = findChild(t, "_flagsInput")
        f.forceActiveFocus()
        f.cursorPosition = f.length
        keyClick("x")
        keyClick("G")
        compare(t.flags, "g", "x and G are refused")
        keyClick(Qt.Key_I)
        keyClick(Qt.Key_S)
        compare(t.flags, "gis")
        t.flags = "Q"
        compare(f.text, "Q", "a host value passes unfiltered")
    }

    function test_texts() {
        const t = make()
        compare(findChild(t, "_patPlaceholder").text, "Enter pattern\u2026")
        compare(findChild(t, "_tsPlaceholder").text, "Enter test string\u2026")
        compare(findChild(t, "_testLabel").text, "Test string")
        t.pattern = "z"
        t.testString = "abc"
        verify(findChild(t, "_noMatchesText").visible)
        compare(findChild(t, "_noMatchesText").text, "no matches")
        compare(findChild(t, "_countLabel").text, "0")
        verify(findChild(t, "_countBadge").visible)
    }

    function test_typing() {
        const t = make()
        const p = findChild(t, "_patInput")
        p.forceActiveFocus()
        keyClick(Qt.Key_B)
        compare(t.pattern, "b")
        compare(findChild(t, "_patBox").border.width, 2)
        verify(Qt.colorEqual(findChild(t, "_patBox").border.color, Theme.primary))
        const ts = findChild(t, "_tsEdit")
        ts.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(t.testString, "ab")
        compare(t._result.count, 1)
        compare(findChild(t, "_patBox").border.width, 1)
    }

    function test_highlight() {
        const t = make({ pattern: "b", testString: "abc" })
        const flow = findChild(t, "_highlightFlow")
        waitForRendering(t)
        const items = []
        for (let i = 0; i < flow.children.length; ++i)
            if (flow.children[i].objectName === "_seg")
                items.push(flow.children[i])
        compare(items.length, 3)
        const hit = items[1]
        verify(Qt.colorEqual(hit.color, Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.25)))
        compare(hit.radius, 3)
        compare(items[0].radius, 0)
        verify(Qt.colorEqual(findChild(hit, "_segText").color, Theme.warningText))
    }

    function test_badgeStaysInside_data() {
        return [{ tag: "count", pattern: "a" }, { tag: "error", pattern: "(" }, { tag: "wide count", pattern: "a", text: "a".repeat(400) }]
    }
    function test_badgeStaysInside(data) {
        const t = make({ pattern: data.pattern, testString: data.text || "aaa" })
        const badge = findChild(t, data.pattern === "(" ? "_errorBadge" : "_countBadge")
        verify(badge.visible)
        const right = badge.mapToItem(t, badge.width, 0).x
        verify(right <= t.width - Theme.sp3 + 0.5, "badge right edge " + right)
        const flags = findChild(t, "_flagsBox")
        verify(flags.mapToItem(t, flags.width, 0).x <= badge.mapToItem(t, 0, 0).x)
    }

    function test_sizes() {
        const t = make()
        compare(t.implicitWidth, 480)
        compare(t.implicitHeight, 320)
        compare(findChild(t, "_resultsFlick").height, 135)
    }

    function test_hostBindingReachesFieldAfterEdit() {
        const host = createTemporaryObject(boundHost, testCase)
        const p = findChild(host.tester, "_patInput")
        compare(p.text, "a")
        p.forceActiveFocus()
        p.cursorPosition = p.length
        keyClick(Qt.Key_A)
        compare(host.tester.pattern, "aa")
        host.source = "b"
        compare(p.text, "b", "the host's Binding still reaches the field")
        compare(host.tester._result.count, 0)
    }
}
