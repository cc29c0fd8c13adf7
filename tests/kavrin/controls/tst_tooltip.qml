import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Tooltip"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias tip: tip
            property alias button: button
            property alias other: other
            width: 400
            height: 300

            Tooltip {
                id: tip
                x: 40
                y: 60
                text: "Run the query"
                Button {
                    id: button
                    text: "Run"
                }
            }

            Button {
                id: other
                x: 250
                y: 60
                text: "Elsewhere"
            }
        }
    }

    Component {
        id: emptyComponent
        Tooltip {
            x: 40
            y: 60
            text: "Nothing to hover"
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.tip[key] = props[key]
        return host
    }

    // The pop-up, once the Tooltip has made it (the first hover with a text).
    function tipPopup(tip) {
        return tip._tip
    }

    // Whether the pill shows, or is open; a pop-up never made is neither.
    function shown(tip) {
        const p = tipPopup(tip)
        return p !== null && p.visible
    }

    function opened(tip) {
        const p = tipPopup(tip)
        return p !== null && p.opened
    }

    function hover(item, x, y) {
        mouseMove(item, x === undefined ? item.width / 2 : x, y === undefined ? item.height / 2 : y)
    }

    function leave() {
        mouseMove(testCase, 1, testCase.height - 1)
    }

    function init() {
        leave()
    }

    function cleanup() {
        Theme.dark = false
        leave()
    }

    // Timing: when the pill shows, if at all, for a hover that lasts
    // `leaveAfter` ms (-1: the pointer stays).
    function test_timing_data() {
        return [
            { tag: "shown after the default delay", delay: 500, text: "Hint", leaveAfter: -1, notBefore: 300, shown: true },
            { tag: "leaving at 300 ms shows nothing", delay: 500, text: "Hint", leaveAfter: 300, shown: false },
            { tag: "delay 0 shows at once", delay: 0, text: "Hint", leaveAfter: -1, notBefore: 0, shown: true },
            { tag: "an empty text shows nothing", delay: 0, text: "", leaveAfter: -1, shown: false },
            { tag: "a custom delay", delay: 150, text: "Hint", leaveAfter: -1, notBefore: 0, shown: true }
        ]
    }

    function test_timing(data) {
        const host = make({ delay: data.delay, text: data.text })
        const t0 = Date.now()
        hover(host.button)
        if (data.delay === 0 && data.shown) {
            verify(shown(host.tip), "no wait with delay 0")
            return
        }
        if (data.notBefore > 0) {
            wait(data.notBefore)
            if (Date.now() - t0 < data.delay - 50)
                verify(!shown(host.tip), "not before the delay")
        }
        if (data.leaveAfter >= 0) {
            wait(Math.max(0, data.leaveAfter - (Date.now() - t0)))
            const leftAt = Date.now() - t0
            leave()
            wait(data.delay + 200)
            if (leftAt < data.delay - 50)
                verify(!shown(host.tip) && !opened(host.tip), "left before the delay")
            return
        }
        if (data.shown) {
            tryVerify(() => shown(host.tip), data.delay + 5000)
            compare(tipPopup(host.tip).contentItem.text, data.text)
        } else {
            wait(800)
            verify(!shown(host.tip))
        }
    }

    function test_hidesAfterFiveSecondsUntilTheHoverStartsAgain() {
        const host = make({})
        hover(host.button)
        const p = tipPopup(host.tip)
        tryVerify(() => p.visible, 5000)
        const shownAt = Date.now()
        tryVerify(() => !p.visible, 15000)
        const shownFor = Date.now() - shownAt
        verify(shownFor > 4500, "hidden by its timeout, after " + shownFor + " ms")
        // The pointer stays: nothing comes back.
        hover(host.button, 3, 3)
        wait(900)
        verify(!p.visible, "stays hidden while the pointer stays")
        leave()
        hover(host.button)
        tryVerify(() => p.visible, 5000)
    }

    function test_emptyingTheTextHidesAtOnce() {
        const host = make({ delay: 0 })
        hover(host.button)
        const p = tipPopup(host.tip)
        verify(p.visible)
        host.tip.text = "Another hint"
        compare(p.contentItem.text, "Another hint")
        verify(p.visible)
        host.tip.text = ""
        verify(!p.opened)
        tryVerify(() => !p.visible, 5000)
    }

    function test_disabledControlStillHints() {
        const host = make({ delay: 0 })
        host.button.enabled = false
        hover(host.button)
        verify(tipPopup(host.tip).visible)
    }

    function test_explicitSizeHintsOverItsWholeArea() {
        const host = make({ delay: 0 })
        compare(host.tip.width, host.button.implicitWidth)
        compare(host.tip.height, host.button.implicitHeight)
        host.tip.width = 160
        host.tip.height = 60
        hover(host.tip, 150, 55)
        verify(tipPopup(host.tip).visible, "the empty part of the area hints")
        compare(host.button.x, 0)
        compare(host.button.y, 0)
        compare(host.button.width, host.button.implicitWidth)
    }

    function test_emptyTooltipIsZeroSizedAndSilent() {
        const tip = createTemporaryObject(emptyComponent, testCase, { delay: 0 })
        compare(tip.width, 0)
        compare(tip.height, 0)
        hover(tip, 0, 0)
        wait(50)
        verify(!shown(tip))
    }

    // The pop-up is made on the first hover with a text, not before, and kept.
    function test_popupMadeOnFirstHoverWithText() {
        const host = make({ delay: 0, text: "" })
        compare(tipPopup(host.tip), null, "nothing made before a hover")
        hover(host.button)
        wait(50)
        compare(tipPopup(host.tip), null, "a hover without a text makes nothing")
        host.tip.text = "Now a hint"
        const p = tipPopup(host.tip)
        verify(p !== null, "a text while hovered makes it")
        verify(p.visible)
        compare(p.contentItem.text, "Now a hint")
        leave()
        tryVerify(() => !p.visible, 5000)
        hover(host.button)
        verify(tipPopup(host.tip) === p, "the same pop-up comes back")
        verify(p.visible)
    }

    function test_attachMode() {
        const host = make({ delay: 0 })
        host.tip.target = host.other
        hover(host.button)
        wait(50)
        verify(!shown(host.tip), "the Tooltip's own area no longer counts")
        hover(host.other)
        const p = tipPopup(host.tip)
        verify(p.visible, "the target's hover shows the pill")
        // The pill stands by the target.
        const at = p.background.mapToItem(host.other, 0, 0)
        verify(Math.abs(at.x + p.width / 2 - host.other.width / 2) < 1, "centred on the target: " + at.x)
        leave()
        verify(!p.opened)
        host.tip.target = null
        hover(host.other)
        wait(50)
        verify(!p.visible)
        hover(host.button)
        verify(p.visible, "back in wrapping mode")
    }

    // A press puts the pill away while the pointer stays (it would cover a
    // menu the press opens), and the control still takes the click.
    function test_pressPutsThePillAwayUntilTheHoverStartsAgain_data() {
        return [ { tag: "wrapped", attach: false }, { tag: "attached", attach: true } ]
    }

    function test_pressPutsThePillAwayUntilTheHoverStartsAgain(data) {
        const host = make({ delay: 0 })
        if (data.attach)
            host.tip.target = host.other
        const control = data.attach ? host.other : host.button
        const clicks = createTemporaryObject(spyComponent, testCase, { target: control, signalName: "clicked" })
        hover(control)
        const p = tipPopup(host.tip)
        verify(p.visible)
        mouseClick(control)
        compare(clicks.count, 1, "the control takes the click")
        tryVerify(() => !p.visible, 5000)
        hover(control, 4, 4)
        wait(100)
        verify(!p.visible, "stays away while the pointer stays")
        leave()
        hover(control)
        tryVerify(() => p.visible, 5000)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_pillLooksTheSameInBothModes_data() {
        return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
    }

    function test_pillLooksTheSameInBothModes(data) {
        Theme.dark = data.dark
        const host = make({ delay: 0 })
        hover(host.button)
        const p = tipPopup(host.tip)
        tryVerify(() => p.opened, 5000)
        compare(p.topPadding, 6)
        compare(p.leftPadding, 10)
        verify(Qt.colorEqual(p.contentItem.color, "#FFFFFF"))
        compare(p.contentItem.font.pixelSize, Theme.textXs)
        compare(p.contentItem.textFormat, Text.PlainText)
        waitForRendering(p.background)
        // The pop-up's own item: the pill, its rim and the text.
        const image = grabImage(p.background.parent)
        const mid = Math.floor(image.height / 2)
        const fill = image.pixel(5, mid)
        verify(Qt.colorEqual(fill, "#1E2030"), "pill " + fill)
        // The faint light rim, one pixel inside the edge, is lighter than the pill.
        const rim = image.pixel(1, mid)
        verify(rim.r > fill.r && rim.r < 0.3, "rim " + rim)
    }

    function test_atMostFourLines() {
        const host = make({ delay: 0 })
        const words = []
        for (let i = 0; i < 400; ++i)
            words.push("word" + i)
        host.tip.text = words.join(" ")
        hover(host.button)
        const p = tipPopup(host.tip)
        tryVerify(() => p.opened, 5000)
        const text = p.contentItem
        verify(p.width <= testCase.width, "kept inside the window: " + p.width)
        compare(text.lineCount, 4)
        verify(text.truncated)
        compare(text.elide, Text.ElideNone)
    }
}
