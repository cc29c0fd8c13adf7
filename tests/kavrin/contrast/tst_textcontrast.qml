import QtQuick
import QtTest
import Kavrin
import BundledThemes
import "../canvas.js" as CanvasShots
import "../textink.js" as TextInk

// Every text the library's types show, against what it is really drawn on,
// in both colour modes, after a live switch and over every theme the program
// bundles: axis ticks, value labels, legends, labels inside bars and tiles,
// initials on an avatar's colour, captions, buttons, badges. Each type is
// drawn on a surface (Theme.surface) and on the window's page
// (Theme.background), with data that shows its states (the user's own
// bubble, the current step, added and removed lines, every log level). Its
// texts are recorded with their colours, then drawn away, and the picture
// left beneath each text decides twice: its colour must reach 4.5:1 (3:1
// from 18 px or bold 14 px) against every fill that covers a quarter of its
// box or more, and so must its glyphs as drawn (each glyph's most
// contrasting pixel against the picture beneath it, the text as its middle
// glyph), where anti-aliasing thins small and light type.
TestCase {
    id: testCase
    name: "LibraryTextContrast"
    width: 1440
    height: 800
    visible: true
    when: windowShown

    Component {
        id: page
        Rectangle { color: Theme.surface; width: testCase.width; height: testCase.height }
    }

    function cleanup() {
        Theme.dark = false
        Theme.reset()
    }

    // Shortfalls not mended yet, by type, with what is short: they are
    // written to the log and do not fail the sweep. `drawnOnly` keeps the
    // colour check of a type whose colours were tested before.
    readonly property var knownShortfalls: ({
    })

    // The shortfalls of `type` that fail: all but those the table above
    // lets pass, which go to the log.
    function failingOf(type, shortfalls) {
        const known = knownShortfalls[type]
        if (!known)
            return shortfalls
        return shortfalls.filter(f => {
            const excused = !known.drawnOnly || f.indexOf(" drawn at ") >= 0
            if (excused)
                console.warn("known shortfall of " + type + " (" + known.why + "): " + f)
            return !excused
        })
    }

    function check(comp, props, dark, wanted, type) {
        Theme.dark = dark
        const host = createTemporaryObject(page, testCase)
        verify(host)
        const chart = comp.createObject(host, props)
        verify(chart)
        if (chart.width <= 0 || chart.height <= 0) {
            chart.width = 420
            chart.height = 300
        }
        waitForRendering(host)
        const found = TextInk.textsAndBackdrop(testCase, host)
        verify(found.texts.length >= wanted, found.texts.length + " texts found, " + wanted + " at least wanted")
        const failing = failingOf(type, TextInk.shortfallsOf(testCase, host, found))
        verify(failing.length === 0, failing.join("\n"))
    }

    Component { id: barChart; BarChart { } }
    Component { id: areaChart; AreaChart { } }
    Component { id: scatterPlot; ScatterPlot { } }
    Component { id: bubbleChart; BubbleChart { } }
    Component { id: histogram; Histogram { } }
    Component { id: waterfallChart; WaterfallChart { } }
    Component { id: boxPlot; BoxPlot { _jitter: function () { return 0 } } }
    Component { id: comboChart; ComboChart { } }
    Component { id: candlestick; Candlestick { } }
    Component { id: candlestickChart; CandlestickChart { } }
    Component { id: radarChart; RadarChart { } }
    Component { id: polarChart; PolarChart { } }
    Component { id: liveChart; LiveChart { } }
    Component { id: bulletChart; BulletChart { } }
    Component { id: correlationMatrix; CorrelationMatrix { } }
    Component { id: heatMapCalendar; HeatMapCalendar { } }
    Component { id: calendarHeatmap; CalendarHeatmap { } }
    Component { id: heatMap; HeatMap { } }
    Component { id: sankeyDiagram; SankeyDiagram { } }
    Component { id: funnelChart; FunnelChart { } }
    Component { id: treeMap; TreeMap { } }
    Component { id: gauge; Gauge { } }
    Component { id: gaugeCluster; GaugeCluster { } }
    Component { id: ganttChart; GanttChart { } }
    Component { id: networkGraph; NetworkGraph { } }
    Component { id: treeGraph; TreeGraph { } }
    Component { id: wordCloud; WordCloud { } }
    Component { id: threadedMessage; ThreadedMessage { width: 400 } }
    Component { id: videoCallTile; VideoCallTile { width: 320; height: 200 } }
    Component { id: profileCard; ProfileCard { width: 320 } }
    Component { id: avatarGroup; AvatarGroup { } }
    Component { id: notificationBell; NotificationBell { } }

    // Each chart with the data that makes it draw all its kinds of label,
    // and how many texts it shows at least (so that a chart drawing none
    // fails rather than passes): [tag, component, properties, texts].
    function chartCases() {
        const day = (offset) => {
            const d = new Date()
            d.setDate(d.getDate() - offset)
            return Qt.formatDate(d, "yyyy-MM-dd")
        }
        const heat = {}
        heat[day(3)] = 2
        heat[day(10)] = 9
        heat[day(40)] = 5
        const quarters = ["Q1", "Q2", "Q3", "Q4"]
        const two = [{ label: "A", values: [3, 7, 4, 9] }, { label: "B", values: [5, 2, 6, 4] }]
        return [
            ["BarChart", barChart, { xLabels: quarters, series: two }, 8],
            ["AreaChart", areaChart, { xLabels: quarters, series: two }, 8],
            ["ScatterPlot", scatterPlot, { xLabel: "Weight", yLabel: "Height",
                series: [{ label: "A", points: [{ x: 1, y: 2 }, { x: 3, y: 5 }] }, { label: "B", points: [{ x: 2, y: 7 }] }] }, 6],
            ["BubbleChart", bubbleChart, { xLabel: "Reach",
                series: [{ label: "A", points: [{ x: 10, y: 20, r: 5 }, { x: 50, y: 60, r: 12 }] }, { label: "B", points: [{ x: 30, y: 70, r: 8 }] }] }, 6],
            ["Histogram", histogram, { values: [1, 2, 2, 3, 3, 3, 4, 4, 5, 7, 8, 8, 9] }, 6],
            ["WaterfallChart", waterfallChart, { bars: [{ label: "Start", value: 100 }, { label: "Loss", value: -30, type: "negative" },
                { label: "Gain", value: 45 }, { label: "End", value: 115, type: "total" }] }, 8],
            ["BoxPlot", boxPlot, { series: [{ label: "A", values: [1, 2, 3, 4, 5, 19] }, { label: "B", values: [2, 3, 3, 4, 8] }] }, 4],
            ["ComboChart", comboChart, { labels: ["Q1", "Q2", "Q3"], bars: [{ label: "A", values: [3, 7, 4] }],
                lines: [{ label: "B", values: [50, 20, 60] }] }, 8],
            ["Candlestick", candlestick, { candles: [{ open: 112, high: 118, low: 108, close: 116, date: "2024-03-01" },
                { open: 116, high: 121, low: 110, close: 111, date: "2024-03-02" }] }, 3],
            ["CandlestickChart", candlestickChart, { candles: [{ open: 112, high: 118, low: 108, close: 116, label: "Mon" },
                { open: 116, high: 121, low: 110, close: 111, label: "Tue" }] }, 4],
            ["RadarChart", radarChart, { axes: ["Speed", "Power", "Range", "Cost", "Care"],
                series: [{ label: "A", values: [3, 4, 2, 5, 4] }, { label: "B", values: [5, 2, 4, 3, 2] }] }, 7],
            ["PolarChart", polarChart, { labels: ["N", "E", "S", "W"],
                series: [{ label: "A", values: [3, 4, 2, 5] }, { label: "B", values: [1, 2, 3, 1] }] }, 6],
            ["LiveChart", liveChart, { yLabel: "req/s", dataPoints: [3, 5, 2, 8, 6, 9, 4, 1234.5] }, 3],
            ["BulletChart", bulletChart, { items: [{ label: "Revenue", value: 270, target: 250, ranges: [150, 225, 300] },
                { label: "Profit", value: 22.5, target: 26 }] }, 4],
            ["CorrelationMatrix", correlationMatrix, { matrixLabels: ["a", "b", "c"],
                matrixData: [[1, 0.5, -0.8], [0.5, 1, 0.1], [-0.8, 0.1, 1]] }, 12],
            ["HeatMapCalendar", heatMapCalendar, { heatData: heat }, 3],
            ["CalendarHeatmap", calendarHeatmap, { values: heat, label: "Commits" }, 3],
            ["HeatMap", heatMap, { rows: [[1, 5, 9], [3, 7, 2]], labels: ["Mon", "Tue"] }, 0],
            ["SankeyDiagram", sankeyDiagram, { nodes: [{ id: "a", label: "Visits" }, { id: "b", label: "Kept", group: 1 },
                { id: "c", label: "Lost", group: 1 }], links: [{ source: "a", target: "b", value: 100 }, { source: "a", target: "c", value: 10 }] }, 3],
            ["FunnelChart", funnelChart, { stages: [{ label: "Visits", value: 1000 }, { label: "Sign-ups", value: 300 },
                { label: "Buys", value: 40 }] }, 9],
            ["TreeMap", treeMap, { nodes: [{ label: "A", value: 50 }, { label: "B", value: 30 }, { label: "C", value: 20 },
                { label: "D", value: 12 }, { label: "E", value: 9 }, { label: "F", value: 7 }, { label: "G", value: 6 },
                { label: "H", value: 5 }] }, 8],
            ["Gauge", gauge, { value: 0.62, unit: "%", label: "CPU load" }, 4],
            ["GaugeCluster", gaugeCluster, { gauges: [{ label: "CPU", value: 72, unit: "%" }, { label: "RAM", value: 40, unit: "%" }] }, 4],
            ["GanttChart", ganttChart, { xLabels: ["Mon", "Tue", "Wed"], xMax: 3,
                tasks: [{ label: "Design", start: 0, end: 1.5 }, { label: "Build", start: 1, end: 2.5, color: Theme.warning },
                        { label: "Ship", start: 2, end: 3, color: Theme.success }] }, 6],
            ["NetworkGraph", networkGraph, { nodes: [{ id: "a", label: "alpha" }, { id: "b", label: "beta" }],
                edges: [{ source: "a", target: "b" }] }, 2],
            ["TreeGraph", treeGraph, { treeModel: [{ label: "root", _expanded: true, children: [{ label: "a" }, { label: "b" }] }] }, 3],
            ["WordCloud", wordCloud, { words: [{ text: "sql", weight: 5 }, { text: "query", weight: 3 }, { text: "index", weight: 1 },
                { text: "join", weight: 1 }, { text: "view", weight: 2 }, { text: "lock", weight: 1 }, { text: "plan", weight: 1 },
                { text: "scan", weight: 1 }, { text: "sort", weight: 1 }] }, 9],
            // Text on a fill: the theme's text on accents, or on a colour a
            // host chose (a pale one that white cannot be read on).
            ["ThreadedMessage", threadedMessage, { author: "Ann Lee", initials: "AL", body: "Looks good", time: "09:12" }, 3],
            ["ThreadedMessage on a pale avatar", threadedMessage, { author: "Ann Lee", initials: "AL", body: "Looks good",
                time: "09:12", avatarColor: "#F5C518" }, 3],
            ["VideoCallTile on a pale avatar", videoCallTile, { participantName: "Ann Lee", initials: "AL",
                avatarColor: "#9BE3F0" }, 2],
            ["ProfileCard on a pale avatar", profileCard, { name: "Ann Lee", role: "DBA", avatarInitials: "AL",
                avatarColor: "#F5C518", showFollowBtn: false }, 3],
            ["AvatarGroup", avatarGroup, { model: [{ name: "Ann Lee", color: "#F5C518" }, { name: "Bo Ek" }] }, 2],
            ["NotificationBell", notificationBell, { bellCount: 3, hasNew: true }, 1],
        ]
    }

    function test_labels_data() {
        const rows = []
        for (const c of chartCases())
            for (const dark of [false, true])
                rows.push({ tag: c[0] + (dark ? " dark" : " light"), comp: c[1], props: c[2], wanted: c[3], dark: dark })
        return rows
    }

    function test_labels(data) {
        check(data.comp, data.props, data.dark, data.wanted, data.tag.split(" ")[0])
    }

    // The check itself: a canvas label and a Text too faint on what they lie
    // on are caught, on the page as on a fill drawn beneath them; the same
    // texts in a readable colour are not.
    Component {
        id: faint
        Item {
            property color ink
            property color fill
            width: 300
            height: 120
            Rectangle { x: 150; width: 150; height: 120; color: parent.fill }
            Text { x: 170; y: 40; text: "On the fill"; color: parent.ink; font.pixelSize: 13 }
            Canvas {
                width: 150
                height: 120
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.font = "13px '" + Theme.fontFamily + "'"
                    ctx.fillStyle = parent.ink
                    ctx.fillText("On the page", 10, 60)
                }
            }
        }
    }

    function test_checkCatches_data() {
        return [
            { tag: "grey on white", ink: "#aaaaaa", fill: "#ffffff", caught: 2, seen: 2, thin: 2 },
            // White on the white page leaves no mark: its colour tells.
            { tag: "white on amber", ink: "#ffffff", fill: "#e6790e", caught: 2, seen: 1, thin: 1 },
            { tag: "translucent black", ink: "#40000000", fill: "#ffffff", caught: 2, seen: 2, thin: 2 },
            { tag: "black on white", ink: "#10131a", fill: "#ffffff", caught: 0, seen: 2, thin: 0 },
        ]
    }

    function test_checkCatches(data) {
        const host = createTemporaryObject(page, testCase, { color: "#ffffff" })
        const item = faint.createObject(host, { ink: data.ink, fill: data.fill })
        verify(item)
        waitForRendering(host)
        const found = TextInk.textsAndBackdrop(testCase, host)
        compare(found.texts.map(t => t.text).sort(), ["On the fill", "On the page"])
        let caught = 0
        let seen = 0
        let thin = 0
        for (const t of found.texts) {
            caught += TextInk.shortfalls(t, found.image).length
            seen += TextInk.drawn(t, found.shown, found.image) !== null ? 1 : 0
            thin += TextInk.drawnShortfall(t, found.shown, found.image) !== "" ? 1 : 0
        }
        compare(caught, data.caught)
        compare(seen, data.seen, "texts seen as drawn")
        compare(thin, data.thin, "as drawn")
    }

    // Rows that draw their texts themselves are measured as Text items are:
    // a JSON row's faint key is caught and its dark value passes, and so is
    // a grid row's faint cell.
    function test_checkCatchesPainted() {
        const host = createTemporaryObject(page, testCase, { color: "#ffffff" })
        const viewer = Qt.createQmlObject("import Kavrin; JsonViewer { width: 300; value: ({ k: 'value' }) }", host)
        const grid = Qt.createQmlObject("import Kavrin; DataGrid { x: 320; width: 300; height: 120;"
                                        + " columns: [{ key: 's', label: 'S' }]; rows: [{ s: 'cell' }] }", host)
        waitForRendering(host)
        const row = findChild(viewer, "_row1")
        verify(row !== null)
        row.keyColor = "#aaaaaa"
        row.tones = row.tones.map(() => "#10131a")
        const cell = findChild(grid, "_row")
        verify(cell !== null)
        cell.color = "#b0b0b0"
        waitForRendering(host)
        const found = TextInk.textsAndBackdrop(testCase, host)
        const of = (text) => {
            const t = found.texts.find(x => x.text === text)
            verify(t !== undefined, text + " is found")
            return { texts: [t], image: found.image, shown: found.shown }
        }
        verify(TextInk.shortfallsOf(testCase, host, of("\"k\": ")).length > 0, "the faint key is caught")
        compare(TextInk.shortfallsOf(testCase, host, of("\"value\"")), [])
        verify(TextInk.shortfallsOf(testCase, host, of("cell")).length > 0, "the faint cell is caught")
    }

    // Every type of the module, made with its typical properties (the
    // charts' data above, or a short sample in each text property it leaves
    // empty) on pages of cells over the page's colour: in light, in dark, and
    // made in light then switched to dark while shown, over every theme the
    // program bundles. A type that opens (a dialog, a menu, a sheet) is
    // opened, alone on its page.
    readonly property var samples: ({
        text: "Sample text", title: "Title", label: "Label", message: "A message", description: "Some description",
        subtitle: "Subtitle", heading: "Heading", placeholder: "Placeholder", placeholderText: "Placeholder",
        caption: "Caption", body: "Body text", author: "Ann Lee", time: "09:12", name: "Ann Lee",
        confirmText: "Drop", panelTitle: "Details", participantName: "Ann Lee", initials: "AL"
    })

    // How an overlay is opened, and what it needs to show some text.
    readonly property var overlays: ({
        Dialog: { open: o => o.open() },
        AlertDialog: { open: o => o.open() },
        ConfirmDialog: { open: o => o.open() },
        Popover: { open: o => o.open() },
        Menu: { open: o => o.open(), props: { model: [{ label: "Rename" }, { label: "Delete", shortcut: "Del" }] } },
        Drawer: { open: o => o.open() },
        BottomSheet: { open: o => o.open() },
        Sheet: { open: o => o.open() },
        CommandPalette: { open: o => o.open(), props: { model: [{ label: "Run query" }, { label: "New tab" }] } },
        ProgressDialog: { open: o => o.show(), props: { progress: 0.25, cancelable: true } },
        KeyboardShortcutsPanel: { open: o => o.show(),
            props: { sections: [{ heading: "Editor", shortcuts: [{ keys: ["Ctrl", "S"], desc: "Save" }] }] } },
        Tour: { open: o => o.start(), props: { steps: [{ title: "Editor", body: "Write SQL here" }] } },
        SidePanel: { open: o => { o.panelOpen = true } },
        Dropdown: { open: o => o.open(), props: { model: ["Green", "Blue"], label: "Colour" } },
        LoadingOverlay: { open: o => { o.visible = true }, props: { message: "Loading rows", cancelable: true } },
    })

    // Types whose typical look needs data: what they are made with.
    function typicalProps(type) {
        for (const c of chartCases())
            if (c[0] === type)
                return c[2]
        const more = {
            Tree: { model: [{ label: "public", children: [{ label: "orders" }, { label: "users" }] }] },
            // A value of every kind, and a grid of a few rows: their rows
            // draw their texts themselves.
            JsonViewer: { value: { name: "orders", total: 2.5, paid: true, note: null, tags: ["a"], meta: {} } },
            DataGrid: { columns: [{ key: "n", label: "N" }, { key: "s", label: "Name" }],
                        rows: [{ n: 1, s: "alpha" }, { n: 2, s: "beta" }] },
            Table: { columns: [{ key: "n", label: "N" }, { key: "s", label: "Name" }],
                     rows: [{ n: 1, s: "a" }, { n: 2, s: "b" }] },
            Tabs: { model: ["One", "Two", "Three"] },
            SegmentedControl: { model: ["Day", "Week", "Month"] },
            RadioGroup: { label: "Mode", model: ["Read", "Write"], currentIndex: 1 },
            Breadcrumb: { model: [{ label: "Home" }, { label: "Tables" }, { label: "orders" }] },
            Pagination: { totalPages: 5, currentPage: 2 },
            // The user's own bubble beside another's.
            Chat: { selfId: "ann", messages: [{ sender: "bo", text: "Hi" }, { sender: "ann", text: "Hello" }] },
            // A step done, the current one and one to come.
            StepWizard: { steps: [{ title: "Source" }, { title: "Columns" }, { title: "Finish" }], currentStep: 1 },
            // Context, removed and added lines.
            DiffViewer: { original: "select 1\nfrom a\nwhere x", modified: "select 1\nfrom b\nwhere x" },
            // Every level's tag, with a tag and a time.
            LogViewer: { log: [{ level: "debug", message: "Opening pool", tag: "pg", timestamp: "10:00:00" },
                               { level: "info", message: "Connected", tag: "net", timestamp: "10:00:01" },
                               { level: "warn", message: "Slow query", timestamp: "10:00:02" },
                               { level: "error", message: "Lost connection", timestamp: "10:00:03" }] },
            ActivityFeed: { events: [{ user: "Ann", action: "ran a query", time: "09:12" }] },
            Stat: { label: "Rows", value: "1,204", trend: 4.5, trendLabel: "this week" },
            KPICard: { label: "Rows", value: "1,204", trend: "4.5%", subtitle: "this week" },
            MetricCard: { cardLabel: "Rows", metricValue: "1,204", delta: 4.5, deltaLabel: "this week" },
            Badge: { text: "New" },
            Kbd: { keys: ["Ctrl", "S"] },
            SchemaBrowser: { schemas: [{ name: "public", tables: [
                { name: "orders", type: "table", columns: [{ name: "id", type: "integer" }, { name: "total", type: "numeric" }] },
                { name: "users", type: "view", columns: [{ name: "id", type: "integer" }] }] }] },
        }
        return more[type] || {}
    }

    // The states a type shows besides its resting look, each drawn in a
    // cell of its own beside it: a selected row or section, an active chip
    // or tag, a match, a count, the current page, day, tab or step, a field
    // in error, a pop-up list open on its highlighted entry.
    // [state, properties, what to do once it is shown (optional)]. A type
    // with an error text also shows it in error (see sweepPages).
    function stateCases() {
        const today = new Date()
        const day = (offset) => new Date(today.getFullYear(), today.getMonth(), Math.min(28, today.getDate()) + offset)
        const typeIn = (name, text) => (item) => {
            const field = findChild(item, name)
            verify(field !== null, name + " of " + item)
            field.forceActiveFocus()
            field.text = text
        }
        // The pointer over the text shown as `label` (in the cell, or in a
        // pop-up hanging in the window's overlay).
        const hoverOver = (label) => () => {
            // A Text, or a row that draws its cells' texts itself.
            const find = (item) => {
                if (!item.visible)
                    return null
                if (typeof item.text === "string" && item.text === label && item.contentWidth !== undefined)
                    return { item: item, x: item.width / 2 }
                if (item.texts !== undefined && item.lefts !== undefined && item.widths !== undefined) {
                    const i = item.texts.indexOf(label)
                    if (i >= 0)
                        return { item: item, x: item.lefts[i] + item.widths[i] / 2 }
                }
                for (let i = 0; i < item.children.length; ++i) {
                    const hit = find(item.children[i])
                    if (hit !== null)
                        return hit
                }
                return null
            }
            tryVerify(() => find(testCase.Window.contentItem) !== null, 5000, "\"" + label + "\" is shown")
            const target = find(testCase.Window.contentItem)
            mouseMove(target.item, target.x, target.item.height / 2)
        }
        const schemes = (enumOf, names, props) => names.map(n => [n.toLowerCase(), Object.assign({ colorScheme: enumOf[n] }, props)])
        const chip = Chip.Color
        const badge = Badge.Color
        return {
            Chip: [["selected", { selected: true, text: "Active" }], ["hovered", { text: "Tag" }, hoverOver("Tag")],
                   ["selected primary", { selected: true, text: "Active", colorScheme: chip.Primary }]]
                .concat(schemes(chip, ["Primary", "Success", "Warning", "Error", "Info"], { text: "Tag" }))
                .concat(schemes(chip, ["Success", "Warning", "Error", "Info"], { text: "Tag", selected: true })
                        .map(s => [s[0] + " selected", s[1]])),
            Badge: [["count", { text: "12", pill: true }]]
                .concat(schemes(badge, ["Primary", "Success", "Warning", "Error", "Info"], { text: "3", pill: true })),
            Button: [["hovered", {}, hoverOver("Sample text")], ["danger hovered", { variant: Button.Variant.Danger }, hoverOver("Sample text")], ["outlined", { variant: Button.Variant.Outlined }], ["ghost", { variant: Button.Variant.Ghost }],
                     ["danger", { variant: Button.Variant.Danger }]],
            Alert: [["success", { type: Alert.Type.Success }], ["warning", { type: Alert.Type.Warning }],
                    ["error", { type: Alert.Type.Error }]],
            Banner: [["success", { type: Banner.Type.Success }], ["warning", { type: Banner.Type.Warning }],
                     ["error", { type: Banner.Type.Error }], ["announcement", { type: Banner.Type.Announcement }]],
            Callout: [["tip", { type: Callout.Type.Tip }], ["warning", { type: Callout.Type.Warning }],
                      ["danger", { type: Callout.Type.Danger }]],
            Notification: [["success", { type: Notification.Type.Success }], ["warning", { type: Notification.Type.Warning }],
                           ["error", { type: Notification.Type.Error }]],
            Tabs: [["second", { currentIndex: 1 }], ["hovered", {}, hoverOver("Two")], ["pill", { variant: "pill", currentIndex: 1 }],
                   ["card", { variant: "card", currentIndex: 1 }]],
            TabBar: [["selected", { model: ["One", "Two", "Three"], currentIndex: 1 }]],
            SegmentedControl: [["second", { currentIndex: 1 }]],
            Pagination: [["last", { totalPages: 5, currentPage: 5 }]],
            Tree: [["selected", { currentIndex: 1 }, (item) => item.expandAll()],
                   ["hovered", { currentIndex: 1 }, (item) => { item.expandAll(); hoverOver("users")() }]],
            DataGrid: [["selected", { selectedRow: 1 }], ["hovered", { selectedRow: 1 }, hoverOver("alpha")]],
            Table: [["cursor", { _cursor: 1 }]],
            Sidebar: [["hovered", { title: "Vorla", model: [{ label: "Queries" }, { label: "History" }], currentIndex: 0 },
                        hoverOver("History")],
                      ["selected", { title: "Vorla", model: [{ label: "Queries" }, { label: "History" }, { label: "Schema" }],
                                     currentIndex: 1 }]],
            NavigationRail: [["active with counts", { navItems: [{ label: "Home", badge: 3 }, { label: "Runs", badge: 12 },
                                                                   { label: "Jobs" }], activeIndex: 1 }]],
            TableOfContents: [["active", { tocItems: [{ id: "a", level: 1, title: "Intro" }, { id: "b", level: 2, title: "Setup" },
                                                      { id: "c", level: 2, title: "Usage" }], activeId: "b" }]],
            PreferencesLayout: [["current", { prefSections: [{ id: "general", label: "General" }, { id: "editor", label: "Editor" }],
                                              currentSection: "editor" }]],
            Stepper: [["current", { steps: ["Source", "Columns", "Finish"], currentStep: 1 }]],
            StepWizard: [["last", { currentStep: 2 }]],
            FileTree: [["selected", { treeFiles: [{ name: "src", isDir: true, _expanded: true, children: [{ name: "main.sql" },
                                                                                                             { name: "seed.sql" }] }],
                                      selectedPath: "src/main.sql" }]],
            IrcNickList: [["selected", { channelName: "#vorla", nicks: [{ nick: "alice", mode: "@" }, { nick: "bob" }],
                                         selfNick: "bob", selectedNick: "alice" }]],
            IrcTextView: [["highlight", { width: 280, height: 120, selfNick: "me", highlightWords: ["pizza"],
                                          lines: [{ nick: "ann", text: "pizza at noon?" }, { nick: "me", text: "yes" },
                                                  { nick: "bo", text: "me too, me" }] }]],
            LayerPanel: [["active", { layers: [{ id: "a", name: "Background" }, { id: "g", name: "Labels" }], activeLayerId: "g" }]],
            TabDock: [["active", { tabItems: [{ label: "One" }, { label: "Two", closable: true }, { label: "Three" }], activeTab: 1 }]],
            MenuBar: [["open", { menus: [{ label: "File", items: [{ label: "Open", shortcut: "Ctrl+O" }, { label: "Quit" }] },
                                         { label: "Edit", items: [{ label: "Undo" }] }] },
                       (item) => { item.activeMenu = 0; item._highlight = 1 }]],
            Ribbon: [["second tab", { width: 280, activeRibbonTab: 1, ribbonTabs: [
                { label: "Home", groups: [{ label: "Clipboard", actions: [{ label: "Paste" }] }] },
                { label: "Insert", groups: [{ label: "Tables", actions: [{ label: "Table" }] }] }] }]],
            ColorTokenPicker: [["selected", { columns: 2, selectedToken: "red",
                                              tokens: [{ name: "red", color: "#ff0000" }, { name: "blue", color: "#0000ff" }] }]],
            HexViewer: [["selected", { hexBytes: [0x56, 0x6f, 0x72, 0x6c, 0x61], selectedOffset: 2 }]],
            SpreadsheetGrid: [["active", { rowCount: 4, colCount: 3, cellValues: { "0,0": "12", "1,1": "x" }, activeRow: 1, activeCol: 1 }]],
            SchemaBrowser: [["active", { activeSchema: "public", activeTable: "orders" }]],
            ReactionBar: [["mine", { reactionItems: [{ emoji: "\u{1F44D}", count: 2, active: true }, { emoji: "\u{1F389}", count: 1 }] }]],
            RegexTester: [["matches", { pattern: "o+", testString: "foo boo bar" }]],
            SearchResultItem: [["badge", { title: "orders", excerpt: "select * from orders", badge: "Table" }]],
            PricingCard: [["highlighted", { tier: "Team", price: "$12", features: ["Sharing"], highlighted: true, badge: "Popular" }]],
            ThreadedMessage: [["hovered", { author: "Ann Lee", initials: "AL", body: "Looks good", time: "09:12", hovered: true }]],
            SyncStatus: [["syncing", { syncState: "syncing" }], ["modified", { syncState: "modified" }],
                         ["error", { syncState: "error", errorMessage: "Disk full" }]],
            ConnectionStatus: [["reconnecting", { netStatus: "reconnecting" }], ["offline", { netStatus: "offline" }]],
            PulseIndicator: [["away", { status: "away" }], ["recording", { status: "recording" }]],
            FormField: [["error", { errorMsg: "Required field" }]],
            Checkbox: [["checked", { checked: true }]],
            Toggle: [["checked", { checked: true }]],
            Radio: [["checked", { checked: true }]],
            Accordion: [["expanded", { title: "Details", expanded: true }]],
            TransferList: [["checked", { available: ["id", "name"], selected: ["email"], _availChecked: [0] }]],
            DatePicker: [["selected", { selectedDate: day(0) },
                          (item) => { item._openFromKeys(); tryVerify(() => item._popup.opened, 5000, "the calendar is open") }]],
            DateRangePicker: [["range", { startDate: day(-2), endDate: day(3) }]],
            CommandPalette: [["match", {}, typeIn("_search", "run")]],
            AutoComplete: [["match", { model: ["orders", "order_items", "users"] }, (item) => {
                typeIn("_input", "ord")(item)
                tryVerify(() => findChild(item, "_popup").visible, 5000, "the suggestions are open")
            }]],
            ComboBox: [["open", { model: ["Green", "Blue", "Red"], currentIndex: 1 },
                        (item) => { item._open(); tryVerify(() => item._isOpen, 5000, "the list is open") }]],
            MultiSelect: [["selected open", { model: ["Green", "Blue", "Red"], selectedIndices: [0, 2] },
                           (item) => { findChild(item, "_popup").open(); tryVerify(() => item._isOpen, 5000, "the list is open") }]],
            Dropdown: [["second", { currentIndex: 1 }]],
            Menu: [["highlighted", {}, (item) => { item._highlight = 1 }], ["hovered", {}, hoverOver("Delete")]],
        }
    }

    function moduleTypes() {
        const xhr = new XMLHttpRequest()
        xhr.open("GET", "qrc:/qt/qml/Kavrin/qmldir", false)
        xhr.send()
        const out = []
        for (const line of xhr.responseText.split("\n")) {
            const m = /^([A-Z]\w*) \S+ \S+\.qml$/.exec(line.trim())
            if (m)
                out.push(m[1])
        }
        return out
    }

    readonly property int cellWidth: 288
    readonly property int cellHeight: 266
    readonly property int perPage: Math.floor(width / cellWidth) * Math.floor(height / cellHeight)

    Component {
        id: sweepPage
        Rectangle {
            property alias flow: _flow
            // The window's page, or a card's surface on it.
            property bool onBackground: false
            color: onBackground ? Theme.background : Theme.surface
            width: testCase.width
            height: testCase.height
            Flow { id: _flow; anchors.fill: parent }
        }
    }

    Component {
        id: sweepCell
        Item {
            property string typeName
            property string stateName
            width: testCase.cellWidth
            height: testCase.cellHeight
            clip: true
        }
    }

    // The pages: the types in the module's order, each followed by its
    // states, so many to a page; each overlay, and each state that opens
    // something, on a page of its own. An entry is { type, state, props,
    // act }.
    function sweepPages() {
        const types = moduleTypes()
        const cases = stateCases()
        const pages = []
        let plain = []
        const add = (entry, alone) => {
            if (alone) {
                pages.push([entry])
                return
            }
            plain.push(entry)
            if (plain.length === perPage) {
                pages.push(plain)
                plain = []
            }
        }
        for (const t of types) {
            const alone = overlays[t] !== undefined
            add({ type: t, state: "", props: {}, act: null, closed: false }, alone)
            const listed = cases[t] || []
            const withError = errorTexts.indexOf(t) >= 0 ? listed.concat([["error", { errorText: "Required field" }]]) : listed
            // (An overlay's error lies under its field, which its own
            // open list covers: it is drawn closed.)
            for (const c of withError)
                add({ type: t, state: c[0], props: c[1], act: c[2] || null, closed: alone && c[0] === "error" },
                    alone || c[2] !== undefined)
        }
        if (plain.length > 0)
            pages.push(plain)
        return pages
    }

    // The types with an error text of their own (a field, a picker), read
    // once from the module: each is drawn in error as well.
    property var errorTexts: []

    function _errorTexts() {
        const out = []
        for (const t of moduleTypes()) {
            const item = Qt.createQmlObject("import QtQuick; import Kavrin; " + t + " {}", testCase, t)
            if (typeof item.errorText === "string")
                out.push(t)
            item.destroy()
        }
        return out
    }

    function initTestCase() {
        errorTexts = _errorTexts()
        verify(errorTexts.indexOf("Input") >= 0, "the fields with an error text: " + errorTexts)
    }

    function test_everyType_data() {
        const types = moduleTypes()
        verify(types.length > 200, "the module definition lists the types: " + types.length)
        // (One theme when the run names one: see the folder's extra.cmake.)
        const themes = Bundled.themes
        verify(themes.length >= 1, "the bundled themes: " + themes.length)
        const rows = []
        const pages = sweepPages()
        // Each mode on the surface, and the two fixed modes on the window's
        // page colour as well.
        // (One of them when the run names one; an unset name reaches QML
        // as undefined.)
        const only = Bundled.look || ""
        const looks = [["light", false], ["dark", false], ["switched", false], ["light", true], ["dark", true]]
            .filter(l => only === "" || only === l[0] + (l[1] ? " page" : ""))
        verify(looks.length > 0, "the look named: " + only)
        const named = (e) => e.type + (e.state !== "" ? " (" + e.state + ")" : "")
        for (const theme of themes)
            for (const look of looks)
                for (let p = 0; p < pages.length; ++p)
                    rows.push({ tag: theme.name + " " + look[0] + (look[1] ? " on the page " : " ") + named(pages[p][0])
                                     + (pages[p].length > 1 ? " to " + named(pages[p][pages[p].length - 1]) : ""),
                                theme: theme, mode: look[0], onBackground: look[1], entries: pages[p] })
        return rows
    }

    // A type with its typical properties, then those of its state.
    function make(entry, parentItem) {
        const type = entry.type
        const item = Qt.createQmlObject("import QtQuick; import Kavrin; " + type + " {}", parentItem, type)
        const props = Object.assign({}, (overlays[type] || {}).props || {}, typicalProps(type), entry.props)
        for (const k in props)
            item[k] = props[k]
        for (const k in samples)
            if (!(k in props) && typeof item[k] === "string" && item[k] === "")
                item[k] = samples[k]
        if (item.width <= 0 || item.width > cellWidth - 8)
            item.width = Math.min(item.implicitWidth > 0 ? item.implicitWidth : cellWidth - 8, cellWidth - 8)
        if (item.height <= 0 || item.height > cellHeight - 8)
            item.height = Math.min(item.implicitHeight > 0 ? item.implicitHeight : cellHeight - 8, cellHeight - 8)
        item.x = 4
        item.y = 4
        return item
    }

    function test_everyType(data) {
        // The pointer where a row before left it would hover what lies
        // there now: it waits in the page's far corner, clear of the cells.
        mouseMove(testCase, width - 1, height - 1)
        Theme.reset()
        Theme.load(data.theme)
        Theme.dark = data.mode === "dark"
        const host = createTemporaryObject(sweepPage, testCase, { onBackground: data.onBackground })
        verify(host)
        const cells = []
        const alone = data.entries.length === 1
        for (const entry of data.entries) {
            const cell = sweepCell.createObject(host.flow, { typeName: entry.type, stateName: entry.state })
            make(entry, cell)
            cells.push(cell)
            if (alone) {
                cell.width = host.width
                cell.height = host.height
            }
        }
        waitForRendering(host)
        for (let i = 0; i < data.entries.length; ++i) {
            const entry = data.entries[i]
            if (overlays[entry.type] !== undefined && !entry.closed)
                overlays[entry.type].open(cells[i].children[0])
        }
        waitForRendering(host)
        for (let i = 0; i < data.entries.length; ++i)
            if (data.entries[i].act !== null)
                data.entries[i].act(cells[i].children[0])
        waitForRendering(host)
        if (data.mode === "switched") {
            CanvasShots.nextFrame(testCase, host)
            Theme.dark = true
        }
        // Pop-ups hang in the window's overlay, beside the page.
        const windowRoot = testCase.Window.contentItem
        const found = TextInk.textsAndBackdrop(testCase, host, windowRoot, windowRoot)
        const cellOf = (t) => {
            for (let p = t.item || t.canvas; p; p = p.parent)
                if (p.typeName !== undefined && p.typeName !== "")
                    return { type: p.typeName, state: p.stateName }
            return alone ? data.entries[0] : { type: "?", state: "" }
        }
        const failing = []
        for (const t of found.texts) {
            const one = { texts: [t], image: found.image, shown: found.shown }
            const c = cellOf(t)
            for (const f of failingOf(c.type, TextInk.shortfallsOf(testCase, host, one)))
                failing.push(c.type + (c.state !== "" ? " (" + c.state + ")" : "") + ": " + f)
        }
        verify(failing.length === 0, failing.join("\n"))
    }
}
