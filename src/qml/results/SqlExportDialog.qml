pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Kavrin

// Asks for the table the SQL export's INSERT statements name, then hands on
// to the file dialog. The name goes on as typed.
Dialog {
    id: root

    // The friendly name of the active connection's dialect, or "".
    property string dialect: ""
    readonly property Item field: _sqlTable
    readonly property bool _ready: _sqlTable.text.trim() !== ""

    signal chooseFile(string tableName)

    title: "Export as SQL INSERTs"
    subtitle: "Generate one INSERT statement per row for the target table."
    preferredWidth: 440

    function _choose() {
        if (!_ready || !visible || _closing)
            return
        const name = _sqlTable.text
        close()
        chooseFile(name)
    }

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: Theme.sp2

        Text {
            text: "Target table"
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
        Input {
            id: _sqlTable
            objectName: "sqlTable"
            Layout.fillWidth: true
            placeholderText: "table_name"
            Keys.onReturnPressed: (event) => { root._choose(); event.accepted = true }
            Keys.onEnterPressed: (event) => { root._choose(); event.accepted = true }
        }
        Text {
            objectName: "sqlDialectNote"
            Layout.fillWidth: true
            text: "Identifiers and value literals follow the " + (root.dialect !== "" ? root.dialect : "current") + " dialect."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.textDisabled
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
        }
    }

    footer: RowLayout {
        spacing: Theme.sp2
        Button {
            objectName: "sqlExportCancel"
            text: "Cancel"
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root.close()
        }
        Button {
            objectName: "sqlExportChoose"
            text: "Choose file…"
            iconName: Icons.fileSql
            size: Button.Size.Sm
            variant: Button.Variant.Filled
            enabled: root._ready
            onClicked: root._choose()
        }
    }
}
