import QtQuick
import QtTest
import Kavrin

// Every type the library registers, driven from the keyboard alone: each
// interactive type is reached by Tab (and left by it), in order, shows its
// focus ring after Tab and not after a click, answers its keys, and tells
// assistive technology its role and name. The table names every type of the
// module, so a new type fails here until it says whether it takes input.
TestCase {
    id: testCase
    name: "KeyboardAccess"
    width: 900
    height: 700
    visible: true
    when: windowShown

    // Types that take no input: they show, they do not answer.
    readonly property var displayOnly: [
        "Icon", "Card", "Badge", "Divider", "NavBar", "ProgressBar", "Spinner", "Avatar", "Skeleton",
        "Kbd", "Stepper", "Stat", "DataList", "Timeline", "Callout", "CircularProgress",
        "Gauge", "Sparkline", "Marquee", "MasonryGrid",
        "QRCode", "ShortcutHint", "AvatarGroup", "Typewriter", "Confetti", "RadarChart",
        "Candlestick", "BubbleChart", "FunnelChart", "KPICard", "DashboardGrid",
        "AreaChart", "BarChart", "TreeMap", "WaterfallChart", "Histogram", "GanttChart",
        "CountdownTimer", "BlurOverlay", "StickySection", "TestimonialCard", "FeatureGrid",
        "AnimatedCounter", "PulseIndicator", "SkeletonPage", "SplashScreen", "CalendarHeatmap",
        "BoxPlot", "SankeyDiagram", "PolarChart", "ScatterPlot", "ComboChart", "BulletChart",
        "GridStack", "LoadingBar", "SystemStatus", "GradientText", "TypingIndicator",
        "ParticleField", "LiveChart", "MetricCard", "GaugeCluster", "VideoCallTile", "StatusMessage",
        "StickyHeader", "AudioWaveform", "ConnectionStatus", "SyncStatus", "CandlestickChart",
        "HeatMapCalendar", "RulerBar", "ThemedCanvas", "FocusRing"
    ]

    // Types tested by a case of their own below: a hint that follows the
    // keyboard focus and a modal confirmation.
    readonly property var ownCases: ["Tooltip", "ConfirmDialog", "Toaster", "CommandPalette", "Sheet", "Drawer",
        "CodeEditor"]

    // Overlays a host opens: each takes the keys when it opens, or follows
    // them (a hover card), and gives them back when it closes. (This list,
    // the cases that walk it and the table rows marked "overlays, chrome,
    // ..." hold the types of those folders.)
    readonly property var openedOverlays: ["Popover", "AlertDialog", "Tour", "ProgressDialog", "KeyboardShortcutsPanel",
        "BottomSheet", "CommandMenu", "HoverCard", "CommandBar", "SidePanel"]

    // The pointer rests in a corner where nothing lies: on a real display it
    // is wherever the user left it, and a row or an anchor beneath it would
    // be lit or hovered before the keys arrive.
    // The window must have the keys too: a top-level window an earlier case
    // made can take the focus of an X server without a window manager, and
    // a Tab sent then moves nothing.
    function init() {
        mouseMove(testCase, testCase.width - 1, testCase.height - 1)
        const w = testCase.Window.window
        if (!w.active) {
            w.requestActivate()
            tryVerify(() => w.active, 5000, "the test window is active")
        }
    }

    // A toast: its copy and dismiss marks are Tab stops that answer Space
    // and Return.
    function test_toastMarks() {
        const row = createTemporaryObject(rowComponent, testCase)
        const toaster = make("Toaster", { width: 400, height: 300 }, row.slot)
        // (An empty text would leave the clipboard as it is.)
        KavrinClipboard.setText("not the message")
        // Long enough to outlast the case: a toast of no duration fades out
        // at once, and would leave whether Space dismissed it or not.
        toaster.show("Exported 3 rows", Toaster.Type.Success, 60000, true)
        row.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        const copy = testCase.Window.activeFocusItem
        verify(inside(copy, toaster), "Tab reaches the toast")
        compare(copy.Accessible.role, Accessible.Button)
        compare(copy.Accessible.name, "Copy message")
        verify(findChild(copy, "_focusRing").visible)
        keyClick(Qt.Key_Return)
        compare(KavrinClipboard.text(), "Exported 3 rows")
        keyClick(Qt.Key_Tab)
        compare(testCase.Window.activeFocusItem.Accessible.name, "Dismiss")
        keyClick(Qt.Key_Space)
        tryVerify(() => !inside(testCase.Window.activeFocusItem, toaster) || !testCase.Window.activeFocusItem.visible,
                  5000, "the toast goes")
    }

    // The command palette: opened, its search has the keys and tells the
    // command Return would run; the arrows choose, Return runs, Escape
    // closes; each time the keys go back where they were.
    function test_commandPalette() {
        const row = createTemporaryObject(rowComponent, testCase)
        const palette = make("CommandPalette", { width: 600, height: 400, model: [
            { label: "Run query" }, { label: "Format SQL" }, { label: "New tab" }] }, row.slot)
        const spy = spyOn(palette, "triggered")
        row.before.forceActiveFocus()
        palette.open()
        const search = testCase.Window.activeFocusItem
        compare(search.Accessible.role, Accessible.EditableText)
        compare(search.Accessible.name, palette.placeholder)
        compare(search.Accessible.description, "Run query")
        keyClick(Qt.Key_Down)
        compare(search.Accessible.description, "Format SQL")
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0].label, "Format SQL")
        verify(row.before.activeFocus, "the keys go back after a run: " + testCase.Window.activeFocusItem)
        palette.open()
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_W)
        compare(search.Accessible.description, "New tab")
        keyClick(Qt.Key_Escape)
        verify(!palette.visible)
        compare(spy.count, 1)
        verify(row.before.activeFocus, "the keys go back after Escape: " + testCase.Window.activeFocusItem)
    }

    // Panels that slide in: their close mark is a named Tab stop that Space
    // and Return press, and Escape closes them while the keys are inside;
    // either way the keys go back to the item that had them when the panel
    // opened, not stay on the hidden mark.
    function test_slidingPanels_data() {
        return [{ tag: "Sheet" }, { tag: "Drawer" }]
    }

    function test_slidingPanels(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const panel = make(data.tag, { width: 600, height: 400 }, row.slot)
        const closed = spyOn(panel, "closed")
        for (const how of [Qt.Key_Return, Qt.Key_Escape]) {
            row.before.forceActiveFocus()
            panel.open()
            let stop = null
            for (let i = 0; i < 20 && !stop; ++i) {
                keyClick(Qt.Key_Tab)
                const at = testCase.Window.activeFocusItem
                // (A sheet lays its panel over the window, outside its own box.)
                if (at !== row.before && at !== row.after && at.Accessible.name === "Close")
                    stop = at
            }
            verify(stop !== null, "Tab reaches the close mark")
            compare(stop.Accessible.role, Accessible.Button)
            verify(findChild(stop, "_focusRing").visible)
            const before = closed.count
            keyClick(how)
            tryCompare(closed, "count", before + 1)
            verify(!stop.activeFocus, "the hidden mark lets the keys go")
            verify(row.before.activeFocus, "the keys go back where they were: " + testCase.Window.activeFocusItem)
        }
    }

    // Menus open on a host's request (Menu) or on the right click of their
    // anchor (ContextMenu), and then take the keys.
    readonly property var popupMenus: ["Menu", "ContextMenu"]

    // Types made of the library's controls: Tab walks through every control
    // inside, and each tells its role and name.
    readonly property var composites: [
        { type: "AddressInput", props: {}, stops: 5 },
        { type: "StepWizard", props: { steps: [{ title: "Source" }, { title: "Target" }], currentStep: 1 }, stops: 2 },
        { type: "ThemePreview", props: {}, stops: -1 }
    ]

    // Types whose keys are another suite's concern (their own tests drive
    // them): here they are only placed.
    readonly property var drivenInTheirOwnSuites: ["Tree", "ModelTable", "SchemaBrowser", "MarkdownView", "Dialog"]

    // Every interactive type that is drivable: typical properties, the role
    // it tells, the ring it shows ("" for a text field, whose focused border
    // is its indicator), its Tab stops, its keys with their outcome, and for
    // a type with a state (checked, a value) what its first stop tells after
    // them (`access`: Accessible properties and their values).
    function drivable() {
        const lines = []
        for (let i = 0; i < 40; ++i)
            lines.push({ sender: i % 2 ? "ann" : "bo", text: "Message " + i, user: "Ann", action: "ran query " + i,
                         time: "09:" + (10 + i) })
        return [
            // Scrolling views: a Tab stop while their content overflows;
            // the arrows, PageUp/PageDown and Home/End scroll them.
            { type: "ScrollArea", props: { width: 200, height: 120 }, role: Accessible.Pane, name: "Scrollable area",
              fill: (item) => Qt.createQmlObject("import QtQuick; Rectangle { width: 180; height: 900 }",
                                                 findChild(item, "_inner")),
              keys: (item, stop) => scrollsByKeys(findChild(item, "_flick")) },
            { type: "VirtualList", props: { width: 200, height: 120, model: 100, delegate: lineDelegate, itemHeight: 24 },
              role: Accessible.List, name: "List", keys: (item, stop) => scrollsByKeys(findChild(item, "_list")) },
            { type: "InfiniteScroll", props: { width: 200, height: 120, model: 100, delegate: lineDelegate },
              role: Accessible.List, name: "List", keys: (item, stop) => scrollsByKeys(findChild(item, "_list")) },
            { type: "Chat", props: { width: 300, height: 160, selfId: "ann", messages: lines },
              role: Accessible.List, name: "Messages", keys: (item, stop) => scrollsByKeys(findChild(item, "_list")) },
            { type: "PageLayout", props: { width: 400, height: 200, title: "Settings" }, role: Accessible.Pane, name: "Settings",
              fill: (item) => Qt.createQmlObject("import QtQuick; Rectangle { width: 300; height: 900 }",
                                                 findChild(item, "_contentSlot")),
              keys: (item, stop) => scrollsByKeys(findChild(item, "_flick")) },
            { type: "ActivityFeed", props: { width: 300, height: 160, events: lines },
              role: Accessible.List, name: "Activity",
              keys: (item, stop) => scrollsByKeys(findChild(item, "_view").contentItem) },
            { type: "DiffViewer", props: { width: 300, height: 120,
                  original: Array.from({ length: 60 }, (v, i) => "line " + i).join("\n"),
                  modified: Array.from({ length: 60 }, (v, i) => i % 7 === 0 ? "changed " + i : "line " + i).join("\n") },
              role: Accessible.List, name: "Changes", keys: (item, stop) => scrollsByKeys(findChild(item, "_list")) },
            { type: "Button", props: { text: "Save" }, role: Accessible.Button, name: "Save",
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 1, "Space presses")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 2, "Return presses")
              } },
            { type: "Checkbox", props: { text: "Remember" }, role: Accessible.CheckBox, name: "Remember",
              access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.checked)
                  verify(item.Accessible.checked)
              } },
            // Partly checked (a dash) it says so; Space cycles through the
            // three states.
            { type: "Checkbox", tag: "Checkbox partly checked", role: Accessible.CheckBox, name: "All",
              props: { text: "All", tristate: true, checkState: Qt.PartiallyChecked },
              access: { checkable: true, checked: false, checkStateMixed: false },
              keys: (item, stop) => {
                  verify(stop.Accessible.checkStateMixed, "the dash is told")
                  const seen = []
                  for (let i = 0; i < 3; ++i) {
                      keyClick(Qt.Key_Space)
                      seen.push([item.checkState, stop.Accessible.checked, stop.Accessible.checkStateMixed])
                  }
                  compare(seen, [[Qt.Checked, true, false], [Qt.Unchecked, false, false], [Qt.PartiallyChecked, false, true]])
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Space)
              } },
            { type: "Toggle", props: { text: "Wrap" }, role: Accessible.CheckBox, name: "Wrap",
              access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.checked)
                  verify(item.Accessible.checked)
              } },
            { type: "Radio", props: { text: "Tabs" }, role: Accessible.RadioButton, name: "Tabs",
              access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.checked)
              } },
            { type: "Input", props: { label: "Host", text: "" }, role: Accessible.EditableText, name: "Host",
              ring: "",
              keys: (item, stop) => {
                  keyClick(Qt.Key_A)
                  keyClick(Qt.Key_B)
                  compare(item.text, "ab")
              } },
            { type: "Slider", props: { label: "Volume", value: 0.5 }, role: Accessible.Slider, name: "Volume",
              access: { description: "49%" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  verify(item.value > 0.5, "Right raises: " + item.value)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Left)
                  verify(item.value < 0.5, "Left lowers: " + item.value)
              } },
            { type: "Slider", tag: "Slider showing its value", role: Accessible.Slider, name: "Limit",
              props: { label: "Limit", from: 0, to: 1000, stepSize: 50, value: 500, showValue: true, helper: "Rows per page" },
              access: { description: "550, Rows per page" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  compare(item.value, 550)
              } },
            { type: "RangeSlider", props: { label: "Span" }, role: Accessible.Slider, name: "Span, minimum",
              ringName: "_ring", stops: 2, access: { description: "10% \u2013 100%" },
              keys: (item, stop) => {
                  compare(findChild(item, "_secondHandle").Accessible.name, "Span, maximum",
                          "the second handle is told apart from the first")
                  const rs = findChild(item, "_rs")
                  const before = rs.first.value
                  keyClick(Qt.Key_Right)
                  verify(rs.first.value > before, "Right moves the first handle")
              } },
            { type: "ComboBox", props: { label: "Colour", model: ["Red", "Green", "Blue"] },
              role: Accessible.ComboBox, name: "Colour", access: { description: "Green" },
              keys: (item, stop) => {
                  const popup = findChild(item, "_popup")
                  keyClick(Qt.Key_Down)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Return)
                  compare(item.currentIndex, 2, "the arrows choose the row Return takes")
                  tryCompare(popup, "visible", false)
                  verify(item.activeFocus, "the field has the keys again")
                  keyClick(Qt.Key_Space)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Return)
                  compare(item.currentIndex, 1, "the list opens on the current row")
                  keyClick(Qt.Key_Return)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Escape)
                  tryCompare(popup, "visible", false)
                  compare(item.currentIndex, 1, "Escape picks nothing")
                  verify(item.activeFocus)
              } },
            { type: "ComboBox", tag: "ComboBox without search",
              props: { label: "Size", model: ["S", "M", "L"], searchable: false, currentIndex: 0 },
              role: Accessible.ComboBox, name: "Size", access: { description: "L" },
              keys: (item, stop) => {
                  const popup = findChild(item, "_popup")
                  keyClick(Qt.Key_Return)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Space)
                  compare(item.currentIndex, 2)
              } },
            { type: "Dropdown", props: { label: "Engine", model: ["SQLite", "PostgreSQL", "MariaDB"], currentIndex: 0 },
              role: Accessible.ComboBox, name: "Engine", access: { description: "MariaDB" },
              keys: (item, stop) => {
                  const popup = item._popup
                  keyClick(Qt.Key_Down)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Return)
                  compare(item.currentIndex, 1)
                  tryCompare(popup, "visible", false)
                  verify(item.activeFocus, "the field has the keys again")
                  keyClick(Qt.Key_Space)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Space)
                  compare(item.currentIndex, 2)
                  tryCompare(popup, "visible", false)
                  keyClick(Qt.Key_Return)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Escape)
                  tryCompare(popup, "visible", false)
                  compare(item.currentIndex, 2, "Escape chooses nothing")
                  verify(item.activeFocus)
              } },
            { type: "DatePicker", props: { label: "Due", selectedDate: new Date(2024, 4, 15) },
              role: Accessible.ComboBox, name: "Due", access: { description: "2024-06-30" },
              keys: (item, stop) => {
                  const popup = item._popup
                  keyClick(Qt.Key_Return)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Return)
                  tryCompare(popup, "visible", false)
                  compare(item._fmt(item.selectedDate), "2024-05-23", "a day and a week on")
                  verify(item.activeFocus)
                  keyClick(Qt.Key_Space)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_PageDown)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Space)
                  compare(item._fmt(item.selectedDate), "2024-06-30", "the next month's last day")
                  keyClick(Qt.Key_Down)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Escape)
                  tryCompare(popup, "visible", false)
                  compare(item._fmt(item.selectedDate), "2024-06-30", "Escape chooses nothing")
              } },
            { type: "DataGrid", props: { width: 300, height: 180,
                  columns: [{ key: "n", label: "N" }], rows: [{ n: 1 }, { n: 2 }, { n: 3 }, { n: 4 }, { n: 5 }, { n: 6 }] },
              role: Accessible.Table, name: "Table of 6 rows", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "rowSelected")
                  keyClick(Qt.Key_Down)
                  compare(item.selectedRow, 0)
                  keyClick(Qt.Key_Down)
                  compare(item.selectedRow, 1)
                  compare(spy.count, 2)
                  compare(spy.signalArguments[1][0].n, 2)
                  keyClick(Qt.Key_End)
                  compare(item.selectedRow, 5)
                  const flick = findChild(item, "_scroll").contentItem
                  verify(flick.contentY + flick.height >= 6 * item.rowH - 1, "the last row is in sight")
                  keyClick(Qt.Key_PageUp)
                  verify(item.selectedRow < 5)
                  keyClick(Qt.Key_Home)
                  compare(item.selectedRow, 0)
                  compare(flick.contentY, 0)
              } },
            // The sort headers: one stop after the body, whose current header
            // sorts as a click does.
            { type: "DataGrid", tag: "DataGrid's sort headers", props: { width: 300, height: 180,
                  columns: [{ key: "n", label: "N" }, { key: "s", label: "Name" }],
                  rows: [{ n: 2, s: "b" }, { n: 10, s: "a" }, { n: 1, s: "c" }] },
              role: Accessible.Table, name: "Table of 3 rows", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "sortChanged")
                  const cells = Array.from(findChild(item, "_header").children[0].children).filter(c => c.objectName === "_hcell")
                  const ringOn = () => cells.map(c => findChild(c, "_focusRing").visible)
                  keyClick(Qt.Key_Tab)
                  const header = testCase.Window.activeFocusItem
                  compare(header.Accessible.role, Accessible.ColumnHeader)
                  compare([header.Accessible.name, header.Accessible.description], ["N", "not sorted"])
                  compare(ringOn(), [true, false])
                  keyClick(Qt.Key_Return)
                  compare(item._sortedRows.map(r => r.n), [1, 2, 10], "numbers sort as numbers")
                  compare(header.Accessible.description, "sorted ascending")
                  keyClick(Qt.Key_Right)
                  compare([header.Accessible.name, header.Accessible.description], ["Name", "not sorted"])
                  compare(ringOn(), [false, true])
                  keyClick(Qt.Key_Down)
                  compare(item.selectedRow, -1, "Down is not the body's")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Space)
                  compare(item._sortedRows.map(r => r.s), ["c", "b", "a"])
                  compare(header.Accessible.description, "sorted descending")
                  keyClick(Qt.Key_Home)
                  compare(header.Accessible.name, "N")
                  mouseClick(cells[1])
                  compare(spy.signalArguments.map(a => [a[0], a[1]]), [["n", true], ["s", true], ["s", false], ["s", true]],
                          "the keys report as the clicks do")
              } },
            { type: "SpreadsheetGrid", props: { rowCount: 4, colCount: 3 },
              role: Accessible.Table, name: "Spreadsheet",
              keys: (item, stop) => {
                  keyClick(Qt.Key_Down)
                  compare([item.activeRow, item.activeCol], [0, 0])
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down)
                  compare([item.activeRow, item.activeCol], [1, 1])
                  compare(item.Accessible.name, "Cell B2")
                  keyClick(Qt.Key_End, Qt.ControlModifier)
                  compare([item.activeRow, item.activeCol], [3, 2])
                  keyClick(Qt.Key_Home)
                  compare([item.activeRow, item.activeCol], [3, 0])
                  keyClick(Qt.Key_Return)
                  const editor = findChild(item, "_cell_3_0").editor
                  verify(editor && editor.activeFocus, "Return edits the active cell")
                  keyClick(Qt.Key_X)
                  keyClick(Qt.Key_Escape)
                  verify(item.activeFocus, "Escape gives the keys back to the grid")
                  compare(item._stored(3, 0), "", "and drops the edit")
              } },
            { type: "TabDock", props: { tabItems: [{ label: "One" }, { label: "Two", closable: true }, { label: "Three" }] },
              role: Accessible.PageTabList, name: "One",
              keys: (item, stop) => {
                  const closed = spyOn(item, "tabClosed")
                  keyClick(Qt.Key_Right)
                  compare(item.activeTab, 1)
                  compare(item.Accessible.name, "Two")
                  keyClick(Qt.Key_Delete)
                  compare(closed.count, 1)
                  compare(closed.signalArguments[0][0], 1)
                  keyClick(Qt.Key_End)
                  compare(item.activeTab, 2)
                  keyClick(Qt.Key_Home)
                  compare(item.activeTab, 0)
              } },
            { type: "Chip", props: { text: "sql" }, role: Accessible.Button, name: "sql",
              access: { checkable: true, checked: false },
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 2)
              } },
            { type: "Chip", tag: "Chip removable", props: { text: "tag", interactive: false, removable: true },
              role: Accessible.Button, name: "tag",
              keys: (item, stop) => {
                  const spy = spyOn(item, "removed")
                  keyClick(Qt.Key_Delete)
                  compare(spy.count, 1)
              } },
            { type: "SegmentedControl", props: { model: ["Day", "Week", "Month"] },
              role: Accessible.PageTabList, name: "Day",
              keys: (item, stop) => {
                  const spy = spyOn(item, "selectionChanged")
                  keyClick(Qt.Key_Right)
                  compare(item.currentIndex, 1)
                  compare(spy.count, 1)
                  keyClick(Qt.Key_End)
                  compare(item.currentIndex, 2)
                  compare(item.Accessible.name, "Month")
                  keyClick(Qt.Key_Right)
                  compare(spy.count, 2, "past the end nothing moves")
                  keyClick(Qt.Key_Home)
                  compare(item.currentIndex, 0)
              } },
            { type: "Tabs", props: { model: ["One", { label: "Two" }, "Three"] },
              role: Accessible.PageTabList, name: "One",
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  compare(item.currentIndex, 1)
                  compare(stop.Accessible.name, "Two")
                  keyClick(Qt.Key_End)
                  compare(item.currentIndex, 2)
                  keyClick(Qt.Key_Left)
                  compare(item.currentIndex, 1)
              } },
            { type: "SearchInput", props: { placeholder: "Find" }, role: Accessible.EditableText, name: "Find",
              ring: "",
              keys: (item, stop) => {
                  keyClick(Qt.Key_A)
                  compare(item.text, "a")
              } },
            { type: "CopyButton", props: { text: "SELECT 1", label: "Copy query" }, role: Accessible.Button,
              name: "Copy query",
              keys: (item, stop) => {
                  const spy = spyOn(item, "copyRequested")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 2)
                  compare(spy.signalArguments[0][0], "SELECT 1")
              } },
            { type: "Accordion", props: { title: "Details" }, role: Accessible.Button, name: "Details",
              access: { checkable: true, checked: false },
              keys: (item, stop) => {
                  const spy = spyOn(item, "toggled")
                  keyClick(Qt.Key_Space)
                  verify(item.expanded)
                  verify(stop.Accessible.checked)
                  keyClick(Qt.Key_Return)
                  verify(!item.expanded)
                  compare(spy.count, 2)
              } },
            { type: "NumberInput", props: { label: "Port", value: 0 }, role: Accessible.SpinBox, name: "Port",
              ring: "", access: { description: "-1" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Up)
                  compare(item.value, 1)
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Down)
                  compare(item.value, -1)
              } },
            { type: "ListRow", props: { title: "orders", subtitle: "table" }, role: Accessible.ListItem, name: "orders",
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 2)
                  compare(stop.Accessible.description, "table")
              } },
            { type: "SidebarEntry", props: { label: "Local", detail: "sqlite" }, role: Accessible.ListItem, name: "Local",
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
              } },
            { type: "Rating", props: { value: 2 }, role: Accessible.Slider, name: "Rating",
              access: { description: "0 of 5" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  compare(item.value, 3)
                  compare(stop.Accessible.description, "3 of 5")
                  keyClick(Qt.Key_End)
                  compare(item.value, 5)
                  keyClick(Qt.Key_Up)
                  compare(item.value, 5)
                  keyClick(Qt.Key_Home)
                  compare(item.value, 0)
              } },
            { type: "Pagination", props: { currentPage: 2, totalPages: 5 }, role: Accessible.PageTabList,
              name: "Page 2 of 5",
              keys: (item, stop) => {
                  const spy = spyOn(item, "pageChanged")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Home)
                  compare(spy.signalArguments.map(a => a[0]), [3, 1, 5, 1])
              } },
            { type: "TabBar", props: { model: ["Results", "Messages", "Plan"] }, role: Accessible.PageTabList,
              name: "Results",
              keys: (item, stop) => {
                  const spy = spyOn(item, "tabClicked")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Home)
                  compare(spy.signalArguments.map(a => a[0]), [1, 2, 0])
                  compare(item.Accessible.name, "Results")
              } },
            { type: "Breadcrumb", props: { model: ["Server", "Database", "Table"] }, role: Accessible.Link,
              name: "Server", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "crumbClicked")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Database")
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments.map(a => a[0]), [0, 1])
                  keyClick(Qt.Key_Backtab)
              } },
            // A password field is named by its label, and still tells that
            // it is one.
            { type: "PasswordInput", props: { label: "Password" }, role: Accessible.EditableText, name: "Password",
              ring: "", stops: 2,
              keys: (item, stop) => {
                  keyClick(Qt.Key_A)
                  compare(item.value, "a")
                  // (Assistive technology learns that it is a password
                  // field from the echo mode; Qt's attached flag, when set
                  // as well, drops the field's name.)
                  compare(stop.echoMode, TextInput.Password)
                  keyClick(Qt.Key_Tab)
                  const eye = testCase.Window.activeFocusItem
                  compare(eye.Accessible.name, "Show password")
                  verify(findChild(item, "_focusRing").visible, "the eye shows its ring")
                  keyClick(Qt.Key_Space)
                  compare(eye.Accessible.name, "Hide password")
                  keyClick(Qt.Key_Backtab)
              } },
            { type: "RadioGroup", props: { label: "Mode", model: ["Read", "Write", "Admin"], currentIndex: 1 },
              role: Accessible.RadioButton, name: "Write", access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  const spy = spyOn(item, "selectionChanged")
                  keyClick(Qt.Key_Down)
                  compare(item.currentIndex, 2)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Admin")
                  verify(testCase.Window.activeFocusItem.Accessible.checked)
                  keyClick(Qt.Key_Down)
                  compare(item.currentIndex, 2, "the last stays")
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Up)
                  compare(item.currentIndex, 0)
                  compare(spy.count, 3)
                  keyClick(Qt.Key_Down)
              } },
            { type: "EmptyState", props: { title: "No connections", action: "Add connection" },
              role: Accessible.Button, name: "Add connection",
              keys: (item, stop) => {
                  const spy = spyOn(item, "actionClicked")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
              } },
            { type: "MaskInput", props: { mask: "###-###", placeholder: "Code" }, role: Accessible.EditableText, name: "Code", ring: "",
              keys: (item, stop) => {
                  keyClick(Qt.Key_5)
                  compare(item.rawValue, "5")
              } },
            { type: "CurrencyInput", props: { symbol: "€" }, role: Accessible.EditableText, name: "Amount in €", ring: "",
              keys: typesAChange },
            { type: "PhoneInput", props: {}, role: Accessible.EditableText, name: "Phone number", ring: "",
              keys: typesAChange },
            { type: "CreditCardInput", props: {}, role: Accessible.EditableText, name: "Card number", ring: "",
              keys: typesAChange },
            { type: "TagInput", props: { label: "Tags" }, role: Accessible.EditableText, name: "Tags", ring: "",
              keys: typesAChange },
            { type: "OTPInput", props: { label: "Code", length: 4 }, role: Accessible.EditableText, name: "Code", ring: "",
              keys: typesAChange },
            { type: "AutoComplete", props: { label: "Table", model: ["orders", "users"] }, role: Accessible.EditableText, name: "Table", ring: "",
              keys: typesAChange },
            { type: "MentionInput", props: { placeholderText: "Comment" }, role: Accessible.EditableText, name: "Comment", ring: "",
              keys: typesAChange },
            { type: "NumberStepper", props: {}, role: Accessible.EditableText, name: "Number", ring: "",
              keys: typesAChange },
            { type: "FormulaInput", props: {}, role: Accessible.EditableText, name: "Formula", ring: "",
              keys: typesAChange },
            { type: "SliderWithInput", props: { unit: "ms" }, role: Accessible.EditableText, name: "Value in ms", ring: "",
              keys: typesAChange },
            { type: "IrcInput", props: { placeholder: "Say", nicks: ["alice"] }, role: Accessible.EditableText,
              name: "Say", ring: "",
              keys: (item, stop) => {
                  typesAChange(item, stop)
                  keyClick(Qt.Key_Tab)
                  verify(stop.activeFocus, "in a line with text Tab completes and stays")
                  stop.text = ""
              } },
            { type: "ColorSwatch", props: { color: "#336699" }, role: Accessible.Button, name: "Colour #336699",
              stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 1)
                  keyClick(Qt.Key_Tab)
                  const hex = testCase.Window.activeFocusItem
                  compare(hex.Accessible.role, Accessible.EditableText)
                  compare(hex.Accessible.name, "Hex colour")
                  typesAChange(item, hex)
                  keyClick(Qt.Key_Backtab)
              } },
            { type: "Notification", props: { title: "Saved", message: "3 rows" }, role: Accessible.Button, name: "Close",
              keys: (item, stop) => {
                  const spy = spyOn(item, "closed")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
              } },
            { type: "Alert", props: { title: "Lost connection", dismissible: true }, role: Accessible.Button, name: "Dismiss",
              keys: (item, stop) => {
                  const spy = spyOn(item, "dismissed")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  verify(!item.visible, "a dismissed alert hides")
                  item.visible = true
              } },
            { type: "Banner", props: { message: "Update ready", actionText: "Restart", dismissible: true },
              role: Accessible.Button, name: "Restart", stops: 2,
              keys: (item, stop) => {
                  const action = spyOn(item, "actionClicked")
                  const dismissed = spyOn(item, "dismissed")
                  keyClick(Qt.Key_Space)
                  compare(action.count, 1)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Dismiss")
                  keyClick(Qt.Key_Backtab)
              } },
            { type: "SplitPane", props: { width: 300, height: 80 }, role: Accessible.Splitter, name: "Pane divider",
              access: { description: "10%" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  compare(item.ratio.toFixed(2), "0.55")
                  compare(stop.Accessible.description, "55%")
                  keyClick(Qt.Key_End)
                  compare(item.ratio, item.maxRatio)
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Home)
                  compare(item.ratio, item.minRatio)
              } },
            { type: "FilePicker", props: { width: 320 }, role: Accessible.Button, name: "Browse\u2026",
              keys: (item, stop) => {
                  const spy = spyOn(item, "browseClicked")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
              } },
            { type: "FilePicker", tag: "FilePicker with a file", props: { width: 320, filePath: "/tmp/q.sql" },
              role: Accessible.Button, name: "Clear file", stops: 2,
              keys: (item, stop) => {
                  const cleared = spyOn(item, "cleared")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Browse\u2026")
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Space)
                  compare(cleared.count, 1)
                  compare(item.filePath, "")
                  item.filePath = "/tmp/q.sql"
              } },
            { type: "CodeBlock", props: { code: "SELECT 1" }, role: Accessible.Button, name: "Copy code",
              keys: (item, stop) => {
                  const spy = spyOn(item, "copyRequested")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 1)
                  compare(spy.signalArguments[0][0], "SELECT 1")
              } },
            { type: "PropertyGrid", props: { model: [{ key: "Host", value: "db.local" },
                  { key: "Docs", value: "https://example.org", type: "link" }] },
              role: Accessible.Link, name: "https://example.org",
              keys: (item, stop) => {
                  const spy = spyOn(item, "linkClicked")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), [1, "https://example.org"])
              } },
            { type: "FilterBar", props: { filterItems: [{ label: "Tables" }, { label: "Views", active: true }] },
              role: Accessible.CheckBox, name: "Tables", stops: 3, access: { checkable: true, checked: false },
              keys: (item, stop) => {
                  const toggled = spyOn(item, "filterToggled")
                  const cleared = spyOn(item, "cleared")
                  keyClick(Qt.Key_Space)
                  compare(toggled.count, 1)
                  verify(toggled.signalArguments[0][1], "Space turns the filter on")
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Clear all")
                  keyClick(Qt.Key_Return)
                  compare(cleared.count, 1)
                  item.filterItems = [{ label: "Tables" }, { label: "Views", active: true }]
                  return findChild(item, "_pill")
              } },
            { type: "StatusBar", props: { width: 400, leftItems: [{ text: "Connected" }] }, role: Accessible.Button,
              name: "Connected",
              keys: (item, stop) => {
                  const spy = spyOn(item, "itemClicked")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), ["left", 0])
              } },
            { type: "NavigationRail", props: { height: 300, navItems: [{ label: "Home" }, { label: "Queries" }] },
              role: Accessible.Button, name: "Collapse", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "itemSelected")
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  const row = testCase.Window.activeFocusItem
                  compare(row.Accessible.role, Accessible.PageTab)
                  compare(row.Accessible.name, "Queries")
                  keyClick(Qt.Key_Space)
                  compare(item.activeIndex, 1)
                  compare(spy.count, 1)
                  verify(row.Accessible.checked)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Return)
                  verify(item.collapsed)
                  compare(stop.Accessible.name, "Expand")
              } },
            { type: "ToolBar", props: { toolActions: [{ label: "Run" }, { separator: true }, { label: "Stop" }] },
              role: Accessible.Button, name: "Run", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "actionTriggered")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Backtab)
                  compare(spy.signalArguments.map(a => a[0]), ["Run", "Stop"])
              } },
            { type: "Textarea", props: { label: "Notes" }, role: Accessible.EditableText, name: "Notes", ring: "",
              keys: (item, stop) => {
                  typesAChange(item, stop)
                  verify(stop.Accessible.multiLine)
              } },
            { type: "TimePicker", props: { label: "Start", hour: 9, minute: 30 }, role: Accessible.ComboBox, name: "Start",
              access: { description: "10:25" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "timeSelected")
                  keyClick(Qt.Key_Return)
                  tryCompare(item._popup, "opened", true)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Hour")
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Minute")
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), [10, 25], "the minute steps by five")
                  tryCompare(item._popup, "visible", false)
                  verify(item.activeFocus, "the field has the keys again")
                  keyClick(Qt.Key_Space)
                  tryCompare(item._popup, "opened", true)
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Escape)
                  tryCompare(item._popup, "visible", false)
                  compare(item.hour, 10, "Escape applies nothing")
                  compare(spy.count, 1)
              } },
            { type: "SidebarSection", props: { title: "Connections" }, role: Accessible.Button, name: "Connections",
              access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(!item._expanded)
                  verify(!stop.Accessible.checked)
                  keyClick(Qt.Key_Return)
                  verify(item._expanded)
              } },
            { type: "SearchResultItem", props: { title: "orders", excerpt: "a table" }, role: Accessible.ListItem,
              name: "orders",
              keys: (item, stop) => {
                  const spy = spyOn(item, "activated")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  compare(stop.Accessible.description, "a table")
              } },
            { type: "Carousel", props: { width: 300, height: 160, model: ["a", "b", "c"], delegate: slideComponent }, role: Accessible.Button,
              name: "Previous", stops: 2, access: { description: "Slide 2 of 3" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  compare(item.currentIndex, 0, "nothing before the first")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Next")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Return)
                  compare(item.currentIndex, 2)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Return)
                  compare(item.currentIndex, 1)
              } },
            { type: "NotificationBell", props: { hasNew: true }, role: Accessible.Button, name: "Notifications",
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  compare(stop.Accessible.description, "New notifications")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 1)
                  verify(!item.hasNew)
              } },
            { type: "ContextualHelp", props: { title: "Row limit", body: "Caps the rows a run fetches" },
              role: Accessible.Button, name: "Help",
              keys: (item, stop) => {
                  const pop = findChild(item, "_pop")
                  keyClick(Qt.Key_Return)
                  tryCompare(pop, "opened", true)
                  keyClick(Qt.Key_Escape)
                  tryCompare(pop, "visible", false)
                  verify(stop.activeFocus, "Escape closes it and the button has the keys again")
              } },
            { type: "FloatingActionButton", props: { label: "New", actions: [{ label: "Query" }, { label: "Snippet" }] },
              role: Accessible.Button, name: "New",
              keys: (item, stop) => {
                  const spy = spyOn(item, "actionTriggered")
                  keyClick(Qt.Key_Space)
                  verify(item.expanded)
                  tryCompare(findChild(item, "_dial"), "opacity", 1)
                  keyClick(Qt.Key_Tab)
                  const entry = testCase.Window.activeFocusItem
                  verify(inside(entry, item), "the open dial's actions are Tab stops")
                  compare(entry.Accessible.name, "Query")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  compare(spy.signalArguments[0][0], 0)
                  verify(!item.expanded)
                  verify(stop.activeFocus, "the keys go back to the main button")
                  tryCompare(findChild(item, "_dial"), "visible", false)
              } },
            { type: "DateRangePicker", props: { width: 560, height: 300, leftYear: 2024, leftMonth: 0,
                  startDate: new Date(2024, 0, 10) },
              role: Accessible.Table, name: "2024-01-10",
              keys: (item, stop) => {
                  const spy = spyOn(item, "rangeSelected")
                  item.startDate = null
                  keyClick(Qt.Key_Space)
                  compare(Qt.formatDate(item.startDate, "yyyy-MM-dd"), "2024-01-10")
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Right)
                  compare(Qt.formatDate(item.hoveredDate, "yyyy-MM-dd"), "2024-01-18", "the range follows the keys")
                  keyClick(Qt.Key_PageDown)
                  keyClick(Qt.Key_PageDown)
                  compare(stop.Accessible.name, "2024-03-18")
                  compare([item.leftYear, item.leftMonth], [2024, 1], "the months on show follow")
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  compare(Qt.formatDate(spy.signalArguments[0][0], "yyyy-MM-dd"), "2024-01-10")
                  compare(Qt.formatDate(spy.signalArguments[0][1], "yyyy-MM-dd"), "2024-03-31")
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Up)
                  compare(stop.Accessible.name, "2024-02-23")
              } },
            { type: "EventCalendar", props: { width: 420, height: 340, year: 2024, month: 1,
                  events: [{ date: "2024-02-09", title: "Release" }] },
              role: Accessible.Table, name: "2024-02-01",
              keys: (item, stop) => {
                  const spy = spyOn(item, "dayClicked")
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.name, "2024-02-09")
                  compare(stop.Accessible.description, "1 event")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  compare(spy.signalArguments[0][1].length, 1)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Right)
                  compare([item.year, item.month], [2024, 2], "past the month's end into the next")
                  compare(stop.Accessible.name, "2024-03-01")
                  keyClick(Qt.Key_PageUp)
                  keyClick(Qt.Key_PageUp)
                  compare(stop.Accessible.name, "2024-01-01")
              } },
            { type: "InlineEdit", props: { editValue: "orders" }, role: Accessible.Button, name: "orders",
              keys: (item, stop) => {
                  const spy = spyOn(item, "committed")
                  keyClick(Qt.Key_Return)
                  verify(!item.editing, "Return does not start an edit")
                  keyClick(Qt.Key_F2)
                  verify(item.editing, "F2 starts the edit")
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_S)
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  compare(spy.signalArguments[0][0], "orderss")
                  verify(stop.activeFocus, "the keys come back to the field")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_X)
                  keyClick(Qt.Key_Escape)
                  verify(!item.editing)
                  compare(spy.count, 1, "Escape drops the edit")
                  verify(stop.activeFocus)
              } },
            { type: "RatingInput", props: { value: 2, label: "Score" }, role: Accessible.Slider, name: "Score",
              access: { description: "0 of 5" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "ratingSelected")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Home)
                  compare(spy.signalArguments.map(a => a[0]), [3, 5, 0])
                  compare(stop.Accessible.description, "0 of 5")
              } },
            { type: "Kanban", props: { colHeight: 200, columns: [
                  { title: "Todo", cards: [{ id: "a", title: "Alpha" }, { id: "b", title: "Beta" }] },
                  { title: "Done", cards: [] }] },
              role: Accessible.List, name: "Alpha",
              keys: (item, stop) => {
                  const moved = spyOn(item, "cardMoved")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Beta")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Space)
                  compare(moved.count, 1)
                  compare(Array.from(moved.signalArguments[0]), ["b", 0, 1])
                  compare(item.boardData[1].cards.length, 1)
                  compare(item.Accessible.name, "Beta", "the cursor follows the card")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Escape)
                  compare(moved.count, 1, "Escape puts it back")
              } },

            // kavrin/canvas, kavrin/charts, kavrin/media, kavrin/managers
            { type: "Resizable", props: { width: 200, height: 100 }, role: Accessible.Grip, name: "Resize",
              access: { description: "200 \u00d7 101" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "resized")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down, Qt.ShiftModifier)
                  compare([item.width, item.height], [210, 101])
                  keyClick(Qt.Key_Left)
                  compare(spy.count, 3)
                  compare(Array.from(spy.signalArguments[2]), [200, 101])
                  compare(stop.Accessible.description, "200 \u00d7 101")
              } },
            { type: "Resizable", tag: "Resizable from the west", props: { width: 200, height: 100, edges: ["w"], minWidth: 195 },
              role: Accessible.Grip, name: "Resize", access: { description: "195 \u00d7 100" },
              keys: (item, stop) => {
                  const x0 = item.x
                  keyClick(Qt.Key_Left)
                  compare([item.width, item.x], [210, x0 - 10], "Left moves the west edge out")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Right)
                  compare([item.width, item.x], [195, x0 + 5], "Right moves it in, down to the minimum")
                  keyClick(Qt.Key_Down)
                  compare(item.height, 100, "no north or south edge")
              } },
            { type: "ZoomPan", props: { width: 300, height: 200 }, role: Accessible.Pane, name: "Zoomable view", stops: 4,
              access: { description: "Zoom 1.3\u00d7" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Plus)
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Up)
                  compare([item.zoomLevel, item.panX, item.panY], [1.25, -40, 40])
                  compare(stop.Accessible.description, "Zoom 1.3\u00d7")
                  keyClick(Qt.Key_0)
                  compare([item.zoomLevel, item.panX, item.panY], [1, 0, 0])
                  const names = []
                  for (let i = 0; i < 3; ++i) {
                      keyClick(Qt.Key_Tab)
                      names.push(testCase.Window.activeFocusItem.Accessible.name)
                      keyClick(i === 1 ? Qt.Key_Return : Qt.Key_Space)
                  }
                  compare(names, ["Zoom out", "Reset zoom", "Zoom in"])
                  compare(item.zoomLevel, 1.25, "out, reset, in")
              } },
            { type: "Dock", props: { apps: [{ label: "Files", icon: "F" }, { label: "Mail", icon: "M" }] },
              role: Accessible.Button, name: "Files", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "appActivated")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Mail")
                  verify(findChild(testCase.Window.activeFocusItem, "_focusRing").visible)
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments.map(a => a[0].label), ["Files", "Mail"])
              } },
            { type: "FloatingToolbar", props: { open: true, actions: [
                  { label: "Bold", icon: "B", onTriggered: () => testCase.triggeredActions.push("Bold") },
                  { label: "Italic", icon: "I", onTriggered: () => testCase.triggeredActions.push("Italic") }] },
              role: Accessible.Button, name: "Bold", stops: 2,
              keys: (item, stop) => {
                  testCase.triggeredActions = []
                  verify(findChild(stop, "_tip").visible, "the label shows for the keyboard's focus")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Italic")
                  keyClick(Qt.Key_Return)
                  compare(testCase.triggeredActions, ["Bold", "Italic"])
              } },
            { type: "WindowFrame", props: { title: "Query", width: 300, height: 200 }, role: Accessible.Button, name: "Close",
              stops: 3,
              keys: (item, stop) => {
                  const closing = spyOn(item, "closeRequested")
                  const minimizing = spyOn(item, "minimized")
                  keyClick(Qt.Key_Space)
                  compare([closing.count, minimizing.count], [1, 0])
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Minimise")
                  keyClick(Qt.Key_Return)
                  compare([closing.count, minimizing.count], [1, 1])
                  // The title bar, the stop that moves and sizes the frame
                  // (test_windowFrameMoveAndSize walks its keys).
                  keyClick(Qt.Key_Tab)
                  const bar = testCase.Window.activeFocusItem
                  compare(bar.Accessible.role, Accessible.TitleBar)
                  compare(bar.Accessible.name, "Query")
                  compare(bar.Accessible.description, "Arrows move, Ctrl+arrows size")
                  verify(findChild(bar, "_focusRing").visible, "the bar's ring")
              } },
            { type: "FloatingIsland", props: { islandTitle: "Build", islandSubtitle: "3 of 5 steps" }, role: Accessible.Button,
              name: "Build", access: { checkable: true, checked: false, description: "" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "islandClicked")
                  keyClick(Qt.Key_Space)
                  verify(item.islandExpanded)
                  verify(stop.Accessible.checked)
                  compare(stop.Accessible.description, "3 of 5 steps")
                  keyClick(Qt.Key_Return)
                  verify(!item.islandExpanded)
                  compare(spy.count, 2)
              } },
            { type: "SelectionRect", props: { width: 200, height: 100 }, role: Accessible.Canvas, name: "Selection area",
              keys: (item, stop) => {
                  const changed = spyOn(item, "selectionChanged")
                  const committed = spyOn(item, "selectionCommitted")
                  verify(findChild(item, "_cursor").visible, "the cursor shows")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down)
                  compare(stop.Accessible.description, "Cursor at 20, 10")
                  keyClick(Qt.Key_Space)
                  for (let i = 0; i < 3; ++i)
                      keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down, Qt.ShiftModifier)
                  compare(stop.Accessible.description, "Selecting 20, 10, 30 \u00d7 1")
                  keyClick(Qt.Key_Return)
                  compare(committed.count, 1)
                  compare(committed.signalArguments[0][0], Qt.rect(20, 10, 30, 1))
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Escape)
                  compare(committed.count, 1, "Escape commits nothing")
                  compare(changed.signalArguments[changed.count - 1][0], Qt.rect(50, 11, 0, 0))
                  keyClick(Qt.Key_Left, Qt.ShiftModifier)
                  compare(stop.Accessible.description, "Cursor at 39, 11")
              } },
            { type: "MiniMap", props: { scrollTarget: miniMapTarget }, role: Accessible.ScrollBar, name: "Overview",
              access: { description: "Showing 0% to 10%" },
              keys: (item, stop) => {
                  miniMapTarget.contentY = 0
                  keyClick(Qt.Key_Down)
                  compare(miniMapTarget.contentY, 10)
                  keyClick(Qt.Key_PageDown)
                  compare(miniMapTarget.contentY, 110)
                  compare(stop.Accessible.description, "Showing 11% to 21%")
                  keyClick(Qt.Key_End)
                  compare(miniMapTarget.contentY, 900)
                  keyClick(Qt.Key_Right)
                  compare(miniMapTarget.contentX, 0, "nothing to scroll across")
                  keyClick(Qt.Key_Home)
                  compare(miniMapTarget.contentY, 0)
              } },
            { type: "LayerPanel", props: { activeLayerId: "g", layers: [{ id: "a", name: "Background" },
                  { id: "g", name: "Group", type: "group", children: [{ id: "t", name: "Title", type: "text" }] }] },
              role: Accessible.List, name: "Group",
              keys: (item, stop) => {
                  const selected = spyOn(item, "layerSelected")
                  const shown = spyOn(item, "visibilityToggled")
                  const locked = spyOn(item, "lockToggled")
                  compare(stop.Accessible.description, "visible, active")
                  keyClick(Qt.Key_Down)
                  compare(stop.Accessible.name, "Title")
                  keyClick(Qt.Key_Return)
                  compare(item.activeLayerId, "t")
                  compare(selected.signalArguments[0][0], "t")
                  keyClick(Qt.Key_V)
                  keyClick(Qt.Key_L)
                  compare(Array.from(shown.signalArguments[0]), ["t", false])
                  compare(Array.from(locked.signalArguments[0]), ["t", true])
                  keyClick(Qt.Key_Home)
                  compare(stop.Accessible.name, "Background")
                  const marks = []
                  for (let i = 0; i < 3; ++i)
                      marks.push(findChild(findChild(item, "_list").itemAtIndex(i), "_kbMark").visible)
                  compare(marks, [true, false, false], "the mark is on the keyboard's row")
              } },
            { type: "KeyframeEditor", props: { duration: 10, tracks: [{ label: "Opacity", keyframes: [{ time: 1 }] }] },
              role: Accessible.Slider, name: "Playhead", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "timeChanged")
                  keyClick(Qt.Key_Right)
                  fuzzyCompare(item.currentTime, 0.1, 1e-9)
                  keyClick(Qt.Key_Right, Qt.ShiftModifier)
                  fuzzyCompare(item.currentTime, 1.1, 1e-9)
                  keyClick(Qt.Key_End)
                  const flick = findChild(item, "_timelineFlick")
                  const px = item.currentTime * item.zoom * 50
                  verify(px > flick.contentX && px < flick.contentX + flick.width - 2, "the view follows the playhead")
                  keyClick(Qt.Key_PageDown)
                  compare(item.currentTime, 9)
                  compare(stop.Accessible.description, "9.00 s of 10.00 s")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Go to start")
                  keyClick(Qt.Key_Space)
                  compare(item.currentTime, 0)
                  compare(spy.count, 5)
                  compare(spy.signalArguments[4][0], 0)
                  const moved = spyOn(item, "keyframeMoved")
                  keyClick(Qt.Key_Tab)
                  const marker = testCase.Window.activeFocusItem
                  compare([marker.Accessible.name, marker.Accessible.description], ["Opacity keyframe", "1.00 s"])
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Left, Qt.ShiftModifier)
                  keyClick(Qt.Key_End)
                  compare(moved.signalArguments.map(a => [a[0], a[1], Math.round(a[2] * 100) / 100]), [[0, 0, 1.1], [0, 0, 0], [0, 0, 10]])
                  compare(item.tracks[0].keyframes[0].time, 1, "the host moves it")
              } },
            { type: "NodeEditor", props: { graphNodes: [{ id: "a", label: "Source", outputs: [{ label: "rows" }] },
                  { id: "b", label: "Filter", inputs: [{}], outputs: [{}, {}] }] },
              role: Accessible.List, name: "Source", stops: 2,
              keys: (item, stop) => {
                  const selected = spyOn(item, "nodeSelected")
                  const moved = spyOn(item, "nodeMoved")
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.name, "Filter")
                  compare(stop.Accessible.description, "1 input, 2 outputs")
                  keyClick(Qt.Key_Space)
                  compare(selected.signalArguments[0][0], "b")
                  compare(stop.Accessible.description, "1 input, 2 outputs, selected")
                  keyClick(Qt.Key_Right, Qt.ControlModifier)
                  keyClick(Qt.Key_Down, Qt.ControlModifier)
                  compare(Array.from(moved.signalArguments[1]), ["b", 270, 210])
                  keyClick(Qt.Key_Home)
                  compare(stop.Accessible.name, "Source")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Reset view")
              } },
            // Connecting ports: F2 hands the keys to the node's ports, Space
            // picks one, the arrows choose the other end on another node and
            // Return asks for the edge; Escape and Tab ask for nothing.
            { type: "NodeEditor", tag: "NodeEditor's ports", stops: 2,
              props: { graphNodes: [{ id: "a", label: "Source", outputs: [{ label: "rows" }, { label: "count" }] },
                  { id: "b", label: "Filter", inputs: [{}], outputs: [{}] },
                  { id: 7, label: "Sink", inputs: [{ label: "data" }, {}] }] },
              role: Accessible.List, name: "Source",
              keys: (item, stop) => {
                  const asked = spyOn(item, "connectionRequested")
                  const at = () => testCase.Window.activeFocusItem
                  keyClick(Qt.Key_F2)
                  compare([at().Accessible.role, at().Accessible.name], [Accessible.Button, "Source output rows"])
                  verify(findChild(at(), "_focusRing").visible, "the ring on the port")
                  keyClick(Qt.Key_Down)
                  compare(at().Accessible.name, "Source output count")
                  keyClick(Qt.Key_Left)
                  compare(at().Accessible.name, "Source output count", "a node without inputs keeps to its outputs")
                  const picked = at()
                  keyClick(Qt.Key_Space)
                  compare(picked.Accessible.description, "picked")
                  verify(findChild(picked, "_focusRing").visible, "the picked port keeps its mark")
                  compare([at().Accessible.name, at().Accessible.description], ["Filter input in1", "from Source output count"])
                  keyClick(Qt.Key_Down)
                  compare(at().Accessible.name, "Sink input data")
                  keyClick(Qt.Key_End)
                  compare(at().Accessible.name, "Sink input in2")
                  keyClick(Qt.Key_Up)
                  compare(at().Accessible.name, "Sink input data")
                  keyClick(Qt.Key_Return)
                  compare(asked.count, 1)
                  compare(Array.from(asked.signalArguments[0]), ["a", 1, "7", 0])
                  verify(stop.activeFocus, "the keys go back to the node")
                  compare(stop.Accessible.name, "Source")
                  verify(!findChild(picked, "_focusRing").visible)

                  // From an input: the other ends are outputs, and the
                  // edge is asked for output first. Escape asks for nothing.
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_F2)
                  compare(at().Accessible.name, "Filter output out1")
                  keyClick(Qt.Key_Left)
                  compare(at().Accessible.name, "Filter input in1")
                  keyClick(Qt.Key_Space)
                  compare([at().Accessible.name, at().Accessible.description], ["Source output rows", "to Filter input in1"])
                  keyClick(Qt.Key_Escape)
                  verify(stop.activeFocus)
                  compare(stop.Accessible.name, "Filter")
                  keyClick(Qt.Key_F2)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Right)
                  compare(at().Accessible.name, "Source output count")
                  keyClick(Qt.Key_Space)
                  compare(Array.from(asked.signalArguments[1]), ["a", 1, "b", 0])

                  // Tab leaves the ports and forgets the pick.
                  keyClick(Qt.Key_F2)
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Tab)
                  compare(at().Accessible.name, "Reset view")
                  keyClick(Qt.Key_Backtab)
                  verify(stop.activeFocus)
                  keyClick(Qt.Key_F2)
                  compare(at().Accessible.description, "", "nothing is picked any more")

                  // A host that builds the graph anew takes the ports away:
                  // the keys go back to the node.
                  keyClick(Qt.Key_Escape)
                  keyClick(Qt.Key_F2)
                  verify(!stop.activeFocus)
                  item.graphNodes = item.graphNodes.slice()
                  verify(stop.activeFocus)
                  compare(asked.count, 2)
                  item.connectionRequested.connect(() => { item.graphNodes = item.graphNodes.slice() })
                  keyClick(Qt.Key_F2)
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Return)
                  compare(asked.count, 3)
                  verify(stop.activeFocus, "a host that rebuilds at once leaves the keys on the node")
              } },
            { type: "PrintPreview", props: { width: 420, height: 300, pageCount: 3, currentPage: 1 },
              role: Accessible.Button, name: "Next page", stops: 4,
              keys: (item, stop) => {
                  const spy = spyOn(item, "pageChanged")
                  keyClick(Qt.Key_Space)
                  compare(item.currentPage, 2)
                  for (let i = 0; i < 3; ++i)
                      keyClick(Qt.Key_Tab)
                  const page = testCase.Window.activeFocusItem
                  compare(page.Accessible.name, "Page 2 of 3")
                  keyClick(Qt.Key_PageDown)
                  keyClick(Qt.Key_PageUp)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Minus)
                  compare(page.Accessible.description, "70%")
                  keyClick(Qt.Key_Home)
                  compare(spy.signalArguments.map(a => a[0]), [2, 3, 2, 3, 1])
              } },
            { type: "HeatMap", props: { rows: [[1, 2], [3, 4]] }, role: Accessible.Chart, name: "Heat map",
              keys: (item, stop) => {
                  const spy = spyOn(item, "cellClicked")
                  const seen = [stop.Accessible.description]
                  for (const k of [Qt.Key_Right, Qt.Key_Down, Qt.Key_Left, Qt.Key_Left, Qt.Key_Up, Qt.Key_End]) {
                      keyClick(k)
                      seen.push(stop.Accessible.description)
                  }
                  compare(seen, ["0,0: 1", "0,1: 2", "1,1: 4", "1,0: 3", "1,0: 3", "0,0: 1", "1,1: 4"])
                  verify(findChild(item, "_kbMark").visible)
                  compare([findChild(item, "_kbMark").x, findChild(item, "_kbMark").y], [14, 14])
                  keyClick(Qt.Key_Space)
                  compare(Array.from(spy.signalArguments[0]), ["1,1", 4])
              } },
            { type: "CorrelationMatrix", props: { width: 200, height: 200, matrixLabels: ["a", "b"],
                  matrixData: [[1, 0.5], [0.5, 1]] }, role: Accessible.Chart, name: "Correlation matrix",
              keys: (item, stop) => {
                  const spy = spyOn(item, "cellClicked")
                  const seen = [stop.Accessible.description]
                  for (const k of [Qt.Key_Right, Qt.Key_Right, Qt.Key_Down, Qt.Key_Home]) {
                      keyClick(k)
                      seen.push(stop.Accessible.description)
                  }
                  compare(seen, ["a and a: 1.00", "a and b: 0.50", "a and b: 0.50", "b and b: 1.00", "b and a: 0.50"])
                  verify(findChild(item, "_kbMark").visible)
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), [1, 0, 0.5])
              } },
            { type: "WordCloud", props: { words: [{ text: "sql", weight: 10 }, { text: "join", weight: 4 },
                  { text: "index", weight: 7 }] }, role: Accessible.Chart, name: "Word cloud",
              keys: (item, stop) => {
                  const spy = spyOn(item, "wordClicked")
                  compare(stop.Accessible.description, "sql: 10")
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.description, "index: 7", "the next largest")
                  keyClick(Qt.Key_End)
                  compare(stop.Accessible.description, "join: 4")
                  verify(findChild(findChild(item, "_word2"), "_kbMark").visible)
                  verify(!findChild(findChild(item, "_word0"), "_kbMark").visible)
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments[0][0], "join")
              } },
            { type: "TreeGraph", props: { treeModel: [{ label: "db", children: [{ label: "orders", value: 120 },
                  { label: "users" }] }] }, role: Accessible.Tree, name: "Tree graph",
              keys: (item, stop) => {
                  const spy = spyOn(item, "nodeClicked")
                  const seen = [stop.Accessible.description]
                  for (const k of [Qt.Key_Right, Qt.Key_Right, Qt.Key_Down, Qt.Key_Left, Qt.Key_Left, Qt.Key_Down]) {
                      keyClick(k)
                      seen.push(stop.Accessible.description)
                  }
                  compare(seen, ["db, closed", "db, open", "orders: 120", "users", "db, open", "db, closed", "db, closed"])
                  compare(spy.count, 0, "opening and closing is no click")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0].label, "db")
                  compare(item.flatNodes.length, 3)
                  verify(findChild(findChild(item, "_row0"), "_kbMark").visible)
              } },
            { type: "NetworkGraph", props: { width: 300, height: 200, nodes: [{ label: "api" }, { label: "db" }, { label: "cache" }],
                  edges: [{ source: 0, target: 1 }, { source: 1, target: 2 }] }, role: Accessible.Chart, name: "Network graph",
              keys: (item, stop) => {
                  const spy = spyOn(item, "nodeSelected")
                  compare(stop.Accessible.description, "api, 1 link")
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.description, "db, 2 links")
                  verify(findChild(findChild(item, "_node1"), "_kbMark").visible)
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0].label, "db")
                  keyClick(Qt.Key_Plus)
                  fuzzyCompare(item.zoom, 1.15, 1e-9)
                  keyClick(Qt.Key_0)
                  compare(item.zoom, 1)
                  keyClick(Qt.Key_End)
                  compare(stop.Accessible.description, "cache, 1 link")
              } },
            // The pointer's last gestures on a network graph from the keys:
            // Ctrl with an arrow pans the view by a step towards what lies
            // beyond that side, the plain arrows still move the current node,
            // - zooms out about the middle and 0 puts the view back.
            { type: "NetworkGraph", tag: "NetworkGraph's pan", props: { width: 300, height: 200,
                  nodes: [{ label: "api" }, { label: "db" }, { label: "cache" }],
                  edges: [{ source: 0, target: 1 }, { source: 1, target: 2 }] }, role: Accessible.Chart, name: "Network graph",
              keys: (item, stop) => {
                  const node = findChild(item, "_node0")
                  const at = () => [node.x + node.width / 2 - item.nodePos[0].x, node.y + node.height / 2 - item.nodePos[0].y]
                  keyClick(Qt.Key_Right, Qt.ControlModifier)
                  compare([item.panX, item.panY], [-40, 0])
                  compare(at(), [-40, 0], "the nodes move with the view")
                  keyClick(Qt.Key_Down, Qt.ControlModifier)
                  keyClick(Qt.Key_Down, Qt.ControlModifier)
                  compare([item.panX, item.panY], [-40, -80])
                  keyClick(Qt.Key_Left, Qt.ControlModifier)
                  keyClick(Qt.Key_Left, Qt.ControlModifier)
                  keyClick(Qt.Key_Up, Qt.ControlModifier)
                  compare([item.panX, item.panY], [40, -40])
                  compare(at(), [40, -40])
                  compare(stop.Accessible.description, "api, 1 link", "panning moves no node")
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.description, "db, 2 links", "a plain arrow still moves the node")
                  compare([item.panX, item.panY], [40, -40])
                  keyClick(Qt.Key_Minus)
                  fuzzyCompare(item.zoom, 1 / 1.15, 1e-9)
                  // About the middle: the graph point at the view's middle stays there.
                  fuzzyCompare(item.panX, 150 - (150 - 40) / 1.15, 1e-9)
                  fuzzyCompare(item.panY, 100 - (100 + 40) / 1.15, 1e-9)
                  keyClick(Qt.Key_0)
                  compare([item.zoom, item.panX, item.panY], [1, 0, 0])
              } },
            { type: "MediaPlayer", props: { title: "Song", duration: 100, position: 0.5, volume: 0.5 },
              role: Accessible.Button, name: "Mute", stops: 8,
              keys: (item, stop) => {
                  const volume = spyOn(item, "volumeRequested")
                  const seek = spyOn(item, "seeked")
                  const shuffle = spyOn(item, "shuffleToggled")
                  const back = spyOn(item, "skipBackClicked")
                  const play = spyOn(item, "playPauseClicked")
                  const forward = spyOn(item, "skipForwardClicked")
                  const loop = spyOn(item, "loopToggled")
                  keyClick(Qt.Key_Space)
                  const names = []
                  const steps = [[Qt.Key_Right, Qt.Key_End], [Qt.Key_Right, Qt.Key_Home], [Qt.Key_Space], [Qt.Key_Return],
                                 [Qt.Key_Space], [Qt.Key_Return], [Qt.Key_Space]]
                  for (const keys of steps) {
                      keyClick(Qt.Key_Tab)
                      names.push(testCase.Window.activeFocusItem.Accessible.name)
                      for (const k of keys)
                          keyClick(k)
                  }
                  compare(names, ["Volume", "Seek", "Shuffle", "Previous track", "Play", "Next track", "Repeat"])
                  compare(volume.signalArguments.map(a => a[0]), [0, 0.6, 1])
                  compare(seek.signalArguments.map(a => a[0]), [0.55, 0])
                  compare([shuffle.signalArguments[0][0], loop.signalArguments[0][0]], [true, true])
                  compare([back.count, play.count, forward.count], [1, 1, 1])
                  verify(testCase.Window.activeFocusItem.Accessible.checkable)
              } },
            { type: "VideoPlayer", props: { width: 400, height: 240, duration: 120, position: 30, volume: 0.5 },
              role: Accessible.Slider, name: "Seek", stops: 5, access: { description: "0:30 / 2:00" },
              keys: (item, stop) => {
                  const seek = spyOn(item, "seekRequested")
                  const play = spyOn(item, "playPauseClicked")
                  const mute = spyOn(item, "muteToggled")
                  const volume = spyOn(item, "volumeAdjusted")
                  const full = spyOn(item, "fullscreenClicked")
                  compare(stop.Accessible.description, "0:30 / 2:00")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_PageDown)
                  keyClick(Qt.Key_End)
                  compare(seek.signalArguments.map(a => a[0]), [35, 18, 120])
                  const names = []
                  for (const k of [Qt.Key_Space, Qt.Key_Return, Qt.Key_Left, Qt.Key_Space]) {
                      keyClick(Qt.Key_Tab)
                      names.push(testCase.Window.activeFocusItem.Accessible.name)
                      keyClick(k)
                  }
                  compare(names, ["Play", "Mute", "Volume", "Full screen"])
                  fuzzyCompare(volume.signalArguments[0][0], 0.4, 1e-9)
                  compare([play.count, mute.count, full.count], [1, 1, 1])
              } },
            { type: "ImageGallery", props: { columns: 2, thumbSize: 40,
                  images: [{ src: "", caption: "Dawn" }, { src: "" }, { src: "", caption: "Dusk" }] },
              role: Accessible.Button, name: "Dawn", stops: 3,
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Image 2 of 3")
                  keyClick(Qt.Key_Down)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Dusk", "Down clamps to the last")
                  keyClick(Qt.Key_Return)
                  tryCompare(item._box, "opened", true)
                  compare(item._lightbox, 2)
                  keyClick(Qt.Key_Left)
                  compare(item._lightbox, 1)
                  keyClick(Qt.Key_Escape)
                  tryCompare(item._box, "visible", false)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Dusk", "the opener has the keys back")
                  verify(findChild(testCase.Window.activeFocusItem, "_focusRing").visible)
              } },
            { type: "SignaturePad", props: { width: 200, height: 100 }, role: Accessible.Canvas, name: "Sign here",
              keys: (item, stop) => {
                  const signed = spyOn(item, "signed")
                  const cleared = spyOn(item, "cleared")
                  compare(stop.Accessible.description, "Empty")
                  verify(findChild(item, "_pen").visible)
                  keyClick(Qt.Key_Right)
                  compare(signed.count, 0, "a lifted pen inks nothing")
                  keyClick(Qt.Key_Space)
                  verify(!item.isEmpty)
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down)
                  compare(signed.count, 2)
                  keyClick(Qt.Key_Return)
                  compare(stop.Accessible.description, "Signed")
                  keyClick(Qt.Key_Right)
                  compare(signed.count, 2)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Clear")
                  keyClick(Qt.Key_Space)
                  compare(cleared.count, 1)
                  verify(item.isEmpty)
              } },
            { type: "CropTool", props: { width: 200, height: 100 }, role: Accessible.Grip, name: "Crop area",
              access: { description: "11%, 20%, 79% \u00d7 80%" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "cropChanged")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down, Qt.ControlModifier)
                  keyClick(Qt.Key_Left, Qt.ShiftModifier)
                  keyClick(Qt.Key_Down, Qt.ControlModifier)
                  fuzzyCompare(item.cropX, 0.11, 1e-9)
                  fuzzyCompare(item.cropY, 0.2, 1e-9)
                  fuzzyCompare(item.cropWidth, 0.79, 1e-9)
                  compare(stop.Accessible.description, "11%, 20%, 79% × 80%")
                  compare(spy.count, 4)
              } },
            { type: "EmojiPicker", props: {}, role: Accessible.EditableText, name: "Search emoji", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "emojiSelected")
                  keyClick(Qt.Key_Tab)
                  const tabs = testCase.Window.activeFocusItem
                  compare([tabs.Accessible.role, tabs.Accessible.name], [Accessible.PageTabList, "Smileys"])
                  keyClick(Qt.Key_Right)
                  compare([item.activeCategory, tabs.Accessible.name], [1, "Gestures"])
                  keyClick(Qt.Key_Tab)
                  const grid = testCase.Window.activeFocusItem
                  compare(grid.Accessible.name, "Emoji")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down)
                  const want = item.categories[1].emojis[9]
                  compare(grid.Accessible.description, want + ", 10 of " + item.categories[1].emojis.length)
                  compare(findChild(item, "_cell9").border.width, 2, "the cell is marked")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0], want)
              } },
            { type: "ImageComparison", props: { width: 200, height: 100 }, role: Accessible.Slider, name: "Before and After",
              access: { description: "98% Before" },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Left, Qt.ShiftModifier)
                  fuzzyCompare(item.splitPos, 0.54, 1e-9)
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_PageUp)
                  fuzzyCompare(item.splitPos, 0.27, 1e-9)
                  compare(stop.Accessible.description, "27% Before")
                  keyClick(Qt.Key_End)
                  compare(item.splitPos, 0.98)
              } },
            { type: "FileUpload", props: { label: "Attachments", files: ["file:///tmp/a.sql"] }, role: Accessible.Button,
              name: "Attachments", stops: 2,
              keys: (item, stop) => {
                  const removed = spyOn(item, "fileRemoved")
                  keyClick(Qt.Key_Return)
                  verify(item._dialog !== null, "Return browses")
                  tryCompare(item._dialog, "visible", true)
                  item._dialog.close()
                  stop.forceActiveFocus()
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Remove a.sql")
                  keyClick(Qt.Key_Space)
                  compare(Array.from(removed.signalArguments[0]), [0, "file:///tmp/a.sql"])
                  compare(item.files.length, 0)
                  item.files = ["file:///tmp/a.sql"]
              } },
            { type: "FileUpload", tag: "FileUpload when full", props: { files: ["file:///tmp/a.sql"], maxFiles: 1 },
              role: Accessible.Button, name: "Remove a.sql",
              keys: (item, stop) => {
                  verify(!findChild(item, "_zone").activeFocusOnTab, "a full zone is no stop")
              } },
            { type: "DebugPanel", props: {}, role: Accessible.Button, name: "Debug panel",
              access: { checkable: true, checked: false },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.open)
                  verify(stop.Accessible.checked)
                  item.logLines = Array.from({ length: 60 }, (_, i) => "line " + i)
                  keyClick(Qt.Key_Tab)
                  const log = testCase.Window.activeFocusItem
                  compare([log.Accessible.name, log.Accessible.description], ["Log", "60 lines"])
                  tryVerify(() => log.height > 0 && log.contentHeight > log.height, 5000, "the log is laid out past its height")
                  log.contentY = log.originY
                  keyClick(Qt.Key_Down)
                  verify(log.contentY > log.originY, "Down scrolls")
                  keyClick(Qt.Key_End)
                  verify(log.atYEnd)
                  keyClick(Qt.Key_Home)
                  verify(log.atYBeginning)
                  keyClick(Qt.Key_Escape)
                  verify(!item.open, "Escape closes")
                  verify(stop.activeFocus, "and the button has the keys")
              } },
            { type: "PluginManager", props: { plugins: [{ id: "fmt", name: "Formatter", enabled: true, author: "Ada" },
                  { id: "lint", name: "Linter" }] }, role: Accessible.EditableText, name: "Search plugins", ring: "", stops: 3,
              keys: (item, stop) => {
                  const toggled = spyOn(item, "pluginToggled")
                  const install = spyOn(item, "installRequested")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Install")
                  keyClick(Qt.Key_Return)
                  compare(install.count, 1)
                  keyClick(Qt.Key_Tab)
                  const list = testCase.Window.activeFocusItem
                  compare([list.Accessible.role, list.Accessible.name, list.Accessible.description],
                          [Accessible.List, "Formatter", "On, by Ada"])
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Down)
                  compare(list.Accessible.name, "Linter")
                  verify(findChild(findChild(item, "_row1"), "_kbMark").visible)
                  keyClick(Qt.Key_Return)
                  compare(toggled.signalArguments.map(a => Array.from(a)), [["fmt", false], ["lint", true]])
              } },
            { type: "ShortcutManager", props: { shortcutCategories: [
                  { category: "Editor", shortcuts: [{ id: "run", label: "Run", binding: "Ctrl+Return" }] },
                  { category: "Tabs", shortcuts: [{ id: "new", label: "New tab", binding: "Ctrl+T" }] }] },
              role: Accessible.EditableText, name: "Search shortcuts", ring: "", stops: 3,
              keys: (item, stop) => {
                  const changed = spyOn(item, "shortcutChanged")
                  const reset = spyOn(item, "resetRequested")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Reset")
                  keyClick(Qt.Key_Space)
                  compare(reset.count, 1)
                  keyClick(Qt.Key_Tab)
                  const list = testCase.Window.activeFocusItem
                  compare([list.Accessible.name, list.Accessible.description], ["Run", "Ctrl+Return"])
                  keyClick(Qt.Key_Down)
                  compare([list.Accessible.name, list.Accessible.description], ["New tab", "Ctrl+T"], "past the header")
                  keyClick(Qt.Key_Return)
                  compare(list.Accessible.description, "Press keys")
                  keyClick(Qt.Key_K, Qt.ControlModifier | Qt.ShiftModifier)
                  compare(Array.from(changed.signalArguments[0]), ["new", "Ctrl+Shift+K"])
                  verify(list.activeFocus, "the keys come back to the list")
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Escape)
                  compare(changed.count, 1, "Escape records nothing")
                  verify(list.activeFocus)
                  compare(list.Accessible.name, "Run")
              } },
            { type: "FileManager", props: { currentPath: "/srv/data", fileEntries: [
                  { name: "logs", type: "dir" }, { name: "a.csv", size: 2048 }] },
              role: Accessible.Button, name: "Back", stops: 10,
              keys: (item, stop) => {
                  const dir = spyOn(item, "directoryChanged")
                  const opened = spyOn(item, "fileActivated")
                  const names = []
                  for (let i = 1; i < 10; ++i) {
                      keyClick(Qt.Key_Tab)
                      names.push(testCase.Window.activeFocusItem.Accessible.name)
                  }
                  compare(names, ["Root folder", "srv", "data", "Refresh", "Show hidden files", "Name", "Size", "Modified", "logs"])
                  const list = testCase.Window.activeFocusItem
                  compare(list.Accessible.description, "folder")
                  keyClick(Qt.Key_Down)
                  compare([list.Accessible.name, list.Accessible.description], ["a.csv", "2.0 KB"])
                  keyClick(Qt.Key_Space)
                  compare(item.selectedFiles, ["a.csv"])
                  compare(list.Accessible.description, "2.0 KB, selected")
                  keyClick(Qt.Key_Return)
                  compare(opened.signalArguments[0][0], "a.csv")
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Return)
                  compare(item.currentPath, "/srv/data/logs")
                  keyClick(Qt.Key_Backspace)
                  compare(dir.signalArguments.map(a => a[0]), ["/srv/data/logs", "/srv/data"])
                  keyClick(Qt.Key_Backtab)
                  compare(testCase.Window.activeFocusItem.Accessible.description, "", "Modified is not the sort")
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Backtab)
                  compare(testCase.Window.activeFocusItem.Accessible.description, "sorted ascending")
                  keyClick(Qt.Key_Space)
                  verify(!item.sortAscending)
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Backtab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Show hidden files")
                  keyClick(Qt.Key_Space)
                  verify(item.showHidden)
                  verify(testCase.Window.activeFocusItem.Accessible.checked)
                  keyClick(Qt.Key_Space)
              } },

            // keysa: data, editors, chat, lists, cards, effects.
            { type: "PricingCard", props: { tier: "Pro", price: "$9", ctaLabel: "Buy Pro" },
              role: Accessible.Button, name: "Buy Pro",
              keys: (item, stop) => {
                  const spy = spyOn(item, "ctaClicked")
                  compare(stop.Accessible.description, "Pro")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 2)
              } },
            { type: "ProfileCard", props: { name: "Ana Lima" }, role: Accessible.Button, name: "Follow",
              access: { checkable: true, checked: false },
              keys: (item, stop) => {
                  const spy = spyOn(item, "followToggled")
                  compare(stop.Accessible.description, "Ana Lima")
                  keyClick(Qt.Key_Space)
                  verify(item.isFollowing)
                  verify(stop.Accessible.checked)
                  compare(stop.Accessible.name, "Following")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments.map(a => a[0]), [true, false])
              } },
            { type: "Ripple", props: { width: 120, height: 40, content: [textItem("Run")] },
              role: Accessible.Button, name: "Run",
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  verify(findChild(item, "_ripple").running, "the key ripples as a press does")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 2)
              } },
            // Content in a row of its own, an icon before the words.
            { type: "Ripple", tag: "Ripple with nested content", props: { width: 160, height: 40, content: [
                  Qt.createQmlObject("import QtQuick; import Kavrin; Row { Icon { name: Icons.play } "
                                     + "Text { text: \"Run query\" } }", testCase)] },
              role: Accessible.Button, name: "Run query", keys: (item, stop) => {} },
            // A field's caption names the control declared inside it.
            { type: "FormField", props: { width: 240, label: "Email", content: [
                  Qt.createQmlObject("import Kavrin; Input { width: 200 }", testCase)] },
              role: Accessible.EditableText, name: "Email", ring: "", keys: (item, stop) => {} },
            { type: "SwipeToDelete", props: { width: 300, height: 48 }, role: Accessible.ListItem, name: "Delete",
              keys: (item, stop) => {
                  const spy = spyOn(item, "actionTriggered")
                  keyClick(Qt.Key_Left)
                  tryCompare(item, "swipeOffset", item.actionWidth)
                  compare(spy.count, 0, "uncovering triggers nothing")
                  keyClick(Qt.Key_Escape)
                  tryCompare(item, "swipeOffset", 0)
                  keyClick(Qt.Key_Return)
                  tryCompare(item, "swipeOffset", item.actionWidth)
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1, "Return on the uncovered action triggers it")
                  tryCompare(item, "swipeOffset", 0)
                  keyClick(Qt.Key_Delete)
                  compare(spy.count, 2, "Delete triggers it at once")
              } },
            { type: "FileTree", props: { treeFiles: [
                  { name: "src", isDir: true, children: [{ name: "main.cpp" }] }, { name: "README.md" }] },
              role: Accessible.Tree, name: "src",
              keys: (item, stop) => {
                  const toggled = spyOn(item, "dirToggled")
                  const selected = spyOn(item, "fileSelected")
                  keyClick(Qt.Key_Right)
                  compare(Array.from(toggled.signalArguments[0]), ["src", true])
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "main.cpp", "Right steps into the open folder")
                  keyClick(Qt.Key_Return)
                  compare(selected.signalArguments[0][0], "src/main.cpp")
                  keyClick(Qt.Key_Left)
                  compare(item.Accessible.name, "src", "Left steps out to the parent")
                  keyClick(Qt.Key_Left)
                  compare(Array.from(toggled.signalArguments[1]), ["src", false])
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "README.md")
                  keyClick(Qt.Key_Space)
                  compare(item.selectedPath, "README.md")
              } },
            { type: "DragDropList", props: { listItems: ["Alpha", "Beta", "Gamma"] },
              role: Accessible.List, name: "Alpha",
              keys: (item, stop) => {
                  const spy = spyOn(item, "reordered")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Beta")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Up)
                  compare(item.dropIndex, 0, "the landing line follows the keys")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 1)
                  compare(item.listItems, ["Beta", "Alpha", "Gamma"])
                  compare(item.Accessible.name, "Beta", "the cursor stays on the moved row")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Escape)
                  compare(spy.count, 1, "Escape moves nothing")
                  compare(item.draggedIndex, -1)
              } },
            { type: "Sortable", props: { items: ["Alpha", "Beta", "Gamma"] },
              role: Accessible.List, name: "Alpha",
              keys: (item, stop) => {
                  const spy = spyOn(item, "reordered")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Down)
                  compare(spy.signalArguments[0][0], ["Beta", "Alpha", "Gamma"])
                  keyClick(Qt.Key_Return)
                  compare(item.Accessible.name, "Alpha", "the cursor stays on the moved row")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_End)
                  compare(spy.signalArguments[1][0], ["Beta", "Gamma", "Alpha"])
                  keyClick(Qt.Key_Escape)
                  compare(spy.signalArguments[2][0], ["Beta", "Alpha", "Gamma"], "Escape takes it back")
                  compare(item.Accessible.name, "Alpha")
              } },
            { type: "DataTimeline", props: { width: 300, timelineEvents: [
                  { label: "Kickoff", date: "Jan" }, { label: "Beta" }, { label: "Launch" }] },
              role: Accessible.List, name: "Kickoff", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "eventClicked")
                  compare(item.Accessible.description, "Jan")
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "Beta")
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "Launch")
                  verify(findChild(item, "_flick").contentX > 0, "the last event is brought in sight")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0].label, "Launch")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Zoom out")
                  keyClick(Qt.Key_Space)
                  compare(item.zoomLevel, 0.75)
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Return)
                  compare(item.zoomLevel, 1)
              } },
            { type: "PresenceList", props: { members: [{ name: "Ana", status: "online" }, { name: "Bo", status: "away" }] },
              role: Accessible.List, name: "Ana",
              keys: (item, stop) => {
                  const spy = spyOn(item, "memberClicked")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Bo")
                  compare(item.Accessible.description, "away")
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments[0][0].name, "Bo")
                  keyClick(Qt.Key_Home)
                  compare(item.Accessible.name, "Ana")
              } },
            { type: "ReactionBar", props: { reactionItems: [{ emoji: "👍", count: 2 }] },
              role: Accessible.Button, name: "👍 2", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "reactionToggled")
                  keyClick(Qt.Key_Space)
                  compare(Array.from(spy.signalArguments[0]), ["👍", true])
                  const pill = testCase.Window.activeFocusItem
                  verify(inside(pill, item), "the keys stay on the pill made anew")
                  compare(pill.Accessible.name, "👍 3")
                  verify(pill.Accessible.checked)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Add reaction")
                  keyClick(Qt.Key_Return)
                  verify(item.showPicker)
                  compare(testCase.Window.activeFocusItem.Accessible.name, item.pickerEmojis[0])
                  keyClick(Qt.Key_Right)
                  compare(testCase.Window.activeFocusItem.Accessible.name, item.pickerEmojis[1])
                  keyClick(Qt.Key_Escape)
                  verify(!item.showPicker)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Add reaction", "Escape returns to the opener")
                  compare(spy.count, 1)
                  return pill
              } },
            { type: "ThreadedMessage", props: { body: "Deployed", msgReactions: [{ emoji: "🎉", count: 1 }], replyCount: 2 },
              role: Accessible.Button, name: "🎉 1", stops: 2,
              keys: (item, stop) => {
                  const reacted = spyOn(item, "reactionClicked")
                  const replied = spyOn(item, "replyClicked")
                  keyClick(Qt.Key_Space)
                  compare(reacted.signalArguments[0][0], "🎉")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "2 replies")
                  keyClick(Qt.Key_Return)
                  compare(replied.count, 1)
              } },
            { type: "CommentThread", props: { threadComments: [
                  { author: "Ana", body: "Looks good", likes: 3, replies: [{ author: "Bo", body: "Agreed" }] }] },
              role: Accessible.Button, name: "Like", stops: 5,
              keys: (item, stop) => {
                  const liked = spyOn(item, "likeClicked")
                  const replied = spyOn(item, "replyClicked")
                  compare(stop.Accessible.description, "3 likes")
                  keyClick(Qt.Key_Space)
                  compare(liked.signalArguments[0][0].author, "Ana")
                  keyClick(Qt.Key_Tab)
                  compare(stop.Accessible.name, "Like")
                  compare(testCase.Window.activeFocusItem.Accessible.description, "Ana")
                  keyClick(Qt.Key_Return)
                  compare(replied.count, 1)
                  keyClick(Qt.Key_Tab)
                  const fold = testCase.Window.activeFocusItem
                  compare(fold.Accessible.name, "Hide replies")
                  keyClick(Qt.Key_Space)
                  compare(fold.Accessible.name, "1 reply")
                  verify(!findChild(item, "_repliesSection").visible)
                  keyClick(Qt.Key_Return)
                  verify(findChild(item, "_repliesSection").visible)
              } },
            { type: "IrcNickList", props: { channelName: "#vorla", nicks: [{ nick: "alice", mode: "@" }, { nick: "bob" }] },
              role: Accessible.EditableText, name: "Filter nicks", stops: 2,
              keys: (item, stop) => {
                  const clicked = spyOn(item, "nickClicked")
                  const activated = spyOn(item, "nickActivated")
                  keyClick(Qt.Key_B)
                  compare(item._view.length, 1)
                  keyClick(Qt.Key_Backspace)
                  keyClick(Qt.Key_Down)
                  const roster = testCase.Window.activeFocusItem
                  compare(roster.Accessible.role, Accessible.List)
                  compare(roster.Accessible.name, "alice")
                  keyClick(Qt.Key_End)
                  compare(roster.Accessible.name, "bob")
                  keyClick(Qt.Key_Space)
                  compare(clicked.signalArguments[0][0], "bob")
                  compare(item.selectedNick, "bob")
                  keyClick(Qt.Key_Return)
                  compare(activated.signalArguments[0][0], "bob")
                  verify(findChild(item, "_rosterRing").visible)
              } },
            { type: "IrcTextView", props: { width: 300, height: 120, lines: ircLines(40) },
              role: Accessible.EditableText, name: "Messages",
              keys: (item, stop) => {
                  const flick = findChild(item, "_flick")
                  verify(stop.Accessible.readOnly)
                  keyClick(Qt.Key_Home, Qt.ControlModifier)
                  compare(flick.contentY, 0)
                  keyClick(Qt.Key_PageDown)
                  verify(flick.contentY > 0, "PageDown scrolls")
                  keyClick(Qt.Key_End, Qt.ControlModifier)
                  compare(flick.contentY, flick.contentHeight - flick.height)
                  keyClick(Qt.Key_PageUp)
                  verify(flick.contentY < flick.contentHeight - flick.height, "PageUp scrolls back")
              } },
            { type: "NotesPad", props: { noteTitle: "Ideas" }, role: Accessible.EditableText, name: "Note title", stops: 2,
              keys: (item, stop) => {
                  const saved = spyOn(item, "noteSaved")
                  keyClick(Qt.Key_Tab)
                  const body = testCase.Window.activeFocusItem
                  compare(body.Accessible.name, "Ideas")
                  verify(body.Accessible.multiLine)
                  verify(findChild(item, "_bodyRing").visible)
                  keyClick(Qt.Key_X)
                  keyClick(Qt.Key_S, Qt.ControlModifier)
                  compare(saved.signalArguments[0][0], "x")
                  keyClick(Qt.Key_Tab)
                  verify(!inside(testCase.Window.activeFocusItem, item), "Tab leaves the body")
                  compare(item.noteText, "x", "and types no tab")
              } },
            { type: "DiffEditor", props: { leftText: "a", rightText: "b" }, role: Accessible.EditableText, name: "Before",
              stops: 2,
              keys: (item, stop) => {
                  const edited = spyOn(item, "leftEdited")
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_X)
                  compare(edited.signalArguments[edited.count - 1][0], "ax")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "After")
                  verify(findChild(item, "_rightRing").visible)
                  compare(item.leftText, "ax", "Tab types no tab")
              } },
            { type: "HexViewer", props: { height: 120, columns: 8, hexBytes: byteRun(0x41, 64) },
              role: Accessible.Table, name: "Offset 0: 41",
              keys: (item, stop) => {
                  const spy = spyOn(item, "byteSelected")
                  const flick = findChild(item, "_flick")
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "Offset 1: 42")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Offset 9: 4A")
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "Offset F: 50")
                  keyClick(Qt.Key_End, Qt.ControlModifier)
                  compare(item.Accessible.name, "Offset 3F: 80")
                  verify(flick.contentY > 0, "the last row is brought in sight")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), [63, 0x80])
                  compare(item.selectedOffset, 63)
                  keyClick(Qt.Key_Home, Qt.ControlModifier)
                  compare(item.Accessible.name, "Offset 0: 41")
                  compare(flick.contentY, 0)
              } },
            { type: "RegexTester", props: { pattern: "a+", testString: "caab" }, role: Accessible.EditableText,
              name: "Pattern", ring: "", stops: 3,
              keys: (item, stop) => {
                  compare(stop.Accessible.description, "1 match")
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_ParenLeft)
                  verify(item._hasError)
                  compare(stop.Accessible.description, item._result.error)
                  keyClick(Qt.Key_Backspace)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Flags")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Test string")
                  verify(findChild(item, "_focusRing").visible)
                  keyClick(Qt.Key_A)
                  compare(item._result.count, 2)
              } },
            { type: "MarkdownEditor", props: { text: "" }, role: Accessible.Button, name: "Bold", stops: 3,
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.name, "Italic")
                  verify(findChild(findChild(item, "_tbBtn_I"), "_focusRing").visible, "the ring moves to the tool")
                  verify(!findChild(findChild(item, "_tbBtn_B"), "_focusRing").visible)
                  keyClick(Qt.Key_End)
                  compare(stop.Accessible.name, "Rule")
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Return)
                  compare(item.text, "**bold**")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Editor")
                  keyClick(Qt.Key_Space)
                  verify(!item.showPreview)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Markdown")
                  verify(findChild(item, "_editorRing").visible)
              } },
            { type: "VirtualTable", props: { width: 300, height: 200, rowCount: 100,
                  tableColumns: [{ id: "id", label: "ID" }, { id: "name", label: "Name", width: 250 }],
                  getCellData: (r, c) => c + r },
              role: Accessible.Table, name: "Row 1, ID: id0", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "cellClicked")
                  const flick = findChild(item, "_dataFlick")
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "Row 1, Name: name0")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Row 2, Name: name1")
                  keyClick(Qt.Key_End, Qt.ControlModifier)
                  compare(item.Accessible.name, "Row 100, Name: name99")
                  verify(flick.contentY > 0 && flick.contentX > 0, "the cell is brought in sight")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), [99, "name"])
                  keyClick(Qt.Key_Home, Qt.ControlModifier)
                  compare(flick.contentY, 0)
                  keyClick(Qt.Key_Home)
                  compare(item.Accessible.name, "Row 1, ID: id0")
                  compare(flick.contentX, 0)
                  // The header row, the next stop: its keys report a header
                  // as a click on it does, and the host's sort shows.
                  const sorts = spyOn(item, "headerClicked")
                  keyClick(Qt.Key_Tab)
                  const header = testCase.Window.activeFocusItem
                  compare(header.Accessible.role, Accessible.ColumnHeader)
                  compare([header.Accessible.name, header.Accessible.description], ["ID", "not sorted"])
                  keyClick(Qt.Key_Right)
                  compare(header.Accessible.name, "Name")
                  compare(flick.contentX, 50, "the header is brought in sight")
                  verify(Array.from(findChild(item, "_rq1_1").children).some(c => c.objectName === "_focusRing" && c.visible),
                         "the ring on the current header")
                  verify(!Array.from(findChild(item, "_rq1_0").children).some(c => c.objectName === "_focusRing" && c.visible))
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Row 1, ID: id0", "the body's cell stays")
                  keyClick(Qt.Key_Space)
                  mouseClick(findChild(item, "_rq1_1"), 40, 10)
                  compare(sorts.signalArguments.map(a => a[0]), ["name", "name"], "a key as a click")
                  item.sortColId = "name"
                  compare(header.Accessible.description, "sorted ascending")
                  item.sortAsc = false
                  compare(header.Accessible.description, "sorted descending")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Return)
                  compare(sorts.signalArguments[2][0], "id")
                  compare(flick.contentX, 0)
              } },
            { type: "Table", props: { maxRows: 3, columns: [{ key: "name", label: "Name" }],
                  rows: [{ name: "orders" }, { name: "users" }, { name: "items" }, { name: "logs" }, { name: "tags" }] },
              role: Accessible.Table, name: "orders",
              keys: (item, stop) => {
                  const spy = spyOn(item, "rowClicked")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "users")
                  compare(item.Accessible.description, "Row 2 of 5")
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "tags")
                  const list = findChild(item, "_list")
                  verify(list.contentY > 0, "the last row is brought in sight")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0], 4)
                  compare(spy.signalArguments[0][1].name, "tags")
                  keyClick(Qt.Key_Home)
                  compare(item.Accessible.name, "orders")
              } },
            // The sort headers: one stop after the body, whose current header
            // goes among the sortable ones and sorts as a click does.
            { type: "Table", tag: "Table's sort headers", stops: 2,
              props: { columns: [{ key: "name", label: "Name", sortable: true }, { key: "note", label: "Note" },
                                 { key: "size", label: "Size", sortable: true }],
                        rows: [{ name: "b", size: 2 }, { name: "a", size: 3 }, { name: "c", size: 1 }] },
              role: Accessible.Table, name: "b",
              keys: (item, stop) => {
                  const spy = spyOn(item, "sortChanged")
                  const cells = Array.from(findChild(item, "_headerRow").children).filter(c => c.objectName === "_hcell")
                  const ringOn = () => cells.map(c => findChild(c, "_focusRing").visible)
                  keyClick(Qt.Key_Tab)
                  const header = testCase.Window.activeFocusItem
                  compare(header.Accessible.role, Accessible.ColumnHeader)
                  compare([header.Accessible.name, header.Accessible.description], ["Name", "not sorted"])
                  compare(ringOn(), [true, false, false])
                  keyClick(Qt.Key_Space)
                  compare(item._sortedRows.map(r => r.name), ["a", "b", "c"])
                  compare(header.Accessible.description, "sorted ascending")
                  keyClick(Qt.Key_Return)
                  compare(header.Accessible.description, "sorted descending")
                  keyClick(Qt.Key_Right)
                  compare([header.Accessible.name, header.Accessible.description], ["Size", "not sorted"],
                          "Right skips the header that does not sort")
                  compare(ringOn(), [false, false, true])
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Down)
                  compare(header.Accessible.name, "Size", "the header stays at the end; Down is not the body's")
                  compare(item.Accessible.description, "Row 1 of 3")
                  keyClick(Qt.Key_Return)
                  compare(item._sortedRows.map(r => r.name), ["c", "b", "a"])
                  keyClick(Qt.Key_Home)
                  compare(header.Accessible.name, "Name")
                  // The same headers clicked give the same signals.
                  mouseClick(cells[0])
                  mouseClick(cells[2])
                  compare(spy.signalArguments.map(a => [a[0], a[1]]),
                          [["name", true], ["name", false], ["size", true], ["name", true], ["size", true]])
              } },
            { type: "LogViewer", props: { height: 220, log: logEntries(30) }, role: Accessible.EditableText,
              name: "Filter logs", ringName: "_fieldRing", stops: 6,
              keys: (item, stop) => {
                  keyClick(Qt.Key_1)
                  compare(item._filterText, "1")
                  keyClick(Qt.Key_Tab)
                  const debug = testCase.Window.activeFocusItem
                  compare(debug.Accessible.name, "debug")
                  verify(debug.Accessible.checked)
                  keyClick(Qt.Key_Space)
                  compare(item.enabledLevels.indexOf("debug"), -1, "Space turns the level off")
                  verify(!debug.Accessible.checked)
                  for (let i = 0; i < 4; ++i)
                      keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Clear filter")
                  keyClick(Qt.Key_Return)
                  compare(item._filterText, "")
                  verify(stop.activeFocus, "the keys go back to the field")
                  for (let i = 0; i < 5; ++i)
                      keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Log")
                  const list = findChild(item, "_list")
                  keyClick(Qt.Key_Home)
                  verify(list.atYBeginning, "Home goes to the first entry")
                  keyClick(Qt.Key_PageDown)
                  verify(!list.atYBeginning, "PageDown scrolls")
                  keyClick(Qt.Key_End)
                  tryVerify(() => list.atYEnd, 5000, "End goes to the last entry")
              } },
            { type: "ExpandableLog", props: { height: 220, log: logEntries(30), detailComponent: logDetail },
              role: Accessible.EditableText, name: "Filter logs", ringName: "_fieldRing", stops: 6,
              keys: (item, stop) => {
                  for (let i = 0; i < 5; ++i)
                      keyClick(Qt.Key_Tab)
                  const list = testCase.Window.activeFocusItem
                  compare(list.Accessible.role, Accessible.List)
                  compare(list.Accessible.name, "entry 29", "the keys start on the latest entry")
                  keyClick(Qt.Key_Up)
                  compare(list.Accessible.name, "entry 28")
                  keyClick(Qt.Key_Home)
                  compare(list.Accessible.name, "entry 0")
                  verify(findChild(item, "_list").atYBeginning, "the first entry is brought in sight")
                  keyClick(Qt.Key_Return)
                  compare(list.Accessible.description, "info, open")
                  keyClick(Qt.Key_Left)
                  compare(list.Accessible.description, "info")
                  keyClick(Qt.Key_Right)
                  compare(list.Accessible.description, "info, open")
              } },
            { type: "JsonViewer", props: { value: { a: 1, b: [true, null] } }, role: Accessible.Tree, name: "object, 2 items",
              keys: (item, stop) => {
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "a: 1")
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "b: array, 2 items")
                  keyClick(Qt.Key_Left)
                  compare(item._rowCount, 4, "Left folds the array")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "true", "Right steps into the open array")
                  keyClick(Qt.Key_Left)
                  compare(item.Accessible.name, "b: array, 2 items", "Left steps out to it")
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "End of object")
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Space)
                  compare(item._rowCount, 1, "Space folds the whole value")
              } },
            { type: "ObjectInspector", props: { inspectData: { a: 1, b: { c: 2 } } }, role: Accessible.Tree,
              name: "Object: Object {a, b}",
              keys: (item, stop) => {
                  compare(item.Accessible.description, "object, closed")
                  keyClick(Qt.Key_Right)
                  compare(item._rows.length, 3)
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "a: 1")
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "b: Object {c}")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "c: 2")
                  keyClick(Qt.Key_Left)
                  compare(item.Accessible.name, "b: Object {c}")
              } },
            { type: "EditableTable", props: { columns: [{ key: "name", label: "Name" }, { key: "id", label: "ID", editable: false }],
                  rows: [{ name: "a", id: 1 }, { name: "b", id: 2 }] },
              role: Accessible.Table, name: "Name, row 1: a",
              keys: (item, stop) => {
                  const spy = spyOn(item, "cellEdited")
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "ID, row 1: 1")
                  keyClick(Qt.Key_Return)
                  compare(item._editRow, -1, "a read-only cell opens no field")
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Down)
                  compare(item.Accessible.name, "Name, row 2: b")
                  keyClick(Qt.Key_Return)
                  const field = testCase.Window.activeFocusItem
                  compare(field.Accessible.role, Accessible.EditableText)
                  compare(field.Accessible.name, "Name")
                  keyClick(Qt.Key_X)
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0]), [1, "name", "bx"], "the field opens on the text, caret after it")
                  verify(item.activeFocus, "the keys go back to the table")
                  keyClick(Qt.Key_F2)
                  keyClick(Qt.Key_Escape)
                  verify(item.activeFocus)
                  compare(spy.count, 1, "Escape drops the edit")
              } },
            { type: "JsonEditor", props: { jsonText: "{\"a\":1}" }, role: Accessible.Button, name: "Format", stops: 2,
              keys: (item, stop) => {
                  const edited = spyOn(item, "jsonEdited")
                  keyClick(Qt.Key_Return)
                  compare(findChild(item, "_edit").text, "{\n  \"a\": 1\n}")
                  keyClick(Qt.Key_Tab)
                  const edit = testCase.Window.activeFocusItem
                  compare(edit.Accessible.name, "JSON")
                  compare(edit.Accessible.description, "Valid")
                  verify(findChild(item, "_editRing").visible)
                  keyClick(Qt.Key_End, Qt.ControlModifier)
                  keyClick(Qt.Key_X)
                  compare(edited.signalArguments[edited.count - 1][1], false)
                  compare(edit.Accessible.description, item.parseError)
                  keyClick(Qt.Key_Tab)
                  verify(!inside(testCase.Window.activeFocusItem, item), "Tab leaves the text")
              } },
            { type: "LogConsole", props: { logEntries: [{ level: "info", message: "boot" }, { level: "error", message: "fail" }] },
              role: Accessible.PageTabList, name: "ALL", stops: 4,
              keys: (item, stop) => {
                  const clicked = spyOn(item, "entryClicked")
                  keyClick(Qt.Key_Right)
                  compare(item.filterLevel, "debug")
                  compare(stop.Accessible.name, "DEBUG")
                  verify(findChild(findChild(item, "_level_debug"), "_focusRing").visible, "the ring is on the chosen level")
                  keyClick(Qt.Key_End)
                  compare(item.filterLevel, "error")
                  compare(item.filteredEntries.length, 1)
                  keyClick(Qt.Key_Home)
                  compare(item.filterLevel, "all")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Filter")
                  keyClick(Qt.Key_F)
                  compare(item.searchText, "f")
                  keyClick(Qt.Key_Backspace)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Clear")
                  keyClick(Qt.Key_Tab)
                  const list = testCase.Window.activeFocusItem
                  compare(list.Accessible.name, "fail", "the keys start on the latest entry")
                  keyClick(Qt.Key_Up)
                  compare(list.Accessible.name, "boot")
                  keyClick(Qt.Key_Space)
                  compare(clicked.signalArguments[0][0].message, "boot")
              } },
            { type: "InspectorPanel", props: { element: { type: "Button", id: "ok", properties: [
                  { name: "text", value: "OK", type: "string", category: "Content" },
                  { name: "width", value: 80, type: "number", category: "Layout" }] } },
              role: Accessible.EditableText, name: "Filter properties", stops: 2,
              keys: (item, stop) => {
                  const clicked = spyOn(item, "propertyClicked")
                  keyClick(Qt.Key_W)
                  compare(item._propRows.length, 1)
                  keyClick(Qt.Key_Backspace)
                  keyClick(Qt.Key_Tab)
                  const list = testCase.Window.activeFocusItem
                  compare(list.Accessible.name, "text: OK")
                  keyClick(Qt.Key_Down)
                  compare(list.Accessible.name, "width: 80", "the category header is passed over")
                  compare(list.Accessible.description, "number")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(clicked.signalArguments[0]), ["width", 80])
              } },
            { type: "RichTextEditor", props: {}, role: Accessible.Button, name: "Bold", stops: 2,
              access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item._bold)
                  verify(stop.Accessible.checked)
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.name, "Italic")
                  keyClick(Qt.Key_End)
                  compare(stop.Accessible.name, "Heading 3")
                  verify(findChild(findChild(item, "_size_H3"), "_focusRing").visible, "the ring is on the tool")
                  keyClick(Qt.Key_Return)
                  compare(item._chosenSize, 14)
                  verify(stop.activeFocus, "the keys stay on the bar")
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Rich text")
                  verify(findChild(item, "_editRing").visible)
                  keyClick(Qt.Key_Tab)
                  verify(!inside(testCase.Window.activeFocusItem, item), "Tab leaves the text")
              } },
            { type: "Terminal", props: { height: 200, outputLines: ircLines(40) }, role: Accessible.EditableText, name: "Command",
              keys: (item, stop) => {
                  const spy = spyOn(item, "commandEntered")
                  const view = findChild(item, "_scroll")
                  keyClick(Qt.Key_L)
                  keyClick(Qt.Key_S)
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0], "ls")
                  keyClick(Qt.Key_Up)
                  compare(stop.text, "ls", "Up recalls the last command")
                  keyClick(Qt.Key_Down)
                  compare(stop.text, "")
                  tryVerify(() => view.atYEnd, 5000, "the output shows its end")
                  keyClick(Qt.Key_PageUp)
                  verify(!view.atYEnd, "PageUp scrolls the output")
                  keyClick(Qt.Key_PageDown)
                  verify(view.atYEnd)
              } },
            { type: "ColorSchemeEditor", props: { colorTokens: [{ name: "primary", value: "#3366ff", description: "Main" },
                  { name: "error", value: "#ff0000" }] },
              role: Accessible.Button, name: "Export", stops: 5,
              keys: (item, stop) => {
                  const exported = spyOn(item, "schemeExported")
                  const changed = spyOn(item, "tokenChanged")
                  keyClick(Qt.Key_Return)
                  compare(exported.count, 1)
                  keyClick(Qt.Key_Tab)
                  const swatch = testCase.Window.activeFocusItem
                  compare(swatch.Accessible.name, "primary")
                  keyClick(Qt.Key_Space)
                  compare(item.activeToken, "primary")
                  verify(swatch.Accessible.checked)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "primary value")
                  keyClick(Qt.Key_A, Qt.ControlModifier)
                  for (const c of ["#", "0", "f", "0"])
                      keyClick(c)
                  keyClick(Qt.Key_Return)
                  compare(Array.from(changed.signalArguments[0]), ["primary", "#0f0"])
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "error")
              } },

            // overlays, chrome, feedback, layout, navigation, pickers, choice,
            // inputs, forms
            { type: "LoadingOverlay", props: { width: 300, height: 160, visible: true, cancelable: true, message: "Loading rows" },
              role: Accessible.Button, name: "Cancel",
              keys: (item, stop) => {
                  const spy = spyOn(item, "cancelClicked")
                  compare(stop.Accessible.description, "Loading rows")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Escape)
                  compare(spy.count, 3, "Space, Return and Escape ask to cancel")
              } },
            { type: "PermissionGate", props: { lockCta: "Upgrade", lockMessage: "Pro only" },
              role: Accessible.Button, name: "Upgrade",
              keys: (item, stop) => {
                  const spy = spyOn(item, "unlockClicked")
                  compare(stop.Accessible.description, "Pro only")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 2)
              } },
            { type: "OverflowMenu", props: { maxVisible: 2, menuItems: [{ label: "Copy" }, { label: "Paste" },
                  { label: "Delete" }, { label: "Rename" }] },
              role: Accessible.Button, name: "Copy", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "itemSelected")
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments[0][0].label, "Copy")
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  const more = testCase.Window.activeFocusItem
                  compare(more.Accessible.role, Accessible.ButtonMenu)
                  compare(more.Accessible.name, "+2 more")
                  keyClick(Qt.Key_Down)
                  const list = findChild(item, "_popup")
                  verify(list.visible && list.activeFocus, "Down opens the rest with the keys in it")
                  compare(list.Accessible.role, Accessible.PopupMenu)
                  keyClick(Qt.Key_Down)
                  compare(list.Accessible.name, "Delete")
                  keyClick(Qt.Key_End)
                  compare(list.Accessible.name, "Rename")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[1][0].label, "Rename")
                  verify(!list.visible)
                  verify(more.activeFocus, "the keys go back to the menu button")
                  keyClick(Qt.Key_Return)
                  verify(list.visible)
                  keyClick(Qt.Key_Escape)
                  verify(!list.visible)
                  compare(spy.count, 2, "Escape picks nothing")
                  verify(more.activeFocus)
              } },
            { type: "FeedbackWidget", props: { buttonLabel: "Feedback" }, role: Accessible.Button, name: "Feedback",
              access: { checkable: true, checked: false },
              keys: (item, stop) => {
                  const spy = spyOn(item, "submitted")
                  keyClick(Qt.Key_Return)
                  verify(item.isOpen)
                  verify(stop.Accessible.checked)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Close")
                  keyClick(Qt.Key_Tab)
                  const stars = testCase.Window.activeFocusItem
                  compare(stars.Accessible.role, Accessible.Slider)
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Right)
                  compare(item.feedbackRating, 2)
                  compare(stars.Accessible.description, "2 of 5")
                  keyClick(Qt.Key_Escape)
                  verify(!item.isOpen, "Escape closes the form")
                  verify(stop.activeFocus, "and the trigger has the keys again")
                  compare(spy.count, 0)
                  compare(item.feedbackRating, 2, "closing keeps the rating")
              } },
            { type: "MenuBar", props: { menus: [{ label: "File", items: [{ label: "Open" }, { separator: true }, { label: "Quit" }] },
                  { label: "Edit", items: [{ label: "Undo" }, { label: "Redo" }] }] },
              role: Accessible.MenuBar, name: "File",
              keys: (item, stop) => {
                  const spy = spyOn(item, "menuItemTriggered")
                  keyClick(Qt.Key_Right)
                  compare(item.Accessible.name, "Edit")
                  verify(findChild(findChild(item, "_title1"), "_focusRing").visible, "the ring moves to the title the keys are on")
                  verify(!findChild(findChild(item, "_title0"), "_focusRing").visible)
                  keyClick(Qt.Key_Down)
                  compare(item.activeMenu, 1)
                  compare(item.Accessible.name, "Undo")
                  keyClick(Qt.Key_Left)
                  compare(item.activeMenu, 0, "Left goes to the next menu over")
                  keyClick(Qt.Key_End)
                  compare(item.Accessible.name, "Quit", "End skips the separator")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments.map(a => a[0]), ["Quit"])
                  compare(item.activeMenu, -1)
                  verify(item.activeFocus, "the bar keeps the keys")
                  keyClick(Qt.Key_Space)
                  compare(item.activeMenu, 0)
                  keyClick(Qt.Key_Escape)
                  compare(item.activeMenu, -1)
                  compare(spy.count, 1)
                  verify(item.activeFocus)
              } },
            { type: "TitleBar", props: { width: 400, windowTitle: "Vorla" }, role: Accessible.Button, name: "Minimize",
              stops: 3,
              keys: (item, stop) => {
                  const spies = ["minimizeClicked", "maximizeClicked", "closeClicked"].map(n => spyOn(item, n))
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Maximize")
                  keyClick(Qt.Key_Return)
                  item.maximized = true
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Restore")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Close")
                  keyClick(Qt.Key_Space)
                  compare(spies.map(sp => sp.count), [1, 1, 1])
              } },
            { type: "Ribbon", props: { width: 300, ribbonTabs: [
                  { label: "Home", groups: [{ label: "Clipboard", actions: [{ label: "Paste" }, { separator: true }, { label: "Copy" }] }] },
                  { label: "Insert", groups: [{ label: "Tables", actions: [{ label: "Table" }] }] }] },
              role: Accessible.PageTabList, name: "Home", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "ribbonAction")
                  keyClick(Qt.Key_Right)
                  compare(item.activeRibbonTab, 1)
                  compare(stop.Accessible.name, "Insert")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Table")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Home)
                  compare(item.activeRibbonTab, 0)
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  const copy = testCase.Window.activeFocusItem
                  compare(copy.Accessible.name, "Copy", "the separator is no stop")
                  compare(copy.Accessible.description, "Clipboard")
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments.map(a => a[0]), ["Table", "Copy"])
              } },
            { type: "MegaMenu", props: { open: true, sections: [
                  { heading: "Data", items: [{ label: "Tables", desc: "Browse tables" }, { label: "Views" }] },
                  { heading: "Tools", items: [{ label: "Import" }] }] },
              role: Accessible.MenuItem, name: "Tables", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "itemSelected")
                  compare(stop.Accessible.description, "Browse tables")
                  keyClick(Qt.Key_Down)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Views")
                  keyClick(Qt.Key_Right)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Import", "to the next column's last row")
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Up)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Tables")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0].label, "Tables")
                  verify(!item.open, "choosing folds the menu")
                  item.open = true
                  stop.forceActiveFocus()
                  keyClick(Qt.Key_Escape)
                  verify(!item.open, "Escape folds it")
                  item.open = true
              } },
            { type: "AlertStack", props: { stackAlerts: [{ type: "error", title: "Lost connection", dismissible: true },
                  { type: "info", title: "Saved" }, { type: "warning", title: "Slow query", message: "4 s", dismissible: true }] },
              role: Accessible.Button, name: "Dismiss", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "dismissed")
                  compare(stop.Accessible.description, "Lost connection")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.description, "Slow query", "the alert without a dismiss is no stop")
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments.map(a => a[0]), [0, 2])
              } },
            { type: "NotificationCenter", props: { open: true, notifications: [
                  { id: "a", title: "Backup done", body: "3 tables" }, { id: "b", title: "Query failed", read: true }] },
              role: Accessible.Button, name: "Clear all", stops: 5,
              keys: (item, stop) => {
                  const all = spyOn(item, "dismissAll")
                  const one = spyOn(item, "dismiss")
                  const clicked = spyOn(item, "notifClicked")
                  keyClick(Qt.Key_Return)
                  compare(all.count, 1)
                  keyClick(Qt.Key_Tab)
                  const first = testCase.Window.activeFocusItem
                  compare(first.Accessible.role, Accessible.ListItem)
                  compare(first.Accessible.name, "Backup done")
                  compare(first.Accessible.description, "3 tables")
                  keyClick(Qt.Key_Space)
                  compare(clicked.signalArguments[0][0].id, "a")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Dismiss")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Down)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Query failed")
                  keyClick(Qt.Key_Delete)
                  compare(one.signalArguments.map(a => a[0]), ["a", "b"])
              } },
            { type: "OnboardingChecklist", props: { tasks: [{ label: "Connect" }, { label: "Run a query", done: true }] },
              role: Accessible.Button, name: "Collapse", stops: 4,
              keys: (item, stop) => {
                  const toggled = spyOn(item, "taskToggled")
                  const dismissed = spyOn(item, "dismissed")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Dismiss")
                  keyClick(Qt.Key_Tab)
                  const task = testCase.Window.activeFocusItem
                  compare(task.Accessible.role, Accessible.CheckBox)
                  compare(task.Accessible.name, "Connect")
                  verify(!task.Accessible.checked)
                  keyClick(Qt.Key_Space)
                  compare(Array.from(toggled.signalArguments[0]), [0, true])
                  verify(task.Accessible.checked)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Return)
                  compare(dismissed.count, 1)
                  keyClick(Qt.Key_Backtab)
                  keyClick(Qt.Key_Space)
                  verify(item.collapsed)
                  compare(stop.Accessible.name, "Expand")
                  keyClick(Qt.Key_Return)
                  verify(!item.collapsed)
              } },
            { type: "Sidebar", props: { model: [{ label: "Home" }, { label: "Queries" }, "History"] },
              role: Accessible.PageTab, name: "Home", stops: 3, access: { checked: false },
              keys: (item, stop) => {
                  const spy = spyOn(item, "itemClicked")
                  verify(stop.Accessible.checked)
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Down)
                  const last = testCase.Window.activeFocusItem
                  compare(last.Accessible.name, "History")
                  keyClick(Qt.Key_Down)
                  verify(last.activeFocus, "Down stays on the last row")
                  keyClick(Qt.Key_Return)
                  compare(item.currentIndex, 2)
                  verify(last.Accessible.checked)
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments.map(a => a[0]), [2, 1])
              } },
            { type: "PreferencesLayout", props: { prefSections: [{ id: "general", label: "General" }, { id: "editor", label: "Editor" }],
                  currentSection: "general" },
              role: Accessible.PageTab, name: "General", stops: 2, access: { checkable: true, checked: true },
              keys: (item, stop) => {
                  const spy = spyOn(item, "sectionSelected")
                  verify(stop.Accessible.checked)
                  keyClick(Qt.Key_Down)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Editor")
                  keyClick(Qt.Key_Return)
                  compare(item.currentSection, "editor")
                  compare(spy.signalArguments[0][0], "editor")
                  keyClick(Qt.Key_Up)
                  keyClick(Qt.Key_Space)
                  compare(item.currentSection, "general")
              } },
            { type: "AppSwitcher", props: { open: true, columns: 2, apps: [{ label: "Editor" }, { label: "Schema" }, { label: "History" }] },
              role: Accessible.Button, name: "Editor", stops: 3,
              keys: (item, stop) => {
                  const spy = spyOn(item, "appSelected")
                  keyClick(Qt.Key_Right)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Schema")
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Down)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "History", "Down goes a row")
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0].label, "History")
                  verify(!item.open)
                  item.open = true
                  stop.forceActiveFocus()
                  keyClick(Qt.Key_Escape)
                  verify(!item.open, "Escape shuts it")
                  compare(spy.count, 1)
                  item.open = true
              } },
            { type: "BreadcrumbEditor", props: { crumbPath: "/srv/db" }, role: Accessible.Link, name: "srv", stops: 2,
              keys: (item, stop) => {
                  const clicked = spyOn(item, "segmentClicked")
                  const committed = spyOn(item, "pathCommitted")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(clicked.signalArguments[0]), ["srv", 0])
                  keyClick(Qt.Key_F2)
                  verify(item.editing, "F2 edits the path")
                  const field = testCase.Window.activeFocusItem
                  compare(field.Accessible.role, Accessible.EditableText)
                  compare(field.Accessible.name, "Path")
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Slash)
                  keyClick(Qt.Key_X)
                  keyClick(Qt.Key_Return)
                  compare(committed.signalArguments[0][0], "/srv/db/x")
                  tryVerify(() => testCase.Window.activeFocusItem.Accessible.name === "x", 5000, "the keys go back to the path")
                  keyClick(Qt.Key_F2)
                  keyClick(Qt.Key_Y)
                  keyClick(Qt.Key_Escape)
                  verify(!item.editing)
                  compare(item.crumbPath, "/srv/db/x", "Escape drops the edit")
                  compare(committed.count, 1)
                  tryVerify(() => testCase.Window.activeFocusItem.Accessible.name === "x")
                  item.crumbPath = "/srv/db"
                  return findChild(findChild(item, "_segment0"), "_box")
              } },
            { type: "BreadcrumbEditor", tag: "BreadcrumbEditor empty", props: { crumbPath: "" },
              role: Accessible.Button, name: "Edit path",
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.editing)
                  keyClick(Qt.Key_Escape)
                  verify(!item.editing)
                  tryVerify(() => stop.activeFocus, 5000, "the keys go back to the frame")
              } },
            { type: "TableOfContents", props: { activeId: "b", tocItems: [{ id: "a", level: 1, title: "Intro" },
                  { id: "b", level: 2, title: "Setup" }, { id: "c", level: 2, title: "Usage" }, { level: 3, title: "Notes" }] },
              role: Accessible.List, name: "Setup",
              keys: (item, stop) => {
                  const spy = spyOn(item, "itemSelected")
                  keyClick(Qt.Key_Down)
                  compare(stop.Accessible.name, "Usage")
                  keyClick(Qt.Key_Return)
                  compare(item.activeId, "c")
                  keyClick(Qt.Key_End)
                  compare(stop.Accessible.name, "Notes")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 1, "a heading without an id reports nothing")
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Space)
                  compare(spy.signalArguments.map(a => a[0]), ["c", "a"])
              } },
            { type: "MultiSelect", props: { label: "Columns", model: ["id", "name", "email"] },
              role: Accessible.ComboBox, name: "Columns", access: { description: "id" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "selectionChanged")
                  const popup = findChild(item, "_popup")
                  keyClick(Qt.Key_Down)
                  tryCompare(popup, "opened", true)
                  compare(item.Accessible.description, "id")
                  keyClick(Qt.Key_Space)
                  compare(item.Accessible.description, "id, chosen")
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Return)
                  compare(Array.from(item.selectedIndices), [0, 2])
                  verify(popup.visible, "choosing keeps the list open")
                  keyClick(Qt.Key_Escape)
                  tryCompare(popup, "visible", false)
                  verify(item.activeFocus, "the field has the keys again")
                  compare(item.Accessible.description, "id, email")
                  keyClick(Qt.Key_Backspace)
                  compare(Array.from(item.selectedIndices), [0], "Backspace takes off the last")
                  compare(spy.count, 3)
              } },
            { type: "TransferList", props: { available: ["id", "name"], selected: ["email"] },
              role: Accessible.List, name: "Available", stops: 6,
              keys: (item, stop) => {
                  const spy = spyOn(item, "selectionChanged")
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Down)
                  compare(stop.Accessible.description, "name")
                  keyClick(Qt.Key_Space)
                  compare(stop.Accessible.description, "name, checked")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Move checked to Selected")
                  keyClick(Qt.Key_Return)
                  compare(Array.from(spy.signalArguments[0][0]), ["email", "name"])
                  compare(Array.from(item.available), ["id"])
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Move all to Available")
                  keyClick(Qt.Key_Space)
                  compare(Array.from(item.selected), [])
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Selected")
                  item.available = ["id", "name"]
                  item.selected = ["email"]
              } },
            { type: "ColorPicker", props: { label: "Accent", color: "#336699" }, role: Accessible.ComboBox, name: "Accent",
              access: { description: "#A63737" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "colorPicked")
                  compare(stop.Accessible.description, "#336699")
                  keyClick(Qt.Key_Return)
                  tryCompare(item._pop, "opened", true)
                  const square = testCase.Window.activeFocusItem
                  compare(square.Accessible.role, Accessible.Slider)
                  compare(square.Accessible.name, "Saturation and brightness")
                  const before = item._val
                  keyClick(Qt.Key_Up)
                  verify(item._val > before, "Up brightens")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Hue")
                  keyClick(Qt.Key_Home)
                  compare(item._hue, 0)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Hex colour")
                  compare(spy.count, 2)
                  keyClick(Qt.Key_Escape)
                  tryCompare(item._pop, "visible", false)
                  verify(item.activeFocus, "the field has the keys again")
              } },
            { type: "MultiRangeSlider", props: { values: [20, 60], step: 5 }, role: Accessible.Slider, name: "Value 1 of 2",
              stops: 2, access: { description: "20" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "valuesEdited")
                  keyClick(Qt.Key_Right)
                  compare(Array.from(item.values), [25, 60])
                  compare(stop.Accessible.description, "25")
                  keyClick(Qt.Key_PageUp)
                  keyClick(Qt.Key_End)
                  compare(Array.from(item.values), [60, 100], "a thumb passes the other and the list stays sorted")
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Home)
                  compare(Array.from(item.values), [0, 100])
                  compare(spy.count, 4)
                  item.values = [20, 60]
                  return findChild(item, "_thumb0")
              } },
            { type: "TimeDurationInput", props: { totalSeconds: 3599 }, role: Accessible.EditableText, name: "Hours", ring: "",
              stops: 3, access: { description: "0" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "durationEdited")
                  keyClick(Qt.Key_2)
                  keyClick(Qt.Key_Return)
                  compare(item.totalSeconds, 2 * 3600 + 3599, "the typed hours are taken on Return")
                  keyClick(Qt.Key_Tab)
                  keyClick(Qt.Key_Tab)
                  const secs = testCase.Window.activeFocusItem
                  compare(secs.Accessible.name, "Seconds")
                  compare(secs.Accessible.description, "59")
                  keyClick(Qt.Key_3)
                  keyClick(Qt.Key_Tab)
                  compare(item.totalSeconds, 2 * 3600 + 59 * 60 + 3, "and the seconds when the field is left")
                  compare(spy.count, 2)
                  item.totalSeconds = 3599
              } },
            { type: "KeybindingInput", props: { keybinding: "Ctrl+S" }, role: Accessible.Button, name: "Ctrl+S", stops: 2,
              keys: (item, stop) => {
                  const spy = spyOn(item, "bindingCommitted")
                  keyClick(Qt.Key_Space)
                  verify(item.recording, "Space starts recording")
                  keyClick(Qt.Key_Tab, Qt.ControlModifier)
                  compare(item.keybinding, "Ctrl+Tab", "while recording Tab is a key like any")
                  verify(stop.activeFocus)
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Clear shortcut")
                  keyClick(Qt.Key_Return)
                  compare(item.keybinding, "")
                  verify(stop.activeFocus, "the keys go back to the field")
                  keyClick(Qt.Key_Return)
                  keyClick(Qt.Key_Escape)
                  verify(!item.recording)
                  compare(spy.signalArguments.map(a => a[0]), ["Ctrl+Tab", ""])
                  item.keybinding = "Ctrl+S"
              } },
            { type: "TimezoneSelector", props: { width: 260, height: 40, selectedZone: "UTC" }, role: Accessible.ComboBox,
              name: "Timezone",
              keys: (item, stop) => {
                  const spy = spyOn(item, "zoneSelected")
                  keyClick(Qt.Key_Down)
                  const search = testCase.Window.activeFocusItem
                  compare(search.Accessible.role, Accessible.EditableText)
                  compare(search.Accessible.description, item._label("UTC"))
                  keyClick(Qt.Key_Down)
                  keyClick(Qt.Key_Return)
                  compare(spy.signalArguments[0][0], "America/New_York")
                  verify(item.activeFocus, "the field has the keys again")
                  keyClick(Qt.Key_Space)
                  keyClick(Qt.Key_Escape)
                  verify(!findChild(item, "_popup").visible)
                  compare(spy.count, 1)
                  verify(item.activeFocus)
              } },
            { type: "ColorTokenPicker", props: { columns: 2, selectedToken: "red", tokens: [{ name: "red", color: "#ff0000" },
                  { name: "blue", color: "#0000ff" }, { name: "green", color: "#00ff00" }, { name: "black", color: "#000000" }] },
              role: Accessible.List, name: "red", access: { description: "selected" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "tokenSelected")
                  compare(stop.Accessible.description, "selected")
                  keyClick(Qt.Key_Right)
                  compare(stop.Accessible.name, "blue")
                  compare(stop.Accessible.description, "")
                  verify(!findChild(findChild(item, "_cell"), "_focusRing").visible, "the ring goes with the keys' swatch")
                  keyClick(Qt.Key_Down)
                  compare(stop.Accessible.name, "black", "Down goes a row")
                  keyClick(Qt.Key_Return)
                  compare(item.selectedToken, "black")
                  compare(spy.signalArguments[0][0], "black")
                  verify(Qt.colorEqual(spy.signalArguments[0][1], "#000000"))
                  keyClick(Qt.Key_Home)
                  keyClick(Qt.Key_Space)
                  compare(item.selectedToken, "red")
              } },
            { type: "ColorGradientPicker", props: { stops: [{ pos: 0, color: "#000000" }, { pos: 1, color: "#ffffff", id: "w" }] },
              role: Accessible.Slider, name: "Stop 1 of 2", access: { description: "1%, #000000" },
              keys: (item, stop) => {
                  const spy = spyOn(item, "stopsEdited")
                  keyClick(Qt.Key_Right)
                  compare(item.stops[0].pos, 0.01)
                  compare(stop.Accessible.description, "1%, #000000")
                  keyClick(Qt.Key_Down)
                  compare(item.activeStop, 1)
                  keyClick(Qt.Key_Left, Qt.ShiftModifier)
                  compare(item.stops[1].pos, 0.9)
                  compare(item.stops[1].id, "w", "the host's keys travel with the stop")
                  keyClick(Qt.Key_Home)
                  compare(item.stops[1].pos, 0)
                  compare(spy.count, 3)
                  keyClick(Qt.Key_Up)
                  compare(stop.Accessible.name, "Stop 1 of 2")
              } },
            { type: "FontPicker", props: { width: 420 }, role: Accessible.ComboBox, name: "Font family", stops: 4,
              keys: (item, stop) => {
                  const spy = spyOn(item, "fontPicked")
                  keyClick(Qt.Key_Down)
                  const search = testCase.Window.activeFocusItem
                  compare(search.Accessible.role, Accessible.EditableText)
                  const first = search.Accessible.description
                  verify(first !== "", "the search tells the family Return would take")
                  keyClick(Qt.Key_Escape)
                  verify(stop.activeFocus, "Escape gives the keys back")
                  verify(!findChild(item, "_familyPopup").visible)
                  keyClick(Qt.Key_Tab)
                  const weight = testCase.Window.activeFocusItem
                  compare(weight.Accessible.name, "Font weight")
                  const w = item.pickedWeight
                  keyClick(Qt.Key_Down)
                  verify(item.pickedWeight > w, "Down picks the bolder weight")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Font size")
                  const size = item.pickedSize
                  keyClick(Qt.Key_Up)
                  compare(item.pickedSize, size + 1)
                  keyClick(Qt.Key_Tab)
                  const italic = testCase.Window.activeFocusItem
                  compare(italic.Accessible.role, Accessible.CheckBox)
                  keyClick(Qt.Key_Space)
                  verify(item.pickedItalic)
                  verify(italic.Accessible.checked)
                  // The weight, the size, its edit finished as the keys
                  // leave it, and italic.
                  compare(spy.count, 4)
              } },
            { type: "CronEditor", props: {}, role: Accessible.EditableText, name: "Minute", ring: "", stops: 10,
              keys: (item, stop) => {
                  const spy = spyOn(item, "expressionChanged")
                  compare(stop.Accessible.description, "0-59")
                  stop.selectAll()
                  keyClick(Qt.Key_5)
                  compare(item.cronExpression, "5 * * * *")
                  for (let i = 0; i < 6; ++i)
                      keyClick(Qt.Key_Tab)
                  const daily = testCase.Window.activeFocusItem
                  compare(daily.Accessible.name, "Hourly")
                  keyClick(Qt.Key_Tab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Daily")
                  compare(testCase.Window.activeFocusItem.Accessible.description, "0 0 * * *")
                  keyClick(Qt.Key_Return)
                  compare(item.cronExpression, "0 0 * * *")
                  compare(spy.count, 2)
              } },
            { type: "MultiStepForm", props: { formSteps: [{ title: "Source", valid: true }, { title: "Target", valid: false }] },
              role: Accessible.Button, name: "Next",
              keys: (item, stop) => {
                  const changed = spyOn(item, "stepChanged")
                  keyClick(Qt.Key_Return)
                  compare(item.currentStep, 1)
                  compare(stop.Accessible.name, "Complete")
                  compare(stop.Accessible.description, "Not available until this step is complete")
                  keyClick(Qt.Key_Space)
                  compare(item.currentStep, 1, "an invalid step does not go on")
                  keyClick(Qt.Key_Backtab)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Back")
                  keyClick(Qt.Key_Space)
                  compare(item.currentStep, 0)
                  verify(stop.activeFocus, "Back hides on the first step and its keys go to Next")
                  compare(changed.signalArguments.map(a => a[0]), [1, 0])
              } }
        ]
    }

    Component {
        id: framedFieldComponent
        WindowFrame {
            property alias field: _field
            title: "Query"
            x: 40
            y: 30
            width: 300
            height: 200
            TextInput { id: _field; width: 80; height: 20; activeFocusOnTab: true }
        }
    }

    // Moving and sizing a window frame from the keyboard: from its title bar
    // (reached by Shift+Tab from its content) or by Alt+F7 and Alt+F8 from
    // anywhere inside it. Each case ends the mode and gives the geometry
    // kept, and what the bar told before the last key.
    function test_windowFrameMoveAndSize_data() {
        const S = Qt.ShiftModifier, C = Qt.ControlModifier, A = Qt.AltModifier, N = Qt.NoModifier
        return [
            { tag: "arrows move by 10", from: "bar", keys: [[Qt.Key_Right, N], [Qt.Key_Right, N], [Qt.Key_Up, N], [Qt.Key_Return, N]],
              want: [60, 20, 300, 200], told: "Moving: 60, 20" },
            { tag: "Shift moves by 50", from: "bar", keys: [[Qt.Key_Left, S], [Qt.Key_Down, S], [Qt.Key_Enter, N]],
              want: [-10, 80, 300, 200], told: "Moving: -10, 80" },
            { tag: "Escape puts it back", from: "bar", keys: [[Qt.Key_Right, N], [Qt.Key_Down, S], [Qt.Key_Escape, N]],
              want: [40, 30, 300, 200], told: "Moving: 50, 80" },
            { tag: "Ctrl+arrows size", from: "bar", keys: [[Qt.Key_Right, C], [Qt.Key_Down, C | S], [Qt.Key_Return, N]],
              want: [40, 30, 310, 250], told: "Sizing: 310 \u00d7 250" },
            { tag: "sizes keep the drags' minimum", from: "bar",
              keys: [[Qt.Key_Left, C | S], [Qt.Key_Left, C | S], [Qt.Key_Left, C | S], [Qt.Key_Up, C | S], [Qt.Key_Up, C | S],
                     [Qt.Key_Return, N]],
              want: [40, 30, 180, 120], told: "Sizing: 180 \u00d7 120" },
            { tag: "Alt+F7 from the content moves", from: "field", keys: [[Qt.Key_F7, A], [Qt.Key_Left, N], [Qt.Key_Left, N],
                  [Qt.Key_Return, N]],
              want: [20, 30, 300, 200], told: "Moving: 20, 30" },
            { tag: "Alt+F8 from the content sizes", from: "field", keys: [[Qt.Key_F8, A], [Qt.Key_Right, N], [Qt.Key_Down, N],
                  [Qt.Key_Return, N]],
              want: [40, 30, 310, 210], told: "Sizing: 310 \u00d7 210" },
            { tag: "Escape undoes a move and a size alike", from: "field",
              keys: [[Qt.Key_F7, A], [Qt.Key_Right, N], [Qt.Key_F8, A], [Qt.Key_Down, N], [Qt.Key_Escape, N]],
              want: [40, 30, 300, 200], told: "Sizing: 300 \u00d7 210" },
            { tag: "Tab away ends and keeps", from: "bar", keys: [[Qt.Key_Right, N], [Qt.Key_Tab, N]],
              want: [50, 30, 300, 200], told: "Moving: 50, 30", after: "field" },
            { tag: "a fixed size takes no size keys", from: "field", resizable: false,
              keys: [[Qt.Key_F8, A], [Qt.Key_Backtab, N], [Qt.Key_Down, C], [Qt.Key_Escape, N]],
              want: [40, 30, 300, 200], told: "Arrows move" }
        ]
    }

    function test_windowFrameMoveAndSize(data) {
        const frame = createTemporaryObject(framedFieldComponent, testCase, { resizable: data.resizable !== false })
        const bar = findChild(frame, "_bar")
        const mark = findChild(frame, "_modeMark")
        frame.field.forceActiveFocus()
        if (data.from === "bar") {
            keyClick(Qt.Key_Backtab)
            verify(bar.activeFocus, "Shift+Tab from the content reaches the bar")
        }
        const keys = data.keys
        for (let i = 0; i < keys.length - 1; ++i)
            keyClick(keys[i][0], keys[i][1])
        compare(bar.Accessible.description, data.told)
        compare(mark.visible, data.told !== "Arrows move", "the outline shows while a mode goes on")
        keyClick(keys[keys.length - 1][0], keys[keys.length - 1][1])
        compare([frame.x, frame.y, frame.width, frame.height], data.want)
        verify(!mark.visible, "the mode is over")
        verify(bar.Accessible.description.indexOf("Arrows move") === 0)
        if (data.after === "field")
            verify(frame.field.activeFocus)
    }

    // A plain text for a wrapper's content (keysa's rows).
    function textItem(text) {
        return Qt.createQmlObject("import QtQuick; Text { text: \"" + text + "\" }", testCase)
    }

    // `n` bytes counting up from `first`.
    function byteRun(first, n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push(first + i)
        return out
    }

    // Log entries, one level, long enough to scroll.
    function logEntries(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ id: i, level: "info", message: "entry " + i, timestamp: "12:00:" + (i < 10 ? "0" : "") + i })
        return out
    }

    // The detail of an open log row.
    Component {
        id: logDetail
        Text { property var entry; text: "detail"; textFormat: Text.PlainText }
    }

    // Lines of a chat log long enough to scroll.
    function ircLines(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ nick: "n" + i, text: "line " + i })
        return out
    }

    // The code editor (keysa): Tab indents inside the text, so it is walked
    // here rather than in the table; Escape and then Tab or Shift+Tab leave
    // it. It tells its role and name, and shows its ring after Tab only.
    function test_codeEditorKeys() {
        const row = createTemporaryObject(rowComponent, testCase)
        const editor = make("CodeEditor", { width: 400, height: 160, code: "x", language: "sql" }, row.slot)
        waitForRendering(row)
        row.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        const stop = testCase.Window.activeFocusItem
        verify(inside(stop, editor), "Tab reaches the text")
        compare(stop.Accessible.role, Accessible.EditableText)
        compare(stop.Accessible.name, "SQL code")
        verify(stop.Accessible.multiLine)
        const ring = findChild(editor, "_focusRing")
        verify(ring.visible, "the ring shows after Tab")
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Tab)
        tryCompare(editor, "code", "x    ")
        verify(stop.activeFocus, "Tab indents and stays")
        keyClick(Qt.Key_Escape)
        keyClick(Qt.Key_Tab)
        verify(row.after.activeFocus, "Escape, then Tab leaves")
        keyClick(Qt.Key_Backtab)
        verify(stop.activeFocus, "Shift+Tab comes back")
        keyClick(Qt.Key_Escape)
        keyClick(Qt.Key_Backtab)
        verify(row.before.activeFocus, "Escape, then Shift+Tab leaves backwards")
        keyClick(Qt.Key_Tab)
        verify(ring.visible)
        mouseClick(stop, 40, 12)
        verify(!ring.visible, "no ring after a click")
    }

    // What a text field answers: a typed character (or, in a full field, a
    // Backspace) changes what it holds.
    function typesAChange(item, stop) {
        const before = stop.text
        keyClick(Qt.Key_5)
        if (stop.text === before)
            keyClick(Qt.Key_Backspace)
        verify(stop.text !== before, "typing changes " + item + ": " + before + " -> " + stop.text)
    }

    // What the tool bar's actions report, and the view the overview scrolls.
    property var triggeredActions: []
    Flickable {
        id: miniMapTarget
        width: 100
        height: 100
        contentWidth: 100
        contentHeight: 1000
        visible: false
    }

    Component {
        id: slideComponent
        Rectangle { width: 300; height: 160; color: "gray" }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spyOn(item, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: item, signalName: signalName })
    }

    // A type between two plain fields, so that Tab has somewhere to come
    // from and somewhere to go.
    Component {
        id: rowComponent
        Column {
            property alias before: _before
            property alias slot: _slot
            property alias after: _after
            spacing: 8
            TextInput { id: _before; width: 80; height: 20; activeFocusOnTab: true }
            Item { id: _slot; width: childrenRect.width; height: childrenRect.height }
            TextInput { id: _after; width: 80; height: 20; activeFocusOnTab: true }
        }
    }

    function moduleTypes() {
        const xhr = new XMLHttpRequest()
        xhr.open("GET", "qrc:/qt/qml/Kavrin/qmldir", false)
        xhr.send()
        const out = []
        const lines = xhr.responseText.split("\n")
        for (let i = 0; i < lines.length; ++i) {
            const m = /^([A-Z]\w*) \S+ \S+\.qml$/.exec(lines[i].trim())
            if (m)
                out.push(m[1])
        }
        return out
    }

    Component {
        id: lineDelegate
        Rectangle { width: 180; height: 24; border.width: 1 }
    }

    // The keys of a scrolling view, from its top: Down goes a line, PageDown
    // further, End to the bottom, Up back a line, Home to the top. (A chat
    // opens at its newest message: Home first.)
    function scrollsByKeys(flick) {
        keyClick(Qt.Key_Home)
        tryVerify(() => flick.atYBeginning, 5000, "Home: the top: " + flick.contentY + " " + flick.originY + " " + flick.topMargin)
        const top = flick.contentY
        keyClick(Qt.Key_Down)
        verify(flick.contentY > top, "Down scrolls: " + flick.contentY)
        const line = flick.contentY
        keyClick(Qt.Key_PageDown)
        verify(flick.contentY > line + 40, "PageDown scrolls a page: " + flick.contentY)
        keyClick(Qt.Key_End)
        tryVerify(() => flick.atYEnd, 5000, "End: the bottom")
        const bottom = flick.contentY
        keyClick(Qt.Key_Up)
        verify(flick.contentY < bottom, "Up scrolls back")
        keyClick(Qt.Key_PageUp)
        keyClick(Qt.Key_Home)
        tryVerify(() => flick.atYBeginning, 5000, "Home: the top again")
    }

    function make(type, props, parentItem) {
        const item = Qt.createQmlObject("import QtQuick; import Kavrin; " + type + " {}", parentItem, type)
        for (const k in props)
            item[k] = props[k]
        return item
    }

    // A name assistive technology can say: not empty, and no icon's code
    // point (a private-use character, which a reader says as nothing).
    function verifyUsableName(stop, what) {
        const name = String(stop.Accessible.name)
        verify(name.trim() !== "", what + " has a name: " + stop)
        for (const ch of name) {
            const c = ch.codePointAt(0)
            verify(!(c >= 0xE000 && c <= 0xF8FF) && c < 0xF0000,
                   what + "'s name \"" + name + "\" is no icon's code point: " + stop)
        }
    }

    function inside(item, ancestor) {
        for (let p = item; p; p = p.parent)
            if (p === ancestor)
                return true
        return false
    }

    function test_everyTypeHasAPlace() {
        const types = moduleTypes()
        verify(types.length > 200, "the module definition lists the types: " + types.length)
        const drivableTypes = drivable().map(d => d.type)
        const unplaced = []
        for (let i = 0; i < types.length; ++i) {
            const t = types[i]
            const places = (displayOnly.indexOf(t) >= 0 ? 1 : 0)
                + (drivenInTheirOwnSuites.indexOf(t) >= 0 ? 1 : 0) + (popupMenus.indexOf(t) >= 0 ? 1 : 0)
                + (composites.some(c => c.type === t) ? 1 : 0) + (ownCases.indexOf(t) >= 0 ? 1 : 0)
                + (openedOverlays.indexOf(t) >= 0 ? 1 : 0)
                + (drivableTypes.indexOf(t) >= 0 ? 1 : 0)
            if (places !== 1)
                unplaced.push(t + " (" + places + ")")
        }
        compare(unplaced, [], "each type is display-only or driven from the keyboard, once")
    }

    function test_drivable_data() {
        return drivable().map(d => Object.assign({ tag: d.tag || d.type }, d))
    }

    function test_drivable(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const item = make(data.type, data.props, row.slot)
        if (data.fill)
            data.fill(item)
        waitForRendering(row)
        row.before.forceActiveFocus()

        keyClick(Qt.Key_Tab)
        let stop = testCase.Window.activeFocusItem
        verify(stop && stop !== row.before && inside(stop, item), "Tab reaches " + data.type)

        verify(stop.Accessible.role !== Accessible.NoRole, "a role")
        compare(stop.Accessible.role, data.role)
        compare(stop.Accessible.name, data.name)
        verifyUsableName(stop, data.type + "'s first stop")

        const ringName = data.ringName !== undefined ? data.ringName : "_focusRing"
        let ring = data.ring === "" ? null : (findChild(stop, ringName) || findChild(item, ringName))
        if (data.ring !== "") {
            verify(ring !== null, "a focus ring")
            verify(ring.visible, "the ring shows after Tab")
            compare(ring.border.width, 2)
            verify(Qt.colorEqual(ring.border.color, Theme.primary))
        }

        // A type whose keys make its parts anew hands back its first stop.
        stop = data.keys(item, stop) || stop

        // What the first stop tells after the keys: its checked state, or
        // its value as a text (Qt 6.4 has no Accessible.value) where it has
        // one.
        const access = data.access || {}
        for (const k in access)
            compare(stop.Accessible[k], access[k], data.type + " tells " + k)
        if (data.ring !== "")
            ring = findChild(stop, ringName) || findChild(item, ringName)

        // Whatever the keys did, Tab goes on to the next field and Shift+Tab
        // comes back into the type.
        if (!stop.activeFocus)
            stop.forceActiveFocus()
        for (let i = 1; i < (data.stops || 1); ++i) {
            keyClick(Qt.Key_Tab)
            verify(inside(testCase.Window.activeFocusItem, item), "stop " + (i + 1) + " of " + data.type)
            verifyUsableName(testCase.Window.activeFocusItem, "stop " + (i + 1) + " of " + data.type)
        }
        keyClick(Qt.Key_Tab)
        verify(row.after.activeFocus, data.type + " is one stop: " + testCase.Window.activeFocusItem)
        keyClick(Qt.Key_Backtab)
        verify(inside(testCase.Window.activeFocusItem, item), "Shift+Tab comes back")
        for (let i = 1; i < (data.stops || 1); ++i)
            keyClick(Qt.Key_Backtab)
        verify(stop.activeFocus, "to the first stop")

        if (ring) {
            verify(ring.visible)
            mouseClick(stop, stop.width / 2, Math.min(stop.height / 2, 12))
            verify(!ring.visible, "no ring after a click")
        }
    }

    // A scrolling view with nothing to scroll is no Tab stop.
    function test_scrollingViewWithRoom_data() {
        return [
            { tag: "ScrollArea", props: { width: 200, height: 120 } },
            { tag: "DiffViewer", props: { width: 300, height: 200, original: "a", modified: "b" } },
            { tag: "VirtualList", props: { width: 200, height: 120, model: 2, delegate: lineDelegate, itemHeight: 24 } },
            { tag: "Chat", props: { width: 300, height: 400, messages: [{ sender: "bo", text: "Hi" }] } },
            { tag: "ActivityFeed", props: { width: 300, height: 400, events: [{ user: "Ann", action: "ran", time: "09:12" }] } },
        ]
    }

    function test_scrollingViewWithRoom(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        make(data.tag, data.props, row.slot)
        waitForRendering(row)
        row.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(row.after.activeFocus, "Tab passes by: " + testCase.Window.activeFocusItem)
    }

    // The types whose keys their own suites drive: every Tab stop in them
    // still has a name a reader can say.
    function test_ownSuiteStopsAreNamed_data() {
        return [
            { tag: "Tree", props: { width: 240, height: 120,
                model: [{ label: "public", children: [{ label: "orders" }] }, { label: "audit" }] } },
            { tag: "SchemaBrowser", props: { width: 280, height: 300, schemas: [{ name: "public", tables: [
                { name: "orders", type: "table", columns: [{ name: "id", type: "integer" }] }] }] } },
        ]
    }

    function test_ownSuiteStopsAreNamed(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const item = make(data.tag, data.props, row.slot)
        waitForRendering(row)
        row.before.forceActiveFocus()
        let stops = 0
        for (let i = 0; i < 20; ++i) {
            keyClick(Qt.Key_Tab)
            const stop = testCase.Window.activeFocusItem
            if (!inside(stop, item))
                break
            verifyUsableName(stop, "stop " + (i + 1) + " of " + data.tag)
            ++stops
        }
        verify(stops > 0, "Tab reaches " + data.tag)
        verify(row.after.activeFocus, "and leaves it for the next field: " + testCase.Window.activeFocusItem)
    }

    function test_composites_data() {
        return composites.map(c => Object.assign({ tag: c.type }, c))
    }

    function test_composites(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const item = make(data.type, data.props, row.slot)
        waitForRendering(row)
        row.before.forceActiveFocus()
        const seen = []
        for (let i = 0; i < 100; ++i) {
            keyClick(Qt.Key_Tab)
            const stop = testCase.Window.activeFocusItem
            if (!inside(stop, item))
                break
            verify(stop.Accessible.role !== Accessible.NoRole, "stop " + i + " has a role: " + stop)
            verifyUsableName(stop, "stop " + i + " of " + data.type)
            seen.push(stop)
        }
        verify(seen.length > 0, "Tab reaches " + data.type)
        if (data.stops > 0)
            compare(seen.length, data.stops, "Tab stops in " + data.type)
        verify(row.after.activeFocus, "and leaves it for the next field")
        keyClick(Qt.Key_Backtab)
        verify(seen[seen.length - 1].activeFocus, "Shift+Tab comes back to the last")
    }

    Component {
        id: hintedButtonComponent
        Tooltip {
            property alias button: _button
            text: "Runs the query"
            delay: 0
            Button { id: _button; text: "Run" }
        }
    }

    // The hint shows for the keyboard as for the pointer: while what it
    // explains has the keys from Tab, and not after a click.
    function test_tooltipFollowsKeyboardFocus() {
        const row = createTemporaryObject(rowComponent, testCase)
        const hinted = createTemporaryObject(hintedButtonComponent, row.slot)
        row.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(hinted.button.activeFocus)
        tryVerify(() => hinted._tip !== null && hinted._tip.visible, 5000, "the hint shows on Tab")
        compare(hinted._tip.text, "Runs the query")
        mouseClick(row.before)
        tryVerify(() => !hinted._tip.visible, 5000, "a click elsewhere hides it")
    }

    Component {
        id: confirmComponent
        ConfirmDialog {
            width: 500
            height: 400
            dialogTitle: "Drop table?"
            dialogMessage: "orders goes for good"
            confirmText: "Drop"
        }
    }

    // A modal confirmation: it tells what it asks, Tab goes round its two
    // buttons and never leaves it, the focused button answers Space and
    // Return, Return on the dialog confirms and Escape cancels.
    function test_confirmDialog() {
        const row = createTemporaryObject(rowComponent, testCase)
        const dialog = createTemporaryObject(confirmComponent, testCase)
        const confirmed = spyOn(dialog, "confirmed")
        const cancelled = spyOn(dialog, "cancelled")
        row.before.forceActiveFocus()
        dialog.open()
        verify(dialog.activeFocus)
        compare(dialog.Accessible.role, Accessible.Dialog)
        compare(dialog.Accessible.name, "Drop table?")
        compare(dialog.Accessible.description, "orders goes for good")
        const names = []
        for (let i = 0; i < 3; ++i) {
            keyClick(Qt.Key_Tab)
            const stop = testCase.Window.activeFocusItem
            verify(inside(stop, dialog), "Tab stays in the dialog")
            compare(stop.Accessible.role, Accessible.Button)
            verify(findChild(stop, "_focusRing").visible)
            names.push(stop.Accessible.name)
        }
        compare(names, ["Cancel", "Drop", "Cancel"])
        keyClick(Qt.Key_Space)
        compare(cancelled.count, 1)
        tryCompare(dialog, "visible", false)
        verify(row.before.activeFocus, "the focus goes back where it was")

        dialog.open()
        keyClick(Qt.Key_Backtab)
        compare(testCase.Window.activeFocusItem.Accessible.name, "Drop")
        keyClick(Qt.Key_Return)
        compare(confirmed.count, 1)

        dialog.open()
        keyClick(Qt.Key_Escape)
        compare(cancelled.count, 2)
        compare(confirmed.count, 1)
    }

    // A focusable anchor with a menu in it.
    Component {
        id: anchorComponent
        Rectangle {
            width: 200
            height: 120
            activeFocusOnTab: true
            color: "transparent"
        }
    }

    function test_popupMenus_data() {
        return [
            { tag: "Menu", open: (menu, anchor) => menu.open(), opener: (row, anchor) => row.before },
            { tag: "ContextMenu from Shift+F10", contextMenu: true, open: (menu, anchor) => {
                  anchor.forceActiveFocus()
                  keyClick(Qt.Key_F10, Qt.ShiftModifier)
              }, opener: (row, anchor) => anchor },
            { tag: "ContextMenu from the Menu key", contextMenu: true, open: (menu, anchor) => {
                  anchor.forceActiveFocus()
                  keyClick(Qt.Key_Menu)
              }, opener: (row, anchor) => anchor },
            { tag: "ContextMenu from a right click", contextMenu: true,
              open: (menu, anchor) => mouseClick(anchor, 20, 20, Qt.RightButton), opener: (row, anchor) => row.before }
        ]
    }

    function test_popupMenus(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const anchor = createTemporaryObject(anchorComponent, row.slot)
        // (The menu's check items: Save is checked, Close can be.)
        const menu = make(data.contextMenu ? "ContextMenu" : "Menu", {
            model: [{ label: "Open" }, { label: "Save", checked: true }, null, { label: "Close", checked: false }] }, anchor)
        const checks = () => data.contextMenu ? null : [keys.Accessible.checkable, keys.Accessible.checked]
        const spy = spyOn(menu, "triggered")
        row.before.forceActiveFocus()
        data.open(menu, anchor)
        tryCompare(menu._popup, "opened", true)
        const keys = testCase.Window.activeFocusItem
        compare(keys.Accessible.role, Accessible.PopupMenu)
        keyClick(Qt.Key_Down)
        compare(keys.Accessible.name, "Open")
        compare(checks(), data.contextMenu ? null : [false, false])
        keyClick(Qt.Key_End)
        compare(keys.Accessible.name, "Close", "End skips to the last row past the divider")
        compare(checks(), data.contextMenu ? null : [true, false])
        keyClick(Qt.Key_Home)
        keyClick(Qt.Key_Down)
        compare(keys.Accessible.name, "Save")
        compare(checks(), data.contextMenu ? null : [true, true])
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 1)
        tryCompare(menu._popup, "visible", false)
        const opener = data.opener(row, anchor)
        verify(opener.activeFocus, "the keys go back to the opener: " + testCase.Window.activeFocusItem)

        data.open(menu, anchor)
        tryCompare(menu._popup, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(menu._popup, "visible", false)
        compare(spy.count, 1, "Escape triggers nothing")
        verify(opener.activeFocus, "the keys go back after Escape: " + testCase.Window.activeFocusItem)
    }

    Component {
        id: layerComponent
        Item { anchors.fill: parent }
    }

    // Opened by the host with the keys elsewhere: the overlay tells its role
    // and name, Tab reaches its closing button, which shows its ring and
    // closes it on a key; Escape closes it too (or asks to, where the host
    // closes); each time the keys go back where they were.
    function test_openedOverlays_data() {
        return [
            { tag: "Popover", props: { title: "Filters" }, open: o => o.open(), shown: o => o._popup.opened,
              hidden: o => !o._popup.visible, box: o => o._popup.contentItem, role: Accessible.Dialog, name: "Filters",
              stop: "Close" },
            { tag: "AlertDialog", props: { title: "Drop table?", message: "orders goes for good", confirmText: "Drop" },
              open: o => o.open(), shown: o => o.visible, hidden: o => !o.visible, box: o => o,
              role: Accessible.Dialog, name: "Drop table?", description: "orders goes for good",
              stop: "Drop", signal: "confirmed", escapeSignal: "cancelled" },
            { tag: "BottomSheet", props: { title: "Share" }, open: o => o.open(), shown: o => o.visible,
              hidden: o => !o.visible, box: o => findChild(o, "_panel"), role: Accessible.Dialog, name: "Share",
              stop: "Close", signal: "closed" },
            { tag: "ProgressDialog", props: { title: "Exporting", message: "Row 10 of 40", progress: 0.25, cancelable: true },
              open: o => o.show(), shown: o => findChild(o, "_popup").opened, hidden: o => !findChild(o, "_popup").visible,
              box: o => findChild(o, "_popup").contentItem, role: Accessible.Dialog, name: "Exporting", description: "Row 10 of 40",
              stop: "Cancel", signal: "cancelClicked", hostCloses: o => o.close() },
            { tag: "SidePanel", props: { panelTitle: "Details" }, open: o => { o.panelOpen = true }, shown: o => o.panelOpen,
              hidden: o => !o.panelOpen, box: o => findChild(o, "_panel"), role: Accessible.Dialog, name: "Details",
              stop: "Close", signal: "closeRequested", hostCloses: o => { o.panelOpen = false },
              keys: o => {
                  keyClick(Qt.Key_Tab)
                  const handle = testCase.Window.activeFocusItem
                  compare(handle.Accessible.role, Accessible.Splitter)
                  keyClick(Qt.Key_Left)
                  compare(o.panelWidth, 310, "Left widens the panel")
                  compare(handle.Accessible.description, "310 px")
                  keyClick(Qt.Key_End)
                  compare(o.panelWidth, o.minWidth)
              } },
            { tag: "KeyboardShortcutsPanel", props: { sections: [{ heading: "Editor", shortcuts: [{ keys: ["Ctrl", "S"], desc: "Save" }] }] },
              open: o => o.show(), shown: o => findChild(o, "_popup").opened, hidden: o => !findChild(o, "_popup").visible,
              box: o => findChild(o, "_popup").contentItem, role: Accessible.Dialog, name: "Keyboard Shortcuts",
              stop: "Close" },
            { tag: "Tour", props: { steps: [{ title: "Editor", body: "Write SQL here" }, { title: "Run", body: "Ctrl+Return" }] },
              open: o => o.start(), shown: o => o.visible, hidden: o => !o.visible, box: o => findChild(o, "_card"),
              role: Accessible.Dialog, name: "Editor", description: "Write SQL here", stop: "Skip", walk: Qt.Key_Backtab,
              signal: "finished",
              keys: o => {
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Next", "the tour starts on Next")
                  keyClick(Qt.Key_Return)
                  compare(o.currentStep, 1)
                  compare(findChild(o, "_card").Accessible.name, "Run")
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Done")
                  keyClick(Qt.Key_Left)
                  compare(o.currentStep, 0, "Left steps back")
                  keyClick(Qt.Key_Right)
                  keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                  compare(testCase.Window.activeFocusItem.Accessible.name, "Back")
                  keyClick(Qt.Key_Space)
                  compare(o.currentStep, 0)
                  verify(testCase.Window.activeFocusItem.Accessible.name === "Next", "the keys stay in the card")
              } }
        ]
    }

    function test_openedOverlays(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const layer = createTemporaryObject(layerComponent, testCase)
        const o = make(data.tag, data.props, layer)
        const done = data.signal ? spyOn(o, data.signal) : null
        const escaped = data.escapeSignal ? spyOn(o, data.escapeSignal) : null
        if (data.hostCloses)
            o[data.signal].connect(() => data.hostCloses(o))
        for (const how of ["key", "Escape"]) {
            row.before.forceActiveFocus()
            data.open(o)
            tryVerify(() => data.shown(o), 5000, "it opens")
            const box = data.box(o)
            compare(box.Accessible.role, data.role)
            compare(box.Accessible.name, data.name)
            if (data.description)
                compare(box.Accessible.description, data.description)
            tryVerify(() => testCase.Window.activeFocusItem !== row.before, 5000, "it takes the keys")
            if (data.keys && how === "key")
                data.keys(o)
            const before = done ? done.count : 0
            const escapedBefore = escaped ? escaped.count : 0
            if (how === "key") {
                let stop = null
                for (let i = 0; i < 12 && !stop; ++i) {
                    const at = testCase.Window.activeFocusItem
                    if (at && at.Accessible.name === data.stop && at.Accessible.role === Accessible.Button)
                        stop = at
                    else
                        keyClick(data.walk || Qt.Key_Tab)
                }
                verify(stop !== null, "the keys reach " + data.stop)
                verify(findChild(stop, "_focusRing").visible, "with its ring")
                keyClick(Qt.Key_Space)
            } else {
                keyClick(Qt.Key_Escape)
            }
            if (done && (how === "key" || !data.escapeSignal))
                tryCompare(done, "count", before + 1)
            if (escaped && how === "Escape") {
                tryCompare(escaped, "count", escapedBefore + 1)
                compare(done.count, before, "Escape is not the button")
            }
            tryVerify(() => data.hidden(o), 5000, "it closes by " + how)
            tryVerify(() => row.before.activeFocus, 5000, "the keys go back where they were after " + how)
        }
    }

    // A host whose panel declares a modal surface, with a button of the
    // window outside the panel and one in the panel where the surface's own
    // backdrop lies over it.
    Component {
        id: panelHostComponent
        Item {
            id: host
            property alias panel: _panel
            property alias outside: _outside
            property alias under: _under
            property alias corner: _corner
            property int outsideClicks: 0
            property int underClicks: 0
            width: 860
            height: 660
            Button { id: _outside; x: 620; y: 600; text: "Outside"; onClicked: host.outsideClicks++ }
            Item {
                id: _panel
                x: 20
                y: 20
                width: 520
                height: 420
                Button { id: _under; x: 400; y: 8; text: "Under"; onClicked: host.underClicks++ }
            }
            Item { id: _corner; x: 540; y: 420; width: 320; height: 240 }
        }
    }

    function modalSurface(type, props, parentItem) {
        return Qt.createQmlObject("import QtQuick; import Kavrin; " + type + " { title: \"Modal\"; "
            + "Column { spacing: 4; Button { text: \"One\" } Button { text: \"Two\" } } }", parentItem, type)
    }

    // The Tab stop named `name` below `item`, found through the items'
    // children as a host finds its own.
    function stopNamed(item, name) {
        if (item.activeFocusOnTab && item.Accessible.name === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = stopNamed(item.children[i], name)
            if (f)
                return f
        }
        return null
    }

    // Walks Tab and Backtab round a shown surface: every stop is one of its
    // own, and both of its buttons come round.
    function walkInside(surface, what) {
        const seen = {}
        for (const k of [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab,
                         Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab]) {
            keyClick(k)
            const now = testCase.Window.activeFocusItem
            verify(now && inside(now, surface), what + ": after " + (k === Qt.Key_Tab ? "Tab" : "Backtab")
                   + " the keys are at " + now + " " + (now ? now.Accessible.name : ""))
            seen[now.Accessible.name] = true
        }
        verify(seen["One"] && seen["Two"], what + ": Tab comes round both buttons: " + JSON.stringify(seen))
    }

    // A modal surface declared inside a panel holds the whole window while
    // it is shown, and stays where its host declared it: presses outside the
    // panel and on a button under its own backdrop reach nothing (a
    // closeable one closes on a press outside it), Tab and Backtab go round
    // its own stops only, Escape closes it, and the keys go back to the item
    // that had them; the window works again afterwards.
    function test_modalInsidePanel_data() {
        const rows = []
        for (const type of ["Dialog", "Drawer", "BottomSheet"]) {
            rows.push({ tag: type + ", Escape", type: type, closeable: false })
            rows.push({ tag: type + ", press outside", type: type, closeable: true })
        }
        rows.push({ tag: "Drawer from the right, Escape", type: "Drawer", closeable: false,
                    props: { position: Drawer.Position.Right } })
        return rows
    }

    function test_modalInsidePanel(data) {
        const host = createTemporaryObject(panelHostComponent, testCase)
        const surface = modalSurface(data.type, data.props || {}, host.panel)
        surface.closeable = data.closeable
        for (const k in data.props || {})
            surface[k] = data.props[k]
        waitForRendering(host)
        host.outside.forceActiveFocus()
        surface.open()
        tryVerify(() => surface.visible && findChild(surface, "_backdrop").opacity === 1, 5000, "it opens")
        waitForRendering(host)
        verify(inside(testCase.Window.activeFocusItem, surface), "it takes the keys: " + testCase.Window.activeFocusItem)
        compare(surface.parent, host.panel, "it stays where the host declared it")
        verify(stopNamed(host.panel, "One") !== null, "its items are found in the panel")
        walkInside(surface, data.tag)

        if (data.closeable) {
            // Escape closes it; shown again, a press outside the panel
            // closes it and reaches nothing.
            keyClick(Qt.Key_Escape)
            tryVerify(() => !surface.visible, 5000, "Escape closes it")
            tryVerify(() => host.outside.activeFocus, 5000, "the keys go back: " + testCase.Window.activeFocusItem)
            surface.open()
            tryVerify(() => surface.visible && findChild(surface, "_backdrop").opacity === 1, 5000, "it opens again")
            waitForRendering(host)
            walkInside(surface, data.tag + " shown again")
            mouseClick(host.outside)
            compare(host.outsideClicks, 0, "the press outside the panel reaches nothing")
        } else {
            mouseClick(host.under)
            compare(host.underClicks, 0, "a press on the button under the backdrop is held")
            mouseClick(host.outside)
            mouseClick(host, host.width - 10, 10)
            compare(host.outsideClicks, 0, "a press outside the panel is held")
            verify(surface.visible && findChild(surface, "_backdrop").opacity === 1, "and closes nothing")
            walkInside(surface, data.tag + " after the presses")
            surface.close()
        }
        tryVerify(() => !surface.visible, 5000, "it closes")
        compare(surface.parent, host.panel)
        tryVerify(() => host.outside.activeFocus, 5000, "the keys go back: " + testCase.Window.activeFocusItem)
        mouseClick(host.outside)
        compare(host.outsideClicks, 1, "the window works again")
        keyClick(Qt.Key_Tab)
        verify(!inside(testCase.Window.activeFocusItem, surface), "Tab leaves the closed surface alone")
        surface.destroy()
    }

    // Window shortcuts behind the surfaces, on only while the case that
    // counts them runs (a second one of the same keys would make both
    // ambiguous).
    Shortcut {
        id: ctrlK
        property int fired: 0
        enabled: false
        sequence: "Ctrl+K"
        context: Qt.WindowShortcut
        onActivated: ++fired
    }
    Shortcut {
        id: f5
        property int fired: 0
        enabled: false
        sequence: "F5"
        context: Qt.WindowShortcut
        onActivated: ++fired
    }

    function cleanup() {
        ctrlK.enabled = false
        f5.enabled = false
    }

    // An item that had the keys and was destroyed since: reads null once
    // it is gone.
    property Item _goneProbe: null

    readonly property var _fieldLine: "TextInput { objectName: \"_field\"; width: 200; height: 24; "
        + "activeFocusOnTab: true; text: \"orders\" } "
    readonly property var modalSurfaces: [
        { type: "Dialog", source: "Dialog { title: \"Rename table\"; " + _fieldLine + "}",
          mark: "_closeMouse", signals: ["_returned", "_escaped", "closed"] },
        { type: "AlertDialog", source: "AlertDialog { title: \"Drop table orders?\"; message: \"It goes for good.\"; "
              + "danger: true; confirmText: \"Drop\" }",
          mark: "_cancelButton", signals: ["confirmed", "cancelled", "closed"] },
        // (A click on its backdrop is held and closes nothing: its own suite
        // tests that.)
        { type: "ConfirmDialog", source: "ConfirmDialog { dialogTitle: \"Drop table orders?\"; isDestructive: true }",
          mark: "_cancelButton", signals: ["confirmed", "cancelled"], noScrimClose: true },
        { type: "Drawer", source: "Drawer { title: \"Filter\"; " + _fieldLine + "}",
          mark: "_close", signals: ["opened", "closed"] },
        { type: "BottomSheet", source: "BottomSheet { title: \"Filter\"; " + _fieldLine + "}",
          mark: "_close", signals: ["opened", "closed"] },
    ]

    // Whatever had the keys before a modal surface opened, once it closes
    // (by Escape, its cancel button or close mark, or a click on its scrim)
    // the keys are on a shown item outside it: typing changes none of its
    // fields, Return confirms nothing, and the window's shortcuts work
    // again without a click. While it is open it has the keys and the
    // window's shortcuts do not fire.
    function test_closedSurfaceKeepsNoKeys_data() {
        const rows = []
        for (const surface of modalSurfaces) {
            for (const before of ["visible item", "item destroyed since", "nothing"]) {
                for (const how of ["Escape", "close mark", "scrim click"]) {
                    if (how === "scrim click" && surface.noScrimClose)
                        continue
                    rows.push({ tag: surface.type + ", keys before on " + before + ", " + how,
                                surface: surface, before: before, how: how })
                }
            }
        }
        return rows
    }

    function test_closedSurfaceKeepsNoKeys(data) {
        const win = testCase.Window.window
        const host = createTemporaryObject(panelHostComponent, testCase)
        const surface = Qt.createQmlObject("import QtQuick; import Kavrin; " + data.surface.source, host.panel,
                                           data.surface.type)
        ctrlK.fired = 0
        f5.fired = 0
        ctrlK.enabled = true
        f5.enabled = true
        const spies = data.surface.signals.map(name => spyOn(surface, name))
        const field = findChild(surface, "_field")
        waitForRendering(host)

        if (data.before === "visible item") {
            host.outside.forceActiveFocus()
        } else if (data.before === "item destroyed since") {
            testCase._goneProbe = Qt.createQmlObject("import QtQuick; TextInput { x: 620; y: 560; width: 80; height: 20 }",
                                                     host, "gone")
            testCase._goneProbe.forceActiveFocus()
        } else {
            for (let i = 0; i < 20 && win.activeFocusItem && win.activeFocusItem !== win.contentItem; ++i)
                win.activeFocusItem.focus = false
        }

        surface.open()
        const backdrop = findChild(surface, "_backdrop")
        tryVerify(() => surface.visible && backdrop.opacity === 1, 3000, "it opens")
        if (data.surface.type === "Drawer")
            tryVerify(() => !findChild(surface, "_slide").running, 3000, "the drawer is out")
        if (data.surface.type === "BottomSheet") {
            const panel = findChild(surface, "_panel")
            tryVerify(() => Math.abs(panel.y - (surface.height - panel.height)) < 0.5, 3000, "the sheet is up")
        }
        waitForRendering(host)
        verify(inside(win.activeFocusItem, surface), "the opened surface has the keys: " + win.activeFocusItem)
        keyClick(Qt.Key_K, Qt.ControlModifier)
        keyClick(Qt.Key_F5)
        compare(ctrlK.fired, 0, "Ctrl+K behind the open surface does not fire")
        compare(f5.fired, 0, "F5 behind the open surface does not fire")

        if (data.before === "item destroyed since") {
            testCase._goneProbe.destroy()
            tryVerify(() => testCase._goneProbe === null, 2000, "the item that had the keys is gone")
        }
        // Whoever works in the surface has the keys in its field.
        if (field) {
            field.forceActiveFocus()
            verify(field.activeFocus)
        }

        if (data.how === "Escape") {
            keyClick(Qt.Key_Escape)
        } else if (data.how === "close mark") {
            mouseClick(findChild(surface, data.surface.mark))
        } else {
            // Outside the panel that declares the surface: the window's scrim.
            mouseClick(host, host.width - 10, 10)
        }
        tryVerify(() => !surface.visible, 3000, "it closes by " + data.how)

        const now = win.activeFocusItem
        verify(now !== null, "an item has the keys")
        verify(now.visible, "a shown item has the keys: " + now)
        verify(!inside(now, surface), "the keys are out of the closed surface: " + now)
        if (data.before === "visible item")
            verify(host.outside.activeFocus, "they go back where they were: " + now)

        const counts = spies.map(spy => spy.count)
        keyClick(Qt.Key_X)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        if (field)
            compare(field.text, "orders", "typing changes no field of the closed surface")
        compare(spies.map(spy => spy.count), counts, "Return emits nothing: " + data.surface.signals)
        if (spies.length && data.surface.signals[0] === "confirmed")
            compare(spies[0].count, 0, "nothing was confirmed")
        verify(!surface.visible, "and opens nothing")

        keyClick(Qt.Key_F5)
        compare(f5.fired, 1, "the window's shortcut works after the close")
        surface.destroy()
    }

    // Two shown surfaces in two places: the newer one holds the window, the
    // older one among it, and its own buttons take presses; once the newer
    // closes the keys are back in the older, which holds the window again.
    function test_modalOverModal() {
        const host = createTemporaryObject(panelHostComponent, testCase)
        const drawer = modalSurface("Drawer", {}, host.panel)
        drawer.closeable = false
        const dialog = modalSurface("Dialog", {}, host.corner)
        dialog.closeable = false
        waitForRendering(host)
        host.outside.forceActiveFocus()
        drawer.open()
        tryVerify(() => findChild(drawer, "_backdrop").opacity === 1, 5000)
        walkInside(drawer, "the drawer")
        const drawerStop = testCase.Window.activeFocusItem
        dialog.open()
        tryVerify(() => findChild(dialog, "_backdrop").opacity === 1, 5000)
        waitForRendering(host)
        verify(inside(testCase.Window.activeFocusItem, dialog), "the newer one takes the keys")
        const drawerTwo = stopNamed(drawer, "Two")
        mouseClick(drawerTwo)
        verify(!drawerTwo.activeFocus, "a press on the older surface is held")
        walkInside(dialog, "the newer dialog")
        let pressed = 0
        stopNamed(dialog, "One").clicked.connect(() => ++pressed)
        mouseClick(stopNamed(dialog, "One"))
        compare(pressed, 1, "the newer one's own button takes a press")
        dialog.close()
        tryVerify(() => !dialog.visible, 5000)
        tryVerify(() => drawerStop.activeFocus, 5000, "the keys go back into the drawer: " + testCase.Window.activeFocusItem)
        mouseClick(host.outside)
        compare(host.outsideClicks, 0, "the drawer holds the window again")
        walkInside(drawer, "the drawer again")
        drawer.close()
        tryVerify(() => !drawer.visible, 5000)
        tryVerify(() => host.outside.activeFocus, 5000, "the keys go back: " + testCase.Window.activeFocusItem)
        dialog.destroy()
        drawer.destroy()
    }

    // Launchers a host opens: the search field has the keys, tells the
    // command Return would run, the arrows choose, Return runs, Escape
    // closes; the keys go back where they were each time.
    function test_commandLaunchers_data() {
        return [
            { tag: "CommandMenu", open: o => { o.isOpen = true }, shown: o => o.isOpen,
              props: ran => ({ sections: [{ heading: "Query", items: [{ label: "Run query" }, { label: "Format SQL" }] },
                                         { heading: "Tabs", items: [{ label: "New tab" }] }] }),
              hook: (o, ran) => o.commandRan.connect(label => ran.push(label)), name: "Search commands\u2026" },
            { tag: "CommandBar", open: o => o.show(), shown: o => o.open,
              props: ran => ({ commands: [{ label: "Run query", action: () => ran.push("Run query") },
                                          { label: "Format SQL", action: () => ran.push("Format SQL") },
                                          { label: "New tab", action: () => ran.push("New tab") }] }),
              name: "Search commands\u2026" }
        ]
    }

    function test_commandLaunchers(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const layer = createTemporaryObject(layerComponent, testCase)
        const ran = []
        const o = make(data.tag, data.props(ran), layer)
        if (data.hook)
            data.hook(o, ran)
        row.before.forceActiveFocus()
        data.open(o)
        tryVerify(() => data.shown(o))
        const search = testCase.Window.activeFocusItem
        compare(search.Accessible.role, Accessible.EditableText)
        compare(search.Accessible.name, data.name)
        compare(search.Accessible.description, "Run query")
        keyClick(Qt.Key_Down)
        compare(search.Accessible.description, "Format SQL")
        keyClick(Qt.Key_PageDown)
        compare(search.Accessible.description, "New tab")
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        compare(ran, ["Format SQL"])
        tryVerify(() => !data.shown(o))
        tryVerify(() => row.before.activeFocus, 5000, "the keys go back after a run")
        data.open(o)
        tryVerify(() => data.shown(o))
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_W)
        compare(testCase.Window.activeFocusItem.Accessible.description, "New tab")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !data.shown(o))
        compare(ran, ["Format SQL"], "Escape runs nothing")
        tryVerify(() => row.before.activeFocus, 5000, "the keys go back after Escape")
    }

    // A hover card opens for the keyboard as for the pointer: once its anchor
    // has the keys from Tab, not after a click; Escape closes it.
    function test_hoverCardFollowsKeyboardFocus() {
        const row = createTemporaryObject(rowComponent, testCase)
        const anchor = createTemporaryObject(anchorComponent, row.slot)
        const card = make("HoverCard", { title: "orders", delay: 0 }, anchor)
        row.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(anchor.activeFocus)
        tryCompare(card._popup, "opened", true)
        compare(card._popup.contentItem.Accessible.role, Accessible.ToolTip)
        compare(card._popup.contentItem.Accessible.name, "orders")
        keyClick(Qt.Key_Escape)
        tryCompare(card._popup, "visible", false)
        verify(anchor.activeFocus, "Escape closes the card, not the focus")
        keyClick(Qt.Key_Backtab)
        keyClick(Qt.Key_Tab)
        tryCompare(card._popup, "opened", true)
        keyClick(Qt.Key_Tab)
        verify(row.after.activeFocus)
        tryCompare(card._popup, "visible", false)
    }

    // All drivable types in one column: Tab visits them in their order.
    function test_tabOrder() {
        const row = createTemporaryObject(rowComponent, testCase)
        const column = Qt.createQmlObject("import QtQuick; Column { spacing: 4 }", row.slot)
        const list = drivable()
        const items = []
        for (let i = 0; i < list.length; ++i) {
            items.push(make(list[i].type, list[i].props, column))
            if (list[i].fill)
                list[i].fill(items[i])
        }
        waitForRendering(row)
        row.before.forceActiveFocus()
        for (let i = 0; i < items.length; ++i) {
            for (let j = 0; j < (list[i].stops || 1); ++j) {
                keyClick(Qt.Key_Tab)
                verify(inside(testCase.Window.activeFocusItem, items[i]),
                       "stop " + i + " is " + list[i].type + ", not " + testCase.Window.activeFocusItem)
                verifyUsableName(testCase.Window.activeFocusItem, "stop " + (j + 1) + " of " + list[i].type)
            }
        }
        keyClick(Qt.Key_Tab)
        verify(row.after.activeFocus)
    }
}
