import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/schema/tablestats.js" as TableStats
import "qrc:/qt/qml/Vorla/src/qml/schema/schemadiff.js" as SchemaDiff
import "qrc:/qt/qml/Vorla/src/qml/schema/health.js" as Health
import "qrc:/qt/qml/Vorla/src/qml/schema/snapshots.js" as Snapshots
import "qrc:/qt/qml/Vorla/src/qml/schema/overview.js" as Overview
import "qrc:/qt/qml/Vorla/src/qml/schema/schemagraph.js" as SchemaGraph

// The pure parts of the database windows: statistics cards, the schema
// difference rows and badges, health series and texts, alert texts and
// threshold reading, snapshot ages and the overview's tiles.
TestCase {
    name: "DbWindowScripts"

    readonly property var icons: ({ rows: "R", check: "C", warning: "W", database: "D", table: "T", lightning: "L",
                                    eyeSlash: "E", arrowsDownUp: "A", _function: "F", plugsConnected: "P" })

    // --- table statistics ---
    function test_statCards_data() {
        return [
            { tag: "postgres full", stats: { driver: "QPSQL", rowEstimate: 1000000, liveRows: 5, deadRows: null, pages: 0,
                                             totalSize: "16 kB", tableSize: "8 kB", indexesSize: "8 kB" },
              labels: ["Row estimate", "Live rows", "Dead rows", "Pages", "Total size", "Table size", "Indexes size"],
              values: ["1,000,000", "5", "\u2014", "0", "16 kB", "8 kB", "8 kB"], columns: 4 },
            { tag: "mysql", stats: { driver: "QMARIADB", rowEstimate: 3, totalSize: "1 KB", tableSize: "1 KB",
                                     indexesSize: "0 B", avgRowLength: "12 B" },
              labels: ["Row estimate", "Total size", "Table size", "Indexes size", "Avg row size"],
              values: ["3", "1 KB", "1 KB", "0 B", "12 B"], columns: 3 },
            { tag: "sqlite, unknown table", stats: { driver: "QSQLITE", tableSize: "4.0 KB", indexCount: 0, databaseSize: "8 KB" },
              labels: ["Table size", "Indexes"], values: ["4.0 KB", "0"], columns: 2 },
            { tag: "odbc", stats: { driver: "QODBC", tableName: "t" }, labels: [], values: [], columns: 1 },
            { tag: "text stays", stats: { driver: "QPSQL", rowEstimate: "12" }, labels: ["Row estimate"], values: ["12"], columns: 1 },
            { tag: "mysql four cards", stats: { driver: "QMYSQL", rowEstimate: 1, totalSize: "a", tableSize: "b", indexesSize: "c" },
              labels: ["Row estimate", "Total size", "Table size", "Indexes size"], values: ["1", "a", "b", "c"], columns: 3 }
        ]
    }
    function test_statCards(data) {
        const cards = TableStats.cards(data.stats, icons, Qt.locale())
        compare(cards.map(c => c.label), data.labels)
        compare(cards.map(c => c.value), data.values)
        compare(TableStats.gridColumns(cards.length, TableStats.isPg(data.stats)), data.columns)
    }
    function test_statCardIcons() {
        const cards = TableStats.cards({ driver: "QPSQL", rowEstimate: 1, totalSize: "x", tableSize: "y" }, icons, Qt.locale())
        compare(cards.map(c => c.icon), ["R", "", "T"])
    }
    function test_metaRows_data() {
        return [
            { tag: "pg never", stats: { driver: "QPSQL", lastVacuum: null, lastAnalyze: "" }, keys: [] },
            { tag: "pg analysed", stats: { driver: "QPSQL", lastVacuum: "null", lastAnalyze: "2026-01-02 10:00" }, keys: ["Last analyze"] },
            { tag: "pg both", stats: { driver: "QPSQL", lastVacuum: "a", lastAnalyze: "b" }, keys: ["Last vacuum", "Last analyze"] },
            { tag: "mysql null texts", stats: { driver: "QMYSQL", engine: "null", createTime: "null", lastAnalyze: "x" }, keys: ["Engine", "Updated"] },
            { tag: "mysql none", stats: { driver: "QMARIADB", engine: "", createTime: 0 }, keys: [] },
            { tag: "sqlite", stats: { driver: "QSQLITE", lastAnalyze: "x" }, keys: [] }
        ]
    }
    function test_metaRows(data) {
        compare(TableStats.metaRows(data.stats).map(r => r.key), data.keys)
    }
    function test_statsEmpty() {
        verify(TableStats.isEmpty({}))
        verify(!TableStats.isEmpty({ driver: "QPSQL", tableName: "x", columns: [] }))
        verify(!TableStats.hasColumns({ columns: [] }))
        verify(TableStats.hasColumns({ columns: [{ column: "a" }] }))
    }

    // --- schema difference list ---
    function col(name, status, left, right, changes) {
        const c = { name: name, status: status }
        if (left) c.left = left
        if (right) c.right = right
        if (changes) c.changes = changes
        return c
    }
    function test_colDetail_data() {
        const pkInt = { type: "integer", pk: true, nullable: false }
        return [
            { tag: "added", c: col("id", "added", null, pkInt), text: "integer \u00B7 PK \u00B7 NOT NULL" },
            { tag: "removed", c: col("n", "removed", { type: "text", pk: false, nullable: true }), text: "text" },
            { tag: "changed order fixed", c: col("id", "changed", { type: "int", pk: true, nullable: false },
                                               { type: "bigint", pk: false, nullable: false }, ["pk", "type"]),
              text: "int \u2192 bigint,  PK \u2192 no PK" },
            { tag: "nullable only", c: col("n", "changed", { type: "t", pk: false, nullable: true },
                                         { type: "t", pk: false, nullable: false }, ["nullable"]), text: "NULL \u2192 NOT NULL" },
            { tag: "changed without list", c: col("n", "changed", { type: "a" }, { type: "b" }), text: "" },
            { tag: "same takes right", c: col("n", "same", { type: "int" }, { type: "INT", nullable: false }), text: "INT \u00B7 NOT NULL" },
            { tag: "same without right", c: col("n", "same", { type: "int", pk: true }), text: "int \u00B7 PK" }
        ]
    }
    function test_colDetail(data) {
        compare(SchemaDiff.colDetail(data.c), data.text)
    }
    function test_marks() {
        compare(["added", "removed", "changed", "same", "odd"].map(SchemaDiff.statusMark), ["+", "\u2212", "~", "\u00B7", "\u00B7"])
        compare(["added", "removed", "changed", "same"].map(SchemaDiff.statusColorName), ["success", "error", "warning", "textSecondary"])
    }
    readonly property var report: ({
        differs: true,
        summary: { schemasAdded: 1, tablesAdded: 3, tablesRemoved: 0, tablesChanged: 1, columnsAdded: 0, columnsRemoved: 2, columnsChanged: 1 },
        schemas: [
            { name: "same_s", status: "same", tables: [{ name: "t", status: "same", type: "table", columns: [col("a", "same", { type: "int" }, { type: "int" })] }] },
            { name: "public", status: "changed", tables: [
                { name: "users", status: "changed", type: "table", columns: [
                    col("id", "same", { type: "int" }, { type: "int" }),
                    col("email", "removed", { type: "text", nullable: false })] },
                { name: "v", status: "added", type: "view", columns: [col("x", "added", null, { type: "int" })] },
                { name: "untyped", status: "same" }] },
            { name: "bare", status: "added" }
        ]
    })
    function test_flatten_data() {
        return [
            { tag: "differences only", only: true,
              rows: ["0 schema public changed", "1 table users changed", "2 column email removed", "1 view v added", "2 column x added", "0 schema bare added"] },
            { tag: "everything", only: false,
              rows: ["0 schema same_s same", "1 table t same", "2 column a same", "0 schema public changed", "1 table users changed",
                     "2 column id same", "2 column email removed", "1 view v added", "2 column x added", "1 table untyped same", "0 schema bare added"] }
        ]
    }
    function test_flatten(data) {
        const rows = SchemaDiff.flatten(report, data.only)
        compare(rows.map(r => r.level + " " + r.kind + " " + r.name + " " + r.status), data.rows)
        // Refiltering gives the same rows back.
        compare(SchemaDiff.flatten(report, !data.only).length !== rows.length, true)
        compare(SchemaDiff.flatten(report, data.only), rows)
    }
    function test_flattenEdges() {
        compare(SchemaDiff.flatten(null, true), [])
        compare(SchemaDiff.flatten({}, false), [])
        compare(SchemaDiff.flatten({ differs: false, schemas: [{ name: "s", status: "same", tables: [] }] }, true), [])
        const rows = SchemaDiff.flatten(report, true)
        compare(rows[2].detail, "text \u00B7 NOT NULL")
        compare(rows[3].detail, "view")
    }
    function test_badges_data() {
        return [
            { tag: "mixed", summary: report.summary, texts: ["3 tables +", "1 tables ~", "2 cols \u2212", "1 cols ~"],
              schemes: ["Success", "Warning", "Error", "Warning"] },
            { tag: "schemas only", summary: { schemasAdded: 2, schemasRemoved: 1, tablesAdded: 0 }, texts: [], schemes: [] },
            { tag: "all six", summary: { tablesAdded: 1, tablesRemoved: 2, tablesChanged: 3, columnsAdded: 4, columnsRemoved: 5, columnsChanged: 6 },
              texts: ["1 tables +", "2 tables \u2212", "3 tables ~", "4 cols +", "5 cols \u2212", "6 cols ~"],
              schemes: ["Success", "Error", "Warning", "Success", "Error", "Warning"] }
        ]
    }
    function test_badges(data) {
        const b = SchemaDiff.badges({ summary: data.summary }, null)
        compare(b.map(x => x.text), data.texts)
        compare(b.map(x => x.scheme), data.schemes)
        compare(SchemaDiff.badges({}, null), [])
        compare(SchemaDiff.badges(null, null), [])
    }
    function test_compareEmptyState_data() {
        const report = { differs: false, summary: {}, schemas: [] }
        return [
            { tag: "none connected", n: 0, a: "", b: "", r: null, title: "Connect at least two databases" },
            { tag: "one connected", n: 1, a: "x", b: "", r: null, title: "Connect at least two databases" },
            { tag: "a missing", n: 2, a: "", b: "y", r: null, title: "Pick two connections to compare" },
            { tag: "same", n: 2, a: "x", b: "x", r: null, title: "Choose two different connections" },
            { tag: "side without adapter", n: 2, a: "x", b: "y", r: {}, title: "Pick two connections to compare" },
            { tag: "identical", n: 2, a: "x", b: "y", r: report, title: "Schemas are identical" }
        ]
    }
    function test_compareEmptyState(data) {
        compare(SchemaDiff.compareEmptyState(data.n, data.a, data.b, data.r)[0], data.title)
    }

    // --- health ---
    function s(t, m) { return { t: t, m: m } }
    function def(label) { return Health.defs("postgres", null).filter(d => d.label === label)[0] }
    function mdef(label) { return Health.defs("mysql", null).filter(d => d.label === label)[0] }
    function test_defs() {
        compare(Health.defs("postgres", null).map(d => d.label),
                ["Active connections", "Rows read / sec", "Commits / sec", "Cache hit ratio", "Lock waits", "Database size"])
        compare(Health.defs("mysql", null).map(d => d.label),
                ["Threads connected", "Queries / sec", "Rows read / sec", "Buffer pool hit", "Commits / sec", "Database size"])
        compare(Health.defs("sqlite", null).map(d => d.label + ":" + d.color), ["Database size:primary"])
        compare(Health.defs("", null).length, 1)
        compare(Health.alertable(Health.defs("sqlite", null)), [])
        compare(Health.alertable(Health.defs("mysql", null)).length, 5)
    }
    function test_series_data() {
        return [
            { tag: "rate", d: "Commits / sec", samples: [s(0, { commits: 10 }), s(2000, { commits: 30 }), s(4000, { commits: 35 })], pts: [10, 2.5] },
            { tag: "rate counter back", d: "Commits / sec", samples: [s(0, { commits: 50 }), s(1000, { commits: 10 })], pts: [0] },
            { tag: "rate same time", d: "Commits / sec", samples: [s(5, { commits: 1 }), s(5, { commits: 9 }), s(4, { commits: 20 })], pts: [0, 0] },
            { tag: "rate missing key adds no point", d: "Commits / sec",
              samples: [s(0, { commits: 1 }), s(1000, {}), s(2000, { commits: null }), s(3000, { commits: 4 }), s(4000, { commits: 6 })], pts: [2] },
            { tag: "gauge", d: "Active connections", samples: [s(0, { connections: 3 }), s(1, {}), s(2, { connections: 0 })], pts: [3, 0] },
            { tag: "ratio", d: "Cache hit ratio",
              samples: [s(0, { blksHit: 0, blksRead: 0 }), s(1, { blksHit: 0, blksRead: 0 }), s(2, { blksHit: 90, blksRead: 10 }),
                        s(3, { blksHit: 90, blksRead: 10 })], pts: [100, 90, 90] },
            { tag: "ratio clamped", d: "Buffer pool hit", mysql: true,
              samples: [s(0, { bpReadReq: 10, bpReads: 0 }), s(1, { bpReadReq: 20, bpReads: 50 })], pts: [0] },
            { tag: "empty", d: "Commits / sec", samples: [], pts: [] }
        ]
    }
    function test_series(data) {
        const d = data.mysql ? mdef(data.d) : def(data.d)
        compare(Health.series(d, data.samples), data.pts)
    }
    function test_fmtValue_data() {
        return [
            { tag: "empty", d: "Commits / sec", pts: [], text: "\u2014" },
            { tag: "rate below 100", d: "Commits / sec", pts: [99.96], text: "100.0/s" },
            { tag: "rate 100", d: "Commits / sec", pts: [100], text: "100/s" },
            { tag: "rate big", d: "Commits / sec", pts: [1234.4], text: "1234/s" },
            { tag: "rate zero", d: "Commits / sec", pts: [0], text: "0.0/s" },
            { tag: "ratio", d: "Cache hit ratio", pts: [98.66], text: "98.7%" },
            { tag: "gauge half up", d: "Active connections", pts: [12.5], text: "13" },
            { tag: "bytes B", d: "Database size", pts: [1023], text: "1023 B" },
            { tag: "bytes KB", d: "Database size", pts: [1024], text: "1.0 KB" },
            { tag: "bytes MB", d: "Database size", pts: [1048576], text: "1.0 MB" },
            { tag: "bytes GB", d: "Database size", pts: [1073741824], text: "1.00 GB" },
            { tag: "bytes negative", d: "Database size", pts: [-1], text: "\u2014" }
        ]
    }
    function test_fmtValue(data) {
        compare(Health.fmtValue(def(data.d), data.pts), data.text)
    }
    function test_delta_data() {
        return [
            { tag: "one point", pts: [5], d: 0 },
            { tag: "prev zero", pts: [0, 50], d: 0 },
            { tag: "rise", pts: [1, 10, 15], d: 50 },
            { tag: "fall from negative", pts: [-10, -15], d: -50 }
        ]
    }
    function test_delta(data) {
        compare(Health.delta(data.pts), data.d)
    }
    function test_gridColumns() {
        compare([499, 500, 750, 1000, 0].map(Health.gridColumns), [1, 2, 3, 4, 1])
    }
    function test_samplesCapped() {
        let list = []
        for (let i = 0; i < 41; ++i)
            list = Health.appended(list, s(i * 1000, { commits: i }))
        compare(list.length, 40)
        compare(list[0].t, 1000)
        compare(Health.series(def("Commits / sec"), list).length, 39)
    }
    function test_alertValues() {
        const defs = Health.defs("postgres", null)
        compare(Health.alertValues(defs, []), {})
        const one = [s(0, { connections: 4, commits: 1, blksHit: 1, blksRead: 0, blocked: 0, dbSize: 10 })]
        compare(Health.alertValues(defs, one), { "Active connections": 4, "Lock waits": 0 })
        const two = one.concat([s(1000, { connections: 5, commits: 3, blksHit: 2, blksRead: 0, blocked: 1, dbSize: 10 })])
        // No tuples counter in either sample: the rate is unknown, not 0.
        compare(Health.alertValues(defs, two), { "Active connections": 5, "Commits / sec": 2, "Cache hit ratio": 100, "Lock waits": 1 })
    }
    function test_readThreshold_data() {
        return [
            { tag: "trailing text", text: "12abc", n: 12 },
            { tag: "negative", text: "-5", n: -5 },
            { tag: "exponent", text: "1e3", n: 1000 },
            { tag: "leading point", text: ".5", n: 0.5 },
            { tag: "infinity", text: "Infinity", n: Infinity },
            { tag: "blank lead", text: "  7", n: 7 },
            { tag: "word", text: "abc", n: NaN },
            { tag: "empty", text: "", n: NaN },
            { tag: "blanks", text: "   ", n: NaN }
        ]
    }
    function test_readThreshold(data) {
        const n = Health.readThreshold(data.text)
        if (isNaN(data.n))
            verify(isNaN(n))
        else
            compare(n, data.n)
    }
    function test_alertTexts() {
        compare(Health.bannerTitle(1), "1 alert active")
        compare(Health.bannerTitle(2), "2 alerts active")
        compare(Health.bannerLine({ metric: "Active connections", comparator: "gt", threshold: 100, value: 123.456 }),
                "Active connections > 100  \u00B7  now 123.5")
        compare(Health.ruleText({ metric: "Cache hit ratio", comparator: "lt", threshold: 0.5 }), "Cache hit ratio  <  0.5")
        compare(Health.shortValue(12.04), "12")
        compare(Health.shortValue(12.05), "12.1")
        verify(!Health.hasValue({ id: 1 }))
        verify(Health.hasValue({ value: 0 }))
    }

    // --- snapshots ---
    function iso(ms) {
        const d = new Date(ms)
        const p = n => (n < 10 ? "0" : "") + n
        return d.getFullYear() + "-" + p(d.getMonth() + 1) + "-" + p(d.getDate()) + "T" + p(d.getHours()) + ":" + p(d.getMinutes()) + ":" + p(d.getSeconds())
    }
    function test_age_data() {
        return [
            { tag: "59 s", s: 59, text: "just now" },
            { tag: "60 s", s: 60, text: "1m ago" },
            { tag: "3599 s", s: 3599, text: "59m ago" },
            { tag: "3600 s", s: 3600, text: "1h ago" },
            { tag: "86399 s", s: 86399, text: "23h ago" },
            { tag: "86400 s", s: 86400, text: "1d ago" },
            { tag: "future", s: -500, text: "just now" }
        ]
    }
    function test_age(data) {
        const now = new Date(2026, 5, 10, 12, 0, 0).getTime()
        compare(Snapshots.age(iso(now - data.s * 1000), now), data.text)
    }
    function test_ageOddValues() {
        compare(Snapshots.age("", 0), "")
        compare(Snapshots.age("yesterday", 0), "yesterday")
        const now = new Date(2026, 5, 10, 12, 0, 0).getTime()
        compare(Snapshots.detailLine({ connectionName: "pg", tableCount: 1, capturedAt: iso(now - 300000) }, now), "pg \u00B7 1 tables \u00B7 5m ago")
    }
    function test_driftEmptyState() {
        compare(Snapshots.driftEmptyState(-1, true, null)[0], "Select a snapshot")
        compare(Snapshots.driftEmptyState(3, false, null)[0], "Connect a database to compare")
        compare(Snapshots.driftEmptyState(3, true, {})[0], "Snapshot unreadable")
        compare(Snapshots.driftEmptyState(3, true, { differs: false, schemas: [], summary: {} })[0], "No drift detected")
    }

    // --- overview ---
    function test_overview_data() {
        return [
            { tag: "postgres", info: { driver: "postgres", tableCount: 3, viewCount: 0, indexCount: 1, triggerCount: 0, functionCount: 2,
                                       activeConnections: 1, size: "8 MB", encoding: "UTF8", collation: "C", version: "PG 15", databaseName: "d" },
              tiles: ["Tables 3", "Views 0", "Indexes 1", "Triggers 0", "Functions 2", "Connections 1"], rows: ["Size", "Encoding", "Collation", "Version"] },
            { tag: "mysql nulls dropped", info: { tableCount: 1, viewCount: 0, indexCount: 0, triggerCount: null, functionCount: null, size: "1 KB", encoding: "" },
              tiles: ["Tables 1", "Views 0", "Indexes 0"], rows: ["Size"] },
            { tag: "sqlite memory", info: { tableCount: 0, viewCount: 0, indexCount: 0, triggerCount: 0, size: "0 B", encoding: "UTF-8", version: "SQLite 3", filePath: "" },
              tiles: ["Tables 0", "Views 0", "Indexes 0", "Triggers 0"], rows: ["Size", "Encoding", "Version"] },
            { tag: "odbc", info: { driver: "QODBC" }, tiles: [], rows: [] }
        ]
    }
    function test_overview(data) {
        compare(Overview.tiles(data.info, icons).map(t => t.label + " " + t.value), data.tiles)
        compare(Overview.rows(data.info).map(r => r.key), data.rows)
    }
    // --- schema graph ---
    function fk(fs, ft, ts, tt) { return { fromSchema: fs, fromTable: ft, fromColumn: "c", toSchema: ts, toTable: tt, toColumn: "id" } }
    function tablesOf(names) { return names.map(n => ({ name: n, type: n.indexOf("view") === 0 ? "view" : "table" })) }
    readonly property var graphColors: ({ related: "R", unrelated: "U" })
    function test_graph_data() {
        const tables = tablesOf(["a", "b", "c", "with space", "self", "view_v", "lonely"])
        const keys = [
            fk("s", "a", "s", "b"), fk("s", "a", "s", "b"), fk("s", "a", "s", "b"),   // one key over three columns
            fk("s", "b", "s", "a"),                                                   // the other direction
            fk("s", "self", "s", "self"),                                             // self-reference
            fk("s", "c", "other", "b"),                                               // into another schema
            fk("s", "with space", "s", "c"),
            fk("s", "a", "s", "missing"),
            fk("S", "a", "S", "c")                                                    // another schema by case
        ]
        return [
            { tag: "all", schemas: [{ name: "s", tables: tables }], keys: keys, only: false,
              nodes: ["a:R", "b:R", "c:R", "with space:R", "self:U", "view_v:U", "lonely:U"], edges: ["0>1", "1>0", "3>2"],
              tableCount: 7, related: 4, tooMany: false },
            { tag: "related only", schemas: [{ name: "s", tables: tables }], keys: keys, only: true,
              nodes: ["a:R", "b:R", "c:R", "with space:R"], edges: ["0>1", "1>0", "3>2"], tableCount: 7, related: 4, tooMany: false },
            { tag: "case differs", schemas: [{ name: "S2", tables: tables }], keys: keys, only: false,
              nodes: [], edges: [], tableCount: 0, related: 0, tooMany: false },
            { tag: "no keys", schemas: [{ name: "s", tables: tablesOf(["one"]) }], keys: [], only: false,
              nodes: ["one:U"], edges: [], tableCount: 1, related: 0, tooMany: false }
        ]
    }
    function test_graph(data) {
        const g = SchemaGraph.build(data.schemas, data.keys, "s", data.only, 150, graphColors)
        compare(g.nodes.map(n => n.label + ":" + n.color), data.nodes)
        compare(g.nodes.map(n => n.id), data.nodes.map((n, i) => i))
        compare(g.edges.map(e => e.source + ">" + e.target), data.edges)
        compare(g.tableCount, data.tableCount)
        compare(g.relatedCount, data.related)
        compare(g.tooMany, data.tooMany)
    }
    function test_graphCap() {
        const names = n => { const out = []; for (let i = 0; i < n; ++i) out.push("t" + i); return out }
        const exactly = SchemaGraph.build([{ name: "s", tables: tablesOf(names(150)) }], [], "s", false, 150, graphColors)
        compare(exactly.nodes.length, 150)
        compare(exactly.tooMany, false)
        const keys = []
        for (let i = 0; i < 39; ++i)
            keys.push(fk("s", "t" + i, "s", "t" + (i + 1)))
        const over = SchemaGraph.build([{ name: "s", tables: tablesOf(names(151)) }], keys, "s", false, 150, graphColors)
        compare(over.tooMany, true)
        compare(over.nodes, [])
        compare(over.relatedCount, 40)
        const subset = SchemaGraph.build([{ name: "s", tables: tablesOf(names(151)) }], keys, "s", true, 150, graphColors)
        compare(subset.nodes.length, 40)
        verify(subset.nodes.every(n => n.color === "R"))
        compare(SchemaGraph.bannerText(40, 151), "Showing the 40 tables that have foreign keys, of 151")
        compare(SchemaGraph.tooManyText("big", 151, 150), "big has 151 tables. Above 150 the graph is unreadable and slow to lay out.")
        compare(SchemaGraph.countsText(1, 0), "1 tables \u00B7 0 relations")
        compare(SchemaGraph.title("s"), "Schema Graph \u2014 s")
        compare(SchemaGraph.title(""), "Schema Graph")
    }
    // The key list is read only for a schema that has tables.
    function test_graphReadsKeysOnlyWithTables() {
        let reads = 0
        const read = () => { ++reads; return [] }
        SchemaGraph.build([{ name: "s", tables: [] }], read, "s", false, 150, graphColors)
        SchemaGraph.build([], read, "s", false, 150, graphColors)
        compare(reads, 0)
        SchemaGraph.build([{ name: "s", tables: tablesOf(["a"]) }], read, "s", false, 150, graphColors)
        compare(reads, 1)
    }
}
