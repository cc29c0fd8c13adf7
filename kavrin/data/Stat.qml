pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "NumberFormat.js" as NumberFormat

// A statistic tile: a label with an optional icon, a big value and, for any
// trend other than 0, a badge with the change in per cent and its arrow.
Item {
    id: root

    property string label: ""
    property string value: "—"
    property real trend: 0
    property string trendLabel: ""
    property string icon: ""
    property int iconSize: 20

    readonly property bool _rising: trend > 0

    implicitWidth: 180
    implicitHeight: _col.implicitHeight

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: parent.width
        height: implicitHeight
        spacing: Theme.sp2

        RowLayout {
            objectName: "_labelRow"
            Layout.maximumWidth: root.width
            spacing: Theme.sp2

            Icon {
                objectName: "_icon"
                visible: root.icon !== ""
                Layout.alignment: Qt.AlignVCenter
                name: root.icon
                size: root.iconSize
                color: Theme.textSecondary
            }

            Text {
                objectName: "_label"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }
        }

        Text {
            objectName: "_value"
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text3xl
            font.weight: Theme.weightSemibold
        }

        RowLayout {
            objectName: "_trend"
            visible: root.trend !== 0
            spacing: Theme.sp1

            Rectangle {
                objectName: "_badge"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: _trendRow.implicitWidth + 2 * Theme.sp2
                implicitHeight: _trendRow.implicitHeight + Theme.sp1
                radius: Theme.radiusSm
                color: root._rising ? Theme.successSubtle : Theme.errorSubtle

                RowLayout {
                    id: _trendRow
                    objectName: "_trendRow"
                    anchors.centerIn: parent
                    spacing: 2

                    Icon {
                        objectName: "_arrow"
                        Layout.alignment: Qt.AlignVCenter
                        name: root._rising ? Icons.arrowUp : Icons.arrowDown
                        size: 12
                        color: root._rising ? Theme.successText : Theme.errorText
                    }

                    Text {
                        objectName: "_trendText"
                        Layout.alignment: Qt.AlignVCenter
                        text: NumberFormat.fixed(Math.abs(root.trend), 1) + "%"
                        color: root._rising ? Theme.successText : Theme.errorText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Theme.weightSemibold
                    }
                }
            }

            Text {
                objectName: "_trendLabel"
                visible: root.trendLabel !== ""
                Layout.alignment: Qt.AlignVCenter
                text: root.trendLabel
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }
}
