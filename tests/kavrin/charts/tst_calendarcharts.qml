import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasTest
import "qrc:/qt/qml/Kavrin/chartutil.js" as ChartUtil

// The day grids of the three calendar charts, each given a fixed "today".
// The cases cross the last Sundays of March and October; a second run under
// America/Santiago crosses a clock change at midnight.
TestCase {
    id: testCase
    name: "CalendarCharts"
    width: 1000
    height: 400
    visible: true
    when: windowShown

    Component {
        id: heatComponent
        HeatMap {}
    }
    Component {
        id: calendarComponent
        CalendarHeatmap {}
    }
    Component {
        id: mapCalendarComponent
        HeatMapCalendar {}
    }

    function make(comp, props, today) {
        const h = createTemporaryObject(comp, testCase, props || {})
        verify(h !== null)
        if (today)
            h._today = function () { return today }
        return h
    }

    function initTestCase() {
        // The zone's offset on a day after Santiago's September change; the
        // second run's pass pattern looks for it.
        console.log("zone offset " + (-new Date(2023, 8, 4, 12).getTimezoneOffset() / 60))
    }


    // HeatMap's calendar mode.
    // The day `i` days after a UTC calendar day, as a key: an oracle free of
    // the local zone.
    function utcKey(y, m, d, i) {
        return new Date(Date.UTC(y, m - 1, d) + i * 86400000).toISOString().slice(0, 10)
    }

    function test_calendar_data() {
        return [
            { tag: "wednesday start", start: "2024-03-27", end: "2024-04-02", data: { "2024-03-24": 3, "2024-03-25": 1, "2024-03-31": 6 },
              count: 10, first: [2024, 3, 24], values: [3, 1, 0], cols: 2 },
            { tag: "400 days from a sunday", start: "2023-10-01", end: "2024-11-04", data: {},
              count: 401, first: [2023, 10, 1], values: [0, 0, 0], cols: 58 },
            { tag: "end before the sunday", start: "2024-10-30", end: "2024-10-26", data: {}, count: 0 },
            { tag: "end between sunday and start", start: "2024-10-30", end: "2024-10-28", data: { "2024-10-27": 2 },
              count: 2, first: [2024, 10, 27], values: [2, 0], cols: 1 },
            { tag: "unparsable start", start: "soon", end: "2024-10-28", data: {}, count: 0 },
            { tag: "unparsable end", start: "2024-10-01", end: "x-1-2", data: {}, count: 0 },
            { tag: "no data", start: "2024-10-01", end: "2024-10-28", data: null, count: 0 },
            { tag: "no start", start: "", end: "2024-10-28", data: {}, count: 0 }
        ]
    }
    function test_calendar(data) {
        const h = make(heatComponent, { heatData: data.data, startDate: data.start, endDate: data.end })
        const cells = h._cells
        compare(cells.length, data.count)
        if (data.count === 0) {
            compare([h.implicitWidth, h.implicitHeight], [0, 0])
            return
        }
        for (let i = 0; i < cells.length; ++i) {
            compare(cells[i].key, utcKey(data.first[0], data.first[1], data.first[2], i), "day " + i)
            compare([cells[i].col, cells[i].row], [Math.floor(i / 7), i % 7])
        }
        compare(cells.slice(0, data.values.length).map(c => c.value), data.values)
        compare(h._cols, data.cols)
        compare(h.implicitWidth, data.cols * 16 - 3)
    }

    function test_today_end() {
        const h = make(heatComponent, { heatData: {}, startDate: "2024-03-24" })
        h._today = function () { return new Date(2024, 2, 31, 0, 30) }
        compare(h._cells.length, 8)
        compare(h._cells[7].key, "2024-03-31")
        h._today = function () { return new Date(2023, 8, 3, 23, 0) }
        h.startDate = "2023-08-30"
        compare(h._cells.map(c => c.key), ["2023-08-27", "2023-08-28", "2023-08-29", "2023-08-30", "2023-08-31",
                                           "2023-09-01", "2023-09-02", "2023-09-03"])
    }

    // The maximum counts every entry, also outside the range.
    function test_norm() {
        const h = make(heatComponent, { heatData: { "2024-10-27": 5, "2020-01-01": 20 }, startDate: "2024-10-27", endDate: "2024-10-27" })
        compare(h._cells[0].norm, 0.25)
        const zero = make(heatComponent, { heatData: { "2024-10-27": 0 }, startDate: "2024-10-27", endDate: "2024-10-27" })
        compare(zero._cells[0].norm, 0)
    }


    // A Thursday after the last Sunday of October.
    function thursday() {
        return new Date(2024, 9, 31, 15, 0)
    }

    function test_shared_days_data() {
        return [
            { tag: "october change", today: new Date(2024, 9, 31, 15), weeks: 3, first: [2024, 10, 13] },
            { tag: "march change", today: new Date(2024, 3, 2, 0, 10), weeks: 2, first: [2024, 3, 24] },
            { tag: "santiago change at midnight", today: new Date(2023, 8, 5, 9), weeks: 2, first: [2023, 8, 27] },
            { tag: "today a sunday", today: new Date(2024, 2, 31, 23, 30), weeks: 1, first: [2024, 3, 31] }
        ]
    }
    function test_shared_days(data) {
        const days = ChartUtil.calendarWeeks(data.today, data.weeks)
        compare(days.length, 7 * data.weeks)
        const todayKey = ChartUtil.dayKey(data.today)
        let seen = false
        for (let i = 0; i < days.length; ++i) {
            compare(days[i].key, utcKey(data.first[0], data.first[1], data.first[2], i), "day " + i)
            compare(new Date(Date.UTC(data.first[0], data.first[1] - 1, data.first[2]) + i * 86400000).getUTCDay(), days[i].row)
            compare(days[i].later, seen, days[i].key)
            if (days[i].key === todayKey)
                seen = true
        }
        verify(seen, "today is in the last week")
    }

    function test_month_names() {
        const days = ChartUtil.calendarWeeks(thursday(), 52)
        const names = days.filter(d => d.month !== "").map(d => d.col + ":" + d.month)
        compare(names.slice(0, 3), ["0:Nov", "4:Dec", "9:Jan"])
        compare(names.length, 12)
        compare(names[11], "48:Oct")
        // A first column that starts in one month and a second in the next.
        const early = ChartUtil.calendarWeeks(new Date(2024, 5, 5, 12), 2)
        compare(early.filter(d => d.month !== "").map(d => d.col + ":" + d.month), ["0:May", "1:Jun"])
    }

    function test_calendar_heatmap_size() {
        const c = make(calendarComponent)
        compare([c.implicitWidth, c.implicitHeight], [708, 109])
        c.label = "caption"
        compare(c.implicitHeight, 121)
    }

    function test_calendar_heatmap_cells_data() {
        return [
            { tag: "capped by maxValue", maxValue: 10, values: { "2024-10-29": 25, "2024-10-30": 5 }, fills: { "2024-10-29": 1, "2024-10-30": 0.59 } },
            // The largest count anywhere, here far outside the weeks shown.
            { tag: "largest count", maxValue: 0, values: { "2024-10-29": 4, "1999-01-01": 8 }, fills: { "2024-10-29": 0.59 } },
            { tag: "all zero", maxValue: 0, values: { "2024-10-29": 0 }, fills: { "2024-10-29": null } },
            // A later day of today's week still shows its count.
            { tag: "after today", maxValue: 2, values: { "2024-11-02": 2 }, fills: { "2024-11-02": 1, "2024-11-01": null } },
            { tag: "negative", maxValue: 10, values: { "2024-10-29": -5 }, fills: { "2024-10-29": 0 } },
            { tag: "no data", maxValue: 0, values: undefined, fills: { "2024-10-29": null } }
        ]
    }
    function test_calendar_heatmap_cells(data) {
        const c = make(calendarComponent, { maxValue: data.maxValue, values: data.values }, thursday())
        const cells = c._cells()
        compare(cells.length, 364)
        compare([cells[0].x, cells[0].y], [26, 18])
        compare([cells[363].x, cells[363].y], [26 + 13 * 51, 18 + 13 * 6])
        compare(cells[363].key, "2024-11-02")
        for (const k in data.fills) {
            const cell = cells.filter(x => x.key === k)[0]
            if (data.fills[k] === null)
                compare(cell.fill, null, k)
            else
                fuzzyCompare(cell.fill, data.fills[k], 1e-9)
        }
    }

    function test_calendar_heatmap_switches() {
        const c = make(calendarComponent, { showMonths: false }, thursday())
        const cells = c._cells()
        compare([cells[0].x, cells[0].y], [4, 4])
        compare(cells.filter(x => x.month !== "").length, 0)
        c.weeks = 0
        compare(c._cells().length, 0)
    }

    // Real output: a counted day at its alpha, an empty one in the panel colour.
    function test_calendar_heatmap_paint() {
        const c = make(calendarComponent, { weeks: 1, maxValue: 10, color: "#0000ff", values: { "2024-10-29": 5 } }, thursday())
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        c.values = { "2024-10-29": 5 }
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const counted = CanvasTest.pixel(img, 26 + 5, 18 + 13 * 2 + 5)
        verify(Math.abs(counted.a - 0.59) < 0.03 && counted.b > 0.95, CanvasTest.show(counted))
        const empty = CanvasTest.pixel(img, 26 + 5, 18 + 13 * 3 + 5)
        verify(CanvasTest.near(empty, Theme.panel), CanvasTest.show(empty))
        compare(CanvasTest.pixel(img, 26 + 12, 18 + 5).a, 0, "the gap")
    }

    function test_heatmap_calendar_size() {
        const c = make(mapCalendarComponent)
        compare([c.implicitWidth, c.implicitHeight], [750, 116])
        c.showDayLabels = false
        c.showMonthLabels = false
        compare([c.implicitWidth, c.implicitHeight], [728, 98])
    }

    function test_heatmap_calendar_cells_data() {
        return [
            { tag: "max 10", maxValue: 10, data: { "2024-10-29": 4, "2024-10-30": 30 }, fills: { "2024-10-29": 0.49, "2024-10-30": 1 } },
            { tag: "max 0", maxValue: 0, data: { "2024-10-29": 0.5, "2024-10-30": 3 }, fills: { "2024-10-29": 0.575, "2024-10-30": 1 } },
            { tag: "max 1", maxValue: 1, data: { "2024-10-29": 0.5 }, fills: { "2024-10-29": 0.575 } },
            { tag: "negative", maxValue: 10, data: { "2024-10-29": -3 }, fills: { "2024-10-29": null } },
            { tag: "null map", maxValue: 10, data: null, fills: { "2024-10-29": null } }
        ]
    }
    function test_heatmap_calendar_cells(data) {
        const c = make(mapCalendarComponent, { maxValue: data.maxValue, heatData: data.data }, thursday())
        const cells = c._cells()
        // Friday and Saturday of this week are after now: left out whole.
        compare(cells.length, 52 * 7 - 2)
        compare(cells[cells.length - 1].key, "2024-10-31")
        compare([cells[0].x, cells[0].y], [22, 18])
        for (const k in data.fills) {
            const cell = cells.filter(x => x.key === k)[0]
            if (data.fills[k] === null)
                compare(cell.fill, null, k)
            else
                fuzzyCompare(cell.fill, data.fills[k], 1e-9)
        }
    }

    // Real output: opaque backgrounds, Friday and Saturday blank.
    function test_heatmap_calendar_paint() {
        const c = make(mapCalendarComponent, { weeks: 1, showDayLabels: false, showMonthLabels: false }, thursday())
        const canvas = findChild(c, "_canvas")
        const paints = CanvasTest.paintCounter(canvas)
        c.heatData = { "2024-10-30": 10 }
        const img = CanvasTest.grabAfterPaint(testCase, canvas, paints, 0)
        const bg = CanvasTest.pixel(img, 6, 14 * 1 + 6)
        verify(CanvasTest.near(bg, Theme.surfaceVariant), CanvasTest.show(bg))
        const full = CanvasTest.pixel(img, 6, 14 * 3 + 6)
        verify(CanvasTest.near(full, Theme.success), CanvasTest.show(full))
        compare(CanvasTest.pixel(img, 6, 14 * 5 + 6).a, 0, "Friday is blank")
        compare(CanvasTest.pixel(img, 6, 14 * 6 + 6).a, 0, "Saturday is blank")
    }
}
