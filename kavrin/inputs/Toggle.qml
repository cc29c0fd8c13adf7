pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kavrin
import "focusrings.js" as FocusRings

// The library's on/off switch: a 40 by 22 track with a round thumb that
// follows the base control's position, from 3 px (off) to 21 px (on), and an
// optional label to the right of the track.
T.Switch {
    id: root
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    readonly property real _trackW: 40
    readonly property real _trackH: 22
    readonly property real _thumbSz: 16
    readonly property real _pad: (_trackH - _thumbSz) / 2

    // The padding of Qt's own switch, which this was first laid out with.
    padding: 6
    spacing: Theme.sp2
    focusPolicy: Qt.TabFocus
    implicitWidth: contentItem.implicitWidth + indicator.implicitWidth + spacing
    implicitHeight: Math.max(indicator.implicitHeight, contentItem.implicitHeight)

    indicator: Rectangle {
        id: _track
        objectName: "_track"
        x: 0
        y: 0
        implicitWidth: root._trackW
        implicitHeight: root._trackH
        radius: root._trackH / 2
        color: !root.enabled ? Theme.panel
            : root.checked ? Theme.primary
            : _trackHover.hovered ? Theme.borderStrong
            : Theme.border
        Behavior on color { ColorAnimation { duration: Theme.durationNormal } }

        HoverHandler {
            id: _trackHover
            objectName: "_trackHover"
            enabled: root.enabled
        }

        Rectangle {
            id: _thumb
            objectName: "_thumb"
            // position, not the mirrored visual position: on is at the right
            // in every layout direction.
            x: root._pad + root.position * (_track.width - width - 2 * root._pad)
            y: root._pad
            width: root._thumbSz
            height: root._thumbSz
            radius: root._thumbSz / 2
            color: root.enabled ? "#FFFFFF" : Theme.textDisabled
            // A faint dark edge: black at 24/255 over the thumb's own fill.
            border.width: 1
            border.color: Qt.tint(color, "#18000000")
        }
    }

    // The keyboard's ring, made the first time the keys bring the focus
    // here (see focusrings.js).
    property Item _focusRing: null
    readonly property bool _keyFocused: activeFocus && InputModality.keyboard
    on_KeyFocusedChanged: {
        if (_keyFocused && !_focusRing)
            _focusRing = FocusRings.make(indicator, { target: root, shapeRadius: Qt.binding(() => root.indicator.radius), opacity: 0.5 })
    }

    contentItem: Text {
        objectName: "_label"
        leftPadding: root.indicator.implicitWidth + root.spacing
        visible: root.text !== ""
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
        color: root.enabled ? Theme.textPrimary : Theme.textDisabled
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }
}
