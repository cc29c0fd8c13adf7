import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "EventCalendar"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: calendarComponent
        EventCalendar {
            x: 10
            y: 10
            year: 2026
            month: 0
        }
    }

    SignalSpy {
        id: clickSpy
        signalName: "dayClicked"
    }

    function initTestCase() {
        const sp = new Date(2018, 10, 4)
        console.log("zone offset " + new Date(2024, 0, 15).getTimezoneOffset()
                    + " midnight of 2018-11-04 missing: " + (sp.getDate() !== 4 || sp.getHours() !== 0))
    }

    function make(props) {
        const c = createTemporaryObject(calendarComponent, testCase, props || {})
        verify(c !== null)
        clickSpy.target = c
        clickSpy.clear()
        return c
    }

    function cells(c) {
        const grid = findChild(c, "_days")
        const out = []
        for (let i = 0; i < grid.children.length; ++i)
            if (grid.children[i].objectName === "_cell")
                out.push(grid.children[i])
        return out
    }

    function dayCell(c, day) {
        return cells(c).find(x => x.dayNum === day)
    }

    function markers(cell) {
        const out = []
        const bgItem = findChild(cell, "_cellBg")
        let col = null
        for (let i = 0; i < bgItem.children.length; ++i)
            if (bgItem.children[i].spacing === 2)
                col = bgItem.children[i]
        for (let i = 0; i < col.children.length; ++i)
            if (col.children[i].objectName === "_marker")
                out.push(col.children[i])
        return out
    }

    function sameColor(a, b) {
        return Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01
            && Math.abs(a.a - b.a) < 0.01
    }

    function test_header() {
        const c = make()
        compare(c.implicitWidth, 420)
        compare(c.implicitHeight, 340)
        compare(findChild(c, "_title").text, "January 2026")
        const texts = []
        const grid = findChild(c, "_days")
        const row = grid.parent.children[1]
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].text !== undefined)
                texts.push(row.children[i].text)
        compare(texts, ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"])
    }

    function test_cellHeight_data() {
        return [
            { tag: "implicit", height: 340, cell: 256 / 6 },
            { tag: "300", height: 300, cell: 36 },
            { tag: "200", height: 200, cell: 36 },
            { tag: "600", height: 600, cell: (600 - 84) / 6 }
        ]
    }

    function test_cellHeight(data) {
        const c = make({ height: data.height })
        fuzzyCompare(cells(c)[0].height, data.cell, 0.001)
        fuzzyCompare(cells(c)[0].width, 60, 0.001)
    }

    function test_cellLists_data() {
        return [
            { tag: "Feb 2026", year: 2026, month: 1, lead: 0, length: 28, cells: 28 },
            { tag: "May 2026", year: 2026, month: 4, lead: 5, length: 31, cells: 42 },
            { tag: "Feb 2024", year: 2024, month: 1, lead: 4, length: 29, cells: 35 },
            { tag: "Feb 2100", year: 2100, month: 1, lead: 1, length: 28, cells: 35 }
        ]
    }

    function test_cellLists(data) {
        const c = make({ year: data.year, month: data.month })
        const list = cells(c)
        compare(list.length, data.cells)
        for (let i = 0; i < list.length; ++i) {
            const inMonth = i >= data.lead && i < data.lead + data.length
            compare(list[i].dayNum, inMonth ? i - data.lead + 1 : -1, "cell " + i)
        }
    }

    function test_navigation_data() {
        return [
            { tag: "back from January", year: 2026, month: 0, next: false, toYear: 2025, toMonth: 11, title: "December 2025" },
            { tag: "on from December", year: 2026, month: 11, next: true, toYear: 2027, toMonth: 0, title: "January 2027" }
        ]
    }

    function test_navigation(data) {
        const c = make({ year: data.year, month: data.month })
        mouseClick(findChild(c, data.next ? "_nextButton" : "_prevButton"))
        compare(c.year, data.toYear)
        compare(c.month, data.toMonth)
        compare(findChild(c, "_title").text, data.title)
    }

    function test_keys_data() {
        return [
            { tag: "exact key", date: "2026-01-05", matches: true },
            { tag: "without leading zeros", date: "2026-1-5", matches: false },
            { tag: "with a time", date: "2026-01-05T00:00", matches: false },
            { tag: "padded with a blank", date: " 2026-01-05", matches: false },
            { tag: "a date object", date: new Date(2026, 0, 5), matches: false },
            { tag: "a number", date: 20260105, matches: false },
            { tag: "missing", date: undefined, matches: false }
        ]
    }

    function test_keys(data) {
        const event = { title: "x", color: "#ff0000" }
        if (data.date !== undefined)
            event.date = data.date
        const c = make({ events: [event] })
        compare(c._eventsOn(2026, 0, 5).length, data.matches ? 1 : 0)
        compare(markers(dayCell(c, 5)).length, data.matches ? 1 : 0)
        mouseClick(dayCell(c, 5))
        compare(clickSpy.count, 1)
        compare(clickSpy.signalArguments[0][1].length, data.matches ? 1 : 0)
    }

    function test_markersAndClick() {
        const events = [
            { date: "2026-01-07", title: "a", color: "#ff0000" },
            { date: "2026-01-08", title: "other day" },
            { date: "2026-01-07", title: "b" },
            { date: "2026-01-07", title: "c", color: "" },
            { date: "2026-01-07", title: "d", color: "#00ff00" }
        ]
        const c = make({ events: events })
        const cell7 = dayCell(c, 7)
        const m = markers(cell7)
        compare(m.length, 3, "at most three markers")
        verify(sameColor(m[0].color, Qt.color("#ff0000")))
        verify(sameColor(m[1].color, Theme.primary), "a missing colour is the accent")
        verify(sameColor(m[2].color, Theme.primary), "an empty colour is the accent")
        compare(m[0].width, cell7.width - 10)
        compare(m[0].height, 4)
        mouseClick(cell7)
        compare(clickSpy.count, 1)
        const date = clickSpy.signalArguments[0][0]
        compare([date.getFullYear(), date.getMonth(), date.getDate(), date.getHours()], [2026, 0, 7, 0])
        const got = clickSpy.signalArguments[0][1]
        compare(got.length, 4, "every event of the day")
        compare(got.map(e => e.title), ["a", "b", "c", "d"])
        compare(got[0], events[0], "the host's own maps, keys and all")
        // An empty day reports an empty list.
        mouseClick(dayCell(c, 20))
        compare(clickSpy.count, 2)
        compare(clickSpy.signalArguments[1][1].length, 0)
    }

    function test_blankCellsAreInert() {
        const c = make({ year: 2026, month: 4 })
        const blank = cells(c)[0]
        compare(blank.dayNum, -1)
        mouseMove(blank, 20, 20)
        mouseClick(blank)
        compare(clickSpy.count, 0)
        wait(120)
        verify(sameColor(findChild(blank, "_cellBg").color, Qt.rgba(0, 0, 0, 0)))
        verify(!findChild(blank, "_dayText").visible)
    }

    function test_hoverFill() {
        const c = make()
        const cell = dayCell(c, new Date().getFullYear() === 2026 && new Date().getMonth() === 0
                             && new Date().getDate() === 12 ? 13 : 12)
        mouseMove(cell, 20, 20)
        tryVerify(() => sameColor(findChild(cell, "_cellBg").color, Theme.hover), 5000)
    }

    function test_today() {
        const now = new Date()
        const c = make({ year: now.getFullYear(), month: now.getMonth() })
        const cell = dayCell(c, now.getDate())
        verify(cell.isToday)
        const b = findChild(cell, "_cellBg")
        verify(sameColor(b.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)))
        compare(b.border.color, Theme.primary)
        compare(findChild(cell, "_dayText").font.weight, Theme.weightBold)
        compare(findChild(cell, "_dayText").color, Theme.primaryText)
        mouseMove(cell, 20, 20)
        wait(120)
        verify(sameColor(b.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)), "no hover on today")
        c.year = now.getFullYear() + 1
        verify(cells(c).every(x => !x.isToday), "no mark in another month")
    }

    // A new list re-marks the days on the cells that are there.
    function test_newEventsReMarkWithoutRebuilding() {
        const c = make()
        const before = dayCell(c, 9)
        compare(markers(before).length, 0)
        c.events = [{ date: "2026-01-09" }, { date: "2026-01-09" }]
        verify(dayCell(c, 9) === before, "the cell is the same item")
        compare(markers(before).length, 2)
        c.events.push({ date: "2026-01-09" })
        compare(markers(before).length, 2, "a change inside the same list shows at the next rebuild")
    }

    function test_hostValuesOutsideTheContract_data() {
        return [
            { tag: "null events", props: { events: null } },
            { tag: "a single map", props: { events: { date: "2026-01-05" } } },
            { tag: "a text", props: { events: "2026-01-05" } },
            { tag: "null elements", props: { events: [null, undefined, { date: "2026-01-05" }] }, marks: 1 }
        ]
    }

    function test_hostValuesOutsideTheContract(data) {
        const c = make(data.props)
        compare(markers(dayCell(c, 5)).length, data.marks || 0)
        mouseClick(dayCell(c, 5))
        compare(clickSpy.signalArguments[0][1].length, data.marks || 0)
        c.month = 14
        compare(findChild(c, "_title").text, "March 2027")
        c.month = -1
        compare(findChild(c, "_title").text, "December 2025")
    }

    function test_dayWithoutMidnight() {
        const c = make({ year: 2018, month: 10, events: [{ date: "2018-11-04", title: "x" }] })
        mouseClick(dayCell(c, 4))
        const date = clickSpy.signalArguments[0][0]
        compare([date.getFullYear(), date.getMonth(), date.getDate()], [2018, 10, 4])
        compare(clickSpy.signalArguments[0][1].length, 1)
    }
}
