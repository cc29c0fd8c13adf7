import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Timeline"
    width: 400
    height: 600
    visible: true
    when: windowShown

    Component {
        id: tlComponent
        Timeline { width: 320 }
    }

    function make(model, props) {
        const p = props || {}
        p.model = model
        const t = createTemporaryObject(tlComponent, testCase, p)
        verify(t !== null)
        return t
    }

    function part(t, i, name) {
        const c = findChild(findChild(t, "_row" + i), name)
        verify(c !== null, name + " of row " + i)
        return c
    }

    function test_colourWords_data() {
        return [
            { tag: "primary", word: "primary", expect: "primary" },
            { tag: "success", word: "success", expect: "success" },
            { tag: "warning", word: "warning", expect: "warning" },
            { tag: "error", word: "error", expect: "error" },
            { tag: "info", word: "info", expect: "info" },
            { tag: "hex", word: "#123456", hex: "#123456" },
            { tag: "capital", word: "Success", expect: "primary" },
            { tag: "other word", word: "urgent", expect: "primary" },
            { tag: "name without hash", word: "red", expect: "primary" },
            { tag: "missing", word: undefined, expect: "primary" },
            { tag: "empty", word: "", expect: "primary" },
            { tag: "bad hex", word: "#zz", expect: "primary" }
        ]
    }

    function test_colourWords(data) {
        const t = make([ { title: "t", color: data.word } ])
        const want = data.hex ? data.hex : Theme[data.expect]
        verify(Qt.colorEqual(part(t, 0, "_ring").border.color, want))
        verify(Qt.colorEqual(part(t, 0, "_disc").color, want))
        verify(Qt.colorEqual(part(t, 0, "_glyph").color, want))
        compare(part(t, 0, "_disc").opacity, 0.15)
        verify(Qt.colorEqual(part(t, 0, "_connector").color, Theme.border))
    }

    function test_icons_data() {
        return [
            { tag: "missing", item: {}, name: "\ue19a" },
            { tag: "null", item: { icon: null }, name: "\ue19a" },
            { tag: "empty", item: { icon: "" }, name: "" },
            { tag: "given", item: { icon: "\ue136" }, name: "\ue136" }
        ]
    }

    function test_icons(data) {
        const t = make([ data.item ])
        compare(part(t, 0, "_glyph").name, data.name)
        compare(Icons.clock, "\ue19a")
    }

    function test_geometry_data() {
        return [
            { tag: "default", dot: 32, line: 2, margin: 4.75, cx: 15 },
            { tag: "dot 40", dot: 40, line: 2, margin: 8.75, cx: 19 },
            { tag: "dot 64", dot: 64, line: 2, margin: 20.75, cx: 31 },
            { tag: "line 4", dot: 32, line: 4, margin: 4.75, cx: 14 }
        ]
    }

    function test_geometry(data) {
        const t = make([ { title: "a", time: "now" }, { title: "b" }, { title: "c" } ], { dotSize: data.dot, lineWidth: data.line })
        compare(t.implicitWidth, 320)
        const text = part(t, 0, "_textColumn")
        compare(text.y, data.margin)
        compare(part(t, 0, "_markerColumn").width, data.dot)
        compare(part(t, 0, "_glyph").size, data.dot * 0.5)
        compare(part(t, 0, "_ring").border.width, data.line)
        const c = part(t, 0, "_connector")
        compare(c.x, data.cx)
        compare(c.width, data.line)
        compare(c.y, data.dot)
        for (let i = 0; i < 3; ++i) {
            compare(part(t, i, "_connector").visible, i < 2)
            compare(part(t, i, "_spacer").visible, i < 2)
            const row = findChild(t, "_row" + i)
            verify(row.height >= part(t, i, "_textColumn").implicitHeight + data.margin)
        }
        let sum = 0
        for (let j = 0; j < 3; ++j)
            sum += findChild(t, "_row" + j).height
        compare(t.implicitHeight, sum)
        compare(make([]).implicitHeight, 0)
    }

    function test_texts() {
        const longText = "A longText description that wraps over several lines within the narrow text column of the timeline row here"
        const t = make([ { title: "Deploy", time: "2 min ago", description: longText }, { title: "Next", time: "" } ])
        const title = part(t, 0, "_title")
        compare(title.font.pixelSize, 13)
        compare(title.font.weight, Theme.weightSemibold)
        const time = part(t, 0, "_time")
        verify(time.visible)
        verify(Qt.colorEqual(time.color, Theme.textDisabled))
        compare(time.font.pixelSize, 11)
        compare(time.mapToItem(findChild(t, "_row0"), time.width, 0).x, 320)
        verify(!part(t, 1, "_time").visible)
        const d = part(t, 0, "_description")
        verify(d.lineCount > 1)
        const shortRow = make([ { title: "Deploy", description: "short" }, { title: "Next" } ])
        waitForRendering(shortRow)
        verify(findChild(t, "_row0").height > findChild(shortRow, "_row0").height)
        verify(part(t, 0, "_connector").height > part(shortRow, 0, "_connector").height)
        // The connector reaches the row's bottom edge.
        const c = part(t, 0, "_connector")
        compare(c.y + c.height, findChild(t, "_row0").height)
    }

    function test_localImageMarkupLoadsNothing() {
        failOnWarning(/Cannot open/)
        const markup = "<img src=\"file:///nonexistent/x.png\">"
        const t = make([ { title: markup, time: markup, description: markup } ])
        waitForRendering(t)
        compare(part(t, 0, "_title").text, markup)
        compare(part(t, 0, "_description").textFormat, Text.PlainText)
    }
}
