pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "scrollkeys.js" as ScrollKeys

// The frame of one page: a header with the title and the host's actions, an
// optional sidebar panel and a content area that scrolls vertically. The
// host fills it through the three slots; the page only lays them out.
Item {
    id: root

    property string title: ""
    property alias actions: _actionsSlot.children
    property alias sidebar: _sidebarSlot.children
    property alias content: _contentSlot.children
    property real sidebarWidth: 220
    // Follows the sidebar's items (an invisible one counts) until the host
    // gives a value of its own.
    property bool hasSidebar: _sidebarSlot.children.length > 0
    property int headerHeight: 56

    implicitWidth: 800
    implicitHeight: 600

    Rectangle {
        id: _header
        objectName: "_header"
        width: root.width
        height: root.headerHeight
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Text {
            objectName: "_title"
            x: Theme.sp4
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textLg
            font.weight: Theme.weightSemibold
        }

        Item {
            id: _actionsSlot
            objectName: "_actionsSlot"
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp4
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    Row {
        id: _body
        objectName: "_body"
        y: root.headerHeight
        width: root.width
        height: root.height - root.headerHeight
        spacing: 0

        Rectangle {
            id: _sidebarPanel
            objectName: "_sidebarPanel"
            visible: root.hasSidebar
            width: root.hasSidebar ? root.sidebarWidth : 0
            height: _body.height
            color: Theme.panel
            border.width: 1
            border.color: Theme.border

            Item {
                id: _sidebarSlot
                objectName: "_sidebarSlot"
                anchors.fill: parent
                anchors.margins: Theme.sp3
            }
        }

        Rectangle {
            objectName: "_contentArea"
            width: root.hasSidebar ? _body.width - root.sidebarWidth : _body.width
            height: _body.height
            color: Theme.background

            Flickable {
                id: _flick
                objectName: "_flick"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: _contentSlot.implicitHeight + 2 * Theme.sp4
                // A Tab stop while the content overflows: the keys scroll it.
                activeFocusOnTab: ScrollKeys.overflows(_flick)
                Keys.onPressed: event => ScrollKeys.scroll(_flick, event, 40)
                Accessible.role: Accessible.Pane
                Accessible.name: root.title !== "" ? root.title : "Page content"
                Accessible.focusable: activeFocusOnTab

                Item {
                    id: _contentSlot
                    objectName: "_contentSlot"
                    x: Theme.sp4
                    y: Theme.sp4
                    width: _flick.contentWidth - 2 * Theme.sp4
                    implicitHeight: childrenRect.height
                }
            }

            FocusRing {
                objectName: "_focusRing"
                target: _flick
                gap: -2
                shapeRadius: 2
            }
        }
    }
}
