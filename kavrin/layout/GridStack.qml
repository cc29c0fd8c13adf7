pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// Tiles placed by grid coordinates: each map of `gridItems` names its column,
// row and spans, a label, an optional value and an accent colour. No packing,
// no wrapping, no collision handling: every tile stands where its map puts
// it, and a later tile draws over an earlier one.
Item {
    id: root

    property int columns: 4
    property int rowHeight: 100
    property int gap: 8
    property var gridItems: []
    readonly property int rows: {
        let bottom = 1
        const list = gridItems
        const n = list && list.length ? list.length : 0
        for (let i = 0; i < n; ++i)
            bottom = Math.max(bottom, _num(list[i], "y", 0) + _num(list[i], "h", 1))
        return bottom
    }

    // Below one column the cell width would divide by zero or go negative.
    readonly property int _cols: Math.max(1, columns)
    readonly property real _cellW: (width + gap) / _cols - gap

    // A missing or falsy key takes its default.
    function _num(entry, key, fallback) {
        if (entry === null || typeof entry !== "object")
            return fallback
        const v = Number(entry[key])
        return v ? v : fallback
    }
    function _text(entry, key) {
        if (entry === null || typeof entry !== "object")
            return ""
        const v = entry[key]
        return v ? String(v) : ""
    }
    // The accent, or null when the map names none or a colour that does not
    // exist (Qt.color throws on those).
    function _accent(entry) {
        if (entry === null || typeof entry !== "object" || !entry.color)
            return null
        const c = entry.color
        if (typeof c === "object" && c.r !== undefined)
            return c
        try {
            const parsed = Qt.color(String(c))
            return parsed && parsed.valid !== false ? parsed : null
        } catch (e) {
            return null
        }
    }

    implicitWidth: 400
    implicitHeight: rows * (rowHeight + gap) - gap

    Repeater {
        model: root.gridItems

        Rectangle {
            id: _rq1
            required property var modelData
            required property int index
            readonly property real cellW: root._cellW
            // The map read once, with its defaults applied.
            readonly property var _entry: ({
                x: root._num(modelData, "x", 0),
                y: root._num(modelData, "y", 0),
                w: root._num(modelData, "w", 1),
                h: root._num(modelData, "h", 1),
                label: root._text(modelData, "label"),
                value: root._text(modelData, "value"),
                tint: root._accent(modelData)
            })
            readonly property real gx: _entry.x
            readonly property real gy: _entry.y
            readonly property real gw: _entry.w
            readonly property real gh: _entry.h
            readonly property var _tint: _entry.tint
            readonly property string _value: _entry.value

            objectName: "_tile" + index
            x: gx * (cellW + root.gap)
            y: gy * (root.rowHeight + root.gap)
            width: gw * (cellW + root.gap) - root.gap
            height: gh * (root.rowHeight + root.gap) - root.gap
            radius: Theme.radiusMd
            color: _tint ? Qt.rgba(_tint.r, _tint.g, _tint.b, 0.1) : Theme.surfaceVariant
            border.width: 1
            border.color: _tint ? Qt.rgba(_tint.r, _tint.g, _tint.b, 0.3) : Theme.border

            // Along the straight part of the tile's top edge, between the
            // rounded corners: nothing of it lies outside the tile, and no
            // clipping is needed.
            Rectangle {
                objectName: "_bar"
                x: _rq1.radius
                width: Math.max(0, parent.width - 2 * _rq1.radius)
                height: 3
                color: _rq1._tint ? _rq1._tint : Theme.primary
            }

            Column {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 4

                Text {
                    objectName: "_label"
                    width: parent.width
                    text: _rq1._entry.label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textSm
                    font.weight: Font.Medium
                }

                Text {
                    objectName: "_value"
                    width: parent.width
                    visible: _rq1._value !== ""
                    text: _rq1._value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
            }
        }
    }
}
