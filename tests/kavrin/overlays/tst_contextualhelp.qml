import QtQuick
import QtQuick.Controls.Basic as QQC
import QtTest
import Kavrin
import "polish.js" as Polish

TestCase {
    id: testCase
    name: "ContextualHelp"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias help: help
            property alias other: other
            property alias field: field
            property int beneathPresses: 0
            width: 600
            height: 400
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            QQC.TextField { id: field; x: 10; y: 350; width: 200 }
            ContextualHelp { id: help; x: 200; y: 100; title: "Pool size"; body: "How many connections stay open." }
            ContextualHelp { id: other; x: 400; y: 100; body: "Another" }
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.help[key] = props[key]
        return host
    }

    function pop(help) { return findChild(help, "_pop") }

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

    function test_look() {
        const host = make({})
        const help = host.help
        compare(help.width, 20)
        compare(help.height, 20)
        compare(findChild(help, "_label").text, "?")
        compare(findChild(help, "_face").radius, 10)
        click(help)
        const p = pop(help)
        tryCompare(p, "opened", true)
        compare(p.x, -120)
        compare(p.y, 28)
        compare(p.width, 260)
        compare(p.leftMargin, -1)
        compare(p.topMargin, -1)
        compare(findChild(p.contentItem, "_body").width, 236)
        compare(findChild(p.contentItem, "_title").width, 236)
        compare(findChild(p.contentItem, "_body").lineHeight, 1.5)
        help.maxWidth = 301
        compare(p.x, -140.5)
    }

    function test_noTitle() {
        const host = make({ title: "" })
        click(host.help)
        const p = pop(host.help)
        tryCompare(p, "opened", true)
        const body = findChild(p.contentItem, "_body")
        verify(!findChild(p.contentItem, "_title").visible)
        settled(p.contentItem)
        compare(body.mapToItem(p.contentItem, 0, 0).y, 12, "no heading and no gap")
        compare(p.height, 12 + body.height + 12)
    }

    function test_closing() {
        const host = make({})
        const help = host.help
        const p = pop(help)
        click(help)
        tryCompare(p, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(p, "visible", false)
        click(help)
        tryCompare(p, "opened", true)
        // A press outside closes it and goes on.
        click(testCase, 550, 300)
        tryCompare(p, "visible", false)
        compare(host.beneathPresses, 1)
    }

    function test_toggles() {
        const host = make({})
        const help = host.help
        const p = pop(help)
        click(help)
        tryCompare(p, "opened", true)
        click(help)
        tryCompare(p, "visible", false)
        wait(50)
        compare(p.visible, false, "the second click closes it for good")
        click(help)
        tryCompare(p, "opened", true)
    }

    function test_secondButton() {
        const host = make({})
        click(host.help)
        tryCompare(pop(host.help), "opened", true)
        click(host.other)
        tryCompare(pop(host.help), "visible", false)
        tryCompare(pop(host.other), "opened", true)
    }

    function test_focusComesBack() {
        const host = make({})
        host.field.forceActiveFocus()
        click(host.help)
        tryCompare(pop(host.help), "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(pop(host.help), "visible", false)
        tryVerify(() => host.field.activeFocus)
    }
}
