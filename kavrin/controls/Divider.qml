pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A 1 px separator, horizontal unless `vertical`; a horizontal one may carry
// a caption centred in it, 12 px clear of two equal segments.
Item {
    id: root

    property string label: ""
    property bool vertical: false
    property color color: Theme.border

    readonly property bool _captioned: !vertical && label !== ""
    readonly property real _segment: _captioned
        ? Math.max(0, (width - _caption.implicitWidth - 2 * Theme.sp3) / 2) : width

    implicitWidth: vertical ? 1 : (parent ? parent.width : 200)
    implicitHeight: vertical ? (parent ? parent.height : 40) : (_captioned ? Theme.textSm + Theme.sp2 : 1)

    Rectangle {
        objectName: "_left"
        visible: !root.vertical && width > 0
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: root._segment
        height: 1
        color: root.color
    }

    // Placed at the middle rather than after the left segment, so that a
    // caption wider than the divider still overhangs both ends equally.
    Text {
        id: _caption
        objectName: "_caption"
        visible: root._captioned
        x: (root.width - implicitWidth) / 2
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textXs
    }

    Rectangle {
        objectName: "_right"
        visible: root._captioned && width > 0
        x: (root.width + _caption.implicitWidth) / 2 + Theme.sp3
        anchors.verticalCenter: parent.verticalCenter
        width: root._segment
        height: 1
        color: root.color
    }

    Rectangle {
        objectName: "_vertical"
        visible: root.vertical
        anchors.centerIn: parent
        width: 1
        height: parent.height
        color: root.color
    }
}
