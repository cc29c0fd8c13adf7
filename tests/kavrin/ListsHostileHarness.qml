import QtQuick
import Kavrin

// Every host text of the lists, trees and timelines fed from one hostile
// string. Each instance is tagged with its component's name.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    DataList { objectName: "DataList"; width: 1000; model: [{ label: root.h, value: root.h, badge: true }] }
    Timeline { objectName: "Timeline"; model: [{ title: root.h, time: root.h, description: root.h, icon: root.h }] }
    DataTimeline {
        objectName: "DataTimeline"
        timelineEvents: [{ label: root.h, date: root.h, description: root.h, color: root.h }]
    }
    Tree { objectName: "Tree"; height: implicitHeight; model: [{ label: root.h, icon: root.h }] }
    FileTree { objectName: "FileTree"; treeFiles: [{ name: root.h, isDir: true }, { name: root.h }] }
    Sortable { objectName: "Sortable"; items: [root.h, { label: root.h, description: root.h, icon: root.h }] }
    DragDropList { objectName: "DragDropList"; listItems: [root.h, { label: root.h }] }
    SwipeToDelete { objectName: "SwipeToDelete"; actionLabel: root.h; actionIcon: root.h; swipeOffset: 80 }
    SearchResultItem {
        objectName: "SearchResultItem"
        icon: root.h; title: root.h; excerpt: root.h; url: root.h; meta: root.h; badge: root.h
    }
    KPICard { objectName: "KPICard"; label: root.h; value: root.h; trend: root.h; subtitle: root.h }
}
