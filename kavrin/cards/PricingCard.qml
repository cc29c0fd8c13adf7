pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// One tier of a price list: name, price and period, tagline, a checklist of
// features and a call-to-action button, plain or highlighted, with an
// optional badge across the top edge. It reports clicks on the button
// through `ctaClicked` and changes nothing itself.
Item {
    id: root

    property string tier: ""
    property string price: ""
    property string period: "/ mo"
    property string tagline: ""
    property var features: []
    property string ctaLabel: "Get started"
    property bool highlighted: false
    property string badge: ""

    signal ctaClicked()

    // The text on the highlighted card's primary fill: the theme's text on
    // accents, whole (white faded over the fill read at under 3:1, and white
    // itself does not read on a light primary of a dark mode).
    readonly property color _white: Theme.textOnPrimary
    readonly property color _onCard: highlighted ? _white : Theme.textPrimary
    property bool _ready: false

    implicitWidth: 260
    implicitHeight: _col.implicitHeight + 2 * Theme.sp5

    Component.onCompleted: _ready = true

    Rectangle {
        id: _background
        objectName: "_background"
        anchors.fill: parent
        radius: Theme.radiusLg
        color: root.highlighted ? Theme.primary : Theme.surface
        border.width: 1
        border.color: root.highlighted ? "transparent" : Theme.border

        Rectangle {
            objectName: "_ring"
            anchors.fill: parent
            anchors.margins: -2
            radius: Theme.radiusLg + 2
            color: "transparent"
            border.width: 2
            border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.4)
            visible: root.highlighted
        }

        Rectangle {
            objectName: "_badge"
            anchors.top: parent.top
            anchors.topMargin: -10
            anchors.horizontalCenter: parent.horizontalCenter
            height: 20
            radius: 10
            width: _badgeText.implicitWidth + 2 * Theme.sp3
            color: root.highlighted ? root._white : Theme.primary
            visible: root.badge !== ""
            Text {
                id: _badgeText
                objectName: "_badgeText"
                anchors.centerIn: parent
                text: root.badge
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root.highlighted ? Theme.primaryText : root._white
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightBold
            }
        }

        Column {
            id: _col
            objectName: "_col"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.sp5
            spacing: Theme.sp4

            Text {
                objectName: "_tier"
                text: root.tier
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: root._onCard
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightSemibold
            }
            Row {
                objectName: "_priceRow"
                spacing: Theme.sp1
                Text {
                    objectName: "_price"
                    anchors.baseline: _periodText.baseline
                    text: root.price
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: root._onCard
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.text2xl
                    font.weight: Theme.weightBold
                }
                Text {
                    id: _periodText
                    objectName: "_periodText"
                    anchors.bottom: parent.bottom
                    bottomPadding: 4
                    text: root.period
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: root.highlighted ? root._white : Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    // Light type on the accent thins as drawn.
                    font.weight: root.highlighted ? Font.Medium : Font.Normal
                }
            }
            Text {
                objectName: "_tagline"
                width: _col.width
                visible: root.tagline !== ""
                text: root.tagline
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.highlighted ? root._white : Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
            Rectangle {
                objectName: "_divider"
                width: _col.width
                height: 1
                color: root.highlighted ? Qt.rgba(root._white.r, root._white.g, root._white.b, 0.2) : Theme.border
            }
            Column {
                objectName: "_features"
                width: _col.width
                spacing: Theme.sp2
                Repeater {
                    model: Array.isArray(root.features) ? root.features : []
                    delegate: Row {
                        id: _rq1
                        required property string modelData
                        required property int index
                        objectName: "_rq1"
                        width: _col.width
                        spacing: Theme.sp2
                        Icon {
                            objectName: "_check"
                            name: Icons.check
                            color: root.highlighted ? root._white : Theme.success
                            size: (Theme.textSm) + 2
                        }
                        Text {
                            objectName: "_feature"
                            width: _rq1.width - 20
                            text: _rq1.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: root.highlighted ? root._white : Theme.textSecondary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                        }
                    }
                }
            }
            Rectangle {
                objectName: "_button"
                width: _col.width
                height: 40
                radius: Theme.radiusMd
                color: root.highlighted ? root._white : Theme.primary
                Behavior on color {
                    enabled: root._ready
                    ColorAnimation { duration: Theme.durationFast }
                }
                Text {
                    objectName: "_ctaLabel"
                    anchors.centerIn: parent
                    text: root.ctaLabel
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: root.highlighted ? Theme.primaryText : root._white
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.ctaClicked()
                }

                // A push button to the keyboard: Space and Return press it.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: root.ctaLabel
                Accessible.description: root.tier
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        root.ctaClicked()
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusMd
                }
            }
        }
    }
}
