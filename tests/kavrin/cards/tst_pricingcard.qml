import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "PricingCard"
    width: 400
    height: 600
    visible: true
    when: windowShown
    property var spy: null

    property bool _darkBefore: false
    function initTestCase() { _darkBefore = Theme.dark }
    function cleanup() { Theme.dark = _darkBefore }

    Component { id: cardComponent; PricingCard { x: 20; y: 20 } }
    Component { id: spyComponent; SignalSpy { signalName: "ctaClicked" } }

    function make(props) {
        const c = createTemporaryObject(cardComponent, testCase, props || {})
        verify(c !== null)
        testCase.spy = createTemporaryObject(spyComponent, testCase, { target: c })
        waitForRendering(c)
        return c
    }
    function part(c, n) { return findChild(c, n) }
    function onPrimary(a) { return Qt.rgba(Theme.textOnPrimary.r, Theme.textOnPrimary.g, Theme.textOnPrimary.b, a) }
    function near(a, b) {
        return Math.abs(a.r - b.r) < 0.004 && Math.abs(a.g - b.g) < 0.004 && Math.abs(a.b - b.b) < 0.004 && Math.abs(a.a - b.a) < 0.004
    }

    function test_defaults() {
        const c = make({ tier: "Pro", price: "$12" })
        compare(part(c, "_periodText").text, "/ mo")
        compare(part(c, "_ctaLabel").text, "Get started")
        compare(part(c, "_badge").visible, false)
        compare(part(c, "_tagline").visible, false)
        compare(c.implicitWidth, 260)
        compare(part(c, "_col").width, 220)
        compare(c.implicitHeight, part(c, "_col").implicitHeight + 40)
        compare(part(c, "_periodText").bottomPadding, 4)
    }

    function test_colours_data() {
        const rows = []
        for (const dark of [false, true]) {
            const mode = dark ? "dark" : "light"
            rows.push({ tag: mode + " plain", dark: dark, hl: false })
            rows.push({ tag: mode + " highlighted", dark: dark, hl: true })
        }
        return rows
    }

    function test_colours(data) {
        Theme.dark = data.dark
        const c = make({ highlighted: data.hl, badge: "Popular", tagline: "For teams", features: ["One", "Two"], tier: "T", price: "1" })
        const expect = data.hl ? {
            _background: Theme.primary, _badge: Theme.textOnPrimary, _badgeText: Theme.primaryText, _tier: Theme.textOnPrimary,
            _price: Theme.textOnPrimary, _periodText: Theme.textOnPrimary, _tagline: Theme.textOnPrimary,
            _divider: onPrimary(0.2), _check: Theme.textOnPrimary, _feature: Theme.textOnPrimary,
            _button: Theme.textOnPrimary, _ctaLabel: Theme.primaryText
        } : {
            _background: Theme.surface, _badge: Theme.primary, _badgeText: Theme.textOnPrimary, _tier: Theme.textPrimary,
            _price: Theme.textPrimary, _periodText: Theme.textSecondary, _tagline: Theme.textSecondary, _divider: Theme.border,
            _check: Theme.success, _feature: Theme.textSecondary, _button: Theme.primary, _ctaLabel: Theme.textOnPrimary
        }
        // Text colours are kept in eight bits a channel.
        for (const n in expect)
            verify(near(part(c, n).color, Qt.color(expect[n])), n + ": " + part(c, n).color)
        verify(Qt.colorEqual(part(c, "_background").border.color, data.hl ? "transparent" : Theme.border))
        const ring = part(c, "_ring")
        compare(ring.visible, data.hl)
        verify(Qt.colorEqual(ring.border.color, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.4)))
        const r = ring.mapToItem(c, 0, 0)
        compare(r.x, -2)
        compare(ring.width, c.width + 4)
        compare(ring.border.width, 2)
    }

    function test_badge() {
        const c = make({ badge: "Best value" })
        const b = part(c, "_badge")
        compare(b.mapToItem(c, 0, 0).y, -10)
        compare(b.height, 20)
        compare(b.width, part(c, "_badgeText").implicitWidth + 24)
        // Centred to the whole pixel: the bold label has a fractional width.
        fuzzyCompare(b.x + b.width / 2, c.width / 2, 0.5)
    }

    function test_collapses() {
        const c = make({ tier: "T", price: "1" })
        const div = part(c, "_divider")
        const priceRow = part(c, "_priceRow")
        compare(div.y, priceRow.y + priceRow.height + 16, "no tagline leaves no gap")
        const button = part(c, "_button")
        compare(button.y, div.y + 1 + 16, "no features leave no gap")
        c.tagline = "Hello"
        c.features = ["a"]
        waitForRendering(c)
        verify(div.y > priceRow.y + priceRow.height + 16)
        verify(button.y > div.y + 17)
    }

    function test_longFeatureWraps() {
        const c = make({ features: ["short", "a feature text that is long enough to wrap onto several lines in the card"] })
        const rows = []
        const list = findChild(c, "_features")
        for (let i = 0; i < list.children.length; ++i)
            if (list.children[i].objectName === "_rq1")
                rows.push(list.children[i])
        compare(rows.length, 2)
        verify(rows[1].height > rows[0].height)
        compare(findChild(rows[1], "_feature").width, 200)
        compare(findChild(rows[1], "_check").y, 0)
    }

    function test_buttonFadeOnly() {
        const c = make()
        const button = part(c, "_button")
        verify(Qt.colorEqual(button.color, Theme.primary), "no fade at creation")
        Anim.animates(testCase, () => {
            c.highlighted = true
            verify(Qt.colorEqual(part(c, "_ctaLabel").color, Theme.primaryText), "the label switches at once")
        }, () => Qt.colorEqual(button.color, "#ffffff"), Theme.durationFast, "the fill fades")
    }

    function test_clicks() {
        const c = make()
        mouseClick(part(c, "_button"))
        compare(spy.count, 1)
        mouseClick(part(c, "_button"), 10, 10, Qt.RightButton)
        mouseClick(part(c, "_tier"))
        mouseClick(c, 5, 5)
        compare(spy.count, 1)
    }
}
