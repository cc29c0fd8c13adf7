pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/drivers.js" as Drivers

// The start page: a top bar with its pages (Home, Settings, About), the saved
// connections on the left and the workspaces and snippets on the Home page.
Rectangle {
    id: root

    color: Theme.background

    signal connectionSelected(string name, int workspaceId)
    signal workspaceSelected(int workspaceId)
    signal goToWorkspace()
    signal logsRequested()

    readonly property int _contentMaxW: 900
    // 0 Home, 1 Settings, 2 About. Settings and About are built the first
    // time they are shown, then kept.
    property int _tab: 0
    on_TabChanged: {
        if (_tab === 1)
            _settingsPageSlot.get()
        else if (_tab === 2)
            _aboutPageSlot.get()
    }
    // The connection a Connect click waits to see opened.
    property string _connecting: ""
    property string _pendingRemove: ""
    // The themes section's file dialogs, made on first use (a property, not
    // an object of the first frame).
    property Item _themeDialogs: null

    function _themeFileDialogs() {
        if (!_themeDialogs) {
            _themeDialogs = Qt.createComponent(Qt.resolvedUrl("../settings/ThemeFileDialogs.qml"))
                .createObject(root, { themeSection: _settingsPageSlot.object.themeSection })
        }
        return _themeDialogs
    }

    // The Settings page asks the home screen for its confirmations, file
    // dialogs and toasts.
    function _wireSettingsPage(page) {
        page.clearHistoryRequested.connect(() => _historyClearConfirm.get().open())
        page.exportThemeRequested.connect((suggested) => {
            const dialog = root._themeFileDialogs().exportDialog
            dialog.selectedFile = suggested
            dialog.open()
        })
        page.importThemeRequested.connect(() => root._themeFileDialogs().importDialog.open())
        page.toastRequested.connect((message, type) => {
            _toaster.get().show(message, type, type === Toaster.Type.Error ? 6000 : 3500)
        })
        page.deleteProfileRequested.connect((profileId, name) => {
            const ask = _profileDeleteConfirm.get()
            ask.profileId = profileId
            ask.dialogMessage = "\"" + name
                + "\" will be permanently removed. Connections using it lose its safety rules."
            ask.open()
        })
    }

    function connectTo(name) {
        if (ConnectionManager.isConnected(name)) {
            connectionSelected(name, -1)
            return
        }
        _connecting = name
        ConnectionManager.reconnect(name)
    }

    function editConnection(name) {
        const list = ConnectionManager.connections
        for (let i = 0; i < list.length; ++i) {
            if (list[i].name === name) {
                _connectionDialog.get().openEdit(list[i])
                return
            }
        }
    }

    function askRemove(name) {
        _pendingRemove = name
        const ask = _removeConfirm.get()
        ask.dialogMessage = "Remove the connection \"" + name + "\"? Its saved password is deleted too."
        ask.open()
    }

    // The documentation's opener ran and could not open it.
    Connections {
        target: HelpManager
        function onOpenFailed(message) {
            _toaster.get().show(message, Toaster.Type.Error, 10000)
        }
    }

    Connections {
        target: ConnectionManager
        function onConnectionOpened(name) {
            if (name === root._connecting) {
                root._connecting = ""
                root.connectionSelected(name, -1)
            }
        }
        function onConnectionError(name, error) {
            if (name === root._connecting) {
                root._connecting = ""
                _toaster.get().show(error, Toaster.Type.Error, 6000)
            }
        }
        function onTestResult(success, message) {
            const dialog = _connectionDialog.object
            if (dialog && dialog.opened)
                dialog.showTestResult(success, message)
        }
    }

    component TopTab: Rectangle {
        id: _topTab
        property string label: ""
        property int index: 0
        readonly property bool current: root._tab === index
        implicitWidth: _topTabText.implicitWidth + 2 * Theme.sp4
        implicitHeight: 36
        radius: Theme.radiusSm
        color: current ? Theme.primarySubtle : (_topTabHover.hovered ? Theme.hover : "transparent")
        // The keyboard's ring is the tab's own border: the first frame makes
        // no item for it.
        border.width: activeFocus && InputModality.keyboard ? 2 : 0
        border.color: Theme.primary
        activeFocusOnTab: true
        Accessible.role: Accessible.PageTab
        Accessible.name: label
        function pick() {
            root._tab = _topTab.index
            if (_settingsPageSlot.object)
                _settingsPageSlot.object.themeSection.hideAlert()
        }
        Keys.onSpacePressed: pick()
        Keys.onReturnPressed: pick()
        Keys.onEnterPressed: pick()
        Text {
            id: _topTabText
            anchors.centerIn: parent
            text: _topTab.label
            color: _topTab.current ? Theme.primary : Theme.textSecondary
            font.pixelSize: Theme.textBase
            font.family: Theme.fontFamily
        }
        HoverHandler { id: _topTabHover }
        TapHandler { onTapped: _topTab.pick() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Top bar.
        Rectangle {
            objectName: "homeTopBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            color: Theme.surface
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp6
                anchors.rightMargin: Theme.sp6
                spacing: Theme.sp2
                Text {
                    text: "vorla"
                    color: Theme.textPrimary
                    font.pixelSize: Theme.textXl
                    font.family: Theme.fontFamily
                    font.weight: Font.DemiBold
                    Layout.rightMargin: Theme.sp6
                }
                TopTab { label: "Home"; index: 0; objectName: "homeTabHome" }
                TopTab { label: "Settings"; index: 1; objectName: "homeTabSettings" }
                TopTab { label: "About"; index: 2; objectName: "homeTabAbout" }
                Item { Layout.fillWidth: true }
                Button {
                    id: _helpButton
                    objectName: "homeHelpButton"
                    iconName: Icons.question
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    onClicked: {
                        const problem = HelpManager.openHelp()
                        if (problem !== "")
                            _toaster.get().show(problem, Toaster.Type.Error, 10000)
                    }
                    Tooltip { target: _helpButton; text: "Documentation" }
                }
                Button {
                    id: _logsButton
                    objectName: "homeLogsButton"
                    iconName: Icons.listBullets
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    onClicked: root.logsRequested()
                    Tooltip { target: _logsButton; text: "Activity log" }
                }
                Button {
                    objectName: "homeWorkspaceButton"
                    text: "Workspace"
                    iconName: Icons.arrowRight
                    onClicked: root.goToWorkspace()
                }
            }
        }

        // What start-up could not read or open, said once until dismissed.
        Banner {
            objectName: "homeStartupNotice"
            Layout.fillWidth: true
            visible: message !== ""
            type: Banner.Type.Error
            dismissible: true
            message: Startup.notices.join("\n")
            onDismissed: visible = false
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // Saved connections.
            Rectangle {
                objectName: "homeConnectionsPanel"
                Layout.preferredWidth: 300
                Layout.fillHeight: true
                color: Theme.panel
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Theme.border
                }
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Theme.sp4
                    spacing: Theme.sp3
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: "Connections"
                            color: Theme.textPrimary
                            font.pixelSize: Theme.textLg
                            font.family: Theme.fontFamily
                            font.weight: Font.DemiBold
                        }
                        Button {
                            id: _newButton
                            objectName: "homeNewConnection"
                            iconName: Icons.plus
                            iconOnly: true
                            variant: Button.Variant.Ghost
                            size: Button.Size.Sm
                            onClicked: _connectionDialog.get().openNew()
                            Tooltip { target: _newButton; text: "New connection" }
                        }
                        Button {
                            objectName: "homeImportCsv"
                            text: "Import CSV"
                            variant: Button.Variant.Ghost
                            size: Button.Size.Sm
                            onClicked: _csvImportDialog.get().openNewSource()
                        }
                    }
                    ListView {
                        id: _connectionList
                        objectName: "homeConnectionList"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        spacing: Theme.sp1
                        // By count, each row reading its record: a list
                        // model is replaced on every change of any record
                        // (each saved connection opening at start), and a
                        // replacement that cancels rows still being made
                        // tore their tooltips down mid-way, which crashed.
                        // A row reads its own record only: the whole list is
                        // built only where something asks for all of it.
                        model: ConnectionManager.connectionCount
                        delegate: Rectangle {
                            id: _row
                            required property int index
                            // Read again at every change of the list, which
                            // connectionCount announces.
                            readonly property var modelData: index < ConnectionManager.connectionCount
                                                             ? ConnectionManager.connection(index) : ({})
                            readonly property string name: String(modelData.name)
                            width: ListView.view.width
                            height: 56
                            radius: Theme.radiusSm
                            color: _rowHover.hovered ? Theme.hover : "transparent"
                            HoverHandler { id: _rowHover }
                            // The buttons' hints are made the first time the
                            // pointer comes to the row or the keys to one of
                            // its buttons: a tooltip per button was nearly
                            // half of every row the first frame made. (The
                            // SQLite rows' CSV button brings its own.)
                            readonly property bool _wantsHints: _rowHover.hovered || _connectButton.activeFocus
                                                                || _editButton.activeFocus || _removeButton.activeFocus
                            property Item _hints: null
                            on_WantsHintsChanged: {
                                if (_wantsHints && !_hints)
                                    _hints = _rowHintsComponent.createObject(_row, {
                                        objectName: "hints:" + _row.name,
                                        connectButton: _connectButton,
                                        editButton: _editButton,
                                        removeButton: _removeButton
                                    })
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: Theme.sp2
                                anchors.rightMargin: Theme.sp1
                                spacing: Theme.sp1
                                Rectangle {
                                    Layout.preferredWidth: 8
                                    Layout.preferredHeight: 8
                                    radius: 4
                                    color: _row.modelData.connected ? Theme.success
                                         : _row.modelData.pending ? Theme.warning : Theme.textDisabled
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Text {
                                        Layout.fillWidth: true
                                        text: _row.name
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textPrimary
                                        font.pixelSize: Theme.textBase
                                        font.family: Theme.fontFamily
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        text: Drivers.label(String(_row.modelData.driver))
                                              + (_row.modelData.pending ? " · connecting…"
                                                 : _row.modelData.connected ? " · connected" : "")
                                              + (_row.modelData.database
                                                 ? " · " + ConnectionManager.redactSecrets(String(_row.modelData.database)) : "")
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        color: Theme.textSecondary
                                        font.pixelSize: Theme.textSm
                                        font.family: Theme.fontFamily
                                    }
                                }
                                Button {
                                    id: _connectButton
                                    objectName: "connect:" + _row.name
                                    iconName: Icons.play
                                    iconOnly: true
                                    variant: Button.Variant.Ghost
                                    size: Button.Size.Sm
                                    loading: root._connecting === _row.name
                                    onClicked: root.connectTo(_row.name)
                                    Accessible.name: "Connect"
                                }
                                // Made for a SQLite connection only: a hidden
                                // button cost every other row as much as a
                                // shown one.
                                Repeater {
                                    id: _addCsvSlot
                                    model: String(_row.modelData.driver) === "QSQLITE" ? 1 : 0
                                    Button {
                                        id: _addCsvButton
                                        objectName: "addCsv:" + _row.name
                                        iconName: Icons.fileCsv
                                        iconOnly: true
                                        variant: Button.Variant.Ghost
                                        size: Button.Size.Sm
                                        onClicked: _csvImportDialog.get().openForConnection(_row.name,
                                                                                          String(_row.modelData.database))
                                        Accessible.name: "Add CSV as table"
                                        Tooltip { target: _addCsvButton; text: "Add CSV as table" }
                                    }
                                }
                                Button {
                                    id: _editButton
                                    objectName: "edit:" + _row.name
                                    iconName: Icons.pencil
                                    iconOnly: true
                                    variant: Button.Variant.Ghost
                                    size: Button.Size.Sm
                                    onClicked: root.editConnection(_row.name)
                                    Accessible.name: "Edit"
                                }
                                Button {
                                    id: _removeButton
                                    objectName: "remove:" + _row.name
                                    iconName: Icons.trash
                                    iconOnly: true
                                    variant: Button.Variant.Ghost
                                    size: Button.Size.Sm
                                    onClicked: root.askRemove(_row.name)
                                    Accessible.name: "Remove"
                                }
                            }
                        }
                    }
                    // A row's hints, made with the row's first hover or
                    // focus (see the row's _wantsHints).
                    Component {
                        id: _rowHintsComponent
                        Item {
                            id: _hints
                            required property Item connectButton
                            required property Item editButton
                            required property Item removeButton
                            Tooltip { target: _hints.connectButton; text: "Connect" }
                            Tooltip { target: _hints.editButton; text: "Edit" }
                            Tooltip { target: _hints.removeButton; text: "Remove" }
                        }
                    }
                    SshConfigsPanel {
                        id: _sshPanel
                        objectName: "homeSshPanel"
                        Layout.fillWidth: true
                        Layout.fillHeight: false
                        Layout.preferredHeight: Math.min(implicitHeight, parent.height * 0.45)
                        overlayParent: root
                        onToastRequested: (message, type) => _toaster.get().show(message, type,
                                                                                 type === Toaster.Type.Error ? 6000 : 3500)
                    }
                }
            }

            // Pages, kept alive: only their visibility changes.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Item {
                    id: _content
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.topMargin: Theme.sp6
                    width: Math.min(root._contentMaxW, parent.width - 2 * Theme.sp6)

                    ColumnLayout {
                        objectName: "homePageHome"
                        anchors.fill: parent
                        visible: root._tab === 0
                        spacing: Theme.sp3
                        Text {
                            text: "Workspaces"
                            color: Theme.textPrimary
                            font.pixelSize: Theme.textLg
                            font.family: Theme.fontFamily
                            font.weight: Font.DemiBold
                        }
                        ListView {
                            objectName: "homeWorkspaceList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            spacing: Theme.sp1
                            model: WorkspaceManager.workspaces
                            delegate: Rectangle {
                                id: _wsRow
                                required property var modelData
                                objectName: "workspace:" + modelData.id
                                width: ListView.view.width
                                height: 48
                                radius: Theme.radiusSm
                                color: _wsHover.hovered ? Theme.hover : Theme.surface
                                readonly property bool _ring: activeFocus && InputModality.keyboard
                                border.width: _ring ? 2 : 1
                                border.color: _ring ? Theme.primary : Theme.border
                                HoverHandler { id: _wsHover }
                                TapHandler { onTapped: root.workspaceSelected(Number(_wsRow.modelData.id)) }
                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: "Open workspace " + String(_wsRow.modelData.name)
                                Keys.onSpacePressed: root.workspaceSelected(Number(_wsRow.modelData.id))
                                Keys.onReturnPressed: root.workspaceSelected(Number(_wsRow.modelData.id))
                                Keys.onEnterPressed: root.workspaceSelected(Number(_wsRow.modelData.id))
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.leftMargin: Theme.sp4
                                    anchors.rightMargin: Theme.sp4
                                    text: String(_wsRow.modelData.name)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    elide: Text.ElideRight
                                    color: Theme.textPrimary
                                    font.pixelSize: Theme.textBase
                                    font.family: Theme.fontFamily
                                }
                            }
                        }
                        SnippetLibrary {
                            objectName: "homeSnippets"
                            Layout.fillWidth: true
                            // The lower half; the workspaces keep the rest.
                            Layout.fillHeight: false
                            Layout.preferredHeight: parent.height / 2
                            Layout.bottomMargin: Theme.sp4
                            dialogHost: root
                            onToast: (message, type) => _toaster.get().show(message, type)
                        }
                    }

                    // The Settings page fills the whole content area, not
                    // the centred column of the other pages.
                    OnFirstUse {
                        id: _settingsPageSlot
                        parentItem: _content.parent
                        source: Qt.resolvedUrl("../settings/SettingsPage.qml")
                        properties: ({
                            "anchors.fill": _content.parent,
                            visible: Qt.binding(() => root._tab === 1),
                            contentMaxW: root._contentMaxW
                        })
                        onMade: (page) => root._wireSettingsPage(page)
                    }
                    OnFirstUse {
                        id: _aboutPageSlot
                        parentItem: _content
                        component: ColumnLayout {
                            objectName: "homePageAbout"
                            anchors.fill: parent
                            visible: root._tab === 2
                            spacing: Theme.sp2
                            Text {
                                text: "vorla"
                                color: Theme.textPrimary
                                font.pixelSize: Theme.textXl
                                font.family: Theme.fontFamily
                                font.weight: Font.DemiBold
                            }
                            Text {
                                text: "v0.44.10"
                                color: Theme.textSecondary
                                font.pixelSize: Theme.textBase
                                font.family: Theme.fontFamily
                            }
                            Item { Layout.fillHeight: true }
                        }
                    }
                }
            }
        }
    }

    // A document of its own: the form's file dialog module loads with it.
    OnFirstUse {
        id: _connectionDialog
        parentItem: root
        source: Qt.resolvedUrl("../connections/ConnectionDialog.qml")
        properties: ({ objectName: "homeConnectionDialog" })
        onMade: (dialog) => dialog.connectRequested.connect((name) => root.connectionSelected(name, -1))
    }

    OnFirstUse {
        id: _csvImportDialog
        parentItem: root
        source: Qt.resolvedUrl("../connections/CsvImportDialog.qml")
        properties: ({ objectName: "homeCsvImportDialog" })
        onMade: (dialog) => dialog.imported.connect((message) => _toaster.get().show(message, Toaster.Type.Success))
    }

    OnFirstUse {
        id: _removeConfirm
        parentItem: root
        component: ConfirmDialog {
            objectName: "homeRemoveConfirm"
            z: 150
            dialogTitle: "Remove connection"
            confirmText: "Remove"
            isDestructive: true
            onConfirmed: {
                ConnectionManager.removeConnection(root._pendingRemove)
                root._pendingRemove = ""
            }
            onCancelled: root._pendingRemove = ""
        }
    }

    // Settings page confirmations, over the whole home screen.
    OnFirstUse {
        id: _historyClearConfirm
        parentItem: root
        component: ConfirmDialog {
            objectName: "_historyClearConfirm"
            z: 150
            dialogTitle: "Clear query history?"
            dialogMessage: "Every recorded execution will be permanently removed. Slow Queries is built from the same records, so it will start over from empty too."
            confirmText: "Clear"
            isDestructive: true
            onConfirmed: {
                if (!HistoryManager.clear())
                    _toaster.get().show("Could not clear the query history.", Toaster.Type.Error)
            }
        }
    }
    OnFirstUse {
        id: _profileDeleteConfirm
        parentItem: root
        component: ConfirmDialog {
            objectName: "_profileDeleteConfirm"
            property string profileId: ""
            z: 150
            dialogTitle: "Delete profile?"
            confirmText: "Delete"
            isDestructive: true
            onConfirmed: ProfileManager.removeProfile(profileId)
        }
    }

    OnFirstUse {
        id: _toaster
        parentItem: root
        component: Toaster {
            objectName: "homeToaster"
            anchors.fill: parent
            z: 200
        }
    }
}
