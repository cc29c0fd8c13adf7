import QtQuick
import QtQuick.Layouts
import Kavrin
import Vorla

// The bar of choices along the top of an analysis pane: a panel 48 px high
// with a rule beneath, the controls its owner declares inside it laid out in
// one row. It decides nothing itself.
Rectangle {
    id: root

    default property alias content: _row.data
    // The row itself, for an owner that moves a group of its controls
    // between two bars.
    readonly property alias row: _row

    Layout.fillWidth: true
    Layout.preferredHeight: 48
    color: Theme.panel

    BottomRule {}

    RowLayout {
        id: _row
        objectName: "_row"
        anchors.fill: parent
        anchors.leftMargin: Theme.sp3
        anchors.rightMargin: Theme.sp3
        spacing: Theme.sp3
    }
}
