pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// The frame of a settings page: a navigation column of the host's sections
// with the current one marked, beside a scrolling content area holding the
// host's pages. A click records the section and reports it; which page shows
// is the host's decision.
Item {
    id: root

    property var prefSections: []
    property string currentSection: ""
    property int navWidth: 200
    default property alias content: _contentArea.data

    signal sectionSelected(string sectionId)

    // A missing or falsy key reads as the empty string; an id of another
    // type is compared and reported as its text.
    function _text(entry, key) {
        if (entry === null || typeof entry !== "object")
            return ""
        const v = entry[key]
        return v ? String(v) : ""
    }

    function _choose(id) {
        root.currentSection = id
        root.sectionSelected(id)
    }

    implicitWidth: 600
    implicitHeight: 400

    Rectangle {
        id: _nav
        objectName: "_nav"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.navWidth
        color: Theme.surfaceVariant

        Rectangle {
            objectName: "_divider"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 1
            color: Theme.border
        }

        Column {
            objectName: "_entries"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: Theme.sp3
            spacing: 2

            Repeater {
                model: root.prefSections

                Rectangle {
                    id: _entry
                    required property var modelData
                    required property int index
                    readonly property string _id: root._text(modelData, "id")
                    readonly property string _icon: root._text(modelData, "icon")
                    readonly property bool isActive: root.currentSection === _id

                    objectName: "_entry" + index
                    anchors.left: parent ? parent.left : undefined
                    anchors.right: parent ? parent.right : undefined
                    anchors.leftMargin: Theme.sp2
                    anchors.rightMargin: Theme.sp2
                    height: 36
                    radius: Theme.radiusMd
                    color: isActive ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                         : _entryHover.hovered ? Theme.hover : "transparent"
                    Behavior on color {
                        ColorAnimation {
                            objectName: "_entryFade"
                            duration: Theme.durationFast
                        }
                    }

                    HoverHandler {
                        id: _entryHover
                    }

                    // A section tab to the keyboard: Space or Return chooses
                    // it, Up and Down go to the neighbours.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: root._text(modelData, "label")
                    Accessible.checkable: true
                    Accessible.checked: isActive
                    Accessible.focusable: true
                    Keys.onPressed: event => {
                        if (KeyActions.activates(event)) {
                            root._choose(_entry._id)
                            return
                        }
                        if (event.key !== Qt.Key_Down && event.key !== Qt.Key_Up)
                            return
                        event.accepted = true
                        const next = _entry.nextItemInFocusChain(event.key === Qt.Key_Down)
                        if (next && next.parent === _entry.parent && next.objectName.indexOf("_entry") === 0)
                            next.forceActiveFocus(Qt.TabFocusReason)
                    }
                    FocusRing { objectName: "_focusRing"; gap: 1; shapeRadius: Theme.radiusMd }

                    Row {
                        objectName: "_entryRow"
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.sp3
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.sp2

                        // An entry's icon is a value of Icons, drawn from the
                        // icon font in the label's colour.
                        Icon {
                            objectName: "_entryIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _entry._icon !== ""
                            name: _entry._icon
                            size: 14
                            color: _entry.isActive ? Theme.primary : Theme.textPrimary
                        }

                        Text {
                            objectName: "_entryLabel"
                            text: root._text(_entry.modelData, "label")
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _entry.isActive ? Theme.primaryText : Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _entry.isActive ? Font.Medium : Font.Normal
                        }
                    }

                    MouseArea {
                        objectName: "_entryArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root._choose(_entry._id)
                    }
                }
            }
        }
    }

    ScrollArea {
        id: _scroll
        objectName: "_scroll"
        anchors.left: _nav.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true

        Item {
            id: _contentArea
            objectName: "_contentArea"
            width: parent ? parent.width : 0
            implicitHeight: childrenRect.height + 2 * Theme.sp6
        }
    }
}
