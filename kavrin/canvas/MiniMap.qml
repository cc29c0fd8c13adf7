pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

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

    // From the keyboard: the arrows scroll the view by a tenth of what it
    // shows, Page Up and Page Down by what it shows, Home and End to its top
    // and bottom, each within the content as a click is.
    function _scrollTo(cx, cy) {
        const t = scrollTarget
        t.contentX = Math.max(0, Math.min(t.contentWidth - t.width, cx)) + _originX
        t.contentY = Math.max(0, Math.min(t.contentHeight - t.height, cy)) + _originY
    }
    function _key(event) {
        const t = scrollTarget
        if (!t)
            return
        const x = t.contentX - _originX
        const y = t.contentY - _originY
        const k = event.key
        if (k === Qt.Key_Left)
            _scrollTo(x - t.width / 10, y)
        else if (k === Qt.Key_Right)
            _scrollTo(x + t.width / 10, y)
        else if (k === Qt.Key_Up)
            _scrollTo(x, y - t.height / 10)
        else if (k === Qt.Key_Down)
            _scrollTo(x, y + t.height / 10)
        else if (k === Qt.Key_PageUp)
            _scrollTo(x, y - t.height)
        else if (k === Qt.Key_PageDown)
            _scrollTo(x, y + t.height)
        else if (k === Qt.Key_Home)
            _scrollTo(0, 0)
        else if (k === Qt.Key_End)
            _scrollTo(x, t.contentHeight)
        else
            return
        event.accepted = true
    }

    activeFocusOnTab: true
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.ScrollBar
    Accessible.name: "Overview"
    Accessible.description: scrollTarget && scrollTarget.contentHeight > 0
        ? "Showing " + NumberFormat.percent((scrollTarget.contentY - _originY) / scrollTarget.contentHeight)
          + " to " + NumberFormat.percent(Math.min(1, (scrollTarget.contentY - _originY + scrollTarget.height) / scrollTarget.contentHeight))
        : ""
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        shapeRadius: Theme.radiusSm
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
