pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil

// A task timeline: a header of evenly spread labels, then a row per task
// with its label and a bar from its start to its end on one numeric scale.
// Items only; nothing is reported.
Item {
    id: root

    property var tasks: []
    property real xMin: 0
    property real xMax: 10
    property var xLabels: []
    property real rowHeight: 36
    property real labelWidth: 90

    // A scale of no width (or not a number) counts one unit wide.
    readonly property real _range: {
        const r = xMax - xMin
        return (r === 0 || isNaN(r)) ? 1 : r
    }
    readonly property var _labels: {
        const out = []
        for (const l of (xLabels || []))
            out.push((l === null || l === undefined) ? "" : String(l))
        return out
    }

    implicitWidth: 560
    implicitHeight: (tasks ? tasks.length : 0) * rowHeight + 32

    function _fx(v) {
        return labelWidth + (v - xMin) / _range * (width - labelWidth - 12)
    }
    function _tick(i) {
        return _fx(xMin + i * _range / Math.max(1, _labels.length - 1))
    }
    // Missing or null counts 0; text converts as Number does.
    function _pos(v) {
        return (v === undefined || v === null) ? 0 : Number(v)
    }

    Rectangle {
        objectName: "_header"
        width: root.width
        height: 28
        color: Theme.panel
        border.width: 1
        border.color: Theme.border
        Repeater {
            model: root._labels
            delegate: Text {
                required property string modelData
                required property int index
                objectName: "_tickLabel" + index
                x: root._tick(index) - implicitWidth / 2
                y: 6
                text: modelData
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }

    Column {
        y: 28
        width: root.width
        Repeater {
            model: root.tasks || []
            delegate: Item {
                id: taskRow
                required property var modelData
                required property int index
                readonly property string label: (modelData && modelData.label !== undefined && modelData.label !== null) ? String(modelData.label) : ""
                readonly property real x0: root._fx(root._pos(modelData ? modelData.start : 0))
                readonly property real x1: root._fx(root._pos(modelData ? modelData.end : 0))

                objectName: "_task" + index
                width: root.width
                height: root.rowHeight

                Rectangle {
                    anchors.fill: parent
                    color: taskRow.index % 2 === 1 ? Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.5) : "transparent"
                }
                Repeater {
                    model: root._labels.length
                    delegate: Rectangle {
                        required property int index
                        objectName: "_grid" + index
                        x: root._tick(index)
                        width: 1
                        height: taskRow.height
                        color: Theme.border
                    }
                }
                Text {
                    objectName: "_rowLabel"
                    x: Theme.sp2
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.labelWidth - Theme.sp2
                    text: taskRow.label
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textXs
                }
                Rectangle {
                    objectName: "_bar"
                    // A bar that ends at or before its start has no width to show.
                    visible: taskRow.x1 - taskRow.x0 > 0
                    x: taskRow.x0
                    y: (root.rowHeight - 22) / 2
                    width: taskRow.x1 - taskRow.x0
                    height: 22
                    radius: Theme.radiusSm
                    color: (taskRow.modelData && taskRow.modelData.color !== undefined && taskRow.modelData.color !== null)
                           ? taskRow.modelData.color : Theme.primary
                    Text {
                        objectName: "_barLabel"
                        visible: parent.width > 30
                        x: Theme.sp2
                        width: parent.width - 2 * Theme.sp2
                        anchors.verticalCenter: parent.verticalCenter
                        text: taskRow.label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        // White or near-black, whichever reads on the bar
                        // (the dark mode's accents are light).
                        color: ChartUtil.textOn(parent.color)
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightMedium
                    }
                }
            }
        }
    }
}
