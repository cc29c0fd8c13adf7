pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A sample sheet of the current theme: colours, type scale, the button
// variants, badges with a progress bar and the surface layers, under a
// light/dark switch. The switch writes the global `Theme.dark`, so every
// themed item follows it, not only this sheet; it keeps nothing itself.
Item {
    id: root

    readonly property var _swatches: [
        { name: "Primary", color: Theme.primary },
        { name: "Info", color: Theme.info },
        { name: "Success", color: Theme.success },
        { name: "Warning", color: Theme.warning },
        { name: "Error", color: Theme.error },
        { name: "Border", color: Theme.border },
        { name: "Panel", color: Theme.panel }
    ]
    readonly property var _layers: [
        { name: "panel", color: Theme.panel },
        { name: "surface", color: Theme.surface },
        { name: "variant", color: Theme.surfaceVariant },
        { name: "border", color: Theme.border }
    ]

    implicitWidth: 560
    implicitHeight: 420

    component Heading: Text {
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: 11
        font.weight: Font.Medium
    }

    component Rule: Rectangle {
        height: 1
        color: Theme.border
    }

    Rectangle {
        objectName: "_frame"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Column {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                objectName: "_header"
                width: parent.width
                height: 40
                color: Theme.panel

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.sp2
                    Icon {
                        objectName: "_glyph"
                        name: Icons.circleHalf
                        color: Theme.primary
                        size: 16
                    }
                    Text {
                        objectName: "_title"
                        text: "Theme Preview"
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: Font.Medium
                    }
                    Text {
                        objectName: "_mode"
                        text: Theme.dark ? "(Dark)" : "(Light)"
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                }

                Rectangle {
                    id: _track
                    objectName: "_track"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.sp3
                    anchors.verticalCenter: parent.verticalCenter
                    width: 52
                    height: 24
                    radius: Theme.radiusFull
                    color: Theme.dark ? Theme.primary : Theme.border
                    Behavior on color { ColorAnimation { duration: 200 } }

                    Rectangle {
                        objectName: "_knob"
                        width: 18
                        height: 18
                        radius: Theme.radiusFull
                        color: "#ffffff"
                        anchors.verticalCenter: parent.verticalCenter
                        x: Theme.dark ? 32 : 2
                        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                    }

                    MouseArea {
                        objectName: "_switch"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: Theme.dark = !Theme.dark
                    }
                }
            }

            Flickable {
                id: _body
                objectName: "_body"
                width: parent.width
                height: root.height - 40
                contentWidth: width
                contentHeight: _sections.implicitHeight + Theme.sp8
                clip: true
                QQC.ScrollBar.vertical: QQC.ScrollBar {}

                Column {
                    id: _sections
                    objectName: "_sections"
                    width: _body.width
                    padding: Theme.sp4
                    spacing: Theme.sp5

                    readonly property real _inner: _body.width - 2 * Theme.sp4

                    Column {
                        width: _sections._inner
                        spacing: Theme.sp3
                        Heading { text: "Colors" }
                        Rule { width: parent.width }
                        Row {
                            objectName: "_colorRow"
                            spacing: Theme.sp2
                            Repeater {
                                model: root._swatches
                                delegate: Column {
                                    id: _sw
                                    required property var modelData
                                    spacing: 4
                                    Rectangle {
                                        objectName: "_swatch" + _sw.modelData.name
                                        width: 56
                                        height: 32
                                        radius: Theme.radiusSm
                                        color: _sw.modelData.color
                                        border.width: 1
                                        border.color: Theme.border
                                    }
                                    Text {
                                        width: 56
                                        horizontalAlignment: Text.AlignHCenter
                                        text: _sw.modelData.name
                                        color: Theme.textSecondary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: 10
                                    }
                                }
                            }
                        }
                    }

                    Column {
                        width: _sections._inner
                        spacing: Theme.sp3
                        Heading { text: "Typography" }
                        Rule { width: parent.width }
                        Column {
                            objectName: "_typeScale"
                            spacing: Theme.sp2
                            Text {
                                text: "Heading — 20px Medium"
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXl
                                font.weight: Font.Medium
                            }
                            Text {
                                text: "Subheading — 17px"
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textLg
                            }
                            Text {
                                text: "Body — 15px Regular"
                                color: Theme.textPrimary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textBase
                            }
                            Text {
                                text: "Small — 13px"
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                            }
                            Text {
                                text: "const code = 'monospace'"
                                color: Theme.primaryText
                                font.family: Theme.fontFamilyMono
                                font.pixelSize: Theme.textSm
                            }
                        }
                    }

                    Column {
                        width: _sections._inner
                        spacing: Theme.sp3
                        Heading { text: "Buttons" }
                        Rule { width: parent.width }
                        Row {
                            objectName: "_buttonRow"
                            spacing: Theme.sp3
                            Button { text: "Primary"; variant: Button.Variant.Filled }
                            Button { text: "Outlined"; variant: Button.Variant.Outlined }
                            Button { text: "Ghost"; variant: Button.Variant.Ghost }
                            Button { text: "Danger"; variant: Button.Variant.Danger }
                        }
                    }

                    Column {
                        width: _sections._inner
                        spacing: Theme.sp3
                        Heading { text: "Badges & Progress" }
                        Rule { width: parent.width }
                        Column {
                            spacing: Theme.sp3
                            Row {
                                id: _badgeRow
                                objectName: "_badgeRow"
                                spacing: Theme.sp2
                                Badge { text: "Default"; colorScheme: Badge.Color.Default }
                                Badge { text: "Primary"; colorScheme: Badge.Color.Primary }
                                Badge { text: "Success"; colorScheme: Badge.Color.Success }
                                Badge { text: "Warning"; colorScheme: Badge.Color.Warning }
                                Badge { text: "Error"; colorScheme: Badge.Color.Error }
                                Badge { text: "Info"; colorScheme: Badge.Color.Info }
                            }
                            // As wide as the badges: the column takes its
                            // widest child's width.
                            ProgressBar {
                                objectName: "_progress"
                                width: _badgeRow.width
                                value: 0.65
                                showValue: true
                            }
                        }
                    }

                    Column {
                        width: _sections._inner
                        spacing: Theme.sp3
                        Heading { text: "Surface Layers" }
                        Rule { width: parent.width }
                        Row {
                            objectName: "_layerRow"
                            spacing: Theme.sp3
                            Repeater {
                                model: root._layers
                                delegate: Rectangle {
                                    id: _layer
                                    required property var modelData
                                    objectName: "_layer_" + modelData.name
                                    width: 100
                                    height: 40
                                    radius: Theme.radiusSm
                                    color: modelData.color
                                    border.width: 1
                                    border.color: Theme.border
                                    Text {
                                        anchors.centerIn: parent
                                        text: _layer.modelData.name
                                        color: Theme.textSecondary
                                        font.family: Theme.fontFamily
                                        font.pixelSize: 11
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
