import QtQuick
import QtTest
import Kavrin
import Vorla

// The filter bar over real results: when it shows, what it sends, how the
// field and the model's filter stay equal across tabs and runs, and what
// passes on PostgreSQL's typed values.
ResultsCase {
    id: tc
    name: "FilterBar"
    _nextTab: 7000

    readonly property string many: "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 500)"
                                   + " SELECT x, 'r' || x AS label FROM c"

    function typeText(s) {
        for (let i = 0; i < s.length; ++i)
            keyClick(s.charAt(i))
    }

    function test_shown_only_over_rows() {
        const t = make({ model: null, hasRun: false })
        const bar = find(t, "_filterBar")
        verify(!bar.visible, "no model")
        t.model = runOk(openLite(), "SELECT 1 AS x WHERE 0")
        verify(!bar.visible, "no rows")
        t.model = runOk(openLite(), "CREATE TEMP TABLE IF NOT EXISTS fb_none(a)")
        verify(!bar.visible, "no result columns")
        t.model = runOk(openLite(), many)
        verify(bar.visible)
        compare(bar.height, 36)
        compare(bar.color, Theme.panel)
        compare(bar.z, 2)
        const grid = find(t, "resultsGrid")
        compare(grid.y, 36 + 1)
        t.errorMessage = "failed"
        verify(!bar.visible, "error state")
        t.errorMessage = ""
        // Filtered to nothing: the bar stays with its way back.
        t.model.setFilterText("no such text")
        verify(bar.visible)
        verify(find(t, "_clearButton").visible)
    }

    function test_typing_sends_each_text() {
        const m = runOk(openLite(), many)
        const t = make({ model: m, hasRun: true })
        const field = find(t, "_filterInput")
        const resets = spy(m, "modelReset")
        verify(find(t, "_filterPlaceholder").visible)
        compare(find(t, "_filterPlaceholder").text, "Filter rows…")
        compare(find(t, "_filterIcon").color, Theme.textDisabled)
        verify(!find(t, "_filterCount").visible)
        mouseClick(field)
        verify(field.activeFocus)
        verify(!find(t, "_filterPlaceholder").visible)
        compare(find(t, "_filterIcon").color, Theme.primary)
        typeText("r4")
        compare(m.filterText, "r4")
        compare(resets.count, 2, "one reset per change")
        compare(m.count, 1 + 10 + 100)
        verify(find(t, "_filterCount").visible)
        compare(find(t, "_filterCountText").text, "111 / 500")
        // The same text again: no reset.
        field.text = "r4"
        compare(resets.count, 2)
        // Return does nothing.
        keyClick(Qt.Key_Return)
        compare(m.filterText, "r4")
        verify(field.activeFocus)
        typeText("9")
        compare(find(t, "_filterCountText").text, "11 / 500")
        typeText("x")
        compare(find(t, "_filterCountText").text, "0 / 500")
        compare(find(t, "emptyTitle").text, "No rows match the filter")
    }

    function test_escape_and_clear() {
        const m = runOk(openLite(), many)
        const t = make({ model: m, hasRun: true })
        const field = find(t, "_filterInput")
        mouseClick(field)
        typeText("r1")
        // The clear button empties and leaves the focus where it was.
        mouseClick(find(t, "_clearButton"))
        compare(field.text, "")
        compare(m.filterText, "")
        compare(m.count, 500)
        verify(field.activeFocus)
        verify(!find(t, "_filterPlaceholder").visible)
        compare(find(t, "_filterIcon").color, Theme.primary)
        // Escape empties and lets go of the focus.
        typeText("r2")
        keyClick(Qt.Key_Escape)
        compare(field.text, "")
        compare(m.count, 500)
        verify(!field.activeFocus)
        verify(find(t, "_filterPlaceholder").visible)
        // Escape in an empty field calls nothing.
        const resets = spy(m, "modelReset")
        mouseClick(field)
        keyClick(Qt.Key_Escape)
        compare(resets.count, 0)
        verify(!field.activeFocus)
    }

    function test_hovered_clear_button() {
        const t = make({ model: runOk(openLite(), many), hasRun: true })
        find(t, "_filterInput").text = "r"
        const button = find(t, "_clearButton")
        compare(button.width, 16)
        compare(button.radius, 8)
        mouseMove(button, 8, 8)
        tryCompare(button, "color", Theme.border)
        mouseMove(t, 5, t.height - 5)
        tryVerify(() => button.color.a === 0)
    }

    function test_field_follows_the_model() {
        const conn = openLite()
        const a = runOk(conn, many)
        const tabA = _nextTab
        const b = runOk(conn, "SELECT 'one' AS w UNION ALL SELECT 'two'")
        const t = make({ model: a, hasRun: true })
        const field = find(t, "_filterInput")
        field.text = "r12"
        compare(a.count, 11)
        // Tab B shown, then A again: every row of A, an empty field.
        t.model = b
        compare(field.text, "")
        compare(b.count, 2)
        compare(a.filterText, "r12", "A keeps its filter while not shown")
        t.model = a
        compare(field.text, "")
        compare(a.filterText, "")
        compare(a.count, 500)

        // A new result of the tab empties the field.
        field.text = "r3"
        compare(a.count, 111)
        QueryExecutor.execute(tabA, conn, many)
        tryVerify(() => !QueryExecutor.running && a.count === 500)
        compare(field.text, "")
        verify(!find(t, "_filterCount").visible)
        // A filter set on the model shows in the field.
        a.setFilterText("r7")
        compare(field.text, "r7")
    }

    // What passes, as one table over PostgreSQL's own typed values.
    function test_matching_on_postgres_data() {
        return [
            { tag: "case ignored", filter: "abc", keeps: ["ABC", "xAbCx"] },
            { tag: "date", filter: "03-05", keeps: ["d"] },
            { tag: "time of a 0 ms date-time", filter: "10:00:00", keeps: ["ts0"] },
            { tag: "no zero milliseconds", filter: "10:00:00.000", keeps: [] },
            { tag: "milliseconds", filter: ".250", keeps: ["ts250"] },
            { tag: "null is no text", filter: "null", keeps: ["nullable"] },
            { tag: "leading space counts", filter: " 5", keeps: ["sp 5"] }
        ]
    }
    function test_matching_on_postgres(data) {
        requireService("pg")
        const m = runOk(openServer("pg"), "SELECT * FROM (VALUES"
                        + " ('ABC', NULL::date, NULL::timestamp, NULL::int),"
                        + " ('xAbCx', NULL, NULL, NULL),"
                        + " ('d', DATE '2024-03-05', NULL, NULL),"
                        + " ('ts0', NULL, TIMESTAMP '2024-01-01 10:00:00', NULL),"
                        + " ('ts250', NULL, TIMESTAMP '2024-01-01 11:00:00.250', NULL),"
                        + " ('nullable', NULL, NULL, NULL),"
                        + " ('five', NULL, NULL, 5),"
                        + " ('sp 5', NULL, NULL, NULL)) AS v(tag, d, ts, n)")
        const t = make({ model: m, hasRun: true })
        find(t, "_filterInput").text = data.filter
        compare(m.filterText, data.filter)
        const kept = []
        for (let r = 0; r < m.count; ++r)
            kept.push(m.cellValue(r, 0))
        compare(kept, data.keeps)
        compare(find(t, "_filterCountText").text, data.keeps.length + " / 8")
    }
}
