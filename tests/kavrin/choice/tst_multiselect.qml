import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MultiSelect"
    width: 600
    height: 600
    visible: true
    when: windowShown

    Component {
        id: multiComponent
        MultiSelect { x: 10; y: 10; model: ["Red", "Green", "Blue", "Cyan", "Magenta", { label: "Map", v: 1 }] }
    }

    SignalSpy { id: selSpy; signalName: "selectionChanged" }

    function make(props) {
        const m = createTemporaryObject(multiComponent, testCase, props || {})
        verify(m !== null)
        selSpy.target = m
        selSpy.clear()
        return m
    }

    function popup(m) { return findChild(m, "_popup") }
    function trigger(m) { return findChild(m, "_trigger") }
    function row(m, i) { return findChild(m, "_rows").itemAt(i) }
    function open(m) {
        mouseClick(trigger(m), trigger(m).width - 20, 20)
        tryCompare(popup(m), "opened", true)
    }

    function test_placeholder() {
        const m = make()
        compare(findChild(m, "_placeholder").text, "Select options\u2026")
        compare(trigger(m).height, 40)
        compare(m.implicitHeight, 40)
    }

    function test_chooseInOrder() {
        const m = make()
        open(m)
        for (const i of [3, 0, 2])
            mouseClick(row(m, i))
        compare(JSON.stringify(m.selectedIndices), "[3,0,2]")
        compare(selSpy.count, 3)
        compare(JSON.stringify(selSpy.signalArguments[2][0]), JSON.stringify(["Cyan", "Red", "Blue"]))
        verify(popup(m).visible)
        const chips = findChild(m, "_chips")
        compare(findChild(chips.itemAt(0), "_chipLabel").text, "Cyan")
        compare(findChild(chips.itemAt(2), "_chipLabel").text, "Blue")
        verify(row(m, 3)._sel)
        tryCompare(findChild(row(m, 3), "_box"), "color", Theme.primary)
        // A second click drops it.
        mouseClick(row(m, 0))
        compare(JSON.stringify(m.selectedIndices), "[3,2]")
        verify(!row(m, 0)._sel)
    }

    function test_triggerGrows_data() {
        return [
            { tag: "one line", count: 1, h: 40 },
            { tag: "two lines", count: 2, h: 68 },
            { tag: "three lines", count: 3, h: 96 },
        ]
    }

    function test_triggerGrows(data) {
        // Chips wide enough that each takes a line of its own.
        const model = ["A long entry label number one", "A long entry label number two", "A long entry label number three"]
        const sel = []
        for (let i = 0; i < data.count; ++i)
            sel.push(i)
        const m = make({ model: model, selectedIndices: sel, width: 200 })
        compare(trigger(m).height, data.h)
        compare(m.implicitHeight, data.h)
    }

    function test_cap() {
        const m = make({ maxSelections: 2 })
        open(m)
        mouseClick(row(m, 0))
        mouseClick(row(m, 1))
        verify(m._full)
        compare(row(m, 2).opacity, 0.4)
        compare(row(m, 0).opacity, 1)
        mouseMove(row(m, 2), 20, 10)
        mouseMove(row(m, 2), 22, 12)
        compare(row(m, 2).color, Qt.rgba(0, 0, 0, 0))
        mouseClick(row(m, 2))
        compare(JSON.stringify(m.selectedIndices), "[0,1]")
        compare(selSpy.count, 2)
        mouseClick(row(m, 1))
        compare(JSON.stringify(m.selectedIndices), "[0]")
        compare(row(m, 2).opacity, 1)
    }

    function test_removeCircle_data() {
        return [
            { tag: "enabled", disabled: false },
            { tag: "disabled", disabled: true },
        ]
    }

    function test_removeCircle(data) {
        const m = make({ selectedIndices: [1, 4], disabled: data.disabled })
        const chip = findChild(m, "_chips").itemAt(0)
        mouseClick(findChild(chip, "_remove"))
        compare(JSON.stringify(m.selectedIndices), "[4]")
        compare(selSpy.count, 1)
        compare(JSON.stringify(selSpy.signalArguments[0][0]), JSON.stringify(["Magenta"]))
        verify(!popup(m).visible)
    }

    function test_chipBodyOpens() {
        const m = make({ selectedIndices: [1] })
        const chip = findChild(m, "_chips").itemAt(0)
        mouseClick(findChild(chip, "_chipLabel"))
        tryCompare(popup(m), "opened", true)
    }

    function test_disabledTrigger() {
        const m = make({ disabled: true })
        compare(trigger(m).color, Theme.panel)
        mouseClick(trigger(m), 50, 20)
        verify(!popup(m).visible)
    }

    function test_toggleAbsentWhileFull() {
        const m = make({ maxSelections: 1, selectedIndices: [2] })
        const before = m.selectedIndices
        let writes = 0
        m.selectedIndicesChanged.connect(() => ++writes)
        m._toggleIndex(4)
        compare(writes, 1)
        verify(m.selectedIndices !== before)
        compare(JSON.stringify(m.selectedIndices), "[2]")
        compare(selSpy.count, 1)
        compare(JSON.stringify(selSpy.signalArguments[0][0]), JSON.stringify(["Blue"]))
    }

    function test_itemsAsGiven() {
        const m = make()
        m._toggleIndex(5)
        m._toggleIndex(9)
        const items = selSpy.signalArguments[1][0]
        verify(items[0] === m.model[5])
        compare(items[1], undefined)
        compare(items.length, 2)
    }

    function test_textIndexMatchesNoRow() {
        const m = make({ selectedIndices: ["1"] })
        open(m)
        verify(!row(m, 1)._sel)
    }

    function test_whiteCheckUnderAnyTheme() {
        const m = make({ selectedIndices: [0] })
        open(m)
        compare(findChild(row(m, 0), "_check").color, "#ffffff")
    }

    function test_openBorder() {
        const m = make()
        open(m)
        compare(trigger(m).border.width, 2)
        tryVerify(() => Qt.colorEqual(trigger(m).border.color, Theme.primary))
        compare(findChild(m, "_caret").name, Icons.caretUp)
        keyClick(Qt.Key_Escape)
        tryCompare(popup(m), "visible", false)
        m.errorText = "bad"
        open(m)
        compare(trigger(m).border.color, Theme.error)
    }

    // Rows below the window are left to a spacer of their height.
    function test_longListKeepsItsHeight() {
        const many = []
        for (let i = 0; i < 200; ++i)
            many.push("option " + i)
        const m = make({ model: many })
        open(m)
        const r = findChild(m, "_rows")
        verify(r.count > 5 && r.count < 40, "a window's worth of rows")
        compare(popup(m).contentItem.implicitHeight, 200 * 36)
        mouseClick(r.itemAt(3))
        compare(JSON.stringify(m.selectedIndices), "[3]")
    }

    function test_emptyModel() {
        const m = make({ model: [] })
        open(m)
        compare(findChild(m, "_rows").count, 0)
    }
}
