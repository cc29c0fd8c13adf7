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

    implicitWidth: 220
    implicitHeight: 300

    Rectangle {
        anchors.fill: parent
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
                color: _active ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
                     : (_rowHover.hovered ? Theme.hover : "transparent")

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
                    color: _row._active ? Theme.primary : (_row._top ? Theme.textPrimary : Theme.textSecondary)
                    font.family: Theme.fontFamily
                    font.pixelSize: _row._top ? Theme.textSm : 12
                    font.weight: _row._top ? Font.Medium : Font.Normal
                }
                HoverHandler { id: _rowHover }
                MouseArea {
                    objectName: "_area"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        const id = _row._entry.id
                        // A heading without an id is never active and
                        // reports nothing.
                        if (id === undefined)
                            return
                        root.activeId = id
                        root.itemSelected(String(id))
                    }
                }
            }
        }
    }
}
