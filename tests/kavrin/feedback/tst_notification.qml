import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Notification"
    width: 500
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias card: card
            property int beneath: 0
            width: 500
            height: 400
            MouseArea { anchors.fill: parent; onPressed: parent.beneath += 1 }
            Notification { id: card; x: 20; y: 20 }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.card[key] = props[key]
        closedSpy.target = host.card
        closedSpy.clear()
        return host
    }

    function part(card, name) { return findChild(card, name) }

    function test_types_data() {
        return [
            { tag: "Info", type: Notification.Type.Info, accent: "info", glyph: Icons.info },
            { tag: "Success", type: Notification.Type.Success, accent: "success", glyph: Icons.checkCircle },
            { tag: "Warning", type: Notification.Type.Warning, accent: "warning", glyph: Icons.warning },
            { tag: "Error", type: Notification.Type.Error, accent: "error", glyph: Icons.xCircle },
            { tag: "4", type: 4, accent: "info", glyph: Icons.info },
            { tag: "99", type: 99, accent: "info", glyph: Icons.info },
            { tag: "-1", type: -1, accent: "info", glyph: Icons.info }
        ]
    }

    function test_types(data) {
        const card = make({ type: data.type }).card
        compare(part(card, "_glyph").name, data.glyph)
        verify(Qt.colorEqual(part(card, "_glyph").color, Theme[data.accent]))
        verify(Qt.colorEqual(part(card, "_stripe").color, Theme[data.accent]))
        verify(Qt.colorEqual(card.color, Theme.surface))
        verify(Qt.colorEqual(card.border.color, Theme.border))
    }

    function test_sizes_data() {
        return [
            { tag: "empty", closeable: true, height: 56 },
            { tag: "empty, not closeable", closeable: false, height: 51 }
        ]
    }

    function test_sizes(data) {
        const card = make({ closeable: data.closeable }).card
        compare(card.implicitWidth, 360)
        tryCompare(card, "implicitHeight", data.height, 5000)
        const stripe = part(card, "_stripe")
        compare(stripe.height, card.height - 2)
        compare(stripe.width, 3)
        if (data.closeable)
            tryVerify(() => part(card, "_close").mapToItem(card, 0, 0).x === 360 - 16 - 24, 5000,
                      "the close button stays at the right end")
    }

    function test_textColumn() {
        const card = make({ title: "Export finished", message: "42 rows written." }).card
        const title = part(card, "_title")
        const message = part(card, "_message")
        tryCompare(card, "implicitHeight", Math.max(24, title.implicitHeight + 4 + message.implicitHeight) + 32, 5000)
        tryCompare(part(card, "_texts"), "width", 360 - 38 - 18 - 24 - 24)
        card.closeable = false
        tryCompare(part(card, "_texts"), "width", 360 - 38 - 18 - 12)
        card.title = ""
        tryVerify(() => message.mapToItem(part(card, "_texts"), 0, 0).y === 0, 5000, "no gap above the message")
    }

    function test_closedOnEveryClickAndStays() {
        const host = make({ title: "Saved" })
        const card = host.card
        const close = part(card, "_close")
        tryVerify(() => close.width === 24)
        mouseClick(close, 12, 12)
        mouseClick(close, 12, 12)
        compare(closedSpy.count, 2)
        verify(card.visible, "the card never hides itself")
        mouseMove(close, 12, 12)
        verify(Qt.colorEqual(part(card, "_closeFill").color, Theme.border), "hover fill at once")
        mouseClick(card, 100, 30)
        compare(host.beneath, 1, "the rest of the card takes no press")
        keyClick(Qt.Key_Escape)
        compare(closedSpy.count, 2)
    }
}
