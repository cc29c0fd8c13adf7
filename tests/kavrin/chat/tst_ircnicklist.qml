import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "IrcNickList"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: listComponent
        Item {
            property alias list: list
            width: 300
            height: 380
            IrcNickList { id: list; x: 20; y: 10; width: 200; height: 320 }
        }
    }

    // The host holds the selection and binds it back, as a host would.
    Component {
        id: boundComponent
        Item {
            id: host
            property alias list: list
            property string chosen: "Bob"
            width: 300
            height: 380
            IrcNickList { id: list; width: 200; height: 320; nicks: [{ nick: "ann" }, { nick: "bob" }] }
            Binding { target: list; property: "selectedNick"; value: host.chosen }
        }
    }

    SignalSpy { id: clickSpy; signalName: "nickClicked" }
    SignalSpy { id: rightSpy; signalName: "nickRightClicked" }
    SignalSpy { id: activatedSpy; signalName: "nickActivated" }

    property var events: []

    function make(props) {
        const host = createTemporaryObject(listComponent, testCase)
        verify(host !== null)
        const l = host.list
        for (const k in props)
            l[k] = props[k]
        for (const spy of [clickSpy, rightSpy, activatedSpy]) {
            spy.target = l
            spy.clear()
        }
        return l
    }

    function names(list) {
        return list._view.map(e => e.nick)
    }

    function row(list, nick) {
        const rows = findChildrenNamed(findChild(list, "_roster").contentItem, "_row")
        for (const r of rows)
            if (r._nick === nick)
                return r
        return null
    }

    function findChildrenNamed(item, name) {
        const out = []
        for (let i = 0; i < item.children.length; ++i)
            if (item.children[i].objectName === name)
                out.push(item.children[i])
        return out
    }

    function test_sort() {
        const l = make({ nicks: [{ nick: "zed" }, { nick: "Amy", mode: "+" }, { nick: "bob", mode: "@" },
                                 { nick: "carl", mode: "%" }, { nick: "BOB" }, { nick: "al", mode: "~" },
                                 { nick: "x", mode: "@+" }, { nick: "dan", mode: "&" }, { nick: "Ab" }, { nick: "ab" }] })
        compare(names(l), ["al", "dan", "bob", "carl", "Amy", "Ab", "ab", "BOB", "x", "zed"])
        // By UTF-16 unit, no collation: "_" (0x5F) before "a" (0x61).
        l.nicks = [{ nick: "b" }, { nick: "_" }, { nick: "é" }, { nick: "a" }]
        compare(names(l), ["_", "a", "b", "é"])
    }

    function test_tally_data() {
        const list = function (n, ops, voiced) {
            const out = []
            for (let i = 0; i < n; ++i)
                out.push({ nick: "u" + i, mode: i < ops ? "@" : i < ops + voiced ? "+" : "" })
            return out
        }
        return [
            { tag: "none", nicks: [], text: "0 users" },
            { tag: "one", nicks: [{ nick: "a" }], text: "1 user" },
            { tag: "a lone op", nicks: [{ nick: "a", mode: "@" }], text: "1 user (@1)" },
            { tag: "prefix order", nicks: [{ nick: "a", mode: "+" }, { nick: "b", mode: "~" }], text: "2 users (~1 +1)" },
            { tag: "many", nicks: list(128, 4, 9), text: "128 users (@4 +9)" },
            { tag: "other modes count in the total only", nicks: [{ nick: "a", mode: "@+" }, { nick: "b", mode: "q" }], text: "2 users" }
        ]
    }

    function test_tally(data) {
        const l = make({ nicks: data.nicks })
        compare(findChild(l, "_tally").text, data.text)
    }

    function test_filter() {
        const l = make({ nicks: [{ nick: "Alice", mode: "@" }, { nick: "bob" }, { nick: "al ice" }, { nick: "carol" }] })
        compare(findChild(l, "_placeholder").text, "Filter nicks…")
        const field = findChild(l, "_filterField")
        mouseClick(field)
        keyClick("a")
        keyClick("L")
        compare(names(l), ["Alice", "al ice"])
        keyClick(Qt.Key_Space)
        compare(names(l), ["al ice"])
        compare(findChild(l, "_tally").text, "4 users (@1)")
        field.text = "@"
        compare(names(l), [])
        field.text = "zz"
        compare(findChild(l, "_roster").count, 0)
        field.text = ""
        compare(l._view.length, 4)
    }

    function test_selectionIgnoresCaseAndStays() {
        const l = make({ nicks: [{ nick: "Bob" }, { nick: "bob" }, { nick: "ann" }], selfNick: "BOB" })
        l.selectedNick = "BOB"
        waitForRendering(l)
        const tint = Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
        for (const n of ["Bob", "bob"]) {
            const r = row(l, n)
            verify(Qt.colorEqual(r.color, tint), n)
            compare(findChild(r, "_nickText").font.weight, Theme.weightBold)
        }
        verify(Qt.colorEqual(row(l, "ann").color, "transparent"))
        findChild(l, "_filterField").text = "ann"
        l.nicks = [{ nick: "ann" }]
        compare(l.selectedNick, "BOB")
        findChild(l, "_filterField").text = ""
        l.nicks = [{ nick: "ann" }, { nick: "bOb" }]
        waitForRendering(l)
        verify(Qt.colorEqual(row(l, "bOb").color, tint))
        Theme.dark = true
        verify(Qt.colorEqual(row(l, "bOb").color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.26)))
        Theme.dark = false
    }

    function test_awayOnlyTrue_data() {
        return [
            { tag: "true", away: true, italic: true, opacity: 0.45 },
            { tag: "1", away: 1, italic: false, opacity: 1 },
            { tag: "text", away: "yes", italic: false, opacity: 1 },
            { tag: "absent", italic: false, opacity: 1 }
        ]
    }

    function test_awayOnlyTrue(data) {
        const e = { nick: "a", mode: "@" }
        if (data.away !== undefined)
            e.away = data.away
        const l = make({ nicks: [e] })
        waitForRendering(l)
        const t = findChild(row(l, "a"), "_nickText")
        compare(t.font.italic, data.italic)
        compare(t.opacity, data.opacity)
        compare(findChild(row(l, "a"), "_modeText").opacity, 1)
    }

    function test_clicks() {
        const l = make({ nicks: [{ nick: "ann" }, { nick: "Bob" }] })
        waitForRendering(l)
        const r = row(l, "Bob")
        l.nickClicked.connect(n => events.push("clicked " + n + " " + l.selectedNick))
        events = []
        mouseClick(r, 30, 5)
        compare(events, ["clicked Bob Bob"])
        compare(clickSpy.count, 1)
        mouseClick(row(l, "ann"), 40, 6, Qt.RightButton)
        compare(l.selectedNick, "ann")
        compare(clickSpy.count, 1)
        compare(rightSpy.count, 1)
        compare(rightSpy.signalArguments[0][0], "ann")
        const p = row(l, "ann").mapToItem(l, 40, 6)
        compare(rightSpy.signalArguments[0][1], p.x)
        compare(rightSpy.signalArguments[0][2], p.y)
        // A double click: the first click at its release, then the activation.
        l.nickActivated.connect(n => events.push("activated " + n))
        events = []
        mouseDoubleClickSequence(row(l, "Bob"), 30, 5)
        compare(events, ["clicked Bob Bob", "activated Bob"])
        compare(activatedSpy.count, 1)
        mouseDoubleClickSequence(row(l, "ann"), 30, 5, Qt.RightButton)
        compare(activatedSpy.count, 2)
        compare(rightSpy.count, 2)
    }

    function test_hostBindingEndsOnClick() {
        const host = createTemporaryObject(boundComponent, testCase)
        const l = host.list
        waitForRendering(l)
        // The roster makes and places its rows at a polish, which the frame
        // waited for may have come before under a threaded render loop.
        tryVerify(() => {
            const a = row(l, "ann")
            const b = row(l, "bob")
            return a !== null && b !== null && b.height > 0 && b.y !== a.y
        }, 5000, "the rows placed")
        compare(l.selectedNick, "Bob")
        host.chosen = "ann"
        compare(l.selectedNick, "ann")
        mouseClick(row(l, "bob"), 30, 5)
        compare(l.selectedNick, "bob")
    }

    function test_positionAtNick() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push({ nick: "user" + ("00" + i).slice(-3) })
        const l = make({ nicks: many })
        waitForRendering(l)
        compare(findChild(l, "_roster").contentY, 0)
        verify(l.positionAtNick("USER002"))
        compare(findChild(l, "_roster").contentY, 0)
        verify(l.positionAtNick("user150"))
        const y = findChild(l, "_roster").contentY
        verify(y > 0)
        verify(150 * l.rowHeight >= y && 151 * l.rowHeight <= y + findChild(l, "_roster").height + 1)
        verify(!l.positionAtNick("nobody"))
        findChild(l, "_filterField").text = "user1"
        verify(!l.positionAtNick("user002"))
    }

    function test_hiddenParts() {
        const l = make({ nicks: [{ nick: "a", mode: "@" }], showHeader: false, showFilter: false, showModeIcon: false })
        compare(findChild(l, "_roster").height, l.height - 2)
        waitForRendering(l)
        compare(findChild(row(l, "a"), "_modeText").visible, false)
        compare(l._counts, "1 user (@1)")
        l.colorNicks = false
        verify(Qt.colorEqual(findChild(row(l, "a"), "_nickText").color, Theme.textPrimary))
        l.showHeader = true
        l.showFilter = true
        l.channelName = "#chan"
        compare(findChild(l, "_roster").height, l.height - 2 - 35 - 31)
    }
}
