import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MentionInput"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: mentionComponent
        MentionInput { x: 10; y: 10; suggestions: ["Alice", "alan", "Bob", "Alice", "Albert", "Alma", "Alvin", "Alf"] }
    }

    SignalSpy { id: insertedSpy; signalName: "mentionInserted" }
    SignalSpy { id: editedSpy; signalName: "textEdited" }

    function make(props) {
        const m = createTemporaryObject(mentionComponent, testCase, props || {})
        verify(m !== null)
        insertedSpy.target = m
        insertedSpy.clear()
        editedSpy.target = m
        editedSpy.clear()
        mouseClick(area(m), 2, 2)
        return m
    }

    function area(m) { return findChild(m, "_area") }
    function list(m) { return findChild(m, "_list") }
    function typeText(t) {
        for (let i = 0; i < t.length; ++i) {
            const c = t.charAt(i)
            if (c === "\n")
                keyClick(Qt.Key_Return)
            else
                keyClick(c)
        }
    }

    function test_look() {
        const m = createTemporaryObject(mentionComponent, testCase)
        compare(m.implicitWidth, 320)
        compare(m.implicitHeight, 100)
        compare(findChild(m, "_placeholder").text, "Type @ to mention someone\u2026")
        verify(findChild(m, "_placeholder").visible)
        compare(area(m).textFormat, TextEdit.PlainText)
        verify(!list(m).visible)
    }

    function test_opens_data() {
        return [
            { tag: "at start", typed: "@" },
            { tag: "after a space", typed: "hi @" },
            { tag: "after a line feed", typed: "hi\n@" },
            { tag: "after a letter", typed: "mail@" },
        ]
    }

    function test_opens(data) {
        const m = make()
        typeText(data.typed)
        verify(m.mentionOpen)
        compare(m.mentionStart, data.typed.length - 1)
        compare(m.mentionQuery, "")
        compare(m.filteredSuggestions.join(","), "Alice,alan,Bob,Alice,Albert,Alma")
        compare(m.activeIdx, 0)
        const l = list(m)
        verify(l.visible)
        compare(l.z, 100)
        compare(l.x, 0)
        compare(l.y, m.height + 4)
        compare(l.width, 200)
        compare(l.height, 36 * 6 + 8)
    }

    function test_filter_data() {
        return [
            { tag: "capitals", query: "AL", want: "Alice,alan,Alice,Albert,Alma,Alvin" },
            { tag: "prefix only", query: "lice", want: "" },
            { tag: "one", query: "bo", want: "Bob" },
        ]
    }

    function test_filter(data) {
        const m = make()
        typeText("@" + data.query)
        compare(m.mentionQuery, data.query)
        compare(m.filteredSuggestions.join(","), data.want)
        compare(list(m).visible, data.want !== "")
        if (data.want === "Bob")
            compare(list(m).height, 36 + 8)
    }

    function test_endsAndPasses_data() {
        return [
            { tag: "tab passes", typed: "@a\tb", open: true },
            { tag: "space ends", typed: "@a b", open: false },
            { tag: "line feed ends", typed: "@zz\nb", open: false },
        ]
    }

    function test_endsAndPasses(data) {
        const m = make()
        for (let i = 0; i < data.typed.length; ++i) {
            const c = data.typed.charAt(i)
            if (c === "\n") {
                area(m).insert(area(m).cursorPosition, "\n")
            } else if (c === "\t") {
                area(m).insert(area(m).cursorPosition, "\t")
            } else {
                keyClick(c)
            }
        }
        compare(m.mentionOpen, data.open)
        compare(m.mentionStart, data.open ? 0 : -1)
    }

    function test_maxSuggestionsZeroNeverShows() {
        const m = make({ maxSuggestions: 0 })
        typeText("@")
        verify(m.mentionOpen)
        verify(!list(m).visible)
    }

    function test_upDownClamp() {
        const m = make()
        typeText("@alv")
        compare(m.filteredSuggestions.length, 1)
        keyClick(Qt.Key_Down)
        compare(m.activeIdx, 0)
        keyClick(Qt.Key_Up)
        compare(m.activeIdx, 0)
        keyClick(Qt.Key_Backspace)
        compare(m.mentionQuery, "al")
        compare(m.filteredSuggestions.length, 6)
        for (let i = 0; i < 10; ++i)
            keyClick(Qt.Key_Down)
        compare(m.activeIdx, 5)
    }

    function test_noMatchConsumesArrowsOnly() {
        const m = make()
        typeText("x @zz")
        const cursor = area(m).cursorPosition
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Down)
        compare(area(m).cursorPosition, cursor)
        compare(m.activeIdx, 0)
        // Return reaches the area: a line break, which ends the mention.
        keyClick(Qt.Key_Return)
        compare(area(m).text, "x @zz\n")
        verify(!m.mentionOpen)
        compare(insertedSpy.count, 0)
    }

    function test_tabWithoutMatchReachesTheArea() {
        const m = make()
        typeText("@zz")
        keyClick(Qt.Key_Tab)
        compare(area(m).text, "@zz\t")
        verify(m.mentionOpen)
    }

    function test_insertByKeys_data() {
        return [
            { tag: "return", key: Qt.Key_Return, downs: 1, want: "hey @alan " },
            { tag: "tab", key: Qt.Key_Tab, downs: 0, want: "hey @Alice " },
        ]
    }

    function test_insertByKeys(data) {
        const m = make()
        typeText("hey @AL")
        for (let i = 0; i < data.downs; ++i)
            keyClick(Qt.Key_Down)
        const order = []
        m.textEdited.connect(t => order.push("edited"))
        m.mentionInserted.connect(n => order.push("inserted:" + n))
        keyClick(data.key)
        compare(m.text, data.want)
        compare(area(m).text, data.want)
        compare(order[order.length - 1], "inserted:" + (data.downs ? "alan" : "Alice"))
        verify(order.indexOf("edited") >= 0 && order.indexOf("edited") < order.length - 1)
        verify(!m.mentionOpen)
        compare(m.mentionStart, -1)
        compare(m.mentionQuery, "")
        compare(area(m).cursorPosition, data.want.length)
    }

    function test_insertKeepsTextAfterCursor() {
        const m = make()
        typeText("@Alxyz")
        area(m).cursorPosition = 3
        verify(m.mentionOpen)
        compare(m.mentionQuery, "Al")
        keyClick(Qt.Key_Return)
        compare(m.text, "@Alice xyz")
        compare(area(m).cursorPosition, 7)
    }

    function test_escapeHidesAndKeeps() {
        const m = make()
        typeText("@al")
        keyClick(Qt.Key_Escape)
        verify(!m.mentionOpen)
        verify(!list(m).visible)
        compare(m.mentionStart, 0)
        compare(m.mentionQuery, "al")
        keyClick(Qt.Key_Down)
        compare(m.activeIdx, 0)
        typeText("b")
        verify(m.mentionOpen)
        verify(list(m).visible)
        compare(m.activeIdx, 0)
    }

    function test_keypadEnterUnhandled() {
        const m = make()
        typeText("@al")
        keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        compare(insertedSpy.count, 0)
        verify(m.text.indexOf("\n") >= 0)
    }

    function test_clickOnARow() {
        const m = make()
        typeText("@al")
        // Rows: Alice, alan, Alice, Albert, ...; not the highlighted one.
        const row = findChild(m, "_row3")
        waitForItemPolished(row.parent)
        mouseClick(row)
        compare(m.text, "@Albert ")
        compare(insertedSpy.count, 1)
        compare(insertedSpy.signalArguments[0][0], "Albert")
    }

    function test_rowLook() {
        const m = make()
        typeText("@al")
        const row0 = findChild(m, "_row0")
        const row1 = findChild(m, "_row1")
        waitForItemPolished(row1.parent)
        tryCompare(row0, "color", Theme.primary)
        mouseMove(row1, 20, 10)
        tryCompare(row1, "color", Theme.hover)
        compare(m.activeIdx, 0)
    }

    function test_shorterListKeepsTheHighlightOnARow() {
        const m = make()
        typeText("@al")
        for (let i = 0; i < 4; ++i)
            keyClick(Qt.Key_Down)
        compare(m.activeIdx, 4)
        m.suggestions = ["Alpha", "Alps"]
        compare(m.activeIdx, 1)
        keyClick(Qt.Key_Return)
        compare(m.text, "@Alps ")
    }

    function test_hostTextReplacesAfterInsert() {
        const m = make()
        typeText("@bo")
        keyClick(Qt.Key_Return)
        editedSpy.clear()
        m.text = "fresh"
        compare(area(m).text, "fresh")
        compare(editedSpy.count, 1)
        compare(editedSpy.signalArguments[0][0], "fresh")
    }

    function test_duplicatesShowTwice() {
        const m = make()
        typeText("@alice")
        compare(m.filteredSuggestions.join(","), "Alice,Alice")
    }
}
