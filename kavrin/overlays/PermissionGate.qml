pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// Dims the declared content under a panel with an icon, a message and a
// call to action while `locked`; the button only reports. The content is
// disabled and the panel absorbs the pointer while locked, but this is a
// look, never authorisation: whatever the content may not do, the host or
// the back end must refuse itself.
Item {
    id: root

    property bool locked: true
    property string lockMessage: "Upgrade to unlock"
    property string lockIcon: Icons.lock
    property string lockCta: "Upgrade"
    default property alias content: _gateContent.data

    signal unlockClicked()

    implicitWidth: 300
    implicitHeight: 200

    property bool _complete: false
    Component.onCompleted: _complete = true

    Item {
        id: _gateContent
        objectName: "_gateContent"
        anchors.fill: parent
        enabled: !root.locked
        opacity: root.locked ? 0.25 : 1.0
        Behavior on opacity {
            enabled: root._complete
            NumberAnimation { duration: Theme.durationNormal }
        }
    }

    Rectangle {
        id: _overlay
        objectName: "_overlay"
        anchors.fill: parent
        color: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b, 0.6)
        visible: root.locked
        opacity: root.locked ? 1 : 0
        Behavior on opacity {
            enabled: root._complete
            NumberAnimation { duration: Theme.durationNormal }
        }

        // Beneath the button: presses of every button, the wheel and hover
        // over the locked content stop here.
        MouseArea {
            objectName: "_absorber"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => { wheel.accepted = true }
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.sp3

            Icon {
                objectName: "_icon"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.lockIcon
                size: 36
            }

            Text {
                objectName: "_message"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.width * 0.7
                text: root.lockMessage
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Font.Medium
            }

            Rectangle {
                id: _cta
                objectName: "_cta"
                anchors.horizontalCenter: parent.horizontalCenter
                width: _ctaText.implicitWidth + 24
                height: 36
                radius: Theme.radiusMd
                color: _ctaHover.hovered ? Qt.darker(Theme.primary, 1.1) : Theme.primary
                Behavior on color { ColorAnimation { duration: 100 } }

                HoverHandler { id: _ctaHover }

                // A push button to the keyboard; the locked content beneath
                // is disabled, so Tab passes it by.
                activeFocusOnTab: root.locked
                Accessible.role: Accessible.Button
                Accessible.name: root.lockCta
                Accessible.description: root.lockMessage
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root.unlockClicked()
                }

                FocusRing { objectName: "_focusRing"; shapeRadius: Theme.radiusMd }

                Text {
                    id: _ctaText
                    objectName: "_ctaText"
                    anchors.centerIn: parent
                    text: root.lockCta
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textOnPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                MouseArea {
                    objectName: "_ctaArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.unlockClicked()
                }
            }
        }
    }
}
