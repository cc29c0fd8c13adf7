pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavrin
import Vorla

// The form of one SSH configuration in a modal dialog over its parent: name,
// host, port, user name and identity file, with Test and Save. The SSH
// service's refusal of a host or user name shows under that field, and
// nothing is saved or tested while there is one. The form sends exactly
// name, host, port, username and keyPath, each text trimmed; an edit thus
// drops a stored password, since the form has none.
Dialog {
    id: root

    readonly property bool opened: visible
    // Empty for a new configuration; the record's id while editing one.
    property string editId: ""
    property bool testPending: false
    property string message: ""
    property bool messageOk: false
    // A Save or a Test was tried: from then on missing values are named too.
    property bool _tried: false

    // Asked by the Test button; the owner starts the test.
    signal testRequested(var data)

    title: editId !== "" ? "Edit SSH configuration" : "New SSH configuration"
    preferredWidth: 620

    readonly property var data: ({
        name: _name.text.trim(),
        host: _host.text.trim(),
        port: Math.round(_port.value),
        username: _user.text.trim(),
        keyPath: _key.filePath.trim()
    })
    readonly property string _problem: SshManager.validateConfig(data)
    // Missing values are refused too, but said only once something was tried.
    readonly property bool _missing: data.host === "" || data.username === ""
    readonly property string _hostError: _problem.indexOf("host") >= 0 && (_tried || data.host !== "") ? _problem : ""
    readonly property string _userError: _problem.indexOf("user") >= 0 && (_tried || data.username !== "")
                                         ? _problem : ""
    readonly property string _nameError: _tried && data.name === "" ? "Give the configuration a name." : ""

    function _fill(record) {
        _name.text = String(record.name || "")
        _host.text = String(record.host || "")
        _port.value = record.port !== undefined ? Number(record.port) : 22
        _user.text = String(record.username || "")
        _key.filePath = String(record.keyPath !== undefined ? record.keyPath : (record.keyFile || ""))
        message = ""
        messageOk = false
        _tried = false
    }

    function openNew() {
        editId = ""
        _fill({})
        open()
    }

    function openEdit(record) {
        editId = String(record.id || "")
        _fill(record)
        open()
    }

    function showTestResult(ok, text) {
        messageOk = ok
        message = text
    }

    function save() {
        _tried = true
        if (_problem !== "" || data.name === "")
            return
        const ok = editId !== "" ? SshManager.updateConfig(editId, data) : SshManager.addConfig(data)
        if (ok)
            close()
    }

    function test() {
        _tried = true
        if (_problem !== "" || testPending)
            return
        message = ""
        testRequested(data)
    }

    function _acceptKeyFile() {
        const url = String(_keyDialog.selectedFile)
        _key.filePath = url.indexOf("file://") === 0 ? decodeURIComponent(url.substring(7)) : url
    }

    FileDialog {
        id: _keyDialog
        objectName: "sshKeyFileDialog"
        title: "Choose an identity file"
        fileMode: FileDialog.OpenFile
        onAccepted: root._acceptKeyFile()
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.sp3

        Input {
            id: _name
            objectName: "sshName"
            Layout.fillWidth: true
            label: "Name"
            errorText: root._nameError
        }
        // Host and user name take the whole width, so that a refusal
        // under them fits on its line.
        Input {
            id: _host
            objectName: "sshHost"
            Layout.fillWidth: true
            label: "Host"
            errorText: root._hostError
        }
        NumberInput {
            id: _port
            objectName: "sshPort"
            Layout.preferredWidth: 150
            label: "Port"
            min: 1
            max: 65535
            value: 22
        }
        Input {
            id: _user
            objectName: "sshUser"
            Layout.fillWidth: true
            label: "User name"
            errorText: root._userError
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.sp1
            Text {
                text: "Identity file (optional)"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
                font.family: Theme.fontFamily
            }
            FilePicker {
                id: _key
                objectName: "sshKeyFile"
                Layout.fillWidth: true
                placeholder: "Default keys and agent"
                onBrowseClicked: _keyDialog.open()
            }
        }
        FormMessage {
            objectName: "sshMessage"
            text: root.message
            ok: root.messageOk
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2
            Tooltip {
                text: root.testPending ? "An SSH test is running." : ""
                Button {
                    objectName: "sshTest"
                    text: "Test"
                    variant: Button.Variant.Outlined
                    enabled: !root.testPending
                    loading: root.testPending
                    onClicked: root.test()
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "sshSave"
                text: "Save"
                onClicked: root.save()
            }
        }
    }
}
