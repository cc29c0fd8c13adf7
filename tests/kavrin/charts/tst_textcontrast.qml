import QtQuick
import QtTest
import Kavrin
import "../canvas.js" as CanvasShots
import "../textink.js" as TextInk

// Every label of every chart, and the text components draw on a fill of
// their own (avatars, badges), against what it is really drawn on, in both
// colour modes: axis ticks, value labels, legends, labels inside bars and
// tiles, initials on an avatar's colour. Each chart is drawn on the page (Theme.surface); its texts are
// recorded with their colours, then drawn away, and the picture left beneath
// each text decides: 4.5:1 (3:1 from 18 px) against every fill that covers a
// quarter of its box or more.
TestCase {
    id: testCase
    name: "ChartTextContrast"
    width: 720
    height: 560
    visible: true
    when: windowShown

    Component {
        id: page
        Rectangle { color: Theme.surface; width: testCase.width; height: testCase.height }
    }

    property var _capture: null

    function cleanup() {
        if (_capture)
            TextInk.restore(_capture)
        _capture = null
        Theme.dark = false
    }

    function canvasesIn(item, found) {
        if (item.requestPaint !== undefined && item.getContext !== undefined)
            found.push(item)
        for (let i = 0; i < item.children.length; ++i)
            canvasesIn(item.children[i], found)
        return found
    }

    // The chart's texts ({ text, px, color, box } in the page's frame) and
    // the page's picture with them drawn away.
    function textsAndBackdrop(host, chart) {
        const canvases = canvasesIn(chart, []).filter(c => c.visible && c.width > 0 && c.height > 0)
        const counters = canvases.map(c => CanvasShots.paintCounter(c))
        for (const c of canvases)
            tryVerify(() => c.available, 5000, "canvas available")
        for (const c of canvases)
            c.requestPaint()
        for (let i = 0; i < canvases.length; ++i)
            tryVerify(() => counters[i].count > 0, 5000, "canvas " + i + " painted")
        const items = TextInk.textItems(host)
        let records = []
        if (canvases.length > 0) {
            _capture = TextInk.capture(canvases[0].getContext("2d"))
            const before = counters.map(c => c.count)
            for (const c of canvases)
                c.requestPaint()
            for (let i = 0; i < canvases.length; ++i)
                tryVerify(() => counters[i].count > before[i], 5000, "canvas " + i + " painted again")
            records = _capture.texts.slice()
            TextInk.restore(_capture)
            _capture = null
        }
        for (const t of items)
            t.item.opacity = 0
        CanvasShots.nextFrame(testCase, host)
        const image = grabImage(host)
        const texts = items.concat(records.map(r => TextInk.canvasText(r, host)))
        return { texts: texts, image: image }
    }

    function check(comp, props, dark, wanted) {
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
        const found = textsAndBackdrop(host, chart)
        verify(found.texts.length >= wanted, found.texts.length + " texts found, " + wanted + " at least wanted")
        const failing = found.texts.filter(t => !t.color).map(t => "\"" + t.text + "\" in a fill that is no colour")
        for (const t of found.texts.filter(t => t.color)) {
            const lacking = TextInk.shortfalls(t, found.image)
            if (lacking.length > 0 && !(t.item && hidden(host, t, found.image)))
                failing.push.apply(failing, lacking)
        }
        verify(failing.length === 0, failing.join("\n"))
    }

    // Whether a Text item is covered where it stands (a copy beneath a bar
    // that draws it again on top): shown alone, it changes no pixel.
    function hidden(host, text, backdrop) {
        text.item.opacity = 1
        CanvasShots.nextFrame(testCase, host)
        const alone = grabImage(host)
        text.item.opacity = 0
        return !TextInk.differs(alone, backdrop, text.box)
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
    // fails rather than passes).
    function test_labels_data() {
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
        const cases = [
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
        const rows = []
        for (const c of cases)
            for (const dark of [false, true])
                rows.push({ tag: c[0] + (dark ? " dark" : " light"), comp: c[1], props: c[2], wanted: c[3], dark: dark })
        return rows
    }

    function test_labels(data) {
        check(data.comp, data.props, data.dark, data.wanted)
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
            { tag: "grey on white", ink: "#aaaaaa", fill: "#ffffff", caught: 2 },
            { tag: "white on amber", ink: "#ffffff", fill: "#e6790e", caught: 2 },
            { tag: "translucent black", ink: "#40000000", fill: "#ffffff", caught: 2 },
            { tag: "black on white", ink: "#10131a", fill: "#ffffff", caught: 0 },
        ]
    }

    function test_checkCatches(data) {
        const host = createTemporaryObject(page, testCase, { color: "#ffffff" })
        const item = faint.createObject(host, { ink: data.ink, fill: data.fill })
        verify(item)
        waitForRendering(host)
        const found = textsAndBackdrop(host, item)
        compare(found.texts.map(t => t.text).sort(), ["On the fill", "On the page"])
        let caught = 0
        for (const t of found.texts)
            caught += TextInk.shortfalls(t, found.image).length
        compare(caught, data.caught)
    }
}
