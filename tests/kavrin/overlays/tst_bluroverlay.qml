import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "BlurOverlay"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias blur: blur
            property alias picture: picture
            property int beneathPresses: 0
            width: 400
            height: 300
            Rectangle { id: picture; width: 200; height: 200; color: "#ff0000" }
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            BlurOverlay { id: blur; width: 200; height: 200 }
        }
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.blur[key] = props[key]
        return host
    }

    function test_amount_data() {
        return [
            { tag: "none", radius: 0, blur: 0 },
            { tag: "default", radius: 20, blur: 0.3125 },
            { tag: "half", radius: 32, blur: 0.5 },
            { tag: "full", radius: 64, blur: 1 },
            { tag: "capped", radius: 100, blur: 1 },
            { tag: "negative", radius: -32, blur: -0.5, effect: 0 }
        ]
    }

    function test_amount(data) {
        const host = make({ radius: data.radius })
        host.blur.source = host.picture
        compare(host.blur._blur, data.blur)
        const effect = findChild(host.blur, "_effect")
        compare(effect.radius, data.effect === undefined ? 64 * data.blur : data.effect)
        verify(effect.source === host.picture)
        verify(effect.visible)
    }

    function test_tint() {
        const host = make({})
        const blur = host.blur
        const tint = findChild(blur, "_tint")
        const dark = Theme.dark
        verify(Qt.colorEqual(tint.color, Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.6)))
        Theme.dark = !dark
        verify(Qt.colorEqual(tint.color, Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.6)), "follows the theme")
        Theme.dark = dark
        blur.tintColor = Qt.rgba(0, 0, 1, 0.3)
        Theme.dark = !dark
        verify(Qt.colorEqual(tint.color, Qt.rgba(0, 0, 1, 0.3)), "the host's colour stays")
        Theme.dark = dark
    }

    function test_nullSourceDrawsTheTint() {
        const host = make({ tintColor: Qt.rgba(0, 0, 1, 0.6) })
        verify(!findChild(host.blur, "_effect").visible)
        waitForRendering(host)
        const image = grabImage(host)
        const px = image.pixel(100, 100)
        // Blue at 0.6 over red: red 0.4, blue 0.6.
        verify(Math.abs(px.r - 0.4) < 0.02 && Math.abs(px.b - 0.6) < 0.02 && px.g < 0.02, "pixel " + px)
    }

    function test_pointerPassesThrough() {
        const host = make({})
        mouseClick(host.blur, 100, 100)
        compare(host.beneathPresses, 1)
    }
}
