import QtQuick
import QtTest
import Kavrin
import Vorla

// The chart pane in the workspace screen, over real runs: default axes,
// which chart is made, what reaches it, the empty states, filter and tab
// switches, and a painted frame of every chart type.
PanesCase {
    id: tc
    name: "ChartView"

    function initTestCase() {
        const c = openLite()
        const ws = screen([c])
        run(ws, c, "DROP TABLE IF EXISTS sales; CREATE TABLE sales(country TEXT, tier TEXT, n INTEGER);"
            + "INSERT INTO sales VALUES ('fr', 'a', 3), ('de', 'b', 5), ('it', 'a', NULL), ('es', 'c', 7);"
            + "DROP TABLE IF EXISTS odd; CREATE TABLE odd(k TEXT, v);"
            + "INSERT INTO odd VALUES ('null', NULL), ('empty', ''), ('blank', '  '), ('word', 'abc'),"
            + " ('padded', ' 12 '), ('hex', '0x1F'), ('real', 2.5)")
    }

    function chartOf(view) {
        return find(view, "chartPlot").children.length === 1 ? find(view, "chartPlot").children[0] : null
    }

    function test_defaults_data() {
        return [
            { tag: "two texts and a count", sql: "SELECT country, tier, n FROM sales", cols: [0, 2] },
            { tag: "two numbers", sql: "SELECT 1 AS a, 2 AS b", cols: [0, 1] },
            { tag: "three texts", sql: "SELECT 'x' AS a, 'y' AS b, 'z' AS c", cols: [0, 1] },
            { tag: "id, name, amount", sql: "SELECT 1 AS id, 'n' AS name, 2.5 AS amount", cols: [1, 0] },
            { tag: "NULLs among numbers", sql: "SELECT country, n FROM sales", cols: [0, 1] },
            { tag: "an all-NULL column", sql: "SELECT NULL AS a, 'x' AS b, 4 AS c", cols: [0, 2] },
            { tag: "one column", sql: "SELECT 5 AS only", cols: [0, 0] },
            { tag: "no result set", sql: "UPDATE sales SET n = n WHERE 0", cols: [-1, -1] }
        ]
    }
    function test_defaults(data) {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        run(ws, lite, data.sql)
        compare([view._xCol, view._yCol], data.cols)
        compare(find(view, "chartBar_controls").visible, data.cols[0] >= 0)
        if (data.cols[0] >= 0) {
            compare(find(view, "chartX").currentIndex, data.cols[0])
            compare(find(view, "chartY").currentIndex, data.cols[1])
        }
    }

    function test_types_data() {
        return [
            { tag: "bar", type: 0, name: "chartBar" },
            { tag: "line", type: 1, name: "chartArea", fill: 0.0 },
            { tag: "area", type: 2, name: "chartArea", fill: 0.25 },
            { tag: "scatter", type: 3, name: "chartScatter" }
        ]
    }
    function test_types(data) {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        run(ws, lite, "SELECT n, country FROM sales ORDER BY rowid")
        compare([view._xCol, view._yCol], [1, 0])
        const seg = find(view, "chartType")
        seg.currentIndex = data.type
        seg.selectionChanged(data.type)
        const chart = chartOf(view)
        verify(chart, "exactly one chart")
        compare(chart.objectName, data.name)
        if (data.fill !== undefined)
            compare(chart.fillOpacity, data.fill)
        if (data.type === 3) {
            compare(chart.xLabel, "country")
            compare(chart.yLabel, "n")
            // Text X: no point, yet a plot rather than the empty state.
            compare(chart.series[0].points.length, 0)
            verify(!find(view, "chartEmpty").visible)
        } else {
            compare(chart.xLabels, ["fr", "de", "it", "es"])
            compare(chart.series[0].label, "n")
            compare(chart.series[0].values, [3, 5, 0, 7])
        }
        // Each grab renders the window as it is: the chart's canvas paints
        // in a frame of its own, which a loaded machine may make late.
        waitForRendering(chart)
        tryVerify(() => drawsSomething(chart), 5000, "the chart draws")
    }

    // Line and Area share one chart: switching only changes its fill.
    function test_line_area_keep_chart() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        run(ws, lite, "SELECT country, n FROM sales")
        const seg = find(view, "chartType")
        seg.selectionChanged(1)
        const chart = chartOf(view)
        seg.selectionChanged(2)
        verify(chartOf(view) === chart)
        compare(chart.fillOpacity, 0.25)
        seg.selectionChanged(0)
        compare(chartOf(view).objectName, "chartBar")
    }

    function test_values() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        run(ws, lite, "SELECT k, v FROM odd ORDER BY rowid")
        // Y is chosen by hand: the column is not numeric.
        find(view, "chartY").currentIndex = 1
        compare(view._yCol, 1)
        compare(chartOf(view).series[0].values, [0, 0, 0, 0, 12, 31, 2.5])
        compare(chartOf(view).xLabels, ["null", "empty", "blank", "word", "padded", "hex", "real"])
        // Scatter of v against v keeps what reads as a number; NULL is 0.
        find(view, "chartX").currentIndex = 1
        find(view, "chartType").selectionChanged(3)
        const pts = chartOf(view).series[0].points.map(p => p.x)
        compare(pts, [0, 0, 0, 12, 31, 2.5])
    }

    // One bar per distinct X, in the order it first appears, as tall as the
    // sum of its rows' Y (a Y that is no number counting 0, a NULL X as an
    // empty label); Line and Area keep a point per row.
    function test_bars_per_distinct_x() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        run(ws, lite, "WITH t(k, v) AS (VALUES ('b', 1), ('a', 2), (NULL, 4), ('b', 'x'), ('a', 2.5), ('', 8), ('b', 3))"
            + " SELECT k, v FROM t")
        compare([view._xCol, view._yCol], [0, 1])
        compare(chartOf(view).xLabels, ["b", "a", ""])
        compare(chartOf(view).series[0].values, [4, 4.5, 12])
        find(view, "chartType").selectionChanged(1)
        compare(chartOf(view).xLabels, ["b", "a", "", "b", "a", "", "b"])
        compare(chartOf(view).series[0].values, [1, 2, 4, 0, 2.5, 8, 3])
    }

    // Many rows are charted on the thread pool: the bars land once worked
    // out, and of two quick filter keystrokes only the second's series lands.
    function test_many_rows_on_the_pool() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        const m = run(ws, lite, "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000)"
                      + " SELECT 'c' || (x % 4) AS c, x AS v FROM n", false, 100000)
        tryVerify(() => !!chartOf(view) && chartOf(view).xLabels.length === 4, 30000, "the bars land")
        compare(chartOf(view).xLabels, ["c1", "c2", "c3", "c0"])
        compare(chartOf(view).series[0].values, [1249975000, 1250000000, 1250025000, 1250050000])

        // Filtered at once here, so that each keystroke asks the pane for
        // its series.
        const pooledFrom = m.poolFromRows
        m.poolFromRows = 0
        const landed = []
        _landing.landed = landed
        _landing.target = view
        m.setFilterText("c1")
        m.setFilterText("c2")
        compare(m.count, 25000)
        tryVerify(() => landed.length > 0 && !view._working, 30000, "the second series lands")
        compare(landed.length, 1)
        compare(landed[0], ["c2"])
        compare(chartOf(view).series[0].values, [1250000000])

        // As the grid filters many rows, on the pool: the first keystroke's
        // rows never land, so the pane asks once, for the second's.
        m.poolFromRows = pooledFrom
        verify(pooledFrom > 0 && pooledFrom <= 100000)
        landed.length = 0
        m.setFilterText("c1")
        m.setFilterText("c3")
        verify(m.viewBusy)
        compare(m.count, 25000)
        tryVerify(() => !m.viewBusy && landed.length > 0 && !view._working, 30000, "the second filter's series lands")
        compare(m.count, 25000)
        compare(landed.length, 1)
        compare(landed[0], ["c3"])
        compare(chartOf(view).series[0].values, [1250025000])
        _landing.target = null
    }
    // The label lists of the series that land on the chart pane it watches.
    Connections {
        id: _landing
        property var landed: []
        target: null
        function on_DrawnChanged() {
            if (target._drawn)
                landed.push(target._drawn.labels)
        }
    }

    function test_empty_states() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        const empty = find(view, "chartEmpty")
        verify(empty.visible)
        compare(empty.title, "Run a query to chart it")
        compare(empty.description, "Results become a chart here — pick an X and Y column above.")
        compare(empty.icon, Icons.chartBar)
        verify(!find(view, "chartBar_controls").visible)

        run(ws, lite, "SELECT country, n FROM sales WHERE 0")
        verify(empty.visible)
        compare(empty.title, "Nothing to plot")
        compare(empty.description, "This result has no rows. Charts plot the rows currently in view.")
        verify(find(view, "chartBar_controls").visible)
        compare(chartOf(view), null)

        run(ws, lite, "UPDATE sales SET n = n WHERE 0")
        compare(empty.title, "Nothing to plot")
        verify(!find(view, "chartBar_controls").visible)
    }

    function test_filter_and_sort() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        const m = run(ws, lite, "SELECT country, tier, n FROM sales ORDER BY rowid")
        find(view, "chartType").selectionChanged(2)
        find(view, "chartY").currentIndex = 1

        m.setFilterText("zzz")
        verify(find(view, "chartEmpty").visible)
        compare(find(view, "chartEmpty").title, "Nothing to plot")
        verify(find(view, "chartBar_controls").visible)
        compare(chartOf(view), null)
        m.setFilterText("")
        verify(!find(view, "chartEmpty").visible)
        compare(view._type, 2)
        compare([view._xCol, view._yCol], [0, 1])
        compare(chartOf(view).objectName, "chartArea")

        // Two filters with one row each: the chart follows the second.
        m.setFilterText("fr")
        compare(chartOf(view).xLabels, ["fr"])
        m.setFilterText("de")
        compare(m.count, 1)
        compare(chartOf(view).xLabels, ["de"])
        m.setFilterText("")

        // A sort alone re-reads nothing.
        m.sort(0, Qt.AscendingOrder)
        compare(chartOf(view).xLabels, ["fr", "de", "it", "es"])
    }

    // Defaults taken while a filter hides every row stay when it is cleared;
    // a tab switch and every run bring the defaults back.
    function test_resets() {
        const ws = screen([lite])
        const view = pane(ws, 2, "chartView")
        const first = ws._currentTabId
        const m = run(ws, lite, "SELECT country, tier, n FROM sales")
        m.setFilterText("zzz")
        view._resetCols()
        compare([view._xCol, view._yCol], [0, 1])
        m.setFilterText("")
        compare([view._xCol, view._yCol], [0, 1])
        compare(chartOf(view).series[0].label, "tier")

        find(view, "chartType").selectionChanged(3)
        find(view, "chartY").currentIndex = 0
        newTab(ws, lite)
        compare(view._type, 0)
        compare(find(view, "chartType").currentIndex, 0)
        compare([view._xCol, view._yCol], [-1, -1])
        ws._switchQueryTab(0)
        compare(ws._currentTabId, first)
        compare([view._xCol, view._yCol], [0, 2])
        find(view, "chartType").selectionChanged(2)
        find(view, "chartX").currentIndex = 1
        run(ws, lite, "SELECT country, tier, n FROM sales")
        compare(view._type, 0)
        compare([view._xCol, view._yCol], [0, 2])
        compare(chartOf(view).objectName, "chartBar")
    }

    // Dates label as the grid shows them; the infinities and NaN plot as 0
    // and leave the scatter.
    function test_server_values_data() {
        return [
            { tag: "pg", svc: "pg",
              sql: "SELECT d, v FROM (VALUES (date '2024-03-05', 'Infinity'::float8), (date '2024-03-06', 'NaN'::float8),"
                   + " (date '2024-03-07', '-Infinity'::float8), (date '2024-03-08', 4::float8)) t(d, v) ORDER BY d" },
            { tag: "mariadb", svc: "mariadb",
              sql: "SELECT DATE '2024-03-05' AS d, 0 AS v UNION ALL SELECT DATE '2024-03-06', 0"
                   + " UNION ALL SELECT DATE '2024-03-07', 0 UNION ALL SELECT DATE '2024-03-08', 4" }
        ]
    }
    function test_server_values(data) {
        if (!requireService(data.svc))
            return
        const c = openServer(data.svc)
        const ws = screen([c])
        const view = pane(ws, 2, "chartView")
        run(ws, c, data.sql)
        compare([view._xCol, view._yCol], [0, 1])
        compare(chartOf(view).xLabels, ["2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08"])
        compare(chartOf(view).series[0].values, [0, 0, 0, 4])
        find(view, "chartX").currentIndex = 1
        find(view, "chartType").selectionChanged(3)
        const pts = chartOf(view).series[0].points
        compare(pts.length, data.svc === "pg" ? 1 : 4)
    }
}
