import QtQuick
import QtTest
import Kavrin
import Vorla

// The query editor against the program's settings and theme: live settings,
// syntax colours that follow the theme, the caret and selection interface,
// and the completion list's geometry and keys.
TestCase {
    id: testCase
    name: "QueryEditor"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias editor: editor
            property int runs: 0
            width: 700
            height: 400
            QueryEditor {
                id: editor
                anchors.fill: parent
            }
            // The workspace's run shortcut; the list must leave it free.
            Shortcut {
                sequences: ["Ctrl+Return", "Ctrl+Enter"]
                onActivated: host.runs += 1
            }
        }
    }

    property var _savedTheme: ({})

    function initTestCase() {
        _savedTheme = { dark: Theme.dark }
    }

    function cleanup() {
        Theme.dark = _savedTheme.dark
        Theme.reset()
    }

    function make(w, h) {
        const host = createTemporaryObject(hostComponent, testCase, { width: w || 700, height: h || 400 })
        verify(host !== null)
        waitForRendering(host)
        return host
    }
    function inner(qe) { return findChild(qe, "_editor") }
    function textArea(qe) { return findChild(qe, "_edit") }
    function highlighter(qe) {
        const kids = qe.data
        for (let i = 0; i < kids.length; ++i)
            if (kids[i].keywordColor !== undefined && kids[i].document !== undefined)
                return kids[i]
        return null
    }
    function list(qe) { return findChild(qe, "_completionList") }
    function rows(n, detail) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ label: "item_" + i, suffix: "item_" + i, detail: detail === undefined ? "column" : detail })
        return out
    }
    function typeAt(qe, text, pos) {
        qe.setSql(text)
        const e = textArea(qe)
        e.forceActiveFocus()
        e.cursorPosition = pos === undefined ? text.length : pos
        return e
    }

    // Each editor setting reaches the open editor at once and comes back
    // when the setting returns to its value.
    function test_settingsApplyAtOnce_data() {
        return [
            { tag: "fontFamily", setting: "fontFamily", prop: "fontFamily", value: "Inter Variable", fallback: "JetBrains Mono" },
            { tag: "fontSize", setting: "fontSize", prop: "fontSize", value: 19, fallback: 13 },
            { tag: "fontWeight", setting: "fontWeight", prop: "fontWeight", value: 600, fallback: 400 },
            { tag: "highlightCurrentLine", setting: "highlightCurrentLine", prop: "highlightCurrentLine", value: false, fallback: true },
            { tag: "lineHeight", setting: "lineHeight", prop: "lineHeight", value: 1.6, fallback: 1.3 },
            { tag: "tabSize", setting: "tabSize", prop: "tabWidth", value: 2, fallback: 4 },
            { tag: "insertSpacesForTab", setting: "insertSpacesForTab", prop: "insertSpacesForTab", value: false, fallback: true }
        ]
    }

    function test_settingsApplyAtOnce(data) {
        const host = make()
        const ed = inner(host.editor)
        const before = AppSettings[data.setting]
        compare(before, data.fallback, "the program's default")
        compare(ed[data.prop], before)
        AppSettings[data.setting] = data.value
        compare(ed[data.prop], data.value)
        AppSettings[data.setting] = before
        compare(ed[data.prop], before)
    }

    function test_fixedEditorLook() {
        const host = make()
        const ed = inner(host.editor)
        compare(ed.framed, false)
        compare(ed.lineNumbers, true)
        compare(ed.language, "")
        verify(!findChild(ed, "_langBadge").visible)
        compare(ed.completionActive, false)
        host.editor._items = rows(1)
        compare(ed.completionActive, true)
    }

    // The font size setting changes what the text area draws, and Tab
    // inserts what the settings say.
    function test_settingsReachTheText() {
        const host = make()
        const qe = host.editor
        const e = typeAt(qe, "x")
        AppSettings.fontSize = 21
        compare(e.font.pixelSize, 21)
        AppSettings.fontSize = 13
        AppSettings.tabSize = 2
        keyClick(Qt.Key_Tab)
        compare(qe.sql, "x  ")
        AppSettings.insertSpacesForTab = false
        keyClick(Qt.Key_Tab)
        compare(qe.sql, "x  \t")
        AppSettings.tabSize = 4
        AppSettings.insertSpacesForTab = true
    }

    function test_highlighterColoursFollowTheTheme_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_highlighterColoursFollowTheTheme(data) {
        const host = make()
        const qe = host.editor
        Theme.dark = data.dark
        const h = highlighter(qe)
        verify(h !== null)
        compare(h.document, inner(qe).textDocument)
        const tokens = [[h.keywordColor, Theme.primary], [h.functionColor, Theme.info],
                        [h.stringColor, Theme.success], [h.commentColor, Theme.textDisabled],
                        [h.numberColor, Theme.warning]]
        for (let i = 0; i < tokens.length; ++i) {
            const got = tokens[i][0]
            const want = data.dark ? tokens[i][1] : Qt.darker(tokens[i][1], 1.3)
            verify(Qt.colorEqual(got, want), "colour " + i + ": " + got + " vs " + want)
        }
    }

    // Darkening divides the HSV value by 1.3 and keeps hue and saturation:
    // the built-in primary #1A60F2 (HSV value 242) becomes about
    // (20, 73.8, 186.2).
    function test_lightKeywordColourPinned() {
        const host = make()
        Theme.reset()
        Theme.dark = false
        const c = highlighter(host.editor).keywordColor
        fuzzyCompare(c.r * 255, 20.0, 1.0)
        fuzzyCompare(c.g * 255, 73.8, 1.0)
        fuzzyCompare(c.b * 255, 186.2, 1.0)
        fuzzyCompare(c.hsvHue, Theme.primary.hsvHue, 0.005)
        fuzzyCompare(c.hsvSaturation, Theme.primary.hsvSaturation, 0.01)
        fuzzyCompare(c.hsvValue, Theme.primary.hsvValue / 1.3, 0.005)
    }

    function countPixels(img, w, h, colour) {
        let n = 0
        for (let y = 0; y < h; ++y)
            for (let x = 0; x < w; ++x)
                if (Qt.colorEqual(img.pixel(x, y), colour))
                    ++n
        return n
    }

    // What shows on screen changes colour with the theme: a keyword drawn in
    // a vivid primary, then in another one after a theme load.
    function test_themeSwitchRecoloursTheOpenText() {
        const host = make(400, 120)
        const qe = host.editor
        AppSettings.fontSize = 24
        Theme.dark = true
        Theme.load({ primary: "#FF0000", dark: { primary: "#FF0000" } })
        qe.setSql("SELECT SELECT")
        const area = inner(qe)
        // Each grab renders the editor as it is, until it shows the colour.
        waitForRendering(qe)
        tryVerify(() => countPixels(grabImage(qe), 300, 60, "#ff0000") > 20, 5000, "drawn in the first primary")
        Theme.load({ primary: "#00FF00" })
        waitForRendering(qe)
        tryVerify(() => countPixels(grabImage(qe), 300, 60, "#00ff00") > 20, 5000, "drawn in the new primary")
        compare(countPixels(grabImage(qe), 300, 60, "#ff0000"), 0)
        AppSettings.fontSize = 13
    }

    function test_setCursorPositionClamps_data() {
        return [
            { tag: "below zero", pos: -3, want: 0 },
            { tag: "past the end", pos: 500, want: 20 },
            { tag: "inside", pos: 7, want: 7 },
            { tag: "at the end", pos: 20, want: 20 }
        ]
    }

    function test_setCursorPositionClamps(data) {
        const host = make()
        const qe = host.editor
        const text = "SELECT 1 FROM tabl_x"
        compare(text.length, 20)
        qe.setSql(text)
        textArea(qe).cursorPosition = 10
        qe.setCursorPosition(data.pos)
        compare(qe.cursorPosition, data.want)
        compare(qe.sql, text)
        verify(textArea(qe).activeFocus)
    }

    function test_selectionStartLine_data() {
        const text = "SELECT 1\nFROM t\nWHERE a\nAND b\nOR c\n"
        return [
            { tag: "no selection, caret on line 5", text: text, caret: text.indexOf("OR"), from: -1, to: -1, want: 1 },
            { tag: "selection from offset 0", text: text, from: 0, to: 12, want: 1 },
            { tag: "selection just after the first line break", text: text, from: 9, to: 13, want: 2 },
            { tag: "selection on line 4", text: text, from: text.indexOf("AND"), to: text.indexOf("AND") + 3, want: 4 },
            { tag: "backward selection counts from its lower end", text: text, from: text.length - 1, to: 9, want: 2 },
            { tag: "selection starting on a line break", text: text, from: 8, to: 12, want: 1 }
        ]
    }

    function test_selectionStartLine(data) {
        const host = make()
        const qe = host.editor
        const e = typeAt(qe, data.text, data.caret !== undefined ? data.caret : 0)
        if (data.from >= 0) {
            e.cursorPosition = data.from
            e.moveCursorSelection(data.to, TextEdit.SelectCharacters)
            verify(qe.selectedText.length > 0)
        }
        compare(qe.selectionStartLine, data.want)
    }

    function test_setSqlInsertAndDecorations() {
        const host = make()
        const qe = host.editor
        qe._items = rows(3)
        qe.setSql("SELECT 1")
        compare(qe.sql, "SELECT 1")
        compare(qe._popupOpen, false)

        // insertAtCursor is an edit at the caret and takes the focus.
        const spy = createTemporaryObject(signalSpyComponent, testCase, { target: qe, signalName: "sqlChanged" })
        textArea(qe).cursorPosition = 6
        qe.insertAtCursor(" *,")
        compare(qe.sql, "SELECT *, 1")
        compare(qe.cursorPosition, 9)
        compare(spy.count, 1)
        verify(textArea(qe).activeFocus)
        // Undo takes it back like typed text.
        textArea(qe).undo()
        compare(qe.sql, "SELECT 1")

        const marks = [{ line: 1, icon: Icons.checkCircle, color: Theme.success, spin: false }]
        qe.setDecorations(marks)
        compare(inner(qe).lineDecorations.length, 1)
        compare(inner(qe).lineDecorations[0].line, 1)
        qe.clearDecorations()
        compare(inner(qe).lineDecorations.length, 0)

        qe._items = rows(2)
        qe.dismissCompletion()
        compare(qe._items.length, 0)
        compare(qe.sql, "SELECT 1")
    }

    Component { id: signalSpyComponent; SignalSpy {} }

    function test_listSize_data() {
        return [
            { tag: "one row", n: 1, height: 30, visible: 1 },
            { tag: "ten rows", n: 10, height: 282, visible: 10 },
            { tag: "twelve rows", n: 12, height: 282, visible: 10 }
        ]
    }

    function test_listSize(data) {
        const host = make()
        const qe = host.editor
        typeAt(qe, "SELECT ab")
        qe._items = rows(data.n)
        const l = list(qe)
        verify(l.visible)
        compare(l.z, 200)
        compare(l.width, 260)
        compare(l.height, data.height)
        const view = findChild(qe, "_completionView")
        compare(view.height, data.height - 2)
        compare(Math.floor(view.height / 28), data.visible)
        compare(view.count, data.n)
        qe._items = []
        verify(!l.visible)
    }

    // x = max(0, min(caret x, width − 264)); below the caret line unless it
    // does not fit there and fits above.
    function test_listPlace_data() {
        return [
            { tag: "narrow editor", w: 200, h: 400, text: "SELECT ab", want: "x0" },
            { tag: "at the caret", w: 700, h: 400, text: "SELECT ab", want: "caret" },
            { tag: "pushed left by the right edge", w: 320, h: 400, text: "SELECT something_long ab", want: "edge" },
            { tag: "fits below", w: 700, h: 400, text: "ab", want: "below" },
            { tag: "only fits above", w: 700, h: 600, text: "ab", want: "above" },
            { tag: "fits neither way", w: 700, h: 200, text: "x\nx\nx\nab", want: "neither" }
        ]
    }

    function test_listPlace(data) {
        const host = make(data.w, data.h)
        const qe = host.editor
        const ed = inner(qe)
        typeAt(qe, data.text)
        qe._items = rows(10)
        const l = list(qe)
        const place = () => {
            const caret = ed.cursorEditorPos
            const below = caret.y + 2
            const above = caret.y - ed.cursorRectangle.height - l.height - 2
            return { caret: caret, below: below, above: above, fitsBelow: below + l.height <= data.h }
        }
        if (data.want === "above") {
            // Lines go in above the caret until the list no longer fits below.
            for (let i = 0; i < 60 && place().fitsBelow; ++i) {
                textArea(qe).cursorPosition = 0
                textArea(qe).insert(0, "x\n")
                textArea(qe).cursorPosition = qe.sql.length
            }
        }
        waitForRendering(qe)
        const p = place()
        compare(l.x, Math.max(0, Math.min(p.caret.x, data.w - 264)))
        compare(l.y, !p.fitsBelow && p.above >= 0 ? p.above : p.below)
        switch (data.want) {
        case "x0": compare(l.x, 0); break
        case "caret": verify(p.caret.x > 48); compare(l.x, p.caret.x); break
        case "edge": verify(p.caret.x > data.w - 264); compare(l.x, data.w - 264); break
        case "below": verify(p.fitsBelow); compare(l.y, p.below); break
        case "above": verify(!p.fitsBelow && p.above >= 0); compare(l.y, p.above); verify(l.y + l.height < p.caret.y); break
        case "neither": verify(!p.fitsBelow && p.above < 0); compare(l.y, p.below); break
        }
    }

    // The list follows the caret when the text scrolls.
    function test_listFollowsScrolling() {
        const host = make(700, 300)
        const qe = host.editor
        let text = ""
        for (let i = 0; i < 60; ++i)
            text += "line " + i + "\n"
        typeAt(qe, text + "ab")
        qe._items = rows(3)
        waitForRendering(qe)
        const l = list(qe)
        const y0 = l.y
        const f = findChild(qe, "_codeFlick")
        f.contentY = f.contentY - 40
        compare(l.y, y0 + 40)
    }

    function test_rowLook() {
        const host = make()
        const qe = host.editor
        typeAt(qe, "SELECT ab")
        qe._items = [{ label: "a_very_long_column_name_that_cannot_fit_in_the_list_at_all", suffix: "x", detail: "integer · u" },
                     { label: "<b>bold</b>", suffix: "y", detail: "" }]
        waitForRendering(qe)
        const view = findChild(qe, "_completionView")
        const row0 = view.itemAtIndex(0)
        const row1 = view.itemAtIndex(1)
        compare(row0.height, 28)
        compare(row0.width, 258)
        verify(Qt.colorEqual(row0.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)))
        verify(Qt.colorEqual(row1.color, "transparent"))
        const label0 = findChild(row0, "_completionLabel")
        const detail0 = findChild(row0, "_completionDetail")
        const label1 = findChild(row1, "_completionLabel")
        const detail1 = findChild(row1, "_completionDetail")
        compare(label0.font.family, Theme.fontFamilyMono)
        compare(label0.font.pixelSize, Theme.textSm)
        verify(label0.truncated)
        compare(label0.textFormat, Text.PlainText)
        compare(detail0.font.pixelSize, 10)
        verify(Qt.colorEqual(detail0.color, Theme.textDisabled))
        verify(detail0.visible)
        verify(!detail1.visible)
        compare(label1.textFormat, Text.PlainText)
        compare(detail0.textFormat, Text.PlainText)
        compare(label1.text, "<b>bold</b>")

        // Hover tints a row and leaves the highlight where it is.
        mouseMove(row1, 50, 14)
        tryVerify(() => Qt.colorEqual(row1.color, Theme.surfaceVariant))
        compare(qe._selIdx, 0)
    }

    // A click accepts the clicked row, whichever is highlighted.
    function test_clickAcceptsThatRow() {
        const host = make()
        const qe = host.editor
        typeAt(qe, "SELECT it FROM t", 9)
        qe._items = rows(4)
        qe._selIdx = 0
        waitForRendering(qe)
        const row2 = findChild(qe, "_completionView").itemAtIndex(2)
        mouseClick(row2, 40, 14)
        compare(qe.sql, "SELECT item_2 FROM t")
        compare(qe._popupOpen, false)
        compare(qe.cursorPosition, 13)
    }

    function test_keysWhileOpen_data() {
        return [
            { tag: "Down moves", keys: [Qt.Key_Down], sel: 1 },
            { tag: "Down stops on the last row", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], sel: 2 },
            { tag: "Up stops on the first row", keys: [Qt.Key_Up], sel: 0 },
            { tag: "Down then Up", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Up], sel: 1 },
            { tag: "Tab accepts", keys: [Qt.Key_Down, Qt.Key_Tab], text: "SELECT item_1", closed: true },
            { tag: "Return accepts", keys: [Qt.Key_Return], text: "SELECT item_0", closed: true },
            { tag: "Enter accepts", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Enter], text: "SELECT item_2", closed: true },
            { tag: "Shift+Return accepts", keys: [Qt.Key_Return], mods: Qt.ShiftModifier, text: "SELECT item_0", closed: true },
            { tag: "Escape closes", keys: [Qt.Key_Escape], text: "SELECT it", closed: true }
        ]
    }

    function test_keysWhileOpen(data) {
        const host = make()
        const qe = host.editor
        typeAt(qe, "SELECT it")
        qe._items = rows(3)
        for (let i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i], data.mods || Qt.NoModifier)
        if (data.sel !== undefined) {
            compare(qe._selIdx, data.sel)
            compare(qe._popupOpen, true)
            compare(qe.sql, "SELECT it")
        }
        if (data.text !== undefined)
            compare(qe.sql, data.text)
        if (data.closed)
            compare(qe._popupOpen, false)
    }

    // The list's Escape leaves an open find bar open; the next one closes it.
    function test_escapeClosesTheListNotTheFindBar() {
        const host = make()
        const qe = host.editor
        typeAt(qe, "SELECT it")
        inner(qe).openFind()
        textArea(qe).forceActiveFocus()
        qe._items = rows(2)
        keyClick(Qt.Key_Escape)
        compare(qe._popupOpen, false)
        verify(findChild(qe, "_findBar").visible)
        keyClick(Qt.Key_Escape)
        verify(!findChild(qe, "_findBar").visible)
    }

    // Ctrl+Return stays with the run shortcut while the list is open.
    function test_ctrlReturnIsNotTaken() {
        const host = make()
        const qe = host.editor
        typeAt(qe, "SELECT it")
        qe._items = rows(2)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(host.runs, 1)
        compare(qe._popupOpen, true)
        verify(qe.sql.indexOf("item_") < 0)
    }

    // With the list closed the keys edit as usual.
    function test_keysWhileClosed() {
        const host = make()
        const qe = host.editor
        typeAt(qe, "a")
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Return)
        compare(qe.sql, "a    \n")
    }

    // The list's own colours follow the theme.
    function test_listFrame() {
        const host = make()
        const qe = host.editor
        typeAt(qe, "ab")
        qe._items = rows(2)
        const l = list(qe)
        verify(Qt.colorEqual(l.color, Theme.surface))
        verify(Qt.colorEqual(l.border.color, Theme.border))
        compare(l.border.width, 1)
        compare(l.radius, Theme.radiusSm)
        Theme.dark = !Theme.dark
        verify(Qt.colorEqual(l.color, Theme.surface))
    }
}
