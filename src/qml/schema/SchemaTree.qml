pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../common/fk.js" as Fk

// The workspace's schema panel: the schema list of one connection fed to the
// library's browser. It decides when the schema is read again and passes the
// browser's gestures on unchanged; it acts on none of them.
//
// A read of an uncached schema walks the whole catalogue on the GUI thread,
// so the list is read again only when the connection changes, the connection
// pool changes, or a run may have changed the structure of this connection;
// bursts of those signals fold into one read.
Item {
    id: root

    property string connectionName: ""
    property var _schemas: []
    readonly property int schemaCount: _schemas.length

    signal schemaDoubleClicked(string schema)
    signal tableSelected(string schema, string name)
    signal columnClicked(string schema, string table, string column)
    signal tableDoubleClicked(string schema, string name)
    signal columnDoubleClicked(string schema, string table, string column)
    signal tableQuickBrowseRequested(string schema, string name)
    signal tableStatsRequested(string schema, string name)
    signal tableDdlRequested(string schema, string name)
    signal tableCopyNameRequested(string schema, string name)
    signal schemaCopyNameRequested(string schema)
    signal schemaGraphRequested(string schema)

    // The lists read so far by connection, so that a tab switch back to a
    // connection does not convert its whole schema again. An entry lives
    // only as long as the connection layer's own cache: every signal that
    // may drop that cache drops it here too.
    property var _read: ({})

    function _reload() {
        if (connectionName === "") {
            _schemas = []
            return
        }
        let list = _read[connectionName]
        if (list === undefined) {
            // Foreign-key columns get their mark from the keys the
            // inspector reads.
            list = Fk.markColumns(ConnectionManager.schemas(connectionName),
                                  DatabaseInspector.foreignKeys(connectionName))
            if (list.length > 0)
                _read[connectionName] = list
        }
        _schemas = list
    }

    onConnectionNameChanged: _reload()
    Component.onCompleted: _reload()

    Connections {
        target: ConnectionManager
        function onConnectionsChanged() {
            root._read = ({})
            Qt.callLater(root._reload)
        }
    }
    Connections {
        target: QueryExecutor
        function onSchemaMayHaveChanged(name) {
            delete root._read[name]
            if (name === root.connectionName)
                Qt.callLater(root._reload)
        }
    }

    SchemaBrowser {
        id: _browser
        objectName: "schemaBrowser"
        anchors.fill: parent
        schemas: root._schemas
        showBrowseAction: AppSettings.schemaQuickBrowse
        framed: false

        onSchemaDoubleClicked: (schema) => root.schemaDoubleClicked(schema)
        onTableSelected: (schema, name) => root.tableSelected(schema, name)
        onColumnClicked: (schema, table, column) => root.columnClicked(schema, table, column)
        onTableDoubleClicked: (schema, name) => root.tableDoubleClicked(schema, name)
        onColumnDoubleClicked: (schema, table, column) => root.columnDoubleClicked(schema, table, column)
        onTableQuickBrowseRequested: (schema, name) => root.tableQuickBrowseRequested(schema, name)
        onTableStatsRequested: (schema, name) => root.tableStatsRequested(schema, name)
        onTableDdlRequested: (schema, name) => root.tableDdlRequested(schema, name)
        onTableCopyNameRequested: (schema, name) => root.tableCopyNameRequested(schema, name)
        onSchemaCopyNameRequested: (schema) => root.schemaCopyNameRequested(schema)
        onSchemaGraphRequested: (schema) => root.schemaGraphRequested(schema)
    }
}
