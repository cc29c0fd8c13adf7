import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "HoverCard"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: windowComponent
        Window {
            id: win
            property alias card: card
            property alias anchorItem: anchorItem
            property alias other: other
            property alias content: content
            width: 600
            height: 600
            visible: true
            Rectangle {
                id: other
                x: 400
                y: 20
                width: 100
                height: 30
            }
            Rectangle {
                id: anchorItem
                x: 50
                y: 500
                width: 120
                height: 30
                HoverCard {
                    id: card
                    Rectangle { id: content; objectName: "content"; width: 100; height: 68 }
                }
            }
        }
    }

    function make(props, size) {
        const win = createTemporaryObject(windowComponent, testCase, size || {})
        verify(win !== null)
        for (const key in props)
            win.card[key] = props[key]
        waitForRendering(win.contentItem)
        // The keys go to the window that has the input focus: offscreen a
        // shown window has it at once, a window manager or a bare X server
        // gives it on request.
        win.requestActivate()
        tryVerify(() => win.active, 5000, "the window has the input focus")
        return win
    }

    function popup(win) { return win.card._popup }

    function hover(item) {
        mouseMove(item, item.width / 2, item.height / 2)
    }

    function away(win) {
        mouseMove(win.contentItem, 300, 300)
    }

    function test_opensAfterTheDelay() {
        const win = make({})
        away(win)
        const t0 = Date.now()
        hover(win.anchorItem)
        wait(200)
        if (Date.now() - t0 < 350)
            verify(!popup(win).visible, "still waiting")
        tryVerify(() => popup(win).opened, 5000)
        verify(Date.now() - t0 >= 390, "opened after " + (Date.now() - t0) + " ms")
        away(win)
        tryVerify(() => !popup(win).visible, 5000)
    }

    function test_shortHoverShowsNothing() {
        const win = make({})
        away(win)
        hover(win.anchorItem)
        wait(150)
        away(win)
        wait(500)
        verify(!popup(win).visible)
        verify(!win.card.children.length || !findChild(win.card, "_delayTimer") || !findChild(win.card, "_delayTimer").running)
    }

    // Card 100 high (68 of content + 2 × 16), anchor 30 high at y 500.
    function test_placement_data() {
        return [
            { tag: "600 px window: above", h: 600, anchorY: 500, y: -108 },
            { tag: "700 px window: below", h: 700, anchorY: 500, y: 38 },
            { tag: "S plus the margin equal to H: below", h: 646, anchorY: 500, y: 38 },
            { tag: "one pixel less: above", h: 645, anchorY: 500, y: -108 }
        ]
    }

    function test_placement(data) {
        const win = make({}, { height: data.h })
        win.anchorItem.y = data.anchorY
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        compare(popup(win).height, 100)
        compare(popup(win).x, 0)
        compare(popup(win).y, data.y)
    }

    // Fits neither below nor above: the roomier side (a tie goes below), kept
    // 8 px inside the window; the card used to re-flip in a polish loop
    // forever.
    function test_placementWithoutRoom_data() {
        return [
            { tag: "anchor 200 high at 60 in 320", h: 320, anchorY: 60, anchorH: 200, y: 152 },
            { tag: "more room above", h: 320, anchorY: 100, anchorH: 200, y: -92 },
            { tag: "clamped at the bottom", h: 320, anchorY: 20, anchorH: 200, y: 192 }
        ]
    }

    function test_placementWithoutRoom(data) {
        failOnWarning(/polish/)
        const win = make({ delay: 0 }, { height: data.h })
        win.anchorItem.y = data.anchorY
        win.anchorItem.height = data.anchorH
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        compare(popup(win).height, 100)
        compare(popup(win).y, data.y)
        waitForRendering(win.contentItem)
        compare(popup(win).y, data.y, "stays put")
    }

    // An anchor at an edge of the window: the card is pushed inside so that
    // all of it shows, 8 px from every edge as a Popover's panel keeps.
    function test_keptInsideTheWindowsEdges_data() {
        return [
            { tag: "right edge", w: 600, h: 700, anchorX: 560, anchorW: 40, anchorY: 500, anchorH: 30 },
            { tag: "bottom edge", w: 600, h: 320, anchorX: 50, anchorW: 120, anchorY: 20, anchorH: 200 },
            { tag: "top edge", w: 600, h: 320, anchorX: 50, anchorW: 120, anchorY: 100, anchorH: 200 },
            { tag: "bottom right corner", w: 600, h: 320, anchorX: 590, anchorW: 10, anchorY: 20, anchorH: 200 }
        ]
    }

    function test_keptInsideTheWindowsEdges(data) {
        const win = make({ delay: 0 }, { width: data.w, height: data.h })
        win.anchorItem.x = data.anchorX
        win.anchorItem.width = data.anchorW
        win.anchorItem.y = data.anchorY
        win.anchorItem.height = data.anchorH
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        const bg = popup(win).background
        const spans = () => {
            const at = bg.mapToItem(null, 0, 0)
            return at.x + ".." + (at.x + bg.width) + " × " + at.y + ".." + (at.y + bg.height)
        }
        const inside = () => {
            const at = bg.mapToItem(null, 0, 0)
            return at.x >= 8 && at.x + bg.width <= win.width - 8
                && at.y >= 8 && at.y + bg.height <= win.height - 8
        }
        tryVerify(inside, 5000, "card spans " + spans() + " in " + win.width + " × " + win.height)
        verify(inside(), "card spans " + spans() + " in " + win.width + " × " + win.height)
    }

    function test_width_data() {
        return [
            { tag: "200 px window", w: 200, width: 168 },
            { tag: "1000 px window", w: 1000, width: 220 }
        ]
    }

    function test_width(data) {
        const win = make({ delay: 0 }, { width: data.w })
        win.anchorItem.x = 10
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        compare(popup(win).width, data.width)
    }

    function test_onlyLeavingTheAnchorCloses() {
        const win = make({ delay: 0, title: "Orders" })
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        keyClick(Qt.Key_Escape)
        mouseClick(win.anchorItem, 5, 5)
        wait(100)
        verify(popup(win).opened, "Escape and clicks leave it open")
        // A press elsewhere in the window, the pointer then back on the anchor.
        mousePress(win.contentItem, 590, 10)
        mouseRelease(win.contentItem, 590, 10)
        mouseMove(win.anchorItem, 10, 10)
        wait(100)
        verify(popup(win).opened, "an outside press leaves it open")
        // Moving onto the card leaves the anchor, which closes the card.
        const bg = popup(win).background
        mouseMove(bg, bg.width / 2, bg.height / 2)
        tryVerify(() => !popup(win).visible, 5000)
    }

    function test_contentAndTitle() {
        const win = make({ delay: 0, title: "Orders" })
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        const title = findChild(popup(win).contentItem, "_title")
        verify(title.visible)
        tryCompare(popup(win), "height", title.height + 8 + 68 + 32)
        win.content.parent = null
        tryCompare(popup(win), "height", title.height + 32, 5000, "a title alone leaves no gap")
        win.card.title = ""
        tryCompare(popup(win), "height", 32, 5000, "an empty card")
    }

    function test_anchorChangeClosesAnOpenCard() {
        const win = make({ delay: 0 })
        away(win)
        hover(win.anchorItem)
        tryVerify(() => popup(win).opened, 5000)
        win.card.anchor = win.other
        tryVerify(() => !popup(win).visible, 5000, "closed with the old anchor")
        hover(win.other)
        tryVerify(() => popup(win).opened, 5000, "the new anchor opens it")
        win.card.anchor = null
        tryVerify(() => !popup(win).visible, 5000)
        away(win)
        hover(win.other)
        hover(win.anchorItem)
        wait(200)
        verify(!popup(win).visible, "no anchor, no card")
    }

    function test_anchorChangeStopsAWaitingCard() {
        const win = make({ delay: 300 })
        away(win)
        hover(win.anchorItem)
        wait(100)
        win.card.anchor = null
        wait(400)
        verify(!popup(win).visible, "the delay was stopped")
    }
}
