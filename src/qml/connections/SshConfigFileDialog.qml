pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs

// The SSH panel's file dialog for an import of the configurations file (the
// export saves through the program's save dialog). A document of its own, so
// that the dialog module is loaded the first time a file is asked for, not
// with the home screen.
FileDialog {
    fileMode: FileDialog.OpenFile
    nameFilters: ["SSH configurations (*.json)", "All files (*)"]
}
