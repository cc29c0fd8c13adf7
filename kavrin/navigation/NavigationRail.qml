pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "keyactions.js" as KeyActions

// A narrow vertical navigation bar: a toggle row, a separator and one row per
// destination (icon, label, optional count badge). A click makes a row active
// and reports it; the toggle collapses the rail to its icons.
Rectangle {
    id: root

    // Maps with "icon", "label" and "badge".
    property var navItems: []
    property int activeIndex: 0
    property bool collapsed: false

    signal itemSelected(int idx)

    // No width animation while the rail is being created.
    property bool _ready: false
    Component.onCompleted: _ready = true

    implicitWidth: collapsed ? 56 : 180
    implicitHeight: 400
    Behavior on implicitWidth {
        enabled: root._ready
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutQuad }
    }
    Behavior on width {
        enabled: root._ready
        NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutQuad }
    }
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    radius: Theme.radiusMd

    // The text a badge shows for a count, "" for none.
    function _badgeText(badge) {
        if (!badge)
            return ""
        const n = Number(badge)
        if (isNaN(n) || n <= 0)
            return ""
        if (n > 99)
            return "99+"
        return typeof badge === "string" ? badge : String(n)
    }

    function _key(entry, key) {
        if (entry === null || entry === undefined || typeof entry !== "object")
            return ""
        const v = entry[key]
        return v ? String(v) : ""
    }

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 2

        Rectangle {
            id: _toggle
            objectName: "_toggle"
            width: parent.width
            height: 40
            radius: Theme.radiusSm
            color: _toggleHover.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 100 } }

            Text {
                objectName: "_toggleGlyph"
                x: 13
                anchors.verticalCenter: parent.verticalCenter
                text: root.collapsed ? "→" : "←"
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textBase
            }
            // A push button to the keyboard.
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: root.collapsed ? "Expand" : "Collapse"
            Accessible.focusable: true
            Keys.onPressed: event => {
                if (KeyActions.activates(event))
                    root.collapsed = !root.collapsed
            }

            FocusRing {
                objectName: "_focusRing"
                shapeRadius: Theme.radiusSm
            }

            HoverHandler { id: _toggleHover }
            MouseArea {
                objectName: "_area"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.collapsed = !root.collapsed
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.border
        }

        Repeater {
            model: root.navItems
            delegate: Rectangle {
                id: _row
                required property var modelData
                required property int index
                readonly property bool isActive: index === root.activeIndex
                readonly property color _fg: isActive ? Theme.primaryText : Theme.textSecondary
                objectName: "_row" + index
                width: parent ? parent.width : 0
                height: 44
                radius: Theme.radiusSm
                color: isActive ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                     : (_rowHover.hovered ? Theme.hover : "transparent")
                Behavior on color { ColorAnimation { duration: 100 } }

                Rectangle {
                    objectName: "_accent"
                    visible: _row.isActive
                    width: 3
                    height: 22
                    radius: 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.primary
                }

                Row {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10

                    Icon {
                        objectName: "_icon"
                        visible: name !== ""
                        name: root._key(_row.modelData, "icon")
                        color: _row._fg
                        Behavior on color { ColorAnimation { duration: 100 } }
                        size: Theme.textBase
                    }
                    Text {
                        objectName: "_label"
                        text: root._key(_row.modelData, "label")
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        visible: !root.collapsed
                        opacity: root.collapsed ? 0 : 1
                        Behavior on opacity {
                            enabled: root._ready
                            NumberAnimation { duration: 150 }
                        }
                        color: _row._fg
                        Behavior on color { ColorAnimation { duration: 100 } }
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: _row.isActive ? Font.Medium : Font.Normal
                    }
                }

                Rectangle {
                    objectName: "_badge"
                    readonly property string text: root._badgeText(_row.modelData ? _row.modelData.badge : undefined)
                    visible: text !== ""
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.topMargin: 8
                    anchors.rightMargin: 8
                    width: _badgeText.implicitWidth + 6
                    height: 16
                    radius: 8
                    color: Theme.error

                    Text {
                        id: _badgeText
                        objectName: "_badgeText"
                        anchors.centerIn: parent
                        text: parent.text
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textOnPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                    }
                }

                HoverHandler { id: _rowHover }
                // A pagetab to the keyboard.
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: root._key(_row.modelData, "label")
                Accessible.checkable: true
                Accessible.checked: root.activeIndex === _row.index
                Accessible.focusable: true
                Keys.onPressed: event => {
                    if (KeyActions.activates(event))
                        _row.select()
                }

                FocusRing {
                    objectName: "_focusRing"
                    shapeRadius: Theme.radiusSm
                }

                function select() {
                    root.activeIndex = _row.index
                    root.itemSelected(_row.index)
                }
                MouseArea {
                    objectName: "_area"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: _row.select()
                }
            }
        }
    }
}
