import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "MarkdownView"
    width: 600
    height: 400
    visible: true
    when: windowShown

    Component {
        id: viewComponent
        MarkdownView { width: 300 }
    }

    SignalSpy { id: blockedSpy; signalName: "linkBlocked" }

    function make(text) {
        const v = createTemporaryObject(viewComponent, testCase, { text: text })
        verify(v !== null)
        blockedSpy.target = v
        blockedSpy.clear()
        waitForRendering(v)
        return v
    }

    function test_fixedSettings() {
        const v = make("# Title\n\nSome *text*.")
        verify(v.readOnly)
        compare(v.textFormat, TextEdit.MarkdownText)
        compare(v.wrapMode, TextEdit.Wrap)
        verify(v.selectByMouse)
        verify(Qt.colorEqual(v.color, Theme.textPrimary))
        verify(Qt.colorEqual(v.selectionColor, Theme.primary))
        verify(Qt.colorEqual(v.selectedTextColor, Theme.textOnPrimary))
        compare(v.font.family, Theme.fontFamily)
        compare(v.font.pixelSize, Theme.textSm)
        compare(v.allowedLinkSchemes, ["http", "https", "mailto"])
    }

    // The text wraps to the width its host gives, and the height follows.
    function test_wrapsToTheHostsWidth() {
        const v = make("word ".repeat(80))
        const wide = v.implicitHeight
        v.width = 120
        tryVerify(() => v.implicitHeight > wide * 2, 1000, v.implicitHeight + " against " + wide)
        verify(v.contentWidth <= 120)
    }

    // A relative link has nowhere to go and is reported as written; the
    // engine of this runner is never asked to open it.
    function test_clickOnABlockedLink() {
        const v = make("[somewhere far](docs/a.md)")
        const r = v.positionToRectangle(3)
        mouseClick(v, r.x + 2, r.y + r.height / 2)
        tryCompare(blockedSpy, "count", 1)
        compare(blockedSpy.signalArguments[0][0], "docs/a.md")
    }

    function test_pointingHandOnlyOverALink() {
        const v = make("plain words here\n\n[a link to follow](#frag)")
        const hover = findChild(v, "_linkHover")
        verify(!hover.enabled)
        const plain = v.positionToRectangle(2)
        const link = v.positionToRectangle(v.length - 3)
        mouseMove(v, link.x, link.y + link.height / 2)
        tryVerify(() => v.hoveredLink !== "", 1000)
        verify(hover.enabled)
        compare(hover.cursorShape, Qt.PointingHandCursor)
        mouseMove(v, plain.x, plain.y + plain.height / 2)
        tryCompare(v, "hoveredLink", "")
        verify(!hover.enabled)
    }
}
