import QtQuick
import QtTest
import Kavrin
import Vorla
import "../canvas.js" as CanvasShots

TestCase {
    id: testCase
    name: "CodeEditorFind"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias editor: editor
            property bool highlight: false
            width: 700
            height: 500

            CodeEditor {
                id: editor
                width: 520
                height: 320
            }

            // The application's highlighter on the editor's document, where
            // a test asks for it.
            SqlHighlighter {
                document: host.highlight ? editor.textDocument : null
            }
        }
    }

    function make(props, highlight) {
        const host = createTemporaryObject(hostComponent, testCase, { highlight: !!highlight })
        verify(host !== null)
        const ed = host.editor
        for (const key in props)
            ed[key] = props[key]
        waitForRendering(ed)
        return ed
    }

    function part(ed, name) { return findChild(ed, name) }
    function edit(ed) { return part(ed, "_edit") }
    function query(ed) { return part(ed, "_findField") }
    function replacement(ed) { return part(ed, "_replaceField") }
    function label(ed) { return part(ed, "_matchLbl").text }

    function typeText(s) {
        for (let i = 0; i < s.length; ++i)
            keyClick(s[i])
    }

    // The bar's rows place their buttons at the next polish: a count that
    // just changed width ("1 of 3") moves them, and a click between press
    // and release of a button that moves lands on nothing.
    function click(ed, name) {
        const item = part(ed, name)
        verify(item.visible, name + " shows")
        if (item.parent)
            verify(waitForItemPolished(item.parent, 1000))
        mouseClick(item, item.width / 2, item.height / 2)
    }

    // Opens the bar (with the replacement row), types the replacement into
    // its field and then the query into its own, as a user does.
    function openWith(ed, q, r) {
        ed.openReplace()
        tryVerify(() => query(ed).activeFocus, 5000)
        // The bar's rows are placed when a frame is made: a click before
        // that lands where the replace row stood before it was placed.
        CanvasShots.nextFrame(testCase, part(ed, "_findBar"))
        if (r !== undefined && r !== "") {
            mouseClick(replacement(ed), 5, replacement(ed).height / 2)
            tryVerify(() => replacement(ed).activeFocus, 5000)
            typeText(r)
            mouseClick(query(ed), 5, query(ed).height / 2)
            tryVerify(() => query(ed).activeFocus, 5000)
        }
        typeText(q)
    }

    function selection(ed) {
        const e = edit(ed)
        return [e.selectionStart, e.selectionEnd]
    }

    // ---- the cases of the rules, one table --------------------------------

    function test_cases_data() {
        return [
            { tag: "aa in aaaa", code: "aaaa", q: "aa", r: "b", start: { label: "1 of 3", matches: [0, 1, 2], sel: [0, 2] },
              steps: [{ act: "_nextBtn", label: "2 of 3", sel: [1, 3] },
                      { act: "_replAllBtn", code: "bb", label: "No results", matches: [] }] },
            { tag: "aa in aaa", code: "aaa", q: "aa", r: "b", start: { label: "1 of 2" },
              steps: [{ act: "_replAllBtn", code: "ba", label: "No results" }] },
            { tag: "replacement holding the query, one by one", code: "a a", q: "a", r: "ba", start: { label: "1 of 2" },
              steps: [{ act: "_replBtn", code: "ba a", matches: [1, 3], label: "1 of 2", sel: [1, 2] },
                      { act: "_replBtn", code: "bba a" }] },
            { tag: "replacement holding the query, all", code: "a a", q: "a", r: "ba",
              steps: [{ act: "_replAllBtn", code: "ba ba", label: "1 of 2", matches: [1, 4] }] },
            { tag: "empty replacement joins an occurrence", code: "aabb", q: "ab", r: "",
              steps: [{ act: "_replAllBtn", code: "ab", label: "1 of 1" }] },
            { tag: "replacement equal to the query", code: "x ab ab", q: "ab", r: "ab",
              steps: [{ act: "_replAllBtn", code: "x ab ab", label: "1 of 2" }] },
            { tag: "3 of 5 and one more character", code: "ab ab ab abc abc", q: "ab", start: { label: "1 of 5" },
              steps: [{ act: "_nextBtn" }, { act: "_nextBtn", label: "3 of 5" },
                      { act: "type", text: "c", label: "2 of 2", matches: [9, 13], sel: [13, 16] }] },
            { tag: "Next wraps from the last", code: "x x x", q: "x",
              steps: [{ act: "_prevBtn", label: "3 of 3", sel: [4, 5] }, { act: "_nextBtn", label: "1 of 3", sel: [0, 1] }] },
            { tag: "Replace at the last of three", code: "q q q", q: "q", r: "z",
              steps: [{ act: "_prevBtn", label: "3 of 3" },
                      { act: "_replBtn", code: "q q z", label: "2 of 2", sel: [2, 3] }] },
            { tag: "no occurrence", code: "select 1", q: "zz", start: { label: "No results", matches: [], nosel: true },
              steps: [{ act: "_nextBtn", label: "No results" }, { act: "_replBtn", code: "select 1" },
                      { act: "_replAllBtn", code: "select 1" }] },
            { tag: "back from no results starts at the first", code: "ab ab", q: "abx", start: { label: "No results" },
              steps: [{ act: "key", key: Qt.Key_Backspace, label: "1 of 2", sel: [0, 2] }] },
            { tag: "non-BMP text counts UTF-16 units", code: "\u{1F600}x\u{1F600}x", q: "x", start: { label: "1 of 2", matches: [2, 5], sel: [2, 3] },
              steps: [{ act: "_nextBtn", sel: [5, 6] }] }
        ]
    }

    function test_cases(data) {
        const ed = make({ code: data.code }, true)
        openWith(ed, data.q, data.r)
        const check = (what, exp) => {
            if (exp.label !== undefined)
                compare(label(ed), exp.label, what + " label")
            if (exp.matches !== undefined)
                compare(ed._matches, exp.matches, what + " matches")
            if (exp.code !== undefined)
                compare(ed.code, exp.code, what + " code")
            if (exp.sel !== undefined)
                compare(selection(ed), exp.sel, what + " selection")
            if (exp.nosel)
                compare(edit(ed).selectionStart, edit(ed).selectionEnd, what + " no selection")
        }
        if (data.start)
            check("opened", data.start)
        for (let i = 0; i < data.steps.length; ++i) {
            const step = data.steps[i]
            if (step.act === "type")
                typeText(step.text)
            else if (step.act === "key")
                keyClick(step.key)
            else
                click(ed, step.act)
            check("step " + i + " (" + step.act + ")", step)
        }
    }

    // ---- rows and sizes ----------------------------------------------------

    function test_rows() {
        const ed = make({ code: "select 1" })
        const bar = part(ed, "_findBar")
        ed.openFind()
        tryVerify(() => query(ed).activeFocus, 5000)
        compare(bar.width, 340)
        compare(bar.height, 50)
        compare(bar.x, ed.width - 8 - 340)
        compare(bar.y, 8)
        compare(part(ed, "_findRow").height, 26)
        compare(part(ed, "_findRow").spacing, 4)
        compare(part(ed, "_findBox").width, 172)
        compare(part(ed, "_findBox").height, 26)
        compare(part(ed, "_matchLbl").width, 62)
        const glyphs = { _prevBtn: Icons.arrowUp, _nextBtn: Icons.arrowDown, _closeBtn: Icons.x }
        for (const name in glyphs) {
            const b = part(ed, name)
            compare(b.width, 22, name)
            compare(b.height, 22, name)
            compare(b.glyph, glyphs[name], name)
        }
        verify(!part(ed, "_replaceRow").visible)
        ed.openReplace()
        tryCompare(bar, "height", 84)
        const repl = part(ed, "_replBtn")
        const all = part(ed, "_replAllBtn")
        compare(repl.width, part(ed, "_replTxt").implicitWidth + 24)
        compare(all.width, part(ed, "_replAllTxt").implicitWidth + 24)
        compare(repl.height, 22)
        compare(part(ed, "_replTxt").text, "Replace")
        compare(part(ed, "_replAllTxt").text, "All")
        compare(part(ed, "_replaceBox").width, 316 - repl.width - all.width - 8)
        // A narrow editor cuts the bar at its left edge.
        ed.width = 300
        compare(bar.width, 340)
        compare(bar.x, 300 - 8 - 340)
    }

    function test_clicksKeepTheFocus_data() {
        return [
            { tag: "previous", name: "_prevBtn", sel: [6, 8] },
            { tag: "next", name: "_nextBtn", sel: [3, 5] },
            { tag: "the bar itself", name: "_findBar", at: [3, 3], sel: [0, 2] }
        ]
    }

    function test_clicksKeepTheFocus(data) {
        const ed = make({ code: "ab ab ab" })
        openWith(ed, "ab")
        compare(selection(ed), [0, 2], "the first match selected")
        const item = part(ed, data.name)
        const at = data.at || [item.width / 2, item.height / 2]
        mouseClick(item, at[0], at[1])
        verify(query(ed).activeFocus, "the query field keeps the focus")
        compare(selection(ed), data.sel, "the text beneath takes no click")
    }

    // ---- label -------------------------------------------------------------

    function test_label() {
        const ed = make({ code: "abc abc" })
        compare(label(ed), "")
        ed.openFind()
        tryVerify(() => query(ed).activeFocus, 5000)
        compare(label(ed), "", "empty query")
        typeText("x")
        compare(label(ed), "No results")
        verify(Qt.colorEqual(part(ed, "_matchLbl").color, Theme.errorText))
        keyClick(Qt.Key_Backspace)
        compare(label(ed), "")
        compare(ed._curIdx, -1)
        typeText("abc")
        compare(label(ed), "1 of 2")
        verify(Qt.colorEqual(part(ed, "_matchLbl").color, Theme.textSecondary))
        ed.closeFind()
        compare(label(ed), "", "closed")
    }

    // ---- what scans and what does not --------------------------------------

    function test_scanRunsOnlyWhereItShould() {
        const ed = make({ code: "ab ab ab" })
        openWith(ed, "ab")
        const first = ed._matches
        compare(first, [0, 3, 6])
        // An edit in the text area keeps the stored positions.
        edit(ed).insert(0, "ab ")
        compare(ed._matches, [0, 3, 6])
        compare(label(ed), "1 of 3")
        // So does a host's write of the code, stepping and closing.
        ed.code = "zz"
        compare(ed._matches, [0, 3, 6])
        ed.findNext()
        compare(label(ed), "2 of 3")
        ed.closeFind()
        compare(ed._matches, [0, 3, 6])
        // Opening scans the current text, keeping the number cut down.
        ed.code = "ab ab"
        ed.openFind()
        compare(ed._matches, [0, 3])
        compare(ed._curIdx, 1)
        verify(ed._matches !== first, "a new array every scan")
    }

    function test_noMatchClearsTheSelection() {
        const ed = make({ code: "select a from b" })
        edit(ed).select(0, 6)
        ed.openFind()
        tryVerify(() => query(ed).activeFocus, 5000)
        compare(query(ed).text, "select")
        keyClick("z")
        compare(label(ed), "No results")
        compare(edit(ed).selectionStart, edit(ed).selectionEnd)
    }

    // ---- opening and closing -----------------------------------------------

    function test_openTakesTheSelection() {
        const ed = make({ code: "one two one two one" })
        openWith(ed, "one")
        ed.findNext()
        ed.findNext()
        compare(label(ed), "3 of 3")
        ed.closeFind()
        edit(ed).select(4, 7)
        ed.openFind()
        compare(query(ed).text, "two")
        compare(label(ed), "2 of 2", "the old number, cut down")
        tryVerify(() => query(ed).activeFocus, 5000)
        compare(query(ed).selectedText, "two", "typing replaces the query")
        // Without a selection the old query stays.
        ed.closeFind()
        ed.openReplace()
        compare(query(ed).text, "two")
        verify(part(ed, "_replaceRow").visible)
    }

    function test_closeKeepsState() {
        const ed = make({ code: "ab ab ab" })
        openWith(ed, "ab", "x")
        click(ed, "_nextBtn")
        compare(selection(ed), [3, 5])
        click(ed, "_closeBtn")
        verify(!ed._findOpen)
        compare(selection(ed), [5, 5], "no selection, the caret at the match's end")
        verify(edit(ed).activeFocus)
        compare(query(ed).text, "ab")
        compare(replacement(ed).text, "x")
        verify(ed._replaceMode)
        compare(ed._matches, [0, 3, 6])
        compare(ed._curIdx, 1)
    }

    // ---- stepping and scrolling --------------------------------------------

    function test_steppingScrollsVertically() {
        const lines = []
        for (let i = 0; i < 200; ++i)
            lines.push(i === 30 || i === 150 ? "mark " + i : "line " + i)
        const ed = make({ code: lines.join("\n") })
        const flick = part(ed, "_codeFlick")
        const H = flick.height
        openWith(ed, "mark")
        compare(label(ed), "1 of 2")
        // Below the view: its bottom lands three quarters of the way down.
        const r1 = edit(ed).cursorRectangle
        verify(r1.y > H)
        tryCompare(flick, "contentY", r1.y + r1.height - 0.75 * H)
        click(ed, "_nextBtn")
        verify(query(ed).activeFocus)
        const r2 = edit(ed).cursorRectangle
        tryCompare(flick, "contentY", r2.y + r2.height - 0.75 * H)
        // Above the view: a quarter of the view below the top.
        keyClick(Qt.Key_Up)
        compare(label(ed), "1 of 2")
        tryCompare(flick, "contentY", Math.max(0, r1.y - 0.25 * H))
        verify(query(ed).activeFocus)
        // In view: nothing moves.
        const y = flick.contentY
        ed.findNext()
        ed.findPrev()
        wait(20)
        compare(flick.contentY, y)
    }

    function test_matchFarRightComesIntoView() {
        const ed = make({ code: "x".repeat(300) + "needle\nshort" })
        openWith(ed, "needle")
        const flick = part(ed, "_codeFlick")
        tryVerify(() => {
            const r = edit(ed).cursorRectangle
            return r.x >= flick.contentX && r.x <= flick.contentX + flick.width
        }, 5000, "the match's end lies inside the viewport")
        verify(flick.contentX > 0)
    }

    // ---- keys of the bar ---------------------------------------------------

    function test_keys_data() {
        const shift = Qt.ShiftModifier
        const ctrl = Qt.ControlModifier
        return [
            { tag: "query Return", field: "query", key: Qt.Key_Return, label: "2 of 3" },
            { tag: "query Shift+Return", field: "query", key: Qt.Key_Return, mods: shift, label: "3 of 3" },
            { tag: "query Ctrl+Return", field: "query", key: Qt.Key_Return, mods: ctrl, label: "2 of 3" },
            { tag: "query Up", field: "query", key: Qt.Key_Up, label: "3 of 3" },
            { tag: "query Down", field: "query", key: Qt.Key_Down, label: "2 of 3" },
            { tag: "query keypad Enter", field: "query", key: Qt.Key_Enter, label: "1 of 3" },
            { tag: "query Escape", field: "query", key: Qt.Key_Escape, closed: true },
            { tag: "query Ctrl+F", field: "query", key: Qt.Key_F, mods: ctrl, label: "1 of 3", untouched: true },
            { tag: "query Ctrl+H", field: "query", key: Qt.Key_H, mods: ctrl, label: "1 of 3", untouched: true },
            { tag: "replacement Return", field: "replacement", key: Qt.Key_Return, code: "Z b b", label: "1 of 2" },
            { tag: "replacement keypad Enter", field: "replacement", key: Qt.Key_Enter, code: "b b b", label: "1 of 3" },
            { tag: "replacement Escape", field: "replacement", key: Qt.Key_Escape, closed: true },
            { tag: "replacement Ctrl+F", field: "replacement", key: Qt.Key_F, mods: ctrl, label: "1 of 3", untouched: true },
            { tag: "replacement Ctrl+H", field: "replacement", key: Qt.Key_H, mods: ctrl, label: "1 of 3", untouched: true }
        ]
    }

    function test_keys(data) {
        const ed = make({ code: "b b b" })
        openWith(ed, "b", "Z")
        const field = data.field === "replacement" ? replacement(ed) : query(ed)
        if (data.field === "replacement") {
            mouseClick(field, 5, 5)
            tryVerify(() => field.activeFocus, 5000)
        }
        keyClick(data.key, data.mods || Qt.NoModifier)
        if (data.closed) {
            verify(!ed._findOpen)
            verify(edit(ed).activeFocus)
            return
        }
        verify(ed._findOpen)
        compare(label(ed), data.label)
        if (data.code)
            compare(ed.code, data.code)
        if (data.untouched) {
            // Opening again would switch the mode or, at the next turn,
            // move the focus and select the query.
            wait(20)
            verify(ed._replaceMode)
            verify(field.activeFocus)
            compare(query(ed).selectedText, "")
        }
    }

    // ---- replacing ---------------------------------------------------------

    function test_readOnlyFindsButNeverReplaces() {
        const ed = make({ code: "a a a", readOnly: true })
        edit(ed).forceActiveFocus()
        keyClick(Qt.Key_H, Qt.ControlModifier)
        verify(ed._findOpen)
        verify(part(ed, "_replaceRow").visible)
        tryVerify(() => query(ed).activeFocus, 5000)
        typeText("a")
        compare(label(ed), "1 of 3")
        click(ed, "_nextBtn")
        compare(label(ed), "2 of 3")
        click(ed, "_replBtn")
        click(ed, "_replAllBtn")
        compare(ed.code, "a a a")
    }

    function test_replaceEndsInTheTextArea() {
        const ed = make({ code: "x1 x2 x3" })
        openWith(ed, "x", "y")
        click(ed, "_replBtn")
        compare(ed.code, "y1 x2 x3")
        verify(edit(ed).activeFocus, "the focus is in the text area")
        compare(selection(ed), [3, 4], "the next match is selected")
    }

    // The stored position no longer holds the query after an edit: Replace
    // catches up with the text first and replaces only on the next click.
    function test_replaceOverStaleText() {
        const ed = make({ code: "select a from b" })
        openWith(ed, "a", "x")
        compare(label(ed), "1 of 1")
        edit(ed).remove(0, 7)
        compare(ed.code, "a from b")
        click(ed, "_replBtn")
        compare(ed.code, "a from b", "nothing replaced")
        compare(label(ed), "1 of 1")
        compare(selection(ed), [0, 1])
        click(ed, "_replBtn")
        compare(ed.code, "x from b")
    }

    function test_replaceAllIsOneUndoStep() {
        const before = "select a, a\nfrom a where a = 'a'"
        const ed = make({ code: before }, true)
        openWith(ed, "a", "bb")
        click(ed, "_replAllBtn")
        compare(ed.code, "select bb, bb\nfrom bb where bb = 'bb'")
        compare(label(ed), "No results")
        edit(ed).forceActiveFocus()
        keyClick(Qt.Key_Z, Qt.ControlModifier)
        compare(ed.code, before, "one undo restores the whole text")
    }
}
