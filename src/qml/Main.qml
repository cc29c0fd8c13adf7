pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Kavrin
import Vorla
import "connections/hostkey.js" as HostKey

T.ApplicationWindow {
    id: root

    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    color: Theme.background
    font.family: Theme.fontFamily
    title: _page === 1
           ? "vorla · " + _workspace.workspaceName
             + (_workspace.activeConnection !== "" ? " — " + _workspace.activeConnection : "")
           : "vorla"

    // 0 shows the home screen, 1 the workspace. The workspace is built the
    // first time it is needed and then lives as long as the window.
    property int _page: 0
    readonly property Item _workspace: _workspaceScreen.object

    // The workspace screen, built on demand.
    function workspaceScreen() { return _workspaceScreen.get() }

    // Host-key questions wait here, oldest first; the dialog shows the head
    // and is never rewritten while open, so each answer goes to the
    // connection whose key the user was shown.
    property var _hostKeyQueue: []

    function applyTheme(colors) {
        Theme.reset()
        Theme.load(colors)
    }

    function _showNextHostKey() {
        if (_hostKeyQueue.length === 0 || (_hostKey.object && _hostKey.object.isOpen))
            return
        const hostKeyDialog = _hostKey.get()
        const head = _hostKeyQueue[0]
        hostKeyDialog.connName = head.name
        hostKeyDialog.dialogMessage = HostKey.message(head.host, head.fingerprints)
        hostKeyDialog.open()
    }

    function _answerHostKey(accept) {
        const hostKeyDialog = _hostKey.get()
        const name = hostKeyDialog.connName
        hostKeyDialog.close()
        _hostKeyQueue = _hostKeyQueue.slice(1)
        if (accept)
            ConnectionManager.acceptHostKey(name)
        else
            ConnectionManager.rejectHostKey(name)
        _showNextHostKey()
    }

    // "system" follows the desktop's scheme live; a desktop that reports
    // none reads as light, as does any other stored value.
    Binding {
        target: Theme
        property: "dark"
        value: AppSettings.themeMode === "dark"
               || (AppSettings.themeMode === "system" && Appearance.dark)
    }

    // The active colour theme: applied once the window is complete (unless
    // start-up applied it before the window was made) and again whenever the
    // theme store names another active theme or edits it.
    Component.onCompleted: {
        if (!Startup.themeApplied)
            applyTheme(ThemeManager.activeThemeColors())
        Startup.linkReceived.connect(_takeLink)
    }

    Connections {
        target: ThemeManager
        function onActiveThemeChanged() { root.applyTheme(ThemeManager.activeThemeColors()) }
    }

    Connections {
        target: ConnectionManager
        function onTestResult(success, message) {
            const dialog = _connectionDialog.object
            if (dialog && dialog.opened)
                dialog.showTestResult(success, message)
        }
        function onHostKeyConfirmationRequired(connectionName, host, fingerprints) {
            root._hostKeyQueue = root._hostKeyQueue.concat([{
                name: connectionName, host: host, fingerprints: fingerprints
            }])
            root._showNextHostKey()
        }
        // The workspace puts every new connection into the open workspace;
        // one added before it was built is handed to it here, as it is made.
        function onConnectionAdded(name) {
            if (!root._workspace)
                root.workspaceScreen().openConnection(name, -1)
        }
    }

    onClosing: (close) => {
        if (_workspace)
            _workspace.flushWorkspace()
        close.accepted = true
    }

    HomeScreen {
        id: _home
        anchors.fill: parent
        visible: root._page === 0
        onConnectionSelected: (name, workspaceId) => {
            root.workspaceScreen().openConnection(name, workspaceId)
            root._page = 1
        }
        onWorkspaceSelected: (workspaceId) => {
            root.workspaceScreen().loadWorkspace(workspaceId)
            root._page = 1
        }
        onGoToWorkspace: {
            root.workspaceScreen()
            root._page = 1
        }
        onLogsRequested: root.workspaceScreen().toggleLogs()
    }

    // Documents of their own, so that neither they nor the modules they
    // import are loaded before they are needed.
    OnFirstUse {
        id: _workspaceScreen
        parentItem: root.contentItem
        source: Qt.resolvedUrl("screens/WorkspaceScreen.qml")
        properties: ({
            "anchors.fill": root.contentItem,
            visible: Qt.binding(() => root._page === 1),
            initialSql: Startup.sql
        })
    }
    // A later start on this profile handed its link here and ended: the
    // window comes forward and the workspace offers the link, as at start.
    // (Connected from Component.onCompleted: a Connections object would be
    // one more object on the first frame.)
    function _takeLink(sql) {
        if (visibility === Window.Minimized)
            showNormal()
        raise()
        requestActivate()
        if (sql === "")
            return
        workspaceScreen().offerLink(sql)
        _page = 1
    }
    // A rule entering breach while a database window polls its connection.
    Connections {
        target: HealthAlertManager
        function onAlertRaised(connectionName, message) {
            _healthToaster.get().show(message, Toaster.Type.Warning, 6000)
        }
    }

    // Saves that failed, said once with the file or store and the reason,
    // whichever page is open.
    Connections {
        target: ConnectionManager
        function onSaveFailed(message) { _healthToaster.get().show(message, Toaster.Type.Error, 6000) }
    }
    Connections {
        target: HistoryManager
        function onWriteFailed(message) { _healthToaster.get().show(message, Toaster.Type.Error, 6000) }
    }
    Connections {
        target: WorkspaceManager
        function onWriteFailed(message) { _healthToaster.get().show(message, Toaster.Type.Error, 6000) }
    }

    Connections {
        target: root._workspace
        function onGoToHome() { root._page = 0 }
        function onNewConnectionRequested() { _connectionDialog.get().openNew() }
    }

    OnFirstUse {
        id: _connectionDialog
        parentItem: root.contentItem
        source: Qt.resolvedUrl("connections/ConnectionDialog.qml")
        properties: ({ objectName: "connectionDialog" })
    }

    OnFirstUse {
        id: _hostKey
        parentItem: root.contentItem
        component: ConfirmDialog {
            objectName: "hostKeyDialog"
            z: 100
            property string connName: ""
            dialogTitle: "Verify SSH host key"
            confirmText: "Trust & Connect"
            cancelText: "Cancel"
            isDestructive: false
            onConfirmed: root._answerHostKey(true)
            onCancelled: root._answerHostKey(false)
        }
    }

    // Made with the first alert or failed save.
    OnFirstUse {
        id: _healthToaster
        parentItem: root.contentItem
        component: Toaster {
            objectName: "healthToaster"
            anchors.fill: parent
        }
    }
}
