import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// RESULTS, SCHEMA BROWSER and HISTORY against the real AppSettings and the
// real history table in vorla.db.
Item {
    id: top
    width: 1600
    height: 1200

    // What the main window binds for the whole run.
    Binding {
        target: HistoryManager
        property: "limit"
        value: AppSettings.historyLimit
    }

    SignalSpy {
        id: historyChanged
        target: HistoryManager
        signalName: "changed"
    }

    SettingsTestCase {
        id: tc
        name: "SettingsResults"

        function init() {
            resetServices()
            openSettings(1600, 1200)
            historyChanged.clear()
        }

        function cleanup() {
            StoreProbe.holdExclusiveLock(false)
        }

        function button(input, which) {
            return findIn(find(input), which === "inc" ? "_incMouse" : "_decMouse")
        }

        function test_number_fields_data() {
            return [
                { tag: "limit 0 plus", input: "_queryLimit", setting: "queryLimit", start: 0, steps: ["inc"], expect: 100 },
                { tag: "limit 50 minus", input: "_queryLimit", setting: "queryLimit", start: 50, steps: ["dec"], expect: 0 },
                { tag: "limit 100000 minus", input: "_queryLimit", setting: "queryLimit", start: 100000, steps: ["dec"], expect: 99900 },
                { tag: "limit typed above max", input: "_queryLimit", setting: "queryLimit", start: 1000, type: "150000", expect: 100000 },
                { tag: "limit typed off-step then plus", input: "_queryLimit", setting: "queryLimit", start: 1000, type: "1234", steps: ["inc"], expect: 1334 },
                { tag: "limit typed no number", input: "_queryLimit", setting: "queryLimit", start: 700, type: "abc", expect: 700 },
                { tag: "history typed below min", input: "_historyLimit", setting: "historyLimit", start: 500, type: "5", expect: 10 },
                { tag: "history typed 55 then minus", input: "_historyLimit", setting: "historyLimit", start: 500, type: "55", steps: ["dec"], expect: 45 },
                { tag: "history typed above max", input: "_historyLimit", setting: "historyLimit", start: 500, type: "5000", expect: 1000 },
                { tag: "history 1000 plus stays", input: "_historyLimit", setting: "historyLimit", start: 1000, steps: ["inc"], expect: 1000 }
            ]
        }

        function test_number_fields(data) {
            AppSettings[data.setting] = data.start
            const input = find(data.input)
            compare(input.value, data.start)
            if (data.type !== undefined)
                retype(findIn(input, "_field"), data.type)
            const steps = data.steps || []
            for (let i = 0; i < steps.length; ++i)
                click(button(data.input, steps[i]))
            compare(AppSettings[data.setting], data.expect)
            compare(input.value, data.expect)
        }

        function test_number_field_bounds_disable_buttons() {
            AppSettings.queryLimit = 0
            const input = find("_queryLimit")
            verify(!findIn(input, "_dec").enabled)
            verify(findIn(input, "_inc").enabled)
            click(button("_queryLimit", "dec"))
            compare(AppSettings.queryLimit, 0)
            AppSettings.queryLimit = 100000
            verify(!findIn(input, "_inc").enabled)
            click(button("_queryLimit", "inc"))
            compare(AppSettings.queryLimit, 100000)
            compare(find("_queryLimit").min, 0)
            compare(find("_historyLimit").min, 10)
        }

        function test_field_follows_setting_after_clicks() {
            // A click assigns the field's value; the setting must still reach it.
            click(button("_queryLimit", "inc"))
            compare(AppSettings.queryLimit, 1100)
            AppSettings.queryLimit = 250
            compare(find("_queryLimit").value, 250)
            click(button("_historyLimit", "dec"))
            compare(AppSettings.historyLimit, 490)
            AppSettings.historyLimit = 30
            compare(find("_historyLimit").value, 30)
        }

        function chipsLit() {
            const keys = ["chart", "profile", "explain", "pivot", "checks", "diff"]
            return keys.filter((k) => find("chip:" + k).selected)
        }

        function test_result_tab_chips() {
            compare(chipsLit(), ["chart", "profile", "explain", "pivot", "checks", "diff"])
            compare(find("chip:chart").text, "Chart")
            compare(find("chip:diff").text, "Diff")
            click(find("chip:chart"))
            compare(AppSettings.hiddenResultTabs, ["chart"])
            compare(chipsLit(), ["profile", "explain", "pivot", "checks", "diff"])
            click(find("chip:diff"))
            compare(AppSettings.hiddenResultTabs, ["chart", "diff"])
            click(find("chip:chart"))
            compare(AppSettings.hiddenResultTabs, ["diff"])
            compare(chipsLit(), ["chart", "profile", "explain", "pivot", "checks"])
        }

        function test_unknown_key_survives_chip_clicks() {
            AppSettings.hiddenResultTabs = ["future", "pivot"]
            compare(chipsLit(), ["chart", "profile", "explain", "checks", "diff"])
            click(find("chip:pivot"))
            compare(AppSettings.hiddenResultTabs, ["future"])
            click(find("chip:explain"))
            compare(AppSettings.hiddenResultTabs, ["future", "explain"])
            click(find("chip:explain"))
            compare(AppSettings.hiddenResultTabs, ["future"])
        }

        function test_toggles_data() {
            return [
                { tag: "insert on double-click", item: "_schemaInsertToggle", setting: "schemaInsertOnDoubleClick",
                  label: "Insert table/column name on double-click in schema tree" },
                { tag: "quick browse", item: "_schemaQuickBrowseToggle", setting: "schemaQuickBrowse",
                  label: "Show quick-browse button on schema tree tables" },
                { tag: "restore cursor", item: "_preserveCursorToggle", setting: "preserveCursorPosition",
                  label: "Restore cursor position in editor tabs" }
            ]
        }

        function test_toggles(data) {
            const toggle = find(data.item)
            compare(toggle.text, data.label)
            compare(toggle.checked, true)
            click(toggle)
            compare(AppSettings[data.setting], false)
            click(toggle)
            compare(AppSettings[data.setting], true)
            // After clicks, a change made elsewhere still reaches the toggle.
            AppSettings[data.setting] = false
            compare(toggle.checked, false)
            AppSettings[data.setting] = true
            compare(toggle.checked, true)
        }

        function addRuns(n) {
            for (let i = 0; i < n; ++i)
                HistoryManager.add("local", "SELECT " + i, true, 1, i)
            // Only what the page does is counted.
            historyChanged.clear()
        }

        function test_lowering_history_limit_trims_at_next_run() {
            addRuns(20)
            compare(StoreProbe.historyRows(), 20)
            retype(findIn(find("_historyLimit"), "_field"), "10")
            compare(AppSettings.historyLimit, 10)
            compare(HistoryManager.limit, 10)
            compare(StoreProbe.historyRows(), 20)
            HistoryManager.add("local", "SELECT 'newest'", true, 1, 1)
            compare(StoreProbe.historyRows(), 10)
            const kept = HistoryManager.entries(-1)
            compare(kept.length, 10)
            compare(kept[0].sql, "SELECT 'newest'")
            compare(kept[9].sql, "SELECT 11")
        }

        function test_clear_history_confirmed() {
            addRuns(5)
            // Made when it is first asked for.
            verify(!findChild(home, "_historyClearConfirm"))
            click(find("_clearHistoryButton"))
            const dialog = find("_historyClearConfirm")
            verify(dialog.isOpen)
            compare(StoreProbe.historyRows(), 5)
            compare(dialog.dialogTitle, "Clear query history?")
            compare(dialog.dialogMessage, "Every recorded execution will be permanently removed. Slow Queries is built from the same records, so it will start over from empty too.")
            compare(dialog.confirmText, "Clear")
            compare(dialog.cancelText, "Cancel")
            verify(dialog.isDestructive)
            // It covers the whole home screen.
            compare(dialog.width, home.width)
            compare(dialog.height, home.height)
            click(findIn(dialog, "_confirmButton"))
            verify(!dialog.isOpen)
            compare(StoreProbe.historyRows(), 0)
            compare(historyChanged.count, 1)
            // No toast: the toaster is made by the first one.
            const toaster = findChild(home, "homeToaster")
            verify(!toaster || toaster._model.count === 0)
        }

        function test_clear_history_cancelled_data() {
            return [ { tag: "Cancel button", how: "button" }, { tag: "Escape", how: "escape" } ]
        }

        function test_clear_history_cancelled(data) {
            addRuns(3)
            click(find("_clearHistoryButton"))
            const dialog = find("_historyClearConfirm")
            verify(dialog.isOpen)
            if (data.how === "button")
                click(findIn(dialog, "_cancelButton"))
            else
                keyClick(Qt.Key_Escape)
            verify(!dialog.isOpen)
            compare(StoreProbe.historyRows(), 3)
            compare(historyChanged.count, 0)
        }

        function test_clear_history_modal_rules() {
            addRuns(3)
            click(find("_clearHistoryButton"))
            const dialog = find("_historyClearConfirm")
            // Clicks, wheel and keys stop at the dialog: the chip beneath
            // stays lit and the field gets no text.
            click(find("chip:chart"))
            click(find("chip:chart"), 5, 5, Qt.RightButton)
            // A wheel turn towards the end that has room to scroll.
            const scrolled = find("_settingsFlick").contentY
            mouseWheel(find("_settingsFlick"), 10, 10, 0, scrolled > 0 ? 120 : -120)
            compare(find("_settingsFlick").contentY, scrolled)
            keyClick(Qt.Key_X)
            compare(AppSettings.hiddenResultTabs, [])
            compare(find("_settingsSearch").text, "")
            verify(dialog.isOpen)
            // Return confirms, once.
            keyClick(Qt.Key_Return)
            verify(!dialog.isOpen)
            compare(StoreProbe.historyRows(), 0)
            compare(historyChanged.count, 1)

            // A double click on "Clear" decides once.
            addRuns(2)
            click(find("_clearHistoryButton"))
            doubleClick(findIn(dialog, "_confirmButton"))
            compare(historyChanged.count, 1)
            verify(!dialog.isOpen)

            // open() straight after close() leaves it open.
            dialog.open()
            dialog.close()
            dialog.open()
            verify(dialog.isOpen)
            wait(Theme.durationNormal * 2)
            verify(dialog.visible)
            keyClick(Qt.Key_Escape)
            verify(!dialog.isOpen)
        }

        function test_clear_failure_shows_error_and_keeps_history() {
            addRuns(4)
            verify(StoreProbe.holdExclusiveLock(true))
            click(find("_clearHistoryButton"))
            click(findIn(find("_historyClearConfirm"), "_confirmButton"))
            const toaster = find("homeToaster")
            compare(toaster._model.count, 1)
            compare(toaster._model.get(0).message, "Could not clear the query history.")
            compare(toaster._model.get(0).toastType, Toaster.Type.Error)
            // changed is still emitted, as the history consumers expect.
            compare(historyChanged.count, 1)
            verify(StoreProbe.holdExclusiveLock(false))
            compare(StoreProbe.historyRows(), 4)
        }
    }
}
