pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A small copy button: a click shows a check mark for two seconds and hands
// `text` to the host, which does the copying. An optional label follows the
// icon and reads "Copied!" while the check shows.
Item {
    id: root

    property string text: ""
    property string label: ""
    property string size: "md"

    signal copyRequested(string text)

    property bool _copied: false
    readonly property bool _small: size === "sm"
    readonly property real _side: _small ? 26 : 32
    readonly property color _fg: _copied ? Theme.success : Theme.textSecondary

    implicitHeight: _side
    implicitWidth: label === "" ? _side : _row.implicitWidth + 2 * Theme.sp3

    Rectangle {
        id: _background
        objectName: "_background"
        anchors.fill: parent
        radius: Theme.radiusSm
        border.width: 1
        border.color: _hover.hovered ? Theme.border : "transparent"
        color: _hover.hovered ? Theme.hover : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
    }

    Row {
        id: _row
        objectName: "_row"
        anchors.centerIn: parent
        spacing: Theme.sp1

        Icon {
            objectName: "_icon"
            anchors.verticalCenter: parent.verticalCenter
            name: root._copied ? Icons.check : Icons.copy
            size: root._small ? 12 : 14
            color: root._fg
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }

        Text {
            objectName: "_label"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.label !== ""
            text: root._copied ? "Copied!" : root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: root._fg
            font.family: Theme.fontFamily
            font.pixelSize: root._small ? Theme.textXs : Theme.textSm
            Behavior on color { ColorAnimation { duration: Theme.durationFast } }
        }
    }

    HoverHandler {
        id: _hover
        objectName: "_hover"
    }

    MouseArea {
        objectName: "_clickArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root._copy()
    }

    function _copy() {
        root._copied = true
        _resetTimer.restart()
        root.copyRequested(root.text)
    }

    // A push button to the keyboard: Space or Return copies.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label !== "" ? label : "Copy"
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            _copy()
        }
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
    }

    Timer {
        id: _resetTimer
        objectName: "_resetTimer"
        interval: 2000
        onTriggered: root._copied = false
    }
}
