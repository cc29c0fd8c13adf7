import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CodeEditor"
    width: 700
    height: 500
    visible: true
    when: windowShown

    // The editor sits in a host that records the keys it passes on, beside
    // an outside item that can take the focus.
    Component {
        id: hostComponent
        Item {
            id: host
            property alias editor: editor
            property alias outside: outside
            property var passed: []
            width: 700
            height: 500

            Keys.onPressed: (event) => {
                host.passed.push({ key: event.key, modifiers: event.modifiers })
                event.accepted = true
            }

            CodeEditor {
                id: editor
                width: 520
                height: 320
            }

            TextInput {
                id: outside
                y: 400
                width: 200
                height: 30
                text: "outside"
            }
        }
    }

    // The editor between two stops of the Tab chain.
    Component {
        id: chainComponent
        Column {
            property alias editor: chained
            property alias before: before
            property alias after: after
            TextInput { id: before; width: 100; height: 20; text: "before"; activeFocusOnTab: true }
            CodeEditor { id: chained; width: 400; height: 200; code: "abcd" }
            TextInput { id: after; width: 100; height: 20; text: "after"; activeFocusOnTab: true }
        }
    }

    Component {
        id: bareComponent
        CodeEditor { }
    }

    SignalSpy { id: codeSpy; signalName: "codeChanged" }
    SignalSpy { id: downSpy; signalName: "completionMoveDown" }
    SignalSpy { id: upSpy; signalName: "completionMoveUp" }
    SignalSpy { id: acceptSpy; signalName: "completionAccept" }
    SignalSpy { id: dismissSpy; signalName: "completionDismiss" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        const ed = host.editor
        for (const key in props)
            ed[key] = props[key]
        for (const spy of [codeSpy, downSpy, upSpy, acceptSpy, dismissSpy]) {
            spy.target = ed
            spy.clear()
        }
        waitForRendering(ed)
        return host
    }

    function edit(ed) { return findChild(ed, "_edit") }
    function flick(ed) { return findChild(ed, "_codeFlick") }
    function menu(ed) { return findChild(ed, "_editMenu") }
    function popup(ed) { return menu(ed)._popup }

    function focusAt(ed, position) {
        const e = edit(ed)
        e.forceActiveFocus()
        e.cursorPosition = position
        return e
    }

    function lines(n) {
        const out = []
        for (let i = 1; i <= n; ++i)
            out.push("line " + i)
        return out.join("\n")
    }

    // Opens the menu with a right click at a point of the text area and
    // returns its entries by label.
    function openMenu(ed, x, y) {
        mouseClick(edit(ed), x, y, Qt.RightButton)
        tryVerify(() => popup(ed).opened, 5000)
        const byLabel = {}
        for (const entry of menu(ed).model) {
            if (entry !== null)
                byLabel[entry.label] = entry
        }
        return byLabel
    }

    function rowOf(ed, index) {
        const rows = findChild(popup(ed).contentItem, "_rows")
        for (let i = 0; i < rows.children.length; ++i) {
            const child = rows.children[i]
            if (child.objectName === "_row" && child.index === index)
                return child
        }
        return null
    }

    function choose(ed, label) {
        const entries = menu(ed).model
        let index = -1
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i] !== null && entries[i].label === label)
                index = i
        }
        verify(index >= 0, label)
        const row = rowOf(ed, index)
        mouseClick(row, row.width / 2, row.height / 2)
        tryVerify(() => !popup(ed).visible, 5000)
        wait(30)
    }

    function closeMenu(ed) {
        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup(ed).visible, 5000)
    }

    // ---- look ----------------------------------------------------------

    function test_implicitSizeAndPadding() {
        const ed = createTemporaryObject(bareComponent, testCase, { code: "SELECT 1;\nSELECT 22;" })
        compare(ed.implicitWidth, 520)
        compare(ed.implicitHeight, 320)
        compare(ed.width, 520)
        const e = edit(ed)
        compare(e.padding, 12)
        compare(e.positionToRectangle(0).x, 12)
        compare(e.positionToRectangle(0).y, 12)
        compare(flick(ed).contentHeight, e.contentHeight + 24)
        compare(flick(ed).contentWidth, e.contentWidth + 24)
        verify(e.height < flick(ed).height, "the text area is as tall as its text")
    }

    function test_placeholder_data() {
        return [
            { tag: "empty", code: "", readOnly: false, focused: false, shown: true },
            { tag: "empty, focused", code: "", readOnly: false, focused: true, shown: true },
            { tag: "empty, read-only", code: "", readOnly: true, focused: false, shown: true },
            { tag: "text", code: "x", readOnly: false, focused: true, shown: false },
            { tag: "a line break only", code: "\n", readOnly: true, focused: false, shown: false }
        ]
    }

    function test_placeholder(data) {
        const host = make({ code: data.code, readOnly: data.readOnly })
        const ed = host.editor
        if (data.focused)
            edit(ed).forceActiveFocus()
        else
            host.outside.forceActiveFocus()
        const placeholder = findChild(ed, "_placeholder")
        compare(placeholder.text, "// Start typing\u2026")
        compare(placeholder.text.length, 16)
        compare(placeholder.visible, data.shown)
        compare(placeholder.x, 12)
        compare(placeholder.y, 12)
        compare(placeholder.font.family, edit(ed).font.family)
        compare(placeholder.font.pixelSize, edit(ed).font.pixelSize)
        verify(Qt.colorEqual(placeholder.color, Theme.textDisabled))
    }

    function test_placeholderFollowsTyping() {
        const host = make({})
        const ed = host.editor
        const placeholder = findChild(ed, "_placeholder")
        focusAt(ed, 0)
        verify(placeholder.visible)
        keyClick(Qt.Key_A)
        verify(!placeholder.visible)
        keyClick(Qt.Key_Backspace)
        verify(placeholder.visible)
    }

    function test_currentLine_data() {
        return [
            { tag: "focus and setting", focused: true, highlight: true, shown: true },
            { tag: "setting without focus", focused: false, highlight: true, shown: false },
            { tag: "focus without setting", focused: true, highlight: false, shown: false }
        ]
    }

    function test_currentLine(data) {
        const host = make({ code: "one\ntwo\nthree", highlightCurrentLine: data.highlight })
        const ed = host.editor
        if (data.focused)
            focusAt(ed, 5)
        else
            host.outside.forceActiveFocus()
        const tint = findChild(ed, "_currentLine")
        compare(tint.visible, data.shown)
        verify(Qt.colorEqual(tint.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)))
        compare(tint.z, -1)
        compare(tint.y, ed.cursorRectangle.y)
        compare(tint.height, ed.cursorRectangle.height)
        compare(tint.width, edit(ed).width)
    }

    function test_frameBorder_data() {
        return [{ tag: "framed", framed: true, border: 1 }, { tag: "in a split pane", framed: false, border: 0 }]
    }

    function test_frameBorder(data) {
        const ed = make({ framed: data.framed }).editor
        const frame = findChild(ed, "_frame")
        compare(frame.border.width, data.border)
        verify(Qt.colorEqual(frame.border.color, Theme.border))
        verify(Qt.colorEqual(frame.color, Theme.surface))
        compare(frame.radius, 0)
        verify(frame.clip)
    }

    function test_languageBadge_data() {
        return [
            { tag: "none", language: "", shown: false },
            { tag: "sql", language: "sql", shown: true },
            { tag: "markup shows as text", language: "<b>sql</b>", shown: true }
        ]
    }

    function test_languageBadge(data) {
        const ed = make({ language: data.language }).editor
        const badge = findChild(ed, "_langBadge")
        const label = findChild(ed, "_langTxt")
        compare(badge.visible, data.shown)
        if (!data.shown)
            return
        compare(label.text, data.language)
        compare(label.textFormat, Text.PlainText)
        compare(label.font.family, Theme.fontFamilyMono)
        compare(label.font.pixelSize, 10)
        compare(badge.width, label.implicitWidth + 12)
        compare(badge.height, 20)
        const corner = badge.mapToItem(ed, badge.width, 0)
        compare(corner.x, ed.width - 8)
        compare(corner.y, 8)
    }

    // ---- text flow -----------------------------------------------------

    function test_codeWriteReplacesTextAndStartsAfresh() {
        const ed = make({ code: "first" }).editor
        const e = focusAt(ed, 5)
        keyClick(Qt.Key_X)
        compare(ed.code, "firstx")
        verify(e.canUndo)
        ed.code = "second text"
        compare(e.text, "second text")
        verify(!e.canUndo)
        verify(!e.canRedo)
        const entries = openMenu(ed, 20, 20)
        verify(entries["Undo"].disabled)
        verify(entries["Redo"].disabled)
        closeMenu(ed)
    }

    // Each kind of edit reaches `code` with a notification; a host write
    // after typing still shows.
    function test_editsWriteBack() {
        KavrinClipboard.setText("[clip]")
        const ed = make({ code: "abc" }).editor
        const e = focusAt(ed, 3)
        const steps = [
            { what: "typing", act: () => keyClick(Qt.Key_D), code: "abcd" },
            { what: "paste key", act: () => keySequence("Ctrl+V"), code: "abcd[clip]" },
            { what: "undo key", act: () => keySequence("Ctrl+Z"), code: "abcd" },
            { what: "insertAtCursor", act: () => ed.insertAtCursor("!"), code: "abcd!" },
            { what: "replaceRange", act: () => ed.replaceRange(0, 1, "Z"), code: "Zbcd!" },
            { what: "select all and type", act: () => { keySequence("Ctrl+A"); keyClick(Qt.Key_Q) }, code: "q" }
        ]
        for (const step of steps) {
            codeSpy.clear()
            step.act()
            compare(ed.code, step.code, step.what)
            compare(e.text, step.code, step.what)
            verify(codeSpy.count >= 1, step.what + " notifies")
        }
        ed.code = "from the host"
        compare(e.text, "from the host")
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_S)
        compare(ed.code, "from the hosts")
        ed.code = "again"
        compare(e.text, "again")
    }

    // ---- key routing ---------------------------------------------------

    function test_keyRouting_data() {
        const ctrl = Qt.ControlModifier, shift = Qt.ShiftModifier, none = Qt.NoModifier
        return [
            { tag: "Down", active: true, key: Qt.Key_Down, mods: none, signal: "down" },
            { tag: "Up", active: true, key: Qt.Key_Up, mods: none, signal: "up" },
            { tag: "Tab", active: true, key: Qt.Key_Tab, mods: none, signal: "accept" },
            { tag: "Ctrl+Tab", active: true, key: Qt.Key_Tab, mods: ctrl, signal: "accept" },
            { tag: "Return", active: true, key: Qt.Key_Return, mods: none, signal: "accept" },
            { tag: "Enter", active: true, key: Qt.Key_Enter, mods: none, signal: "accept" },
            { tag: "Shift+Return", active: true, key: Qt.Key_Return, mods: shift, signal: "accept" },
            { tag: "Escape", active: true, key: Qt.Key_Escape, mods: none, signal: "dismiss" },
            { tag: "Ctrl+Return passes through", active: true, key: Qt.Key_Return, mods: ctrl, signal: "", passes: true },
            { tag: "Ctrl+Enter passes through", active: true, key: Qt.Key_Enter, mods: ctrl, signal: "", passes: true },
            { tag: "Down without pop-up moves the caret", active: false, key: Qt.Key_Down, mods: none, signal: "", moves: true },
            { tag: "Return without pop-up breaks the line", active: false, key: Qt.Key_Return, mods: none, signal: "", typed: "ab\n\ncd" },
            { tag: "Escape without pop-up or bar passes", active: false, key: Qt.Key_Escape, mods: none, signal: "", passes: true },
            { tag: "Ctrl+F opens the find bar", active: false, key: Qt.Key_F, mods: ctrl, signal: "", find: true, replace: false },
            { tag: "Ctrl+H opens find and replace", active: false, key: Qt.Key_H, mods: ctrl, signal: "", find: true, replace: true },
            { tag: "Ctrl+Shift+F opens the find bar", active: false, key: Qt.Key_F, mods: ctrl | shift, signal: "", find: true, replace: false },
            { tag: "Ctrl+F with the pop-up open", active: true, key: Qt.Key_F, mods: ctrl, signal: "", find: true, replace: false }
        ]
    }

    function test_keyRouting(data) {
        const host = make({ code: "ab\ncd", completionActive: data.active })
        const ed = host.editor
        const e = focusAt(ed, 2)
        keyClick(data.key, data.mods)
        const counts = { down: downSpy.count, up: upSpy.count, accept: acceptSpy.count, dismiss: dismissSpy.count }
        for (const name in counts)
            compare(counts[name], name === data.signal ? 1 : 0, name)
        const passed = host.passed.filter((k) => k.key === data.key).length
        compare(passed, data.passes ? 1 : 0, "reached the host")
        if (data.moves)
            compare(e.cursorPosition, 5)
        else if (data.typed)
            compare(ed.code, data.typed)
        else {
            compare(ed.code, "ab\ncd", "nothing inserted")
            compare(e.cursorPosition, 2, "the caret stays")
        }
        compare(ed._findOpen, !!data.find)
        if (data.find) {
            compare(ed._replaceMode, data.replace)
            tryVerify(() => findChild(ed, "_findField").activeFocus, 5000)
        }
    }

    function test_escapeWithPopupAndFindBar() {
        const ed = make({ code: "abc", completionActive: true }).editor
        focusAt(ed, 1)
        ed.openFind()
        verify(ed._findOpen)
        edit(ed).forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(dismissSpy.count, 1)
        verify(ed._findOpen, "the bar stays open")
        ed.completionActive = false
        keyClick(Qt.Key_Escape)
        compare(dismissSpy.count, 1)
        verify(!ed._findOpen)
        verify(edit(ed).activeFocus)
    }

    function test_findBarLiesAboveTheText() {
        const ed = make({ code: "abc", language: "sql" }).editor
        const bar = findChild(ed, "_findBar")
        verify(!bar.visible)
        compare(bar.z, 10)
        ed.openReplace()
        verify(bar.visible)
        tryVerify(() => findChild(ed, "_findField").activeFocus, 5000)
        keyClick(Qt.Key_Escape)
        verify(!ed._findOpen)
        verify(edit(ed).activeFocus)
    }

    // ---- Tab -------------------------------------------------------------

    function test_tab_data() {
        return [
            { tag: "two spaces", tabWidth: 2, spaces: true, code: "ab  cd", caret: 4 },
            { tag: "four spaces by default", spaces: true, code: "ab    cd", caret: 6 },
            { tag: "width 0", tabWidth: 0, spaces: true, code: "abcd", caret: 2 },
            { tag: "negative width", tabWidth: -3, spaces: true, code: "abcd", caret: 2 },
            { tag: "tab character", tabWidth: 2, spaces: false, code: "ab\tcd", caret: 3 },
            { tag: "Ctrl+Tab inserts too", tabWidth: 2, spaces: true, mods: Qt.ControlModifier, code: "ab  cd", caret: 4 },
            { tag: "read-only", tabWidth: 2, spaces: true, readOnly: true, code: "abcd", caret: 2 },
            { tag: "Shift+Tab is not handled", tabWidth: 2, spaces: true, key: Qt.Key_Backtab, mods: Qt.ShiftModifier, code: "abcd", caret: 2 }
        ]
    }

    // Escape, then Tab or Shift+Tab, leaves the text for the next or the
    // previous stop; any other key between them disarms it.
    function test_escapeThenTabLeaves_data() {
        return [
            { tag: "Escape, Tab", keys: [[Qt.Key_Escape], [Qt.Key_Tab]], goes: "after", code: "abcd" },
            { tag: "Escape, Shift+Tab", keys: [[Qt.Key_Escape], [Qt.Key_Shift, Qt.ShiftModifier], [Qt.Key_Backtab, Qt.ShiftModifier]], goes: "before", code: "abcd" },
            { tag: "Escape, a letter, Tab indents", keys: [[Qt.Key_Escape], [Qt.Key_X], [Qt.Key_Tab]], goes: "", code: "abx  cd" },
            { tag: "Tab alone indents", keys: [[Qt.Key_Tab]], goes: "", code: "ab  cd" }
        ]
    }

    function test_escapeThenTabLeaves(data) {
        const host = createTemporaryObject(chainComponent, testCase)
        const ed = host.editor
        ed.tabWidth = 2
        waitForRendering(ed)
        const e = focusAt(ed, 2)
        for (const k of data.keys)
            keyClick(k[0], k[1] || Qt.NoModifier)
        compare(ed.code, data.code)
        compare(host.before.activeFocus, data.goes === "before", "the stop before")
        compare(host.after.activeFocus, data.goes === "after", "the stop after")
        compare(e.activeFocus, data.goes === "")
    }

    function test_tab(data) {
        const props = { code: "abcd", insertSpacesForTab: data.spaces, readOnly: !!data.readOnly }
        if (data.tabWidth !== undefined)
            props.tabWidth = data.tabWidth
        const ed = make(props).editor
        const e = focusAt(ed, 2)
        keyClick(data.key || Qt.Key_Tab, data.mods || Qt.NoModifier)
        compare(ed.code, data.code)
        compare(e.cursorPosition, data.caret)
        verify(e.activeFocus, "focus stays in the text area")
    }

    function test_tabLeavesTheSelection() {
        const ed = make({ code: "abcd", tabWidth: 2 }).editor
        const e = focusAt(ed, 0)
        e.select(1, 3)
        keyClick(Qt.Key_Tab)
        compare(ed.code, "abc  d", "the characters go in at the caret")
        compare(e.selectionStart, 1)
        verify(e.selectedText.indexOf("bc") === 0, "the selected text is still there")
    }

    // ---- editing API -----------------------------------------------------

    function test_insertAtCursor_data() {
        return [
            { tag: "at the caret", readOnly: false, select: null, caret: 2, text: "XY", code: "abXYcd", after: 4 },
            { tag: "a number", readOnly: false, select: null, caret: 0, text: 42, code: "42abcd", after: 2 },
            { tag: "beside a selection", readOnly: false, select: [0, 2], text: "-", code: "ab-cd", keeps: "ab" },
            { tag: "read-only", readOnly: true, select: null, caret: 4, text: "!", code: "abcd!", after: 5 }
        ]
    }

    function test_insertAtCursor(data) {
        const host = make({ code: "abcd", readOnly: data.readOnly })
        const ed = host.editor
        const e = edit(ed)
        if (data.select)
            e.select(data.select[0], data.select[1])
        else
            e.cursorPosition = data.caret
        host.outside.forceActiveFocus()
        ed.insertAtCursor(data.text)
        compare(ed.code, data.code)
        verify(e.activeFocus)
        if (data.keeps !== undefined)
            verify(e.selectedText.indexOf(data.keeps) === 0, "selection neither replaced nor removed")
        else
            compare(e.cursorPosition, data.after)
    }

    // A press anywhere in the editor's area focuses the text: below the last
    // line (the text area is only as tall as its text) and in the gutter the
    // caret goes to the end of the nearest line.
    function test_pressBesideTheText_data() {
        return [
            { tag: "far below the last line", x: 300, y: 280, caret: 7 },
            { tag: "just below the last line, at the left", x: 60, below: 4, caret: 7 },
            { tag: "gutter beside the first line", gutter: true, line: 0, caret: 3 },
            { tag: "gutter beside the second line", gutter: true, line: 1, caret: 7 },
            { tag: "gutter below the last line", gutter: true, line: 6, caret: 7 }
        ]
    }

    function test_pressBesideTheText(data) {
        const host = make({ code: "one\ntwo" })
        const ed = host.editor
        const e = edit(ed)
        e.cursorPosition = 0
        host.outside.forceActiveFocus()
        verify(!e.activeFocus)
        if (data.gutter) {
            const g = findChild(ed, "_gutter")
            mouseClick(g, g.width / 2, e.topPadding + (data.line + 0.5) * ed._rowH)
        } else {
            const y = data.below !== undefined ? e.height + data.below : data.y
            verify(y > e.height, "the press is below the text area")
            mouseClick(ed, data.x, y)
        }
        verify(e.activeFocus, "the text has the focus")
        compare(e.cursorPosition, data.caret)
        compare(ed.code, "one\ntwo")
        keyClick(Qt.Key_X)
        compare(ed.code.indexOf("x"), data.caret, "typing goes to the text")
    }

    // Commands that rewrite the text on the user's behalf are undone in one
    // step each, and the user's own steps before them survive.
    function test_commandsAreOneUndoStep_data() {
        return [
            { tag: "whole-text replacement", op: "replace", arg: "SELECT 1\nFROM t", after: "SELECT 1\nFROM t" },
            { tag: "replacement by an empty text", op: "replace", arg: "", after: "" },
            { tag: "insertion at the caret", op: "insert", arg: "XY", after: "select 1abXY" }
        ]
    }

    function test_commandsAreOneUndoStep(data) {
        const ed = make({ code: "select 1" }).editor
        const e = focusAt(ed, 8)
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(ed.code, "select 1ab")
        if (data.op === "replace")
            ed.replaceText(data.arg)
        else
            ed.insertAtCursor(data.arg)
        compare(ed.code, data.after)
        compare(e.cursorPosition, data.op === "replace" ? data.arg.length : 12)
        e.forceActiveFocus()
        keySequence(StandardKey.Undo)
        compare(ed.code, "select 1ab", "one undo brings the text back")
        verify(e.canUndo, "the typing before it is still undoable")
        keySequence(StandardKey.Undo)
        compare(ed.code, "select 1", "the typing is undone next")
        keySequence(StandardKey.Redo)
        keySequence(StandardKey.Redo)
        compare(ed.code, data.after, "and redone")
    }

    function test_replaceRange_data() {
        return [
            { tag: "completion", from: 4, to: 7, text: "SELECT", code: "abc SELECT def", caret: 10, changes: 2 },
            { tag: "delete", from: 0, to: 4, text: "", code: "sel def", caret: 0, changes: 1 },
            { tag: "insert", from: 3, to: 3, text: "!", code: "abc! sel def", caret: 4, changes: 1 },
            { tag: "read-only too", from: 0, to: 3, text: "xyz", code: "xyz sel def", caret: 3, changes: 2, readOnly: true }
        ]
    }

    function test_replaceRange(data) {
        const host = make({ code: "abc sel def", readOnly: !!data.readOnly })
        const ed = host.editor
        host.outside.forceActiveFocus()
        codeSpy.clear()
        ed.replaceRange(data.from, data.to, data.text)
        compare(ed.code, data.code)
        compare(edit(ed).cursorPosition, data.caret)
        compare(edit(ed).selectedText, "")
        compare(codeSpy.count, data.changes, "one notification per edit of the document")
        verify(edit(ed).activeFocus)
    }

    function test_replaceRangeMovesTheCaretOnly() {
        const host = make({ code: "abc sel def" })
        const ed = host.editor
        const e = edit(ed)
        e.select(4, 7)
        const caretSpy = createTemporaryObject(signalSpyComponent, testCase, { target: ed, signalName: "cursorPositionChanged" })
        codeSpy.clear()
        ed.replaceRange(9, 9, "")
        compare(e.cursorPosition, 9)
        compare(e.selectedText, "")
        compare(ed.code, "abc sel def")
        compare(codeSpy.count, 0)
        verify(caretSpy.count >= 1, "the caret's move is reported")
    }

    Component {
        id: signalSpyComponent
        SignalSpy { }
    }

    // ---- caret position and focus ---------------------------------------

    function test_cursorEditorPos() {
        const ed = make({ code: lines(200), lineDecorations: [{ line: 1, icon: Icons.check }] }).editor
        const e = focusAt(ed, 30)
        const r = ed.cursorRectangle
        const expect = e.mapToItem(ed, r.x, r.y + r.height)
        compare(ed.cursorEditorPos.x, expect.x)
        compare(ed.cursorEditorPos.y, expect.y)
        compare(ed.cursorEditorPos.x, 68 + r.x)
        // Scrolling without moving the caret moves the point.
        const before = ed.cursorEditorPos.y
        flick(ed).contentY = 120
        compare(e.cursorPosition, 30)
        compare(ed.cursorEditorPos.y, before - 120)
    }

    function test_focusScope() {
        const host = make({ code: "abc" })
        const ed = host.editor
        edit(ed).forceActiveFocus()
        verify(ed.activeFocus)
        const focusSpy = createTemporaryObject(signalSpyComponent, testCase, { target: ed, signalName: "activeFocusChanged" })
        ed.openFind()
        tryVerify(() => findChild(ed, "_findField").activeFocus, 5000)
        verify(ed.activeFocus, "the find field is inside the editor")
        compare(focusSpy.count, 0)
        host.outside.forceActiveFocus()
        verify(!ed.activeFocus)
        compare(focusSpy.count, 1)
    }

    // ---- context menu ----------------------------------------------------

    function test_menuEntries() {
        const ed = make({ code: "select 1" }).editor
        const entries = openMenu(ed, 20, 20)
        const model = menu(ed).model
        const expect = [
            ["Undo", "undo", Icons.arrowCounterClockwise, "Ctrl+Z"],
            ["Redo", "redo", Icons.arrowClockwise, "Ctrl+Shift+Z"],
            null,
            ["Cut", "cut", Icons.scissors, "Ctrl+X"],
            ["Copy", "copy", Icons.copy, "Ctrl+C"],
            ["Paste", "paste", Icons.clipboard, "Ctrl+V"],
            null,
            ["Select all", "selectAll", Icons.selectionAll, "Ctrl+A"]
        ]
        compare(model.length, expect.length)
        for (let i = 0; i < expect.length; ++i) {
            if (expect[i] === null) {
                compare(model[i], null)
                continue
            }
            compare(model[i].label, expect[i][0])
            compare(model[i].act, expect[i][1])
            compare(model[i].icon, expect[i][2])
            compare(model[i].shortcut, expect[i][3])
        }
        compare(popup(ed).width, 200)
        verify(popup(ed).parent === edit(ed), "anchored to the text area")
        closeMenu(ed)
    }

    function test_menuOnlyOverTheText() {
        const ed = make({ code: "one line" }).editor
        const e = edit(ed)
        verify(e.height < 200)
        mouseClick(ed, 200, 250, Qt.RightButton)
        wait(100)
        verify(!popup(ed).visible, "below the last line is outside the text area")
        mouseClick(findChild(ed, "_gutter"), 20, 20, Qt.RightButton)
        wait(100)
        verify(!popup(ed).visible, "the gutter is free for the host")
    }

    // What is disabled in which state; the clipboard holds text throughout.
    function test_menuDisabledRules_data() {
        return [
            { tag: "fresh", code: "abc", disabled: ["Undo", "Redo", "Cut", "Copy"] },
            { tag: "after typing", code: "abc", type: true, disabled: ["Redo", "Cut", "Copy"] },
            { tag: "after an undo", code: "abc", typeOne: true, undo: true, disabled: ["Undo", "Cut", "Copy"] },
            { tag: "with a selection", code: "abc", select: true, disabled: ["Undo", "Redo"] },
            { tag: "empty", code: "", disabled: ["Undo", "Redo", "Cut", "Copy", "Select all"] },
            { tag: "read-only", code: "abc", readOnly: true, type: true, disabled: ["Undo", "Redo", "Cut", "Copy", "Paste"] },
            { tag: "read-only with a selection", code: "abc", readOnly: true, select: true, disabled: ["Undo", "Redo", "Cut", "Paste"] }
        ]
    }

    function test_menuDisabledRules(data) {
        KavrinClipboard.setText("clip")
        const ed = make({ code: data.code }).editor
        const e = focusAt(ed, data.code.length)
        if (data.type) {
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Backspace)
        }
        if (data.typeOne)
            keyClick(Qt.Key_X)
        if (data.undo)
            e.undo()
        ed.readOnly = !!data.readOnly
        if (data.select)
            e.select(0, 2)
        const entries = openMenu(ed, 14, 14)
        for (const label of ["Undo", "Redo", "Cut", "Copy", "Paste", "Select all"])
            compare(!!entries[label].disabled, data.disabled.indexOf(label) >= 0, label)
        closeMenu(ed)
    }

    function test_rightClickInsideTheSelectionKeepsIt() {
        KavrinClipboard.setText("unused")
        const ed = make({ code: "alpha beta gamma" }).editor
        const e = focusAt(ed, 0)
        e.select(6, 10)
        const inside = e.positionToRectangle(8)
        openMenu(ed, inside.x, inside.y + inside.height / 2)
        compare(e.selectedText, "beta")
        choose(ed, "Cut")
        compare(ed.code, "alpha  gamma")
        verify(e.activeFocus)
    }

    function test_rightClickElsewhereMovesTheCaretAndPastes() {
        KavrinClipboard.setText("[p]")
        const ed = make({ code: "alpha beta gamma" }).editor
        const e = focusAt(ed, 0)
        e.select(0, 5)
        const at = e.positionToRectangle(11)
        openMenu(ed, at.x + 1, at.y + at.height / 2)
        compare(e.selectedText, "")
        compare(e.cursorPosition, 11)
        choose(ed, "Paste")
        compare(ed.code, "alpha beta [p]gamma")
        wait(Theme.durationFast * 3)
        verify(e.activeFocus, "the text area keeps the focus after the fade")
    }

    function test_menuTakesTheFocusFirst() {
        const host = make({ code: "abc" })
        const ed = host.editor
        host.outside.forceActiveFocus()
        let focusedAtOpening = null
        const probe = function () { focusedAtOpening = edit(ed).activeFocus }
        menu(ed).opening.connect(probe)
        openMenu(ed, 14, 14)
        menu(ed).opening.disconnect(probe)
        verify(focusedAtOpening, "focused in the opening step")
        closeMenu(ed)
        verify(edit(ed).activeFocus, "the text area gets the focus back after the menu")
    }

    function test_menuActions_data() {
        return [
            { tag: "undo", label: "Undo", code: "abc" },
            { tag: "redo", label: "Redo", code: "abcx", first: "Undo" },
            { tag: "copy", label: "Copy", select: [1, 3], code: "abcx", paste: "bc" },
            { tag: "select all", label: "Select all", code: "abcx", selected: "abcx" }
        ]
    }

    function test_menuActions(data) {
        KavrinClipboard.setText("before")
        const ed = make({ code: "abc" }).editor
        const e = focusAt(ed, 3)
        keyClick(Qt.Key_X)
        if (data.first) {
            openMenu(ed, 14, 14)
            choose(ed, data.first)
        }
        if (data.select)
            e.select(data.select[0], data.select[1])
        openMenu(ed, e.positionToRectangle(2).x, 14)
        choose(ed, data.label)
        compare(ed.code, data.code)
        verify(e.activeFocus)
        if (data.selected !== undefined)
            compare(e.selectedText, data.selected)
        if (data.paste !== undefined) {
            e.cursorPosition = 0
            keySequence("Ctrl+V")
            compare(ed.code, data.paste + data.code)
        }
    }

    // The choice goes by the entry's act, whatever its position; an act the
    // editor does not know does nothing but hand the focus back.
    function test_menuChoiceGoesByAct_data() {
        return [
            { tag: "select all at the undo position", index: 0, item: { label: "Undo", act: "selectAll" }, code: "abcx", selected: "abcx" },
            { tag: "undo at the select-all position", index: 7, item: { label: "Select all", act: "undo" }, code: "abc", selected: "" },
            { tag: "an unknown act", index: 3, item: { label: "Cut", act: "shred" }, code: "abcx", selected: "" },
            { tag: "no act", index: 4, item: { label: "Copy" }, code: "abcx", selected: "" },
            { tag: "no item", index: 5, item: null, code: "abcx", selected: "" }
        ]
    }

    function test_menuChoiceGoesByAct(data) {
        const host = make({ code: "abc" })
        const ed = host.editor
        const e = focusAt(ed, 3)
        keyClick(Qt.Key_X)
        host.outside.forceActiveFocus()
        menu(ed).triggered(data.index, data.item)
        compare(ed.code, data.code)
        compare(e.selectedText, data.selected)
        verify(e.activeFocus)
    }

    // ---- caret in view ---------------------------------------------------

    function test_caretStaysInView() {
        const ed = make({ code: lines(1000) }).editor
        const e = focusAt(ed, 0)
        const f = flick(ed)
        for (let i = 0; i < 150; ++i) {
            keyClick(Qt.Key_Down)
            const r = e.cursorRectangle
            verify(r.y >= f.contentY && r.y + r.height <= f.contentY + f.height,
                   "line " + (i + 2) + " at " + r.y + " in " + f.contentY + ".." + (f.contentY + f.height))
            if (r.y + r.height + e.cursorRectangle.height < f.height)
                compare(f.contentY, 0, "nothing scrolls while the caret is in view")
        }
        // Back up: the view follows only once the caret reaches its top.
        const bottom = f.contentY
        keyClick(Qt.Key_Up)
        compare(f.contentY, bottom)
        keySequence("Ctrl+Home")
        compare(f.contentY, 0)
        // Sideways as well, on a long line.
        ed.code = "x".repeat(400)
        focusAt(ed, 0)
        keyClick(Qt.Key_End)
        const r = e.cursorRectangle
        verify(r.x + r.width <= f.contentX + f.width && r.x >= f.contentX)
        verify(f.contentX > 0)
    }

    // ---- hang regression -------------------------------------------------

    function test_selectAllThenType_data() {
        return [{ tag: "fresh" }, { tag: "after the menu", menu: true }, { tag: "after an undo", undo: true }]
    }

    function test_selectAllThenType(data) {
        const ed = make({ code: "SELECT *\nFROM t;" }).editor
        const e = focusAt(ed, 3)
        if (data.menu) {
            openMenu(ed, 14, 14)
            closeMenu(ed)
        }
        if (data.undo) {
            keyClick(Qt.Key_Y)
            keySequence("Ctrl+Z")
        }
        keySequence("Ctrl+A")
        keyClick(Qt.Key_X)
        compare(ed.code, "x")
    }
}
