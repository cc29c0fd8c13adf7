import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "PresenceList"
    width: 400
    height: 700
    visible: true
    when: windowShown

    Component {
        id: listComponent
        PresenceList {}
    }

    SignalSpy { id: clickSpy; signalName: "memberClicked" }

    function make(props) {
        const l = createTemporaryObject(listComponent, testCase, props || {})
        verify(l !== null)
        clickSpy.target = l
        clickSpy.clear()
        return l
    }

    function rows(l) {
        const c = findChild(l, "_content")
        const out = []
        for (let i = 0; i < c.children.length; ++i)
            if (c.children[i].objectName === "_memberRow")
                out.push(c.children[i])
        return out
    }

    function members(n, online, extra) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ name: "m" + i, status: online.indexOf(i) >= 0 ? "online" : "away" })
        return out
    }

    function test_heights_data() {
        return [
            { tag: "empty", n: 0, online: [], height: 61, rows: 0, badge: "0", more: "" },
            { tag: "three", n: 3, online: [0], height: 181, rows: 3, badge: "1", more: "" },
            { tag: "exactly the cap", n: 8, online: [], height: 61 + 320, rows: 8, badge: "0", more: "" },
            { tag: "nine", n: 9, online: [8], height: 61 + 320 + 32, rows: 8, badge: "1", more: "+1 more" },
            { tag: "twelve, two online hidden", n: 12, online: [0, 2, 4, 9, 11], height: 413, rows: 8, badge: "5", more: "+4 more" },
            { tag: "cap 0", n: 3, online: [1], cap: 0, height: 61 + 32, rows: 0, badge: "1", more: "+3 more" },
            { tag: "negative cap counts as 0", n: 3, online: [], cap: -2, height: 61 + 32, rows: 0, badge: "0", more: "+3 more" }
        ]
    }

    function test_heights(data) {
        const props = { members: members(data.n, data.online) }
        if (data.cap !== undefined)
            props.maxVisible = data.cap
        const l = make(props)
        compare(l.implicitHeight, data.height)
        compare(rows(l).length, data.rows)
        compare(findChild(l, "_badgeText").text, data.badge)
        compare(findChild(l, "_more").visible, data.more !== "")
        if (data.more !== "")
            compare(findChild(l, "_moreText").text, data.more)
    }

    function test_secondLineAndDot_data() {
        return [
            { tag: "lastSeen wins", m: { status: "away", lastSeen: "5m ago" }, second: "5m ago", dot: "warning", online: 0 },
            { tag: "raw status", m: { status: "busy", lastSeen: "" }, second: "busy", dot: "error", online: 0 },
            { tag: "capital Online", m: { status: "Online" }, second: "Online", dot: "textDisabled", online: 0 },
            { tag: "online", m: { status: "online" }, second: "online", dot: "success", online: 1 },
            { tag: "no status", m: { lastSeen: "x" }, second: "x", dot: "textDisabled", online: 0 },
            { tag: "empty map", m: {}, second: "", dot: "textDisabled", online: 0 }
        ]
    }

    function test_secondLineAndDot(data) {
        const l = make({ members: [data.m] })
        const r = rows(l)[0]
        compare(findChild(r, "_second").text, data.second)
        verify(Qt.colorEqual(findChild(r, "_dot").color, Theme[data.dot]))
        compare(l._online, data.online)
        compare(findChild(r, "_initials").text, "?")
        verify(Qt.colorEqual(findChild(r, "_avatar").color, Theme.primary))
        compare(findChild(r, "_name").text, "")
    }

    function test_clickCarriesTheRecord() {
        const l = make({ members: [{ name: "a", id: 41 }, {}] })
        mouseClick(rows(l)[0])
        compare(clickSpy.count, 1)
        compare(clickSpy.signalArguments[0][0].id, 41)
        mouseClick(rows(l)[1])
        compare(Object.keys(clickSpy.signalArguments[1][0]).length, 0)
        mouseClick(findChild(l, "_header"))
        compare(clickSpy.count, 2)
    }

    function test_capAtRunTime() {
        const l = make({ members: members(5, []) })
        compare(rows(l).length, 5)
        l.maxVisible = 2
        compare(rows(l).length, 2)
        compare(findChild(l, "_moreText").text, "+3 more")
        l.maxVisible = 8
        compare(rows(l).length, 5)
        verify(!findChild(l, "_more").visible)
    }

    function test_notAnArray() {
        const l = make({ members: null })
        compare(rows(l).length, 0)
        compare(l.implicitHeight, 61)
    }

    function test_hoverFade() {
        const l = make({ members: members(1, []) })
        const r = rows(l)[0]
        Anim.animates(testCase, () => mouseMove(r, 50, 20), () => Qt.colorEqual(r.color, Theme.hover), 80,
                      "the hover fill fades in")
        mouseMove(testCase, 390, 690)
        tryVerify(() => r.color.a === 0)
    }
}
