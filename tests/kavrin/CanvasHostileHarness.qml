import QtQuick
import Kavrin

// Every host text of the docking, resizing and canvas components fed from
// one hostile string; the tab dock's overflow list open, the tool bar open.
// Each instance is tagged with its component's name. The frame, the zoom
// view, the selection overlay, the minimap and the ruler draw no host text
// of their own; they stand here with the string wherever they take one.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    WindowFrame { objectName: "WindowFrame"; width: 300; height: 140; title: root.h }
    Item {
        width: 420
        height: 200
        TabDock {
            objectName: "TabDock"
            maxVisible: 1
            showOverflow: true
            tabItems: [{ label: root.h, closable: true }, { label: root.h }]
        }
    }
    Dock { objectName: "Dock"; apps: [{ label: root.h, icon: root.h }] }
    Item {
        width: 300
        height: 120
        Rectangle { id: anchorItem; x: 100; y: 80; width: 60; height: 20 }
        FloatingToolbar {
            objectName: "FloatingToolbar"
            open: true
            target: anchorItem
            actions: [{ icon: root.h, label: root.h }]
        }
    }
    FloatingIsland { objectName: "FloatingIsland"; islandIcon: root.h; islandTitle: root.h; islandSubtitle: root.h }
    FloatingIsland { objectName: "FloatingIsland"; islandExpanded: true; islandIcon: root.h; islandTitle: root.h; islandSubtitle: root.h }
    Resizable { objectName: "Resizable"; width: 100; height: 60 }
    ZoomPan { objectName: "ZoomPan"; width: 160; height: 100 }
    SelectionRect { objectName: "SelectionRect"; width: 100; height: 60 }
    MiniMap { objectName: "MiniMap" }
    RulerBar { objectName: "RulerBar"; unit: root.h }
}
