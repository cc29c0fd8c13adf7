import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "FloatingActionButton"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: pageComponent
        Item {
            id: page
            property alias fab: fab
            property int beneath: 0
            property bool hostExpanded: false
            width: 500
            height: 500
            MouseArea { anchors.fill: parent; onClicked: page.beneath += 1 }
            FloatingActionButton {
                id: fab
                onExpandedChanged: page.hostExpanded = expanded
            }
            Binding { target: fab; property: "expanded"; value: page.hostExpanded }
        }
    }

    SignalSpy { id: clickedSpy; signalName: "clicked" }
    SignalSpy { id: actionSpy; signalName: "actionTriggered" }

    readonly property var threeActions: [
        { icon: Icons.copy, label: "Copy the whole result", key: "copy" },
        { icon: Icons.plus, label: "", color: "#ff0000" },
        { label: "Add", nested: { a: 1 } }
    ]

    function make(props) {
        const page = createTemporaryObject(pageComponent, testCase)
        verify(page !== null)
        for (const key in props)
            page.fab[key] = props[key]
        waitForRendering(page)
        clickedSpy.target = page.fab
        clickedSpy.clear()
        actionSpy.target = page.fab
        actionSpy.clear()
        return page.fab
    }

    function part(item, name) { return findChild(item, name) }

    function entries(fab) {
        const dial = part(fab, "_dial")
        const out = []
        for (let i = 0; i < dial.children.length; ++i)
            if (dial.children[i].objectName === "_entry")
                out.push(dial.children[i])
        out.sort((a, b) => a.index - b.index)
        return out
    }

    // To the end of the fade: the dial shows until its opacity is exactly 0.
    function settle(fab, open) {
        const dial = part(fab, "_dial")
        tryVerify(() => open ? dial.opacity === 1 : !dial.visible, 5000)
    }

    function cleanup() { mouseMove(testCase, 1, 1) }

    function test_placementAndLooks() {
        const fab = make({})
        const page = fab.parent
        compare(fab.width, 56)
        compare(fab.height, 56)
        compare(fab.z, 500)
        compare(fab.x + fab.width, page.width - 20)
        compare(fab.y + fab.height, page.height - 20)
        const main = part(fab, "_main")
        compare(main.radius, 28)
        verify(Qt.colorEqual(main.color, Theme.primary))
        mouseMove(fab, 28, 28)
        tryVerify(() => Qt.colorEqual(main.color, Qt.darker(Theme.primary, 1.1)), 5000)
        fab.label = "New query"
        compare(fab.width, part(fab, "_content").implicitWidth + 40)
        compare(main.radius, Theme.radiusFull)
    }

    function test_plainButtonEmitsClicked() {
        const fab = make({})
        mouseClick(fab)
        mouseClick(fab)
        compare(clickedSpy.count, 2)
        compare(fab.expanded, false)
        // The host opening an empty dial shows nothing; the glyph stays.
        fab.expanded = true
        compare(part(fab, "_mainIcon").name, Icons.plus)
        compare(entries(fab).length, 0)
    }

    function test_dialTogglesAndTriggers() {
        const fab = make({ actions: threeActions })
        const page = fab.parent
        mouseClick(fab)
        compare(fab.expanded, true)
        compare(clickedSpy.count, 0)
        compare(page.hostExpanded, true)
        compare(part(fab, "_mainIcon").name, Icons.x)
        settle(fab, true)
        const e = entries(fab)
        compare(e.length, 3)
        // Every entry starts at the column's left edge.
        for (const entry of e)
            compare(entry.x, 0)
        compare(part(e[1], "_chip").width, 24)
        let openAtEmit = null
        fab.actionTriggered.connect(() => { openAtEmit = fab.expanded })
        mouseClick(part(e[2], "_circle"))
        compare(actionSpy.count, 1)
        compare(actionSpy.signalArguments[0][0], 2)
        verify(actionSpy.signalArguments[0][1] === threeActions[2])
        compare(openAtEmit, false)
        compare(page.hostExpanded, false)
        // The host still drives the dial after the component's own writes.
        page.hostExpanded = true
        compare(fab.expanded, true)
        mouseClick(fab)
        compare(fab.expanded, false)
    }

    function test_fadeFromCurrentValues() {
        const fab = make({ actions: threeActions })
        const dial = part(fab, "_dial")
        const ops = Anim.record(dial, "opacity")
        const grown = Anim.timeTo(dial, "scale", v => v === 1)
        Anim.animates(testCase, () => { fab.expanded = true }, () => dial.opacity === 1, Theme.durationNormal,
                      "the dial fades in")
        tryVerify(() => grown.at >= 0, 5000, "the dial grows")
        verify(grown.at >= Theme.durationNormal / 2, "the dial grows in " + grown.at + " ms")
        verify(Anim.monotonic(ops, true))
        fab.expanded = false
        settle(fab, false)
        compare(dial.visible, false)
        compare(dial.scale, 0.8)
    }

    function test_closedDialLetsClicksThrough() {
        const fab = make({ actions: threeActions })
        const page = fab.parent
        fab.expanded = true
        settle(fab, true)
        // Short entries, so that their parts lie inside the page.
        const circle = part(entries(fab)[1], "_circle")
        const spot = circle.mapToItem(page, circle.width / 2, circle.height / 2)
        const chip = part(entries(fab)[2], "_chip")
        const chipSpot = chip.mapToItem(page, chip.width / 2, chip.height / 2)
        // A chip takes no clicks: the dial stays open and nothing is emitted.
        mouseClick(page, chipSpot.x, chipSpot.y)
        compare(page.beneath, 1)
        compare(fab.expanded, true)
        compare(actionSpy.count, 0)
        fab.expanded = false
        settle(fab, false)
        verify(spot.x < page.width && chipSpot.x > 0)
        mouseClick(page, spot.x, spot.y)
        compare(page.beneath, 2)
        compare(actionSpy.count, 0)
    }

    function test_actionsEmptiedWhileOpen() {
        const fab = make({ actions: threeActions })
        mouseClick(fab)
        compare(fab.expanded, true)
        fab.actions = []
        compare(fab.expanded, true)
        compare(entries(fab).length, 0)
        compare(part(fab, "_mainIcon").name, Icons.plus)
        mouseClick(fab)
        compare(clickedSpy.count, 1)
        compare(fab.expanded, true)
    }

    function test_extendedKeepsLabelWhileOpen() {
        const fab = make({ actions: threeActions, label: "Create" })
        mouseClick(fab)
        compare(part(fab, "_mainLabel").visible, true)
        compare(part(fab, "_mainLabel").text, "Create")
        compare(part(fab, "_mainIcon").name, Icons.x)
    }
}
