pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "topbar.js" as TopBar

// The strip across the top of the workspace: home, the workspace and
// connection menus, the database windows, reconnect or disconnect, the
// panels menu and Live Share. Every label and rule is a binding over the
// screen's state; every action calls the screen, a dialog or a service.
Rectangle {
    id: root

    required property Item screen

    readonly property var wsRows: TopBar.workspaceRows(WorkspaceManager.workspaces, screen.workspaceId, Icons)
    readonly property var connRows: TopBar.connectionRows(screen._usableConnections, screen.activeConnection, Icons)
    readonly property var panelRows: TopBar.panelRows(screen.panelFlags, Icons)
    readonly property QtObject deleteConfirm: _deleteConfirm.object
    // The workspace the open delete question is about, taken once.
    property int _deleteId: -1

    objectName: "workspaceTopBar"
    implicitHeight: 44
    color: Theme.surface
    z: 1

    function wsPicked(item) {
        if (!item)
            return
        if (item._wsId !== undefined) {
            screen.loadWorkspace(item._wsId)
            return
        }
        switch (item._act) {
        case "new": screen.forms.wsFormDialog.openCreate([]); break
        case "rename": screen.forms.wsFormDialog.openRename(screen.workspaceId); break
        case "conns": screen.forms.wsFormDialog.openConnections(screen.workspaceId); break
        case "delete": askDelete(); break
        }
    }

    function askDelete() {
        if ((WorkspaceManager.workspaces || []).length <= 1)
            return
        const ask = _deleteConfirm.get()
        _deleteId = screen.workspaceId
        ask.dialogMessage = TopBar.deleteMessage(screen.workspaceName)
        ask.open()
    }

    function _confirmDelete() {
        const id = _deleteId
        _deleteId = -1
        if (id >= 0)
            WorkspaceManager.deleteWorkspace(id)
    }

    function connPicked(item) {
        if (!item)
            return
        if (item._conn !== undefined) {
            screen._setActiveTabConnection(item._conn)
            if (item._down) {
                screen.toast("Connecting to " + item._conn + "…", Toaster.Type.Info, 3500)
                ConnectionManager.reconnect(item._conn)
            }
            return
        }
        if (item._act === "add")
            screen.forms.wsFormDialog.openConnections(screen.workspaceId)
    }

    function panelPicked(index) {
        const name = TopBar.PANELS[index]
        if (name)
            screen._togglePanel(name)
    }

    // The active entry, searched in the whole pool.
    readonly property bool _activeExists: screen._activeConn !== null
    readonly property bool _activeUp: _activeExists && screen._activeConn.connected === true

    BottomRule {}

    // Tab and Shift+Tab through the whole screen. It lives with the bar,
    // which every workspace screen has, so that no part needs the others.
    WorkspaceFocusChain {
        objectName: "workspaceFocusChain"
        screen: root.screen
    }

    component BarDivider: Rectangle {
        Layout.preferredWidth: 1
        Layout.preferredHeight: 20
        Layout.alignment: Qt.AlignVCenter
        color: Theme.border
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 12
        spacing: 0

        Button {
            id: _homeButton
            objectName: "workspaceHomeButton"
            iconName: Icons.house
            iconOnly: true
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: root.screen.goToHome()
            Tooltip { target: _homeButton; text: "Home" }
        }
        BarDivider {}
        Item { Layout.preferredWidth: 10 }
        Button {
            id: _wsBtn
            objectName: "workspaceButton"
            iconName: Icons.stack
            text: root.screen.workspaceName !== "" ? root.screen.workspaceName : "Workspace"
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: _wsMenu.open()
            Menu {
                id: _wsMenu
                objectName: "workspaceMenu"
                anchor: _wsBtn
                model: root.wsRows
                onTriggered: (index, item) => root.wsPicked(item)
            }
        }
        Item { Layout.preferredWidth: Theme.sp2 }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 14
            Layout.alignment: Qt.AlignVCenter
            color: Theme.border
            opacity: 0.5
        }
        Item { Layout.preferredWidth: Theme.sp2 }
        Button {
            id: _connBtn
            objectName: "connectionButton"
            iconName: Icons.database
            text: root.screen.activeConnection !== "" ? root.screen.activeConnection : "No connection"
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: _connMenu.open()
            Tooltip { target: _connBtn; text: "Connection this tab runs on — an offline one connects when picked" }
            Menu {
                id: _connMenu
                objectName: "connectionMenu"
                anchor: _connBtn
                model: root.connRows
                onTriggered: (index, item) => root.connPicked(item)
            }
        }
        Button {
            id: _newConnBtn
            objectName: "newConnectionButton"
            iconName: Icons.plus
            iconOnly: true
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: root.screen.newConnectionRequested()
            Tooltip { target: _newConnBtn; text: "New connection" }
        }
        DbWindowItems { objectName: "dbWindowItems"; screen: root.screen }
        Item { Layout.fillWidth: true }
        Button {
            id: _reconnectBtn
            objectName: "reconnectButton"
            visible: root.screen.activeConnection !== "" && root._activeExists && !root._activeUp
            iconName: Icons.arrowClockwise
            iconOnly: true
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: ConnectionManager.reconnect(root.screen.activeConnection)
            Tooltip { target: _reconnectBtn; text: "Reconnect" }
        }
        Button {
            id: _disconnectBtn
            objectName: "disconnectButton"
            visible: root.screen.activeConnection !== "" && root._activeUp
            iconName: Icons.plugs
            iconOnly: true
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: ConnectionManager.closeConnection(root.screen.activeConnection)
            Tooltip { target: _disconnectBtn; text: "Disconnect" }
        }
        BarDivider {}
        Button {
            id: _panelsBtn
            objectName: "panelsButton"
            iconName: Icons.layout
            text: "Panels"
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: _panelsMenu.open()
            Menu {
                id: _panelsMenu
                objectName: "panelsMenu"
                anchor: _panelsBtn
                model: root.panelRows
                onTriggered: (index) => root.panelPicked(index)
            }
        }

        // Live Share group: a divider, then the button with its ping
        // ring, which pulses while a share runs.
        Rectangle {
            Layout.preferredWidth: 1
            Layout.preferredHeight: 20
            Layout.leftMargin: Theme.sp2
            Layout.rightMargin: Theme.sp2
            color: Theme.border
        }
        Item {
            id: _liveShareGroup
            objectName: "liveShareGroup"
            implicitWidth: _liveShareBtnTip.implicitWidth
            implicitHeight: _liveShareBtnTip.implicitHeight

            property real phase: 0
            readonly property real spread: 6

            Rectangle {
                id: _liveSharePing
                objectName: "liveSharePing"
                anchors.fill: _liveShareBtnTip
                anchors.margins: -_liveShareGroup.spread * _liveShareGroup.phase
                radius: Theme.radiusSm + _liveShareGroup.spread * _liveShareGroup.phase
                color: "transparent"
                border.width: 1.5
                border.color: Theme.error
                opacity: 0.7 * (1 - _liveShareGroup.phase)
                visible: LiveShareServer.active && AppSettings.liveShareButtonPing
                onVisibleChanged: if (!visible) _liveShareGroup.phase = 0
            }
            SequentialAnimation {
                running: _liveSharePing.visible
                loops: Animation.Infinite
                NumberAnimation {
                    target: _liveShareGroup
                    property: "phase"
                    from: 0
                    to: 1
                    duration: 1100
                    easing.type: Easing.OutQuad
                }
                PauseAnimation { duration: 700 }
            }
            Tooltip {
                id: _liveShareBtnTip
                objectName: "liveShareButtonTip"
                text: root.screen._shareAllowedHere ? ""
                      : "The \"" + root.screen.liveShare.profileName() + "\" profile does not "
                        + "allow Live Share on this connection"
                Button {
                    id: _liveShareBtn
                    objectName: "liveShareButton"
                    size: Button.Size.Sm
                    text: LiveShareServer.active ? "Stop Live Share" : "Live Share"
                    iconName: LiveShareServer.active ? Icons.stop : Icons.broadcast
                    iconWeight: LiveShareServer.active ? Icon.Weight.Fill : Icon.Weight.Regular
                    variant: LiveShareServer.active ? Button.Variant.Danger : Button.Variant.Ghost
                    enabled: root.screen._shareAllowedHere
                    onClicked: root.screen.liveShare.buttonClicked()
                }
            }
        }
        // End of Live Share group.
    }

    OnFirstUse {
        id: _deleteConfirm
        parentItem: root.screen
        component: ConfirmDialog {
            objectName: "wsDeleteConfirm"
            z: 150
            dialogTitle: "Delete workspace"
            confirmText: "Delete"
            isDestructive: true
            onConfirmed: root._confirmDelete()
            onCancelled: root._deleteId = -1
        }
    }
}
