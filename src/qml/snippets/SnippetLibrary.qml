pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "../common/sidebar.js" as Sidebar

// The snippet library of the home page: every snippet of the store in its
// order (folder, then name), each with Edit and Delete, and the buttons that
// add one and import or export the library. The form, the delete question
// and the file dialogs live in SnippetDialogs.qml, made on first use; toasts
// go to the host through `toast`.
ColumnLayout {
    id: root

    signal toast(string message, int type)

    spacing: Theme.sp3

    // The dialogs over `dialogHost` (the whole home screen), made once.
    property Item dialogHost: parent

    function _withDialogs(action) {
        _dialogs.active = true
        action(_dialogs.item)
    }

    // The SQL's first line, shown muted beside the name.
    function firstLine(sql) {
        return Sidebar.leadLine(sql)
    }

    Loader {
        id: _dialogs
        objectName: "snippetDialogsLoader"
        active: false
        parent: root.dialogHost
        anchors.fill: parent
        z: 150
        source: "SnippetDialogs.qml"
        onLoaded: item.toast.connect(root.toast)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.sp2
        Text {
            Layout.fillWidth: true
            text: "Snippets"
            color: Theme.textPrimary
            font.pixelSize: Theme.textLg
            font.family: Theme.fontFamily
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "snippetNewButton"
            text: "New snippet"
            iconName: Icons.plus
            size: Button.Size.Sm
            onClicked: root._withDialogs(d => d.openNew())
        }
        Button {
            objectName: "snippetImportButton"
            text: "Import snippets"
            iconName: Icons.uploadSimple
            size: Button.Size.Sm
            variant: Button.Variant.Outlined
            onClicked: root._withDialogs(d => d.chooseImport())
        }
        Button {
            objectName: "snippetExportButton"
            text: "Export snippets"
            iconName: Icons.downloadSimple
            size: Button.Size.Sm
            variant: Button.Variant.Outlined
            onClicked: root._withDialogs(d => d.chooseExport())
        }
    }

    ListView {
        id: _list
        objectName: "homeSnippetList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: Theme.sp1
        // Read again on every `changed` of the store.
        model: SnippetManager.snippets
        delegate: Rectangle {
            id: _row
            required property var modelData
            objectName: "snippet:" + modelData.id
            width: ListView.view.width
            height: 48
            radius: Theme.radiusSm
            color: _rowHover.hovered ? Theme.hover : Theme.surface
            border.width: 1
            border.color: Theme.border
            HoverHandler { id: _rowHover }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp4
                anchors.rightMargin: Theme.sp2
                spacing: Theme.sp3
                Text {
                    objectName: "snippetName"
                    Layout.maximumWidth: _row.width * 0.3
                    text: String(_row.modelData.name)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.pixelSize: Theme.textBase
                    font.family: Theme.fontFamily
                }
                Text {
                    objectName: "snippetFolder"
                    Layout.maximumWidth: _row.width * 0.2
                    visible: text !== ""
                    text: String(_row.modelData.folder)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textSm
                    font.family: Theme.fontFamily
                }
                Text {
                    objectName: "snippetFirstLine"
                    Layout.fillWidth: true
                    text: root.firstLine(_row.modelData.sql)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.pixelSize: Theme.textSm
                    font.family: Theme.fontFamilyMono
                }
                Button {
                    objectName: "snippetEditButton"
                    text: "Edit"
                    iconName: Icons.pencil
                    variant: Button.Variant.Ghost
                    size: Button.Size.Sm
                    onClicked: root._withDialogs(d => d.openEdit(_row.modelData))
                }
                Button {
                    objectName: "snippetDeleteButton"
                    text: "Delete"
                    iconName: Icons.trash
                    variant: Button.Variant.Ghost
                    size: Button.Size.Sm
                    onClicked: root._withDialogs(d => d.askDelete(_row.modelData))
                }
            }
        }
    }
}
