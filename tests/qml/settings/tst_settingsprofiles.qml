import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe

// PROFILES: the list, the form and its flows, and the delete confirmation,
// against the real ProfileManager and the settings file it writes.
Item {
    id: top
    width: 1600
    height: 1400

    SignalSpy {
        id: profilesChanged
        target: ProfileManager
        signalName: "profilesChanged"
    }

    SettingsTestCase {
        id: tc
        name: "SettingsProfiles"

        readonly property var ruleProps: ["_newReadOnly", "_newConfDel", "_newConfDrop", "_newConfTrunc",
            "_newConfUpdNoWh", "_newAllowShare"]
        readonly property var defaults: [false, true, true, true, true, true]
        readonly property var formKeys: ["allowLiveShare", "color", "confirmDelete", "confirmDrop",
            "confirmTruncate", "confirmUpdateWithoutWhere", "id", "name", "readOnly"]

        function init() {
            resetServices()
            openSettings(1600, 1400)
            profilesChanged.clear()
        }

        function section() { return find("_profilesSection") }
        function row(i) { return find("profileRow:" + i) }
        function rowCount() {
            let n = 0
            while (findChild(home, "profileRow:" + n))
                ++n
            return n
        }
        function rule(prop) { return find("rule:" + prop) }
        function rulesShown() { return ruleProps.map((p) => rule(p).checked) }
        function colorText() { return findIn(find("_profColor"), "_valueText").text }

        function typeName(text) {
            click(find("_profNameInput"))
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            typeText(text)
        }

        function stored(i) {
            const list = StoreProbe.storedProfiles()
            return list[i]
        }

        function test_empty_state_and_fresh_form() {
            const empty = find("_noProfiles")
            const add = find("_addProfile")
            verify(empty.visible)
            compare(empty.text, "No profiles yet.")
            compare(empty.color, Theme.textDisabled)
            verify(add.visible)
            compare(add.text, "Add Profile")
            verify(!find("_profileForm").visible)

            click(add)
            verify(!empty.visible)
            verify(!add.visible)
            verify(find("_profileForm").visible)
            compare(find("_profNameInput").text, "")
            compare(find("_profNameInput").placeholderText, "Production")
            compare(colorText(), "#EF4444")
            compare(rulesShown(), defaults)
            const save = find("_profileSave")
            compare(save.text, "Save")
            verify(!save.enabled)
            typeName("   ")
            verify(!save.enabled)
            compare(find("_profileForm").width, section().width)
            compare(find("_profColor").width, 180)
        }

        function test_save_new_profile_stores_exactly_the_form() {
            click(find("_addProfile"))
            typeName("  Prod eu  ")
            click(rule("_newReadOnly"))
            click(rule("_newConfDrop"))
            verify(find("_profileSave").enabled)
            click(find("_profileSave"))
            compare(profilesChanged.count, 1)
            verify(!find("_profileForm").visible)
            verify(find("_addProfile").visible)

            const p = ProfileManager.profiles[0]
            compare(Object.keys(p).sort(), formKeys)
            compare(p.name, "Prod eu")
            compare(p.color, "#EF4444")
            compare(p.readOnly, true)
            compare(p.confirmDrop, false)
            compare(p.confirmDelete, true)
            compare(p.allowLiveShare, true)
            // What reached the settings file.
            const s = stored(0)
            compare(Object.keys(s).sort(), formKeys)
            compare(s.id, p.id)
            compare(s.name, "Prod eu")
            compare(s.readOnly, true)
            compare(s.confirmUpdateWithoutWhere, true)

            // The row: dot in the colour, name, and the read-only mark.
            compare(rowCount(), 1)
            compare(findIn(row(0), "_name").text, "Prod eu")
            compare(findIn(row(0), "_dot").color, Qt.color("#EF4444"))
            verify(findIn(row(0), "_readOnlyMark").visible)
            compare(findIn(row(0), "_readOnlyMark").color, Theme.error)
            verify(!find("_noProfiles").visible)

            // The next form starts from the defaults again.
            click(find("_addProfile"))
            compare(find("_profNameInput").text, "")
            compare(rulesShown(), defaults)
        }

        function test_picked_colour_is_stored_lower_case_and_reset_after() {
            click(find("_addProfile"))
            typeName("Stage")
            const picker = find("_profColor")
            click(findIn(picker, "_trigMouse"))
            tryCompare(picker._pop, "opened", true)
            const hex = findIn(picker._pop.contentItem, "_hexInput")
            click(hex)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("12AB9F")
            keyClick(Qt.Key_Return)
            compare(section()._newColor, "#12ab9f")
            picker._pop.close()
            tryCompare(picker._pop, "opened", false)
            click(find("_profileSave"))
            compare(ProfileManager.profiles[0].color, "#12ab9f")
            compare(stored(0).color, "#12ab9f")

            click(find("_addProfile"))
            compare(colorText(), "#EF4444")
            compare(section()._newColor, "#EF4444")
        }

        function test_toggle_follows_form_after_a_click() {
            click(find("_addProfile"))
            click(rule("_newConfDel"))
            compare(section()._newConfDel, false)
            verify(!rule("_newConfDel").checked)
            click(find("_profileCancel"))
            compare(ProfileManager.profiles.length, 0)
            compare(profilesChanged.count, 0)
            click(find("_addProfile"))
            verify(rule("_newConfDel").checked)
            compare(rulesShown(), defaults)
        }

        function test_edit_fills_missing_keys_with_defaults() {
            ProfileManager.addProfile({ name: "Legacy", readOnly: true })
            compare(findIn(row(0), "_dot").color, Theme.border)
            click(findIn(row(0), "_editProfile"))
            verify(find("_profileForm").visible)
            compare(find("_profNameInput").text, "Legacy")
            compare(colorText(), "#EF4444")
            compare(rulesShown(), [true, true, true, true, true, true])
            compare(find("_profileSave").text, "Update")
            click(find("_profileSave"))
            const p = ProfileManager.profiles[0]
            compare(Object.keys(p).sort(), formKeys)
            compare(p.color, "#EF4444")
            compare(p.allowLiveShare, true)
            compare(p.confirmUpdateWithoutWhere, true)
            compare(stored(0).confirmTruncate, true)
            compare(ProfileManager.profiles.length, 1)
        }

        function test_edit_keeps_place_and_cancel_stores_nothing() {
            ProfileManager.addProfile({ name: "A", color: "#112233", readOnly: false, confirmDelete: false,
                                        confirmDrop: true, confirmTruncate: false, confirmUpdateWithoutWhere: true,
                                        allowLiveShare: false })
            ProfileManager.addProfile({ name: "B", color: "#445566" })
            ProfileManager.addProfile({ name: "C" })
            profilesChanged.clear()
            const before = JSON.stringify(ProfileManager.profiles)

            click(findIn(row(0), "_editProfile"))
            compare(rulesShown(), [false, false, true, false, true, false])
            compare(colorText(), "#112233")
            typeName("A changed")
            click(find("_profileCancel"))
            compare(profilesChanged.count, 0)
            compare(JSON.stringify(ProfileManager.profiles), before)
            click(find("_addProfile"))
            compare(find("_profNameInput").text, "")
            compare(rulesShown(), defaults)
            click(find("_profileCancel"))

            // Editing B while A is open discards A's input.
            click(findIn(row(0), "_editProfile"))
            typeName("A unsaved")
            click(findIn(row(1), "_editProfile"))
            compare(find("_profNameInput").text, "B")
            compare(colorText(), "#445566")
            compare(find("_profileSave").text, "Update")
            typeName("B2")
            click(find("_profileSave"))
            const names = ProfileManager.profiles.map((p) => p.name)
            compare(names, ["A", "B2", "C"])
            compare(ProfileManager.profiles[1].color, "#445566")
        }

        function test_same_names_and_read_only_marks() {
            for (let i = 0; i < 2; ++i) {
                click(find("_addProfile"))
                typeName("Twin")
                if (i === 1)
                    click(rule("_newReadOnly"))
                click(find("_profileSave"))
            }
            compare(rowCount(), 2)
            compare(StoreProbe.storedProfiles().length, 2)
            verify(ProfileManager.profiles[0].id !== ProfileManager.profiles[1].id)
            verify(!findIn(row(0), "_readOnlyMark").visible)
            verify(findIn(row(1), "_readOnlyMark").visible)
        }

        function test_delete_confirmed_and_cancelled() {
            ProfileManager.addProfile({ name: "Keep" })
            ProfileManager.addProfile({ name: "Gone" })
            const goneId = ProfileManager.profiles[1].id
            profilesChanged.clear()

            click(findIn(row(1), "_deleteProfile"))
            const dialog = find("_profileDeleteConfirm")
            verify(dialog.isOpen)
            compare(dialog.profileId, goneId)
            compare(dialog.dialogTitle, "Delete profile?")
            compare(dialog.dialogMessage,
                    "\"Gone\" will be permanently removed. Connections using it lose its safety rules.")
            compare(dialog.confirmText, "Delete")
            compare(dialog.cancelText, "Cancel")
            verify(dialog.isDestructive)
            click(findIn(dialog, "_cancelButton"))
            verify(!dialog.isOpen)
            compare(profilesChanged.count, 0)
            compare(rowCount(), 2)

            click(findIn(row(1), "_deleteProfile"))
            keyClick(Qt.Key_Escape)
            verify(!dialog.isOpen)
            compare(rowCount(), 2)

            click(findIn(row(1), "_deleteProfile"))
            keyClick(Qt.Key_Return)
            verify(!dialog.isOpen)
            compare(profilesChanged.count, 1)
            compare(rowCount(), 1)
            compare(findIn(row(0), "_name").text, "Keep")
            compare(StoreProbe.storedProfiles().map((p) => p.name), ["Keep"])
        }

        function test_delete_double_click_acts_once() {
            ProfileManager.addProfile({ name: "One" })
            ProfileManager.addProfile({ name: "Two" })
            profilesChanged.clear()
            click(findIn(row(0), "_deleteProfile"))
            const dialog = find("_profileDeleteConfirm")
            doubleClick(findIn(dialog, "_confirmButton"))
            compare(profilesChanged.count, 1)
            compare(ProfileManager.profiles.map((p) => p.name), ["Two"])
            verify(!dialog.isOpen)

            // While open, a click on the rows beneath does nothing.
            click(findIn(row(0), "_deleteProfile"))
            click(findIn(row(0), "_editProfile"))
            verify(!find("_profileForm").visible)
            dialog.close()
            dialog.open()
            verify(dialog.isOpen)
            click(findIn(dialog, "_cancelButton"))
            compare(ProfileManager.profiles.length, 1)
        }

        function test_deleting_the_edited_profile_leaves_the_form() {
            ProfileManager.addProfile({ name: "Edited" })
            ProfileManager.addProfile({ name: "Other" })
            click(findIn(row(0), "_editProfile"))
            click(findIn(row(0), "_deleteProfile"))
            // The buttons stay in the rows while the form is open.
            click(findIn(find("_profileDeleteConfirm"), "_confirmButton"))
            compare(rowCount(), 1)
            verify(find("_profileForm").visible)
            compare(find("_profNameInput").text, "Edited")
            profilesChanged.clear()
            click(find("_profileSave"))
            compare(profilesChanged.count, 0)
            verify(!find("_profileForm").visible)
            compare(ProfileManager.profiles.map((p) => p.name), ["Other"])
        }

        function test_hostile_names_show_literally_and_fetch_nothing() {
            const port = StoreProbe.listen()
            verify(port > 0)
            const name = "Prod \"eu\" 'x' <b>bold</b> <img src=\"http://127.0.0.1:" + port + "/x\"> \uD834\uDD1E"
            ProfileManager.addProfile({ name: name, color: "#00FF00", readOnly: true })
            const label = findIn(row(0), "_name")
            compare(label.text, name)
            compare(label.textFormat, Text.PlainText)
            click(findIn(row(0), "_editProfile"))
            compare(find("_profNameInput").text, name)
            click(find("_profileSave"))
            compare(ProfileManager.profiles[0].name, name)
            compare(stored(0).name, name)

            click(findIn(row(0), "_deleteProfile"))
            const dialog = find("_profileDeleteConfirm")
            compare(dialog.dialogMessage,
                    "\"" + name + "\" will be permanently removed. Connections using it lose its safety rules.")
            compare(findIn(dialog, "_message").textFormat, Text.PlainText)
            waitForRendering(home)
            wait(300)
            compare(StoreProbe.connectionsSeen(), 0)
            click(findIn(dialog, "_cancelButton"))

            // A name typed through the keyboard is stored as typed.
            click(find("_addProfile"))
            typeName("<i>it's</i>")
            click(find("_profileSave"))
            compare(ProfileManager.profiles[1].name, "<i>it's</i>")
            compare(findIn(row(1), "_name").text, "<i>it's</i>")
            compare(StoreProbe.connectionsSeen(), 0)
        }
    }
}
