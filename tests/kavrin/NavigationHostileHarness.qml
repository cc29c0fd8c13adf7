import QtQuick
import Kavrin

// Every host text of the navigation and window-chrome components fed from one
// hostile string, each instance tagged with its component's name; menus and
// panels are opened once the harness is in its window.
Item {
    id: root
    property string h: ""
    width: 1600
    height: 1400

    readonly property bool _inWindow: Window.window !== null
    on_InWindowChanged: {
        if (!_inWindow)
            return
        commandBar.show()
        commandBar.query = ""
        menuBar.activeMenu = 0
    }

    Column {
        spacing: 10
        Breadcrumb {
            objectName: "Breadcrumb"
            model: [root.h, { label: root.h }]
            separator: root.h
        }
        Stepper {
            objectName: "Stepper"
            width: 600
            steps: [root.h, { label: root.h, description: root.h }]
        }
        BreadcrumbEditor {
            objectName: "BreadcrumbEditor"
            separator: "|"
            crumbPath: root.h + "|" + root.h
        }
        TitleBar {
            objectName: "TitleBar"
            width: 1200
            windowTitle: root.h
        }
        ToolBar {
            objectName: "ToolBar"
            showLabels: true
            toolActions: [{ icon: root.h, label: root.h }]
        }
        Ribbon {
            objectName: "Ribbon"
            ribbonTabs: [{ label: root.h, groups: [{ label: root.h, actions: [{ icon: root.h, label: root.h }] }] }]
        }
        MegaMenu {
            objectName: "MegaMenu"
            open: true
            sections: [{ heading: root.h, items: [{ icon: root.h, label: root.h, desc: root.h }] }]
        }
        AppSwitcher {
            objectName: "AppSwitcher"
            open: true
            apps: [{ label: root.h, icon: root.h }]
        }
    }
    Row {
        x: 900
        spacing: 10
        NavigationRail {
            objectName: "NavigationRail"
            navItems: [{ icon: root.h, label: root.h, badge: 5 }]
        }
        TableOfContents {
            objectName: "TableOfContents"
            tocItems: [{ id: "a", level: 1, title: root.h }, { id: "b", level: 2, title: root.h }]
        }
    }
    Item {
        y: 900
        width: 800
        height: 400
        MenuBar {
            id: menuBar
            objectName: "MenuBar"
            menus: [{ label: root.h, items: [{ label: root.h, shortcut: root.h }] }]
        }
    }
    CommandBar {
        id: commandBar
        objectName: "CommandBar"
        commands: [{ label: root.h, icon: root.h, shortcut: root.h }]
    }
}
