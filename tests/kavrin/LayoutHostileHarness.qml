import QtQuick
import Kavrin

// Every host text of the page layouts, drawers and grids fed from one
// hostile string, each instance tagged with its component's name. The
// infinite list, the grids and the sticky header draw no text of their own;
// they are here so that anything they would draw is checked too.
Item {
    id: root
    property string h: ""
    width: 1600
    height: 1400

    Item {
        width: 800
        height: 600
        Drawer {
            objectName: "Drawer"
            title: root.h
            Component.onCompleted: open()
        }
    }
    Item {
        x: 800
        width: 800
        height: 600
        SidePanel {
            objectName: "SidePanel"
            panelOpen: true
            panelTitle: root.h
        }
    }
    PageLayout {
        objectName: "PageLayout"
        y: 600
        width: 500
        height: 200
        title: root.h
    }
    VirtualList {
        objectName: "VirtualList"
        x: 500
        y: 600
        width: 400
        height: 200
        emptyIcon: root.h
        emptyTitle: root.h
        // The body keeps its lines: only the markup case applies to it.
        emptyBody: root.h.indexOf("\n") < 0 ? root.h : ""
    }
    Flickable {
        id: flick
        x: 900
        y: 600
        width: 300
        height: 200
        contentHeight: 1000
        contentY: 10
        Column {
            width: 300
            StickySection {
                objectName: "StickySection"
                flickable: flick
                label: root.h
            }
        }
    }
    PreferencesLayout {
        objectName: "PreferencesLayout"
        x: 1200
        y: 600
        width: 400
        height: 200
        prefSections: [{ id: root.h, label: root.h, icon: root.h }]
    }
    GridStack {
        objectName: "GridStack"
        y: 800
        width: 400
        gridItems: [{ label: root.h, value: root.h, color: root.h }]
    }
    InfiniteScroll {
        objectName: "InfiniteScroll"
        x: 400
        y: 800
        width: 200
        height: 100
        loading: true
        model: 1
        delegate: Item { width: 10; height: 10 }
    }
    MasonryGrid {
        objectName: "MasonryGrid"
        x: 600
        y: 800
        width: 200
        model: 1
        delegate: Item { width: 10; height: 10 }
    }
    DashboardGrid {
        objectName: "DashboardGrid"
        x: 800
        y: 800
        width: 200
        Item {}
    }
    StickyHeader {
        objectName: "StickyHeader"
        x: 1000
        y: 800
        width: 200
        scrollTarget: flick
    }
}
