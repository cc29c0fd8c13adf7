pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The top bar's database buttons: the database window for the active tab's
// connection, the schema comparison and the schema snapshots. The screen
// holds the windows; these only open them.
RowLayout {
    id: root

    required property Item screen

    readonly property int _connectedCount: {
        const list = ConnectionManager.connections
        let n = 0
        for (let i = 0; i < list.length; ++i) {
            if (list[i] && list[i].connected === true)
                ++n
        }
        return n
    }
    readonly property bool _activeConnected: screen._activeTabUsable === true && !!screen._activeConn
                                             && screen._activeConn.connected === true

    spacing: Theme.sp2

    Button {
        id: _dbInfo
        objectName: "dbInfoButton"
        iconName: Icons.info
        iconOnly: true
        variant: Button.Variant.Ghost
        size: Button.Size.Sm
        enabled: root._activeConnected
        onClicked: root.screen._dbWindow.openFor(root.screen.activeConnection)
        Tooltip { target: _dbInfo; text: "Database info & health" }
    }
    Button {
        id: _compare
        objectName: "compareSchemasButton"
        iconName: Icons.gitDiff
        iconOnly: true
        variant: Button.Variant.Ghost
        size: Button.Size.Sm
        enabled: root._connectedCount >= 2
        onClicked: root.screen._schemaDiffWindow.openWith(root.screen.activeConnection)
        Tooltip { target: _compare; text: "Compare schemas" }
    }
    Button {
        id: _snapshots
        objectName: "schemaSnapshotsButton"
        iconName: Icons.camera
        iconOnly: true
        variant: Button.Variant.Ghost
        size: Button.Size.Sm
        enabled: root._connectedCount >= 1
        onClicked: root.screen._schemaSnapshotsWindow.openWith(root.screen.activeConnection)
        Tooltip { target: _snapshots; text: "Schema snapshots" }
    }
}
