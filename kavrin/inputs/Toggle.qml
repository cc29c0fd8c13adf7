pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as T
import Kavrin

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

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 24 / 255)
            }
        }

        FocusRing {
            objectName: "_focusRing"
            target: root
            shapeRadius: _track.radius
            opacity: 0.5
        }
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
