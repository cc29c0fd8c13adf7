import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CodeEditorGutter"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: editorComponent
        CodeEditor {
            width: 520
            height: 320
        }
    }

    function make(props) {
        const ed = createTemporaryObject(editorComponent, testCase, props || {})
        verify(ed !== null)
        waitForRendering(ed)
        return ed
    }

    function lines(n) {
        const out = []
        for (let i = 1; i <= n; ++i)
            out.push("line " + i)
        return out.join("\n")
    }

    function edit(ed) { return findChild(ed, "_edit") }
    function flick(ed) { return findChild(ed, "_codeFlick") }
    function gutter(ed) { return findChild(ed, "_gutter") }

    // The gutter's live rows, and the one that shows a line (1-based).
    function liveRows(ed) {
        const pool = findChild(ed, "_gutterPool")
        const out = []
        for (let i = 0; i < pool.count; ++i)
            out.push(pool.itemAt(i))
        return out
    }

    function rowFor(ed, line) {
        for (const row of liveRows(ed)) {
            if (row.lineIndex === line - 1 && row.visible)
                return row
        }
        return null
    }

    function part(row, name) {
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].objectName === name)
                return row.children[i]
        }
        return null
    }

    // The top of a text line in the editor's coordinates.
    function lineTop(ed, line) {
        const e = edit(ed)
        let pos = 0
        for (let i = 1; i < line; ++i)
            pos = ed.code.indexOf("\n", pos) + 1
        const r = e.positionToRectangle(pos)
        return e.mapToItem(ed, 0, r.y).y
    }

    function numberTop(ed, line) {
        const row = rowFor(ed, line)
        verify(row !== null, "a row for line " + line)
        const number = part(row, "_dNumber")
        return number.mapToItem(ed, 0, 0).y
    }

    function test_widths_data() {
        return [
            { tag: "numbers only", numbers: true, marks: [], width: 48 },
            { tag: "marks and numbers", numbers: true, marks: [{ line: 1, icon: Icons.check }], width: 68 },
            { tag: "marks only", numbers: false, marks: [{ line: 1, icon: Icons.check }], width: 20 },
            { tag: "nothing", numbers: false, marks: [], width: 0 }
        ]
    }

    function test_widths(data) {
        const ed = make({ code: "a\nb", lineNumbers: data.numbers, lineDecorations: data.marks })
        compare(ed._gutterW, data.width)
        compare(gutter(ed).visible, data.width > 0)
        if (data.width > 0)
            compare(gutter(ed).width, data.width)
        compare(flick(ed).width, 520 - data.width)
        compare(flick(ed).mapToItem(ed, 0, 0).x, data.width)
        verify(Qt.colorEqual(gutter(ed).color, Theme.panel))
    }

    function test_emptyingTheMarksNarrowsTheGutter() {
        const ed = make({ code: "a", lineDecorations: [{ line: 1, icon: Icons.check }] })
        compare(flick(ed).width, 520 - 68)
        ed.lineDecorations = []
        compare(ed._gutterW, 48)
        compare(flick(ed).width, 520 - 48)
    }

    function test_placement() {
        const ed = make({ code: lines(5), lineDecorations: [{ line: 2, icon: Icons.check, color: Theme.success }] })
        const row = rowFor(ed, 2)
        const mark = part(row, "_dIcon")
        verify(mark.visible)
        compare(mark.x, 3)
        compare(mark.size, 13)
        compare(mark.name, Icons.check)
        verify(Qt.colorEqual(mark.color, Theme.success))
        let number = part(row, "_dNumber")
        compare(number.text, "2")
        compare(number.width, 44)
        compare(number.x + number.width, 68 - 8)
        compare(number.horizontalAlignment, Text.AlignRight)
        verify(Qt.colorEqual(number.color, Theme.textDisabled))
        compare(number.font.family, Theme.fontFamilyMono)
        compare(number.font.pixelSize, Theme.textSm)
        compare(number.font.weight, Font.Normal)
        ed.fontFamily = Theme.fontFamily
        ed.fontSize = 17
        ed.fontWeight = Font.Bold
        waitForRendering(ed)
        number = part(rowFor(ed, 2), "_dNumber")
        compare(number.font.family, Theme.fontFamily)
        compare(number.font.pixelSize, 17)
        compare(number.font.weight, Font.Normal, "the numbers keep the normal weight")
        // Within 48 px the number box runs from -4 to 40.
        ed.lineDecorations = []
        compare(part(rowFor(ed, 2), "_dNumber").x, -4)
    }

    function test_rowsStayBesideTheirLines() {
        const ed = make({ code: lines(40) })
        for (const size of [13, 19, 9]) {
            ed.fontSize = size
            waitForRendering(ed)
            const rowHeight = ed.cursorRectangle.height
            verify(rowHeight > 0)
            compare(rowFor(ed, 1).height, rowHeight)
            for (const line of [1, 7, 12])
                compare(numberTop(ed, line), lineTop(ed, line), "size " + size + ", line " + line)
        }
    }

    function test_decorationMap_data() {
        const spin = Icons.arrowClockwise
        return [
            { tag: "the last entry for a line wins", marks: [{ line: 3, icon: spin, spin: true }, { line: 3, icon: Icons.check }],
              line: 3, still: Icons.check },
            { tag: "line as text", marks: [{ line: "3", icon: Icons.check }], line: 3, still: Icons.check },
            { tag: "spin true turns", marks: [{ line: 2, icon: spin, spin: true }], line: 2, turning: spin },
            { tag: "spin 1 stays still", marks: [{ line: 2, icon: spin, spin: 1 }], line: 2, still: spin },
            { tag: "spin 'true' stays still", marks: [{ line: 2, icon: spin, spin: "true" }], line: 2, still: spin },
            { tag: "no colour", marks: [{ line: 1, icon: Icons.x }], line: 1, still: Icons.x, color: "textDisabled" },
            { tag: "empty colour", marks: [{ line: 1, icon: Icons.x, color: "" }], line: 1, still: Icons.x, color: "textDisabled" },
            { tag: "no icon keeps the slot", marks: [{ line: 1 }], line: 1, still: "" },
            { tag: "line 0 shows nothing", marks: [{ line: 0, icon: Icons.x }], line: 1 },
            { tag: "past the last line shows nothing", marks: [{ line: 6, icon: Icons.x }], line: 5 },
            { tag: "no line shows nothing", marks: [{ icon: Icons.x }], line: 1 }
        ]
    }

    function test_decorationMap(data) {
        const ed = make({ code: lines(5), lineDecorations: data.marks })
        compare(ed._gutterW, 68, "any entry widens the gutter")
        const shownLines = []
        for (let line = 1; line <= 5; ++line) {
            const row = rowFor(ed, line)
            if (part(row, "_dIcon").visible || part(row, "_dSpin").visible)
                shownLines.push(line)
        }
        const marked = data.still !== undefined || data.turning !== undefined
        compare(JSON.stringify(shownLines), JSON.stringify(marked ? [data.line] : []))
        if (!marked)
            return
        const row = rowFor(ed, data.line)
        const still = part(row, "_dIcon")
        const turning = part(row, "_dSpin")
        compare(still.visible, data.still !== undefined)
        compare(turning.visible, data.turning !== undefined)
        const shown = still.visible ? still : turning
        compare(shown.name, data.still !== undefined ? data.still : data.turning)
        if (data.color)
            verify(Qt.colorEqual(shown.color, Theme[data.color]))
    }

    function test_emptyTextHasOneNumber() {
        const ed = make({ code: "" })
        const shown = liveRows(ed).filter((r) => r.visible)
        compare(shown.length, 1)
        compare(part(shown[0], "_dNumber").text, "1")
    }

    function test_turningMark() {
        const ed = make({ code: lines(5), lineDecorations: [{ line: 2, icon: Icons.arrowClockwise, color: Theme.primary, spin: true }] })
        const row = rowFor(ed, 2)
        const turning = part(row, "_dSpin")
        const still = part(row, "_dIcon")
        verify(turning !== still, "two items")
        const animator = findChild(turning, "_dSpinAnimator")
        verify(animator.running)
        compare(animator.from, 0)
        compare(animator.to, 360)
        compare(animator.duration, 800)
        wait(1000)
        verify(animator.running, "it goes on past one turn")
        // Hidden with the editor: it stops, and starts again from 0.
        ed.visible = false
        verify(!animator.running)
        ed.visible = true
        verify(animator.running)
        // The check mark that replaces it shows upright.
        ed.lineDecorations = [{ line: 2, icon: Icons.check, color: Theme.success }]
        verify(!turning.visible)
        verify(!animator.running)
        verify(still.visible)
        compare(still.name, Icons.check)
        compare(still.rotation, 0)
        wait(100)
        compare(still.rotation, 0)
    }

    function test_numbersFollowTheViewport() {
        const ed = make({ code: lines(300) })
        const f = flick(ed)
        const g = findChild(ed, "_gutterFlick")
        f.contentY = 437
        compare(g.contentY, 437)
        for (const line of [30, 35, 40])
            compare(numberTop(ed, line), lineTop(ed, line), "line " + line)
        // A wheel over the gutter moves nothing.
        mouseWheel(gutter(ed), 20, 100, 0, -480)
        wait(100)
        compare(f.contentY, 437)
        compare(g.contentY, 437)
        // Over the text it scrolls, and the gutter goes along.
        mouseWheel(f, 100, 100, 0, -240)
        tryVerify(() => f.contentY > 437, 5000)
        compare(g.contentY, f.contentY)
    }

    // Only the rows in view and a few more exist; what shows is one number
    // per line, at the same height, with marks by line.
    function test_virtualised() {
        const text = lines(20000)
        const ed = make({ code: text, lineDecorations: [{ line: 10003, icon: Icons.x, color: Theme.error }] })
        const f = flick(ed)
        const rowsInView = Math.ceil(f.height / ed.cursorRectangle.height)
        verify(liveRows(ed).length <= rowsInView + 12, "live rows: " + liveRows(ed).length)
        f.contentY = lineTop(ed, 10000) - lineTop(ed, 1)
        waitForRendering(ed)
        verify(liveRows(ed).length <= rowsInView + 12)
        const numbers = []
        for (const row of liveRows(ed)) {
            if (row.visible) {
                compare(row.height, ed.cursorRectangle.height)
                numbers.push(Number(part(row, "_dNumber").text))
            }
        }
        numbers.sort((a, b) => a - b)
        for (let i = 1; i < numbers.length; ++i)
            compare(numbers[i], numbers[0] + i, "one number per line")
        verify(numbers.indexOf(10000) >= 0 && numbers.indexOf(10010) >= 0)
        for (const line of [10000, 10005])
            compare(numberTop(ed, line), lineTop(ed, line))
        verify(part(rowFor(ed, 10003), "_dIcon").visible)
        verify(!part(rowFor(ed, 10002), "_dIcon").visible)
        // A line break anywhere leaves the rows in view showing what they did.
        const e = edit(ed)
        e.cursorPosition = text.indexOf("line 10005")
        const contentY = f.contentY
        const row = rowFor(ed, 10001)
        e.insert(0, "\n")
        compare(f.contentY, contentY)
        compare(rowFor(ed, 10001), row)
        compare(part(row, "_dNumber").text, "10001")
    }

    // The line spacing applies to every line, old and new, and the gutter
    // follows it.
    function test_lineHeight() {
        const ed = make({ code: lines(30), lineDecorations: [{ line: 10, icon: Icons.check }] })
        const at1 = lineTop(ed, 10)
        compare(numberTop(ed, 10), at1)
        ed.lineHeight = 1.6
        waitForRendering(ed)
        const at16 = lineTop(ed, 10)
        verify(at16 > at1 + 5 * 9 * 0.5, at16 + " against " + at1)
        compare(numberTop(ed, 10), at16)
        const mark = part(rowFor(ed, 10), "_dIcon")
        const line10 = lineTop(ed, 10)
        const box = ed.cursorRectangle.height
        compare(mark.mapToItem(ed, 0, 0).y + mark.height / 2, line10 + box / 2)
        const pitch = lineTop(ed, 11) - lineTop(ed, 10)
        compare(rowFor(ed, 10).height, pitch)

        // New lines, a host's new text and pasted lines keep it.
        const e = edit(ed)
        e.forceActiveFocus()
        e.cursorPosition = 0
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Return)
        compare(lineTop(ed, 3) - lineTop(ed, 2), pitch)
        KavrinClipboard.setText("a\nb\nc\n")
        keySequence("Ctrl+V")
        compare(lineTop(ed, 5) - lineTop(ed, 4), pitch)
        verify(e.canUndo)
        ed.code = lines(12)
        compare(lineTop(ed, 12) - lineTop(ed, 11), pitch)
        verify(!e.canUndo, "a new text leaves nothing to undo")
        compare(numberTop(ed, 12), lineTop(ed, 12))

        // The current-line tint spans the line's pitch.
        ed.highlightCurrentLine = true
        e.forceActiveFocus()
        compare(findChild(ed, "_currentLine").height, pitch)

        // Back to the font's own spacing.
        ed.lineHeight = 1.0
        waitForRendering(ed)
        compare(lineTop(ed, 12) - lineTop(ed, 11), ed.cursorRectangle.height)
        compare(numberTop(ed, 12), lineTop(ed, 12))
    }
}
