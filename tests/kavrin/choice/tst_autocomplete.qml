import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "AutoComplete"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: autoComponent
        AutoComplete {
            x: 10; y: 10
            model: ["Apple", "Pineapple", "Grape", { label: "Apricot", description: "stone fruit", icon: Icons.x }, "Banana"]
        }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 500; width: 100; height: 20 }
    }

    SignalSpy { id: searchSpy; signalName: "searchChanged" }
    SignalSpy { id: selectedSpy; signalName: "selected" }

    function make(props) {
        const a = createTemporaryObject(autoComponent, testCase, props || {})
        verify(a !== null)
        searchSpy.target = a
        searchSpy.clear()
        selectedSpy.target = a
        selectedSpy.clear()
        return a
    }

    function input(a) { return findChild(a, "_input") }
    function popup(a) { return findChild(a, "_popup") }
    function rows(a) {
        const r = findChild(a, "_rows")
        const out = []
        for (let i = 0; i < r.count; ++i)
            out.push(findChild(r.itemAt(i), "_rowLabel").text)
        return out.join(",")
    }
    function typeText(a, t) {
        mouseClick(input(a), 5, 5)
        for (let i = 0; i < t.length; ++i)
            keyClick(t.charAt(i))
    }

    function test_look() {
        const a = make()
        compare(findChild(a, "_placeholder").text, "Search\u2026")
        compare(findChild(a, "_placeholder").x, 36)
        compare(findChild(a, "_trigger").height, 40)
        verify(!findChild(a, "_clear").visible)
    }

    function test_staticFilter_data() {
        return [
            { tag: "start", q: "ap", want: "Apple,Pineapple,Grape,Apricot" },
            { tag: "inside", q: "NEAP", want: "Pineapple" },
            { tag: "none", q: "zz", want: "" },
        ]
    }

    function test_staticFilter(data) {
        const a = make()
        typeText(a, data.q)
        compare(rows(a), data.want)
        verify(popup(a).visible)
        compare(searchSpy.count, data.q.length)
        if (data.want === "") {
            keyClick(Qt.Key_Return)
            compare(selectedSpy.count, 0)
        }
    }

    function test_rowHeights() {
        const a = make()
        typeText(a, "ap")
        const r = findChild(a, "_rows")
        compare(r.itemAt(0).height, 36)
        compare(r.itemAt(3).height, 50)
        verify(findChild(r.itemAt(3), "_rowIcon").visible)
        verify(!findChild(r.itemAt(0), "_rowIcon").visible)
        compare(findChild(r.itemAt(3), "_rowDesc").text, "stone fruit")
    }

    function test_staticCap() {
        const many = []
        for (let i = 0; i < 20; ++i)
            many.push("item " + i)
        const a = make({ model: many })
        typeText(a, "item")
        compare(findChild(a, "_rows").count, 8)
        compare(findChild(findChild(a, "_rows").itemAt(7), "_rowLabel").text, "item 7")
    }

    function test_passThrough() {
        const many = []
        for (let i = 0; i < 20; ++i)
            many.push("row " + i)
        const a = make({ staticFilter: false, model: [] })
        typeText(a, "q")
        verify(popup(a).visible)
        compare(findChild(a, "_rows").count, 0)
        a.model = many
        compare(findChild(a, "_rows").count, 8)
        verify(popup(a).visible)
        compare(searchSpy.signalArguments[0][0], "q")
    }

    function test_returnPicksFirst() {
        const a = make()
        typeText(a, "ap")
        const order = []
        a.searchChanged.connect(q => order.push("search:" + q))
        a.selected.connect(e => order.push("selected:" + e))
        keyClick(Qt.Key_Return)
        compare(order.join(" "), "search:Apple selected:Apple")
        compare(input(a).text, "Apple")
        tryCompare(popup(a), "visible", false)
        // Again with the label already in the field: selected alone.
        order.length = 0
        keyClick(Qt.Key_Return)
        compare(order.join(" "), "selected:Apple")
        verify(!popup(a).visible)
    }

    function test_clickSecondRow() {
        const a = make()
        typeText(a, "ap")
        tryCompare(popup(a), "opened", true)
        mouseClick(findChild(a, "_rows").itemAt(1))
        compare(selectedSpy.count, 1)
        compare(selectedSpy.signalArguments[0][0], "Pineapple")
        compare(input(a).text, "Pineapple")
        tryCompare(popup(a), "visible", false)
    }

    function test_clickEmitsEntryAfterHostReplacesModel() {
        const a = make({ staticFilter: false, model: ["one", "two", "three"] })
        a.searchChanged.connect(q => a.model = ["other"])
        typeText(a, "t")
        a.model = ["one", { label: "two", id: 2 }, "three"]
        const entry = a.model[1]
        tryCompare(popup(a), "opened", true)
        mouseClick(findChild(a, "_rows").itemAt(1))
        verify(selectedSpy.signalArguments[0][0] === entry)
    }

    function test_escape() {
        const a = make()
        typeText(a, "ap")
        tryVerify(() => Qt.colorEqual(findChild(a, "_trigger").border.color, Theme.primary))
        keyClick(Qt.Key_Escape)
        tryCompare(popup(a), "visible", false)
        verify(input(a).activeFocus)
        compare(findChild(a, "_trigger").border.width, 1)
        keyClick("p")
        verify(popup(a).visible)
        compare(findChild(a, "_trigger").border.width, 1)
    }

    function test_deleteLastCharacter() {
        const a = make()
        typeText(a, "a")
        keyClick(Qt.Key_Backspace)
        compare(searchSpy.signalArguments[1][0], "")
        // An empty query lists nothing in static mode.
        compare(a._suggestions.length, 0)
        tryCompare(popup(a), "visible", false)
    }

    function test_clearButton() {
        const a = make()
        typeText(a, "ban")
        const clear = findChild(a, "_clear")
        verify(clear.visible)
        searchSpy.clear()
        mouseClick(clear)
        compare(input(a).text, "")
        compare(searchSpy.count, 1)
        compare(searchSpy.signalArguments[0][0], "")
        compare(selectedSpy.count, 0)
    }

    function test_disabled() {
        const a = make({ disabled: true })
        mouseClick(input(a), 5, 5)
        verify(!input(a).activeFocus)
        compare(findChild(a, "_trigger").color, Theme.panel)
    }

    function test_errorBorder() {
        const a = make({ errorText: "bad", helper: "h" })
        compare(findChild(a, "_trigger").border.color, Theme.error)
        compare(findChild(a, "_trigger").border.width, 2)
        verify(!findChild(a, "_helper").visible)
    }
}
