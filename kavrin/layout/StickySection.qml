pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A section header in a scrolling column. While the section straddles the
// top edge of the flickable's view, a copy of the header is shown on the
// flickable itself, held at the top and pushed up by the section's end.
// The host puts the sections in one column at the top of the content.
Item {
    id: root

    property var flickable: null
    property string label: ""
    property real headerHeight: 36
    property color background: Theme.surface

    // The section's top in the view (T) and its bottom (B), read afresh on
    // every scroll, move and resize of the section.
    readonly property real _top: {
        const f = root.flickable
        if (!f)
            return 0
        void f.contentY
        void root.y
        void root.height
        return root.mapToItem(f, 0, 0).y
    }
    readonly property real _bottom: root.flickable ? root.y + root.height - root.flickable.contentY : 0

    implicitWidth: parent ? parent.width : 200
    implicitHeight: headerHeight

    Rectangle {
        id: _strip
        objectName: "_strip"
        anchors.fill: parent
        color: root.background

        Text {
            objectName: "_label"
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textSecondary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
        }

        Rectangle {
            objectName: "_line"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }
    }

    // On the flickable itself, not its content item, so scrolling does not
    // carry it along; back on the section, hidden, without a flickable.
    Rectangle {
        id: _copy
        objectName: "_copy"
        parent: root.flickable ? root.flickable : root
        x: 0
        y: Math.min(0, root._bottom - root.headerHeight)
        z: 10
        width: root.flickable ? root.flickable.width : 0
        height: root.headerHeight
        visible: !!root.flickable && root._top < 0 && root._bottom > 0
        color: root.background

        Text {
            objectName: "_copyLabel"
            anchors.left: parent.left
            anchors.leftMargin: Theme.sp3
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textXs
            font.weight: Theme.weightSemibold
        }
    }
}
