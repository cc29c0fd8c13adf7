import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "CodeBlock"
    width: 700
    height: 600
    visible: true
    when: windowShown

    Component {
        id: blockComponent
        Item {
            id: host
            property alias block: block
            width: 700
            height: 600
            CodeBlock {
                id: block
                x: 20
                y: 20
            }
        }
    }

    SignalSpy { id: copySpy; signalName: "copyRequested" }

    FontMetrics { id: monoFm; font.family: Theme.fontFamilyMono; font.pixelSize: Theme.textSm }

    property bool _darkBefore: false

    function init() {
        _darkBefore = Theme.dark
    }

    function cleanup() {
        Theme.dark = _darkBefore
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function make(props) {
        const host = createTemporaryObject(blockComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.block[key] = props[key]
        copySpy.target = host.block
        copySpy.clear()
        waitForRendering(host.block)
        return host.block
    }

    function part(b, name) { return findChild(b, name) }

    function test_palette_data() {
        return [
            { tag: "_bg", fixed: "#1e1e2e", token: "surface" },
            { tag: "_headerBg", fixed: "#181825", token: "panel" },
            { tag: "_border", fixed: "#313244", token: "border" },
            { tag: "_fg", fixed: "#cdd6f4", token: "textPrimary" },
            { tag: "_fgSub", fixed: "#a5adcb", token: "textSecondary" },
            { tag: "_btnBg", fixed: "#24273a", token: "surfaceVariant" },
            { tag: "_btnHover", fixed: "#313244", token: "border" },
            { tag: "_ok", fixed: "#a6e3a1", token: "success" },
            { tag: "_scrollbar", fixed: "#585b70", token: "borderStrong" }
        ]
    }

    function test_palette(data) {
        const b = make({ code: "select 1" })
        verify(Qt.colorEqual(b[data.tag], data.fixed), "fixed " + b[data.tag])
        Theme.dark = !Theme.dark
        verify(Qt.colorEqual(b[data.tag], data.fixed), "fixed whatever the mode")
        b.followTheme = true
        verify(Qt.colorEqual(b[data.tag], Theme[data.token]), "token")
        Theme.dark = !Theme.dark
        verify(Qt.colorEqual(b[data.tag], Theme[data.token]), "a mode flip recolours at once")
    }

    function test_partsPaintWithThePalette() {
        const b = make({ code: "select 1", followTheme: true })
        verify(Qt.colorEqual(part(b, "_frame").color, Theme.surface))
        verify(Qt.colorEqual(part(b, "_header").color, Theme.panel))
        verify(Qt.colorEqual(part(b, "_codeText").color, Theme.textPrimary))
        Theme.dark = !Theme.dark
        verify(Qt.colorEqual(part(b, "_frame").color, Theme.surface))
        verify(Qt.colorEqual(part(b, "_codeText").color, Theme.textPrimary))
        verify(Qt.colorEqual(part(b, "_lang").color, Theme.textSecondary))
    }

    function test_header() {
        const b = make({ code: "x", language: "sql" })
        const header = part(b, "_header")
        compare(header.height, 36)
        const lang = part(b, "_lang")
        compare(lang.text, "SQL")
        compare(lang.font.family, Theme.fontFamilyMono)
        compare(lang.font.pixelSize, 11)
        compare(lang.font.weight, 500)
        verify(Math.abs(lang.x + lang.width / 2 - header.width / 2) <= 0.5, "centred over the full width")
        verify(!part(b, "_dots").visible)
        b.showTrafficLights = true
        b.showCopyButton = false
        verify(part(b, "_dots").visible)
        const colours = []
        for (let i = 0; i < part(b, "_dots").children.length; ++i) {
            const d = part(b, "_dots").children[i]
            if (d.width === 10)
                colours.push(d.color.toString())
        }
        compare(colours, ["#ff5f57", "#febc2e", "#28c840"])
        verify(Math.abs(lang.x + lang.width / 2 - header.width / 2) <= 0.5, "still centred")
    }

    function test_copy() {
        const b = make({ code: "a\tb" })
        const btn = part(b, "_copyBtn")
        compare(btn.width, 64)
        compare(btn.height, 24)
        verify(Qt.colorEqual(btn.color, b._btnBg))
        mouseMove(btn, 10, 10)
        tryVerify(() => Qt.colorEqual(btn.color, b._btnHover), 5000)
        compare(part(b, "_copyLabel").text, "Copy")
        mouseClick(btn, 10, 10)
        compare(copySpy.count, 1)
        compare(copySpy.signalArguments[0][0], "a\tb")
        compare(part(b, "_copyLabel").text, "Copied!")
        compare(part(b, "_copyIcon").name, Icons.check)
        verify(Qt.colorEqual(part(b, "_copyLabel").color, b._ok))
        // The confirmation outlives a hidden button and lasts 2000 ms from
        // the last click.
        const timer = part(b, "_resetTimer")
        compare(timer.interval, 2000)
        wait(300)
        mouseClick(btn, 10, 10)
        compare(copySpy.count, 2, "one signal per click")
        verify(timer.running, "restarted")
        b.showCopyButton = false
        tryCompare(part(b, "_copyLabel"), "text", "Copy", 5000)
        compare(part(b, "_copyIcon").name, Icons.copy)
    }

    function test_lineNumbers_data() {
        return [
            { tag: "empty", code: "", count: 1 },
            { tag: "one line", code: "select 1", count: 1 },
            { tag: "trailing line feed", code: "a\nb\n", count: 3 },
            { tag: "carriage returns separate nothing", code: "a\r\nb\rc", count: 2 },
            { tag: "markup", code: "<b>a</b>\n<img src='x'>", count: 2 }
        ]
    }

    function test_lineNumbers(data) {
        const b = make({ code: data.code, showLineNumbers: true })
        compare(b._lineCount, data.count)
        const numbers = part(b, "_numbers")
        compare(numbers.width, 28)
        compare(numbers.lineCount, data.count)
        compare(numbers.text.split("\n")[data.count - 1], String(data.count))
        const code = part(b, "_codeText")
        compare(code.textFormat, Text.PlainText)
        compare(code.text, data.code)
        compare(code.font.pixelSize, 13)
        compare(code.lineHeight, 1.6)
        compare(code.lineHeightMode, Text.ProportionalHeight)
        const row = part(b, "_codeRow")
        compare(row.x, 16)
        compare(row.y, 16)
    }

    function test_sizes() {
        const b = make({ code: "a\nb\nc" })
        const R = part(b, "_codeRow").implicitHeight
        compare(b.implicitWidth, 400)
        compare(b.implicitHeight, 36 + R + 64)
        b.maxHeight = 30
        compare(b.implicitHeight, 30)
    }

    function test_scrollBars() {
        const lines = []
        for (let i = 0; i < 60; ++i)
            lines.push("select " + i)
        const b = make({ code: lines.join("\n") + "\n" + "x".repeat(200), maxHeight: 200 })
        b.width = 400
        compare(b.implicitHeight, 200)
        tryCompare(part(b, "_vBar"), "policy", 0)
        tryCompare(part(b, "_hBar"), "policy", 0)
        b.wrapText = true
        tryCompare(part(b, "_hBar"), "policy", 1)
        const scroll = part(b, "_scroll")
        compare(part(b, "_codeText").width, scroll.width - 32)
        b.showLineNumbers = true
        compare(part(b, "_codeText").width, scroll.width - 32 - 44)
        b.wrapText = false
        b.code = "short"
        tryCompare(part(b, "_hBar"), "policy", 1)
        tryCompare(part(b, "_vBar"), "policy", 1)
    }

    // A large code is shown in pieces, and only those in view are made; put
    // back together they are the code (unwrapped, a line past 10,000
    // characters shows its start and "\u2026").
    function test_largeCodeInPieces_data() {
        return [{ tag: "unwrapped", wrap: false }, { tag: "wrapped", wrap: true }]
    }

    function test_largeCodeInPieces(data) {
        const lines = []
        for (let i = 0; i < 3000; ++i)
            lines.push("select " + i + " from t where x = 'abc'")
        lines[1500] = "y".repeat(12000)
        const code = lines.join("\n") + "\n"
        const b = make({ code: code, wrapText: data.wrap, showLineNumbers: true, maxHeight: 300 })
        verify(b._pieced)
        compare(b._lineCount, 3002 - 1)
        compare(b.implicitHeight, 300)
        verify(!part(b, "_scroll").visible)
        const view = part(b, "_pieceView")
        verify(view.visible)
        const pieces = b._cut.pieces
        compare(view.count, pieces.length)
        verify(view.contentItem.children.length < 12, "only the pieces in view: " + view.contentItem.children.length)
        let joined = ""
        for (let i = 0; i < pieces.length; ++i) {
            const p = pieces[i]
            if (i > 0 && p.line >= 0)
                joined += "\n"
            joined += code.substring(p.from, p.to)
            verify(p.to - p.from <= 10000)
        }
        const cutLine = pieces.filter(p => p.line === 1500)
        compare(cutLine.length, 1)
        compare(cutLine[0].cut, !data.wrap)
        const shown = data.wrap ? lines : lines.map((l, n) => n === 1500 ? l.substring(0, 10000) : l)
        compare(joined, shown.join("\n") + "\n")
        // The first piece numbers its lines from 1.
        const first = view.itemAtIndex(0)
        verify(first)
        compare(first.children[0].text.split("\n")[0], "1")
        compare(first.children[1].text, code.substring(pieces[0].from, pieces[0].to))
        // The copy button hands over the whole code.
        mouseClick(part(b, "_copyBtn"), 10, 10)
        compare(copySpy.signalArguments[0][0], code)
        // A short code goes back to the one text.
        b.code = "select 1"
        verify(!b._pieced)
        verify(part(b, "_scroll").visible)
        compare(part(b, "_codeText").text, "select 1")
    }

    // Wrapped pieces are made only once the view has a width: laid out at no
    // width, each piece would break after every character (seconds for a
    // megabyte). With the width they show their lines unbroken.
    function test_wrappedPiecesWaitForWidth() {
        const lines = []
        for (let i = 0; i < 3000; ++i)
            lines.push("select " + i + " from t where x = 'abc'")
        const b = make({ width: 0, wrapText: true, code: lines.join("\n") })
        verify(b._pieced)
        const view = part(b, "_pieceView")
        compare(view.count, 0)
        b.width = 600
        tryCompare(view, "count", b._cut.pieces.length)
        tryVerify(() => view.itemAtIndex(0) !== null)
        const first = view.itemAtIndex(0)
        compare(first.children[1].lineCount, b._cut.pieces[0].count)
    }
}
