pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/drivers.js" as Drivers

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

    // The drivers this copy can load, in the order they are offered, each
    // shown by its display label and carrying its Qt key.
    // A record being edited whose driver this copy cannot load keeps it as
    // an option, so that saving an edit never swaps the driver silently.
    property string _extraDriver: ""
    readonly property var _driverOptions: {
        const available = ConnectionManager.availableDrivers
        const keys = Drivers.offered(_extraDriver !== "" && available.indexOf(_extraDriver) < 0
                                     ? available.concat([_extraDriver]) : available)
        const out = []
        for (let i = 0; i < keys.length; ++i)
            out.push({ label: Drivers.label(keys[i]), value: keys[i] })
        return out
    }
    readonly property string _driver: _driverBox.currentIndex >= 0 && _driverBox.currentIndex < _driverOptions.length
                                      ? _driverOptions[_driverBox.currentIndex].value : ""
    readonly property var _profiles: ProfileManager.profiles
    readonly property var _sshConfigs: SshManager.configs
    readonly property bool _isSqlite: _driver === "QSQLITE"
    // Only these drivers take the TLS settings and the default schema: on
    // Firebird (whose wire encryption is the server's own), ODBC or SQLite the
    // fields would do nothing.
    readonly property bool _takesTlsAndSchema: _driver === "QPSQL" || _driver === "QMYSQL" || _driver === "QMARIADB"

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

    function _driverIndex(key) {
        for (let i = 0; i < _driverOptions.length; ++i)
            if (_driverOptions[i].value === key)
                return i
        return -1
    }

    // Whether docker was on the search path when the form was last cleared
    // for a new connection; the discovery button shows only then.
    property bool _dockerAvailable: false
    // The loaded record's profile while the stored profiles cannot be read:
    // the box cannot show it and would save "None", dropping its rules for
    // good. Kept while the box stays at "None".
    property string _unreadableProfileId: ""

    function clear() {
        _dockerAvailable = DockerDiscovery.available()
        oldName = ""
        message = ""
        messageOk = false
        _connectAfterOpen = ""
        _extraDriver = ""
        _name.text = ""
        const pg = _driverIndex("QPSQL")
        _driverBox.currentIndex = pg >= 0 ? pg : 0
        _host.text = "localhost"
        _port.text = ""
        _database.text = ""
        _databaseFile.filePath = ""
        _user.text = ""
        _password.value = ""
        _ssl.checked = false
        _caCert.filePath = ""
        _clientCert.filePath = ""
        _clientKey.filePath = ""
        _timeout.text = "30"
        _schema.text = ""
        _profileBox.currentIndex = 0
        _unreadableProfileId = ""
        _sshBox.currentIndex = 0
    }

    // Fills the fields from a connection record (which carries no password).
    function load(entry) {
        clear()
        oldName = String(entry.name || "")
        _name.text = oldName
        _extraDriver = String(entry.driver || "")
        const d = _driverIndex(_extraDriver)
        _driverBox.currentIndex = d >= 0 ? d : 0
        _host.text = String(entry.host || "")
        _port.text = entry.port ? String(entry.port) : ""
        _database.text = String(entry.database || "")
        _databaseFile.filePath = _database.text
        _user.text = String(entry.username || "")
        _ssl.checked = !!entry.ssl
        _caCert.filePath = String(entry.sslCaCert || "")
        _clientCert.filePath = String(entry.sslClientCert || "")
        _clientKey.filePath = String(entry.sslClientKey || "")
        _timeout.text = String(entry.timeout === undefined ? 30 : entry.timeout)
        _schema.text = String(entry.schema || "")
        _profileBox.currentIndex = _indexOfId(_profiles, entry.profileId)
        const profileId = String(entry.profileId || "")
        _unreadableProfileId = _profileBox.currentIndex === 0 && profileId !== ""
                               && ProfileManager.profile(profileId).unreadable === true ? profileId : ""
        _sshBox.currentIndex = _indexOfId(_sshConfigs, entry.sshConfigId)
    }

    // A discovered container's server, credentials included; the name
    // field stays as typed.
    function fillFromContainer(candidate) {
        const d = _driverIndex(String(candidate.driver))
        if (d >= 0)
            _driverBox.currentIndex = d
        _host.text = String(candidate.host)
        _port.text = String(candidate.port)
        _database.text = String(candidate.database)
        _user.text = String(candidate.username)
        _password.value = String(candidate.password)
    }

    function params() {
        // Anything but digits is no port: -1, which the manager refuses.
        const portText = _port.text
        const port = portText === "" ? 0 : /^[0-9]+$/.test(portText) ? Number(portText) : -1
        const timeout = parseInt(_timeout.text, 10)
        return {
            name: _name.text,
            driver: _driver,
            host: _host.text,
            port: port,
            database: _isSqlite ? _databaseFile.filePath : _database.text,
            username: _user.text,
            password: _password.value,
            profileId: _profileBox.currentIndex > 0 ? String(_profiles[_profileBox.currentIndex - 1].id)
                                                    : _unreadableProfileId,
            sshConfigId: _sshBox.currentIndex > 0 ? String(_sshConfigs[_sshBox.currentIndex - 1].id) : "",
            ssl: _ssl.checked && _takesTlsAndSchema,
            sslCaCert: _caCert.filePath,
            sslClientCert: _clientCert.filePath,
            sslClientKey: _clientKey.filePath,
            timeout: isNaN(timeout) ? 30 : timeout,
            schema: _takesTlsAndSchema ? _schema.text : ""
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

    // What cannot work, said beside its field as it is typed (the manager
    // refuses such a record too). A typed 0 is no port, though the record
    // stores the driver's default as 0.
    readonly property var _problems: ConnectionManager.recordProblems(params())
    readonly property string _portProblem: {
        const t = _port.text
        if (t === "" || _isSqlite)
            return ""
        const n = /^[0-9]+$/.test(t) ? Number(t) : -1
        // Short: it stands under a narrow field.
        return n >= 1 && n <= 65535 ? "" : "From 1 to 65535."
    }
    readonly property bool _refused: String(_problems.name || "") !== "" || String(_problems.host || "") !== ""
                                     || _portProblem !== ""

    // Returns the saved name, or "" when the form or the manager refused the
    // record.
    function _store() {
        if (_refused)
            return ""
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

    // One file dialog serves every path field: the picker that asked is
    // remembered, and the accepted file's local path goes into it. Held as
    // an Item: Qt 6.4's compiler crashes on a write to a property of a
    // FilePicker read from a property of that type.
    property Item _browsing: null

    function _browse(picker, title) {
        _browsing = picker
        _fileDialog.title = title
        _fileDialog.open()
    }

    function _acceptFile() {
        const picker = _browsing
        _browsing = null
        if (!picker)
            return
        const url = String(_fileDialog.selectedFile)
        picker.filePath = url.indexOf("file://") === 0 ? decodeURIComponent(url.substring(7)) : url
    }

    FileDialog {
        id: _fileDialog
        objectName: "connFileDialog"
        fileMode: FileDialog.OpenFile
        nameFilters: root._browsing === _databaseFile
                     ? ["SQLite databases (*.sqlite *.sqlite3 *.db)", "All files (*)"]
                     : ["Certificates and keys (*.pem *.crt *.key)", "All files (*)"]
        onAccepted: root._acceptFile()
        onRejected: root._browsing = null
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

    // A caption over a path picker, in the look of the inputs' own labels.
    component PathField: ColumnLayout {
        id: _pathField
        property string label: ""
        property alias picker: _picker
        property string pickerName: ""
        property string dialogTitle: ""
        Layout.fillWidth: true
        spacing: Theme.sp1
        Text {
            text: _pathField.label
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
            font.family: Theme.fontFamily
        }
        FilePicker {
            id: _picker
            objectName: _pathField.pickerName
            Layout.fillWidth: true
            onBrowseClicked: root._browse(_picker, _pathField.dialogTitle)
        }
    }

    ColumnLayout {
        id: _column
        width: root.width
        spacing: Theme.sp3

        Input {
            id: _name
            objectName: "connName"
            Layout.fillWidth: true
            label: "Name"
            errorText: String(root._problems.name || "")
        }
        Dropdown {
            id: _driverBox
            objectName: "connDriver"
            Layout.fillWidth: true
            label: "Driver"
            model: root._driverOptions
        }
        DockerDiscoveryButton {
            id: _docker
            objectName: "connDocker"
            visible: !root.editing && !root._isSqlite && root._dockerAvailable
            onPicked: (candidate) => root.fillFromContainer(candidate)
            onNothingFound: {
                root.messageOk = false
                root.message = "No running database containers with a published port were found."
            }
            onFailed: (message) => {
                root.messageOk = false
                root.message = message
            }
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !root._isSqlite
            spacing: Theme.sp3
            Input {
                id: _host
                objectName: "connHost"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: "Host"
                errorText: String(root._problems.host || "")
            }
            Input {
                id: _port
                objectName: "connPort"
                Layout.preferredWidth: 110
                Layout.alignment: Qt.AlignTop
                label: "Port"
                placeholderText: "Default"
                validator: IntValidator { bottom: 0; top: 65535 }
                errorText: root._portProblem
            }
        }
        Input {
            id: _database
            objectName: "connDatabase"
            Layout.fillWidth: true
            visible: !root._isSqlite
            label: "Database"
        }
        PathField {
            id: _dbFileField
            visible: root._isSqlite
            label: "Database file"
            pickerName: "connDatabaseFile"
            dialogTitle: "Choose a SQLite database file"
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !root._isSqlite
            spacing: Theme.sp3
            Input {
                id: _user
                objectName: "connUser"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: "User"
            }
            PasswordInput {
                id: _password
                objectName: "connPassword"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                label: root.editing ? "Password (empty keeps the saved one)" : "Password"
                placeholder: ""
                showStrength: false
            }
        }
        Checkbox {
            id: _ssl
            objectName: "connSsl"
            visible: root._takesTlsAndSchema
            text: "Use SSL/TLS"
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: _ssl.checked && root._takesTlsAndSchema
            spacing: Theme.sp2
            PathField {
                id: _caField
                label: "CA certificate"
                pickerName: "connCaCert"
                dialogTitle: "Choose a CA certificate"
            }
            PathField {
                id: _certField
                label: "Client certificate"
                pickerName: "connClientCert"
                dialogTitle: "Choose a client certificate"
            }
            PathField {
                id: _keyField
                label: "Client key"
                pickerName: "connClientKey"
                dialogTitle: "Choose a client key"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp3
            Input {
                id: _timeout
                objectName: "connTimeout"
                Layout.fillWidth: true
                label: "Timeout (seconds)"
                validator: IntValidator { bottom: 0; top: 3600 }
            }
            Input {
                id: _schema
                objectName: "connSchema"
                Layout.fillWidth: true
                visible: root._takesTlsAndSchema
                label: "Default schema"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp3
            Dropdown {
                id: _profileBox
                objectName: "connProfile"
                Layout.fillWidth: true
                label: "Profile"
                model: root._optionNames(root._profiles)
            }
            Dropdown {
                id: _sshBox
                objectName: "connSsh"
                Layout.fillWidth: true
                label: "SSH configuration"
                model: root._optionNames(root._sshConfigs)
            }
        }
        FormMessage {
            objectName: "connMessage"
            text: root.message
            ok: root.messageOk
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2
            // Says why Test is off while a test runs, over the disabled button too.
            Tooltip {
                objectName: "connTestTooltip"
                text: root.testPending ? "A connection test is running." : ""
                Button {
                    objectName: "connTest"
                    text: "Test"
                    variant: Button.Variant.Outlined
                    enabled: !root.testPending
                    loading: root.testPending
                    onClicked: root.test()
                }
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

    // The path pickers, reached from the functions above.
    readonly property FilePicker _databaseFile: _dbFileField.picker
    readonly property FilePicker _caCert: _caField.picker
    readonly property FilePicker _clientCert: _certField.picker
    readonly property FilePicker _clientKey: _keyField.picker
}
