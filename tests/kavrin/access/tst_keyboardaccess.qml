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
        "Kbd", "Stepper", "Stat", "DataList", "ScrollArea", "Timeline", "Callout", "CircularProgress",
        "VirtualList", "Gauge", "Sparkline", "Marquee", "InfiniteScroll", "Chat", "MasonryGrid",
        "DiffViewer", "QRCode", "ShortcutHint", "AvatarGroup", "Typewriter", "Confetti", "RadarChart",
        "Candlestick", "BubbleChart", "FunnelChart", "KPICard", "DashboardGrid", "PageLayout",
        "ActivityFeed", "AreaChart", "BarChart", "TreeMap", "WaterfallChart", "Histogram", "GanttChart",
        "CountdownTimer", "BlurOverlay", "StickySection", "TestimonialCard", "FeatureGrid",
        "AnimatedCounter", "PulseIndicator", "SkeletonPage", "SplashScreen", "CalendarHeatmap",
        "BoxPlot", "SankeyDiagram", "PolarChart", "ScatterPlot", "ComboChart", "BulletChart",
        "FormField", "GridStack", "LoadingBar", "SystemStatus", "GradientText", "TypingIndicator",
        "ParticleField", "LiveChart", "MetricCard", "GaugeCluster", "VideoCallTile", "StatusMessage",
        "StickyHeader", "AudioWaveform", "ConnectionStatus", "SyncStatus", "CandlestickChart",
        "HeatMapCalendar", "RulerBar", "ThemedCanvas", "FocusRing"
    ]

    // Interactive types whose keyboard and accessibility are still to come:
    // each is walked all the same and expected to fall short, so one that
    // gets there shows up as an unexpected pass and moves to the table below.
    readonly property var notYetDrivable: [
       
        "Table",
       
        "FileUpload",
        "Sortable",
        "IrcTextView",
        "IrcNickList", "MediaPlayer", "LogViewer", "ExpandableLog", "HeatMap",
        "Resizable", "JsonViewer", "EditableTable",
        "MarkdownEditor", "ImageGallery", "VideoPlayer",
        "PricingCard", "SignaturePad", "RichTextEditor",
       
       
        "Ripple", "NetworkGraph",
        "CropTool", "ZoomPan", "EmojiPicker",
        "DebugPanel", "Terminal", "Dock", "FloatingToolbar", "TreeGraph", "WordCloud",
        "JsonEditor", "WindowFrame", "SwipeToDelete", "ProfileCard",
        "CommentThread", "ReactionBar", "CorrelationMatrix", "DataTimeline", "ThreadedMessage",
        "PresenceList", "FileTree",
        "FloatingIsland",
        "ImageComparison",
        "DragDropList",
        "SelectionRect", "MiniMap", "ObjectInspector", "LogConsole", "NotesPad",
        "LayerPanel",
        "PluginManager", "ShortcutManager", "ColorSchemeEditor", "InspectorPanel", "FileManager",
        "CodeEditor", "HexViewer", "RegexTester", "DiffEditor",
        "VirtualTable", "KeyframeEditor", "NodeEditor", "PrintPreview"
    ]

    // Types tested by a case of their own below: a hint that follows the
    // keyboard focus and a modal confirmation.
    readonly property var ownCases: ["Tooltip", "ConfirmDialog", "Toaster", "CommandPalette", "Sheet", "Drawer"]

    // Overlays a host opens: each takes the keys when it opens, or follows
    // them (a hover card), and gives them back when it closes. (This list,
    // the cases that walk it and the table rows marked "overlays, chrome,
    // ..." hold the types of those folders.)
    readonly property var openedOverlays: ["Popover", "AlertDialog", "Tour", "ProgressDialog", "KeyboardShortcutsPanel",
        "BottomSheet", "CommandMenu", "HoverCard", "CommandBar", "SidePanel"]

    // A toast: its copy and dismiss marks are Tab stops that answer Space
    // and Return.
    function test_toastMarks() {
        const row = createTemporaryObject(rowComponent, testCase)
        const toaster = make("Toaster", { width: 400, height: 300 }, row.slot)
        KavrinClipboard.setText("")
        toaster.show("Exported 3 rows", Toaster.Type.Success, 0, true)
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
                  2000, "the toast goes")
    }

    // The command palette: opened, its search has the keys and tells the
    // command Return would run; the arrows choose, Return runs, Escape closes.
    function test_commandPalette() {
        const row = createTemporaryObject(rowComponent, testCase)
        const palette = make("CommandPalette", { width: 600, height: 400, model: [
            { label: "Run query" }, { label: "Format SQL" }, { label: "New tab" }] }, row.slot)
        const spy = spyOn(palette, "triggered")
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
        palette.open()
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_W)
        compare(search.Accessible.description, "New tab")
        keyClick(Qt.Key_Escape)
        verify(!palette.visible)
        compare(spy.count, 1)
    }

    // Panels that slide in: their close mark is a named Tab stop that Space
    // and Return press, and Escape closes them while the keys are inside.
    function test_slidingPanels_data() {
        return [{ tag: "Sheet" }, { tag: "Drawer" }]
    }

    function test_slidingPanels(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const panel = make(data.tag, { width: 600, height: 400 }, row.slot)
        const closed = spyOn(panel, "closed")
        for (const how of [Qt.Key_Return, Qt.Key_Escape]) {
            panel.open()
            row.before.forceActiveFocus()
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
    // is its indicator), its Tab stops, and its keys with their outcome.
    function drivable() {
        return [
            { type: "Button", props: { text: "Save" }, role: Accessible.Button, name: "Save",
              keys: (item, stop) => {
                  const spy = spyOn(item, "clicked")
                  keyClick(Qt.Key_Space)
                  compare(spy.count, 1, "Space presses")
                  keyClick(Qt.Key_Return)
                  compare(spy.count, 2, "Return presses")
              } },
            { type: "Checkbox", props: { text: "Remember" }, role: Accessible.CheckBox, name: "Remember",
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.checked)
                  verify(item.Accessible.checked)
              } },
            { type: "Toggle", props: { text: "Wrap" }, role: Accessible.CheckBox, name: "Wrap",
              keys: (item, stop) => {
                  keyClick(Qt.Key_Space)
                  verify(item.checked)
                  verify(item.Accessible.checked)
              } },
            { type: "Radio", props: { text: "Tabs" }, role: Accessible.RadioButton, name: "Tabs",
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
              keys: (item, stop) => {
                  keyClick(Qt.Key_Right)
                  verify(item.value > 0.5, "Right raises: " + item.value)
                  keyClick(Qt.Key_Left)
                  keyClick(Qt.Key_Left)
                  verify(item.value < 0.5, "Left lowers: " + item.value)
              } },
            { type: "RangeSlider", props: { label: "Span" }, role: Accessible.Slider, name: "Span",
              ringName: "_ring", stops: 2,
              keys: (item, stop) => {
                  const rs = findChild(item, "_rs")
                  const before = rs.first.value
                  keyClick(Qt.Key_Right)
                  verify(rs.first.value > before, "Right moves the first handle")
              } },
            { type: "ComboBox", props: { label: "Colour", model: ["Red", "Green", "Blue"] },
              role: Accessible.ComboBox, name: "Colour",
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
              role: Accessible.ComboBox, name: "Size",
              keys: (item, stop) => {
                  const popup = findChild(item, "_popup")
                  keyClick(Qt.Key_Return)
                  tryCompare(popup, "opened", true)
                  keyClick(Qt.Key_End)
                  keyClick(Qt.Key_Space)
                  compare(item.currentIndex, 2)
              } },
            { type: "Dropdown", props: { label: "Engine", model: ["SQLite", "PostgreSQL", "MariaDB"], currentIndex: 0 },
              role: Accessible.ComboBox, name: "Engine",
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
              role: Accessible.ComboBox, name: "Due",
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
              role: Accessible.Table, name: "Table of 6 rows",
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
              ring: "",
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
            // Qt gives a password field no accessible name; its label is its
            // description.
            { type: "PasswordInput", props: { label: "Password" }, role: Accessible.EditableText, name: "",
              description: "Password",
              ring: "", stops: 2,
              keys: (item, stop) => {
                  keyClick(Qt.Key_A)
                  compare(item.value, "a")
                  verify(stop.Accessible.passwordEdit)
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
              role: Accessible.RadioButton, name: "Write",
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
              role: Accessible.CheckBox, name: "Tables", stops: 3,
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
              name: "Previous", stops: 2,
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
              role: Accessible.PageTab, name: "Home", stops: 3,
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
              role: Accessible.PageTab, name: "General", stops: 2,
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
                  tryVerify(() => testCase.Window.activeFocusItem.Accessible.name === "x", 2000, "the keys go back to the path")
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
                  tryVerify(() => stop.activeFocus, 2000, "the keys go back to the frame")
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
              role: Accessible.ComboBox, name: "Columns",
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
              stops: 2,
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
              stops: 3,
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
              role: Accessible.List, name: "red",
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
              role: Accessible.Slider, name: "Stop 1 of 2",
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

    // What a text field answers: a typed character (or, in a full field, a
    // Backspace) changes what it holds.
    function typesAChange(item, stop) {
        const before = stop.text
        keyClick(Qt.Key_5)
        if (stop.text === before)
            keyClick(Qt.Key_Backspace)
        verify(stop.text !== before, "typing changes " + item + ": " + before + " -> " + stop.text)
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

    function make(type, props, parentItem) {
        const item = Qt.createQmlObject("import QtQuick; import Kavrin; " + type + " {}", parentItem, type)
        for (const k in props)
            item[k] = props[k]
        return item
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
            const places = (displayOnly.indexOf(t) >= 0 ? 1 : 0) + (notYetDrivable.indexOf(t) >= 0 ? 1 : 0)
                + (drivenInTheirOwnSuites.indexOf(t) >= 0 ? 1 : 0) + (popupMenus.indexOf(t) >= 0 ? 1 : 0)
                + (composites.some(c => c.type === t) ? 1 : 0) + (ownCases.indexOf(t) >= 0 ? 1 : 0)
                + (openedOverlays.indexOf(t) >= 0 ? 1 : 0)
                + (drivableTypes.indexOf(t) >= 0 ? 1 : 0)
            if (places !== 1)
                unplaced.push(t + " (" + places + ")")
        }
        compare(unplaced, [], "each type is display-only, drivable or not yet drivable, once")
    }

    function test_drivable_data() {
        return drivable().map(d => Object.assign({ tag: d.tag || d.type }, d))
    }

    function test_drivable(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const item = make(data.type, data.props, row.slot)
        waitForRendering(row)
        row.before.forceActiveFocus()

        keyClick(Qt.Key_Tab)
        let stop = testCase.Window.activeFocusItem
        verify(stop && stop !== row.before && inside(stop, item), "Tab reaches " + data.type)

        verify(stop.Accessible.role !== Accessible.NoRole, "a role")
        compare(stop.Accessible.role, data.role)
        compare(stop.Accessible.name, data.name)
        if (data.name === "") {
            verify(stop.Accessible.passwordEdit, "only a password field goes without a name")
            compare(stop.Accessible.description, data.description)
        }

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
        if (data.ring !== "")
            ring = findChild(stop, ringName) || findChild(item, ringName)

        // Whatever the keys did, Tab goes on to the next field and Shift+Tab
        // comes back into the type.
        if (!stop.activeFocus)
            stop.forceActiveFocus()
        for (let i = 1; i < (data.stops || 1); ++i) {
            keyClick(Qt.Key_Tab)
            verify(inside(testCase.Window.activeFocusItem, item), "stop " + (i + 1) + " of " + data.type)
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
            verify(stop.Accessible.name !== "", "stop " + i + " has a name: " + stop)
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
        tryVerify(() => hinted._tip !== null && hinted._tip.visible, 2000, "the hint shows on Tab")
        compare(hinted._tip.text, "Runs the query")
        mouseClick(row.before)
        tryVerify(() => !hinted._tip.visible, 2000, "a click elsewhere hides it")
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
            { tag: "Menu", open: (menu, anchor) => menu.open() },
            { tag: "ContextMenu from Shift+F10", contextMenu: true, open: (menu, anchor) => {
                  anchor.forceActiveFocus()
                  keyClick(Qt.Key_F10, Qt.ShiftModifier)
              } },
            { tag: "ContextMenu from the Menu key", contextMenu: true, open: (menu, anchor) => {
                  anchor.forceActiveFocus()
                  keyClick(Qt.Key_Menu)
              } },
            { tag: "ContextMenu from a right click", contextMenu: true,
              open: (menu, anchor) => mouseClick(anchor, 20, 20, Qt.RightButton) }
        ]
    }

    function test_popupMenus(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const anchor = createTemporaryObject(anchorComponent, row.slot)
        const menu = make(data.contextMenu ? "ContextMenu" : "Menu", {
            model: [{ label: "Open" }, { label: "Save" }, null, { label: "Close" }] }, anchor)
        const spy = spyOn(menu, "triggered")
        row.before.forceActiveFocus()
        data.open(menu, anchor)
        tryCompare(menu._popup, "opened", true)
        const keys = testCase.Window.activeFocusItem
        compare(keys.Accessible.role, Accessible.PopupMenu)
        keyClick(Qt.Key_Down)
        compare(keys.Accessible.name, "Open")
        keyClick(Qt.Key_End)
        compare(keys.Accessible.name, "Close", "End skips to the last row past the divider")
        keyClick(Qt.Key_Home)
        keyClick(Qt.Key_Down)
        compare(keys.Accessible.name, "Save")
        keyClick(Qt.Key_Return)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], 1)
        tryCompare(menu._popup, "visible", false)

        data.open(menu, anchor)
        tryCompare(menu._popup, "opened", true)
        keyClick(Qt.Key_Escape)
        tryCompare(menu._popup, "visible", false)
        compare(spy.count, 1, "Escape triggers nothing")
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
            tryVerify(() => data.shown(o), 2000, "it opens")
            const box = data.box(o)
            compare(box.Accessible.role, data.role)
            compare(box.Accessible.name, data.name)
            if (data.description)
                compare(box.Accessible.description, data.description)
            tryVerify(() => testCase.Window.activeFocusItem !== row.before, 2000, "it takes the keys")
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
            tryVerify(() => data.hidden(o), 2000, "it closes by " + how)
            tryVerify(() => row.before.activeFocus, 2000, "the keys go back where they were after " + how)
        }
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
        tryVerify(() => row.before.activeFocus, 2000, "the keys go back after a run")
        data.open(o)
        tryVerify(() => data.shown(o))
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_E)
        keyClick(Qt.Key_W)
        compare(testCase.Window.activeFocusItem.Accessible.description, "New tab")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !data.shown(o))
        compare(ran, ["Format SQL"], "Escape runs nothing")
        tryVerify(() => row.before.activeFocus, 2000, "the keys go back after Escape")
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
        for (let i = 0; i < list.length; ++i)
            items.push(make(list[i].type, list[i].props, column))
        waitForRendering(row)
        row.before.forceActiveFocus()
        for (let i = 0; i < items.length; ++i) {
            for (let j = 0; j < (list[i].stops || 1); ++j) {
                keyClick(Qt.Key_Tab)
                verify(inside(testCase.Window.activeFocusItem, items[i]),
                       "stop " + i + " is " + list[i].type + ", not " + testCase.Window.activeFocusItem)
            }
        }
        keyClick(Qt.Key_Tab)
        verify(row.after.activeFocus)
    }

    // The types still to be made drivable: each falls short of Tab, a role or
    // a name today.
    function test_notYetDrivable_data() {
        return notYetDrivable.map(t => ({ tag: t, type: t }))
    }

    function test_notYetDrivable(data) {
        const row = createTemporaryObject(rowComponent, testCase)
        const item = make(data.type, {}, row.slot)
        row.before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        const stop = testCase.Window.activeFocusItem
        const reached = stop && stop !== row.before && inside(stop, item)
        const told = reached && stop.Accessible.role !== Accessible.NoRole && stop.Accessible.name !== ""
        expectFail("", data.type + " is not yet drivable from the keyboard")
        verify(reached && told, data.type + " is reached by Tab and tells its role and name")
    }
}
