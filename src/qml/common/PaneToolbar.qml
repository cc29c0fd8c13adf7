pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// The strip of tools along the top of a pane or window: a bordered panel
// whose children are laid out in one row with the house margins. The host
// gives the tools, their order and the strip's name; the strip decides
// nothing about them.
Rectangle {
    id: root

    default property alias tools: _row.data

    Layout.fillWidth: true
    Layout.preferredHeight: 48
    color: Theme.panel
    border.width: 1
    border.color: Theme.border

    RowLayout {
        id: _row
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp3
        spacing: Theme.sp2
    }
}
