import QtQuick
import QtTest
import Kavrin
import Vorla
import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat
// The panes' test case, shared with their own runner.
import "../panes"

// Exact numbers stay exact in every pane of the real screen: the status
// bar's figures of a clicked column, the pivot's sums, minima and maxima and
// the profile's minima and maxima of numeric(30,6), numeric(38,20) and
// bigint columns at their extremes are the digits PostgreSQL's and MariaDB's
// own sum(), min() and max() give; means agree with avg() where both are
// rounded to the same places, and a figure rounded for the bar says so.
PanesCase {
    id: tc
    name: "ExactPanes"

    readonly property var columns: ["a", "b", "c"]
    readonly property var values: ({
        a: ["123456789012345678.123456", "-0.000001", "99999999999999.999999", "6172839450617061.979000",
            "0.000001"],
        b: ["999999999999999999.99999999999999999999", "123456789012345678.12345678901234567890",
            "-999999999999999999.99999999999999999999", "0.00000000000000000001", "-0.00000000000000000003"],
        c: ["9223372036854775807", "-9223372036854775808", "9007199254741993", "9223372036854775807",
            "9007199254741992"]
    })

    function fixture(svc) {
        const my = svc === "mariadb"
        let sql = "DROP TABLE IF EXISTS exact_figures; CREATE TABLE exact_figures (k VARCHAR(10), a "
            + (my ? "DECIMAL(30,6)" : "numeric(30,6)") + ", b " + (my ? "DECIMAL(38,20)" : "numeric(38,20)")
            + ", c BIGINT); INSERT INTO exact_figures VALUES "
        const rows = []
        for (let i = 0; i < values.a.length; ++i)
            rows.push("('k', " + values.a[i] + ", " + values.b[i] + ", " + values.c[i] + ")")
        return sql + rows.join(", ")
    }
    // Two means alike to three places, or to as many as the server's has:
    // PostgreSQL keeps about sixteen digits in all, none after the point of
    // a mean of bigints past 10^18.
    function sameMean(ours, theirs) {
        const places = Math.min(3, (String(theirs).split(".")[1] || "").length)
        return NumberFormat.roundedDecimal(ours, places) === NumberFormat.roundedDecimal(theirs, places)
    }
    function grouped(text) {
        return NumberFormat.groupedDecimal(text, ",")
    }
    // A cell's text of a model as the grid shows it.
    function cell(m, r, c) {
        return String(m.data(m.index(r, c), Qt.DisplayRole))
    }
    function clickCell(ws, row, col) {
        const results = find(ws, "resultsTable")
        const grid = find(results, "resultsGrid")
        const w = Math.max(80, grid.width / results.model.columnNames.length)
        mouseClick(results, 1 + col * w + w / 2, grid.y + 38 + row * 36 + 18)
    }
    // The grand total cell of the pivot grid, as shown.
    function grandTotal(view) {
        const g = find(view, "pivotGrid")
        g.forceLayout()
        for (let r = g.topRow; r >= 0 && r <= g.bottomRow; ++r)
            for (let c = g.leftColumn; c >= 0 && c <= g.rightColumn; ++c) {
                const item = g.itemAtCell(Qt.point(c, r))
                if (item && item.objectName === "pivotGrandTotal")
                    return item.text
            }
        return null
    }

    // Every pivot cell in sight draws its text within its own edges; a cut
    // one holds the whole text in its hover hint.
    function pivotFits(view, what) {
        const g = find(view, "pivotGrid")
        g.forceLayout()
        let cut = 0
        for (let r = g.topRow; r >= 0 && r <= g.bottomRow; ++r)
            for (let c = g.leftColumn; c >= 0 && c <= g.rightColumn; ++c) {
                const item = g.itemAtCell(Qt.point(c, r))
                if (!item)
                    continue
                const label = find(item, "_label")
                verify(label.contentWidth <= label.width + 0.5,
                       what + ": " + item.text + " drawn " + label.contentWidth + " wide in " + label.width)
                if (label.truncated) {
                    ++cut
                    const hint = find(item, "_wholeHint")
                    tryVerify(() => hint.item !== null)
                    compare(hint.item.text, item.text, what)
                }
            }
        return cut
    }

    function test_figures_data() {
        return [{ tag: "pg", svc: "pg" }, { tag: "mariadb", svc: "mariadb" }]
    }
    function test_figures(data) {
        if (!requireService(data.svc))
            return
        const conn = openServer(data.svc)
        const ws = screen([conn])
        run(ws, conn, fixture(data.svc))
        // The servers' own figures, from a tab of their own.
        newTab(ws, conn)
        const parts = []
        for (const col of columns)
            parts.push("sum(" + col + "), min(" + col + "), max(" + col + "), avg(" + col + ")")
        const truth = run(ws, conn, "SELECT " + parts.join(", ") + " FROM exact_figures")
        const server = {}
        for (let i = 0; i < columns.length; ++i)
            server[columns[i]] = { sum: cell(truth, 0, 4 * i), min: cell(truth, 0, 4 * i + 1),
                                   max: cell(truth, 0, 4 * i + 2), avg: cell(truth, 0, 4 * i + 3) }
        compare(server.a.min, "-0.000001")
        compare(server.c.max, "9223372036854775807")

        newTab(ws, conn)
        const m = run(ws, conn, "SELECT k, a, b, c FROM exact_figures")
        compare(m.count, values.a.length)
        const results = find(ws, "resultsTable")
        // Clicked as the user sees it: once the grid is drawn over the rows.
        waitForRendering(results)
        for (let i = 0; i < columns.length; ++i) {
            const col = columns[i]
            const s = server[col]
            // The status bar: the clicked column's figures, every digit.
            clickCell(ws, 0, i + 1)
            tryVerify(() => results.columnStats !== null && results.columnStats.column === col)
            const stats = results.columnStats
            compare([stats.sum, stats.min, stats.max], [s.sum, s.min, s.max], col)
            verify(sameMean(stats.avg, s.avg), col + " avg " + stats.avg + " for " + s.avg)
            const avgShown = NumberFormat.roundedDecimal(stats.avg, 3)
            compare(ws.statusBar.statsText(results.columnStats),
                    "\u03a3 " + grouped(s.sum) + "  \u00b7  avg "
                    + (avgShown === NumberFormat.roundedDecimal(stats.avg, 100) ? "" : "\u2248 ") + grouped(avgShown)
                    + "  \u00b7  min " + grouped(s.min) + "  \u00b7  max " + grouped(s.max) + "  \u00b7  n 5", col)
            // The figures never run under the bar's right group.
            const centre = find(ws.statusBar, "_center")
            tryVerify(() => centre.x + centre.width <= find(ws.statusBar, "_right").x, 2000, col)
        }

        // The pivot: one key, so that its grand total is the column's figure.
        const view = pane(ws, 5, "pivotView")
        find(view, "_rowDrop").currentIndex = 0
        find(view, "_colDrop").currentIndex = 0
        const seg = find(view, "_aggSeg")
        for (let i = 0; i < columns.length; ++i) {
            find(view, "_valDrop").currentIndex = i + 1
            for (const [index, agg] of [[1, "sum"], [3, "min"], [4, "max"], [2, "avg"]]) {
                seg.currentIndex = index
                seg.selectionChanged(index)
                compare(view._agg, agg)
                const s = server[columns[i]]
                if (agg === "avg")
                    tryVerify(() => grandTotal(view) !== null && sameMean(grandTotal(view), s.avg),
                              5000, columns[i] + " avg: " + grandTotal(view) + " for " + s.avg)
                else
                    tryVerify(() => grandTotal(view) === s[agg], 5000,
                              columns[i] + " " + agg + ": " + grandTotal(view) + " for " + s[agg])
                pivotFits(view, columns[i] + " " + agg)
            }
        }

        // The profile cards: min and max of each column as the server has them.
        const profile = pane(ws, 3, "profilePanel")
        tryVerify(() => findAll(profile, "profileCard").length === 4)
        const cards = findAll(profile, "profileCard")
        for (let i = 0; i < columns.length; ++i) {
            const s = server[columns[i]]
            const shown = findAll(cards[i + 1], "profileStat").map(x => x.label + "=" + x.value)
            verify(shown.indexOf("min=" + grouped(s.min)) >= 0, shown.join(" | ") + " for " + s.min)
            verify(shown.indexOf("max=" + grouped(s.max)) >= 0, shown.join(" | ") + " for " + s.max)
            // Within the card, however many digits.
            for (const value of findAll(cards[i + 1], "profileStatValue")) {
                const p = value.mapToItem(cards[i + 1], 0, 0)
                verify(p.x + value.contentWidth <= cards[i + 1].width, value.text)
            }
        }
    }

    // A double too large to write in full takes the exponent form in the
    // bar; an exact mean rounded for the bar is marked as rounded.
    function test_bar_forms() {
        const c = openLite()
        const ws = screen([c])
        const m = run(ws, c, "SELECT 1e300 AS big UNION ALL SELECT 1.0")
        const results = find(ws, "resultsTable")
        waitForRendering(results)
        clickCell(ws, 0, 0)
        tryVerify(() => results.columnStats !== null && results.columnStats.column === "big")
        compare(ws.statusBar.statsText(results.columnStats),
                "\u03a3 1e+300  \u00b7  avg 5e+299  \u00b7  min 1  \u00b7  max 1e+300  \u00b7  n 2")
        compare(ws._statsText({ count: 3, numeric: true, sum: "1", avg: "0.333333", min: "0", max: "1",
                                nulls: 0, distinct: 2 }),
                "\u03a3 1  \u00b7  avg \u2248 0.333  \u00b7  min 0  \u00b7  max 1  \u00b7  n 3")
        verify(m.count === 2)
    }
}
