import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// The result diff pane in the workspace screen over real runs: baselines the
// screen keeps per tab, whole-row and keyed matching, the notices and the
// listing cap, and snapshots saved to and loaded from the real store.
PanesCase {
    id: tc
    name: "DiffView"

    readonly property string before: "SELECT 7 AS id, 'open' AS status UNION ALL SELECT 8, 'x'"
    readonly property string after: "SELECT 7 AS id, 'closed' AS status UNION ALL SELECT 9, 'y'"

    function initTestCase() {
        openLite()
    }

    function rows(view) {
        const items = findAll(view, "rowItem")
        items.sort((a, b) => a.index - b.index)
        return items.map(r => r.markText + " " + r.rowText)
    }
    function badges(view) {
        return ["diffAdded", "diffRemoved", "diffChanged"].map(n => find(view, n).visible ? find(view, n).text : "")
    }

    function test_baseline_and_states() {
        const ws = screen([lite])
        const view = pane(ws, 7, "diffView")
        const first = find(view, "diffBeforeRun")
        verify(first.visible)
        compare(first.title, "Run a query to diff results")
        compare(first.description, "Result diffing compares a saved baseline against the current result set.")

        run(ws, lite, before)
        verify(!first.visible)
        verify(find(view, "diffNoBaseline").visible)
        compare(find(view, "diffBaseline").text, "Set baseline")
        verify(!find(view, "diffMatchBy").visible)
        verify(!find(view, "diffOnly").visible)

        mouseClick(find(view, "diffBaseline"))
        verify(ws._tabBaselineMap[ws._currentTabId])
        compare(find(view, "diffBaseline").text, "Update baseline")
        compare(find(view, "diffBaselineRows").text, "baseline · 2 rows")
        verify(find(view, "diffNone").visible)
        compare(badges(view), ["", "", ""])
        view._diffOnly = false
        compare(rows(view), ["· 7   |   open", "· 8   |   x"])
        const items = findAll(view, "rowItem").sort((a, b) => a.index - b.index)
        compare(items[0].color, Theme.surface)
        compare(items[1].color, Theme.panel)
        view._diffOnly = true

        // Whole rows, then keyed on the first column.
        run(ws, lite, after)
        compare(badges(view), ["2 added", "2 removed", ""])
        compare(rows(view), ["+ 7   |   closed", "+ 9   |   y", "\u2212 7   |   open", "\u2212 8   |   x"])
        find(view, "diffMatchBy").currentIndex = 1
        compare(view._keyColumn, 0)
        compare(badges(view), ["1 added", "1 removed", "1 changed"])
        compare(rows(view), ["~ [7]  status: open \u2192 closed", "+ 9   |   y", "\u2212 8   |   x"])

        // Other columns: the notice and nothing listed.
        run(ws, lite, "SELECT 1 AS other")
        verify(find(view, "diffColumnsNotice").visible)
        compare(rows(view), [])
        verify(!find(view, "diffNone").visible)
        compare(view._keyColumn, 0)

        // A second tab's baseline; clearing removes only this tab's entry.
        const firstTab = ws._currentTabId
        newTab(ws, lite)
        verify(find(view, "diffBeforeRun").visible)
        run(ws, lite, before)
        verify(find(view, "diffNoBaseline").visible)
        mouseClick(find(view, "diffBaseline"))
        mouseClick(find(view, "diffClear"))
        compare(ws._tabBaselineMap[ws._currentTabId], undefined)
        verify(ws._tabBaselineMap[firstTab])
        ws._switchQueryTab(0)
        compare(find(view, "diffBaselineRows").text, "baseline · 2 rows")
    }

    function test_cap_data() {
        return [
            { tag: "2000", n: 2000, capped: false },
            { tag: "2001", n: 2001, capped: true }
        ]
    }
    function test_cap(data) {
        const ws = screen([lite])
        const view = pane(ws, 7, "diffView")
        run(ws, lite, "SELECT 1 AS i WHERE 0")
        mouseClick(find(view, "diffBaseline"))
        compare(find(view, "diffBaselineRows").text, "baseline · 0 rows")
        run(ws, lite, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + data.n + ")"
            + " SELECT i FROM s", false, 5000)
        compare(view._flat.length, 2000)
        compare(find(view, "diffCapNotice").visible, data.capped)
        compare(find(view, "diffAdded").text, data.n + " added")
    }

    // The whole report's listing, as the pane would show it: "same" rows
    // skipped when diffOnly, at most the cap, capped when one more is left.
    function fullListing(report, diffOnly, cap) {
        const rows = report.rows.filter(r => !diffOnly || r.status !== "same")
        return { rows: rows.slice(0, cap), capped: rows.length > cap }
    }

    // Past the cap, at once and on the pool: what the pane lists equals the
    // listing of the model's whole report, while the report that lands keeps
    // only the rows a listing can reach rather than a map per row.
    function test_many_rows_data() {
        const upTo = n => "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + n + ") "
        return [
            { tag: "same, then added", key: -1, before: upTo(3000) + "SELECT i, 'a' AS v FROM s",
              after: upTo(5500) + "SELECT i, 'a' AS v FROM s" },
            { tag: "keyed, changed after 2,500 same", key: 0, before: upTo(4600) + "SELECT i, 'a' AS v FROM s",
              after: upTo(4600) + "SELECT i, CASE WHEN i > 2500 THEN 'b' ELSE 'a' END AS v FROM s" },
            { tag: "every other row added, then removed", key: -1, before: upTo(6000) + "SELECT i, 'a' AS v FROM s WHERE i % 3 <> 0",
              after: upTo(6000) + "SELECT i, 'a' AS v FROM s WHERE i % 3 <> 1" },
            { tag: "removed after same", key: -1, before: upTo(10) + "SELECT i, 'a' AS v FROM s",
              after: upTo(5) + "SELECT i, 'a' AS v FROM s" }
        ]
    }
    function test_many_rows(data) {
        for (const pooled of [false, true]) {
            const ws = screen([lite])
            const view = pane(ws, 7, "diffView")
            const m = run(ws, lite, data.before, false, 10000)
            mouseClick(find(view, "diffBaseline"))
            view._analysis.inlineRows = pooled ? 0 : 20000
            find(view, "diffMatchBy").currentIndex = data.key + 1
            run(ws, lite, data.after, false, 10000)
            tryVerify(() => !view._analysis.working && view._diff !== null, 20000)
            const full = m.diffAgainst(ws._tabBaselineMap[ws._currentTabId].snapshot, data.key)
            const where = (pooled ? "pooled" : "at once")
            compare(JSON.stringify(view._summary), JSON.stringify(full.summary), where)
            verify(view._diff.rows.length <= 2 * (view._cap + 1), where + ": " + view._diff.rows.length + " rows landed")
            for (const diffOnly of [true, false]) {
                view._diffOnly = diffOnly
                const want = fullListing(full, diffOnly, view._cap)
                const shown = r => view._statusMark(r.status) + " " + view._rowText(r)
                compare(view._capped, want.capped, where + ", diffOnly " + diffOnly)
                compare(view._flat.map(shown), want.rows.map(shown), where + ", diffOnly " + diffOnly)
            }
        }
    }

    // On the pool, filter and diff alike: of two quick keystrokes only the
    // second's report lands, and an edit made while the comparison runs
    // does not reach it (it reads the rows as they were), while the grid
    // has the edit.
    function test_keystrokes_and_edit_on_the_pool() {
        const ws = screen([lite])
        const view = pane(ws, 7, "diffView")
        const m = run(ws, lite, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 3000)"
                      + " SELECT i, 'v' || i AS v FROM s", false, 5000)
        mouseClick(find(view, "diffBaseline"))
        const baseline = ws._tabBaselineMap[ws._currentTabId].snapshot
        const pooledFrom = m.poolFromRows
        view._analysis.inlineRows = 0
        m.poolFromRows = 1
        try {
            tryVerify(() => !view._analysis.working && view._diff !== null, 20000)
            const landed = []
            _reports.landed = landed
            _reports.target = view
            m.setFilterText("1")
            m.setFilterText("12")
            tryVerify(() => !m.viewBusy && !view._analysis.working && view._diff !== null, 20000)
            compare(landed.length, 1)
            const now = m.diffAgainst(baseline, -1).summary
            compare([landed[0].added, landed[0].removed, landed[0].changed], [now.added, now.removed, now.changed])
            compare([landed[0].added, landed[0].removed], [0, 3000 - m.count])
            verify(m.count < 3000 && m.count > 0)

            landed.length = 0
            m.setFilterText("")
            verify(view._analysis.working)
            m.setCellValue(0, 1, "edited")
            tryVerify(() => !view._analysis.working && view._diff !== null, 20000)
            compare(landed.length, 1)
            compare([landed[0].added, landed[0].removed, landed[0].changed], [0, 0, 0])
            compare(m.cellValue(0, 1), "edited")
            compare(m.diffAgainst(baseline, -1).summary.added, 1)
        } finally {
            _reports.target = null
            m.poolFromRows = pooledFrom
            view._analysis.inlineRows = 20000
        }
    }
    // The summaries of the reports that land on the diff pane it watches.
    Connections {
        id: _reports
        property var landed: []
        target: null
        function on_DiffChanged() {
            if (target._diff)
                landed.push(target._diff.summary)
        }
    }

    function test_save_and_load() {
        const ws = screen([lite])
        const view = pane(ws, 7, "diffView")
        const m = run(ws, lite, before)
        mouseClick(find(view, "diffSave"))
        const dialog = find(view, "_saveDialog")
        tryVerify(() => dialog.visible)
        const name = find(view, "_saveName")
        verify(/^result [A-Z][a-z]{2} \d{1,2} \d\d:\d\d$/.test(name.text), name.text)
        compare(find(view, "_saveInfo").text, "2 rows  ·  " + lite)
        name.text = "   "
        verify(!find(view, "_saveConfirm").enabled)
        const label = "before <img src=\"x\"> " + Date.now()
        name.text = label
        // The grid's filter narrows what is stored.
        m.setFilterText("open")
        const saved = ResultSnapshotManager.snapshots.length
        mouseClick(find(view, "_saveConfirm"))
        mouseClick(find(view, "_saveConfirm"))
        compare(ResultSnapshotManager.snapshots.length, saved + 1)
        tryVerify(() => !dialog.visible)
        m.setFilterText("")

        // Load: only this connection's snapshots, as the baseline.
        verify(find(view, "diffLoad").enabled)
        const menu = find(view, "_loadMenu")
        const entry = menu.model.findIndex(e => e.label === label + "  ·  1 rows")
        verify(entry >= 0, JSON.stringify(menu.model))
        for (let i = 0; i < view._savedForConn.length; ++i)
            compare(view._savedForConn[i].connectionName, lite)
        menu.triggered(entry, menu.model[entry])
        compare(find(view, "diffBaselineRows").text, "baseline · 1 rows")
        compare(rows(view), ["+ 8   |   x"])
    }

    // A store that refuses the write: the dialog stays with its name and
    // says so; nothing is listed.
    function test_failed_save() {
        const ws = screen([lite])
        const view = pane(ws, 7, "diffView")
        run(ws, lite, before)
        const saved = ResultSnapshotManager.snapshots.length
        mouseClick(find(view, "diffSave"))
        const dialog = find(view, "_saveDialog")
        const name = find(view, "_saveName")
        name.text = "locked out"
        verify(StoreProbe.holdExclusiveLock(true))
        mouseClick(find(view, "_saveConfirm"))
        verify(StoreProbe.holdExclusiveLock(false))
        verify(dialog.visible)
        compare(name.text, "locked out")
        compare(name.errorText, "Could not save the snapshot.")
        compare(ResultSnapshotManager.snapshots.length, saved)
        // The lock gone, the same dialog stores it.
        mouseClick(find(view, "_saveConfirm"))
        compare(ResultSnapshotManager.snapshots.length, saved + 1)
        tryVerify(() => !dialog.visible)
        // Escape closes the dialog without storing.
        mouseClick(find(view, "diffSave"))
        tryVerify(() => dialog.visible && dialog.opacity === 1)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(ResultSnapshotManager.snapshots.length, saved + 1)
    }

    // The live result against itself, kept in the tab's map or stored and
    // loaded, both ways of matching.
    function test_server_self_diff() {
        if (!requireService("pg"))
            return
        const c = openServer("pg")
        const ws = screen([c])
        const view = pane(ws, 7, "diffView")
        run(ws, c, "SELECT * FROM (VALUES (1, 9007199254740993::bigint, 'Infinity'::float8, 1.50::numeric,"
            + " timestamp '2024-03-05 10:00:00.123456', 'x😀'), (2, NULL, 'NaN'::float8, NULL, NULL, NULL)) t(id, big, f, n, ts, s)")
        mouseClick(find(view, "diffBaseline"))
        for (const key of [0, 1]) {
            find(view, "diffMatchBy").currentIndex = key
            verify(find(view, "diffNone").visible, "key " + key)
            compare(badges(view), ["", "", ""])
        }
        const id = ResultSnapshotManager.capture("self " + Date.now(), c, "q", view.model.snapshot())
        verify(id > 0)
        view.baselineRequested(ResultSnapshotManager.snapshotOf(id))
        for (const key of [0, 1]) {
            find(view, "diffMatchBy").currentIndex = key
            verify(find(view, "diffNone").visible, "stored, key " + key)
        }
        verify(ResultSnapshotManager.remove(id))
    }
}
