pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "hostkey.js" as HostKey

// The SSH configurations of the home screen: the list in store order with
// Test, Edit and Delete on each row, and New, Import and Export below it.
// The form, the delete question and a test's host-key question cover
// `overlayParent`; they and the file dialogs are made on first use. Outcomes
// that are not the form's go out as toasts.
ColumnLayout {
    id: root

    property Item overlayParent: null
    property bool testPending: false
    // The form that asked for the running test, so that its outcome shows there.
    property bool _testFromForm: false
    property string _pendingDeleteId: ""

    // Toaster.Type values.
    signal toastRequested(string message, int type)

    spacing: Theme.sp2

    readonly property Item _overlay: overlayParent ? overlayParent : root
    // The file dialogs, reached by tests that accept a file without showing them.
    readonly property OnFirstUse _exportFiles: _exportDialog
    readonly property OnFirstUse _importFiles: _importDialog

    function openNew() { _form.get().openNew() }
    function openEdit(record) { _form.get().openEdit(record) }

    function _test(data, fromForm) {
        if (testPending)
            return
        _testFromForm = fromForm
        SshManager.testConfig(data)
    }

    function askDelete(record) {
        _pendingDeleteId = String(record.id)
        const confirm = _deleteConfirm.get()
        confirm.dialogMessage = "\"" + String(record.name || "") + "\" will be removed. Connections that use it "
                + "cannot open their tunnel until they name another SSH configuration."
        confirm.open()
    }

    function _exportTo(url) {
        if (SshManager.exportConfigs(url))
            toastRequested("SSH configurations exported.", Toaster.Type.Success)
        else
            toastRequested(FileWrites.lastFailure(), Toaster.Type.Error)
    }

    function _importFrom(url) {
        const result = SshManager.importConfigs(url)
        toastRequested(String(result.message), result.success ? Toaster.Type.Success : Toaster.Type.Error)
    }

    Connections {
        target: SshManager
        function onTestPending(pending) { root.testPending = pending }
        function onTestResult(success, message) {
            if (root._testFromForm && _form.object && _form.object.opened)
                _form.object.showTestResult(success, message)
            else
                root.toastRequested(message, success ? Toaster.Type.Success : Toaster.Type.Error)
        }
        // The manager keeps one pending test: a later question replaces an open one.
        function onHostKeyConfirmationRequired(host, fingerprints) {
            const question = _hostKeyConfirm.get()
            question.dialogMessage = HostKey.message(host, fingerprints)
            question.open()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.border
    }
    Text {
        Layout.fillWidth: true
        text: "SSH configurations"
        color: Theme.textPrimary
        font.pixelSize: Theme.textLg
        font.family: Theme.fontFamily
        font.weight: Font.DemiBold
    }

    ListView {
        id: _list
        objectName: "sshConfigList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 48
        Layout.preferredHeight: Math.max(48, contentHeight)
        clip: true
        spacing: Theme.sp1
        model: SshManager.configs
        delegate: Rectangle {
            id: _row
            required property var modelData
            readonly property string configId: String(modelData.id)
            objectName: "sshConfig:" + configId
            width: ListView.view.width
            height: 52
            radius: Theme.radiusSm
            color: _rowHover.hovered ? Theme.hover : "transparent"
            HoverHandler { id: _rowHover }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp2
                anchors.rightMargin: Theme.sp1
                spacing: Theme.sp1
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        objectName: "sshConfigName"
                        Layout.fillWidth: true
                        text: String(_row.modelData.name || "")
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textPrimary
                        font.pixelSize: Theme.textBase
                        font.family: Theme.fontFamily
                    }
                    Text {
                        objectName: "sshConfigAddress"
                        Layout.fillWidth: true
                        text: String(_row.modelData.username || "") + "@" + String(_row.modelData.host || "") + ":"
                              + (_row.modelData.port !== undefined ? String(_row.modelData.port) : "22")
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Theme.textSecondary
                        font.pixelSize: Theme.textSm
                        font.family: Theme.fontFamily
                    }
                }
                Button {
                    id: _testButton
                    objectName: "sshTest:" + _row.configId
                    iconName: Icons.plugsConnected
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    size: Button.Size.Sm
                    enabled: !root.testPending
                    loading: root.testPending && !root._testFromForm
                    onClicked: root._test(_row.modelData, false)
                    Tooltip { target: _testButton; text: root.testPending ? "An SSH test is running." : "Test" }
                }
                Button {
                    id: _editButton
                    objectName: "sshEdit:" + _row.configId
                    iconName: Icons.pencil
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    size: Button.Size.Sm
                    onClicked: root.openEdit(_row.modelData)
                    Tooltip { target: _editButton; text: "Edit" }
                }
                Button {
                    id: _deleteButton
                    objectName: "sshDelete:" + _row.configId
                    iconName: Icons.trash
                    iconOnly: true
                    variant: Button.Variant.Ghost
                    size: Button.Size.Sm
                    onClicked: root.askDelete(_row.modelData)
                    Tooltip { target: _deleteButton; text: "Delete" }
                }
            }
        }
    }

    Button {
        objectName: "sshNew"
        Layout.fillWidth: true
        text: "New SSH configuration"
        iconName: Icons.plus
        variant: Button.Variant.Outlined
        size: Button.Size.Sm
        onClicked: root.openNew()
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.sp2
        Button {
            objectName: "sshImport"
            Layout.fillWidth: true
            text: "Import"
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: _importDialog.get().open()
        }
        Button {
            objectName: "sshExport"
            Layout.fillWidth: true
            text: "Export"
            variant: Button.Variant.Ghost
            size: Button.Size.Sm
            onClicked: _exportDialog.get().open()
        }
    }

    // The form and the file dialogs are documents of their own: neither they
    // nor the modules they import are loaded before they are needed.
    OnFirstUse {
        id: _form
        parentItem: root._overlay
        source: Qt.resolvedUrl("SshConfigDialog.qml")
        properties: ({ z: 160, testPending: Qt.binding(() => root.testPending) })
        onMade: (form) => form.testRequested.connect((data) => root._test(data, true))
    }
    OnFirstUse {
        id: _exportDialog
        parentItem: root
        component: SaveFileDialog {
            objectName: "sshExportDialog"
            title: "Export SSH configurations"
            defaultSuffix: "json"
            nameFilters: ["SSH configurations (*.json)", "All files (*)"]
            onAccepted: root._exportTo(selectedFile)
        }
    }
    OnFirstUse {
        id: _importDialog
        parentItem: root
        source: Qt.resolvedUrl("SshConfigFileDialog.qml")
        properties: ({ objectName: "sshImportDialog", title: "Import SSH configurations" })
        onMade: (dialog) => dialog.accepted.connect(() => root._importFrom(dialog.selectedFile))
    }
    OnFirstUse {
        id: _deleteConfirm
        parentItem: root._overlay
        component: ConfirmDialog {
            objectName: "sshDeleteConfirm"
            z: 150
            dialogTitle: "Delete SSH configuration?"
            confirmText: "Delete"
            isDestructive: true
            onConfirmed: {
                SshManager.removeConfig(root._pendingDeleteId)
                root._pendingDeleteId = ""
            }
            onCancelled: root._pendingDeleteId = ""
        }
    }
    OnFirstUse {
        id: _hostKeyConfirm
        parentItem: root._overlay
        component: ConfirmDialog {
            objectName: "sshHostKeyConfirm"
            z: 170
            dialogTitle: "Verify SSH host key"
            confirmText: "Trust & Test"
            cancelText: "Cancel"
            isDestructive: false
            onConfirmed: SshManager.acceptTestHostKey()
            onCancelled: SshManager.rejectTestHostKey()
        }
    }
}
