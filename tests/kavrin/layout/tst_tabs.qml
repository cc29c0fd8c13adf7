import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Tabs"
    width: 500
    height: 400
    visible: true
    when: windowShown

    property int hostIndex: 0

    Component {
        id: tabsComponent
        Tabs {
            id: tabs
            property alias page0: p0
            property alias page1: p1
            width: 400
            model: ["Overview", "Health", "Tables"]
            Item {
                id: p0
                implicitHeight: 100
                TextInput { objectName: "keep"; width: 100; height: 20 }
            }
            Item { id: p1; implicitHeight: 150 }
            Item { implicitHeight: 50 }
        }
    }

    SignalSpy {
        id: changedSpy
        signalName: "tabChanged"
    }

    function make(props) {
        const t = createTemporaryObject(tabsComponent, testCase, props || {})
        verify(t !== null)
        changedSpy.target = t
        changedSpy.clear()
        return t
    }

    function tabs(t) {
        const row = findChild(t, "_tabRow")
        const out = []
        for (let i = 0; i < row.children.length; ++i) {
            if (row.children[i].objectName === "_tab")
                out.push(row.children[i])
        }
        return out
    }

    function child(item, name) { return findChild(item, name) }

    function test_variants_data() {
        return [
            { tag: "underline", v: "underline", h: 40, tray: false, line: true, rowX: 0, marker: "_underlineMarker", label: "primaryText", radius: 0 },
            { tag: "pill", v: "pill", h: 44, tray: true, line: false, rowX: 4, marker: "_pillMarker", label: "textPrimary", radius: 8 },
            { tag: "card", v: "card", h: 40, tray: true, line: false, rowX: 0, marker: "_cardMarker", label: "textPrimary", radius: 0 },
            { tag: "capitalised", v: "Pill", h: 40, tray: false, line: false, rowX: 0, marker: "", label: "textPrimary", radius: 0 },
            { tag: "unknown", v: "tabs", h: 40, tray: false, line: false, rowX: 0, marker: "", label: "textPrimary", radius: 0 }
        ]
    }

    function test_variants(data) {
        const t = make({ variant: data.v, model: [{ label: "Home", icon: Icons.house }, "Other"] })
        compare(child(t, "_header").height, data.h)
        compare(t.implicitHeight, data.h + 150)
        compare(child(t, "_tray").visible, data.tray)
        compare(child(t, "_bottomLine").visible, data.line)
        compare(child(t, "_tabRow").x, data.rowX)
        if (data.tray)
            compare(child(t, "_tray").radius, data.radius)
        if (data.v === "card")
            verify(Qt.colorEqual(child(t, "_tray").border.color, Theme.border))
        const sel = tabs(t)[0]
        for (const m of ["_underlineMarker", "_pillMarker", "_cardMarker"])
            compare(child(sel, m).visible, m === data.marker, m)
        tryVerify(() => Qt.colorEqual(child(sel, "_tabLabel").color, Theme[data.label]), 5000)
        tryVerify(() => Qt.colorEqual(child(sel, "_tabIcon").color, Theme.primary), 5000)
        compare(child(sel, "_tabLabel").font.weight, Theme.weightSemibold)
        const other = tabs(t)[1]
        tryVerify(() => Qt.colorEqual(child(other, "_tabLabel").color, Theme.textSecondary), 5000)
        compare(child(other, "_tabLabel").font.weight, Theme.weightRegular)
    }

    TextMetrics { id: metrics; font.family: Theme.fontFamily; font.pixelSize: Theme.textSm }

    function test_tabWidths_data() {
        return [
            { tag: "short label", entry: "Go", icon: false },
            { tag: "long label", entry: "A rather long tab title", icon: false },
            { tag: "icon and label", entry: { label: "Connections overview", icon: Icons.house }, icon: true },
            { tag: "icon alone", entry: { icon: Icons.house }, icon: true, fixed: 80 },
            { tag: "number", entry: 42, icon: false, fixed: 80 },
            { tag: "null", entry: null, icon: false, fixed: 80 }
        ]
    }

    function test_tabWidths(data) {
        const t = make({ model: [data.entry, "x"], currentIndex: 1 })
        const tab = tabs(t)[0]
        if (data.fixed) {
            compare(tab.width, data.fixed)
            compare(child(tab, "_tabLabel").text, "")
            compare(child(tab, "_tabIcon").visible, data.icon)
            return
        }
        const label = typeof data.entry === "string" ? data.entry : data.entry.label
        metrics.font.weight = Theme.weightRegular
        metrics.text = label
        const labelW = child(tab, "_tabLabel").implicitWidth
        verify(Math.abs(labelW - metrics.advanceWidth) < 1.5, labelW + " vs " + metrics.advanceWidth)
        const inner = (data.icon ? 14 + 8 : 0) + labelW
        compare(tab.width, Math.max(80, inner + 32))
    }

    function test_fullWidth() {
        const t = make({ fullWidth: true })
        for (const tab of tabs(t))
            compare(tab.width, 400 / 3)
    }

    function test_selectionChanges() {
        const t = make()
        const tb = tabs(t)
        mouseClick(tb[0])
        compare(changedSpy.count, 0, "the current tab")
        mouseClick(tb[1])
        compare(t.currentIndex, 1)
        compare(changedSpy.count, 1)
        compare(changedSpy.signalArguments[0][0], 1)
        verify(t.page1.visible)
        verify(!t.page0.visible)
        t.currentIndex = 2
        compare(changedSpy.count, 2)
        compare(changedSpy.signalArguments[1][0], 2)
        t.currentIndex = 2
        compare(changedSpy.count, 2)
        compare(child(tb[0], "_tabMouse").cursorShape, Qt.PointingHandCursor)
    }

    function test_notAtCreation() {
        const t = make({ currentIndex: 2 })
        compare(changedSpy.count, 0)
        wait(0)
        compare(changedSpy.count, 0)
        compare(t.currentIndex, 2)
    }

    function test_clickEndsAHostBinding() {
        const t = make()
        hostIndex = 0
        t.currentIndex = Qt.binding(() => testCase.hostIndex)
        hostIndex = 2
        compare(t.currentIndex, 2)
        compare(changedSpy.count, 1, "a host change is reported too")
        mouseClick(tabs(t)[1])
        hostIndex = 0
        compare(t.currentIndex, 1)
    }

    function test_pagesKeepTheirState() {
        const t = make()
        const input = findChild(t.page0, "keep")
        input.text = "typed"
        mouseClick(tabs(t)[1])
        mouseClick(tabs(t)[0])
        compare(input.text, "typed")
        verify(t.page0.visible)
    }

    function test_outOfRange_data() {
        return [ { tag: "minus one", i: -1 }, { tag: "past the end", i: 5 } ]
    }

    function test_outOfRange(data) {
        const t = make({ currentIndex: data.i })
        for (const tab of tabs(t)) {
            compare(tab._sel, false)
            verify(Qt.colorEqual(child(tab, "_tabLabel").color, Theme.textSecondary))
        }
    }

    function test_newModelKeepsIndexAndPages() {
        const t = make({ currentIndex: 1 })
        t.model = ["One", "Two", "Three", "Four"]
        compare(tabs(t).length, 4)
        compare(t.currentIndex, 1)
        verify(t.page1.visible)
        compare(changedSpy.count, 0)
    }

    function test_emptyModel() {
        const t = make({ model: [], variant: "card" })
        compare(tabs(t).length, 0)
        verify(child(t, "_tray").visible)
        verify(t.page0.visible)
    }
}
