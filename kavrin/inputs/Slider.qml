pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "NumberFormat.js" as NumberFormat

// A labelled horizontal slider: a caption with an optional value text over a
// themed track and handle, and a helper or error line below. Range and
// dragging are the Basic slider's own, key steps follow the range; the
// user's moves are relayed as `moved`, a host's writes emit nothing.
Item {
    id: root

    property alias value: _slider.value
    property alias from: _slider.from
    property alias to: _slider.to
    property alias stepSize: _slider.stepSize
    property alias live: _slider.live
    property string label: ""
    property bool showValue: false
    property int decimals: 0
    property string helper: ""
    property string errorText: ""
    property bool disabled: false
    readonly property bool hasError: errorText !== ""

    signal moved()

    implicitWidth: 200
    implicitHeight: _column.implicitHeight

    Column {
        id: _column
        objectName: "_column"
        width: root.width
        spacing: Theme.sp2

        // Placed by hand: the caption takes the free width and pushes the
        // value to the right end, or the value stands alone at the left.
        Item {
            objectName: "_captionRow"
            visible: root.label !== "" || root.showValue
            width: parent.width
            implicitHeight: Math.max(_caption.visible ? _caption.implicitHeight : 0,
                                     _valueText.visible ? _valueText.implicitHeight : 0)

            Text {
                id: _caption
                objectName: "_caption"
                visible: root.label !== ""
                width: parent.width - (_valueText.visible ? _valueText.implicitWidth + 5 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root.disabled ? Theme.textDisabled : Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }

            Text {
                id: _valueText
                objectName: "_valueText"
                visible: root.showValue
                x: _caption.visible ? parent.width - implicitWidth : 0
                anchors.verticalCenter: parent.verticalCenter
                text: NumberFormat.fixed(root.value, root.decimals)
                color: root.disabled ? Theme.textDisabled : Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }
        }

        QQC.Slider {
            id: _slider
            objectName: "_slider"
            width: parent.width
            from: 0
            to: 1
            value: 0.5
            enabled: !root.disabled
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Slider
            Accessible.name: root.label
            // The value first: the text the caption shows, or without one
            // where the handle stands in the range; then the note below.
            Accessible.description: {
                const told = root.showValue ? NumberFormat.fixed(root.value, root.decimals) : NumberFormat.percent(position)
                const note = root.hasError ? root.errorText : root.helper
                return note !== "" ? told + ", " + note : told
            }
            onMoved: root.moved()

            // The keys step by the slider's own step, or by a hundredth of the
            // range without one (the base type steps by 0.1 of the value
            // whatever the range); Page keys by a tenth, Home and End to the
            // ends.
            readonly property real _keyStep: stepSize > 0 ? stepSize : Math.abs(to - from) / 100
            Keys.onPressed: event => {
                const down = to >= from ? 1 : -1
                const forward = mirrored ? -1 : 1
                let target
                switch (event.key) {
                case Qt.Key_Right: target = value + forward * down * _keyStep; break
                case Qt.Key_Left: target = value - forward * down * _keyStep; break
                case Qt.Key_Up: target = value + down * _keyStep; break
                case Qt.Key_Down: target = value - down * _keyStep; break
                case Qt.Key_PageUp: target = value + down * Math.max(_keyStep, Math.abs(to - from) / 10); break
                case Qt.Key_PageDown: target = value - down * Math.max(_keyStep, Math.abs(to - from) / 10); break
                case Qt.Key_Home: target = from; break
                case Qt.Key_End: target = to; break
                default: return
                }
                event.accepted = true
                const lo = Math.min(from, to), hi = Math.max(from, to)
                target = Math.min(hi, Math.max(lo, target))
                if (stepSize > 0 && target !== lo && target !== hi)
                    target = from + Math.round((target - from) / stepSize) * stepSize
                if (target !== value) {
                    value = target
                    root.moved()
                }
            }

            background: Rectangle {
                id: _track
                objectName: "_track"
                x: _slider.leftPadding
                y: _slider.topPadding + (_slider.availableHeight - height) / 2
                width: _slider.availableWidth
                height: 4
                radius: 2
                color: _slider.enabled ? Theme.border : Theme.panel

                Rectangle {
                    objectName: "_fill"
                    width: _slider.visualPosition * parent.width
                    height: parent.height
                    radius: 2
                    color: !_slider.enabled ? Theme.borderStrong : root.hasError ? Theme.error : Theme.primary
                    Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                }
            }

            handle: Rectangle {
                id: _handle
                objectName: "_handle"
                x: _slider.leftPadding + _slider.visualPosition * (_slider.availableWidth - width)
                y: _slider.topPadding + (_slider.availableHeight - height) / 2
                // Implicit, so that the control's height holds the disc.
                implicitWidth: 18
                implicitHeight: 18
                radius: 9
                color: _slider.enabled ? Theme.surface : Theme.panel
                border.width: _slider.pressed ? 3 : 2
                border.color: root.hasError ? Theme.error
                    : _slider.pressed ? Theme.primaryActive
                    : _discHover.hovered ? Theme.primaryHover
                    : Theme.primary
                Behavior on border.color { ColorAnimation { duration: Theme.durationFast } }
                Behavior on border.width { NumberAnimation { duration: Theme.durationFast } }

                // Hover on the disc alone, not on the track.
                HoverHandler {
                    id: _discHover
                    objectName: "_discHover"
                }

                FocusRing {
                    objectName: "_focusRing"
                    target: _slider
                    shapeRadius: width / 2 - gap
                    opacity: 0.5
                }
            }
        }

        FieldNote {
            objectName: "_helper"
            visible: root.errorText !== "" || root.helper !== ""
            width: parent.width
            error: root.errorText !== ""
            text: error ? root.errorText : root.helper
            helperColor: Theme.textSecondary
        }
    }
}
