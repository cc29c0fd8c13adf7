pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A small overview of a scrolling view's content: the framed background
// stands for the whole content and the thumb for the part in view. A click
// scrolls the view so the clicked spot comes to its top-left corner. Only
// the offsets are read and written; the content itself is not drawn.
Item {
    id: root

    property Item scrollTarget: null
    property color thumbColor: Theme.primary
    property color bgColor: Theme.surfaceVariant

    // A view's content may begin away from 0 (a list with rows inserted at
    // its head): positions are read from its origin and written back to it.
    readonly property real _originX: scrollTarget && scrollTarget.originX ? scrollTarget.originX : 0
    readonly property real _originY: scrollTarget && scrollTarget.originY ? scrollTarget.originY : 0
    readonly property real _hRatio: scrollTarget && scrollTarget.contentWidth > 0 ? scrollTarget.width / scrollTarget.contentWidth : 1
    readonly property real _vRatio: scrollTarget && scrollTarget.contentHeight > 0 ? scrollTarget.height / scrollTarget.contentHeight : 1
    readonly property real _hPos: scrollTarget ? (scrollTarget.contentX - _originX) / Math.max(1, scrollTarget.contentWidth) * width : 0
    readonly property real _vPos: scrollTarget ? (scrollTarget.contentY - _originY) / Math.max(1, scrollTarget.contentHeight) * height : 0

    function _jump(mx, my) {
        const t = scrollTarget
        if (!t)
            return
        const nx = mx / width * t.contentWidth
        const ny = my / height * t.contentHeight
        t.contentX = Math.max(0, Math.min(t.contentWidth - t.width, nx)) + _originX
        t.contentY = Math.max(0, Math.min(t.contentHeight - t.height, ny)) + _originY
    }

    implicitWidth: 100
    implicitHeight: 120

    Rectangle {
        objectName: "_background"
        anchors.fill: parent
        radius: Theme.radiusSm
        color: root.bgColor
        border.width: 1
        border.color: Theme.border
        clip: true

        Rectangle {
            objectName: "_thumb"
            x: root._hPos
            y: root._vPos
            width: Math.max(12, root.width * root._hRatio)
            height: Math.max(8, root.height * root._vRatio)
            radius: 3
            color: Qt.rgba(root.thumbColor.r, root.thumbColor.g, root.thumbColor.b, 0.25)
            border.width: 1
            border.color: root.thumbColor
            Behavior on x { NumberAnimation { duration: 60 } }
            Behavior on y { NumberAnimation { duration: 60 } }
        }

        MouseArea {
            objectName: "_area"
            anchors.fill: parent
            onClicked: (mouse) => root._jump(mouse.x, mouse.y)
        }
    }
}
