pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// The panel a picker field opens under itself, shared by the library's
// picker fields: not modal, closed by Escape or a press outside, on the
// surface with a 1 px border, fading in and out. Lists come at once; a
// calendar or colour panel eases in more slowly through `fadeIn`. The field
// places, sizes and fills it.
QQC.Popup {
    id: root

    property int fadeIn: Theme.durationFast
    property int fadeInEasing: Easing.Linear

    modal: false
    closePolicy: QQC.Popup.CloseOnEscape | QQC.Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.fadeIn; easing.type: root.fadeInEasing }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.durationFast }
    }

    background: Rectangle {
        color: Theme.surface
        radius: Theme.radiusMd
        border.width: 1
        border.color: Theme.border
    }
}
