pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import "keyactions.js" as KeyActions

// A two-tier command surface: a row of tabs over the labelled groups of the
// active tab's actions, which scroll sideways when wider than the ribbon. A
// button runs its map's "action", then reports its label.
Item {
    id: root

    // Tab maps { label, groups: [{ label, actions: [{ icon, label, large,
    // separator, action }] }] }.
    property var ribbonTabs: []
    property int activeRibbonTab: 0

    signal ribbonAction(string label)

    readonly property var _groups: {
        const tabs = ribbonTabs && ribbonTabs.length !== undefined ? ribbonTabs : []
        if (activeRibbonTab < 0 || activeRibbonTab >= tabs.length)
            return []
        const tab = tabs[activeRibbonTab]
        return tab && tab.groups ? tab.groups : []
    }

    function _run(entry) {
        if (entry.action)
            entry.action()
        root.ribbonAction(entry.label ? String(entry.label) : "")
    }

    implicitWidth: 700
    implicitHeight: 90

    Rectangle {
        anchors.fill: parent
        color: Theme.panel
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        Item {
            anchors.fill: parent

            Rectangle {
                id: _strip
                objectName: "_strip"
                width: parent.width
                height: 28
                // The tabs are one Tab stop: Left and Right choose the
                // neighbour, Home and End the first and last.
                readonly property int _n: root.ribbonTabs && root.ribbonTabs.length !== undefined ? root.ribbonTabs.length : 0
                activeFocusOnTab: _n > 0
                Accessible.role: Accessible.PageTabList
                Accessible.name: {
                    const t = root.ribbonTabs && root.activeRibbonTab >= 0 && root.activeRibbonTab < _n ? root.ribbonTabs[root.activeRibbonTab] : null
                    return t && t.label ? String(t.label) : ""
                }
                Accessible.focusable: true
                Keys.onPressed: event => {
                    let i = root.activeRibbonTab
                    switch (event.key) {
                    case Qt.Key_Left: i -= 1; break
                    case Qt.Key_Right: i += 1; break
                    case Qt.Key_Home: i = 0; break
                    case Qt.Key_End: i = _n - 1; break
                    default: return
                    }
                    event.accepted = true
                    i = Math.max(0, Math.min(_n - 1, i))
                    if (i !== root.activeRibbonTab)
                        root.activeRibbonTab = i
                }
                color: Theme.surface

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }

                Row {
                    x: Theme.sp2
                    anchors.bottom: parent.bottom
                    spacing: 0

                    Repeater {
                        model: root.ribbonTabs
                        delegate: Rectangle {
                            id: _tab
                            required property var modelData
                            required property int index
                            readonly property bool _active: index === root.activeRibbonTab
                            objectName: "_tab" + index
                            width: _tabTxt.implicitWidth + Theme.sp4
                            height: 27
                            color: _active ? Theme.panel : "transparent"

                            Rectangle {
                                objectName: "_activeBar"
                                visible: _tab._active
                                width: parent.width
                                height: 2
                                color: Theme.primary
                            }
                            Text {
                                id: _tabTxt
                                objectName: "_tabTxt"
                                anchors.centerIn: parent
                                text: _tab.modelData && _tab.modelData.label ? String(_tab.modelData.label) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: _tab._active ? Theme.primaryText : Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                font.weight: _tab._active ? Font.Medium : Font.Normal
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.activeRibbonTab = _tab.index
                            }
                            FocusRing {
                                objectName: "_focusRing"
                                target: _strip
                                gap: -1
                                visible: shown && _tab._active
                            }
                        }
                    }
                }
            }

            Flickable {
                id: _area
                objectName: "_area"
                y: 28
                width: parent.width
                height: 62
                clip: true
                contentWidth: _groupsRow.implicitWidth + Theme.sp3
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                // A tab switch keeps the offset, within the new content.
                onContentWidthChanged: contentX = Math.max(0, Math.min(contentX, contentWidth - width))
                QQC.ScrollBar.horizontal: QQC.ScrollBar {
                    objectName: "_scrollBar"
                    policy: QQC.ScrollBar.AsNeeded
                }

                Row {
                    id: _groupsRow
                    objectName: "_groupsRow"
                    x: Theme.sp2
                    height: _area.height
                    spacing: 0

                    Repeater {
                        model: root._groups
                        delegate: Row {
                            id: _group
                            required property var modelData
                            required property int index
                            objectName: "_group" + index
                            height: _groupsRow.height
                            spacing: 0

                            Column {
                                width: _actionsRow.implicitWidth
                                height: parent.height
                                spacing: 0

                                Row {
                                    id: _actionsRow
                                    height: _group.height - 18
                                    spacing: 2
                                    topPadding: Theme.sp2
                                    leftPadding: Theme.sp2

                                    Repeater {
                                        model: _group.modelData && _group.modelData.actions ? _group.modelData.actions : []
                                        delegate: Rectangle {
                                            id: _slot
                                            required property var modelData
                                            required property int index
                                            readonly property var actionData: modelData !== null && typeof modelData === "object" ? modelData : ({})
                                            readonly property bool _isSeparator: !!actionData.separator
                                            objectName: "_slot" + index
                                            width: _isSeparator ? 1 : (actionData.large ? 52 : 44)
                                            height: _actionsRow.height - 4
                                            radius: _isSeparator ? 0 : Theme.radiusSm
                                            color: _isSeparator ? Theme.border : (_hover.hovered ? Theme.hover : "transparent")
                                            Behavior on color {
                                                enabled: !_slot._isSeparator
                                                ColorAnimation { duration: 80 }
                                            }
                                            border.width: _isSeparator ? 0 : 1
                                            border.color: _hover.hovered ? Theme.border : "transparent"

                                            HoverHandler { id: _hover; enabled: !_slot._isSeparator }

                                            // A push button to the keyboard, scrolled into
                                            // sight when the keys reach it.
                                            activeFocusOnTab: !_isSeparator
                                            Accessible.role: _isSeparator ? Accessible.Separator : Accessible.Button
                                            Accessible.name: actionData.label ? String(actionData.label) : ""
                                            Accessible.description: _group.modelData && _group.modelData.label ? String(_group.modelData.label) : ""
                                            Accessible.focusable: !_isSeparator
                                            Keys.onPressed: event => {
                                                if (KeyActions.activates(event))
                                                    root._run(_slot.actionData)
                                            }
                                            onActiveFocusChanged: {
                                                if (!activeFocus)
                                                    return
                                                const at = mapToItem(_groupsRow, 0, 0).x + _groupsRow.x
                                                if (at < _area.contentX)
                                                    _area.contentX = Math.max(0, at - Theme.sp2)
                                                else if (at + width > _area.contentX + _area.width)
                                                    _area.contentX = Math.min(_area.contentWidth - _area.width, at + width + Theme.sp2 - _area.width)
                                            }
                                            FocusRing { objectName: "_focusRing"; gap: -1; shapeRadius: Theme.radiusSm }

                                            Column {
                                                visible: !_slot._isSeparator
                                                anchors.centerIn: parent
                                                spacing: 2

                                                // The glyphs are icon-font code points: draw them in
                                                // that font, in a theme colour, so a dark theme shows
                                                // neither a black glyph nor a fallback box.
                                                Icon {
                                                    objectName: "_glyph"
                                                    anchors.horizontalCenter: parent.horizontalCenter
                                                    name: _slot.actionData.icon ? String(_slot.actionData.icon) : Icons.square
                                                    color: Theme.textPrimary
                                                    size: 16
                                                }
                                                Text {
                                                    objectName: "_caption"
                                                    anchors.horizontalCenter: parent.horizontalCenter
                                                    width: 42
                                                    text: _slot.actionData.label ? String(_slot.actionData.label) : ""
                                                    textFormat: Text.PlainText
                                                    maximumLineCount: 1
                                                    horizontalAlignment: Text.AlignHCenter
                                                    elide: Text.ElideRight
                                                    color: Theme.textPrimary
                                                    font.family: Theme.fontFamily
                                                    font.pixelSize: 9
                                                }
                                            }

                                            MouseArea {
                                                objectName: "_click"
                                                anchors.fill: parent
                                                enabled: !_slot._isSeparator
                                                cursorShape: Qt.PointingHandCursor
                                                onClicked: root._run(_slot.actionData)
                                            }
                                        }
                                    }
                                }

                                Text {
                                    objectName: "_groupLabel"
                                    width: parent.width
                                    height: 18
                                    text: _group.modelData && _group.modelData.label ? String(_group.modelData.label) : ""
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignTop
                                    color: Theme.textDisabled
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 10
                                }
                            }

                            Rectangle {
                                objectName: "_divider"
                                width: 1
                                height: _group.height - 12
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.border
                            }
                        }
                    }
                }
            }
        }
    }
}
