pragma ComponentBehavior: Bound
import QtQuick
import Kavrin

// A transparent overlay for a canvas or list: a left-button drag draws a
// rubber band from the press point to the pointer in any direction and
// reports the normalised rectangle while it changes and once at the end.
// Which items lie inside is the host's to decide.
Item {
    id: root

    property bool active: true
    property color selectionColor: Theme.primary
    property real selectionAlpha: 0.15
    readonly property rect selectionRect: Qt.rect(Math.min(_sx, _ex), Math.min(_sy, _ey),
                                                  Math.abs(_ex - _sx), Math.abs(_ey - _sy))

    signal selectionChanged(var selRect)
    signal selectionCommitted(var selRect)

    property bool _dragging: false
    property real _sx: 0
    property real _sy: 0
    property real _ex: 0
    property real _ey: 0

    // A release, a press the scene cancels (a parent Flickable taking the
    // grab) and the overlay turned off mid-drag all end the drag alike: once.
    function _end() {
        if (!_dragging)
            return
        _dragging = false
        selectionCommitted(selectionRect)
    }

    // A disabled mouse area reports no cancel and keeps `pressed`: the drag
    // ends here instead.
    onActiveChanged: if (!active) _end()

    MouseArea {
        objectName: "_area"
        anchors.fill: parent
        enabled: root.active
        cursorShape: root.active ? Qt.CrossCursor : Qt.ArrowCursor
        onPressed: (mouse) => {
            root._sx = mouse.x
            root._ex = mouse.x
            root._sy = mouse.y
            root._ey = mouse.y
            root._dragging = true
        }
        onPositionChanged: (mouse) => {
            if (!root._dragging)
                return
            root._ex = mouse.x
            root._ey = mouse.y
            root.selectionChanged(root.selectionRect)
        }
        onReleased: root._end()
        onCanceled: root._end()
    }

    Rectangle {
        objectName: "_band"
        x: root.selectionRect.x
        y: root.selectionRect.y
        width: root.selectionRect.width
        height: root.selectionRect.height
        visible: root._dragging && (width > 2 || height > 2)
        color: Qt.rgba(root.selectionColor.r, root.selectionColor.g, root.selectionColor.b, root.selectionAlpha)
        border.width: 1
        border.color: root.selectionColor
        radius: 2
    }
}
