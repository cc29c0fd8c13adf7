pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavrin
import Vorla

// The snippet library's dialogs over the home screen: the form that adds or
// edits a snippet, the delete question, and the file dialogs of export and
// import. Every change goes to SnippetManager; outcomes the form cannot show
// itself are reported through `toast` (a message and a Toaster type).
Item {
    id: root

    signal toast(string message, int type)

    // The snippet the form edits, -1 for a new one; the one Delete asks about.
    property var _editingId: -1
    property var _pendingDelete: null

    function openNew() {
        _editingId = -1
        _name.text = ""
        _folder.text = ""
        _sql.text = ""
        _name.errorText = ""
        _editor.open()
        _name.forceActiveFocus()
    }

    function openEdit(snippet) {
        _editingId = snippet.id
        _name.text = String(snippet.name)
        _folder.text = String(snippet.folder)
        _sql.text = String(snippet.sql)
        _name.errorText = ""
        _editor.open()
        _name.forceActiveFocus()
    }

    function askDelete(snippet) {
        _pendingDelete = snippet
        _deleteConfirm.dialogMessage = "Delete \"" + snippet.name + "\"? This cannot be undone."
        _deleteConfirm.open()
    }

    function chooseExport() { _exportDialog.open() }
    function chooseImport() { _importDialog.open() }

    // A taken name is told apart from a store that refused the write; either
    // way the dialog stays open with what was typed.
    function save() {
        const name = _name.text
        const folder = _folder.text
        if (SnippetManager.nameInUse(name, folder, _editingId)) {
            _name.errorText = "A snippet with this name already exists"
                    + (folder.trim() !== "" ? " in this folder." : ".")
            return
        }
        const ok = _editingId < 0 ? SnippetManager.save(name, folder, _sql.text) >= 0
                                  : SnippetManager.update(_editingId, name, folder, _sql.text)
        if (!ok) {
            _name.errorText = "Could not save the snippet."
            return
        }
        _editor.close()
    }

    function exportTo(url) {
        if (SnippetManager.exportSnippets(url))
            toast("Snippets exported.", Toaster.Type.Success)
        else
            toast(FileWrites.lastFailure(), Toaster.Type.Error)
    }

    function importFrom(url) {
        const result = SnippetManager.importSnippets(url)
        toast(result.message, result.success ? Toaster.Type.Success : Toaster.Type.Error)
    }

    Dialog {
        id: _editor
        objectName: "snippetEditor"
        title: root._editingId < 0 ? "New snippet" : "Edit snippet"
        preferredWidth: 560

        ColumnLayout {
            width: parent ? parent.width : 0
            spacing: Theme.sp3
            Input {
                id: _name
                objectName: "snippetNameInput"
                Layout.fillWidth: true
                label: "Name"
                onTextEdited: errorText = ""
            }
            Input {
                id: _folder
                objectName: "snippetFolderInput"
                Layout.fillWidth: true
                label: "Folder"
                placeholderText: "Top level"
                onTextEdited: _name.errorText = ""
            }
            Textarea {
                id: _sql
                objectName: "snippetSqlInput"
                Layout.fillWidth: true
                label: "SQL"
                rows: 8
                monospace: true
            }
        }

        footer: [
            Button {
                objectName: "snippetCancelButton"
                text: "Cancel"
                variant: Button.Variant.Outlined
                onClicked: _editor.close()
            },
            Button {
                objectName: "snippetSaveButton"
                text: "Save"
                enabled: _name.text.trim() !== ""
                onClicked: root.save()
            }
        ]
    }

    ConfirmDialog {
        id: _deleteConfirm
        objectName: "snippetDeleteConfirm"
        dialogTitle: "Delete snippet?"
        confirmText: "Delete"
        isDestructive: true
        onConfirmed: {
            if (root._pendingDelete)
                SnippetManager.remove(root._pendingDelete.id)
            root._pendingDelete = null
        }
        onCancelled: root._pendingDelete = null
    }

    SaveFileDialog {
        id: _exportDialog
        objectName: "snippetExportDialog"
        title: "Export snippets"
        defaultSuffix: "json"
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        onAccepted: root.exportTo(selectedFile)
    }

    FileDialog {
        id: _importDialog
        objectName: "snippetImportDialog"
        title: "Import snippets"
        fileMode: FileDialog.OpenFile
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        onAccepted: root.importFrom(selectedFile)
    }
}
