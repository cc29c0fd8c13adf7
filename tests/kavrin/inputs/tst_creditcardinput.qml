import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CreditCardInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: cardComponent
        CreditCardInput { x: 10; y: 10 }
    }

    Component {
        id: neighbourComponent
        TextInput { x: 10; y: 100; width: 100; height: 20 }
    }

    SignalSpy { id: enteredSpy; signalName: "cardNumberEntered" }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        enteredSpy.target = c
        enteredSpy.clear()
        return c
    }

    function input(c) { return findChild(c, "_input") }
    function badge(c) {
        return c.brand !== "" ? findChild(c, "_brandText").text : findChild(c, "_genericText").name
    }
    function focusOn(c) {
        mouseClick(input(c))
        verify(input(c).activeFocus)
    }
    function typeAll(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function test_brands_data() {
        return [
            { tag: "visa on one digit", typed: "4", brand: "visa", badge: "VISA" },
            { tag: "five alone", typed: "5", brand: "", badge: Icons.creditCard },
            { tag: "mastercard 51", typed: "51", brand: "mastercard", badge: "MC" },
            { tag: "mastercard 55", typed: "55", brand: "mastercard", badge: "MC" },
            { tag: "50 none", typed: "50", brand: "", badge: Icons.creditCard },
            { tag: "56 none", typed: "56", brand: "", badge: Icons.creditCard },
            { tag: "amex 34", typed: "34", brand: "amex", badge: "AMEX" },
            { tag: "amex 37", typed: "37", brand: "amex", badge: "AMEX" },
            { tag: "35 none", typed: "35", brand: "", badge: Icons.creditCard },
            { tag: "601 none yet", typed: "601", brand: "", badge: Icons.creditCard },
            { tag: "discover", typed: "6011", brand: "discover", badge: "DISC" },
            { tag: "other", typed: "9", brand: "", badge: Icons.creditCard },
        ]
    }

    function test_brands(data) {
        const c = make()
        focusOn(c)
        typeAll(data.typed)
        compare(c.brand, data.brand)
        compare(badge(c), data.badge)
        verify(findChild(c, "_brandBadge").visible === (data.brand !== ""))
        verify(findChild(c, "_genericBadge").visible === (data.brand === ""))
    }

    function test_grouping_data() {
        return [
            { tag: "visa sixteen", typed: "41111111111111112", shown: "4111 1111 1111 1111", raw: "4111111111111111", brand: "visa" },
            { tag: "amex 4-6-5", typed: "3782822463100056", shown: "3782 822463 10005", raw: "378282246310005", brand: "amex" },
            { tag: "amex partial", typed: "37828", shown: "3782 8", raw: "37828", brand: "amex" },
            { tag: "unknown in fours", typed: "9999888877776666", shown: "9999 8888 7777 6666", raw: "9999888877776666", brand: "" },
            { tag: "letters vanish", typed: "4a1-1 1", shown: "4111", raw: "4111", brand: "visa" },
        ]
    }

    function test_grouping(data) {
        const c = make()
        focusOn(c)
        typeAll(data.typed)
        compare(input(c).text, data.shown)
        compare(c.cardNumber, data.shown)
        compare(c.rawNumber, data.raw)
        compare(c.brand, data.brand)
        compare(input(c).cursorPosition, data.shown.length)
    }

    function test_reportsFollowTheProperties() {
        const c = make()
        let seen = null
        c.cardNumberEntered.connect((n, b) => {
            seen = { n: n, b: b, raw: c.rawNumber, brand: c.brand, card: c.cardNumber, field: input(c).text }
        })
        focusOn(c)
        typeAll("37828224631000")
        compare(enteredSpy.count, 0)
        typeAll("5")
        compare(enteredSpy.count, 1)
        compare(JSON.stringify(seen), JSON.stringify({ n: "378282246310005", b: "amex", raw: "378282246310005",
                                                      brand: "amex", card: "3782 822463 10005", field: "3782 822463 10005" }))
        // A sixteenth digit is dropped, and the complete number is reported again.
        typeAll("9")
        compare(c.rawNumber, "378282246310005")
        compare(input(c).cursorPosition, input(c).text.length)
        compare(enteredSpy.count, 2)
        compare(enteredSpy.signalArguments[1][0], "378282246310005")
        // No longer complete: nothing.
        keyClick(Qt.Key_Backspace)
        compare(enteredSpy.count, 2)
    }

    function test_paste_data() {
        return [
            { tag: "amex cut to 15", clip: "3412345678901234", selectAll: false,
              raw: "341234567890123", brand: "amex", shown: "3412 345678 90123" },
            { tag: "spaces and dashes", clip: "4111-1111 1111-1111", selectAll: false,
              raw: "4111111111111111", brand: "visa", shown: "4111 1111 1111 1111" },
            { tag: "visa over a selected amex", clip: "4111111111111111", selectAll: true,
              raw: "4111111111111111", brand: "visa", shown: "4111 1111 1111 1111" },
        ]
    }

    function test_paste(data) {
        const c = make()
        focusOn(c)
        if (data.selectAll) {
            typeAll("378282246310005")
            enteredSpy.clear()
            keySequence(StandardKey.SelectAll)
        }
        KavrinClipboard.setText(data.clip)
        keySequence(StandardKey.Paste)
        compare(c.rawNumber, data.raw)
        compare(c.brand, data.brand)
        compare(input(c).text, data.shown)
        compare(enteredSpy.count, 1)
        compare(enteredSpy.signalArguments[0][0], data.raw)
        compare(enteredSpy.signalArguments[0][1], data.brand)
    }

    // Caret moves: the start text typed, the caret placed, one key pressed.
    function test_carets_data() {
        return [
            { tag: "letter keeps the caret", start: "41111", caret: 2, key: "x",
              shown: "4111 1", caretAfter: 3 },
            { tag: "backspace after a group space", start: "41111", caret: 5, key: Qt.Key_Backspace,
              shown: "4111 1", caretAfter: 4 },
            { tag: "delete before a group space", start: "41111", caret: 4, key: Qt.Key_Delete,
              shown: "4111 1", caretAfter: 4 },
            { tag: "backspace on a one-digit last group", start: "41111", caret: 6, key: Qt.Key_Backspace,
              shown: "4111", caretAfter: 4 },
            { tag: "digit inside the last group", start: "411112", caret: 6, key: "9",
              shown: "4111 192", caretAfter: 7 },
            { tag: "digit in an earlier group", start: "411122", caret: 1, key: "9",
              shown: "4911 122", caretAfter: 8 },
            { tag: "digit at the end of a full number", start: "4111111111111111", caret: 19, key: "9",
              shown: "4111 1111 1111 1111", caretAfter: 19 },
        ]
    }

    function test_carets(data) {
        const c = make()
        focusOn(c)
        typeAll(data.start)
        input(c).cursorPosition = data.caret
        if (typeof data.key === "string")
            keyClick(data.key)
        else
            keyClick(data.key)
        compare(input(c).text, data.shown)
        compare(input(c).cursorPosition, data.caretAfter)
    }

    function test_hostWrites() {
        const c = make()
        c.cardNumber = "4111111111111111"
        compare(input(c).text, "4111111111111111")
        compare(c.rawNumber, "")
        compare(c.brand, "")
        c.brand = "unknown"
        verify(findChild(c, "_brandBadge").visible)
        compare(findChild(c, "_brandText").text, "")
        compare(enteredSpy.count, 0)
        // The next user edit regroups it.
        focusOn(c)
        input(c).cursorPosition = input(c).text.length
        keyClick(Qt.Key_Backspace)
        compare(input(c).text, "4111 1111 1111 111")
        compare(c.brand, "visa")
        // After a reset by the component, host writes still reach the field.
        keyClick("x")
        c.cardNumber = "5500"
        compare(input(c).text, "5500")
    }

    function test_clearingAndPlaceholder() {
        const c = make()
        const ph = findChild(c, "_placeholder")
        verify(ph.visible)
        compare(ph.x, 76)
        focusOn(c)
        verify(!ph.visible)
        typeAll("42")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(c.cardNumber, "")
        compare(c.rawNumber, "")
        compare(c.brand, "")
        compare(badge(c), Icons.creditCard)
        compare(enteredSpy.count, 0)
        createTemporaryObject(neighbourComponent, testCase).forceActiveFocus()
        verify(ph.visible)
        compare(input(c).inputMethodHints, Qt.ImhDigitsOnly)
    }
}
