import QtQuick
import Kavrin

// One fixed-size cell of the pivot grid: a bordered box with one line of
// text. A text wider than the cell is cut at its edge, never drawn over the
// next cell; a cut one (a total of many digits) keeps the whole text in a
// hover hint.
Rectangle {
    id: root

    property string text: ""
    property bool alignRight: true
    property real margin: 6
    property bool mono: true
    property int weight: Theme.weightRegular
    property color textColor: Theme.textPrimary
    readonly property bool cut: _label.truncated

    height: 28
    border.width: 1
    border.color: Theme.border

    Text {
        id: _label
        objectName: "_label"
        anchors.fill: parent
        anchors.leftMargin: root.margin
        anchors.rightMargin: root.margin
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.alignRight ? Text.AlignRight : Text.AlignLeft
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: root.mono ? Theme.fontFamilyMono : Theme.fontFamily
        font.pixelSize: Theme.textXs
        font.weight: root.weight
        color: root.textColor
    }

    // Made for a cut cell only: the grid holds hundreds of cells.
    Loader {
        objectName: "_wholeHint"
        active: root.cut
        sourceComponent: Tooltip {
            target: root
            text: root.text
        }
    }
}
