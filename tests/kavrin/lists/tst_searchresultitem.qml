import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "SearchResultItem"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component {
        id: itemComponent
        SearchResultItem { }
    }

    SignalSpy { id: spy; signalName: "activated" }

    function make(props) {
        const r = createTemporaryObject(itemComponent, testCase, props || {})
        verify(r !== null)
        spy.target = r
        spy.clear()
        waitForRendering(r)
        return r
    }

    function test_emptyRow() {
        const r = make()
        compare(r.implicitWidth, 400)
        compare(r.implicitHeight, 60)
        verify(!findChild(r, "_excerpt").visible)
        verify(!findChild(r, "_urlLine").visible)
        verify(!findChild(r, "_badgeRect").visible)
        compare(findChild(r, "_textColumn").width, 328)
        compare(findChild(r, "_title").width, 328)
        compare(findChild(r, "_icon").font.family, "Phosphor")
    }

    function test_badge_data() {
        return [ { tag: "word", badge: "New" }, { tag: "one space", badge: " " } ]
    }

    function test_badge(data) {
        const r = make({ title: "A title", badge: data.badge })
        const pill = findChild(r, "_badgeRect")
        verify(pill.visible)
        compare(pill.height, 18)
        compare(pill.radius, 9)
        compare(pill.width, findChild(r, "_badgeTxt").implicitWidth + 10)
        const p = Theme.primary
        verify(Qt.colorEqual(pill.color, Qt.rgba(p.r, p.g, p.b, 0.12)))
        compare(findChild(r, "_title").width, 328 - (pill.width + 8))
        // The pill's right edge sits 2 px inside the column.
        const col = findChild(r, "_textColumn")
        compare(pill.mapToItem(col, pill.width, 0).x, 326)
        r.badge = ""
        compare(findChild(r, "_title").width, 328)
    }

    function test_urlLine_data() {
        return [
            { tag: "url only", url: "https://x", meta: "", sep: false },
            { tag: "meta only", url: "", meta: "3 days", sep: false },
            { tag: "both", url: "https://x", meta: "3 days", sep: true }
        ]
    }

    function test_urlLine(data) {
        const r = make({ url: data.url, meta: data.meta })
        verify(findChild(r, "_urlLine").visible)
        compare(findChild(r, "_separator").visible, data.sep)
        compare(findChild(r, "_separator").text, "\u00B7")
        compare(r.implicitHeight, findChild(r, "_inner").implicitHeight + 24)
        if (data.meta !== "" && data.url === "")
            compare(findChild(r, "_meta").x, 0)
    }

    function test_longUrlLeavesMetaWhole() {
        const r = make({ url: "https://example.org/" + "very/long/path/".repeat(20), meta: "updated 3 days ago" })
        const url = findChild(r, "_url")
        const meta = findChild(r, "_meta")
        verify(url.truncated)
        verify(!meta.truncated)
        const col = findChild(r, "_textColumn")
        verify(meta.mapToItem(col, meta.width, 0).x <= col.width + 0.5)
        compare(meta.width, meta.implicitWidth)
    }

    function test_heightFollowsLines() {
        const r = make({ title: "t", excerpt: "e", url: "u" })
        const full = r.implicitHeight
        r.excerpt = ""
        waitForRendering(r)
        verify(r.implicitHeight < full)
        r.url = ""
        waitForRendering(r)
        compare(r.implicitHeight, 60)
    }

    function test_clicks_data() {
        return [
            { tag: "left on bubble", x: 20, y: 20, button: Qt.LeftButton, double: false, count: 1 },
            { tag: "left on margin", x: 395, y: 55, button: Qt.LeftButton, double: false, count: 1 },
            { tag: "right", x: 100, y: 20, button: Qt.RightButton, double: false, count: 0 },
            { tag: "middle", x: 100, y: 20, button: Qt.MiddleButton, double: false, count: 0 },
            { tag: "double", x: 100, y: 20, button: Qt.LeftButton, double: true, count: 2 }
        ]
    }

    function test_clicks(data) {
        const r = make({ title: "t", badge: "b" })
        if (data.double) {
            mouseClick(r, data.x, data.y, data.button)
            mouseDoubleClickSequence(r, data.x, data.y, data.button)
            compare(spy.count, 1 + data.count)
        } else {
            mouseClick(r, data.x, data.y, data.button)
            compare(spy.count, data.count)
        }
        compare(findChild(r, "_click").cursorShape, Qt.PointingHandCursor)
    }

    function test_hoverFades() {
        const r = make({ title: "t" })
        mouseMove(testCase, 490, 290)
        tryVerify(() => r.color.a === 0)
        // The change is spread over time, not made at once.
        Anim.animates(testCase, () => mouseMove(r, 100, 20), () => Qt.colorEqual(r.color, Theme.hover), 120,
                      "the hover fades in")
        mouseMove(testCase, 490, 290)
        tryVerify(() => r.color.a === 0)
    }

    function test_extraHeightBelow() {
        const r = make({ title: "t" })
        r.height = 200
        waitForRendering(r)
        compare(findChild(r, "_inner").y, 12)
    }

    function test_localImageMarkupLoadsNothing() {
        failOnWarning(/Cannot open/)
        const markup = "<img src=\"file:///nonexistent/x.png\">"
        const r = make({ title: markup, excerpt: markup, url: markup, meta: markup, badge: markup, icon: markup })
        waitForRendering(r)
        compare(findChild(r, "_title").text, markup)
        compare(findChild(r, "_title").textFormat, Text.PlainText)
    }
}
