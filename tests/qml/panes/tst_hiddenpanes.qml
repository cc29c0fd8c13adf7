import QtQuick
import QtTest
import Kavrin
import Vorla

// Panes out of sight follow nothing while the grid is filtered: each keeps
// what it showed, computes nothing, and catches up with the rows in view as
// soon as it is shown again.
PanesCase {
    id: tc
    name: "HiddenPanes"

    // A distinct k on every row: the chart has one bar per distinct X, so
    // its labels count the rows it read.
    readonly property string thirty: "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 30)"
        + " SELECT x AS id, 'k' || x AS k, x % 5 AS w FROM n"

    function initTestCase() {
        openLite()
    }

    function test_hidden_panes_catch_up_when_shown() {
        const ws = screen([lite])
        const model = run(ws, lite, thirty)
        compare(model.count, 30)
        const chart = pane(ws, 2, "chartView")
        const profile = pane(ws, 3, "profilePanel")
        const pivot = pane(ws, 5, "pivotView")
        const checks = pane(ws, 6, "expectationsView")
        ws.workspaceTabs.setField(ws._currentTabId, "expectations",
                                               [{ column: "id", check: "unique", arg: "" }])
        const diff = pane(ws, 7, "diffView")
        diff.baselineRequested(model.snapshot())
        compare(diff._summary.removed, 0)

        const checked = checks._results
        compare(checked.length, 1)
        compare(chart._xLabels.length, 30)
        compare(profile._profile[0].count, 30)
        compare(pivot._pivot.grandTotal, 30)

        // The grid on screen, a filter typed: nothing out of sight moves.
        ws._resultsPane = 0
        model.setFilterText("1")
        const shown = model.count
        verify(shown > 0 && shown < 30, "the filter keeps some rows: " + shown)
        compare(chart._xLabels.length, 30)
        compare(profile._profile[0].count, 30)
        compare(pivot._pivot.grandTotal, 30)
        verify(checks._results === checked, "the checks ran again while hidden")
        compare(diff._summary.removed, 0)

        // Each pane, once shown, reads the rows in view.
        ws._resultsPane = 2
        compare(chart._xLabels.length, shown)
        ws._resultsPane = 3
        compare(profile._profile[0].count, shown)
        ws._resultsPane = 5
        compare(pivot._pivot.grandTotal, shown)
        ws._resultsPane = 6
        verify(checks._results !== checked, "the checks ran for the rows in view")
        compare(checks._results.length, 1)
        ws._resultsPane = 7
        compare(diff._summary.removed, 30 - shown)

        // Shown, a pane follows each keystroke at once; the others wait.
        model.setFilterText("")
        compare(diff._summary.removed, 0)
        compare(chart._xLabels.length, shown)
    }

    // A new run while a pane is out of sight: shown again, it reads the new
    // columns and rows, not what it held.
    function test_new_result_while_hidden() {
        const ws = screen([lite])
        run(ws, lite, thirty)
        const profile = pane(ws, 3, "profilePanel")
        compare(profile._profile.length, 3)
        ws._resultsPane = 0
        const model = run(ws, lite, "SELECT 1 AS a, 2 AS b UNION ALL SELECT 3, 4")
        compare(model.count, 2)
        ws._resultsPane = 3
        compare(profile._profile.length, 2)
        compare(profile._profile[0].count, 2)
    }
}
