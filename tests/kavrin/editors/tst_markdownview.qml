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
    // A link on the theme's surface, large enough to have solid glyph pixels.
    Component {
        id: linkComponent
        Rectangle {
            property alias view: _view
            width: 400
            height: 80
            color: Theme.surface
            MarkdownView {
                id: _view
                width: 400
                font.pixelSize: 32
                text: "[WWWWWW](https://example.com)"
            }
        }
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
        tryVerify(() => v.implicitHeight > wide * 2, 5000, v.implicitHeight + " against " + wide)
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
        tryVerify(() => v.hoveredLink !== "", 5000)
        verify(hover.enabled)
        compare(hover.cursorShape, Qt.PointingHandCursor)
        mouseMove(v, plain.x, plain.y + plain.height / 2)
        tryCompare(v, "hoveredLink", "")
        verify(!hover.enabled)
    }

    function _luminance(c) {
        const ch = (v) => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b)
    }
    function _ratio(a, b) {
        const la = _luminance(a)
        const lb = _luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }

    // Links take the theme's colour in both modes and follow a change of
    // mode: their solid glyph pixels are the theme's primary and reach
    // 4.5:1 against the surface (the reader's own blue drew 2.2:1 on the
    // dark surface).
    function test_linkColourFollowsTheTheme_data() {
        return [
            { tag: "light", dark: false },
            { tag: "dark", dark: true },
            { tag: "dark, then the text changes", dark: true, retext: true }
        ]
    }
    function test_linkColourFollowsTheTheme(data) {
        const was = Theme.dark
        Theme.dark = !data.dark
        const host = createTemporaryObject(linkComponent, testCase)
        Theme.dark = data.dark
        if (data.retext)
            host.view.text = "[MMMMMM](https://example.org)"
        waitForRendering(host)
        const img = grabImage(host)
        let ink = null
        let best = 0
        for (let x = 0; x < host.view.contentWidth; x += 1) {
            for (let y = 0; y < host.view.contentHeight; y += 1) {
                const c = img.pixel(x, y)
                const r = _ratio(c, Theme.surface)
                if (r > best) {
                    best = r
                    ink = c
                }
            }
        }
        Theme.dark = was
        verify(ink !== null)
        const p = data.dark ? Qt.color(Theme._primaryDark) : Qt.color(Theme._primaryLight)
        verify(Math.abs(ink.r - p.r) < 0.04 && Math.abs(ink.g - p.g) < 0.04 && Math.abs(ink.b - p.b) < 0.04,
               "the link is drawn in the theme's primary: " + ink + " against " + p)
        verify(best >= 4.5, "the link reads against the surface: " + best.toFixed(2))
    }
}
