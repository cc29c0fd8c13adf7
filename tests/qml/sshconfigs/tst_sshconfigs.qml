import QtQuick
import QtTest
import Kavrin
import Vorla
import SettingsProbe
import SshProbe
import "../settings"
import "../savedialog.js" as SaveDialog

// The home screen's SSH configurations on a real HomeScreen over the
// program's SshManager, driven by clicks and keys: the form and its checks,
// the login test against the loopback sshd with its host-key question,
// delete, export and import, and names shown as plain text.
Item {
    id: top
    width: 1600
    height: 1000

    Component {
        id: _homeComponent
        HomeScreen {}
    }

    SettingsTestCase {
        id: tc
        name: "SshConfigs"

        readonly property string badHost: "The SSH host name is not valid: it must not begin with \"-\" or contain "
                                          + "white space or control characters."

        function init() {
            const ids = SshManager.configs.map((c) => String(c.id))
            for (let i = 0; i < ids.length; ++i)
                SshManager.removeConfig(ids[i])
            compare(SshManager.configs.length, 0)
            KnownHostsProbe.forget()
            home = createTemporaryObject(_homeComponent, host, { width: 1600, height: 1000 })
            verify(home, "home screen")
            waitForRendering(home)
        }

        function needSsh() {
            if (testEnv.SSH_OK !== "1") {
                if (testEnv.CI)
                    fail("test service 'ssh' is not running")
                skip("test service 'ssh' is not running")
            }
        }

        function type(field, text) {
            click(field)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            typeText(text)
        }

        // The form filled through its fields; `values` may leave some out.
        function fillForm(values) {
            click(find("sshNew"))
            const form = find("sshName")
            tryVerify(() => form.visible)
            if (values.name !== undefined)
                type(find("sshName"), values.name)
            if (values.host !== undefined)
                type(find("sshHost"), values.host)
            if (values.port !== undefined)
                find("sshPort").value = values.port
            if (values.username !== undefined)
                type(find("sshUser"), values.username)
            if (values.keyPath !== undefined) {
                const dialog = find("sshKeyFileDialog")
                dialog.selectedFile = "file://" + values.keyPath
                dialog.accepted()
            }
        }

        function serverValues(name) {
            return { name: name, host: testEnv.SSH_HOST, port: Number(testEnv.SSH_PORT),
                     username: testEnv.SSH_USER, keyPath: testEnv.SSH_KEY }
        }

        // The panel's dialogs are made on first use; a file dialog is taken
        // from there without being opened.
        function panelDialog(name) {
            return find("homeSshPanel")[name].get()
        }

        function toastTexts() {
            const toaster = findChild(home, "homeToaster")
            const model = toaster ? toaster._model : { count: 0 }
            const out = []
            for (let i = 0; i < model.count; ++i)
                out.push(model.get(i).message)
            return out
        }

        function test_add_stores_the_form_without_password_and_the_connection_form_offers_it() {
            const key = KnownHostsProbe.scratchFile("id x")
            fillForm({ name: " jump ", host: " db.example ", port: 2222, username: "admin", keyPath: key })
            click(find("sshSave"))
            tryCompare(SshManager.configs, "length", 1)
            const stored = StoreProbe.storedArray("sshConfigs")
            compare(stored.length, 1)
            compare(Object.keys(stored[0]).sort(), ["host", "id", "keyPath", "name", "port", "username"])
            compare(stored[0].name, "jump")
            compare(stored[0].host, "db.example")
            compare(stored[0].port, 2222)
            compare(stored[0].keyPath, key)
            compare(findIn(find("sshConfig:" + stored[0].id), "sshConfigAddress").text, "admin@db.example:2222")

            tryVerify(() => !find("sshName").visible) // the form has closed
            click(find("homeNewConnection"))
            const ssh = find("connSsh")
            tryVerify(() => ssh.visible)
            compare(ssh.model, ["None", "jump"])
        }

        function test_refused_names_show_under_their_field_and_save_nothing() {
            fillForm({ name: "evil", host: "-oProxyCommand=touch x", username: "u" })
            compare(find("sshHost").errorText, badHost)
            compare(find("sshUser").errorText, "")
            click(find("sshSave"))
            compare(SshManager.configs.length, 0)
            type(find("sshHost"), "db")
            type(find("sshUser"), "a b")
            compare(find("sshHost").errorText, "")
            compare(find("sshUser").errorText, "The SSH user name is not valid: it must not begin with \"-\" or "
                                                + "contain white space or control characters.")
            click(find("sshSave"))
            compare(SshManager.configs.length, 0)
            // Missing values are named once Save was tried.
            type(find("sshUser"), "")
            compare(find("sshUser").errorText, "SSH config has no user name set.")
            type(find("sshName"), "")
            compare(find("sshName").errorText, "Give the configuration a name.")
            compare(StoreProbe.storedArray("sshConfigs").length, 0)
        }

        function test_login_test_asks_for_the_host_key_then_trusts_or_cancels() {
            needSsh()
            fillForm(serverValues("bastion"))
            click(find("sshTest"))
            // One test at a time: the Test buttons wait while it runs.
            verify(!find("sshTest").enabled)
            tryVerify(() => findChild(home, "sshHostKeyConfirm") && findChild(home, "sshHostKeyConfirm").isOpen,
                      30000)
            const question = find("sshHostKeyConfirm")
            const text = findIn(question, "_message").text
            verify(text.indexOf("127.0.0.1:" + testEnv.SSH_PORT) >= 0, text)
            verify(text.indexOf(testEnv.SSH_HOSTKEY_SHA256) >= 0, text)
            compare(findIn(question, "_confirmButton").label, "Trust & Test")
            click(findIn(question, "_confirmButton"))
            tryCompare(find("sshMessage"), "text",
                       "Authenticated to " + testEnv.SSH_USER + "@127.0.0.1 on port " + testEnv.SSH_PORT + ".", 30000)
            verify(KnownHostsProbe.text().length > 0)
            tryVerify(() => find("sshTest").enabled)

            KnownHostsProbe.forget()
            click(find("sshTest"))
            tryVerify(() => question.isOpen, 30000)
            click(findIn(question, "_cancelButton"))
            tryCompare(find("sshMessage"), "text", "SSH host key was not trusted — test cancelled.")
            compare(KnownHostsProbe.text(), "")
        }

        function test_delete_asks_first() {
            verify(SshManager.addConfig({ name: "a", host: "h", username: "u" }))
            const id = String(SshManager.configs[0].id)
            click(find("sshDelete:" + id))
            const confirm = find("sshDeleteConfirm")
            verify(confirm.isOpen)
            compare(findIn(confirm, "_title").text, "Delete SSH configuration?")
            click(findIn(confirm, "_cancelButton"))
            compare(SshManager.configs.length, 1)
            click(find("sshDelete:" + id))
            click(findIn(confirm, "_confirmButton"))
            compare(SshManager.configs.length, 0)
        }

        function test_export_delete_all_import_restores_the_records() {
            verify(SshManager.addConfig({ name: "a", host: "h1", username: "u" }))
            verify(SshManager.addConfig({ name: "b", host: "h2", port: 2200, username: "v" }))
            // A copy: the property's list reads afresh at every access.
            const before = JSON.parse(JSON.stringify(SshManager.configs))
            const file = "file://" + testEnv.ROOT + "/ssh-export.json"
            const exporter = panelDialog("_exportFiles")
            exporter.selectedFile = file
            exporter.accepted()
            tryVerify(() => toastTexts().indexOf("SSH configurations exported.") >= 0)
            for (let i = 0; i < before.length; ++i)
                SshManager.removeConfig(String(before[i].id))
            compare(SshManager.configs.length, 0)
            const importer = panelDialog("_importFiles")
            importer.selectedFile = file
            importer.accepted()
            compare(SshManager.configs, before)
            tryVerify(() => toastTexts().some((t) => t === "Imported 2 SSH config(s). Passwords must be re-entered."))

            exporter.selectedFile = "file://" + testEnv.ROOT + "/no/such/folder/out.json"
            exporter.accepted()
            // The message names the file and the reason.
            tryVerify(() => toastTexts().indexOf("Could not write " + testEnv.ROOT
                                                 + "/no/such/folder/out.json: no such file or directory.") >= 0)
        }

        // The export through the real save dialog: a typed new name (".json"
        // added when it has none), Enter; an existing file is replaced only
        // when the user agrees.
        function test_exportThroughTheDialog_data() {
            return [
                { tag: "new name", typed: "ssh-a", file: "ssh-a.json" },
                { tag: "a name with its own suffix", typed: "ssh-b.txt", file: "ssh-b.txt" },
                { tag: "existing file replaced", typed: "ssh-c.json", file: "ssh-c.json", before: "earlier",
                  answer: "replace" },
                { tag: "existing file kept", typed: "ssh-d.json", file: "ssh-d.json", before: "earlier",
                  answer: "keep" },
            ]
        }
        function test_exportThroughTheDialog(data) {
            verify(SshManager.addConfig({ name: "a", host: "h1", username: "u" }))
            const folder = testEnv.ROOT + "/ssh-saves"
            verify(saveDialogs.makeFolder(folder))
            const path = folder + "/" + data.file
            if (data.before !== undefined)
                verify(saveDialogs.write(path, data.before))
            click(find("sshExport"))
            const dialog = panelDialog("_exportFiles")
            tryVerify(() => dialog.visible)
            compare(saveDialogs.windowTitle(dialog), "Export SSH configurations")
            compare(saveDialogs.nameFilters(dialog), ["SSH configurations (*.json)", "All files (*)"])
            const asked = SaveDialog.saveAs(tc, saveDialogs, dialog, folder, data.typed, data.answer)
            if (data.answer !== undefined)
                verify(asked.indexOf(data.file) >= 0, asked)
            const text = saveDialogs.read(path)
            if (data.answer === "keep") {
                compare(text, data.before)
            } else {
                compare(JSON.parse(text).sshConfigs.length, 1)
                tryVerify(() => toastTexts().indexOf("SSH configurations exported.") >= 0)
            }
        }

        function test_names_are_plain_text() {
            const port = StoreProbe.listen()
            const name = "<img src=\"http://127.0.0.1:" + port + "/x\">"
            verify(SshManager.addConfig({ name: name, host: "h", username: "u" }))
            const row = find("sshConfig:" + SshManager.configs[0].id)
            waitForRendering(row)
            compare(findIn(row, "sshConfigName").text, name)
            click(find("sshEdit:" + SshManager.configs[0].id))
            compare(find("sshName").text, name)
            compare(StoreProbe.connectionsSeen(), 0)
        }
    }
}
