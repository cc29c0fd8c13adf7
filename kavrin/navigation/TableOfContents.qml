pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC
import Kavrin

// A framed list of a document's headings, indented by level, with the active
// heading marked. A click makes a heading active and reports its id.
Item {
    id: root

    // Heading maps { id, level, title }.
    property var tocItems: []
    property string activeId: ""
    property int indentSize: 14

    signal itemSelected(string id)

    function _text(entry) {
        return entry && entry.title !== undefined && entry.title !== null ? String(entry.title) : ""
    }

    // A heading without an id is never active and reports nothing.
    function _choose(entry) {
        const id = entry ? entry.id : undefined
        if (id === undefined)
            return
        root.activeId = id
        root.itemSelected(String(id))
    }

    // The active heading's row, or the first.
    function _activeIndex() {
        const list = tocItems && tocItems.length !== undefined ? tocItems : []
        for (let i = 0; i < list.length; ++i)
            if (list[i] && list[i].id !== undefined && list[i].id === activeId)
                return i
        return 0
    }

    implicitWidth: 220
    implicitHeight: 300

    // Around the whole frame while the list has the keys; the heading the
    // keys are on is lit as under the pointer.
    FocusRing {
        objectName: "_focusRing"
        target: _frame
        shapeRadius: Theme.radiusMd
    }

    Rectangle {
        id: _frame
        anchors.fill: parent
        // One Tab stop: Up and Down move along the headings, Page Up and
        // Page Down by a page, Home and End to either end; Space or Return
        // makes the heading active.
        activeFocusOnTab: _list.count > 0
        // The keys come in on the active heading.
        onActiveFocusChanged: if (activeFocus) _list.currentIndex = root._activeIndex()
        Accessible.role: Accessible.List
        Accessible.name: _list.currentIndex >= 0 && _list.currentIndex < _list.count
            ? root._text(root.tocItems[_list.currentIndex]) : "Contents"
        Accessible.focusable: true
        Keys.onPressed: event => {
            const n = _list.count
            if (n === 0)
                return
            const page = Math.max(1, Math.floor(_list.height / 30) - 1)
            let i = _list.currentIndex
            switch (event.key) {
            case Qt.Key_Up: i -= 1; break
            case Qt.Key_Down: i += 1; break
            case Qt.Key_PageUp: i -= page; break
            case Qt.Key_PageDown: i += page; break
            case Qt.Key_Home: i = 0; break
            case Qt.Key_End: i = n - 1; break
            case Qt.Key_Space:
            case Qt.Key_Return:
            case Qt.Key_Enter:
                event.accepted = true
                root._choose(root.tocItems[_list.currentIndex])
                return
            default: return
            }
            event.accepted = true
            _list.currentIndex = Math.max(0, Math.min(n - 1, i))
            _list.positionViewAtIndex(_list.currentIndex, ListView.Contain)
        }
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusMd
        clip: true

        // The header is an item above the list, not a view header.
        Rectangle {
            id: _header
            objectName: "_header"
            width: parent.width
            height: 36
            color: Theme.panel

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.border
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: Theme.sp3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.sp2

                Icon {
                    objectName: "_glyph"
                    name: Icons.list
                    color: Theme.textSecondary
                    size: 16
                }
                Text {
                    objectName: "_title"
                    text: "Contents"
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }
            }
        }

        ListView {
            id: _list
            objectName: "_list"
            y: 36
            width: parent.width
            height: Math.max(0, root.height - 36)
            model: root.tocItems
            clip: true
            keyNavigationEnabled: false
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            QQC.ScrollBar.vertical: QQC.ScrollBar { objectName: "_scrollBar" }

            delegate: Rectangle {
                id: _row
                required property var modelData
                required property int index
                readonly property var _entry: modelData !== null && typeof modelData === "object" ? modelData : ({})
                readonly property bool _active: _entry.id === root.activeId
                readonly property bool _top: _entry.level === 1
                width: ListView.view ? ListView.view.width : 0
                height: 30
                readonly property bool _cursor: _frame.activeFocus && _list.currentIndex === index
                color: _active ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
                     : (_rowHover.hovered || _cursor ? Theme.hover : "transparent")

                Rectangle {
                    objectName: "_bar"
                    visible: _row._active
                    width: 3
                    height: parent.height
                    color: Theme.primary
                }
                Text {
                    objectName: "_text"
                    // A missing or non-numeric level sits like level 2.
                    readonly property real _level: isNaN(Number(_row._entry.level)) || _row._entry.level === null
                                                   || _row._entry.level === undefined ? 2 : Number(_row._entry.level)
                    x: Theme.sp3 + (_level - 1) * root.indentSize
                    width: _row.width - Theme.sp3 - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: _row._entry.title === undefined || _row._entry.title === null ? "" : String(_row._entry.title)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: _row._active ? Theme.primaryText : (_row._top ? Theme.textPrimary : Theme.textSecondary)
                    font.family: Theme.fontFamily
                    font.pixelSize: _row._top ? Theme.textSm : 12
                    font.weight: _row._top ? Font.Medium : Font.Normal
                }
                HoverHandler { id: _rowHover }
                MouseArea {
                    objectName: "_area"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root._choose(_row._entry)
                }
            }
        }
    }
}
