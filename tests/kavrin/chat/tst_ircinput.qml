import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "IrcInput"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component {
        id: inputComponent
        Item {
            property alias input: input
            property alias after: after
            width: 600
            height: 200
            IrcInput { id: input; x: 10; y: 10 }
            TextInput { id: after; y: 100; width: 100; height: 20 }
        }
    }

    SignalSpy { id: sentSpy; signalName: "sent" }
    SignalSpy { id: completedSpy; signalName: "tabCompleted" }
    SignalSpy { id: escapeSpy; signalName: "escapePressed" }

    property var events: []

    function make(props) {
        const host = createTemporaryObject(inputComponent, testCase)
        verify(host !== null)
        const i = host.input
        for (const k in props)
            i[k] = props[k]
        for (const spy of [sentSpy, completedSpy, escapeSpy]) {
            spy.target = i
            spy.clear()
        }
        i.focusInput()
        tryVerify(() => field(i).activeFocus)
        return i
    }

    function field(i) { return findChild(i, "_field") }

    function type(text) {
        for (const ch of text)
            keyClick(ch)
    }

    function send(i, text) {
        i.text = text
        keyClick(Qt.Key_Return)
    }

    function test_defaults() {
        const i = make()
        compare(i.placeholder, "Type a message…")
        compare(i.nickSuffix, ": ")
        compare(i.historyLimit, 100)
        compare(i.byteLimit, 450)
        compare(i.implicitWidth, 480)
        compare(i.implicitHeight, 34)
        const ph = findChild(i, "_placeholder")
        verify(ph.visible)
        verify(Qt.colorEqual(i.border.color, Theme.primary))
        type("x")
        verify(!ph.visible)
        compare(findChild(i, "_prompt").visible, false)
    }

    function test_bytes_data() {
        return [
            { tag: "ascii", text: "a", bytes: 1 },
            { tag: "two bytes", text: "é", bytes: 2 },
            { tag: "three bytes", text: "€", bytes: 3 },
            { tag: "a pair", text: "\ud83d\ude00", bytes: 4 },
            { tag: "lone high surrogate", text: "\ud800é", bytes: 5 },
            { tag: "lone low surrogate", text: "\udc00", bytes: 3 },
            { tag: "high at the end", text: "a\ud800", bytes: 4 }
        ]
    }

    function test_bytes(data) {
        const i = make()
        compare(i._utf8Length(data.text), data.bytes)
    }

    function test_budget_data() {
        return [
            { tag: "360 hidden", n: 360, shown: false },
            { tag: "361", n: 361, shown: true, text: "89", colour: "warningText" },
            { tag: "450", n: 450, shown: true, text: "0", colour: "warningText" },
            { tag: "451", n: 451, shown: true, text: "-1", colour: "errorText" },
            { tag: "no limit", n: 600, limit: 0, shown: false }
        ]
    }

    function test_budget(data) {
        const i = make(data.limit !== undefined ? { byteLimit: data.limit } : {})
        const f = field(i)
        const before = f.width
        i.text = "a".repeat(data.n)
        const b = findChild(i, "_budget")
        compare(b.visible, data.shown)
        if (data.shown) {
            compare(b.text, data.text)
            verify(Qt.colorEqual(b.color, Theme[data.colour]))
            compare(f.width, before - b.width - Theme.sp2)
        } else {
            compare(f.width, before)
        }
    }

    function test_history() {
        const i = make()
        send(i, "A")
        send(i, "B")
        type("x")
        const steps = [[Qt.Key_Up, "B"], [Qt.Key_Up, "A"], [Qt.Key_Up, "A"], [Qt.Key_Down, "B"], [Qt.Key_Down, "x"], [Qt.Key_Down, "x"]]
        for (const s of steps) {
            keyClick(s[0])
            compare(i.text, s[1])
            compare(field(i).cursorPosition, s[1].length)
        }
        compare(i._histIdx, -1)
    }

    function test_historyStore_data() {
        return [
            { tag: "repeat stored once", lines: ["A", "A"], limit: 100, history: ["A"] },
            { tag: "A B A", lines: ["A", "B", "A"], limit: 100, history: ["A", "B", "A"] },
            { tag: "limit 3", lines: ["1", "2", "3", "4"], limit: 3, history: ["2", "3", "4"] },
            { tag: "limit 0", lines: ["1", "2"], limit: 0, history: [] },
            { tag: "spaces kept", lines: ["   "], limit: 100, history: ["   "] }
        ]
    }

    function test_historyStore(data) {
        const i = make({ historyLimit: data.limit })
        for (const l of data.lines)
            send(i, l)
        compare(i._history, data.history)
        compare(sentSpy.count, data.lines.length)
    }

    function test_sendOrder() {
        const i = make()
        keyClick(Qt.Key_Return)
        compare(sentSpy.count, 0)
        i.sent.connect(line => events.push(line + "|" + i.text + "|" + i._history.length))
        events = []
        send(i, "hello")
        compare(events, ["hello|hello|0"])
        compare(i.text, "")
        compare(i._history, ["hello"])
        i.text = "x"
        keyClick(Qt.Key_Enter)
        compare(sentSpy.count, 2)
    }

    // A pasted line break must not split what the host sends.
    function test_lineBreaksBecomeSpaces() {
        const i = make()
        i.text = "ab"
        field(i).cursorPosition = 1
        i.insert("hi\nQUIT :bye\r\u0000")
        compare(i.text, "ahi QUIT :bye  b")
        compare(field(i).cursorPosition, 15)
        i.text = "hi\nQUIT :bye"
        keyClick(Qt.Key_Return)
        compare(sentSpy.count, 1)
        compare(sentSpy.signalArguments[0][0], "hi QUIT :bye")
    }

    function test_completion() {
        const i = make({ nicks: ["kazoo", "zed", "Kappa"] })
        type("ka")
        keyClick(Qt.Key_Tab)
        compare(i.text, "Kappa: ")
        keyClick(Qt.Key_Tab)
        compare(i.text, "kazoo: ")
        keyClick(Qt.Key_Tab)
        compare(i.text, "Kappa: ")
        compare(completedSpy.count, 3)
        compare(completedSpy.signalArguments[1][0], "kazoo")
        keyClick(Qt.Key_Backtab)
        compare(i.text, "kazoo: ")
        verify(field(i).activeFocus)
        i.clear()
        type("ka")
        keyClick(Qt.Key_Backtab)
        compare(i.text, "Kappa: ")
    }

    function test_completionPlaces() {
        const i = make({ nicks: ["kazoo", "zed", "Kappa"], commands: ["/msg", "/me", "/join"] })
        type("hi ka")
        keyClick(Qt.Key_Tab)
        compare(i.text, "hi Kappa ")
        i.clear()
        type("/m")
        keyClick(Qt.Key_Tab)
        compare(i.text, "/me ")
        keyClick(Qt.Key_Tab)
        compare(i.text, "/msg ")
        i.clear()
        type("x /j")
        keyClick(Qt.Key_Tab)
        compare(i.text, "x /join ")
        i.text = "kaxyz"
        field(i).cursorPosition = 2
        keyClick(Qt.Key_Tab)
        compare(i.text, "Kappa: xyz")
        compare(field(i).cursorPosition, 7)
        keyClick(Qt.Key_Tab)
        compare(i.text, "kazoo: xyz")
    }

    function test_nothingToComplete() {
        const i = make({ nicks: ["kazoo"] })
        keyClick(Qt.Key_Tab)
        type("a ")
        keyClick(Qt.Key_Tab)
        type("q")
        keyClick(Qt.Key_Tab)
        compare(i.text, "a q")
        compare(completedSpy.count, 0)
        verify(field(i).activeFocus)
        i.nicks = "kazoo"
        i.text = "k"
        keyClick(Qt.Key_Tab)
        compare(i.text, "k")
    }

    function test_stableTies() {
        const i = make({ nicks: ["Kappa", "kazoo", "KAPPA", "kappa", "ka"] })
        compare(i._candidatesFor("ka"), ["ka", "Kappa", "KAPPA", "kappa", "kazoo"])
        compare(i._candidatesFor("kap"), ["Kappa", "KAPPA", "kappa"])
    }

    function test_singleCandidateAndEscape() {
        const i = make({ nicks: ["zed"] })
        type("z")
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        compare(i.text, "zed: ")
        compare(completedSpy.count, 2)
        keyClick(Qt.Key_Escape)
        compare(escapeSpy.count, 0)
        compare(i.text, "zed: ")
        verify(!i._compActive)
        keyClick(Qt.Key_Escape)
        compare(escapeSpy.count, 1)
    }

    function test_cycleEnds_data() {
        return [
            { tag: "typing", act: i => keyClick("q"), ends: true },
            { tag: "cursor move", act: i => keyClick(Qt.Key_Left), ends: true },
            { tag: "insert", act: i => i.insert("!"), ends: true },
            { tag: "host write", act: i => { i.text = i.text + "" ; i.text = "ka" }, ends: true },
            { tag: "clear", act: i => i.clear(), ends: true },
            { tag: "nicks change", act: i => { i.nicks = ["other"] }, ends: false },
            { tag: "up on an empty history", act: i => keyClick(Qt.Key_Up), ends: false }
        ]
    }

    function test_cycleEnds(data) {
        const i = make({ nicks: ["kazoo", "Kappa"] })
        type("ka")
        keyClick(Qt.Key_Tab)
        verify(i._compActive)
        data.act(i)
        compare(i._compActive, !data.ends)
        if (!data.ends) {
            keyClick(Qt.Key_Tab)
            compare(i.text, "kazoo: ")
        }
    }

    function test_promptAndDisabled() {
        const i = make({ prompt: "#chan" })
        const f = field(i)
        const p = findChild(i, "_prompt")
        verify(p.visible)
        const metrics = findChild(i, "_promptMetrics")
        compare(f.width, i.width - 2 * Theme.sp2 - metrics.width - Theme.sp2)
        i.inputEnabled = false
        verify(!f.enabled)
    }
}
