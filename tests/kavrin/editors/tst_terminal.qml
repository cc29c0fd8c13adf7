import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Terminal"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias term: term
            width: 480
            height: 280
            Terminal { id: term; anchors.fill: parent }
        }
    }

    SignalSpy { id: commandSpy; signalName: "commandEntered" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const k in props || {})
            host.term[k] = props[k]
        commandSpy.target = host.term
        commandSpy.clear()
        return host
    }
    function texts(t) { return t.outputLines.map(l => String(l.text)) }
    function field(t) { return findChild(t, "_cmdInput") }
    function type(t, s) {
        const f = field(t)
        f.forceActiveFocus()
        for (let i = 0; i < s.length; ++i)
            keyClick(s[i])
    }
    function enter(t, s) {
        if (s !== undefined) {
            field(t).text = s
            field(t).forceActiveFocus()
        }
        keyClick(Qt.Key_Return)
    }

    function test_start() {
        const host = make()
        const t = host.term
        compare(texts(t), ["Kavrin Terminal  \u2014  type a command and press Enter", "Type \"clear\" to clear the log."])
        verify(field(t).activeFocus, "a shown console takes the focus")
        compare(t.prompt, "$ ")
        verify(Qt.colorEqual(t.bgColor, "#0f172a"))
        verify(Qt.colorEqual(t.textColor, "#e2e8f0"))
        verify(Qt.colorEqual(t.promptColor, "#22c55e"))
        verify(Qt.colorEqual(t.errorColor, "#f87171"))
        compare(t.historyLimit, 100)
        compare(findChild(t, "_titleBar").height, 28)
        verify(Qt.colorEqual(findChild(t, "_titleBar").color, Qt.rgba(0, 0, 0, 0.3)))
        compare(findChild(t, "_title").text, "Terminal")
        const tc = findChild(t, "_title").color
        verify(tc.r === 1 && tc.g === 1 && tc.b === 1 && Math.abs(tc.a - 0.5) < 0.01, "white at 0.5: " + tc)
        compare(findChild(t, "_inputRow").height, 36)
        verify(Qt.colorEqual(findChild(t, "_inputRow").color, Qt.rgba(0, 0, 0, 0.2)))
        compare(findChild(t, "_scroll").height, 280 - 28 - 36)
        // Row width 480 − 2 × sp3, less 8 px per prompt character and a gap.
        compare(field(t).width, 480 - 24 - 16 - 8)
        t.prompt = ""
        compare(field(t).width, 480 - 24 - 8)
    }

    function test_return_data() {
        return [
            { tag: "trimmed", input: "  ls -la  ", echo: "$ ls -la", emitted: ["ls -la"], history: ["ls -la"] },
            { tag: "case differs from clear", input: "Clear", echo: "$ Clear", emitted: ["Clear"], history: ["Clear"] },
            { tag: "clear with words", input: "clear all", echo: "$ clear all", emitted: ["clear all"], history: ["clear all"] },
            { tag: "markup is a command", input: "<b>x</b>", echo: "$ <b>x</b>", emitted: ["<b>x</b>"], history: ["<b>x</b>"] }
        ]
    }
    function test_return(data) {
        const host = make()
        const t = host.term
        const order = []
        t.commandEntered.connect(c => order.push("emit:" + c + ":" + texts(t)[texts(t).length - 1] + ":" + t.cmdHistory.length))
        enter(t, data.input)
        compare(texts(t).slice(2), [data.echo])
        compare(commandSpy.count, data.emitted.length)
        compare(commandSpy.signalArguments[0][0], data.emitted[0])
        compare(order, ["emit:" + data.emitted[0] + ":" + data.echo + ":0"], "echoed before the signal, recorded after")
        compare(t.cmdHistory, data.history)
        compare(t.historyIdx, -1)
        compare(field(t).text, "")
    }

    function test_blankLine() {
        const host = make()
        const t = host.term
        enter(t, "   ")
        compare(t.outputLines.length, 2)
        compare(commandSpy.count, 0)
        compare(t.cmdHistory.length, 0)
        compare(field(t).text, "   ", "the blanks stay")
    }

    function test_clear() {
        const host = make()
        const t = host.term
        enter(t, "  clear ")
        compare(t.outputLines.length, 0, "the echo goes too")
        compare(commandSpy.count, 0)
        compare(t.cmdHistory, ["clear"])
        t.appendLine("again")
        compare(texts(t), ["again"])
        tryCompare(findChild(t, "_scroll"), "count", 1)
        waitForRendering(t)
        const line = findChild(findChild(t, "_scroll"), "_line")
        compare(line.topPadding, Theme.sp2)
    }

    function test_keypadEnterSubmitsNothing() {
        const host = make()
        const t = host.term
        field(t).text = "ls"
        field(t).forceActiveFocus()
        keyClick(Qt.Key_Enter, Qt.KeypadModifier)
        compare(commandSpy.count, 0)
        compare(t.outputLines.length, 2)
        compare(field(t).text, "ls")
        keyClick(Qt.Key_Return)
        compare(commandSpy.count, 1)
    }

    function test_typedCommand() {
        const host = make()
        const t = host.term
        type(t, "pwd")
        keyClick(Qt.Key_Return)
        compare(commandSpy.signalArguments[0][0], "pwd")
    }

    function test_history() {
        const host = make()
        const t = host.term
        field(t).forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(t.historyIdx, -1, "Up with no history changes nothing")
        enter(t, "one")
        enter(t, "two")
        compare(t.cmdHistory, ["two", "one"])
        field(t).text = "half"
        keyClick(Qt.Key_Up)
        compare(field(t).text, "two")
        compare(field(t).cursorPosition, 3)
        keyClick(Qt.Key_Up)
        compare(field(t).text, "one")
        keyClick(Qt.Key_Up)
        compare(field(t).text, "one", "stops at the oldest")
        compare(t.historyIdx, 1)
        keyClick(Qt.Key_Down)
        compare(field(t).text, "two")
        compare(t.historyIdx, 0)
        keyClick(Qt.Key_Down)
        compare(field(t).text, "", "Down at 0 empties the field")
        compare(t.historyIdx, -1)
        field(t).text = "typed"
        keyClick(Qt.Key_Down)
        compare(field(t).text, "", "Down at -1 empties the field")
        // A recalled command runs again and is recorded again.
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        compare(commandSpy.count, 3)
        compare(t.cmdHistory, ["two", "two", "one"])
    }

    function test_historyLimit_data() {
        return [
            { tag: "default limit", limit: 100, before: 0, commands: 101, length: 100, oldest: "c1" },
            { tag: "limit 0 keeps none", limit: 0, before: 0, commands: 3, length: 0 },
            { tag: "negative keeps none", limit: -2, before: 0, commands: 3, length: 0 },
            { tag: "lowering keeps the length", limit: 2, before: 5, commands: 3, length: 5, oldest: "c3" }
        ]
    }
    function test_historyLimit(data) {
        const host = make()
        const t = host.term
        let k = 0
        for (let i = 0; i < data.before; ++i)
            enter(t, "c" + (k++))
        t.historyLimit = data.limit
        for (let i = 0; i < data.commands; ++i)
            enter(t, "c" + (k++))
        compare(t.cmdHistory.length, data.length)
        if (data.oldest)
            compare(t.cmdHistory[t.cmdHistory.length - 1], data.oldest)
    }

    function test_caps() {
        const host = make()
        const t = host.term
        t.clear()
        for (let i = 0; i < 501; ++i)
            t.appendLine("l" + i)
        compare(t.outputLines.length, 500)
        compare(t.outputLines[0].text, "l1")
        for (let i = 0; i < 20; ++i)
            t.appendError("e" + i)
        compare(t.outputLines.length, 520, "errors are uncapped")
        verify(t.outputLines[519].error)
        t.appendLine("last")
        compare(t.outputLines.length, 500)
        compare(t.outputLines[499].text, "last")
        compare(t.outputLines[0].text, "l22")
    }

    function test_scrollsToEndLater() {
        const host = make()
        const t = host.term
        const list = findChild(t, "_scroll")
        for (let i = 0; i < 50; ++i)
            t.appendLine("line " + i)
        tryVerify(() => list.atYEnd, 5000, "at the end")
        list.positionViewAtBeginning()
        verify(!list.atYEnd)
        t.appendError("err")
        verify(!list.atYEnd, "the scroll waits for a later turn")
        tryVerify(() => list.atYEnd, 5000, "back at the end")
    }

    function test_lineColours() {
        const host = make()
        const t = host.term
        t.clear()
        t.appendLine("ok")
        t.appendError("bad")
        const list = findChild(t, "_scroll")
        tryCompare(list, "count", 2)
        waitForRendering(t)
        const lines = []
        for (let i = 0; i < list.contentItem.children.length; ++i)
            if (list.contentItem.children[i].objectName === "_line")
                lines[list.contentItem.children[i].index] = list.contentItem.children[i]
        verify(Qt.colorEqual(lines[0].color, t.textColor))
        verify(Qt.colorEqual(lines[1].color, t.errorColor))
        compare(lines[1].topPadding, 0)
        compare(lines[1].wrapMode, Text.WrapAnywhere)
        compare(lines[1].textFormat, Text.PlainText)
    }

    function lineItems(list) {
        const lines = []
        for (let i = 0; i < list.contentItem.children.length; ++i)
            if (list.contentItem.children[i].objectName === "_line")
                lines[list.contentItem.children[i].index] = list.contentItem.children[i]
        return lines
    }

    function test_hostLinesAndKeptRows() {
        const host = make()
        const t = host.term
        const list = findChild(t, "_scroll")
        t.outputLines = [{ text: "h1", error: false }, { text: 42, error: true }, null]
        tryCompare(list, "count", 3)
        waitForRendering(t)
        let lines = lineItems(list)
        compare(lines[0].text, "h1")
        compare(lines[1].text, "42", "any value shows as text")
        verify(Qt.colorEqual(lines[1].color, t.errorColor))
        compare(lines[2].text, "")
        // An append adds a row; the rows on show stay the same items.
        const first = lines[0]
        t.appendLine("more")
        compare(list.count, 4)
        waitForRendering(t)
        compare(lineItems(list)[0], first)
        compare(lineItems(list)[3].text, "more")
    }

    function test_hiddenConsoleTakesNoKeys() {
        const host = make()
        const t = host.term
        field(t).forceActiveFocus()
        verify(field(t).activeFocus)
        host.visible = false
        verify(!field(t).activeFocus, "the hidden field gives up the focus")
        // Keys that would reach it anyway: typed and submitted.
        keyClick(Qt.Key_R)
        keyClick(Qt.Key_M)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Return)
        compare(field(t).text, "")
        compare(commandSpy.count, 0)
        // Even a field given the text and focus directly submits nothing.
        field(t).text = "rm x"
        field(t).forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(commandSpy.count, 0)
        compare(t.outputLines.length, 2)
        host.visible = true
        verify(field(t).activeFocus, "shown again, the console has the focus")
    }

    Component {
        id: hiddenHost
        Item {
            property alias term: term
            visible: false
            width: 480
            height: 280
            Terminal { id: term; anchors.fill: parent }
        }
    }
    function test_createdHiddenTakesNoFocus() {
        const host = createTemporaryObject(hiddenHost, testCase)
        verify(!findChild(host.term, "_cmdInput").activeFocus)
        host.visible = true
        verify(findChild(host.term, "_cmdInput").activeFocus)
    }

    function test_clickInRowFocuses() {
        const host = make()
        const t = host.term
        field(t).focus = false
        testCase.forceActiveFocus()
        verify(!field(t).activeFocus)
        field(t).text = "abc"
        mouseClick(findChild(t, "_inputRow"), 5, 18)
        verify(field(t).activeFocus)
    }
}
