pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "MediaTime.js" as MediaTime
import "NumberFormat.js" as NumberFormat
import "keyactions.js" as KeyActions
import "sliderkeys.js" as SliderKeys

// The control panel of one audio track. It plays nothing and never writes
// its own properties: every gesture becomes a request signal with the value
// asked for, and the display follows only when the host writes it back.
// `position` and `seeked` are fractions of the track.
Item {
    id: root

    property string title: ""
    property string artist: ""
    property string coverUrl: ""
    property bool playing: false
    property real position: 0
    property real duration: 0
    property real volume: 1
    property bool shuffle: false
    property bool loop: false

    signal playPauseClicked()
    signal skipBackClicked()
    signal skipForwardClicked()
    signal seeked(real position)
    signal volumeRequested(real volume)
    signal shuffleToggled(bool on)
    signal loopToggled(bool on)

    readonly property string _timeStr: MediaTime.clock(position * duration) + " / " + MediaTime.clock(duration)
    readonly property string _volumeGlyph: volume === 0 ? Icons.speakerX
        : volume < 0.4 ? Icons.speakerNone
        : volume < 0.7 ? Icons.speakerLow
        : Icons.speakerHigh

    // Five seconds of the track, or a twentieth where its length is unknown.
    readonly property real _seekStep: duration > 0 ? Math.min(1, 5 / duration) : 0.05

    implicitWidth: 400
    // As tall as its three rows: the card holds the transport row too.
    implicitHeight: _rows.implicitHeight + 2 * Theme.sp3

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        radius: Theme.radiusLg
        border.width: 1
        border.color: Theme.border
    }

    ColumnLayout {
        id: _rows
        objectName: "_rows"
        anchors.fill: parent
        anchors.margins: Theme.sp3
        spacing: Theme.sp2

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp3

            Rectangle {
                id: _cover
                objectName: "_cover"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignVCenter
                radius: Theme.radiusSm
                color: Theme.surfaceVariant
                border.width: 1
                border.color: Theme.border
                Image {
                    id: _coverImage
                    objectName: "_coverImage"
                    anchors.fill: parent
                    source: root.coverUrl
                    fillMode: Image.PreserveAspectCrop
                    clip: true
                    visible: root.coverUrl !== "" && status === Image.Ready
                }
                Icon {
                    objectName: "_placeholder"
                    anchors.centerIn: parent
                    name: Icons.playlist
                    size: 18
                    color: Theme.textDisabled
                    visible: root.coverUrl === ""
                }
            }

            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                Text {
                    objectName: "_title"
                    width: parent.width
                    text: root.title === "" ? "No track" : root.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: root.title === "" ? Theme.textDisabled : Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }
                Text {
                    objectName: "_artist"
                    width: parent.width
                    visible: root.artist !== ""
                    text: root.artist
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }

            Row {
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.sp1
                Icon {
                    id: _volumeIcon
                    objectName: "_volumeIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: root._volumeGlyph
                    size: 14
                    color: Theme.textSecondary
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: root.volume > 0 ? "Mute" : "Unmute"
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event))
                            root.volumeRequested(root.volume > 0 ? 0 : 1)
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        shapeRadius: 3
                    }
                    MouseArea {
                        objectName: "_volumeGlyphArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.volumeRequested(root.volume > 0 ? 0 : 1)
                    }
                }
                Rectangle {
                    id: _volumeTrack
                    objectName: "_volumeTrack"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    height: 4
                    radius: 2
                    color: Theme.surfaceVariant
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Slider
                    Accessible.name: "Volume"
                    Accessible.description: NumberFormat.percent(root.volume)
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        const v = SliderKeys.stepped(event, Math.max(0, Math.min(1, root.volume)), 0.1, 0.25, 0, 1)
                        if (v !== null)
                            root.volumeRequested(v)
                    }
                    FocusRing {
                        objectName: "_focusRing"
                        gap: 4
                        shapeRadius: 2
                    }
                    Rectangle {
                        objectName: "_volumeFill"
                        width: 64 * root.volume
                        height: 4
                        radius: 2
                        color: Theme.primary
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: mouse => root.volumeRequested(mouse.x / 64)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sp2

            Text {
                objectName: "_elapsed"
                Layout.alignment: Qt.AlignVCenter
                text: root._timeStr.split(" / ")[0]
                textFormat: Text.PlainText
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
                color: Theme.textSecondary
            }
            Rectangle {
                id: _seekTrack
                objectName: "_seekTrack"
                Layout.fillWidth: true
                Layout.preferredHeight: 4
                Layout.alignment: Qt.AlignVCenter
                radius: 2
                color: Theme.surfaceVariant
                activeFocusOnTab: true
                Accessible.role: Accessible.Slider
                Accessible.name: "Seek"
                Accessible.description: root._timeStr
                Accessible.focusable: true
                Keys.onPressed: event => {
                    const v = SliderKeys.stepped(event, Math.max(0, Math.min(1, root.position)), root._seekStep, 0.1, 0, 1)
                    if (v !== null)
                        root.seeked(v)
                }
                FocusRing {
                    objectName: "_focusRing"
                    gap: 5
                    shapeRadius: 2
                }
                Rectangle {
                    objectName: "_seekFill"
                    // Within the track whatever the host assigns.
                    width: _seekTrack.width * Math.max(0, Math.min(1, root.position))
                    height: parent.height
                    radius: 2
                    color: Theme.primary
                }
                Rectangle {
                    objectName: "_thumb"
                    x: _seekTrack.width * Math.max(0, Math.min(1, root.position)) - 6
                    y: -4
                    width: 12
                    height: 12
                    radius: 6
                    color: Theme.primary
                    visible: _seekArea.containsMouse || _seekArea.pressed || _seekTrack.activeFocus
                }
                MouseArea {
                    id: _seekArea
                    objectName: "_seekArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: mouse => root.seeked(mouse.x / width)
                    onPositionChanged: mouse => {
                        if (pressed)
                            root.seeked(Math.max(0, Math.min(1, mouse.x / width)))
                    }
                }
            }
            Text {
                objectName: "_total"
                Layout.alignment: Qt.AlignVCenter
                text: root._timeStr.split(" / ")[1]
                textFormat: Text.PlainText
                font.family: Theme.fontFamilyMono
                font.pixelSize: Theme.textXs
                color: Theme.textSecondary
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            component Cell: Item {
                id: cell
                property string glyph: ""
                property real glyphSize: 20
                property color glyphColor: Theme.textPrimary
                property string label: ""
                // -1 for a plain button, else whether the toggle is on.
                property int toggled: -1
                signal activated()
                Layout.alignment: Qt.AlignVCenter
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: label
                Accessible.checkable: toggled >= 0
                Accessible.checked: toggled === 1
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        cell.activated()
                }
                FocusRing {
                    objectName: "_focusRing"
                    gap: 0
                    shapeRadius: Theme.radiusSm
                }
                Icon {
                    objectName: cell.objectName + "Glyph"
                    anchors.centerIn: parent
                    name: cell.glyph
                    size: cell.glyphSize
                    color: cell.glyphColor
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: cell.activated()
                }
            }

            Cell {
                objectName: "_shuffle"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 28
                glyph: Icons.shuffle
                label: "Shuffle"
                toggled: root.shuffle ? 1 : 0
                glyphSize: 16
                glyphColor: root.shuffle ? Theme.primary : Theme.textSecondary
                onActivated: root.shuffleToggled(!root.shuffle)
            }
            Item { Layout.fillWidth: true }
            Cell {
                objectName: "_skipBack"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 28
                glyph: Icons.skipBack
                label: "Previous track"
                onActivated: root.skipBackClicked()
            }
            Rectangle {
                id: _playDisc
                objectName: "_playDisc"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                Layout.alignment: Qt.AlignVCenter
                radius: 20
                color: _playHover.hovered ? Theme.primaryHover : Theme.primary
                Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                HoverHandler { id: _playHover }
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: root.playing ? "Pause" : "Play"
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root.playPauseClicked()
                }
                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: 20
                }
                Icon {
                    objectName: "_playGlyph"
                    anchors.centerIn: parent
                    name: root.playing ? Icons.pause : Icons.play
                    size: 18
                    color: "#ffffff"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.playPauseClicked()
                }
            }
            Cell {
                objectName: "_skipForward"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 28
                glyph: Icons.skipForward
                label: "Next track"
                onActivated: root.skipForwardClicked()
            }
            Item { Layout.fillWidth: true }
            Cell {
                objectName: "_loop"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 28
                glyph: Icons.arrowClockwise
                label: "Repeat"
                toggled: root.loop ? 1 : 0
                glyphSize: 16
                glyphColor: root.loop ? Theme.primary : Theme.textSecondary
                onActivated: root.loopToggled(!root.loop)
            }
        }
    }
}
