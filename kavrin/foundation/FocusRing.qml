pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The library's keyboard focus ring: a 2 px outline in the primary colour,
// `gap` px outside the item it is laid in (its parent), shown while `target`
// has active focus and the focus came from the keyboard (the last input was a
// key, not a pointer press), so a click never leaves a ring behind.
Rectangle {
    id: root

    // The item whose focus the ring shows; the parent unless told otherwise
    // (a control whose focus sits on an inner item names that item).
    property Item target: parent
    // The corner radius of the shape the ring surrounds.
    property real shapeRadius: 0
    property real gap: 3

    readonly property bool shown: target !== null && target.activeFocus && InputModality.keyboard

    anchors.fill: parent
    anchors.margins: -gap
    radius: shapeRadius + gap
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    z: 1000
}
