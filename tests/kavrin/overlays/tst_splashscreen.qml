import QtQuick
import QtTest
import Kavrin
import "polish.js" as Polish
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "SplashScreen"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Item {
            id: host
            property alias splash: splash
            property int beneathPresses: 0
            width: 600
            height: 400
            MouseArea {
                anchors.fill: parent
                onPressed: host.beneathPresses += 1
            }
            SplashScreen { id: splash; anchors.fill: parent }
        }
    }

    SignalSpy { id: dismissedSpy; signalName: "dismissed" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.splash[key] = props[key]
        dismissedSpy.target = host.splash
        dismissedSpy.clear()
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

    function test_defaults() {
        const host = make({})
        const splash = host.splash
        compare(splash.z, 1000)
        verify(splash.visible)
        compare(part(splash, "_logo").text, "K")
        compare(part(splash, "_logo").font.pixelSize, 28)
        compare(part(splash, "_title").text, "Kavrin")
        compare(part(splash, "_subtitle").text, "UI Component Library")
        compare(part(splash, "_version").text, "v1.0.0")
        compare(part(splash, "_fill").width, 0)
        verify(Qt.colorEqual(part(splash, "_logoSquare").color, Theme.primary))
        click(splash, 300, 200)
        compare(host.beneathPresses, 1, "no input of its own")
    }

    function test_logo_data() {
        return [
            { tag: "glyph", logo: "\u2605", title: "Kavrin", text: "\u2605", size: 32 },
            { tag: "lower-case title", logo: "", title: "vorla", text: "V", size: 28 },
            { tag: "sharp s", logo: "", title: "\u00dfeta", text: "SS", size: 28 },
            { tag: "empty title", logo: "", title: "", text: "K", size: 28 },
            { tag: "several characters", logo: "AB", title: "x", text: "AB", size: 32 }
        ]
    }

    function test_logo(data) {
        const host = make({ logo: data.logo, title: data.title })
        const logo = part(host.splash, "_logo")
        compare(logo.text, data.text)
        compare(logo.font.pixelSize, data.size)
        compare(logo.font.family, Theme.fontFamily)
    }

    function test_linesCloseUp() {
        const host = make({ title: "", subtitle: "", version: "" })
        const square = part(host.splash, "_logoSquare")
        const track = part(host.splash, "_track")
        settled(host.splash)
        compare(track.mapToItem(host.splash, 0, 0).y - (square.mapToItem(host.splash, 0, 0).y + 64), 20)
    }

    function test_fill_data() {
        return [
            { tag: "half", progress: 0.5, width: 120, fades: false },
            { tag: "almost", progress: 0.99, width: 237.6, fades: false },
            { tag: "past the end", progress: 1.5, width: 360, fades: true }
        ]
    }

    function test_fill(data) {
        const host = make({})
        const fill = part(host.splash, "_fill")
        Anim.animates(testCase, () => { host.splash.progress = data.progress },
                      () => Math.abs(fill.width - data.width) < 0.01, 200, "the fill grows")
        if (data.fades) {
            tryCompare(dismissedSpy, "count", 1)
        } else {
            wait(50)
            compare(host.splash.opacity, 1)
            compare(dismissedSpy.count, 0)
        }
    }

    function test_fadeOut() {
        const host = make({})
        const splash = host.splash
        Anim.animates(testCase, () => { splash.progress = 1 }, () => !splash.visible, splash.fadeDuration, "fades")
        tryCompare(splash, "opacity", 0)
        compare(dismissedSpy.count, 1)
        click(testCase, 300, 200)
        compare(host.beneathPresses, 1)
    }

    function test_loweringMidFadeGoesOn() {
        const host = make({})
        const splash = host.splash
        splash.progress = 1
        tryVerify(() => splash.opacity < 0.99)
        splash.progress = 0.3
        tryCompare(splash, "opacity", 0)
        compare(dismissedSpy.count, 1)
        tryVerify(() => Math.abs(part(splash, "_fill").width - 72) < 0.01)
    }

    function test_dismissedOnce_data() {
        return [
            { tag: "default fade", duration: 400 },
            { tag: "no fade", duration: 0 }
        ]
    }

    function test_dismissedOnce(data) {
        const host = make({ fadeDuration: data.duration })
        const splash = host.splash
        splash.progress = 1
        tryCompare(splash, "opacity", 0)
        compare(dismissedSpy.count, 1)
        // The host brings it back: no report while it rises.
        splash.opacity = 1
        tryCompare(splash, "opacity", 1)
        verify(splash.visible)
        compare(dismissedSpy.count, 1)
        splash.progress = 1
        wait(20)
        compare(splash.opacity, 1, "a progress that stays at 1 starts nothing")
        splash.progress = 0.5
        splash.progress = 1
        tryCompare(splash, "opacity", 0)
        compare(dismissedSpy.count, 2)
    }
}
