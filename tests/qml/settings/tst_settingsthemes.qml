import QtCore
import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe
import "../savedialog.js" as SaveDialog

// THEMES against the real ThemeManager and Theme: the rows, activating,
// exporting and importing through the home screen's dialogs, deleting, and
// hosting the editor form.
Item {
    id: top
    width: 1600
    height: 1200

    // What the main window does with the active theme.
    Connections {
        target: ThemeManager
        function onActiveThemeChanged() {
            Theme.reset()
            Theme.load(ThemeManager.activeThemeColors())
        }
    }

    SettingsTestCase {
        id: tc
        name: "SettingsThemes"

        property string dir: ""

        // The presets as the store seeded them at start-up.
        property var presets: []

        function initTestCase() {
            presets = ThemeManager.themes.filter((t) => !t.builtin)
            compare(presets.map((t) => t.name), ["Solvane", "Solarized", "Dracula"])
        }

        function init() {
            resetServices()
            // Back to copies of the three presets, Default active.
            ThemeManager.setActiveTheme("builtin-default")
            const ids = ThemeManager.themes.filter((t) => !t.builtin).map((t) => String(t.id))
            for (let i = 0; i < ids.length; ++i)
                ThemeManager.removeTheme(ids[i])
            for (let j = 0; j < presets.length; ++j)
                ThemeManager.addTheme(presets[j])
            compare(ThemeManager.themes.map((t) => t.name), ["Default", "Solvane", "Solarized", "Dracula"])
            dir = testEnv.ROOT + "/themes-" + Date.now()
            verify(StoreProbe.writeText(dir + ".mk", ""))
            openSettings(1600, 1200)
        }

        function cleanup() {
            StoreProbe.unmountSmallDisk()
        }

        function section() { return find("_themeSection") }

        function row(id) { return find("themeRow:" + id) }

        function slot(id, name) { return findIn(row(id), name) }

        function slotButton(id, name) { return findIn(slot(id, name), "_slotButton") }

        function idOf(name) {
            const list = ThemeManager.themes
            for (let i = 0; i < list.length; ++i) {
                if (list[i].name === name)
                    return String(list[i].id)
            }
            return ""
        }

        function file(name, text) {
            const path = testEnv.ROOT + "/" + name
            verify(StoreProbe.writeText(path, text), path)
            return "file://" + path
        }

        function importFile(url) {
            click(find("_themeImportBtn"))
            const dialog = findIn(home, "_importThemeDialog")
            compare(dialog.title, "Import Theme")
            dialog.selectedFile = url
            dialog.accepted()
            dialog.close()
        }

        function exportRow(id, toPath) {
            click(findIn(slot(id, "_exportSlot"), "_themeExportBtn"))
            const dialog = findIn(home, "_exportThemeDialog")
            const proposed = String(dialog.selectedFile)
            if (toPath !== undefined)
                dialog.selectedFile = "file://" + toPath
            dialog.accepted()
            dialog.close()
            return proposed
        }

        function alert() { return find("_themeAlert") }

        function test_rows_and_slots() {
            const ids = ThemeManager.themes.map((t) => String(t.id))
            let lastY = -1
            let markW = -1
            let columnX = -1
            for (let i = 0; i < ids.length; ++i) {
                const r = row(ids[i])
                settle(r)
                const y = r.mapToItem(section(), 0, 0).y
                verify(y > lastY)
                lastY = y
                const mark = findIn(r, "_activeMark")
                compare(mark.opacity, ids[i] === "builtin-default" ? 1 : 0)
                if (markW < 0)
                    markW = mark.width
                compare(mark.width, markW)
                // The four slots stand in the same columns on every row.
                const x = slot(ids[i], "_activateSlot").mapToItem(section(), 0, 0).x
                if (columnX < 0)
                    columnX = x
                compare(x, columnX)
                const w = findIn(r, "_themeExportBtn").implicitWidth
                const h = findIn(r, "_themeExportBtn").implicitHeight
                const names = ["_activateSlot", "_editSlot", "_deleteSlot"]
                for (let n = 0; n < names.length; ++n) {
                    compare(slot(ids[i], names[n]).width, w)
                    compare(slot(ids[i], names[n]).height, h)
                }
            }
            // Default: no activate (active), no edit, no delete, and no
            // tooltip over the empty places.
            verify(!slotButton("builtin-default", "_activateSlot").visible)
            verify(!slotButton("builtin-default", "_editSlot").visible)
            verify(!slotButton("builtin-default", "_deleteSlot").visible)
            compare(findIn(slot("builtin-default", "_editSlot"), "_slotTip").text, "")
            verify(slotButton(idOf("Dracula"), "_activateSlot").visible)
            verify(slotButton(idOf("Dracula"), "_editSlot").visible)
            compare(findIn(slot(idOf("Dracula"), "_deleteSlot"), "_slotTip").text, "Delete theme")
            // A swatch of the primary colour.
            compare(findIn(row(idOf("Dracula")), "_swatch").color,
                    Qt.color(String(ThemeManager.themeById(idOf("Dracula")).primary)))
        }

        function test_activate_moves_the_mark() {
            click(slotButton(idOf("Dracula"), "_activateSlot"))
            compare(ThemeManager.activeThemeId, idOf("Dracula"))
            compare(findIn(row(idOf("Dracula")), "_activeMark").opacity, 1)
            compare(findIn(row("builtin-default"), "_activeMark").opacity, 0)
            verify(!slotButton(idOf("Dracula"), "_activateSlot").visible)
            verify(slotButton("builtin-default", "_activateSlot").visible)
            verify(Qt.colorEqual(Theme.primary, String(ThemeManager.themeById(idOf("Dracula")).primary)))
            verify(!alert().visible)
        }

        function test_export_names_data() {
            return [
                { tag: "Dracula", file: "dracula.json" },
                { tag: "Solvane", file: "solvane.json" },
                { tag: "Default", file: "default.json" }
            ]
        }

        function test_export_names(data) {
            const id = idOf(data.tag)
            const proposed = exportRow(id, dir + "-" + data.file)
            compare(proposed, String(StandardPaths.writableLocation(StandardPaths.DocumentsLocation)) + "/" + data.file)
            verify(alert().visible)
            compare(alert().type, Alert.Type.Success)
            compare(alert().message, "Theme exported successfully.")
            const written = JSON.parse(StoreProbe.readText(dir + "-" + data.file))
            compare(written.id, id)
            compare(written.version, 1)
            compare(written.name, data.tag)
        }

        function test_export_dialog_setup() {
            exportRow(idOf("Dracula"), dir + "-x.json")
            const dialog = findIn(home, "_exportThemeDialog")
            compare(dialog.title, "Export Theme")
            compare(dialog.defaultSuffix, "json")
            compare(dialog.nameFilters, ["JSON files (*.json)", "All files (*)"])
        }

        function test_default_round_trip_refused() {
            const path = dir + "-default.json"
            exportRow("builtin-default", path)
            const written = JSON.parse(StoreProbe.readText(path))
            compare(written.builtin, true)
            compare(written.version, 1)
            importFile("file://" + path)
            compare(alert().type, Alert.Type.Error)
            compare(alert().message, "Theme \"Default\" already exists. Nothing imported.")
            compare(ThemeManager.themes.length, 4)
        }

        function test_export_to_a_missing_folder_fails() {
            exportRow(idOf("Dracula"), dir + "-no/such/folder/x.json")
            verify(alert().visible)
            compare(alert().type, Alert.Type.Error)
            compare(alert().message, "Export failed. Could not write " + dir
                                     + "-no/such/folder/x.json: no such file or directory.")
        }

        // The failure says why, and the earlier file stays whole.
        function test_export_to_a_broken_disk_data() {
            return [{ tag: "full", reason: "the disk is full" }, { tag: "read-only", reason: "read-only file system" }]
        }

        function test_export_to_a_broken_disk(data) {
            if (!StoreProbe.canMountSmallDisk()) {
                if (testEnv.CI)
                    fail("mounting a tmpfs needs root, and CI runs the suite as root")
                skip("mounting a tmpfs needs root")
            }
            const disk = StoreProbe.mountSmallDisk(64)
            verify(disk !== "")
            // An earlier export that must survive the failed one whole.
            exportRow(idOf("Solvane"), disk + "/t.json")
            compare(alert().type, Alert.Type.Success)
            const before = StoreProbe.readText(disk + "/t.json")
            verify(before.length > 0)
            if (data.tag === "full")
                verify(StoreProbe.fillSmallDisk())
            else
                verify(StoreProbe.setSmallDiskReadOnly(true))
            exportRow(idOf("Dracula"), disk + "/t.json")
            compare(alert().type, Alert.Type.Error)
            compare(alert().message, "Export failed. Could not write " + disk + "/t.json: " + data.reason + ".")
            compare(StoreProbe.readText(disk + "/t.json"), before)
        }

        // The export through the real save dialog: the suggested name or a
        // typed new one (".json" added when it has none), Enter; an existing
        // file is replaced only when the user agrees.
        function test_exportThroughTheDialog_data() {
            return [
                { tag: "new name", typed: "theme-a", file: "theme-a.json" },
                { tag: "a name with its own suffix", typed: "theme-b.txt", file: "theme-b.txt" },
                { tag: "existing file replaced", typed: "theme-c.json", file: "theme-c.json", before: "earlier",
                  answer: "replace" },
                { tag: "existing file kept", typed: "theme-d.json", file: "theme-d.json", before: "earlier",
                  answer: "keep" },
            ]
        }
        function test_exportThroughTheDialog(data) {
            const folder = testEnv.ROOT + "/theme-saves"
            verify(saveDialogs.makeFolder(folder))
            const path = folder + "/" + data.file
            if (data.before !== undefined)
                verify(StoreProbe.writeText(path, data.before))
            click(findIn(slot(idOf("Dracula"), "_exportSlot"), "_themeExportBtn"))
            const dialog = findIn(home, "_exportThemeDialog")
            tryVerify(() => dialog.visible)
            compare(saveDialogs.windowTitle(dialog), "Export Theme")
            compare(saveDialogs.nameFilters(dialog), ["JSON files (*.json)", "All files (*)"])
            const asked = SaveDialog.saveAs(tc, saveDialogs, dialog, folder, data.typed, data.answer)
            if (data.answer !== undefined)
                verify(asked.indexOf(data.file) >= 0, asked)
            if (data.answer === "keep") {
                compare(StoreProbe.readText(path), data.before)
            } else {
                compare(JSON.parse(StoreProbe.readText(path)).name, "Dracula")
                compare(alert().type, Alert.Type.Success)
            }
        }

        function test_import_outcomes_data() {
            return [
                { tag: "array", text: "[{\"name\":\"A\"}]", ok: false, message: "Expected a JSON object." },
                { tag: "broken JSON", text: "{\"name\": ", ok: false, prefix: "Invalid JSON: " },
                { tag: "no name", text: "{\"primary\":\"#112233\"}", ok: false, message: "Theme must have a name." },
                { tag: "blank name", text: "{\"name\":\"   \"}", ok: false, message: "Theme must have a name." },
                { tag: "case duplicate, trimmed", text: "{\"name\":\"  dRACULA \"}", ok: false,
                  message: "Theme \"dRACULA\" already exists. Nothing imported." },
                { tag: "bad colour", text: "{\"name\":\"Bad\",\"primary\":\"red; x\"}", ok: false },
                { tag: "valid", text: JSON.stringify({ name: " Night \"Owl\" ", primary: "#102030" }), ok: true,
                  message: "Theme \"Night \"Owl\"\" imported." }
            ]
        }

        function test_import_outcomes(data) {
            importFile(file("import-" + data.tag.split(" ").join("_") + ".json", data.text))
            verify(alert().visible)
            compare(alert().type, data.ok ? Alert.Type.Success : Alert.Type.Error)
            if (data.message !== undefined)
                compare(alert().message, data.message)
            if (data.prefix !== undefined)
                compare(alert().message.indexOf(data.prefix), 0)
            const names = ThemeManager.themes.map((t) => t.name)
            compare(names.length, data.ok ? 5 : 4)
            if (data.ok) {
                compare(String(names[4]).trim(), "Night \"Owl\"")
                // Appended last and not activated.
                compare(ThemeManager.activeThemeId, "builtin-default")
                verify(findIn(row(String(ThemeManager.themes[4].id)), "_themeName").text.indexOf("Owl") >= 0)
            }
        }

        function test_file_gone_before_accept() {
            click(find("_themeImportBtn"))
            const dialog = findIn(home, "_importThemeDialog")
            const url = file("gone.json", "{\"name\":\"Gone\"}")
            dialog.selectedFile = url
            verify(StoreProbe.removeFile(testEnv.ROOT + "/gone.json"))
            dialog.accepted()
            dialog.close()
            compare(alert().type, Alert.Type.Error)
            compare(alert().message, "Cannot open file.")
            compare(ThemeManager.themes.length, 4)
        }

        function test_alert_shows_the_last_outcome_and_tabs_hide_it() {
            importFile(file("arr.json", "[]"))
            importFile(file("ok.json", "{\"name\":\"Second\"}"))
            compare(alert().type, Alert.Type.Success)
            compare(alert().message, "Theme \"Second\" imported.")
            click(find("homeTabHome"))
            click(find("homeTabSettings"))
            verify(!alert().visible)
            // A click on the tab already shown hides it too.
            importFile(file("arr2.json", "[]"))
            verify(alert().visible)
            click(find("homeTabSettings"))
            verify(!alert().visible)
        }

        function test_hostile_names_are_plain_text() {
            const port = StoreProbe.listen()
            const name = "<img src=\"http://127.0.0.1:" + port + "/x\"> 'q' \"d\" \uD83C\uDF19"
            importFile(file("hostile.json", JSON.stringify({ name: name })))
            compare(alert().type, Alert.Type.Success)
            const id = idOf(name)
            verify(id !== "")
            const label = findIn(row(id), "_themeName")
            compare(label.text, name)
            compare(label.textFormat, Text.PlainText)
            compare(findIn(alert(), "_message").textFormat, Text.PlainText)
            click(slotButton(id, "_deleteSlot"))
            const ask = find("_deleteThemeDialog")
            compare(ask.dialogMessage, "\"" + name + "\" will be permanently removed.")
            waitForRendering(home)
            compare(StoreProbe.connectionsSeen(), 0)
            ask.close()
        }

        function test_delete_confirm_and_cancel() {
            click(slotButton(idOf("Solarized"), "_deleteSlot"))
            const ask = find("_deleteThemeDialog")
            verify(ask.isOpen)
            compare(ask.dialogTitle, "Delete theme?")
            compare(ask.dialogMessage, "\"Solarized\" will be permanently removed.")
            compare(ask.confirmText, "Delete")
            compare(ask.cancelText, "Cancel")
            verify(ask.isDestructive)
            compare(ask.z, 2)
            keyClick(Qt.Key_Escape)
            verify(!ask.isOpen)
            compare(ThemeManager.themes.length, 4)
            click(slotButton(idOf("Solarized"), "_deleteSlot"))
            keyClick(Qt.Key_Return)
            verify(!ask.isOpen)
            compare(ThemeManager.themes.map((t) => t.name), ["Default", "Solvane", "Dracula"])
        }

        function test_delete_double_click_removes_one() {
            click(slotButton(idOf("Solvane"), "_deleteSlot"))
            const ask = find("_deleteThemeDialog")
            doubleClick(findIn(ask, "_confirmButton"))
            compare(ThemeManager.themes.map((t) => t.name), ["Default", "Solarized", "Dracula"])
        }

        function test_delete_active_falls_back_to_default() {
            click(slotButton(idOf("Dracula"), "_activateSlot"))
            verify(Qt.colorEqual(Theme.primary, String(ThemeManager.themeById(idOf("Dracula")).primary)))
            click(slotButton(idOf("Dracula"), "_deleteSlot"))
            click(findIn(find("_deleteThemeDialog"), "_confirmButton"))
            compare(ThemeManager.activeThemeId, "builtin-default")
            compare(findIn(row("builtin-default"), "_activeMark").opacity, 1)
            verify(Qt.colorEqual(Theme.primary, "#1A60F2"))
        }

        function form() { return findIn(find("_themeFormSlot"), "_nameInput").parent }

        function typeName(text) {
            const input = findIn(find("_themeFormSlot"), "_nameInput")
            click(input)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            typeText(text)
        }

        function test_new_theme_saved_restores_the_active_colours() {
            click(find("_newThemeBtn"))
            const slot = find("_themeFormSlot")
            verify(slot.visible)
            verify(!find("_newThemeBtn").visible)
            verify(!find("_themeImportBtn").visible)
            // The alert keeps its place above the list while the form shows.
            typeName("Fresh 'one'")
            // A preview: the draft's colours are on screen.
            form()._set("primary", "#ff0000")
            verify(Qt.colorEqual(Theme.primary, "#ff0000"))
            click(findIn(slot, "_themeSave"))
            verify(!slot.visible)
            verify(find("_newThemeBtn").visible)
            const names = ThemeManager.themes.map((t) => t.name)
            compare(names[names.length - 1], "Fresh 'one'")
            compare(ThemeManager.themes[names.length - 1].primary, "#ff0000")
            // Not active, so its preview is gone and Default's colours are back.
            compare(ThemeManager.activeThemeId, "builtin-default")
            verify(Qt.colorEqual(Theme.primary, "#1A60F2"))
            compare(section()._editingId, "")
            compare(Object.keys(section()._editingTheme).length, 0)
        }

        function test_edit_the_active_theme_applies_it() {
            click(slotButton(idOf("Solvane"), "_activateSlot"))
            click(slotButton(idOf("Solvane"), "_editSlot"))
            const slot = find("_themeFormSlot")
            compare(findIn(slot, "_themeSave").text, "Update")
            compare(form()._draft.id, idOf("Solvane"))
            form()._set("primary", "#00ff00")
            click(findIn(slot, "_themeSave"))
            compare(ThemeManager.themeById(idOf("Solvane")).primary, "#00ff00")
            verify(Qt.colorEqual(Theme.primary, "#00ff00"))
            // Kept its place.
            compare(ThemeManager.themes.map((t) => t.name), ["Default", "Solvane", "Solarized", "Dracula"])
        }

        function test_edit_another_row_replaces_the_draft() {
            click(slotButton(idOf("Solvane"), "_editSlot"))
            typeName("Unsaved")
            click(slotButton(idOf("Dracula"), "_editSlot"))
            compare(section()._editingId, idOf("Dracula"))
            compare(form()._draft.name, "Dracula")
            compare(findIn(find("_themeFormSlot"), "_nameInput").text, "Dracula")
            click(findIn(find("_themeFormSlot"), "_themeCancel"))
            verify(!find("_themeFormSlot").visible)
            compare(ThemeManager.themeById(idOf("Solvane")).name, "Solvane")
        }

        function test_edit_saved_after_delete_changes_nothing() {
            click(slotButton(idOf("Solarized"), "_editSlot"))
            typeName("Ghost")
            ThemeManager.removeTheme(idOf("Solarized"))
            const before = JSON.stringify(ThemeManager.themes)
            click(findIn(find("_themeFormSlot"), "_themeSave"))
            compare(JSON.stringify(ThemeManager.themes), before)
            verify(!find("_themeFormSlot").visible)
            verify(!alert().visible)
        }

        function test_new_theme_starts_from_defaults_after_cancel() {
            click(find("_newThemeBtn"))
            form()._set("primary", "#ff0000")
            click(findIn(find("_themeFormSlot"), "_themeCancel"))
            verify(Qt.colorEqual(Theme.primary, "#1A60F2"))
            click(find("_newThemeBtn"))
            compare(form()._draft.primary, "#2196E8")
            compare(form()._draft.name, "")
        }

        function test_rows_follow_the_store_in_place() {
            const first = row("builtin-default")
            const dracula = row(idOf("Dracula"))
            importFile(file("inplace.json", "{\"name\":\"In Place\",\"primary\":\"#abcdef\"}"))
            // The import made one row; the others are the same items.
            verify(row("builtin-default") === first)
            verify(row(idOf("Dracula")) === dracula)
            const id = idOf("In Place")
            compare(findIn(row(id), "_swatch").color, Qt.color("#abcdef"))
            // A rename elsewhere shows in its row.
            const t = ThemeManager.themeById(idOf("Dracula"))
            t.name = "Vampire"
            ThemeManager.updateTheme(String(t.id), t)
            compare(findIn(dracula, "_themeName").text, "Vampire")
            ThemeManager.removeTheme(id)
            compare(findAll(find("_themeRows"), "_themeName").length, 4)
        }
    }
}
