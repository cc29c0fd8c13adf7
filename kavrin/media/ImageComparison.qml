pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat
import "sliderkeys.js" as SliderKeys

// Two pictures of one scene on top of each other, split by a divider that
// the user drags sideways: "before" left of it, "after" right of it. The
// component writes only `splitPos`, on a drag; hosts follow its change.
Rectangle {
    id: root

    property string beforeSrc: ""
    property string afterSrc: ""
    property real splitPos: 0.5
    property string beforeLabel: "Before"
    property string afterLabel: "After"

    implicitWidth: 480
    implicitHeight: 280
    color: "#111"
    radius: Theme.radiusMd
    clip: true

    // From the keyboard the divider is a slider: Left and Right move it by
    // 5 % (1 % with Shift), Page Up and Page Down by 25 %, Home and End to
    // its ends, within the same bounds as a drag.
    function _key(event) {
        const step = (event.modifiers & Qt.ShiftModifier) ? 0.01 : 0.05
        const v = SliderKeys.stepped(event, splitPos, step, 0.25, 0.02, 0.98)
        if (v !== null)
            splitPos = v
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Slider
    Accessible.name: beforeLabel + " and " + afterLabel
    Accessible.description: NumberFormat.percent(splitPos) + " " + beforeLabel
    Accessible.focusable: true

    Image {
        objectName: "_afterImage"
        anchors.fill: parent
        source: root.afterSrc
        fillMode: Image.PreserveAspectCrop
    }

    Item {
        objectName: "_beforeClip"
        width: root.width * root.splitPos
        height: root.height
        clip: true
        Image {
            objectName: "_beforeImage"
            width: root.width
            height: root.height
            source: root.beforeSrc
            fillMode: Image.PreserveAspectCrop
        }
    }

    Rectangle {
        id: _divider
        objectName: "_divider"
        x: root.width * root.splitPos - 1
        width: 2
        height: root.height
        color: "white"
        opacity: 0.85
        Rectangle {
            objectName: "_knob"
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 16
            color: "white"
            // On the knob, where the eye is: the picture's edge is clipped.
            FocusRing {
                objectName: "_focusRing"
                target: root
                shapeRadius: 16
            }
            Row {
                anchors.centerIn: parent
                spacing: 3
                Icon { name: Icons.caretLeft; size: 10; color: "#333" }
                Icon { name: Icons.caretRight; size: 10; color: "#333" }
            }
        }
    }

    Rectangle {
        objectName: "_beforePill"
        x: 10
        y: 10
        height: 22
        radius: 11
        width: _beforeLbl.implicitWidth + 12
        color: Qt.rgba(0, 0, 0, 0.5)
        Text {
            id: _beforeLbl
            objectName: "_beforeLbl"
            anchors.centerIn: parent
            text: root.beforeLabel
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "white"
            font.pixelSize: Theme.textXs
            font.weight: Font.Medium
            font.family: Theme.fontFamily
        }
    }
    Rectangle {
        objectName: "_afterPill"
        x: root.width - 10 - width
        y: 10
        height: 22
        radius: 11
        width: _afterLbl.implicitWidth + 12
        color: Qt.rgba(0, 0, 0, 0.5)
        Text {
            id: _afterLbl
            objectName: "_afterLbl"
            anchors.centerIn: parent
            text: root.afterLabel
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "white"
            font.pixelSize: Theme.textXs
            font.weight: Font.Medium
            font.family: Theme.fontFamily
        }
    }

    MouseArea {
        objectName: "_dragArea"
        anchors.fill: parent
        cursorShape: Qt.SizeHorCursor
        onPositionChanged: mouse => {
            if (root.width > 0)
                root.splitPos = Math.max(0.02, Math.min(0.98, mouse.x / root.width))
        }
    }
}
