import QtQuick
import QtTest
import Kavrin
import Vorla

// The editor bar's row-limit box on the real screen over a SQLite file: what
// the box shows is what the next run uses, its LIMIT clause and its row cap
// alike, for each preset and a value of its own, typed and applied by Enter,
// by Tab or by a click on Run while the box still has the keyboard; and the
// "Default result limit" setting moves a box that was never picked from,
// and never the cap of one that was.
TestCase {
    id: tc
    name: "WorkspaceLimit"
    when: windowShown
    visible: true
    width: 1440
    height: 900

    readonly property string lite: "wsl-lite"
    // More rows than the largest preset, so that every limit cuts.
    readonly property int sourceRows: 12000
    readonly property string query: "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < "
                                    + sourceRows + ") SELECT x FROM c"
    property int savedLimit: 1000

    SignalSpy { id: started; target: QueryExecutor; signalName: "executionStarted" }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }

    Component {
        id: screenComp
        WorkspaceScreen { }
    }

    function initTestCase() {
        if (!ConnectionManager.isConnected(lite)) {
            ConnectionManager.addConnection({ name: lite, driver: "QSQLITE", database: testEnv.ROOT + "/wsl.sqlite" })
            tryVerify(() => ConnectionManager.isConnected(lite), 20000, "connection opens")
        }
        savedLimit = AppSettings.queryLimit
    }
    function init() {
        AppSettings.queryLimit = 1000
        const id = WorkspaceManager.createWorkspace("wsl " + Date.now() + Math.random(), [lite])
        verify(id >= 0)
        WorkspaceManager.activeWorkspaceId = id
    }
    function cleanupTestCase() {
        AppSettings.queryLimit = savedLimit
    }

    function screen() {
        const ws = createTemporaryObject(screenComp, tc, { width: tc.width, height: tc.height })
        verify(ws)
        ws._setActiveTabConnection(lite)
        ws.queryEditor.setSql(query)
        waitForRendering(ws)
        return ws
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }
    // Runs the editor's text (by `how`: "call" or a click on Run) and
    // answers the text sent and the rows the result holds.
    function runAndRead(ws, how) {
        tryVerify(() => !QueryExecutor.running, 30000)
        started.clear()
        finished.clear()
        failed.clear()
        if (how === "run button") {
            const run = findChild(ws, "runButton")
            mouseClick(run, run.width / 2, run.height / 2)
        } else {
            ws._runQuery()
        }
        tryVerify(() => finished.count + failed.count > 0 && !QueryExecutor.running, 30000)
        compare(failed.count, 0, failed.count ? failed.signalArguments[0][0] : "")
        compare(started.count, 1)
        return { sql: String(started.signalArguments[0][1]),
                 rows: findChild(ws, "resultsTable").model.totalRowCount }
    }
    function expectRun(ws, how, limit) {
        const got = runAndRead(ws, how)
        if (limit > 0) {
            compare(got.sql, query + "\nLIMIT " + (limit + 1) + " /* vorla:limit */")
            compare(got.rows, limit)
        } else {
            compare(got.sql, query)
            compare(got.rows, sourceRows)
        }
    }

    // Each preset and a value of its own, typed over another limit and left
    // by Enter, by Tab, or by a click on Run with the keyboard still in the
    // box; the box then shows the limit that ran.
    function test_typedLimit_data() {
        const out = []
        // "1", "10" and "5" begin presets: the box once completed them as
        // they were typed, and Enter took the completion.
        const values = [["50", 50], ["100", 100], ["500", 500], ["1000", 1000], ["5000", 5000], ["10000", 10000],
                        ["No limit", 0], ["777", 777], ["1000 rows", 1000], ["1,000", 1000], ["10", 10], ["1", 1],
                        ["5", 5]]
        for (const how of ["enter", "tab", "run button"]) {
            for (const v of values)
                out.push({ tag: v[0] + " by " + how, typed: v[0], limit: v[1], how: how,
                           shown: v[1] === 0 ? "No limit" : String(v[1]) })
        }
        return out
    }
    function test_typedLimit(data) {
        failOnWarning(/[Bb]inding loop/)
        const ws = screen()
        // Some other limit first, as a user who raised it earlier.
        ws.pipeline.pickLimit(data.limit === 100000 ? 50 : 100000)
        const picker = findChild(ws, "limitPicker")
        const field = picker.contentItem
        mouseClick(field, field.width / 2, field.height / 2)
        verify(field.activeFocus)
        field.selectAll()
        typeText(data.typed)
        if (data.how === "enter")
            keyClick(Qt.Key_Return)
        else if (data.how === "tab")
            keyClick(Qt.Key_Tab)
        if (data.how !== "run button") {
            compare(ws._limit, data.limit)
            tryCompare(picker, "editText", data.shown)
        }
        expectRun(ws, data.how === "run button" ? "run button" : "call", data.limit)
        compare(ws._limit, data.limit)
        compare(picker.displayText, data.shown)
        compare(field.text, data.shown)
        verify(!field.activeFocus, "the box has let the keyboard go")
        if (data.limit > 0) {
            const results = findChild(ws, "resultsTable")
            compare(findChild(results, "limitText").text,
                    "Cut at the row limit: the first " + results._grouped(data.limit)
                    + " rows are shown — raise the limit in the editor bar to see more")
        }
    }

    // The setting moves a box nobody picked from, and its runs with it; once
    // a limit is picked the setting changes neither the box nor its runs.
    function test_settingChange() {
        const ws = screen()
        const picker = findChild(ws, "limitPicker")
        AppSettings.queryLimit = 70
        compare(ws._limit, 70)
        tryCompare(picker, "editText", "70")
        expectRun(ws, "call", 70)

        picker.activated(picker._presets.indexOf(500))
        compare(ws._limit, 500)
        AppSettings.queryLimit = 100
        compare(ws._limit, 500)
        compare(picker.displayText, "500")
        expectRun(ws, "call", 500)
        const results = findChild(ws, "resultsTable")
        const banner = "Cut at the row limit: the first 500 rows are shown — raise the limit in the editor bar to see more"
        compare(findChild(results, "limitText").text, banner)
        // The banner tells of the limit its result ran under, whatever the
        // box holds by now.
        ws.pipeline.pickLimit(50)
        compare(findChild(results, "limitText").text, banner)
        ws.pipeline.pickLimit(100000)
        compare(findChild(results, "limitText").text, banner)
    }

    // The list's rows, the lit one and the current one included, keep
    // their text readable on their fill in either mode.
    function test_listReadable_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_listReadable(data) {
        const was = Theme.dark
        Theme.dark = data.dark
        try {
            const ws = screen()
            ws.pipeline.pickLimit(500)
            const picker = findChild(ws, "limitPicker")
            const field = picker.contentItem
            mouseClick(field, field.width / 2, field.height / 2)
            picker.popup.open()
            tryVerify(() => picker.popup.opened)
            // The keys light the row below the current one.
            keyClick(Qt.Key_Down)
            tryVerify(() => picker.highlightedIndex >= 0)
            const list = picker.popup.contentItem
            let seen = 0
            for (let i = 0; i < picker.count; ++i) {
                const row = list.itemAtIndex(i)
                if (!row)
                    continue
                ++seen
                const ratio = Theme._ratio(row.contentItem.color, row.background.color)
                verify(ratio >= 4.5, row.text + (row.highlighted ? " (lit)" : "") + ": " + ratio.toFixed(2))
                compare(row.text, i === picker.count - 1 ? "No limit" : String(picker._presets[i]))
            }
            compare(seen, picker.count)
            verify(list.itemAtIndex(picker.highlightedIndex).highlighted)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !picker.popup.visible)
        } finally {
            Theme.dark = was
        }
    }

    property int frames: 0
    Connections {
        target: tc.Window.window
        function onFrameSwapped() { tc.frames++ }
    }
    // A stretch of `quiet` ms without a frame comes within four times that.
    function drawsNothing(quiet) {
        let last = Date.now()
        const start = last
        while (Date.now() - last < quiet && Date.now() - start < 4 * quiet) {
            const seen = frames
            wait(50)
            if (frames !== seen)
                last = Date.now()
        }
        return Date.now() - last >= quiet
    }

    // With the keyboard in the box and nothing typed, its caret blinks and
    // then rests, and the window draws nothing.
    function test_idleWithTheBoxFocused() {
        const ws = screen()
        const picker = findChild(ws, "limitPicker")
        const field = picker.contentItem
        picker.caretRestAfter = 1500
        mouseClick(field, field.width / 2, field.height / 2)
        verify(field.activeFocus)
        keyClick(Qt.Key_End)
        typeText("0")
        const caret = findChild(field, "_caret")
        verify(caret)
        if (Qt.styleHints.cursorFlashTime > 0)
            tryVerify(() => !caret.visible, 3000, "the caret blinks")
        tryVerify(() => !findChild(picker, "_caretBlink").running, 5000, "the caret stops blinking")
        verify(caret.visible, "a resting caret is shown")
        verify(field.activeFocus)
        verify(drawsNothing(1500), "a focused, idle box draws no frames")
        compare(ws._limit, 1000, "nothing applies while the box has the keyboard")
    }
}
