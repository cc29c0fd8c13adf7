import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasCheck

TestCase {
    id: testCase
    name: "QRCode"
    width: 400
    height: 400
    visible: true
    when: windowShown

    property bool _darkBefore: false
    function initTestCase() { _darkBefore = Theme.dark }
    function cleanup() { Theme.dark = _darkBefore }

    Component { id: qrComponent; QRCode {} }
    Component {
        id: underComponent
        Item {
            property alias qr: inner
            width: 200; height: 200
            Rectangle { anchors.fill: parent; color: "#ff0000" }
            QRCode { id: inner; lightColor: Qt.rgba(1, 1, 1, 0) ; darkColor: "#000000"; text: "abc" }
        }
    }

    function make(props) {
        const o = createTemporaryObject(qrComponent, testCase, props || {})
        verify(o !== null)
        return o
    }

    function hex(list) {
        return list.map(b => (b < 16 ? "0" : "") + b.toString(16).toUpperCase()).join(" ")
    }

    function ascii(n) {
        let s = ""
        for (let i = 0; i < n; ++i)
            s += String.fromCharCode(97 + i % 26)
        return s
    }

    function test_abcCodewords() {
        const q = make()
        const probe = {}
        const m = q._makeQR("abc", probe)
        compare(probe.version, 1)
        compare(m.length, 21)
        compare(m[0].length, 21)
        compare(hex(probe.data), "40 36 16 26 30 EC 11 EC 11 EC 11 EC 11 EC 11 EC 11 EC 11")
        compare(hex(probe.ec), "B6 A0 2C 78 BA 19 6A")
    }

    function test_generators_data() {
        return [
            { tag: "7 EC codewords (version 1)", text: "a", gen: [1, 127, 122, 154, 164, 11, 68, 117] },
            { tag: "10 EC codewords (version 2)", text: ascii(20), gen: [1, 216, 194, 159, 111, 199, 94, 95, 113, 157, 193] }
        ]
    }

    function test_generators(data) {
        const probe = {}
        make()._makeQR(data.text, probe)
        compare(probe.generator, data.gen)
    }

    function test_versions_data() {
        return [
            { tag: "16 bytes", text: ascii(16), version: 1 },
            { tag: "17 bytes", text: ascii(17), version: 2 },
            { tag: "31 bytes", text: ascii(31), version: 2 },
            { tag: "32 bytes", text: ascii(32), version: 3 },
            { tag: "52 bytes", text: ascii(52), version: 3 },
            { tag: "53 bytes", text: ascii(53), version: 4 },
            { tag: "77 bytes", text: ascii(77), version: 4 },
            { tag: "78 bytes", text: ascii(78), version: 5 },
            { tag: "105 bytes", text: ascii(105), version: 5 },
            { tag: "106 bytes", text: ascii(106), version: 0 },
            // Eight two-byte characters fill version 1; the ninth does not.
            { tag: "eight e-acute", text: "\u00e9".repeat(8), version: 1 },
            { tag: "nine e-acute", text: "\u00e9".repeat(9), version: 2 },
            { tag: "25 CJK and two letters are 77 bytes", text: "\u6f22".repeat(25) + "ab", version: 4 },
            { tag: "20 emoji are 80 bytes", text: "\ud83d\ude00".repeat(20), version: 5 },
            { tag: "27 emoji are 108 bytes", text: "\ud83d\ude00".repeat(27), version: 0 }
        ]
    }

    function test_versions(data) {
        const probe = {}
        const m = make()._makeQR(data.text, probe)
        if (data.version === 0) {
            compare(m, null)
            return
        }
        compare(probe.version, data.version)
        compare(m.length, 17 + 4 * data.version)
    }

    function test_utf8_data() {
        return [
            { tag: "e-acute", text: "\u00e9", bytes: [0xC3, 0xA9] },
            { tag: "CJK", text: "\u6f22", bytes: [0xE6, 0xBC, 0xA2] },
            { tag: "U+1F600", text: "\ud83d\ude00", bytes: [0xF0, 0x9F, 0x98, 0x80] },
            { tag: "lone high surrogate", text: "a\ud83d", bytes: [0x61, 0xEF, 0xBF, 0xBD] },
            { tag: "lone low surrogate", text: "\ude00b", bytes: [0xEF, 0xBF, 0xBD, 0x62] }
        ]
    }

    function test_utf8(data) {
        const probe = {}
        make()._makeQR(data.text, probe)
        compare(probe.bytes, data.bytes)
    }

    function test_functionPatterns_data() {
        return [
            { tag: "version 1", text: "abc", spare: 0 },
            { tag: "version 2", text: ascii(20), spare: 7 },
            { tag: "version 3", text: ascii(40), spare: 7 },
            { tag: "version 4", text: ascii(70), spare: 7 }
        ]
    }

    function test_functionPatterns(data) {
        const probe = {}
        const m = make()._makeQR(data.text, probe)
        const n = m.length
        const bit = v => v ? "1" : "0"
        let a = ""
        const areaA = [[8, 0], [8, 1], [8, 2], [8, 3], [8, 4], [8, 5], [8, 7], [8, 8],
                       [7, 8], [5, 8], [4, 8], [3, 8], [2, 8], [1, 8], [0, 8]]
        for (const p of areaA)
            a += bit(m[p[0]][p[1]])
        let b = ""
        for (let i = 1; i <= 7; ++i)
            b += bit(m[n - i][8])
        for (let i = 8; i >= 1; --i)
            b += bit(m[8][n - i])
        compare(a, "111011111000100")
        compare(b, "111011111000100")
        verify(m[n - 8][8], "the dark module")
        compare(probe.spare, data.spare)
        // A finder's ring: dark border, light ring, dark centre.
        verify(m[0][0] && m[0][6] && m[6][0] && !m[1][1] && m[2][2] && m[3][3])
        verify(!m[7][7] && !m[7][n - 8], "separators are light")
    }

    function test_drawing() {
        const q = make({ text: "abc", darkColor: "#000000", lightColor: "#ffffff" })
        const counter = CanvasCheck.paintCounter(findChild(q, "_canvas"))
        let img = CanvasCheck.grabAfterPaint(testCase, findChild(q, "_canvas"), counter, 0)
        // Cells of 200 / 29: the top-left finder starts at round(4 * cell) = 28.
        const cell = 200 / 29
        compare(Math.round(4 * cell), 28)
        verify(CanvasCheck.pixel(img, 27, 27).a < 0.1, "quiet zone light")
        verify(CanvasCheck.pixel(img, 28, 28).a > 0.9, "finder corner dark")
        verify(CanvasCheck.pixel(img, 28 + cell * 1.5, 28 + cell * 1.5).a < 0.1, "finder's light ring")
        verify(CanvasCheck.pixel(img, 28 + cell * 3.5, 28 + cell * 3.5).a > 0.9, "finder centre")
        // Module edges are whole pixels: no grey seam inside the 7-wide border.
        for (let x = 28; x < Math.round(11 * cell); ++x) {
            const p = CanvasCheck.pixel(img, x, 29)
            verify(p.a > 0.99, "no seam at x " + x + ": " + CanvasCheck.show(p))
        }
        const before = counter.count
        q.quietZone = 0
        img = CanvasCheck.grabAfterPaint(testCase, findChild(q, "_canvas"), counter, before)
        verify(CanvasCheck.pixel(img, 0, 0).a > 0.9, "without quiet zone the symbol starts at 0")
        verify(CanvasCheck.pixel(img, 199, 0).a > 0.9, "and spans the width")
    }

    function test_negativeQuietZoneCountsAsZero() {
        const q = make({ text: "abc", darkColor: "#000000", lightColor: "#ffffff", quietZone: -3 })
        const c = findChild(q, "_canvas")
        const counter = CanvasCheck.paintCounter(c)
        const img = CanvasCheck.grabAfterPaint(testCase, c, counter, -1)
        verify(CanvasCheck.pixel(img, 1, 1).a > 0.9)
    }

    function test_widthApartFromSize() {
        const q = make({ text: "abc", darkColor: "#000000", lightColor: "#ffffff" })
        q.width = 116
        q.height = 300
        const c = findChild(q, "_canvas")
        const counter = CanvasCheck.paintCounter(c)
        const img = CanvasCheck.grabAfterPaint(testCase, c, counter, -1)
        const cell = 116 / 29
        verify(CanvasCheck.pixel(img, 4 * cell + 1, 4 * cell + 1).a > 0.9, "symbol at the top left")
        for (let y = 120; y < 300; y += 30)
            verify(CanvasCheck.pixel(img, 58, y).a < 0.1, "light below the symbol at " + y)
    }

    function test_blankSquares_data() {
        return [{ tag: "empty text", text: "", note: false }, { tag: "106 bytes", text: ascii(106), note: true }]
    }

    function test_blankSquares(data) {
        const q = make({ text: data.text, darkColor: "#000000", lightColor: "#00ff00" })
        const c = findChild(q, "_canvas")
        const counter = CanvasCheck.paintCounter(c)
        const img = CanvasCheck.grabAfterPaint(testCase, c, counter, -1)
        // The corners: a too-long text's note lies across the middle.
        for (const p of [[1, 1], [1, 198], [198, 1], [198, 198]]) {
            const px = CanvasCheck.pixel(img, p[0], p[1])
            verify(CanvasCheck.near(px, { r: 0, g: 1, b: 0 }), CanvasCheck.show(px))
        }
        // Too long a text is said so, never a silent blank square.
        compare(findChild(q, "_tooLongNote").visible, data.note)
    }

    function test_translucentLightShowsBeneath() {
        const holder = createTemporaryObject(underComponent, testCase)
        const c = findChild(holder.qr, "_canvas")
        const counter = CanvasCheck.paintCounter(c)
        const img = CanvasCheck.grabAfterPaint(testCase, c, counter, -1, holder)
        const px = CanvasCheck.pixel(img, 3, 3)
        verify(CanvasCheck.near(px, { r: 1, g: 0, b: 0 }), "the red beneath: " + CanvasCheck.show(px))
    }

    function test_repaints_data() {
        return [
            { tag: "text", change: q => q.text = "abd" },
            { tag: "darkColor", change: q => q.darkColor = "#123456" },
            { tag: "lightColor", change: q => q.lightColor = "#654321" },
            { tag: "quietZone", change: q => q.quietZone = 2 },
            { tag: "size", change: q => q.size = 150 }
        ]
    }

    // The symbol does not follow the colour mode: readers need dark modules
    // on a light quiet zone, and an inverted symbol fails them.
    function test_darkModeKeepsDarkOnLight() {
        Theme.dark = true
        const q = make({ text: "abc" })
        verify(Qt.colorEqual(q.darkColor, "#000000"))
        verify(Qt.colorEqual(q.lightColor, "#FFFFFF"))
        Theme.dark = false
    }

    function test_repaints(data) {
        const q = make({ text: "abc" })
        tryVerify(() => q._paints > 0)
        const before = q._paints
        data.change(q)
        tryVerify(() => q._paints > before, 5000, "repainted")
    }
}
