pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../schemapanel.js" as SchemaPanel

// The workspace's schema panel: the tree of the active tab's connection (none
// for a connection the workspace may not use), whose double clicks write
// names into the editor and whose menus browse a table in a tab of its own,
// open its statistics, DDL or the schema graph, and copy names.
SchemaTree {
    id: root
    objectName: "schemaTree"

    required property Item screen

    connectionName: root.screen._activeTabUsable ? root.screen.activeConnection : ""

    function _qualify(schema, table) { return SchemaPanel.qualify(schema, table, schemaCount) }

    onSchemaDoubleClicked: (schema) => {
        if (AppSettings.schemaInsertOnDoubleClick)
            root.screen.queryEditor.insertAtCursor(schema)
    }
    onTableDoubleClicked: (schema, name) => {
        if (!AppSettings.schemaInsertOnDoubleClick)
            return
        const change = SchemaPanel.tableInsertion(root.screen.currentSql, schema, name, schemaCount,
                                                  AppSettings.sqlKeywordCase)
        if (change.setSql !== undefined)
            root.screen.queryEditor.replaceSql(change.setSql)
        else
            root.screen.queryEditor.insertAtCursor(change.insert)
    }
    onColumnDoubleClicked: (schema, table, column) => {
        if (AppSettings.schemaInsertOnDoubleClick)
            root.screen.queryEditor.insertAtCursor(column)
    }
    onTableQuickBrowseRequested: (schema, name) => root.screen._callIfPresent("_runInNewTab", [
        SchemaPanel.browseStatement(schema, name, schemaCount, SchemaPanel.driverOf(root.screen._activeConn),
                                    AppSettings.sqlKeywordCase),
        _qualify(schema, name)])
    onTableStatsRequested: (schema, name) =>
        root.screen._callOnIfPresent("_tableStatsPopup", "openFor", [root.screen.activeConnection, name, schema])
    onTableDdlRequested: (schema, name) =>
        root.screen._callOnIfPresent("_tableDdlPopup", "openFor", [root.screen.activeConnection, name, schema])
    onTableCopyNameRequested: (schema, name) => root.screen._copyWithToast(_qualify(schema, name))
    onSchemaCopyNameRequested: (schema) => root.screen._copyWithToast(schema)
    onSchemaGraphRequested: (schema) =>
        root.screen._callOnIfPresent("_schemaGraphWindow", "openFor", [root.screen.activeConnection, schema])
}
