pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// Creates a workspace, renames it, or sets which connections it may use. A
// workspace's tabs run only against its member connections, so this
// checklist is the one place where membership is granted or taken away. The
// store trims names and refuses duplicates; the dialog only tells a taken
// name apart from any other refusal.
Dialog {
    id: root

    property string mode: "create"
    property int targetId: -1
    property string _errorText: ""
    property var _connList: []
    property var _checked: ({})

    signal done(int workspaceId)

    preferredWidth: 440
    title: mode === "rename" ? "Rename workspace" : mode === "connections" ? "Workspace connections" : "New workspace"
    subtitle: mode === "connections" ? "Only connections in this workspace can be used by its tabs." : ""

    readonly property bool _canSave: mode === "connections" || _nameInput.text.trim() !== ""

    function openCreate(preselected) {
        mode = "create"
        targetId = -1
        _nameInput.text = ""
        _build(preselected || [])
        _errorText = ""
        open()
        _nameInput.forceActiveFocus()
    }
    function openRename(id) {
        mode = "rename"
        targetId = id
        const ws = WorkspaceManager.workspace(id)
        _nameInput.text = ws.name !== undefined ? String(ws.name) : ""
        _errorText = ""
        open()
        _nameInput.selectAll()
        _nameInput.forceActiveFocus()
    }
    function openConnections(id) {
        mode = "connections"
        targetId = id
        _build(WorkspaceManager.connections(id))
        _errorText = ""
        open()
    }

    // The pool in its order, then members that left the pool, marked stale;
    // exactly the members ticked.
    function _build(members) {
        const pool = ConnectionManager.connections
        const rows = []
        const names = []
        for (let i = 0; i < pool.length; ++i) {
            rows.push({ name: String(pool[i].name), stale: false })
            names.push(String(pool[i].name))
        }
        const checked = {}
        for (let j = 0; j < members.length; ++j) {
            const m = String(members[j])
            if (names.indexOf(m) < 0) {
                rows.push({ name: m, stale: true })
                names.push(m)
            }
            checked[m] = true
        }
        _connList = rows
        _checked = checked
    }
    function _toggle(name, on) {
        const next = {}
        for (const k in _checked)
            next[k] = _checked[k]
        next[name] = on
        _checked = next
    }
    function _selected() {
        const out = []
        for (let i = 0; i < _connList.length; ++i)
            if (_checked[_connList[i].name] === true)
                out.push(_connList[i].name)
        return out
    }
    function _refused(name) {
        _errorText = WorkspaceManager.nameTaken(name, targetId) ? "A workspace with this name already exists."
                                                                 : "Could not save the workspace."
    }
    function _save() {
        if (!_canSave || _closing)
            return
        const name = _nameInput.text
        if (mode === "create") {
            const id = WorkspaceManager.createWorkspace(name, _selected())
            if (id < 0) {
                _refused(name)
                return
            }
            done(id)
        } else if (mode === "rename") {
            if (!WorkspaceManager.renameWorkspace(targetId, name)) {
                _refused(name)
                return
            }
            done(targetId)
        } else {
            WorkspaceManager.setConnections(targetId, _selected())
            done(targetId)
        }
        close()
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.sp3

        Input {
            id: _nameInput
            objectName: "wsNameInput"
            Layout.fillWidth: true
            visible: root.mode !== "connections"
            label: "Name"
            placeholderText: "e.g. Staging, Prod hotfix…"
            maximumLength: 40
            errorText: root._errorText
            onTextEdited: root._errorText = ""
            onAccepted: root._save()
        }

        ColumnLayout {
            objectName: "wsConnections"
            Layout.fillWidth: true
            visible: root.mode !== "rename"
            spacing: Theme.sp1

            Text {
                text: "CONNECTIONS"
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightSemibold
                font.letterSpacing: 1
            }
            Text {
                Layout.fillWidth: true
                visible: root._connList.length === 0
                text: "No connections defined yet — you can add them later."
                wrapMode: Text.WordWrap
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            Repeater {
                model: root._connList
                RowLayout {
                    id: _connRow
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: Theme.sp2
                    Checkbox {
                        objectName: "wsConn_" + _connRow.modelData.name
                        text: _connRow.modelData.name
                        checked: root._checked[_connRow.modelData.name] === true
                        onToggled: root._toggle(_connRow.modelData.name, checked)
                    }
                    Badge {
                        visible: _connRow.modelData.stale
                        text: "no longer exists"
                        colorScheme: Badge.Color.Warning
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
    }

    footer: [
        Button {
            objectName: "wsFormCancel"
            text: "Cancel"
            variant: Button.Variant.Ghost
            onClicked: root.close()
        },
        Button {
            objectName: "wsFormConfirm"
            text: root.mode === "rename" ? "Rename" : root.mode === "connections" ? "Save" : "Create"
            variant: Button.Variant.Filled
            enabled: root._canSave
            onClicked: root._save()
        }
    ]
}
