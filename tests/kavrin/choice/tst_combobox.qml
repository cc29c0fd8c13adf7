import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ComboBox"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: comboComponent
        ComboBox { x: 10; y: 10; model: ["Apple", "Grape", "Cherry"] }
    }

    Component {
        id: boundHost
        Item {
            id: host
            property int chosen: 1
            property alias combo: _c
            ComboBox { id: _c; model: ["a", "b", "c"]; onSelectionChanged: (i, item) => host.chosen = i }
            Binding { target: _c; property: "currentIndex"; value: host.chosen }
        }
    }

    SignalSpy { id: selSpy; signalName: "selectionChanged" }

    function make(props) {
        const c = createTemporaryObject(comboComponent, testCase, props || {})
        verify(c !== null)
        selSpy.target = c
        selSpy.clear()
        return c
    }

    function popup(c) { return findChild(c, "_popup") }
    function trigger(c) { return findChild(c, "_trigger") }
    function open(c) {
        mouseClick(trigger(c), 60, 20)
        tryCompare(popup(c), "opened", true)
    }
    function rows(c) {
        const out = []
        const r = findChild(c, "_rows")
        for (let i = 0; i < r.count; ++i)
            if (r.itemAt(i).visible)
                out.push(findChild(r.itemAt(i), "_rowLabel").text)
        return out.join(",")
    }
    function typeText(t) {
        for (let i = 0; i < t.length; ++i)
            keyClick(t.charAt(i))
    }

    function test_closedLook() {
        const c = make()
        compare(c.implicitWidth, 260)
        compare(trigger(c).height, 40)
        compare(findChild(c, "_valueText").text, "Select\u2026")
        compare(trigger(c).border.width, 1)
        compare(findChild(c, "_caret").name, Icons.caretDown)
    }

    function test_openLooks() {
        const c = make({ currentIndex: 1 })
        mouseClick(trigger(c), 60, 20)
        verify(findChild(c, "_searchInput").activeFocus)
        compare(findChild(c, "_caret").name, Icons.caretDown)
        tryCompare(popup(c), "opened", true)
        compare(findChild(c, "_caret").name, Icons.caretUp)
        verify(findChild(c, "_searchInput").visible)
        verify(!findChild(c, "_valueText").visible)
        compare(trigger(c).border.width, 2)
        tryVerify(() => Qt.colorEqual(trigger(c).border.color, Theme.primary))
        compare(popup(c).y, 44)
        compare(findChild(c, "_rows").itemAt(0).height, 36)
    }

    function test_filterAndReturn() {
        const c = make()
        open(c)
        typeText("AP")
        compare(rows(c), "Apple,Grape")
        keyClick(Qt.Key_Return)
        compare(c.currentIndex, 0)
        compare(selSpy.count, 1)
        compare(selSpy.signalArguments[0][0], 0)
        compare(selSpy.signalArguments[0][1], "Apple")
        tryCompare(popup(c), "visible", false)
        compare(findChild(c, "_valueText").text, "Apple")
    }

    // The list opens on the current row, and Return takes that row (it took
    // row 0 whatever was current).
    function test_returnRightAfterOpening() {
        const c = make({ currentIndex: 2 })
        mouseClick(trigger(c), 60, 20)
        keyClick(Qt.Key_Return)
        compare(c.currentIndex, 2)
        compare(selSpy.count, 1)
    }

    function test_noMatch() {
        const c = make()
        open(c)
        typeText("zz")
        verify(findChild(c, "_empty").visible)
        compare(findChild(c, "_empty").height, 48)
        keyClick(Qt.Key_Return)
        compare(selSpy.count, 0)
        verify(popup(c).visible)
    }

    function test_closedReturnPicksNothing() {
        const c = make()
        open(c)
        keyClick(Qt.Key_Return)
        tryCompare(popup(c), "visible", false)
        selSpy.clear()
        keyClick(Qt.Key_Return)
        compare(selSpy.count, 0)
        compare(c.currentIndex, 0)
    }

    function test_repickEmitsOnce() {
        const c = make({ currentIndex: 1 })
        let changes = 0
        c.currentIndexChanged.connect(() => ++changes)
        open(c)
        mouseClick(findChild(c, "_rows").itemAt(1))
        compare(changes, 0)
        compare(selSpy.count, 1)
        compare(selSpy.signalArguments[0][0], 1)
        tryCompare(popup(c), "visible", false)
    }

    function test_duplicatesCarryTheirIndex() {
        const c = make({ model: ["Pear", "Fig", "Pear"] })
        open(c)
        mouseClick(findChild(c, "_rows").itemAt(2))
        compare(c.currentIndex, 2)
        compare(selSpy.signalArguments[0][0], 2)
        open(c)
        const r = findChild(c, "_rows")
        verify(!r.itemAt(0)._sel)
        verify(r.itemAt(2)._sel)
        verify(findChild(r.itemAt(2), "_check").visible)
        compare(r.itemAt(2).color, Theme.primarySubtle)
    }

    function test_equalMapsStayApart() {
        const c = make({ model: [{ label: "Same", v: 1 }, { label: "Same", v: 1 }] })
        let got = null
        c.selectionChanged.connect((i, item) => got = item)
        open(c)
        mouseClick(findChild(c, "_rows").itemAt(1))
        compare(c.currentIndex, 1)
        verify(got === c.model[1])
        verify(got !== c.model[0])
        verify(!findChild(c, "_rows").itemAt(0)._sel)
    }

    function test_clear() {
        const c = make({ clearable: true, currentIndex: 2 })
        const clear = findChild(c, "_clearButton")
        verify(clear.visible)
        mouseClick(clear)
        compare(c.currentIndex, -1)
        compare(selSpy.count, 1)
        compare(selSpy.signalArguments[0][0], -1)
        compare(selSpy.signalArguments[0][1], null)
        verify(!popup(c).visible)
        compare(findChild(c, "_valueText").text, "Select\u2026")
    }

    function test_outOfRangeShowsPlaceholderAndClear() {
        const c = make({ clearable: true, currentIndex: 7 })
        compare(findChild(c, "_valueText").text, "Select\u2026")
        verify(findChild(c, "_clearButton").visible)
        c.currentIndex = -3
        verify(!findChild(c, "_clearButton").visible)
    }

    function test_disabled() {
        const c = make({ disabled: true, clearable: true, currentIndex: 0 })
        compare(trigger(c).color, Theme.panel)
        compare(findChild(c, "_valueText").color, Theme.textDisabled)
        mouseClick(trigger(c), 60, 20)
        verify(!popup(c).visible)
        mouseClick(findChild(c, "_clearButton"))
        compare(c.currentIndex, -1)
        compare(selSpy.count, 1)
    }

    function test_notSearchable() {
        const c = make({ searchable: false, currentIndex: 1 })
        open(c)
        compare(rows(c), "Apple,Grape,Cherry")
        verify(findChild(c, "_valueText").visible)
        compare(findChild(c, "_valueText").text, "Grape")
        // Without a search the list still takes the keys: Return takes the
        // row it opened on, the current one (it did nothing).
        keyClick(Qt.Key_Return)
        compare(selSpy.count, 1)
        compare(selSpy.signalArguments[0][0], 1)
        tryCompare(popup(c), "visible", false)
        open(c)
        keyClick(Qt.Key_Escape)
        tryCompare(popup(c), "visible", false)
    }

    function test_reopenEmptiesTheSearch() {
        const c = make()
        open(c)
        typeText("ch")
        compare(rows(c), "Cherry")
        keyClick(Qt.Key_Escape)
        tryCompare(popup(c), "visible", false)
        open(c)
        compare(findChild(c, "_searchInput").text, "")
        compare(rows(c), "Apple,Grape,Cherry")
    }

    function test_triggerClickWhileOpenReopens() {
        const c = make()
        open(c)
        typeText("gr")
        // Beside the search input, which takes its own presses.
        const caret = findChild(c, "_caret")
        mouseClick(caret, caret.width / 2, caret.height / 2)
        tryCompare(popup(c), "opened", true)
        compare(findChild(c, "_searchInput").text, "")
        compare(rows(c), "Apple,Grape,Cherry")
    }

    function test_errorBorderWins() {
        const c = make({ errorText: "Required", helper: "pick one" })
        compare(trigger(c).border.color, Theme.error)
        compare(trigger(c).border.width, 2)
        verify(!findChild(c, "_helper").visible)
        verify(findChild(c, "_error").visible)
        open(c)
        compare(trigger(c).border.color, Theme.error)
    }

    // Rows below the window are left to a spacer of their height: the list
    // keeps its full height and the rows in view are the first of the list.
    function test_longListKeepsItsHeight() {
        const many = []
        for (let i = 0; i < 100; ++i)
            many.push("item " + i)
        const c = make({ model: many })
        open(c)
        tryCompare(popup(c).contentItem, "implicitHeight", 100 * 36)
        const r = findChild(c, "_rows")
        verify(r.count > 5 && r.count < 30, "a window's worth of rows, not a hundred")
        compare(findChild(r.itemAt(0), "_rowLabel").text, "item 0")
        const before = r.count
        testCase.Window.window.height += 200
        tryVerify(() => r.count > before, 5000, "a taller window shows more rows")
        testCase.Window.window.height -= 200
        typeText("9")
        // item 9, item 19, ..., item 90 ... item 99: 19 rows.
        tryCompare(popup(c).contentItem, "implicitHeight", 19 * 36)
        compare(findChild(r.itemAt(0), "_rowLabel").text, "item 9")
        compare(findChild(r.itemAt(1), "_rowLabel").text, "item 19")
        compare(r.itemAt(1).modelIndex, 19)
        mouseClick(r.itemAt(1))
        compare(c.currentIndex, 19)
        compare(selSpy.signalArguments[0][0], 19)
    }

    function test_hostWriteEmitsNothing() {
        const c = make()
        c.currentIndex = 2
        compare(findChild(c, "_valueText").text, "Cherry")
        compare(selSpy.count, 0)
    }

    function test_popupFadesIn() {
        const c = make()
        Anim.animates(testCase, () => mouseClick(trigger(c), 60, 20), () => popup(c).opened, Theme.durationFast,
                      "the pop-up fades in")
    }

    function test_bindingElementKeepsControl() {
        const h = createTemporaryObject(boundHost, testCase)
        const c = h.combo
        compare(c.currentIndex, 1)
        mouseClick(findChild(c, "_trigger"), 60, 20)
        tryCompare(findChild(c, "_popup"), "opened", true)
        mouseClick(findChild(c, "_rows").itemAt(2))
        compare(h.chosen, 2)
        h.chosen = 0
        compare(c.currentIndex, 0)
    }
}
