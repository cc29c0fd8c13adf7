pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavrin
import Vorla

// The fields of one saved connection, with Test, Save and Save & Connect.
// Saving goes through the connection manager; its refusals ("Give the
// connection a name.", a name already taken) show here and keep the input.
Item {
    id: root

    // Empty for a new connection; the record's name while editing one.
    property string oldName: ""
    readonly property bool editing: oldName !== ""
    property bool testPending: false
    property string message: ""
    property bool messageOk: false
    // The name whose opening a Save & Connect waits for.
    property string _connectAfterOpen: ""
    property bool _saving: false

    signal saved(string name)
    signal connectRequested(string name)

    implicitHeight: _column.implicitHeight

    readonly property var _drivers: ConnectionManager.availableDrivers
    readonly property var _profiles: ProfileManager.profiles
    readonly property var _sshConfigs: SshManager.configs
    readonly property bool _isSqlite: _driverBox.currentIndex >= 0
                                      && _drivers[_driverBox.currentIndex] === "QSQLITE"

    function _optionNames(list) {
        const names = ["None"]
        for (let i = 0; i < list.length; ++i)
            names.push(String(list[i].name || ""))
        return names
    }

    function _indexOfId(list, id) {
        if (!id)
            return 0
        for (let i = 0; i < list.length; ++i)
            if (list[i].id === id)
                return i + 1
        return 0
    }

    function clear() {
        oldName = ""
        message = ""
        messageOk = false
        _connectAfterOpen = ""
        _name.text = ""
        const pg = _drivers.indexOf("QPSQL")
        _driverBox.currentIndex = pg >= 0 ? pg : 0
        _host.text = "localhost"
        _port.text = "0"
        _database.text = ""
        _user.text = ""
        _password.text = ""
        _ssl.checked = false
        _caCert.text = ""
        _clientCert.text = ""
        _clientKey.text = ""
        _timeout.text = "30"
        _schema.text = ""
        _profileBox.currentIndex = 0
        _sshBox.currentIndex = 0
    }

    // Fills the fields from a connection record (which carries no password).
    function load(entry) {
        clear()
        oldName = String(entry.name || "")
        _name.text = oldName
        const d = _drivers.indexOf(String(entry.driver || ""))
        _driverBox.currentIndex = d >= 0 ? d : 0
        _host.text = String(entry.host || "")
        _port.text = String(entry.port || 0)
        _database.text = String(entry.database || "")
        _user.text = String(entry.username || "")
        _ssl.checked = !!entry.ssl
        _caCert.text = String(entry.sslCaCert || "")
        _clientCert.text = String(entry.sslClientCert || "")
        _clientKey.text = String(entry.sslClientKey || "")
        _timeout.text = String(entry.timeout === undefined ? 30 : entry.timeout)
        _schema.text = String(entry.schema || "")
        _profileBox.currentIndex = _indexOfId(_profiles, entry.profileId)
        _sshBox.currentIndex = _indexOfId(_sshConfigs, entry.sshConfigId)
    }

    function params() {
        const port = parseInt(_port.text, 10)
        const timeout = parseInt(_timeout.text, 10)
        return {
            name: _name.text,
            driver: _driverBox.currentIndex >= 0 ? _drivers[_driverBox.currentIndex] : "",
            host: _host.text,
            port: isNaN(port) ? 0 : port,
            database: _database.text,
            username: _user.text,
            password: _password.text,
            profileId: _profileBox.currentIndex > 0 ? String(_profiles[_profileBox.currentIndex - 1].id) : "",
            sshConfigId: _sshBox.currentIndex > 0 ? String(_sshConfigs[_sshBox.currentIndex - 1].id) : "",
            ssl: _ssl.checked,
            sslCaCert: _caCert.text,
            sslClientCert: _clientCert.text,
            sslClientKey: _clientKey.text,
            timeout: isNaN(timeout) ? 30 : timeout,
            schema: _schema.text
        }
    }

    function showTestResult(ok, msg) {
        messageOk = ok
        message = ok ? "Connection successful." : String(msg)
    }

    function test() {
        message = ""
        ConnectionManager.testConnection(params())
    }

    function save() {
        const name = _store()
        if (name !== "")
            saved(name)
    }

    // Returns the saved name, or "" when the manager refused the record.
    function _store() {
        const p = params()
        const name = p.name.trim()
        message = ""
        _saving = true
        if (editing)
            ConnectionManager.updateConnection(oldName, p)
        else
            ConnectionManager.addConnection(p)
        const refused = !_saving
        _saving = false
        if (refused)
            return ""
        oldName = name
        return name
    }

    function saveAndConnect() {
        const name = _store()
        if (name === "")
            return
        if (ConnectionManager.isConnected(name)) {
            connectRequested(name)
            return
        }
        _connectAfterOpen = name
    }

    Connections {
        target: ConnectionManager
        function onTestPending(pending) { root.testPending = pending }
        function onConnectionError(name, error) {
            if (root._saving) {
                root._saving = false
                root.messageOk = false
                root.message = error
            } else if (root._connectAfterOpen !== "" && name === root._connectAfterOpen) {
                root._connectAfterOpen = ""
                root.messageOk = false
                root.message = error
            }
        }
        function onConnectionOpened(name) {
            if (root._connectAfterOpen !== "" && name === root._connectAfterOpen) {
                root._connectAfterOpen = ""
                root.connectRequested(name)
            }
        }
    }

    component Field: ColumnLayout {
        id: _field
        property string label: ""
        default property alias content: _slot.data
        Layout.fillWidth: true
        spacing: Theme.sp1
        Text {
            text: _field.label
            color: Theme.textSecondary
            font.pixelSize: Theme.textSm
            font.family: Theme.fontFamily
        }
        Item {
            id: _slot
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
    }

    component PathField: RowLayout {
        id: _pathField
        property alias text: _pathInput.text
        property string objectName2: ""
        property string dialogTitle: ""
        width: parent ? parent.width : 0
        QQC.TextField {
            id: _pathInput
            objectName: _pathField.objectName2
            Layout.fillWidth: true
        }
        Button {
            text: "Browse…"
            variant: Button.Variant.Outlined
            size: Button.Size.Sm
            onClicked: _fileDialog.open()
        }
        FileDialog {
            id: _fileDialog
            title: _pathField.dialogTitle
            onAccepted: {
                const url = String(selectedFile)
                _pathInput.text = url.indexOf("file://") === 0 ? decodeURIComponent(url.substring(7)) : url
            }
        }
    }

    ColumnLayout {
        id: _column
        width: root.width
        spacing: Theme.sp3

        Field {
            label: "Name"
            QQC.TextField { id: _name; objectName: "connName"; width: parent.width }
        }
        Field {
            label: "Driver"
            Dropdown {
                id: _driverBox
                objectName: "connDriver"
                width: parent.width
                model: root._drivers
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !root._isSqlite
            spacing: Theme.sp3
            Field {
                label: "Host"
                QQC.TextField { id: _host; objectName: "connHost"; width: parent.width }
            }
            Field {
                label: "Port"
                Layout.preferredWidth: 100
                Layout.fillWidth: false
                QQC.TextField {
                    id: _port
                    objectName: "connPort"
                    width: parent.width
                    validator: IntValidator { bottom: 0; top: 65535 }
                }
            }
        }
        Field {
            label: root._isSqlite ? "Database file" : "Database"
            QQC.TextField {
                id: _database
                objectName: "connDatabase"
                width: parent.width
                visible: !root._isSqlite
            }
            PathField {
                visible: root._isSqlite
                objectName2: "connDatabaseFile"
                dialogTitle: "Choose a SQLite database file"
                text: _database.text
                onTextChanged: if (root._isSqlite) _database.text = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !root._isSqlite
            spacing: Theme.sp3
            Field {
                label: "User"
                QQC.TextField { id: _user; objectName: "connUser"; width: parent.width }
            }
            Field {
                label: root.editing ? "Password (empty keeps the saved one)" : "Password"
                QQC.TextField {
                    id: _password
                    objectName: "connPassword"
                    width: parent.width
                    echoMode: TextInput.Password
                }
            }
        }
        QQC.CheckBox {
            id: _ssl
            objectName: "connSsl"
            visible: !root._isSqlite
            text: "Use SSL/TLS"
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: _ssl.checked && !root._isSqlite
            spacing: Theme.sp2
            Field { label: "CA certificate"; PathField { id: _caCert; objectName2: "connCaCert"; dialogTitle: "Choose a CA certificate" } }
            Field { label: "Client certificate"; PathField { id: _clientCert; objectName2: "connClientCert"; dialogTitle: "Choose a client certificate" } }
            Field { label: "Client key"; PathField { id: _clientKey; objectName2: "connClientKey"; dialogTitle: "Choose a client key" } }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp3
            Field {
                label: "Timeout (seconds)"
                QQC.TextField {
                    id: _timeout
                    objectName: "connTimeout"
                    width: parent.width
                    validator: IntValidator { bottom: 0; top: 3600 }
                }
            }
            Field {
                label: "Default schema"
                visible: !root._isSqlite
                QQC.TextField { id: _schema; objectName: "connSchema"; width: parent.width }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp3
            Field {
                label: "Profile"
                Dropdown {
                    id: _profileBox
                    objectName: "connProfile"
                    width: parent.width
                    model: root._optionNames(root._profiles)
                }
            }
            Field {
                label: "SSH configuration"
                Dropdown {
                    id: _sshBox
                    objectName: "connSsh"
                    width: parent.width
                    model: root._optionNames(root._sshConfigs)
                }
            }
        }
        Text {
            objectName: "connMessage"
            Layout.fillWidth: true
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.messageOk ? Theme.success : Theme.error
            font.pixelSize: Theme.textSm
            font.family: Theme.fontFamily
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2
            Button {
                objectName: "connTest"
                text: "Test"
                variant: Button.Variant.Outlined
                enabled: !root.testPending
                loading: root.testPending
                onClicked: root.test()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "connSave"
                text: "Save"
                variant: Button.Variant.Outlined
                onClicked: root.save()
            }
            Button {
                objectName: "connSaveConnect"
                text: "Save & Connect"
                onClicked: root.saveAndConnect()
            }
        }
    }
}
