import QtQuick
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Tour"
    width: 800
    height: 600
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias tour: tour
            property alias a: targetA
            property alias b: targetB
            property int beneathPresses: 0
            width: 800
            height: 600
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            Rectangle { id: targetA; x: 100; y: 50; width: 120; height: 40 }
            Rectangle { id: targetB; x: 600; y: 520; width: 100; height: 30 }
            Tour { id: tour }
        }
    }

    SignalSpy { id: startedSpy; signalName: "started" }
    SignalSpy { id: stepSpy; signalName: "stepChanged" }
    SignalSpy { id: finishedSpy; signalName: "finished" }

    function make(steps, size) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        if (size) {
            host.width = size[0]
            host.height = size[1]
        }
        if (steps)
            host.tour.steps = steps(host)
        for (const spy of [startedSpy, stepSpy, finishedSpy]) {
            spy.target = host.tour
            spy.clear()
        }
        return host
    }

    function part(item, name) { return findChild(item, name) }

    function settled(item) {
        tryVerify(() => !Polish.pending(item, isPolishScheduled), 5000, "layout settles")
    }

    // Clicks once every layout has placed its children.
    function click(item, x, y, button) {
        settled(testCase)
        if (x === undefined)
            mouseClick(item)
        else
            mouseClick(item, x, y, button === undefined ? Qt.LeftButton : button)
    }

    function three(host) {
        return [
            { target: host.a, title: "First", body: "The first step" },
            { target: host.b, title: "Second" },
            { body: "No target" }
        ]
    }

    // The card glides to where it belongs: wait for it to arrive there.
    function cardAt(card, x, y) {
        tryVerify(() => Math.abs(card.x - x()) < 0.01 && Math.abs(card.y - y()) < 0.01, 5000,
                  "card at " + card.x + ", " + card.y + " for " + x() + ", " + y())
    }

    function test_look() {
        const host = make(three)
        const tour = host.tour
        compare(tour.visible, false)
        compare(tour.z, 9900)
        tour.start()
        compare(startedSpy.count, 1)
        compare(stepSpy.count, 0)
        verify(tour.visible)
        const backdrop = part(tour, "_backdrop")
        verify(Qt.colorEqual(backdrop.color, Theme.overlay))
        compare(backdrop.opacity, 0.75)
        const frame = part(tour, "_frame")
        tryCompare(frame, "x", 92)
        tryCompare(frame, "y", 42)
        tryCompare(frame, "width", 136)
        tryCompare(frame, "height", 56)
        // The shade lies round the frame, never over the item it points at.
        verify(!backdrop.visible, "no whole shade while a step points at an item")
        const bands = []
        for (let i = 0; i < tour.children.length; ++i)
            if (tour.children[i].objectName === "_band")
                bands.push(tour.children[i])
        compare(bands.length, 4)
        let shaded = 0
        for (const b of bands) {
            verify(Qt.colorEqual(b.color, Theme.overlay))
            compare(b.opacity, 0.75)
            verify(b.x >= frame.x + frame.width || b.x + b.width <= frame.x
                   || b.y >= frame.y + frame.height || b.y + b.height <= frame.y, "a band beside the frame")
            shaded += b.width * b.height
        }
        compare(shaded, tour.width * tour.height - frame.width * frame.height, "the bands shade all but the frame")
        compare(part(tour, "_card").width, 300)
        compare(part(tour, "_counterText").text, "1 / 3")
        verify(part(tour, "_skip").visible)
        verify(!part(tour, "_back").visible)
        compare(part(tour, "_mainText").text, "Next")
        const dots = []
        for (let i = 0; i < part(tour, "_dots").children.length; ++i) {
            const d = part(tour, "_dots").children[i]
            if (d.objectName === "_dot")
                dots.push(d)
        }
        compare(dots.length, 3)
        tryCompare(dots[0], "width", 16)
        compare(dots[1].width, 6)
        tour.next()
        compare(part(tour, "_counterText").text, "2 / 3")
        verify(part(tour, "_back").visible)
        tryCompare(dots[1], "width", 16)
        tour.next()
        compare(part(tour, "_mainText").text, "Done")
        verify(!part(tour, "_frame").visible, "a step without a target shows no frame")
    }

    // Placement: x = max(16, min(W - 316, ox + tw/2 - 150)); below when it
    // fits strictly, else above, even off the top.
    function test_placement_data() {
        return [
            { tag: "centred below", W: 800, H: 600, t: [300, 100, 200, 40], x: 250, y: 160 },
            { tag: "clamped left", W: 800, H: 600, t: [0, 100, 40, 40], x: 16, y: 160 },
            { tag: "clamped right", W: 800, H: 600, t: [760, 100, 40, 40], x: 484, y: 160 },
            { tag: "narrow tour", W: 320, H: 600, t: [200, 100, 40, 40], x: 16, y: 160 },
            { tag: "above near the bottom", W: 800, H: 600, t: [300, 500, 200, 40], x: 250, above: true },
            { tag: "above goes negative", W: 800, H: 200, t: [300, 20, 200, 40], x: 250, above: true },
            { tag: "no target centres", W: 800, H: 600, t: null, x: 250, centred: true }
        ]
    }

    function test_placement(data) {
        const host = make(null, [data.W, data.H])
        const tour = host.tour
        if (data.t) {
            host.a.x = data.t[0]; host.a.y = data.t[1]; host.a.width = data.t[2]; host.a.height = data.t[3]
        }
        tour.steps = [{ target: data.t ? host.a : null, title: "T", body: "B" }]
        tour.start()
        settled(tour)
        const card = part(tour, "_card")
        const y = data.centred ? () => data.H / 2 - card.height / 2
            : data.above ? () => data.t[1] - card.height - 12
            : () => data.y
        cardAt(card, () => data.x, y)
        if (data.tag === "above goes negative")
            verify(card.y < 0)
    }

    function test_belowIsStrict() {
        const host = make(null, [800, 600])
        const tour = host.tour
        tour.steps = [{ target: host.a, title: "T" }]
        tour.start()
        settled(tour)
        const card = part(tour, "_card")
        // below + ch == H - 16 must go above.
        host.a.y = 600 - 16 - card.height - 20 - host.a.height
        host.a.height += 1
        host.a.height -= 1
        cardAt(card, () => 16, () => host.a.y - card.height - 12)
        host.a.y -= 1
        host.a.height += 1
        host.a.height -= 1
        cardAt(card, () => 16, () => host.a.y + host.a.height + 20)
    }

    function test_frameGlidesFromNoTarget() {
        const host = make((h) => [{ title: "Intro" }, { target: h.a, title: "A" }])
        const tour = host.tour
        tour.start()
        const frame = part(tour, "_frame")
        verify(!frame.visible)
        compare(frame.x, -8)
        compare(frame.width, 0)
        const xs = Anim.record(frame, "x")
        const ws = Anim.record(frame, "width")
        Anim.animates(testCase, () => {
            tour.next()
            verify(frame.visible, "shown at once")
        }, () => frame.x === 92 && frame.width === 136, Theme.durationNormal, "the frame moves and grows")
        verify(Anim.monotonic(xs, true), "straight from -8: " + xs)
        verify(xs.every(v => v >= -8 && v <= 92), "no detour: " + xs)
        verify(Anim.monotonic(ws, true), "grows: " + ws)
    }

    function test_targetMovingAloneIsNotFollowed() {
        const host = make(three)
        const tour = host.tour
        tour.start()
        settled(tour)
        const card = part(tour, "_card")
        const frame = part(tour, "_frame")
        cardAt(card, () => 16, () => 110)
        tryCompare(frame, "x", 92)
        const x = card.x, fx = frame.x
        host.a.x += 200
        wait(200)
        compare(card.x, x)
        compare(frame.x, fx)
    }

    function test_signals() {
        const host = make(three)
        const tour = host.tour
        tour.currentStep = 2
        tour.start()
        compare(tour.currentStep, 0)
        compare(startedSpy.count, 1)
        compare(stepSpy.count, 0)
        tour.previous()
        compare(stepSpy.count, 0, "previous on step 0 does nothing")
        click(part(tour, "_main"))
        click(part(tour, "_main"))
        compare(stepSpy.count, 2)
        compare(stepSpy.signalArguments[0][0], 1)
        compare(stepSpy.signalArguments[1][0], 2)
        click(part(tour, "_back"))
        compare(stepSpy.signalArguments[2][0], 1)
        click(part(tour, "_main"))
        click(part(tour, "_main"))
        verify(tour.visible)
        Anim.animates(testCase, () => click(part(tour, "_main")), () => finishedSpy.count === 1,
                      Theme.durationNormal, "the tour fades out")
        compare(tour.visible, false)
        compare(tour.opacity, 1)
        compare(tour.currentStep, 2)
        compare(stepSpy.count, 4)
        wait(250)
        compare(finishedSpy.count, 1, "a second click mid-fade changes nothing")
    }

    function test_skipAndStop() {
        const host = make(three)
        const tour = host.tour
        tour.start()
        click(part(tour, "_skip"))
        tryCompare(finishedSpy, "count", 1)
        compare(tour.visible, false)
        tour.stop()
        tryCompare(finishedSpy, "count", 2)
        compare(stepSpy.count, 0)
    }

    function test_startDuringFadeOut() {
        const host = make(three)
        const tour = host.tour
        tour.start()
        tour.currentStep = 2
        click(part(tour, "_main"))
        tryVerify(() => tour.opacity < 1, 5000, "the fade has begun")
        verify(finishedSpy.count === 0)
        tour.start()
        compare(startedSpy.count, 2)
        wait(300)
        verify(tour.visible)
        compare(tour.opacity, 1)
        compare(finishedSpy.count, 0)
        compare(tour.currentStep, 0)
    }

    function test_edges_data() {
        return [
            { tag: "no steps", steps: 0, current: 0, counter: "1 / 0", main: "Next", back: false, skip: false, wide: -1 },
            { tag: "one step", steps: 1, current: 0, counter: "1 / 1", main: "Done", back: false, skip: false, wide: 0 },
            { tag: "past the end", steps: 3, current: 7, counter: "8 / 3", main: "Next", back: true, skip: true, wide: -1, title: "T2" },
            { tag: "before the start", steps: 3, current: -1, counter: "0 / 3", main: "Next", back: false, skip: true, wide: -1, title: "T0" }
        ]
    }

    function test_edges(data) {
        const host = make(null)
        const tour = host.tour
        const steps = []
        for (let i = 0; i < data.steps; ++i)
            steps.push({ target: host.a, title: "T" + i })
        tour.steps = steps
        tour.start()
        tour.currentStep = data.current
        compare(part(tour, "_counterText").text, data.counter)
        compare(part(tour, "_mainText").text, data.main)
        compare(part(tour, "_back").visible, data.back)
        compare(part(tour, "_skip").visible, data.skip)
        if (data.title)
            compare(part(tour, "_title").text, data.title)
        const row = part(tour, "_dots")
        let wide = -1
        for (let i = 0; i < row.children.length; ++i) {
            const d = row.children[i]
            if (d.objectName === "_dot" && d.index === data.current)
                wide = i
        }
        compare(wide, data.wide)
        tour.next()
        if (data.current === -1) {
            compare(stepSpy.count, 1)
            compare(stepSpy.signalArguments[0][0], 0)
        } else {
            compare(stepSpy.count, 0)
            tryCompare(finishedSpy, "count", 1)
        }
    }

    function test_clicksReachBeneath() {
        const host = make(three)
        const tour = host.tour
        tour.start()
        settled(tour)
        const card = part(tour, "_card")
        cardAt(card, () => 16, () => 110)
        click(tour, 700, 300)
        click(card, 30, 30)
        compare(host.beneathPresses, 2)
        click(part(tour, "_main"))
        compare(host.beneathPresses, 2)
    }
}
