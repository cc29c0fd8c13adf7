import QtQuick
import QtTest
import Kavrin
import Vorla
import DbProbe
import "dbtest.js" as DbTest

// The database window on real connections: the overview of a fresh SQLite
// file, an in-memory database, PostgreSQL, MariaDB and Firebird; the health
// page on the servers' own counters with the poll's clock moved by the test;
// alert rules in the real store, their log entries and signals.
TestCase {
    id: tc
    name: "DatabaseWindow"
    when: windowShown
    visible: true
    width: 400
    height: 300

    Component {
        id: winComp
        DatabaseWindow {}
    }

    readonly property string lite: "dbw-win-lite"
    readonly property string mem: "dbw-win-mem"
    readonly property string pg: "dbw-win-pg"
    readonly property string maria: "dbw-win-maria"
    readonly property string fb: "dbw-win-fb"

    function find(item, name) { return DbTest.find(item, name) }
    function findAll(item, name) { return DbTest.findAll(item, name) }
    function requireService(svc) { return DbTest.requireService(tc, testEnv, svc) }
    function connect(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
    }
    function pgParams() {
        return { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT), database: testEnv.PG_DATABASE,
                 username: testEnv.PG_USER, password: testEnv.PG_PASSWORD }
    }
    function clearRules(conn) {
        const rules = HealthAlertManager.rulesFor(conn)
        for (let i = 0; i < rules.length; ++i)
            HealthAlertManager.removeRule(rules[i].id)
    }
    function healthEntries(conn) {
        return LogManager.entries.filter(e => e.category === "HEALTH" && e.connection === conn)
    }
    function cards(w) {
        return findAll(w.contentItem, "metricCard")
    }

    SignalSpy { id: raisedSpy; target: HealthAlertManager; signalName: "alertRaised" }

    function initTestCase() {
        const file = testEnv.ROOT + "/dbw-win-fresh.sqlite"
        connect(lite, { driver: "QSQLITE", database: file })
        connect(mem, { driver: "QSQLITE", database: ":memory:" })
    }

    function make() {
        return createTemporaryObject(winComp, tc)
    }

    function test_window() {
        const w = make()
        verify(!w.visible)
        compare(w.title, "Database \u00B7 ")
        compare([w.width, w.height, w.minimumWidth, w.minimumHeight], [780, 560, 520, 360])
        compare(w.transientParent, null)
        w.openFor("")
        compare(w.title, "Database \u00B7 ")
        compare(find(w.contentItem, "_headerName").text, "No connection")
        verify(!find(w.contentItem, "_driverBadge").visible)
        compare(find(w.contentItem, "_statusLine").text, "Not connected")
        verify(find(w.contentItem, "_statusLine").visible)
        verify(!find(w.contentItem, "_tileGrid").visible)
        verify(find(w.contentItem, "_refreshButton").visible)
    }

    function test_sqliteOverview() {
        const w = make()
        w.openFor(lite)
        compare(w.title, "Database \u00B7 " + lite)
        compare(w._tiles.map(t => t.label + " " + t.value), ["Tables 0", "Views 0", "Indexes 0", "Triggers 0"])
        compare(w._rows.map(r => r.key), ["Size", "Encoding", "Version", "File"])
        verify(find(w.contentItem, "_tileGrid").visible)
        verify(find(w.contentItem, "_propertyList").visible)
        compare(find(w.contentItem, "_driverBadge").text, "sqlite")

        w.openFor(mem)
        compare(w._rows.map(r => r.key), ["Size", "Encoding", "Version"])
    }

    function test_tabSurvivesAndHiddenResultsIgnored() {
        const w = make()
        w.openFor(lite)
        find(w.contentItem, "_tabBar").tabClicked(1)
        compare(w._tab, 1)
        w.close()
        verify(!w.visible)
        // A hidden window keeps what it showed.
        const before = w._info
        DatabaseInspector.inspect(mem)
        compare(w._info, before)
        w.openFor(mem)
        compare(w._tab, 1)
        compare(find(w.contentItem, "_tabBar").currentIndex, 1)
        compare(find(w.contentItem, "_pages").currentIndex, 1)
    }

    function test_sqliteHealth() {
        const w = make()
        w.openFor(lite)
        compare(w._driver, "sqlite")
        compare(w._defs.map(d => d.label), ["Database size"])
        w._tab = 1
        const c = cards(w)
        compare(c.length, 1)
        compare(c[0].accentColor, Theme.primary)
        verify(c[0].metricValue.indexOf(" B") > 0 || c[0].metricValue.indexOf("KB") > 0, c[0].metricValue)
        verify(find(w.contentItem, "_embeddedNote").visible)
        verify(!find(w.contentItem, "_alertsPanel").visible)
        verify(!find(w.contentItem, "_liveMark").visible)
    }

    function test_unavailableKeepsHistory() {
        const name = "dbw-win-closing"
        connect(name, { driver: "QSQLITE", database: testEnv.ROOT + "/dbw-win-closing.sqlite" })
        const w = make()
        w.openFor(name)
        compare(w._samples.length, 1)
        ConnectionManager.closeConnection(name)
        tryVerify(() => !ConnectionManager.isConnected(name))
        w._tab = 1
        w._poll()
        verify(w._unavailable)
        compare(w._samples.length, 1)
        const empty = find(w.contentItem, "_unavailableState")
        verify(empty.visible)
        compare(empty.title, "Metrics unavailable")
        compare(empty.description, "Couldn't read metrics \u2014 the connection may be down.")

        // Refresh after reconnecting replaces the error with the overview.
        w._tab = 0
        find(w.contentItem, "_refreshButton").clicked()
        compare(find(w.contentItem, "_statusLine").text, "Not connected")
        ConnectionManager.reconnect(name)
        tryVerify(() => ConnectionManager.isConnected(name), 20000)
        find(w.contentItem, "_refreshButton").clicked()
        compare(w._error, "")
        verify(find(w.contentItem, "_tileGrid").visible)
        // The next poll brings the page back over the kept history.
        w._poll()
        verify(!w._unavailable)
        compare(w._samples.length, 2)
    }

    // The real timer: it runs only while the window shows with a name, and
    // its ticks add samples.
    function test_pollTimer() {
        const w = make()
        const timer = w._pollTimer
        compare(timer.interval, 3000)
        verify(!timer.running)
        w.openFor(lite)
        // The window system reports the change of visibility a turn later.
        tryVerify(() => timer.running)
        tryVerify(() => w._samples.length >= 2, 10000)
        w.close()
        tryVerify(() => !timer.running)
    }

    // Firebird has no overview of its own: the window names the driver,
    // shows no figures it did not read, and its health page says that no
    // server counters are read rather than calling the server embedded.
    function test_firebirdOverview() {
        if (!requireService("fb"))
            return
        connect(fb, { driver: "QIBASE", host: testEnv.FB_HOST, port: Number(testEnv.FB_PORT),
                      database: testEnv.FB_DATABASE, username: testEnv.FB_USER, password: testEnv.FB_PASSWORD })
        const w = make()
        w.openFor(fb)
        compare(w.title, "Database \u00B7 " + fb)
        compare(find(w.contentItem, "_driverBadge").text, "QIBASE")
        compare(w._error, "")
        // The overview from the monitoring and system tables; the Health
        // page still reads no counters.
        compare(w._tiles.map(x => x.label), ["Tables", "Views", "Indexes", "Triggers", "Functions", "Connections"])
        verify(Number(w._tiles[5].value) >= 1)
        const rows = {}
        for (const r of w._rows)
            rows[r.key] = r.value
        verify(String(rows["Version"]).startsWith("Firebird 3."), rows["Version"])
        compare(rows["File"], testEnv.FB_DATABASE)
        verify(/^[0-9.]+ (KB|MB|GB)$/.test(rows["Size"]), rows["Size"])
        compare(w._defs.map(d => d.label), ["Database size"])
        w._tab = 1
        const c = cards(w)
        compare(c.length, 1)
        compare(c[0].metricValue, "\u2014")
        verify(find(w.contentItem, "_embeddedNote").visible)
        compare(find(w.contentItem, "_embeddedNoteText").text, "The program reads no server counters for this driver.")
        verify(!find(w.contentItem, "_alertsPanel").visible)
    }

    function test_postgresOverviewAndCounters() {
        if (!requireService("pg"))
            return
        connect(pg, pgParams())
        const w = make()
        let t = 1000000
        w._clock = () => t
        w.openFor(pg)
        compare(w._tiles.map(x => x.label), ["Tables", "Views", "Indexes", "Triggers", "Functions", "Connections"])
        compare(w._rows.map(r => r.key), ["Size", "Encoding", "Collation", "Version"])
        compare(find(w.contentItem, "_driverBadge").text, "postgres")
        compare(w._defs.map(d => d.label),
                ["Active connections", "Rows read / sec", "Commits / sec", "Cache hit ratio", "Lock waits", "Database size"])
        // One sample: gauges and the size read, rates and ratios do not.
        const c = cards(w)
        compare(c.length, 6)
        verify(c[0].metricValue !== "\u2014")
        compare(c[1].metricValue, "\u2014")
        compare(c[3].metricValue, "\u2014")
        compare(c[0].deltaLabel, "")
        w._tab = 1
        verify(find(w.contentItem, "_liveMark").visible)
        w._tab = 0
        verify(!find(w.contentItem, "_liveMark").visible)

        // A session committing 30 times between polls a second apart.
        let script = ""
        for (let i = 0; i < 30; ++i)
            script += "BEGIN; COMMIT;\n"
        compare(Probe.psql(testEnv.PG_DATABASE, script), "")
        const commits = w._defs[2]
        tryVerify(() => {
            t += 1000
            w._poll()
            return Math.max.apply(null, [0].concat(w._series(commits))) >= 30
        }, 20000, "commits counted")
        verify(/^\d+(\.\d)?\/s$/.test(c[2].metricValue), c[2].metricValue)
        verify(/%$/.test(c[3].metricValue), c[3].metricValue)
    }

    function test_alertRulesEndToEnd() {
        if (!requireService("pg"))
            return
        connect(pg, pgParams())
        clearRules(pg)
        const w = make()
        let t = 5000000
        w._clock = () => t
        w.openFor(pg)
        w._tab = 1
        const panel = find(w.contentItem, "_alertsPanel")
        verify(panel.visible)
        // The form: a metric, a comparator, a threshold read as a number.
        const add = find(panel, "_addRule")
        verify(!add.enabled)
        w._newMetric = "Active connections"
        compare(find(panel, "_metricPick").currentIndex, 0)
        w._newThreshold = "abc"
        verify(!add.enabled)
        w._newThreshold = "0.5xyz"
        verify(add.enabled)
        raisedSpy.clear()
        const logged = healthEntries(pg).length
        add.clicked()
        compare(w._newThreshold, "")
        compare(w._newMetric, "Active connections")
        compare(w._rules.length, 1)
        compare(w._rules[0].threshold, 0.5)
        // Breached at once in the banner and the badge, but notified only at
        // the next poll.
        compare(w._activeAlerts.length, 1)
        compare(find(w.contentItem, "_bannerTitle").text, "1 alert active")
        const line = findAll(w.contentItem, "_bannerLine")[0].text
        verify(/^Active connections > 0\.5  \u00B7  now \d+$/.test(line), line)
        const badge = findAll(panel, "_ruleBadge")[0]
        verify(badge.visible)
        compare(badge.colorScheme, Badge.Color.Error)
        compare(raisedSpy.count, 0)
        compare(healthEntries(pg).length, logged)

        t += 3000
        w._poll()
        compare(raisedSpy.count, 1)
        const entries = healthEntries(pg)
        compare(entries.length, logged + 1)
        const e = entries[entries.length - 1]
        compare(e.level, "warn")
        verify(/^dbw-win-pg: Active connections > 0\.5 \(now \d+\)$/.test(e.message), e.message)
        // Staying in breach says nothing more.
        t += 3000
        w._poll()
        compare(raisedSpy.count, 1)

        // A rate rule: no value on reopening, so neither a recovery nor a
        // second warning.
        HealthAlertManager.addRule(pg, "Commits / sec", "gt", -1)
        t += 3000
        w._poll()
        compare(raisedSpy.count, 2)
        const afterRate = healthEntries(pg).length
        w.openFor(pg)
        compare(healthEntries(pg).length, afterRate)
        compare(raisedSpy.count, 2)
        const rateEval = w._alerts.filter(a => a.metric === "Commits / sec")[0]
        compare(rateEval.value, null)

        // Switching off and removing log nothing.
        const toggle = findAll(panel, "_ruleToggle")[0]
        toggle.toggle()
        toggle.toggled()
        compare(HealthAlertManager.rulesFor(pg).filter(r => r.metric === "Active connections")[0].enabled, false)
        compare(w._activeAlerts.filter(a => a.metric === "Active connections").length, 0)
        const dim = findAll(panel, "_ruleText")[0]
        compare(dim.color, Theme.textDisabled)
        HealthAlertManager.setEnabled(HealthAlertManager.rulesFor(pg)[0].id, true)
        t += 3000
        w._poll()
        clearRules(pg)
        compare(w._rules.length, 0)
        compare(w._activeAlerts.length, 0)
        t += 3000
        w._poll()
        compare(healthEntries(pg).filter(x => x.message.indexOf("recovered") >= 0).length, 0)

        // After openFor the metric is cleared; comparator and threshold stay.
        w._newCmp = "lt"
        w._newThreshold = "7"
        w._newMetric = "Lock waits"
        w.openFor(pg)
        compare(w._newMetric, "")
        compare(find(panel, "_metricPick").currentIndex, -1)
        compare(w._newCmp, "lt")
        compare(w._newThreshold, "7")
        compare(find(panel, "_cmpPick").currentIndex, 1)
    }

    // The alert form's operator reads whole, in its box and in its own
    // list, at the window's narrowest, its first and a wide size: words from
    // the text font only (its signs were once in no installed font and drew
    // a box, and the box cut the word to "a…").
    function test_alertOperatorReadsWhole_data() {
        return [
            { tag: "520 wide, the narrowest", w: 520, h: 560 },
            { tag: "780 wide, as it opens", w: 780, h: 560 },
            { tag: "1024x700", w: 1024, h: 700 },
            { tag: "1440x900", w: 1440, h: 900 }
        ]
    }
    function test_alertOperatorReadsWhole(data) {
        if (!requireService("pg"))
            return
        connect(pg, pgParams())
        const w = make()
        w.openFor(pg)
        w.width = data.w
        w.height = data.h
        w._tab = 1
        const panel = find(w.contentItem, "_alertsPanel")
        tryVerify(() => panel.visible, 5000)
        const pick = find(panel, "_cmpPick")
        for (const c of [{ cmp: "gt", word: "above" }, { cmp: "lt", word: "below" }]) {
            w._newCmp = c.cmp
            waitForRendering(w.contentItem)
            const shown = find(pick, "_shown")
            compare(shown.text, c.word)
            verify(/^[a-z]+$/.test(shown.text), "a plain word: " + shown.text)
            verify(!shown.truncated && shown.implicitWidth <= shown.width + 0.5,
                   c.word + " shows whole: " + shown.width + " of " + shown.implicitWidth)
            const at = pick.mapToItem(panel, 0, 0)
            verify(at.x >= 0 && at.x + pick.width <= panel.width + 0.5, "the drop-down inside the panel")
        }
        pick._popup.open()
        tryVerify(() => pick._popup.opened, 5000)
        const options = findAll(pick._popup.contentItem, "_option")
        compare(options.length, 2)
        const textIn = (item) => {
            if (item.text !== undefined && item.truncated !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const t = textIn(item.children[i])
                if (t)
                    return t
            }
            return null
        }
        for (const option of options) {
            const label = textIn(option)
            compare(label.text, option.optLabel)
            verify(/^[a-z]+$/.test(label.text), "a plain word in the list: " + label.text)
            verify(!label.truncated, label.text + " shows whole in the list: " + label.width + " of " + label.implicitWidth)
        }
        pick._popup.close()
    }

    function test_mariadb() {
        if (!requireService("mariadb"))
            return
        connect(maria, { driver: "QMARIADB", host: testEnv.MARIADB_HOST, port: Number(testEnv.MARIADB_PORT),
                         database: testEnv.MARIADB_DATABASE, username: testEnv.MARIADB_USER, password: testEnv.MARIADB_PASSWORD })
        const w = make()
        w.openFor(maria)
        compare(find(w.contentItem, "_driverBadge").text, "mysql")
        compare(w._tiles.map(x => x.label), ["Tables", "Views", "Indexes", "Triggers", "Functions"])
        compare(w._defs.map(d => d.label),
                ["Threads connected", "Queries / sec", "Rows read / sec", "Buffer pool hit", "Commits / sec", "Database size"])
        verify(!find(w.contentItem, "_embeddedNote").visible)
    }
    // Extra sessions and a lock held and awaited, on a database of its own:
    // each rule raises once, and recovers once the sessions end.
    function test_postgresSessionsAndLocks() {
        if (!requireService("pg"))
            return
        Probe.psql(testEnv.PG_DATABASE, "DROP DATABASE IF EXISTS dbw_health WITH (FORCE);")
        compare(Probe.psql(testEnv.PG_DATABASE, "CREATE DATABASE dbw_health;"), "")
        compare(Probe.psql("dbw_health", "CREATE TABLE held (id int);"), "")
        const conn = "dbw-win-health"
        const params = pgParams()
        params.database = "dbw_health"
        connect(conn, params)
        clearRules(conn)
        HealthAlertManager.addRule(conn, "Active connections", "gt", 2)
        HealthAlertManager.addRule(conn, "Lock waits", "gt", 0)
        const w = make()
        let t = 9000000
        w._clock = () => t
        w.openFor(conn)
        compare(w._activeAlerts.length, 0)
        raisedSpy.clear()
        const before = healthEntries(conn).length
        Probe.startPsql("dbw_health", "BEGIN; LOCK TABLE held IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(120);\n")
        Probe.startPsql("dbw_health", "BEGIN; SELECT pg_sleep(0.3); LOCK TABLE held IN ACCESS EXCLUSIVE MODE;\n")
        tryVerify(() => {
            t += 3000
            w._poll()
            return w._activeAlerts.length === 2
        }, 30000, "both rules breached")
        compare(raisedSpy.count, 2)
        const raised = healthEntries(conn).slice(before)
        compare(raised.map(e => e.level), ["warn", "warn"])
        compare(raised.map(e => e.message).sort(),
                [conn + ": Active connections > 2 (now 3)", conn + ": Lock waits > 0 (now 1)"])
        // A client that goes away leaves its backend asleep until the server
        // looks: end the sessions' backends too.
        Probe.stopSessions()
        compare(Probe.psql(testEnv.PG_DATABASE, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           + "WHERE datname = 'dbw_health' AND application_name = 'psql';"), "")
        tryVerify(() => {
            t += 3000
            w._poll()
            return w._activeAlerts.length === 0
        }, 30000, "both rules recovered")
        const after = healthEntries(conn).slice(before + 2)
        compare(after.map(e => e.level + " " + e.message).sort(),
                ["info " + conn + ": Active connections recovered", "info " + conn + ": Lock waits recovered"])
        compare(raisedSpy.count, 2)
        clearRules(conn)
    }
    // Another driver: only its key, no counters read as 0.
    function test_odbc() {
        if (!requireService("pg"))
            return
        const conn = "dbw-win-odbc"
        connect(conn, { driver: "QODBC", database: Probe.odbcConnectionString(testEnv.ROOT + "/odbc", testEnv.PG_DATABASE) })
        const w = make()
        w.openFor(conn)
        compare(find(w.contentItem, "_driverBadge").text, "QODBC")
        compare(w._tiles, [])
        compare(w._rows, [])
        verify(!find(w.contentItem, "_tileGrid").visible)
        verify(!find(w.contentItem, "_propertyList").visible)
        verify(!find(w.contentItem, "_statusLine").visible)
        verify(find(w.contentItem, "_refreshButton").visible)
        w._tab = 1
        const c = cards(w)
        compare(c.length, 1)
        compare(c[0].cardLabel, "Database size")
        compare(c[0].metricValue, "\u2014")
        verify(find(w.contentItem, "_embeddedNote").visible)
        verify(!find(w.contentItem, "_alertsPanel").visible)
    }
}
