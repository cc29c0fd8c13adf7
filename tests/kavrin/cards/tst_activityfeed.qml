import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ActivityFeed"
    width: 400
    height: 450
    visible: true
    when: windowShown

    Component { id: feedComponent; ActivityFeed {} }
    TextMetrics { id: nameMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm; font.weight: Theme.weightSemibold }
    TextMetrics { id: timeMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textXs }

    function make(props) {
        const f = createTemporaryObject(feedComponent, testCase, props || {})
        verify(f !== null)
        waitForRendering(f)
        return f
    }
    function row(f, i) { return findChild(f, "_event" + i) }
    function inRow(f, i, n) { return findChild(row(f, i), n) }

    function test_dividers() {
        const f = make({ events: [{ user: "a" }, { user: "b" }, { user: "c" }] })
        compare(inRow(f, 0, "_divider").visible, false)
        compare(inRow(f, 1, "_divider").visible, true)
        compare(inRow(f, 2, "_divider").visible, true)
        compare(inRow(f, 1, "_divider").width, row(f, 1).width)
        f.showDividers = false
        compare(inRow(f, 1, "_divider").visible, false)
    }

    function test_avatarText_data() {
        return [
            { tag: "avatar whole", e: { avatar: "aB", user: "zed" }, text: "aB" },
            { tag: "first unit of user", e: { user: "zed" }, text: "Z" },
            { tag: "empty avatar falls back", e: { avatar: "", user: "mia" }, text: "M" },
            { tag: "null avatar falls back", e: { avatar: null, user: "mia" }, text: "M" },
            { tag: "no user", e: {}, text: "?" },
            { tag: "null user", e: { user: null }, text: "?" },
            { tag: "empty user", e: { user: "" }, text: "" },
            { tag: "sharp s", e: { user: "\u00dfa" }, text: "SS" }
        ]
    }

    function test_avatarText(data) {
        const f = make({ events: [data.e] })
        compare(inRow(f, 0, "_avatarText").text, data.text)
    }

    function test_colourAndSize() {
        const f = make({ events: [{ user: "a" }, { user: "b", color: "#ff0000" }, { user: "c", color: null }] })
        verify(Qt.colorEqual(inRow(f, 0, "_avatar").color, Theme.primary))
        verify(Qt.colorEqual(inRow(f, 1, "_avatar").color, "#ff0000"))
        verify(Qt.colorEqual(inRow(f, 2, "_avatar").color, Theme.primary))
        const before = inRow(f, 0, "_textColumn").width
        f.avatarSize = 48
        compare(inRow(f, 0, "_avatar").radius, 24)
        compare(inRow(f, 0, "_textColumn").width, before - 16)
    }

    function test_actionWidth() {
        const f = make({ events: [{ user: "Grace", action: "ran a very long query against the warehouse", time: "5 min ago" }] })
        nameMetrics.text = "Grace"
        timeMetrics.text = "5 min ago"
        const col = inRow(f, 0, "_textColumn")
        const action = inRow(f, 0, "_action")
        compare(col.width, f.width - 2 * 16 - 32 - 12)
        fuzzyCompare(action.width, col.width - inRow(f, 0, "_user").implicitWidth - inRow(f, 0, "_timeText").implicitWidth - 16, 1e-9)
        fuzzyCompare(inRow(f, 0, "_user").implicitWidth, nameMetrics.advanceWidth, 1)
        verify(action.truncated, "a long action is elided")
    }

    function test_rowWithoutTimeIsLower() {
        const f = make({ events: [{ user: "a", action: "x", time: "now" }, { user: "b", action: "y" }], avatarSize: 20 })
        verify(row(f, 1).height < row(f, 0).height)
        compare(row(f, 1).y, row(f, 0).height)
    }

    function test_assignmentRebuilds() {
        const list = [{ user: "a" }]
        const f = make({ events: list })
        list.push({ user: "b" })
        compare(row(f, 1), null, "a push without assignment shows nothing")
        f.events = list.slice()
        verify(row(f, 1) !== null)
        compare(inRow(f, 1, "_user").text, "b")
    }

    function test_scrollsVertically() {
        const many = []
        for (let i = 0; i < 40; ++i)
            many.push({ user: "user " + i, action: "did thing " + i, time: i + " min" })
        const f = make({ events: many })
        const flick = findChild(f, "_view").contentItem
        verify(flick.contentHeight > f.height)
        compare(flick.contentWidth, findChild(f, "_view").availableWidth)
        mouseWheel(f, 100, 100, 0, -240)
        tryVerify(() => flick.contentY > 0)
        mouseWheel(f, 100, 100, -240, 0)
        compare(flick.contentX, 0)
    }
}
