import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "StatusBar"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: barComponent
        StatusBar {
            y: 100
        }
    }

    SignalSpy {
        id: clickSpy
        signalName: "itemClicked"
    }

    TextMetrics {
        id: labelMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textXs
        font.weight: Font.Medium
    }

    function make(props) {
        const bar = createTemporaryObject(barComponent, testCase, props || {})
        verify(bar !== null)
        clickSpy.target = bar
        clickSpy.clear()
        return bar
    }

    function group(bar, name) {
        return findChild(bar, name)
    }

    function items(bar, name) {
        const row = group(bar, name)
        const list = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].section !== undefined)
                list.push(row.children[i])
        }
        return list
    }

    function test_implicitSize() {
        const bar = make({ leftItems: [{ text: "A long label that would not fit into the bar at all, so long it is" }] })
        compare(bar.implicitWidth, 400)
        compare(bar.implicitHeight, 28)
        compare(bar.width, 400)
    }

    function test_itemWidths_data() {
        return [
            { tag: "glyph and label", item: { icon: Icons.database, text: "PostgreSQL" }, glyph: true, label: "PostgreSQL" },
            { tag: "glyph alone", item: { icon: Icons.database }, glyph: true, label: "" },
            { tag: "empty icon string", item: { icon: "", text: "Ready" }, glyph: false, label: "Ready" },
            { tag: "label alone", item: { text: "Shortcuts" }, glyph: false, label: "Shortcuts" },
            { tag: "empty map", item: {}, glyph: false, label: "" },
            { tag: "null keys", item: { icon: null, text: null, color: null }, glyph: false, label: "" },
            { tag: "not a map", item: 5, glyph: false, label: "" }
        ]
    }

    function test_itemWidths(data) {
        const bar = make({ leftItems: [data.item] })
        const item = items(bar, "_left")[0]
        labelMetrics.text = data.label
        const labelWidth = data.label === "" ? 0 : labelMetrics.advanceWidth
        const expected = (data.glyph ? 11 + (data.label === "" ? 0 : 4) : 0) + labelWidth + 24
        fuzzyCompare(item.width, expected, 1)
        if (!data.glyph && data.label === "")
            compare(item.width, 24)
        if (data.glyph && data.label === "")
            compare(item.width, 35)
        compare(item.height, 28)
    }

    function test_marginsAndCentreGroup_data() {
        return [
            { tag: "uneven groups in 1000", width: 1000,
              left: [{ text: "PostgreSQL 16 on localhost" }, { text: "public" }], center: [{ text: "Running…" }], right: [{ text: "Shortcuts" }] },
            { tag: "even outer groups", width: 700,
              left: [{ text: "Same" }], center: [{ text: "Middle" }], right: [{ text: "Same" }] },
            { tag: "empty groups", width: 500, left: [], center: [{ text: "Only" }], right: [] }
        ]
    }

    function test_marginsAndCentreGroup(data) {
        const bar = make({ width: data.width, leftItems: data.left, centerItems: data.center, rightItems: data.right })
        const L = group(bar, "_left"), C = group(bar, "_center"), R = group(bar, "_right")
        tryVerify(() => C.width > 0)
        compare(L.x, 8)
        compare(R.x + R.width, data.width - 8)
        const spacer = (data.width - 16 - L.width - C.width - R.width) / 2
        fuzzyCompare(C.x, 8 + L.width + spacer, 0.001)
        fuzzyCompare(C.x - (L.x + L.width), R.x - (C.x + C.width), 0.001)
        if (L.width === R.width)
            fuzzyCompare(C.x + C.width / 2, data.width / 2, 0.001)
    }

    // Groups that need more than the bar: the centre's last item (the
    // figures of a column of wide exact numbers) is cut, its whole label in
    // its hint, and no group runs under another; one that fits is whole.
    function test_centreGivesUpRoom_data() {
        const wide = "\u03a3 " + "1234567890".repeat(8) + ".12345678901234567890"
        return [
            { tag: "too wide", width: 600, last: wide, cut: true },
            { tag: "fits", width: 600, last: "\u03a3 42", cut: false }
        ]
    }
    function test_centreGivesUpRoom(data) {
        const bar = make({ width: data.width, leftItems: [{ text: "PostgreSQL" }, { text: "public" }],
                           centerItems: [{ text: "3 rows" }, { text: "12 ms" }, { text: data.last }],
                           rightItems: [{ text: "Dev" }, { text: "Shortcuts" }] })
        const L = group(bar, "_left"), C = group(bar, "_center"), R = group(bar, "_right")
        tryVerify(() => C.width > 0)
        const centre = items(bar, "_center")
        compare(centre.length, 3)
        const label = findChild(centre[2], "_label")
        compare(label.truncated, data.cut)
        // The rows lay out at their next polish.
        waitForRendering(bar)
        verify(C.x >= L.x + L.width, "the centre starts after the left group")
        verify(C.x + C.width <= R.x, "the centre ends before the right group: " + (C.x + C.width) + " > " + R.x)
        for (let i = 0; i < 2; ++i)
            verify(!findChild(centre[i], "_label").truncated, "the other items stay whole")
        compare(findChild(centre[2], "_hint").text, data.cut ? data.last : "")
    }

    function test_worksOutTheSpacers() {
        // Groups of 300, 100 and 100 in a 1000 px bar, as widths of the rows.
        const bar = make({ width: 1000 })
        const L = group(bar, "_left"), C = group(bar, "_center"), R = group(bar, "_right")
        L.width = 300
        C.width = 100
        R.width = 100
        compare(bar._spacer, 242)
        compare(C.x, 550)
        compare(C.x + C.width, 650)
    }

    function test_itemsStay28High_data() {
        return [ { tag: "40", height: 40, top: 6 }, { tag: "20", height: 20, top: -4 } ]
    }

    function test_itemsStay28High(data) {
        const bar = make({ height: data.height, leftItems: [{ text: "A" }] })
        const item = items(bar, "_left")[0]
        compare(item.height, 28)
        compare(item.mapToItem(bar, 0, 0).y, data.top)
    }

    function test_clicks() {
        const bar = make({
            leftItems: [{ text: "Left" }],
            centerItems: [{ text: "Centre" }, { text: "Two" }],
            rightItems: [{ text: "Profile" }, { text: "Shortcuts" }]
        })
        tryVerify(() => items(bar, "_right").length === 2 && items(bar, "_right")[1].width > 0)
        mouseClick(items(bar, "_right")[1])
        mouseClick(items(bar, "_center")[0], 2, 2)
        mouseDoubleClickSequence(items(bar, "_left")[0])
        mouseClick(items(bar, "_right")[0], 5, 5, Qt.RightButton)
        mouseClick(items(bar, "_right")[0], 5, 5, Qt.MiddleButton)
        compare(clickSpy.count, 4)
        compare(clickSpy.signalArguments[0][0], "right")
        compare(clickSpy.signalArguments[0][1], 1)
        compare(clickSpy.signalArguments[1][0], "center")
        compare(clickSpy.signalArguments[1][1], 0)
        compare(clickSpy.signalArguments[2][0], "left")
        compare(clickSpy.signalArguments[3][0], "left")
    }

    function test_colours() {
        const bar = make({ leftItems: [{ icon: Icons.database, text: "Default" }, { icon: Icons.database, text: "Red", color: "#ff0000" }] })
        const list = items(bar, "_left")
        verify(Qt.colorEqual(list[0]._color, Theme.textSecondary))
        verify(Qt.colorEqual(list[1]._color, "#ff0000"))
        const wasDark = Theme.dark
        Theme.dark = !wasDark
        verify(Qt.colorEqual(list[0]._color, Theme.textSecondary))
        Theme.dark = wasDark
    }

    function test_hoverTint() {
        const bar = make({ leftItems: [{ text: "Hover me" }] })
        const item = items(bar, "_left")[0]
        tryVerify(() => item.width > 24)
        mouseMove(item, item.width / 2, item.height / 2)
        verify(item.color.a === 0, "fades in, not at once")
        tryVerify(() => Qt.colorEqual(item.color, Theme.hover), 5000)
        mouseMove(testCase, 1, 1)
        tryCompare(item.color, "a", 0, 5000)
    }

    function test_editsInsideAnAssignedArrayShowNothing() {
        const entries = [{ text: "Before" }]
        const bar = make({ leftItems: entries })
        const label = () => {
            const item = items(bar, "_left")[0]
            for (let i = 0; i < item.children.length; ++i) {
                const row = item.children[i]
                for (let j = 0; j < row.children.length; ++j) {
                    if (row.children[j].textFormat !== undefined)
                        return row.children[j].text
                }
            }
            return null
        }
        compare(label(), "Before")
        entries[0].text = "After"
        entries.push({ text: "Extra" })
        wait(20)
        compare(label(), "Before")
        compare(items(bar, "_left").length, 1)
        bar.leftItems = entries.slice()
        compare(label(), "After")
        compare(items(bar, "_left").length, 2)
    }
}
