import QtQuick
import QtTest
import Kavrin
import Vorla

// The data-quality checks pane in the workspace screen over real runs: the
// verdicts and badges, the edits the screen stores per tab, and rules that
// keep their column while another result is shown.
PanesCase {
    id: tc
    name: "ExpectationsView"

    Component {
        id: spyComp
        SignalSpy { signalName: "rulesEdited" }
    }

    function initTestCase() {
        const c = openLite()
        const ws = screen([c])
        run(ws, c, "DROP TABLE IF EXISTS chk; CREATE TABLE chk(id INTEGER, name TEXT, note TEXT);"
            + "INSERT INTO chk VALUES (1, 'x', '  '), (2, 'x', NULL), (3, 'x', 'ok')")
    }

    function setRules(ws, list) {
        ws.workspaceTabs.setField(ws._currentTabId, "expectations", list)
    }
    function verdicts(view) {
        const rows = findAll(view, "checkRow")
        rows.sort((a, b) => a.position - b.position)
        return rows.map(r => find(r, "ruleVerdict").visible ? find(r, "ruleVerdictText").text : "")
    }
    function edits(view) {
        return createTemporaryObject(spyComp, tc, { target: view })
    }

    function test_before_run_and_empty() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        const before = find(view, "checksBeforeRun")
        verify(before.visible)
        compare(before.title, "Run a query to add checks")
        compare(before.description, "Data-quality checks evaluate against the current result set.")
        compare(before.iconSize, 40)
        verify(!find(view, "checksToolbar").visible)

        run(ws, lite, "SELECT * FROM chk")
        verify(!before.visible)
        const none = find(view, "checksNone")
        verify(none.visible)
        compare(none.title, "No data-quality checks yet")
        verify(!find(view, "checksPassed").visible)
        verify(!find(view, "checksFailed").visible)

        const spy = edits(view)
        const add = find(view, "addCheck")
        verify(add.enabled)
        mouseClick(add)
        compare(spy.count, 1)
        compare(ws._tabExpectationsMap[ws._currentTabId], [{ column: "id", check: "not_null", arg: "" }])
        tryVerify(() => findAll(view, "checkRow").length === 1)
        compare(verdicts(view), ["Pass · 3 rows"])
        verify(find(view, "checksPassed").visible)
        compare(find(view, "checksPassed").text, "1 passed")

        // No columns: nothing to add.
        run(ws, lite, "UPDATE chk SET id = id WHERE 0")
        verify(!add.enabled)
        compare(verdicts(view), ["Unknown column"])
    }

    function test_verdicts() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        const m = run(ws, lite, "SELECT * FROM chk ORDER BY id")
        setRules(ws, [
            { column: "name", check: "unique", arg: "" },
            { column: "note", check: "not_empty", arg: "" },
            { column: "id", check: "range", arg: " 1 , 3 " },
            { column: "id", check: "range", arg: "1" },
            { column: "nope", check: "not_null", arg: "" },
            { column: "id", check: "max_length", arg: "-1" },
            { column: "name", check: "matches", arg: "(" }
        ])
        compare(verdicts(view), ["3 / 3 failed  (e.g. x)", "2 / 3 failed  (e.g.   )", "Pass · 3 rows",
                                 "Range needs min,max", "Unknown column", "Length needs a number",
                                 "Invalid pattern"])
        compare(find(view, "checksPassed").text, "1 passed")
        compare(find(view, "checksFailed").text, "6 failed")
        const rows = findAll(view, "checkRow").sort((a, b) => a.position - b.position)
        compare(find(rows[3], "ruleVerdictText").color, Theme.warning)
        compare(find(rows[2], "ruleVerdictText").color, Theme.success)
        compare(find(rows[0], "ruleVerdictText").color, Theme.error)
        verify(find(rows[2], "ruleArg").visible)
        verify(!find(rows[0], "ruleArg").visible)
        compare(find(rows[2], "ruleArg").placeholderText, "min, max")
        compare(find(rows[5], "ruleArg").placeholderText, "e.g. 255")
        compare(find(rows[6], "ruleArg").placeholderText, "pattern")

        // Every rule without an error passes over no rows; one row stays plural.
        m.setFilterText("nothing matches")
        compare(verdicts(view)[0], "Pass · 0 rows")
        m.setFilterText("ok")
        compare(verdicts(view)[2], "Pass · 1 rows")
    }

    // Past 20,000 rows the checks run on the pool: the verdicts land as they
    // would at once; a keystroke that leaves few rows answers at once and
    // the run it supersedes never lands after it; an edit made while the
    // checks run does not reach them (they read the rows as they were)
    // while the grid has it.
    function test_verdicts_on_the_pool() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        const m = run(ws, lite, "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 60000)"
                      + " SELECT i AS id, 'x' AS name, CASE WHEN i % 2 THEN 'ok' ELSE '' END AS note FROM s", false, 70000)
        compare(m.count, 60000)
        const task = find(view, "analysisProgress").task
        const pooledFrom = m.poolFromRows
        // The grid's filter at once, so that each keystroke asks the pane.
        m.poolFromRows = 0
        const landed = []
        _verdicts.landed = landed
        _verdicts.target = view
        try {
            setRules(ws, [{ column: "name", check: "unique", arg: "" }, { column: "note", check: "not_empty", arg: "" },
                          { column: "id", check: "range", arg: "1,60000" }])
            verify(task.running)
            tryVerify(() => landed.length === 1 && !task.running, 20000, "the verdicts land")
            compare(verdicts(view), ["60000 / 60000 failed  (e.g. x)", "30000 / 60000 failed  (e.g. )",
                                     "Pass · 60000 rows"])

            landed.length = 0
            m.setFilterText("1")
            verify(m.count > 20000)
            verify(task.running)
            m.setFilterText("12")
            const inView = m.count
            verify(inView <= 20000)
            compare(landed.length, 1)
            tryVerify(() => !task.running, 20000)
            compare(landed.length, 1)
            compare(landed[0][2].checked, inView)

            landed.length = 0
            m.setFilterText("")
            verify(task.running)
            m.setCellValue(0, 0, 99999)
            tryVerify(() => landed.length === 1 && !task.running, 20000, "the verdicts of the rows before the edit land")
            compare(verdicts(view)[2], "Pass · 60000 rows")
            compare(m.cellValue(0, 0), "99999")
        } finally {
            _verdicts.target = null
            m.poolFromRows = pooledFrom
        }
    }
    // The verdict lists that land on the checks pane it watches.
    Connections {
        id: _verdicts
        property var landed: []
        target: null
        function on_ResultsChanged() {
            if (target._results.length > 0)
                landed.push(target._results)
        }
    }

    function test_edits() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        run(ws, lite, "SELECT * FROM chk")
        const held = [{ column: "id", check: "range", arg: "1,3" }, { column: "name", check: "unique", arg: "" }]
        setRules(ws, held)
        const spy = edits(view)
        let rows = findAll(view, "checkRow").sort((a, b) => a.position - b.position)
        // Building the rows emitted nothing.
        compare(spy.count, 0)

        // A changed check keeps its argument.
        find(rows[0], "ruleCheck").currentIndex = 6
        compare(spy.count, 1)
        compare(ws._tabExpectationsMap[ws._currentTabId][0], { column: "id", check: "max_length", arg: "1,3" })
        compare(held[0].check, "range")
        compare(verdicts(view)[0], "Length needs a number")

        // The argument: on editing finished, and only when it changed.
        rows = findAll(view, "checkRow").sort((a, b) => a.position - b.position)
        const arg = find(rows[0], "ruleArg")
        arg.editingFinished()
        compare(spy.count, 1)
        arg.text = "2"
        arg.editingFinished()
        compare(spy.count, 2)
        compare(verdicts(view)[0], "Pass · 3 rows")

        // A picked column.
        rows = findAll(view, "checkRow").sort((a, b) => a.position - b.position)
        find(rows[1], "ruleColumn").currentIndex = 2
        compare(spy.count, 3)
        compare(ws._tabExpectationsMap[ws._currentTabId][1].column, "note")

        // Removing the first moves the second up.
        rows = findAll(view, "checkRow").sort((a, b) => a.position - b.position)
        mouseClick(find(rows[0], "ruleDelete"))
        compare(spy.count, 4)
        compare(ws._tabExpectationsMap[ws._currentTabId], [{ column: "note", check: "unique", arg: "" }])
    }

    // A rule keeps its column while another result is shown; a tab switch
    // shows that tab's rules, and edits land under the tab shown.
    function test_columns_and_tabs() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        const first = ws._currentTabId
        run(ws, lite, "SELECT * FROM chk")
        setRules(ws, [{ column: "note", check: "not_null", arg: "" }])
        const spy = edits(view)
        run(ws, lite, "SELECT 1 AS other")
        compare(spy.count, 0)
        compare(verdicts(view), ["Unknown column"])
        compare(findAll(view, "checkRow")[0].rule.column, "note")
        run(ws, lite, "SELECT * FROM chk")
        compare(verdicts(view), ["1 / 3 failed  (e.g. (null))"])

        newTab(ws, lite)
        const second = ws._currentTabId
        compare(findAll(view, "checkRow").length, 0)
        verify(find(view, "checksBeforeRun").visible)
        run(ws, lite, "SELECT name FROM chk")
        mouseClick(find(view, "addCheck"))
        compare(ws._tabExpectationsMap[second], [{ column: "name", check: "not_null", arg: "" }])
        compare(ws._tabExpectationsMap[first], [{ column: "note", check: "not_null", arg: "" }])

        ws._switchQueryTab(0)
        compare(spy.count, 1)
        compare(verdicts(view), ["1 / 3 failed  (e.g. (null))"])
        ws._switchQueryTab(1)
        compare(verdicts(view), ["Pass · 3 rows"])
        compare(spy.count, 1)
    }

    // Tab switches while a run is under way on the first tab: each tab
    // shows its own rules and verdicts, during the run and after it, and no
    // list lands under the other tab.
    function test_tab_switch_during_run() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        run(ws, lite, "SELECT * FROM chk")
        const first = ws._currentTabId
        const firstRules = [{ column: "note", check: "not_null", arg: "" }]
        setRules(ws, firstRules)
        newTab(ws, lite)
        const second = ws._currentTabId
        run(ws, lite, "SELECT name FROM chk")
        const secondRules = [{ column: "name", check: "not_null", arg: "" }]
        setRules(ws, secondRules)
        const spy = edits(view)

        ws._switchQueryTab(0)
        compare(ws._currentTabId, first)
        // The run's end reaches the screen only through the event loop, which
        // nothing here turns before finish(): a short count stays under way
        // through the switches, and on a loaded machine still ends in time.
        start(ws, lite, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200000)"
              + " SELECT max(x) AS note FROM c")
        verify(QueryExecutor.running, "the run is under way")
        ws._switchQueryTab(1)
        compare(findAll(view, "checkRow").map(r => r.rule.column), ["name"])
        compare(verdicts(view), ["Pass · 3 rows"])
        ws._switchQueryTab(0)
        compare(findAll(view, "checkRow").map(r => r.rule.column), ["note"])
        ws._switchQueryTab(1)
        finish()
        compare(verdicts(view), ["Pass · 3 rows"])

        ws._switchQueryTab(0)
        compare(verdicts(view), ["Pass · 1 rows"])
        compare(spy.count, 0)
        compare(ws._tabExpectationsMap[first], firstRules)
        compare(ws._tabExpectationsMap[second], secondRules)
    }

    // Nested repetition must end: the back end's pattern engine on 10,000
    // values that each nearly match.
    function test_hard_pattern() {
        const ws = screen([lite])
        const view = pane(ws, 6, "expectationsView")
        run(ws, lite, "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 9999)"
            + " SELECT '" + "a".repeat(30) + "b' AS v FROM s", false, 20000)
        const started = Date.now()
        setRules(ws, [{ column: "v", check: "matches", arg: "^(a+)+$" }])
        console.log("nested repetition over 10,000 values:", Date.now() - started, "ms")
        compare(verdicts(view)[0].indexOf("10000 / 10000 failed  (e.g. aaaa"), 0)
    }
}
