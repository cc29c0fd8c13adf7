pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The one-pixel line along the bottom of a bar that parts it from what lies
// below; it fills its parent's width.
Rectangle {
    anchors.bottom: parent.bottom
    width: parent.width
    height: 1
    color: Theme.border
}
