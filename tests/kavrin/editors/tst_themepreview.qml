import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "ThemePreview"
    width: 1200
    height: 500
    visible: true
    when: windowShown

    Component {
        id: previewComponent
        ThemePreview {}
    }

    property bool darkBefore: false

    function init() {
        darkBefore = Theme.dark
        Theme.dark = false
    }

    // The mode is global: every test leaves it as it found it.
    function cleanup() {
        Theme.dark = darkBefore
    }

    function make(props) {
        const p = createTemporaryObject(previewComponent, testCase, props || {})
        verify(p !== null)
        // The header and the body are placed at the first frame.
        waitForRendering(p)
        return p
    }

    function texts(item, out) {
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.text !== undefined && typeof c.text === "string" && c.font !== undefined)
                out.push(c)
            texts(c, out)
        }
        return out
    }

    function test_header() {
        const p = make()
        compare(p.implicitWidth, 560)
        compare(p.implicitHeight, 420)
        compare(findChild(p, "_header").height, 40)
        compare(findChild(p, "_glyph").name, Icons.circleHalf)
        compare(findChild(p, "_title").text, "Theme Preview")
        compare(findChild(p, "_mode").text, "(Light)")
        const track = findChild(p, "_track")
        compare([track.width, track.height], [52, 24])
        compare(findChild(p, "_knob").x, 2)
        compare(track.color, Theme.border)
    }

    function test_switchFlipsTheGlobalMode() {
        const p = make()
        const q = make({ x: 600 })
        const knob = findChild(p, "_knob")
        Anim.animates(testCase, () => {
            mouseClick(findChild(p, "_track"))
            verify(Theme.dark)
            compare(findChild(p, "_mode").text, "(Dark)")
            compare(findChild(q, "_mode").text, "(Dark)", "two previews agree")
        }, () => knob.x === 32, 200, "the knob slides")
        tryCompare(findChild(q, "_knob"), "x", 32)
        tryCompare(findChild(p, "_track"), "color", Theme.primary)
        compare(findChild(p, "_frame").color, Theme.surface)
        mouseClick(findChild(q, "_track"))
        verify(!Theme.dark, "either preview switches both")
        compare(findChild(p, "_mode").text, "(Light)")
    }

    function test_doubleClickLeavesTheMode() {
        const p = make()
        mouseDoubleClickSequence(findChild(p, "_track"))
        verify(!Theme.dark, "two clicks")
    }

    function test_sections() {
        const p = make()
        const all = texts(p, []).map(t => t.text)
        for (const heading of ["Colors", "Typography", "Buttons", "Badges & Progress", "Surface Layers"])
            verify(all.indexOf(heading) >= 0, heading)
        const scale = findChild(p, "_typeScale")
        const lines = texts(scale, [])
        compare(lines.map(t => t.text), ["Heading — 20px Medium", "Subheading — 17px", "Body — 15px Regular",
                                          "Small — 13px", "const code = 'monospace'"])
        compare(lines.map(t => t.font.pixelSize), [20, 17, 15, 13, 13])
        compare(lines[0].font.weight, Font.Medium)
        compare(lines[4].font.family, Theme.fontFamilyMono)
        compare(lines[4].color, Theme.primaryText)
        compare(findChild(p, "_colorRow").width, 440)
        compare(findChild(p, "_colorRow").x, 0)
        compare(findChild(p, "_layerRow").width, 436)
        const sections = findChild(p, "_sections")
        compare(sections.leftPadding, 16)
    }

    function test_controls() {
        const p = make()
        const buttons = findChild(p, "_buttonRow").children
        compare(buttons.length, 4)
        compare([0, 1, 2, 3].map(i => buttons[i].text), ["Primary", "Outlined", "Ghost", "Danger"])
        compare([0, 1, 2, 3].map(i => buttons[i].variant),
                [Button.Variant.Filled, Button.Variant.Outlined, Button.Variant.Ghost, Button.Variant.Danger])
        const badges = findChild(p, "_badgeRow")
        compare(badges.children.length, 6)
        compare([0, 1, 2, 3, 4, 5].map(i => badges.children[i].colorScheme),
                [Badge.Color.Default, Badge.Color.Primary, Badge.Color.Success, Badge.Color.Warning,
                 Badge.Color.Error, Badge.Color.Info])
        const bar = findChild(p, "_progress")
        compare(bar.width, badges.width, "the bar is as wide as the badges")
        verify(bar.width !== 200 && bar.width < 528)
        verify(texts(bar, []).some(t => t.text === "65%"))
    }

    function test_swatchesFollowTheMode() {
        const p = make()
        const border = findChild(p, "_swatchBorder")
        compare(border.color, Theme.border)
        compare(findChild(p, "_layer_surface").color, findChild(p, "_frame").color)
        Theme.dark = true
        compare(findChild(p, "_swatchBorder").color, Theme.border)
        compare(findChild(p, "_swatchPanel").color, Theme.panel)
        compare(findChild(p, "_layer_variant").color, Theme.surfaceVariant)
    }

    function test_bodyScrolls() {
        const p = make()
        const body = findChild(p, "_body")
        compare(body.height, 380)
        verify(body.contentHeight > body.height)
        compare(body.contentWidth, body.width)
        const sections = findChild(p, "_sections")
        compare(body.contentHeight - (sections.implicitHeight - 16), 48, "48 px spare below the last section")
        mouseWheel(body, 100, 100, 0, -360)
        tryVerify(() => body.contentY > 0, 5000)
    }
}
