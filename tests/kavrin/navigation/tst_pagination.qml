import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Pagination"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component { id: pagerComp; Pagination {} }
    Component { id: spyComp; SignalSpy { signalName: "pageChanged" } }

    function make(props) {
        const pager = createTemporaryObject(pagerComp, testCase, props || {})
        verify(pager !== null)
        return pager
    }

    function spyOn(pager) {
        return createTemporaryObject(spyComp, testCase, { target: pager })
    }

    function pageButtons(pager) {
        const out = []
        for (let i = 0; i < pager._pages.length; ++i) {
            const b = findChild(pager, "_page" + i)
            verify(b !== null, "button " + i)
            out.push(b)
        }
        return out
    }

    function test_pageList_data() {
        const E = -1
        return [
            { tag: "20/3/1", total: 20, win: 3, cur: 1, pages: [1, 2, 3, 4, E, 20] },
            { tag: "20/3/2", total: 20, win: 3, cur: 2, pages: [1, 2, 3, 4, E, 20] },
            { tag: "20/3/3", total: 20, win: 3, cur: 3, pages: [1, 2, 3, 4, E, 20] },
            { tag: "20/3/4", total: 20, win: 3, cur: 4, pages: [1, E, 3, 4, 5, E, 20] },
            { tag: "20/3/10", total: 20, win: 3, cur: 10, pages: [1, E, 9, 10, 11, E, 20] },
            { tag: "20/3/17", total: 20, win: 3, cur: 17, pages: [1, E, 16, 17, 18, E, 20] },
            { tag: "20/3/18", total: 20, win: 3, cur: 18, pages: [1, E, 17, 18, 19, 20] },
            { tag: "20/3/20", total: 20, win: 3, cur: 20, pages: [1, E, 17, 18, 19, 20] },
            { tag: "5/3/any", total: 5, win: 3, cur: 4, pages: [1, 2, 3, 4, 5] },
            { tag: "6/3/2", total: 6, win: 3, cur: 2, pages: [1, 2, 3, 4, E, 6] },
            { tag: "6/3/5", total: 6, win: 3, cur: 5, pages: [1, E, 3, 4, 5, 6] },
            { tag: "20/4/3", total: 20, win: 4, cur: 3, pages: [1, 2, 3, 4, 5, E, 20] },
            { tag: "20/4/4", total: 20, win: 4, cur: 4, pages: [1, 2, 3, 4, 5, 6, E, 20] },
            { tag: "20/4/10", total: 20, win: 4, cur: 10, pages: [1, E, 8, 9, 10, 11, 12, E, 20] },
            { tag: "20/4/19", total: 20, win: 4, cur: 19, pages: [1, E, 16, 17, 18, 19, 20] },
            { tag: "20/0/1", total: 20, win: 0, cur: 1, pages: [1, E, 20] },
            { tag: "20/0/10", total: 20, win: 0, cur: 10, pages: [1, E, 10, E, 20] },
            { tag: "1/3/1", total: 1, win: 3, cur: 1, pages: [1] },
            { tag: "0/3/any", total: 0, win: 3, cur: 2, pages: [] },
            { tag: "20/3/0", total: 20, win: 3, cur: 0, pages: [1, 2, 3, 4, E, 20] },
            { tag: "20/3/25", total: 20, win: 3, cur: 25, pages: [1, E, 17, 18, 19, 20] }
        ]
    }

    // The list, the texts drawn and which button is current, against the
    // worked examples; the width follows the entry count.
    function test_pageList(data) {
        const pager = make({ totalPages: data.total, windowSize: data.win, currentPage: data.cur })
        compare(JSON.stringify(pager._pages), JSON.stringify(data.pages))
        const buttons = pageButtons(pager)
        for (let i = 0; i < buttons.length; ++i) {
            const label = findChild(buttons[i], "_label")
            const p = data.pages[i]
            compare(label.text, p === -1 ? "…" : String(p))
            const current = p === data.cur
            verify(Qt.colorEqual(buttons[i].color, current ? Theme.primary : "transparent"), "fill " + i)
            verify(Qt.colorEqual(label.color, current ? Theme.textOnPrimary
                                             : (p === -1 ? Theme.textDisabled : Theme.textPrimary)))
            compare(label.font.weight, current ? Theme.weightSemibold : Theme.weightRegular)
        }
        const n = data.pages.length
        compare(pager.implicitWidth, 32 * (n + 2) + 4 * (n + 1))
        compare(pager.implicitHeight, 32)
    }

    function test_sizes_data() {
        return [
            { tag: "defaults", props: {}, w: 104 },
            { tag: "seven entries", props: { totalPages: 20, currentPage: 10 }, w: 320 },
            { tag: "no pages", props: { totalPages: -3 }, w: 68 }
        ]
    }

    function test_sizes(data) {
        const pager = make(data.props)
        compare(pager.implicitWidth, data.w)
        compare(pager.implicitHeight, 32)
    }

    function test_clicks_data() {
        return [
            { tag: "previous on 10", cur: 10, total: 20, what: "_prev", expect: 9 },
            { tag: "next on 10", cur: 10, total: 20, what: "_next", expect: 11 },
            { tag: "page 11 on 10", cur: 10, total: 20, what: "_page4", expect: 11 },
            { tag: "last page on 10", cur: 10, total: 20, what: "_page6", expect: 20 },
            { tag: "previous past the end", cur: 25, total: 20, what: "_prev", expect: 24 },
            { tag: "next below the start", cur: 0, total: 20, what: "_next", expect: 1 },
            { tag: "page 1 on 0", cur: 0, total: 20, what: "_page0", expect: 1 }
        ]
    }

    // Unclamped requests from the current page; the control keeps its page.
    function test_clicks(data) {
        const pager = make({ currentPage: data.cur, totalPages: data.total })
        const spy = spyOn(pager)
        mouseClick(findChild(pager, data.what))
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], data.expect)
        compare(pager.currentPage, data.cur)
    }

    function test_inertButtons_data() {
        return [
            { tag: "current", cur: 10, total: 20, what: "_page3" },
            { tag: "ellipsis", cur: 10, total: 20, what: "_page1" },
            { tag: "previous on 1", cur: 1, total: 20, what: "_prev" },
            { tag: "next on the last", cur: 20, total: 20, what: "_next" },
            { tag: "previous with no pages", cur: 1, total: 0, what: "_prev" },
            { tag: "next with no pages", cur: 1, total: 0, what: "_next" },
            { tag: "next past the end", cur: 25, total: 20, what: "_next" }
        ]
    }

    // Inert buttons ignore clicks and show neither hover fill nor hand.
    function test_inertButtons(data) {
        const pager = make({ currentPage: data.cur, totalPages: data.total })
        const spy = spyOn(pager)
        const button = findChild(pager, data.what)
        const before = button.color
        mouseMove(button, 16, 16)
        mouseMove(button, 17, 17)
        mouseClick(button)
        compare(spy.count, 0)
        verify(!findChild(button, "_area").enabled)
        verify(!findChild(button, "_hover").hovered)
        verify(Qt.colorEqual(button.color, before), "fill " + button.color)
    }

    function test_hoverOnLiveButtons_data() {
        return [ { tag: "page", what: "_page4" }, { tag: "previous", what: "_prev" }, { tag: "next", what: "_next" } ]
    }

    function test_hoverOnLiveButtons(data) {
        const pager = make({ currentPage: 10, totalPages: 20 })
        const button = findChild(pager, data.what)
        const area = findChild(button, "_area")
        verify(area.enabled)
        compare(area.cursorShape, Qt.PointingHandCursor)
        mouseMove(button, 10, 10)
        mouseMove(button, 12, 12)
        tryVerify(() => Qt.colorEqual(button.color, Theme.hover))
        mouseMove(testCase, 590, 190)
        tryVerify(() => Qt.colorEqual(button.color, "transparent"))
    }

    // The row follows a host that answers the signal.
    function test_hostDrivesThePage() {
        const pager = make({ currentPage: 1, totalPages: 20 })
        pager.pageChanged.connect(p => pager.currentPage = p)
        mouseClick(findChild(pager, "_page3"))
        compare(pager.currentPage, 4)
        compare(JSON.stringify(pager._pages), JSON.stringify([1, -1, 3, 4, 5, -1, 20]))
        tryCompare(pager, "implicitWidth", 320)
    }
}
