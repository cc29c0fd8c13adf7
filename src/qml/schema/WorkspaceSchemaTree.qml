pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "schemapanel.js" as SchemaPanel

// The workspace's schema panel: the tree of the active tab's connection (none
// for a connection the workspace may not use), whose double clicks write
// names into the editor and whose menus browse a table in a tab of its own,
// open its statistics, DDL or the schema graph, and copy names.
SchemaTree {
    id: root
    objectName: "schemaTree"

    // The active tab: its connection, its text and the editor names go into.
    required property WorkspaceTabs tabs
    // The database windows and table pop-ups the menus open.
    required property DatabaseWindows windows
    // The active tab's connection is one the workspace may use.
    property bool usable: false
    // The active connection's record, for its driver.
    property var connection: null

    // A table to browse in a tab of its own, under the given name.
    signal browseRequested(string sql, string name)
    // A name to copy, with a toast.
    signal copyRequested(string text)

    connectionName: usable ? tabs.activeConnection : ""

    function _qualify(schema, table) { return SchemaPanel.qualify(schema, table, schemaCount) }

    onSchemaDoubleClicked: (schema) => {
        if (AppSettings.schemaInsertOnDoubleClick)
            root.tabs.editor.insertAtCursor(schema)
    }
    onTableDoubleClicked: (schema, name) => {
        if (!AppSettings.schemaInsertOnDoubleClick)
            return
        const change = SchemaPanel.tableInsertion(root.tabs.currentSql, schema, name, schemaCount,
                                                  AppSettings.sqlKeywordCase)
        if (change.setSql !== undefined)
            root.tabs.editor.replaceSql(change.setSql)
        else
            root.tabs.editor.insertAtCursor(change.insert)
    }
    onColumnDoubleClicked: (schema, table, column) => {
        if (AppSettings.schemaInsertOnDoubleClick)
            root.tabs.editor.insertAtCursor(column)
    }
    onTableQuickBrowseRequested: (schema, name) => root.browseRequested(
        SchemaPanel.browseStatement(schema, name, schemaCount, SchemaPanel.driverOf(root.connection),
                                    AppSettings.sqlKeywordCase),
        _qualify(schema, name))
    onTableStatsRequested: (schema, name) => root.windows.tableStatsPopup.openFor(root.tabs.activeConnection, name, schema)
    onTableDdlRequested: (schema, name) => root.windows.tableDdlPopup.openFor(root.tabs.activeConnection, name, schema)
    onTableCopyNameRequested: (schema, name) => root.copyRequested(_qualify(schema, name))
    onSchemaCopyNameRequested: (schema) => root.copyRequested(schema)
    onSchemaGraphRequested: (schema) => root.windows.schemaGraphWindow.openFor(root.tabs.activeConnection, schema)
}
