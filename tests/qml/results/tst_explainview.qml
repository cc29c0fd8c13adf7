import QtQuick
import QtTest
import Kavrin
import Vorla

// The plan pane: its three faces, the ANALYZE rule, the flattened tree, and
// real plans of DatabaseInspector.explain from SQLite, PostgreSQL, MariaDB
// and an ODBC source.
TestCase {
    id: tc
    name: "ExplainView"
    when: windowShown
    visible: true
    width: 900
    height: 600

    Component {
        id: viewComp
        ExplainView { width: tc.width; height: tc.height }
    }
    Component {
        id: spyComp
        SignalSpy {}
    }

    function requireService(svc) {
        if (testEnv[svc.toUpperCase() + "_OK"] === "1")
            return true
        if (testEnv.CI)
            fail("test service '" + svc + "' is not running")
        skip("test service '" + svc + "' is not running")
        return false
    }
    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
        return name
    }
    function server(svc, driver) {
        const up = svc === "pg" ? "PG" : "MARIADB"
        return {
            driver: driver, host: testEnv[up + "_HOST"], port: Number(testEnv[up + "_PORT"]),
            database: testEnv[up + "_DATABASE"], username: testEnv[up + "_USER"], password: testEnv[up + "_PASSWORD"]
        }
    }

    function make(props) {
        const v = createTemporaryObject(viewComp, tc, props || {})
        verify(v)
        return v
    }
    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f)
                return f
        }
        return null
    }
    function findAll(item, name, out) {
        out = out || []
        if (item.objectName === name)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            findAll(item.children[i], name, out)
        return out
    }
    // The rows on show, top to bottom (the view keeps rows it may reuse).
    function planRows(v) {
        return findAll(v, "planRow").filter(r => r.visible).sort((a, b) => a.y - b.y)
    }
    function node(label, children, extra) {
        const n = { label: label, detail: "", metrics: [], children: children || [] }
        for (const k in (extra || {}))
            n[k] = extra[k]
        return n
    }
    function ok(root, extra) {
        const p = { success: true, driver: "postgres", analyzed: false, root: root, warnings: [], text: "" }
        for (const k in (extra || {}))
            p[k] = extra[k]
        return p
    }

    function test_faces_data() {
        return [
            { tag: "no plan", plan: null, face: "empty", message: "" },
            { tag: "success neither true nor false", plan: { success: "yes" }, face: "empty", message: "" },
            { tag: "failure without error", plan: { success: false }, face: "error", message: "" },
            { tag: "failure", plan: { success: false, error: "Not connected." }, face: "error", message: "Not connected." },
            { tag: "plan", plan: ok(node("Seq Scan")), face: "plan", message: "" }
        ]
    }
    function test_faces(data) {
        const v = make({ plan: data.plan })
        const empty = find(v, "explainEmpty")
        const error = find(v, "explainError")
        compare(empty.visible, data.face === "empty")
        compare(error.visible, data.face === "error")
        compare(find(v, "explainToolbar").visible, data.face === "plan")
        compare(find(v, "explainScroll").visible, data.face === "plan")
        if (data.face === "empty") {
            compare(empty.icon, Icons.lightning)
            compare(empty.title, "Explain a query")
            compare(empty.description, "Press " + KeyLabels.sequence("Ctrl+E") + " (or the Explain button) to see how the "
                    + "database will run the current statement — scan types, join order, costs and hot spots.")
        }
        if (data.face === "error")
            compare(error.message, data.message)
    }

    function test_analyze_rule_data() {
        return [
            { tag: "select", sql: "select 1", ok: true },
            { tag: "WITH after space", sql: "  \n WITH x AS (SELECT 1) SELECT * FROM x", ok: true },
            { tag: "SeLeCt*", sql: "SeLeCt*from t", ok: true },
            { tag: "parenthesis", sql: "(select 1)", ok: false },
            { tag: "comment first", sql: "-- c\nselect 1", ok: false },
            { tag: "EXPLAIN", sql: "EXPLAIN SELECT 1", ok: false },
            { tag: "selection", sql: "selection", ok: false },
            { tag: "select_x", sql: "select_x", ok: false },
            { tag: "empty", sql: "", ok: false }
        ]
    }
    function test_analyze_rule(data) {
        const v = make({ plan: ok(node("Result")), sql: data.sql })
        const spy = createTemporaryObject(spyComp, tc, { target: v, signalName: "runRequested" })
        const analyze = find(v, "analyzeButton")
        compare(v._analyzeable, data.ok)
        compare(analyze.enabled, data.ok)
        compare(find(v, "analyzeTip").text, data.ok ? "Run EXPLAIN ANALYZE — executes the query for real timings"
                                                    : "ANALYZE runs the statement, so it's limited to SELECT/WITH")
        mouseClick(analyze)
        compare(spy.count, data.ok ? 1 : 0)
        if (data.ok)
            compare(spy.signalArguments[0][0], true)
        mouseClick(find(v, "rerunButton"))
        compare(spy.signalArguments[spy.count - 1][0], false)
        // Loading disables both; the hint still answers the pointer.
        v.loading = true
        verify(!analyze.enabled)
        verify(!find(v, "rerunButton").enabled)
        mouseMove(analyze, analyze.width / 2, analyze.height / 2)
        tryVerify(() => find(v, "analyzeTip")._hovered)
    }

    function test_flattened_rows() {
        const tree = node("Hash Join", [node("Seq Scan", [node("Index Scan", [], { hot: true })]),
                                        node("Hash", [], { hot: 1 })], { hot: "true" })
        const v = make({ plan: ok(tree) })
        compare(v._flat.map(e => e.depth), [0, 1, 2, 1])
        compare(v._flat.map(e => e.node.label), ["Hash Join", "Seq Scan", "Index Scan", "Hash"])
        const rows = planRows(v)
        compare(rows.length, 4)
        compare(rows.map(r => r.hot), [false, false, true, false])
        // The branch mark only below the root; content from 12 px plus 16 per level.
        compare(rows.map(r => find(r, "planMark").visible), [false, true, true, true])
        compare(rows.map(r => r.depth > 0 ? find(r, "planMark").x : find(r, "planLabel").x), [12, 28, 44, 28])
        compare(find(rows[2], "planLabel").color, Theme.warning)
        compare(find(rows[0], "planLabel").color, Theme.textPrimary)
        verify(Qt.colorEqual(rows[2].color, Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.07)))
    }

    function test_detail_label_chips_and_warnings() {
        const longText = "index_on_a_rather_long_column_name_".repeat(6)
        const root = node("Index Only Scan using " + longText, [], {
            detail: "on " + longText, metrics: [{ key: "cost", value: "0.29..8.31" }, { key: "rows", value: "1" }] })
        const v = make({ plan: ok(root, { warnings: ["first hint", "second hint " + "word ".repeat(60)] }) })
        const row = planRows(v)[0]
        const detail = find(row, "planDetail")
        compare(detail.width, 260)
        verify(detail.truncated)
        const label = find(row, "planLabel")
        compare(label.width, label.implicitWidth)
        const chips = findAll(v, "planChip")
        compare(chips.length, 2)
        compare(chips[0].height, 18)
        const warns = findAll(v, "warningText")
        compare(warns.map(w => w.text.substring(0, 11)), ["first hint", "second hint"])
        verify(warns[1].lineCount > 1)
        // No detail hides the text.
        v.plan = ok(node("Result"))
        verify(!find(planRows(v)[0], "planDetail").visible)
        // A plan without a root: toolbar, no rows.
        v.plan = { success: true, driver: "sqlite", analyzed: false, warnings: ["w"] }
        compare(planRows(v).length, 0)
        verify(find(v, "explainToolbar").visible)
    }

    function test_real_plans_data() {
        const derived = "SELECT a.x FROM (SELECT 1 AS x) a JOIN (SELECT 1 AS x) b ON a.x = b.x"
        const series = "SELECT a.a FROM generate_series(1, 50) a JOIN generate_series(1, 50) b ON a.a = b.b"
        return [
            { tag: "sqlite", svc: "", driver: "QSQLITE", analyze: false, badge: "sqlite", measured: false, sql: derived },
            { tag: "pg estimated", svc: "pg", driver: "QPSQL", analyze: false, badge: "postgres", measured: false, sql: series },
            { tag: "pg analyze", svc: "pg", driver: "QPSQL", analyze: true, badge: "postgres", measured: true, sql: series },
            { tag: "mariadb analyze asked", svc: "mariadb", driver: "QMARIADB", analyze: true, badge: "mysql",
              measured: false, sql: derived }
        ]
    }
    function test_real_plans(data) {
        let conn
        if (data.svc === "") {
            conn = open("plans-lite", { driver: "QSQLITE", database: testEnv.ROOT + "/plans.sqlite" })
        } else {
            requireService(data.svc)
            conn = open("plans-" + data.svc, server(data.svc, data.driver))
        }
        const sql = data.sql
        const plan = DatabaseInspector.explain(conn, sql, data.analyze)
        compare(plan.success, true, plan.error)
        const v = make({ plan: plan, sql: sql })
        compare(find(v, "driverBadge").text, data.badge)
        compare(find(v, "measureBadge").text, data.measured ? "measured" : "estimated")
        verify(find(v, "analyzeButton").enabled)
        const rows = planRows(v)
        verify(rows.length >= 2, "a root and its steps")
        compare(rows.length, v._flat.length)
        compare(find(rows[0], "planLabel").text, String(plan.root.label))
    }

    function test_unsupported_driver_through_odbc() {
        requireService("pg")
        // The data source given as a driver connection string (unixODBC looks
        // up a DSN file in the real user's home, not the test's).
        const source = "DRIVER={PostgreSQL Unicode};SERVER=" + testEnv.PG_HOST + ";PORT=" + testEnv.PG_PORT
                       + ";DATABASE=" + testEnv.PG_DATABASE
        const conn = open("plans-odbc", { driver: "QODBC", database: source, username: testEnv.PG_USER,
                                          password: testEnv.PG_PASSWORD })
        const plan = DatabaseInspector.explain(conn, "SELECT 1", false)
        compare(plan.success, false)
        const v = make({ plan: plan, sql: "SELECT 1" })
        compare(find(v, "explainError").message, "EXPLAIN isn't supported for this driver yet.")
        verify(!find(v, "explainToolbar").visible)
    }
}
