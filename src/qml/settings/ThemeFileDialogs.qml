pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Vorla

// The themes section's file dialogs, made by the home screen the first time
// one is needed, over the whole screen. The section does the export or the
// import with the chosen file and shows its outcome.
Item {
    id: root

    property Item themeSection: null
    readonly property alias exportDialog: _exportThemeDialog
    readonly property alias importDialog: _importThemeDialog

    visible: false

    SaveFileDialog {
        id: _exportThemeDialog
        objectName: "_exportThemeDialog"
        title: "Export Theme"
        defaultSuffix: "json"
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        onAccepted: root.themeSection._exportTo(selectedFile)
    }
    FileDialog {
        id: _importThemeDialog
        objectName: "_importThemeDialog"
        title: "Import Theme"
        fileMode: FileDialog.OpenFile
        nameFilters: ["JSON files (*.json)", "All files (*)"]
        onAccepted: root.themeSection._importFrom(selectedFile)
    }
}
