pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavrin

// A dialog's footer row, as wide as the box less its margins: the host's
// first button at the left edge, the confirm button at the right. It follows
// the width of `dialog`, the box it sits in.
Item {
    id: root

    required property Dialog dialog
    default property alias buttons: _row.data

    width: Math.min(dialog.preferredWidth, dialog.width - 2 * Theme.sp8) - 2 * Theme.sp4
    height: _row.implicitHeight

    RowLayout {
        id: _row
        anchors.fill: parent
        spacing: Theme.sp2
    }
}
