import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "SwipeToDelete"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: rowComponent
        SwipeToDelete {
            width: 400
            Rectangle { objectName: "inner"; width: 400; height: 56; color: "white" }
        }
    }

    Component {
        id: listComponent
        ListView {
            width: 400
            height: 200
            model: 20
            delegate: SwipeToDelete {
                required property int index
                objectName: "swipe" + index
                width: 400
                Rectangle { width: 400; height: 56; color: "white" }
            }
        }
    }

    SignalSpy { id: spy; signalName: "actionTriggered" }

    function make(props) {
        const r = createTemporaryObject(rowComponent, testCase, props || {})
        verify(r !== null)
        spy.target = r
        spy.clear()
        return r
    }

    // Drags horizontally from x0 to x1 in steps, in the row's coordinates.
    function drag(r, x0, x1, release) {
        mousePress(r, x0, 28)
        const step = x1 < x0 ? -5 : 5
        let x = x0
        while (Math.abs(x1 - x) > 5) {
            x += step
            mouseMove(r, x, 28, -1, Qt.LeftButton)
        }
        mouseMove(r, x1, 28, -1, Qt.LeftButton)
        if (release !== false)
            mouseRelease(r, x1, 28)
    }

    function test_snap_data() {
        return [
            { tag: "41 opens", travel: 41, result: 80 },
            { tag: "40 closes", travel: 40, result: 0 },
            { tag: "past the width holds it", travel: 150, result: 80 },
            { tag: "right stays closed", travel: -60, result: 0 }
        ]
    }

    function test_snap(data) {
        const r = make()
        compare(r.implicitHeight, 56)
        compare(r.implicitWidth, 400)
        const seen = Anim.record(r, "swipeOffset")
        drag(r, 200, 200 - data.travel, false)
        // The drag asks for the clamped travel; release once the row has got there.
        tryCompare(r, "swipeOffset", Math.max(0, Math.min(80, data.travel)), 5000)
        verify(seen.every(v => v >= 0 && v <= 80))
        mouseRelease(r, 200 - data.travel, 28)
        tryCompare(r, "swipeOffset", data.result, 5000)
        tryCompare(findChild(r, "_contentItem"), "x", -data.result, 5000)
        verify(findChild(r, "_contentItem").x <= 0)
        compare(spy.count, 0)
    }

    function test_openAnimates() {
        const r = make()
        drag(r, 200, 159, false)
        tryCompare(r, "swipeOffset", 41, 5000)
        const seen = Anim.record(r, "swipeOffset")
        const slid = Anim.timeTo(findChild(r, "_contentItem"), "x", v => v === -80)
        Anim.animates(testCase, () => mouseRelease(r, 159, 28), () => r.swipeOffset === 80, 200, "the row opens")
        verify(Anim.monotonic(seen, true), JSON.stringify(seen))
        tryCompare(findChild(r, "_contentItem"), "x", -80)
        verify(slid.at >= 200 / 2, "the content slides in " + slid.at + " ms")
    }

    function test_actionClick() {
        const r = make()
        r.swipeOffset = 80
        tryCompare(findChild(r, "_contentItem"), "x", -80, 5000)
        mouseClick(r, 360, 28)
        compare(spy.count, 1)
        tryCompare(r, "swipeOffset", 0, 5000)
        // A click where the content covers the action is a plain press.
        mouseClick(r, 360, 28)
        compare(spy.count, 1)
        compare(r.swipeOffset, 0)
    }

    function test_pressWithoutMovementKeepsState_data() {
        return [ { tag: "closed", offset: 0 }, { tag: "open", offset: 80 } ]
    }

    function test_pressWithoutMovementKeepsState(data) {
        const r = make()
        r.swipeOffset = data.offset
        tryCompare(r, "swipeOffset", data.offset, 5000)
        mouseClick(r, 100, 28)
        tryCompare(r, "swipeOffset", data.offset, 5000)
        compare(spy.count, 0)
    }

    function test_hostAssignmentNotClamped() {
        const r = make()
        r.swipeOffset = 120
        tryCompare(r, "swipeOffset", 120, 5000)
        tryCompare(findChild(r, "_contentItem"), "x", -120, 5000)
    }

    function test_zeroWidthNeverOpens() {
        const r = make({ actionWidth: 0 })
        drag(r, 300, 100)
        tryCompare(r, "swipeOffset", 0, 5000)
        compare(findChild(r, "_action").width, 0)
    }

    function test_actionLook() {
        const r = make()
        verify(Qt.colorEqual(findChild(r, "_action").color, Theme.error))
        compare(findChild(r, "_actionLabel").text, "Delete")
        verify(!findChild(r, "_actionIcon").visible)
        r.actionIcon = Icons.clock
        waitForRendering(r)
        const icon = findChild(r, "_actionIcon")
        const label = findChild(r, "_actionLabel")
        verify(icon.visible)
        compare(label.y - (icon.y + icon.height), 2)
        compare(findChild(r, "_action").x, 400 - 80)
    }

    // Disabling a pressed mouse area emits nothing; the row snaps regardless.
    function test_disabledWhilePressedSnaps() {
        const r = make()
        drag(r, 200, 140, false)
        tryCompare(r, "swipeOffset", 60, 5000)
        r.enabled = false
        tryCompare(r, "swipeOffset", 80, 5000)
        mouseRelease(r, 140, 28)
        compare(spy.count, 0)
    }

    function test_inListView() {
        const v = createTemporaryObject(listComponent, testCase)
        waitForRendering(v)
        const row = v.itemAtIndex(3)
        verify(row !== null)
        // A vertical drag on a row does not scroll the list.
        mousePress(row, 100, 28)
        for (let y = 28; y > -100; y -= 10)
            mouseMove(row, 100, y, -1, Qt.LeftButton)
        mouseRelease(row, 100, -100)
        compare(v.contentY, 0)
        verify(!v.moving)
        // A horizontal drag opens it.
        const other = v.itemAtIndex(1)
        drag(other, 300, 200, false)
        // The release compares the animated offset: let it arrive first.
        tryCompare(other, "swipeOffset", 80, 5000)
        mouseRelease(other, 200, 28)
        tryCompare(other, "swipeOffset", 80, 5000)
    }
}
