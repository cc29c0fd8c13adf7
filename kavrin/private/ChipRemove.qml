pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// The "×" at the end of a removable Chip, made the first time the chip is
// removable: a circle that lights under the pointer and reports a click as
// the chip's removed().
Item {
    id: remove

    required property Chip chip

    objectName: "_remove"
    x: parent.width - width
    y: (parent.height - height) / 2
    visible: chip.removable
    width: 14
    height: 14

    Rectangle {
        objectName: "_removeCircle"
        anchors.fill: parent
        radius: 7
        color: _removeHover.containsMouse ? Qt.rgba(remove.chip._fg.r, remove.chip._fg.g, remove.chip._fg.b, 0.15) : "transparent"
    }

    Text {
        anchors.centerIn: parent
        text: "\u00d7"
        color: remove.chip._fg
        font.pixelSize: 12
        font.weight: Theme.weightRegular
    }

    MouseArea {
        id: _removeHover
        objectName: "_removeHover"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: remove.chip.removed()
    }
}
