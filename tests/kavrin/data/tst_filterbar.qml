import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "FilterBar"
    width: 600
    height: 200
    visible: true
    when: windowShown

    property var hostItems: []

    Component {
        id: barComponent
        FilterBar {
            x: 10
            y: 10
        }
    }

    SignalSpy {
        id: toggledSpy
        signalName: "filterToggled"
    }

    SignalSpy {
        id: clearedSpy
        signalName: "cleared"
    }

    function make(props) {
        const b = createTemporaryObject(barComponent, testCase, props || {})
        verify(b !== null)
        toggledSpy.target = b
        toggledSpy.clear()
        clearedSpy.target = b
        clearedSpy.clear()
        return b
    }

    function chips(b) {
        const row = findChild(b, "_row")
        const out = []
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].objectName === "_chip")
                out.push(row.children[i])
        return out
    }

    function pill(chip) { return findChild(chip, "_pill") }

    // Each click makes new chips; let the row place them before the next.
    function clickChip(b, i) {
        waitForItemPolished(findChild(b, "_row"))
        mouseClick(pill(chips(b)[i]))
    }

    function items() {
        return [
            { key: "query", label: "Queries", active: true, extra: 7 },
            { key: "ssh", label: "SSH" },
            { key: "share", label: "Live share", active: false }
        ]
    }

    function actives(b) { return b.filterItems.map((i) => i.active === true) }

    function test_sizes() {
        const b = make({ filterItems: items() })
        compare(b.implicitHeight, 36)
        const c = chips(b)
        compare(c.length, 3)
        for (const ch of c) {
            compare(pill(ch).height, 28)
            compare(pill(ch).width, findChild(ch, "_chipLabel").implicitWidth + 20)
        }
        tryVerify(() => c[1].x === c[0].width + 8, 5000)
        const clear = findChild(b, "_clearAll")
        verify(clear.visible)
        const w = c[0].width + c[1].width + c[2].width + clear.width + 3 * 8
        tryVerify(() => Math.abs(b.implicitWidth - w) < 0.5, 5000)
    }

    function test_clicks_data() {
        return [
            { tag: "multi: switch on", multi: true, click: 1, after: [true, true, false], emitted: true },
            { tag: "multi: switch off", multi: true, click: 0, after: [false, false, false], emitted: false },
            { tag: "single: another", multi: false, click: 2, after: [false, false, true], emitted: true },
            { tag: "single: the active one", multi: false, click: 0, after: [true, false, false], emitted: true }
        ]
    }

    function test_clicks(data) {
        const b = make({ filterItems: items(), multiSelect: data.multi })
        const before = b.filterItems
        let seen = null
        const h = (item, active) => { seen = { item: item, active: active, array: b.filterItems } }
        b.filterToggled.connect(h)
        clickChip(b, data.click)
        b.filterToggled.disconnect(h)
        compare(toggledSpy.count, 1)
        compare(seen.active, data.emitted)
        compare(seen.item.key, items()[data.click].key)
        compare(seen.item.active, data.emitted)
        compare(seen.item.label, items()[data.click].label)
        verify(seen.array !== before, "a new array before the signal")
        compare(actives(b), data.after)
        if (data.click === 0)
            compare(b.filterItems[0].extra, 7, "other entries travel along")
    }

    function test_twoClicksRestore() {
        const b = make({ filterItems: items() })
        clickChip(b, 1)
        clickChip(b, 1)
        compare(toggledSpy.count, 2)
        compare(toggledSpy.signalArguments[0][1], true)
        compare(toggledSpy.signalArguments[1][1], false)
        compare(actives(b), [true, false, false])
    }

    function test_switchingToSingleChangesNothingByItself() {
        const its = items()
        its[1].active = true
        const b = make({ filterItems: its })
        b.multiSelect = false
        compare(actives(b), [true, true, false])
        clickChip(b, 2)
        compare(actives(b), [false, false, true])
        compare(toggledSpy.count, 1)
    }

    function test_clearAll() {
        const b = make({ filterItems: items() })
        const clear = findChild(b, "_clearAll")
        verify(b.hasActive)
        verify(clear.visible)
        const w = b.implicitWidth
        mouseClick(findChild(b, "_clearPill"))
        compare(clearedSpy.count, 1)
        compare(toggledSpy.count, 0)
        compare(actives(b), [false, false, false])
        verify(!b.hasActive)
        verify(!clear.visible)
        tryVerify(() => Math.abs(b.implicitWidth - (w - clear.width - 8)) < 0.5, 5000)
        compare(b.filterItems[0].extra, 7)
    }

    function test_clearAllHidden() {
        const b = make({ filterItems: items(), showClearAll: false })
        verify(!findChild(b, "_clearAll").visible)
        const none = make({ filterItems: [{ key: "a", label: "A" }] })
        verify(!findChild(none, "_clearAll").visible)
        const empty = make({ filterItems: [] })
        compare(empty.implicitWidth, 0)
        verify(!empty.hasActive)
    }

    function test_looks() {
        const b = make({ filterItems: items() })
        const c = chips(b)
        tryVerify(() => Qt.colorEqual(pill(c[0]).color, Theme.primary), 5000)
        verify(Qt.colorEqual(findChild(c[0], "_chipLabel").color, Theme.textOnPrimary))
        tryVerify(() => Qt.colorEqual(pill(c[1]).color, Theme.surfaceVariant), 5000)
        mouseMove(pill(c[1]), 10, 10)
        tryVerify(() => Qt.colorEqual(pill(c[1]).color, Theme.panel), 5000)
        verify(Qt.colorEqual(pill(c[1]).border.color, Theme.border))
        mouseMove(findChild(b, "_clearPill"), 10, 10)
        tryVerify(() => Qt.colorEqual(findChild(b, "_clearPill").color, Theme.error), 5000)
    }

    function test_hostBindingEndsAtTheFirstClick() {
        hostItems = items()
        const b = make()
        b.filterItems = Qt.binding(() => testCase.hostItems)
        compare(chips(b).length, 3)
        clickChip(b, 1)
        hostItems = [{ key: "x", label: "X" }]
        compare(chips(b).length, 3)
        compare(b.filterItems[1].active, true)
    }
}
