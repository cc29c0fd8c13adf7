import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasUtil

TestCase {
    id: testCase
    name: "TabDock"
    width: 700
    height: 500
    visible: true
    when: windowShown

    function tabs(n, closable) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ label: "Tab " + i, closable: !!closable, id: "t" + i })
        return out
    }

    Component {
        id: hostComponent
        Item {
            id: host
            property alias dock: dock
            property int beneath: 0
            property int current: 0
            property bool bound: false
            width: 700
            height: 500
            MouseArea {
                objectName: "beneath"
                x: 0
                y: 300
                width: 100
                height: 100
                onClicked: host.beneath += 1
            }
            TabDock {
                id: dock
                x: 20
                y: 10
                width: 640
            }
            Binding {
                when: host.bound
                target: dock
                property: "activeTab"
                value: host.current
            }
        }
    }

    Component {
        id: columnHost
        Item {
            id: outer
            property alias dock: dock
            property alias below: below
            width: 700
            height: 500
            Column {
                id: column
                objectName: "column"
                width: 640
                TabDock { id: dock; width: 640; tabItems: testCase.tabs(8) }
                Rectangle { id: below; width: 640; height: 40; color: "#00ff00" }
            }
        }
    }

    SignalSpy { id: selectedSpy; signalName: "tabSelected" }
    SignalSpy { id: closedSpy; signalName: "tabClosed" }

    function make(props) {
        const host = createTemporaryObject(hostComponent, testCase)
        verify(host !== null)
        for (const key in props)
            host.dock[key] = props[key]
        // Rows and columns place their children at the next polish.
        CanvasUtil.nextFrame(testCase, host)
        selectedSpy.target = host.dock
        selectedSpy.clear()
        closedSpy.target = host.dock
        closedSpy.clear()
        return host
    }

    function part(item, name) { return findChild(item, name) }
    function tab(dock, i) { return part(dock, "_tab" + i) }
    function marked(dock) {
        const out = []
        for (let i = 0; i < dock.visibleTabs.length; ++i)
            if (findChild(tab(dock, i), "_indicator").visible)
                out.push(i)
        return out
    }
    function clickItem(item) { mouseClick(item, item.width / 2, item.height / 2) }

    function cleanup() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
    }

    function test_defaults() {
        const host = make({})
        const dock = host.dock
        compare([dock.implicitWidth, dock.implicitHeight], [400, 38])
        compare(dock.maxVisible, 6)
        compare(dock.visibleTabs.length, 0)
        verify(!part(dock, "_overflow").visible)
        const line = part(dock, "_bottomLine")
        compare([line.y, line.height, line.width], [37, 1, 640])
    }

    function test_split_data() {
        return [
            { tag: "8 tabs", n: 8, max: 6, shown: 6, more: "+2" },
            { tag: "exactly maxVisible", n: 6, max: 6, shown: 6, more: "" },
            { tag: "one more", n: 7, max: 6, shown: 6, more: "+1" },
            { tag: "fewer", n: 3, max: 6, shown: 3, more: "" },
            { tag: "maxVisible 0", n: 3, max: 0, shown: 0, more: "+3" },
            { tag: "negative maxVisible reads as 0", n: 3, max: -2, shown: 0, more: "+3" },
            { tag: "empty", n: 0, max: 6, shown: 0, more: "" }
        ]
    }

    function test_split(data) {
        const dock = make({ maxVisible: data.max, tabItems: tabs(data.n) }).dock
        compare(dock.visibleTabs.length, data.shown)
        compare(dock.hiddenTabs.length, data.n - data.shown)
        for (let i = 0; i < data.shown; ++i)
            compare(findChild(tab(dock, i), "_tabLabel").text, "Tab " + i)
        verify(tab(dock, data.shown) === null)
        const ov = part(dock, "_overflow")
        compare(ov.visible, data.more !== "")
        if (data.more !== "") {
            compare(part(dock, "_overflowLbl").text, data.more)
            compare(ov.width, part(dock, "_overflowLbl").implicitWidth + 16)
            // Right after the last visible tab.
            const last = data.shown > 0 ? tab(dock, data.shown - 1) : null
            compare(ov.x, last ? last.x + last.width : 0)
            clickItem(ov)
            verify(dock.showOverflow)
            const list = part(dock, "_ovList")
            verify(list.visible)
            compare(list.width, 160)
            compare(list.height, 32 * (data.n - data.shown) + 8)
            compare(list.x + list.width, dock.width, "right-aligned")
            compare(list.y, dock.height + 2)
            compare(list.z, 10)
            for (let i = 0; i < data.n - data.shown; ++i)
                compare(findChild(part(dock, "_entry" + i), "_entryLabel").text, "Tab " + (data.shown + i))
        }
    }

    function test_chooseFromTheList() {
        const dock = make({ tabItems: tabs(8) }).dock
        clickItem(part(dock, "_overflow"))
        const log = []
        const onShow = () => log.push("showOverflow " + dock.showOverflow)
        const onActive = () => log.push("activeTab " + dock.activeTab)
        const onSelected = (i) => log.push("tabSelected " + i)
        dock.showOverflowChanged.connect(onShow)
        dock.activeTabChanged.connect(onActive)
        dock.tabSelected.connect(onSelected)
        clickItem(part(dock, "_entry1"))
        compare(log, ["showOverflow false", "activeTab 7", "tabSelected 7"])
        compare(marked(dock), [], "the chosen tab stays hidden, no visible tab is marked")
        verify(!part(dock, "_ovList").visible)
        dock.showOverflowChanged.disconnect(onShow)
        dock.activeTabChanged.disconnect(onActive)
        dock.tabSelected.disconnect(onSelected)
        // With no visible tab, choosing position i selects i.
        dock.maxVisible = 0
        dock.showOverflow = true
        CanvasUtil.nextFrame(testCase, dock)
        clickItem(part(dock, "_entry3"))
        compare(dock.activeTab, 3)
        compare(selectedSpy.signalArguments[selectedSpy.count - 1][0], 3)
    }

    function test_tabWidths_data() {
        return [
            { tag: "label", entry: { label: "Results" }, extra: 28 },
            { tag: "closable", entry: { label: "Results", closable: true }, extra: 48 },
            { tag: "no label", entry: {}, extra: 28 },
            { tag: "no label, closable", entry: { closable: true }, extra: 48 },
            { tag: "null label", entry: { label: null, closable: false }, extra: 28 },
            { tag: "not a map", entry: 42, extra: 28 }
        ]
    }

    function test_tabWidths(data) {
        const dock = make({ tabItems: [data.entry], activeTab: 5 }).dock
        const t = tab(dock, 0)
        const label = findChild(t, "_tabLabel")
        compare(t.width, label.implicitWidth + data.extra)
        compare(t.height, 38)
        compare(findChild(t, "_close").visible, data.extra === 48)
        compare(label.mapToItem(t, 0, 0).x, 12)
    }

    function test_closeMark() {
        const dock = make({ tabItems: tabs(3, true), activeTab: 0 }).dock
        const t = tab(dock, 1)
        const mark = findChild(t, "_close")
        compare([mark.width, mark.height, mark.radius], [16, 16, 4])
        const glyph = findChild(t, "_closeGlyph")
        compare(glyph.name, Icons.x)
        compare(glyph.size, 8)
        verify(Qt.colorEqual(glyph.color, Theme.textDisabled))
        compare(mark.color.a, 0)
        mouseMove(mark, 8, 8)
        tryVerify(() => Qt.colorEqual(mark.color, Theme.error), 5000)
        verify(Qt.colorEqual(glyph.color, Theme.textOnPrimary))
        // 6 after the label, 14 to the tab's right edge.
        const p = mark.mapToItem(t, 0, 0)
        const label = findChild(t, "_tabLabel")
        compare(p.x, 12 + label.implicitWidth + 6)
        compare(t.width - (p.x + 16), 14)
        clickItem(mark)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], 1)
        compare(selectedSpy.count, 0, "a close is no selection")
        compare(dock.activeTab, 0)
        compare(dock.tabItems.length, 3, "the dock removes nothing")
    }

    function test_tabClickSelects() {
        const dock = make({ tabItems: tabs(4, true), activeTab: 2 }).dock
        const log = []
        const onActive = () => log.push("activeTab " + dock.activeTab)
        const onSelected = (i) => log.push("tabSelected " + i)
        dock.activeTabChanged.connect(onActive)
        dock.tabSelected.connect(onSelected)
        mouseClick(tab(dock, 1), 14, 19)
        compare(log, ["activeTab 1", "tabSelected 1"])
        mouseClick(tab(dock, 1), 4, 4)
        compare(log, ["activeTab 1", "tabSelected 1", "tabSelected 1"], "also on the current tab")
        mouseClick(tab(dock, 1), 14, 19, Qt.RightButton)
        compare(selectedSpy.count, 2, "left button only")
        dock.activeTab = 3
        compare(selectedSpy.count, 2, "a host change reports nothing")
        dock.activeTabChanged.disconnect(onActive)
        dock.tabSelected.disconnect(onSelected)
        compare(marked(dock), [3])
    }

    function test_looks() {
        const dock = make({ tabItems: tabs(4), activeTab: 1 }).dock
        const body = i => findChild(tab(dock, i), "_body")
        tryVerify(() => Qt.colorEqual(body(1).color, Theme.surface), 5000)
        compare(body(0).color.a, 0)
        const label = findChild(tab(dock, 1), "_tabLabel")
        tryVerify(() => Qt.colorEqual(label.color, Theme.textPrimary), 5000)
        compare(label.font.weight, Font.Medium)
        compare(findChild(tab(dock, 0), "_tabLabel").font.weight, Font.Normal)
        verify(Qt.colorEqual(findChild(tab(dock, 0), "_tabLabel").color, Theme.textSecondary))
        const ind = findChild(tab(dock, 1), "_indicator")
        compare(ind.height, 2)
        verify(Qt.colorEqual(ind.color, Theme.primary))
        // Dividers: not on the active tab nor the last; the one left of the
        // active tab keeps its own.
        const dividers = [0, 1, 2, 3].map(i => findChild(tab(dock, i), "_divider").visible)
        compare(dividers, [true, false, true, false])
        const d = findChild(tab(dock, 0), "_divider")
        compare([d.width, d.y, d.height], [1, 6, 26])
        mouseMove(tab(dock, 2), 10, 10)
        tryVerify(() => Qt.colorEqual(body(2).color, Theme.hover), 5000)
        mouseMove(tab(dock, 1), 10, 10)
        tryVerify(() => body(2).color.a === 0, 5000)
        verify(Qt.colorEqual(body(1).color, Theme.surface), "active wins over hover")
    }

    // One row of the indicator shows above the bottom line.
    function test_indicatorUnderTheLine() {
        const host = make({ tabItems: tabs(3), activeTab: 0 })
        const dock = host.dock
        const t = tab(dock, 0)
        tryVerify(() => Qt.colorEqual(findChild(t, "_body").color, Theme.surface), 5000)
        // The frame is asked of the tab's fill, which draws: the dock is a bare
        // item whose update() asks for none, so the wait ran out whenever
        // nothing else was moving.
        CanvasUtil.nextFrame(testCase, findChild(t, "_body"))
        const img = grabImage(host)
        const x = 20 + t.width / 2
        const above = img.pixel(x, 10 + 36), line = img.pixel(x, 10 + 37)
        verify(Qt.colorEqual(above, Theme.primary), "row 36: " + above)
        verify(Qt.colorEqual(line, Theme.border), "row 37: " + line)
    }

    function test_listOpensAndCloses() {
        const host = make({ tabItems: tabs(8), y: 250 })
        const dock = host.dock
        const ov = part(dock, "_overflow")
        clickItem(ov)
        verify(dock.showOverflow)
        clickItem(tab(dock, 2))
        verify(dock.showOverflow, "a visible tab click keeps the list open")
        compare(dock.activeTab, 2)
        // The list's frame absorbs its clicks: nothing beneath gets them.
        const list = part(dock, "_ovList")
        mouseClick(list, 2, 2)
        verify(dock.showOverflow)
        // A free part of the parent closes it; the catcher lies beneath the
        // host's own mouse area, which still gets its clicks.
        const catcher = part(dock, "_catcher")
        compare(catcher.parent, host)
        compare(catcher.z, -1)
        mouseClick(host, 50, 350)
        compare(host.beneath, 1)
        verify(dock.showOverflow)
        mouseClick(host, 650, 100)
        verify(!dock.showOverflow)
        clickItem(ov)
        clickItem(ov)
        verify(!dock.showOverflow, "a second click on the control closes")
    }

    function test_hiddenTabsComeAndGo() {
        const dock = make({ tabItems: tabs(8) }).dock
        dock.showOverflow = true
        verify(part(dock, "_ovList").visible)
        dock.tabItems = tabs(5)
        verify(!part(dock, "_ovList").visible)
        verify(dock.showOverflow, "the flag stays")
        dock.tabItems = tabs(9)
        CanvasUtil.nextFrame(testCase, dock)
        verify(part(dock, "_ovList").visible)
        compare(part(dock, "_overflowLbl").text, "+3")
        // In place: not seen.
        dock.tabItems.push({ label: "late" })
        compare(part(dock, "_overflowLbl").text, "+3")
    }

    function test_columnParentMovesNoSibling() {
        const host = createTemporaryObject(columnHost, testCase)
        const dock = host.dock
        CanvasUtil.nextFrame(testCase, host)
        tryVerify(() => part(dock, "_overflow").visible)
        const y0 = host.below.y
        compare(y0, 38)
        clickItem(part(dock, "_overflow"))
        verify(dock.showOverflow)
        compare(host.below.y, y0, "the catcher is not placed by the column")
        const catcher = part(dock, "_catcher")
        compare(catcher.parent, host)
        compare([catcher.width, catcher.height], [700, 500])
        mouseClick(host, 680, 480)
        verify(!dock.showOverflow)
    }

    function test_hostBindingKeepsControl() {
        const host = make({ tabItems: tabs(4) })
        host.current = 2
        host.bound = true
        compare(host.dock.activeTab, 2)
        mouseClick(tab(host.dock, 0), 10, 10)
        compare(host.dock.activeTab, 0)
        host.current = 3
        compare(host.dock.activeTab, 3, "the host's next value still arrives")
    }

    function test_outOfRangeMarksNothing_data() {
        return [
            { tag: "negative", active: -1 },
            { tag: "past the end", active: 4 },
            { tag: "hidden", active: 7 }
        ]
    }

    function test_outOfRangeMarksNothing(data) {
        const dock = make({ tabItems: tabs(4), activeTab: data.active }).dock
        compare(marked(dock), [])
        compare(dock.activeTab, data.active)
    }
}
