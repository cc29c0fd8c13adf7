import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Kanban"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: boardComponent
        Kanban { x: 10; y: 10 }
    }

    SignalSpy { id: movedSpy; signalName: "cardMoved" }

    function threeColumns() {
        return [
            { title: "Todo", color: "#ff0000", cards: [{ id: 7, title: "Only" }] },
            { title: "Doing", cards: [] },
            { title: "Done", color: "", cards: [{ id: "a", title: "A", body: "b", tag: "t" }, { title: "B" }] },
        ]
    }

    function make(props) {
        const k = createTemporaryObject(boardComponent, testCase, props || {})
        verify(k !== null)
        movedSpy.target = k
        movedSpy.clear()
        return k
    }

    function column(k, i) { return findChild(k, "_col" + i) }
    function card(k, col, i) { return findChild(column(k, col), "_card" + i) }
    function cardRect(k, col, i) { return findChild(card(k, col, i), "_cardRect") }
    function centre(item) { return item.mapToItem(testCase, item.width / 2, item.height / 2) }

    // A press on the card, stepped moves to (x, y) of the test case, release.
    function drag(k, col, i, x, y, onMoved) {
        const from = centre(cardRect(k, col, i))
        mousePress(testCase, from.x, from.y)
        const steps = 12
        for (let s = 1; s <= steps; ++s)
            mouseMove(testCase, from.x + (x - from.x) * s / steps, from.y + (y - from.y) * s / steps, -1, Qt.LeftButton)
        if (onMoved)
            onMoved()
        mouseRelease(testCase, x, y)
    }

    function test_sizes_data() {
        return [
            { tag: "three", cols: 3, w: 684, h: 444 },
            { tag: "none", cols: 0, w: 220, h: 444 },
            { tag: "one", cols: 1, w: 220, h: 444 },
        ]
    }

    function test_sizes(data) {
        const cols = []
        for (let i = 0; i < data.cols; ++i)
            cols.push({ title: "c" + i })
        const k = make({ columns: cols })
        compare(k.implicitWidth, data.w)
        compare(k.implicitHeight, data.h)
    }

    function test_columnLook() {
        const k = make({ columns: threeColumns() })
        const c0 = column(k, 0)
        compare(findChild(c0, "_colTitle").text, "Todo")
        compare(findChild(c0, "_count").text, "1")
        compare(findChild(c0, "_dot").color, "#ff0000")
        compare(findChild(column(k, 2), "_dot").color, Theme.border)
        compare(findChild(column(k, 1), "_count").text, "0")
        compare(findChild(c0, "_colBody").height, 400)
        compare(column(k, 1).x, 232)
        const c2 = column(k, 2)
        verify(findChild(card(k, 2, 0), "_cardBody").visible)
        verify(findChild(card(k, 2, 0), "_tag").visible)
        verify(!findChild(card(k, 2, 1), "_cardBody").visible)
    }

    function test_dropOnAnotherColumn() {
        const k = make({ columns: threeColumns() })
        const host = k.columns
        const during = []
        k.cardMoved.connect((id, f, t) => during.push([id, f, t, k.dragging, k.dragFromCol, k.dragFromCard, k.targetCol]))
        const target = centre(findChild(column(k, 2), "_colBody"))
        let ghostChecked = false
        drag(k, 0, 0, target.x, target.y, function () {
            const g = findChild(k, "_ghost")
            verify(g.visible)
            compare(g.width, 204)
            verify(g.height >= 52)
            compare(g.z, 1000)
            compare(g.opacity, 0.9)
            compare(findChild(k, "_ghostTitle").text, "Only")
            compare(k.targetCol, 2)
            tryCompare(card(k, 0, 0), "height", 4)
            compare(card(k, 0, 0).opacity, 0.3)
            const body = findChild(column(k, 2), "_colBody")
            tryCompare(body, "color", Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06))
            compare(body.border.color, Theme.primary)
            ghostChecked = true
        })
        verify(ghostChecked)
        compare(movedSpy.count, 1)
        compare(JSON.stringify(during[0]), JSON.stringify(["7", 0, 2, true, 0, 0, 2]))
        compare(k.dragging, false)
        compare(k.dragFromCol, -1)
        compare(k.dragFromCard, -1)
        compare(k.targetCol, -1)
        compare(k.boardData[0].cards.length, 0)
        compare(k.boardData[2].cards.length, 3)
        compare(k.boardData[2].cards[2].title, "Only")
        tryCompare(findChild(column(k, 0), "_count"), "text", "0")
        compare(findChild(column(k, 2), "_count").text, "3")
        // The host's board is untouched.
        verify(k.columns === host)
        compare(host[0].cards.length, 1)
        // A new assignment shows the host's arrangement again.
        k.columns = threeColumns()
        compare(k.boardData[0].cards.length, 1)
    }

    function test_noMove_data() {
        return [
            { tag: "own column", where: "own" },
            { tag: "gap", where: "gap" },
            { tag: "outside", where: "outside" },
        ]
    }

    function test_noMove(data) {
        const k = make({ columns: threeColumns() })
        let p
        if (data.where === "own") {
            p = centre(findChild(column(k, 0), "_colBody"))
        } else if (data.where === "gap") {
            p = column(k, 0).mapToItem(testCase, 226, 200)
        } else {
            p = Qt.point(5, 580)
        }
        drag(k, 0, 0, p.x, p.y)
        compare(movedSpy.count, 0)
        compare(k.boardData[0].cards.length, 1)
        tryCompare(card(k, 0, 0), "height", cardRect(k, 0, 0).implicitHeight)
        tryCompare(card(k, 0, 0), "opacity", 1)
    }

    function test_headerAndEdges_data() {
        return [
            { tag: "header", dx: 110, dy: 18 },
            { tag: "right edge", dx: 220, dy: 200 },
            { tag: "bottom edge", dx: 110, dy: 444 },
        ]
    }

    function test_headerAndEdges(data) {
        const k = make({ columns: threeColumns() })
        const c1 = column(k, 1)
        const from = centre(cardRect(k, 0, 0))
        mousePress(testCase, from.x, from.y)
        const p = c1.mapToItem(testCase, data.dx, data.dy)
        for (let s = 1; s <= 8; ++s)
            mouseMove(testCase, from.x + (p.x - from.x) * s / 8, from.y + (p.y - from.y) * s / 8, -1, Qt.LeftButton)
        // The mapped point may land a fraction off; move exactly there.
        k._moveTo(k.mapFromItem(c1, data.dx, data.dy).x, k.mapFromItem(c1, data.dx, data.dy).y)
        compare(k.targetCol, 1)
        mouseRelease(testCase, p.x, p.y)
        compare(movedSpy.count, 1)
        compare(movedSpy.signalArguments[0][2], 1)
    }

    // The target's 0.06 tint replaces the panel colour, so the window's own
    // background shows through it.
    function test_targetTintOnScreen() {
        const k = make({ columns: threeColumns() })
        const body = findChild(column(k, 1), "_colBody")
        const target = centre(body)
        const want = Qt.tint("white", Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06))
        drag(k, 0, 0, target.x, target.y, function () {
            tryVerify(() => {
                const p = body.mapToItem(testCase, 20, body.height - 20)
                const c = grabImage(testCase).pixel(Math.round(p.x), Math.round(p.y))
                return Math.abs(c.r - want.r) < 0.02 && Math.abs(c.g - want.g) < 0.02 && Math.abs(c.b - want.b) < 0.02
            }, 5000, "the target tint")
        })
    }

    function test_cardIds_data() {
        return [
            { tag: "number", card: { id: 7, title: "T" }, want: "7" },
            { tag: "zero", card: { id: 0, title: "T" }, want: "0" },
            { tag: "empty id", card: { id: "", title: "T" }, want: "T" },
            { tag: "missing id", card: { title: "T" }, want: "T" },
            { tag: "null id", card: { id: null, title: "T" }, want: "T" },
            { tag: "neither", card: { body: "x" }, want: "" },
            { tag: "keys out of order", card: { title: "T", id: "k", body: "b", tag: "t" }, want: "k" },
        ]
    }

    function test_cardIds(data) {
        const k = make({ columns: [{ cards: [data.card] }, { cards: [] }] })
        const target = centre(findChild(column(k, 1), "_colBody"))
        drag(k, 0, 0, target.x, target.y)
        compare(movedSpy.count, 1)
        compare(movedSpy.signalArguments[0][0], data.want)
    }

    function test_dropOnColumnWithoutCards() {
        const k = make({ columns: [{ cards: [{ title: "X" }] }, { title: "bare" }] })
        const target = centre(findChild(column(k, 1), "_colBody"))
        drag(k, 0, 0, target.x, target.y)
        compare(movedSpy.count, 1)
        compare(k.boardData[1].cards.length, 1)
        compare(k.boardData[1].cards[0].title, "X")
    }

    function test_boardReplacedDuringDrag() {
        const k = make({ columns: threeColumns() })
        const target = centre(findChild(column(k, 1), "_colBody"))
        drag(k, 0, 0, target.x, target.y, function () {
            k.columns = [{ cards: [{ title: "Other" }] }, { cards: [] }, { cards: [] }]
        })
        compare(movedSpy.count, 0)
        // The pressed card went with the old board, and its drag with it.
        tryCompare(k, "dragging", false)
        compare(k.dragFromCol, -1)
        compare(k.boardData[0].cards[0].title, "Other")
    }

    function test_colourValueKeepsItsDot() {
        const k = make({ columns: [{ title: "c", color: Theme.success }] })
        compare(typeof k.boardData[0].color, "string")
        compare(findChild(column(k, 0), "_dot").color, Theme.success)
    }

    function test_jsonCopy() {
        const k = make({ columns: [{ title: "c", extra: { deep: [1, undefined, Infinity] }, fn: function () {}, cards: [{ title: "a", keep: true }] }] })
        compare(JSON.stringify(k.boardData[0].extra), JSON.stringify({ deep: [1, null, null] }))
        compare(k.boardData[0].fn, undefined)
        compare(k.boardData[0].cards[0].keep, true)
    }

    function test_hoverTint() {
        const k = make({ columns: threeColumns() })
        const r = cardRect(k, 2, 0)
        mouseMove(r, 20, 10)
        tryCompare(r, "color", Theme.surfaceVariant)
        const target = centre(findChild(column(k, 1), "_colBody"))
        drag(k, 2, 0, target.x, target.y, function () {
            tryCompare(cardRect(k, 2, 1), "color", Theme.surface)
        })
    }

    function test_tagTint() {
        const k = make({ columns: threeColumns() })
        const tag = findChild(card(k, 2, 0), "_tag")
        // A 0.12 tint of primary over the card's surface, left of the chip's text.
        const want = Qt.tint(Theme.surface, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12))
        let last = null
        tryVerify(() => {
            const at = tag.mapToItem(testCase, 4, 9)
            last = grabImage(testCase).pixel(Math.round(at.x), Math.round(at.y))
            return Math.abs(last.r - want.r) < 0.03 && Math.abs(last.g - want.g) < 0.03 && Math.abs(last.b - want.b) < 0.03
        }, 5000, "chip tint")
    }

    function test_dragFromAScrolledColumn() {
        const many = []
        for (let i = 0; i < 30; ++i)
            many.push({ id: "c" + i, title: "Card " + i })
        const k = make({ columns: [{ cards: many }, { cards: [] }] })
        const scroll = findChild(column(k, 0), "_scroll")
        const flick = scroll.contentItem
        // The card column lays out on its next polish.
        tryVerify(() => flick.contentHeight > flick.height + 100)
        flick.contentY = flick.contentHeight - flick.height
        const last = card(k, 0, 29)
        tryVerify(() => centre(findChild(last, "_cardRect")).y < 460, 5000, "the last card is in view")
        verify(flick.contentY > 0)
        const target = findChild(column(k, 1), "_colBody").mapToItem(testCase, 100, 30)
        drag(k, 0, 29, target.x, target.y)
        compare(movedSpy.count, 1)
        compare(movedSpy.signalArguments[0][0], "c29")
        compare(k.boardData[1].cards[0].id, "c29")
    }

    function test_columnsNeverWritten() {
        const k = make({ columns: threeColumns() })
        const host = k.columns
        const text = JSON.stringify(host)
        const target = centre(findChild(column(k, 1), "_colBody"))
        drag(k, 2, 1, target.x, target.y)
        compare(movedSpy.count, 1)
        verify(k.columns === host)
        compare(JSON.stringify(k.columns), text)
        compare(host[2].cards.length, 2)
    }
}
