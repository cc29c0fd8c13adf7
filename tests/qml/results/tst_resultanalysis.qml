import QtQuick
import QtTest
import Vorla

// The result analyses as QML receives them, on a model filled by a real
// PostgreSQL run: keys, JS types, real nulls for SQL NULL and for "no
// aggregate", ints for counts; a snapshot kept in a JS property (and one
// through the snapshot store) diffs clean against the same model.
TestCase {
    id: tc
    name: "ResultAnalysis"

    readonly property string conn: "analysis-pg"
    readonly property int tabId: 4242
    property var keptBaseline: null

    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

    function requireService(svc) {
        if (testEnv[svc.toUpperCase() + "_OK"] === "1")
            return true
        if (testEnv.CI)
            fail("test service '" + svc + "' is not running")
        skip("test service '" + svc + "' is not running")
        return false
    }

    function typedModel() {
        if (!ConnectionManager.isConnected(conn)) {
            ConnectionManager.addConnection({ name: conn, driver: "QPSQL", host: testEnv.PG_HOST,
                                              port: Number(testEnv.PG_PORT), database: testEnv.PG_DATABASE,
                                              username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
            tryVerify(() => ConnectionManager.isConnected(conn), 20000, "connection opens")
        }
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tabId, conn,
            "SELECT * FROM (VALUES "
            + "(1, 9007199254740993::int8, 12.345::numeric, date '2024-01-31', time '13:45:01', "
            + " timestamptz '2024-01-01 10:00:00.123+00', '\\xff01'::bytea, true, 'NaN'::float8, 'a'::text, NULL::int), "
            + "(2, 9007199254740994::int8, 0.5::numeric, date '2024-02-01', time '00:00:00', "
            + " timestamptz '2024-06-01 10:00:00.007+00', '\\xfe01'::bytea, false, 'Infinity'::float8, NULL::text, 5), "
            + "(3, -1::int8, 7::numeric, NULL::date, NULL::time, NULL::timestamptz, NULL::bytea, NULL::bool, 2.5::float8, "
            + " 'b', NULL)) v(id, big, num, day, clock, stamp, blob, flag, dbl, txt, n) ORDER BY id")
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        compare(failed.count, 0)
        const m = QueryExecutor.tabResultModel(tabId)
        compare(m.count, 3)
        return m
    }

    // Every function needs the server, so each asks: a skip in initTestCase
    // does not stop the functions after it, which then failed on "connection
    // opens".
    function init() {
        requireService("pg")
    }

    function test_pivot() {
        const m = typedModel()
        const p = m.pivot(7, 3, -1, "count")
        compare(p.rowField, "flag")
        compare(p.colField, "day")
        compare(p.valueField, "")
        compare(p.colKeys, ["(null)", "2024-01-31", "2024-02-01"])
        compare(p.rows.length, 3)
        const t = p.rows[2]
        compare(t.key, "true")
        compare(t.cells[0], null)
        compare(t.cells[1], 1)
        verify(Number.isInteger(t.total))
        compare(p.grandTotal, 3)
        compare(p.rowsTruncated, false)
        const sum = m.pivot(7, 3, 2, "sum")
        compare(sum.valueField, "num")
        compare(sum.rows[2].cells[0], null)
        // An exact decimal's sum comes as its digits.
        compare(sum.rows[2].cells[1], "12.345")
        const none = m.pivot(7, 3, 8, "avg")
        compare(none.rows[2].total, null) // NaN is no number
        compare(m.pivot(-1, 3, -1, "count").rowField, undefined)
    }

    function test_profile_and_values() {
        const m = typedModel()
        const profile = m.profile()
        compare(profile.length, 11)
        compare(profile[1].column, "big")
        compare(profile[1].type, "numeric")
        compare(profile[1].count, 3)
        // Integers past 2^53: the figures on their digits.
        compare([profile[1].min, profile[1].max, profile[1].median], ["-1", "9007199254740994", "9007199254740993"])
        compare(profile[8].type, "text")
        compare(profile[8].topValues.length, 3)
        compare(typeof profile[8].topValues[0].value, "string")
        compare(profile[9].nulls, 1)
        compare(profile[10].distinct, 1)
        const keys = Object.keys(profile[4]).sort()
        compare(keys, ["column", "count", "distinct", "nulls", "topValues", "type"])
        compare(m.numericColumns()[8], false)
        compare(m.columnValues(10)[0], null)
        compare(m.columnValues(10)[1], 5)
        compare(m.columnTexts(3), ["2024-01-31", "2024-02-01", ""])
    }

    function test_checks() {
        const m = typedModel()
        const results = m.checkExpectations([
            { column: "txt", check: "not_null" },
            { column: "id", check: "range", arg: "1,3" },
            { column: "nope", check: "unique" }
        ])
        compare(results.length, 3)
        compare(results[0].passed, false)
        compare(results[0].violations, 1)
        compare(results[0].checked, 3)
        compare(results[0].sample, "(null)")
        compare(results[1].passed, true)
        verify(!("sample" in results[1]))
        compare(results[2].error, "Unknown column")
        compare(results[2].checked, 0)
    }

    function test_baseline_kept_in_qml() {
        const m = typedModel()
        tc.keptBaseline = m.snapshot()
        compare(tc.keptBaseline.rowCount, 3)
        compare(tc.keptBaseline.rows[0][1], "9007199254740993")
        compare(tc.keptBaseline.rows[0][10], null)
        compare(tc.keptBaseline.rows[1][9], null)
        for (const key of [-1, 0, 1, 3, 5, 6]) {
            const report = m.diffAgainst(tc.keptBaseline, key)
            compare(report.differs, false, "key " + key)
            compare(report.summary.same, 3)
            compare(report.rows.every(r => r.status === "same"), true)
        }
        // The same through the snapshot store.
        const id = ResultSnapshotManager.capture("qml", conn, "q", tc.keptBaseline)
        verify(id > 0)
        const loaded = ResultSnapshotManager.snapshotOf(id)
        compare(m.diffAgainst(loaded, 0).differs, false)
        compare(m.diffAgainst(loaded, -1).differs, false)
        compare(ResultSnapshotManager.snapshots[0].name, "qml")
        verify(ResultSnapshotManager.remove(id))
    }
}
