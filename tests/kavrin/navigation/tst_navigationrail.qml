import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

Item {
    id: scene
    width: 600
    height: 600

    Component { id: railComp; NavigationRail {} }
    Component { id: spyComp; SignalSpy { signalName: "itemSelected" } }
    Component {
        id: badgeMeasure
        Text { font.family: Theme.fontFamily; font.pixelSize: 9; font.bold: true }
    }

    // A host that keeps the active row in its own state through a Binding.
    Component {
        id: hostComp
        Item {
            id: hostRoot
            property int page: 1
            property alias rail: hostRail
            width: 200
            height: 400
            NavigationRail {
                id: hostRail
                navItems: [{ label: "Home" }, { label: "Data" }, { label: "Jobs" }]
                onItemSelected: (idx) => hostRoot.page = idx
            }
            Binding { target: hostRail; property: "activeIndex"; value: hostRoot.page }
        }
    }

    TestCase {
        id: tc
        name: "NavigationRail"
        when: windowShown

        function make(props) {
            const rail = createTemporaryObject(railComp, scene, props || {})
            verify(rail !== null)
            return rail
        }

        function row(rail, i) {
            const r = findChild(rail, "_row" + i)
            verify(r !== null, "row " + i)
            return r
        }

        function items(n) {
            const out = []
            for (let i = 0; i < n; ++i)
                out.push({ icon: "●", label: "Item " + i })
            return out
        }

        function test_sizesAtCreation_data() {
            return [ { tag: "expanded", collapsed: false, w: 180, opacity: 1 },
                     { tag: "collapsed", collapsed: true, w: 56, opacity: 0 } ]
        }

        // Nothing animates at creation.
        function test_sizesAtCreation(data) {
            const rail = make({ collapsed: data.collapsed, navItems: items(2) })
            compare(rail.width, data.w)
            compare(rail.implicitHeight, 400)
            const label = findChild(row(rail, 0), "_label")
            compare(label.opacity, data.opacity)
            compare(label.visible, !data.collapsed)
            compare(findChild(rail, "_toggleGlyph").text, data.collapsed ? "→" : "←")
        }

        function test_toggleAnimates() {
            const rail = make({ navItems: items(2) })
            const label = findChild(row(rail, 0), "_label")
            const widths = Anim.record(rail, "width")
            Anim.animates(tc, () => {
                mouseClick(findChild(rail, "_toggle"))
                verify(rail.collapsed)
                verify(!label.visible)
                compare(findChild(rail, "_toggleGlyph").text, "→")
            }, () => rail.width === 56, Theme.durationNormal, "it narrows")
            verify(Anim.monotonic(widths, false))

            const shown = Anim.timeTo(label, "opacity", v => v === 1)
            Anim.animates(tc, () => {
                mouseClick(findChild(rail, "_toggle"))
                verify(label.visible)
                compare(findChild(rail, "_toggleGlyph").text, "←")
            }, () => rail.width === 180, Theme.durationNormal, "it widens")
            tryCompare(label, "opacity", 1)
            verify(shown.at >= 150 / 2, "the label fades in, in " + shown.at + " ms")
        }

        // A second toggle mid-way sends the width back from where it is.
        function test_toggleReversesMidWay() {
            const rail = make({ navItems: items(1) })
            const toggle = findChild(rail, "_toggle")
            mouseClick(toggle)
            // Where it turns is what it had reached when the second toggle
            // came: a loaded machine may show none of the way, or all of it.
            tryVerify(() => rail.width < 180, 5000, "the collapse starts")
            let turned = -1
            rail.collapsedChanged.connect(() => { if (!rail.collapsed) turned = rail.width })
            const seen = Anim.record(rail, "width")
            mouseClick(toggle)
            verify(turned >= 56 && turned < 180, "turned at " + turned)
            tryCompare(rail, "width", 180)
            verify(seen.every(w => w >= turned - 20), "no jump to 56")
            verify(Anim.monotonic(seen.filter((w, i) => i > 1), true))
        }

        function test_activeRow_data() {
            return [
                { tag: "0", active: 0, marked: 0 },
                { tag: "2", active: 2, marked: 2 },
                { tag: "-1", active: -1, marked: -1 },
                { tag: "at the end", active: 3, marked: -1 },
                { tag: "past the end", active: 9, marked: -1 }
            ]
        }

        function test_activeRow(data) {
            const rail = make({ navItems: items(3), activeIndex: data.active })
            for (let i = 0; i < 3; ++i) {
                const r = row(rail, i)
                const on = i === data.marked
                compare(findChild(r, "_accent").visible, on)
                if (on) {
                    const c = r.color
                    verify(Math.abs(c.a - 0.1) < 0.01 && Math.abs(c.r - Theme.primary.r) < 0.01)
                    verify(Qt.colorEqual(findChild(r, "_label").color, Theme.primaryText))
                    compare(findChild(r, "_label").font.weight, Font.Medium)
                } else {
                    verify(Qt.colorEqual(r.color, "transparent"))
                    verify(Qt.colorEqual(findChild(r, "_label").color, Theme.textSecondary))
                }
            }
            if (data.marked >= 0) {
                const accent = findChild(row(rail, data.marked), "_accent")
                compare(accent.width, 3)
                compare(accent.height, 22)
                compare(accent.x, 0)
                compare(accent.y, 11)
                // The accent and the tint as drawn.
                waitForRendering(rail)
                const img = grabImage(scene)
                const p = accent.mapToItem(scene, 1, 11)
                verify(Qt.colorEqual(img.pixel(p.x, p.y), Theme.primary), "accent " + img.pixel(p.x, p.y))
                // The tint: primary at 0.1 over the rail's surface.
                const q = row(rail, data.marked).mapToItem(scene, 100, 40)
                const px = img.pixel(q.x, q.y)
                const want = (c, bg) => c * 0.1 + bg * 0.9
                verify(Math.abs(px.r - want(Theme.primary.r, Theme.surface.r)) < 0.02
                       && Math.abs(px.b - want(Theme.primary.b, Theme.surface.b)) < 0.02, "tint " + px)
            }
        }

        // itemSelected follows the write, also on the active row.
        function test_clicks() {
            const rail = make({ navItems: items(3), activeIndex: 1 })
            const spy = createTemporaryObject(spyComp, tc, { target: rail })
            const seenActive = []
            rail.itemSelected.connect(i => seenActive.push(rail.activeIndex))
            mouseClick(row(rail, 2))
            mouseClick(row(rail, 2))
            compare(spy.count, 2)
            compare(spy.signalArguments[0][0], 2)
            compare(JSON.stringify(seenActive), "[2,2]")
            compare(findChild(row(rail, 2), "_area").cursorShape, Qt.PointingHandCursor)
            compare(findChild(findChild(rail, "_toggle"), "_area").cursorShape, Qt.PointingHandCursor)
        }

        function test_hostBindingKeepsControlAfterAClick() {
            const host = createTemporaryObject(hostComp, scene)
            const rail = host.rail
            compare(rail.activeIndex, 1)
            mouseClick(row(rail, 2))
            compare(host.page, 2)
            compare(rail.activeIndex, 2)
            host.page = 0
            compare(rail.activeIndex, 0)
        }

        function test_badges_data() {
            return [
                { tag: "0", badge: 0, text: "" },
                { tag: "negative", badge: -3, text: "" },
                { tag: "missing", badge: undefined, text: "" },
                { tag: "abc", badge: "abc", text: "" },
                { tag: "null", badge: null, text: "" },
                { tag: "1", badge: 1, text: "1" },
                { tag: "99", badge: 99, text: "99" },
                { tag: "100", badge: 100, text: "99+" },
                { tag: "text 5", badge: "5", text: "5" },
                { tag: "text 150", badge: "150", text: "99+" },
                { tag: "2.5", badge: 2.5, text: "2.5" }
            ]
        }

        function test_badges(data) {
            const entry = { icon: "●", label: "Jobs" }
            if (data.badge !== undefined)
                entry.badge = data.badge
            const rail = make({ navItems: [entry] })
            const r = row(rail, 0)
            const badge = findChild(r, "_badge")
            compare(badge.visible, data.text !== "")
            if (data.text === "")
                return
            compare(findChild(badge, "_badgeText").text, data.text)
            const w = createTemporaryObject(badgeMeasure, tc, { text: data.text }).implicitWidth
            compare(badge.width, w + 6)
            compare(badge.height, 16)
            compare(badge.y, 8)
            compare(r.width - (badge.x + badge.width), 8)
        }

        function test_oddEntries() {
            failOnWarning(/./)
            const rail = make({ navItems: [null, "plain", 5, { label: "No icon" }] })
            for (let i = 0; i < 4; ++i)
                compare(findChild(row(rail, i), "_icon").name, "")
            compare(findChild(row(rail, 0), "_label").text, "")
            // The label of an icon-less row starts 14 px in.
            const label = findChild(row(rail, 3), "_label")
            compare(label.mapToItem(row(rail, 3), 0, 0).x, 14)
            mouseClick(row(rail, 0))
            compare(rail.activeIndex, 0)
            verify(findChild(row(rail, 0), "_accent").visible)
        }

        // Seven rows fit in 400 px; the eighth crosses the bottom edge.
        function test_rowsAgainstTheHeight() {
            const rail = make({ navItems: items(8) })
            const bottom = i => row(rail, i).mapToItem(rail, 0, 44).y
            verify(bottom(6) <= 400)
            verify(bottom(7) > 400)
            verify(row(rail, 7).mapToItem(rail, 0, 0).y < 400)
        }

        function test_hoverTintsInactiveRows() {
            const rail = make({ navItems: items(2), activeIndex: 0 })
            const r = row(rail, 1)
            mouseMove(r, 20, 20)
            mouseMove(r, 22, 22)
            tryVerify(() => Qt.colorEqual(r.color, Theme.hover))
            mouseMove(scene, 590, 590)
            tryVerify(() => Qt.colorEqual(r.color, "transparent"))
        }
    }
}
