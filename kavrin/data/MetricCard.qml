pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

// A stat tile for one metric: a caption, the value in large type, an optional
// change pill and a sparkline of recent samples under an accent bar. The
// sparkline paints at creation and for each new `sparkData` array only.
Rectangle {
    id: root

    property string cardLabel: ""
    property string metricValue: "—"
    property real delta: 0
    property string deltaLabel: ""
    property var sparkData: []
    property color accentColor: Theme.primary

    readonly property bool _up: delta >= 0

    implicitWidth: 220
    implicitHeight: 130
    radius: Theme.radiusMd
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    Rectangle {
        objectName: "_accent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 3
        radius: root.radius
        color: root.accentColor

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1.5
            color: root.accentColor
        }
    }

    Column {
        anchors.fill: parent
        anchors.leftMargin: Theme.sp4
        anchors.rightMargin: Theme.sp4
        anchors.bottomMargin: Theme.sp4
        anchors.topMargin: Theme.sp4 + 3
        spacing: Theme.sp2

        Text {
            objectName: "_caption"
            width: parent.width
            text: root.cardLabel
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Font.Medium
        }

        Text {
            objectName: "_value"
            text: root.metricValue
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.text2xl
            font.weight: Font.Bold
        }

        Row {
            objectName: "_changeRow"
            visible: root.delta !== 0 || root.deltaLabel !== ""
            spacing: 6

            Rectangle {
                objectName: "_pill"
                width: _deltaRow.implicitWidth + 8
                height: 18
                radius: 9
                color: root._up ? Theme.successSubtle : Theme.errorSubtle

                Row {
                    id: _deltaRow
                    objectName: "_deltaRow"
                    anchors.centerIn: parent
                    spacing: 2

                    Text {
                        objectName: "_arrow"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root._up ? "↑" : "↓"
                        color: root._up ? Theme.successText : Theme.errorText
                        font.pixelSize: 10
                        font.weight: Font.Bold
                    }

                    Text {
                        objectName: "_percent"
                        anchors.verticalCenter: parent.verticalCenter
                        text: NumberFormat.fixed(Math.abs(root.delta), 1) + "%"
                        color: root._up ? Theme.successText : Theme.errorText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textXs
                        font.weight: Font.Medium
                    }
                }
            }

            Text {
                objectName: "_deltaLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.deltaLabel
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textDisabled
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
            }
        }
    }

    Canvas {
        id: _spark
        objectName: "_spark"
        width: 80
        height: 32
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Theme.sp3
        anchors.bottomMargin: Theme.sp3

        onPaint: {
            const ctx = getContext("2d")
            const w = width, h = height
            ctx.clearRect(0, 0, w, h)
            const pts = root.sparkData
            const n = pts ? pts.length : 0
            if (n < 2)
                return
            let min = pts[0], max = pts[0]
            for (let i = 1; i < n; ++i) {
                if (pts[i] < min)
                    min = pts[i]
                if (pts[i] > max)
                    max = pts[i]
            }
            if (max === min)
                max = min + 1
            const pw = w / (n - 1)
            ctx.strokeStyle = String(root.accentColor)
            ctx.lineWidth = 1.5
            ctx.lineJoin = "round"
            ctx.beginPath()
            for (let j = 0; j < n; ++j) {
                const x = j * pw
                const y = h - (pts[j] - min) / (max - min) * h * 0.9 - 2
                if (j === 0)
                    ctx.moveTo(x, y)
                else
                    ctx.lineTo(x, y)
            }
            ctx.stroke()
        }

        Component.onCompleted: requestPaint()
    }

    Connections {
        target: root
        function onSparkDataChanged() { _spark.requestPaint() }
    }
}
