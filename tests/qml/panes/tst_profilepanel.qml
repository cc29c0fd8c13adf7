import QtQuick
import QtTest
import Kavrin
import Vorla

// The column profile pane in the workspace screen over real runs: its
// number forms, the cards' figures, histograms and top values, the empty
// states, and the rows in view after filters and tab switches.
PanesCase {
    id: tc
    name: "ProfilePanel"

    readonly property string tenRows: "WITH v(n, t, z, e) AS (VALUES (1, 'x', NULL, 7), (NULL, 'x', NULL, 7),"
        + " (3, 'x', NULL, 7), (NULL, 'x', NULL, 7), (NULL, 'x', NULL, 7), (NULL, NULL, NULL, 7),"
        + " (NULL, NULL, NULL, 7), (NULL, NULL, NULL, 7), (NULL, '', NULL, 7), (NULL, NULL, NULL, 7))"
        + " SELECT n, t, z, e FROM v"

    function initTestCase() {
        const c = openLite()
        const ws = screen([c])
        run(ws, c, "DROP TABLE IF EXISTS people; CREATE TABLE people(name TEXT, amount REAL);"
            + "INSERT INTO people VALUES ('ann', 1.5), ('bob', 2.25), ('cat', 12000)")
    }

    function cards(view) {
        return findAll(view, "profileCard")
    }
    function stats(card) {
        return findAll(card, "profileStat").map(s => s.label + "=" + s.value)
    }

    function test_format_data() {
        return [
            { tag: "integer", x: 3, text: "3" },
            { tag: "almost an integer", x: 2.0000000004, text: "2" },
            { tag: "rounded to three", x: 1.23456, text: "1.235" },
            { tag: "tiny", x: 0.0004, text: "0" },
            { tag: "half", x: 2.5, text: "2.5" },
            { tag: "grouped", x: 12000, text: "12,000" },
            { tag: "fraction ungrouped", x: 12000.5, text: "12000.5" },
            { tag: "negative", x: -1500, text: "-1,500" },
            { tag: "infinite", x: Infinity, text: "Infinity" },
            // Past the doubles' exact integers the fixed form ran to 301
            // digits out of the card: the exponent form, as the grid writes.
            { tag: "huge double", x: 1e300, text: "1e+300" },
            { tag: "huge negative double", x: -2.5e21, text: "-2.5e+21" },
            { tag: "largest fixed", x: 1e20, text: "100,000,000,000,000,000,000" },
            { tag: "numeric text", x: "7", text: "7" }
        ]
    }
    function test_format(data) {
        const ws = screen([lite])
        const view = pane(ws, 3, "profilePanel")
        compare(view._fmt(data.x), data.text)
    }

    function test_percent_data() {
        return [
            { tag: "1 of 8", part: 1, whole: 8, pct: 13 },
            { tag: "1 of 3", part: 1, whole: 3, pct: 33 },
            { tag: "1 of 500", part: 1, whole: 500, pct: 0 },
            { tag: "nothing", part: 0, whole: 0, pct: 0 }
        ]
    }
    function test_percent(data) {
        const ws = screen([lite])
        compare(pane(ws, 3, "profilePanel")._pct(data.part, data.whole), data.pct)
    }

    function test_cards() {
        const ws = screen([lite])
        const view = pane(ws, 3, "profilePanel")
        run(ws, lite, tenRows)
        const all = cards(view)
        compare(all.length, 4)
        compare(all.map(c => find(c, "profileName").text), ["n", "t", "z", "e"])
        compare(all.map(c => find(c, "profileType").text), ["numeric", "text", "empty", "numeric"])
        compare(find(all[0], "profileType").colorScheme, Badge.Color.Info)
        compare(find(all[1], "profileType").colorScheme, Badge.Color.Default)
        compare(find(all[2], "profileType").colorScheme, Badge.Color.Warning)

        compare(stats(all[0]), ["count=2", "nulls=8 (80%)", "distinct=2", "min=1", "median=2", "mean=2", "max=3"])
        // The histogram takes no NULLs.
        verify(find(all[0], "profileHistogram").visible)
        compare(find(all[0], "profileHistogram").values, [1, 3])
        compare(find(all[0], "profileHistogram").bins, 12)
        verify(!find(all[0], "profileTop").visible)

        compare(stats(all[1]), ["count=6", "nulls=4 (40%)", "distinct=2"])
        verify(!find(all[1], "profileHistogram").visible)
        const top = findAll(all[1], "profileTopRow")
        compare(top.map(r => r.valueText), ["x", "(empty)"])
        // Measured against every row in view, NULLs included.
        compare(top[0].fraction, 0.5)
        const track = find(top[0], "profileTrack")
        compare(find(top[0], "profileFill").width, track.width / 2)

        compare(stats(all[2]), ["count=0", "nulls=10 (100%)", "distinct=0"])
        verify(!find(all[2], "profileHistogram").visible)
        verify(!find(all[2], "profileTop").visible)

        // All equal: every value in one bin.
        compare(find(all[3], "profileHistogram").values.length, 10)
        compare(stats(all[3]).slice(3), ["min=7", "median=7", "mean=7", "max=7"])
    }

    // A wide result's cards come a few at a time: all of them in the end, in
    // the result's order, and a narrower result after it shows only its own.
    function test_wideResultGetsEveryCard() {
        const ws = screen([lite])
        const view = pane(ws, 3, "profilePanel")
        const names = []
        for (let i = 0; i < 14; ++i)
            names.push("c" + i)
        run(ws, lite, "SELECT " + names.map((n, i) => i + " AS " + n).join(", "))
        tryVerify(() => cards(view).length === 14)
        compare(cards(view).map(c => find(c, "profileName").text), names)
        compare(stats(cards(view)[13]).slice(0, 1), ["count=1"])
        run(ws, lite, "SELECT 1 AS a, 2 AS b")
        compare(cards(view).map(c => find(c, "profileName").text), ["a", "b"])
        run(ws, lite, "SELECT " + names.map((n, i) => i + " AS " + n).join(", "))
        tryVerify(() => cards(view).length === 14)
        compare(cards(view).map(c => find(c, "profileName").text), names)
    }

    function test_empty_states() {
        const ws = screen([lite])
        const view = pane(ws, 3, "profilePanel")
        const empty = find(view, "profileEmpty")
        verify(empty.visible)
        compare(empty.title, "Run a query to profile it")
        compare(empty.description, "A per-column summary — types, nulls, distinct counts and distributions — appears here.")
        compare(empty.icon, Icons.chartBar)
        const noRows = "This result has no rows. The profile summarises the rows currently in view."
        for (const sql of ["SELECT * FROM people WHERE 0", "UPDATE people SET name = name WHERE 0", "SELECT * FROM missing"]) {
            run(ws, lite, sql, true)
            verify(empty.visible, sql)
            compare(empty.title, "Nothing to profile")
            compare(empty.description, noRows)
            compare(cards(view).length, 0)
        }
    }

    function test_filters_and_tabs() {
        const ws = screen([lite])
        const view = pane(ws, 3, "profilePanel")
        const m = run(ws, lite, "SELECT name, amount FROM people ORDER BY rowid")
        compare(stats(cards(view)[1]).slice(3), ["min=1.5", "median=2.25", "mean=4001.25", "max=12,000"])
        // Same count, other row: profiled anew.
        m.setFilterText("ann")
        compare(stats(cards(view)[1]).slice(3), ["min=1.5", "median=1.5", "mean=1.5", "max=1.5"])
        // The card stays from one profile to the next; its histogram is
        // counted anew.
        compare(find(cards(view)[1], "profileHistogram").values, [1.5])
        m.setFilterText("bob")
        compare(m.count, 1)
        compare(stats(cards(view)[1]).slice(3), ["min=2.25", "median=2.25", "mean=2.25", "max=2.25"])
        m.setFilterText("nobody")
        compare(find(view, "profileEmpty").title, "Nothing to profile")
        m.setFilterText("")
        compare(stats(cards(view)[0]).slice(0, 1), ["count=3"])

        // Another tab with as many rows shows its own profile at once.
        const first = ws._currentTabId
        newTab(ws, lite)
        verify(find(view, "profileEmpty").visible)
        compare(find(view, "profileEmpty").title, "Run a query to profile it")
        run(ws, lite, "SELECT 'a' AS other UNION ALL SELECT 'b' UNION ALL SELECT 'c'")
        compare(cards(view).map(c => find(c, "profileName").text), ["other"])
        ws._switchQueryTab(0)
        compare(ws._currentTabId, first)
        compare(cards(view).map(c => find(c, "profileName").text), ["name", "amount"])
    }

    // PostgreSQL's non-finite numbers are texts: no histogram sees them.
    function test_server_values() {
        if (!requireService("pg"))
            return
        const c = openServer("pg")
        const ws = screen([c])
        const view = pane(ws, 3, "profilePanel")
        run(ws, c, "SELECT v, b FROM (VALUES ('Infinity'::float8, 9007199254740993::bigint),"
            + " ('NaN'::float8, 1::bigint), (2::float8, NULL::bigint)) t(v, b)")
        const all = cards(view)
        compare(find(all[0], "profileType").text, "text")
        verify(!find(all[0], "profileHistogram").visible)
        compare(find(all[1], "profileType").text, "numeric")
        compare(find(all[1], "profileHistogram").values.length, 2)
    }
}
