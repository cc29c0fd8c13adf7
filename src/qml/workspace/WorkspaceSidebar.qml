pragma ComponentBehavior: Bound

import QtQuick
import Kavrin
import Vorla
import "../common/sidebar.js" as Sidebar

// The workspace's side panel: History and Snippets under a bar of two tabs.
// Neither list runs anything or replaces the editor's text: a click inserts
// at the caret. The tab shown and the history rows are the screen's; the
// snippet list keeps only which folders are collapsed.
// From the keyboard the tab bar is one stop (Left and Right switch the
// list) and the list shown is another: Up and Down move the current row,
// Enter does what a click does, Delete removes a history entry.
Rectangle {
    id: root

    required property Item screen

    color: Theme.surface

    // The ring over a list's current row while the list has the keyboard.
    component RowRing: Rectangle {
        objectName: "sidebarRowFocusRing"
        anchors.fill: parent
        z: 3
        color: "transparent"
        radius: Theme.radiusSm
        border.width: 2
        border.color: Theme.primary
    }

    Column {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: _bar
            objectName: "sidebarTabBar"
            width: parent.width
            height: 36
            color: Theme.panel
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTabList
            Accessible.name: "Side panel"
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Left || event.key === Qt.Key_Home)
                    root.screen._sidebarTab = "history"
                else if (event.key === Qt.Key_Right || event.key === Qt.Key_End)
                    root.screen._sidebarTab = "snippets"
                else
                    return
                event.accepted = true
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.border
            }
            Row {
                Repeater {
                    model: [
                        { key: "history", label: "History", icon: Icons.clockCounterClockwise },
                        { key: "snippets", label: "Snippets", icon: Icons.code }
                    ]
                    Item {
                        id: _tab
                        required property var modelData
                        readonly property bool _active: root.screen._sidebarTab === modelData.key
                        objectName: "sidebarTab_" + modelData.key
                        width: Math.floor(_bar.width / 2)
                        height: 36
                        Row {
                            anchors.centerIn: parent
                            spacing: 5
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: _tab.modelData.icon
                                size: 13
                                color: _tab._active ? Theme.primary : Theme.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: _tab.modelData.label
                                color: _tab._active ? Theme.primary : Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textSm
                                font.weight: _tab._active ? Theme.weightMedium : Theme.weightRegular
                            }
                        }
                        Rectangle {
                            visible: _tab._active
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            color: Theme.primary
                        }
                        Rectangle {
                            objectName: "sidebarTabFocusRing"
                            anchors.fill: parent
                            anchors.margins: 2
                            visible: _tab._active && _bar.activeFocus && InputModality.keyboard
                            color: "transparent"
                            radius: Theme.radiusSm
                            border.width: 2
                            border.color: Theme.primary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.screen._sidebarTab = _tab.modelData.key
                        }
                    }
                }
            }
        }

        Item {
            id: _content
            width: parent.width
            height: parent.height - _bar.height


            ListView {
                id: _historyList
                objectName: "historyList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                visible: root.screen._sidebarTab === "history"
                model: root.screen._historyEntries
                activeFocusOnTab: true
                currentIndex: -1
                Accessible.role: Accessible.List
                Accessible.name: "History"
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onPressed: (event) => {
                    const entry = currentItem
                    if (!entry)
                        return
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        entry.clicked()
                    else if (event.key === Qt.Key_Delete)
                        entry.actionClicked()
                    else
                        return
                    event.accepted = true
                }
                delegate: SidebarEntry {
                    id: _entry
                    required property var modelData
                    width: ListView.view.width
                    label: root.screen._firstLine(modelData.sql)
                    detail: root.screen._relativeTime(modelData.executedAt) + " · " + String(modelData.connectionName || "")
                    severity: modelData.success === false ? "error" : ""
                    actionIcon: Icons.trash
                    actionTooltip: "Remove from history"
                    // A long entry is listed by its head; the whole text is read now.
                    onClicked: root.screen.queryEditor.insertAtCursor(
                                   _entry.modelData.whole ? String(_entry.modelData.sql || "")
                                                          : HistoryManager.sqlOf(_entry.modelData.id))
                    onActionClicked: HistoryManager.remove(_entry.modelData.id)
                    RowRing { visible: InputModality.keyboard && _historyList.activeFocus && _entry.ListView.isCurrentItem }
                }
            }

            ListView {
                id: _snippetList
                objectName: "snippetList"
                // Folders whose snippets are hidden; every folder starts open.
                property var _collapsed: ({})
                // The library is read once per change of it.
                property int _libraryRevision: 0
                readonly property var _rows: {
                    _libraryRevision
                    return Sidebar.snippetRows(SnippetManager.list(), _collapsed)
                }
                function _toggleFolder(f) { _collapsed = Sidebar.toggled(_collapsed, f) }

                Connections {
                    target: SnippetManager
                    function onChanged() { _snippetList._libraryRevision += 1 }
                }

                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                visible: root.screen._sidebarTab === "snippets"
                model: _rows
                activeFocusOnTab: true
                currentIndex: -1
                Accessible.role: Accessible.List
                Accessible.name: "Snippets"
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onPressed: (event) => {
                    const row = currentItem
                    if (!row || (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter))
                        return
                    event.accepted = true
                    row.activate()
                }
                // One delegate draws both shapes of row.
                delegate: Item {
                    id: _snipRow
                    required property var modelData
                    readonly property bool _isFolder: modelData.kind === "folder"
                    readonly property bool _indented: !_isFolder && String(modelData.snip.folder || "") !== ""
                    objectName: _isFolder ? "snippetFolder_" + modelData.folder : "snippetRow"
                    width: ListView.view.width
                    function activate() {
                        if (_isFolder)
                            _snippetList._toggleFolder(String(modelData.folder))
                        else
                            _entry.clicked()
                    }
                    height: _isFolder ? 30 : _entry.implicitHeight

                    Item {
                        anchors.fill: parent
                        visible: _snipRow._isFolder
                        HoverHandler { id: _folderHover }
                        Rectangle {
                            anchors.fill: parent
                            color: _folderHover.hovered ? Theme.panel : "transparent"
                        }
                        Row {
                            anchors.left: parent.left
                            anchors.leftMargin: Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: _snipRow.modelData.collapsed === true ? Icons.caretRight : Icons.caretDown
                                size: 11
                                color: Theme.textSecondary
                            }
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: Icons.folder
                                size: 12
                                color: Theme.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: _snipRow._isFolder ? String(_snipRow.modelData.folder) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.textXs
                                font.weight: Theme.weightSemibold
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: _snippetList._toggleFolder(String(_snipRow.modelData.folder))
                        }
                    }
                    SidebarEntry {
                        id: _entry
                        visible: !_snipRow._isFolder
                        x: _snipRow._indented ? 10 : 0
                        width: parent.width - x
                        height: parent.height
                        label: _snipRow._isFolder ? "" : String(_snipRow.modelData.snip.name || "")
                        onClicked: root.screen.queryEditor.insertAtCursor(String(_snipRow.modelData.snip.sql || ""))
                    }
                    // Last, over both shapes of row.
                    RowRing { visible: InputModality.keyboard && _snippetList.activeFocus && _snipRow.ListView.isCurrentItem }
                }
            }

            EmptyState {
                objectName: "historyEmpty"
                anchors.centerIn: parent
                width: parent.width - Theme.sp6
                iconSize: 36
                visible: _historyList.visible && _historyList.count === 0
                icon: Icons.clockCounterClockwise
                title: "No history yet"
                description: "Queries you run will appear here."
            }
            EmptyState {
                objectName: "snippetsEmpty"
                anchors.centerIn: parent
                width: parent.width - Theme.sp6
                iconSize: 36
                visible: _snippetList.visible && _snippetList._rows.length === 0
                icon: Icons.code
                title: "No snippets"
                description: "Select SQL and press " + KeyLabels.sequence("Ctrl+Shift+S")
                             + ", or use the editor's ··· menu, to save a snippet. Clicking one inserts it at the cursor."
            }
        }
    }
}
