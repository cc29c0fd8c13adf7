import QtQuick
import QtTest
import Kavrin

Item {
    id: scene
    width: 800
    height: 300

    Component { id: ribbonComp; Ribbon {} }
    Component { id: spyComp; SignalSpy { signalName: "ribbonAction" } }
    Component { id: tabMeasure; Text { font.family: Theme.fontFamily; font.pixelSize: Theme.textSm } }

    Component {
        id: hostComp
        Item {
            id: hostRoot
            property int tab: 1
            property alias ribbon: hostRibbon
            width: 700
            height: 90
            Ribbon {
                id: hostRibbon
                ribbonTabs: [{ label: "Home" }, { label: "Insert" }, { label: "View" }]
                onActiveRibbonTabChanged: hostRoot.tab = activeRibbonTab
            }
            Binding { target: hostRibbon; property: "activeRibbonTab"; value: hostRoot.tab }
        }
    }

    TestCase {
        id: tc
        name: "Ribbon"
        when: windowShown

        function make(props) {
            const r = createTemporaryObject(ribbonComp, scene, props || {})
            verify(r !== null)
            return r
        }

        function tabs() {
            return [
                { label: "Home", groups: [
                    { label: "Clipboard", actions: [{ icon: Icons.copy, label: "Copy" }, { label: "Paste", large: true }, { separator: true, label: "x" }, { label: "Cut" }] },
                    { label: "Empty", actions: [] }
                ] },
                { label: "Insert", groups: [{ label: "Tables", actions: [{ label: "Table" }] }] },
                { label: "No groups" }
            ]
        }

        function group(r, i) { return findChild(findChild(r, "_groupsRow"), "_group" + i) }
        function slot(r, g, i) { return findChild(group(r, g), "_slot" + i) }

        function test_geometry() {
            const r = make({ ribbonTabs: tabs() })
            compare(r.implicitWidth, 700)
            compare(r.implicitHeight, 90)
            const strip = findChild(r, "_strip")
            compare(strip.mapToItem(r, 0, 0).y, 0)
            compare(strip.height, 28)
            const area = findChild(r, "_area")
            compare(area.mapToItem(r, 0, 0).y, 28)
            compare(area.height, 62)
            const s = slot(r, 0, 0)
            compare(s.mapToItem(area, 0, 0).y, 8)
            compare(s.height, 40)
            const label = findChild(group(r, 0), "_groupLabel")
            compare(label.mapToItem(area, 0, 0).y, 44)
            compare(label.height, 18)
            const divider = findChild(group(r, 0), "_divider")
            compare(divider.mapToItem(area, 0, 0).y, 6)
            compare(divider.height, 50)
        }

        function test_slotWidths_data() {
            return [
                { tag: "plain", i: 0, w: 44 },
                { tag: "large", i: 1, w: 52 },
                { tag: "separator with a label", i: 2, w: 1 },
                { tag: "no icon", i: 3, w: 44 }
            ]
        }

        function test_slotWidths(data) {
            const r = make({ ribbonTabs: tabs() })
            compare(slot(r, 0, data.i).width, data.w)
        }

        // Group = 8 + slots + 2(k - 1) + 1; content = Σ groups + 12.
        function test_groupAndContentWidths() {
            const r = make({ ribbonTabs: tabs() })
            const g0 = 8 + (44 + 52 + 1 + 44) + 2 * 3 + 1
            const g1 = 8 + 1
            compare(group(r, 0).width, g0)
            compare(group(r, 1).width, g1)
            compare(findChild(r, "_area").contentWidth, g0 + g1 + 12)
            compare(findChild(group(r, 1), "_groupLabel").width, 8)
        }

        function test_tabs() {
            const r = make({ ribbonTabs: tabs().concat([{}]) })
            const t0 = findChild(r, "_tab0"), t1 = findChild(r, "_tab1"), t3 = findChild(r, "_tab3")
            const text = findChild(t1, "_tabTxt")
            compare(t1.width, text.implicitWidth + 16)
            compare(t3.width, 16)
            verify(findChild(t0, "_activeBar").visible)
            verify(!findChild(t1, "_activeBar").visible)
            verify(Qt.colorEqual(findChild(t0, "_tabTxt").color, Theme.primaryText))
            compare(findChild(t0, "_tabTxt").font.weight, Font.Medium)
            verify(Qt.colorEqual(text.color, Theme.textSecondary))
            mouseClick(t1)
            compare(r.activeRibbonTab, 1)
            compare(findChild(group(r, 0), "_groupLabel").text, "Tables")
            mouseClick(findChild(r, "_tab2"))
            compare(r.activeRibbonTab, 2)
            verify(group(r, 0) === null)
        }

        function test_glyphsAndCaptions() {
            const r = make({ ribbonTabs: tabs() })
            // Through Icon, in the icon font; an action without an icon shows
            // the icon font's square (the font has no "□" of its own).
            compare(findChild(slot(r, 0, 0), "_glyph").name, Icons.copy)
            compare(findChild(slot(r, 0, 3), "_glyph").name, Icons.square)
            verify(Qt.colorEqual(findChild(slot(r, 0, 0), "_glyph").color, Theme.textPrimary))
            const caption = findChild(slot(r, 0, 1), "_caption")
            compare(caption.width, 42)
            compare(caption.font.pixelSize, 9)
            compare(caption.elide, Text.ElideRight)
        }

        function test_actions() {
            const log = []
            const r = make({ ribbonTabs: [{ label: "A", groups: [{ label: "G", actions: [
                { label: "Run", action: () => log.push("run") },
                { action: () => log.push("nameless") },
                { separator: true, label: "Sep", action: () => log.push("sep") },
                { label: "Bad", action: () => { throw new Error("refused") } },
                { label: "Plain" }
            ] }] }] })
            const spy = createTemporaryObject(spyComp, tc, { target: r })
            const order = []
            r.ribbonAction.connect(l => order.push(log.length))
            mouseClick(slot(r, 0, 0))
            compare(spy.signalArguments[0][0], "Run")
            compare(order[0], 1)
            mouseClick(slot(r, 0, 1))
            compare(spy.signalArguments[1][0], "")
            compare(log[1], "nameless")
            mouseClick(slot(r, 0, 2))
            compare(spy.count, 2)
            compare(log.length, 2)
            ignoreWarning(/refused/)
            mouseClick(slot(r, 0, 3))
            compare(spy.count, 2)
            mouseClick(slot(r, 0, 4))
            compare(spy.count, 3)
            compare(spy.signalArguments[2][0], "Plain")
            compare(findChild(slot(r, 0, 0), "_click").cursorShape, Qt.PointingHandCursor)
        }

        function test_hover() {
            const r = make({ ribbonTabs: tabs() })
            const s = slot(r, 0, 0)
            mouseMove(s, 10, 10)
            mouseMove(s, 12, 12)
            verify(Qt.colorEqual(s.border.color, Theme.border))
            tryVerify(() => Qt.colorEqual(s.color, Theme.hover))
            mouseMove(scene, 790, 290)
            verify(Qt.colorEqual(s.border.color, "transparent"))
            tryVerify(() => Qt.colorEqual(s.color, "transparent"))
        }

        function test_outOfRangeTab_data() {
            return [ { tag: "-1", active: -1 }, { tag: "n", active: 3 }, { tag: "beyond", active: 7 } ]
        }

        function test_outOfRangeTab(data) {
            const r = make({ ribbonTabs: tabs(), activeRibbonTab: data.active })
            verify(group(r, 0) === null)
            for (let i = 0; i < 3; ++i)
                verify(!findChild(findChild(r, "_tab" + i), "_activeBar").visible)
            mouseClick(findChild(r, "_tab1"))
            compare(r.activeRibbonTab, 1)
            verify(group(r, 0) !== null)
        }

        function test_shorterTabsKeepTheIndex() {
            const r = make({ ribbonTabs: tabs(), activeRibbonTab: 2 })
            r.ribbonTabs = tabs().slice(0, 1)
            compare(r.activeRibbonTab, 2)
            verify(group(r, 0) === null)
            verify(!findChild(findChild(r, "_tab0"), "_activeBar").visible)
        }

        function wideTabs() {
            const many = []
            for (let i = 0; i < 30; ++i)
                many.push({ label: "A" + i })
            return [{ label: "Wide", groups: [{ label: "G", actions: many }] },
                    { label: "Wider", groups: [{ label: "H", actions: many.concat(many) }] },
                    { label: "Narrow", groups: [{ label: "N", actions: [{ label: "x" }] }] }]
        }

        // Stepped drags scroll the groups; the offset stays across switches.
        function test_scrollKeptAcrossTabs() {
            const r = make({ ribbonTabs: wideTabs() })
            const area = findChild(r, "_area")
            const bar = findChild(r, "_scrollBar")
            verify(area.contentWidth > area.width)
            mousePress(area, 600, 30)
            for (let x = 580; x >= 200; x -= 20)
                mouseMove(area, x, 30, -1, Qt.LeftButton)
            mouseRelease(area, 200, 30)
            tryVerify(() => !area.moving)
            verify(area.contentX > 100, "scrolled " + area.contentX)
            const offset = area.contentX
            mouseClick(findChild(r, "_tab1"))
            compare(area.contentX, offset)
            mouseClick(findChild(r, "_tab2"))
            tryCompare(area, "contentX", 0)
            verify(area.contentWidth < area.width)
            verify(!bar.visible || bar.size >= 1)
        }

        function test_flick() {
            const r = make({ ribbonTabs: wideTabs() })
            const area = findChild(r, "_area")
            mousePress(area, 600, 30)
            for (let x = 560; x >= 360; x -= 40)
                mouseMove(area, x, 30, 5, Qt.LeftButton)
            mouseRelease(area, 360, 30, Qt.LeftButton, Qt.NoModifier, 5)
            const released = area.contentX
            verify(released > 0)
            tryVerify(() => !area.moving)
            verify(area.contentX >= released)
        }

        function test_hostBindingKeepsControlAfterAClick() {
            const host = createTemporaryObject(hostComp, scene)
            const r = host.ribbon
            compare(r.activeRibbonTab, 1)
            mouseClick(findChild(r, "_tab2"))
            compare(host.tab, 2)
            host.tab = 0
            compare(r.activeRibbonTab, 0)
            verify(findChild(findChild(r, "_tab0"), "_activeBar").visible)
        }
    }
}
