pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Kavrin
import Vorla

// Imports a CSV file either as a new SQLite data source (a file of its own
// and a connection to it under the name typed here) or as one more table of
// a saved SQLite connection. Every pick of a file, every toggle of the
// header box and every change of the encoding previews the file (a file of
// more than a megabyte on the thread pool, the newest request superseding
// the one still reading); Import stays off until a preview succeeded and the
// names are filled. What the preview read other than as written (ragged
// rows, bytes not valid in the encoding) shows as a warning before the
// import and again in the outcome. The import runs on the thread pool with
// the rows read and written and a Cancel; a cancelled import adds nothing.
// A failure shows in the dialog, which keeps the input; a success closes it
// and reports the toast text through imported().
Dialog {
    id: root

    // Empty for a new data source; else the saved SQLite connection that
    // gets the table, with its database file.
    property string targetConnection: ""
    property string targetDatabase: ""
    readonly property bool newSource: targetConnection === ""
    // The last preview record, or null before a file is picked.
    property var previewData: null
    property string errorText: ""
    // An import is under way: the buttons are off and "Importing…" shows.
    property bool busy: false
    // The file read for a preview on the pool, and the import.
    readonly property ResultTask previewTask: ResultTask {
        onFinished: (p) => {
            if (root._previewPending)
                root._previewed(p)
        }
    }
    readonly property ResultTask importTask: ResultTask {
        onFinished: (result) => root._importDone(result)
        onCancelled: root.busy = false
    }

    signal imported(string message)

    readonly property bool _previewOk: previewData !== null && previewData.success === true
    readonly property var _columns: _previewOk ? previewData.columns : []
    readonly property var _rows: _previewOk ? previewData.rows : []
    readonly property var _notes: _previewOk && previewData.notes ? previewData.notes : []
    // "UTF-8" or "Latin-1", as the importer takes it.
    readonly property string encoding: _latin1.checked ? "Latin-1" : "UTF-8"
    readonly property bool canImport: !busy && _previewOk && _table.text.trim() !== ""
                                      && (!newSource || _connName.text.trim() !== "")
    property url _fileUrl: ""
    // The name the last preview suggested; a field still holding it follows
    // the next preview, a field the user changed keeps its text.
    property string _suggested: ""
    // A preview on the pool whose answer is still wanted.
    property bool _previewPending: false
    // What the running import was started for.
    property bool _importNew: true
    property string _importName: ""
    property string _importTarget: ""
    readonly property int _cellWidth: 140

    title: "Import CSV"
    preferredWidth: 680
    closeable: !busy

    function openNewSource() {
        _reset("", "")
        open()
    }

    function openForConnection(name, database) {
        _reset(name, database)
        open()
    }

    function _reset(name, database) {
        targetConnection = name
        targetDatabase = database
        previewData = null
        errorText = ""
        busy = false
        _previewPending = false
        previewTask.cancel()
        _fileUrl = ""
        _file.filePath = ""
        _header.checked = true
        _utf8.checked = true
        _suggested = ""
        _connName.text = ""
        _table.text = ""
    }

    // The file dialog's answer (also what tests hand in).
    function acceptFile(url) {
        _fileUrl = url
        const text = String(url)
        _file.filePath = text.indexOf("file://") === 0 ? decodeURIComponent(text.substring(7)) : text
        runPreview()
    }

    function runPreview() {
        _previewPending = false
        previewTask.cancel()
        if (String(_fileUrl) === "") {
            previewData = null
            return
        }
        if (CsvImporter.quickToRead(_fileUrl)) {
            _previewed(CsvImporter.preview(_fileUrl, _header.checked, 20, encoding))
            return
        }
        // The old preview goes at once; the new one comes from the pool.
        previewData = null
        errorText = ""
        _previewPending = true
        CsvImporter.previewOn(previewTask, _fileUrl, _header.checked, 20, encoding)
    }

    function _previewed(p) {
        _previewPending = false
        previewData = p
        errorText = p.success ? "" : String(p.error)
        if (!p.success)
            return
        const table = String(p.table)
        if (_table.text === "" || _table.text === _suggested)
            _table.text = table
        if (_connName.text === "" || _connName.text === _suggested)
            _connName.text = table
        _suggested = table
    }

    function _connectionTaken(name) {
        const list = ConnectionManager.connections
        for (let i = 0; i < list.length; ++i)
            if (String(list[i].name) === name)
                return true
        return false
    }

    function startImport() {
        if (!canImport)
            return
        errorText = ""
        if (newSource) {
            // Refused before anything is written, so that no imported file
            // is ever left without its connection.
            const name = _connName.text.trim()
            if (_connectionTaken(name)) {
                errorText = "A connection named \"" + name + "\" already exists."
                return
            }
        }
        busy = true
        _importNew = newSource
        _importName = _connName.text.trim()
        _importTarget = targetConnection
        const table = _table.text.trim()
        const delimiter = String(previewData.delimiter)
        if (newSource)
            CsvImporter.importOn(importTask, _fileUrl, table, _header.checked, delimiter, encoding)
        else
            CsvImporter.importIntoOn(importTask, targetDatabase, _fileUrl, table, _header.checked, delimiter, encoding)
    }

    function _importDone(result) {
        busy = false
        if (!result.success) {
            errorText = String(result.error)
            return
        }
        if (_importNew)
            ConnectionManager.addConnection({ name: _importName, driver: "QSQLITE", database: result.database })
        else
            ConnectionManager.refreshSchema(_importTarget)
        const notes = result.notes ? result.notes : []
        imported(["Imported " + result.rowCount + " rows into " + result.table + "."].concat(notes).join(" "))
        close()
    }

    FileDialog {
        id: _fileDialog
        objectName: "csvFileDialog"
        title: "Choose a CSV file"
        fileMode: FileDialog.OpenFile
        nameFilters: ["CSV files (*.csv *.tsv *.txt)", "All files (*)"]
        onAccepted: root.acceptFile(selectedFile)
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.sp3

        FilePicker {
            id: _file
            objectName: "csvFile"
            Layout.fillWidth: true
            enabled: !root.busy
            onBrowseClicked: _fileDialog.open()
            onCleared: {
                root._fileUrl = ""
                root.previewData = null
                root.errorText = ""
            }
        }
        Checkbox {
            id: _header
            objectName: "csvHeader"
            text: "First row is a header"
            checked: true
            enabled: !root.busy
            onToggled: root.runPreview()
        }
        // Two radios of their own (not a RadioGroup): each takes Tab focus
        // and Space, and the base control keeps them exclusive.
        RowLayout {
            objectName: "csvEncoding"
            spacing: Theme.sp4
            Text {
                text: "Encoding"
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font.pixelSize: Theme.textSm
                font.family: Theme.fontFamily
            }
            Radio {
                id: _utf8
                objectName: "csvEncodingUtf8"
                text: "UTF-8"
                checked: true
                enabled: !root.busy
                Accessible.name: "Encoding UTF-8"
                onToggled: root.runPreview()
            }
            Radio {
                id: _latin1
                objectName: "csvEncodingLatin1"
                text: "Latin-1"
                enabled: !root.busy
                Accessible.name: "Encoding Latin-1"
                onToggled: root.runPreview()
            }
        }
        Alert {
            objectName: "csvNotes"
            Layout.fillWidth: true
            visible: root._notes.length > 0
            type: Alert.Type.Warning
            message: root._notes.join("\n")
        }
        Alert {
            objectName: "csvError"
            Layout.fillWidth: true
            visible: root.errorText !== ""
            type: Alert.Type.Error
            message: root.errorText
        }
        Text {
            objectName: "csvDelimiter"
            visible: root._previewOk
            text: {
                if (!root._previewOk)
                    return ""
                const d = String(root.previewData.delimiter)
                return "Delimiter: " + (d === "\t" ? "Tab" : d === "," ? "Comma" : d === ";" ? "Semicolon"
                                        : d === "|" ? "Bar" : d)
            }
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.pixelSize: Theme.textSm
            font.family: Theme.fontFamily
        }
        Text {
            objectName: "csvColumns"
            Layout.fillWidth: true
            visible: root._previewOk
            text: {
                const parts = []
                for (let i = 0; i < root._columns.length; ++i)
                    parts.push(String(root._columns[i].name) + " " + String(root._columns[i].type))
                return parts.join(", ")
            }
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textPrimary
            font.pixelSize: Theme.textSm
            font.family: Theme.fontFamilyMono
        }
        // The sample rows: fixed-width one-line cells, scrolled both ways
        // inside a bordered frame.
        Rectangle {
            objectName: "csvPreviewFrame"
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            visible: root._previewOk
            color: Theme.surface
            border.color: Theme.border
            border.width: 1
            radius: Theme.radiusSm
            clip: true
            ScrollArea {
                objectName: "csvPreviewScroll"
                anchors.fill: parent
                anchors.margins: 1
                horizontal: true
                Column {
                    Row {
                        Repeater {
                            model: root._columns
                            delegate: Text {
                                required property var modelData
                                width: root._cellWidth
                                height: 24
                                leftPadding: Theme.sp2
                                rightPadding: Theme.sp2
                                verticalAlignment: Text.AlignVCenter
                                text: String(modelData.name)
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                color: Theme.textPrimary
                                font.pixelSize: Theme.textSm
                                font.weight: Font.DemiBold
                                font.family: Theme.fontFamily
                            }
                        }
                    }
                    Repeater {
                        objectName: "csvPreviewRows"
                        model: root._rows
                        delegate: Row {
                            id: _sampleRow
                            required property var modelData
                            Repeater {
                                model: _sampleRow.modelData
                                delegate: Text {
                                    required property var modelData
                                    objectName: "csvCell"
                                    width: root._cellWidth
                                    height: 24
                                    leftPadding: Theme.sp2
                                    rightPadding: Theme.sp2
                                    verticalAlignment: Text.AlignVCenter
                                    text: String(modelData)
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    wrapMode: Text.NoWrap
                                    elide: Text.ElideRight
                                    color: Theme.textSecondary
                                    font.pixelSize: Theme.textSm
                                    font.family: Theme.fontFamilyMono
                                }
                            }
                        }
                    }
                }
            }
        }
        Input {
            id: _connName
            objectName: "csvConnectionName"
            Layout.fillWidth: true
            visible: root.newSource
            enabled: !root.busy
            label: "Connection name"
        }
        Input {
            id: _table
            objectName: "csvTableName"
            Layout.fillWidth: true
            enabled: !root.busy
            label: "Table name"
        }
        Text {
            objectName: "csvImporting"
            visible: root.busy && !root.importTask.showProgress
            text: "Importing\u2026"
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.pixelSize: Theme.textSm
            font.family: Theme.fontFamily
        }
        // Past half a second: the rows read, then the rows written of all.
        WorkProgress {
            objectName: "csvImportProgress"
            task: root.importTask
            verb: root.importTask.rowsTotal > 0 ? "Importing" : "Reading"
            onCancelRequested: root.importTask.cancel()
        }
        WorkProgress {
            objectName: "csvPreviewProgress"
            task: root._previewPending ? root.previewTask : null
            verb: "Reading"
            onCancelRequested: {
                root._previewPending = false
                root.previewTask.cancel()
            }
        }
    }

    footer: DialogFooter {
        dialog: root

        Button {
            objectName: "csvCancel"
            text: "Cancel"
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            enabled: !root.busy
            onClicked: root.close()
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "csvImport"
            text: root.busy ? "Importing\u2026" : "Import"
            size: Button.Size.Sm
            variant: Button.Variant.Filled
            enabled: root.canImport
            loading: root.busy
            onClicked: root.startImport()
        }
    }
}
