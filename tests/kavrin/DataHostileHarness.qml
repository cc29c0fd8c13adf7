import QtQuick
import Kavrin

// Every host text of the JSON, inspector and spreadsheet views and of the
// file, plug-in and shortcut managers fed from one hostile string. Each
// instance is tagged with its component's name.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    JsonViewer { objectName: "JsonViewer"; width: 300; value: ({ "k": root.h, [root.h]: [root.h] }) }
    JsonEditor { objectName: "JsonEditor"; jsonText: root.h }
    EditableTable {
        objectName: "EditableTable"; width: 300; height: 120
        columns: [{ key: "k", label: root.h }]; rows: [{ k: root.h }]
    }
    VirtualTable {
        objectName: "VirtualTable"; width: 300; height: 120; rowCount: 1
        tableColumns: [{ id: "a", label: root.h }]; getCellData: (r, c) => root.h
    }
    SpreadsheetGrid { objectName: "SpreadsheetGrid"; rowCount: 2; colCount: 2; cellValues: ({ "0,0": root.h }) }
    ObjectInspector { objectName: "ObjectInspector"; rootLabel: root.h; inspectData: root.h }
    InspectorPanel {
        objectName: "InspectorPanel"
        element: ({ tag: root.h, id: root.h, properties: [{ name: root.h, value: root.h, category: root.h }] })
    }
    FileUpload { objectName: "FileUpload"; label: root.h; helper: root.h; accept: [root.h]; files: ["file:///tmp/" + root.h] }
    FileManager { objectName: "FileManager"; width: 500; height: 200; fileEntries: [{ name: root.h, modified: root.h, icon: root.h }] }
    PluginManager {
        objectName: "PluginManager"; width: 400; height: 200
        plugins: [{ id: "p", name: root.h, description: root.h, author: root.h, version: root.h }]
    }
    ShortcutManager {
        objectName: "ShortcutManager"; height: 200
        shortcutCategories: [{ category: root.h, shortcuts: [{ id: "s", label: root.h, binding: root.h }] }]
    }
    DebugPanel { objectName: "DebugPanel"; open: true; appVersion: root.h; logLines: [root.h] }
}
