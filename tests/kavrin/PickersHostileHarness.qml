import QtQuick
import Kavrin

// Every host text of the date, time, colour, font and theme editors fed
// from one hostile string, lists and pop-ups shown; each instance tagged
// with its component's name.
Flow {
    id: root
    property string h: ""
    width: 1600
    spacing: 4

    DatePicker { objectName: "DatePicker"; label: root.h; helper: root.h; placeholder: root.h }
    DatePicker {
        id: openDate
        objectName: "DatePicker"
        errorText: root.h
        Component.onCompleted: openDate._popup.open()
    }
    TimePicker { objectName: "TimePicker"; label: root.h; helper: root.h }
    TimePicker { objectName: "TimePicker"; errorText: root.h }
    TimezoneSelector {
        id: zone
        objectName: "TimezoneSelector"
        selectedZone: root.h
        // Its list is the second child, shown as a trigger click shows it.
        Component.onCompleted: zone.children[1].visible = true
    }
    Item { width: 300; height: 320 }
    CronEditor { objectName: "CronEditor"; cronExpression: root.h }
    ColorGradientPicker { objectName: "ColorGradientPicker"; stops: [{ pos: 0.5, color: root.h }] }
    FontPicker {
        id: font
        objectName: "FontPicker"
        pickedFamily: root.h
        // Its family list is the second child, shown as a field click shows it.
        Component.onCompleted: font.children[1].visible = true
    }
    Item { width: 480; height: 320 }
    ColorSchemeEditor {
        objectName: "ColorSchemeEditor"
        colorTokens: [{ name: root.h, value: root.h }, { name: "b", value: "#ffffff", description: root.h }]
    }
    ColorTokenPicker { objectName: "ColorTokenPicker"; tokens: [{ name: root.h, color: "#ff0000" }] }
}
