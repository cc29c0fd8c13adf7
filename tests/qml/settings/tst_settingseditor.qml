import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// APPEARANCE, CONNECTION and EDITOR against the real AppSettings: odd values
// are stored before the page is built, the page is driven by clicks and keys,
// and what it writes is read back from the settings file.
Item {
    id: top
    width: 1600
    height: 1200

    // Every change signal of the settings these sections show.
    property int changes: 0
    Connections {
        target: AppSettings
        function onThemeModeChanged() { ++top.changes }
        function onAutoCloseOnLeaveChanged() { ++top.changes }
        function onAutoReconnectChanged() { ++top.changes }
        function onFontFamilyChanged() { ++top.changes }
        function onFontWeightChanged() { ++top.changes }
        function onFontSizeChanged() { ++top.changes }
        function onAutoCompleteChanged() { ++top.changes }
        function onHighlightCurrentLineChanged() { ++top.changes }
        function onLineHeightChanged() { ++top.changes }
        function onTabSizeChanged() { ++top.changes }
        function onInsertSpacesForTabChanged() { ++top.changes }
        function onSqlKeywordCaseChanged() { ++top.changes }
    }

    SignalSpy {
        id: sizeSpy
        target: AppSettings
        signalName: "fontSizeChanged"
    }

    SettingsTestCase {
        id: tc
        name: "SettingsEditor"

        readonly property var defaults: ({
            themeMode: "system", autoCloseOnLeave: false, autoReconnect: true,
            fontFamily: "JetBrains Mono", fontWeight: 400, fontSize: 13, autoComplete: true,
            highlightCurrentLine: true, lineHeight: 1.3, tabSize: 4, insertSpacesForTab: true,
            sqlKeywordCase: "upper"
        })

        function init() {
            resetServices()
            const keys = Object.keys(defaults)
            for (let i = 0; i < keys.length; ++i)
                AppSettings[keys[i]] = defaults[keys[i]]
        }

        // Builds the page over what is stored and checks that building it
        // wrote nothing.
        function build(stored) {
            const keys = Object.keys(stored || {})
            for (let i = 0; i < keys.length; ++i)
                AppSettings[keys[i]] = stored[keys[i]]
            const before = StoreProbe.settingsFileText()
            top.changes = 0
            openSettings(1600, 1200)
            compare(top.changes, 0, "building the page changed a setting")
            compare(StoreProbe.settingsFileText(), before, "building the page wrote the settings file")
        }

        function stored(key) {
            return String(StoreProbe.storedValue(key))
        }

        function segment(i) {
            return findAll(find("_themeMode"), "_segment")[i]
        }

        function test_fresh_install() {
            build()
            compare(find("_themeMode").currentIndex, 2)
            verify(find("_systemNote").visible)
            verify(!find("_autoCloseToggle").checked)
            verify(find("_autoReconnectToggle").checked)
            compare(find("_fontFamilyPicker").displayText, "JetBrains Mono")
            compare(find("_fontFamilyPicker").markedIndex, Qt.fontFamilies().indexOf("JetBrains Mono"))
            compare(find("_fontWeightPicker").displayText, "Regular")
            compare(find("_fontSize").value, 13)
            verify(find("_autoCompleteToggle").checked)
            verify(find("_highlightLineToggle").checked)
            verify(find("_insertSpacesToggle").checked)
            const filled = ["lineHeight:Normal", "tabSize:4", "keywordCase:upper"]
            const outlined = ["lineHeight:Compact", "lineHeight:Comfortable", "tabSize:2", "tabSize:8",
                              "keywordCase:lower"]
            for (let i = 0; i < filled.length; ++i)
                compare(find(filled[i]).variant, Button.Variant.Filled, filled[i])
            for (let j = 0; j < outlined.length; ++j)
                compare(find(outlined[j]).variant, Button.Variant.Outlined, outlined[j])
        }

        function test_theme_mode_data() {
            return [
                { tag: "light", stored: "system", click: 0, expect: "light", note: false },
                { tag: "dark", stored: "light", click: 1, expect: "dark", note: false },
                { tag: "system", stored: "dark", click: 2, expect: "system", note: true },
                { tag: "unknown stored reads light, dark picked", stored: "Sunset", click: 1, expect: "dark", note: false }
            ]
        }

        function test_theme_mode(data) {
            build({ themeMode: data.stored })
            compare(find("_themeMode").currentIndex, data.stored === "Sunset" ? 0 : ["light", "dark", "system"].indexOf(data.stored))
            compare(find("_systemNote").visible, data.stored === "system")
            click(segment(data.click))
            compare(AppSettings.themeMode, data.expect)
            compare(stored("themeMode"), data.expect)
            compare(find("_systemNote").visible, data.note)
            // A change made elsewhere moves the segment after the click too.
            AppSettings.themeMode = "light"
            compare(find("_themeMode").currentIndex, 0)
            verify(!find("_systemNote").visible)
        }

        function test_same_segment_writes_nothing() {
            build({ themeMode: "dark" })
            top.changes = 0
            click(segment(1))
            compare(top.changes, 0)
        }

        function test_connection_toggles_data() {
            return [
                { tag: "close on leave on", name: "_autoCloseToggle", key: "autoCloseOnLeave", from: false },
                { tag: "reconnect off", name: "_autoReconnectToggle", key: "autoReconnect", from: true }
            ]
        }

        function test_connection_toggles(data) {
            build()
            const toggle = find(data.name)
            compare(toggle.checked, data.from)
            click(toggle)
            compare(AppSettings[data.key], !data.from)
            compare(stored(data.key), String(!data.from))
            // Still bound after the click: a change elsewhere shows.
            AppSettings[data.key] = data.from
            compare(toggle.checked, data.from)
        }

        function test_size_field_data() {
            return [
                { tag: "30 to 24", type: "30", expect: 24 },
                { tag: "9 to 10", type: "9", expect: 10 },
                { tag: "12.6 to 13", type: "12.6", expect: 13, start: 16 },
                { tag: "letters unchanged", type: "abc", expect: 15, start: 15 },
                { tag: "typed 17", type: "17", expect: 17 }
            ]
        }

        function test_size_field(data) {
            build({ fontSize: data.start || 13 })
            retype(findIn(find("_fontSize"), "_field"), data.type)
            compare(AppSettings.fontSize, data.expect)
            compare(find("_fontSize").value, data.expect)
            if (data.type === "abc")
                compare(findIn(find("_fontSize"), "_field").text, String(data.expect))
            else
                compare(stored("fontSize"), String(data.expect))
        }

        function test_size_step_emits_once() {
            build()
            sizeSpy.clear()
            click(findIn(find("_fontSize"), "_incMouse"))
            compare(AppSettings.fontSize, 14)
            compare(sizeSpy.count, 1)
        }

        function test_option_buttons_data() {
            return [
                { tag: "line height 1.45 none, comfortable picked", key: "lineHeight", stored: 1.45,
                  names: ["lineHeight:Compact", "lineHeight:Normal", "lineHeight:Comfortable"], filled: -1,
                  click: "lineHeight:Comfortable", expect: 1.6, text: "1.6" },
                { tag: "line height 1.305 reads normal", key: "lineHeight", stored: 1.305,
                  names: ["lineHeight:Compact", "lineHeight:Normal", "lineHeight:Comfortable"], filled: 1,
                  click: "lineHeight:Compact", expect: 1.0, text: "1" },
                { tag: "tab 3 none, 8 picked", key: "tabSize", stored: 3,
                  names: ["tabSize:2", "tabSize:4", "tabSize:8"], filled: -1,
                  click: "tabSize:8", expect: 8, text: "8" },
                { tag: "LOWER reads upper, lower picked", key: "sqlKeywordCase", stored: "LOWER",
                  names: ["keywordCase:upper", "keywordCase:lower"], filled: 0,
                  click: "keywordCase:lower", expect: "lower", text: "lower" }
            ]
        }

        function test_option_buttons(data) {
            const st = {}
            st[data.key] = data.stored
            build(st)
            for (let i = 0; i < data.names.length; ++i)
                compare(find(data.names[i]).variant,
                        i === data.filled ? Button.Variant.Filled : Button.Variant.Outlined, data.names[i])
            // The odd value stays stored until a choice is made.
            compare(stored(data.key), String(data.stored))
            click(find(data.click))
            compare(AppSettings[data.key], data.expect)
            compare(stored(data.key), data.text)
            compare(find(data.click).variant, Button.Variant.Filled)
            top.changes = 0
            click(find(data.click))
            compare(top.changes, 0, "clicking the filled button changed a setting")
        }

        function test_editor_toggles_data() {
            return [
                { tag: "auto-complete", name: "_autoCompleteToggle", key: "autoComplete" },
                { tag: "highlight line", name: "_highlightLineToggle", key: "highlightCurrentLine" },
                { tag: "insert spaces", name: "_insertSpacesToggle", key: "insertSpacesForTab" }
            ]
        }

        function test_editor_toggles(data) {
            build()
            click(find(data.name))
            compare(AppSettings[data.key], false)
            compare(stored(data.key), "false")
            // Tab sizes keep their choice and stay enabled.
            verify(find("tabSize:4").enabled)
            compare(find("tabSize:4").variant, Button.Variant.Filled)
            compare(find("_insertSpacesTip").text, "Off, Tab inserts a tab character")
        }

        // The open list, with its rows made.
        function openList(picker) {
            click(picker)
            tryVerify(() => picker.popup.opened)
            const list = picker.popup.contentItem
            waitForItemPolished(list)
            return list
        }

        function test_weight_picker_data() {
            return [
                { tag: "200 shows Regular at 200, none marked", stored: 200, box: "Regular", weight: 200, marked: -1 },
                { tag: "50 reads 400, Regular marked", stored: 50, box: "Regular", weight: 400, marked: 2 },
                { tag: "700 Bold marked", stored: 700, box: "Bold", weight: 700, marked: 5 }
            ]
        }

        function test_weight_picker(data) {
            build({ fontWeight: data.stored })
            const picker = find("_fontWeightPicker")
            compare(picker.displayText, data.box)
            compare(findIn(picker, "_boxText").font.weight, data.weight)
            compare(picker.markedIndex, data.marked)
            compare(picker.height, 36)
            // Wider than it was (120 cut "Regular" to "R…" on a narrow page),
            // and the weight's name shows whole.
            compare(picker.width, 150)
            verify(!findIn(picker, "_boxText").truncated, picker.displayText)
            const list = openList(picker)
            compare(findIn(picker, "_box").border.width, 2)
            compare(list.width, picker.width - 2)
            for (let i = 0; i < 8; ++i) {
                const row = findIn(list, "_row" + i)
                const text = findIn(row, "_rowText")
                compare(row.height, 30)
                compare(text.font.weight, [100, 300, 400, 500, 600, 700, 800, 900][i])
                compare(Qt.colorEqual(text.color, Theme.primary), i === data.marked, "row " + i)
            }
            // The stored odd value is still there: showing is no write.
            compare(stored("fontWeight"), String(data.stored))
            mouseClick(findIn(list, "_row4"))
            tryVerify(() => !picker.popup.visible)
            compare(AppSettings.fontWeight, 600)
            compare(stored("fontWeight"), "600")
            compare(picker.displayText, "SemiBold")
            compare(findIn(picker, "_boxText").font.weight, 600)
            compare(findIn(picker, "_box").border.width, 1)
        }

        function test_family_picker_data() {
            return [
                { tag: "not installed", stored: "No Such Family Sans" },
                { tag: "letter case differs", stored: "jetbrains mono" },
                { tag: "installed", stored: "Inter" }
            ]
        }

        function test_family_picker(data) {
            build({ fontFamily: data.stored })
            const families = Qt.fontFamilies()
            const at = families.indexOf(data.stored)
            const picker = find("_fontFamilyPicker")
            compare(picker.markedIndex, at)
            compare(picker.displayText, families[Math.max(0, at)])
            compare(findIn(picker, "_boxText").font.family, families[Math.max(0, at)])
            const list = openList(picker)
            verify(list.height <= 260)
            // Lazily made: far fewer rows than families when there are many.
            compare(list.currentIndex, Math.max(0, at))
            const row = findIn(list, "_row" + Math.max(0, at))
            compare(findIn(row, "_rowText").font.family, families[Math.max(0, at)])
            compare(Qt.colorEqual(findIn(row, "_rowText").color, Theme.primary), at >= 0)
            compare(stored("fontFamily"), data.stored)
            // Pick "JetBrains Mono" with the keyboard.
            const target = families.indexOf("JetBrains Mono")
            let steps = target - Math.max(0, at)
            while (steps !== 0) {
                keyClick(steps > 0 ? Qt.Key_Down : Qt.Key_Up)
                steps += steps > 0 ? -1 : 1
            }
            keyClick(Qt.Key_Return)
            tryVerify(() => !picker.popup.visible)
            compare(AppSettings.fontFamily, "JetBrains Mono")
            compare(stored("fontFamily"), "JetBrains Mono")
            compare(picker.markedIndex, target)
        }

        function test_picking_the_stored_row_writes_nothing() {
            build({ fontWeight: 500 })
            const picker = find("_fontWeightPicker")
            const list = openList(picker)
            top.changes = 0
            mouseClick(findIn(list, "_row3"))
            tryVerify(() => !picker.popup.visible)
            compare(top.changes, 0)
        }
    }
}
