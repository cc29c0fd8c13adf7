import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "TagInput"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: tagComponent
        TagInput { x: 10; y: 10 }
    }

    Component {
        id: bindingHostComponent
        Item {
            id: host
            property var kept: ["one"]
            property alias field: t
            TagInput {
                id: t
                // A host keeps the list by writing each change back.
                onTagAdded: host.kept = tags
                onTagRemoved: host.kept = tags
            }
            Binding { target: t; property: "tags"; value: host.kept }
        }
    }

    SignalSpy { id: addedSpy; signalName: "tagAdded" }
    SignalSpy { id: removedSpy; signalName: "tagRemoved" }

    function make(props) {
        const t = createTemporaryObject(tagComponent, testCase, props || {})
        verify(t !== null)
        addedSpy.target = t
        addedSpy.clear()
        removedSpy.target = t
        removedSpy.clear()
        return t
    }

    function input(t) { return findChild(t, "_input") }

    function typeInto(t, text) {
        const i = input(t)
        if (!i.activeFocus)
            mouseClick(findChild(t, "_field"), t.width - 10, t.height - 5)
        verify(i.activeFocus)
        for (let k = 0; k < text.length; ++k)
            keyClick(text.charAt(k))
    }

    function test_commit_data() {
        return [
            { tag: "return adds", start: [], typed: "sql", key: Qt.Key_Return,
              tags: ["sql"], added: ["sql"], left: "" },
            { tag: "comma trims and adds", start: [], typed: "  db  ", key: Qt.Key_Comma,
              tags: ["db"], added: ["db"], left: "" },
            { tag: "empty adds nothing", start: ["a"], typed: "   ", key: Qt.Key_Return,
              tags: ["a"], added: [], left: "   " },
            { tag: "duplicate clears silently", start: ["Go"], typed: "Go", key: Qt.Key_Return,
              tags: ["Go"], added: [], left: "" },
            { tag: "case differs", start: ["Go"], typed: "go", key: Qt.Key_Return,
              tags: ["Go", "go"], added: ["go"], left: "" },
            { tag: "limit keeps the text", start: ["a", "b"], max: 2, typed: "c", key: Qt.Key_Return,
              tags: ["a", "b"], added: [], left: "c" },
            { tag: "limit before duplicate", start: ["a", "b"], max: 2, typed: "a", key: Qt.Key_Return,
              tags: ["a", "b"], added: [], left: "a" },
            { tag: "keypad enter nothing", start: [], typed: "x", key: Qt.Key_Enter, mods: Qt.KeypadModifier,
              tags: [], added: [], left: "x" },
            { tag: "tab nothing", start: [], typed: "x", key: Qt.Key_Tab,
              tags: [], added: [], left: "x" },
        ]
    }

    function test_commit(data) {
        const t = make({ tags: data.start, maxTags: data.max || 0 })
        const before = t.tags
        typeInto(t, data.typed)
        keyClick(data.key, data.mods || Qt.NoModifier)
        compare(JSON.stringify(t.tags), JSON.stringify(data.tags))
        compare(addedSpy.count, data.added.length)
        for (let k = 0; k < data.added.length; ++k)
            compare(addedSpy.signalArguments[k][0], data.added[k])
        compare(input(t).text, data.left)
        // The host's array is never edited in place.
        compare(before.length, data.start.length)
    }

    function test_handlerSeesTheNewListAndTheTypedText() {
        const t = make({ tags: ["a"] })
        let seenTags = null
        let seenText = null
        t.tagAdded.connect(tag => {
            seenTags = t.tags.slice()
            seenText = input(t).text
        })
        typeInto(t, "b")
        keyClick(",")
        compare(JSON.stringify(seenTags), JSON.stringify(["a", "b"]))
        compare(seenText, "b")
        compare(input(t).text, "")
    }

    function test_commaInsideIsDropped() {
        const t = make()
        typeInto(t, "a")
        // A pasted comma is not the key: it is taken out at commit.
        input(t).insert(input(t).cursorPosition, ",b")
        keyClick(Qt.Key_Return)
        compare(JSON.stringify(t.tags), JSON.stringify(["ab"]))
    }

    function test_limitMakesRoomAfterRemoval() {
        const t = make({ tags: ["a", "b"], maxTags: 2 })
        typeInto(t, "c")
        keyClick(Qt.Key_Return)
        compare(t.tags.length, 2)
        mouseClick(findChild(findChild(t, "_chip0"), "_remove"))
        compare(JSON.stringify(t.tags), JSON.stringify(["b"]))
        input(t).forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(JSON.stringify(t.tags), JSON.stringify(["b", "c"]))
    }

    function test_backspaceRemovesOnePerPress() {
        const t = make({ tags: ["a", "b", "c"] })
        typeInto(t, "x")
        keyClick(Qt.Key_Backspace)
        compare(t.tags.length, 3)
        compare(input(t).text, "")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(JSON.stringify(t.tags), JSON.stringify(["a"]))
        compare(removedSpy.count, 2)
        compare(removedSpy.signalArguments[0][0], "c")
        compare(removedSpy.signalArguments[1][0], "b")
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        compare(t.tags.length, 0)
        compare(removedSpy.count, 3)
    }

    function test_removeMarkTakesItsChip() {
        const t = make({ tags: ["a", "b", "c"] })
        const mark = findChild(findChild(t, "_chip1"), "_remove")
        compare(mark.name, Icons.x)
        mouseClick(mark)
        compare(JSON.stringify(t.tags), JSON.stringify(["a", "c"]))
        compare(removedSpy.count, 1)
        compare(removedSpy.signalArguments[0][0], "b")
    }

    function test_placeholder() {
        const t = make()
        const p = findChild(t, "_placeholder")
        compare(p.text, "Add tag\u2026")
        verify(p.visible)
        t.inputPlaceholder = "Label…"
        compare(t.placeholder, "Label…")
        typeInto(t, "x")
        verify(!p.visible)
        keyClick(Qt.Key_Return)
        compare(input(t).text, "")
        verify(!p.visible)
        t.tags = []
        verify(p.visible)
    }

    function test_heights() {
        const t = make({ tags: ["alpha", "beta", "gamma"] })
        tryCompare(t, "implicitHeight", 40)
        // Exactly the chips on the first line, the input box too wide to follow.
        let chips = 0
        for (let k = 0; k < 3; ++k)
            chips += findChild(t, "_chip" + k).width
        t.width = chips + 2 * 4 + 10 + 40
        tryCompare(t, "implicitHeight", 68)
        compare(findChild(t, "_chip2").y, 0)
        compare(findChild(t, "_inputBox").y, 30)
    }

    function test_focusBorder() {
        const t = make()
        const f = findChild(t, "_field")
        compare(f.border.width, 1)
        mouseClick(f, 200, 20)
        verify(input(t).activeFocus)
        compare(f.border.width, 2)
        tryCompare(f.border, "color", Theme.primary)
    }

    function test_hostBindingKeepsTheTags() {
        const h = createTemporaryObject(bindingHostComponent, testCase)
        const t = h.field
        compare(JSON.stringify(t.tags), JSON.stringify(["one"]))
        input(t).forceActiveFocus()
        keyClick("t"); keyClick("w"); keyClick("o")
        keyClick(Qt.Key_Return)
        compare(JSON.stringify(h.kept), JSON.stringify(["one", "two"]))
        keyClick(Qt.Key_Backspace)
        compare(JSON.stringify(h.kept), JSON.stringify(["one"]))
        h.kept = ["x"]
        compare(JSON.stringify(t.tags), JSON.stringify(["x"]))
    }
}
