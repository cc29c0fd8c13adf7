import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/common/activity.js" as Activity

TestCase {
    name: "Activity"

    function test_deepLink_data() {
        return [
            { tag: "two lines and an accent", sql: "SELECT name\nFROM café",
              expect: "vorla://query?sql=SELECT%20name%0AFROM%20caf%C3%A9" },
            { tag: "unreserved characters pass", sql: "aZ09-_.!~*'()", expect: "vorla://query?sql=aZ09-_.!~*'()" },
            { tag: "white space", sql: " \r\t", expect: "vorla://query?sql=%20%0D%09" },
            { tag: "reserved characters", sql: "+&=#/?;,:%", expect: "vorla://query?sql=%2B%26%3D%23%2F%3F%3B%2C%3A%25" },
            { tag: "non-BMP", sql: "\uD83D\uDE00", expect: "vorla://query?sql=%F0%9F%98%80" },
            { tag: "empty", sql: "", expect: "vorla://query?sql=" },
            { tag: "lone surrogate", sql: "a\uD800b", expect: null }
        ]
    }
    function test_deepLink(data) {
        compare(Activity.deepLink(data.sql), data.expect)
    }

    function test_markdownBlock_data() {
        return [
            { tag: "text", sql: "SELECT 1", expect: "```sql\nSELECT 1\n```" },
            { tag: "empty", sql: "", expect: "```sql\n\n```" },
            { tag: "trailing line break", sql: "SELECT 1\n", expect: "```sql\nSELECT 1\n\n```" }
        ]
    }
    function test_markdownBlock(data) {
        compare(Activity.markdownBlock(data.sql), data.expect)
    }

    function test_tooLong() {
        const x = "x"
        let t = ""
        for (let i = 0; i < 1400; ++i)
            t += x
        verify(!Activity.tooLong(t))
        verify(Activity.tooLong(t + "y"))
        // A non-BMP character counts twice.
        verify(Activity.tooLong(t.substring(1) + "\uD83D\uDE00"))
    }

    function test_fmtMs_data() {
        return [
            { value: 0, expect: "0ms" }, { value: 87.4, expect: "87ms" }, { value: 999, expect: "999ms" },
            { value: 999.5, expect: "1000ms" }, { value: 1000, expect: "1.0s" }, { value: 1234, expect: "1.2s" },
            { value: 9999, expect: "10.0s" }, { value: 10000, expect: "10s" }, { value: 125000, expect: "125s" },
            { value: 3600000, expect: "3600s" }, { value: undefined, expect: "0ms" }
        ].map(function (row) { row.tag = String(row.value); return row })
    }
    function test_fmtMs(data) {
        compare(Activity.fmtMs(data.value), data.expect)
    }

    function test_relative_data() {
        const now = new Date(2026, 11, 19, 12, 0, 0).getTime()
        function ago(s) {
            const d = new Date(now - s * 1000)
            const p = function (n) { return (n < 10 ? "0" : "") + n }
            return d.getFullYear() + "-" + p(d.getMonth() + 1) + "-" + p(d.getDate()) + "T" + p(d.getHours()) + ":"
                + p(d.getMinutes()) + ":" + p(d.getSeconds())
        }
        return [
            { tag: "empty", iso: "", now: now, expect: "\u2014" },
            { tag: "59 s", iso: ago(59), now: now, expect: "59s ago" },
            { tag: "60 s", iso: ago(60), now: now, expect: "1m ago" },
            { tag: "3599 s", iso: ago(3599), now: now, expect: "59m ago" },
            { tag: "3600 s", iso: ago(3600), now: now, expect: "1h ago" },
            { tag: "86399 s", iso: ago(86399), now: now, expect: "23h ago" },
            { tag: "86400 s", iso: ago(86400), now: now, expect: "1d ago" },
            { tag: "future", iso: ago(-30), now: now, expect: "0s ago" },
            { tag: "not a date", iso: "yesterday-ish", now: now, expect: "yesterday-ish" }
        ]
    }
    function test_relative(data) {
        compare(Activity.relative(data.iso, data.now), data.expect)
    }

    function test_exportFileName() {
        // The UTC date, whatever the local zone: 00:30 on 20 Dec UTC.
        const t = Date.UTC(2026, 11, 20, 0, 30, 0)
        compare(Activity.exportFileName(true, t), "vorla-log-2026-12-20.json")
        compare(Activity.exportFileName(false, Date.UTC(2026, 11, 19, 23, 59, 0)), "vorla-log-2026-12-19.csv")
    }

    function test_connectionPicker() {
        const names = ["b", "a"]
        compare(Activity.connIndex("", names), 0)
        compare(Activity.connIndex("a", names), 2)
        compare(Activity.connIndex("gone", names), 0)
        compare(Activity.connAt(names, 0), "")
        compare(Activity.connAt(names, 1), "b")
        compare(Activity.connAt(names, 5), "")
    }

    function test_oneLineAndCounted() {
        compare(Activity.oneLine("  SELECT *\n\tFROM  t\r\n WHERE a = 1 "), "SELECT * FROM t WHERE a = 1")
        compare(Activity.counted(1, "group"), "1 group")
        compare(Activity.counted(50, "group"), "50 groups")
        compare(Activity.counted(0, "error"), "0 errors")
    }
}
