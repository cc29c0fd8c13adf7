import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ImageGallery"
    width: 1000
    height: 800
    visible: true
    when: windowShown

    Component { id: galleryComponent; ImageGallery {} }
    Component { id: spyComponent; SignalSpy {} }

    function seven() {
        const a = []
        for (let i = 0; i < 7; ++i)
            a.push({ src: Qt.resolvedUrl(i % 2 ? "red.png" : "blue.png"), caption: i === 3 ? "" : "Picture " + i })
        return a
    }
    function make(props) {
        const g = createTemporaryObject(galleryComponent, testCase, props || { images: seven() })
        verify(g !== null)
        waitForRendering(g)
        return g
    }
    function part(g, n) { return findChild(g, n) }

    function test_grid() {
        const g = make()
        compare(g.implicitWidth, 376)
        compare(g.implicitHeight, 376)
        const t4 = part(g, "_thumb4")
        compare(t4.x, 128)
        compare(t4.y, 128)
        compare(t4.width, 120)
        g.columns = 1
        compare(g.implicitWidth, 120)
        compare(part(g, "_thumb4").y, 4 * 128)
        g.columns = 0
        compare(g.implicitWidth, 120, "columns below 1 count as 1")
        g.images = []
        compare(g.implicitHeight, 0)
    }

    function test_hoverShade() {
        const g = make()
        const t = part(g, "_thumb1")
        const shade = findChild(t, "_shade")
        verify(Qt.colorEqual(shade.color, Qt.rgba(0, 0, 0, 0)))
        Anim.animates(testCase, () => mouseMove(t, 60, 60), () => Qt.colorEqual(shade.color, Qt.rgba(0, 0, 0, 0.25)),
                      Theme.durationFast, "the shade fades in")
    }

    function test_lightbox_data() {
        return [
            { tag: "1000 x 800", w: 1000, h: 800, bw: 800, bh: 600 },
            { tag: "700 x 500", w: 700, h: 500, bw: 630, bh: 450 }
        ]
    }

    function test_lightbox(data) {
        testCase.Window.window.width = data.w
        testCase.Window.window.height = data.h
        const g = make()
        mouseClick(part(g, "_thumb0"))
        const box = part(g, "_box")
        tryCompare(box, "opened", true)
        compare(box.width, data.bw)
        compare(box.height, data.bh)
        testCase.Window.window.width = 1000
        testCase.Window.window.height = 800
    }

    function test_stepping() {
        const g = make()
        compare(part(g, "_box"), null, "no lightbox before its first use")
        mouseClick(part(g, "_thumb0"))
        const box = part(g, "_box")
        tryCompare(box, "opened", true)
        const prev = findChild(box.contentItem, "_prev")
        const next = findChild(box.contentItem, "_next")
        const large = findChild(box.contentItem, "_large")
        const caption = findChild(box.contentItem, "_caption")
        compare(prev.visible, false)
        compare(next.visible, true)
        compare(caption.text, "Picture 0")
        compare(large.height, box.height - 16 - 44)
        compare(prev.width, 36)
        mouseClick(next)
        mouseClick(next)
        mouseClick(next)
        compare(g._lightbox, 3)
        compare(caption.visible, false, "an empty caption is none")
        compare(large.height, box.height - 16 - 32)
        compare(prev.visible, true)
        for (let i = 0; i < 3; ++i)
            mouseClick(next)
        compare(g._lightbox, 6)
        compare(next.visible, false)
        mouseClick(prev)
        compare(g._lightbox, 5)
        keyClick(Qt.Key_Escape)
        tryCompare(box, "visible", false)
        compare(g._lightbox, -1)
        compare(large.source.toString(), "", "a closed lightbox shows no picture")
        mouseClick(part(g, "_thumb5"))
        tryCompare(box, "opened", true)
        compare(g._lightbox, 5, "the same thumbnail opens it again")
        // A press outside closes it and does not reach the thumbnails.
        mouseClick(testCase, 5, 5)
        tryCompare(box, "visible", false)
        compare(g._lightbox, -1)
    }

    function test_oneImage() {
        const g = make({ images: [{ src: Qt.resolvedUrl("red.png") }] })
        mouseClick(part(g, "_thumb0"))
        const box = part(g, "_box")
        tryCompare(box, "opened", true)
        compare(findChild(box.contentItem, "_prev").visible, false)
        compare(findChild(box.contentItem, "_next").visible, false)
    }

    function test_shorterListCloses() {
        const g = make()
        mouseClick(part(g, "_thumb6"))
        const box = part(g, "_box")
        tryCompare(box, "opened", true)
        g.images = seven().slice(0, 3)
        compare(g._lightbox, -1)
        tryCompare(box, "visible", false)
    }

    function test_noWindow() {
        const g = galleryComponent.createObject(null, { images: seven() })
        g._lightbox = 2
        const box = findChild(g, "_box")
        compare(box.width, 600)
        compare(box.height, 500)
        g.destroy()
    }
}
