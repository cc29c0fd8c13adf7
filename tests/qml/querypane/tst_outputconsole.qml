import QtQuick
import QtCore
import QtTest
import Kavrin
import Vorla

// The output console over real runs on a SQLite file: it follows the end,
// stops following when scrolled up, "Latest" brings it back, and the
// context menu's entries are enabled by what there is to copy.
TestCase {
    id: testCase
    name: "OutputConsole"
    width: 600
    height: 400
    visible: true
    when: windowShown

    readonly property string conn: "console qml"

    Component {
        id: consoleComponent
        OutputConsole {
            width: 500
            height: 140
        }
    }

    function initTestCase() {
        const dir = String(StandardPaths.writableLocation(StandardPaths.TempLocation)).replace(/^file:\/\//, "")
        const path = dir + "/console-qml-" + Date.now() + ".sqlite"
        ConnectionManager.addConnection({ name: conn, driver: "QSQLITE", database: path })
        tryVerify(() => ConnectionManager.isConnected(conn), 10000)
    }

    function cleanupTestCase() {
        ConnectionManager.removeConnection(conn)
    }

    function init() {
        LogManager.clear()
    }

    function runs(n) {
        for (let i = 0; i < n; ++i) {
            const before = LogManager.entries.length
            QueryExecutor.execute(-1, conn, "SELECT " + i + " AS n")
            tryVerify(() => !QueryExecutor.running && LogManager.entries.length === before + 1, 10000)
        }
    }

    function make(name) {
        const c = createTemporaryObject(consoleComponent, testCase, { connectionName: name })
        verify(c !== null)
        waitForRendering(c)
        return c
    }
    function flick(c) { return findChild(c, "_flick") }
    function latest(c) { return findChild(c, "_latest") }
    function out(c) { return findChild(c, "_out") }
    function empty(c) { return findChild(c, "_emptyText") }
    function atEnd(c) {
        const f = flick(c)
        return Math.abs(f.contentY - Math.max(0, f.contentHeight - f.height)) < 1
    }
    function enabled(items) {
        return items.filter(i => i !== null).map(i => i.label + (i.disabled ? " off" : " on")).join(", ")
    }

    function test_withoutConnection() {
        runs(1)
        const c = make("")
        compare(c._model.entryCount, 0)
        compare(c._model.count, 0)
        compare(c._model.drawnCount(), 0)
        compare(c._model.plainText, "")
        verify(empty(c).visible)
        compare(empty(c).text, "No active connection.")
        verify(!latest(c).visible)
        compare(enabled(c._menuItems()), "Copy off, Select all off, Copy console off")
        compare(c._menuItems()[2], null)
    }

    function test_emptyStateOfANamedConnection() {
        const c = make("nobody's \"db\"")
        verify(empty(c).visible)
        compare(empty(c).text, "Statements you run on \"nobody's \"db\"\" will appear here.")
        compare(empty(c).textFormat, Text.PlainText)
        verify(empty(c).width <= 340)
        verify(!latest(c).visible)
    }

    function test_followsTheEndAndLatest() {
        const c = make(conn)
        const handle = findChild(c, "_consoleScroll").contentItem
        runs(1)
        waitForRendering(c)
        verify(!handle.visible, "every line in view: nothing to scroll")
        runs(11)
        const f = flick(c)
        verify(f.contentHeight > f.height)
        tryVerify(() => handle.visible)
        tryVerify(() => atEnd(c))
        verify(!latest(c).visible)
        verify(!empty(c).visible)

        // Scrolling up stops following; a new entry leaves the view alone.
        mouseWheel(f, 100, 50, 0, 240)
        tryVerify(() => !f.moving && !f._stick, 5000)
        verify(!atEnd(c))
        verify(latest(c).visible)
        const y = f.contentY
        runs(1)
        waitForRendering(c)
        compare(f.contentY, y)
        verify(latest(c).visible)

        // "Latest" jumps to the end and follows again.
        mouseClick(latest(c))
        verify(atEnd(c))
        verify(f._stick)
        verify(!latest(c).visible)
        runs(1)
        tryVerify(() => atEnd(c))

        // Scrolling back down to the very end resumes following too.
        mouseWheel(f, 100, 50, 0, 240)
        tryVerify(() => !f.moving && !f._stick, 5000)
        mouseWheel(f, 100, 50, 0, -2400)
        tryVerify(() => !f.moving && f._stick, 5000)
        verify(!latest(c).visible)

        // A change of connection swaps the text and keeps the follow state.
        mouseWheel(f, 100, 50, 0, 240)
        tryVerify(() => !f.moving && !f._stick, 5000)
        c.connectionName = ""
        compare(c._model.count, 0)
        compare(c._model.drawnCount(), 0)
        verify(!latest(c).visible)
        c.connectionName = conn
        verify(!f._stick)
        verify(latest(c).visible)
    }

    // The menu's entries as a right-click opens it.
    function test_menuEnablingRules() {
        const c = make(conn)
        runs(2)
        const o = out(c)
        const menu = findChild(c, "_consoleMenu")
        mouseClick(o, 20, 5, Qt.RightButton)
        compare(enabled(menu.model), "Copy off, Select all on, Copy console on")
        compare(menu.menuWidth, 190)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu._popup.visible)
        o.select(0, 5)
        mouseClick(o, 20, 5, Qt.RightButton)
        compare(enabled(menu.model), "Copy on, Select all on, Copy console on")
        keyClick(Qt.Key_Escape)
        compare(menu.model.map(i => i ? i.act : null).join(","), "copy,all,,whole")

        // "Select all" selects the whole text.
        o.deselect()
        c._menuAction({ act: "all" })
        compare(o.selectionStart, 0)
        compare(o.selectionEnd, o.length)
    }

    // Look of the text and the empty sentence.
    function test_look() {
        const c = make(conn)
        runs(1)
        const o = out(c)
        compare(o.textFormat, TextEdit.RichText)
        compare(o.wrapMode, TextEdit.Wrap)
        compare(o.readOnly, true)
        compare(o.font.family, Theme.fontFamilyMono)
        compare(o.font.pixelSize, Theme.textXs)
        verify(Qt.colorEqual(c.color, Theme.surface))
        compare(flick(c).x, Theme.sp2)
        compare(flick(c).contentWidth, flick(c).width)
        compare(latest(c).text, "Latest")

        // A theme switch re-colours the lines.
        const dark = Theme.dark
        const drawn = () => {
            const out = []
            for (let i = 0; i < c._model.drawnCount(); ++i)
                out.push(String(c._model.drawnColor(i)))
            return out.join(" ")
        }
        const before = drawn()
        verify(c._model.drawnCount() > 1)
        Theme.dark = !dark
        verify(drawn() !== before)
        verify(Qt.colorEqual(c._model.drawnColor(0), Theme.textDisabled), "the date line is drawn in the new theme")
        // Every line, not only the date: each is drawn in one of the new
        // theme's colours.
        const inks = [Theme.textDisabled, Theme.textSecondary, Theme.textPrimary, Theme.warning, Theme.error]
        for (let i = 1; i < c._model.drawnCount(); ++i)
            verify(inks.some(k => Qt.colorEqual(c._model.drawnColor(i), k)),
                   "line " + i + " is drawn in the new theme: " + c._model.drawnColor(i))
        Theme.dark = dark
        compare(drawn(), before)
    }

    // A statement of one line of 2 MB (an UPDATE of a document) is shown by
    // its first thousand characters and an ellipsis; "Copy console" hands
    // it over whole.
    function test_long_statement_is_cut_on_screen() {
        const c = make(conn)
        const doc = "[" + "{\"k\": 1}, ".repeat(200000) + "{}]"
        const sql = "SELECT '" + doc + "' AS doc"
        const before = LogManager.entries.length
        QueryExecutor.execute(-1, conn, sql)
        tryVerify(() => !QueryExecutor.running && LogManager.entries.length === before + 1, 20000)
        tryVerify(() => c._model.plainText.indexOf(sql) >= 0, 5000, "the copy holds the whole statement")
        const shown = out(c).getText(0, out(c).length)
        verify(shown.length < 2000, shown.length + " characters on screen")
        verify(shown.indexOf(sql.substring(0, 900)) >= 0, "the statement's start is shown")
        verify(shown.indexOf("\u2026") >= 0, "with an ellipsis")
    }
}
