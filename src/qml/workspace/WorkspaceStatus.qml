pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../common/drivers.js" as Drivers
import "statusbar.js" as Sb

// The workspace's status bar: where the next statement lands (connection,
// database and schema), the active tab's last run and the profile. The
// database context is asked for on the few events that can move it (another
// connection, a changed connection list, a run that may have moved it), never
// from a binding.
StatusBar {
    id: root
    objectName: "workspaceStatusBar"

    // The active tab's connection by name, whether the workspace may use
    // it, its record and its safety profile (null for none).
    property string connection: ""
    property bool usable: false
    property var entry: null
    property var profile: null
    // The active tab's last run: {running, success, cancelled, rowCount,
    // rowsAffected, elapsedMs, truncated}.
    property var run: ({})
    // The grid whose column figures the centre shows.
    property Item grid: null

    property var dbContext: ({ database: "", schema: "" })
    readonly property var _look: ({ icons: Icons, theme: Theme })
    readonly property var sbLeft: Sb.left(connection, usable, entry, dbContext,
                                          entry && entry.driver ? Drivers.label(String(entry.driver)) : "", _look)
    readonly property var sbCenter: Sb.center({ running: run.running, success: run.success, cancelled: run.cancelled === true,
                                                rowCount: run.rowCount,
                                                rowsAffected: run.rowsAffected, elapsedMs: run.elapsedMs,
                                                truncated: run.truncated, duration: QueryExecutor.formatDuration(run.elapsedMs),
                                                stats: statsText(grid ? grid.columnStats : null) }, _look)
    readonly property var sbRight: Sb.right(profile, _look)

    leftItems: sbLeft
    centerItems: sbCenter
    rightItems: sbRight

    function fmtNum(x) { return Sb.fmtNum(x, Qt.locale()) }
    function statsText(s) { return Sb.statsText(s, Qt.locale()) }
    function refreshDbContext() {
        dbContext = connection !== "" ? DatabaseInspector.currentContext(connection) : ({ database: "", schema: "" })
    }
    // The last item on the right asks for the shortcuts panel.
    signal shortcutsRequested()
    function itemClickedAt(section, index) {
        if (section === "right" && index === sbRight.length - 1)
            shortcutsRequested()
    }
    onItemClicked: (section, index) => itemClickedAt(section, index)

    onConnectionChanged: refreshDbContext()
    Connections {
        target: ConnectionManager
        function onConnectionsChanged() { Qt.callLater(root.refreshDbContext) }
    }
}
