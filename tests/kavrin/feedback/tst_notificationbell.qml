import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "NotificationBell"
    width: 200
    height: 200
    visible: true
    when: windowShown

    Component {
        id: bellComponent
        Item {
            property alias bell: bell
            property alias bellHasNew: bell.hasNew
            property bool seen: false
            width: 200
            height: 200
            NotificationBell { id: bell; x: 20; y: 20 }
        }
    }

    // A host that keeps the new state through a Binding element.
    Component {
        id: boundComponent
        Item {
            id: hostRoot
            property alias bell: bell
            property bool hostNew: false
            width: 200
            height: 200
            NotificationBell { id: bell; x: 20; y: 20; onHasNewChanged: hostRoot.hostNew = hasNew }
            Binding { target: bell; property: "hasNew"; value: hostRoot.hostNew }
        }
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }
    SignalSpy { id: bounceSpy; signalName: "runningChanged" }

    function make(component) {
        const host = createTemporaryObject(component || bellComponent, testCase)
        verify(host !== null)
        clickedSpy.target = host.bell
        clickedSpy.clear()
        bounceSpy.target = findChild(host.bell, "_bounce")
        bounceSpy.clear()
        return host.bell
    }

    function part(item, name) { return findChild(item, name) }

    function test_fresh() {
        const b = make()
        compare(b.width, 36)
        compare(b.height, 36)
        compare(part(b, "_badge").visible, false)
        compare(part(b, "_bounce").running, false)
        compare(part(b, "_bell").rotation, 0)
    }

    function test_badgeText_data() {
        return [
            { tag: "1", count: 1, text: "1", shown: true },
            { tag: "99", count: 99, text: "99", shown: true },
            { tag: "100", count: 100, text: "99+", shown: true },
            { tag: "150", count: 150, text: "99+", shown: true },
            { tag: "0", count: 0, shown: false },
            { tag: "-3", count: -3, shown: false }
        ]
    }

    function test_badgeText(data) {
        const b = make()
        b.bellCount = data.count
        const badge = part(b, "_badge")
        compare(badge.visible, data.shown)
        if (data.shown) {
            compare(part(b, "_badgeText").text, data.text)
            compare(badge.width, part(b, "_badgeText").implicitWidth + 5)
            compare(badge.height, 15)
            // 4 px in from the top-right corner.
            compare(badge.x + badge.width, b.width - 4)
            compare(badge.y, 4)
        }
    }

    function test_bouncesOnRisesOnly() {
        const b = make()
        const rot = Anim.record(part(b, "_bell"), "rotation")
        const anim = part(b, "_bounce")
        // A swing of 380 ms on the wall clock: however few of its frames a
        // loaded machine draws, it stays within 15 degrees and ends upright.
        Anim.animates(testCase, () => {
            b.bellCount = 5
            compare(b.hasNew, true)
            compare(b.prevCount, 5)
            verify(anim.running)
        }, () => !anim.running, 380, "the bell swings")
        verify(rot.every(v => Math.abs(v) <= 15.01), "" + rot)
        compare(part(b, "_bell").rotation, 0)
        // Counts 5, 3, 4: a fall plays nothing, the rise to 4 plays again.
        b.bellCount = 3
        compare(anim.running, false)
        compare(b.prevCount, 3)
        b.bellCount = 4
        compare(anim.running, true)
        tryCompare(anim, "running", false, 5000)
        let started = 0
        for (let i = 0; i < bounceSpy.count; ++i)
            if (bounceSpy.signalArguments[i][0])
                started += 1
        compare(started, 2)
    }

    function test_hostPrevCount() {
        const b = make()
        b.bellCount = 5
        tryCompare(part(b, "_bounce"), "running", false, 5000)
        b.hasNew = false
        bounceSpy.clear()
        b.prevCount = 10
        b.bellCount = 7
        compare(bounceSpy.count, 0)
        compare(b.hasNew, false)
        compare(b.prevCount, 7)
    }

    function test_clickClearsNewThenEmits() {
        const b = make()
        b.bellCount = 5
        let seenInHandler = null
        b.clicked.connect(() => { seenInHandler = b.hasNew })
        mouseClick(b)
        compare(clickedSpy.count, 1)
        compare(seenInHandler, false)
        compare(part(b, "_badgeText").text, "5")
        tryVerify(() => Qt.colorEqual(part(b, "_badge").color, Theme.textDisabled), 5000)
        // Not new: still reported.
        mouseClick(b)
        compare(clickedSpy.count, 2)
        mouseClick(b, b.width / 2, b.height / 2, Qt.RightButton)
        compare(clickedSpy.count, 2)
    }

    function test_badgeColour() {
        const b = make()
        b.bellCount = 2
        tryVerify(() => Qt.colorEqual(part(b, "_badge").color, Theme.error), 5000)
        b.bellCount = 0
        compare(part(b, "_badge").visible, false)
        compare(b.hasNew, true)
        // The host writing true plays no bounce.
        b.hasNew = false
        bounceSpy.clear()
        b.hasNew = true
        compare(bounceSpy.count, 0)
    }

    function test_hostBindingHolds() {
        const b = make(boundComponent)
        const host = b.parent
        b.bellCount = 3
        compare(host.hostNew, true)
        mouseClick(b)
        compare(b.hasNew, false)
        compare(host.hostNew, false)
        // After the component's own writes the host still drives it.
        host.hostNew = true
        compare(b.hasNew, true)
    }
}
