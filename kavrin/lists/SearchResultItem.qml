pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// One search result as a clickable row: an icon bubble, the title with an
// optional badge, an excerpt and a line of URL and meta. Every string is shown
// as plain text; the bubble draws its text in the icon font, so `Icons`
// glyphs show as icons.
Rectangle {
    id: root

    property string icon: ""
    property string title: ""
    property string excerpt: ""
    property string url: ""
    property string meta: ""
    property string badge: ""

    signal activated()

    readonly property real _columnWidth: _inner.width - 36 - Theme.sp3

    implicitWidth: 400
    implicitHeight: _inner.implicitHeight + 2 * Theme.sp3
    radius: Theme.radiusMd
    color: _hover.hovered ? Theme.hover : "transparent"
    Behavior on color { ColorAnimation { duration: 120 } }

    HoverHandler { id: _hover; objectName: "_hover" }

    // A listitem to the keyboard.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: root.title
    Accessible.description: root.excerpt
    Accessible.focusable: true
    Keys.onPressed: event => {
        if (KeyActions.activates(event))
            root.activated()
    }

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusMd
    }

    MouseArea {
        objectName: "_click"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }

    Row {
        id: _inner
        objectName: "_inner"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.sp3
        spacing: Theme.sp3

        Rectangle {
            objectName: "_bubble"
            width: 36
            height: 36
            radius: Theme.radiusSm
            color: Theme.surfaceVariant
            border.width: 1
            border.color: Theme.border

            Text {
                objectName: "_icon"
                anchors.centerIn: parent
                text: root.icon
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: "Phosphor"
                font.pixelSize: Theme.textBase
            }
        }

        Column {
            objectName: "_textColumn"
            width: root._columnWidth
            spacing: 2

            Row {
                width: parent.width
                spacing: 6

                Text {
                    objectName: "_title"
                    width: root.badge !== "" ? root._columnWidth - (_badgeRect.width + 8) : root._columnWidth
                    text: root.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBase
                    font.weight: Font.Medium
                }

                Rectangle {
                    id: _badgeRect
                    objectName: "_badgeRect"
                    readonly property color _p: Theme.primary
                    visible: root.badge !== ""
                    width: _badgeTxt.implicitWidth + 10
                    height: 18
                    radius: 9
                    color: Qt.rgba(_p.r, _p.g, _p.b, 0.12)

                    Text {
                        id: _badgeTxt
                        objectName: "_badgeTxt"
                        anchors.centerIn: parent
                        text: root.badge
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.primaryText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Font.Medium
                    }
                }
            }

            Text {
                objectName: "_excerpt"
                visible: root.excerpt !== ""
                width: root._columnWidth
                text: root.excerpt
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }

            Row {
                objectName: "_urlLine"
                visible: root.url !== "" || root.meta !== ""
                spacing: Theme.sp2

                Text {
                    objectName: "_url"
                    visible: root.url !== ""
                    width: Math.min(implicitWidth, root.meta !== ""
                                    ? root._columnWidth - _separator.implicitWidth - _meta.implicitWidth - 2 * Theme.sp2
                                    : root._columnWidth)
                    text: root.url
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.primaryText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }

                Text {
                    id: _separator
                    objectName: "_separator"
                    visible: root.url !== "" && root.meta !== ""
                    text: "\u00B7"
                    textFormat: Text.PlainText
                    color: Theme.textDisabled
                    font.pixelSize: Theme.textXs
                }

                Text {
                    id: _meta
                    objectName: "_meta"
                    visible: root.meta !== ""
                    text: root.meta
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textDisabled
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }
    }
}
