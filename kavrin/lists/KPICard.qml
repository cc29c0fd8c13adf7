pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// One key figure as a card: a label with an optional trend badge, the value
// in large monospaced figures, and an optional subtitle and sparkline, both
// coloured by the trend's direction. It only displays.
Item {
    id: root

    property string label: ""
    property string value: "\u2014"
    property string trend: ""
    property bool trendUp: true
    property var sparkValues: []
    property string subtitle: ""

    readonly property bool _sparkShown: Array.isArray(sparkValues) && sparkValues.length > 0

    implicitWidth: 220
    implicitHeight: 120

    Rectangle {
        objectName: "_card"
        anchors.fill: parent
        color: Theme.surface
        border.width: 1
        border.color: Theme.border
        radius: Theme.radiusLg
    }

    Column {
        id: _content
        objectName: "_content"
        anchors.fill: parent
        anchors.margins: Theme.sp4
        spacing: Theme.sp2

        Item {
            objectName: "_labelRow"
            width: _content.width
            height: Math.max(_label.implicitHeight, _trendBadge.visible ? _trendBadge.height : 0)

            Text {
                id: _label
                objectName: "_label"
                width: Math.max(0, root.trend === "" ? parent.width : parent.width - _trendBadge.width - Theme.sp2)
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightMedium
            }

            Rectangle {
                id: _trendBadge
                objectName: "_trendBadge"
                visible: root.trend !== ""
                anchors.right: parent.right
                width: _trendText.implicitWidth + 2 * Theme.sp2
                height: 16
                radius: 8
                color: root.trendUp ? Theme.successSubtle : Theme.errorSubtle

                Text {
                    id: _trendText
                    objectName: "_trendText"
                    anchors.centerIn: parent
                    text: root.trend
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    color: root.trendUp ? Theme.successText : Theme.errorText
                    font.family: Theme.fontFamilyMono
                    font.pixelSize: Theme.textXs
                    font.weight: Theme.weightSemibold
                }
            }
        }

        Text {
            objectName: "_value"
            visible: root.value !== ""
            text: root.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamilyMono
            font.pixelSize: Theme.textXl
            font.weight: Theme.weightBold
        }

        Row {
            objectName: "_bottomRow"
            visible: root.subtitle !== "" || root._sparkShown
            spacing: Theme.sp3

            Text {
                id: _subtitle
                objectName: "_subtitle"
                visible: root.subtitle !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: root.subtitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }

            Sparkline {
                id: _spark
                objectName: "_spark"
                visible: root._sparkShown
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                height: 24
                values: root._sparkShown ? root.sparkValues : []
                color: root.trendUp ? Theme.success : Theme.error
            }
        }
    }
}
