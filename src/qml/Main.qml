pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Kavrin
import Vorla
import "hostkey.js" as HostKey

ApplicationWindow {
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

    // 0 shows the home screen, 1 the workspace; both pages live as long as the window.
    property int _page: 0

    // Host-key questions wait here, oldest first; the dialog shows the head
    // and is never rewritten while open, so each answer goes to the
    // connection whose key the user was shown.
    property var _hostKeyQueue: []

    function applyTheme(colors) {
        Theme.reset()
        Theme.load(colors)
    }

    function _showNextHostKey() {
        if (hostKeyDialog.isOpen || _hostKeyQueue.length === 0)
            return
        const head = _hostKeyQueue[0]
        hostKeyDialog.connName = head.name
        hostKeyDialog.dialogMessage = HostKey.message(head.host, head.fingerprints)
        hostKeyDialog.open()
    }

    function _answerHostKey(accept) {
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

    // The active colour theme: applied once the window is complete and again
    // whenever the theme store names another active theme or edits it.
    Component.onCompleted: applyTheme(ThemeManager.activeThemeColors())

    Connections {
        target: ThemeManager
        function onActiveThemeChanged() { root.applyTheme(ThemeManager.activeThemeColors()) }
    }

    Binding {
        target: HistoryManager
        property: "limit"
        value: AppSettings.historyLimit
    }

    Connections {
        target: ConnectionManager
        function onTestResult(success, message) {
            if (connectionDialog.opened)
                connectionDialog.showTestResult(success, message)
        }
        function onHostKeyConfirmationRequired(connectionName, host, fingerprints) {
            root._hostKeyQueue = root._hostKeyQueue.concat([{
                name: connectionName, host: host, fingerprints: fingerprints
            }])
            root._showNextHostKey()
        }
    }

    onClosing: (close) => {
        _workspace.flushWorkspace()
        close.accepted = true
    }

    HomeScreen {
        id: _home
        anchors.fill: parent
        visible: root._page === 0
        onConnectionSelected: (name, workspaceId) => {
            _workspace.openConnection(name, workspaceId)
            root._page = 1
        }
        onWorkspaceSelected: (workspaceId) => {
            _workspace.loadWorkspace(workspaceId)
            root._page = 1
        }
        onGoToWorkspace: root._page = 1
        onLogsRequested: _workspace.toggleLogs()
    }

    WorkspaceScreen {
        id: _workspace
        anchors.fill: parent
        visible: root._page === 1
        initialSql: Startup.sql
        onGoToHome: root._page = 0
        onNewConnectionRequested: connectionDialog.openNew()
    }

    ConnectionDialog {
        id: connectionDialog
        objectName: "connectionDialog"
    }

    ConfirmDialog {
        id: hostKeyDialog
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

    Toaster {
        id: _healthToaster
        anchors.fill: parent
    }
}
