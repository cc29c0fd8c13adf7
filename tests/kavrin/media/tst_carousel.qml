import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Carousel"
    width: 500
    height: 400
    visible: true
    when: windowShown
    property var spy: null

    Component {
        id: modelComponent
        Carousel {
            width: 300
            height: 200
            model: 3
            delegate: Rectangle {
                property int slideIndex: index
                objectName: "slide" + index
                color: "#cc8844"
            }
        }
    }
    Component {
        id: clickableComponent
        Carousel {
            id: clickable
            property int slideClicks: 0
            width: 300
            height: 200
            Rectangle {
                color: "red"
                MouseArea { anchors.fill: parent; onClicked: clickable.slideClicks += 1 }
            }
            Rectangle { color: "green" }
        }
    }
    Component {
        id: staticComponent
        Carousel {
            width: 300
            height: 200
            Rectangle { objectName: "s0"; color: "red" }
            Timer { objectName: "notASlide" }
            Rectangle { objectName: "s1"; color: "green" }
            QtObject { objectName: "plain" }
            Rectangle { objectName: "s2"; color: "blue" }
        }
    }
    Component {
        id: repeaterComponent
        Carousel {
            width: 300
            height: 200
            Repeater {
                model: 2
                delegate: Rectangle { color: "gray" }
            }
        }
    }
    Component {
        id: boundHostComponent
        Item {
            id: host
            property int wanted: 1
            property alias carousel: inner
            width: 300
            height: 200
            BoundCarouselHost { id: inner }
            Binding { target: inner; property: "currentIndex"; value: host.wanted }
        }
    }
    Component { id: spyComponent; SignalSpy { signalName: "indexChanged" } }

    function make(component, props) {
        const c = createTemporaryObject(component || modelComponent, testCase, props || {})
        verify(c !== null)
        testCase.spy = createTemporaryObject(spyComponent, testCase, { target: c })
        waitForRendering(c)
        return c
    }
    function part(c, n) { return findChild(c, n) }

    function test_navigation_data() {
        // count, loop, start (a host write), call, argument, expected index
        return [
            { tag: "next in range", count: 3, loop: false, start: 0, call: "next", expect: 1 },
            { tag: "next at the end", count: 3, loop: false, start: 2, call: "next", expect: 2 },
            { tag: "next at the end, loop", count: 3, loop: true, start: 2, call: "next", expect: 0 },
            { tag: "previous in range", count: 3, loop: false, start: 2, call: "previous", expect: 1 },
            { tag: "previous at the start", count: 3, loop: false, start: 0, call: "previous", expect: 0 },
            { tag: "previous at the start, loop", count: 3, loop: true, start: 0, call: "previous", expect: 2 },
            { tag: "one slide: next", count: 1, loop: true, start: 0, call: "next", expect: 0 },
            { tag: "one slide: previous", count: 1, loop: true, start: 0, call: "previous", expect: 0 },
            { tag: "no slide: next", count: 0, loop: true, start: 0, call: "next", expect: 0 },
            { tag: "above range: previous steps down", count: 3, loop: false, start: 5, call: "previous", expect: 4 },
            { tag: "above range: next stays", count: 3, loop: false, start: 5, call: "next", expect: 5 },
            { tag: "above range: next with loop", count: 3, loop: true, start: 5, call: "next", expect: 0 },
            { tag: "below range: next steps up", count: 3, loop: false, start: -2, call: "next", expect: -1 },
            { tag: "below range: previous stays", count: 3, loop: false, start: -2, call: "previous", expect: -2 },
            { tag: "below range: previous with loop", count: 3, loop: true, start: -2, call: "previous", expect: 2 },
            { tag: "goTo in range", count: 3, loop: false, start: 0, call: "goTo", arg: 2, expect: 2 },
            { tag: "goTo -1", count: 3, loop: false, start: 1, call: "goTo", arg: -1, expect: 1 },
            { tag: "goTo count", count: 3, loop: false, start: 1, call: "goTo", arg: 3, expect: 1 },
            { tag: "goTo undefined", count: 3, loop: false, start: 1, call: "goTo", arg: undefined, expect: 1 },
            { tag: "goTo null", count: 3, loop: false, start: 1, call: "goTo", arg: null, expect: 1 },
            { tag: "goTo empty text", count: 3, loop: false, start: 1, call: "goTo", arg: "", expect: 1 },
            { tag: "goTo blank text", count: 3, loop: false, start: 1, call: "goTo", arg: "  ", expect: 1 },
            { tag: "goTo empty array", count: 3, loop: false, start: 1, call: "goTo", arg: [], expect: 1 },
            { tag: "goTo true", count: 3, loop: false, start: 0, call: "goTo", arg: true, expect: 0 },
            { tag: "goTo NaN", count: 3, loop: false, start: 1, call: "goTo", arg: NaN, expect: 1 },
            { tag: "goTo no number", count: 3, loop: false, start: 1, call: "goTo", arg: "two", expect: 1 },
            { tag: "goTo numeric text", count: 3, loop: false, start: 0, call: "goTo", arg: "2", expect: 2 },
            { tag: "goTo fraction is cut", count: 3, loop: false, start: 0, call: "goTo", arg: 1.7, expect: 1 },
            { tag: "goTo 2.9 is cut", count: 3, loop: false, start: 0, call: "goTo", arg: 2.9, expect: 2 },
            { tag: "goTo 0 with one slide", count: 1, loop: false, start: 4, call: "goTo", arg: 0, expect: 0 }
        ]
    }

    function test_navigation(data) {
        const c = make(modelComponent, { model: data.count, loop: data.loop })
        c.currentIndex = data.start
        spy.clear()
        c[data.call](data.arg)
        compare(c.currentIndex, data.expect)
        compare(spy.count, data.expect === data.start ? 0 : 1)
        if (spy.count === 1)
            compare(spy.signalArguments[0][0], data.expect)
    }

    function test_hostWritesEmitOncePerChange() {
        const c = make()
        c.currentIndex = 2
        c.currentIndex = 2
        compare(spy.count, 1)
        c.goTo(2)
        compare(spy.count, 1)
    }

    function test_swipe_data() {
        return [
            { tag: "40 px left", from: 200, to: 160, expect: 1 },
            { tag: "41 px left", from: 200, to: 159, expect: 2 },
            { tag: "40 px right", from: 100, to: 140, expect: 1 },
            { tag: "41 px right", from: 100, to: 141, expect: 0 }
        ]
    }

    function test_swipe(data) {
        const c = make()
        c.currentIndex = 1
        spy.clear()
        mousePress(c, data.from, 60)
        mouseMove(c, (data.from + data.to) / 2, 90)
        mouseRelease(c, data.to, 120)
        compare(c.currentIndex, data.expect)
        compare(spy.count, data.expect === 1 ? 0 : 1)
    }

    function test_arrows() {
        const c = make()
        const left = part(c, "_leftArrow")
        const right = part(c, "_rightArrow")
        compare(left.width, 36)
        compare(left.height, 36)
        compare(left.x, 12)
        compare(right.x + right.width, 300 - 12)
        tryCompare(left, "opacity", 0.3)
        compare(part(c, "_leftArrowArea").enabled, false)
        compare(right.opacity, 1)
        verify(Qt.colorEqual(right.color, Qt.rgba(0, 0, 0, 0.3)))
        mouseMove(right, 18, 18)
        tryVerify(() => Qt.colorEqual(right.color, Theme.surface))
        // The dimmed arrow turns to the surface under the pointer too.
        mouseMove(left, 18, 18)
        tryVerify(() => Qt.colorEqual(left.color, Theme.surface))
        mouseClick(right)
        compare(c.currentIndex, 1)
        mouseClick(left)
        compare(c.currentIndex, 0)
        // A press on the dimmed arrow reaches the swipe area beneath.
        tryCompare(left, "opacity", 0.3)
        mousePress(c, left.x + 18, left.y + 18)
        mouseMove(c, left.x + 18 - 30, left.y + 18)
        mouseRelease(c, left.x + 18 - 60, left.y + 18)
        compare(c.currentIndex, 1, "a drag from the dimmed arrow swipes")
        // A press on an enabled arrow belongs to it and never swipes.
        c.currentIndex = 1
        spy.clear()
        mousePress(c, right.x + 18, right.y + 18)
        mouseMove(c, right.x + 18 - 50, right.y + 18)
        mouseMove(c, right.x + 18 - 100, right.y + 18)
        mouseRelease(c, right.x + 18 - 100, right.y + 18)
        compare(c.currentIndex, 1)
        compare(spy.count, 0)
    }

    function test_loopKeepsArrowsFull() {
        const c = make(modelComponent, { loop: true })
        for (let i = 0; i < 3; ++i) {
            c.currentIndex = i
            tryCompare(part(c, "_leftArrow"), "opacity", 1)
            compare(part(c, "_rightArrow").opacity, 1)
            verify(part(c, "_leftArrowArea").enabled && part(c, "_rightArrowArea").enabled)
        }
    }

    function test_controlsNeedTwoSlides_data() {
        return [
            { tag: "none", count: 0, arrows: true, dots: true, shown: false },
            { tag: "one", count: 1, arrows: true, dots: true, shown: false },
            { tag: "two", count: 2, arrows: true, dots: true, shown: true },
            { tag: "flags off", count: 3, arrows: false, dots: false, shown: false }
        ]
    }

    function test_controlsNeedTwoSlides(data) {
        const c = make(modelComponent, { model: data.count, showArrows: data.arrows, showDots: data.dots })
        compare(part(c, "_arrows").visible, data.shown)
        compare(part(c, "_dots").visible, data.shown)
    }

    function test_dots() {
        const c = make()
        const d0 = part(c, "_dot0")
        const d1 = part(c, "_dot1")
        compare(d0.width, 16)
        compare(d1.width, 8)
        compare(d0.height, 8)
        compare(d0.radius, 4)
        verify(Qt.colorEqual(d0.color, Theme.primary))
        verify(Qt.colorEqual(d1.color, Theme.border))
        const dots = part(c, "_dots")
        compare(dots.y + dots.height, 200 - 12)
        mouseClick(d0)
        compare(spy.count, 0, "the current dot emits nothing")
        mouseClick(d1, 4, 4)
        compare(c.currentIndex, 1)
        compare(spy.count, 1)
        tryCompare(d1, "width", 16)
        tryCompare(d0, "width", 8)
        // An index out of range marks no dot; a dot click brings it back.
        c.currentIndex = 7
        tryCompare(part(c, "_dot2"), "width", 8)
        tryCompare(d1, "width", 8)
        mouseClick(part(c, "_dot2"), 4, 4)
        compare(c.currentIndex, 2)
    }

    function test_strip() {
        const c = make()
        const strip = part(c, "_strip")
        compare(c.animDuration, 150)
        compare(strip.width, 900)
        Anim.animates(testCase, () => { c.currentIndex = 2 }, () => strip.x === -600, 150, "the strip slides")
        c.animDuration = 0
        c.currentIndex = 0
        compare(strip.x, 0, "duration 0 jumps")
    }

    function test_modelSlidesFillCells() {
        const c = make()
        for (let i = 0; i < 3; ++i) {
            const s = part(c, "slide" + i)
            compare(s.x, i * 300)
            compare(s.width, 300)
            compare(s.height, 200)
            compare(s.slideIndex, i)
        }
        compare(c._count, 3)
    }

    function test_staticSlides() {
        const c = make(staticComponent)
        compare(c._count, 3, "non-visual children are no slides")
        compare(part(c, "s1").x, 300)
        compare(part(c, "s2").width, 300)
        compare(part(c, "s2").height, 200)
        c.currentIndex = 2
        const s2 = part(c, "s2")
        const strip = part(c, "_strip")
        tryCompare(strip, "x", -600)
        Anim.animates(testCase, () => {
            c.width = 400
            compare(s2.x, 800, "static slides jump to their places")
            compare(s2.width, 400)
        }, () => strip.x === -800, c.animDuration, "the strip slides to its new place")
    }

    function test_slidesTakeNoClicks() {
        const c = make(clickableComponent)
        mouseClick(c, 150, 60)
        compare(c.slideClicks, 0, "the swipe area above the slides takes every press")
    }

    function test_repeaterAmongStaticChildrenIsNoSlide() {
        const c = make(repeaterComponent)
        compare(c._count, 2)
    }

    function test_modeSwitching() {
        const c = make(staticComponent)
        const slot = part(c, "_staticSlot")
        compare(c._count, 3)
        c.delegate = modelDelegate
        compare(c._count, 3, "a delegate without a model stays static")
        c.model = 5
        compare(c._count, 5)
        compare(slot.visible, false)
        c.currentIndex = 4
        c.model = undefined
        compare(c._count, 3)
        compare(slot.visible, true)
        compare(c.currentIndex, 4, "the index is kept")
        c.model = 2
        c.delegate = null
        compare(c._count, 3)
    }
    Component { id: modelDelegate; Rectangle { color: "black" } }

    function test_shrinkingModelKeepsIndex() {
        const c = make(modelComponent, { model: 5 })
        c.currentIndex = 4
        c.model = 2
        compare(c.currentIndex, 4)
        c.previous()
        compare(c.currentIndex, 3)
    }

    function test_boundHostAndBindingElement() {
        const h = createTemporaryObject(boundHostComponent, testCase)
        const c = h.carousel
        compare(c._count, 3)
        compare(c.currentIndex, 1)
        compare(findChild(c, "slide2").x, 600)
        c.next()
        compare(c.currentIndex, 2)
        h.wanted = 0
        compare(c.currentIndex, 0, "the host's Binding applies again after a move")
    }
}
