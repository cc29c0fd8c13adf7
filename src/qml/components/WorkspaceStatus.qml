pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../drivers.js" as Drivers
import "../statusbar.js" as Sb

// The workspace's status bar: where the next statement lands (connection,
// database and schema), the active tab's last run and the profile. The
// database context is asked for on the few events that can move it (another
// connection, a changed connection list, a run that may have moved it), never
// from a binding.
StatusBar {
    id: root
    objectName: "workspaceStatusBar"

    required property Item screen
    // The grid whose column figures the centre shows.
    property Item grid: null

    property var dbContext: ({ database: "", schema: "" })
    readonly property var _look: ({ icons: Icons, theme: Theme })
    readonly property var sbLeft: {
        const s = root.screen
        return Sb.left(s.activeConnection, s._activeTabUsable, s._activeConn, dbContext,
                       s._activeConn && s._activeConn.driver ? Drivers.label(String(s._activeConn.driver)) : "", _look)
    }
    readonly property var sbCenter: {
        const s = root.screen
        return Sb.center({ running: s._running, success: s._success, rowCount: s._rowCount,
                           rowsAffected: s._rowsAffected, elapsedMs: s._elapsedMs, truncated: s._truncated,
                           duration: QueryExecutor.formatDuration(s._elapsedMs),
                           stats: statsText(grid ? grid.columnStats : null) }, _look)
    }
    readonly property var sbRight: Sb.right(root.screen._profile, _look)

    leftItems: sbLeft
    centerItems: sbCenter
    rightItems: sbRight

    function fmtNum(x) { return Sb.fmtNum(x, Qt.locale()) }
    function statsText(s) { return Sb.statsText(s, Qt.locale()) }
    function refreshDbContext() {
        const conn = root.screen.activeConnection
        dbContext = conn !== "" ? DatabaseInspector.currentContext(conn) : ({ database: "", schema: "" })
    }
    // The last item on the right asks for the shortcuts panel.
    signal shortcutsRequested()
    function itemClickedAt(section, index) {
        if (section === "right" && index === sbRight.length - 1)
            shortcutsRequested()
    }
    onItemClicked: (section, index) => itemClickedAt(section, index)

    Connections {
        target: root.screen
        function onActiveConnectionChanged() { root.refreshDbContext() }
    }
    Connections {
        target: ConnectionManager
        function onConnectionsChanged() { Qt.callLater(root.refreshDbContext) }
    }
}
