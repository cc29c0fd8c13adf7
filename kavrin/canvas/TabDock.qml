pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows

// A strip of the host's tabs: the first `maxVisible` side by side, each with
// an optional close mark, the rest behind a "+n" control that opens a list
// of them below the strip. It reports selections and close requests by
// index and never changes the list; `activeTab` is written on a selection.
Item {
    id: root

    property var tabItems: []
    property int activeTab: 0
    property int maxVisible: 6
    property bool showOverflow: false
    readonly property var visibleTabs: _slice(0, _max)
    readonly property var hiddenTabs: _count > _max ? _slice(_max, _count) : []

    signal tabSelected(int idx)
    signal tabClosed(int idx)

    // A negative count of visible tabs reads as none.
    readonly property int _max: Math.max(0, maxVisible)
    readonly property int _count: tabItems && tabItems.length > 0 ? tabItems.length : 0

    function _slice(from, to) {
        const out = []
        const list = tabItems
        for (let i = from; i < Math.min(to, _count); ++i)
            out.push(list[i])
        return out
    }

    // Keys of an entry that is no map read as their defaults.
    function _label(entry) {
        return entry && typeof entry === "object" && entry.label ? String(entry.label) : ""
    }
    function _closable(entry) {
        return !!(entry && typeof entry === "object" && entry.closable)
    }

    // A positioner or layout arranges whatever lies in it: the catcher goes to
    // the nearest ancestor that does not, so opening the list moves nothing.
    function _arranges(item) {
        if ("contentItem" in item)
            return false
        if ("populate" in item && "forceLayout" in item)
            return true // Row, Column, Grid, Flow
        if ("layoutDirection" in item && ("spacing" in item || "columnSpacing" in item))
            return true // RowLayout, ColumnLayout, GridLayout
        return /^QQuickStackLayout/.test(String(item))
    }
    function _catcherHost(p) {
        while (p && p.parent && _arranges(p))
            p = p.parent
        return p
    }

    implicitWidth: 400
    implicitHeight: 38

    // One stop in the Tab chain, as a platform tab bar: Left and Right select
    // the neighbouring tab (the hidden ones too), Home and End the first and
    // the last, Delete asks to close a closable active tab, Escape closes the
    // list of hidden tabs.
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: _count > 0 && activeTab >= 0 && activeTab < _count ? _label(tabItems[activeTab]) : "Tabs"
    Accessible.description: _count + " tabs"
    Accessible.focusable: true
    Keys.onPressed: event => {
        let next = -1
        switch (event.key) {
        case Qt.Key_Left: next = activeTab - 1; break
        case Qt.Key_Right: next = activeTab + 1; break
        case Qt.Key_Home: next = 0; break
        case Qt.Key_End: next = _count - 1; break
        case Qt.Key_Delete:
            if (activeTab >= 0 && activeTab < _count && _closable(tabItems[activeTab])) {
                event.accepted = true
                tabClosed(activeTab)
            }
            return
        case Qt.Key_Escape:
            if (showOverflow) {
                event.accepted = true
                showOverflow = false
            }
            return
        default: return
        }
        event.accepted = true
        if (next < 0 || next >= _count || next === activeTab)
            return
        activeTab = next
        tabSelected(next)
    }

    FocusRing {
        objectName: "_focusRing"
        target: root
        gap: 0
        shapeRadius: Theme.radiusSm
    }

    Row {
        id: _tabRow
        objectName: "_tabRow"
        height: root.height
        spacing: 0

        Repeater {
            model: ListRows.positions(root.visibleTabs)
            Item {
                id: _rq1
                required property int index
                readonly property var entry: root.visibleTabs[index]
                readonly property bool closable: root._closable(entry)
                readonly property bool isActive: index === root.activeTab
                objectName: "_tab" + index
                width: _tabLabel.implicitWidth + 28 + (closable ? 20 : 0)
                height: _tabRow.height

                Rectangle {
                    id: _body
                    objectName: "_body"
                    anchors.fill: parent
                    color: _rq1.isActive ? Theme.surface : _tH.hovered ? Theme.hover : "transparent"
                    Behavior on color { ColorAnimation { duration: 100 } }
                    HoverHandler { id: _tH }

                    Rectangle {
                        objectName: "_indicator"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 2
                        color: Theme.primary
                        visible: _rq1.isActive
                    }
                    Rectangle {
                        objectName: "_divider"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.topMargin: 6
                        anchors.bottomMargin: 6
                        width: 1
                        color: Theme.border
                        visible: !_rq1.isActive && _rq1.index < root.visibleTabs.length - 1
                    }
                    // Beneath the content row: the close mark takes its clicks.
                    MouseArea {
                        objectName: "_tabArea"
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            root.activeTab = _rq1.index
                            root.tabSelected(_rq1.index)
                        }
                    }
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Text {
                            id: _tabLabel
                            objectName: "_tabLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root._label(_rq1.entry)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: _rq1.isActive ? Theme.textPrimary : Theme.textSecondary
                            Behavior on color { ColorAnimation { duration: 100 } }
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: _rq1.isActive ? Font.Medium : Font.Normal
                        }
                        Rectangle {
                            objectName: "_close"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: _rq1.closable
                            width: 16
                            height: 16
                            radius: 4
                            color: _xH.hovered ? Theme.error : "transparent"
                            Behavior on color { ColorAnimation { duration: 80 } }
                            HoverHandler { id: _xH }
                            Icon {
                                objectName: "_closeGlyph"
                                anchors.centerIn: parent
                                name: Icons.x
                                size: 8
                                color: _xH.hovered ? Theme.textOnPrimary : Theme.textDisabled
                            }
                            MouseArea {
                                objectName: "_closeArea"
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.tabClosed(_rq1.index)
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "_overflow"
            visible: root.hiddenTabs.length > 0
            height: _tabRow.height
            width: _overflowLbl.implicitWidth + 16
            color: _ovH.hovered ? Theme.hover : "transparent"
            Behavior on color { ColorAnimation { duration: 100 } }
            HoverHandler { id: _ovH }
            Text {
                id: _overflowLbl
                objectName: "_overflowLbl"
                anchors.centerIn: parent
                text: "+" + root.hiddenTabs.length
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
            }
            MouseArea {
                objectName: "_overflowArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.showOverflow = !root.showOverflow
            }
        }
    }

    Rectangle {
        objectName: "_bottomLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    Rectangle {
        id: _ovList
        objectName: "_ovList"
        visible: root.showOverflow && root.hiddenTabs.length > 0
        x: root.width - width
        y: root.height + 2
        z: 10
        width: 160
        height: _ovMenu.height + 8
        radius: Theme.radiusMd
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        // Takes the clicks on the frame around the entries, so they reach
        // neither the outside catcher nor anything under the list.
        MouseArea {
            objectName: "_ovAbsorb"
            anchors.fill: parent
        }
        Column {
            id: _ovMenu
            objectName: "_ovMenu"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 4
            spacing: 0
            Repeater {
                model: ListRows.positions(root.hiddenTabs)
                Rectangle {
                    id: _rq2
                    required property int index
                    objectName: "_entry" + index
                    width: _ovMenu.width
                    height: 32
                    radius: Theme.radiusSm
                    color: _ohH.hovered ? Theme.hover : "transparent"
                    HoverHandler { id: _ohH }
                    Text {
                        objectName: "_entryLabel"
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: root._label(root.hiddenTabs[_rq2.index])
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            const idx = root._max + _rq2.index
                            root.showOverflow = false
                            root.activeTab = idx
                            root.tabSelected(idx)
                        }
                    }
                }
            }
        }
    }

    // In the parent (or the nearest ancestor that arranges nothing), beneath
    // every sibling: a click on a free part of it closes the list.
    MouseArea {
        objectName: "_catcher"
        parent: root._catcherHost(root.parent)
        anchors.fill: parent
        z: -1
        visible: root.showOverflow
        onClicked: root.showOverflow = false
    }
}
