pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The spinner a loading Button shows in its icon's place, made the first
// time the button loads. Kept apart from the icon: a stopped animator writes
// its last angle back to the rotated item, which must not be the icon.
Icon {
    id: spinner

    required property Button button

    // The endless turn runs only while this is on screen: a hidden one would
    // have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    objectName: "_spinner"
    x: button._rowX
    y: (button.height - height) / 2
    visible: button.loading
    name: Icons.spinner
    weight: button.iconWeight
    size: button._iconSize
    color: button._fg

    RotationAnimator on rotation {
        objectName: "_spin"
        from: 0
        to: 360
        duration: 800
        loops: Animation.Infinite
        running: spinner.visible && spinner._shown
    }
}
