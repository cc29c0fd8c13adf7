import QtQuick
import Kavrin

// One fixed-size cell of the pivot grid: a bordered box with one line of
// text, elided or not.
Rectangle {
    id: root

    property string text: ""
    property bool alignRight: true
    property real margin: 6
    property bool mono: true
    property int weight: Theme.weightRegular
    property color textColor: Theme.textPrimary
    property bool elided: false

    height: 28
    border.width: 1
    border.color: Theme.border

    Text {
        anchors.fill: parent
        anchors.leftMargin: root.margin
        anchors.rightMargin: root.margin
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: root.alignRight ? Text.AlignRight : Text.AlignLeft
        text: root.text
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: root.elided ? Text.ElideRight : Text.ElideNone
        font.family: root.mono ? Theme.fontFamilyMono : Theme.fontFamily
        font.pixelSize: Theme.textXs
        font.weight: root.weight
        color: root.textColor
    }
}
