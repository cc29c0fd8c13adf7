import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Divider"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            property alias divider: divider
            width: 300
            height: 60
            Divider { id: divider }
        }
    }

    Component { id: freeComponent; Divider {} }

    TextMetrics { id: captionMetrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textXs }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        for (const key in props)
            host.divider[key] = props[key]
        return host.divider
    }

    function test_plainLine() {
        const divider = make({})
        compare(divider.width, 300)
        compare(divider.height, 1)
        const left = findChild(divider, "_left")
        compare(left.width, 300)
        verify(Qt.colorEqual(left.color, Theme.border))
        verify(!findChild(divider, "_right").visible)
        verify(!findChild(divider, "_caption").visible)
    }

    function test_caption_data() {
        return [
            { tag: "short", label: "or" },
            { tag: "longer", label: "Advanced options" },
            { tag: "too wide", label: "A caption far wider than the three hundred pixels of this divider, really" }
        ]
    }

    function test_caption(data) {
        const divider = make({ label: data.label })
        captionMetrics.text = data.label
        compare(divider.height, 21)
        const caption = findChild(divider, "_caption")
        const L = caption.implicitWidth
        verify(Math.abs(L - captionMetrics.advanceWidth) < 1)
        const segment = Math.max(0, (300 - L - 24) / 2)
        const left = findChild(divider, "_left")
        const right = findChild(divider, "_right")
        compare(left.width, segment)
        compare(right.width, segment)
        compare(left.visible, segment > 0)
        compare(right.visible, segment > 0)
        compare(caption.x, (300 - L) / 2)
        if (segment > 0) {
            compare(right.x - (caption.x + L), 12)
            compare(caption.x - (left.x + left.width), 12)
            compare(left.y + left.height / 2, divider.height / 2)
        }
        verify(Qt.colorEqual(caption.color, Theme.textSecondary))
        divider.color = "#FF0000"
        verify(Qt.colorEqual(left.color, "#FF0000"))
        verify(Qt.colorEqual(caption.color, Theme.textSecondary))
    }

    function test_vertical() {
        const divider = make({ vertical: true, label: "ignored" })
        compare(divider.width, 1)
        compare(divider.height, 60)
        verify(findChild(divider, "_vertical").visible)
        verify(!findChild(divider, "_caption").visible)
        verify(!findChild(divider, "_left").visible)
        divider.height = 24
        compare(findChild(divider, "_vertical").height, 24)
    }

    function test_withoutParent() {
        const horizontal = createTemporaryObject(freeComponent, null)
        compare(horizontal.width, 200)
        compare(horizontal.height, 1)
        const vertical = createTemporaryObject(freeComponent, null, { vertical: true })
        compare(vertical.width, 1)
        compare(vertical.height, 40)
    }
}
