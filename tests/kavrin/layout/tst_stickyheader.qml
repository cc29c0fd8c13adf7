import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "StickyHeader"
    width: 500
    height: 500
    visible: true
    when: windowShown

    Component {
        id: hostComponent
        Rectangle {
            property alias header: header
            property alias flick: flick
            width: 500
            height: 500
            color: "white"
            Flickable {
                id: flick
                anchors.fill: parent
                contentHeight: 3000
            }
            StickyHeader {
                id: header
                scrollTarget: flick
                Rectangle { objectName: "tallContent"; width: 100; height: 200; color: "red" }
            }
        }
    }

    Component {
        id: looseComponent
        StickyHeader {}
    }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase, props || {})
        verify(host !== null)
        return host
    }

    function part(item, name) { return findChild(item, name) }

    function test_targetHeight_data() {
        return [
            { tag: "above the top", y: -25, h: 80, p: 0 },
            { tag: "top", y: 0, h: 80, p: 0 },
            { tag: "half way", y: 30, h: 62, p: 0.5 },
            { tag: "at the threshold", y: 60, h: 44, p: 1 },
            { tag: "beyond", y: 400, h: 44, p: 1 }
        ]
    }

    function test_targetHeight(data) {
        const host = make()
        const header = host.header
        host.flick.contentY = data.y
        compare(header._progress, data.p)
        tryCompare(header, "height", data.h, 5000)
        const line = part(header, "_line")
        compare(line.height, 1)
        const b = Theme.border
        verify(Qt.colorEqual(line.color, Qt.rgba(b.r, b.g, b.b, data.p)), "line " + line.color)
    }

    function test_animatesFromTheHeightShown() {
        const host = make()
        const header = host.header
        compare(header.height, 80)
        const seen = Anim.record(header, "height")
        const line = part(header, "_line")
        Anim.animates(testCase, () => {
            host.flick.contentY = 60
            compare(line.color.a, 1, "the line is not animated")
        }, () => header.height === 44, 80, "the header shrinks")
        verify(Anim.monotonic(seen, false))
        const anim = part(header, "_heightAnimation")
        compare(anim.duration, 80)
        compare(anim.easing.type, Easing.Linear)
        host.flick.contentY = 0
        tryVerify(() => header.height > 50)
        // Redirected on the way: it turns from where it stands, never back
        // at the expanded height unless a loaded machine had got it there.
        const turned = header.height
        seen.length = 0
        host.flick.contentY = 60
        tryCompare(header, "height", 44)
        verify(seen.every(h => h <= turned), "turned from " + turned + ": " + seen)
        verify(Anim.monotonic(seen, false), "" + seen)
    }

    function test_firstValueNotAnimated() {
        const host = createTemporaryObject(hostComponent, testCase)
        host.flick.contentY = 60
        const late = createTemporaryObject(looseComponent, host, { scrollTarget: host.flick })
        compare(late.height, 44, "taken as it is at creation")
    }

    function test_heights_data() {
        return [
            { tag: "compressed taller grows", expanded: 40, compressed: 100, at30: 70, at60: 100 },
            { tag: "equal stays", expanded: 50, compressed: 50, at30: 50, at60: 50 }
        ]
    }

    function test_heights(data) {
        const host = make()
        const header = host.header
        header.expandedHeight = data.expanded
        header.compressedHeight = data.compressed
        tryCompare(header, "height", data.expanded, 5000)
        host.flick.contentY = 30
        tryCompare(header, "height", data.at30, 5000)
        host.flick.contentY = 60
        tryCompare(header, "height", data.at60, 5000)
        compare(part(header, "_line").color.a, 1, "the line still fades in")
    }

    function test_backgroundAndClip() {
        const host = make()
        const header = host.header
        const bg = part(header, "_background")
        compare(bg.opacity, 0.95)
        verify(Qt.colorEqual(bg.color, Theme.surface))
        verify(part(header, "_line").parent === bg, "the line is drawn under the background's opacity")
        verify(part(header, "tallContent").parent === part(header, "_headerContent"))
        compare(header.width, 500, "the parent's width")
        host.flick.contentY = 60
        tryCompare(header, "height", 44, 5000)
        waitForRendering(host)
        const image = grabImage(host)
        verify(Qt.colorEqual(image.pixel(50, 40), "red"))
        verify(Qt.colorEqual(image.pixel(50, 60), "white"), "content cut at the header's bottom: " + image.pixel(50, 60))
        const loose = createTemporaryObject(looseComponent, null)
        compare(loose.width, 400, "no parent: 400")
        compare(loose.height, 80)
    }

    function test_withoutTarget() {
        const host = make()
        const header = host.header
        host.flick.contentY = 60
        tryCompare(header, "height", 44)
        Anim.animates(testCase, () => {
            header.scrollTarget = null
            compare(part(header, "_line").color.a, 0, "the line hides at once")
            compare(header._progress, 0)
        }, () => header.height === 80, 80, "animated back")
        const plain = createTemporaryObject(looseComponent, host, { scrollTarget: host })
        compare(plain.height, 80, "a target without contentY leaves the header expanded")
    }

    function test_thresholdNotPositive_data() {
        return [
            { tag: "0 at 0", threshold: 0, y: 0, h: 80 },
            { tag: "0 at -5", threshold: 0, y: -5, h: 80 },
            { tag: "0 at 1", threshold: 0, y: 1, h: 44 },
            { tag: "-10 at 0", threshold: -10, y: 0, h: 80 },
            { tag: "-10 at 30", threshold: -10, y: 30, h: 44 }
        ]
    }

    function test_thresholdNotPositive(data) {
        const host = make()
        const header = host.header
        header.scrollThreshold = data.threshold
        host.flick.contentY = data.y
        verify(isFinite(header._progress))
        tryCompare(header, "height", data.h, 5000)
        verify(isFinite(part(header, "_line").color.a))
    }
}
