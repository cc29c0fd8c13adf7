pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A presence dot; the live states (online, recording) ring it with a thin
// circle that fades in and out. An optional label names the state. The box
// holds the ring as well, the dot in its middle, so that the ring never
// draws over the host's neighbours.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    property string status: "online"
    property real size: 10
    property bool showLabel: false
    readonly property color dotColor: status === "online" ? Theme.success
        : status === "away" ? Theme.warning
        : status === "recording" ? Theme.error
        : Theme.textDisabled
    readonly property bool pulsing: status === "online" || status === "recording"

    // How far the ring (2.4 times the dot) reaches past the dot on each side.
    readonly property real _pad: 0.7 * size

    implicitWidth: showLabel ? _pad + size + Theme.sp2 + _lbl.implicitWidth : size + 2 * _pad
    implicitHeight: Math.max(size + 2 * _pad, showLabel ? _lbl.implicitHeight : 0)

    Rectangle {
        id: _ring
        objectName: "_ring"
        visible: root.pulsing
        width: 2.4 * root.size
        height: width
        radius: width / 2
        anchors.centerIn: _dot
        color: "transparent"
        border.width: 1.5
        border.color: root.dotColor
        opacity: 0
    }

    Rectangle {
        id: _dot
        objectName: "_dot"
        x: root._pad
        anchors.verticalCenter: parent.verticalCenter
        width: root.size
        height: root.size
        radius: width / 2
        color: root.dotColor
    }

    Text {
        id: _lbl
        objectName: "_lbl"
        visible: root.showLabel
        x: _dot.x + _dot.width + Theme.sp2
        anchors.verticalCenter: parent.verticalCenter
        text: root.status.length > 0 ? root.status.charAt(0).toUpperCase() + root.status.slice(1) : ""
        textFormat: Text.PlainText
        maximumLineCount: 1
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textSm
    }

    // Runs on between online and recording; each new start begins at 0.
    SequentialAnimation {
        id: _pulse
        objectName: "_pulse"
        running: root.pulsing && root._shown
        loops: Animation.Infinite
        NumberAnimation { target: _ring; property: "opacity"; from: 0; to: 0.6; duration: 500; easing.type: Easing.OutQuad }
        NumberAnimation { target: _ring; property: "opacity"; from: 0.6; to: 0; duration: 900; easing.type: Easing.InQuad }
        PauseAnimation { duration: 400 }
        onRunningChanged: if (!running) _ring.opacity = 0
    }
}
