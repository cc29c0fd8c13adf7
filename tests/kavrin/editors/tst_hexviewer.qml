import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "HexViewer"
    width: 700
    height: 400
    visible: true
    when: windowShown

    Component {
        id: viewerComponent
        HexViewer { width: 640; height: 340 }
    }

    SignalSpy { id: selectedSpy; signalName: "byteSelected" }

    function make(props) {
        const v = createTemporaryObject(viewerComponent, testCase, props || {})
        verify(v !== null)
        selectedSpy.target = v
        selectedSpy.clear()
        // The rows and cells are placed by positioners, at polish.
        waitForRendering(v)
        return v
    }
    function bytes(n, start) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push(((start || 0) + i) & 0xff)
        return out
    }
    function tint() { return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_texts_data() {
        return [
            { tag: "0", n: 0, hex: "00" },
            { tag: "0x0a", n: 10, hex: "0A" },
            { tag: "0xff", n: 255, hex: "FF" },
            { tag: "256 whole", n: 256, hex: "100" },
            { tag: "0x1abc", n: 0x1abc, hex: "1ABC" }
        ]
    }
    function test_texts(data) {
        const v = make()
        compare(v._toHex2(data.n), data.hex)
    }

    function test_addresses_data() {
        return [
            { tag: "16 columns", columns: 16, row: 1, addr: "000010" },
            { tag: "8 columns", columns: 8, row: 1, addr: "000008" },
            { tag: "8 columns, row 2", columns: 8, row: 2, addr: "000010" },
            { tag: "row 0", columns: 16, row: 0, addr: "000000" },
            { tag: "seven digits", columns: 16, row: 0x100000, addr: "1000000" }
        ]
    }
    function test_addresses(data) {
        const v = make({ columns: data.columns })
        compare(v._address(data.row), data.addr)
    }

    function test_valueClasses_data() {
        return [
            { tag: "0", v: 0, hex: "textDisabled", ch: "\u00b7", chColor: "textDisabled" },
            { tag: "0x01", v: 1, hex: "warningText", ch: "\u00b7", chColor: "textDisabled" },
            { tag: "0x1f", v: 0x1f, hex: "warningText", ch: "\u00b7", chColor: "textDisabled" },
            { tag: "0x20", v: 0x20, hex: "textPrimary", ch: " ", chColor: "textPrimary" },
            { tag: "0x41", v: 0x41, hex: "textPrimary", ch: "A", chColor: "textPrimary" },
            { tag: "0x7e", v: 0x7e, hex: "textPrimary", ch: "~", chColor: "textPrimary" },
            { tag: "0x7f", v: 0x7f, hex: "warningText", ch: "\u00b7", chColor: "textDisabled" },
            { tag: "0xff", v: 0xff, hex: "warningText", ch: "\u00b7", chColor: "textDisabled" },
            { tag: "300", v: 300, hex: "warningText", ch: "\u00b7", chColor: "textDisabled", text: "12C" },
            // Selected: the cell's text turns primary only when printable;
            // its character always.
            { tag: "selected 0", v: 0, sel: true, hex: "textDisabled", ch: "\u00b7", chColor: "primaryText" },
            { tag: "selected 0x80", v: 0x80, sel: true, hex: "warningText", ch: "\u00b7", chColor: "primaryText" },
            { tag: "selected 0x41", v: 0x41, sel: true, hex: "primaryText", ch: "A", chColor: "primaryText" }
        ]
    }
    function test_valueClasses(data) {
        const v = make({ hexBytes: [data.v], selectedOffset: data.sel ? 0 : -1 })
        const cell = findChild(v, "_cell0")
        const text = findChild(cell, "_hexText")
        compare(text.text, data.text || v._toHex2(data.v))
        verify(Qt.colorEqual(text.color, Theme[data.hex]), "hex colour " + text.color)
        const ch = findChild(v, "_char0")
        compare(ch.text, data.ch)
        verify(Qt.colorEqual(ch.color, Theme[data.chColor]), "char colour " + ch.color)
        verify(Qt.colorEqual(cell.color, data.sel ? tint() : "transparent"))
    }

    function test_clicksAndHover() {
        const v = make({ hexBytes: bytes(17, 0x40) })
        compare(v._rows, 2)
        compare(findChild(v, "_row1").children[0].children[0].text, "000010")
        const c3 = findChild(v, "_cell3")
        mouseMove(c3, 5, 5)
        tryVerify(() => Qt.colorEqual(c3.color, Theme.hover), 5000, "a byte takes the hover fill")
        const order = []
        v.selectedOffsetChanged.connect(() => order.push("offset:" + v.selectedOffset))
        v.byteSelected.connect((o, val) => order.push("signal:" + o + ":" + val))
        mouseClick(c3)
        compare(v.selectedOffset, 3)
        compare(order, ["offset:3", "signal:3:67"])
        verify(Qt.colorEqual(c3.color, tint()), "the selected cell keeps its tint under the pointer")
        mouseClick(c3)
        compare(selectedSpy.count, 2, "a repeat click emits again")
        // Empty cells of the last row: no hover, no click.
        const empty = findChild(v, "_cell20")
        compare(findChild(empty, "_hexText").text, "")
        mouseMove(empty, 5, 5)
        wait(50)
        verify(Qt.colorEqual(empty.color, "transparent"))
        mouseClick(empty)
        compare(selectedSpy.count, 2)
        compare(v.selectedOffset, 3, "nothing clears the selection")
        verify(!findChild(empty, "_cellArea").visible)
        compare(findChild(v, "_char17").text, "")
    }

    function test_selectionPastTheEnd() {
        const v = make({ hexBytes: bytes(17), selectedOffset: 20 })
        verify(Qt.colorEqual(findChild(v, "_cell20").color, tint()))
        compare(findChild(findChild(v, "_cell20"), "_hexText").text, "")
    }

    function test_geometry() {
        const v = make({ hexBytes: [] })
        compare(v._rows, 0)
        compare(findChild(v, "_flick").contentHeight, 8)
        verify(findChild(v, "_asciiLabel").visible)
        compare(findChild(v, "_label15").text, "0F")
        compare(findChild(v, "_label0").font.pixelSize, 10)
        compare(findChild(v, "_headerRow").x, 60)
        compare(findChild(v, "_header").height, 24)
        compare(v.implicitWidth, 636, "the full row at the defaults")
        compare(v.implicitHeight, 340)
        v.hexBytes = bytes(17)
        waitForRendering(v)
        const cell = findChild(v, "_cell1")
        compare(cell.width, 26)
        compare(findChild(v, "_char1").width, 9)
        compare(findChild(v, "_cell0").mapToItem(findChild(v, "_row0"), 0, 0).x, 60)
        compare(findChild(v, "_char0").mapToItem(findChild(v, "_row0"), 0, 0).x, 60 + 16 * 26 + 16)
        const addr = findChild(v, "_row0").children[0].children[0]
        compare(addr.x + addr.width, 52)
        compare(findChild(v, "_flick").contentHeight, 2 * 22 + 8)
        v.showAscii = false
        compare(v.implicitWidth, 60 + 16 * 26)
        verify(!findChild(v, "_asciiLabel").visible)
        v.columns = 8
        compare(v.implicitWidth, 60 + 8 * 26)
        compare(v._rows, 3)
        compare(findChild(v, "_label7").text, "07")
        verify(findChild(v, "_label8") === null)
    }

    // A host narrower than a row scrolls it sideways, header and all: the
    // keys bring every byte and its character into sight, the addresses come
    // back with the first column, and a click there selects what it shows.
    function test_narrowHosts_data() {
        return [
            { tag: "700", width: 700 },
            { tag: "636, a whole row", width: 636 },
            { tag: "456", width: 456 },
            { tag: "300", width: 300 },
            { tag: "160", width: 160 }
        ]
    }
    function test_narrowHosts(data) {
        const v = make({ hexBytes: bytes(40, 0x30), width: data.width })
        const flick = findChild(v, "_flick")
        const frame = findChild(v, "_frame")
        compare(flick.contentWidth, Math.max(data.width, 636))
        compare(flick.contentX, 0)
        const shown = (item, what) => {
            const r = item.mapToItem(flick, 0, 0)
            verify(r.x >= -0.01 && r.x + item.width <= flick.width + 0.01,
                   what + " in sight at " + data.width + ": x " + r.x + " in " + flick.width)
        }
        // Its label stands above each byte, wherever the view is scrolled.
        const underLabel = (column) => {
            compare(findChild(v, "_label" + column).mapToItem(frame, 0, 0).x,
                    findChild(v, "_cell" + column).mapToItem(frame, 0, 0).x)
        }
        v.forceActiveFocus()
        for (let c = 0; c < 16; ++c) {
            if (c > 0)
                keyClick(Qt.Key_Right)
            compare(v._cursor, c)
            shown(findChild(v, "_cell" + c), "byte " + c)
            underLabel(c)
            // The first column brings the addresses; any other its
            // character too, where the view is wide enough for both.
            if (c === 0) {
                compare(flick.contentX, 0)
                continue
            }
            const cell = findChild(v, "_cell" + c).mapToItem(flick, 0, 0).x + flick.contentX
            const ch = findChild(v, "_char" + c)
            if (ch.mapToItem(flick, 0, 0).x + flick.contentX + ch.width - cell <= flick.width)
                shown(ch, "character " + c)
        }
        keyClick(Qt.Key_Down)
        shown(findChild(v, "_cell31"), "byte 31")
        mouseClick(findChild(v, "_cell31"))
        compare(v.selectedOffset, 31)
        compare(selectedSpy.count, 1)
        keyClick(Qt.Key_Home)
        compare(v._cursor, 16)
        compare(flick.contentX, 0)
        shown(findChild(v, "_row1").children[0].children[0], "the address")
        underLabel(0)
        if (data.width < 636)
            verify(flick.contentWidth > flick.width, "the row scrolls sideways")
        else
            compare(flick.contentWidth, flick.width)
    }

    function test_frameColours_data() {
        return [
            { tag: "light", dark: false, frame: "#f6f8fa", header: "#eaeef2" },
            { tag: "dark", dark: true, frame: "#0d1117", header: "#161b22" }
        ]
    }
    function test_frameColours(data) {
        const was = Theme.dark
        Theme.dark = data.dark
        const v = make()
        verify(Qt.colorEqual(findChild(v, "_frame").color, data.frame))
        verify(Qt.colorEqual(findChild(v, "_header").color, data.header))
        Theme.dark = was
    }

    function test_columnsBelowOne_data() {
        return [{ tag: "0", columns: 0 }, { tag: "-3", columns: -3 }]
    }
    function test_columnsBelowOne(data) {
        const v = make({ hexBytes: bytes(20), columns: data.columns })
        compare(v._rows, 0)
        verify(findChild(v, "_label0") === null, "no labels")
        verify(findChild(v, "_row0") === null, "no rows")
    }
}
