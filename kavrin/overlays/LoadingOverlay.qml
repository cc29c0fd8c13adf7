pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A layer a host lays over an area of its own while work runs: it dims the
// area, shows a white spinner, an optional message and Cancel, and absorbs
// left-button presses. The host sizes it, stacks it and shows it through
// `visible`; Cancel only reports.
Item {
    id: root

    property string message: ""
    property bool cancelable: false
    // Deep enough for the white message to read at 4.5:1 over a white page.
    property color overlayColor: Qt.rgba(0, 0, 0, 0.6)

    signal cancelClicked()

    visible: false
    // Follows the effective visibility, so a hidden ancestor shown again
    // fades the overlay in too. A hide is seen at once; the fade back to 0
    // runs unseen, and a show soon after starts from what it reached.
    opacity: visible ? 1 : 0
    Behavior on opacity {
        enabled: root._complete
        NumberAnimation { duration: Theme.durationNormal }
    }

    property bool _complete: false
    Component.onCompleted: _complete = true

    Accessible.role: Accessible.ProgressBar
    Accessible.name: message !== "" ? message : "Loading"
    // Escape asks to cancel, as Cancel does, while the keys are in the layer.
    Keys.onEscapePressed: event => {
        if (!cancelable) {
            event.accepted = false
            return
        }
        event.accepted = true
        cancelClicked()
    }

    Rectangle {
        objectName: "_fill"
        anchors.fill: parent
        color: root.overlayColor
    }

    // Left presses only: the other buttons, the wheel and keys go on to
    // what lies beneath.
    MouseArea {
        objectName: "_blocker"
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.sp4

        Spinner {
            objectName: "_spinner"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
            color: "#ffffff"
        }

        Text {
            objectName: "_message"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: "#ffffff"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textSm
            font.weight: Theme.weightMedium
        }

        Rectangle {
            objectName: "_cancel"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.cancelable
            width: 80
            height: 30
            radius: Theme.radiusMd
            // A button of the page's own colours, readable on any scrim.
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
            activeFocusOnTab: root.cancelable
            Accessible.role: Accessible.Button
            Accessible.name: "Cancel"
            Accessible.description: root.message
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root.cancelClicked()
            }

            FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }

            Text {
                anchors.centerIn: parent
                text: "Cancel"
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }

            MouseArea {
                objectName: "_cancelArea"
                anchors.fill: parent
                onClicked: root.cancelClicked()
            }
        }
    }
}
