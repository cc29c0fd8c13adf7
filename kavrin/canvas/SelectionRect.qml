pragma ComponentBehavior: Bound
import QtQuick
import Kavrin
import "NumberFormat.js" as NumberFormat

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

    // The keyboard's band: a cursor that the arrows move 10 px a press (1 px
    // with Shift) inside the overlay; Space or Return starts a band at it and
    // a second press ends the band as a release does; Escape drops the band
    // without committing it, reporting the empty rectangle at its start.
    property real _kx: 0
    property real _ky: 0
    function _key(event) {
        const k = event.key
        const step = (event.modifiers & Qt.ShiftModifier) ? 1 : 10
        if (k === Qt.Key_Left || k === Qt.Key_Right || k === Qt.Key_Up || k === Qt.Key_Down) {
            event.accepted = true
            const dx = k === Qt.Key_Left ? -step : k === Qt.Key_Right ? step : 0
            const dy = k === Qt.Key_Up ? -step : k === Qt.Key_Down ? step : 0
            _kx = Math.max(0, Math.min(width, _kx + dx))
            _ky = Math.max(0, Math.min(height, _ky + dy))
            if (_dragging) {
                _ex = _kx
                _ey = _ky
                selectionChanged(selectionRect)
            }
        } else if (k === Qt.Key_Space || k === Qt.Key_Return || k === Qt.Key_Enter) {
            event.accepted = true
            if (_dragging) {
                _end()
            } else {
                _sx = _kx
                _ex = _kx
                _sy = _ky
                _ey = _ky
                _dragging = true
            }
        } else if (k === Qt.Key_Escape && _dragging) {
            event.accepted = true
            _ex = _sx
            _ey = _sy
            _dragging = false
            selectionChanged(selectionRect)
        }
    }
    function _num(v) { return NumberFormat.plain(Math.round(v)) }

    activeFocusOnTab: active
    Keys.onPressed: event => _key(event)
    Accessible.role: Accessible.Canvas
    Accessible.name: "Selection area"
    Accessible.description: _dragging
        ? "Selecting " + _num(selectionRect.x) + ", " + _num(selectionRect.y) + ", "
          + _num(selectionRect.width) + " \u00d7 " + _num(selectionRect.height)
        : "Cursor at " + _num(_kx) + ", " + _num(_ky)
    Accessible.focusable: true

    FocusRing {
        objectName: "_focusRing"
        gap: 0
    }
    // Where the keyboard's cursor stands.
    Rectangle {
        objectName: "_cursor"
        x: root._kx - width / 2
        y: root._ky - height / 2
        width: 9
        height: 9
        radius: 4.5
        color: "transparent"
        border.width: 2
        border.color: root.selectionColor
        visible: root.activeFocus && InputModality.keyboard
    }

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
