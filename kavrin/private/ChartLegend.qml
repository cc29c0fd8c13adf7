pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "../chartutil.js" as ChartUtil

// The row of series names under a chart, each behind a swatch of its colour
// (the palette's for a series without one), shared by the charts that lay
// their legend out as items.
Row {
    id: legendRow
    property var series: []
    property real swatchRadius: 2
    spacing: Theme.sp4
    Repeater {
        model: ChartUtil.legendEntries(legendRow.series, Theme.chartPalette)
        delegate: Row {
            id: entry
            required property var modelData
            objectName: "_legendEntry"
            spacing: Theme.sp1
            Rectangle {
                objectName: "_swatch"
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: legendRow.swatchRadius
                color: entry.modelData.color
            }
            Text {
                objectName: "_legendLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
