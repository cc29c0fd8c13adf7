import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "DatePicker"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: pickerComponent
        DatePicker {
            x: 20
            y: 20
        }
    }

    Component {
        id: boundHostComponent
        Item {
            id: host
            property var chosen: new Date(2024, 2, 5)
            property alias picker: picker
            width: 600
            height: 600
            DatePicker {
                id: picker
                x: 20
                y: 20
            }
            Binding {
                target: picker
                property: "selectedDate"
                value: host.chosen
            }
        }
    }

    SignalSpy {
        id: selectedSpy
        signalName: "dateSelected"
    }

    SignalSpy {
        id: changedSpy
        signalName: "selectedDateChanged"
    }

    function initTestCase() {
        // The zone the run is pinned to; the runs under other zones check
        // this line.
        const sp = new Date(2018, 10, 4)
        console.log("zone offset " + new Date(2024, 0, 15).getTimezoneOffset()
                    + " midnight of 2018-11-04 missing: " + (sp.getDate() !== 4 || sp.getHours() !== 0))
        console.log("locale " + Qt.locale().name)
    }

    function make(props) {
        const d = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(d !== null)
        selectedSpy.target = d
        selectedSpy.clear()
        changedSpy.target = d
        changedSpy.clear()
        return d
    }

    function trigger(d) {
        return findChild(d, "_trigger")
    }

    function openPopup(d) {
        mouseClick(trigger(d))
        tryVerify(() => d._popup.opened, 5000, "the calendar opened")
    }

    function showMonth(d, year, month) {
        d._viewYear = year
        d._viewMonth = month
    }

    function cell(d, i) {
        return findChild(d._popup.contentItem, "_dayRepeater").itemAt(i)
    }

    function cellOfDay(d, day) {
        const days = d._days
        return cell(d, days.indexOf(day))
    }

    function clickDay(d, day) {
        mouseClick(findChild(cellOfDay(d, day), "_cell"))
    }

    function test_dateText_data() {
        const early = new Date(2000, 0, 1)
        early.setFullYear(987, 6, 9)
        const fifty = new Date(2000, 0, 1)
        fifty.setFullYear(50, 0, 2)
        return [
            { tag: "end of year", date: new Date(2025, 11, 31), text: "2025-12-31" },
            { tag: "padded month and day", date: new Date(2024, 2, 5), text: "2024-03-05" },
            { tag: "late in the day", date: new Date(2024, 2, 5, 23, 59), text: "2024-03-05" },
            { tag: "year below 1000 unpadded", date: early, text: "987-07-09" },
            { tag: "year 50 stays 50", date: fifty, text: "50-01-02" },
            { tag: "null", date: null, text: "" },
            { tag: "undefined", date: undefined, text: "" },
            { tag: "a text is no date", date: "2024-03-05", text: "" },
            { tag: "invalid date", date: new Date(NaN), text: "" }
        ]
    }

    function test_dateText(data) {
        const d = make()
        compare(d._fmt(data.date), data.text)
        d.selectedDate = data.date
        compare(d._displayText, data.text)
        const shown = findChild(d, "_fieldText")
        compare(shown.text, data.text !== "" ? data.text : "Select a date")
        compare(shown.color, data.text !== "" ? Theme.textPrimary : Theme.textDisabled)
    }

    // The day of an instant is the local one: midnight UTC is still the day
    // before where local time is behind UTC.
    function test_utcMidnightShowsTheLocalDay() {
        const d = make({ selectedDate: new Date(Date.UTC(2024, 2, 5)) })
        const behind = new Date(Date.UTC(2024, 2, 5)).getTimezoneOffset() > 0
        compare(findChild(d, "_fieldText").text, behind ? "2024-03-04" : "2024-03-05")
        if (new Date(2024, 2, 5).getTimezoneOffset() === 300)
            compare(findChild(d, "_fieldText").text, "2024-03-04", "New York shows the 4th")
    }

    function test_fieldRows_data() {
        return [
            { tag: "field alone", props: {}, height: 33, under: "" },
            { tag: "caption", props: { label: "Due" }, height: 33 + 4 + 0, under: "" },
            { tag: "helper", props: { helper: "Pick one" }, under: "Pick one" },
            { tag: "error over helper", props: { helper: "Pick one", errorText: "Required" }, under: "Required" }
        ]
    }

    function test_fieldRows(data) {
        const d = make(data.props)
        compare(d.implicitWidth, 240)
        compare(trigger(d).height, 33)
        const caption = findChild(d, "_caption")
        const under = findChild(d, "_under")
        let expected = 33
        if (data.props.label)
            expected += caption.implicitHeight + 4
        if (data.under !== "")
            expected += under.implicitHeight + 4
        compare(d.implicitHeight, expected)
        compare(under.visible, data.under !== "")
        if (data.under !== "") {
            compare(under.text, data.under)
            compare(under.color, data.props.errorText ? Theme.errorText : Theme.textSecondary)
        }
        compare(caption.color, data.props.errorText ? Theme.errorText : Theme.textSecondary)
    }

    function test_emptyPlaceholderShowsNothing() {
        const d = make({ placeholder: "" })
        compare(findChild(d, "_fieldText").text, "")
    }

    // Error wins over open, open over hover, hover over rest; 2 px only
    // while the calendar is fully shown.
    function test_borderByState() {
        const d = make()
        const t = trigger(d)
        tryCompare(t.border, "color", Theme.border)
        compare(t.border.width, 1)
        mouseMove(t, 20, 10)
        tryCompare(t.border, "color", Theme.borderStrong)
        openPopup(d)
        tryCompare(t.border, "color", Theme.primary)
        compare(t.border.width, 2)
        d.errorText = "Wrong"
        tryCompare(t.border, "color", Theme.error)
        compare(t.border.width, 2)
        d._popup.close()
        tryVerify(() => !d._popup.visible, 5000)
        compare(t.border.width, 1)
        tryCompare(t.border, "color", Theme.error)
        d.errorText = ""
        tryCompare(t.border, "color", Theme.borderStrong)
        mouseMove(testCase, 500, 500)
        tryCompare(t.border, "color", Theme.border)
    }

    function test_disabledBlocksClicksOnly() {
        const d = make({ disabled: true })
        const t = trigger(d)
        mouseMove(t, 20, 10)
        tryCompare(t.border, "color", Theme.borderStrong)
        compare(t.color, Theme.surface)
        mouseClick(t)
        wait(50)
        verify(!d._popup.visible, "a disabled field does not open")
        d.disabled = false
        openPopup(d)
        d.disabled = true
        verify(d._popup.opened, "an open calendar stays open")
        clickDay(d, 15)
        compare(selectedSpy.count, 1, "and usable")
    }

    function test_popupGeometry_data() {
        return [
            { tag: "Feb 2021 (four rows)", year: 2021, month: 1 },
            { tag: "Sep 2025", year: 2025, month: 8 },
            { tag: "Dec 2024 (six rows)", year: 2024, month: 11 }
        ]
    }

    function test_popupGeometry(data) {
        const d = make()
        showMonth(d, data.year, data.month)
        openPopup(d)
        compare(d._popup.width, 280)
        compare(d._popup.height, 288)
        compare(d._popup.x, 0)
        compare(d._popup.y, 37)
        const first = cell(d, 0)
        compare(first.width, 256 / 7)
        compare(first.height, 32)
        compare(findChild(d._popup.contentItem, "_title").text,
                Qt.locale().monthName(data.month) + " " + data.year)
        const header = findChild(d._popup.contentItem, "_weekdays")
        const names = []
        for (let i = 0; i < header.children.length; ++i)
            if (header.children[i].children.length > 0)
                names.push(header.children[i].children[0].text)
        compare(names, ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"])
    }

    // The title names the month in the default locale; the weekday row
    // stays "Mo" to "Su" in every locale.
    function test_titleFollowsTheLocale() {
        const d = make()
        showMonth(d, 2026, 2)
        openPopup(d)
        const title = findChild(d._popup.contentItem, "_title").text
        compare(title, Qt.locale().monthName(2) + " 2026")
        if (Qt.locale().name === "de_DE")
            compare(title, "März 2026")
        else if (Qt.locale().name === "en_US")
            compare(title, "March 2026")
    }

    function test_dayGrid_data() {
        return [
            { tag: "Sep 2025 begins on a Monday", year: 2025, month: 8, first: 0, length: 30 },
            { tag: "Feb 2021, four rows", year: 2021, month: 1, first: 0, length: 28 },
            { tag: "Dec 2024 puts 31 in cell 36", year: 2024, month: 11, first: 6, length: 31 },
            { tag: "Mar 2025 puts 31 in cell 35", year: 2025, month: 2, first: 5, length: 31 },
            { tag: "Feb 2024 leap", year: 2024, month: 1, first: 3, length: 29 },
            { tag: "Feb 2000 leap", year: 2000, month: 1, first: 1, length: 29 },
            { tag: "Feb 2100 not leap", year: 2100, month: 1, first: 0, length: 28 },
            { tag: "Nov 2018", year: 2018, month: 10, first: 3, length: 30 }
        ]
    }

    function test_dayGrid(data) {
        const d = make()
        showMonth(d, data.year, data.month)
        const days = d._days
        compare(days.length, 42)
        for (let i = 0; i < 42; ++i) {
            const want = i >= data.first && i < data.first + data.length ? i - data.first + 1 : 0
            compare(days[i], want, "cell " + i)
        }
        openPopup(d)
        const last = cell(d, data.first + data.length - 1)
        compare(findChild(last, "_dayText").text, String(data.length))
        verify(!findChild(cell(d, 41), "_dayText").visible || data.first + data.length === 42)
    }

    function test_navigationWraps_data() {
        return [
            { tag: "back from January", year: 2025, month: 0, back: true, toYear: 2024, toMonth: 11 },
            { tag: "on from December", year: 2025, month: 11, back: false, toYear: 2026, toMonth: 0 },
            { tag: "back within a year", year: 2025, month: 5, back: true, toYear: 2025, toMonth: 4 }
        ]
    }

    function test_navigationWraps(data) {
        // Bounds and the selected day hold the view nowhere.
        const d = make({ minDate: new Date(2025, 5, 1), maxDate: new Date(2025, 5, 30),
                         selectedDate: new Date(2025, 5, 10) })
        showMonth(d, data.year, data.month)
        openPopup(d)
        mouseClick(findChild(d._popup.contentItem, data.back ? "_prev" : "_next"))
        compare(d._viewYear, data.toYear)
        compare(d._viewMonth, data.toMonth)
        compare(findChild(d._popup.contentItem, "_title").text,
                Qt.locale().monthName(data.toMonth) + " " + data.toYear)
        compare(changedSpy.count, 0)
    }

    function test_viewKeepsTheLastMonth() {
        const d = make()
        showMonth(d, 2025, 3)
        openPopup(d)
        mouseClick(findChild(d._popup.contentItem, "_next"))
        mouseClick(findChild(d._popup.contentItem, "_next"))
        keyClick(Qt.Key_Escape)
        tryVerify(() => !d._popup.visible, 5000)
        d.selectedDate = new Date(2020, 0, 1)
        openPopup(d)
        compare(d._viewMonth, 5)
        compare(d._viewYear, 2025)
    }

    function test_bounds_data() {
        return [
            { tag: "min at midnight keeps its day", min: new Date(2026, 2, 10), max: null,
              off: [9], on: [10, 11] },
            { tag: "min in the afternoon moves on a day", min: new Date(2026, 2, 10, 14, 30), max: null,
              off: [9, 10], on: [11] },
            { tag: "max at midnight", min: null, max: new Date(2026, 2, 20), off: [21], on: [20] },
            { tag: "max late in the day", min: null, max: new Date(2026, 2, 20, 23, 59), off: [21, 31], on: [1, 20] },
            { tag: "no bounds", min: null, max: null, off: [], on: [1, 31] },
            { tag: "a text is no bound", min: "2026-03-15", max: null, off: [], on: [1, 14] }
        ]
    }

    function test_bounds(data) {
        const d = make({ minDate: data.min, maxDate: data.max })
        showMonth(d, 2026, 2)
        for (const day of data.off)
            verify(d._isDisabled(day), "day " + day + " disabled")
        for (const day of data.on)
            verify(!d._isDisabled(day), "day " + day + " selectable")
        verify(d._isDisabled(0))
        openPopup(d)
        for (const day of data.off) {
            const c = cellOfDay(d, day)
            compare(findChild(c, "_dayText").color, Theme.textDisabled)
            clickDay(d, day)
        }
        compare(selectedSpy.count, 0, "disabled days take no click")
        verify(d._popup.visible)
    }

    function test_dayClickCommitsThenReportsThenCloses() {
        const d = make({ selectedDate: new Date(2026, 2, 3, 17, 45) })
        showMonth(d, 2026, 2)
        openPopup(d)
        let seenInHandler = null
        let openInHandler = null
        const handler = date => {
            seenInHandler = d._fmt(d.selectedDate)
            openInHandler = d._popup.opened
        }
        d.dateSelected.connect(handler)
        clickDay(d, 12)
        d.dateSelected.disconnect(handler)
        compare(selectedSpy.count, 1)
        compare(seenInHandler, "2026-03-12", "selectedDate was set before the signal")
        verify(openInHandler, "the calendar closes after the signal")
        const date = selectedSpy.signalArguments[0][0]
        compare(date.getTime(), d.selectedDate.getTime())
        compare(date.getHours(), 0)
        compare(date.getMinutes(), 0)
        compare(date.getSeconds(), 0)
        compare(date.getMilliseconds(), 0)
        tryVerify(() => !d._popup.visible, 5000)
        // The same day once more reports again.
        openPopup(d)
        clickDay(d, 12)
        compare(selectedSpy.count, 2)
        compare(d._viewMonth, 2, "the view stays")
    }

    function test_cellLook() {
        const today = new Date()
        const d = make({ selectedDate: new Date(today.getFullYear(), today.getMonth(), today.getDate() === 1 ? 2 : 1) })
        openPopup(d)
        const todayCell = cellOfDay(d, today.getDate())
        verify(todayCell._today)
        compare(findChild(todayCell, "_cell").border.color, Theme.primary)
        compare(findChild(todayCell, "_dayText").color, Theme.primaryText)
        compare(findChild(todayCell, "_dayText").font.weight, Theme.weightSemibold)
        const sel = cellOfDay(d, d.selectedDate.getDate())
        tryCompare(findChild(sel, "_cell"), "color", Theme.primary)
        compare(findChild(sel, "_dayText").color, Theme.textOnPrimary)
        // Choosing today: a filled circle without the ring.
        d.selectedDate = new Date()
        compare(findChild(todayCell, "_cell").border.color, Qt.rgba(0, 0, 0, 0))
        // An empty cell shows nothing and takes no hover.
        const empty = cell(d, 41)
        if (empty._empty) {
            verify(!findChild(empty, "_dayText").visible)
            mouseMove(findChild(empty, "_cell"), 14, 14)
            wait(120)
            compare(findChild(empty, "_cell").color, Qt.rgba(0, 0, 0, 0))
        }
    }

    function test_escapeAndOutsidePressCommitNothing_data() {
        return [{ tag: "escape", escape: true }, { tag: "outside press", escape: false }]
    }

    function test_escapeAndOutsidePressCommitNothing(data) {
        const d = make({ selectedDate: new Date(2026, 2, 3) })
        showMonth(d, 2026, 2)
        openPopup(d)
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            mousePress(testCase, 560, 560)
        tryVerify(() => !d._popup.visible, 5000)
        if (!data.escape)
            mouseRelease(testCase, 560, 560)
        compare(selectedSpy.count, 0)
        compare(changedSpy.count, 0)
        compare(d._fmt(d.selectedDate), "2026-03-03")
    }

    // A click on the field while the calendar shows closes it for good: the
    // press has already started closing it and the click must not reopen.
    function test_fieldClickWhileOpenCloses() {
        const d = make()
        openPopup(d)
        mouseClick(trigger(d))
        tryVerify(() => !d._popup.visible, 5000)
        wait(200)
        verify(!d._popup.visible, "it stays closed")
        openPopup(d)
    }

    // In over 150 ms (out-cubic: past half-way in the first half), out over
    // 80 ms; judged by the time taken, which a loaded machine can only
    // lengthen, and by the way the values go, never by how many it shows.
    function test_fadeInAndOut() {
        const d = make()
        const t0 = Date.now()
        const seen = []
        const handler = () => seen.push({ t: Date.now() - t0, o: d._popup.opacity })
        d._popup.opacityChanged.connect(handler)
        mouseClick(trigger(d))
        tryVerify(() => d._popup.opened, 5000)
        const shown = Date.now() - t0
        verify(shown >= 140, "the fade-in took " + shown + " ms")
        const opacities = seen.map(s => s.o)
        verify(Anim.monotonic(opacities, true), "faded in: " + opacities)
        seen.length = 0
        const t1 = Date.now()
        keyClick(Qt.Key_Escape)
        tryVerify(() => !d._popup.visible, 5000)
        const hidden = Date.now() - t1
        d._popup.opacityChanged.disconnect(handler)
        verify(hidden >= 70, "the fade-out took " + hidden + " ms")
        // Down to 0; the popup puts its opacity back once hidden.
        const out = seen.map(s => s.o)
        const gone = out.indexOf(0)
        verify(gone >= 0 && Anim.monotonic(out.slice(0, gone + 1), false), "faded out: " + out)
    }

    // Where the clock skips midnight (São Paulo, 4 Nov 2018) the day starts
    // at its first hour, and is still the 4th: shown, chosen, bounded.
    function test_dayWithoutMidnight() {
        const d = make({ minDate: new Date(2018, 10, 4, 0, 30) })
        showMonth(d, 2018, 10)
        verify(!d._isDisabled(4) || new Date(2018, 10, 4, 0, 30).getHours() === 0,
               "a bound in the day's first hour keeps the day where midnight is missing")
        d.minDate = new Date(2018, 10, 4, 12, 0)
        verify(d._isDisabled(4), "a bound at noon disables the day")
        verify(!d._isDisabled(5))
        d.minDate = null
        d.maxDate = new Date(2018, 10, 3, 23, 59)
        verify(d._isDisabled(4), "the 4th lies after a bound on the 3rd")
        d.maxDate = null
        openPopup(d)
        compare(findChild(cellOfDay(d, 4), "_dayText").text, "4")
        clickDay(d, 4)
        compare(selectedSpy.count, 1)
        compare(d._fmt(d.selectedDate), "2018-11-04")
        compare(findChild(d, "_fieldText").text, "2018-11-04")
        verify(cellOfDay(d, 4)._selected)
        verify(!cellOfDay(d, 3)._selected)
    }

    function test_earlyYearsStayAsWritten() {
        const d = make()
        showMonth(d, 50, 0)
        // The Gregorian weekdays repeat every 400 years: 50 starts as 2450
        // does, not as 1950.
        compare(d._days.indexOf(1), (new Date(Date.UTC(2450, 0, 1)).getUTCDay() + 6) % 7)
        verify(d._days.indexOf(1) !== (new Date(Date.UTC(1950, 0, 1)).getUTCDay() + 6) % 7)
        openPopup(d)
        clickDay(d, 2)
        compare(d.selectedDate.getFullYear(), 50)
        compare(d._fmt(d.selectedDate), "50-01-02")
    }

    function test_hostBindingKeepsControlAfterAPick() {
        const host = createTemporaryObject(boundHostComponent, testCase)
        const d = host.picker
        selectedSpy.target = d
        selectedSpy.clear()
        compare(d._fmt(d.selectedDate), "2024-03-05")
        showMonth(d, 2024, 2)
        openPopup(d)
        clickDay(d, 20)
        compare(d._fmt(d.selectedDate), "2024-03-20")
        host.chosen = new Date(2024, 5, 1)
        compare(d._fmt(d.selectedDate), "2024-06-01", "the host's binding still writes")
        compare(selectedSpy.count, 1, "host writes are not reported")
    }
}
