pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The workspace's Save Snippet dialog and its workspace form, both over the
// whole screen; each is made the first time one of its functions is called.
// `dialog` is the made object, null until then.
Item {
    id: root

    required property Item screen
    // Where the forms confirm what they did.
    required property Toaster toaster

    OnFirstUse {
        id: _saveSnippetMaker
        parentItem: root.screen
        source: Qt.resolvedUrl("../snippets/SaveSnippetDialog.qml")
        properties: ({ toaster: root.toaster, z: 150 })
    }
    readonly property QtObject saveDialog: QtObject {
        readonly property QtObject dialog: _saveSnippetMaker.object
        function openFor(sql) { _saveSnippetMaker.get().openFor(sql) }
    }
    OnFirstUse {
        id: _wsFormMaker
        parentItem: root.screen
        source: Qt.resolvedUrl("WorkspaceFormDialog.qml")
        properties: ({ z: 150 })
        onObjectChanged: if (object) object.done.connect(root.wsFormDone)
    }
    readonly property QtObject wsFormDialog: QtObject {
        readonly property QtObject dialog: _wsFormMaker.object
        function openCreate(list) { _wsFormMaker.get().openCreate(list) }
        function openRename(id) { _wsFormMaker.get().openRename(id) }
        function openConnections(id) { _wsFormMaker.get().openConnections(id) }
    }
    // A new workspace opens; a changed one is read again, keeping the name
    // when the store gives none, and an unassigned tab takes its first usable
    // connection.
    function wsFormDone(id) {
        if (_wsFormMaker.object.mode === "create") {
            root.screen.loadWorkspace(id)
            return
        }
        const s = root.screen
        if (id !== s.workspaceId)
            return
        const detail = WorkspaceManager.workspace(id)
        if (detail.name !== undefined && String(detail.name) !== "")
            s.workspaceName = String(detail.name)
        s.workspaceConnections = WorkspaceManager.connections(id)
        s._adoptIfUnassigned(s._firstUsableConnection())
    }
}
