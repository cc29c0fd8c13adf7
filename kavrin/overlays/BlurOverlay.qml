pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Kavrin

// A frosted backdrop: a blurred picture of `source` under a translucent
// tint in the surface colour. The host sizes and places it; it takes no
// input.
Item {
    id: root

    property real radius: 20
    property color tintColor: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.6)
    property var source: null

    // The blur amount, 0 to 1: 64 px of radius is full strength.
    readonly property real _blur: Math.min(1, radius / 64)

    FastBlur {
        id: _effect
        objectName: "_effect"
        anchors.fill: parent
        visible: root.source !== null && root.source !== undefined
        source: root.source
        radius: 64 * Math.max(0, root._blur)
    }

    Rectangle {
        objectName: "_tint"
        anchors.fill: parent
        color: root.tintColor
    }
}
