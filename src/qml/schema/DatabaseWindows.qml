pragma ComponentBehavior: Bound
import QtQuick
import Vorla

// The workspace screen's database windows and table pop-ups: one of each for
// the screen's life, each made the first time its opener is called and kept
// from then on. An opener forwards `openFor`/`openWith` to its window and
// shows it through `instance` (null until the first opening).
QtObject {
    id: root

    required property Item screen

    component Opener: QtObject {
        id: _opener
        property url source
        property Item parentItem
        property var properties: ({})
        readonly property QtObject instance: _holder.object
        readonly property OnFirstUse _holder: OnFirstUse {
            parentItem: _opener.parentItem
            source: _opener.source
            properties: _opener.properties
        }
        function get() { return _holder.get() }
        function openFor(a, b, c) {
            const w = _holder.get()
            if (w)
                w.openFor(a, b, c)
        }
        function openWith(a) {
            const w = _holder.get()
            if (w)
                w.openWith(a)
        }
    }

    readonly property Opener dbWindow: Opener {
        parentItem: root.screen
        source: Qt.resolvedUrl("DatabaseWindow.qml")
        properties: ({ objectName: "dbWindow" })
    }
    readonly property Opener schemaDiffWindow: Opener {
        parentItem: root.screen
        source: Qt.resolvedUrl("SchemaDiffWindow.qml")
        properties: ({ objectName: "schemaDiffWindow" })
    }
    readonly property Opener schemaSnapshotsWindow: Opener {
        parentItem: root.screen
        source: Qt.resolvedUrl("SchemaSnapshotsWindow.qml")
        properties: ({ objectName: "schemaSnapshotsWindow" })
    }
    readonly property Opener schemaGraphWindow: Opener {
        parentItem: root.screen
        source: Qt.resolvedUrl("SchemaGraphWindow.qml")
        properties: ({ objectName: "schemaGraphWindow" })
    }
    // The pop-ups cover the whole screen, above its panels.
    readonly property Opener tableStatsPopup: Opener {
        parentItem: root.screen
        source: Qt.resolvedUrl("TableStatsPopup.qml")
        properties: ({ objectName: "tableStatsPopup", z: 1000 })
    }
    readonly property Opener tableDdlPopup: Opener {
        parentItem: root.screen
        source: Qt.resolvedUrl("TableDdlPopup.qml")
        properties: ({ objectName: "tableDdlPopup", z: 1000 })
    }
}
