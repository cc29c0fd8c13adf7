import QtQuick
import QtTest
import Kavrin
import Vorla
import SnippetProbe
import "../savedialog.js" as SaveDialog

// The home screen's snippet library and documentation button on the real
// HomeScreen and SnippetManager (the program's store in the temporary
// AppData), driven by clicks and keys; what was stored is read back through
// a second connection. Also the services' own QML faces that this library
// relies on: WorkspaceManager.nameTaken, the AI bindings of the workspace
// screen and the theme's overlay colour.
TestCase {
    id: tc
    name: "SnippetLibrary"
    when: windowShown
    visible: true
    width: 1400
    height: 900

    property Item home: null

    Component {
        id: _homeComponent
        HomeScreen { width: tc.width; height: tc.height }
    }
    Component {
        id: _workspaceComponent
        WorkspaceScreen { width: tc.width; height: tc.height }
    }

    function init() {
        // The property reads the store afresh, so take the ids first.
        const ids = SnippetManager.snippets.map(s => s.id)
        for (const id of ids)
            verify(SnippetManager.remove(id))
        compare(SnippetProbe.rows("SELECT count(*) FROM snippets"), [[0]])
        home = createTemporaryObject(_homeComponent, tc)
        verify(home)
        waitForRendering(home)
    }

    function find(name, from) {
        const it = findChild(from || home, name)
        verify(it, "no item " + name)
        return it
    }
    function settle(item) {
        for (let p = item; p; p = p.parent)
            waitForItemPolished(p)
    }
    function click(item) {
        settle(item)
        mouseClick(item)
    }
    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }
    function typeInto(item, text) {
        click(item)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Backspace)
        typeText(text)
    }
    function dialogs() { return find("snippetDialogsLoader").item }
    function editor() { return find("snippetEditor", dialogs()) }
    // The rows on screen, in list order, as "name|folder|first line".
    function shownRows() {
        const list = find("homeSnippetList")
        const out = []
        for (let i = 0; i < list.count; ++i) {
            list.positionViewAtIndex(i, ListView.Contain)
            const row = list.itemAtIndex(i)
            out.push(find("snippetName", row).text + "|" + find("snippetFolder", row).text + "|"
                     + find("snippetFirstLine", row).text)
        }
        return out
    }
    function rowFor(id) {
        const list = find("homeSnippetList")
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            if (row && row.objectName === "snippet:" + id)
                return row
        }
        fail("no row for snippet " + id)
    }
    function stored() {
        return SnippetProbe.rows("SELECT name, folder, sql FROM snippets ORDER BY folder, name COLLATE NOCASE")
    }
    function lastToast() {
        const model = find("homeToaster")._model
        verify(model.count > 0, "a toast")
        return model.get(model.count - 1)
    }

    function test_listFollowsTheStore() {
        // The dialogs are made on first use.
        compare(find("snippetDialogsLoader").status, Loader.Null)
        SnippetManager.save("b", "", "SELECT 2\nFROM t")
        SnippetManager.save("<b>A</b>", "Folder", "SELECT '<i>x</i>'")
        SnippetManager.save("a", "", "SELECT 1")
        tryCompare(find("homeSnippetList"), "count", 3)
        // The workspaces keep their share of the page.
        settle(find("homeSnippets"))
        verify(find("homeWorkspaceList").height > home.height / 4)
        verify(find("homeSnippetList").height > home.height / 4)
        compare(shownRows(), ["a||SELECT 1", "b||SELECT 2", "<b>A</b>|Folder|SELECT '<i>x</i>'"])
        const row = find("homeSnippetList").itemAtIndex(2)
        for (const part of ["snippetName", "snippetFolder", "snippetFirstLine"])
            compare(find(part, row).textFormat, Text.PlainText)
        SnippetManager.remove(SnippetManager.snippets[0].id)
        tryCompare(find("homeSnippetList"), "count", 2)
    }

    function test_newSnippetThroughTheForm() {
        click(find("snippetNewButton"))
        verify(editor().visible)
        compare(find("snippetSaveButton", dialogs()).enabled, false) // no name yet
        typeInto(find("snippetNameInput", dialogs()), "  Report ")
        typeInto(find("snippetFolderInput", dialogs()), "Daily")
        typeInto(find("_area", find("snippetSqlInput", dialogs())), "SELECT 1")
        compare(find("_area", find("snippetSqlInput", dialogs())).font.family, Theme.fontFamilyMono)
        click(find("snippetSaveButton", dialogs()))
        tryVerify(() => !editor().visible)
        compare(stored(), [["Report", "Daily", "SELECT 1"]])
        tryCompare(find("homeSnippetList"), "count", 1)
    }

    function test_takenNameIsRefusedWithItsFolder_data() {
        return [
            { tag: "top level", folder: "", typed: "", message: "A snippet with this name already exists." },
            { tag: "in a folder", folder: "Work", typed: " work ",
              message: "A snippet with this name already exists in this folder." },
        ]
    }
    function test_takenNameIsRefusedWithItsFolder(data) {
        SnippetManager.save("Monthly", data.folder, "SELECT 0")
        click(find("snippetNewButton"))
        typeInto(find("snippetNameInput", dialogs()), "MONTHLY")
        if (data.typed !== "")
            typeInto(find("snippetFolderInput", dialogs()), data.typed)
        click(find("snippetSaveButton", dialogs()))
        compare(find("snippetNameInput", dialogs()).errorText, data.message)
        verify(editor().visible)
        compare(stored().length, 1)
        // Typing clears the message.
        click(find("snippetNameInput", dialogs()))
        typeText("2")
        compare(find("snippetNameInput", dialogs()).errorText, "")
        click(find("snippetSaveButton", dialogs()))
        tryVerify(() => !editor().visible)
        compare(stored().length, 2)
    }

    // A store another connection holds locked refuses the write: the form
    // says so and keeps what was typed, and a later Save succeeds.
    function test_storeFailureKeepsTheForm() {
        click(find("snippetNewButton"))
        typeInto(find("snippetNameInput", dialogs()), "Kept")
        typeInto(find("_area", find("snippetSqlInput", dialogs())), "SELECT 'kept'")
        verify(SnippetProbe.holdExclusiveLock(true))
        click(find("snippetSaveButton", dialogs()))
        verify(SnippetProbe.holdExclusiveLock(false))
        compare(find("snippetNameInput", dialogs()).errorText, "Could not save the snippet.")
        verify(editor().visible)
        compare(find("snippetNameInput", dialogs()).text, "Kept")
        compare(find("snippetSqlInput", dialogs()).text, "SELECT 'kept'")
        click(find("snippetSaveButton", dialogs()))
        tryVerify(() => !editor().visible)
        compare(stored(), [["Kept", "", "SELECT 'kept'"]])
    }

    function test_editAndDeleteReachTheStore() {
        const id = SnippetManager.save("Old", "F", "SELECT 1")
        const other = SnippetManager.save("Other", "F", "SELECT 2")
        tryCompare(find("homeSnippetList"), "count", 2)
        click(find("snippetEditButton", rowFor(id)))
        compare(find("snippetNameInput", dialogs()).text, "Old")
        compare(find("snippetFolderInput", dialogs()).text, "F")
        compare(find("snippetSqlInput", dialogs()).text, "SELECT 1")
        typeInto(find("snippetNameInput", dialogs()), "OTHER")
        click(find("snippetSaveButton", dialogs()))
        compare(find("snippetNameInput", dialogs()).errorText,
                "A snippet with this name already exists in this folder.")
        typeInto(find("snippetNameInput", dialogs()), "OLD")
        typeInto(find("_area", find("snippetSqlInput", dialogs())), "SELECT 10")
        click(find("snippetSaveButton", dialogs()))
        tryVerify(() => !editor().visible)
        compare(SnippetProbe.rows("SELECT id, name, sql FROM snippets WHERE id = " + id), [[id, "OLD", "SELECT 10"]])

        tryVerify(() => rowFor(other) !== null)
        click(find("snippetDeleteButton", rowFor(other)))
        const confirm = find("snippetDeleteConfirm", dialogs())
        verify(confirm.isOpen)
        compare(find("_title", confirm).text, "Delete snippet?")
        compare(find("_buttonLabel", find("_confirmButton", confirm)).text, "Delete")
        verify(confirm.isDestructive)
        click(find("_cancelButton", confirm))
        compare(stored().length, 2)
        click(find("snippetDeleteButton", rowFor(other)))
        click(find("_confirmButton", confirm))
        compare(SnippetProbe.rows("SELECT id FROM snippets"), [[id]])
        tryCompare(find("homeSnippetList"), "count", 1)
    }

    function test_exportAndImportThroughTheFileDialogs() {
        SnippetManager.save("one", "", "SELECT 1")
        SnippetManager.save("two", "F", "SELECT 2")
        click(find("snippetExportButton"))
        const exporter = find("snippetExportDialog", dialogs())
        // A save dialog: its button says so (Qt's Quick dialog said "Open").
        compare(saveDialogs.acceptText(exporter), "Save")
        exporter.close()
        compare(exporter.defaultSuffix, "json")
        const out = SnippetProbe.fileUrl("library.json")
        exporter.selectedFile = out
        exporter.accepted()
        compare(lastToast().message, "Snippets exported.")
        compare(lastToast().toastType, Toaster.Type.Success)
        const written = JSON.parse(SnippetProbe.readText(out))
        compare(written.version, 1)
        compare(written.snippets, [{ folder: "", name: "one", sql: "SELECT 1" },
                                   { folder: "F", name: "two", sql: "SELECT 2" }])

        exporter.selectedFile = SnippetProbe.fileUrl("no/such/folder/x.json")
        exporter.accepted()
        compare(lastToast().message, "Could not write " + String(SnippetProbe.fileUrl("no/such/folder/x.json")).substring(7)
                                     + ": no such file or directory.")
        compare(lastToast().toastType, Toaster.Type.Error)

        const input = SnippetProbe.fileUrl("incoming.json")
        verify(SnippetProbe.writeText(input, JSON.stringify({ version: 1, snippets: [
            { name: "three", folder: "F", sql: "SELECT 3" },
            { name: "ONE", folder: "", sql: "SELECT 11" } ] })))
        click(find("snippetImportButton"))
        const importer = find("snippetImportDialog", dialogs())
        importer.close()
        compare(importer.fileMode, 0) // FileDialog.OpenFile
        importer.selectedFile = input
        importer.accepted()
        compare(lastToast().message, "Imported 1 snippet(s). Skipped 1 duplicate(s).")
        compare(lastToast().toastType, Toaster.Type.Success)
        compare(stored(), [["one", "", "SELECT 1"], ["three", "F", "SELECT 3"], ["two", "F", "SELECT 2"]])
        tryCompare(find("homeSnippetList"), "count", 3)

        importer.selectedFile = out
        importer.accepted()
        compare(lastToast().message, "All snippets already exist. Nothing imported.")
        compare(lastToast().toastType, Toaster.Type.Error)
    }

    // The export through the real save dialog: a typed new name (".json"
    // added when it has none), Enter; an existing file is replaced only when
    // the user agrees.
    function test_exportThroughTheDialog_data() {
        return [
            { tag: "new name", typed: "lib-a", file: "lib-a.json" },
            { tag: "a name with its own suffix", typed: "lib-b.txt", file: "lib-b.txt" },
            { tag: "existing file replaced", typed: "lib-c.json", file: "lib-c.json", before: "earlier",
              answer: "replace" },
            { tag: "existing file kept", typed: "lib-d.json", file: "lib-d.json", before: "earlier", answer: "keep" },
        ]
    }
    function test_exportThroughTheDialog(data) {
        SnippetManager.save("one", "", "SELECT 1")
        const folder = String(SnippetProbe.fileUrl("snippet-saves")).substring(7)
        verify(saveDialogs.makeFolder(folder))
        const path = folder + "/" + data.file
        if (data.before !== undefined)
            verify(saveDialogs.write(path, data.before))
        click(find("snippetExportButton"))
        const dialog = find("snippetExportDialog", dialogs())
        tryVerify(() => dialog.visible)
        compare(saveDialogs.windowTitle(dialog), "Export snippets")
        compare(saveDialogs.nameFilters(dialog), ["JSON files (*.json)", "All files (*)"])
        const asked = SaveDialog.saveAs(tc, saveDialogs, dialog, folder, data.typed, data.answer)
        if (data.answer !== undefined)
            verify(asked.indexOf(data.file) >= 0, asked)
        if (data.answer === "keep") {
            compare(saveDialogs.read(path), data.before)
        } else {
            compare(JSON.parse(saveDialogs.read(path)).snippets, [{ folder: "", name: "one", sql: "SELECT 1" }])
            compare(lastToast().message, "Snippets exported.")
        }
    }

    function test_documentationButtonOpensTheCopy() {
        SnippetProbe.useOpener(0)
        const button = find("homeHelpButton")
        compare(button.iconName, Icons.question)
        let tip = null
        for (let i = 0; i < button.children.length; ++i)
            if (button.children[i].text === "Documentation")
                tip = button.children[i]
        verify(tip, "the Documentation tooltip")
        click(button)
        tryVerify(() => SnippetProbe.fileOpens().length === 1, 5000, "the opener was started")
        const opens = SnippetProbe.fileOpens()
        verify(String(opens[0]).startsWith("file:///"))
        verify(String(opens[0]).endsWith("/help/help.html"))
    }

    // An opener that finds no browser (xdg-open's status 3) is said, with
    // the copy to open by hand.
    function test_documentationWithoutABrowser() {
        SnippetProbe.useOpener(3)
        // (The toaster is made for its first toast.)
        const toasts = () => { const t = findChild(home, "homeToaster"); return t ? t._model.count : 0 }
        const before = toasts()
        click(find("homeHelpButton"))
        tryVerify(() => SnippetProbe.fileOpens().length === 1, 5000, "the opener was started")
        const copy = decodeURIComponent(String(SnippetProbe.fileOpens()[0]).substring("file://".length))
        verify(copy.endsWith("/help/help.html"), copy)
        tryVerify(() => toasts() > before, 5000, "a toast")
        compare(lastToast().message, "No browser could be started. The documentation is in " + copy + ".")
        compare(lastToast().toastType, Toaster.Type.Error)
    }

    function test_workspaceNamesFromQml() {
        verify(WorkspaceManager.nameTaken("DEFAULT"))
        verify(WorkspaceManager.nameTaken("  default "))
        const list = WorkspaceManager.workspaces
        let own = -1
        for (let i = 0; i < list.length; ++i)
            if (list[i].name === "Default")
                own = list[i].id
        verify(own > 0)
        verify(!WorkspaceManager.nameTaken("Default", own))
        verify(!WorkspaceManager.nameTaken("Nobody has this"))
    }

    function test_aiClientFollowsTheSettingsWhileTheWorkspaceLives() {
        const before = { provider: AppSettings.aiProvider, model: AppSettings.aiModel, url: AppSettings.aiOllamaUrl }
        const screen = createTemporaryObject(_workspaceComponent, tc)
        verify(screen)
        AppSettings.aiProvider = "openai"
        AppSettings.aiModel = "gpt-test"
        AppSettings.aiOllamaUrl = "http://127.0.0.1:11435"
        compare(AiClient.provider, "openai")
        compare(AiClient.model, "gpt-test")
        compare(AiClient.ollamaUrl, "http://127.0.0.1:11435")
        AppSettings.aiProvider = before.provider
        AppSettings.aiModel = before.model
        AppSettings.aiOllamaUrl = before.url
        compare(AiClient.provider, before.provider)
        screen.destroy()
    }

    // The stored colours are alpha-first, so the light overlay dims.
    function test_themeOverlayDims_data() {
        return [
            { tag: "Default", id: "builtin-default" }, { tag: "Solvane", id: "preset-solvane" },
            { tag: "Solarized", id: "preset-solarized" }, { tag: "Dracula", id: "preset-dracula" },
        ]
    }
    function test_themeOverlayDims(data) {
        const wasDark = Theme.dark
        Theme.dark = false
        Theme.reset()
        Theme.load(ThemeManager.themeById(data.id))
        fuzzyCompare(Theme.overlay.a, 0x40 / 255, 0.002)
        compare(Theme.overlay.r, 0)
        Theme.dark = true
        fuzzyCompare(Theme.overlay.a, 0x66 / 255, 0.002)
        Theme.dark = wasDark
        Theme.reset()
    }
}
