import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "IrcTextView"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: viewComponent
        IrcTextView { width: 400; height: 200 }
    }

    SignalSpy { id: copiedSpy; signalName: "textCopied" }
    SignalSpy { id: linkSpy; signalName: "linkClicked" }

    FontMetrics { id: mono; font.family: Theme.fontFamilyMono; font.pixelSize: Theme.textSm }

    function cleanup() {
        Theme.dark = false
    }

    function make(props) {
        const v = createTemporaryObject(viewComponent, testCase, props || {})
        verify(v !== null)
        copiedSpy.target = v
        copiedSpy.clear()
        linkSpy.target = v
        linkSpy.clear()
        return v
    }

    function span(c, body) { return "<span style=\"color:" + String(c) + "\">" + body + "</span>" }

    function many(n, prefix) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ nick: "n" + i, text: (prefix || "line ") + i })
        return out
    }

    function test_lineForms_data() {
        const ts = Theme.textSecondary, tp = Theme.textPrimary
        const bob = IrcPalette.nickColor("bob")
        return [
            { tag: "message", entry: { nick: "bob", prefix: "@", text: "hi" },
              body: span(ts, "&lt;") + span(Theme.success, "@") + "<span style=\"color:" + bob + "; font-weight:400\">bob</span>" + span(ts, "&gt;") + " " + span(tp, "hi") },
            { tag: "unknown kind is a message", entry: { kind: "whisper", nick: "bob", text: "hi" },
              body: span(ts, "&lt;") + "<span style=\"color:" + bob + "; font-weight:400\">bob</span>" + span(ts, "&gt;") + " " + span(tp, "hi") },
            { tag: "message without nick", entry: { text: "x" },
              body: span(ts, "&lt;") + "<span style=\"color:" + String(tp) + "; font-weight:400\"></span>" + span(ts, "&gt;") + " " + span(tp, "x") },
            { tag: "self kind bold", entry: { kind: "self", nick: "bob", text: "hi" },
              body: span(ts, "&lt;") + "<span style=\"color:" + bob + "; font-weight:700\">bob</span>" + span(ts, "&gt;") + " " + span(tp, "hi") },
            { tag: "action", entry: { kind: "action", nick: "bob", text: "waves" },
              body: span(ts, "* ") + span(bob, "bob") + " <span style=\"color:" + String(tp) + "; font-style:italic\">waves</span>" },
            { tag: "notice", entry: { kind: "notice", nick: "srv", text: "n" },
              body: span(Theme.warning, "-srv- ") + span(Theme.warning, "n") },
            { tag: "error", entry: { kind: "error", text: "e" }, body: span(Theme.error, "e") },
            { tag: "join", entry: { kind: "join", nick: "bob", text: "joined" },
              body: span(Theme.success, "&#8594; ") + span(bob, "bob") + " " + span(Theme.success, "joined") },
            { tag: "join without nick", entry: { kind: "join", text: "joined" },
              body: span(Theme.success, "&#8594; ") + span(Theme.success, "joined") },
            { tag: "part", entry: { kind: "part", text: "t" }, body: span(Theme.textDisabled, "&#8592; ") + span(Theme.textDisabled, "t") },
            { tag: "quit", entry: { kind: "quit", text: "t" }, body: span(Theme.textDisabled, "&#8592; ") + span(Theme.textDisabled, "t") },
            { tag: "kick", entry: { kind: "kick", text: "t" }, body: span(Theme.textDisabled, "&#10007; ") + span(Theme.textDisabled, "t") },
            { tag: "mode", entry: { kind: "mode", text: "t" }, body: span(Theme.info, "&#8226; ") + span(Theme.info, "t") },
            { tag: "topic", entry: { kind: "topic", text: "t" }, body: span(Theme.info, "&#8226; ") + span(Theme.info, "t") },
            { tag: "nick", entry: { kind: "nick", text: "t" }, body: span(Theme.info, "&#8226; ") + span(Theme.info, "t") },
            { tag: "hostile nick and prefix escaped", entry: { nick: "<b>", prefix: "\"&", text: "" },
              body: span(ts, "&lt;") + span(Theme.success, "&quot;&amp;") + "<span style=\"color:" + IrcPalette.nickColor("<b>") + "; font-weight:400\">&lt;b&gt;</span>" + span(ts, "&gt;") + " " + span(tp, "") }
        ]
    }

    function test_lineForms(data) {
        const v = make({ hangingIndent: false })
        const block = v._renderLine(data.entry)
        compare(block, "<div style=\"margin:0; \">" + data.body + "</div>")
    }

    function test_timestampAndIndent_data() {
        return [
            { tag: "message", entry: { time: "12:00", nick: "bob", prefix: "@", text: "x" }, chars: 6 + 1 + 3 + 3 },
            { tag: "no time", entry: { nick: "bob", text: "x" }, chars: 6 },
            { tag: "empty time", entry: { time: "", nick: "bob", text: "x" }, chars: 6 },
            { tag: "join without nick", entry: { kind: "join", text: "x" }, chars: 2 },
            { tag: "join", entry: { kind: "join", nick: "ann", text: "x" }, chars: 6 },
            { tag: "action", entry: { kind: "action", nick: "ann", text: "x" }, chars: 6 },
            { tag: "notice", entry: { kind: "notice", nick: "ann", text: "x" }, chars: 6 },
            { tag: "error", entry: { kind: "error", text: "x" }, chars: 0 },
            { tag: "error with time", entry: { kind: "error", time: "1", text: "x" }, chars: 2 }
        ]
    }

    function test_timestampAndIndent(data) {
        const v = make()
        compare(v._prefixChars(data.entry), data.chars)
        const indent = Math.round(data.chars * mono.advanceWidth("0"))
        const block = v._renderLine(data.entry)
        if (indent > 0)
            verify(block.indexOf("<div style=\"margin:0; margin-left:" + indent + "px; text-indent:-" + indent + "px; \">") === 0, block)
        else
            verify(block.indexOf("<div style=\"margin:0; \">") === 0, block)
        const hasTime = data.entry.time !== undefined && data.entry.time !== ""
        compare(block.indexOf(span(Theme.textDisabled, String(data.entry.time)) + " ") >= 0, hasTime)
        v.showTimestamps = false
        verify(v._renderLine(data.entry).indexOf(span(Theme.textDisabled, "1")) < 0)
        v.hangingIndent = false
        verify(v._renderLine(data.entry).indexOf("<div style=\"margin:0; \">") === 0)
    }

    function test_highlight_data() {
        return [
            { tag: "own nick in another case is bold, not highlighted", entry: { nick: "ME", text: "me pizza" }, self: true, hl: false },
            { tag: "another's line with the own nick inside a word", entry: { nick: "x", text: "Homer" }, self: false, hl: true },
            { tag: "highlight word", entry: { nick: "x", text: "PIZZA time" }, self: false, hl: true },
            { tag: "event lines never", entry: { kind: "join", nick: "x", text: "me" }, self: false, hl: false },
            { tag: "actions can", entry: { kind: "action", nick: "x", text: "pokes me" }, self: false, hl: true },
            { tag: "notices can", entry: { kind: "notice", nick: "x", text: "pizza" }, self: false, hl: true },
            { tag: "no match", entry: { nick: "x", text: "hello" }, self: false, hl: false }
        ]
    }

    function test_highlight(data) {
        const v = make({ selfNick: "me", highlightWords: ["", "pizza", null] })
        compare(v._isSelf(data.entry), data.self)
        compare(v._isHighlight(data.entry), data.hl)
        const tint = "background-color:" + String(Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.14)) + "; "
        compare(v._renderLine(data.entry).indexOf(tint) >= 0, data.hl)
        Theme.dark = true
        const dark = "background-color:" + String(Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.18)) + "; "
        compare(v._renderLine(data.entry).indexOf(dark) >= 0, data.hl)
    }

    function test_emptySelfNickUsesWordsOnly() {
        const v = make({ highlightWords: [""] })
        verify(!v._isHighlight({ nick: "a", text: "anything" }))
        verify(!v._isSelf({ nick: "", text: "x" }))
        v.highlightWords = ["thing"]
        verify(v._isHighlight({ nick: "a", text: "anything" }))
    }

    function test_colorNicksOff() {
        const v = make({ colorNicks: false, hangingIndent: false })
        verify(v._renderLine({ nick: "bob", text: "x" }).indexOf("color:" + String(Theme.textPrimary) + "; font-weight:400\">bob") >= 0)
        verify(v._renderLine({ kind: "notice", nick: "bob", text: "x" }).indexOf(span(Theme.warning, "-bob- ")) >= 0)
    }

    function test_markerAndTrimming() {
        const marker = "<div style=\"margin:0; color:" + String(Theme.error) + "\">&#8212;&#8212;&#8212; new messages &#8212;&#8212;&#8212;</div>"
        const v = make({ maxLines: 3, lines: many(3), markerIndex: 2 })
        compare(v._document.split(marker).length, 2)
        verify(v._document.indexOf(marker) < v._document.indexOf("line 2"))
        v.appendLine({ nick: "n", text: "line 3" })
        compare(v.lines.length, 3)
        compare(v.lines[0].text, "line 1")
        compare(v.markerIndex, 1)
        verify(v._document.indexOf(marker) < v._document.indexOf("line 2"))
        verify(v._document.indexOf(marker) > v._document.indexOf("line 1"))
        v.markerIndex = 0
        v.appendLine({ nick: "n", text: "line 4" })
        compare(v.markerIndex, -1)
        compare(v._document.indexOf("new messages"), -1)
        compare(findChild(v, "_edit").text.indexOf("new messages"), -1)
        v.maxLines = 0
        v.appendLine({ nick: "n", text: "gone" })
        compare(v.lines.length, 0)
        compare(v._document, "")
        compare(findChild(v, "_edit").length, 0)
    }

    function test_markUnreadHere() {
        const v = make({ lines: many(10) })
        v.markUnreadHere()
        compare(v.markerIndex, 10)
        compare(v._document.indexOf("new messages"), -1)
        v.appendLine({ nick: "n", text: "eleventh" })
        verify(v._document.indexOf("new messages") >= 0)
        verify(v._document.indexOf("new messages") < v._document.indexOf("eleventh"))
        verify(v._document.indexOf("new messages") > v._document.indexOf("line 9"))
        verify(findChild(v, "_edit").getText(0, findChild(v, "_edit").length).indexOf("new messages") >= 0)
        v.clear()
        compare(v.lines.length, 0)
        compare(v.markerIndex, -1)
    }

    function test_hostListIsNotTrimmed() {
        const v = make({ maxLines: 2000, lines: many(5000) })
        compare(v.lines.length, 5000)
        v.appendLine({ nick: "n", text: "next" })
        compare(v.lines.length, 2000)
        compare(v.lines[1999].text, "next")
        compare(v.lines[0].text, "line 3001")
    }

    // Appended text reaches the edit as the whole document would show it.
    function test_appendMatchesRebuild() {
        const v = make({ maxLines: 4, lines: many(3), markerIndex: 1 })
        for (let i = 0; i < 4; ++i)
            v.appendLine({ kind: i % 2 ? "action" : "message", nick: "z" + i, text: "more " + i })
        const incremental = findChild(v, "_edit").getText(0, findChild(v, "_edit").length).replace(/\u200B/g, "")
        const w = make({ maxLines: 4, lines: v.lines, markerIndex: v.markerIndex })
        compare(incremental, findChild(w, "_edit").getText(0, findChild(w, "_edit").length))
    }

    function test_atBottomAndPill() {
        const v = make({ lines: many(60) })
        tryVerify(() => findChild(v, "_flick").contentY > 0)
        verify(v._atBottom)
        verify(!findChild(v, "_jumpPill").visible)
        v.appendLine({ nick: "n", text: "new" })
        tryVerify(() => Math.abs(findChild(v, "_flick").contentY - (findChild(v, "_flick").contentHeight - findChild(v, "_flick").height)) < 1)
        // Within 4 px of the end still counts as the end.
        findChild(v, "_flick").contentY = findChild(v, "_flick").contentHeight - findChild(v, "_flick").height - 3
        verify(v._atBottom)
        findChild(v, "_flick").contentY = 100
        verify(!v._atBottom)
        const pill = findChild(v, "_jumpPill")
        verify(pill.visible)
        compare(findChild(v, "_jumpLabel").text, "Jump to latest")
        v.appendLine({ nick: "n", text: "while scrolled back" })
        wait(0)
        compare(findChild(v, "_flick").contentY, 100)
        mouseClick(pill)
        tryVerify(() => v._atBottom)
        verify(!pill.visible)
    }

    function test_emptyFits() {
        const v = make()
        compare(v._document, "")
        verify(v._atBottom)
        verify(!findChild(v, "_jumpPill").visible)
    }

    // Appending keeps a selection that a new rich text would clear, and
    // copies it only once: line 3 selected, five lines appended, two trimmed.
    function test_appendKeepsTheSelection() {
        const v = make({ copyOnSelect: true, maxLines: 8, showTimestamps: false, lines: many(5, "word") })
        const plain = findChild(v, "_edit").getText(0, findChild(v, "_edit").length)
        const at = plain.indexOf("word2")
        findChild(v, "_edit").select(at, at + 5)
        compare(findChild(v, "_edit").selectedText, "word2")
        tryCompare(copiedSpy, "count", 1)
        compare(copiedSpy.signalArguments[0][0], "word2")
        for (let i = 0; i < 5; ++i)
            v.appendLine({ nick: "x", text: "later " + i })
        compare(v.lines.length, 8)
        compare(v.lines[0].text, "word2")
        compare(findChild(v, "_edit").selectedText, "word2")
        verify(findChild(v, "_edit").getText(0, findChild(v, "_edit").length).indexOf("word0") < 0)
        wait(300)
        compare(copiedSpy.count, 1)
    }

    function test_copyOnSelect() {
        const v = make({ lines: many(3), showTimestamps: false })
        findChild(v, "_edit").select(0, 5)
        wait(300)
        compare(copiedSpy.count, 0)
        v.copyOnSelect = true
        findChild(v, "_edit").deselect()
        wait(200)
        compare(copiedSpy.count, 0)
        // A drag-select: many changes, one copy once it settles.
        findChild(v, "_edit").select(0, 1)
        findChild(v, "_edit").select(0, 2)
        findChild(v, "_edit").select(0, 3)
        tryCompare(copiedSpy, "count", 1)
        wait(300)
        compare(copiedSpy.count, 1)
    }

    function test_linkClicked() {
        const v = make({ showTimestamps: false, hangingIndent: false, lines: [{ kind: "error", text: "www.example.org" }] })
        waitForRendering(v)
        tryVerify(() => findChild(v, "_edit").contentWidth > 0)
        const rect = findChild(v, "_edit").positionToRectangle(3)
        mouseClick(findChild(v, "_edit"), rect.x + 1, rect.y + rect.height / 2)
        tryCompare(linkSpy, "count", 1)
        compare(linkSpy.signalArguments[0][0], "http://www.example.org")
    }

    function test_themeRebuilds() {
        const v = make({ lines: [{ nick: "bob", text: "e" }], hangingIndent: false })
        verify(v._document.indexOf(IrcPalette.nickPaletteLight[IrcPalette._nickHash("bob") % 12]) >= 0)
        Theme.dark = true
        verify(v._document.indexOf(IrcPalette.nickPaletteDark[IrcPalette._nickHash("bob") % 12]) >= 0)
        compare(v._document.indexOf("font-weight:700"), -1)
        v.selfNick = "BOB"
        verify(v._document.indexOf("font-weight:700") >= 0)
    }
}
