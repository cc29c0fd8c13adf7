import QtQuick
import Kavrin

// Every host text of the secondary controls and the status widgets fed from
// one hostile string; panels and dials open. Texts that wrap by design take
// the string only when it has no line break. Each instance is tagged with
// its component's name.
Flow {
    id: root
    property string h: ""
    readonly property string wrapped: h.indexOf("\n") >= 0 ? "m" : h
    width: 1600
    spacing: 4

    NotificationCenter {
        objectName: "NotificationCenter"
        width: 320
        height: 300
        open: true
        notifications: [{ id: 1, title: root.h, body: root.h, time: root.h, type: root.h }]
    }
    AlertStack {
        objectName: "AlertStack"
        stackAlerts: [{ type: root.h, title: root.h, message: root.wrapped, dismissible: true }]
    }
    OnboardingChecklist { objectName: "OnboardingChecklist"; title: root.h; tasks: [{ label: root.h }] }
    Item {
        width: 320
        height: 420
        FeedbackWidget { objectName: "FeedbackWidget"; y: 370; isOpen: true; buttonLabel: root.h; placeholder: root.h }
    }
    SystemStatus { objectName: "SystemStatus"; services: [{ name: root.h, status: root.h }] }
    PulseIndicator { objectName: "PulseIndicator"; status: root.h; showLabel: true }
    StatusMessage { objectName: "StatusMessage"; body: root.h; icon: root.h; time: root.h }
    SyncStatus { objectName: "SyncStatus"; syncState: root.h }
    SyncStatus { objectName: "SyncStatus"; syncState: "error"; errorMessage: root.h }
    CopyButton { objectName: "CopyButton"; label: root.h; text: root.h }
    Item {
        width: 400
        height: 300
        FloatingActionButton {
            objectName: "FloatingActionButton"
            label: root.h
            expanded: true
            actions: [{ label: root.h, icon: Icons.copy }]
        }
    }
    Slider { objectName: "Slider"; label: root.h; helper: root.h }
    Slider { objectName: "Slider"; errorText: root.h }
    AnimatedCounter { objectName: "AnimatedCounter"; prefix: root.h; duration: 0 }
    Avatar { objectName: "Avatar"; name: root.h }
}
