import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/common/sidebar.js" as Sidebar
import "qrc:/qt/qml/Vorla/src/qml/common/activity.js" as Activity

// The side panel's rows: labels, ages against a fixed clock, and the folder
// grouping of the snippet library.
TestCase {
    name: "Sidebar"

    // A local date-time text without an offset, as the history stores it.
    function localIso(d) {
        function p(n) { return (n < 10 ? "0" : "") + n }
        return d.getFullYear() + "-" + p(d.getMonth() + 1) + "-" + p(d.getDate()) + "T"
                + p(d.getHours()) + ":" + p(d.getMinutes()) + ":" + p(d.getSeconds())
    }
    readonly property var now: new Date(2024, 0, 15, 12, 0, 0)

    function test_relativeTime_data() {
        return [
            { tag: "0 s", secs: 0, want: "just now" },
            { tag: "44 s", secs: 44, want: "just now" },
            { tag: "future", secs: -3600, want: "just now" },
            { tag: "45 s", secs: 45, want: "1m ago" },
            { tag: "89 s", secs: 89, want: "1m ago" },
            { tag: "90 s", secs: 90, want: "2m ago" },
            { tag: "3599 s", secs: 3599, want: "60m ago" },
            { tag: "3600 s", secs: 3600, want: "1h ago" },
            { tag: "86399 s", secs: 86399, want: "24h ago" },
            { tag: "86400 s", secs: 86400, want: "1d ago" },
            { tag: "604799 s", secs: 604799, want: "7d ago" },
            { tag: "604800 s", secs: 604800, want: "date" }
        ]
    }
    function test_relativeTime(data) {
        const then = new Date(now.getTime() - data.secs * 1000)
        const want = data.want === "date" ? then.toLocaleDateString(Qt.locale(), Locale.ShortFormat) : data.want
        compare(Sidebar.relativeTime(localIso(then), now), want)
    }
    function test_relativeTimeShortDateFollowsLocale() {
        // en_US short dates read month/day/year with a two-digit year.
        compare(Sidebar.relativeTime("2024-01-01T09:30:00", now), "1/1/24")
    }
    function test_relativeTimeUnparsable_data() {
        return [ { tag: "empty", iso: "" }, { tag: "garbage", iso: "yesterday-ish" },
                 { tag: "null", iso: null }, { tag: "undefined", iso: undefined } ]
    }
    function test_relativeTimeUnparsable(data) {
        compare(Sidebar.relativeTime(data.iso, now), "")
    }

    function test_firstLine_data() {
        return [
            { tag: "blank lead", sql: "\n\n  \t SELECT   \t 1 \t\n FROM t", want: "SELECT 1" },
            { tag: "whitespace only", sql: " \n\t\n ", want: "" },
            { tag: "empty", sql: "", want: "" },
            { tag: "comment counts", sql: "-- daily\nSELECT 1", want: "-- daily" },
            { tag: "crlf", sql: "\r\n  a  b\r\nc", want: "a b" },
            { tag: "markup kept as text", sql: "<b>x</b>", want: "<b>x</b>" }
        ]
    }
    function test_firstLine(data) {
        compare(Sidebar.firstLine(data.sql), data.want)
    }

    // A line past the cut: a script of one line of megabytes is shown by
    // its first thousand characters and an ellipsis, in the history's rows,
    // the snippets' and the slow queries'; a line within it is whole.
    function test_long_lines_are_cut_data() {
        const doc = "[" + "{\"id\": 1, \"name\": \"a b\"}, ".repeat(200000) + "{}]"
        const insert = "INSERT INTO t VALUES ('" + doc + "');"
        const thousand = "x".repeat(999) + "\ud83d\ude00"
        return [
            { tag: "history, 6 MB line", fn: "first", sql: "\n  " + insert + "\nSELECT 1",
              want: insert.substring(0, 1000) + "\u2026" },
            { tag: "history, a line of exactly the cut", fn: "first", sql: "y".repeat(1000) + "\nz",
              want: "y".repeat(1000) },
            { tag: "history, a pair of surrogates across the cut", fn: "first", sql: thousand + "tail",
              want: "x".repeat(999) + "\u2026" },
            { tag: "history, white space collapsed within the cut", fn: "first", sql: "a" + " ".repeat(2000) + "b",
              want: "a \u2026" },
            { tag: "snippet, 6 MB first line", fn: "lead", sql: insert + "\n", want: insert.substring(0, 1000) + "\u2026" },
            { tag: "snippet, a short first line", fn: "lead", sql: "  SELECT 1\nFROM t", want: "  SELECT 1" },
            { tag: "slow query, 6 MB", fn: "one", sql: "SELECT\n" + insert, want: ("SELECT " + insert).substring(0, 1000) + "\u2026" },
            { tag: "slow query, a short one", fn: "one", sql: " SELECT *\n FROM t ", want: "SELECT * FROM t" }
        ]
    }
    function test_long_lines_are_cut(data) {
        const got = data.fn === "first" ? Sidebar.firstLine(data.sql)
                  : data.fn === "lead" ? Sidebar.leadLine(data.sql) : Activity.oneLine(data.sql)
        verify(got.length <= Sidebar.shownChars + 1, got.length + " characters")
        compare(got, data.want)
    }

    function snip(name, folder) { return { id: name, name: name, folder: folder, sql: "select '" + name + "'" } }
    function shape(rows) {
        return rows.map(r => r.kind === "folder" ? "[" + r.folder + (r.collapsed ? "+" : "-") + "]" : r.snip.name)
    }

    function test_snippetRows_data() {
        const lib = [snip("a", ""), snip("b", ""), snip("c", "DDL"), snip("d", "DDL"), snip("e", "Reports")]
        return [
            { tag: "all open", lib: lib, collapsed: {}, want: ["a", "b", "[DDL-]", "c", "d", "[Reports-]", "e"] },
            { tag: "DDL collapsed", lib: lib, collapsed: { DDL: true }, want: ["a", "b", "[DDL+]", "[Reports-]", "e"] },
            { tag: "every folder collapsed", lib: [snip("c", "DDL")], collapsed: { DDL: true }, want: ["[DDL+]"] },
            { tag: "case makes two folders", lib: [snip("x", "DDL"), snip("y", "ddl")], collapsed: { ddl: true },
              want: ["[DDL-]", "x", "[ddl+]"] },
            { tag: "empty library", lib: [], collapsed: {}, want: [] },
            { tag: "stale collapsed entry", lib: [snip("a", "")], collapsed: { Gone: true }, want: ["a"] }
        ]
    }
    function test_snippetRows(data) {
        compare(shape(Sidebar.snippetRows(data.lib, data.collapsed)), data.want)
    }

    function test_foldersAndToggle() {
        const lib = [snip("a", ""), snip("c", "DDL"), snip("d", "DDL"), snip("x", "ddl")]
        compare(Sidebar.folders(lib), ["DDL", "ddl"])
        const before = { Reports: true }
        const once = Sidebar.toggled(before, "DDL")
        compare(once.DDL, true)
        compare(once.Reports, true)
        verify(before.DDL === undefined, "the map is copied, never changed in place")
        compare(Sidebar.toggled(once, "DDL").DDL, false)
    }
}
