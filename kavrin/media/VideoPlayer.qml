pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "MediaTime.js" as MediaTime
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions
import "sliderkeys.js" as SliderKeys

// The visual shell of a video player: a black panel with a control overlay.
// It shows no video and writes none of its properties; each control only
// asks the host through its signal. `position`, `duration` and
// `seekRequested` are in seconds.
Item {
    id: root

    property string source: ""
    property real position: 0
    property real duration: 1
    property bool playing: false
    property real volume: 1.0
    property bool muted: false
    property bool showControls: true

    signal playPauseClicked()
    signal seekRequested(real seconds)
    signal volumeAdjusted(real vol)
    signal muteToggled()
    signal fullscreenClicked()

    readonly property real _ratio: duration > 0 ? position / duration : 0
    readonly property string _speaker: muted || volume === 0 ? Icons.speakerX
        : volume < 0.5 ? Icons.speakerLow : Icons.speakerHigh
    property bool _ready: false

    implicitWidth: 640
    implicitHeight: 360

    Component.onCompleted: _ready = true


    Rectangle {
        anchors.fill: parent
        color: "#000000"
        radius: Theme.radiusMd
        clip: true

        Icon {
            objectName: "_placeholder"
            anchors.centerIn: parent
            visible: root.source === ""
            name: Icons.play
            color: Theme.textDisabled
            size: 48
        }

        Rectangle {
            id: _overlay
            objectName: "_overlay"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 72
            color: Qt.rgba(0, 0, 0, 0.65)
            radius: Theme.radiusMd
            visible: root.showControls

            Column {
                anchors.fill: parent
                anchors.leftMargin: Theme.sp3
                anchors.rightMargin: Theme.sp3
                anchors.topMargin: Theme.sp2
                anchors.bottomMargin: Theme.sp2
                spacing: Theme.sp1

                Item {
                    id: _strip
                    objectName: "_strip"
                    width: parent.width
                    height: 16
                    // Five seconds a step, a tenth of the video a page.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Slider
                    Accessible.name: "Seek"
                    Accessible.description: MediaTime.clock(root.position) + " / " + MediaTime.clock(root.duration)
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        const hi = Math.max(0, root.duration)
                        const v = SliderKeys.stepped(event, Math.max(0, Math.min(hi, root.position)), 5, hi / 10, 0, hi)
                        if (v !== null)
                            root.seekRequested(v)
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        gap: 1
                        shapeRadius: 3
                    }
                    Rectangle {
                        id: _track
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 4
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.25)
                        Rectangle {
                            objectName: "_fill"
                            height: 4
                            radius: 2
                            color: Theme.primary
                            width: _track.width * Math.min(1, root._ratio)
                            Behavior on width {
                                enabled: root._ready
                                NumberAnimation { duration: 500; easing.type: Easing.Linear }
                            }
                        }
                    }
                    MouseArea {
                        objectName: "_stripArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: mouse => root.seekRequested(mouse.x / width * root.duration)
                    }
                }

                Row {
                    id: _controls
                    width: parent.width
                    spacing: Theme.sp2

                    component RoundButton: Rectangle {
                        id: btn
                        property string glyph: ""
                        property string label: ""
                        signal activated()
                        color: _btnHover.hovered ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: label
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                btn.activated()
                        }
                        FocusRing {
                            objectName: "_focusRing"
                            gap: 1
                            shapeRadius: btn.radius
                        }
                        HoverHandler { id: _btnHover }
                        Icon {
                            objectName: btn.objectName + "Glyph"
                            anchors.centerIn: parent
                            name: btn.glyph
                            color: "#ffffff"
                            size: 14
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: btn.activated()
                        }
                    }

                    RoundButton {
                        objectName: "_playButton"
                        width: 32
                        height: 32
                        radius: 16
                        glyph: root.playing ? Icons.pause : Icons.play
                        label: root.playing ? "Pause" : "Play"
                        onActivated: root.playPauseClicked()
                    }
                    Text {
                        objectName: "_time"
                        anchors.verticalCenter: parent.verticalCenter
                        text: MediaTime.clock(root.position) + " / " + MediaTime.clock(root.duration)
                        textFormat: Text.PlainText
                        color: "#ffffff"
                        font.family: Theme.fontFamilyMono
                        font.pixelSize: Theme.textXs
                    }
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp1
                        Icon {
                            objectName: "_speaker"
                            anchors.verticalCenter: parent.verticalCenter
                            name: root._speaker
                            color: "#ffffff"
                            size: 12
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Button
                            Accessible.name: root.muted ? "Unmute" : "Mute"
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                if (KeyActions.activates(event))
                                    root.muteToggled()
                            }
                            FocusRing {
                                objectName: "_focusRing"
                                shapeRadius: 3
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.muteToggled()
                            }
                        }
                        Rectangle {
                            objectName: "_volumeTrack"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 60
                            height: 4
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.25)
                            activeFocusOnTab: true
                            Accessible.role: Accessible.Slider
                            Accessible.name: "Volume"
                            Accessible.description: NumberFormat.percent(root.volume)
                            Accessible.focusable: true
                            Keys.onPressed: event => {
                                const v = SliderKeys.stepped(event, Math.max(0, Math.min(1, root.volume)), 0.1, 0.25, 0, 1)
                                if (v !== null)
                                    root.volumeAdjusted(v)
                            }
                            FocusRing {
                                objectName: "_focusRing"
                                gap: 4
                                shapeRadius: 2
                            }
                            Rectangle {
                                objectName: "_volumeFill"
                                height: 4
                                radius: 2
                                color: "#ffffff"
                                width: 60 * root.volume
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: mouse => root.volumeAdjusted(mouse.x / 60)
                            }
                        }
                    }
                    RoundButton {
                        objectName: "_fullscreenButton"
                        width: 28
                        height: 28
                        radius: 14
                        glyph: Icons.cornersOut
                        label: "Full screen"
                        onActivated: root.fullscreenClicked()
                    }
                }
            }
        }
    }
}
