import QtQuick
import QtTest
import Kavrin
import "../animation.js" as Anim

TestCase {
    id: testCase
    name: "MegaMenu"
    width: 800
    height: 500
    visible: true
    when: windowShown

    Component { id: menuComp; MegaMenu {} }
    Component { id: spyComp; SignalSpy { signalName: "itemSelected" } }
    Component { id: headingMeasure; Text { font.family: Theme.fontFamily; font.pixelSize: Theme.textXs; font.weight: Theme.weightSemibold; bottomPadding: Theme.sp1 } }

    function make(props) {
        const m = createTemporaryObject(menuComp, testCase, props || {})
        verify(m !== null)
        return m
    }

    function sections() {
        return [
            { heading: "Connect", items: [{ icon: Icons.database, label: "PostgreSQL", desc: "Server", key: "pg" }, { label: "SQLite" }] },
            { items: [{ label: 0 }, { desc: "Only a description" }, {}] }
        ]
    }

    function headingH() { return createTemporaryObject(headingMeasure, testCase, { text: "" }).implicitHeight }

    function test_sizes_data() {
        return [
            { tag: "empty", sections: [], w: 24, h: 24 },
            { tag: "two sections", sections: null, w: 2 * 200 + 24, h: -1 }
        ]
    }

    // Width n × 200 + 24; the height rolls 0 ↔ panel over an OutCubic.
    function test_sizes(data) {
        const m = make({ sections: data.sections || sections() })
        compare(m.implicitWidth, data.w)
        compare(m.implicitHeight, 0)
        const want = data.h >= 0 ? data.h : 24 + 16 + headingH() + 2 + 3 * (52 + 2) - 2
        Anim.animates(testCase, () => { m.open = true }, () => m.implicitHeight === want, Theme.durationNormal,
                      "it rolls open")
        m.open = false
        tryCompare(m, "implicitHeight", 0)
    }

    function test_reanimatesWhileOpen() {
        const m = make({ sections: sections(), open: true })
        tryCompare(m, "implicitHeight", findChild(m, "_panel").implicitHeight)
        const before = m.implicitHeight
        const panel = findChild(m, "_panel")
        // The menu reaches the panel's new height no sooner than half of its
        // roll after the panel took it, as both are told.
        const taller = Anim.timeTo(panel, "implicitHeight", v => v > before)
        const rolled = Anim.timeTo(m, "implicitHeight", v => v > before && v === panel.implicitHeight)
        m.itemHeight = 80
        tryVerify(() => panel.implicitHeight > before)
        const after = panel.implicitHeight
        tryCompare(m, "implicitHeight", after)
        verify(rolled.at - taller.at >= Theme.durationNormal / 2, "rolled " + (rolled.at - taller.at) + " ms")
        const shorter = Anim.timeTo(panel, "implicitHeight", v => v < after)
        const rolledBack = Anim.timeTo(m, "implicitHeight", v => v < after && v === panel.implicitHeight)
        m.sections = [{ heading: "One", items: [{ label: "x" }] }]
        tryVerify(() => panel.implicitHeight < after)
        tryCompare(m, "implicitHeight", panel.implicitHeight)
        verify(rolledBack.at - shorter.at >= Theme.durationNormal / 2, "rolled back " + (rolledBack.at - shorter.at) + " ms")
    }

    function test_explicitHeightShowsThePanel() {
        const m = make({ sections: sections(), height: 150 })
        compare(m.open, false)
        const item = findChild(findChild(m, "_section0"), "_item0")
        waitForRendering(m)
        const p = item.mapToItem(testCase, 4, 4)
        verify(p.y < 150)
        const panel = findChild(m, "_panel")
        verify(panel.height > 0)
    }

    function test_itemLooks() {
        const m = make({ sections: sections(), open: true })
        const s0 = findChild(m, "_section0"), s1 = findChild(m, "_section1")
        const first = findChild(s0, "_item0")
        compare(findChild(first, "_icon").font.family, "Phosphor")
        verify(Qt.colorEqual(findChild(first, "_icon").color, Theme.primaryText))
        compare(findChild(first, "_label").text, "PostgreSQL")
        compare(findChild(first, "_desc").text, "Server")
        verify(!findChild(findChild(s0, "_item1"), "_icon").visible)
        verify(!findChild(findChild(s0, "_item1"), "_desc").visible)
        compare(findChild(findChild(s1, "_item0"), "_label").text, "0")
        const descOnly = findChild(s1, "_item1")
        verify(!findChild(descOnly, "_label").visible)
        verify(findChild(descOnly, "_desc").visible)
        compare(first.width, 184)
        compare(first.height, 52)
        // A missing heading keeps its line: the items stay level.
        compare(findChild(s1, "_heading").text, "")
        compare(findChild(s1, "_item0").mapToItem(m, 0, 0).y, first.mapToItem(m, 0, 0).y)
        compare(s0.mapToItem(m, 0, 0).x, 12)
        compare(s1.mapToItem(m, 0, 0).x, 212)
    }

    // The map goes out whole while open; the fold follows, over a handler
    // that reopened and over a host binding.
    function test_choiceEmitsThenFolds() {
        let hostOpen = true
        const given = sections()
        const m = make({ sections: given })
        m.open = Qt.binding(() => hostOpen)
        tryCompare(m, "implicitHeight", findChild(m, "_panel").implicitHeight)
        const spy = createTemporaryObject(spyComp, testCase, { target: m })
        let openDuring
        m.itemSelected.connect(item => { openDuring = m.open; m.open = true })
        const item = findChild(findChild(m, "_section0"), "_item0")
        compare(findChild(item, "_area").cursorShape, Qt.PointingHandCursor)
        mouseClick(item)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0].key, "pg")
        compare(spy.signalArguments[0][0].desc, "Server")
        compare(spy.signalArguments[0][0].icon, Icons.database)
        compare(spy.signalArguments[0][0].label, "PostgreSQL")
        compare(openDuring, true)
        compare(m.open, false)
        hostOpen = false
        hostOpen = true
        compare(m.open, false)
        tryCompare(m, "implicitHeight", 0)

        // A blank row still reports.
        m.open = true
        tryCompare(m, "implicitHeight", findChild(m, "_panel").implicitHeight)
        mouseClick(findChild(findChild(m, "_section1"), "_item2"))
        compare(spy.count, 2)
    }

    function test_hover() {
        const m = make({ sections: sections(), open: true })
        tryCompare(m, "implicitHeight", findChild(m, "_panel").implicitHeight)
        const item = findChild(findChild(m, "_section0"), "_item1")
        mouseMove(item, 10, 10)
        mouseMove(item, 11, 10)
        tryVerify(() => Qt.colorEqual(item.color, Theme.hover))
        mouseMove(testCase, 790, 490)
        tryVerify(() => Qt.colorEqual(item.color, "transparent"))
    }
}
