import QtQuick
import QtTest
import Kavrin
import Vorla
import AiProbe

// AI-generated SQL in the real workspace screen: blocks and the palette
// against a loopback server speaking Ollama's chat API, answers placed in
// the tab that asked, and schema-aware completion in the real editor over a
// SQLite file.
TestCase {
    id: tc
    name: "AiWorkspace"
    when: windowShown
    visible: true
    width: 1200
    height: 800

    readonly property string lite: "ai-lite"
    readonly property string outside: "ai-outside"
    property int wsId: -1

    Component {
        id: editorComp
        QueryEditor { width: 700; height: 400 }
    }
    Component {
        id: screenComp
        WorkspaceScreen { width: tc.width; height: tc.height }
    }
    SignalSpy { id: finished; target: QueryExecutor; signalName: "executionFinished" }
    SignalSpy { id: failed; target: QueryExecutor; signalName: "executionError" }
    SignalSpy { id: results; target: AiClient; signalName: "resultReady" }
    SignalSpy { id: errors; target: AiClient; signalName: "errorOccurred" }
    SignalSpy { id: runs; target: QueryExecutor; signalName: "executionStarted" }

    function open(name, params) {
        if (!ConnectionManager.isConnected(name)) {
            params.name = name
            ConnectionManager.addConnection(params)
            tryVerify(() => ConnectionManager.isConnected(name), 20000, "connection " + name + " opens")
        }
        return name
    }
    function exec(conn, sql, tab) {
        finished.clear()
        failed.clear()
        QueryExecutor.execute(tab === undefined ? -1 : tab, conn, sql)
        tryVerify(() => !QueryExecutor.running && finished.count + failed.count > 0, 30000)
        return failed.count === 0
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
    function toasts(ws) {
        const model = find(ws, "workspaceToaster")._model
        const out = []
        for (let i = 0; i < model.count; ++i)
            out.push(model.get(i).message)
        return out
    }
    function lastToast(ws) {
        const t = toasts(ws)
        return t.length > 0 ? t[t.length - 1] : ""
    }
    function settle() {
        tryVerify(() => !AiClient.loading, 20000)
    }

    function initTestCase() {
        open(lite, { driver: "QSQLITE", database: testEnv.ROOT + "/ai.sqlite" })
        open(outside, { driver: "QSQLITE", database: testEnv.ROOT + "/ai-outside.sqlite" })
        verify(exec(lite, "DROP TABLE IF EXISTS users; DROP TABLE IF EXISTS orders;"
                          + "CREATE TABLE users(id INTEGER PRIMARY KEY, email TEXT, name TEXT);"
                          + "CREATE TABLE orders(id INTEGER PRIMARY KEY, user_id INTEGER, total REAL)"))
        verify(exec(outside, "CREATE TABLE IF NOT EXISTS secret_t(k TEXT)"))
        ConnectionManager.refreshSchema(lite)
        AppSettings.aiProvider = "ollama"
        AppSettings.aiOllamaUrl = AiProbe.providerUrl()
        AppSettings.autoComplete = true
    }

    function init() {
        settle()
        wsId = WorkspaceManager.createWorkspace("ai " + Date.now() + Math.random(), [lite])
        verify(wsId >= 0)
        WorkspaceManager.activeWorkspaceId = wsId
        results.clear()
        errors.clear()
        runs.clear()
    }
    function cleanup() {
        settle()
    }

    function screen() {
        const ws = createTemporaryObject(screenComp, tc)
        verify(ws)
        ws._setActiveTabConnection(lite)
        compare(AiClient.ollamaUrl, AiProbe.providerUrl())
        return ws
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function test_schemaAndDialect() {
        const ws = screen()
        compare(ws._aiDialect, "SQLite")
        // One line per table in the connection layer's order, the key marked,
        // nothing after the last line.
        const names = ConnectionManager.schema(lite).map(t => t.name)
        compare(names.slice().sort(), ["orders", "users"])
        const lines = ws._aiSchema().split("\n")
        compare(lines.length, 2)
        const shapes = {
            users: /^users\(id \S+ PRIMARY KEY, email \S+, name \S+\)$/,
            orders: /^orders\(id \S+ PRIMARY KEY, user_id \S+, total \S+\)$/
        }
        for (let i = 0; i < 2; ++i)
            verify(shapes[names[i]].test(lines[i]), lines[i])
        // A changed schema shows in the next summary.
        verify(exec(lite, "CREATE TABLE extra_t(x INTEGER)"))
        ConnectionManager.refreshSchema(lite)
        verify(ws._aiSchema().indexOf("extra_t(x ") >= 0)
        verify(exec(lite, "DROP TABLE extra_t"))
        ConnectionManager.refreshSchema(lite)
        compare(ws._aiSchema().indexOf("extra_t"), -1)
        // A connection outside the workspace gives neither.
        ws._setActiveTabConnection(outside)
        verify(!ws._activeTabUsable)
        compare(ws._aiDialect, "")
        compare(ws._aiSchema(), "")
        // Its request still goes out, without the outside schema.
        ws.queryEditor.setSql("/* @ai list */")
        AiProbe.queueAnswer("SELECT 1")
        ws._runAiBlock()
        tryCompare(results, "count", 1, 20000)
        const system = AiProbe.lastBody().messages[0].content
        compare(system.indexOf("secret_t"), -1)
        compare(system.indexOf("Target database"), -1)
        compare(system.indexOf("Database schema"), -1)
        compare(ws.queryEditor.sql, "SELECT 1")
    }

    function test_blockWarnings_data() {
        return [
            { tag: "none", text: "SELECT 1", caret: 0, message: "No @ai block found. Write: /* @ai <your prompt> */" },
            { tag: "several", text: "/* @ai a */ x /* @ai b */", caret: 12,
              message: "Multiple @ai blocks — place the cursor inside the one to run." },
            { tag: "empty", text: "/* @ai  \n */", caret: 0, message: "Empty @ai prompt. Write: /* @ai <your prompt> */" },
        ]
    }
    function test_blockWarnings(row) {
        const ws = screen()
        const before = AiProbe.providerRequests()
        ws.queryEditor.setSql(row.text)
        ws.queryEditor.setCursorPosition(row.caret)
        ws._runAiBlock()
        compare(lastToast(ws), row.message)
        compare(find(ws, "workspaceToaster")._model.get(toasts(ws).length - 1).duration, 4000)
        verify(!AiClient.loading)
        compare(ws._aiMode, "")
        compare(ws.queryEditor.sql, row.text)
        wait(0)
        compare(AiProbe.providerRequests(), before)
    }

    // A block is replaced by the answer (fenced or plain), or removed by an
    // empty one; the request carries the prompt, the schema and the dialect.
    function test_blockAnswer_data() {
        return [
            { tag: "fenced", answer: "```sql\nSELECT * FROM users\n```", sql: "SELECT * FROM users" },
            { tag: "plain", answer: "SELECT 2", sql: "SELECT 2" },
            { tag: "empty", answer: "", sql: "" },
        ]
    }
    function test_blockAnswer(row) {
        const ws = screen()
        const text = "SELECT 1;\n/*@ai all\n  users */\nSELECT 3"
        ws.queryEditor.setSql(text)
        ws.queryEditor.setCursorPosition(text.indexOf("*/") + 2)
        AiProbe.queueAnswer(row.answer)
        ws._runAiBlock()
        verify(AiClient.loading)
        // The AI button shows that a block is being answered.
        compare(find(ws, "aiButton").iconName, Icons.spinner)
        compare(ws._aiMode, "inline")
        compare(ws._aiBlockText, "/*@ai all\n  users */")
        // A second run while the first is pending does nothing.
        ws._runAiBlock()
        tryCompare(results, "count", 1, 20000)
        compare(ws.queryEditor.sql, "SELECT 1;\n" + row.sql + "\nSELECT 3")
        compare(ws.queryEditor.cursorPosition, 10 + row.sql.length)
        compare(find(ws, "aiButton").iconName, Icons.sparkle)
        compare(ws._aiMode, "")
        compare(ws._aiBlockText, "")
        compare(runs.count, 0)
        const body = AiProbe.lastBody()
        const messages = body.messages
        compare(messages[messages.length - 1].content, "all\n  users")
        verify(messages[0].content.indexOf(ws._aiSchema()) >= 0)
        verify(ws._aiSchema().indexOf("users(id ") >= 0)
        verify(messages[0].content.indexOf("SQLite") >= 0)
    }

    // A slow answer: typing goes on through the event loop meanwhile; the
    // block is still found by its text, and the button turns until the end.
    function test_slowAnswer() {
        const ws = screen()
        ws.queryEditor.setSql("/* @ai slow */")
        ws.queryEditor.setCursorPosition(0)
        AiProbe.queueHeld()
        const before = AiProbe.providerRequests()
        ws._runAiBlock()
        tryVerify(() => AiProbe.providerRequests() === before + 1, 20000)
        const button = find(ws, "aiButton")
        compare(button.iconName, Icons.spinner)
        const turning = button._iconItem.rotation
        tryVerify(() => button._iconItem.rotation !== turning)
        typeText("-- a")
        keyClick(Qt.Key_Return)
        compare(ws.queryEditor.sql, "-- a\n/* @ai slow */")
        verify(AiClient.loading)
        AiProbe.releaseAnswer("SELECT 11")
        tryCompare(results, "count", 1, 20000)
        compare(ws.queryEditor.sql, "-- a\nSELECT 11")
        compare(ws.queryEditor.cursorPosition, 14)
        compare(button.iconName, Icons.sparkle)
        compare(button._iconItem.rotation, 0)
    }

    function test_editedBlockAndErrors() {
        const ws = screen()
        // Edited while generating: the answer goes to the caret, the block stays.
        ws.queryEditor.setSql("/* @ai q */")
        AiProbe.queueAnswer("SELECT 9")
        ws._runAiBlock()
        ws.queryEditor.setSql("/* @ai q2 */ ")
        ws.queryEditor.setCursorPosition(13)
        tryCompare(results, "count", 1, 20000)
        compare(ws.queryEditor.sql, "/* @ai q2 */ SELECT 9")

        // A failure: an error toast with the client's message, nothing changed.
        ws.queryEditor.setSql("/* @ai q */")
        AiProbe.queueStatus(500, "{\"error\":\"model not found\"}")
        ws._runAiBlock()
        tryCompare(errors, "count", 1, 20000)
        compare(lastToast(ws), errors.signalArguments[0][0])
        verify(lastToast(ws) !== "")
        compare(ws.queryEditor.sql, "/* @ai q */")
        compare(ws._aiMode, "")
        compare(ws._aiBlockText, "")
    }

    // A keyed provider with nothing in the (empty, private) keyring.
    function test_missingKey() {
        if (testEnv.KEYRING_OK !== "1") {
            if (testEnv.CI)
                fail("test service 'keyring' is not running")
            skip("test service 'keyring' is not running")
        }
        const ws = screen()
        AppSettings.aiProvider = "anthropic"
        ws.queryEditor.setSql("/* @ai q */")
        ws._runAiBlock()
        tryCompare(errors, "count", 1, 20000)
        AppSettings.aiProvider = "ollama"
        compare(lastToast(ws), "No API key saved for anthropic. Add it in Settings → AI.")
        compare(ws.queryEditor.sql, "/* @ai q */")
        compare(ws._aiMode, "")
    }

    // The answer belongs to the tab that asked for it.
    function test_answerFollowsItsTab() {
        const ws = screen()
        ws.queryEditor.setSql("x /* @ai q */ y")
        const asking = ws._currentTabId
        AiProbe.queueAnswer("SELECT 5")
        ws._runAiBlock()
        ws._newQueryTab(lite)
        ws.queryEditor.setSql("other tab")
        tryCompare(results, "count", 1, 20000)
        compare(ws.queryEditor.sql, "other tab")
        compare(ws._tabSqlMap[asking], "x SELECT 5 y")
        compare(ws._tabCursorMap[asking], 10)
        verify(ws._sessionDirty)
        ws._switchQueryTab(0)
        compare(ws.queryEditor.sql, "x SELECT 5 y")

        // The asking tab closed meanwhile: the answer is dropped.
        ws.queryEditor.setSql("/* @ai q */")
        AiProbe.queueAnswer("SELECT 6")
        ws._runAiBlock()
        ws._closeQueryTab(0)
        tryCompare(results, "count", 2, 20000)
        compare(lastToast(ws), "The AI answer arrived after its tab was closed.")
        compare(ws.queryEditor.sql, "other tab")
        for (const k in ws._tabSqlMap)
            verify(String(ws._tabSqlMap[k]).indexOf("SELECT 6") < 0)
        compare(runs.count, 0)
    }

    // The palette shows while the schema is read; a prompt sent meanwhile
    // waits for the summary and goes out with it.
    function test_paletteWaitsForTheSchema() {
        const ws = screen()
        ConnectionManager.refreshSchema(lite)
        ws._openAiPalette()
        const palette = ws._aiPalette
        verify(palette.visible)
        verify(palette.schemaPending)
        const before = AiProbe.providerRequests()
        AiProbe.queueAnswer("SELECT 11")
        find(palette, "aiPromptField").text = "eleven"
        palette._submit()
        verify(palette._busy)
        compare(AiProbe.providerRequests(), before)
        tryCompare(palette, "schemaPending", false)
        tryCompare(palette, "_resultText", "SELECT 11", 20000)
        compare(AiProbe.providerRequests(), before + 1)
        const messages = AiProbe.lastBody().messages
        verify(messages[0].content.indexOf("users(id ") >= 0)
        verify(messages[0].content.indexOf(palette.schema) >= 0)
        // Opened again, it has the summary at once.
        palette.close()
        ws._openAiPalette()
        verify(!palette.schemaPending)
        verify(palette.schema.indexOf("users(") >= 0)
        palette.close()
    }

    // An AI block sent while the summary is not in yet waits for it, built
    // on the pool, and then goes out with it.
    function test_blockWaitsForTheSchema() {
        const ws = screen()
        ConnectionManager.refreshSchema(lite)
        ws.queryEditor.setSql("/* @ai waits */")
        const before = AiProbe.providerRequests()
        AiProbe.queueAnswer("SELECT 12")
        ws._runAiBlock()
        compare(ws._aiMode, "inline")
        verify(!AiClient.loading, "the request waits for the summary")
        compare(AiProbe.providerRequests(), before)
        tryCompare(ws.queryEditor, "sql", "SELECT 12", 20000)
        compare(AiProbe.providerRequests(), before + 1)
        verify(AiProbe.lastBody().messages[0].content.indexOf("users(id ") >= 0)
    }

    function test_palette() {
        const ws = screen()
        compare(ws._aiPalette, null)
        const button = find(ws, "aiButton")
        verify(button.enabled)
        ws.queryEditor.setSql("SELECT ")
        ws.queryEditor.setCursorPosition(7)
        mouseClick(button)
        const palette = ws._aiPalette
        verify(palette)
        verify(palette.visible)
        compare(ws._aiMode, "palette")
        compare(palette.dialect, "SQLite")
        // The summary is built on the pool and arrives after the palette shows.
        tryVerify(() => palette.schema.indexOf("users(") >= 0)
        const box = find(palette, "aiPaletteBox")
        compare(box.y, 56)
        compare(box.width, 520)
        const ask = find(palette, "aiAskButton")
        verify(!ask.enabled)

        // Blanks only: Return sends nothing.
        const before = AiProbe.providerRequests()
        typeText("   ")
        keyClick(Qt.Key_Return)
        verify(!AiClient.loading)
        compare(AiProbe.providerRequests(), before)

        // An answer holding markup is shown as text and fetches nothing.
        const markup = "SELECT '<img src=\"http://127.0.0.1:" + AiProbe.watchPort() + "/x\">'"
        AiProbe.queueAnswer(markup)
        typeText("count users")
        keyClick(Qt.Key_Return)
        verify(AiClient.loading)
        verify(!find(palette, "aiPromptField").enabled)
        compare(ask.text, "…")
        tryCompare(results, "count", 1, 20000)
        const answer = find(palette, "aiAnswerText")
        compare(answer.text, markup)
        compare(answer.textFormat, TextEdit.PlainText)
        verify(find(palette, "aiResultArea").visible)
        // A click in the answer keeps the palette open.
        mouseClick(answer)
        verify(palette.visible)
        wait(50)
        compare(AiProbe.watchRequests(), 0)

        // Insert at the caret; the next opening is empty.
        mouseClick(find(palette, "aiInsertButton"))
        verify(!palette.visible)
        compare(ws.queryEditor.sql, "SELECT " + markup)
        compare(ws._aiMode, "")
        ws._openAiPalette()
        compare(find(palette, "aiPromptField").text, "")
        compare(palette._resultText, "")

        // Escape in the field closes.
        typeText("x")
        keyClick(Qt.Key_Escape)
        verify(!palette.visible)
        ws._openAiPalette()
        compare(find(palette, "aiPromptField").text, "")

        // Replace the editor's text.
        AiProbe.queueAnswer("SELECT 7")
        typeText("seven")
        keyClick(Qt.Key_Return)
        tryCompare(palette, "_resultText", "SELECT 7", 20000)
        mouseClick(find(palette, "aiReplaceButton"))
        compare(ws.queryEditor.sql, "SELECT 7")

        // Closed while generating: the answer shows nowhere.
        ws._openAiPalette()
        AiProbe.queueAnswer("SELECT 8")
        typeText("eight")
        keyClick(Qt.Key_Return)
        verify(AiClient.loading)
        mouseClick(palette, 5, palette.height - 5)
        verify(!palette.visible)
        tryCompare(results, "count", 3, 20000)
        compare(palette._resultText, "")
        compare(ws.queryEditor.sql, "SELECT 7")

        // A block run while the palette is open and idle: both get the answer.
        ws.queryEditor.setSql("/* @ai nine */")
        ws._openAiPalette()
        AiProbe.queueAnswer("SELECT 9")
        ws._runAiBlock()
        tryCompare(results, "count", 4, 20000)
        compare(ws.queryEditor.sql, "SELECT 9")
        compare(palette._resultText, "SELECT 9")
        // Placing the answer gave the editor the focus; back to the prompt.
        find(palette, "aiPromptField").forceActiveFocus()
        // A click on the backdrop closes; the error keeps the prompt.
        AiProbe.queueStatus(500, "{\"error\":\"down\"}")
        typeText("ten")
        keyClick(Qt.Key_Return)
        tryCompare(errors, "count", 1, 20000)
        verify(palette.visible)
        compare(find(palette, "aiPromptField").text, "ten")
        verify(find(palette, "aiPromptField").enabled)
        mouseClick(palette, 5, palette.height - 5)
        verify(!palette.visible)
        compare(runs.count, 0)
    }

    // The palette's states and what leaves them, one row per transition.
    function paletteState(p) {
        const icon = find(p, "aiPaletteIcon")
        if (!p.visible)
            return "hidden"
        if (AiClient.loading) {
            compare(icon.name, Icons.spinner)
            verify(!find(p, "aiPromptField").enabled)
            return "generating"
        }
        compare(icon.name, Icons.sparkle)
        verify(find(p, "aiPromptField").enabled)
        return p._resultText !== "" ? "showing" : "idle"
    }
    function test_paletteStates_data() {
        return [
            { tag: "idle, send", from: "idle", event: "send", to: "generating" },
            { tag: "idle, blank send", from: "idle", event: "blankSend", to: "idle" },
            { tag: "idle, escape", from: "idle", event: "escape", to: "hidden" },
            { tag: "idle, backdrop", from: "idle", event: "backdrop", to: "hidden" },
            { tag: "idle, click in the box", from: "idle", event: "box", to: "idle" },
            { tag: "generating, answer", from: "generating", event: "answer", to: "showing" },
            { tag: "generating, empty answer", from: "generating", answer: "", event: "answer", to: "idle" },
            { tag: "generating, error", from: "generating", event: "error", to: "idle" },
            { tag: "generating, backdrop", from: "generating", event: "backdrop", to: "hidden" },
            { tag: "generating, escape cancels", from: "generating", held: true, event: "escape", to: "hidden", cancels: true },
            { tag: "generating, Cancel", from: "generating", held: true, event: "cancel", to: "idle", cancels: true },
            { tag: "showing, insert", from: "showing", event: "insert", to: "hidden" },
            { tag: "showing, replace", from: "showing", event: "replace", to: "hidden" },
            { tag: "showing, dismiss", from: "showing", event: "dismiss", to: "hidden" },
            { tag: "showing, escape", from: "showing", event: "escape", to: "hidden" },
            { tag: "showing, backdrop", from: "showing", event: "backdrop", to: "hidden" },
            { tag: "showing, click in the answer", from: "showing", event: "answerClick", to: "showing" },
            { tag: "showing, send again", from: "showing", event: "send", to: "generating" },
            { tag: "hidden, open while generating", from: "hiddenGenerating", event: "open", to: "generating" },
        ]
    }
    function test_paletteStates(row) {
        const ws = screen()
        ws._openAiPalette()
        const p = ws._aiPalette
        const field = find(p, "aiPromptField")
        const send = (answer) => {
            AiProbe.queueAnswer(answer)
            field.forceActiveFocus()
            typeText("q")
            keyClick(Qt.Key_Return)
        }
        const answer = row.answer !== undefined ? row.answer : "SELECT 1"
        if (row.from === "generating" || row.from === "hiddenGenerating") {
            if (row.event === "error")
                AiProbe.queueStatus(500, "{\"error\":\"down\"}")
            else if (row.held)
                AiProbe.queueHeld()
            else
                AiProbe.queueAnswer(answer)
            const asked = AiProbe.providerRequests()
            typeText("q")
            keyClick(Qt.Key_Return)
            // A held answer waits at the provider: the request must be there
            // before it is cancelled, or the next one would get the hold.
            if (row.held)
                tryVerify(() => AiProbe.providerRequests() > asked, 20000)
            if (row.from === "hiddenGenerating")
                p.close()
        } else if (row.from === "showing") {
            send("SELECT 1")
            tryCompare(p, "_resultText", "SELECT 1", 20000)
        }
        compare(paletteState(p), row.from === "hiddenGenerating" ? "hidden" : row.from)

        const box = find(p, "aiPaletteBox")
        switch (row.event) {
        case "send": send("SELECT 2"); break
        case "blankSend": typeText("  "); keyClick(Qt.Key_Return); break
        case "escape": keyClick(Qt.Key_Escape); break
        case "backdrop": mouseClick(p, 5, p.height - 5); break
        case "box": mouseClick(box, box.width - 4, box.height - 4); break
        case "answerClick": mouseClick(find(p, "aiAnswerText")); break
        case "answer": tryCompare(results, "count", 1, 20000); break
        case "error": tryCompare(errors, "count", 1, 20000); break
        case "insert": mouseClick(find(p, "aiInsertButton")); break
        case "replace": mouseClick(find(p, "aiReplaceButton")); break
        case "dismiss": mouseClick(find(p, "aiDismissButton")); break
        case "cancel":
            verify(find(p, "aiCancelButton").visible)
            verify(find(p, "aiCancelButton").activeFocus, "the keyboard waits on Cancel")
            mouseClick(find(p, "aiCancelButton"))
            break
        case "open": ws._openAiPalette(); break
        }
        compare(paletteState(p), row.to)
        if (row.cancels) {
            // The reply was aborted: a late answer reaches nobody, and the
            // next prompt goes at once.
            verify(!find(p, "aiCancelButton").visible)
            AiProbe.releaseAnswer("SELECT 'late'")
            wait(100)
            compare(results.count, 0)
            compare(errors.count, 0)
            compare(ws._aiMode, "")
            if (!p.visible)
                ws._openAiPalette()
            send("SELECT 3")
            tryCompare(p, "_resultText", "SELECT 3", 20000)
        }
        if (row.event === "error")
            compare(field.text, "q")
        if (row.event === "open") {
            tryCompare(results, "count", 1, 20000)
            compare(p._resultText, answer)
        }
    }

    // An answer of prose around fenced blocks gives the editor the code of
    // the sql block alone; Replace is one undo step.
    function test_fencedAnswerPlacesTheCodeOnly_data() {
        return [
            { tag: "insert", button: "aiInsertButton", after: "-- mine\nSELECT id FROM users" },
            { tag: "replace", button: "aiReplaceButton", after: "SELECT id FROM users" }
        ]
    }
    function test_fencedAnswerPlacesTheCodeOnly(row) {
        const ws = screen()
        const qe = ws.queryEditor
        qe.setSql("-- mine\n")
        qe.setCursorPosition(8)
        ws._openAiPalette()
        const p = ws._aiPalette
        AiProbe.queueAnswer("Here is the table:\n```text\nusers(id)\n```\nand the query:\n```sql\nSELECT id FROM users\n```\nIt lists ids.")
        typeText("ids")
        keyClick(Qt.Key_Return)
        tryCompare(p, "_resultText", "SELECT id FROM users", 20000)
        mouseClick(find(p, row.button))
        compare(qe.sql, row.after)
        find(qe, "_edit").forceActiveFocus()
        keySequence(StandardKey.Undo)
        compare(qe.sql, "-- mine\n", "one undo takes the answer back")
    }

    function test_narrowPalette() {
        const ws = screen()
        ws.width = 500
        ws._openAiPalette()
        compare(find(ws._aiPalette, "aiPaletteBox").width, 452)
        ws._aiPalette.close()
    }

    // Typing in the real editor over the SQLite catalogue.
    function test_completion() {
        const ws = screen()
        const qe = ws.queryEditor
        compare(qe.connectionName, lite)
        const area = find(qe, "_edit")
        qe.setSql("")
        area.forceActiveFocus()
        typeText("SELECT * FROM users u WHERE u.")
        verify(qe._popupOpen)
        verify(qe._dotMode)
        compare(qe._items.map(i => i.label), ["id", "email", "name"])
        // Each column's type as the schema tree shows it, never the driver's
        // value type (int, QString).
        compare(qe._items.map(i => i.detail), ["INTEGER", "TEXT", "TEXT"])
        typeText("e")
        compare(qe._items.map(i => i.label), ["email"])
        keyClick(Qt.Key_Tab)
        compare(qe.sql, "SELECT * FROM users u WHERE u.email")
        verify(!qe._popupOpen)

        // A bare word: columns in scope, then tables, then keywords.
        typeText(" AND us")
        compare(qe._items.map(i => i.label + "|" + i.detail), ["users|table", "USING|keyword"])
        typeText("x")
        verify(!qe._popupOpen)
        // A caret move outside an edit closes.
        keyClick(Qt.Key_Backspace)
        verify(qe._popupOpen)
        // The edit's turn ends before the next key arrives.
        wait(0)
        keyClick(Qt.Key_Left)
        verify(!qe._popupOpen)

        // One character never opens; the detail names the source alias.
        qe.setSql("SELECT * FROM users u JOIN orders o ON 1 WHERE ")
        qe.setCursorPosition(qe.sql.length)
        typeText("i")
        verify(!qe._popupOpen)
        typeText("d")
        compare(qe._items.length, 1)
        compare(qe._items[0].label, "id")
        compare(qe._items[0].detail, "INTEGER · u")

        // seect: the text after the caret stays.
        qe.setSql("seect")
        qe.setCursorPosition(2)
        verify(!qe._popupOpen)
        typeText("l")
        compare(qe._items[0].label, "SELECT")
        keyClick(Qt.Key_Return)
        compare(qe.sql, "SELECTect")

        // After accepting a table, "." offers its columns.
        qe.setSql("SELECT * FROM ord")
        qe.setCursorPosition(qe.sql.length)
        typeText("e")
        compare(qe._items[0].label, "orders")
        keyClick(Qt.Key_Tab)
        typeText(".")
        compare(qe._items.map(i => i.label), ["id", "user_id", "total"])
        // Focus leaving the text area closes.
        verify(qe._popupOpen)
        tc.forceActiveFocus()
        verify(!qe._popupOpen)
        // So does the editor's own find field taking it.
        area.forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        typeText(".")
        verify(qe._popupOpen)
        find(qe, "_editor").openFind()
        tryVerify(() => find(qe, "_findField").activeFocus)
        verify(!qe._popupOpen)
        find(qe, "_editor").closeFind()

        // A qualified name falls back to the bare table; x.. gives nothing.
        area.forceActiveFocus()
        qe.setSql("SELECT * FROM nosuch.users nu WHERE nu.")
        qe.setCursorPosition(qe.sql.length)
        typeText("n")
        compare(qe._items.map(i => i.label), ["name"])
        typeText("..")
        verify(!qe._popupOpen)

        // A statement of megabytes is read only around the caret: the table
        // named near it still gives its columns, a word longer than any name
        // opens nothing.
        area.forceActiveFocus()
        const filler = " + 1".repeat(500000)
        qe.setSql("SELECT 1" + filler + " AS n FROM users u WHERE u.")
        qe.setCursorPosition(qe.sql.length)
        typeText("n")
        compare(qe._items.map(i => i.label), ["name"])
        qe.setSql("SELECT " + "x".repeat(300))
        qe.setCursorPosition(qe.sql.length)
        typeText("x")
        verify(!qe._popupOpen)

        // Off: nothing opens; outside the workspace: no connection name.
        AppSettings.autoComplete = false
        qe.setSql("")
        typeText("sel")
        verify(!qe._popupOpen)
        AppSettings.autoComplete = true
        ws._setActiveTabConnection(outside)
        compare(qe.connectionName, "")
        area.forceActiveFocus()
        typeText(" sec")
        verify(!qe._popupOpen)
    }

    // Same-named tables in two PostgreSQL schemas: a qualified reference
    // gives its own schema's columns, an unknown qualifier falls back to the
    // bare name.
    function test_completionSchemas() {
        if (testEnv.PG_OK !== "1") {
            if (testEnv.CI)
                fail("test service 'pg' is not running")
            skip("test service 'pg' is not running")
        }
        const pg = open("ai-pg", { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                   database: testEnv.PG_DATABASE, username: testEnv.PG_USER,
                                   password: testEnv.PG_PASSWORD })
        verify(exec(pg, "CREATE SCHEMA IF NOT EXISTS ai_audit"))
        verify(exec(pg, "DROP TABLE IF EXISTS public.ai_items, ai_audit.ai_items"))
        verify(exec(pg, "CREATE TABLE public.ai_items(id int PRIMARY KEY, title text)"))
        verify(exec(pg, "CREATE TABLE ai_audit.ai_items(id int PRIMARY KEY, actor text, changed_at timestamp)"))
        ConnectionManager.refreshSchema(pg)
        const qe = createTemporaryObject(editorComp, tc, { connectionName: pg })
        waitForRendering(qe)
        const cases = [
            ["SELECT * FROM ai_audit.ai_items a WHERE a.", ["id", "actor", "changed_at"]],
            ["SELECT * FROM ai_items i WHERE i.", ["id", "title"]],
            ["SELECT * FROM public.ai_items p WHERE p.", ["id", "title"]],
            ["SELECT * FROM nosuch.ai_items x WHERE x.", ["id", "title"]],
        ]
        for (let i = 0; i < cases.length; ++i) {
            const text = cases[i][0]
            qe.setSql(text.substring(0, text.length - 1))
            qe.setCursorPosition(text.length - 1)
            keyClick(".")
            compare(qe._items.map(c => c.label), cases[i][1], text)
        }
        verify(exec(pg, "DROP TABLE IF EXISTS public.ai_items, ai_audit.ai_items"))
    }

    function test_completionMariaDb() {
        if (testEnv.MARIADB_OK !== "1") {
            if (testEnv.CI)
                fail("test service 'mariadb' is not running")
            skip("test service 'mariadb' is not running")
        }
        const my = open("ai-maria", { driver: "QMARIADB", host: testEnv.MARIADB_HOST, port: Number(testEnv.MARIADB_PORT),
                                      database: testEnv.MARIADB_DATABASE, username: testEnv.MARIADB_USER,
                                      password: testEnv.MARIADB_PASSWORD })
        verify(exec(my, "DROP TABLE IF EXISTS ai_items"))
        verify(exec(my, "CREATE TABLE ai_items(id int PRIMARY KEY, title text)"))
        ConnectionManager.refreshSchema(my)
        const qe = createTemporaryObject(editorComp, tc, { connectionName: my })
        waitForRendering(qe)
        qe.setSql("SELECT * FROM ai_items i WHERE i")
        qe.setCursorPosition(qe.sql.length)
        keyClick(".")
        compare(qe._items.map(c => c.label), ["id", "title"])
        qe.setSql("SELECT * FROM nosuch.ai_items x WHERE ")
        qe.setCursorPosition(qe.sql.length)
        typeText("ti")
        compare(qe._items[0].label + " " + qe._items[0].detail.split(" · ")[1], "title x")
        typeText("x")
        verify(!qe._popupOpen)
        typeText(" ai_")
        verify(qe._items.map(c => c.label).indexOf("ai_items") >= 0)
        verify(exec(my, "DROP TABLE IF EXISTS ai_items"))
    }

    // After the first keystrokes have read the catalogue, typing sends the
    // server nothing: counted in the server's statement log, on a database
    // of its own that logs every statement.
    function test_completionFromMemory() {
        if (testEnv.PG_OK !== "1") {
            if (testEnv.CI)
                fail("test service 'pg' is not running")
            skip("test service 'pg' is not running")
        }
        const admin = open("ai-pg", { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                      database: testEnv.PG_DATABASE, username: testEnv.PG_USER,
                                      password: testEnv.PG_PASSWORD })
        const db = "ai_log_" + Date.now()
        verify(exec(admin, "CREATE DATABASE " + db))
        verify(exec(admin, "ALTER DATABASE " + db + " SET log_statement = 'all'"))
        const conn = open("ai-pg-log", { driver: "QPSQL", host: testEnv.PG_HOST, port: Number(testEnv.PG_PORT),
                                         database: db, username: testEnv.PG_USER, password: testEnv.PG_PASSWORD })
        verify(exec(conn, "CREATE TABLE ai_log_t(id int PRIMARY KEY, label text, amount int)"))
        ConnectionManager.refreshSchema(conn)
        const qe = createTemporaryObject(editorComp, tc, { connectionName: conn })
        waitForRendering(qe)
        qe.setSql("SELECT * FROM ai_log_t t WHERE ")
        qe.setCursorPosition(qe.sql.length)
        const keys = "t.la"
        // Warm-up: tables and columns read once.
        for (let i = 0; i < keys.length; ++i)
            keyClick(keys.charAt(i))
        compare(qe._items.map(c => c.label), ["label"])
        for (let i = 0; i < 4; ++i)
            keyClick(Qt.Key_Backspace)
        typeText("am")
        compare(qe._items.map(c => c.label), ["amount"])

        const log = testEnv.PG_LOG
        const from = AiProbe.fileSize(log)
        for (let round = 0; round < 3; ++round) {
            for (let i = 0; i < 2; ++i)
                keyClick(Qt.Key_Backspace)
            for (let i = 0; i < keys.length; ++i)
                keyClick(keys.charAt(i))
            compare(qe._items.map(c => c.label), ["label"])
            for (let i = 0; i < 4; ++i)
                keyClick(Qt.Key_Backspace)
            typeText("am")
            compare(qe._items.map(c => c.label), ["amount"])
        }
        // A statement of our own marks the end of the window in the log.
        verify(exec(conn, "SELECT 'ai-log-sentinel'"))
        tryVerify(() => AiProbe.readFrom(log, from).indexOf("ai-log-sentinel") >= 0, 10000)
        const text = AiProbe.readFrom(log, from)
        const all = text.split("\n")
        const mark = all.findIndex(l => l.indexOf("ai-log-sentinel") >= 0)
        // The run opens a session of its own; its set-up is not completion's.
        const runPid = /\[(\d+)\]/.exec(all[mark])[1]
        const lines = all.slice(0, mark).filter(l => /LOG:\s+(statement|execute)/.test(l)
                                                   && l.indexOf("[" + runPid + "]") < 0)
        compare(lines.length, 0, lines.join("\n"))

        qe.destroy()
        ConnectionManager.removeConnection(conn)
        verify(exec(admin, "DROP DATABASE " + db + " WITH (FORCE)"))
    }
}
