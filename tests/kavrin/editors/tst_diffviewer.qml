import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "DiffViewer"
    width: 700
    height: 500
    visible: true
    when: windowShown

    Component {
        id: viewerComponent
        DiffViewer { }
    }

    function make(props) {
        const v = createTemporaryObject(viewerComponent, testCase, props || {})
        verify(v !== null)
        return v
    }

    function rows(v) {
        return v._lines.map(r => r.type + ":" + r.text)
    }
    function nums(v) {
        return v._lineNums.map(n => (n.a === null ? "-" : n.a) + "," + (n.b === null ? "-" : n.b))
    }
    // The row delegates in the list, by index.
    function delegates(v) {
        const list = findChild(v, "_list")
        const out = []
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const d = list.contentItem.children[i]
            if (d.objectName === "_rq1")
                out[d.index] = d
        }
        return out
    }

    function test_split_data() {
        return [
            { tag: "empty has no lines", text: "", lines: [] },
            { tag: "a trailing line feed adds an empty line", text: "a\n", lines: ["a", ""] },
            { tag: "one line feed is two empty lines", text: "\n", lines: ["", ""] },
            { tag: "a carriage return stays in its line", text: "a\r\nb", lines: ["a\r", "b"] }
        ]
    }
    function test_split(data) {
        const v = make()
        compare(v._split(data.text), data.lines)
    }

    function test_diff_data() {
        return [
            { tag: "both empty", a: "", b: "", rows: [], nums: [] },
            { tag: "empty vs p,q", a: "", b: "p\nq", rows: ["add:p", "add:q"], nums: ["-,1", "-,2"] },
            { tag: "p,q vs empty", a: "p\nq", b: "", rows: ["remove:p", "remove:q"], nums: ["1,-", "2,-"] },
            { tag: "a\\n vs a", a: "a\n", b: "a", rows: ["context:a", "remove:"], nums: ["1,1", "2,-"] },
            { tag: "x,y vs x,z", a: "x\ny", b: "x\nz", rows: ["context:x", "remove:y", "add:z"], nums: ["1,1", "2,-", "-,2"], dividers: [] },
            { tag: "a,b,c vs a,B,C,c", a: "a\nb\nc", b: "a\nB\nC\nc",
              rows: ["context:a", "remove:b", "add:B", "add:C", "context:c"], nums: ["1,1", "2,-", "-,2", "-,3", "3,4"], dividers: [4] },
            { tag: "ties go to the addition", a: "1\n2\n3", b: "3\n2\n1",
              rows: ["remove:1", "remove:2", "context:3", "add:2", "add:1"], nums: ["1,-", "2,-", "3,1", "-,2", "-,3"], dividers: [2] },
            { tag: "a,b vs b,a", a: "a\nb", b: "b\na", rows: ["remove:a", "context:b", "add:a"], nums: ["1,-", "2,1", "-,2"], dividers: [1] },
            { tag: "case counts", a: "A", b: "a", rows: ["remove:A", "add:a"], nums: ["1,-", "-,1"] },
            { tag: "trailing space counts", a: "a ", b: "a", rows: ["remove:a ", "add:a"], nums: ["1,-", "-,1"] },
            { tag: "tab counts", a: "\ta", b: "a", rows: ["remove:\ta", "add:a"], nums: ["1,-", "-,1"] },
            { tag: "carriage return counts", a: "a\r\nb", b: "a\nb", rows: ["remove:a\r", "add:a", "context:b"], nums: ["1,-", "-,1", "2,2"], dividers: [2] }
        ]
    }
    function test_diff(data) {
        const v = make({ original: data.a, modified: data.b })
        compare(rows(v), data.rows)
        compare(nums(v), data.nums)
        if (data.dividers !== undefined) {
            const list = findChild(v, "_list")
            tryCompare(list, "count", data.rows.length)
            waitForRendering(v)
            const ds = delegates(v)
            const shown = []
            for (let i = 0; i < ds.length; ++i)
                if (findChild(ds[i], "_divider").visible)
                    shown.push(i)
            compare(shown, data.dividers)
        }
    }

    function test_lookups_data() {
        return [
            { tag: "add", type: "add", tint: Qt.rgba(Theme.success.r, Theme.success.g, Theme.success.b, 0.12),
              text: Theme.successText, mark: "+" },
            { tag: "remove", type: "remove", tint: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.12),
              text: Theme.errorText, mark: "-" },
            { tag: "context", type: "context", tint: "transparent", text: Theme.textPrimary, mark: " " },
            { tag: "another word", type: "moved", tint: "transparent", text: Theme.textPrimary, mark: " " },
            { tag: "capitalised Add", type: "Add", tint: "transparent", text: Theme.textPrimary, mark: " " }
        ]
    }
    function test_lookups(data) {
        const v = make({ lines: [{ type: data.type, text: "t" }] })
        verify(Qt.colorEqual(v._lineColor(data.type), data.tint))
        verify(Qt.colorEqual(v._lineTextColor(data.type), data.text))
        compare(v._prefix(data.type), data.mark)
        // What the row draws follows the same look-ups.
        const list = findChild(v, "_list")
        tryCompare(list, "count", 1)
        waitForRendering(v)
        const d = delegates(v)[0]
        verify(Qt.colorEqual(d.color, data.tint))
        compare(findChild(d, "_mark").text, data.mark)
        verify(Qt.colorEqual(findChild(d, "_lineText").color, data.text))
    }

    function test_otherTypeNumberedOnTheNewSide() {
        const v = make({ lines: [{ type: "context", text: "a" }, { type: "moved", text: "m" }, { type: "context", text: "c" }] })
        compare(nums(v), ["1,1", "-,2", "2,3"])
        tryCompare(findChild(v, "_list"), "count", 3)
        waitForRendering(v)
        const ds = delegates(v)
        verify(!findChild(ds[1], "_divider").visible, "an unknown type never carries the divider")
        verify(findChild(ds[2], "_divider").visible, "the context row after it does")
    }

    function test_linesReplaceTheTexts() {
        const v = make({ original: "a", modified: "b" })
        compare(rows(v), ["remove:a", "add:b"])
        v.lines = []
        compare(v._lines.length, 0, "an empty list is set")
        compare(findChild(v, "_list").count, 0)
        v.lines = [{ type: "add", text: "x" }]
        compare(rows(v), ["add:x"])
        v.lines = null
        compare(rows(v), ["remove:a", "add:b"], "null restores the diff")
        v.lines = 0
        compare(rows(v), ["remove:a", "add:b"], "a falsy value counts as not set")
    }

    function test_nullElementReadsAsEmptyRow() {
        const v = make({ lines: [null, { type: "add", text: "x" }] })
        compare(nums(v), ["-,1", "-,2"])
        tryCompare(findChild(v, "_list"), "count", 2)
        waitForRendering(v)
        const d = delegates(v)[0]
        compare(findChild(d, "_lineText").text, "")
        compare(findChild(d, "_mark").text, " ")
    }

    function test_numberColumns_data() {
        return [
            { tag: "unified", mode: "unified", show: true, b: false, markX: 12 + 32 + 8 + 8 },
            { tag: "split", mode: "split", show: true, b: true, markX: 12 + 32 + 8 + 32 + 8 },
            { tag: "capitalised Split is unified", mode: "Split", show: true, b: false, markX: 12 + 32 + 8 + 8 },
            { tag: "no numbers", mode: "split", show: false, b: false, markX: 12 }
        ]
    }
    function test_numberColumns(data) {
        const v = make({ mode: data.mode, showLineNumbers: data.show, original: "", modified: "p\nq" })
        tryCompare(findChild(v, "_list"), "count", 2)
        waitForRendering(v)
        const d = delegates(v)[1]
        const a = findChild(d, "_numA")
        const b = findChild(d, "_numB")
        compare(a.visible, data.show)
        compare(b.visible, data.b)
        compare(a.width, 32)
        compare(a.text, "", "an addition has no old number")
        compare(b.text, "2")
        const mark = findChild(d, "_mark")
        compare(mark.mapToItem(d, 0, 0).x, data.markX)
    }

    function test_rowWidthAndFont() {
        const wide = "x".repeat(300)
        const v = make({ original: "", modified: "s\n" + wide, fontSize: 13.7, width: 500, height: 360 })
        tryCompare(findChild(v, "_list"), "count", 2)
        waitForRendering(v)
        const ds = delegates(v)
        const list = findChild(v, "_list")
        compare(ds[0].width, list.width, "a short row is as wide as the list")
        const row = findChild(ds[1], "_lineRow")
        verify(row.implicitWidth + 2 * Theme.sp3 > list.width)
        compare(ds[1].width, row.implicitWidth + 2 * Theme.sp3)
        // The wide row is reachable: the list scrolls sideways to its end.
        compare(list.contentWidth, ds[1].width)
        list.contentX = list.contentWidth - list.width
        compare(list.contentX, ds[1].width - list.width)
        v.modified = "short"
        tryCompare(list, "contentWidth", list.width)
        const t = findChild(ds[1], "_lineText")
        compare(t.font.pixelSize, 13, "13.7 draws at 13")
        compare(ds[1].height, t.implicitHeight + 4)
        compare(t.textFormat, Text.PlainText)
    }

    function test_implicitSize() {
        const v = make()
        compare(v.implicitWidth, 500)
        compare(v.implicitHeight, 360)
        const list = findChild(v, "_list")
        compare(list.boundsBehavior, Flickable.StopAtBounds)
    }
}
