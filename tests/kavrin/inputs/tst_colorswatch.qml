import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "ColorSwatch"
    width: 400
    height: 200
    visible: true
    when: windowShown

    Component {
        id: swatchComponent
        ColorSwatch {
            x: 20
            y: 20
        }
    }

    SignalSpy {
        id: pickedSpy
        signalName: "colorPicked"
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
    }

    function make(props) {
        const s = createTemporaryObject(swatchComponent, testCase, props || {})
        verify(s !== null)
        pickedSpy.target = s
        pickedSpy.clear()
        clickedSpy.target = s
        clickedSpy.clear()
        return s
    }

    function entry(s) { return findChild(s, "_hexInput") }

    function typeEntry(s, text) {
        mouseClick(entry(s))
        verify(entry(s).activeFocus)
        entry(s).selectAll()
        keyClick(Qt.Key_Backspace)
        for (const ch of text)
            keyClick(ch)
    }

    function test_sizes_data() {
        return [ { tag: "with hex", hex: true, w: 110 }, { tag: "dot alone", hex: false, w: 28 } ]
    }

    function test_sizes(data) {
        const s = make({ showHex: data.hex })
        compare(s.implicitWidth, data.w)
        compare(s.implicitHeight, 28)
        const box = findChild(s, "_hexBox")
        compare(box.visible, data.hex)
        if (data.hex) {
            // The hex box ends where the swatch does, not past it.
            compare(box.x + box.width, s.implicitWidth)
            compare(entry(s).maximumLength, 7)
            compare(entry(s).text, "#5B8DF6")
        }
    }

    function test_entries_data() {
        return [
            { tag: "new colour", text: "#abcdef", picked: 1, colour: "#abcdef", shown: "#ABCDEF" },
            { tag: "same colour in lower case", text: "#5b8df6", picked: 1, colour: "#5b8df6", shown: "#5b8df6" },
            { tag: "no hash", text: "abcdef", picked: 0, colour: "#5b8df6", shown: "#5B8DF6" },
            { tag: "five digits", text: "#abcde", picked: 0, colour: "#5b8df6", shown: "#5B8DF6" },
            { tag: "not hex", text: "#abcdeg", picked: 0, colour: "#5b8df6", shown: "#5B8DF6" },
            { tag: "leading space", text: " #abcde", picked: 0, colour: "#5b8df6", shown: "#5B8DF6" },
            { tag: "empty", text: "", picked: 0, colour: "#5b8df6", shown: "#5B8DF6" }
        ]
    }

    function test_entries(data) {
        const s = make()
        typeEntry(s, data.text)
        keyClick(Qt.Key_Enter)
        compare(pickedSpy.count, data.picked)
        compare(String(s.color), data.colour)
        compare(entry(s).text, data.shown)
        if (data.picked)
            compare(String(pickedSpy.signalArguments[0][0]), data.colour)
        // Leaving afterwards reports nothing more.
        entry(s).focus = false
        compare(pickedSpy.count, data.picked)
    }

    function test_eighthCharacterRefused() {
        const s = make()
        typeEntry(s, "#1234567")
        compare(entry(s).text, "#123456")
    }

    function test_untouchedEntryKeepsAlpha_data() {
        return [ { tag: "leave", key: false }, { tag: "return", key: true } ]
    }

    function test_untouchedEntryKeepsAlpha(data) {
        const s = make({ color: "#80FF0000" })
        compare(entry(s).text, "#FF0000")
        mouseClick(entry(s))
        if (data.key)
            keyClick(Qt.Key_Return)
        entry(s).focus = false
        compare(pickedSpy.count, 0)
        compare(s.color.a, 128 / 255)
        verify(Qt.colorEqual(s.color, "#80FF0000"))
    }

    function test_hostWriteWhileTyping() {
        const s = make()
        typeEntry(s, "#12")
        s.color = "#00FF00"
        compare(entry(s).text, "#00FF00")
        keyClick(Qt.Key_Return)
        compare(pickedSpy.count, 0)
        compare(String(s.color), "#00ff00")
    }

    function test_clickedOnlyFromTheDot() {
        const s = make()
        mouseClick(entry(s))
        mouseClick(findChild(s, "_hexBox"), 2, 2)
        compare(clickedSpy.count, 0)
        mouseClick(findChild(s, "_dot"))
        compare(clickedSpy.count, 1)
        compare(findChild(s, "_dotMouse").cursorShape, Qt.PointingHandCursor)
        mouseClick(findChild(s, "_dot"), 10, 10, Qt.RightButton)
        compare(clickedSpy.count, 1)
    }

    function test_readOnly() {
        const s = make({ editable: false })
        mouseClick(entry(s))
        keyClick("z")
        compare(entry(s).text, "#5B8DF6")
        verify(entry(s).readOnly)
        entry(s).selectAll()
        compare(entry(s).selectedText, "#5B8DF6")
    }

    function test_focusBorder() {
        const s = make()
        const box = findChild(s, "_hexBox")
        compare(box.border.width, 1)
        mouseClick(entry(s))
        compare(box.border.width, 2)
        tryVerify(() => Qt.colorEqual(box.border.color, Theme.primary), 5000)
    }
}
