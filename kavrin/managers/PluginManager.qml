pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin
import Kavrin.Private
import "keyactions.js" as KeyActions
import "cursorkeys.js" as CursorKeys

// A searchable list of plug-ins, each with a letter tile, name, badge,
// version, description, author and an on/off switch. It manages nothing: a
// click on a switch asks the host through pluginToggled, and the switch moves
// only when the host assigns plugins again; "+ Install" emits
// installRequested.
Item {
    id: root

    property var plugins: []
    property string searchText: ""
    readonly property var _filtered: {
        const list = root.plugins || []
        const query = root.searchText.toLowerCase()
        if (query === "")
            return list
        const out = []
        for (let i = 0; i < list.length; ++i) {
            const p = list[i] || {}
            if (String(p.name || "").toLowerCase().indexOf(query) >= 0
                    || (p.description && String(p.description).toLowerCase().indexOf(query) >= 0)
                    || (p.author && String(p.author).toLowerCase().indexOf(query) >= 0))
                out.push(list[i])
        }
        return out
    }

    signal pluginToggled(string id, bool enabled)
    // Declared for hosts; no control emits it yet.
    signal pluginUninstalled(string id)
    signal installRequested()

    implicitWidth: 480
    implicitHeight: 400

    // The keyboard's plug-in in the list: Up and Down move it, Page Up and
    // Page Down by a page, Home and End to the ends; Space or Return ask to
    // turn it on or off as a click on its switch does.
    property int _kbRow: 0
    readonly property var _kbEntry: _filtered.length > 0 ? (_filtered[Math.min(_kbRow, _filtered.length - 1)] || ({})) : null
    on_FilteredChanged: _kbRow = Math.min(_kbRow, Math.max(0, _filtered.length - 1))
    function _toggle(p) {
        pluginToggled(p.id === undefined || p.id === null ? "" : String(p.id), !p.enabled)
    }
    function _listKey(event) {
        const n = _filtered.length
        if (n === 0)
            return
        if (KeyActions.activates(event)) {
            _toggle(_kbEntry)
            return
        }
        const page = Math.max(1, Math.floor(_list.height / 72))
        const i = CursorKeys.move(event, Math.min(_kbRow, n - 1), n, page)
        if (i < 0)
            return
        _kbRow = i
        _list.positionViewAtIndex(_kbRow, ListView.Contain)
    }

    function _tint(a) {
        return Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, a)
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
                objectName: "_toolbar"
                width: parent.width
                height: 44
                color: Theme.panel
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.border
                }
                Row {
                    id: _bar
                    anchors.fill: parent
                    anchors.leftMargin: Theme.sp3
                    anchors.rightMargin: Theme.sp3
                    anchors.topMargin: 6
                    anchors.bottomMargin: 6
                    spacing: Theme.sp2

                    Rectangle {
                        objectName: "_searchBox"
                        width: _bar.width - 90 - Theme.sp2
                        height: 32
                        radius: Theme.radiusSm
                        color: Theme.surface
                        border.width: 1
                        border.color: _search.activeFocus ? Theme.primary : Theme.border
                        SearchRow {
                            id: _search
                            inputName: "_search"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: Theme.sp2
                            anchors.rightMargin: Theme.sp2
                            anchors.verticalCenter: parent.verticalCenter
                            tabStop: true
                            accessibleName: "Search plugins"
                            onTextChanged: root.searchText = text
                            placeholderName: "_placeholder"
                            placeholder: "Search plugins\u2026"
                        }
                    }

                    Rectangle {
                        objectName: "_install"
                        width: 90
                        height: 32
                        radius: Theme.radiusSm
                        color: _installHover.hovered ? Theme.primary : root._tint(0.12)
                        Behavior on color { ColorAnimation { duration: 80 } }
                        HoverHandler {
                            id: _installHover
                            objectName: "_installHover"
                        }
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Install"
                        Accessible.focusable: true
                        Keys.onPressed: event => {
                            if (KeyActions.activates(event))
                                root.installRequested()
                        }
                        FocusRing {
                            objectName: "_focusRing"
                            gap: 2
                            shapeRadius: Theme.radiusSm
                        }
                        Text {
                            anchors.centerIn: parent
                            text: "+ Install"
                            color: _installHover.hovered ? Theme.textOnPrimary : Theme.primaryText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Font.Medium
                        }
                        MouseArea {
                            objectName: "_installArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.installRequested()
                        }
                    }
                }
            }

            ListView {
                id: _list
                objectName: "_list"
                width: parent.width
                height: Math.max(0, root.height - 44)
                // Rows stay across new lists (a count, rows reading their record
                // by position), so a switch the host turns slides to its place.
                model: root._filtered.length
                clip: true
                spacing: 0
                QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_scrollBar" }
                activeFocusOnTab: true
                keyNavigationEnabled: false
                // No current item: it would take the keys the list answers.
                // A new model makes the first row current again, and that
                // row keeps the list's focus after it is current no more.
                currentIndex: -1
                onModelChanged: {
                    currentIndex = -1
                    for (let i = 0; i < contentItem.children.length; ++i)
                        contentItem.children[i].focus = false
                }
                Accessible.role: Accessible.List
                Accessible.name: root._kbEntry ? (root._kbEntry.name ? String(root._kbEntry.name) : "Unknown") : "Plugins"
                Accessible.description: root._kbEntry ? (root._kbEntry.enabled ? "On" : "Off")
                    + (root._kbEntry.author ? ", by " + String(root._kbEntry.author) : "") : "No plugins"
                Accessible.focusable: true
                Keys.onPressed: event => root._listKey(event)
                FocusRing {
                    objectName: "_focusRing"
                    parent: _list
                    gap: 0
                }

                delegate: Rectangle {
                    id: _row
                    required property int index
                    readonly property var _p: root._filtered[index] || ({})
                    readonly property bool _on: !!_p.enabled
                    readonly property string _name: _p.name ? String(_p.name) : ""
                    objectName: "_row" + index
                    width: parent ? parent.width : 0
                    height: 72
                    color: _rowHover.hovered ? Theme.panel : Theme.surface
                    Behavior on color { ColorAnimation { duration: 80 } }
                    HoverHandler { id: _rowHover }
                    // The keyboard's plug-in, while the keys are here.
                    Rectangle {
                        objectName: "_kbMark"
                        anchors.fill: parent
                        anchors.margins: 3
                        radius: Theme.radiusSm
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.primary
                        visible: _list.activeFocus && InputModality.keyboard && _row.index === root._kbRow
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.border
                    }

                    Row {
                        id: _content
                        anchors.fill: parent
                        anchors.leftMargin: Theme.sp4
                        anchors.rightMargin: Theme.sp4
                        anchors.topMargin: Theme.sp3
                        anchors.bottomMargin: Theme.sp3
                        spacing: Theme.sp3

                        Rectangle {
                            objectName: "_tile"
                            width: 40
                            height: 40
                            anchors.verticalCenter: parent.verticalCenter
                            radius: Theme.radiusSm
                            color: root._tint(0.10)
                            Text {
                                objectName: "_tileLetter"
                                anchors.centerIn: parent
                                text: _row._name !== "" ? _row._name.charAt(0).toUpperCase() : "P"
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.primaryText
                                font.family: Theme.fontFamily
                                font.pixelSize: 18
                                font.bold: true
                            }
                        }

                        Column {
                            width: _content.width - 40 - 60 - 2 * Theme.sp3
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Row {
                                spacing: Theme.sp2
                                Text {
                                    objectName: "_title"
                                    text: _row._name !== "" ? _row._name : "Unknown"
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textPrimary
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.textSm
                                    font.weight: Font.Medium
                                }
                                Rectangle {
                                    objectName: "_badge"
                                    visible: _row._p.official === true
                                    anchors.verticalCenter: parent.verticalCenter
                                    height: 16
                                    width: _badgeText.implicitWidth + 8
                                    radius: Theme.radiusFull
                                    color: Theme.info
                                    Text {
                                        id: _badgeText
                                        anchors.centerIn: parent
                                        text: "official"
                                        color: Theme.textOnPrimary
                                        font.pixelSize: 9
                                    }
                                }
                                Text {
                                    objectName: "_version"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "v" + (_row._p.version ? String(_row._p.version) : "1.0")
                                    textFormat: Text.PlainText
                                    maximumLineCount: 1
                                    color: Theme.textDisabled
                                    font.family: Theme.fontFamily
                                    font.pixelSize: 11
                                }
                            }
                            Text {
                                objectName: "_description"
                                width: parent.width
                                text: _row._p.description ? String(_row._p.description) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                wrapMode: Text.NoWrap
                                elide: Text.ElideRight
                                color: Theme.textSecondary
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                            }
                            Text {
                                objectName: "_author"
                                text: _row._p.author ? "by " + String(_row._p.author) : ""
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                color: Theme.textDisabled
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                            }
                        }

                        Column {
                            width: 60
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.sp2
                            Rectangle {
                                objectName: "_track"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 44
                                height: 24
                                radius: Theme.radiusFull
                                color: _row._on ? Theme.primary : Theme.border
                                Behavior on color { ColorAnimation { duration: 150 } }
                                Rectangle {
                                    objectName: "_knob"
                                    width: 18
                                    height: 18
                                    radius: Theme.radiusFull
                                    color: "#ffffff"
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: _row._on ? 24 : 3
                                    Behavior on x {
                                        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
                                    }
                                }
                                MouseArea {
                                    objectName: "_trackArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.pluginToggled(_row._p.id === undefined || _row._p.id === null
                                                                  ? "" : String(_row._p.id), !_row._on)
                                }
                            }
                            Text {
                                objectName: "_switchLabel"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: _row._on ? "On" : "Off"
                                color: _row._on ? Theme.primaryText : Theme.textDisabled
                                font.family: Theme.fontFamily
                                font.pixelSize: 11
                                font.weight: Font.Medium
                            }
                        }
                    }
                }
            }
        }
    }
}
