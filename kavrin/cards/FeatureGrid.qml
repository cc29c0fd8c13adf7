pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Feature cells (an icon tile, a title, a description) in a fixed number of
// columns, cells 120 high. Display only: no input, no signals.
Item {
    id: root

    property var features: []
    property int columns: 3
    property real gap: Theme.sp4

    readonly property int _cols: Math.max(1, columns)
    readonly property var _list: Array.isArray(features) ? features : []
    readonly property real _cellW: (width + gap) / _cols - gap
    readonly property real _cellH: 120

    implicitWidth: 500
    implicitHeight: _list.length === 0 ? 0 : Math.ceil(_list.length / _cols) * (_cellH + gap) - gap

    function _text(v, fallback) {
        return v === undefined || v === null ? fallback : String(v)
    }

    Repeater {
        model: root._list
        delegate: Rectangle {
            id: cell
            required property var modelData
            required property int index
            readonly property var _f: modelData !== null && typeof modelData === "object" ? modelData : ({})
            objectName: "_cell" + index
            x: (index % root._cols) * (root._cellW + root.gap)
            y: Math.floor(index / root._cols) * (root._cellH + root.gap)
            width: root._cellW
            height: root._cellH
            radius: Theme.radiusLg
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            Column {
                anchors.fill: parent
                anchors.margins: Theme.sp4
                spacing: Theme.sp2
                Rectangle {
                    objectName: "_tile"
                    width: 36
                    height: 36
                    radius: Theme.radiusMd
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                    Icon {
                        objectName: "_icon"
                        anchors.centerIn: parent
                        name: root._text(cell._f.icon, Icons.circle)
                        color: Theme.primary
                        size: Theme.textLg
                    }
                }
                Text {
                    objectName: "_title"
                    text: root._text(cell._f.title, "")
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Theme.weightSemibold
                }
                Text {
                    objectName: "_desc"
                    width: parent.width
                    text: root._text(cell._f.desc, "")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                    lineHeight: Theme.lineHeightNormal
                    lineHeightMode: Text.ProportionalHeight
                }
            }
        }
    }
}
