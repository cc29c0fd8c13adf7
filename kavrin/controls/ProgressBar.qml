pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin
import "NumberFormat.js" as NumberFormat

// A horizontal progress bar: a pill track filled from the left by `value`
// (a fraction), or crossed again and again by a sweeping bar while
// `indeterminate`; an optional caption row holds a label and the percentage.
Item {
    id: root
    // Endless animations run only while this is on screen: a hidden one
    // would have its window draw a frame for every step.
    readonly property bool _shown: visible && Window.visibility !== Window.Hidden
                                   && Window.visibility !== Window.Minimized

    enum Color { Primary, Success, Warning, Error, Info }
    enum Size { Sm, Md }

    property real value: 0.0
    property bool indeterminate: false
    property string label: ""
    property bool showValue: false
    property int colorScheme: ProgressBar.Color.Primary
    property int size: ProgressBar.Size.Md

    readonly property real _h: size === ProgressBar.Size.Sm ? 4 : 8
    readonly property color _color: {
        switch (colorScheme) {
        case ProgressBar.Color.Success: return Theme.success
        case ProgressBar.Color.Warning: return Theme.warning
        case ProgressBar.Color.Error: return Theme.error
        case ProgressBar.Color.Info: return Theme.info
        default: return Theme.primary
        }
    }
    readonly property bool _showPercent: showValue && !indeterminate
    readonly property string _percent: NumberFormat.percent(value)

    implicitWidth: 200
    implicitHeight: _col.implicitHeight

    ColumnLayout {
        id: _col
        objectName: "_col"
        width: root.width
        spacing: Theme.sp2

        RowLayout {
            objectName: "_captionRow"
            Layout.fillWidth: true
            visible: root.label !== "" || root._showPercent

            Text {
                objectName: "_label"
                Layout.fillWidth: true
                visible: root.label !== ""
                text: root.label
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightRegular
            }

            Text {
                objectName: "_percent"
                visible: root._showPercent
                text: root._percent
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textSm
                font.weight: Theme.weightMedium
            }
        }

        Rectangle {
            id: _track
            objectName: "_track"
            Layout.fillWidth: true
            Layout.preferredHeight: root._h
            radius: root._h / 2
            color: Theme.panel
            clip: true

            Rectangle {
                objectName: "_fill"
                visible: !root.indeterminate
                height: parent.height
                radius: parent.radius
                color: root._color
                width: _track.width * Math.max(0, Math.min(1, root.value))
                Behavior on width { NumberAnimation { duration: Theme.durationNormal; easing.type: Easing.OutCubic } }
            }

            Rectangle {
                id: _bar
                objectName: "_bar"
                visible: root.indeterminate
                height: parent.height
                radius: parent.radius
                color: root._color
                width: _track.width * 0.38

                NumberAnimation on x {
                    id: _sweep
                    objectName: "_sweep"
                    running: root.indeterminate && root._shown
                    loops: Animation.Infinite
                    from: -_bar.width
                    to: _track.width
                    duration: 1100
                    easing.type: Easing.InOutSine
                }
            }
        }
    }
}
