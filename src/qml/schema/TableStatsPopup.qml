pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla
import "tablestats.js" as TableStats

// What the database's catalogue knows of one table: row and size figures as
// cards, a few dates and the engine as rows, PostgreSQL's planner figures per
// column as a grid. Read when it opens and on Refresh, nothing else.
Dialog {
    id: root

    property string connectionName: ""
    property string tableName: ""
    // The table's schema (PostgreSQL schema, MySQL database); empty lets the
    // inspector pick, which a name held by two schemas makes ambiguous.
    property string schemaName: ""

    property var _stats: ({})
    readonly property bool _isPg: TableStats.isPg(_stats)
    readonly property bool _isMysql: TableStats.isMysql(_stats)
    readonly property bool _isSqlite: TableStats.isSqlite(_stats)
    readonly property bool _hasCols: TableStats.hasColumns(_stats)
    readonly property var _statCards: TableStats.cards(_stats, Icons, Qt.locale())
    readonly property var _metaRows: TableStats.metaRows(_stats)
    readonly property int _gridColumns: TableStats.gridColumns(_statCards.length, _isPg)

    title: tableName
    subtitle: connectionName
    preferredWidth: 680

    // The figures are in place before the dialog shows, so another table's
    // never flash by.
    function openFor(conn, table, schema) {
        connectionName = conn || ""
        tableName = table || ""
        schemaName = schema || ""
        _stats = ({})
        _load()
        open()
    }

    function _load() {
        _stats = DatabaseInspector.tableStats(connectionName, tableName, schemaName)
    }

    ColumnLayout {
        objectName: "_content"
        width: parent.width
        spacing: 16

        GridLayout {
            objectName: "_cardGrid"
            Layout.fillWidth: true
            visible: root._statCards.length > 0
            columns: root._gridColumns
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: root._statCards
                StatTile {}
            }
        }

        PropertyGrid {
            objectName: "_metaGrid"
            Layout.fillWidth: true
            visible: root._metaRows.length > 0
            keyWidth: 100
            model: root._metaRows
        }

        ColumnLayout {
            objectName: "_columnSection"
            Layout.fillWidth: true
            visible: root._hasCols
            spacing: 6
            Text {
                text: "Column Statistics"
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }
            DataGrid {
                id: _columnGrid
                objectName: "_columnGrid"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(implicitHeight, 300)
                columns: [
                    { key: "column", label: "Column", width: 160 },
                    { key: "distinct", label: "Distinct", width: 120 },
                    { key: "nullFrac", label: "Null %", width: 80 },
                    { key: "avgWidth", label: "Avg Width", width: 90 },
                    { key: "correlation", label: "Correlation", width: 100 }
                ]
                rows: root._hasCols ? root._stats.columns : []
            }
        }

        EmptyState {
            objectName: "_emptyState"
            Layout.fillWidth: true
            visible: TableStats.isEmpty(root._stats)
            icon: Icons.table
            title: "No statistics"
            description: "Statistics not available for this table."
        }
    }

    footer: RowLayout {
        width: Math.min(root.preferredWidth, root.width - 2 * Theme.sp8) - 2 * Theme.sp4
        spacing: Theme.sp2
        Button {
            objectName: "_refreshButton"
            text: "Refresh"
            iconName: Icons.arrowClockwise
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root._load()
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "_closeFooterButton"
            text: "Close"
            size: Button.Size.Sm
            variant: Button.Variant.Ghost
            onClicked: root.close()
        }
    }
}
