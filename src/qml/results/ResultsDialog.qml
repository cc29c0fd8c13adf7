pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A dialog of the results table over the whole window: at least two thirds
// of the window wide, its body frame as tall as two thirds of the window
// allows (never below its own ceiling where there is room, never below
// 80 px), with the header and the footer buttons always on screen.
Dialog {
    id: root

    required property ResultsTable table
    // The tallest the body frame may grow when there is room for it; the
    // window's two thirds where that is more.
    property real frameCeiling: 460
    readonly property real _frameRoom: Math.max(frameCeiling, Math.round(height * 2 / 3) - _chrome)
    readonly property real frameMax: Math.max(80, Math.min(_frameRoom, height - _chrome - 2 * Theme.sp4))
    // The box's width: the dialog's own where the window is small, else two
    // thirds of the window.
    property int baseWidth: 620
    preferredWidth: Math.max(baseWidth, Math.round(width * 2 / 3))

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
