pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs

// The SSH panel's file dialog for an export (`saving`) or an import of the
// configurations file. A document of its own, so that the dialog module is
// loaded the first time a file is asked for, not with the home screen.
FileDialog {
    property bool saving: false

    fileMode: saving ? FileDialog.SaveFile : FileDialog.OpenFile
    defaultSuffix: saving ? "json" : ""
    nameFilters: ["SSH configurations (*.json)", "All files (*)"]
}
