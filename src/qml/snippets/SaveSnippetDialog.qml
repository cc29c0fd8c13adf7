pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/sidebar.js" as Sidebar

// Names a piece of SQL and stores it in the snippet library. Only the Save
// button saves: Return in a field does nothing, so a half-typed name is never
// stored by accident. The SQL is stored exactly as it was passed in.
Dialog {
    id: root

    // Where the saved snippet is confirmed.
    required property Toaster toaster

    property string _pendingSql: ""
    property string _nameError: ""

    title: "Save Snippet"
    subtitle: "Name this SQL to reuse it from the sidebar or the Home Snippets page"

    function openFor(sql) {
        _pendingSql = sql === undefined || sql === null ? "" : String(sql)
        _nameError = ""
        _saveNameInput.text = ""
        _saveFolderInput.text = ""
        open()
        _saveNameInput.forceActiveFocus()
    }

    function _save() {
        const name = _saveNameInput.text
        const folder = _saveFolderInput.text
        if (name.trim() === "")
            return
        if (SnippetManager.nameInUse(name, folder)) {
            _nameError = "A snippet with this name already exists" + (folder.trim() !== "" ? " in this folder." : ".")
            return
        }
        // A store that refused the write keeps the dialog open, not a
        // confirmation of something that did not happen.
        if (SnippetManager.save(name.trim(), folder.trim(), _pendingSql) < 0) {
            _nameError = "Could not save the snippet."
            return
        }
        close()
        root.toaster.show("Snippet saved.", Toaster.Type.Success, undefined)
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 12

        Input {
            id: _saveNameInput
            objectName: "_saveNameInput"
            Layout.fillWidth: true
            label: "Name"
            placeholderText: "My query"
            errorText: root._nameError
            onTextEdited: root._nameError = ""
        }
        Input {
            id: _saveFolderInput
            objectName: "_saveFolderInput"
            Layout.fillWidth: true
            label: "Folder (optional)"
            placeholderText: "Reports"
            onTextEdited: root._nameError = ""
        }
        Flow {
            id: _folderChips
            objectName: "_folderChips"
            property int _libraryRevision: 0
            readonly property var _folders: {
                _libraryRevision
                return root.visible ? Sidebar.folders(SnippetManager.list()) : []
            }
            Connections {
                target: SnippetManager
                function onChanged() { _folderChips._libraryRevision += 1 }
            }
            Layout.fillWidth: true
            spacing: 6
            visible: _folders.length > 0
            Repeater {
                model: _folderChips._folders
                Chip {
                    id: _chip
                    required property var modelData
                    text: String(modelData)
                    selected: _saveFolderInput.text.trim() === String(modelData)
                    onClicked: {
                        _saveFolderInput.text = String(_chip.modelData)
                        root._nameError = ""
                    }
                }
            }
        }
    }

    footer: [
        Button {
            objectName: "saveSnippetCancel"
            text: "Cancel"
            variant: Button.Variant.Ghost
            onClicked: root.close()
        },
        Button {
            objectName: "saveSnippetSave"
            text: "Save"
            variant: Button.Variant.Filled
            enabled: _saveNameInput.text.trim() !== ""
            onClicked: root._save()
        }
    ]
}
