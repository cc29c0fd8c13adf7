pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "chartutil.js" as ChartUtil
import "NumberFormat.js" as NumberFormat

// A conversion funnel: one centred bar per stage, as wide as its share of
// the largest stage and darker the smaller it is, with its label, value and
// share of the first stage. Items only; nothing is reported.
Item {
    id: root

    property var stages: []
    property color baseColor: Theme.primary
    property real barHeight: 40
    property real barGap: 6
    property bool showValues: true
    property bool showPct: true

    // The largest value, never below 1.
    readonly property real _maxVal: {
        let m = 1
        for (const s of (stages || [])) {
            const v = root._valueOf(s)
            if (v > m)
                m = v
        }
        return m
    }
    readonly property real _firstVal: (stages && stages.length > 0) ? _valueOf(stages[0]) : 0

    implicitWidth: 400
    implicitHeight: (stages ? stages.length : 0) * (barHeight + barGap) - barGap

    function _valueOf(s) {
        return (s && s.value !== undefined && s.value !== null) ? Number(s.value) : 0
    }

    // The first stage reads 100%; the later ones their share of it, halves
    // up. A first stage of 0 gives them no share to read: a dash.
    function _pctText(i, value) {
        if (i === 0)
            return "100%"
        const first = (stages[0] && stages[0].value !== undefined && stages[0].value !== null) ? _firstVal : 1
        if (first === 0)
            return "\u2014"
        return String(Math.round(value / first * 100)) + "%"
    }

    function _shade(fraction) {
        const f = 0.6 + 0.4 * fraction
        return Qt.rgba(baseColor.r * f, baseColor.g * f, baseColor.b * f, 1)
    }

    // White or near-black, whichever reads better on a bar of colour `c`.
    function _onBar(c) {
        return ChartUtil.textOn(c)
    }

    // The surface beneath a text that lies across a bar's edge.
    component Plate: Rectangle {
        x: -Theme.sp1
        y: -2
        z: -1
        width: parent.width + 2 * Theme.sp1
        height: parent.height + 4
        radius: Theme.radiusSm
        color: Theme.surface
    }

    // The texts of one row, laid out over the whole row width, in one of
    // three layers: beneath the bar on the chart's backdrop ("page"),
    // clipped to the bar in the colour that reads there ("bar"), or above
    // the bar on a plate of the surface ("plate"). A text wholly on the
    // backdrop or wholly on the bar shows in the first two; one that lies
    // across the bar's edge, which no colour reads on from end to end,
    // shows only in the third.
    component RowTexts: Item {
        id: texts
        property string label: ""
        property string valueText: ""
        property string pctText: ""
        property color strong
        property color soft
        property string suffix: ""
        property string place: "page"
        property real barLeft: 0
        property real barRight: 0

        function _across(x, w) {
            return x < barRight && x + w > barLeft && (x < barLeft || x + w > barRight)
        }
        function _opacity(x, w) {
            return _across(x, w) === (place === "plate") ? 1 : 0
        }

        Row {
            id: _texts
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.sp2
            Text {
                id: _label
                objectName: "_label" + texts.suffix
                anchors.verticalCenter: parent.verticalCenter
                opacity: texts._opacity(_texts.x + x, width)
                text: texts.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: texts.strong
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
                Plate { visible: texts.place === "plate" }
            }
            Text {
                id: _value
                objectName: "_value" + texts.suffix
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showValues
                opacity: texts._opacity(_texts.x + x, width)
                text: texts.valueText
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: texts.soft
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textXs
                font.weight: Theme.weightMedium
                Plate { visible: texts.place === "plate" }
            }
        }
        Text {
            id: _pct
            objectName: "_pct" + texts.suffix
            visible: root.showPct
            anchors.right: parent.right
            anchors.rightMargin: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            opacity: texts._opacity(x, width)
            text: texts.pctText
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: texts.strong
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
            Plate { visible: texts.place === "plate" }
        }
    }

    Repeater {
        model: root.stages || []
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property real value: root._valueOf(modelData)
            readonly property real fraction: value / root._maxVal
            readonly property string label: (modelData && modelData.label !== undefined && modelData.label !== null) ? String(modelData.label) : ""

            objectName: "_row" + index
            x: 0
            y: index * (root.barHeight + root.barGap)
            width: root.width
            height: root.barHeight

            // A bar narrower than its texts leaves them partly on the chart's
            // backdrop: they are drawn there in the text colours, and again,
            // clipped to the bar, in the colour that reads on the bar; a
            // text across the bar's edge is drawn above it on a plate.
            RowTexts {
                anchors.fill: parent
                label: row.label
                valueText: "(" + NumberFormat.general(row.value) + ")"
                pctText: root._pctText(row.index, row.value)
                strong: Theme.textPrimary
                soft: Theme.textSecondary
                barLeft: _bar.x
                barRight: _bar.x + _bar.width
            }

            Rectangle {
                id: _bar
                objectName: "_bar"
                x: (row.width - width) / 2
                width: Math.max(0, row.width * row.fraction)
                height: parent.height
                radius: Theme.radiusSm
                color: root._shade(row.fraction)
                clip: true
                Behavior on width {
                    NumberAnimation { duration: Theme.durationSlow; easing.type: Easing.OutCubic }
                }

                RowTexts {
                    x: -_bar.x
                    width: row.width
                    height: row.height
                    label: row.label
                    valueText: "(" + NumberFormat.general(row.value) + ")"
                    pctText: root._pctText(row.index, row.value)
                    strong: root._onBar(_bar.color)
                    soft: root._onBar(_bar.color)
                    suffix: "OnBar"
                    place: "bar"
                    barLeft: _bar.x
                    barRight: _bar.x + _bar.width
                }
            }

            RowTexts {
                anchors.fill: parent
                label: row.label
                valueText: "(" + NumberFormat.general(row.value) + ")"
                pctText: root._pctText(row.index, row.value)
                strong: Theme.textPrimary
                soft: Theme.textSecondary
                suffix: "OnPlate"
                place: "plate"
                barLeft: _bar.x
                barRight: _bar.x + _bar.width
            }
        }
    }
}
