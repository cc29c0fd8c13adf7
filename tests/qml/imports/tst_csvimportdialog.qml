import QtQuick
import QtTest
import Kavrin
import Vorla
import ImportProbe

// The CSV import dialog on a real HomeScreen over the program's services:
// a new data source that appears and opens, a table added to a saved SQLite
// connection, refusals that keep the dialog and its input and write nothing,
// and sample cells shown as plain text. The file dialog's answer is handed
// in through the dialog's accept handler.
TestCase {
    id: tc
    name: "CsvImportDialog"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    property Item home: null

    Component {
        id: _homeComponent
        HomeScreen { width: tc.width; height: tc.height }
    }

    function init() {
        const names = ConnectionManager.connections.map((c) => String(c.name))
        for (const n of names)
            ConnectionManager.removeConnection(n)
        compare(ConnectionManager.connections.length, 0)
        home = createTemporaryObject(_homeComponent, tc)
        verify(home)
        waitForRendering(home)
    }

    function find(from, name) {
        const it = findChild(from, name)
        verify(it, "no item " + name)
        return it
    }

    function findAll(from, name) {
        const out = []
        const walk = (item) => {
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(from)
        return out
    }

    function textShown(from, text) {
        let found = false
        const walk = (item) => {
            if (item.visible && item.text !== undefined && String(item.text) === text)
                found = true
            for (let i = 0; i < item.children.length && !found; ++i)
                walk(item.children[i])
        }
        walk(from)
        return found
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function type(field, text) {
        field.forceActiveFocus()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Backspace)
        typeText(text)
        compare(field.text, text)
    }

    function addSqlite(name, database) {
        ConnectionManager.addConnection({ name: name, driver: "QSQLITE", database: database })
        tryVerify(() => ConnectionManager.isConnected(name), 5000)
    }

    function openFrom(buttonName) {
        waitForRendering(home)
        const button = find(home, buttonName)
        verify(button.visible)
        mouseClick(button)
        const dialog = find(home, "homeCsvImportDialog")
        tryVerify(() => dialog.visible)
        return dialog
    }

    function tables(name) {
        const schemas = ConnectionManager.schemas(name)
        const out = []
        for (const s of schemas)
            for (const t of s.tables)
                out.push(String(t.name))
        return out.sort()
    }

    function test_new_source_appears_and_opens() {
        const url = ImportProbe.writeFile("Sales 2024.csv", "id;name\n1;<img src=x>\n2;Grace\n")
        const dialog = openFrom("homeImportCsv")
        verify(!find(dialog, "csvImport").enabled, "nothing to import yet")
        dialog.acceptFile(url)
        compare(find(dialog, "csvDelimiter").text, "Delimiter: Semicolon")
        compare(find(dialog, "csvColumns").text, "id INTEGER, name TEXT")
        const cells = findAll(dialog, "csvCell")
        compare(cells.map((c) => c.text), ["1", "<img src=x>", "2", "Grace"])
        for (const c of cells) {
            compare(c.textFormat, Text.PlainText)
            compare(c.width, cells[0].width, "fixed-width cells")
        }
        verify(find(dialog, "csvPreviewScroll").horizontal)
        compare(find(dialog, "csvTableName").text, "Sales_2024")
        compare(find(dialog, "csvConnectionName").text, "Sales_2024")
        // Both names are needed.
        const importButton = find(dialog, "csvImport")
        verify(importButton.enabled)
        find(dialog, "csvTableName").text = ""
        verify(!importButton.enabled)
        find(dialog, "csvTableName").text = "Sales_2024"
        find(dialog, "csvConnectionName").text = "  "
        verify(!importButton.enabled)
        type(find(dialog, "csvConnectionName"), "sales source")

        const before = ImportProbe.importFiles()
        verify(importButton.enabled)
        mouseClick(importButton)
        // "Importing…" is on screen before the import runs.
        verify(dialog.busy)
        verify(find(dialog, "csvImporting").visible)
        verify(!importButton.enabled)
        verify(!find(dialog, "csvCancel").enabled)
        tryVerify(() => !dialog.visible, 5000)

        const record = ConnectionManager.connections.find((c) => c.name === "sales source")
        verify(record, "the connection was added")
        compare(record.driver, "QSQLITE")
        verify(ConnectionManager.ownsDatabaseFile("sales source"))
        compare(ImportProbe.importFiles().length, before.length + 1)
        tryVerify(() => ConnectionManager.isConnected("sales source"), 5000)
        compare(tables("sales source"), ["Sales_2024"])
        compare(ImportProbe.column(record.database, "SELECT name FROM Sales_2024 ORDER BY id"), ["<img src=x>", "Grace"])
        tryVerify(() => textShown(home, "Imported 2 rows into Sales_2024."), 5000)
    }

    function test_table_into_saved_connection() {
        const db = ImportProbe.makeDatabase("shop.db", "CREATE TABLE orders (id INTEGER)")
        verify(db !== "")
        addSqlite("shop", db)
        const url = ImportProbe.writeFile("people.csv", "name,age\nAda,36\nGrace,45\nLin,\n")
        const dialog = openFrom("addCsv:shop")
        verify(!find(dialog, "csvConnectionName").visible, "no connection name for a saved connection")
        dialog.acceptFile(url)
        compare(find(dialog, "csvTableName").text, "people")
        type(find(dialog, "csvTableName"), "staff list")
        const before = ImportProbe.importFiles()
        mouseClick(find(dialog, "csvImport"))
        tryVerify(() => !dialog.visible, 5000)
        compare(ConnectionManager.connections.length, 1)
        compare(ImportProbe.importFiles(), before)
        // The refreshed schema shows the new table.
        compare(tables("shop"), ["orders", "staff_list"])
        compare(ImportProbe.column(db, "SELECT typeof(age) FROM staff_list ORDER BY rowid"), ["integer", "integer", "null"])
        tryVerify(() => textShown(home, "Imported 3 rows into staff_list."), 5000)
    }

    function test_only_sqlite_rows_offer_the_import() {
        const db = ImportProbe.makeDatabase("plain.db", "CREATE TABLE t (x)")
        addSqlite("plain", db)
        ConnectionManager.addConnection({ name: "server", driver: "QPSQL", host: "127.0.0.1", port: 9 })
        waitForRendering(home)
        verify(find(home, "addCsv:plain").visible)
        // Another driver's row has no such button at all, not a hidden one.
        verify(find(home, "connect:server").visible)
        compare(findChild(home, "addCsv:server"), null)
    }

    // A taken connection name is refused before any file is written.
    function test_taken_connection_name_writes_nothing() {
        const db = ImportProbe.makeDatabase("taken.db", "CREATE TABLE t (x)")
        addSqlite("taken", db)
        const url = ImportProbe.writeFile("list.csv", "a\n1\n")
        const dialog = openFrom("homeImportCsv")
        dialog.acceptFile(url)
        type(find(dialog, "csvConnectionName"), "taken")
        const before = ImportProbe.importFiles()
        mouseClick(find(dialog, "csvImport"))
        const alert = find(dialog, "csvError")
        verify(alert.visible)
        compare(alert.message, "A connection named \"taken\" already exists.")
        verify(dialog.visible)
        verify(!dialog.busy)
        compare(ImportProbe.importFiles(), before)
        compare(ConnectionManager.connections.length, 1)
        compare(find(dialog, "csvTableName").text, "list")
    }

    function test_failures_keep_the_dialog_and_input() {
        const empty = ImportProbe.writeFile("empty.csv", "\n\n")
        const dialog = openFrom("homeImportCsv")
        dialog.acceptFile(empty)
        compare(find(dialog, "csvError").message, "The file has no rows.")
        verify(find(dialog, "csvError").visible)
        verify(!find(dialog, "csvImport").enabled)

        // The header box previews again on each toggle.
        const headerOnly = ImportProbe.writeFile("head.csv", "a,b\n")
        dialog.acceptFile(headerOnly)
        verify(!find(dialog, "csvError").visible)
        compare(find(dialog, "csvColumns").text, "a TEXT, b TEXT")
        compare(findAll(dialog, "csvCell").length, 0)
        mouseClick(find(dialog, "csvHeader"))
        compare(dialog.previewData.hasHeader, false)
        compare(find(dialog, "csvColumns").text, "col1 TEXT, col2 TEXT")
        compare(findAll(dialog, "csvCell").map((c) => c.text), ["a", "b"])
        dialog.close()
        tryVerify(() => !dialog.visible)

        // A failed import into a saved database: its message, the dialog open.
        const db = ImportProbe.makeDatabase("crm.db", "CREATE TABLE PEOPLE (x)")
        addSqlite("crm", db)
        const url = ImportProbe.writeFile("people.csv", "name\nAda\n")
        const again = openFrom("addCsv:crm")
        again.acceptFile(url)
        mouseClick(find(again, "csvImport"))
        tryVerify(() => !again.busy, 5000)
        verify(again.visible)
        compare(find(again, "csvError").message, "A table named \"people\" already exists in this database.")
        compare(find(again, "csvTableName").text, "people")
        verify(find(again, "csvImport").enabled, "a retry is possible")
        compare(ImportProbe.column(db, "SELECT name FROM sqlite_master"), ["PEOPLE"])
    }

    // What the file holds other than as a table shows before the import
    // and in the outcome; a file that cannot be read imports nothing; the
    // encoding is chosen from the keyboard and previews again.
    function test_malformed_files_said_aloud() {
        const ragged = ImportProbe.writeFile("ragged.csv", "a,b\n1,2,3\n4\n5,6\n")
        const dialog = openFrom("homeImportCsv")
        dialog.acceptFile(ragged)
        const notes = find(dialog, "csvNotes")
        verify(notes.visible)
        compare(notes.message, "1 row had more fields than the header; the extra fields were dropped. See line 2.\n"
                + "1 row had fewer fields than the header; the missing fields were left empty (NULL). See line 3.")
        verify(find(dialog, "csvImport").enabled)

        // An unclosed quote: the error, nothing to import.
        const open = ImportProbe.writeFile("open.csv", "a,b\n1,2\n3,\"never closed\n4,5\n")
        dialog.acceptFile(open)
        compare(find(dialog, "csvError").message,
                "Line 3, column 3: this double quote is never closed, so the rest of the file would be one field.")
        verify(!notes.visible)
        verify(!find(dialog, "csvImport").enabled)

        // Latin-1 bytes: replaced and counted as UTF-8; read as they are
        // once Latin-1 is chosen with Tab and Space.
        const latin = ImportProbe.writeLatin1("latin.csv", "name\nJos\u00e9\nM\u00fcller\n")
        dialog.acceptFile(latin)
        verify(notes.visible)
        compare(notes.message, "2 bytes were not valid UTF-8 and were replaced.")
        compare(findAll(dialog, "csvCell").map((c) => c.text), ["Jos\ufffd", "M\ufffdller"])
        const utf8 = find(dialog, "csvEncodingUtf8")
        const latin1 = find(dialog, "csvEncodingLatin1")
        utf8.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Tab)
        verify(latin1.activeFocus, "Tab reaches the Latin-1 choice")
        keyClick(Qt.Key_Space)
        verify(latin1.checked)
        verify(!utf8.checked)
        compare(dialog.encoding, "Latin-1")
        verify(!notes.visible)
        compare(findAll(dialog, "csvCell").map((c) => c.text), ["Jos\u00e9", "M\u00fcller"])
        type(find(dialog, "csvConnectionName"), "latin source")
        mouseClick(find(dialog, "csvImport"))
        tryVerify(() => !dialog.visible, 5000)
        const record = ConnectionManager.connections.find((c) => c.name === "latin source")
        verify(record)
        compare(ImportProbe.column(record.database, "SELECT name FROM latin ORDER BY rowid"), ["Jos\u00e9", "M\u00fcller"])
        tryVerify(() => textShown(home, "Imported 2 rows into latin."), 5000)

        // The ragged file imported: the outcome names the rows.
        const again = openFrom("homeImportCsv")
        compare(find(again, "csvEncodingUtf8").checked, true, "each opening starts from UTF-8")
        again.acceptFile(ragged)
        type(find(again, "csvConnectionName"), "ragged source")
        mouseClick(find(again, "csvImport"))
        tryVerify(() => !again.visible, 5000)
        tryVerify(() => textShown(home, "Imported 3 rows into ragged. "
                                  + "1 row had more fields than the header; the extra fields were dropped. See line 2. "
                                  + "1 row had fewer fields than the header; the missing fields were left empty (NULL). "
                                  + "See line 3."), 5000)
    }

    // A file of more than a megabyte is previewed on the thread pool: the
    // old preview goes at once, a newer toggle supersedes the read still
    // running, and what lands is what the preview on this thread answers.
    function test_big_file_previewed_on_the_pool() {
        const url = ImportProbe.writeRows("big.csv", 120000)
        verify(!CsvImporter.quickToRead(url))
        const dialog = openFrom("homeImportCsv")
        dialog.acceptFile(ImportProbe.writeFile("small.csv", "a\n1\n"))
        verify(dialog.previewData.success)
        dialog.acceptFile(url)
        compare(dialog.previewData, null)
        verify(!find(dialog, "csvImport").enabled)
        mouseClick(find(dialog, "csvHeader"))
        tryVerify(() => dialog.previewData !== null, 20000)
        compare(dialog.previewData, CsvImporter.preview(url, false, 20, "UTF-8"))
        compare(find(dialog, "csvColumns").text, "col1 TEXT, col2 TEXT")
        mouseClick(find(dialog, "csvHeader"))
        tryVerify(() => dialog.previewData !== null, 20000)
        compare(find(dialog, "csvColumns").text, "id INTEGER, name TEXT")
        const cells = findAll(dialog, "csvCell")
        compare(cells.length, 40)
        compare(cells.slice(0, 4).map((c) => c.text), ["0", "name 0", "1", "name 1"])
        compare(find(dialog, "csvTableName").text, "big")
        // A small file picked while a big one is read wins.
        dialog.acceptFile(url)
        dialog.acceptFile(ImportProbe.writeFile("later.csv", "z\n1\n"))
        compare(find(dialog, "csvColumns").text, "z INTEGER")
        tryVerify(() => !dialog.previewTask.running, 20000)
        compare(find(dialog, "csvColumns").text, "z INTEGER")
    }

    // The import runs on the pool: past half a second the rows read or
    // written show with a Cancel, and a cancelled import adds no file and no
    // connection and keeps the dialog and its input.
    function test_import_cancelled() {
        const url = ImportProbe.writeRows("many.csv", 1500000)
        const dialog = openFrom("homeImportCsv")
        dialog.acceptFile(url)
        tryVerify(() => dialog.previewData !== null && dialog.previewData.success, 30000)
        type(find(dialog, "csvConnectionName"), "many source")
        const before = ImportProbe.importFiles()
        mouseClick(find(dialog, "csvImport"))
        verify(dialog.busy)
        verify(!dialog.closeable, "no closing while the import runs")
        const progress = find(dialog, "csvImportProgress")
        tryVerify(() => progress.visible, 10000)
        verify(!find(dialog, "csvImporting").visible)
        const text = find(progress, "workProgressText").text
        verify(/^(Reading [0-9,]+ rows|Importing [0-9,]+ of 1,500,000 rows)$/.test(text), text)
        mouseClick(find(progress, "workProgressCancel"))
        tryVerify(() => !dialog.busy, 20000)
        verify(dialog.visible)
        compare(ImportProbe.importFiles(), before)
        compare(ConnectionManager.connections.length, 0)
        compare(find(dialog, "csvConnectionName").text, "many source")
        verify(find(dialog, "csvImport").enabled, "a retry is possible")
    }

    // The services' QML faces resolve and answer.
    function test_importer_from_qml() {
        const url = ImportProbe.writeFile("direct.csv", "x\n1\n2\n")
        const p = CsvImporter.preview(url)
        verify(p.success)
        compare(p.table, "direct")
        const r = CsvImporter.import(url)
        // Qt 6.4's lexer reads a number after ".import" as a version number
        // until the next opening brace: the check below brings one.
        if (!r.success) {
            fail(String(r.error))
        }
        compare(r.rowCount, 2)
        compare(r.table, "direct")
        compare(ImportProbe.column(r.database, "SELECT sum(x) FROM direct"), ["3"])
        const into = CsvImporter.importInto(r.database, url, "again")
        verify(into.success, String(into.error))
        compare(ImportProbe.column(r.database, "SELECT count(*) FROM again"), ["2"])
    }

    // Files that common CSV readers take one way, read the same way here and
    // read back from SQLite as written: a quote inside an unquoted field is
    // a character, every line of a one-column file is a row, and a column
    // whose values a number column would change stays text, as the preview
    // says before anything is written.
    function test_files_read_back_data() {
        return [
            { tag: "quotes inside unquoted fields", text: "id,item\n1,5\" screen\n2,7\" tablet\n3,x\n",
              columns: "id INTEGER, item TEXT", cells: ["1", "5\" screen", "2", "7\" tablet", "3", "x"], notes: "",
              sql: "SELECT quote(id) || '|' || quote(item) FROM t ORDER BY rowid",
              back: ["1|'5\" screen'", "2|'7\" tablet'", "3|'x'"] },
            { tag: "one column with blank lines", text: "v\nx\n\n\"\"\ny\n",
              columns: "v TEXT", cells: ["x", "", "", "y"], notes: "",
              sql: "SELECT quote(v) FROM t ORDER BY rowid", back: ["'x'", "NULL", "NULL", "'y'"] },
            { tag: "numbers a number column would change",
              text: "a,b,c,d\n12345678901234567890,9223372036854775808,007,1.50\n1,2,3,2.5\n",
              columns: "a TEXT, b TEXT, c TEXT, d TEXT",
              cells: ["12345678901234567890", "9223372036854775808", "007", "1.50", "1", "2", "3", "2.5"],
              notes: "Column \u201Ca\u201D is kept as text: 12345678901234567890 would not read back as written from a number column.\n"
                     + "Column \u201Cb\u201D is kept as text: 9223372036854775808 would not read back as written from a number column.\n"
                     + "Column \u201Cc\u201D is kept as text: 007 would not read back as written from a number column.\n"
                     + "Column \u201Cd\u201D is kept as text: 1.50 would not read back as written from a number column.",
              sql: "SELECT typeof(a) || ' ' || a || ' ' || b || ' ' || c || ' ' || d FROM t ORDER BY rowid",
              back: ["text 12345678901234567890 9223372036854775808 007 1.50", "text 1 2 3 2.5"] }
        ]
    }
    function test_files_read_back(data) {
        const db = ImportProbe.makeDatabase("readback " + data.tag + ".db", "CREATE TABLE other (x)")
        addSqlite("readback", db)
        const url = ImportProbe.writeFile("t.csv", data.text)
        const dialog = openFrom("addCsv:readback")
        dialog.acceptFile(url)
        compare(find(dialog, "csvColumns").text, data.columns)
        compare(findAll(dialog, "csvCell").map((c) => c.text), data.cells)
        const notes = find(dialog, "csvNotes")
        compare(notes.visible, data.notes !== "")
        if (data.notes !== "")
            compare(notes.message, data.notes)
        mouseClick(find(dialog, "csvImport"))
        tryVerify(() => !dialog.visible, 5000)
        compare(ImportProbe.column(db, data.sql), data.back)
    }

    // The program's own CSV export of a one-column result holding '' and
    // NULL rows imports as many rows as it has.
    function test_own_one_column_export_imports_whole() {
        const db = ImportProbe.makeDatabase("own export.db", "CREATE TABLE src (v TEXT);"
            + "INSERT INTO src VALUES ('a'); INSERT INTO src VALUES (''); INSERT INTO src VALUES (NULL);"
            + "INSERT INTO src VALUES ('b')")
        addSqlite("own", db)
        const finished = createTemporaryObject(_spy, tc, { target: QueryExecutor, signalName: "executionFinished" })
        QueryExecutor.execute(7700, "own", "SELECT v FROM src ORDER BY rowid")
        tryVerify(() => finished.count > 0 && !QueryExecutor.running, 20000)
        const m = QueryExecutor.tabResultModel(7700)
        compare(m.count, 4)
        const url = ImportProbe.writeFile("own.csv", "")
        verify(m.exportCsv(url))
        const r = CsvImporter.importInto(db, url, "back")
        verify(r.success, String(r.error))
        compare(r.rowCount, 4)
        compare(ImportProbe.column(db, "SELECT quote(v) FROM back ORDER BY rowid"), ["'a'", "NULL", "NULL", "'b'"])
    }

    Component {
        id: _spy
        SignalSpy {}
    }
}
