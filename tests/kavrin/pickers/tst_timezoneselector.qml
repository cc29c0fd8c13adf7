import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TimezoneSelector"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: selectorComponent
        TimezoneSelector {
            x: 10
            y: 10
        }
    }

    SignalSpy {
        id: selectedSpy
        signalName: "zoneSelected"
    }

    SignalSpy {
        id: zoneChangedSpy
        signalName: "selectedZoneChanged"
    }

    function make(props) {
        const s = createTemporaryObject(selectorComponent, testCase, props || {})
        verify(s !== null)
        selectedSpy.target = s
        selectedSpy.clear()
        zoneChangedSpy.target = s
        zoneChangedSpy.clear()
        return s
    }

    function rows(s) {
        const list = findChild(s, "_list")
        const out = []
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            out.push(list.itemAtIndex(i))
        }
        return out
    }

    function rowOf(s, id) {
        const list = findChild(s, "_list")
        const i = list.model.indexOf(id)
        list.positionViewAtIndex(i, ListView.Contain)
        return list.itemAtIndex(i)
    }

    function toggle(s) {
        mouseClick(findChild(s, "_trigger"))
    }

    function test_table() {
        const s = make()
        compare(s._zones.length, 26)
        const expected = [["UTC", "±0"], ["America/New_York", "−5/−4"], ["America/Chicago", "−6/−5"],
            ["America/Denver", "−7/−6"], ["America/Los_Angeles", "−8/−7"], ["America/Anchorage", "−9/−8"],
            ["America/Honolulu", "−10"], ["America/Sao_Paulo", "−3"], ["America/Argentina/Buenos_Aires", "−3"],
            ["Europe/London", "+0/+1"], ["Europe/Paris", "+1/+2"], ["Europe/Berlin", "+1/+2"],
            ["Europe/Moscow", "+3"], ["Europe/Istanbul", "+3"], ["Africa/Cairo", "+2"],
            ["Africa/Johannesburg", "+2"], ["Asia/Dubai", "+4"], ["Asia/Kolkata", "+5:30"], ["Asia/Dhaka", "+6"],
            ["Asia/Bangkok", "+7"], ["Asia/Singapore", "+8"], ["Asia/Tokyo", "+9"], ["Asia/Seoul", "+9"],
            ["Asia/Shanghai", "+8"], ["Australia/Sydney", "+10/+11"], ["Pacific/Auckland", "+12/+13"]]
        compare(s._zones, expected.map(e => e[0]))
        for (const e of expected)
            compare(s._offsets[e[0]], e[1], e[0])
        compare(s._offsets["America/New_York"].charCodeAt(0), 0x2212, "a minus sign, not a hyphen")
        verify(s._offsets["Asia/Kolkata"].indexOf("-") < 0)
    }

    function test_trigger_data() {
        return [
            { tag: "default", zone: undefined, name: "UTC", offset: "UTC ±0" },
            { tag: "Buenos Aires", zone: "America/Argentina/Buenos_Aires", name: "Buenos Aires", offset: "UTC −3" },
            { tag: "Los Angeles", zone: "America/Los_Angeles", name: "Los Angeles", offset: "UTC −8/−7" },
            { tag: "outside the table", zone: "Europe/Rome", name: "Rome", offset: "UTC " },
            { tag: "empty", zone: "", name: "", offset: "UTC " },
            { tag: "no slash, underscores", zone: "My_Zone", name: "My Zone", offset: "UTC " },
            { tag: "ends in a slash", zone: "Europe/", name: "", offset: "UTC " },
            { tag: "case matters", zone: "utc", name: "utc", offset: "UTC " }
        ]
    }

    function test_trigger(data) {
        const s = make(data.zone === undefined ? {} : { selectedZone: data.zone })
        compare(findChild(s, "_zoneName").text, data.name)
        compare(findChild(s, "_zoneOffset").text, data.offset)
        compare(findChild(s, "_arr").name, Icons.caretDown)
        verify(!findChild(s, "_popup").visible)
        toggle(s)
        verify(findChild(s, "_popup").visible)
        const marked = rows(s).filter(r => r._selected).map(r => r.modelData)
        compare(marked, s._zones.indexOf(data.zone === undefined ? "UTC" : data.zone) >= 0
                ? [data.zone === undefined ? "UTC" : data.zone] : [])
    }

    function test_search_data() {
        return [
            { tag: "america", q: "america", count: 8, first: "America/New_York" },
            { tag: "AUS", q: "AUS", list: ["Australia/Sydney"] },
            { tag: "argentina", q: "argentina", list: ["America/Argentina/Buenos_Aires"] },
            { tag: "new_york", q: "new_york", list: ["America/New_York"] },
            { tag: "new york", q: "new york", list: [] },
            { tag: "slash", q: "/", count: 25, first: "America/New_York" },
            { tag: "underscore", q: "_", list: ["America/New_York", "America/Los_Angeles", "America/Sao_Paulo",
                                                "America/Argentina/Buenos_Aires"] },
            { tag: "blank", q: " ", list: [] },
            { tag: "offset text is not searched", q: "+5", list: [] },
            { tag: "display name is not searched", q: "buenos aires", list: [] },
            { tag: "no pattern meaning", q: ".*", list: [] }
        ]
    }

    function test_search(data) {
        const s = make()
        toggle(s)
        const input = findChild(s, "_searchInput")
        mouseClick(input)
        for (const ch of data.q)
            keyClick(ch === " " ? Qt.Key_Space : ch)
        compare(s.searchText, data.q)
        const got = s._filtered()
        if (data.list !== undefined)
            compare(got, data.list)
        else {
            compare(got.length, data.count)
            compare(got[0], data.first)
        }
        compare(findChild(s, "_list").count, got.length)
        verify(!findChild(s, "_placeholder").visible)
    }

    function test_choose() {
        const s = make()
        toggle(s)
        const input = findChild(s, "_searchInput")
        mouseClick(input)
        keyClick("t")
        keyClick("o")
        keyClick("k")
        let seen = null
        const handler = z => seen = [s.selectedZone, findChild(s, "_popup").visible]
        s.zoneSelected.connect(handler)
        mouseClick(rowOf(s, "Asia/Tokyo"))
        s.zoneSelected.disconnect(handler)
        compare(seen, ["Asia/Tokyo", true], "the zone was set before the signal, hidden after")
        compare(selectedSpy.signalArguments[0][0], "Asia/Tokyo")
        verify(!findChild(s, "_popup").visible)
        compare(s.searchText, "tok", "the filter stays while hidden")
        compare(input.text, "tok")
        // The next trigger click clears and shows the whole list.
        toggle(s)
        compare(s.searchText, "")
        compare(input.text, "")
        compare(findChild(s, "_list").count, 26)
        verify(findChild(s, "_placeholder").visible)
        // Re-choosing the selected zone reports and hides, with no change.
        zoneChangedSpy.clear()
        mouseClick(rowOf(s, "Asia/Tokyo"))
        compare(selectedSpy.count, 2)
        compare(zoneChangedSpy.count, 0)
        verify(!findChild(s, "_popup").visible)
    }

    function test_onlyTheTriggerAndAChoiceHide() {
        const s = make()
        toggle(s)
        const popup = findChild(s, "_popup")
        mouseClick(testCase, 390, 390)
        verify(popup.visible, "an outside press keeps it")
        keyClick(Qt.Key_Escape)
        verify(popup.visible, "Escape keeps it")
        s.selectedZone = "Europe/Paris"
        verify(popup.visible)
        compare(selectedSpy.count, 0, "a host write is not reported")
        verify(rowOf(s, "Europe/Paris")._selected)
        toggle(s)
        verify(!popup.visible)
    }

    function test_openLook() {
        const s = make({ height: 60 })
        const t = findChild(s, "_trigger")
        tryCompare(t.border, "color", Theme.border)
        compare(t.border.width, 1)
        toggle(s)
        compare(t.border.width, 2)
        compare(findChild(s, "_arr").name, Icons.caretUp)
        tryCompare(t.border, "color", Theme.primary)
        const p = findChild(s, "_popup")
        compare(p.y, 44, "a fixed 44, whatever the height")
        compare(p.height, 260)
        compare(p.width, s.width)
        compare(p.z, 100)
        compare(findChild(s, "_list").height, 224)
        compare(findChild(s, "_placeholder").text, "Search timezone…")
    }

    function test_rowLook() {
        const s = make({ selectedZone: "Asia/Seoul" })
        toggle(s)
        const row = rowOf(s, "Asia/Seoul")
        compare(row.color, Theme.panel)
        compare(findChild(row, "_rowName").color, Theme.primaryText)
        compare(findChild(row, "_rowName").font.weight, Font.Medium)
        mouseMove(row, 50, 18)
        tryVerify(() => Math.abs(row.color.a - 0.08) < 0.01, 5000, "the hover tint replaces the panel fill")
        compare(findChild(row, "_rowName").color, Theme.primaryText)
        compare(row.height, 36)
    }

    function test_hostSearchText() {
        const s = make()
        toggle(s)
        s.searchText = "europe"
        compare(findChild(s, "_list").count, 5)
        compare(findChild(s, "_searchInput").text, "")
        verify(findChild(s, "_placeholder").visible)
    }
}
