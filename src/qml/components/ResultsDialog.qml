pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A dialog of the results table, covering the table rather than the window.
// Its body frame stays within the table's height: the frame never exceeds
// its own ceiling, never shrinks below 80 px, and leaves the header and the
// footer buttons on screen in a short results area.
Dialog {
    id: root

    required property Item table
    // The tallest the body frame may grow when there is room for it.
    property real frameCeiling: 460
    readonly property real frameMax: Math.max(80, Math.min(frameCeiling, height - _chrome - 2 * Theme.sp4))

    // What the box holds besides the frame: the header (title, subtitle,
    // close button), the body's margins and the footer with its buttons.
    readonly property real _chrome: 2 * Theme.sp5 + Math.max(28, _titleMetrics.height
                                       + (subtitle !== "" ? Theme.sp1 + _subMetrics.height : 0))
                                    + 1 + 2 * Theme.sp6 + 1 + 2 * Theme.sp4 + 32

    FontMetrics {
        id: _titleMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textLg
        font.weight: Theme.weightSemibold
    }
    FontMetrics {
        id: _subMetrics
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }
}
