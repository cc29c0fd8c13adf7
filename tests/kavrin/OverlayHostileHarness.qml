import QtQuick
import Kavrin

// Every host text of the sheets, tours and secondary overlays fed from one
// hostile string, each instance tagged with its component's name and opened
// once the harness is in its window (pop-ups need one to open).
Item {
    id: root
    property string h: ""
    width: 1600
    height: 1400

    readonly property bool _inWindow: Window.window !== null
    on_InWindowChanged: {
        if (!_inWindow)
            return
        tour.start()
        bottom.open()
        help._open()
        progress.open = true
    }

    Item {
        width: 800
        height: 600
        CommandMenu {
            objectName: "CommandMenu"
            isOpen: true
            placeholder: root.h
            sections: [{ heading: root.h, items: [{ label: root.h, icon: root.h, shortcut: root.h }] }]
        }
    }
    Item {
        x: 800
        width: 800
        height: 600
        Tour {
            id: tour
            objectName: "Tour"
            steps: [{ title: root.h, body: root.h }]
        }
    }
    Item {
        y: 600
        width: 800
        height: 400
        BottomSheet {
            id: bottom
            objectName: "BottomSheet"
            title: root.h
        }
    }
    // The sheet hangs its panel into the item that holds it, so the holder
    // carries the tag.
    Item {
        objectName: "Sheet"
        x: 800
        y: 600
        width: 800
        height: 400
        Sheet {
            isOpen: true
            title: root.h
        }
    }
    OverflowMenu {
        objectName: "OverflowMenu"
        x: 400
        y: 1000
        maxVisible: 1
        showPopup: true
        menuItems: [{ label: root.h, icon: root.h }, { label: root.h, icon: root.h }]
    }
    ProgressDialog {
        id: progress
        objectName: "ProgressDialog"
        title: root.h
        message: root.h
    }
    LoadingOverlay {
        objectName: "LoadingOverlay"
        x: 0
        y: 1000
        width: 300
        height: 200
        visible: true
        message: root.h
    }
    SplashScreen {
        objectName: "SplashScreen"
        x: 800
        y: 1000
        width: 400
        height: 400
        title: root.h
        subtitle: root.h
        version: root.h
    }
    SplashScreen {
        objectName: "SplashScreen"
        x: 1200
        y: 1000
        width: 400
        height: 400
        logo: root.h
    }
    ContextualHelp {
        id: help
        objectName: "ContextualHelp"
        x: 600
        y: 1200
        title: root.h
        body: root.h
    }
    PermissionGate {
        objectName: "PermissionGate"
        x: 300
        y: 1200
        lockMessage: root.h
        lockIcon: root.h
        lockCta: root.h
    }
}
