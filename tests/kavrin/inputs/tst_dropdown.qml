import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Dropdown"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: dropdownComponent
        Dropdown {
            x: 20
            y: 20
            width: 240
        }
    }

    Component {
        id: boundHostComponent
        Item {
            id: host
            property int chosen: 1
            property alias dropdown: dropdown
            width: 400
            height: 400
            Dropdown {
                id: dropdown
                x: 20
                y: 20
                model: ["Zero", "One", "Two", "Three"]
            }
            Binding {
                target: dropdown
                property: "currentIndex"
                value: host.chosen
            }
        }
    }

    SignalSpy {
        id: indexSpy
        signalName: "currentIndexChanged"
    }

    function make(props) {
        const d = createTemporaryObject(dropdownComponent, testCase, props || {})
        verify(d !== null)
        indexSpy.target = d
        indexSpy.clear()
        return d
    }

    function trigger(d) {
        return findChild(d, "_trigger")
    }

    function list(d) {
        return d._popup.contentItem
    }

    function openList(d) {
        d.open()
        tryVerify(() => d._popup.opened, 5000)
    }

    function options(n) {
        const a = []
        for (let i = 0; i < n; ++i)
            a.push("Option " + i)
        return a
    }

    function test_fieldAndListGeometry_data() {
        return [
            { tag: "one row", rows: 1, height: 34 + 8, scrolls: false },
            { tag: "six rows", rows: 6, height: 222, scrolls: false },
            { tag: "seven rows", rows: 7, height: 240, scrolls: true },
            { tag: "empty", rows: 0, height: 8, scrolls: false }
        ]
    }

    function test_fieldAndListGeometry(data) {
        const d = make({ model: options(data.rows) })
        compare(trigger(d).height, 33)
        openList(d)
        compare(d._popup.y, 37)
        compare(d._popup.height, data.height)
        compare(d._popup.width, trigger(d).width)
        const l = list(d)
        if (data.scrolls) {
            verify(l.contentHeight > l.height)
            mouseWheel(l, l.width / 2, l.height / 2, 0, -240)
            tryVerify(() => l.contentY > 0, 5000)
        } else {
            verify(l.contentHeight <= l.height + 0.5)
        }
    }

    function test_shownTextAndValue_data() {
        const pt = { value: "pt", label: "Portuguese" }
        return [
            { tag: "string", model: ["Australia", "Brazil", "Canada"], index: 1, label: "Brazil", value: "Brazil" },
            { tag: "map", model: [{ value: "en", label: "English" }, pt], index: 1, label: "Portuguese", value: "pt" },
            { tag: "label 0", model: [{ value: "a", label: 0 }], index: 0, label: "", value: "a" },
            { tag: "label false", model: [{ value: "a", label: false }], index: 0, label: "", value: "a" },
            { tag: "map without value", model: [{ label: "No value" }], index: 0, label: "No value", value: undefined },
            { tag: "number", model: [3], index: 0, label: "3", value: 3 },
            { tag: "null", model: [null], index: 0, label: "null", value: null },
            { tag: "true", model: [true], index: 0, label: "true", value: true },
            { tag: "index -1", model: ["A", "B"], index: -1, label: "", value: null },
            { tag: "index = length", model: ["A", "B"], index: 2, label: "", value: null },
            { tag: "empty model", model: [], index: 0, label: "", value: null }
        ]
    }

    function test_shownTextAndValue(data) {
        const d = make({ model: data.model, currentIndex: data.index })
        compare(d.currentLabel, data.label)
        compare(d.currentValue, data.value)
        verify(d.currentValue === data.value, "strictly " + data.value)
        const shown = findChild(d, "_shown")
        if (data.label === "") {
            compare(shown.text, "Select an option")
            verify(Qt.colorEqual(shown.color, Theme.textDisabled))
        } else {
            compare(shown.text, data.label)
            verify(Qt.colorEqual(shown.color, Theme.textPrimary))
        }
    }

    function test_rowClickChoosesThenCloses() {
        const d = make({ model: ["Australia", "Brazil", "Canada"], currentIndex: 0 })
        let openWhenChanged = null
        const handler = function () { openWhenChanged = d._open }
        d.currentIndexChanged.connect(handler)
        openList(d)
        verify(d._open)
        const row = list(d).itemAtIndex(2)
        mouseClick(row)
        d.currentIndexChanged.disconnect(handler)
        compare(d.currentIndex, 2)
        compare(d.currentValue, "Canada")
        compare(openWhenChanged, true)
        compare(indexSpy.count, 1)
        tryCompare(d, "_open", false, 5000)

        openList(d)
        mouseClick(list(d).itemAtIndex(2))
        compare(indexSpy.count, 1)
        tryCompare(d, "_open", false, 5000)
    }

    function test_fieldClickTogglesAndEscapeCloses() {
        const d = make({ model: ["A", "B"] })
        mouseClick(trigger(d))
        tryVerify(() => d._popup.opened, 5000)
        mouseClick(trigger(d))
        tryCompare(d, "_open", false, 5000)
        mouseClick(trigger(d))
        tryVerify(() => d._popup.opened, 5000)
        keyClick(Qt.Key_Escape)
        tryCompare(d, "_open", false, 5000)
        // A slow click on the open field still ends closed.
        openList(d)
        mousePress(trigger(d))
        wait(Theme.durationFast * 3)
        mouseRelease(trigger(d))
        wait(Theme.durationFast * 3)
        verify(!d._open)
    }

    function test_disabled() {
        const d = make({ model: ["A", "B", "C"], currentIndex: 0 })
        openList(d)
        d.disabled = true
        verify(Qt.colorEqual(trigger(d).color, Theme.panel))
        // An open list stays open and its rows still choose.
        verify(d._open)
        mouseClick(list(d).itemAtIndex(1))
        compare(d.currentIndex, 1)
        tryCompare(d, "_open", false, 5000)
        mouseClick(trigger(d))
        d.open()
        wait(Theme.durationFast * 2)
        verify(!d._open)
        d.disabled = false
        openList(d)
        d.disabled = true
        d.close()
        tryCompare(d, "_open", false, 5000)
    }

    function test_border_data() {
        return [
            { tag: "rest", hover: false, open: false, error: false, colour: "border", width: 1 },
            { tag: "hover", hover: true, open: false, error: false, colour: "borderStrong", width: 1 },
            { tag: "open", hover: false, open: true, error: false, colour: "primary", width: 2 },
            { tag: "open beats hover", hover: true, open: true, error: false, colour: "primary", width: 2 },
            { tag: "error", hover: false, open: false, error: true, colour: "error", width: 1 },
            { tag: "error beats hover", hover: true, open: false, error: true, colour: "error", width: 1 },
            { tag: "error beats open", hover: false, open: true, error: true, colour: "error", width: 2 }
        ]
    }

    function test_border(data) {
        const d = make({ model: ["A"], errorText: data.error ? "Pick one" : "" })
        if (data.open)
            openList(d)
        if (data.hover)
            mouseMove(trigger(d), 10, 10)
        const box = trigger(d)
        tryVerify(() => Qt.colorEqual(box.border.color, Theme[data.colour]), 5000, "border " + box.border.color)
        compare(box.border.width, data.width)
        compare(d.hasError, data.error)
        if (data.open)
            d.close()
        mouseMove(testCase, 399, 399)
    }

    function test_hostBindingElementKeepsControl() {
        const host = createTemporaryObject(boundHostComponent, testCase)
        const d = host.dropdown
        compare(d.currentIndex, 1)
        openList(d)
        mouseClick(list(d).itemAtIndex(3))
        compare(d.currentIndex, 3)
        host.chosen = 2
        compare(d.currentIndex, 2)
    }

    function test_plainBindingIsReplacedByAClick() {
        const d = make({ model: ["A", "B", "C"] })
        let source = 0
        d.currentIndex = Qt.binding(() => source)
        openList(d)
        mouseClick(list(d).itemAtIndex(2))
        source = 1
        compare(d.currentIndex, 2)
    }

    function test_shrinkingTheModelKeepsTheIndex() {
        const d = make({ model: ["A", "B", "C"], currentIndex: 2 })
        d.model = ["A"]
        compare(d.currentIndex, 2)
        compare(indexSpy.count, 0)
        compare(d.currentLabel, "")
        compare(findChild(d, "_shown").text, "Select an option")
    }

    // A closed field makes no options however often they change (a pane's
    // column pickers, on every run); opened, it shows the options of now,
    // and the keys move through them.
    function test_optionsAreMadeWhileTheListShows() {
        const d = make({ model: options(3), currentIndex: 1 })
        compare(list(d).count, 0)
        d.model = options(12)
        d.model = []
        d.model = options(5)
        compare(list(d).count, 0)
        d.forceActiveFocus()
        keyClick(Qt.Key_Down)
        tryVerify(() => d._popup.opened, 5000)
        compare(list(d).count, 5)
        compare(list(d).currentIndex, 1)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(d.currentIndex, 2)
        compare(d.currentValue, "Option 2")
        tryCompare(d, "_open", false, 5000)
        tryCompare(list(d), "count", 0, 5000)
    }

    function test_listStaysInsideNearTheBottom() {
        const d = make({ model: options(7), y: 330 })
        openList(d)
        const bg = d._popup.background
        const p = bg.mapToItem(null, 0, 0)
        verify(p.y >= 0 && p.y + bg.height <= testCase.height, "inside: " + p.y + " + " + bg.height)
        mouseClick(list(d).itemAtIndex(0))
        compare(d.currentIndex, 0)
    }

    function test_labelAndHelperLines() {
        const d = make({ model: ["A"], label: "Driver", helper: "Pick a driver" })
        const helperText = () => {
            const column = findChild(d, "_column")
            return column.children[column.children.length - 1]
        }
        verify(helperText().visible)
        compare(helperText().text, "Pick a driver")
        d.errorText = "Required"
        compare(helperText().text, "Required")
        verify(Qt.colorEqual(helperText().color, Theme.errorText))
        compare(d.implicitHeight, findChild(d, "_column").implicitHeight)
    }
}
