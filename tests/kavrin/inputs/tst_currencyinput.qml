import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CurrencyInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: currencyComponent
        CurrencyInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 100; width: 100; height: 20; activeFocusOnTab: true }
    }

    SignalSpy { id: valueSpy; signalName: "valueChanged" }
    SignalSpy { id: finishedSpy; signalName: "editingFinished" }

    function initTestCase() {
        // The locale the run is pinned to; the German run checks this line.
        console.log("locale " + Qt.locale().name + " decimal point " + Qt.locale().decimalPoint)
    }

    function make(props) {
        const c = createTemporaryObject(currencyComponent, testCase, props || {})
        verify(c !== null)
        valueSpy.target = c
        valueSpy.clear()
        finishedSpy.target = c
        finishedSpy.clear()
        return c
    }

    function line(c) { return findChild(c, "_line") }
    function focusOn(c) {
        mouseClick(line(c))
        verify(c.focused)
    }
    function typeAll(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function test_format_data() {
        return [
            { tag: "grouped", value: 1234.56, decimals: 2, shown: "$1,234.56" },
            { tag: "zero", value: 0, decimals: 2, shown: "$0.00" },
            { tag: "million", value: 1000000, decimals: 2, shown: "$1,000,000.00" },
            { tag: "negative after the symbol", value: -1234.5, decimals: 2, shown: "$-1,234.50" },
            { tag: "negative zero", value: -0.004, decimals: 2, shown: "$-0.00" },
            { tag: "double below a half", value: 1.005, decimals: 2, shown: "$1.00" },
            { tag: "no decimals", value: 1234.5, decimals: 0, shown: "$1,235" },
            { tag: "exponent form", value: 1e21, decimals: 2, shown: "$1e+21" },
            { tag: "three digits", value: 999, decimals: 1, shown: "$999.0" },
            { tag: "decimals above 100", value: 1, decimals: 200, shown: "$1." + Array(101).join("0") },
        ]
    }

    function test_format(data) {
        const c = make({ value: data.value, decimals: data.decimals })
        compare(line(c).text, data.shown)
        c.symbol = "€ "
        compare(line(c).text, "€ " + data.shown.slice(1))
    }

    function test_focusShowsThePlainNumber_data() {
        return [
            { tag: "two decimals", value: 1234.5, decimals: 2, plain: "1234.50" },
            { tag: "no decimals", value: 1234.5, decimals: 0, plain: "1235" },
            { tag: "negative", value: -5, decimals: 2, plain: "-5.00" },
        ]
    }

    function test_focusShowsThePlainNumber(data) {
        const c = make({ value: data.value, decimals: data.decimals, min: -100 })
        focusOn(c)
        compare(line(c).text, data.plain)
        compare(line(c).selectedText, data.plain)
    }

    // Typed over the selected amount, committed by Return.
    function test_commit_data() {
        return [
            { tag: "comma groups", typed: "1,234.5", want: 1234.5, shown: "$1,234.50" },
            { tag: "formatted text back", typed: "$1,234.56", want: 1234.56, shown: "$1,234.56" },
            { tag: "letters vanish first", typed: "1e5", want: 15, shown: "$15.00" },
            { tag: "minus ends the number", typed: "12-3", want: 12, shown: "$12.00" },
            { tag: "second point ends it", typed: "1.2.3", want: 1.2, shown: "$1.20" },
            { tag: "leading point", typed: ".5", want: 0.5, shown: "$0.50" },
            { tag: "below min", typed: "-50", want: 0, shown: "$0.00" },
            { tag: "above max", typed: "10000000000", want: 999999999, shown: "$999,999,999.00" },
            { tag: "letters only", typed: "abc", want: 0, shown: "$0.00" },
            { tag: "lone minus", typed: "-", want: 0, shown: "$0.00" },
            { tag: "lone point", typed: ".", want: 0, shown: "$0.00" },
            { tag: "empty clamps to min", typed: "", min: 10, want: 10, shown: "$10.00" },
            { tag: "full precision kept", typed: "1.239", want: 1.239, shown: "$1.24" },
            { tag: "two groups", typed: "1,234,567", want: 1234567, shown: "$1,234,567.00" },
            { tag: "ambiguous comma", typed: "12,50", want: 7, shown: "$7.00" },
            { tag: "four after a comma", typed: "1,2345", want: 7, shown: "$7.00" },
            { tag: "leading comma", typed: ",500", want: 7, shown: "$7.00" },
        ]
    }

    function test_commit(data) {
        const c = make({ value: 7, min: data.min || 0 })
        focusOn(c)
        if (data.typed === "")
            keyClick(Qt.Key_Backspace)
        else
            typeAll(data.typed)
        keyClick(Qt.Key_Return)
        verify(!c.focused)
        compare(c.value, data.want)
        compare(finishedSpy.count, 1)
        compare(valueSpy.count, data.want === 7 ? 0 : 1)
        // The display is the formatted amount again.
        compare(line(c).text, data.shown)
    }

    function test_shownAgainAfterCommit() {
        const c = make({ value: 1 })
        focusOn(c)
        typeAll("2500")
        keyClick(Qt.Key_Return)
        compare(line(c).text, "$2,500.00")
        c.value = 3
        compare(line(c).text, "$3.00")
        c.decimals = 0
        compare(line(c).text, "$3")
    }

    function test_endings_data() {
        return [
            { tag: "return", key: Qt.Key_Return, mods: Qt.NoModifier, want: 99, focused: false },
            { tag: "tab", key: Qt.Key_Tab, mods: Qt.NoModifier, want: 99, focused: false },
            { tag: "escape", key: Qt.Key_Escape, mods: Qt.NoModifier, want: 5, focused: false },
            { tag: "keypad enter", key: Qt.Key_Enter, mods: Qt.KeypadModifier, want: 5, focused: true },
        ]
    }

    function test_endings(data) {
        const c = make({ value: 5 })
        createTemporaryObject(neighbourComponent, testCase)
        focusOn(c)
        typeAll("99")
        keyClick(data.key, data.mods)
        compare(c.focused, data.focused)
        compare(c.value, data.want)
        compare(finishedSpy.count, data.focused ? 0 : 1)
        if (!data.focused)
            compare(line(c).text, "$" + data.want + ".00")
    }

    // Focusing and leaving without typing stores nothing.
    function test_focusPassRewritesNothing_data() {
        return [
            { tag: "more digits than shown", value: 1.239, decimals: 2, min: 0 },
            { tag: "below min", value: -5, decimals: 2, min: 0 },
            { tag: "no decimals", value: 42.7, decimals: 0, min: 0 },
        ]
    }

    function test_focusPassRewritesNothing(data) {
        const c = make({ value: data.value, decimals: data.decimals, min: data.min })
        const other = createTemporaryObject(neighbourComponent, testCase)
        focusOn(c)
        keyClick(Qt.Key_Tab)
        verify(other.activeFocus)
        compare(c.value, data.value)
        compare(valueSpy.count, 0)
        compare(finishedSpy.count, 1)
    }

    function test_hostWriteWhileEditing() {
        const c = make({ value: 1 })
        focusOn(c)
        typeAll("8")
        c.value = 4
        compare(line(c).text, "8")
        keyClick(Qt.Key_Return)
        compare(c.value, 8)
    }

    function test_border() {
        const c = make()
        const box = findChild(c, "_box")
        compare(box.border.width, 1)
        focusOn(c)
        compare(box.border.width, 2)
        tryCompare(box.border, "color", Theme.primary)
    }
}
