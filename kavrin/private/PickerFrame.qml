pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The frame of a picker field's trigger, shared by the library's picker
// fields: the surface fill (the panel colour when disabled), a 1 px border
// that turns 2 px in the primary colour while the field is open or focused,
// red on an error and, where the field asks for it, stronger under the
// pointer. The field lays its own content inside.
Rectangle {
    id: root

    // Open or focused: the 2 px primary border.
    property bool active: false
    property bool error: false
    property bool disabled: false
    // Whether an error thickens the border as opening does.
    property bool errorThickens: true
    // Whether the border grows stronger under the pointer.
    property bool hoverable: false
    property int fadeDuration: Theme.durationFast
    readonly property bool hovered: _hover.hovered
    // The name tests and hosts find the hover by.
    property alias hoverName: _hover.objectName

    radius: Theme.radiusMd
    color: disabled ? Theme.panel : Theme.surface
    border.width: active || (error && errorThickens) ? 2 : 1
    border.color: error ? Theme.error
        : active ? Theme.primary
        : hoverable && _hover.hovered ? Theme.borderStrong : Theme.border
    Behavior on border.color {
        enabled: root.fadeDuration > 0
        ColorAnimation { duration: root.fadeDuration }
    }

    HoverHandler {
        id: _hover
        enabled: root.hoverable && !root.disabled
    }
}
