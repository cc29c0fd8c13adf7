import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "Card"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component { id: cardComponent; Card { x: 50; y: 50 } }

    Component {
        id: contentComponent
        Card {
            x: 50
            y: 50
            title: "Connections"
            Rectangle { objectName: "child"; width: 40; height: 30; color: "red" }
        }
    }

    function make(props) {
        const card = createTemporaryObject(cardComponent, testCase, props || {})
        verify(card !== null)
        return card
    }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_emptyCard() {
        const card = make({})
        compare(card.implicitWidth, 300)
        compare(card.implicitHeight, 48)
        compare(card.radius, 12)
        compare(card.border.width, 1)
        verify(Qt.colorEqual(card.border.color, Theme.border))
        verify(Qt.colorEqual(card.color, Theme.surface))
        verify(!card.layer.enabled)
        verify(!findChild(card, "_header").visible)
        compare(findChild(card, "_body").mapToItem(card, 0, 0).y, 24)
    }

    function test_header_data() {
        return [
            { tag: "title", title: "Title", subtitle: "" },
            { tag: "subtitle", title: "", subtitle: "Subtitle" },
            { tag: "both", title: "Title", subtitle: "Subtitle" }
        ]
    }

    function test_header(data) {
        const card = make({ title: data.title, subtitle: data.subtitle })
        const title = findChild(card, "_title")
        const subtitle = findChild(card, "_subtitle")
        const body = findChild(card, "_body")
        waitForItemPolished(findChild(card, "_layout"))
        let headerHeight = 0
        if (data.title !== "")
            headerHeight += title.implicitHeight
        if (data.subtitle !== "")
            headerHeight += subtitle.implicitHeight
        if (data.title !== "" && data.subtitle !== "") {
            headerHeight += 4
            compare(subtitle.y - (title.y + title.height), 4)
        }
        tryCompare(card, "implicitHeight", 48 + headerHeight + 16)
        compare(body.mapToItem(card, 0, 0).y, 24 + headerHeight + 16)
    }

    function test_longTitleWraps() {
        const card = make({ title: "A title that is long enough to need several lines within the card width" })
        const title = findChild(card, "_title")
        tryVerify(() => title.lineCount > 1)
        verify(title.width <= card.width - 48)
    }

    function test_contentSlot() {
        const card = createTemporaryObject(contentComponent, testCase)
        const child = findChild(card, "child")
        const body = findChild(card, "_body")
        compare(child.parent, body)
        compare(child.x, 0)
        compare(child.width, 40)
        compare(body.width, card.width - 48)
        tryCompare(card, "implicitHeight", 48 + findChild(card, "_title").implicitHeight + 16 + 30)
        card.height = 400
        compare(body.mapToItem(card, 0, 0).y, 24 + findChild(card, "_title").implicitHeight + 16, "content stays at the top")
        compare(body.height, 30)
    }

    function test_hoverLift_data() {
        return [ { tag: "hoverable", hoverable: true, lifted: 1.015 }, { tag: "plain", hoverable: false, lifted: 1.0 } ]
    }

    function test_hoverLift(data) {
        const card = make({ hoverable: data.hoverable })
        mouseMove(card, 150, 24)
        tryCompare(card, "scale", data.lifted, 5000)
        if (data.hoverable) {
            Anim.animates(testCase, () => { card.hoverable = false }, () => card.scale === 1.0,
                          Theme.durationNormal, "the card returns")
        } else {
            wait(200)
            compare(card.scale, 1.0)
        }
        compare(card.implicitWidth, 300)
    }

    function test_borderless() {
        const card = make({ outlined: false })
        compare(card.border.width, 0)
        verify(card.layer.enabled)
        compare(card.layer.effect, null)
        verify(Qt.colorEqual(card.color, Theme.surface))
        compare(card.radius, 12)
    }
}
