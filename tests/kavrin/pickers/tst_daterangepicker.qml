import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DateRangePicker"
    width: 640
    height: 400
    visible: true
    when: windowShown

    Component {
        id: pickerComponent
        DateRangePicker {
            x: 10
            y: 10
            leftYear: 2026
            leftMonth: 2
        }
    }

    SignalSpy {
        id: rangeSpy
        signalName: "rangeSelected"
    }

    function initTestCase() {
        const sp = new Date(2018, 10, 4)
        console.log("zone offset " + new Date(2024, 0, 15).getTimezoneOffset()
                    + " midnight of 2018-11-04 missing: " + (sp.getDate() !== 4 || sp.getHours() !== 0))
    }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        rangeSpy.target = p
        rangeSpy.clear()
        return p
    }

    function view(p, right) {
        return findChild(p, right ? "_rightView" : "_leftView")
    }

    function cells(v) {
        const grid = findChild(v, "_days")
        const out = []
        for (let i = 0; i < grid.children.length; ++i)
            if (grid.children[i].objectName === "_cell")
                out.push(grid.children[i])
        return out
    }

    function dayCell(v, day) {
        return cells(v).find(c => c.cellDate !== null && c.cellDate.getDate() === day)
    }

    function clickDay(p, day, right) {
        mouseClick(dayCell(view(p, right), day))
    }

    function hoverDay(p, day, right) {
        mouseMove(dayCell(view(p, right), day), 10, 10)
    }

    function bg(c) {
        return findChild(c, "_cellBg")
    }

    function tint() {
        return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
    }

    function sameColor(a, b) {
        return Math.abs(a.r - b.r) < 0.01 && Math.abs(a.g - b.g) < 0.01 && Math.abs(a.b - b.b) < 0.01
            && Math.abs(a.a - b.a) < 0.01
    }

    function ymd(d) {
        return d.getFullYear() + "-" + (d.getMonth() + 1) + "-" + d.getDate()
    }

    function test_layout() {
        const p = make()
        compare(p.implicitWidth, 560)
        compare(p.implicitHeight, 300)
        const l = view(p, false)
        const r = view(p, true)
        compare(l.width, 272)
        compare(r.width, 272)
        compare(r.x - l.x, 272 + 16)
        verify(findChild(l, "_prevButton").visible)
        verify(!findChild(l, "_nextButton").visible)
        verify(!findChild(r, "_prevButton").visible)
        verify(findChild(r, "_nextButton").visible)
        compare(findChild(r, "_title").x, 1, "the right title begins 1 px in")
        compare(findChild(l, "_title").x, 29)
        compare(findChild(l, "_title").text, "March 2026")
        compare(findChild(r, "_title").text, "April 2026")
        const weekdays = findChild(l, "_days").parent.children[1]
        const names = []
        for (let i = 0; i < weekdays.children.length; ++i)
            if (typeof weekdays.children[i].text === "string")
                names.push(weekdays.children[i].text)
        compare(names, ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"])
        compare(findChild(l, "_prevButton").children[0].text, "‹")
        compare(findChild(r, "_nextButton").children[0].text, "›")
        const c = cells(l)[0]
        compare(c.width, 272 / 7)
        compare(c.height, 30)
        compare(cells(l)[1].x - c.x, 272 / 7 + 2)
    }

    function test_cellLists_data() {
        return [
            { tag: "Feb 2026", year: 2026, month: 1, lead: 0, length: 28, cells: 28 },
            { tag: "Mar 2026", year: 2026, month: 2, lead: 0, length: 31, cells: 35 },
            { tag: "May 2026", year: 2026, month: 4, lead: 5, length: 31, cells: 42 },
            { tag: "Feb 2024", year: 2024, month: 1, lead: 4, length: 29, cells: 35 },
            { tag: "Nov 2018", year: 2018, month: 10, lead: 4, length: 30, cells: 35 }
        ]
    }

    function test_cellLists(data) {
        const p = make({ leftYear: data.year, leftMonth: data.month })
        const list = cells(view(p, false))
        compare(list.length, data.cells)
        for (let i = 0; i < list.length; ++i) {
            const d = list[i].cellDate
            const inMonth = i >= data.lead && i < data.lead + data.length
            if (!inMonth) {
                compare(d, null, "cell " + i + " blank")
                continue
            }
            compare(d.getFullYear(), data.year)
            compare(d.getMonth(), data.month)
            compare(d.getDate(), i - data.lead + 1, "cell " + i)
        }
    }

    function test_navigation_data() {
        return [
            { tag: "back from January", year: 2026, month: 0, back: true, left: "December 2025", right: "January 2026" },
            { tag: "on from December", year: 2026, month: 11, back: false, left: "January 2027", right: "February 2027" },
            { tag: "on within a year", year: 2026, month: 2, back: false, left: "April 2026", right: "May 2026" }
        ]
    }

    function test_navigation(data) {
        const p = make({ leftYear: data.year, leftMonth: data.month,
                         startDate: new Date(2026, 0, 10), endDate: new Date(2026, 0, 14) })
        mouseClick(findChild(view(p, !data.back), data.back ? "_prevButton" : "_nextButton"))
        compare(findChild(view(p, false), "_title").text, data.left)
        compare(findChild(view(p, true), "_title").text, data.right)
        compare(ymd(p.startDate), "2026-1-10", "the range is kept")
        compare(ymd(p.endDate), "2026-1-14")
        compare(rangeSpy.count, 0)
    }

    function test_clicksMakeARange_data() {
        return [
            { tag: "forward", first: 10, second: 14, from: 10, to: 14 },
            { tag: "backward", first: 10, second: 6, from: 6, to: 10 },
            { tag: "one day twice", first: 10, second: 10, from: 10, to: 10 }
        ]
    }

    function test_clicksMakeARange(data) {
        const p = make()
        clickDay(p, data.first)
        compare(rangeSpy.count, 0, "the first click reports nothing")
        compare(p.startDate.getDate(), data.first)
        compare(p.endDate, null)
        let seen = null
        const handler = () => seen = [p.startDate.getDate(), p.endDate.getDate()]
        p.rangeSelected.connect(handler)
        clickDay(p, data.second)
        p.rangeSelected.disconnect(handler)
        compare(rangeSpy.count, 1)
        compare(seen, [data.from, data.to], "both ends were set before the signal")
        compare(rangeSpy.signalArguments[0][0].getDate(), data.from)
        compare(rangeSpy.signalArguments[0][1].getDate(), data.to)
        compare(rangeSpy.signalArguments[0][0].getHours(), 0)
        const end = dayCell(view(p, false), data.to)
        verify(end.isEnd)
        tryVerify(() => sameColor(bg(end).color, Theme.primary))
        compare(bg(end).radius, 15)
        // A click after a complete range begins a new one silently.
        clickDay(p, 20)
        compare(rangeSpy.count, 1)
        compare(p.startDate.getDate(), 20)
        compare(p.endDate, null)
        mouseMove(testCase, 5, 395)
        const old = dayCell(view(p, false), data.from === data.to ? 11 : data.from + 1)
        tryVerify(() => sameColor(bg(old).color, Qt.rgba(0, 0, 0, 0)), 5000, "the old tint is gone")
    }

    function test_hoverPreview_data() {
        return [
            { tag: "after the start", hover: 14, lo: 10, hi: 14 },
            { tag: "before the start", hover: 6, lo: 6, hi: 10 }
        ]
    }

    function test_hoverPreview(data) {
        const p = make()
        clickDay(p, 10)
        hoverDay(p, data.hover)
        compare(p.hoveredDate.getDate(), data.hover)
        const v = view(p, false)
        for (let day = 1; day <= 31; ++day) {
            const c = dayCell(v, day)
            compare(c.inRange, day >= data.lo && day <= data.hi, "day " + day)
        }
        const inner = dayCell(v, data.lo + 1)
        tryVerify(() => sameColor(bg(inner).color, tint()), 5000)
        const hovered = dayCell(v, data.hover)
        tryVerify(() => sameColor(bg(hovered).color, tint()), 5000, "the hovered end shows the tint, not the hover fill")
        // A blank cell clears the preview; so does leaving.
        const blank = cells(v).find(c => c.cellDate === null)
        mouseMove(blank, 5, 5)
        tryCompare(p, "hoveredDate", null)
        verify(!inner.inRange)
        hoverDay(p, data.hover)
        verify(inner.inRange)
        mouseMove(testCase, 5, 395)
        tryCompare(p, "hoveredDate", null)
        verify(!inner.inRange)
    }

    // Moving from one day straight to the next keeps a hovered day.
    function test_hoverMovesCellToCell() {
        const p = make()
        const v = view(p, false)
        for (let day = 2; day <= 8; ++day) {
            hoverDay(p, day)
            verify(p.hoveredDate !== null, "day " + day)
            compare(p.hoveredDate.getDate(), day)
        }
        const rightFirst = dayCell(view(p, true), 1)
        mouseMove(rightFirst, 10, 10)
        compare(p.hoveredDate.getMonth(), 3)
    }

    function test_completeRangeIgnoresHover() {
        const p = make({ startDate: new Date(2026, 2, 10), endDate: new Date(2026, 2, 12) })
        hoverDay(p, 20)
        const c = dayCell(view(p, false), 20)
        verify(!c.inRange)
        tryVerify(() => sameColor(bg(c).color, Theme.panel), 5000, "a hovered day outside takes the panel fill")
    }

    function test_rangeAcrossBothViews() {
        const p = make({ startDate: new Date(2026, 2, 20), endDate: new Date(2026, 3, 5) })
        const l = view(p, false)
        const r = view(p, true)
        verify(dayCell(l, 25).inRange)
        verify(dayCell(r, 3).inRange)
        verify(!dayCell(l, 19).inRange)
        verify(!dayCell(r, 6).inRange)
        verify(cells(l).filter(c => c.cellDate === null).every(c => !c.inRange), "blank cells stay untinted")
        tryVerify(() => sameColor(bg(dayCell(r, 3)).color, tint()), 5000)
    }

    function test_endAloneDrawsAsAnEnd() {
        const p = make({ endDate: new Date(2026, 2, 15) })
        const c = dayCell(view(p, false), 15)
        verify(c.isEnd)
        verify(!dayCell(view(p, false), 14).inRange)
        clickDay(p, 3)
        compare(p.startDate.getDate(), 3)
        compare(p.endDate, null)
        compare(rangeSpy.count, 0)
    }

    function test_blankCellTakesNoClick() {
        const p = make({ leftYear: 2026, leftMonth: 4 })
        const blank = cells(view(p, false))[0]
        compare(blank.cellDate, null)
        mouseClick(blank)
        compare(p.startDate, null)
    }

    function test_hostValuesOutsideTheContract() {
        const p = make({ startDate: "2026-03-10", endDate: 42, hoveredDate: {} })
        const c = dayCell(view(p, false), 10)
        verify(!c.isStart)
        verify(!c.inRange)
        clickDay(p, 12)
        compare(p.startDate.getDate(), 12, "a text counts as no start")
        p.leftMonth = 14
        compare(findChild(view(p, false), "_title").text, "March 2027")
    }

    function test_today() {
        const now = new Date()
        const p = make({ leftYear: now.getFullYear(), leftMonth: now.getMonth() })
        const c = dayCell(view(p, false), now.getDate())
        verify(c.isToday)
        compare(findChild(c, "_dayText").color, Theme.primaryText)
        compare(findChild(c, "_dayText").font.weight, Theme.weightSemibold)
        p.startDate = new Date(now.getFullYear(), now.getMonth(), now.getDate())
        compare(findChild(c, "_dayText").color, Theme.textOnPrimary)
        compare(findChild(c, "_dayText").font.weight, Theme.weightSemibold)
    }

    // São Paulo skipped midnight on 4 Nov 2018: the day still counts as the
    // 4th for selection and tints.
    function test_dayWithoutMidnight() {
        const p = make({ leftYear: 2018, leftMonth: 10 })
        const v = view(p, false)
        const c4 = dayCell(v, 4)
        compare(c4.cellDate.getDate(), 4)
        clickDay(p, 3)
        clickDay(p, 5)
        verify(c4.inRange)
        compare(rangeSpy.count, 1)
        clickDay(p, 4)
        compare(p.startDate.getDate(), 4)
        compare(p.startDate.getMonth(), 10)
        verify(c4.isStart)
        verify(!dayCell(v, 3).isStart)
    }
}
