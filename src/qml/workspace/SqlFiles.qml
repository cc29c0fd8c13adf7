pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Kavrin
import Vorla
import "../common/sqlfiles.js" as SqlFilesJs

// The workspace's .sql files and its start-up link: a file opens into a new
// tab bound to it, Ctrl+S writes a bound tab back without asking, save-as
// moves the binding; the SQL of a vorla:// link reaches the editor only
// after the user agrees, in a tab of its own, and is never run. It reads the
// screen's state and keeps none of it.
Item {
    id: root

    required property Item screen

    readonly property FileDialog openDialog: _open
    readonly property SaveFileDialog saveDialog: _save
    readonly property QtObject externalDialog: _external.object

    function bindTabFile(tabId, url, sql) {
        screen.workspaceTabs.setField(tabId, "file", { path: String(url), savedSql: String(sql) })
        screen._sessionDirty = true
    }

    function nameTabAfterFile(tabId, url) {
        screen._nameTab(tabId, SqlFilesJs.tabNameFromUrl(url))
    }

    // An empty file opens as an empty tab; only one that cannot be read is
    // refused.
    function openFile(url) {
        const read = AppSettings.readTextFile(url)
        if (!read.ok) {
            screen.toast("Could not read file.", Toaster.Type.Error, 3500)
            return
        }
        const text = String(read.text)
        screen._newQueryTab("")
        screen.workspaceTabs.editorSetSql(text)
        const tabId = screen.workspaceTabs.currentTabId
        nameTabAfterFile(tabId, url)
        bindTabFile(tabId, url, text)
    }

    function writeTabFile(url) {
        const tabId = screen.workspaceTabs.currentTabId
        if (tabId < 0)
            return
        const text = String(screen.currentSql)
        if (AppSettings.writeFile(url, text) !== true) {
            screen.toast(FileWrites.lastFailure(), Toaster.Type.Error, 3500)
            return
        }
        bindTabFile(tabId, url, text)
        screen.toast("File saved.", Toaster.Type.Success, 3500)
    }

    function saveTabFile() {
        if (String(screen.currentSql).trim() === "")
            return
        const bound = screen._tabFile(screen.workspaceTabs.currentTabId)
        if (bound)
            writeTabFile(bound.path)
        else
            _save.open()
    }

    // Links wait for their question in the order they came, one question
    // open at a time: one that arrives while another is asked is asked next.
    property var _waitingLinks: []
    property string _askedLink: ""

    function queueLink(sql) {
        const text = String(sql || "")
        if (text === "")
            return
        _waitingLinks = _waitingLinks.concat([text])
        Qt.callLater(_askNextLink)
    }

    function _askNextLink() {
        if (_waitingLinks.length === 0)
            return
        const ask = _external.get()
        if (ask.isOpen)
            return
        _askedLink = _waitingLinks[0]
        _waitingLinks = _waitingLinks.slice(1)
        ask.dialogMessage = SqlFilesJs.linkMessage(_askedLink, QueryExecutor.splitStatements(_askedLink).length)
        ask.open()
    }

    function _insertLink() {
        const sql = _askedLink
        _askedLink = ""
        if (sql === "")
            return
        screen._newQueryTab("")
        screen.workspaceTabs.editorSetSql(sql)
    }

    FileDialog {
        id: _open
        objectName: "sqlOpenDialog"
        title: "Open SQL File"
        fileMode: FileDialog.OpenFile
        nameFilters: ["SQL files (*.sql)", "All files (*)"]
        onAccepted: root.openFile(selectedFile)
    }

    SaveFileDialog {
        id: _save
        objectName: "sqlSaveFileDialog"
        title: "Save SQL to File"
        defaultSuffix: "sql"
        nameFilters: ["SQL files (*.sql)", "All files (*)"]
        onAccepted: root.writeTabFile(selectedFile)
    }

    OnFirstUse {
        id: _external
        parentItem: root.screen
        component: ConfirmDialog {
            objectName: "externalSqlDialog"
            z: 150
            dialogTitle: "Insert SQL from external link?"
            confirmText: "Insert into editor"
            cancelText: "Cancel"
            isDestructive: true
            onConfirmed: {
                close()
                root._insertLink()
                Qt.callLater(root._askNextLink)
            }
            onCancelled: {
                close()
                root._askedLink = ""
                Qt.callLater(root._askNextLink)
            }
        }
    }
}
