import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TimePicker"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: pickerComponent
        TimePicker {
            x: 20
            y: 20
        }
    }

    SignalSpy {
        id: selectedSpy
        signalName: "timeSelected"
    }

    function make(props) {
        const p = createTemporaryObject(pickerComponent, testCase, props || {})
        verify(p !== null)
        selectedSpy.target = p
        selectedSpy.clear()
        return p
    }

    function trigger(p) {
        return findChild(p, "_trigger")
    }

    function part(p, name) {
        return findChild(p._popup.contentItem, name)
    }

    function openPopup(p) {
        mouseClick(trigger(p))
        tryVerify(() => p._popup.opened, 5000, "the editor opened")
    }

    function boxText(p, name) {
        const box = part(p, name)
        return box.children[0].text
    }

    function test_timeText_data() {
        return [
            { tag: "midnight", hour: 0, minute: 0, h24: "00:00", h12: "12:00 AM" },
            { tag: "morning", hour: 9, minute: 5, h24: "09:05", h12: "09:05 AM" },
            { tag: "noon", hour: 12, minute: 0, h24: "12:00", h12: "12:00 PM" },
            { tag: "half past noon", hour: 12, minute: 30, h24: "12:30", h12: "12:30 PM" },
            { tag: "afternoon", hour: 13, minute: 7, h24: "13:07", h12: "01:07 PM" },
            { tag: "last minute", hour: 23, minute: 59, h24: "23:59", h12: "11:59 PM" },
            { tag: "hour 24", hour: 24, minute: 0, h24: "24:00", h12: "12:00 PM" },
            { tag: "minute 75", hour: 1, minute: 75, h24: "01:75", h12: "01:75 AM" }
        ]
    }

    function test_timeText(data) {
        const p = make({ hour: data.hour, minute: data.minute })
        compare(findChild(p, "_fieldText").text, data.h24)
        p.use24h = false
        compare(findChild(p, "_fieldText").text, data.h12)
    }

    function test_field() {
        const p = make({ label: "Start", helper: "Local time" })
        compare(p.implicitWidth, 200)
        compare(trigger(p).height, 40)
        compare(findChild(p, "_caption").color, Theme.textSecondary)
        compare(findChild(p, "_helperText").color, Theme.textDisabled)
        const t = trigger(p)
        compare(t.border.width, 1)
        // No hover look.
        mouseMove(t, 20, 20)
        wait(120)
        compare(t.border.color, Theme.border)
        p.errorText = "Too late"
        tryCompare(t.border, "color", Theme.error)
        compare(t.border.width, 2, "an error widens the border, closed too")
        verify(!findChild(p, "_helperText").visible)
        verify(findChild(p, "_errorLine").visible)
        compare(findChild(p, "_caption").color, Theme.textSecondary, "the caption keeps its colour")
        p.errorText = ""
        compare(t.border.width, 1)
        openPopup(p)
        tryCompare(t.border, "color", Theme.primary)
        compare(t.border.width, 2)
        const bare = make()
        compare(bare.implicitHeight, 40)
    }

    function test_disabled() {
        const p = make({ disabled: true })
        compare(trigger(p).color, Theme.panel)
        compare(findChild(p, "_fieldText").color, Theme.textDisabled)
        mouseClick(trigger(p))
        wait(100)
        verify(!p._popup.visible)
    }

    function test_popupSize_data() {
        return [{ tag: "24 h", use24h: true, width: 180 }, { tag: "12 h", use24h: false, width: 220 }]
    }

    function test_popupSize(data) {
        const p = make({ use24h: data.use24h, hour: 14, minute: 5 })
        openPopup(p)
        compare(p._popup.width, data.width)
        compare(p._popup.y, 44)
        compare(boxText(p, "_hourBox"), data.use24h ? "14" : "02")
        compare(boxText(p, "_minuteBox"), "05")
        compare(part(p, "_halfColumn").visible, !data.use24h)
        if (!data.use24h)
            verify(findChild(p._popup.contentItem, "_halfPM")._sel)
        const texts = []
        const collect = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i]
                if (c.text === "Hour" || c.text === "Minute" || c.text === "Apply")
                    texts.push(c.text)
                collect(c)
            }
        }
        collect(p._popup.contentItem)
        compare(texts.sort(), ["Apply", "Hour", "Minute"])
    }

    function test_steps_data() {
        return [
            { tag: "24 h 23 up", use24h: true, hour: 23, minute: 0, button: "_hourUp", toHour: 0, shown: "00" },
            { tag: "24 h 0 down", use24h: true, hour: 0, minute: 0, button: "_hourDown", toHour: 23, shown: "23" },
            { tag: "24 h 30 up", use24h: true, hour: 30, minute: 0, button: "_hourUp", toHour: 0, shown: "00" },
            { tag: "24 h 30 down", use24h: true, hour: 30, minute: 0, button: "_hourDown", toHour: 29, shown: "29" },
            { tag: "12 h AM 11 up", use24h: false, hour: 11, minute: 0, button: "_hourUp", toHour: 0, shown: "12", am: true },
            { tag: "12 h AM 0 down", use24h: false, hour: 0, minute: 0, button: "_hourDown", toHour: 11, shown: "11", am: true },
            { tag: "12 h PM 23 up", use24h: false, hour: 23, minute: 0, button: "_hourUp", toHour: 12, shown: "12", am: false },
            { tag: "12 h PM 12 down", use24h: false, hour: 12, minute: 0, button: "_hourDown", toHour: 23, shown: "11", am: false },
            { tag: "58 up", use24h: true, hour: 1, minute: 58, button: "_minuteUp", toMinute: 3, shown: "03" },
            { tag: "55 up", use24h: true, hour: 1, minute: 55, button: "_minuteUp", toMinute: 0, shown: "00" },
            { tag: "0 down", use24h: true, hour: 1, minute: 0, button: "_minuteDown", toMinute: 55, shown: "55" },
            { tag: "07 up", use24h: true, hour: 1, minute: 7, button: "_minuteUp", toMinute: 12, shown: "12" },
            { tag: "02 down", use24h: true, hour: 1, minute: 2, button: "_minuteDown", toMinute: 57, shown: "57" },
            { tag: "75 up", use24h: true, hour: 1, minute: 75, button: "_minuteUp", toMinute: 20, shown: "20" },
            { tag: "75 down", use24h: true, hour: 1, minute: 75, button: "_minuteDown", toMinute: 10, shown: "10" }
        ]
    }

    function test_steps(data) {
        const p = make({ use24h: data.use24h, hour: data.hour, minute: data.minute })
        openPopup(p)
        mouseClick(part(p, data.button))
        if (data.toHour !== undefined) {
            compare(p._editHour, data.toHour)
            compare(boxText(p, "_hourBox"), data.shown)
        } else {
            compare(p._editMinute, data.toMinute)
            compare(boxText(p, "_minuteBox"), data.shown)
        }
        if (data.am !== undefined)
            compare(p._isAM, data.am)
        compare(p.hour, data.hour, "steps touch only the copies")
        compare(p.minute, data.minute)
        compare(selectedSpy.count, 0)
        mouseClick(part(p, "_apply"))
        compare(selectedSpy.count, 1)
        compare(p.hour, data.toHour !== undefined ? data.toHour : data.hour)
        compare(p.minute, data.toMinute !== undefined ? data.toMinute : data.minute)
    }

    function test_halfOfTheDay() {
        const p = make({ use24h: false, hour: 9, minute: 15 })
        openPopup(p)
        mouseClick(findChild(p._popup.contentItem, "_halfPM"))
        compare(p._editHour, 21)
        compare(boxText(p, "_hourBox"), "09")
        verify(!p._isAM)
        mouseClick(findChild(p._popup.contentItem, "_halfPM"))
        compare(p._editHour, 21, "the selected half again changes nothing")
        mouseClick(findChild(p._popup.contentItem, "_halfAM"))
        compare(p._editHour, 9)
    }

    function test_halfFollowsA24hStep() {
        const p = make({ hour: 11, minute: 0 })
        openPopup(p)
        mouseClick(part(p, "_hourUp"))
        compare(p._editHour, 12)
        p.use24h = false
        compare(p._popup.width, 220)
        verify(findChild(p._popup.contentItem, "_halfPM")._sel, "PM shows for 12")
        // The row is laid out anew for the wider pop-up.
        tryVerify(() => part(p, "_halfColumn").width > 0 && part(p, "_hourUp").mapToItem(p._popup.contentItem, 0, 0).x
                  + part(p, "_halfColumn").width < 220, 5000)
        waitForRendering(p._popup.contentItem)
        mouseClick(part(p, "_hourUp"))
        compare(p._editHour, 13)
        compare(boxText(p, "_hourBox"), "01")
        mouseClick(part(p, "_hourDown"))
        mouseClick(part(p, "_apply"))
        compare(p.hour, 12)
    }

    function test_applyOrder() {
        const p = make({ hour: 8, minute: 30 })
        openPopup(p)
        mouseClick(part(p, "_hourUp"))
        let seen = null
        const handler = (h, m) => seen = [p.hour, p.minute, findChild(p, "_fieldText").text, p._popup.opened]
        p.timeSelected.connect(handler)
        mouseClick(part(p, "_apply"))
        p.timeSelected.disconnect(handler)
        compare(seen, [9, 30, "09:30", true])
        compare([selectedSpy.signalArguments[0][0], selectedSpy.signalArguments[0][1]], [9, 30])
        tryVerify(() => !p._popup.visible, 5000)
        // Unchanged, it reports all the same.
        openPopup(p)
        mouseClick(part(p, "_apply"))
        compare(selectedSpy.count, 2)
        compare([selectedSpy.signalArguments[1][0], selectedSpy.signalArguments[1][1]], [9, 30])
    }

    function test_closeWithoutCommit_data() {
        return [{ tag: "escape", escape: true }, { tag: "outside press", escape: false }]
    }

    function test_closeWithoutCommit(data) {
        const p = make({ hour: 10, minute: 20 })
        openPopup(p)
        mouseClick(part(p, "_hourUp"))
        mouseClick(part(p, "_minuteUp"))
        if (data.escape)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(testCase, 480, 480)
        tryVerify(() => !p._popup.visible, 5000)
        compare(p.hour, 10)
        compare(p.minute, 20)
        compare(selectedSpy.count, 0)
        openPopup(p)
        compare(boxText(p, "_hourBox"), "10", "each opening copies afresh")
        compare(boxText(p, "_minuteBox"), "20")
    }

    // The field's click always opens: a click while the editor shows
    // reopens it with fresh copies.
    function test_fieldClickWhileOpen() {
        const p = make({ hour: 5 })
        openPopup(p)
        mouseClick(part(p, "_hourUp"))
        compare(p._editHour, 6)
        mouseClick(trigger(p))
        tryVerify(() => p._popup.opened, 5000)
        compare(p._editHour, 5)
    }

    function test_hostWritesWhileOpen() {
        const p = make({ hour: 5, minute: 0 })
        openPopup(p)
        p.hour = 7
        compare(findChild(p, "_fieldText").text, "07:00")
        compare(p._editHour, 5, "the copies are not touched")
        compare(selectedSpy.count, 0)
    }
}
