pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla

// The row of query tabs in the editor column's bar. It owns no tab state:
// it draws the screen's strip and changes it through the screen's tab
// functions, except for a hand rename, which it commits itself. Every
// reassignment of the strip rebuilds the tabs, which closes an open rename.
// The strip is one Tab stop: Left and Right (Home, End) switch the tab, F2
// renames the current one, and a ring marks the current tab while the strip
// has the keyboard.
Flickable {
    id: root

    required property Item screen

    activeFocusOnTab: true
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Query tabs"
    Keys.onPressed: (event) => {
        const n = screen.workspaceTabs.list.length
        const at = screen.workspaceTabs.activeIndex
        let to = -1
        if (event.key === Qt.Key_Left)
            to = Math.max(0, at - 1)
        else if (event.key === Qt.Key_Right)
            to = Math.min(n - 1, at + 1)
        else if (event.key === Qt.Key_Home)
            to = 0
        else if (event.key === Qt.Key_End)
            to = n - 1
        else if (event.key === Qt.Key_F2 && _tabs.itemAt(at)) {
            _tabs.itemAt(at)._startRename()
            event.accepted = true
            return
        }
        if (to < 0)
            return
        event.accepted = true
        screen._switchQueryTab(to)
        // The switch may hand the keyboard to the editor; the strip keeps it.
        root.forceActiveFocus(Qt.TabFocusReason)
    }

    clip: true
    contentWidth: _row.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width

    // The current tab is kept in view whenever it or the strip changes (a
    // new tab, a jump, a restored session, a neighbour closed): scrolled to
    // no further than needed, and never past either end.
    function revealCurrent() {
        _row.forceLayout()
        const tab = _tabs.itemAt(screen.workspaceTabs.activeIndex)
        const most = Math.max(0, contentWidth - width)
        let x = Math.min(contentX, most)
        if (tab) {
            if (tab.x < x)
                x = tab.x
            else if (tab.x + tab.width > x + width)
                x = Math.min(most, tab.x + tab.width - width)
        }
        contentX = Math.max(0, x)
    }
    Connections {
        target: root.screen
        function on_ActiveQueryTabIdxChanged() { Qt.callLater(root.revealCurrent) }
        function on_QueryTabsChanged() { Qt.callLater(root.revealCurrent) }
    }
    onWidthChanged: Qt.callLater(revealCurrent)

    // A wheel turns the strip sideways, whichever way the wheel goes; the
    // tabs' own press areas hand their wheel events here.
    function _wheel(event) {
        const d = Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y) ? event.angleDelta.x : event.angleDelta.y
        const most = Math.max(0, contentWidth - width)
        contentX = Math.max(0, Math.min(most, contentX - d / 120 * 48))
        event.accepted = true
    }

    // One connection menu for the strip, filled for the tab whose dot was
    // clicked; the list follows the usable connections and that tab's target.
    property int _menuIndex: -1
    // The menu hangs from a stand-in placed over the dot: the dot itself goes
    // with its tab when a pick rebuilds the strip, which would leave the
    // closing pop-up without its parent.
    function _openMenu(index, dot) {
        _menuIndex = index
        const at = dot.mapToItem(_menuAnchor.parent, 0, 0)
        _menuAnchor.x = at.x
        _menuAnchor.y = at.y
        _menu.open()
    }
    function _picked(item) {
        const index = _menuIndex
        if (!item || index < 0)
            return
        if (item._conn !== undefined)
            screen._setTabConnection(index, String(item._conn))
        else if (item._act === "add")
            screen.forms.wsFormDialog.openConnections(screen.workspaceId)
    }
    Item {
        id: _menuAnchor
        width: 9
        height: 9
    }
    Menu {
        id: _menu
        objectName: "tabConnectionMenu"
        anchor: _menuAnchor
        position: Menu.Position.Bottom
        model: {
            const tab = root.screen.workspaceTabs.list[root._menuIndex]
            const current = tab ? String(tab.connectionName || "") : ""
            const usable = root.screen._usableConnections
            const items = []
            for (let i = 0; i < usable.length; ++i) {
                const name = String(usable[i].name)
                items.push({ label: name, checked: name === current, _conn: name })
            }
            if (items.length > 0)
                items.push(null)
            items.push({ label: "Add connection to workspace…", icon: Icons.plus, _act: "add" })
            return items
        }
        onTriggered: (i, item) => root._picked(item)
    }

    Row {
        id: _row
        objectName: "tabRow"
        height: root.height

        Repeater {
            id: _tabs
            model: root.screen.workspaceTabs.list

            Item {
                id: _tab
                required property var modelData
                required property int index

                readonly property bool _active: index === root.screen.workspaceTabs.activeIndex
                property bool _editing: false
                readonly property var _file: root.screen.workspaceTabs.fileMap[modelData.id] || null
                readonly property bool _dirty: _file !== null && root.screen._tabSql(modelData.id) !== String(_file.savedSql)
                readonly property bool _several: root.screen.workspaceTabs.list.length > 1
                // The strip this tab was made for: a commit on a rebuilt strip
                // could name another tab, so it is dropped.
                property var _strip: null

                function _nameOf(path) {
                    const p = String(path || "")
                    const last = p.substring(p.lastIndexOf("/") + 1)
                    try {
                        return decodeURIComponent(last)
                    } catch (e) {
                        return last
                    }
                }
                function _startRename() {
                    root.screen._switchQueryTab(index)
                    _editing = true
                }
                function _commit(typed) {
                    if (!_editing)
                        return
                    _editing = false
                    const label = String(typed).trim()
                    const tabs = root.screen.workspaceTabs.list
                    if (label === "" || tabs !== _strip || index < 0 || index >= tabs.length)
                        return
                    for (let i = 0; i < tabs.length; ++i) {
                        if (i !== index && tabs[i].label === label) {
                            root.screen.toast("A tab named \"" + label + "\" already exists.", Toaster.Type.Error, undefined)
                            return
                        }
                    }
                    const copy = tabs.slice()
                    copy[index] = { id: modelData.id, label: label, connectionName: modelData.connectionName }
                    root.screen.workspaceTabs.list = copy
                    root.screen._sessionDirty = true
                }
                function _cancel() {
                    _editing = false
                }
                Component.onCompleted: _strip = root.screen.workspaceTabs.list

                objectName: "queryTab_" + index
                height: root.height
                // The label's natural width, whatever the rename editor holds.
                width: Math.max(112, Math.ceil(_label.implicitWidth) + (_several ? 68 : 46) + (_file !== null ? 14 : 0))

                MouseArea {
                    objectName: "tabArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.screen._switchQueryTab(_tab.index)
                    onDoubleClicked: _tab._startRename()
                    onWheel: (wheel) => root._wheel(wheel)
                }

                Rectangle {
                    visible: _tab._active
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: Theme.primary
                }

                Rectangle {
                    objectName: "tabFocusRing"
                    anchors.fill: parent
                    anchors.margins: 2
                    visible: _tab._active && root.activeFocus && InputModality.keyboard
                    color: "transparent"
                    radius: Theme.radiusSm
                    border.width: 2
                    border.color: Theme.primary
                }

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 4
                    spacing: 4

                    Rectangle {
                        id: _dot
                        objectName: "tabDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 9
                        height: 9
                        radius: 4.5
                        color: root.screen._connColor(_tab.modelData.connectionName)
                        border.width: 1
                        border.color: Qt.rgba(0, 0, 0, 0.15)
                        MouseArea {
                            anchors.fill: parent
                            anchors.margins: -3
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root._openMenu(_tab.index, _dot)
                        }
                    }

                    readonly property real _spare: width - _dot.width - spacing
                                                   - (_tab._file !== null ? 14 : 0)
                                                   - (_close.visible ? _close.width + spacing : 0)

                    Text {
                        id: _label
                        objectName: "tabLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent._spare
                        visible: !_tab._editing
                        text: String(_tab.modelData.label)
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: _tab._active ? Theme.primary : Theme.textSecondary
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                        font.weight: _tab._active ? Theme.weightMedium : Theme.weightRegular
                    }

                    // The rename editor exists only while it is open.
                    Repeater {
                        model: _tab._editing ? 1 : 0
                        TextInput {
                            objectName: "tabRenameEditor"
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            width: _label.width
                            clip: true
                            selectByMouse: true
                            maximumLength: 32
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightMedium
                            Keys.onReturnPressed: _tab._commit(text)
                            Keys.onEnterPressed: _tab._commit(text)
                            Keys.onEscapePressed: _tab._cancel()
                            onActiveFocusChanged: if (!activeFocus) _tab._commit(text)
                            Component.onCompleted: {
                                text = String(_tab.modelData.label)
                                selectAll()
                                forceActiveFocus()
                            }
                        }
                    }

                    // Only a tab bound to a file makes its marker and tooltip.
                    Repeater {
                        model: _tab._file !== null ? 1 : 0
                        Tooltip {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            delay: 500
                            text: _tab._file === null ? ""
                                  : _tab._dirty ? "Unsaved changes — " + _tab._nameOf(_tab._file.path)
                                  : _tab._nameOf(_tab._file.path)
                            Text {
                                objectName: "tabFileMarker"
                                text: _tab._dirty ? "●" : "○"
                                color: _tab._dirty ? Theme.warning : Theme.textDisabled
                                font.pixelSize: 9
                            }
                        }
                    }

                    Rectangle {
                        id: _close
                        objectName: "tabClose"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: _tab._several
                        width: 20
                        height: 20
                        radius: Theme.radiusSm
                        color: _closeHover.hovered ? Theme.border : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.durationFast } }
                        HoverHandler { id: _closeHover }
                        Text {
                            anchors.centerIn: parent
                            text: "×"
                            color: Theme.textDisabled
                            font.pixelSize: 14
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.screen._closeQueryTab(_tab.index)
                        }
                    }
                }
            }
        }
    }
}
