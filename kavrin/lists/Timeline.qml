pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "listrows.js" as ListRows

// A read-only vertical list of events: a marker in the event's colour, a
// connector down to the next marker, and the title, time and description.
// A "#" colour that is no colour falls back to the primary colour.
Item {
    id: root

    property var model: []
    property real dotSize: 32
    property real lineWidth: 2

    readonly property int _count: model && model.length > 0 ? model.length : 0

    implicitWidth: 320
    implicitHeight: _column.implicitHeight

    function _dotColor(word) {
        switch (word) {
        case "primary": return Theme.primary
        case "success": return Theme.success
        case "warning": return Theme.warning
        case "error": return Theme.error
        case "info": return Theme.info
        }
        if (typeof word === "string" && word.charAt(0) === "#") {
            try {
                return Qt.color(word)
            } catch (e) {
            }
        }
        return Theme.primary
    }

    function _shown(v) {
        return v !== undefined && v !== null && v !== ""
    }

    Column {
        id: _column
        width: root.width

        Repeater {
            objectName: "_rows"
            model: ListRows.positions(root.model)

            delegate: Item {
                id: _row
                required property int index
                readonly property var modelData: root.model[index]
                readonly property var _item: modelData ? modelData : ({})
                readonly property bool _last: index === root._count - 1
                readonly property color _dotCol: root._dotColor(_item.color)
                readonly property real _topMargin: (root.dotSize - Theme.textBase * Theme.lineHeightNormal) / 2
                objectName: "_row" + index
                width: root.width
                height: Math.max(_markerColumn.height, _text.implicitHeight + _topMargin)

                // Positioned by hand rather than by layouts: every row is made
                // at once.
                Item {
                    id: _markerColumn
                    objectName: "_markerColumn"
                    width: root.dotSize
                    // At least the dot: a one-line last row keeps it inside.
                    height: Math.max(root.dotSize, _text.implicitHeight + (_row._last ? 0 : Theme.sp4))

                    Rectangle {
                        objectName: "_connector"
                        visible: !_row._last
                        x: (root.dotSize - root.lineWidth) / 2
                        y: root.dotSize
                        width: root.lineWidth
                        height: Math.max(0, parent.height - root.dotSize)
                        color: Theme.border
                    }

                    Rectangle {
                        objectName: "_disc"
                        width: root.dotSize
                        height: root.dotSize
                        radius: root.dotSize / 2
                        color: _row._dotCol
                        opacity: 0.15
                    }

                    Rectangle {
                        objectName: "_ring"
                        width: root.dotSize
                        height: root.dotSize
                        radius: root.dotSize / 2
                        color: "transparent"
                        border.width: root.lineWidth
                        border.color: _row._dotCol
                    }

                    Icon {
                        objectName: "_glyph"
                        x: (root.dotSize - width) / 2
                        y: (root.dotSize - height) / 2
                        name: _row._item.icon === undefined || _row._item.icon === null ? Icons.clock : String(_row._item.icon)
                        size: root.dotSize * 0.5
                        color: _row._dotCol
                    }
                }

                Column {
                    id: _text
                    objectName: "_textColumn"
                    x: root.dotSize + Theme.sp3
                    y: _row._topMargin
                    width: Math.max(0, _row.width - x)
                    spacing: Theme.sp1

                    Item {
                        width: parent.width
                        height: Math.max(_title.implicitHeight, _time.visible ? _time.implicitHeight : 0)

                        Text {
                            id: _title
                            objectName: "_title"
                            width: Math.max(0, parent.width - (_time.visible ? _time.implicitWidth + Theme.sp2 : 0))
                            text: _row._item.title === undefined || _row._item.title === null ? "" : String(_row._item.title)
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textPrimary
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSm
                            font.weight: Theme.weightSemibold
                        }

                        Text {
                            id: _time
                            objectName: "_time"
                            visible: root._shown(_row._item.time)
                            anchors.right: parent.right
                            text: visible ? String(_row._item.time) : ""
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            color: Theme.textDisabled
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textXs
                        }
                    }

                    Text {
                        objectName: "_description"
                        visible: root._shown(_row._item.description)
                        width: parent.width
                        text: visible ? String(_row._item.description) : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSm
                    }

                    Item {
                        objectName: "_spacer"
                        visible: !_row._last
                        width: 1
                        height: Theme.sp4
                    }
                }
            }
        }
    }
}
